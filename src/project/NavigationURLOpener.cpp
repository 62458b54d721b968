/*
 * Decides what may be handed to the desktop and hands it over. openURL() sorts a URL with
 * kindOfURL(), which in turn looks at local files with isRunnableFile(), then refuses, asks the
 * user or calls the stored opener. openApplicationLink() leaves out that sorting and makes only a
 * few checks of its own. Both report through Result, and a failed opening is left for the caller
 * to tell the user about.
 */
#include "project/NavigationURLOpener.h"

#include "hvcore/Alerts.h"
#include "hvcore/PathHelpers.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PanelPresenter.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace project {

namespace {

// Compared with inherits(), so a type derived from one of these matches as well.
const char* const kRunnableMimeTypes[] = {
    "application/x-executable",
    "application/x-sharedlib",
    "application/x-shellscript",
    "application/x-desktop",
    "application/x-ms-dos-executable",
    "application/x-msdownload",
    "application/vnd.microsoft.portable-executable",
    "application/x-perl",
    "text/x-python",
    "application/x-ruby",
};

// A file that cannot be opened, or is shorter than two bytes, counts as having no shebang.
bool startsWithShebang(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(2) == "#!";
}

QString substituted(const char* english, const QString& value)
{
    return platform::localizedString(english).replace(QLatin1String("%@"), value);
}

} // namespace

NavigationURLOpener::NavigationURLOpener(Opener opener) : m_opener(std::move(opener))
{
    // Calling an empty std::function throws, so a default is put in here and the open methods can
    // call m_opener without a test.
    if (!m_opener)
        m_opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

bool NavigationURLOpener::isRunnableFile(const QString& path)
{
    const QFileInfo info(path);
    // Directories usually carry the execute bit, so they have to be ruled out before
    // isExecutable() is asked. A missing path is not runnable either.
    if (!info.isFile())
        return false;
    if (info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0 || info.isExecutable())
        return true;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    for (const char* runnable : kRunnableMimeTypes) {
        if (type.inherits(QLatin1String(runnable)))
            return true;
    }
    // The last resort, for scripts without the execute bit whose type was not recognised.
    return startsWithShebang(path);
}

NavigationURLOpener::Kind NavigationURLOpener::kindOfURL(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"))
        return url.isValid() ? Kind::Direct : Kind::Refused;
    if (scheme == QLatin1String("file") && url.isLocalFile())
        return isRunnableFile(url.toLocalFile()) ? Kind::AskFirst : Kind::Direct;
    // Every scheme not named above ends here, so a new kind of link has to be allowed explicitly.
    return Kind::Refused;
}

NavigationURLOpener::Result NavigationURLOpener::openURL(const QUrl& url) const
{
    switch (kindOfURL(url)) {
    case Kind::Refused: {
        // For the scheme "ftp" the alert shows "ftp:". A URL without a scheme, such as
        // "notes/a.txt", is shown whole, as there would be nothing else to name.
        const QString scheme = url.scheme().isEmpty() ? url.toString() : url.scheme() + QLatin1Char(':');
        platform::logLine(QStringLiteral("Navigation"), QStringLiteral("refused to open a link of scheme \"%1\"")
                                                            .arg(url.scheme()));
        hvcore::HVRunCriticalAlert(platform::localizedString("Error Opening URL"),
                                   substituted("Tavlo does not open links of the kind \"%@\".", scheme));
        return Result::Refused;
    }
    case Kind::AskFirst: {
        const QString shown = hvcore::stringByAbbreviatingWithTildeInPath(url.toLocalFile());
        const int answer = hvcore::HVRunWarningAlert(
            substituted("Do you want to open \"%@\"?", QFileInfo(url.toLocalFile()).fileName()),
            substituted("\"%@\" is a program, a script or a launcher. Opening it runs it on this computer. "
                        "Open it only when you trust where it came from.",
                        shown),
            platform::localizedString("Open"), platform::localizedString("Cancel"));
        // Any answer but Open counts as declining, and the opener is not called.
        if (answer != platform::AlertFirstButtonReturn)
            return Result::Declined;
        break;
    }
    case Kind::Direct:
        break;
    }
    return m_opener(url) ? Result::Opened : Result::Failed;
}

NavigationURLOpener::Result NavigationURLOpener::openApplicationLink(const QUrl& url) const
{
    // Unlike openURL(), this shows no alert, so a caller that wants the user to know must act on
    // the result.
    if (!url.isValid() || url.scheme().isEmpty() || url.isLocalFile())
        return Result::Refused;
    return m_opener(url) ? Result::Opened : Result::Failed;
}

} // namespace project
