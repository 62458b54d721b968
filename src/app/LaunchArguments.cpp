#include "app/LaunchArguments.h"

#include <QDir>
#include <QFileInfo>

namespace app {

namespace {

// The links this program opens; any other "scheme:" is part of a name.
bool isOpenedScheme(const QString& scheme)
{
    static const QStringList schemes{QStringLiteral("tavlo"), QStringLiteral("file"), QStringLiteral("http"),
                                     QStringLiteral("https"), QStringLiteral("mailto")};
    return schemes.contains(scheme);
}

} // namespace

QUrl urlWrittenAs(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    // QUrl folds the scheme to lower case; the text must already be.
    if (!url.isValid() || url.scheme().size() < 2 || !text.startsWith(url.scheme() + u':'))
        return {};
    return url;
}

QUrl urlForArgument(const QString& argument, const QString& workingFolder)
{
    const auto absoluteFileURL = [&workingFolder](const QString& path) {
        return QUrl::fromLocalFile(QDir::cleanPath(QDir(workingFolder).absoluteFilePath(path)));
    };
    // A file or folder of that name is what the user means, whatever the
    // name looks like ("plan:2025.tavlo").
    if (!argument.isEmpty()) {
        const QUrl named = absoluteFileURL(argument);
        const QFileInfo item(named.toLocalFile());
        if (item.exists() || item.isSymLink())
            return named;
    }
    const QUrl url = urlWrittenAs(argument);
    if (url.isEmpty() || !isOpenedScheme(url.scheme()))
        return absoluteFileURL(argument);
    if (url.isLocalFile() && QDir::isRelativePath(url.toLocalFile()))
        return absoluteFileURL(url.toLocalFile());
    return url;
}

QList<QUrl> urlsForArguments(const QStringList& arguments)
{
    const QString workingFolder = QDir::currentPath();
    QList<QUrl> urls;
    for (const QString& argument : arguments)
        urls << urlForArgument(argument, workingFolder);
    return urls;
}

bool isAbsoluteURLText(const QString& text)
{
    const QUrl url = urlWrittenAs(text);
    return !url.isEmpty() && isOpenedScheme(url.scheme())
           && (!url.isLocalFile() || QDir::isAbsolutePath(url.toLocalFile()));
}

} // namespace app
