#pragma once

#include <QImage>
#include <QString>
#include <QUrl>
#include <QWidget>

class QWebEngineView;

namespace viewers {

// Shows a web address, a local HTML file or a Mermaid diagram as a web page.
// Local pages reach only the files of their own folder.
class WebDocumentView : public QWidget {
    Q_OBJECT
public:
    explicit WebDocumentView(QWidget* parent = nullptr);
    ~WebDocumentView() override;

    void loadURL(const QUrl& url);
    bool loadHTMLFile(const QString& path);
    // Writes the diagram's page and shows it; false when the page cannot
    // be written.
    bool loadMermaidFile(const QString& path);

    QWebEngineView* webView() const;
    // Finds the text in the page; backwards with the flag.
    void findText(const QString& text, bool backwards = false);
    // Stops loading and forgets a snapshot not yet taken: the pane moves on.
    void tearDown();
    // The last loadMermaidFile found no page template (and said so in an
    // alert): the pane stays empty rather than showing the file.
    bool mermaidTemplateMissing() const;

signals:
    void loadStarted();
    void loadFinished(bool succeeded);
    // An image of the loaded page, for the item's preview.
    void snapshotReady(const QImage& image);

private:
    void installNewPage();
    void forgetLocalAddress();
    void takeSnapshot(quint64 generation, int attempt);

    struct State;
    State* m_state = nullptr;
};

} // namespace viewers
