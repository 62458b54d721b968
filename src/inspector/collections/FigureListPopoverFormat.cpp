// The list popover's Format page: prefixes per list and per level, line
// spacing, start numbers and the styling of items by level.
#include "inspector/collections/FigureListPopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "inspector/collections/CollectionItemParents.h"
#include "inspector/collections/CollectionSortingPopUps.h"

#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "project/InfoFieldCombiner.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXListLayout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace inspector {

namespace {

using figurepopover::makePopUp;
using figurepopover::makeButton;
using figurepopover::makeCheckbox;

using project::InfoFieldCombiner;
using tavlocore::TXCollectionFigure;
using tavlocore::TXFigureList;
using tavlocore::TXListLayout;

// The layout keeps spacings up to this; start numbers are whole numbers of
// the model's own size, far past any list.
constexpr int kMaximumLineSpacing = 1000;
// The cap fits an int, so once takeStartNumberFrom has turned away negative input and applied it,
// the narrowing casts to int there cannot overflow.
constexpr int kMaximumStartNumber = 999999;

// The prefix styles on offer; tag 0 also stands for differing styles.
struct PrefixStyleItem {
    const char* title;
    // Kept as the pop-up item's data in the form of an int, and turned back into a quint32 in
    // takePrefixStyleFrom.
    quint32 tag;
};
// The order here is the order in the pop-up. Titles go through localizedString when the pop-up is
// filled, so the tag, not the title, identifies a style.
constexpr PrefixStyleItem kPrefixStyleItems[] = {
    {"Mixed", tavlocore::kTXListPrefixMixed},     {"Bullets", tavlocore::kTXListPrefixBullet},
    {"Numbers", tavlocore::kTXListPrefixNumber},  {"Checkboxes", tavlocore::kTXListPrefixCheckbox},
    {"None", tavlocore::kTXListPrefixNone},
};

// Gives null both for an empty pointer and for a collection laid out by something other than a
// list layout. Callers test the result, and that is how collections of another kind are passed
// over.
TXListLayout* listLayoutOf(const std::shared_ptr<TXCollectionFigure>& collection)
{
    return collection ? dynamic_cast<TXListLayout*>(collection->layout()) : nullptr;
}

// Rounds to the nearest whole number, halves away from zero: 12.5 gives 13. NaN and infinities
// give 0 because llround has no defined result for them, and the spacing row shows 0 as a blank
// field.
qint64 wholeNumber(double value)
{
    return std::isfinite(value) ? qint64(std::llround(value)) : 0;
}

// A null sender, or one that is no button, counts as off. For takeShowExpandCollapseEnabledFrom,
// which inverts the answer, such a sender means always expanded.
bool isOn(QObject* sender)
{
    auto* button = qobject_cast<QAbstractButton*>(sender);
    return button && button->isChecked();
}

// Serves both the prefix and the suffix field, so the two share one length limit. The width is
// measured from the field's own font, five wide letters plus a margin, and longer text scrolls.
controls::HVTextField* makeTextField(QWidget* parent, const char* objectName, const char* placeholder)
{
    auto* field = new controls::HVTextField(parent);
    field->setObjectName(QLatin1String(objectName));
    field->setPlaceholderText(platform::localizedString(placeholder));
    field->setMaxLength(tavlocore::kTXListMaximumCustomPrefixLength);
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("MMMMM")) + 16);
    return field;
}

// Hides the shared helper of the same name within this namespace, which is why the call inside is
// qualified. The lower bound is fixed at 0 and the width leaves room for seven digits, one more
// than the largest start number has.
controls::HVTextField* makeNumberField(QWidget* parent, const char* objectName, int maximum)
{
    controls::HVTextField* field = figurepopover::makeNumberField(parent, objectName, 0, 0.0, double(maximum));
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 16);
    return field;
}

QSpinBox* makeStepper(QWidget* parent, const char* objectName, int minimum, int maximum)
{
    auto* stepper = new figurepopover::ButtonOnlyStepper(parent, objectName);
    stepper->setRange(minimum, maximum);
    stepper->setSingleStep(1);
    return stepper;
}

// The returned layout has no parent yet. Adding it to the page's grid hands it over to that grid,
// so each result has to be added to a layout or it leaks.
QHBoxLayout* numberRow(QWidget* field, QWidget* stepper)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(field);
    row->addWidget(stepper);
    row->addStretch(1);
    return row;
}

// A step's result, or none where it would leave nothing (0) or less: such a
// target keeps its value.
std::optional<qint64> steppedValue(qint64 current, qint64 step, qint64 maximum)
{
    // With a maximum of 1000, 998 stepped by 5 gives 1000, and 3 stepped by -5 gives no value. 1
    // stepped by -1 gives none either, so stepping down stops at 1, although a typed 0 is accepted
    // by the takers.
    const qint64 sum = current + step;
    if (sum <= 0)
        return std::nullopt;
    return std::min(sum, maximum);
}

} // namespace

// Builds the widgets and ties them to their actions, but leaves the two pop-ups empty and shows no
// values. setupFormatControls fills the pop-ups, and the refresh methods set values and enabled
// states. The widgets are children of the page, so they live and die with it.
QWidget* FigureListPopoverController::makeFormatPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("listFormatPage"));
    auto* rows = new QGridLayout(page);
    rows->setContentsMargins(4, 8, 4, 4);
    rows->setHorizontalSpacing(8);
    rows->setVerticalSpacing(6);
    rows->setColumnStretch(1, 1);
    // Counts grid rows. The increment sits in the last add of each row, so a label has to be added
    // before its control to land beside it.
    int row = 0;

    m_prefixStylePopUp = makePopUp(page, "prefixStylePopUp");
    // The action is passed as text, so the compiler does not notice when a taker is renamed and
    // this string is not. The same holds for the other connections on this page.
    figurepopover::connectAction(m_prefixStylePopUp, this, "takePrefixStyleFrom:");
    rows->addWidget(figurepopover::makeRowLabel(page, "Prefix:"), row, 0);
    rows->addWidget(m_prefixStylePopUp, row++, 1, Qt::AlignLeft);

    m_showListTitleCheckbox = makeCheckbox(page, "showListTitleCheckbox", "Show List Title");
    figurepopover::connectAction(m_showListTitleCheckbox, this, "takeShowListTitleEnabledFrom:");
    m_showExpandCollapseCheckbox = makeCheckbox(page, "showExpandCollapseCheckbox", "Allow Expand/Collapse");
    figurepopover::connectAction(m_showExpandCollapseCheckbox, this, "takeShowExpandCollapseEnabledFrom:");
    auto* flags = new QHBoxLayout;
    flags->setSpacing(12);
    flags->addWidget(m_showListTitleCheckbox);
    flags->addWidget(m_showExpandCollapseCheckbox);
    flags->addStretch(1);
    rows->addLayout(flags, row++, 1);

    m_levelCustomCheckbox = makeCheckbox(page, "levelCustomCheckbox", "Custom Prefix for Level");
    m_levelCustomCheckbox->setToolTip(platform::localizedString("The levels of the selected items use their own prefix"));
    figurepopover::connectAction(m_levelCustomCheckbox, this, "takeCustomPrefixStyleEnabledFrom:");
    rows->addWidget(m_levelCustomCheckbox, row++, 1);

    m_customPrefixField = makeTextField(page, "customPrefixField", "Prefix");
    figurepopover::connectAction(m_customPrefixField, this, "takeCustomPrefixFrom:");
    m_customBulletPopUp = makePopUp(page, "customBulletPopUp");
    figurepopover::connectAction(m_customBulletPopUp, this, "takeCustomBulletFrom:");
    m_customSuffixField = makeTextField(page, "customSuffixField", "Suffix");
    figurepopover::connectAction(m_customSuffixField, this, "takeCustomSuffixFrom:");
    auto* custom = new QHBoxLayout;
    custom->setSpacing(4);
    custom->addWidget(m_customPrefixField);
    custom->addWidget(m_customBulletPopUp);
    custom->addWidget(m_customSuffixField);
    custom->addStretch(1);
    rows->addWidget(figurepopover::makeRowLabel(page, "Custom:"), row, 0);
    rows->addLayout(custom, row++, 1);

    m_lineSpacingField = makeNumberField(page, "lineSpacingField", kMaximumLineSpacing);
    figurepopover::connectAction(m_lineSpacingField, this, "takeLineSpacingFrom:");
    // The field and the stepper share one action, and numberOfSender tells them apart by type. The
    // stepper begins at 1 while the field admits 0, because a spacing of 0 is never shown as a
    // number.
    m_lineSpacingStepper = makeStepper(page, "lineSpacingStepper", 1, kMaximumLineSpacing);
    figurepopover::connectAction(m_lineSpacingStepper, this, "takeLineSpacingFrom:");
    rows->addWidget(figurepopover::makeRowLabel(page, "Line Spacing:"), row, 0);
    rows->addLayout(numberRow(m_lineSpacingField, m_lineSpacingStepper), row++, 1);

    m_startNumberField = makeNumberField(page, "startNumberField", kMaximumStartNumber);
    figurepopover::connectAction(m_startNumberField, this, "takeStartNumberFrom:");
    // Unlike the line spacing, a start number of 0 is an ordinary value, so this stepper's range
    // includes it.
    m_startNumberStepper = makeStepper(page, "startNumberStepper", 0, kMaximumStartNumber);
    figurepopover::connectAction(m_startNumberStepper, this, "takeStartNumberFrom:");
    rows->addWidget(figurepopover::makeRowLabel(page, "Start Number:"), row, 0);
    rows->addLayout(numberRow(m_startNumberField, m_startNumberStepper), row++, 1);

    auto* styles = new QVBoxLayout;
    styles->setSpacing(4);
    m_applyDefaultStyleToSelectedBranchButton = makeButton(page, "applyDefaultStyleToSelectedBranchButton",
                                                           "Apply Default Style to Branch");
    figurepopover::connectAction(m_applyDefaultStyleToSelectedBranchButton, this,
                                 "applyDefaultStyleToSelectedBranch:");
    m_setFigureStyleAsLevelDefaultButton =
        makeButton(page, "setFigureStyleAsLevelDefaultButton", "Set as Level Default");
    figurepopover::connectAction(m_setFigureStyleAsLevelDefaultButton, this, "setFigureStyleAsLevelDefault:");
    m_copyFigureStyleToSiblingsButton = makeButton(page, "copyFigureStyleToSiblingsButton", "Copy Style to Siblings");
    figurepopover::connectAction(m_copyFigureStyleToSiblingsButton, this, "copyFigureStyleToSiblings:");
    m_copyFigureStyleToSiblingsAndCousinsButton = makeButton(page, "copyFigureStyleToSiblingsAndCousinsButton",
                                                             "Copy Style to Siblings and Cousins");
    figurepopover::connectAction(m_copyFigureStyleToSiblingsAndCousinsButton, this,
                                 "copyFigureStyleToSiblingsAndCousins:");
    m_copyFigureStyleToSiblingsCousinsAndChildrenButton =
        makeButton(page, "copyFigureStyleToSiblingsCousinsAndChildrenButton",
                   "Copy Style to Siblings, Cousins and Children");
    figurepopover::connectAction(m_copyFigureStyleToSiblingsCousinsAndChildrenButton, this,
                                 "copyFigureStyleToSiblingsCousinsAndChildren:");
    for (QWidget* button : {static_cast<QWidget*>(m_applyDefaultStyleToSelectedBranchButton),
                            static_cast<QWidget*>(m_setFigureStyleAsLevelDefaultButton),
                            static_cast<QWidget*>(m_copyFigureStyleToSiblingsButton),
                            static_cast<QWidget*>(m_copyFigureStyleToSiblingsAndCousinsButton),
                            static_cast<QWidget*>(m_copyFigureStyleToSiblingsCousinsAndChildrenButton)})
        styles->addWidget(button, 0, Qt::AlignLeft);
    rows->addWidget(figurepopover::makeRowLabel(page, "Styles:"), row, 0, Qt::AlignTop | Qt::AlignRight);
    rows->addLayout(styles, row++, 1);

    // Seven rows have been added by now, so row is 7 and names an empty one. Giving it the stretch
    // sends spare height below the controls instead of spreading them apart.
    rows->setRowStretch(row, 1);
    return page;
}

// Clears both pop-ups before filling them, so a repeated call does not duplicate the items. It
// touches the pop-ups directly and therefore needs makeFormatPage to have run.
void FigureListPopoverController::setupFormatControls()
{
    {
        // Clearing a combo box and adding the first item to an empty one both change its current
        // index. The blocker keeps those changes from being signalled like a choice.
        const QSignalBlocker quiet(m_prefixStylePopUp.data());
        m_prefixStylePopUp->clear();
        for (const PrefixStyleItem& item : kPrefixStyleItems)
            m_prefixStylePopUp->addItem(platform::localizedString(item.title), int(item.tag));
    }
    const QSignalBlocker quiet(m_customBulletPopUp.data());
    m_customBulletPopUp->clear();
    // A bullet is stored as its item's title.
    for (const QString& bullet : TXListLayout::customBullets())
        m_customBulletPopUp->addItem(bullet);
    // Adding the first item made it current. Index -1 takes that back, so no bullet appears chosen
    // until a refresh finds one, and takeCustomBulletFrom ignores that index.
    m_customBulletPopUp->setCurrentIndex(-1);
}

// Shows one number in a field and its stepper together. With a value, the stepper holds that value
// and reports absolute numbers. Without one, the field goes blank and the stepper enters step
// mode, where numberOfSender reports its value as a change to be added to each target.
void FigureListPopoverController::showNumber(controls::HVTextField* field, QSpinBox* stepper,
                                             std::optional<qint64> value, int absoluteMinimum)
{
    // Setting the range or the value can emit valueChanged, which must not look like an edit by
    // the user while the popover is merely being refreshed.
    const QSignalBlocker quiet(stepper);
    if (!value) {
        figurepopover::setFieldNumber(field, std::nullopt);
        figurepopover::setStepMode(stepper);
        return;
    }
    figurepopover::setFieldNumber(field, double(*value));
    // The minimum goes first because a spin box forces setValue into its current range. The clamp
    // also protects the narrowing to int. With a minimum of 1, a value of -3 shows as -3 in the
    // field while the stepper holds 1.
    stepper->setMinimum(absoluteMinimum);
    stepper->setValue(int(std::clamp<qint64>(*value, absoluteMinimum, stepper->maximum())));
}

// Offers each chosen list's settings to one combiner per control, then shows the common value or a
// fallback where the lists differ. Collections without a list layout contribute only their query.
void FigureListPopoverController::refreshCollection()
{
    // The code below uses the controls without null checks, so the view is requested first if its
    // tab view does not exist yet.
    if (!m_mainTabView)
        view();
    const CollectionFigureList lists = currentCollections();

    InfoFieldCombiner<quint32> prefixStyle;
    InfoFieldCombiner<bool> titleVisible;
    InfoFieldCombiner<bool> alwaysExpanded;
    InfoFieldCombiner<qint64> lineSpacing;
    InfoFieldCombiner<QString> query;
    for (const auto& collection : lists) {
        if (!collection)
            continue;
        query.offerMade([&] { return queryOfCollection(collection); });
        if (const TXListLayout* layout = listLayoutOf(collection)) {
            prefixStyle.offer(layout->prefixStyle());
            titleVisible.offer(layout->isTitleVisible());
            alwaysExpanded.offer(layout->isAlwaysExpanded());
            lineSpacing.offer(wholeNumber(layout->lineSpacing()));
        }
        // Once every combiner has met differing values, further lists cannot change what is shown,
        // so the loop stops early.
        if (prefixStyle.isMixed() && titleVisible.isMixed() && alwaysExpanded.isMixed() && lineSpacing.isMixed()
            && query.isMixed())
            break;
    }

    const bool any = !lists.empty();
    // The controls differ in type, and a braced list in a range-based for needs a single element
    // type, hence the casts.
    for (QWidget* control :
         {static_cast<QWidget*>(m_prefixStylePopUp), static_cast<QWidget*>(m_showListTitleCheckbox),
          static_cast<QWidget*>(m_showExpandCollapseCheckbox), static_cast<QWidget*>(m_lineSpacingField),
          static_cast<QWidget*>(m_lineSpacingStepper)})
        control->setEnabled(any);
    {
        const QSignalBlocker quiet(m_prefixStylePopUp.data());
        // Lists with differing styles fall back to the Mixed tag, so the pop-up then shows its
        // Mixed item.
        selectItemWithTagInPopUp(m_prefixStylePopUp, int(prefixStyle.shown(tavlocore::kTXListPrefixMixed)));
    }
    figurepopover::setCheckState(m_showListTitleCheckbox, false, titleVisible.shown(false));
    // On while expanding is allowed, and while the lists differ.
    figurepopover::setCheckState(m_showExpandCollapseCheckbox, false, !alwaysExpanded.shown(false));
    // A spacing of nothing shows as one that differs: the stepper then moves by steps.
    const qint64 spacing = lineSpacing.shown(0);
    showNumber(m_lineSpacingField, m_lineSpacingStepper, spacing != 0 ? std::optional<qint64>(spacing) : std::nullopt,
               1);

    showGatheredQuery(query.shown(QString()));
}

// Collects each level once, in order of first appearance: items on levels 2, 1 and 2 give {2, 1}.
// Items that are null, outside any collection or without a level are left out, so the result can
// be empty even when items are selected.
std::vector<int> FigureListPopoverController::levelsOfSelectedItems() const
{
    std::vector<int> levels;
    for (const auto& item : currentItems()) {
        const auto collection = item ? item->containingCollection() : nullptr;
        const int level = collection ? collection->levelForFigure(item) : -1;
        // Dropping duplicates matters for relative steps. With two items on one level, a step of 1
        // from spacing 5 would otherwise be applied twice and end at 7 instead of 6.
        if (level >= 0 && std::find(levels.begin(), levels.end(), level) == levels.end())
            levels.push_back(level);
    }
    return levels;
}

// Shows the settings of the selected items' levels. It shares the line spacing row with
// refreshCollection, so when both run this one has to come second, or the lists' own spacing would
// replace the level's.
void FigureListPopoverController::refreshCollectionLevelItems()
{
    if (!m_mainTabView)
        view();
    const CollectionFigureList lists = currentCollections();
    const bool anyItem = !currentItems().empty();
    // Level settings are read from the first list's layout only. The takers for custom prefix,
    // bullet and suffix write to that same layout, so what is shown matches what an edit changes.
    const TXListLayout* first = lists.empty() ? nullptr : listLayoutOf(lists.front());

    InfoFieldCombiner<bool> custom;
    InfoFieldCombiner<QString> prefix;
    InfoFieldCombiner<QString> bullet;
    InfoFieldCombiner<QString> suffix;
    InfoFieldCombiner<qint64> lineSpacing;
    // Becomes true only when the first list has a list layout and at least one level was found.
    // Without it, an empty combiner's 0 would blank the spacing that refreshCollection has shown.
    bool looked = false;
    if (first) {
        for (const int level : levelsOfSelectedItems()) {
            looked = true;
            custom.offer(first->prefixStyleIsCustomForLevel(level));
            prefix.offer(first->customPrefixForLevel(level));
            bullet.offer(first->customBulletForLevel(level));
            suffix.offer(first->customSuffixForLevel(level));
            lineSpacing.offer(wholeNumber(first->lineSpacingForLevel(level)));
            if (custom.isMixed() && prefix.isMixed() && bullet.isMixed() && suffix.isMixed() && lineSpacing.isMixed())
                break;
        }
    }

    // Levels that disagree count as not custom, so the prefix, bullet and suffix controls stay
    // disabled until the checkbox makes the levels agree.
    const bool isCustom = anyItem && custom.shown(false);
    m_levelCustomCheckbox->setEnabled(anyItem);
    figurepopover::setCheckState(m_levelCustomCheckbox, false, isCustom);
    m_customPrefixField->setEnabled(isCustom);
    m_customBulletPopUp->setEnabled(isCustom);
    m_customSuffixField->setEnabled(isCustom);
    {
        const QSignalBlocker quietPrefix(m_customPrefixField.data());
        const QSignalBlocker quietSuffix(m_customSuffixField.data());
        m_customPrefixField->setStringValue(anyItem ? prefix.shown(QString()) : QString());
        m_customSuffixField->setStringValue(anyItem ? suffix.shown(QString()) : QString());
    }
    {
        const QSignalBlocker quiet(m_customBulletPopUp.data());
        const QString shownBullet = anyItem ? bullet.shown(QString()) : QString();
        // findText gives -1 for a bullet that is not among the items, so an unknown bullet shows
        // as no choice, just like an empty or differing one.
        m_customBulletPopUp->setCurrentIndex(shownBullet.isEmpty() ? -1 : m_customBulletPopUp->findText(shownBullet));
    }
    // Without a level looked at the lists' own spacing stays shown.
    if (looked) {
        const qint64 spacing = lineSpacing.shown(0);
        showNumber(m_lineSpacingField, m_lineSpacingStepper,
                   spacing != 0 ? std::optional<qint64>(spacing) : std::nullopt, 1);
    }
}

// Shows the start number of the selected items' siblings and decides which style buttons apply. It
// ends by refreshing the sorting and color controls, so callers of this method get those as well.
void FigureListPopoverController::refreshCollectionItems()
{
    if (!m_mainTabView)
        view();
    const CollectionFigureList lists = currentCollections();
    const TXFigureList items = currentItems();

    InfoFieldCombiner<qint64> startNumber;
    bool rootSelected = false;
    // This loop has no early exit even when the start numbers already differ, because a root
    // figure may still follow and must be noticed.
    for (const auto& item : items) {
        const auto collection = item ? item->containingCollection() : nullptr;
        if (!collection)
            continue;
        if (collection->isRootFigure(item))
            rootSelected = true;
        // A start number belongs to the parent and numbers all its children. Two selected items
        // under the same parent therefore offer the same value and do not count as differing.
        startNumber.offerMade(
            [&] { return qint64(collection->startNumberForChildrenOfFigure(collection->parentOfFigure(item))); });
    }
    // These actions take their style from exactly one figure, so two selected items, or the root,
    // disable the buttons. The handlers check the count again for themselves.
    const bool singleItem = items.size() == 1 && !rootSelected;

    // Stays enabled without a selected item if the first list has a root figure, since
    // applyDefaultStyleToSelectedBranch then uses that root as its branch.
    m_applyDefaultStyleToSelectedBranchButton->setEnabled(
        !items.empty() || (!lists.empty() && lists.front() && lists.front()->rootFigure()));
    for (QWidget* button : {static_cast<QWidget*>(m_setFigureStyleAsLevelDefaultButton),
                            static_cast<QWidget*>(m_copyFigureStyleToSiblingsButton),
                            static_cast<QWidget*>(m_copyFigureStyleToSiblingsAndCousinsButton),
                            static_cast<QWidget*>(m_copyFigureStyleToSiblingsCousinsAndChildrenButton)})
        button->setEnabled(singleItem);

    m_startNumberField->setEnabled(!lists.empty() && !rootSelected);
    m_startNumberStepper->setEnabled(m_startNumberField->isEnabled());
    // Without items the lists' top levels are what a value sets: shown from 1.
    std::optional<qint64> shownStart = 1;
    // Parents starting at 1 and 5 give no value, so the field goes blank and the stepper moves
    // each by steps. If no selected item lies in a collection, nothing was offered and the
    // fallback of 1 is shown.
    if (!items.empty())
        shownStart = startNumber.isMixed() ? std::nullopt : std::optional<qint64>(startNumber.shown(1, 1));
    showNumber(m_startNumberField, m_startNumberStepper, shownStart, 0);

    refreshSortingControls();
    refreshColorControls();
}

// Reads the number from whichever control sent the action. No result means there is nothing to
// apply, and the takers then leave the lists unchanged. The relative pointer must not be null: it
// is written on every call, and becomes true only for a stepper in step mode, so the result is
// then a change and not a target.
std::optional<qint64> FigureListPopoverController::numberOfSender(QObject* sender, bool* relative) const
{
    *relative = false;
    if (auto* field = qobject_cast<controls::HVTextField*>(sender)) {
        // A blank field is what showNumber leaves for differing values. Treating it as no number
        // means that committing it untouched does not overwrite those values with 0.
        if (!hvcore::containsText(field->stringValue()))
            return std::nullopt;
        const std::optional<double> number = figurepopover::finiteNumberOfField(field);
        if (!number)
            return std::nullopt;
        // The field's number as a whole one of 32 bits, widened.
        const double bounded = std::clamp(*number, double(std::numeric_limits<qint32>::min()),
                                          double(std::numeric_limits<qint32>::max()));
        // The clamp has to come before the rounding, because long has 32 bits on some platforms
        // and lround has no defined result beyond its range. 2.6 gives 3, and 1e12 gives
        // 2147483647, which the takers then cut to their own maximum.
        return qint64(std::lround(bounded));
    }
    if (auto* stepper = qobject_cast<QSpinBox*>(sender)) {
        *relative = figurepopover::isInStepMode(stepper);
        // In step mode this is the distance from 0, such as 1 or -1, which works only because the
        // takers put the stepper back to 0 after each step.
        return qint64(stepper->value());
    }
    return std::nullopt;
}

void FigureListPopoverController::takePrefixStyleFrom(QObject* sender)
{
    const CollectionFigureList lists = currentCollections();
    if (lists.empty())
        return;
    auto* popUp = qobject_cast<QComboBox*>(sender);
    // A negative tag is raised to 0 before the cast, since -1 would otherwise become 4294967295. A
    // sender that is no combo box falls back to the page's own pop-up.
    const quint32 style = quint32(std::max(0, selectedTagOfPopUp(popUp ? popUp : m_prefixStylePopUp.data())));
    for (const auto& collection : lists)
        if (TXListLayout* layout = listLayoutOf(collection))
            layout->setPrefixStyle(style);
    nameUndoAction("Set Bullet Format");
}

void FigureListPopoverController::takeShowListTitleEnabledFrom(QObject* sender)
{
    const CollectionFigureList lists = currentCollections();
    if (lists.empty())
        return;
    const bool visible = isOn(sender);
    for (const auto& collection : lists)
        if (TXListLayout* layout = listLayoutOf(collection))
            layout->setTitleVisible(visible);
    nameUndoAction("List Title Visibilty");
}

void FigureListPopoverController::takeShowExpandCollapseEnabledFrom(QObject* sender)
{
    const CollectionFigureList lists = currentCollections();
    if (lists.empty())
        return;
    // The checkbox says that collapsing is allowed while the layout stores the opposite, so the
    // state is inverted here, just as refreshCollection inverts it for display.
    const bool alwaysExpanded = !isOn(sender);
    for (const auto& collection : lists)
        if (TXListLayout* layout = listLayoutOf(collection))
            layout->setAlwaysExpanded(alwaysExpanded);
    nameUndoAction("Allow Expand/Collapse");
}

// Needs both a selected item and a list: the items supply the levels, and the first list's layout
// receives the setting. Each level is set once, however many selected items lie on it.
void FigureListPopoverController::takeCustomPrefixStyleEnabledFrom(QObject* sender)
{
    const CollectionFigureList lists = currentCollections();
    if (currentItems().empty() || lists.empty())
        return;
    TXListLayout* layout = listLayoutOf(lists.front());
    if (!layout)
        return;
    const bool custom = isOn(sender);
    for (const int level : levelsOfSelectedItems())
        layout->setPrefixStyleIsCustomForLevel(custom, level);
    nameUndoAction("Set Custom List Format");
}

void FigureListPopoverController::takeCustomPrefixFrom(QObject* sender)
{
    const CollectionFigureList lists = currentCollections();
    auto* field = qobject_cast<controls::HVTextField*>(sender);
    if (currentItems().empty() || lists.empty() || !field)
        return;
    TXListLayout* layout = listLayoutOf(lists.front());
    if (!layout)
        return;
    // An empty text is passed on like any other, so clearing the field clears the prefix. This
    // differs from the number fields, where a blank one changes nothing.
    const QString prefix = field->stringValue();
    for (const int level : levelsOfSelectedItems())
        layout->setCustomPrefixForLevel(prefix, level);
    nameUndoAction("Set Custom Prefix");
}

void FigureListPopoverController::takeCustomBulletFrom(QObject* sender)
{
    const CollectionFigureList lists = currentCollections();
    auto* popUp = qobject_cast<QComboBox*>(sender);
    // Index -1 is how a refresh shows a missing or differing bullet, so it must not be stored as
    // an empty one.
    if (currentItems().empty() || lists.empty() || !popUp || popUp->currentIndex() < 0)
        return;
    TXListLayout* layout = listLayoutOf(lists.front());
    if (!layout)
        return;
    // The text itself is the stored value, and refreshCollectionLevelItems finds the item again by
    // it. That is why these items, unlike the prefix styles, are added without translation.
    const QString bullet = popUp->currentText();
    for (const int level : levelsOfSelectedItems())
        layout->setCustomBulletForLevel(bullet, level);
    nameUndoAction("Set Custom Bullet");
}

// Follows the same path as takeCustomPrefixFrom, including that an empty text is stored.
void FigureListPopoverController::takeCustomSuffixFrom(QObject* sender)
{
    const CollectionFigureList lists = currentCollections();
    auto* field = qobject_cast<controls::HVTextField*>(sender);
    if (currentItems().empty() || lists.empty() || !field)
        return;
    TXListLayout* layout = listLayoutOf(lists.front());
    if (!layout)
        return;
    const QString suffix = field->stringValue();
    for (const int level : levelsOfSelectedItems())
        layout->setCustomSuffixForLevel(suffix, level);
    nameUndoAction("Set Custom Suffix");
}

// Applies a typed number, a stepper's value or a relative step. With items selected it changes
// their levels in the first list, otherwise the overall spacing of each chosen list.
void FigureListPopoverController::takeLineSpacingFrom(QObject* sender)
{
    const CollectionFigureList lists = currentCollections();
    if (lists.empty())
        return;
    bool relative = false;
    const std::optional<qint64> value = numberOfSender(sender, &relative);
    // No spacing below nothing, typed or stepped.
    if (!value || (!relative && *value < 0))
        return;
    // Works out the new spacing for one target. A typed 1500 becomes 1000 for each of them. A step
    // of 1 keeps differences: spacings of 4 and 6 become 5 and 7. No value means that this target
    // is skipped while the others still change.
    const auto target = [&](double current) -> std::optional<qint64> {
        if (!relative)
            return std::min<qint64>(*value, kMaximumLineSpacing);
        return steppedValue(wholeNumber(current), *value, kMaximumLineSpacing);
    };
    // If the first list has no list layout, this branch changes nothing. It does not fall through
    // to the lists' overall spacing, because the choice depends on the selection alone.
    if (!currentItems().empty()) {
        if (TXListLayout* layout = listLayoutOf(lists.front()))
            for (const int level : levelsOfSelectedItems())
                if (const std::optional<qint64> spacing = target(layout->lineSpacingForLevel(level)))
                    layout->setLineSpacingForLevel(double(*spacing), level);
    } else {
        for (const auto& collection : lists)
            if (TXListLayout* layout = listLayoutOf(collection))
                if (const std::optional<qint64> spacing = target(layout->lineSpacing()))
                    layout->setLineSpacing(double(*spacing));
    }
    auto* stepper = qobject_cast<QSpinBox*>(sender);
    // Back to 0 so that the next click again reads as a single step. Left at 1, a second click
    // would report 2 and move the spacing too far. The stepper is not null here, because only a
    // stepper can set relative.
    if (relative)
        figurepopover::setStepperValue(stepper, 0);
    nameUndoAction("Set Line Spacing");
    // An absolute stepper value is copied into the field so that both agree. After a relative step
    // there is no single number to show, since the targets may still differ.
    if (stepper && !relative)
        figurepopover::setFieldNumber(m_lineSpacingField, double(*value));
}

void FigureListPopoverController::takeStartNumberFrom(QObject* sender)
{
    const CollectionFigureList lists = currentCollections();
    if (lists.empty())
        return;
    bool relative = false;
    const std::optional<qint64> value = numberOfSender(sender, &relative);
    if (!value || (!relative && *value < 0))
        return;
    // A typed number is only capped, so 0 is accepted, while a step must end at 1 or more. The
    // result therefore lies between 0 and the maximum and fits the int that the collection takes.
    const auto target = [&](int current) -> std::optional<qint64> {
        if (!relative)
            return std::min<qint64>(*value, kMaximumStartNumber);
        return steppedValue(current, *value, kMaximumStartNumber);
    };
    const TXFigureList items = currentItems();
    if (!items.empty()) {
        // Start numbers are held per parent, so selected siblings are reduced to one parent. Three
        // selected siblings then move by one step, not three.
        const TXFigureList parents = distinctParentsOf(items);
        // Must be a named local: it lives to the end of this branch and so spans the changes to
        // all the parents, whereas an unnamed temporary would end before the loop began.
        const StructureChangeBatch batch(parents);
        for (const auto& parent : parents)
            if (const auto collection = parent->containingCollection())
                if (const std::optional<qint64> number = target(collection->startNumberForChildrenOfFigure(parent)))
                    collection->setStartNumberForChildrenOfFigure(int(*number), parent);
    } else {
        // Without items, a null parent addresses the top level of each list, and each list steps
        // from its own current number.
        for (const auto& collection : lists)
            if (collection)
                if (const std::optional<qint64> number = target(collection->startNumberForChildrenOfFigure(nullptr)))
                    collection->setStartNumberForChildrenOfFigure(int(*number), nullptr);
    }
    auto* stepper = qobject_cast<QSpinBox*>(sender);
    if (relative)
        figurepopover::setStepperValue(stepper, 0);
    nameUndoAction("Set Start Number");
    // As with the line spacing, only an absolute stepper value is written back to the field.
    if (stepper && !relative)
        figurepopover::setFieldNumber(m_startNumberField, double(*value));
}

void FigureListPopoverController::applyDefaultStyleToSelectedBranch(QObject*)
{
    const CollectionFigureList lists = currentCollections();
    const std::shared_ptr<TXCollectionFigure> first = lists.empty() ? nullptr : lists.front();
    TXFigureList figures = currentItems();
    // With nothing selected, the first list's root stands in, so the default style then covers the
    // whole branch below it.
    if (figures.empty() && first && first->rootFigure())
        figures.push_back(first->rootFigure());
    // The first list is needed even when items are selected, because it is the one that filters
    // out descendants below. Each remaining figure is still styled through its own collection.
    if (figures.empty() || !first)
        return;
    // A figure below another chosen one is styled once, through its ancestor.
    for (const auto& figure : first->figuresAfterRemovingDescendants(figures))
        if (const auto collection = figure->containingCollection())
            collection->applyDefaultStyleToFigureRecursively(figure, true);
    nameUndoAction("Style Change");
}

void FigureListPopoverController::setFigureStyleAsLevelDefault(QObject*)
{
    const TXFigureList items = currentItems();
    const auto collection = items.size() == 1 && items.front() ? items.front()->containingCollection() : nullptr;
    if (!collection)
        return;
    // This action and the two copies to cousins use the same call and differ only in its last two
    // flags. With both false, the figure's style becomes the level's default and existing figures
    // are not restyled.
    collection->setFigureStyleAsLevelDefaultModifyExistingFiguresRecursively(items.front(), false, false);
    nameUndoAction("Style Change");
}

void FigureListPopoverController::copyFigureStyleToSiblings(QObject*)
{
    const TXFigureList items = currentItems();
    const auto collection = items.size() == 1 && items.front() ? items.front()->containingCollection() : nullptr;
    if (!collection)
        return;
    // Goes straight to the listed siblings and, unlike the neighbouring actions, does not call for
    // a new level default.
    collection->applyStyleOfFigureToFigures(items.front(), collection->siblingsOfFigure(items.front()));
    nameUndoAction("Style Change");
}

void FigureListPopoverController::copyFigureStyleToSiblingsAndCousins(QObject*)
{
    const TXFigureList items = currentItems();
    const auto collection = items.size() == 1 && items.front() ? items.front()->containingCollection() : nullptr;
    if (!collection)
        return;
    // The first flag extends the change to figures that already exist on the level, which is how
    // cousins under other parents are reached. The second stays false, so the action does not go
    // on to their children.
    collection->setFigureStyleAsLevelDefaultModifyExistingFiguresRecursively(items.front(), true, false);
    nameUndoAction("Style Change");
}

void FigureListPopoverController::copyFigureStyleToSiblingsCousinsAndChildren(QObject*)
{
    const TXFigureList items = currentItems();
    const auto collection = items.size() == 1 && items.front() ? items.front()->containingCollection() : nullptr;
    if (!collection)
        return;
    // With the second flag also true, the change continues recursively below the level's figures,
    // which is what sets this action apart from the one for siblings and cousins.
    collection->setFigureStyleAsLevelDefaultModifyExistingFiguresRecursively(items.front(), true, true);
    nameUndoAction("Style Change");
}

} // namespace inspector
