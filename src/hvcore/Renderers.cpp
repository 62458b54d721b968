#include "hvcore/Renderers.h"

#include "hvcore/Constants.h"
#include "hvcore/Folders.h"
#include "platform/UserDefaults.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace hvcore {

namespace {

bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && !name.startsWith(QLatin1Char('.')) && !name.contains(QLatin1Char('/'))
        && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'))
        && !name.contains(QChar(u'\0'));
}

// "key: value" pairs separated by semicolons; later pairs win.
void readMetadataComment(QStringView comment, QVariantMap& metadata)
{
    for (const QStringView pair : comment.split(QLatin1Char(';'))) {
        const qsizetype colon = pair.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            continue;
        const QString key = pair.left(colon).trimmed().toString().toLower();
        const QString value = pair.mid(colon + 1).trimmed().toString();
        if (key == QLatin1String("align")) {
            const QString align = value.toLower();
            if (align == QLatin1String("left") || align == QLatin1String("center") || align == QLatin1String("right"))
                metadata.insert(key, align);
        } else if (key == QLatin1String("margin-top") || key == QLatin1String("margin-bottom")) {
            bool ok = false;
            const double points = value.toDouble(&ok);
            if (ok && std::isfinite(points) && points >= 0)
                metadata.insert(key, points);
        }
    }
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
    // A folder put in the base folder's place by a link is not ours.
    if (QFileInfo(m_baseFolderFileURL.toLocalFile()).isSymLink())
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

QVariantMap Mathjax::metadataDictionaryFromEquation(const QString& equation) const
{
    QVariantMap metadata;
    for (const QStringView line : QStringView(equation).split(QLatin1Char('\n'))) {
        QStringView text = line.trimmed();
        if (!text.startsWith(QLatin1Char('%')))
            continue;
        while (text.startsWith(QLatin1Char('%')))
            text = text.mid(1);
        readMetadataComment(text, metadata);
    }
    static const QRegularExpression xmlComment(QStringLiteral("<!--([\\s\\S]*?)-->"));
    for (const QRegularExpressionMatch& match : xmlComment.globalMatch(equation))
        readMetadataComment(match.capturedView(1), metadata);
    return metadata;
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

bool Mermaid::isScriptFileTrusted() const
{
    const QUrl script = scriptFileURL();
    if (m_pinnedScriptSHA256.isEmpty() || script.isEmpty())
        return false;
    QFile file(script.toLocalFile());
    QCryptographicHash digest(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !digest.addData(&file))
        return false;
    return QString::fromLatin1(digest.result().toHex()) == m_pinnedScriptSHA256;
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
