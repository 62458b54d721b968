/*
 * Sorts a collection's cards into columns by tag, priority, rating or date, and keeps cards and
 * columns in step. boardGroups names the columns as keys with titles, groupKeyForCard tells which
 * key a card belongs to, and refreshBoard brings the two together. The other direction runs
 * through moveCardsToStackAtIndex, where applyGroupKeyToCard writes the meaning of the new column
 * into the card. Both directions rest on the group key stored as an attribute on each column's
 * stack. Structural changes are bracketed by beginStructureChanges and endStructureChanges, and
 * every begin needs its matching end.
 */
#include "tavlocore/collections/TXKanbanLayout.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCollectionTextItem.h"
#include "tavlocore/collections/TXKanbanTagGrouping.h"
#include "tavlocore/collections/TXLayoutSettings.h"
#include "tavlocore/collections/TXStackLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/search/TXSearchUtilities.h"

#include "platform/Localization.h"

#include <QSet>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace tavlocore {

namespace {
namespace key {
// writeSettings stores each value under its number and readSettings looks it up by the same one,
// so changing a number makes boards that are already saved lose that setting.
inline constexpr int kGrouping = 3;
inline constexpr int kGroupingParameter = 4;
inline constexpr int kSorting = 5;
inline constexpr int kSortingParameter = 6;
inline constexpr int kCountsVisible = 7;
inline constexpr int kPaletteColor = 8;
inline constexpr int kColumnWidth = 9;
inline constexpr int kColumnGap = 10;
inline constexpr int kDefaultStackStyle = 11;
inline constexpr int kCustomStackStyles = 12;
} // namespace key

constexpr int kMaximumParameterLength = 200;

// The board's project, for groupings that take their values from it.
std::shared_ptr<TXProject> boardProject(const TXKanbanLayout& layout)
{
    // Null when the layout has no collection, when the collection is not in a drawing, or when the
    // drawing's context is not a TXProject. Callers must cope with null; the tag set grouping then
    // has no tags to work with.
    const auto collection = layout.collection();
    const auto owner = collection && collection->isInDrawing() ? collection->drawing() : nullptr;
    return owner ? std::dynamic_pointer_cast<TXProject>(owner->context()) : nullptr;
}

bool isValidGrouping(int code)
{
    // Relies on the codes from start date to priority forming one run, so a code added inside that
    // run counts as valid here at once. Tag set and action date are tested on their own.
    return (code >= kTXKanbanGroupingStartDate && code <= kTXKanbanGroupingPriority) ||
           code == kTXKanbanGroupingTagSet || code == kTXKanbanGroupingActionDate;
}

bool isValidSorting(int code)
{
    // A sorting code is a key, with kTXSortingDescending added for descending order; the remainder
    // strips that addition. kTXSortingDescending + kTXSortingByTitle leaves kTXSortingByTitle and
    // passes, while a code of twice kTXSortingDescending or more is refused.
    const int key = code % kTXSortingDescending;
    return code > 0 && code < 2 * kTXSortingDescending &&
           (key == kTXSortingByTitle || (key >= kTXSortingByDueDate && key <= kTXSortingByRating));
}

bool isDateGrouping(int code)
{
    return (code >= kTXKanbanGroupingStartDate && code <= kTXKanbanGroupingModifiedDate) ||
           code == kTXKanbanGroupingActionDate;
}

// What the search utilities group a card by.
TXSearchValues searchValuesOfCard(const TXBaseFigure& card)
{
    // A date whose use flag is off stays unset here, so a stored but unused date has no say in
    // which column the card belongs to.
    TXSearchValues values;
    if (card.useStartDate())
        values.startDate = card.startDate();
    if (card.useDueDate())
        values.dueDate = card.dueDate();
    if (card.useDoneDate())
        values.doneDate = card.doneDate();
    return values;
}

// The day a card moved to a date column gets, counted from today: the day
// of the range nearest to today.
std::optional<int> dayOffsetOfDateKey(const QString& key)
{
    // The offsets run parallel to the first entries of kTXKanbanDateGroupKeys, so reordering the
    // keys means reordering these. With today the 10th, the key at index 0 gives the 9th and the
    // key at index 4 gives the 18th. A key past the table, or an unknown one, gives no offset.
    static const int offsets[] = {-1, 0, 1, 2, 8};
    const qsizetype index = kTXKanbanDateGroupKeys.indexOf(key);
    if (index < 0 || index >= qsizetype(std::size(offsets)))
        return std::nullopt;
    return offsets[index];
}

} // namespace

std::shared_ptr<TXKanbanLayout> TXKanbanLayout::collectionLayout()
{
    return std::make_shared<TXKanbanLayout>();
}

std::shared_ptr<TXCollectionLayout> TXKanbanLayout::clone() const
{
    return std::make_shared<TXKanbanLayout>(*this);
}

// Settings

void TXKanbanLayout::setGroupingState(std::pair<int, QString> state)
{
    // Grouping and parameter travel as one pair so that a single undo restores both; separate
    // steps could leave a parameter beside a grouping it does not belong to.
    const std::pair<int, QString> old{m_grouping, m_groupingParameter};
    if (old == state)
        return;
    // The undo step holds the layout weakly, so it does not keep the layout alive and does nothing
    // once it is gone. The second lambda holds `state` by reference and is valid only while this
    // call runs.
    std::weak_ptr<TXCollectionLayout> weak = weak_from_this();
    changeSetting(
        [weak, old]() {
            if (auto layout = std::static_pointer_cast<TXKanbanLayout>(weak.lock()))
                layout->setGroupingState(old);
        },
        [this, &state]() {
            m_grouping = state.first;
            m_groupingParameter = state.second;
        });
}

void TXKanbanLayout::setGroupingParameter(int grouping, const QString& parameter)
{
    if (!isValidGrouping(grouping))
        return;
    // Only the tag set grouping has a parameter. For the others it is dropped before the
    // comparison, so the same grouping with a different stray parameter counts as no change.
    const QString kept = grouping == kTXKanbanGroupingTagSet ? parameter.left(kMaximumParameterLength) : QString();
    if (grouping == m_grouping && kept == m_groupingParameter)
        return;
    auto owner = collection();
    if (owner)
        owner->beginStructureChanges();
    // The state has to be set before the refresh, because boardGroups and groupKeyForCard read the
    // grouping from the members.
    setGroupingState({grouping, kept});
    refreshBoard();
    if (owner)
        owner->endStructureChanges();
}

void TXKanbanLayout::setSortingState(std::pair<int, QString> state)
{
    const std::pair<int, QString> old{m_sorting, m_sortingParameter};
    if (old == state)
        return;
    std::weak_ptr<TXCollectionLayout> weak = weak_from_this();
    changeSetting(
        [weak, old]() {
            if (auto layout = std::static_pointer_cast<TXKanbanLayout>(weak.lock()))
                layout->setSortingState(old);
        },
        [this, &state]() {
            m_sorting = state.first;
            m_sortingParameter = state.second;
        });
}

void TXKanbanLayout::setSortingParameter(int sorting, const QString& parameter)
{
    if (!isValidSorting(sorting))
        return;
    auto owner = collection();
    if (owner)
        owner->beginStructureChanges();
    setSortingState({sorting, parameter.left(kMaximumParameterLength)});
    // Runs even if the sorting is the same as before, so choosing it again hands it to every
    // column once more.
    for (const auto& stack : boardStacks())
        stack->setSortingTechniquesForChildrenOfFigure({m_sorting}, nullptr);
    if (owner)
        owner->endStructureChanges();
}

void TXKanbanLayout::setCountsVisible(bool visible)
{
    changeValue(m_countsVisible, visible, &TXKanbanLayout::setCountsVisible);
}

void TXKanbanLayout::setPaletteColor(const QColor& color)
{
    // An invalid colour and a fully transparent one both become the invalid QColor, the single
    // form of "no palette colour" that styleStacks tests for.
    const QColor kept = color.isValid() && color.alpha() > 0 ? color : QColor();
    auto owner = collection();
    if (owner)
        owner->beginStructureChanges();
    if (changeValue(m_paletteColor, kept, &TXKanbanLayout::setPaletteColor))
        styleStacks();
    if (owner)
        owner->endStructureChanges();
}

void TXKanbanLayout::setColumnWidth(double width)
{
    // NaN and infinity are refused before the clamp, which is meant for ordinary numbers: a width
    // of 12 becomes 40. The limits match those in readSettings.
    if (!std::isfinite(width))
        return;
    auto owner = collection();
    if (owner)
        owner->beginStructureChanges();
    // Each column's stack layout holds its own copy of the width, so a changed width has to be
    // passed on by styleStacks.
    if (changeValue(m_columnWidth, qBound(40.0, width, 10000.0), &TXKanbanLayout::setColumnWidth))
        styleStacks();
    if (owner)
        owner->endStructureChanges();
}

void TXKanbanLayout::setColumnGap(double gap)
{
    // No restyling is needed, unlike for the width: layoutCollection and dropTargetAtPoint read
    // the gap from the member each time.
    if (std::isfinite(gap))
        changeValue(m_columnGap, qBound(0.0, gap, 1000.0), &TXKanbanLayout::setColumnGap);
}

QString TXKanbanLayout::queryString() const
{
    auto owner = collection();
    return owner ? owner->queryString() : QString();
}

// Returns false when there is no collection, leaving `error` untouched, and when a query is
// refused because the board holds cards that did not come from one. allCards looks inside the
// columns, so a board of empty columns still accepts a query.
bool TXKanbanLayout::setQueryString(const QString& query, QString* error)
{
    auto owner = collection();
    if (!owner)
        return false;
    // The board's own columns do not count as content.
    if (!query.isEmpty() && !allCards().empty() && !owner->hasDynamicContent()) {
        if (error)
            *error = platform::localizedString("Queries can only be specified for empty collections");
        return false;
    }
    owner->beginStructureChanges();
    if (!owner->isEmptyExceptTitle() && !owner->hasDynamicContent())
        owner->removeAllItems();
    const bool set = owner->setQueryString(query, error);
    owner->endStructureChanges();
    return set;
}

void TXKanbanLayout::writeSettings(QCborMap& settings) const
{
    // A fresh layout supplies the default values, so they are written down once, as the member
    // initialisers, and readSettings falls back on the same ones.
    const TXKanbanLayout defaults;
    layoutsettings::putInteger(settings, key::kGrouping, m_grouping, defaults.m_grouping);
    layoutsettings::putText(settings, key::kGroupingParameter, m_groupingParameter);
    layoutsettings::putInteger(settings, key::kSorting, m_sorting, defaults.m_sorting);
    layoutsettings::putText(settings, key::kSortingParameter, m_sortingParameter);
    layoutsettings::putBool(settings, key::kCountsVisible, m_countsVisible, defaults.m_countsVisible);
    layoutsettings::putColor(settings, key::kPaletteColor, m_paletteColor);
    layoutsettings::putNumber(settings, key::kColumnWidth, m_columnWidth, defaults.m_columnWidth);
    layoutsettings::putNumber(settings, key::kColumnGap, m_columnGap, defaults.m_columnGap);
    // An empty style map is not written; readSettings finds no map under the key and ends up with
    // an empty one again.
    if (!m_defaultStackStyle.isEmpty())
        settings.insert(key::kDefaultStackStyle, QCborValue::fromVariant(m_defaultStackStyle));
    if (!m_customStackStyles.isEmpty())
        settings.insert(key::kCustomStackStyles, QCborValue::fromVariant(m_customStackStyles));
}

// Sets the members directly, without undo steps and without touching the columns. Unknown grouping
// and sorting codes fall back to the defaults.
void TXKanbanLayout::readSettings(const QCborMap& settings)
{
    const TXKanbanLayout defaults;
    const int grouping = layoutsettings::readInteger(settings, key::kGrouping, defaults.m_grouping, 0, 1000);
    m_grouping = isValidGrouping(grouping) ? grouping : defaults.m_grouping;
    // Must follow the grouping, since it depends on the code that was accepted: if the stored
    // grouping was refused, its parameter goes too, unless the default is itself the tag set
    // grouping.
    m_groupingParameter = m_grouping == kTXKanbanGroupingTagSet
                              ? layoutsettings::readText(settings, key::kGroupingParameter, kMaximumParameterLength)
                              : QString();
    const int sorting = layoutsettings::readInteger(settings, key::kSorting, defaults.m_sorting, 0, 1000);
    m_sorting = isValidSorting(sorting) ? sorting : defaults.m_sorting;
    m_sortingParameter = layoutsettings::readText(settings, key::kSortingParameter, kMaximumParameterLength);
    m_countsVisible = layoutsettings::readBool(settings, key::kCountsVisible, defaults.m_countsVisible);
    m_paletteColor = layoutsettings::readColor(settings, key::kPaletteColor);
    m_columnWidth = layoutsettings::readNumber(settings, key::kColumnWidth, defaults.m_columnWidth, 40, 10000);
    m_columnGap = layoutsettings::readNumber(settings, key::kColumnGap, defaults.m_columnGap, 0, 1000);
    const QCborValue style = settings.value(key::kDefaultStackStyle);
    m_defaultStackStyle = style.isMap() ? style.toVariant().toMap() : QVariantMap();
    // The loop below only inserts, so styles held from before would survive without this.
    m_customStackStyles.clear();
    const QCborValue custom = settings.value(key::kCustomStackStyles);
    if (custom.isMap()) {
        // Only styles (maps) under text keys.
        const QVariantMap styles = custom.toVariant().toMap();
        for (auto it = styles.cbegin(); it != styles.cend(); ++it) {
            if (it.value().typeId() == QMetaType::QVariantMap && it.key().size() <= kMaximumParameterLength)
                m_customStackStyles.insert(it.key(), it.value());
        }
    }
}

// Groups

std::vector<TXKanbanGroup> TXKanbanLayout::boardGroups() const
{
    // The order of the groups is the order of the columns from left to right, and the last one
    // also takes cards that match no key. If there is no project, or it gives no groups for the
    // tag set, control falls through to the single "No Tag" column at the end.
    if (m_grouping == kTXKanbanGroupingTagSet) {
        if (const auto project = boardProject(*this)) {
            if (auto groups = kanbanGroupsForTagSet(*project, m_groupingParameter))
                return *groups;
        }
    }
    std::vector<TXKanbanGroup> groups;
    if (m_grouping == kTXKanbanGroupingPriority || m_grouping == kTXKanbanGroupingRating) {
        const bool priority = m_grouping == kTXKanbanGroupingPriority;
        // Keys are the plain numbers, "5" down to "0", the same text groupKeyForCard makes from a
        // card's value. Zero comes last, so the "No Priority" or "No Rating" column is the one
        // that catches strays.
        for (int value = 5; value >= 0; --value) {
            QString title;
            if (value == 0)
                title = priority ? platform::localizedString("No Priority") : platform::localizedString("No Rating");
            else
                title = (priority ? platform::localizedString("Priority %1") : platform::localizedString("Rating %1"))
                            .arg(value);
            groups.push_back(TXKanbanGroup{QString::number(value), title});
        }
        return groups;
    }
    if (isDateGrouping(m_grouping)) {
        // Every range, empty ones too, as the search utilities give them.
        const auto ranges = TXSearchUtilities::groupedIndexes({}, m_grouping, QString(), 0, {}, searchContext());
        // Titles come from the search utilities and keys from the fixed list, paired by position.
        // The shorter of the two ends the loop, so neither is read past its end.
        for (size_t i = 0; i < ranges.size() && i < size_t(kTXKanbanDateGroupKeys.size()); ++i)
            groups.push_back(TXKanbanGroup{kTXKanbanDateGroupKeys.at(qsizetype(i)), ranges[i].title});
        return groups;
    }
    // The empty key equals what groupKeyForCard returns for a tag set without a project, so cards
    // then land in this column.
    groups.push_back(TXKanbanGroup{QString(), platform::localizedString("No Tag")});
    return groups;
}

// The result need not belong to a column: a priority of 7 gives "7", which boardGroups does not
// offer. Callers have to handle a key without a column.
QString TXKanbanLayout::groupKeyForCard(const TXBaseFigure& card) const
{
    if (m_grouping == kTXKanbanGroupingTagSet) {
        const auto project = boardProject(*this);
        return project ? kanbanKeyForCardInTagSet(*project, m_groupingParameter, card) : QString();
    }
    switch (m_grouping) {
    case kTXKanbanGroupingPriority: return QString::number(card.priority());
    case kTXKanbanGroupingRating: return QString::number(card.rating());
    default: break;
    }
    if (isDateGrouping(m_grouping)) {
        // The card is grouped alone, as a list of one with index 0. The one range that has a
        // member is the card's, and its position picks the key, just as in boardGroups.
        const auto ranges = TXSearchUtilities::groupedIndexes({searchValuesOfCard(card)}, m_grouping, QString(), 0,
                                                              {0}, searchContext());
        for (size_t i = 0; i < ranges.size() && i < size_t(kTXKanbanDateGroupKeys.size()); ++i) {
            if (!ranges[i].members.empty())
                return kTXKanbanDateGroupKeys.at(qsizetype(i));
        }
    }
    return QString();
}

// Gives the card the value its new column stands for. Returns true if the card matches the key
// afterwards or already did, and false when the grouping cannot be set by hand.
bool TXKanbanLayout::applyGroupKeyToCard(const QString& key, TXBaseFigure& card) const
{
    // A card that already belongs to the column stays untouched. Without this, dropping a card due
    // in three weeks back on its own far-off column would pull its date to the nearest day of that
    // range.
    if (groupKeyForCard(card) == key)
        return true;
    if (m_grouping == kTXKanbanGroupingTagSet) {
        const auto project = boardProject(*this);
        return project && applyKanbanKeyInTagSet(*project, m_groupingParameter, key, card);
    }
    switch (m_grouping) {
    case kTXKanbanGroupingPriority: card.setPriority(key.toInt()); return true;
    case kTXKanbanGroupingRating: card.setRating(key.toInt()); return true;
    default: break;
    }
    if (!isDateGrouping(m_grouping))
        return false;
    if (m_grouping == kTXKanbanGroupingAddedDate || m_grouping == kTXKanbanGroupingModifiedDate)
        return false; // the record's own dates
    // Action date draws on both the start and the due date, so both are switched off below; either
    // one left on could still place the card in a dated column.
    const std::optional<int> offset = dayOffsetOfDateKey(key);
    if (!offset) {
        // "No Date".
        if (m_grouping == kTXKanbanGroupingStartDate || m_grouping == kTXKanbanGroupingActionDate)
            card.setUseStartDate(false);
        if (m_grouping == kTXKanbanGroupingDueDate || m_grouping == kTXKanbanGroupingActionDate)
            card.setUseDueDate(false);
        if (m_grouping == kTXKanbanGroupingDoneDate)
            card.setUseDoneDate(false);
        return true;
    }
    // The card keeps its time of day; only the day changes, counted in now's zone.
    const QDateTime now = searchContext().now;
    // A clock in local time counts days in the system's zone, any other in the zone it carries.
    // Near midnight this decides which day is today.
    const QTimeZone zone = now.timeSpec() == Qt::LocalTime ? QTimeZone::systemTimeZone() : now.timeZone();
    const QDate today = now.toTimeZone(zone).date();
    // With today the 10th and an offset of 1, a date of the 3rd at 15:30 becomes the 11th at
    // 15:30, stored as UTC. A card without a valid date gets noon.
    auto moved = [&](const QDateTime& date) {
        const QTime time = date.isValid() ? date.toTimeZone(zone).time() : QTime(12, 0);
        return QDateTime(today.addDays(*offset), time, zone).toUTC();
    };
    // The use flag is read before it is switched on. The other way round, the time of day of an
    // unused date would be taken over instead of noon.
    auto setStart = [&]() {
        card.setStartDate(moved(card.useStartDate() ? card.startDate() : QDateTime()));
        card.setUseStartDate(true);
    };
    auto setDue = [&]() {
        card.setDueDate(moved(card.useDueDate() ? card.dueDate() : QDateTime()));
        card.setUseDueDate(true);
    };
    switch (m_grouping) {
    case kTXKanbanGroupingStartDate: setStart(); break;
    case kTXKanbanGroupingDueDate: setDue(); break;
    case kTXKanbanGroupingDoneDate:
        card.setDoneDate(moved(card.useDoneDate() ? card.doneDate() : QDateTime()));
        card.setUseDoneDate(true);
        break;
    case kTXKanbanGroupingActionDate:
        // The start date counts until it has come, then the due date.
        if (*offset > 0 || !card.useDueDate())
            setStart();
        else {
            // Take a card that starts tomorrow and is due next week, dropped on today: the due
            // date becomes today, but the start date still lies ahead and decides the column. The
            // second check sees this and moves the start date to today as well.
            setDue();
            if (card.useStartDate() && groupKeyForCard(card) != key)
                setStart();
        }
        break;
    default: return false;
    }
    return true;
}

TXSearchContext TXKanbanLayout::searchContext() const
{
    TXSearchContext context;
    // m_now, when set, replaces the system clock. Column ranges, card keys and moved dates all
    // take the time from here, so they share one idea of today.
    context.now = m_now ? m_now() : QDateTime::currentDateTime();
    return context;
}

// The board

bool TXKanbanLayout::isManagedBoardStack(const std::shared_ptr<TXBaseFigure>& figure) const
{
    auto owner = collection();
    auto stack = std::dynamic_pointer_cast<TXCollectionFigure>(figure);
    // The attribute separates the board's own columns from ordinary stacks placed on it. Its
    // presence is tested, not its value, because the "No Tag" column has an empty key. A true
    // result also means that the layout has a collection, which callers rely on.
    return owner && stack && stack->isStackCollection() && owner->levelForFigure(figure) == 1 &&
           stack->attributes().contains(kTXKanbanGroupKeyAttribute);
}

bool TXKanbanLayout::doesStackSupportAddFigure(const std::shared_ptr<TXBaseFigure>& stack) const
{
    // Columns by added or modified date take no drops, because applyGroupKeyToCard cannot change
    // those dates to suit the column.
    return isManagedBoardStack(stack) && m_grouping != kTXKanbanGroupingAddedDate &&
           m_grouping != kTXKanbanGroupingModifiedDate;
}

std::vector<std::shared_ptr<TXCollectionFigure>> TXKanbanLayout::boardStacks() const
{
    std::vector<std::shared_ptr<TXCollectionFigure>> stacks;
    auto owner = collection();
    if (!owner)
        return stacks;
    for (const auto& item : owner->childrenOfFigure(nullptr)) {
        if (isManagedBoardStack(item))
            stacks.push_back(std::static_pointer_cast<TXCollectionFigure>(item));
    }
    return stacks;
}

TXFigureList TXKanbanLayout::allCards() const
{
    TXFigureList cards;
    auto owner = collection();
    if (!owner)
        return cards;
    // Top-level items that are not columns count as cards too, so refreshBoard sorts them into
    // columns.
    for (const auto& item : owner->childrenOfFigure(nullptr)) {
        if (isManagedBoardStack(item)) {
            const TXFigureList inStack = std::static_pointer_cast<TXCollectionFigure>(item)->allNonRootFigures();
            cards.insert(cards.end(), inStack.begin(), inStack.end());
        } else {
            cards.push_back(item);
        }
    }
    return cards;
}

// The stack is not yet on the board when it is returned, so isManagedBoardStack is false for it
// until the caller inserts it.
std::shared_ptr<TXCollectionFigure> TXKanbanLayout::makeStack(const TXKanbanGroup& group) const
{
    auto stackLayout = TXStackLayout::collectionLayout();
    stackLayout->setAutoSize(false);
    stackLayout->setStackWidth(m_columnWidth);
    auto stack = TXCollectionFigure::create(QString(), stackLayout);
    stack->setAttributeForKey(group.key, kTXKanbanGroupKeyAttribute);
    stack->setRootFigure(makeCollectionTextItem(group.title));
    return stack;
}

// Brings the columns in line with boardGroups and each card in line with its key. Existing columns
// are reused by key, so they keep their cards and their looks; missing ones are made and
// superfluous ones removed. Does nothing if the collection cannot be changed.
void TXKanbanLayout::refreshBoard()
{
    auto owner = collection();
    if (!owner || !owner->canChange())
        return;
    // The cards are collected while they still sit in the old columns; the list also keeps them
    // alive while the columns change.
    const TXFigureList cards = allCards();
    const std::vector<TXKanbanGroup> groups = boardGroups();
    owner->beginStructureChanges();
    QHash<QString, std::shared_ptr<TXCollectionFigure>> byKey;
    for (const auto& stack : boardStacks())
        byKey.insert(stack->attributeForKey(kTXKanbanGroupKeyAttribute).toString(), stack);
    std::vector<std::shared_ptr<TXCollectionFigure>> columns;
    // Old columns are suspended here and new ones when they are made. The two loops near the end
    // close these brackets: one for the columns that go, one for those that stay or are new.
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
        it.value()->beginStructureChanges();
    QSet<QString> keys;
    for (size_t i = 0; i < groups.size(); ++i) {
        const TXKanbanGroup& group = groups[i];
        // Columns are found by key alone, so a second group with the same key could not be told
        // from the first. The first one wins.
        if (keys.contains(group.key))
            continue;
        keys.insert(group.key);
        auto stack = byKey.value(group.key);
        if (!stack) {
            stack = makeStack(group);
            stack->beginStructureChanges();
        } else if (stack->rootFigure()->activeText().string() != group.title)
            stack->rootFigure()->setActiveText(TXAttributedString(group.title, stack->rootFigure()->activeTextAttributes()));
        // Inserting at the count so far puts the columns in front in group order: the third
        // distinct group goes to index 2, and anything else moves behind.
        owner->insertFigureUnderFigureAtIndex(stack, nullptr, int(columns.size()));
        columns.push_back(stack);
    }
    QHash<QString, std::shared_ptr<TXCollectionFigure>> columnsByKey;
    for (const auto& column : columns)
        columnsByKey.insert(column->attributeForKey(kTXKanbanGroupKeyAttribute).toString(), column);
    // Runs before the old columns are removed, since a card still inside one would leave with it.
    // A key without a column sends the card to the last column, and a card already in the right
    // one is not moved.
    for (const auto& card : cards) {
        auto target = columnsByKey.value(groupKeyForCard(*card));
        if (!target && !columns.empty())
            target = columns.back();
        if (target && card->containingFigure() != target)
            target->insertFigureUnderFigureAtIndex(card, nullptr, INT32_MAX);
    }
    // Columns no group asks for any more go; their cards found new ones.
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it) {
        if (!keys.contains(it.key()))
            owner->removeFigureFromHierarchy(it.value());
    }
    for (const auto& column : columns)
        column->setSortingTechniquesForChildrenOfFigure({m_sorting}, nullptr);
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it) {
        if (!keys.contains(it.key()))
            it.value()->endStructureChanges();
    }
    for (const auto& column : columns)
        column->endStructureChanges();
    // Needs the final set of columns, because the palette shades depend on each column's position
    // and on how many there are.
    styleStacks();
    owner->endStructureChanges();
}

void TXKanbanLayout::styleStacks()
{
    const auto stacks = boardStacks();
    for (size_t i = 0; i < stacks.size(); ++i) {
        const auto& stack = stacks[i];
        if (auto* stackLayout = dynamic_cast<TXStackLayout*>(stack->layout())) {
            stackLayout->setAutoSize(false);
            stackLayout->setStackWidth(m_columnWidth);
        }
        const QString key = stack->attributeForKey(kTXKanbanGroupKeyAttribute).toString();
        // A style kept for the column's own key goes before the default one. An empty map counts
        // as no style, and with neither the column keeps its present look.
        const QVariantMap custom = m_customStackStyles.value(key).toMap();
        const QVariantMap& style = custom.isEmpty() ? m_defaultStackStyle : custom;
        if (!style.isEmpty())
            stack->setAttributesWithStyle(style);
        // Comes after the style, so the palette colour prevails over a fill the style brings.
        if (m_paletteColor.isValid()) {
            // The palette colour turned round the colour wheel, one step a column.
            float hue = 0;
            float saturation = 0;
            float value = 0;
            float alpha = 0;
            m_paletteColor.getHsvF(&hue, &saturation, &value, &alpha);
            QColor fill = m_paletteColor;
            // With a hue of 0.9 and four columns, the second gets 0.9 + 0.25 = 1.15, wrapped to
            // 0.15. Greys have no hue (getHsvF gives -1), so all columns then share the same
            // colour.
            if (hue >= 0 && i > 0)
                fill = QColor::fromHsvF(std::fmod(hue + float(i) / float(stacks.size()), 1.0f), saturation, value, alpha);
            stack->setFillColor(fill);
        }
    }
}

// Moves a card whose values no longer fit its column to the end of the column that does fit. If no
// column has the new key, the card stays put. The move does not alter the card again, since
// applyGroupKeyToCard finds the key already matching.
void TXKanbanLayout::cardDidChange(const std::shared_ptr<TXBaseFigure>& card)
{
    const auto current = card ? card->containingCollection() : nullptr;
    if (!current || !isManagedBoardStack(current))
        return;
    const QString key = groupKeyForCard(*card);
    if (current->attributeForKey(kTXKanbanGroupKeyAttribute).toString() == key)
        return;
    for (const auto& stack : boardStacks()) {
        if (stack->attributeForKey(kTXKanbanGroupKeyAttribute).toString() == key) {
            moveCardsToStackAtIndex({card}, stack, -1);
            return;
        }
    }
}

void TXKanbanLayout::moveCardsToStackAtIndex(const TXFigureList& cards, const std::shared_ptr<TXCollectionFigure>& stack,
                                             int index)
{
    auto owner = collection();
    if (!owner || !isManagedBoardStack(stack) || !owner->canMutateStructureForOperation(kTXStructureOperationSiblingMove))
        return;
    const QString key = stack->attributeForKey(kTXKanbanGroupKeyAttribute).toString();
    QSet<const TXBaseFigure*> moving;
    for (const auto& card : cards)
        moving.insert(card.get());
    // The cards go before the card that stays at `index`; none: at the end.
    std::shared_ptr<TXBaseFigure> anchor;
    // `index` counts only the cards that stay, as dropTargetAtPoint does. In a column A, B, C, D
    // with A moving to index 1, the anchor is C, giving B, A, C, D. A negative index, or one past
    // the end, leaves no anchor.
    if (index >= 0 && index < int(stack->figureHierarchy().children.size())) {
        int remaining = index;
        for (const auto& sibling : stack->childrenOfFigure(nullptr)) {
            if (moving.contains(sibling.get()))
                continue;
            if (remaining-- == 0) {
                anchor = sibling;
                break;
            }
        }
    }
    owner->beginStructureChanges();
    stack->beginStructureChanges();
    for (const auto& card : cards) {
        // Neither the column itself nor the board around it can become a card of this column.
        if (!card || card == stack || std::dynamic_pointer_cast<TXCollectionFigure>(card) == owner)
            continue;
        // Worked out afresh for each card, because each insertion shifts the anchor. With X and Y
        // going before C in B, C, X lands at 1 and Y at 2, so they keep their order. The card
        // itself is left out of the count, as it gives up its old place.
        int position = INT32_MAX;
        if (anchor) {
            TXFigureList siblings = stack->childrenOfFigure(nullptr);
            siblings.erase(std::remove(siblings.begin(), siblings.end(), card), siblings.end());
            const auto found = std::find(siblings.begin(), siblings.end(), anchor);
            if (found != siblings.end())
                position = int(found - siblings.begin());
        }
        stack->insertFigureUnderFigureAtIndex(card, nullptr, position);
        // A card the column did not take keeps its values.
        if (stack->isFigureInHierarchy(card))
            applyGroupKeyToCard(key, *card);
    }
    stack->endStructureChanges();
    owner->endStructureChanges();
}

void TXKanbanLayout::moveFiguresToDropNodeAtIndexDropHint(const TXFigureList& figures,
                                                          const std::shared_ptr<TXBaseFigure>& node, int index,
                                                          int dropHint)
{
    // Figures dropped on a column become its cards, and the drop ends here without the base class.
    // For anything else the node is replaced by null, so the figures land on the board's top
    // level.
    if (isManagedBoardStack(node)) {
        moveCardsToStackAtIndex(figures, std::static_pointer_cast<TXCollectionFigure>(node), index);
        clearDrop();
        return;
    }
    // Columns move among themselves.
    TXCollectionLayout::moveFiguresToDropNodeAtIndexDropHint(figures, nullptr, index, dropHint);
}

TXFigureList TXKanbanLayout::placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
    const TXFigureList& figures, const TXFigureHierarchyTree* tree, const TXPositionsInfo* positions,
    const std::shared_ptr<TXBaseFigure>& node, int index, const QPointF& location,
    const TXFigureList& currentlySelectedFigures, bool adoptStyle, int layoutHint)
{
    auto owner = collection();
    TXFigureList placed;
    if (!owner || !owner->canMutateStructureForOperation(kTXStructureOperationTextCreation))
        return placed;
    TXFigureList items = figures;
    if (items.empty() && tree) {
        for (const auto& entry : *tree)
            items.push_back(entry.figure);
    }
    owner->beginStructureChanges();
    // A board without columns gets them first, so that the new cards have somewhere to go.
    if (boardStacks().empty())
        refreshBoard();
    // Each column is laid out once, at the end.
    const auto suspended = boardStacks();
    for (const auto& stack : suspended)
        stack->beginStructureChanges();
    std::shared_ptr<TXCollectionFigure> chosen;
    // A column is looked for in this order: the given node, the selection if there is no usable
    // location, or else the column under the point. If none is found, each card goes by its own
    // key.
    if (isManagedBoardStack(node)) {
        chosen = std::static_pointer_cast<TXCollectionFigure>(node);
    } else if (!std::isfinite(location.x()) || std::abs(location.x()) > 1e30) {
        // The column of the selected card, or the selected column.
        for (const auto& selected : currentlySelectedFigures) {
            if (isManagedBoardStack(selected))
                chosen = std::static_pointer_cast<TXCollectionFigure>(selected);
            else if (auto holder = selected->containingCollection(); holder && isManagedBoardStack(holder))
                chosen = holder;
            if (chosen)
                break;
        }
    } else if (auto target = dropTargetAtPoint(*owner, location, items, layoutHint)) {
        chosen = std::dynamic_pointer_cast<TXCollectionFigure>(target->parent);
        index = target->index;
    }
    for (const auto& figure : items) {
        if (!figure)
            continue;
        auto stack = chosen;
        if (!stack) {
            const QString key = groupKeyForCard(*figure);
            for (const auto& column : suspended) {
                if (column->attributeForKey(kTXKanbanGroupKeyAttribute).toString() == key)
                    stack = column;
            }
        }
        if (!stack) {
            if (suspended.empty())
                continue;
            // The last column takes a card whose key has no column, as in refreshBoard, and the
            // card then receives that column's value.
            stack = suspended.back();
        }
        moveCardsToStackAtIndex({figure}, stack, index < 0 ? INT32_MAX : index);
        if (stack->isFigureInHierarchy(figure)) {
            placed.push_back(figure);
            // Moves on only after a card was placed, so three cards from index 2 land at 2, 3 and
            // 4 and a refused one leaves no gap. A negative index keeps adding at the end.
            if (index >= 0)
                ++index;
            if (adoptStyle)
                stack->applyDefaultStyleToFigureRecursively(figure, false);
        }
    }
    // Uses the list taken at the start, so exactly the columns that were suspended are resumed.
    for (const auto& stack : suspended)
        stack->endStructureChanges();
    owner->endStructureChanges();
    return placed;
}

std::optional<TXCollectionLayout::DropTarget> TXKanbanLayout::dropTargetAtPoint(const TXCollectionFigure& collection,
                                                                               const QPointF& point,
                                                                               const TXFigureList& figures, int) const
{
    QSet<const TXBaseFigure*> dragged;
    for (const auto& figure : figures)
        dragged.insert(figure.get());
    for (const auto& item : collection.childrenOfFigure(nullptr)) {
        auto stack = std::dynamic_pointer_cast<TXCollectionFigure>(item);
        if (!stack || !isManagedBoardStack(item) || dragged.contains(item.get()))
            continue;
        const QRectF column = stack->bounds();
        // Each column reaches half a gap to both sides, so no dead strip lies between neighbours.
        // With a gap of 20 and columns at 0 to 200 and 220 to 420, x = 208 hits the first and 215
        // the second. The height is not tested, so a point far below the last card still counts.
        if (point.x() < column.left() - m_columnGap / 2 || point.x() > column.right() + m_columnGap / 2)
            continue;
        int index = 0;
        double markY = stack->rootFigure()->bounds().bottom();
        // Counts the cards whose centre lies above the point, leaving out the dragged ones. The
        // mark goes under the last card counted, or under the title if there is none. Stopping at
        // the first lower card relies on the cards running from top to bottom.
        for (const auto& card : stack->childrenOfFigure(nullptr)) {
            if (dragged.contains(card.get()))
                continue;
            if (card->bounds().center().y() >= point.y())
                break;
            markY = card->bounds().bottom();
            ++index;
        }
        return DropTarget{stack, index, QRectF(column.left(), markY, column.width(), 4.0)};
    }
    return std::nullopt;
}

// Styles

void TXKanbanLayout::applyItemStyleToSiblingsFromFigure(const std::shared_ptr<TXBaseFigure>& card)
{
    auto stack = card ? card->containingCollection() : nullptr;
    // The title is the stack's root figure and not a card, so its style is not spread over the
    // cards.
    if (!stack || !isManagedBoardStack(stack) || stack->isRootFigure(card))
        return;
    stack->applyStyleOfFigureToFigures(card, stack->childrenOfFigure(nullptr));
}

// Stores both kinds of style as one undoable setting. It does not restyle the columns; callers
// that need this call styleStacks afterwards.
void TXKanbanLayout::setStackStyles(std::pair<QVariantMap, QVariantMap> styles)
{
    const std::pair<QVariantMap, QVariantMap> old{m_defaultStackStyle, m_customStackStyles};
    if (old == styles)
        return;
    std::weak_ptr<TXCollectionLayout> weak = weak_from_this();
    changeSetting(
        [weak, old]() {
            if (auto layout = std::static_pointer_cast<TXKanbanLayout>(weak.lock()))
                layout->setStackStyles(old);
        },
        [this, &styles]() {
            m_defaultStackStyle = styles.first;
            m_customStackStyles = styles.second;
        });
}

void TXKanbanLayout::setDefaultStackStyleFromStack(const std::shared_ptr<TXBaseFigure>& stack)
{
    if (!isManagedBoardStack(stack))
        return;
    auto owner = collection();
    owner->beginStructureChanges();
    setStackStyles({stack->currentStyle(), m_customStackStyles});
    // Columns without a style of their own take on the new default; those with one keep theirs.
    styleStacks();
    owner->endStructureChanges();
}

void TXKanbanLayout::setCustomStackStyleForStack(const std::shared_ptr<TXBaseFigure>& stack)
{
    if (!isManagedBoardStack(stack))
        return;
    QVariantMap custom = m_customStackStyles;
    custom.insert(stack->attributeForKey(kTXKanbanGroupKeyAttribute).toString(), stack->currentStyle());
    setStackStyles({m_defaultStackStyle, custom});
}

void TXKanbanLayout::clearCustomStackStyleForStack(const std::shared_ptr<TXBaseFigure>& stack)
{
    if (!isManagedBoardStack(stack))
        return;
    auto owner = collection();
    QVariantMap custom = m_customStackStyles;
    custom.remove(stack->attributeForKey(kTXKanbanGroupKeyAttribute).toString());
    owner->beginStructureChanges();
    setStackStyles({m_defaultStackStyle, custom});
    // The column goes back to the default style. If that is empty, styleStacks applies no style
    // and the column keeps its present look, apart from a palette fill.
    styleStacks();
    owner->endStructureChanges();
}

bool TXKanbanLayout::hasCustomStackStyleForStack(const std::shared_ptr<TXBaseFigure>& stack) const
{
    return isManagedBoardStack(stack) &&
           m_customStackStyles.contains(stack->attributeForKey(kTXKanbanGroupKeyAttribute).toString());
}

void TXKanbanLayout::clearPerStackStyles()
{
    auto owner = collection();
    if (owner)
        owner->beginStructureChanges();
    setStackStyles({m_defaultStackStyle, QVariantMap()});
    styleStacks();
    if (owner)
        owner->endStructureChanges();
}

// Geometry

TXCollectionLayoutResult TXKanbanLayout::layoutCollection(const TXCollectionFigure& collection) const
{
    // Only computes frames and moves nothing. The top left corner stays where it is, so the board
    // grows to the right and downwards.
    TXCollectionLayoutResult result;
    const QPointF topLeft = collection.bounds().topLeft();
    const QPointF origin = topLeft + QPointF(margin(), margin());
    double top = origin.y();
    double right = origin.x();
    double bottom = origin.y();
    if (isTitleVisible()) {
        const auto& title = *collection.rootFigure();
        const QRectF frame(origin, title.bounds().size());
        result.frames.insert(title.uuid(), frame);
        // Starting from the title's edges makes a title wider than all the columns widen the
        // board, and keeps a board without columns large enough for it.
        right = frame.right();
        bottom = frame.bottom();
        top = frame.bottom() + margin();
    }
    double x = origin.x();
    // Columns side by side; anything else stands below them in a column of its own.
    double looseY = top;
    for (const auto& item : collection.childrenOfFigure(nullptr)) {
        const QSizeF size = item->bounds().size();
        QRectF frame;
        // With columns 200 wide and a gap of 16, the second starts 216 after the first. A loose
        // item does not advance x, so loose items have to follow the columns among the children,
        // as refreshBoard arranges. They start at the same top as the columns, where the next
        // column would stand.
        if (isManagedBoardStack(item)) {
            frame = QRectF(QPointF(x, top), size);
            x = frame.right() + m_columnGap;
        } else {
            frame = QRectF(QPointF(x, looseY), size);
            looseY = frame.bottom() + m_columnGap;
        }
        result.frames.insert(item->uuid(), frame);
        right = qMax(right, frame.right());
        bottom = qMax(bottom, frame.bottom());
    }
    result.bounds = QRectF(topLeft, QPointF(right + margin(), bottom + margin()));
    return result;
}

} // namespace tavlocore
