#include "viewers/WebDocumentScheme.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace viewers {

void registerWebDocumentScheme()
{
    static const bool registered = [] {
        QWebEngineUrlScheme scheme(kWebDocumentScheme);
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        // Secure, so pages of it are a secure context; CORS, so a page may
        // ask for its own folder's files. No LocalAccessAllowed: a page of
        // the scheme reaches no file: address.
        scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
        QWebEngineUrlScheme::registerScheme(scheme);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace {

// Embedded files are kept under names like "Page.html.2": the type comes
// from the name without its number, else from the contents.
QString servedMimeType(const QString& path)
{
    const QMimeDatabase types;
    QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    bool numbered = false;
    if (dot > 0)
        name.mid(dot + 1).toUInt(&numbered);
    if (numbered)
        name.truncate(dot);
    const QMimeType byName = types.mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    if (!byName.isDefault())
        return byName.name();
    return types.mimeTypeForFile(path, QMimeDatabase::MatchContent).name();
}

// Before main, so before any application object: every program that shows
// document pages (tests included) has the scheme.
[[maybe_unused]] const bool kRegisteredAtStart = (registerWebDocumentScheme(), true);

// Unguessable, so that a page of one folder cannot name another's host.
QString newHostToken()
{
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toHex());
}

bool isInsideFolder(const QString& folder, const QString& path)
{
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.size() > prefix.size() && path.startsWith(prefix);
}

} // namespace

WebDocumentSchemeHandler::WebDocumentSchemeHandler(QObject* parent)
    : QWebEngineUrlSchemeHandler(parent)
{
}

QUrl WebDocumentSchemeHandler::addressForFile(const QString& path)
{
    const QFileInfo file(path);
    const QString folder = file.absoluteDir().canonicalPath();
    if (folder.isEmpty())
        return {};
    // A host for each showing, so that forgetting one leaves the others.
    const QString token = newHostToken();
    m_folders.insert(token, folder);
    QUrl url;
    url.setScheme(QString::fromLatin1(kWebDocumentScheme));
    url.setHost(token);
    url.setPath(QLatin1Char('/') + file.fileName());
    return url;
}

QString WebDocumentSchemeHandler::folderForAddress(const QUrl& url) const
{
    if (url.scheme() != QLatin1String(kWebDocumentScheme))
        return {};
    return m_folders.value(url.host());
}

void WebDocumentSchemeHandler::forgetAddress(const QUrl& url)
{
    if (url.scheme() == QLatin1String(kWebDocumentScheme))
        m_folders.remove(url.host());
}

QString WebDocumentSchemeHandler::servedFilePath(const QString& folder, const QString& relativePath)
{
    if (folder.isEmpty() || relativePath.contains(QChar(0)))
        return {};
    const QString joined = QDir::cleanPath(folder + QLatin1Char('/') + relativePath);
    if (!isInsideFolder(folder, joined))
        return {};
    // Through links: the file itself must lie inside the folder.
    const QFileInfo info(joined);
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty() || !isInsideFolder(folder, canonical) || !QFileInfo(canonical).isFile())
        return {};
    return canonical;
}

void WebDocumentSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job)
{
    const QUrl url = job->requestUrl();
    const QString folder = folderForAddress(url);
    if (folder.isEmpty()) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    // Only the folder's own pages, or the view itself, ask for its files.
    const QUrl initiator = job->initiator();
    const bool ownOrigin = initiator.isEmpty()
        || (initiator.scheme() == url.scheme() && initiator.host() == url.host());
    if (!ownOrigin || job->requestMethod() != "GET") {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QString path = servedFilePath(folder, url.path(QUrl::FullyDecoded));
    if (path.isEmpty()) {
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    auto* file = new QFile(path);
    if (!file->open(QIODevice::ReadOnly)) {
        delete file;
        job->fail(QWebEngineUrlRequestJob::UrlNotFound);
        return;
    }
    // The engine reads the file until the job goes.
    connect(job, &QObject::destroyed, file, &QObject::deleteLater);
    const QByteArray type = servedMimeType(path).toLatin1();
    job->reply(type, file);
}

} // namespace viewers
