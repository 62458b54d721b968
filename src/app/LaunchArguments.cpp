#include "app/LaunchArguments.h"

#include <QDir>

namespace app {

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
    const QUrl url = urlWrittenAs(argument);
    if (url.isEmpty())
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
    return !url.isEmpty() && (!url.isLocalFile() || QDir::isAbsolutePath(url.toLocalFile()));
}

} // namespace app
