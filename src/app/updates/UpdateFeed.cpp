/*
 * Reads the update feed's XML in one forward pass into a list of releases, then picks the one to
 * offer. Reading is all or nothing: the first broken rule ends it through damaged, and releases
 * already gathered are thrown away. Unknown elements are skipped with their content, so a feed may
 * carry more than this code knows. The choice of the newest release looks only at builds and the
 * early-access mark; the version text is never compared.
 */
#include "app/updates/UpdateFeed.h"

#include "platform/Localization.h"
#include "platform/Log.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace app::updates {

namespace {

// The thousandth release is still taken and the next one refuses the feed. The two lengths count
// UTF-16 units.
constexpr qsizetype kMaximumReleases = 1000;
constexpr qsizetype kMaximumValueLength = 2048;
constexpr qsizetype kMaximumVersionLength = 64;

const QString kRootElement = QStringLiteral("tavloUpdates");
const QString kReleaseElement = QStringLiteral("release");

// The detail goes to the log only; the user gets the same general sentence whatever was wrong.
UpdateFeedReading damaged(const QString& detail)
{
    platform::logLine(QStringLiteral("Updates"), QStringLiteral("Update feed not read: %1").arg(detail));
    return {std::nullopt, platform::localizedString("The update information is damaged.")};
}

bool isVersionText(const QString& version)
{
    // The first character must be a letter or digit, so an empty text fails too: "1.2.0-beta+4"
    // passes, "-1" does not.
    static const QRegularExpression pattern(QStringLiteral("^[0-9A-Za-z][0-9A-Za-z.+-]*$"));
    return version.size() <= kMaximumVersionLength && pattern.match(version).hasMatch();
}

// The text of a leaf element; the reader stands on its end afterwards.
std::optional<QString> leafText(QXmlStreamReader& reader)
{
    // A child element inside the leaf raises a reader error and so gives nullopt. The length is
    // measured before trimming, so surrounding blanks count towards it.
    const QString text = reader.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (reader.hasError() || text.size() > kMaximumValueLength)
        return std::nullopt;
    return text.trimmed();
}

} // namespace

UpdateFeedReading readUpdateFeed(const QByteArray& data)
{
    QXmlStreamReader reader(data);
    // Declared entities are refused with the document type; this keeps any
    // other expansion from growing.
    reader.setEntityExpansionLimit(0);
    QList<UpdateRelease> releases;
    bool sawRoot = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // The document type stands before the root, so it is refused before any element is read.
        if (token == QXmlStreamReader::DTD)
            return damaged(QStringLiteral("a document type is declared"));
        if (token == QXmlStreamReader::EntityReference)
            return damaged(QStringLiteral("an entity is referred to"));
        if (token != QXmlStreamReader::StartElement)
            continue;
        if (!sawRoot) {
            if (reader.name() != kRootElement)
                return damaged(QStringLiteral("the root element is %1").arg(reader.name().toString()));
            sawRoot = true;
            continue;
        }
        // Skipping consumes the whole subtree, so a release nested in an unknown element is not
        // picked up.
        if (reader.name() != kReleaseElement) {
            reader.skipCurrentElement();
            continue;
        }
        if (releases.size() >= kMaximumReleases)
            return damaged(QStringLiteral("more than %1 releases").arg(kMaximumReleases));
        UpdateRelease release;
        bool hasBuild = false;
        // Ends at the release's end tag or at a reader error. Each branch must leave the reader on
        // its child's end tag, through leafText or skipCurrentElement, or the loop would stop
        // early. A repeated build or version replaces the earlier one.
        while (reader.readNextStartElement()) {
            const QStringView name = reader.name();
            if (name == QLatin1String("build")) {
                const std::optional<QString> text = leafText(reader);
                bool number = false;
                // The flag stays false for a missing text, for letters and for a number beyond 64
                // bits; "0" and "-5" parse but fail the test for a positive build.
                release.build = text ? text->toLongLong(&number) : 0;
                hasBuild = number && release.build > 0;
                if (!hasBuild)
                    return damaged(QStringLiteral("a build is not a positive number"));
            } else if (name == QLatin1String("version")) {
                const std::optional<QString> text = leafText(reader);
                if (!text || !isVersionText(*text))
                    return damaged(QStringLiteral("a version is not a version"));
                release.version = *text;
            } else if (name == QLatin1String("releaseNotes")) {
                const std::optional<QString> text = leafText(reader);
                if (!text)
                    return damaged(QStringLiteral("release notes too long"));
                // An address that does not qualify only leaves the URL empty and the release
                // stays, whereas an overlong text refuses the whole feed.
                const QUrl notes(*text, QUrl::StrictMode);
                // The browser is given only web pages.
                if (notes.isValid() && notes.scheme() == QLatin1String("https") && !notes.host().isEmpty())
                    release.releaseNotesURL = notes;
            } else if (name == QLatin1String("earlyAccess")) {
                const std::optional<QString> text = leafText(reader);
                if (!text)
                    return damaged(QStringLiteral("early access too long"));
                // An empty element counts as yes. The comparison is case-sensitive, so "TRUE" and
                // "1" mean no.
                release.earlyAccess = text->isEmpty() || *text == QLatin1String("true");
            } else {
                reader.skipCurrentElement();
            }
        }
        // Checked before completeness, so that broken XML is logged with the reader's own error
        // and not as a release lacking its build.
        if (reader.hasError())
            break;
        if (!hasBuild || release.version.isEmpty())
            return damaged(QStringLiteral("a release without build or version"));
        releases.append(release);
    }
    if (reader.hasError())
        return damaged(reader.errorString());
    if (!sawRoot)
        return damaged(QStringLiteral("no root element"));
    return {releases, QString()};
}

std::optional<UpdateRelease> newestReleaseAfterBuild(const QList<UpdateRelease>& releases, qint64 runningBuild,
                                                     bool includeEarlyAccess)
{
    std::optional<UpdateRelease> newest;
    for (const UpdateRelease& release : releases) {
        // With build 120 running and releases 120, 130 (early access) and 125, the answer is 125,
        // or 130 when early access is included. Among equal builds the first in the list stays,
        // since only a strictly higher one replaces it.
        if (release.build <= runningBuild || (release.earlyAccess && !includeEarlyAccess))
            continue;
        if (!newest || release.build > newest->build)
            newest = release;
    }
    return newest;
}

} // namespace app::updates
