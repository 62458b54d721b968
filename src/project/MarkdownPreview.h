#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QTextBrowser;
class QWidget;

namespace project {

// The user default that switches the stream on.
inline const QString kMarkedPreviewKey = QStringLiteral("Marked Preview");

// The application's own Markdown previewer: a window that shows the streamed
// Markdown rendered, and the same text in "Markdown Preview.md" for outside
// previewers that watch a file. One for the application; main thread only.
class MarkdownPreview : public QObject {
    Q_OBJECT
public:
    static MarkdownPreview& shared();

    // "$XDG_RUNTIME_DIR/tavlo/Markdown Preview.md"; without that variable,
    // the same name in the application's cache folder.
    static QString previewFilePath();
    // The Markdown as HTML, GitHub's dialect.
    static QString htmlForMarkdown(const QString& markdown);

    // Shows the window with the last text, made on first use.
    void showPreview();
    // Closes it as if the user had: streaming ends.
    void closePreview();
    // Closes it without touching the setting, as the application ends.
    void closeForTermination();
    bool isShown() const;
    QWidget* window() const;

    // Shows the text and writes the file at once (atomically); false when
    // the file could not be written, which is logged.
    bool setMarkdown(const QString& markdown);
    QString markdown() const { return m_markdown; }
    // What the window shows, as plain text; empty before it exists.
    QString shownText() const;

private:
    MarkdownPreview() = default;
    void render();
    void windowClosedByUser();

    QPointer<QWidget> m_window;
    QPointer<QTextBrowser> m_browser;
    QString m_markdown;
    bool m_terminating = false;
    friend class MarkdownPreviewWindow;
};

} // namespace project
