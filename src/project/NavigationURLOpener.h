#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace project {

// Opens the outside URLs of jump targets. Links in a project may come from
// anyone, and on Linux the default handler of a program or a .desktop file
// runs it, so only web and mail links and documents go to the desktop
// directly; programs, scripts and launchers are opened only after the user
// agreed; other schemes are refused.
class NavigationURLOpener {
public:
    enum class Kind { Direct, AskFirst, Refused };
    enum class Result { Opened, Failed, Declined, Refused };
    // Answers whether the desktop opened the URL.
    using Opener = std::function<bool(const QUrl& url)>;

    // Without an opener, QDesktopServices opens the URL.
    explicit NavigationURLOpener(Opener opener = {});

    static Kind kindOfURL(const QUrl& url);
    // Whether the local file would run code when opened.
    static bool isRunnableFile(const QString& path);

    // Asks or refuses with an alert as the kind needs; a failure of the
    // desktop is left to the caller to report.
    Result openURL(const QUrl& url) const;
    // A link the program built for another application: the scheme is the
    // program's own choice and the project's values are encoded into the
    // query, so it goes to the desktop as it is. A link that is invalid,
    // has no scheme or names a file is refused without a word.
    Result openApplicationLink(const QUrl& url) const;

private:
    Opener m_opener;
};

} // namespace project
