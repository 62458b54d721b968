#include "hvcore/Renderers.h"

#include "hvcore/Constants.h"
#include "hvcore/Folders.h"
#include "platform/UserDefaults.h"

#include <QDir>

namespace hvcore {

namespace {

bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.')) && !name.contains(QLatin1Char('/'))
        && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'))
        && !name.contains(QChar(u'\0'));
}

} // namespace

QUrl htmlLocalResourcesFolderURL()
{
    const QString temporary = temporaryDirectory();
    if (temporary.isEmpty())
        return {};
    return QUrl::fromLocalFile(QDir(temporary).filePath(QStringLiteral("TavloHTMLLocal")));
}

HTMLRenderer::HTMLRenderer(const char* scriptDefaultsKey, const char* scriptDefault)
    : m_baseFolderFileURL(htmlLocalResourcesFolderURL())
{
    registerFrameworkDefaults();
    m_scriptLocation = platform::UserDefaults::standardUserDefaults().stringForKeyWithDefault(
        QString::fromLatin1(scriptDefaultsKey), QString::fromLatin1(scriptDefault));
}

QUrl HTMLRenderer::scriptFileURL() const
{
    if (!isPlainFileName(m_scriptLocation) || m_baseFolderFileURL.isEmpty())
        return {};
    return QUrl::fromLocalFile(QDir(m_baseFolderFileURL.toLocalFile()).filePath(m_scriptLocation));
}

bool HTMLRenderer::setupWithTemplateURLCssURLLocalResourcesFolderURL(
    const QUrl& templateURL, const QUrl& cssURL, const QUrl& localResourcesFolderURL)
{
    m_templateURL = templateURL;
    m_cssURL = cssURL;
    m_localResourcesFolderURL = localResourcesFolderURL;
    m_setUp = true;
    return templateURL.isLocalFile() && cssURL.isLocalFile();
}

Mathjax::Mathjax()
    : HTMLRenderer(kMathjaxURLStringDefaultsKey, kMathjaxURLStringDefault)
{
}

Mathjax& Mathjax::sharedMathjax()
{
    static Mathjax shared;
    return shared;
}

bool Mathjax::setupSharedMathjaxWithTemplateURLCssURLLocalResourcesFolderURL(
    const QUrl& templateURL, const QUrl& cssURL, const QUrl& localResourcesFolderURL)
{
    return sharedMathjax().setupWithTemplateURLCssURLLocalResourcesFolderURL(templateURL, cssURL,
                                                                            localResourcesFolderURL);
}

Mermaid::Mermaid()
    : HTMLRenderer(kMermaidURLStringDefaultsKey, kMermaidURLStringDefault)
{
}

Mermaid& Mermaid::sharedMermaid()
{
    static Mermaid shared;
    return shared;
}

bool Mermaid::setupSharedMermaidWithTemplateURLCssURLLocalResourcesFolderURL(
    const QUrl& templateURL, const QUrl& cssURL, const QUrl& localResourcesFolderURL)
{
    return sharedMermaid().setupWithTemplateURLCssURLLocalResourcesFolderURL(templateURL, cssURL,
                                                                            localResourcesFolderURL);
}

Highlight::Highlight()
    : HTMLRenderer(kHighlightURLStringDefaultsKey, kHighlightURLStringDefault)
{
}

Highlight& Highlight::sharedHighlight()
{
    static Highlight shared;
    return shared;
}

bool Highlight::setupSharedHighlightWithTemplateURLCssURLLocalResourcesFolderURL(
    const QUrl& templateURL, const QUrl& cssURL, const QUrl& localResourcesFolderURL)
{
    return sharedHighlight().setupWithTemplateURLCssURLLocalResourcesFolderURL(
        templateURL, cssURL, localResourcesFolderURL);
}

} // namespace hvcore
