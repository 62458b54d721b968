#pragma once

// The command-line companion `tavlo-actions`: finding the installed copy and
// its version, reading its update feed, comparing versions, and writing a
// new copy. Free of the interface: any thread, no state.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <compare>
#include <optional>

namespace app {

// Where the installed tool came from.
enum CLIInstallSource : quint64 {
    CLIInstallSourceOther = 0,
    CLIInstallSourcePackage = 1,
    CLIInstallSourceHomebrew = 2,
};

inline const QString kCLIProgramName = QStringLiteral("tavlo-actions");
inline const QString kCLIAppcastURLKey = QStringLiteral("Tavlo CLI Appcast URL");
inline const QString kCLIAppcastURLEnvironmentVariable = QStringLiteral("TAVLO_CLI_APPCAST_URL");
inline const QString kSuppressCLIUpdateAlertsKey = QStringLiteral("Suppress Tavlo CLI Update Alerts");
inline const QString kCLILastPromptedVersionKey = QStringLiteral("Tavlo CLI Last Prompted Version");
// The tool's own name in the desktop's package database.
inline const QString kCLIPackageName = QStringLiteral("tavlo");

// The text trimmed of white space and line ends; none when the value is no
// string or nothing is left.
std::optional<QString> CLITrimmedString(const QVariant& value);
// 64 hexadecimal digits, in lower case; none otherwise.
std::optional<QString> CLINormalizedSHA256(const QVariant& value);

// Runs the program with the arguments and waits at most `timeoutSeconds`.
// Standard output and error are collected together, at most `outputCap`
// bytes of them (the rest is read and dropped). Answers the exit status;
// -1 when the program could not start, -2 when it ran out of time and was
// killed. The output is set only for a run that ended, the error only for
// -1 and -2.
int CLIRunTool(const QString& program, const QStringList& arguments, QString* output, QString* error,
               double timeoutSeconds, qint64 outputCap = 64 * 1024);

struct CLISemanticVersion {
    QStringList core;
    QStringList prerelease;
    bool hasPrerelease = false;
};
std::optional<CLISemanticVersion> CLIParseSemanticVersion(const QString& text);
bool CLIIsNumericString(const QString& text);
bool CLIIsValidNumericIdentifier(const QString& text);
std::strong_ordering CLICompareNumericStrings(const QString& a, const QString& b);
// Semantic Versioning 2.0.0 (a leading "v" ignored); texts that are not
// semantic versions compare as text whose digit runs are numbers.
std::strong_ordering CLICompareVersions(const QString& a, const QString& b);

QString CLICurrentBuildVersion();
QString CLICurrentShortVersion();
bool CLIApplicationMeetsMinimumVersion(const QString& minimumBuild, const QString& minimumVersion);
QString CLIRequiredVersionDescription(const QString& minimumBuild, const QString& minimumVersion);
QString CLICurrentVersionDescription();

// The installed tool.
struct CLIInstalledTool {
    QString version;
    CLIInstallSource source = CLIInstallSourceOther;
    // The program that answered, empty for the package database.
    QString path;
};

// Where the search looks; the defaults are the desktop's.
struct CLIToolLocations {
    QString packageQueryProgram;
    QString localBinFolder;
    QString searchPath;
    static CLIToolLocations standard();
};

// The package database, then ~/.local/bin, then the first copy on the
// search path; first success wins. Blocking (runs programs for several
// seconds at worst); never on the main thread.
std::optional<CLIInstalledTool> CLIFindInstalledTool(const CLIToolLocations& locations);
// The source of a copy found on the search path, by where its links lead.
CLIInstallSource CLIInstallSourceOfPath(const QString& resolvedPath);
// "tavlo 2.0.1" gives "2.0.1"; anything else nothing.
QString CLIVersionFromToolOutput(const QString& output);
// dpkg's "1:2.0.1-3" gives "2.0.1".
QString CLIUpstreamPackageVersion(const QString& packageVersion);

// The parsed update feed.
struct CLIAppcast {
    QString latestVersion;
    QString downloadURL;
    QString releaseNotesURL;
    QString minimumTavloVersion;
    QString minimumTavloShortVersionString;
    QString sha256;
};
std::optional<CLIAppcast> CLIAppcastFromData(const QByteArray& data, QString* errorMessage);

// Where the feed comes from, and how far it is trusted.
struct CLIAppcastSource {
    enum Kind {
        // The manifest shipped beside the program, or a local file the
        // environment names: trusted as the program is.
        LocalFile,
        // An https address: only a signed feed counts.
        SignedFeed,
        // An address that is neither (plain http, a local file from a
        // setting): refused.
        Refused,
    };
    Kind kind = Refused;
    QUrl url;
};
// TAVLO_CLI_APPCAST_URL, then the setting "Tavlo CLI Appcast URL", then the
// shipped manifest.
// `allowPlainHttp` lets a test's local server stand in for an https host.
CLIAppcastSource CLIChooseAppcastSource(const QString& environmentValue, const QString& settingValue,
                                        const QString& shippedManifestPath, bool allowPlainHttp = false);
// share/tavlo/cli/appcast.json beside the program.
QString CLIShippedManifestPath();

// The feed's download address against the feed's own (relative ones are
// the shipped manifest's); empty when it is none this feed may name: a
// local file only from a local feed, https only from a signed one.
QUrl CLIResolvedDownloadURL(const CLIAppcastSource& source, const QString& downloadURL);

// Empty when the data's SHA-256 is the expected one; else the message
// naming both. A missing or malformed checksum refuses the data too.
QString CLIChecksumFailure(const QByteArray& data, const QString& expectedSHA256);

// Writes the program into the folder as `tavlo-actions`: a temporary file
// written, flushed to disk, made 0755 and renamed over the old copy, which
// must be a regular file if there is one; the folder is made when missing.
// Answers the installed path, or empty with the reason.
QString CLIInstallProgram(const QByteArray& data, const QString& folder, QString* errorMessage);
// ~/.local/bin.
QString CLILocalBinFolder();
// Whether the folder is on the search path.
bool CLIFolderIsOnSearchPath(const QString& folder, const QString& searchPath);

// A download kept in the folder under one safe file name: the checksum must
// match; the name is the address's last component, decoded, with
// separators, control characters and leading dots taken out, "-2", "-3" …
// before the extension when taken. Written 0644 and never run. Answers the
// saved path, or empty with the reason.
QString CLISaveDownloadedInstaller(const QByteArray& data, const QUrl& downloadURL, const QString& latestVersion,
                                   const QString& expectedSHA256, const QString& folder, QString* errorMessage);
// The file name for a download, before a number makes it unique.
QString CLISafeDownloadFileName(const QUrl& downloadURL, const QString& latestVersion);
// The desktop's Downloads folder, else ~/Downloads.
QString CLIDownloadsFolder();

} // namespace app
