/*
 * Edits three level settings of the selected tables of contents, each with a checkbox for on or
 * off and a pop-up for the level. One table of traits describes the settings, so building, showing
 * and changing them share the same code. A level of 0 means off. An edit is written to all
 * selected tables as one undo step and followed by a refresh, which brings box and pop-up back in
 * line with the model.
 */
#include "inspector/collections/FigureTableOfContentsPopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"

#include "canvas/commands/NamedUndoStep.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"
#include "project/InfoFieldCombiner.h"
#include "tavlocore/collections/TXCollectionFigure.h"

#include <QGridLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace inspector {

namespace {

using tavlocore::TXCollectionFigure;
using tavlocore::kTXPreferencesFigureDynamicTableOfContentsCollapseAtLevel;
using tavlocore::kTXPreferencesFigureDynamicTableOfContentsStopAtLevel;
using tavlocore::kTXPreferencesFigureDynamicTableOfContentsTextOnlyAtLevel;

// Holds everything that differs between the three settings: texts, object names, actions, default
// level, undo name and accessors. A change to one setting belongs in its entry, not in the shared
// methods.
struct LevelTraits {
    const char* checkboxTitle;
    const char* checkboxName;
    const char* popUpName;
    const char* checkboxAction;
    const char* popUpAction;
    const QString* defaultsKey;
    // Used when a box is ticked and the preferences hold no level of 1 or more.
    int builtInLevel;
    const char* undoName;
    // The pop-up's choice names its step only for this level.
    bool popUpNamesStep;
    // Member pointers let the shared code read and write the setting without knowing which one it
    // is.
    int (TXCollectionFigure::*get)() const;
    void (TXCollectionFigure::*set)(int);
};

// The index is a Level value cast to int, so the entries have to stay in that enumeration's order.
// It is not range-checked and must be 0, 1 or 2.
const LevelTraits& traitsOf(int level)
{
    static const LevelTraits traits[3] = {
        {"Text only from level:", "textOnlyAtLevelCheckbox", "textOnlyAtLevelValuePopUp", "takeTextOnlyAtLevelFrom:",
         "takeTextOnlyAtLevelValueFrom:", &kTXPreferencesFigureDynamicTableOfContentsTextOnlyAtLevel, 3, "Text Only",
         true, &TXCollectionFigure::tableOfContentsTextOnlyAtLevel,
         &TXCollectionFigure::setTableOfContentsTextOnlyAtLevel},
        {"Collapse at level:", "collapseAtLevelCheckbox", "collapseAtLevelValuePopUp", "takeCollapseAtLevelFrom:",
         "takeCollapseAtLevelValueFrom:", &kTXPreferencesFigureDynamicTableOfContentsCollapseAtLevel, 2,
         "Collapse Level", false, &TXCollectionFigure::tableOfContentsCollapseAtLevel,
         &TXCollectionFigure::setTableOfContentsCollapseAtLevel},
        {"Include to level:", "stopAtLevelCheckbox", "stopAtLevelValuePopUp", "takeStopAtLevelFrom:",
         "takeStopAtLevelValueFrom:", &kTXPreferencesFigureDynamicTableOfContentsStopAtLevel, 3, "Include To Level",
         false, &TXCollectionFigure::tableOfContentsStopAtLevel, &TXCollectionFigure::setTableOfContentsStopAtLevel},
    };
    return traits[level];
}

} // namespace

FigureTableOfContentsPopoverController::FigureTableOfContentsPopoverController()
    : InspectorPopoverController(QStringLiteral("FigureTableOfContentsPopoverController"))
{
}

FigureTableOfContentsPopoverController::~FigureTableOfContentsPopoverController() = default;

QWidget* FigureTableOfContentsPopoverController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("FigureTableOfContentsPopover"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    for (int level = 0; level < 3; ++level) {
        const LevelTraits& traits = traitsOf(level);
        auto* checkbox = new QCheckBox(platform::localizedString(traits.checkboxTitle), view);
        checkbox->setObjectName(QLatin1String(traits.checkboxName));
        figurepopover::connectAction(checkbox, this, traits.checkboxAction);
        grid->addWidget(checkbox, level, 0);
        auto* popUp = new QComboBox(view);
        popUp->setObjectName(QLatin1String(traits.popUpName));
        // Items start at 1, so index i stands for level i + 1; the code that shows and takes
        // levels relies on this offset.
        for (int offered = 1; offered <= kOfferedLevels; ++offered)
            popUp->addItem(QString::number(offered));
        // Connected after the items are added, since the first item added changes the current
        // index.
        figurepopover::connectAction(popUp, this, traits.popUpAction);
        grid->addWidget(popUp, level, 1);
        m_levels[level] = {checkbox, popUp};
    }
    grid->setColumnStretch(2, 1);
    layout->addLayout(grid);

    m_regenerateButton = new QPushButton(platform::localizedString("Regenerate"), view);
    m_regenerateButton->setObjectName(QStringLiteral("regenerateButton"));
    m_regenerateButton->setToolTip(
        platform::localizedString("Build the table of contents again from the project's organizer"));
    figurepopover::connectAction(m_regenerateButton, this, "regenerate:");
    layout->addWidget(m_regenerateButton, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return view;
}

// Built anew for each use, so an action works on the objects filtered at that time. Figures that
// are not collections are dropped; the kind of content is not tested again here.
std::vector<std::shared_ptr<TXCollectionFigure>> FigureTableOfContentsPopoverController::tablesOfContents() const
{
    std::vector<std::shared_ptr<TXCollectionFigure>> tables;
    for (const auto& figure : figurepopover::figuresOf(filteredObjects()))
        if (auto collection = std::dynamic_pointer_cast<TXCollectionFigure>(figure))
            tables.push_back(std::move(collection));
    return tables;
}

void FigureTableOfContentsPopoverController::refresh()
{
    view();
    const auto tables = tablesOfContents();
    // One combiner for each setting, so the tables can agree on one level and differ on another.
    project::InfoFieldCombiner<int> values[3];
    for (const auto& table : tables) {
        for (int level = 0; level < 3; ++level)
            values[level].offerMade([&] { return ((*table).*traitsOf(level).get)(); });
        // Once all three settings are mixed, further tables cannot change what is shown.
        if (values[0].isMixed() && values[1].isMixed() && values[2].isMixed())
            break;
    }
    for (int level = 0; level < 3; ++level) {
        const LevelControls& controls = m_levels[level];
        const project::InfoFieldCombiner<int>& value = values[level];
        controls.checkbox->setEnabled(!tables.empty());
        const int shown = value.shown(0, 0);
        // Any level from 1 up shows as on, even one too high for the pop-up to offer.
        figurepopover::setCheckState(controls.checkbox, value.isMixed(), shown >= 1);
        // Selecting an item in code would otherwise be announced as a change of the pop-up.
        const QSignalBlocker quiet(controls.popUp);
        // A level beyond the offered items shows none.
        controls.popUp->setCurrentIndex(!value.isMixed() && shown >= 1 && shown <= kOfferedLevels ? shown - 1 : -1);
        // A shared level of 4 selects index 3, and a shared 0 leaves the pop-up empty and
        // disabled. Mixed levels leave it empty but enabled, so that one choice can set all tables
        // alike.
        controls.popUp->setEnabled(value.isMixed() || shown >= 1);
    }
    m_regenerateButton->setEnabled(!tables.empty());
}

// Ticking the box writes a starting level to every table and clearing it writes 0; levels the
// tables had before are overwritten.
void FigureTableOfContentsPopoverController::takeLevelFrom(Level which, QObject* sender)
{
    const auto tables = tablesOfContents();
    if (tables.empty())
        return;
    const int level = int(which);
    const LevelTraits& traits = traitsOf(level);
    auto* checkbox = qobject_cast<QCheckBox*>(sender);
    int target = 0;
    // Only a full check switches the setting on. A partly checked box, or a sender that is no
    // checkbox, keeps the target at 0.
    if (checkbox && checkbox->checkState() == Qt::Checked) {
        const qint64 stored =
            platform::UserDefaults::standardUserDefaults().integerForKeyWithDefault(*traits.defaultsKey, 0);
        // A stored level below 1 would leave the box on with the level off.
        target = stored >= 1 ? int(qMin<qint64>(stored, 1000)) : traits.builtInLevel;
    }
    // All tables change inside one step, so a single undo takes back the whole edit.
    canvas::asOneStep(undoManager(), traits.undoName, [&] {
        for (const auto& table : tables)
            ((*table).*traits.set)(target);
    });
    // The pop-up has to follow the box: this selects the new level and enables it, or empties and
    // disables it.
    refresh();
}

void FigureTableOfContentsPopoverController::takeLevelValueFrom(Level which, QObject* sender)
{
    const auto tables = tablesOfContents();
    auto* popUp = qobject_cast<QComboBox*>(sender);
    // Index -1 means no item is selected, as with mixed levels, and it must not be turned into
    // level 0, which would switch the setting off.
    if (tables.empty() || !popUp || popUp->currentIndex() < 0)
        return;
    const LevelTraits& traits = traitsOf(int(which));
    const int target = popUp->currentIndex() + 1;
    // The text-only setting passes its undo name here; the other two pass null.
    canvas::asOneStep(undoManager(), traits.popUpNamesStep ? traits.undoName : nullptr, [&] {
        for (const auto& table : tables)
            ((*table).*traits.set)(target);
    });
    refresh();
}

// An action carries just its sender, so each setting needs a method of its own to supply the
// level. The five methods after this one do the same.
void FigureTableOfContentsPopoverController::takeTextOnlyAtLevelFrom(QObject* sender)
{
    takeLevelFrom(Level::TextOnly, sender);
}

void FigureTableOfContentsPopoverController::takeCollapseAtLevelFrom(QObject* sender)
{
    takeLevelFrom(Level::Collapse, sender);
}

void FigureTableOfContentsPopoverController::takeStopAtLevelFrom(QObject* sender)
{
    takeLevelFrom(Level::Stop, sender);
}

void FigureTableOfContentsPopoverController::takeTextOnlyAtLevelValueFrom(QObject* sender)
{
    takeLevelValueFrom(Level::TextOnly, sender);
}

void FigureTableOfContentsPopoverController::takeCollapseAtLevelValueFrom(QObject* sender)
{
    takeLevelValueFrom(Level::Collapse, sender);
}

void FigureTableOfContentsPopoverController::takeStopAtLevelValueFrom(QObject* sender)
{
    takeLevelValueFrom(Level::Stop, sender);
}

void FigureTableOfContentsPopoverController::regenerate(QObject*)
{
    // The loop runs over a separate list of shared pointers, which keeps each table alive while
    // its content is being rebuilt.
    for (const auto& table : tablesOfContents())
        table->refreshDynamicContent();
}

} // namespace inspector
