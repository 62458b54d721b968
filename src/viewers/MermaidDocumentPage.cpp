/*
 * Turns a Mermaid source file into an HTML page on disk that can be loaded in a web view.
 * writeMermaidDocumentPage leads: it finds the template and stylesheet, reads the theme preference
 * and the source, has mermaidDocumentPageHTML fill in the markers, and saves the result under a
 * name derived from its contents. The returned status goes with a path: the template's when that
 * could not be read, otherwise the page's.
 */
#include "viewers/MermaidDocumentPage.h"

#include "hvcore/Digest.h"
#include "hvcore/Renderers.h"
#include "hvcore/web/RendererPageResources.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace viewers {

namespace {

const QString kLogTag = QStringLiteral("Mermaid Doc");

// Also the apostrophe, so that a mark inside a quoted attribute or a
// script string of a personal template cannot end it.
QString escapedText(const QString& text)
{
    // The order matters: replacing the apostrophe first would let toHtmlEscaped turn its ampersand
    // into &amp;. As it stands, a'b<c becomes a&#39;b&lt;c.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

// Only the pinned local copy, by its file name in the page's own folder.
QString localScriptAddress()
{
    const hvcore::Mermaid& mermaid = hvcore::Mermaid::sharedMermaid();
    const QUrl script = mermaid.scriptFileURL();
    if (script.isEmpty() || !mermaid.isScriptFileTrusted()) {
        platform::logLine(kLogTag, QStringLiteral("The diagram library %1 is missing or not the pinned release.")
                                       .arg(script.toLocalFile()));
        // An empty address does not stop the page from being written; its script marker is just
        // filled with nothing.
        return {};
    }
    // Being a bare file name, the address resolves against the folder the page is saved in. The
    // encoding keeps characters such as # or a blank from breaking it: "a b.js" becomes
    // "a%20b.js".
    return QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(script.toLocalFile()).fileName()));
}

} // namespace

// The choice is made for each file, so a personal stylesheet can go with the bundled template. The
// bundled path is returned without checking that the file exists, which leaves a missing one for
// the reader to notice.
QString mermaidDocumentTemplatePath(const tavlocore::TXRepositoryManager& repositories, const QString& fileName)
{
    const QString personal = repositories.personalPath();
    if (!personal.isEmpty()) {
        const QString path = QDir(personal).filePath(fileName);
        if (QFileInfo(path).isFile())
            return path;
    }
    const QString bundled = repositories.bundledPath();
    return bundled.isEmpty() ? QString() : QDir(bundled).filePath(fileName);
}

QString mermaidDocumentPageHTML(const QString& htmlTemplate, const QString& css, const QString& scriptAddress,
                                const QString& theme, const QString& source)
{
    QString html = htmlTemplate;
    // The stylesheet goes in unescaped, since escaping would corrupt CSS such as child selectors.
    html.replace(QStringLiteral("{{mermaid_css}}"), css);
    html.replace(QStringLiteral("{{mermaid_url}}"), escapedText(scriptAddress));
    html.replace(QStringLiteral("{{mermaid_theme}}"), escapedText(theme));
    // The source comes last so that marker text inside it stays as written: a diagram mentioning
    // {{mermaid_theme}} shows just that.
    html.replace(QStringLiteral("{{mermaid_src}}"), escapedText(source));
    return html;
}

// The same page always gets the same name and replaces its earlier copy, while any change in
// source, theme or template leads to a new file. The URL-safe alphabet has no slash, so the digest
// fits in a file name.
QString mermaidDocumentPageFileName(const QString& html)
{
    return QStringLiteral("Mermaid Diagram (%1).html").arg(hvcore::sha256AsURLSafeBase64(html));
}

MermaidDocumentPage writeMermaidDocumentPage(const QString& documentPath,
                                             const tavlocore::TXRepositoryManager& repositories,
                                             const QString& folder)
{
    const QString templatePath =
        mermaidDocumentTemplatePath(repositories, QString::fromLatin1(kMermaidDocTemplateHTMLName));
    QFile templateFile(templatePath);
    const bool opened = !templatePath.isEmpty() && templateFile.open(QIODevice::ReadOnly);
    const QString htmlTemplate = opened ? QString::fromUtf8(templateFile.readAll()) : QString();
    // Covers a template that is not found, cannot be opened or is empty; only the log message
    // tells them apart.
    if (htmlTemplate.isEmpty()) {
        platform::logLine(kLogTag, QStringLiteral("Failed to read template %1 (%2).")
                                       .arg(QUrl::fromLocalFile(templatePath).toString(),
                                            opened ? QStringLiteral("empty file") : templateFile.errorString()));
        return {MermaidDocumentPage::Status::TemplateMissing, templatePath};
    }
    const QString css = hvcore::readRendererText(
        mermaidDocumentTemplatePath(repositories, QString::fromLatin1(kMermaidDocTemplateCSSName)));
    const QString theme = platform::UserDefaults::standardUserDefaults().stringForKeyWithDefault(
        QString::fromLatin1(kMermaidThemeDefaultsKey), QString::fromLatin1(kMermaidThemeDefault));
    const QString source = hvcore::readRendererText(documentPath);
    const QString html = mermaidDocumentPageHTML(htmlTemplate, css, localScriptAddress(), theme, source);

    const QString pageFolder =
        folder.isEmpty() ? hvcore::Mermaid::sharedMermaid().baseFolderFileURL().toLocalFile() : folder;
    const QString pagePath =
        pageFolder.isEmpty() ? QString() : QDir(pageFolder).filePath(mermaidDocumentPageFileName(html));
    // QSaveFile writes to a temporary file and moves it into place on commit, so a failed write
    // leaves an earlier page of that name untouched.
    QSaveFile page(pagePath);
    const QByteArray bytes = html.toUtf8();
    // The tests run left to right, so commit is reached only after a complete write. The length is
    // compared in UTF-8 bytes, not characters: "é" counts as two.
    if (pagePath.isEmpty() || !page.open(QIODevice::WriteOnly) || page.write(bytes) != bytes.size()
        || !page.commit()) {
        platform::logLine(kLogTag, QStringLiteral("Failed to write HTML to %1 (%2).")
                                       .arg(QUrl::fromLocalFile(pagePath).toString(), page.errorString()));
        return {MermaidDocumentPage::Status::WriteFailed, pagePath};
    }
    return {MermaidDocumentPage::Status::Written, pagePath};
}

} // namespace viewers
