/*
 * Stacks a collection's visible items from top to bottom, indents them by level and leaves room
 * for a prefix in front of each. The setters limit their values and pass them to changeValue;
 * settings for a single level are edited in a copy of the level map, which is then replaced as a
 * whole. During layout, prefixForFigure picks each item's prefix style, and the widest custom
 * prefix of a level sets the room for that level. The settings are stored under integer keys and
 * are checked again when they are read.
 */
#include "tavlocore/collections/TXListLayout.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCollectionTextItem.h"
#include "tavlocore/collections/TXLayoutSettings.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <QCborArray>

#include <cmath>

namespace tavlocore {

std::shared_ptr<TXListLayout> TXListLayout::collectionLayout()
{
    return std::make_shared<TXListLayout>();
}

std::shared_ptr<TXCollectionLayout> TXListLayout::clone() const
{
    return std::make_shared<TXListLayout>(*this);
}

// A list starts with one empty text item; without a collection nothing is added.
void TXListLayout::setupWithDefaultContent()
{
    if (auto owner = collection())
        owner->addChildFigure(makeCollectionTextItem(QString()), nullptr);
}

// Infinite and NaN values are ignored, since comparing with NaN would not limit it; negative
// spacing becomes 0.
void TXListLayout::setLineSpacing(double spacing)
{
    if (std::isfinite(spacing))
        changeValue(m_lineSpacing, qMax(0.0, spacing), &TXListLayout::setLineSpacing);
}

// A level's spacing of 0 means it has none of its own. With 6 for the list and 10 for level 2,
// level 2 uses 10 and a level without an entry uses 6.
double TXListLayout::lineSpacingForLevel(int level) const
{
    const double own = m_levels.value(level).lineSpacing;
    return own > 0 ? own : m_lineSpacing;
}

void TXListLayout::setLineSpacingForLevel(double spacing, int level)
{
    if (std::isfinite(spacing))
        changeLevelSettings(level, [&](TXListLevelSettings& settings) {
            // The same range that readSettings accepts, so a stored value reads back unchanged.
            // Setting 0 returns the level to the list's spacing.
            settings.lineSpacing = qBound(0.0, spacing, 1000.0);
        });
}

void TXListLayout::setPrefixStyleIsCustomForLevel(bool custom, int level)
{
    changeLevelSettings(level, [&](TXListLevelSettings& settings) { settings.customPrefix = custom; });
}

// The text is cut to the length readSettings keeps. It shows only while the level's customPrefix
// is on, so it can be set beforehand and survives switching that off.
void TXListLayout::setCustomPrefixForLevel(const QString& prefix, int level)
{
    changeLevelSettings(level, [&](TXListLevelSettings& settings) {
        settings.prefix = prefix.left(kTXListMaximumCustomPrefixLength);
    });
}

void TXListLayout::setCustomBulletForLevel(const QString& bullet, int level)
{
    changeLevelSettings(level, [&](TXListLevelSettings& settings) {
        settings.bullet = bullet.left(kTXListMaximumCustomPrefixLength);
    });
}

void TXListLayout::setCustomSuffixForLevel(const QString& suffix, int level)
{
    changeLevelSettings(level, [&](TXListLevelSettings& settings) {
        settings.suffix = suffix.left(kTXListMaximumCustomPrefixLength);
    });
}

// Takes the map as given. The limits on levels and texts, and the removal of default entries, are
// applied by the callers that build the map.
void TXListLayout::setAllLevelSettings(const QMap<int, TXListLevelSettings>& levels)
{
    changeValue(m_levels, levels, &TXListLayout::setAllLevelSettings);
}

// Changes one level in a copy of the map; levels outside 1 to kTXListMaximumCustomLevel are
// ignored.
void TXListLayout::changeLevelSettings(int level, const std::function<void(TXListLevelSettings&)>& change)
{
    if (level < 1 || level > kTXListMaximumCustomLevel)
        return;
    QMap<int, TXListLevelSettings> levels = m_levels;
    TXListLevelSettings settings = levels.value(level);
    change(settings);
    // Default settings are removed rather than stored, so an empty map means that no level is
    // customised. prefixForFigure and layoutCollection skip their level work on that condition.
    if (settings.isDefault())
        levels.remove(level);
    else
        levels.insert(level, settings);
    setAllLevelSettings(levels);
}

// The last five are counting bullets, which bulletText replaces with the item's number in that
// notation; the others are drawn as they are.
QStringList TXListLayout::customBullets()
{
    return {QStringLiteral("\u2022"), QStringLiteral("\u25E6"), QStringLiteral("\u25AA"), QStringLiteral("\u2013"),
            QStringLiteral("\u2713"), QStringLiteral("\u2192"), QStringLiteral("1"), QStringLiteral("a"),
            QStringLiteral("A"), QStringLiteral("i"), QStringLiteral("I")};
}

void TXListLayout::setIndentPerLevel(double indent)
{
    if (std::isfinite(indent))
        changeValue(m_indentPerLevel, qMax(0.0, indent), &TXListLayout::setIndentPerLevel);
}

// This is a minimum: layoutCollection still grows the list when its content is wider, and 0 leaves
// the width to the content.
void TXListLayout::setWidth(double width)
{
    if (std::isfinite(width))
        changeValue(m_width, qBound(0.0, width, kTXListMaximumWidth), &TXListLayout::setWidth);
}

// --- list format ---
void TXListLayout::setAlwaysExpanded(bool alwaysExpanded)
{
    changeValue(m_alwaysExpanded, alwaysExpanded, &TXListLayout::setAlwaysExpanded);
}
// --- end of list format ---

void TXListLayout::setPrefixStyle(quint32 style)
{
    // Stored without a check. Apart from kTXListPrefixMixed, prefixForFigure treats values above
    // kTXListPrefixNone as no prefix.
    changeValue(m_prefixStyle, style, &TXListLayout::setPrefixStyle);
}

// With useChildHints, the items' own prefixes are brought in line with the list's. Without it, or
// without a collection, only the list's style changes and the items keep their attributes.
void TXListLayout::setPrefixStyleUseChildHints(quint32 style, bool useChildHints)
{
    auto owner = collection();
    if (!owner || !useChildHints) {
        setPrefixStyle(style);
        return;
    }
    // A style every item shares becomes the list's; otherwise each keeps its own.
    owner->beginStructureChanges();
    // Left in place, the attributes would show again as soon as the list became mixed. For the
    // mixed style they are kept, because prefixForFigure reads them then.
    if (style != kTXListPrefixMixed) {
        for (const auto& item : owner->allNonRootFigures())
            item->removeAttributeForKey(kTXListItemPrefixAttribute);
    }
    setPrefixStyle(style);
    owner->endStructureChanges();
}

namespace {

// Counts the steps up to the root: the root is 0, its children 1, their children 2. A figure
// without a node also gives 0.
int levelOfFigure(const TXCollectionFigure& collection, const TXBaseFigure& figure)
{
    int level = 0;
    for (const TXCollectionNode* up = collection.nodeForFigure(&figure); up && up->parent; up = up->parent)
        ++level;
    return level;
}

// There is no digit for zero here: a to z stand for 1 to 26, hence the minus one in both steps. 26
// gives "z", 27 "aa", and 28 gives "b" and then "a" in front, so "ab". Zero and below give an
// empty text.
QString alphabeticNumber(int number, QChar first)
{
    QString text;
    for (; number > 0; number = (number - 1) / 26)
        text.prepend(QChar(first.unicode() + (number - 1) % 26));
    return text;
}

// Takes the largest value that still fits, so the table must stay in descending order with the
// subtractive pairs in it. 1994 becomes m, cm, xc, iv: "mcmxciv".
QString romanNumber(int number)
{
    static const std::pair<int, const char*> symbols[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"},
                                                          {100, "c"},  {90, "xc"},  {50, "l"},  {40, "xl"},
                                                          {10, "x"},   {9, "ix"},   {5, "v"},   {4, "iv"},
                                                          {1, "i"}};
    QString text;
    for (const auto& [value, symbol] : symbols) {
        for (; number >= value; number -= value)
            text += QLatin1String(symbol);
    }
    return text;
}

// A counting bullet written for the number; other bullets stay as they are.
QString bulletText(const QString& bullet, int number)
{
    // Letters and Roman numerals cannot write zero or negative numbers, so these appear in digits:
    // a list starting at 0 with "a" runs "0", "a", "b". The size test matters because contains()
    // is also true for an empty bullet, which has to stay empty.
    const bool counts = number > 0;
    if (bullet == QLatin1String("1") || (!counts && bullet.size() == 1 && QStringLiteral("aAiI").contains(bullet)))
        return QString::number(number);
    if (bullet == QLatin1String("a"))
        return alphabeticNumber(number, QLatin1Char('a'));
    if (bullet == QLatin1String("A"))
        return alphabeticNumber(number, QLatin1Char('A'));
    // Roman numerals end at 3999; larger numbers are written in digits.
    if (bullet == QLatin1String("i"))
        return number < 4000 ? romanNumber(number) : QString::number(number);
    if (bullet == QLatin1String("I"))
        return number < 4000 ? romanNumber(number).toUpper() : QString::number(number);
    return bullet;
}

} // namespace

// The first source that applies decides: the level's custom prefix, then the list's style, and for
// a mixed list the item's own attribute, then its checkmark.
quint32 TXListLayout::prefixForFigure(const TXCollectionFigure& collection, const TXBaseFigure& figure) const
{
    if (!m_levels.isEmpty()) {
        const TXListLevelSettings level = levelSettings(levelOfFigure(collection, figure));
        if (level.customPrefix) {
            // A custom prefix with no text at all counts as none, so layoutCollection reserves no
            // room for it.
            const bool blank = level.prefix.isEmpty() && level.bullet.isEmpty() && level.suffix.isEmpty();
            return blank ? quint32(kTXListPrefixNone) : quint32(kTXListPrefixCustom);
        }
    }
    if (m_prefixStyle != kTXListPrefixMixed)
        return m_prefixStyle > kTXListPrefixNone ? quint32(kTXListPrefixNone) : m_prefixStyle;
    const QVariant hint = figure.attributeForKey(kTXListItemPrefixAttribute);
    if (hint.isValid()) {
        // A value that is no number converts to 0. Anything outside the range from bullet to none
        // falls through to the checkmark test.
        const quint32 value = hint.toUInt();
        if (value >= kTXListPrefixBullet && value <= kTXListPrefixNone)
            return value;
    }
    return figure.isCheckmarkVisible() ? quint32(kTXListPrefixCheckbox) : quint32(kTXListPrefixNone);
}

QString TXListLayout::numberTextForFigure(const TXCollectionFigure& collection,
                                          const std::shared_ptr<TXBaseFigure>& figure) const
{
    return QStringLiteral("%1.").arg(itemNumberForFigure(collection, figure));
}

// Numbering starts at the parent's start number, and top-level items ask for it with a null
// parent. With a start of 5, the third sibling has index 2 and gets 7. A negative index counts as
// 0.
int TXListLayout::itemNumberForFigure(const TXCollectionFigure& collection, const std::shared_ptr<TXBaseFigure>& figure)
{
    const auto parent = collection.parentOfFigure(figure);
    const int start = collection.startNumberForChildrenOfFigure(collection.isRootFigure(parent) ? nullptr : parent);
    return start + qMax(0, collection.indexOfFigureAmongSiblings(figure));
}

// For item 3, the prefix "(", bullet "a" and suffix ")" give "(c)".
QString TXListLayout::customPrefixTextForFigure(const TXCollectionFigure& collection,
                                                const std::shared_ptr<TXBaseFigure>& figure) const
{
    const TXListLevelSettings level = levelSettings(collection.levelForFigure(figure));
    return level.prefix + bulletText(level.bullet, itemNumberForFigure(collection, figure)) + level.suffix;
}

QHash<int, double> TXListLayout::customPrefixWidths(const TXCollectionFigure& collection) const
{
    // Every item of a level starts at the same place: the widest prefix decides.
    QHash<int, double> widths;
    // Only visible items are measured, so hiding the item with the widest prefix can move the rest
    // of its level to the left.
    for (const auto& item : collection.allVisibleChildrenRecursively()) {
        if (prefixForFigure(collection, *item) != kTXListPrefixCustom)
            continue;
        const int level = collection.levelForFigure(item);
        const double width = defaultFontTextSize(customPrefixTextForFigure(collection, item)).width() + 4;
        // The standard prefix width is the lower limit. Levels without a custom prefix get no
        // entry, and layoutCollection falls back to the same width for them.
        widths.insert(level, qMax(widths.value(level, kTXListPrefixWidth), width));
    }
    return widths;
}

namespace {
namespace key {
// These numbers are part of the stored format: changing one makes existing lists lose that
// setting. They start at layoutsettings::kFirstKindKey, after the keys every layout shares.
inline constexpr int kLineSpacing = 3;
inline constexpr int kIndentPerLevel = 4;
inline constexpr int kPrefixStyle = 5;
inline constexpr int kLevelSettings = 6;
inline constexpr int kWidth = 7;
// --- list format ---
inline constexpr int kAlwaysExpanded = 8;
// --- end of list format ---
} // namespace key

// A level's map in the settings.
namespace levelkey {
// These keys live in a map of their own, so they may repeat the numbers used above.
inline constexpr int kCustomPrefix = 1;
inline constexpr int kPrefix = 2;
inline constexpr int kBullet = 3;
inline constexpr int kSuffix = 4;
inline constexpr int kLineSpacing = 5;
} // namespace levelkey
} // namespace

void TXListLayout::writeSettings(QCborMap& settings) const
{
    // Comparing with a fresh layout keeps the omitted values in step with the defaults that
    // readSettings fills in.
    const TXListLayout defaults;
    layoutsettings::putNumber(settings, key::kLineSpacing, m_lineSpacing, defaults.m_lineSpacing);
    layoutsettings::putNumber(settings, key::kIndentPerLevel, m_indentPerLevel, defaults.m_indentPerLevel);
    layoutsettings::putInteger(settings, key::kPrefixStyle, m_prefixStyle, 0);
    layoutsettings::putNumber(settings, key::kWidth, m_width, defaults.m_width);
    // --- list format ---
    layoutsettings::putBool(settings, key::kAlwaysExpanded, m_alwaysExpanded, defaults.m_alwaysExpanded);
    // --- end of list format ---
    if (!m_levels.isEmpty()) {
        QCborArray levels;
        for (auto it = m_levels.cbegin(); it != m_levels.cend(); ++it) {
            QCborMap level;
            layoutsettings::putBool(level, levelkey::kCustomPrefix, it->customPrefix, false);
            layoutsettings::putText(level, levelkey::kPrefix, it->prefix);
            layoutsettings::putText(level, levelkey::kBullet, it->bullet);
            layoutsettings::putText(level, levelkey::kSuffix, it->suffix);
            layoutsettings::putNumber(level, levelkey::kLineSpacing, it->lineSpacing, 0);
            // Each level is a pair of its number and its map: level 2 with a custom prefix and
            // bullet "a" is stored as [2, {1: true, 3: "a"}].
            levels.append(QCborArray{it.key(), level});
        }
        settings.insert(key::kLevelSettings, levels);
    }
}

// Assigns the members directly instead of going through the setters. A missing or mistyped value
// gives the default, so nothing of the earlier settings remains.
void TXListLayout::readSettings(const QCborMap& settings)
{
    const TXListLayout defaults;
    m_lineSpacing = layoutsettings::readNumber(settings, key::kLineSpacing, defaults.m_lineSpacing, 0, 1000);
    m_indentPerLevel = layoutsettings::readNumber(settings, key::kIndentPerLevel, defaults.m_indentPerLevel, 0, 1000);
    m_width = layoutsettings::readNumber(settings, key::kWidth, defaults.m_width, 0, kTXListMaximumWidth);
    // --- list format ---
    m_alwaysExpanded = layoutsettings::readBool(settings, key::kAlwaysExpanded, defaults.m_alwaysExpanded);
    // --- end of list format ---
    const QCborValue prefix = settings.value(key::kPrefixStyle);
    // Limited while still 64 bits wide, because narrowing first would wrap: 4294967296 would
    // become 0.
    m_prefixStyle = prefix.isInteger() ? quint32(qBound(qint64(0), prefix.toInteger(), qint64(UINT32_MAX))) : 0;
    m_levels.clear();
    const QCborValue levels = settings.value(key::kLevelSettings);
    const QCborArray entries = levels.isArray() ? levels.toArray() : QCborArray();
    // Skipped entries count towards the limit too. If a level occurs twice, the later entry that
    // is not default replaces the earlier one.
    for (qsizetype i = 0; i < entries.size() && i < kTXListMaximumCustomLevel; ++i) {
        const QCborArray pair = entries.at(i).toArray();
        if (pair.size() != 2 || !pair.at(0).isInteger() || !pair.at(1).isMap())
            continue;
        const qint64 level = pair.at(0).toInteger();
        // Tested before the conversion to int below, so a huge number cannot wrap into a valid
        // level.
        if (level < 1 || level > kTXListMaximumCustomLevel)
            continue;
        const QCborMap map = pair.at(1).toMap();
        TXListLevelSettings read;
        read.customPrefix = layoutsettings::readBool(map, levelkey::kCustomPrefix, false);
        read.prefix = layoutsettings::readText(map, levelkey::kPrefix, kTXListMaximumCustomPrefixLength);
        read.bullet = layoutsettings::readText(map, levelkey::kBullet, kTXListMaximumCustomPrefixLength);
        read.suffix = layoutsettings::readText(map, levelkey::kSuffix, kTXListMaximumCustomPrefixLength);
        read.lineSpacing = layoutsettings::readNumber(map, levelkey::kLineSpacing, 0, 0, 1000);
        if (!read.isDefault())
            m_levels.insert(int(level), read);
    }
}

// Works down from the top left corner inside the margin. With a margin of 10, spacing 6 and two
// items 20 high, the items start at 10 and 36 and the list is 66 high, as no spacing follows the
// last item.
TXCollectionLayoutResult TXListLayout::layoutCollection(const TXCollectionFigure& collection) const
{
    TXCollectionLayoutResult result;
    const QPointF origin = collection.bounds().topLeft() + QPointF(margin(), margin());
    double y = origin.y();
    double right = origin.x();
    double bottom = origin.y();
    // Gives a figure its frame at the current y and moves y below it. The figure keeps its size;
    // right and bottom collect the extent for the final bounds.
    auto place = [&](const TXBaseFigure& figure, double x, double spacing) {
        const QRectF frame(QPointF(x, y), figure.bounds().size());
        result.frames.insert(figure.uuid(), frame);
        right = qMax(right, frame.right());
        bottom = qMax(bottom, frame.bottom());
        y = frame.bottom() + spacing;
    };
    // A hidden title gets no frame and takes no space, so the first item moves up to the margin.
    if (isTitleVisible())
        place(*collection.rootFigure(), origin.x(), m_lineSpacing);
    // Measured before any item is placed, since the first item of a level already needs the width
    // of the widest prefix.
    const QHash<int, double> customWidths = m_levels.isEmpty() ? QHash<int, double>() : customPrefixWidths(collection);
    for (const auto& item : collection.allVisibleChildrenRecursively()) {
        const int level = collection.levelForFigure(item);
        const quint32 style = prefixForFigure(collection, *item);
        const double prefix = style == kTXListPrefixNone     ? 0.0
                              : style == kTXListPrefixCustom ? customWidths.value(level, kTXListPrefixWidth)
                                                             : kTXListPrefixWidth;
        // Level 1 is not indented. With an indent of 20 and a prefix width of 24, a level 3 item
        // starts 40 + 24 = 64 from the margin.
        place(*item, origin.x() + m_indentPerLevel * (level - 1) + prefix, lineSpacingForLevel(level));
    }
    const QPointF topLeft = collection.bounds().topLeft();
    // The set width includes both margins: content ending at 150 with a margin of 10 needs 160, so
    // a width of 200 wins. With no title and no items, the height is just the two margins.
    result.bounds = QRectF(topLeft, QPointF(qMax(right + margin(), topLeft.x() + m_width), bottom + margin()));
    return result;
}

} // namespace tavlocore
