/*
 * Renders Markdown as HTML in a window of its own and mirrors the source text to a file.
 * setMarkdown stores the text, redraws an open window and writes the file whether or not there is
 * a window; showPreview builds the window on demand and fills it from the stored text. Closing the
 * window deletes it and turns the preference off, except while closeForTermination has raised
 * m_terminating.
 */
#include "project/MarkdownPreview.h"

#include "platform/AtomicFile.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include <md4c-html.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWidget>

namespace project {

namespace {

const QString kLogTag = QStringLiteral("Markdown Preview");
const QString kPreviewFileName = QStringLiteral("Markdown Preview.md");

// md4c delivers the HTML in pieces, so each call appends to the byte array passed as userData.
void appendHTML(const MD_CHAR* text, MD_SIZE size, void* userData)
{
    static_cast<QByteArray*>(userData)->append(text, qsizetype(size));
}

} // namespace

// The window tells the previewer when the user closes it.
class MarkdownPreviewWindow : public QWidget {
public:
    explicit MarkdownPreviewWindow(MarkdownPreview& preview) : m_preview(preview) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        QWidget::closeEvent(event);
        // An ignored close event leaves the window open, so only an accepted one is reported.
        if (event->isAccepted())
            m_preview.windowClosedByUser();
    }

private:
    MarkdownPreview& m_preview;
};

MarkdownPreview& MarkdownPreview::shared()
{
    // Never destroyed: its window may outlive the application object.
    static MarkdownPreview* preview = new MarkdownPreview;
    return *preview;
}

QString MarkdownPreview::previewFilePath()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // With XDG_RUNTIME_DIR set to /run/user/1000 the folder is /run/user/1000/tavlo; without it
    // the cache folder serves. An empty path tells setMarkdown that neither is available.
    const QString folder = runtime.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                                             : QDir(runtime).filePath(QStringLiteral("tavlo"));
    return folder.isEmpty() ? QString() : QDir(folder).filePath(kPreviewFileName);
}

QString MarkdownPreview::htmlForMarkdown(const QString& markdown)
{
    const QByteArray input = markdown.toUtf8();
    QByteArray html;
    // A non-zero result is only logged: whatever HTML was produced up to then is still returned.
    if (md_html(input.constData(), MD_SIZE(input.size()), appendHTML, &html, MD_DIALECT_GITHUB, 0) != 0)
        platform::logLine(kLogTag, QStringLiteral("The Markdown could not be rendered"));
    return QString::fromUtf8(html);
}

void MarkdownPreview::showPreview()
{
    if (!m_window) {
        auto* window = new MarkdownPreviewWindow(*this);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setObjectName(QStringLiteral("MarkdownPreview"));
        window->setWindowTitle(platform::localizedString("Markdown Preview"));
        auto* browser = new QTextBrowser(window);
        // Links in the text are for reading, not for following from here.
        browser->setOpenLinks(false);
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(browser);
        window->resize(480, 640);
        m_window = window;
        m_browser = browser;
        // Text set while there was no window exists only in m_markdown, so a new window has to
        // draw it now.
        render();
    }
    if (!m_window->isVisible()) {
        // The window being worked in keeps the keys and the menus; where the
        // desktop activates new windows anyway (perhaps later), it asks for
        // them back.
        QPointer<QWidget> active = QApplication::activeWindow();
        // The attribute takes effect when the window is shown, so it must be set before show().
        m_window->setAttribute(Qt::WA_ShowWithoutActivating);
        m_window->show();
        if (active)
            active->activateWindow();
    }
}

void MarkdownPreview::closePreview()
{
    // close() runs closeEvent, so closing from code also turns the preference off unless
    // m_terminating is set.
    if (m_window)
        m_window->close();
}

void MarkdownPreview::closeForTermination()
{
    // The flag needs to span only this call, because close() delivers its event before returning.
    // Without it, quitting with the preview open would store the preference as off, and the next
    // start would find it so.
    m_terminating = true;
    closePreview();
    m_terminating = false;
    m_markdown.clear();
}

bool MarkdownPreview::isShown() const
{
    return m_window && m_window->isVisible();
}

QWidget* MarkdownPreview::window() const
{
    return m_window;
}

QString MarkdownPreview::shownText() const
{
    return m_browser ? m_browser->toPlainText() : QString();
}

void MarkdownPreview::windowClosedByUser()
{
    if (!m_terminating)
        platform::UserDefaults::standardUserDefaults().setBoolForKey(false, kMarkedPreviewKey);
}

bool MarkdownPreview::setMarkdown(const QString& markdown)
{
    m_markdown = markdown;
    render();
    const QString path = previewFilePath();
    QString problem;
    if (path.isEmpty()) {
        problem = QStringLiteral("no folder for it");
    } else {
        const QString folder = QFileInfo(path).absolutePath();
        // Owner-only access is set just on a folder created here; one that already exists keeps
        // its permissions.
        if (!QDir(folder).exists() && QDir().mkpath(folder))
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Only a finished write returns true; otherwise the reason left in problem goes to the
        // log. The window shows the new text in either case.
        if (platform::writeFileAtomically(path, markdown.toUtf8(), &problem))
            return true;
    }
    platform::logLine(kLogTag, QStringLiteral("%1 was not written: %2").arg(path, problem));
    return false;
}

void MarkdownPreview::render()
{
    if (m_browser)
        m_browser->setHtml(htmlForMarkdown(m_markdown));
}

} // namespace project
