// The stored form of a jump target: a flat dictionary of strings and
// numbers. It is read back from project files and from the pasteboard, so
// each field is checked on its own; a bad field is dropped, the rest kept.
#include "tavlocore/links/TXBaseJumpTarget.h"

#include "tavlocore/links/TXJumpTargetFields.h"

#include <QMetaType>

#include <cmath>
#include <limits>

namespace tavlocore {

namespace fields = jumptargetfields;

namespace {

const QString kProjectUUIDKey = QStringLiteral("ProjectUUID");
const QString kProjectPathKey = QStringLiteral("ProjectPath");
const QString kLastKnownProjectPathKey = QStringLiteral("LastKnownProjectPath");
const QString kProjectBookmarkKey = QStringLiteral("ProjectBookmark");
const QString kItemUUIDKey = QStringLiteral("OrganizerItemAssetUUID");
const QString kItemTitleKey = QStringLiteral("OrganizerItemAssetTitle");
const QString kFigureUUIDKey = QStringLiteral("FigureUUID");
const QString kWikilinkTitleKey = QStringLiteral("WikilinkTitle");
const QString kNumberKey = QStringLiteral("Number");
const QString kRangeLocationKey = QStringLiteral("RangeLocation");
const QString kRangeLengthKey = QStringLiteral("RangeLength");
const QString kPointXKey = QStringLiteral("PointX");
const QString kPointYKey = QStringLiteral("PointY");
const QString kURLKey = QStringLiteral("URL");
const QString kOriginalHyperlinkURLKey = QStringLiteral("OriginalHyperlinkURL");
const QString kTitleKey = QStringLiteral("Title");

// Counted in UTF-16 units, as QString::size() does. Text of exactly 65536 units is kept; one unit
// more and the field reads as empty, not as a shortened text.
constexpr qsizetype kMaximumStringLength = 65536;
constexpr qsizetype kMaximumBookmarkSize = 65536;

// A missing key, a value of another type and overlong text all come back as an empty string. The
// type is compared first because QVariant::toString() would turn the number 5 into "5".
QString stringField(const QVariantMap& map, const QString& key)
{
    const QVariant value = map.value(key);
    if (value.typeId() != QMetaType::QString)
        return QString();
    const QString text = value.toString();
    return text.size() <= kMaximumStringLength ? text : QString();
}

// Takes integer variants alone: a double 3.0 or a string "3" gives nullopt, although QVariant
// could convert both.
std::optional<qint64> integerField(const QVariantMap& map, const QString& key)
{
    const QVariant value = map.value(key);
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return value.toLongLong();
    case QMetaType::ULongLong:
        // An unsigned value above the largest qint64 would turn negative in the conversion below,
        // so it is refused first.
        if (value.toULongLong() > quint64(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return value.toLongLong();
    default:
        return std::nullopt;
    }
}

// Narrows to int after checking both ends. With a minimum of 1, a stored 0 is refused; 2147483648
// is refused as well, where a plain cast would change its value.
std::optional<int> countField(const QVariantMap& map, const QString& key, qint64 minimum)
{
    const auto value = integerField(map, key);
    if (!value || *value < minimum || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*value);
}

std::optional<double> realField(const QVariantMap& map, const QString& key)
{
    const QVariant value = map.value(key);
    // A whole coordinate stored as an integer is accepted too, so 12 reads as 12.0. NaN and
    // infinity are refused below.
    if (value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float && !integerField(map, key))
        return std::nullopt;
    const double real = value.toDouble();
    return std::isfinite(real) ? std::optional<double>(real) : std::nullopt;
}

// Strict mode leaves malformed text invalid instead of repairing it, and an address without a
// scheme counts as relative. Both give an empty QUrl.
QUrl absoluteURLField(const QVariantMap& map, const QString& key)
{
    const QUrl url(stringField(map, key), QUrl::StrictMode);
    return url.isValid() && !url.isRelative() ? url : QUrl();
}

void insertString(QVariantMap& map, const QString& key, const QString& value)
{
    if (!value.isEmpty())
        map.insert(key, value);
}

} // namespace

// Writes the fields that are set and leaves out the rest, so a missing key means an unset field.
// The keys and value types must stay in step with jumpTargetWithPropertyList(), which drops a
// value whose type it does not expect.
QVariantMap TXBaseJumpTarget::propertyList() const
{
    QVariantMap map;
    insertString(map, kProjectUUIDKey, m_projectUUID);
    insertString(map, kProjectPathKey, m_projectPath);
    insertString(map, kLastKnownProjectPathKey, m_lastKnownProjectPath);
    if (!m_projectBookmark.isEmpty())
        map.insert(kProjectBookmarkKey, m_projectBookmark);
    insertString(map, kItemUUIDKey, m_itemUUID);
    insertString(map, kItemTitleKey, m_itemTitle);
    insertString(map, kFigureUUIDKey, m_figureUUID);
    insertString(map, kWikilinkTitleKey, m_wikilinkTitle);
    if (m_number)
        map.insert(kNumberKey, qint64(*m_number));
    if (m_range) {
        map.insert(kRangeLocationKey, qint64(m_range->location));
        map.insert(kRangeLengthKey, qint64(m_range->length));
    }
    if (m_point) {
        map.insert(kPointXKey, m_point->x());
        map.insert(kPointYKey, m_point->y());
    }
    // An unset URL encodes to an empty string, which insertString() leaves out.
    insertString(map, kURLKey, m_url.toString(QUrl::FullyEncoded));
    insertString(map, kOriginalHyperlinkURLKey, m_originalHyperlinkURL.toString(QUrl::FullyEncoded));
    insertString(map, kTitleKey, m_title);
    return map;
}

// Gives nullopt just for a value that is not a map. A map without one usable field still gives a
// target, an empty one, so a caller that needs a real place must test for it.
std::optional<TXBaseJumpTarget> TXBaseJumpTarget::jumpTargetWithPropertyList(const QVariant& propertyList)
{
    if (propertyList.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = propertyList.toMap();

    TXBaseJumpTarget target;
    // Setters drop what is not of their field's form.
    target.setProjectUUID(stringField(map, kProjectUUIDKey));
    const QString lastKnown = stringField(map, kLastKnownProjectPathKey);
    // Assigned straight to the member, so the form of the path is checked here.
    if (fields::isProjectPath(lastKnown))
        target.m_lastKnownProjectPath = lastKnown;
    target.setProjectPath(stringField(map, kProjectPathKey));
    // Kept as opaque bytes; resolving it checks its form.
    const QVariant bookmark = map.value(kProjectBookmarkKey);
    // The bookmark is kept only beside a project path that was accepted, so this has to come after
    // setProjectPath().
    if (bookmark.typeId() == QMetaType::QByteArray && bookmark.toByteArray().size() <= kMaximumBookmarkSize
        && !target.m_projectPath.isEmpty())
        target.m_projectBookmark = bookmark.toByteArray();
    target.setOrganizerItemAssetUUID(stringField(map, kItemUUIDKey));
    target.setOrganizerItemAssetTitle(stringField(map, kItemTitleKey));
    target.setFigureUUID(stringField(map, kFigureUUIDKey));
    target.setWikilinkTitle(stringField(map, kWikilinkTitleKey));
    // Numbers start at 1; a stored 0 arrives here as nullopt.
    target.setNumber(countField(map, kNumberKey, 1));
    const auto location = countField(map, kRangeLocationKey, 0);
    const auto length = countField(map, kRangeLengthKey, 0);
    // Half a range says nothing: a location without a length, or the reverse, is dropped. The
    // point below follows the same rule.
    if (location && length)
        target.setRange(TXTextRange{*location, *length});
    const auto x = realField(map, kPointXKey);
    const auto y = realField(map, kPointYKey);
    if (x && y)
        target.setPoint(QPointF(*x, *y));
    target.m_url = absoluteURLField(map, kURLKey);
    const QUrl original = absoluteURLField(map, kOriginalHyperlinkURLKey);
    // A URL that failed to read is empty and has an empty scheme, so it does not pass this test
    // either.
    if (original.scheme() == QLatin1String(kScheme))
        target.m_originalHyperlinkURL = original;
    target.setTitle(stringField(map, kTitleKey));
    return target;
}

} // namespace tavlocore
