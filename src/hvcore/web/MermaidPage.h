#pragma once

#include "hvcore/Renderers.h"
#include "hvcore/web/HVWebPage.h"

#include <QTimer>

namespace hvcore {

// The page one diagram is drawn in and printed from, out of sight. It loads
// files of the renderer's base folder only, and answers once, then goes.
class MermaidPage : public HVWebPage {
    Q_OBJECT
public:
    MermaidPage(const QString& html, const QUrl& baseFolder, Mermaid::DiagramCompletion completion,
                QObject* parent = nullptr);
    ~MermaidPage() override;

private:
    void consoleMessage(const QString& message);
    void print(const QSizeF& sizePx);
    void finish(const QByteArray& pdf, const QSizeF& sizePx, const QString& error);

    Mermaid::DiagramCompletion m_completion;
    bool m_rendered = false;
    QTimer m_timeout;
};

} // namespace hvcore
