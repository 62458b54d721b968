/*
 * Builds jump targets and guards what they may hold. The factory functions start from an empty
 * target and fill it through the setters, apart from jumpTargetWithURL, which writes m_url itself.
 * The setters defined here report no failure: a value of the wrong form leaves the field empty, so
 * a caller who must know has to check first, as the link decoder does. UUIDs pass through
 * canonicalUUID, which lets equality compare them as plain strings. Path, last known path and
 * bookmark depend on each other, so a new path has to go through setProjectPath.
 */
#include "tavlocore/links/TXBaseJumpTarget.h"

#include "tavlocore/links/TXJumpTargetFields.h"

#include "platform/Bookmark.h"

#include <QFileInfo>

#include <cmath>

namespace tavlocore {

namespace fields = jumptargetfields;

TXBaseJumpTarget TXBaseJumpTarget::jumpTargetWithProjectURL(const QUrl& projectURL)
{
    TXBaseJumpTarget target;
    target.setProjectURL(projectURL);
    return target;
}

TXBaseJumpTarget TXBaseJumpTarget::jumpTargetWithProjectURLOrganizerItemAssetUUIDFigureUUID(
    const QUrl& projectURL, const QString& itemUUID, const QString& figureUUID)
{
    TXBaseJumpTarget target = jumpTargetWithProjectURL(projectURL);
    target.setOrganizerItemAssetUUID(itemUUID);
    target.setFigureUUID(figureUUID);
    return target;
}

TXBaseJumpTarget TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(const QString& itemUUID)
{
    TXBaseJumpTarget target;
    target.setOrganizerItemAssetUUID(itemUUID);
    return target;
}

TXBaseJumpTarget TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUIDPoint(const QString& itemUUID,
                                                                            const QPointF& point)
{
    TXBaseJumpTarget target = jumpTargetWithOrganizerItemAssetUUID(itemUUID);
    target.setPoint(point);
    return target;
}

TXBaseJumpTarget TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUIDFigureUUID(const QString& itemUUID,
                                                                                 const QString& figureUUID)
{
    TXBaseJumpTarget target = jumpTargetWithOrganizerItemAssetUUID(itemUUID);
    target.setFigureUUID(figureUUID);
    return target;
}

TXBaseJumpTarget TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetTitle(const QString& title)
{
    TXBaseJumpTarget target;
    target.setOrganizerItemAssetTitle(title);
    return target;
}

TXBaseJumpTarget TXBaseJumpTarget::jumpTargetWithFigureUUID(const QString& figureUUID)
{
    TXBaseJumpTarget target;
    target.setFigureUUID(figureUUID);
    return target;
}

TXBaseJumpTarget TXBaseJumpTarget::jumpTargetWithURL(const QUrl& url)
{
    TXBaseJumpTarget target;
    // A relative or invalid URL leaves the target without any place, since it could not be opened
    // without a base to resolve it against.
    if (url.isValid() && !url.isRelative())
        target.m_url = url;
    return target;
}

void TXBaseJumpTarget::setProjectUUID(const QString& uuid)
{
    m_projectUUID = fields::canonicalUUID(uuid).value_or(QString());
}

QUrl TXBaseJumpTarget::projectURL() const
{
    if (m_projectPath.isEmpty() || isWelcomeProject())
        return QUrl();
    return QUrl::fromLocalFile(m_projectPath);
}

void TXBaseJumpTarget::setProjectURL(const QUrl& url)
{
    // A URL that is not a local file becomes an empty path, which also drops the bookmark of an
    // earlier path but leaves the last known path.
    setProjectPath(url.isLocalFile() ? url.toLocalFile() : QString());
}

void TXBaseJumpTarget::setProjectPath(const QString& path)
{
    const QString kept = fields::isProjectPath(path) ? path : QString();
    // A bookmark belongs to the path it was made for. Setting the same path again keeps it; any
    // other path, or a refused one, clears it.
    if (kept != m_projectPath)
        m_projectBookmark.clear();
    m_projectPath = kept;
    // The first location given is the one the user is asked about when the
    // project has gone missing, however the target was repointed since.
    if (m_lastKnownProjectPath.isEmpty())
        m_lastKnownProjectPath = m_projectPath;
}

bool TXBaseJumpTarget::isWelcomeProject() const
{
    return m_projectPath == QLatin1String(kWelcomeProjectPath);
}

bool TXBaseJumpTarget::encodeBookmarkForProjectURL()
{
    const QUrl url = projectURL();
    if (url.isEmpty())
        return false;
    const QByteArray bookmark = platform::bookmarkDataForPath(url.toLocalFile());
    if (bookmark.isEmpty())
        return false;
    // Stored only after both checks, so a failed attempt leaves an earlier bookmark in place.
    m_projectBookmark = bookmark;
    return true;
}

void TXBaseJumpTarget::clearProject()
{
    m_projectUUID.clear();
    m_projectPath.clear();
    m_lastKnownProjectPath.clear();
    m_projectBookmark.clear();
}

bool TXBaseJumpTarget::isJumpWithinProjectIdentifiedBy(const QString& projectUUID,
                                                       const QString& projectLocation) const
{
    if (isJumpProjectUnspecified())
        return true;
    // A UUID decides alone and the path is not consulted, so a project that moved still matches
    // and another project at the old path does not. The location counts only for targets without a
    // UUID, and must then match exactly, case included.
    if (!m_projectUUID.isEmpty())
        return m_projectUUID.compare(projectUUID, Qt::CaseInsensitive) == 0;
    return !projectLocation.isEmpty() && m_projectPath == projectLocation;
}

void TXBaseJumpTarget::setOrganizerItemAssetUUID(const QString& uuid)
{
    m_itemUUID = fields::canonicalUUID(uuid).value_or(QString());
}

void TXBaseJumpTarget::setFigureUUID(const QString& uuid)
{
    m_figureUUID = fields::canonicalUUID(uuid).value_or(QString());
}

void TXBaseJumpTarget::setNumber(std::optional<int> page)
{
    m_number = page && *page >= 1 ? page : std::nullopt;
}

void TXBaseJumpTarget::setRange(std::optional<TXTextRange> range)
{
    // A length of 0 is kept, so a range can mark a bare position.
    m_range = range && range->location >= 0 && range->length >= 0 ? range : std::nullopt;
}

void TXBaseJumpTarget::setPoint(std::optional<QPointF> point)
{
    // NaN has to stay out: it equals nothing, so a target holding it would differ from its own
    // copy.
    m_point = point && std::isfinite(point->x()) && std::isfinite(point->y()) ? point : std::nullopt;
}

bool TXBaseJumpTarget::isActionJump() const
{
    return m_originalHyperlinkURL.toString(QUrl::FullyEncoded).startsWith(QLatin1String(kActionLinkPrefix));
}

QString TXBaseJumpTarget::titleForHyperlink() const
{
    if (!m_title.isEmpty())
        return m_title;
    if (!m_itemTitle.isEmpty())
        return m_itemTitle;
    if (!m_wikilinkTitle.isEmpty())
        return m_wikilinkTitle;
    // completeBaseName drops just the last suffix: "/work/My.Plan.tavlo" gives "My.Plan".
    if (!m_projectPath.isEmpty() && !isWelcomeProject())
        return QFileInfo(m_projectPath).completeBaseName();
    return QString();
}

bool TXBaseJumpTarget::operator==(const TXBaseJumpTarget& other) const
{
    // Title, bookmark and last known path are left out, so equal targets may still show different
    // text or differ in what helps to find a moved project.
    return m_projectUUID == other.m_projectUUID && m_projectPath == other.m_projectPath
           && m_itemUUID == other.m_itemUUID && m_itemTitle == other.m_itemTitle
           && m_figureUUID == other.m_figureUUID && m_wikilinkTitle == other.m_wikilinkTitle
           && m_number == other.m_number && m_range == other.m_range && m_point == other.m_point
           && m_url == other.m_url
           // An action link is its own place; other links only record provenance.
           && (!(isActionJump() || other.isActionJump())
               || m_originalHyperlinkURL == other.m_originalHyperlinkURL);
}

} // namespace tavlocore
