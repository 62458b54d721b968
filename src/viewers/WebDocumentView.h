#pragma once

#include "hvcore/WebParts.h"

#include <QImage>
#include <QString>
#include <QUrl>
#include <QWidget>

class QWebEngineView;

namespace viewers {

// Shows a web address, a local HTML file or a Mermaid diagram as a web page.
// Local pages reach only the files of their own folder.
class WebDocumentView : public hvcore::WebDocumentWidget {
    Q_OBJECT
public:
    explicit WebDocumentView(QWidget* parent = nullptr);
    ~WebDocumentView() override;

    void loadURL(const QUrl& url) override;
    bool loadHTMLFile(const QString& path) override;
    bool loadMermaidFile(const QString& path) override;

    QWebEngineView* webView() const;
    void findText(const QString& text, bool backwards = false) override;
    // The pane moves on.
    void tearDown() override;
    // The last loadMermaidFile found no page template (and said so in an
    // alert): the pane stays empty rather than showing the file.
    bool mermaidTemplateMissing() const override;

private:
    void installNewPage();
    void forgetLocalAddress();
    void takeSnapshot(quint64 generation, int attempt);

    struct State;
    State* m_state = nullptr;
};

} // namespace viewers
