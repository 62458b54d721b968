// The "tavlo" link form of a jump target. Links arrive from any program or
// web page, so decoding accepts only the exact form written here.
#include "tavlocore/links/TXBaseJumpTarget.h"

#include "tavlocore/links/TXJumpTargetFields.h"

#include <QList>
#include <QLocale>
#include <QSet>
#include <QStringList>

#include <cmath>
#include <utility>

namespace tavlocore {

namespace fields = jumptargetfields;

namespace {

const QString kProjectHost = QStringLiteral("project");
const QString kProjectUUIDKey = QStringLiteral("uuid");
const QString kItemKey = QStringLiteral("item");
const QString kItemTitleKey = QStringLiteral("name");
const QString kWikilinkKey = QStringLiteral("wikilink");
const QString kFigureKey = QStringLiteral("figure");
const QString kPageKey = QStringLiteral("page");
const QString kRangeKey = QStringLiteral("range");
const QString kPointKey = QStringLiteral("point");

constexpr int kMaximumTitleLength = 1024;
// Far beyond any idea space, small enough to stay exact in a double.
constexpr double kMaximumCoordinate = 1.0e9;

using QueryItems = QList<std::pair<QString, QString>>;

// Writes the shortest text that reads back as the same double, so 0.1 stays "0.1". The decimal
// sign is a point in any locale, which leaves the comma free to separate x from y.
QString coordinateText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

std::optional<double> parseCoordinate(const QString& text)
{
    for (QChar c : text) {
        if (c.isSpace())
            return std::nullopt;
    }
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > kMaximumCoordinate)
        return std::nullopt;
    return value;
}

std::optional<std::pair<QString, QString>> splitPair(const QString& text)
{
    // "3,4" gives two parts, "3" one and "1,2,3" three. "3," passes here with an empty second
    // part, which the number parsers then refuse.
    const QStringList parts = text.split(u',');
    if (parts.size() != 2)
        return std::nullopt;
    return std::pair{parts[0], parts[1]};
}

bool isLinkTitle(const QString& title)
{
    if (title.isEmpty() || title.size() > kMaximumTitleLength)
        return false;
    // Refuses control characters, line breaks and tabs among them, so a title from a link stays on
    // one line.
    for (QChar c : title) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

// Names and values percent-decoded; no answer for an empty or doubled name,
// an item without "=" or an empty value.
std::optional<QueryItems> parseQuery(const QUrl& link)
{
    QueryItems items;
    QSet<QString> seen;
    // The query is split while still encoded, so that an escaped "&" or "=" inside a value does
    // not count as a separator: "name=A%26B" is one item with the value "A&B".
    const QString query = link.query(QUrl::FullyEncoded);
    for (const QString& piece : query.split(u'&')) {
        const qsizetype equals = piece.indexOf(u'=');
        // Covers both a missing "=" (-1) and an empty name (0). An empty query or a trailing "&"
        // yields an empty piece and is refused here too.
        if (equals <= 0)
            return std::nullopt;
        const QString name = QUrl::fromPercentEncoding(piece.left(equals).toLatin1());
        const QString value = QUrl::fromPercentEncoding(piece.mid(equals + 1).toLatin1());
        // Names are compared after decoding, so a name escaped differently the second time still
        // counts as doubled.
        if (value.isEmpty() || seen.contains(name))
            return std::nullopt;
        seen.insert(name);
        items.append({name, value});
    }
    return items;
}

// False for an unknown name or a value not of its field's form.
bool applyQueryItem(TXBaseJumpTarget& target, const QString& name, const QString& value, bool absolute)
{
    // In a relative link "uuid" matches no branch and ends at the final refusal, because such a
    // link may not name a project.
    if (name == kProjectUUIDKey && absolute) {
        const auto uuid = fields::canonicalUUID(value);
        if (uuid)
            target.setProjectUUID(*uuid);
        return uuid.has_value();
    }
    if (name == kItemKey || name == kFigureKey) {
        // Checked before the setter is called, since the setter would turn a bad UUID into an
        // empty field without a sign, while a link has to be refused.
        const auto uuid = fields::canonicalUUID(value);
        if (!uuid)
            return false;
        if (name == kItemKey)
            target.setOrganizerItemAssetUUID(*uuid);
        else
            target.setFigureUUID(*uuid);
        return true;
    }
    if (name == kItemTitleKey || name == kWikilinkKey) {
        if (!isLinkTitle(value))
            return false;
        if (name == kItemTitleKey)
            target.setOrganizerItemAssetTitle(value);
        else
            target.setWikilinkTitle(value);
        return true;
    }
    if (name == kPageKey) {
        const auto page = fields::parseCount(value);
        if (!page || *page < 1)
            return false;
        target.setNumber(page);
        return true;
    }
    if (name == kRangeKey) {
        const auto pair = splitPair(value);
        // "12,5" gives location 12 and length 5. A missing pair leaves both values empty, so one
        // test below catches every malformed form.
        const auto location = pair ? fields::parseCount(pair->first) : std::nullopt;
        const auto length = pair ? fields::parseCount(pair->second) : std::nullopt;
        if (!location || !length)
            return false;
        target.setRange(TXTextRange{*location, *length});
        return true;
    }
    if (name == kPointKey) {
        const auto pair = splitPair(value);
        const auto x = pair ? parseCoordinate(pair->first) : std::nullopt;
        const auto y = pair ? parseCoordinate(pair->second) : std::nullopt;
        if (!x || !y)
            return false;
        target.setPoint(QPointF(*x, *y));
        return true;
    }
    // One unknown name refuses the whole link. That includes "action" anywhere but first in the
    // query, as only the leading form is recognised as an action link.
    return false;
}

} // namespace

QUrl TXBaseJumpTarget::encodedAsHyperlinkURL() const
{
    return encodedHyperlink(true);
}

QUrl TXBaseJumpTarget::encodedAsRelativeHyperlinkURL() const
{
    return encodedHyperlink(false);
}

QUrl TXBaseJumpTarget::encodedHyperlink(bool includeProject) const
{
    // The order matters: an action link is returned exactly as it came, and an outside URL wins
    // over any place fields the target also holds.
    if (isActionJump())
        return m_originalHyperlinkURL;
    if (!m_url.isEmpty())
        return m_url;

    QueryItems items;
    // The UUID is an ordinary query item, while the project path goes into the link's own path
    // below.
    if (includeProject && !m_projectUUID.isEmpty())
        items.append({kProjectUUIDKey, m_projectUUID});
    if (!m_itemUUID.isEmpty())
        items.append({kItemKey, m_itemUUID});
    if (!m_itemTitle.isEmpty())
        items.append({kItemTitleKey, m_itemTitle});
    if (!m_wikilinkTitle.isEmpty())
        items.append({kWikilinkKey, m_wikilinkTitle});
    if (!m_figureUUID.isEmpty())
        items.append({kFigureKey, m_figureUUID});
    if (m_number)
        items.append({kPageKey, QString::number(*m_number)});
    if (m_range)
        items.append({kRangeKey, QStringLiteral("%1,%2").arg(m_range->location).arg(m_range->length)});
    if (m_point)
        items.append({kPointKey, coordinateText(m_point->x()) + u',' + coordinateText(m_point->y())});

    const bool namesProject = includeProject && !isJumpProjectUnspecified();
    // A target with only a project path has no items but still makes an absolute link. Asked for
    // its relative form, it has nothing left to say and gives an empty URL.
    if (items.isEmpty() && !namesProject)
        return QUrl();

    QUrl link;
    link.setScheme(QLatin1String(kScheme));
    // An empty, not a null, host keeps the "//" that the action prefix and
    // other programs' parsers expect.
    link.setHost(namesProject ? kProjectHost : QStringLiteral(""));
    // DecodedMode takes the path as plain text, so a "%", "?" or "#" in a folder name is escaped
    // instead of being read as link syntax. For a project known only by UUID the path stays empty,
    // which the decoder accepts.
    if (namesProject)
        link.setPath(m_projectPath, QUrl::DecodedMode);
    QStringList query;
    // Each value is escaped on its own before joining, the counterpart of parseQuery: the title
    // "R&D" becomes "name=R%26D" and the range "5,3" becomes "range=5%2C3".
    for (const auto& [name, value] : std::as_const(items))
        query.append(name + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(value)));
    if (!query.isEmpty())
        link.setQuery(query.join(u'&'), QUrl::StrictMode);
    return link;
}

std::optional<TXBaseJumpTarget> TXBaseJumpTarget::jumpTargetFromHyperlink(const QUrl& link)
{
    if (!link.isValid() || link.scheme() != QLatin1String(kScheme))
        return std::nullopt;
    const QString text = link.toString(QUrl::FullyEncoded);
    if (text.size() > kMaximumHyperlinkLength)
        return std::nullopt;

    TXBaseJumpTarget target;
    target.m_originalHyperlinkURL = link;
    // Returned before the query is read, so an action target carries only its original link, and
    // encoding it gives that link back.
    if (text.startsWith(QLatin1String(kActionLinkPrefix)))
        return target;

    // The encoder never writes these parts of a URL, so a link that has them is not of this form.
    if (!link.userInfo().isEmpty() || link.port() != -1 || link.hasFragment())
        return std::nullopt;
    // Hosts such as "defaults-write" and "search" are commands of the
    // application, never places; any host but ours is refused alike.
    const bool absolute = link.host() == kProjectHost;
    if (!absolute && (!link.host().isEmpty() || !link.path().isEmpty()))
        return std::nullopt;

    if (absolute) {
        // Fully decoded before the check, so that an escaped ".." or "/" is judged as the
        // characters it stands for, and the text checked is the text stored.
        const QString path = link.path(QUrl::FullyDecoded);
        if (!path.isEmpty()) {
            if (!fields::isLinkableProjectPath(path))
                return std::nullopt;
            target.setProjectPath(path);
        }
    }
    if (link.hasQuery()) {
        const auto items = parseQuery(link);
        if (!items)
            return std::nullopt;
        for (const auto& [name, value] : *items) {
            // Giving up at the first bad item discards the half-filled target, so a caller never
            // gets a place with some fields missing.
            if (!applyQueryItem(target, name, value, absolute))
                return std::nullopt;
        }
    }

    // A link must name something: its project, or a place in the current one.
    const bool namesNothing =
        absolute ? target.isJumpProjectUnspecified() : target.encodedAsRelativeHyperlinkURL().isEmpty();
    if (namesNothing)
        return std::nullopt;
    return target;
}

} // namespace tavlocore
