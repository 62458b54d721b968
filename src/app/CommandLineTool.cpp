/*
 * Finds the tavlo command-line program on this machine, compares version strings, reads the JSON
 * feed that announces a newer release, and writes downloaded bytes to disk. The functions keep no
 * state between calls: paths, search path and feed data come in as arguments, and most failures
 * come back as an empty string or nullopt. An update passes from the choice of feed source to the
 * parsed feed, then to the resolved download address, the checksum and the file. Saving an
 * installer tests the checksum itself, while installing the program writes the bytes as given, so
 * that caller tests them first with CLIChecksumFailure.
 */
#include "app/CommandLineTool.h"

#include "app/ApplicationResources.h"
#include "hvcore/Digest.h"
#include "hvcore/Version.h"
#include "platform/Localization.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

namespace {

const QString kIdentifierCharacters =
    QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-");

// True for empty text as well, so callers that need at least one character test for that
// themselves.
bool allIn(const QString& text, const QString& characters)
{
    for (const QChar c : text)
        if (!characters.contains(c))
            return false;
    return true;
}

// Checks the dot-separated part after a dash or plus. Splitting keeps empty pieces, so "a..b" and
// a trailing dot are refused. With checkNumeric, a piece made only of digits may not start with a
// zero: "rc.01" fails as a prerelease but passes as build data.
bool isIdentifierList(const QString& text, bool checkNumeric)
{
    for (const QString& identifier : text.split(u'.')) {
        if (identifier.isEmpty() || !allIn(identifier, kIdentifierCharacters))
            return false;
        if (checkNumeric && CLIIsNumericString(identifier) && !CLIIsValidNumericIdentifier(identifier))
            return false;
    }
    return true;
}

// QString::compare promises only the sign of its result, so the sign is turned into an ordering
// here.
std::strong_ordering compareText(const QString& a, const QString& b)
{
    const int order = QString::compare(a, b, Qt::CaseSensitive);
    return order < 0 ? std::strong_ordering::less
                     : order > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}

// Only ASCII digits count. QChar::isDigit would also accept digits of other scripts, which
// CLICompareNumericStrings could not order by length and character.
bool isDigit(QChar c)
{
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// Text whose digit runs compare as numbers.
std::strong_ordering compareNumericSearch(const QString& a, const QString& b)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        // When both sides stand at a digit, the whole runs are compared as numbers: "1.10" against
        // "1.9" compares 10 with 9 and gives greater, where plain text order would give less.
        if (isDigit(a.at(i)) && isDigit(b.at(j))) {
            qsizetype endA = i;
            while (endA < a.size() && isDigit(a.at(endA)))
                ++endA;
            qsizetype endB = j;
            while (endB < b.size() && isDigit(b.at(endB)))
                ++endB;
            QString runA = a.mid(i, endA - i);
            QString runB = b.mid(j, endB - j);
            // Leading zeros go, but one digit stays, so "000" becomes "0" and "007" equals "7".
            // The length test in CLICompareNumericStrings relies on this.
            while (runA.size() > 1 && runA.startsWith(u'0'))
                runA.remove(0, 1);
            while (runB.size() > 1 && runB.startsWith(u'0'))
                runB.remove(0, 1);
            if (const auto order = CLICompareNumericStrings(runA, runB); order != 0)
                return order;
            // Equal numbers may have runs of different length, such as "07" and "7", so each side
            // moves on by its own run.
            i = endA;
            j = endB;
            continue;
        }
        if (a.at(i) != b.at(j))
            return a.at(i).unicode() <=> b.at(j).unicode();
        ++i;
        ++j;
    }
    // One text has run out; the one with characters left is the greater, so "1.2" comes before
    // "1.2.1".
    return (a.size() - i) <=> (b.size() - j);
}

// Reads the bytes as UTF-8 and, if they are not valid, as Latin-1, which has a character for each
// byte and so cannot fail.
QString decodedOutput(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QString();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

QString stripLeadingV(const QString& text)
{
    return text.startsWith(u'v') || text.startsWith(u'V') ? text.mid(1) : text;
}

QString homeFolder()
{
    return QDir::homePath();
}

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A write may take only part of the data or be interrupted by a signal; the loop carries on from
// the byte reached. On false, errno still holds the reason, and callers read it before they close
// or unlink anything.
bool writeAll(int fd, const QByteArray& data)
{
    qsizetype written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + written, size_t(data.size() - written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        written += n;
    }
    return true;
}

// A new file of the folder that nobody else can have opened or linked.
int createExclusive(const QString& path, mode_t mode)
{
    // O_EXCL makes the test for an existing name and the creation one step. A taken name fails
    // with EEXIST, which callers treat as a cue to try the next name, and any other error as
    // final.
    return ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

// A rename is recorded in the folder, not in the file, so the folder needs its own fsync to last
// through a power loss. Failure is ignored, as the new file is already in place.
void flushFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

// Accepts nothing but a string: a JSON number 5 gives nullopt, not "5". Blank text counts as
// absent.
std::optional<QString> CLITrimmedString(const QVariant& value)
{
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString trimmed = value.toString().trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

// Gives the lower-case form of 64 hexadecimal digits, so checksums can later be compared as plain
// text whatever case the feed used.
std::optional<QString> CLINormalizedSHA256(const QVariant& value)
{
    const std::optional<QString> trimmed = CLITrimmedString(value);
    if (!trimmed)
        return std::nullopt;
    const QString lower = trimmed->toLower();
    if (lower.size() != 64 || !allIn(lower, QStringLiteral("0123456789abcdef")))
        return std::nullopt;
    return lower;
}

// Runs a program to its end and returns its exit code, -1 if it could not start, -2 on a time-out
// and 128 if a signal ended it. The text in output, standard error mixed in, is set only when the
// program ended by itself or by a signal; error is set only for -1 and -2. Blocks the calling
// thread for up to the time-out, plus the grace periods of a forced end.
int CLIRunTool(const QString& program, const QStringList& arguments, QString* output, QString* error,
               double timeoutSeconds, qint64 outputCap)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setInputChannelMode(QProcess::ManagedInputChannel);
    // A group of its own, so a time-out ends whatever the tool started too.
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    process.start(program, arguments, QIODevice::ReadOnly);
    // One deadline covers both the start and the run, so a slow start leaves less time for the
    // work.
    const QDeadlineTimer deadline(qint64(timeoutSeconds * 1000));
    if (!process.waitForStarted(int(qMax(deadline.remainingTime(), qint64(1))))) {
        if (error) {
            const QString reason = process.errorString();
            *error = reason.isEmpty() ? platform::localizedString("Unable to launch helper tool.") : reason;
        }
        return -1;
    }
    QByteArray collected;
    // Reading goes on after outputCap bytes are kept and the rest is dropped. If it stopped, the
    // unread output would pile up in memory.
    auto collect = [&] {
        const QByteArray chunk = process.readAll();
        if (collected.size() < outputCap)
            collected += chunk.left(outputCap - collected.size());
    };
    while (process.state() != QProcess::NotRunning) {
        if (deadline.hasExpired()) {
            // The process id is read while the tool still runs, since QProcess reports 0
            // afterwards. The test for a positive value matters: kill with -0 would signal Tavlo's
            // own process group.
            const pid_t group = pid_t(process.processId());
            if (group > 0)
                ::kill(-group, SIGTERM);
            // The tool has two seconds to end after SIGTERM. Even if it does, the group still gets
            // SIGKILL, because a process it started may have outlived it.
            if (!process.waitForFinished(2000)) {
                if (group > 0)
                    ::kill(-group, SIGKILL);
                process.kill();
                process.waitForFinished(2000);
            } else if (group > 0) {
                ::kill(-group, SIGKILL);
            }
            if (error)
                *error = platform::localizedString("The helper tool timed out.");
            return -2;
        }
        // Waits in slices of at most 100 ms, so the deadline is looked at often even when the tool
        // prints nothing, and never with a value below 1, since a negative one would mean no
        // limit.
        process.waitForReadyRead(int(qBound(qint64(1), deadline.remainingTime(), qint64(100))));
        collect();
    }
    // Picks up what arrived between the last read and the end of the process.
    collect();
    if (output)
        *output = decodedOutput(collected);
    // A tool ended by a signal has no exit status of its own.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : 128;
}

// Parses "major.minor.patch" with an optional prerelease and build part, and gives nullopt for
// anything looser, such as "1.2" or "01.2.3". A leading v is not accepted here; CLICompareVersions
// removes it first.
std::optional<CLISemanticVersion> CLIParseSemanticVersion(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    QString version = text;
    // The plus is looked for before the dash because build data may itself contain dashes: in
    // "1.2.3+a-b" the dash must not start a prerelease. Build data is checked but not stored, so
    // it has no part in comparisons.
    if (const qsizetype plus = text.indexOf(u'+'); plus >= 0) {
        version = text.left(plus);
        const QString build = text.mid(plus + 1);
        if (version.isEmpty() || build.isEmpty() || !isIdentifierList(build, false))
            return std::nullopt;
    }
    CLISemanticVersion parsed;
    QString core = version;
    // The first dash ends the core; later ones belong to the prerelease, so "1.0.0-rc-1" has the
    // single identifier "rc-1".
    if (const qsizetype dash = version.indexOf(u'-'); dash >= 0) {
        core = version.left(dash);
        const QString prerelease = version.mid(dash + 1);
        if (core.isEmpty() || prerelease.isEmpty() || !isIdentifierList(prerelease, true))
            return std::nullopt;
        parsed.prerelease = prerelease.split(u'.');
        parsed.hasPrerelease = true;
    }
    parsed.core = core.split(u'.');
    if (parsed.core.size() != 3)
        return std::nullopt;
    for (const QString& part : parsed.core)
        if (!CLIIsValidNumericIdentifier(part))
            return std::nullopt;
    return parsed;
}

bool CLIIsNumericString(const QString& text)
{
    return !text.isEmpty() && allIn(text, QStringLiteral("0123456789"));
}

// "0" passes, "01" does not. With no leading zeros, a longer number is always the larger one.
bool CLIIsValidNumericIdentifier(const QString& text)
{
    return CLIIsNumericString(text) && (text == QLatin1String("0") || !text.startsWith(u'0'));
}

// Compares without converting to an integer, so no length of number can overflow. Both texts must
// be digits without leading zeros: "10" beats "9" by length, and equal lengths are settled by text
// order.
std::strong_ordering CLICompareNumericStrings(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return a.size() <=> b.size();
    return compareText(a, b);
}

// Orders two versions by semantic version rules, after one leading v is dropped from each.
std::strong_ordering CLICompareVersions(const QString& a, const QString& b)
{
    const QString left = stripLeadingV(a);
    const QString right = stripLeadingV(b);
    const std::optional<CLISemanticVersion> x = CLIParseSemanticVersion(left);
    const std::optional<CLISemanticVersion> y = CLIParseSemanticVersion(right);
    // If either side fails to parse, both are compared by the looser rule, so the two are always
    // measured the same way. "2.10" against "2.9.0" goes this way and gives greater.
    if (!x || !y)
        return compareNumericSearch(left, right);
    for (int i = 0; i < 3; ++i)
        if (const auto order = CLICompareNumericStrings(x->core.at(i), y->core.at(i)); order != 0)
            return order;
    // The sides are swapped on purpose: a version without a prerelease ranks above one that has
    // it. For "1.0.0" against "1.0.0-beta" this compares true with false and gives greater; with
    // no prerelease on either side it gives equal.
    if (!x->hasPrerelease || !y->hasPrerelease)
        return y->hasPrerelease <=> x->hasPrerelease;
    const qsizetype count = qMax(x->prerelease.size(), y->prerelease.size());
    for (qsizetype i = 0; i < count; ++i) {
        // All identifiers so far were equal, so the shorter list ranks lower: "1.0.0-rc" comes
        // before "1.0.0-rc.1".
        if (i >= x->prerelease.size())
            return std::strong_ordering::less;
        if (i >= y->prerelease.size())
            return std::strong_ordering::greater;
        const QString& p = x->prerelease.at(i);
        const QString& q = y->prerelease.at(i);
        const bool pNumeric = CLIIsNumericString(p);
        const bool qNumeric = CLIIsNumericString(q);
        std::strong_ordering order = std::strong_ordering::equal;
        // Two numbers compare by value, so "rc.10" follows "rc.9". A number ranks below a word, so
        // "1.0.0-1" comes before "1.0.0-alpha".
        if (pNumeric && qNumeric)
            order = CLICompareNumericStrings(p, q);
        else if (pNumeric != qNumeric)
            order = pNumeric ? std::strong_ordering::less : std::strong_ordering::greater;
        else
            order = compareText(p, q);
        if (order != 0)
            return order;
    }
    return std::strong_ordering::equal;
}

QString CLICurrentBuildVersion()
{
    const QString build = hvcore::applicationBundleVersion().trimmed();
    return build.isEmpty() ? QStringLiteral("unknown") : build;
}

QString CLICurrentShortVersion()
{
    const QString version = hvcore::applicationVersion().trimmed();
    return version.isEmpty() ? QStringLiteral("%1.0").arg(hvcore::majorVersion()) : version;
}

// Both limits must hold, and a blank one sets no limit, so two blank values give true. If the
// current build is "unknown", any required build counts as not met.
bool CLIApplicationMeetsMinimumVersion(const QString& minimumBuild, const QString& minimumVersion)
{
    const QString build = minimumBuild.trimmed();
    if (!build.isEmpty()) {
        const QString current = CLICurrentBuildVersion();
        if (current.isEmpty() || current == QLatin1String("unknown") || CLICompareVersions(current, build) < 0)
            return false;
    }
    const QString version = minimumVersion.trimmed();
    if (version.isEmpty())
        return true;
    const QString current = CLICurrentShortVersion();
    return !current.isEmpty() && current != QLatin1String("unknown") && CLICompareVersions(current, version) >= 0;
}

QString CLIRequiredVersionDescription(const QString& minimumBuild, const QString& minimumVersion)
{
    const QString build = minimumBuild.trimmed();
    const QString version = minimumVersion.trimmed();
    // Both values go into one arg call, so a percent sign followed by a digit in the version
    // cannot be taken for the place of the build.
    if (!build.isEmpty() && !version.isEmpty())
        return platform::localizedString("Tavlo %1 / build %2").arg(version, build);
    if (!build.isEmpty())
        return platform::localizedString("Tavlo build %1").arg(build);
    if (!version.isEmpty())
        return platform::localizedString("Tavlo %1").arg(version);
    return platform::localizedString("this version of Tavlo");
}

QString CLICurrentVersionDescription()
{
    return platform::localizedString("Tavlo %1 / build %2").arg(CLICurrentShortVersion(), CLICurrentBuildVersion());
}

CLIToolLocations CLIToolLocations::standard()
{
    CLIToolLocations locations;
    // The package database's own program, not whatever the search path offers.
    locations.packageQueryProgram = QStringLiteral("/usr/bin/dpkg-query");
    locations.localBinFolder = CLILocalBinFolder();
    locations.searchPath = qEnvironmentVariable("PATH");
    return locations;
}

// Expects output such as "tavlo 1.4.2" and gives "1.4.2"; 6 is the length of the prefix with its
// space. Any other output gives an empty string, which CLIFindInstalledTool takes to mean that
// this is not the right program.
QString CLIVersionFromToolOutput(const QString& output)
{
    const QString trimmed = output.trimmed();
    if (!trimmed.startsWith(QLatin1String("tavlo ")))
        return QString();
    return trimmed.mid(6).trimmed();
}

// Cuts a Debian package version down to the program's own: the epoch ends at the first colon and
// the package revision starts at the last dash. "1:2.0.0-rc-1" becomes "2.0.0-rc".
QString CLIUpstreamPackageVersion(const QString& packageVersion)
{
    QString version = packageVersion.trimmed();
    if (const qsizetype colon = version.indexOf(u':'); colon >= 0)
        version = version.mid(colon + 1);
    if (const qsizetype dash = version.lastIndexOf(u'-'); dash >= 0)
        version = version.left(dash);
    return version;
}

// Needs the path with its links resolved, because the command on the search path is often a link
// from a bin folder into one of these places.
CLIInstallSource CLIInstallSourceOfPath(const QString& resolvedPath)
{
    if (resolvedPath.contains(QLatin1String("/Cellar/")) || resolvedPath.contains(QLatin1String("/Homebrew/"))
        || resolvedPath.startsWith(QLatin1String("/home/linuxbrew/.linuxbrew/")))
        return CLIInstallSourceHomebrew;
    return CLIInstallSourceOther;
}

// Looks in the package database first, then in the user's local bin folder, then along the search
// path, and returns the first hit that reports a version. Each program asked is really run and may
// take up to its time-out, so a call can block for many seconds.
std::optional<CLIInstalledTool> CLIFindInstalledTool(const CLIToolLocations& locations)
{
    if (QFileInfo(locations.packageQueryProgram).isExecutable()) {
        QString output;
        if (CLIRunTool(locations.packageQueryProgram,
                       {QStringLiteral("-W"), QStringLiteral("-f=${Version}"), kCLIPackageName}, &output, nullptr, 5)
            == 0) {
            const QString version = CLIUpstreamPackageVersion(output);
            // The database gives a version but no location, so the path stays empty for this
            // result.
            if (!version.isEmpty())
                return CLIInstalledTool{version, CLIInstallSourcePackage, QString()};
        }
    }
    // The file tests come first so that a missing program costs no process start. A failed run, a
    // time-out and unfamiliar output all give an empty version.
    auto ask = [](const QString& program) {
        QString output;
        if (!QFileInfo(program).isFile() || !QFileInfo(program).isExecutable()
            || CLIRunTool(program, {QStringLiteral("version")}, &output, nullptr, 8) != 0)
            return QString();
        return CLIVersionFromToolOutput(output);
    };
    QString localCopy;
    if (!locations.localBinFolder.isEmpty()) {
        localCopy = QDir(locations.localBinFolder).filePath(kCLIProgramName);
        if (const QString version = ask(localCopy); !version.isEmpty())
            return CLIInstalledTool{version, CLIInstallSourcePackage, localCopy};
    }
    // Remembered so that the search below does not run the same file again when the local bin
    // folder, or a link to it, is on the search path. It has already failed to give a version by
    // then.
    const QString localResolved = localCopy.isEmpty() ? QString() : QFileInfo(localCopy).canonicalFilePath();
    for (const QString& folder : locations.searchPath.split(u':', Qt::SkipEmptyParts)) {
        // Only absolute folders: a relative one would depend on where Tavlo was started.
        if (!QDir::isAbsolutePath(folder))
            continue;
        const QString candidate = QDir(folder).filePath(kCLIProgramName);
        if (!QFileInfo(candidate).isFile() || !QFileInfo(candidate).isExecutable())
            continue;
        const QString resolved = QFileInfo(candidate).canonicalFilePath();
        if (!localResolved.isEmpty() && resolved == localResolved)
            continue;
        const QString version = ask(candidate);
        if (version.isEmpty())
            continue;
        // The source is judged by the resolved path, but the path returned is the one found on the
        // search path.
        return CLIInstalledTool{version, CLIInstallSourceOfPath(resolved), candidate};
    }
    return std::nullopt;
}

// Turns the feed into a CLIAppcast. Only the latest version is required; other missing fields
// become empty strings, except that a checksum given as a string must be well formed or the whole
// feed is refused.
std::optional<CLIAppcast> CLIAppcastFromData(const QByteArray& data, QString* errorMessage)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (!document.isObject()) {
        if (errorMessage)
            *errorMessage = parseError.error != QJsonParseError::NoError
                                ? parseError.errorString()
                                : platform::localizedString("The CLI update information was not valid JSON.");
        return std::nullopt;
    }
    const QJsonObject feed = document.object();
    auto string = [&](const char* key) { return CLITrimmedString(feed.value(QLatin1String(key)).toVariant()); };
    CLIAppcast appcast;
    const std::optional<QString> latest = string("latest_version");
    if (!latest) {
        if (errorMessage)
            *errorMessage = platform::localizedString("The CLI update information did not include a latest version.");
        return std::nullopt;
    }
    appcast.latestVersion = *latest;
    // The first of these keys that holds a string decides, even if that string is blank; the later
    // keys are then not looked at.
    for (const char* key : {"download_url", "download_url_pkg", "download_url_zip"})
        if (feed.value(QLatin1String(key)).isString()) {
            appcast.downloadURL = string(key).value_or(QString());
            break;
        }
    appcast.releaseNotesURL = string("release_notes_url").value_or(QString());
    appcast.minimumTavloVersion = string("minimum_tavlo_version").value_or(QString());
    appcast.minimumTavloShortVersionString = string("minimum_tavlo_short_version_string").value_or(QString());
    // A missing checksum is let through here and leaves sha256 empty. It stops the update later,
    // when CLIChecksumFailure is asked about the downloaded bytes.
    if (const QJsonValue checksum = feed.value(QLatin1String("sha256")); checksum.isString()) {
        const std::optional<QString> normalized = CLINormalizedSHA256(checksum.toVariant());
        if (!normalized) {
            if (errorMessage)
                *errorMessage = platform::localizedString("The CLI update information included an invalid checksum.");
            return std::nullopt;
        }
        appcast.sha256 = *normalized;
    }
    return appcast;
}

QString CLIShippedManifestPath()
{
    return QDir(applicationResourcesFolder()).filePath(QStringLiteral("cli/appcast.json"));
}

// The environment value wins over the setting, and the setting over the shipped manifest. The
// first that is not blank is final: if it is refused, the result is Refused, with no fall back to
// the next.
CLIAppcastSource CLIChooseAppcastSource(const QString& environmentValue, const QString& settingValue,
                                        const QString& shippedManifestPath, bool allowPlainHttp)
{
    // A web address needs a host and https, or http when the caller allows it. A file URL or an
    // absolute path counts only where local files are allowed, so "/tmp/appcast.json" works from
    // the environment and is refused as a setting.
    auto classify = [allowPlainHttp](const QString& address, bool localAllowed) {
        const QUrl url(address);
        const bool secure = url.scheme() == QLatin1String("https")
                            || (allowPlainHttp && url.scheme() == QLatin1String("http"));
        if (secure && !url.host().isEmpty())
            return CLIAppcastSource{CLIAppcastSource::SignedFeed, url};
        if (localAllowed) {
            if (url.isLocalFile())
                return CLIAppcastSource{CLIAppcastSource::LocalFile, url};
            if (QDir::isAbsolutePath(address))
                return CLIAppcastSource{CLIAppcastSource::LocalFile, QUrl::fromLocalFile(address)};
        }
        return CLIAppcastSource{CLIAppcastSource::Refused, url};
    };
    if (const QString environment = environmentValue.trimmed(); !environment.isEmpty())
        return classify(environment, true);
    // A setting may come from a link another program hands over, so it names
    // no local file.
    if (const QString setting = settingValue.trimmed(); !setting.isEmpty())
        return classify(setting, false);
    return CLIAppcastSource{CLIAppcastSource::LocalFile, QUrl::fromLocalFile(shippedManifestPath)};
}

// Gives an empty URL for whatever may not be downloaded. A relative address is resolved against
// the feed's own: "tavlo.pkg" in a feed at /cli/appcast.json becomes /cli/tavlo.pkg on the same
// host.
QUrl CLIResolvedDownloadURL(const CLIAppcastSource& source, const QString& downloadURL)
{
    if (downloadURL.trimmed().isEmpty() || source.kind == CLIAppcastSource::Refused)
        return QUrl();
    const QUrl reference(downloadURL.trimmed());
    if (!reference.isValid())
        return QUrl();
    const QUrl resolved = source.url.resolved(reference);
    // The download must be of the same kind as its feed. A local manifest can name only local
    // files, and a web feed only https addresses, even if the feed itself was allowed over plain
    // http.
    if (source.kind == CLIAppcastSource::LocalFile && resolved.isLocalFile())
        return resolved;
    if (source.kind == CLIAppcastSource::SignedFeed && resolved.scheme() == QLatin1String("https")
        && !resolved.host().isEmpty())
        return resolved;
    return QUrl();
}

// An empty result means that the bytes match; any other is the message to show. A missing checksum
// is a failure too, so nothing passes unchecked.
QString CLIChecksumFailure(const QByteArray& data, const QString& expectedSHA256)
{
    const std::optional<QString> expected = CLINormalizedSHA256(QVariant(expectedSHA256));
    if (!expected) {
        if (expectedSHA256.trimmed().isEmpty())
            return platform::localizedString("The CLI update information did not include a checksum.");
        return platform::localizedString("The CLI update information included an invalid checksum.");
    }
    const QString computed = hvcore::SHA256AsHexString(data).toLower();
    if (computed == *expected)
        return QString();
    return platform::localizedString("The installer checksum did not match. Expected %1 but downloaded %2.")
        .arg(*expected, computed.isEmpty() ? QStringLiteral("unknown") : computed);
}

QString CLILocalBinFolder()
{
    return QDir(homeFolder()).filePath(QStringLiteral(".local/bin"));
}

// Compares the cleaned text first, which also works for a folder that does not exist yet, and then
// the resolved paths, which finds the folder behind a link.
bool CLIFolderIsOnSearchPath(const QString& folder, const QString& searchPath)
{
    const QString wanted = QDir::cleanPath(folder);
    const QString canonicalWanted = QFileInfo(folder).canonicalFilePath();
    for (const QString& entry : searchPath.split(u':', Qt::SkipEmptyParts)) {
        if (QDir::cleanPath(entry) == wanted)
            return true;
        const QString canonical = QFileInfo(entry).canonicalFilePath();
        // The canonical path of a missing folder is empty. Without this test, any missing entry
        // would match a wanted folder that is missing too.
        if (!canonical.isEmpty() && canonical == canonicalWanted)
            return true;
    }
    return false;
}

// Writes the program to a temporary file beside the target and renames it into place, so the
// target name holds either the old program or the whole new one, never a part. Returns the
// installed path, or an empty string with the reason in errorMessage.
QString CLIInstallProgram(const QByteArray& data, const QString& folder, QString* errorMessage)
{
    auto fail = [&](const QString& reason) {
        if (errorMessage)
            *errorMessage = platform::localizedString("Unable to install Tavlo CLI in %1: %2").arg(folder, reason);
        return QString();
    };
    if (!QDir().mkpath(folder))
        return fail(platform::localizedString("the folder could not be made."));
    const QString target = QDir(folder).filePath(kCLIProgramName);
    struct stat existing;
    // Uses lstat so that a link is seen as a link and not as the file it leads to. ENOENT is the
    // normal first install.
    if (::lstat(QFile::encodeName(target).constData(), &existing) == 0) {
        // A link could lead anywhere, and a folder or device is not ours to replace.
        if (!S_ISREG(existing.st_mode))
            return fail(platform::localizedString("%1 is there and is not a regular file.").arg(kCLIProgramName));
    } else if (errno != ENOENT) {
        return fail(errnoText(errno));
    }
    QString temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        // The name holds the process id and the attempt, for example ".tavlo.812.tmp0" if the
        // program name is tavlo, so a file left by an earlier run only costs one attempt. It must
        // be in the same folder, since rename cannot cross file systems.
        temporary = QDir(folder).filePath(
            QStringLiteral(".%1.%2.tmp").arg(kCLIProgramName).arg(::getpid()).append(QString::number(attempt)));
        fd = createExclusive(temporary, 0700);
        if (fd < 0 && errno != EEXIST)
            return fail(errnoText(errno));
    }
    if (fd < 0)
        return fail(errnoText(EEXIST));
    // Takes the error as an argument because close and unlink may overwrite errno before the
    // message is made.
    auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(QFile::encodeName(temporary).constData());
        return fail(errnoText(error));
    };
    if (!writeAll(fd, data))
        return abandon(errno);
    // The content is flushed before the rename. Otherwise a crash could leave the new name
    // pointing at a file whose data never reached the disk.
    if (::fsync(fd) != 0)
        return abandon(errno);
    // The file was open to its owner alone while incomplete. fchmod sets the final mode exactly,
    // where the mode given to open is reduced by the umask.
    if (::fchmod(fd, 0755) != 0)
        return abandon(errno);
    // Close can still report a failed write. The descriptor must not be closed again after that,
    // so this path does not go through abandon.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(QFile::encodeName(temporary).constData());
        return fail(errnoText(error));
    }
    // Looked at again just before: what was a file a moment ago must still be one.
    if (::lstat(QFile::encodeName(target).constData(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        ::unlink(QFile::encodeName(temporary).constData());
        return fail(platform::localizedString("%1 is there and is not a regular file.").arg(kCLIProgramName));
    }
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        const int error = errno;
        ::unlink(QFile::encodeName(temporary).constData());
        return fail(errnoText(error));
    }
    flushFolder(folder);
    return target;
}

// Makes a plain file name from the last part of the download address, with nothing in it that
// could lead to another folder.
QString CLISafeDownloadFileName(const QUrl& downloadURL, const QString& latestVersion)
{
    // The path is split while still encoded and decoded afterwards, so an encoded slash does not
    // split it: "a%2Fb.pkg" is first "a/b.pkg" and then, in the loop below, "a-b.pkg".
    QString name = QUrl::fromPercentEncoding(downloadURL.path(QUrl::FullyEncoded).section(u'/', -1).toUtf8());
    QString safe;
    for (const QChar c : name)
        safe.append(c == u'/' || c == u'\\' || c.category() == QChar::Other_Control ? QChar(u'-') : c);
    // Leading dots go, so the file is not hidden and the name cannot be "..".
    while (safe.startsWith(u'.'))
        safe.remove(0, 1);
    safe = safe.trimmed();
    // A name without an extension is replaced as a whole: "download" with version 2.1 becomes
    // "tavlo-cli-2.1.pkg". Slashes in the version are replaced too, as it comes from the feed.
    if (safe.isEmpty() || QFileInfo(safe).suffix().isEmpty() || safe.endsWith(u'.')) {
        const QString version = latestVersion.trimmed();
        QString part = version.isEmpty() ? QStringLiteral("latest") : version;
        part.replace(u'/', u'-').replace(u'\\', u'-');
        safe = QStringLiteral("tavlo-cli-%1.pkg").arg(part);
    }
    return safe;
}

QString CLIDownloadsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // The system may report the home folder itself when no download folder is set up; the
    // Downloads folder inside it is used then.
    if (!folder.isEmpty() && folder != homeFolder())
        return folder;
    return QDir(homeFolder()).filePath(QStringLiteral("Downloads"));
}

// Checks the bytes before anything is created, so a failed checksum leaves neither folder nor
// file. Existing files are kept, and the path returned may therefore carry a number.
QString CLISaveDownloadedInstaller(const QByteArray& data, const QUrl& downloadURL, const QString& latestVersion,
                                   const QString& expectedSHA256, const QString& folder, QString* errorMessage)
{
    if (const QString failure = CLIChecksumFailure(data, expectedSHA256); !failure.isEmpty()) {
        if (errorMessage)
            *errorMessage = failure;
        return QString();
    }
    if (!QDir().mkpath(folder)) {
        if (errorMessage)
            *errorMessage = platform::localizedString("Unable to create the Downloads folder: %1")
                                .arg(platform::localizedString("the folder could not be made."));
        return QString();
    }
    const QString name = CLISafeDownloadFileName(downloadURL, latestVersion);
    const QFileInfo info(name);
    const QString extension = info.suffix();
    // Only the last extension is split off, so the number goes before it: a second "tavlo.tar.gz"
    // is saved as "tavlo.tar-2.gz". A name such as ".pkg" is all extension and leaves no base,
    // hence the fixed one below.
    QString base = info.fileName().chopped(extension.isEmpty() ? 0 : extension.size() + 1);
    if (base.isEmpty())
        base = QStringLiteral("tavlo-cli-installer");
    for (int number = 1; number < 10000; ++number) {
        QString candidate = number == 1 ? base : QStringLiteral("%1-%2").arg(base).arg(number);
        if (!extension.isEmpty())
            candidate += u'.' + extension;
        const QString path = QDir(folder).filePath(candidate);
        // Creating the file is itself the test for a free name, so two saves at once cannot pick
        // the same one.
        const int fd = createExclusive(path, 0644);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            if (errorMessage)
                *errorMessage = platform::localizedString("Unable to save the installer: %1").arg(errnoText(errno));
            return QString();
        }
        // A file that could not be written whole is removed, so no partial installer stays behind.
        // The error is kept first, since the clean-up may change errno.
        if (!writeAll(fd, data) || ::fsync(fd) != 0) {
            const int error = errno;
            ::close(fd);
            ::unlink(QFile::encodeName(path).constData());
            if (errorMessage)
                *errorMessage = platform::localizedString("Unable to save the installer: %1").arg(errnoText(error));
            return QString();
        }
        ::close(fd);
        return path;
    }
    // Reached only when all 9999 names were taken.
    if (errorMessage)
        *errorMessage = platform::localizedString("Unable to save the installer: %1").arg(errnoText(EEXIST));
    return QString();
}

} // namespace app
