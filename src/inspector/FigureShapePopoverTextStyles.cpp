// The paragraph and character style rows of the Figure popover's Text tab:
// which styles the selection uses, applying and clearing them, and the
// commands of the rows' actions menus and update buttons.
#include "inspector/FigureShapePopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "inspector/TextStylesExchange.h"

#include "canvas/commands/NamedUndoStep.h"
#include "canvas/commands/TextStyleApplication.h"
#include "canvas/commands/TextStyleAttributes.h"
#include "controls/text/HVTextView.h"
#include "controls/text/TXPlainTitlePopUpButtonCell.h"
#include "hvcore/Alerts.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXTextStyleRanges.h"
#include "tavlocore/styles/TXTextStylesManager.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QUuid>

namespace inspector {

using namespace tavlocore;
using K = TXTextAttributeKey;

namespace {

// Only a real string counts. QVariant would turn a number such as 5 into "5", which could then
// pass for a style's uuid; here it gives an empty string, which the callers take as no style.
QString stringOfItemData(const QVariant& data)
{
    return data.typeId() == QMetaType::QString ? data.toString() : QString();
}

// A missing style and a style without a name both read as "Untitled", so a menu title has
// something between its quotes.
QString nameOrUntitled(const TXTextStyleDefinitionPointer& style)
{
    const QString name = style ? style->name() : QString();
    return name.isEmpty() ? platform::localizedString("Untitled") : name;
}

// Upper case without braces. Style uuids are compared as plain strings in this code, so the letter
// case matters.
QString newStyleUUID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

// What a text view shows edited, with the figure whose defaults it rests on.
canvas::TextStyleEdit editOf(const FigureTextObject& object, platform::UndoManager* undo)
{
    // Without a figure the text view is used unchecked, so the object must have one of the two.
    // Callers that only read pass a null undo manager.
    canvas::TextStyleEdit edit;
    edit.editor = object.textView;
    edit.undo = undo;
    // The scale must be set before figureDefaults, because edit.scaled() is called on this same
    // edit. A scale of zero or less is replaced by 1.0.
    edit.scale = object.scale > 0 ? object.scale : 1.0;
    // The figure's defaults are scaled to match the text in the view. Typing attributes come from
    // the view itself, so they are taken as they are.
    edit.figureDefaults = object.figure ? edit.scaled(object.figure->defaultActiveTextAttributes())
                                        : object.textView->typingAttributes();
    return edit;
}

// A figure's own defaults, for its stored text.
TXTextAttributes figureDefaultsOf(const TXAssetFigure& figure)
{
    // Not scaled, unlike the defaults in editOf: stored text and the style's attributes are
    // combined at their own size.
    return figure.defaultActiveTextAttributes();
}

// Clamps the start first and then the length to what is left. In a text of 10 characters, {8, 5}
// becomes {8, 2} and {12, 3} becomes {10, 0}.
TXTextRange cutToText(TXTextRange range, int length)
{
    const int location = qBound(0, range.location, length);
    return TXTextRange{location, qBound(0, range.length, length - location)};
}

// A selection's location kept inside the text: at or past the end, the last character.
TXTextRange rangeInsideText(TXTextRange range, int length)
{
    // Only the start moves, not the length: in a text of 10 characters, {10, 0} becomes {9, 0}. An
    // empty text gives 0, which is no valid index, so callers deal with empty text first.
    if (range.location >= length)
        range.location = qMax(0, length - 1);
    return range;
}

// Calls body for the paragraphs in the range that hold characters, until body returns true. The
// skipped ones have no character whose attributes could be read, so body may look at
// paragraph.location. Callers that change text over several paragraphs walk an untouched copy, so
// that the enumeration doesn't run over a text being rewritten.
template <class Body>
void forEachParagraphWithCharacters(const TXAttributedString& text, TXTextRange range, Body&& body)
{
    TXTextStyle::enumerateParagraphRangesInAttributedStringRangeUsingBlock(text, range, [&](TXTextRange paragraph,
                                                                                          bool& stop) {
        if (paragraph.length > 0 && paragraph.location < text.length())
            stop = body(paragraph);
    });
}

// An unknown uuid, or none, falls back to the first item. A pop-up without items gets index -1.
void selectItemWithData(QComboBox* popUp, const std::optional<QString>& uuid)
{
    const int index = uuid ? popUp->findData(*uuid) : -1;
    popUp->setCurrentIndex(index >= 0 ? index : (popUp->count() > 0 ? 0 : -1));
}

// The uuid is stored as the item's data, which is where chosenStyleUUID and the selected…StyleUUID
// methods read it back. Clearing and filling move the current index, so refreshTextStyles blocks
// the pop-up's signals around this.
void fillTextStylePopUp(QComboBox* popUp, const QList<TXTextStyleMenuEntry>& entries)
{
    popUp->clear();
    for (const TXTextStyleMenuEntry& entry : entries)
        popUp->addItem(entry.title, entry.uuid);
}

// Adds, when the menu is built, an item sending the action to the target.
std::function<void(QMenu*)> addsMenuItem(QObject* target, const QString& title, const char* action)
{
    // The title is copied, but target and action are kept as bare pointers until the menu is
    // built. The callers here pass string literals as the action, which live long enough.
    return [target, title, action](QMenu* into) {
        platform::addItemWithTitleActionTarget(into, title, QLatin1String(action), target);
    };
}

// The group's items, each group parted from the next by one separator.
void addGroups(QMenu* menu, const std::vector<std::vector<std::function<void(QMenu*)>>>& groups)
{
    // Set only after a group that had items, so empty groups leave no double, leading or trailing
    // separator: A, empty, B gives A, separator, B. Adding the items through functions lets a
    // group be known as empty before its separator is placed.
    bool anyBefore = false;
    for (const auto& group : groups) {
        if (group.empty())
            continue;
        if (anyBefore)
            platform::addSeparatorItem(menu);
        for (const auto& add : group)
            add(menu);
        anyBefore = true;
    }
}

} // namespace

// Null when there is no project. Callers treat that as having no styles to offer and check it
// before use.
std::shared_ptr<TXTextStylesManager> FigureShapePopoverController::textStylesManager() const
{
    const auto project = this->project();
    return project ? project->textStylesManager() : nullptr;
}

QWidget* FigureShapePopoverController::makeTextStyleRows(QWidget* tab)
{
    auto* rows = new QWidget(tab);
    rows->setObjectName(QStringLiteral("textStyleRows"));
    auto* grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 0, 0, 0);
    // Makes one row of label, pop-up, actions button and update button. The controls are handed
    // back through plain pointers, which are copied to the members once both rows are built.
    const auto makeRow = [&](int row, const char* label, const char* popUpName, const char* takeAction,
                             const char* actionsName, const char* showAction, const char* actionsToolTip,
                             const char* updateName, const char* updateAction, QComboBox*& popUp,
                             QPushButton*& actions, QPushButton*& update) {
        popUp = new QComboBox(rows);
        popUp->setObjectName(QLatin1String(popUpName));
        figurepopover::connectAction(popUp, this, takeAction);
        actions = new QPushButton(QStringLiteral("\u2026"), rows);
        actions->setObjectName(QLatin1String(actionsName));
        actions->setToolTip(platform::localizedString(actionsToolTip));
        // The width follows the button's own height, which keeps a one-character button nearly
        // square in whatever font is used.
        actions->setFixedWidth(actions->sizeHint().height() + 8);
        figurepopover::connectAction(actions, this, showAction);
        update = new QPushButton(QStringLiteral("\u21bb"), rows);
        update->setObjectName(QLatin1String(updateName));
        // Starts disabled; refreshTextStyles enables it once the selection departs from its style.
        update->setEnabled(false);
        update->setFixedWidth(update->sizeHint().height() + 8);
        figurepopover::connectAction(update, this, updateAction);
        grid->addWidget(new QLabel(platform::localizedString(label), rows), row, 0);
        grid->addWidget(popUp, row, 1);
        grid->addWidget(actions, row, 2);
        grid->addWidget(update, row, 3);
    };
    QComboBox* paragraphPopUp = nullptr;
    QPushButton* paragraphActions = nullptr;
    QPushButton* paragraphUpdate = nullptr;
    makeRow(0, "Paragraph:", "paragraphStylePopUp", "takeParagraphStyleFrom:", "paragraphStyleActionsButton",
            "showParagraphStyleActionsMenu:", "Paragraph Style Actions", "paragraphStyleUpdateButton",
            "updateParagraphStyleFromSelection:", paragraphPopUp, paragraphActions, paragraphUpdate);
    QComboBox* characterPopUp = nullptr;
    QPushButton* characterActions = nullptr;
    QPushButton* characterUpdate = nullptr;
    makeRow(1, "Character:", "characterStylePopUp", "takeCharacterStyleFrom:", "characterStyleActionsButton",
            "showCharacterStyleActionsMenu:", "Character Style Actions", "characterStyleUpdateButton",
            "updateCharacterStyleFromSelection:", characterPopUp, characterActions, characterUpdate);
    grid->setColumnStretch(1, 1);
    // refreshTextStyles tests only this member to see whether the rows exist, so it has to be set
    // together with the others.
    m_paragraphStylePopUp = paragraphPopUp;
    m_paragraphStyleActionsButton = paragraphActions;
    m_paragraphStyleUpdateButton = paragraphUpdate;
    m_characterStylePopUp = characterPopUp;
    m_characterStyleActionsButton = characterActions;
    m_characterStyleUpdateButton = characterUpdate;
    // The titles are drawn in the pop-ups' own font, like the tab's other controls.
    m_paragraphStylePopUpCell = new controls::TXPlainTitlePopUpButtonCell(m_paragraphStylePopUp);
    // The paragraph cell is kept in a member because each refresh with rows hands it the default
    // style's uuid. The character cell needs nothing later, so a local pointer is enough.
    m_paragraphStylePopUpCell->setFont(m_paragraphStylePopUp->font());
    m_paragraphStylePopUpCell->installInPopUpButton(m_paragraphStylePopUp);
    auto* characterCell = new controls::TXPlainTitlePopUpButtonCell(m_characterStylePopUp);
    characterCell->setFont(m_characterStylePopUp->font());
    characterCell->installInPopUpButton(m_characterStylePopUp);
    return rows;
}

// Refresh

void FigureShapePopoverController::refreshTextStyles()
{
    // The count goes up and textStylesRefreshed is emitted on every path, including the early
    // returns, so a listener hears of each call once. Keep this true when adding a return.
    ++m_textStylesRefreshCount;
    if (!m_paragraphStylePopUp) {
        emit textStylesRefreshed();
        return;
    }
    const auto manager = textStylesManager();
    const bool enabled = manager && !m_textObjects.empty();
    for (QWidget* control : std::initializer_list<QWidget*>{m_paragraphStylePopUp, m_paragraphStyleActionsButton,
                                                             m_characterStylePopUp, m_characterStyleActionsButton})
        control->setEnabled(enabled);
    // An empty uuid tells the cell that there is no default style.
    m_paragraphStylePopUpCell->setRepresentedObject(manager ? manager->defaultParagraphStyleUUID() : QString());
    // Both blockers last to the end of the function. Refilling a pop-up changes its current item,
    // which could otherwise come back through a take method and apply a style to the text.
    const QSignalBlocker quietParagraph(m_paragraphStylePopUp);
    const QSignalBlocker quietCharacter(m_characterStylePopUp);
    if (!manager) {
        m_paragraphStylePopUp->clear();
        m_characterStylePopUp->clear();
        m_paragraphStyleUpdateButton->setEnabled(false);
        m_characterStyleUpdateButton->setEnabled(false);
        emit textStylesRefreshed();
        return;
    }

    // Holds the manager by reference, so it must not be kept beyond this call.
    const TXParagraphStyleAttributesLookup lookup = [&manager](const QString& uuid) {
        return manager->paragraphStyleAttributesForUUID(uuid);
    };
    TXTextStyleUsage usage;
    // A text view is read through its selection only when it is the sole object or has no figure.
    // With two figures selected and one being edited, both are read from their stored text, so
    // they are judged alike.
    const bool single = m_textObjects.size() == 1;
    for (const FigureTextObject& object : m_textObjects) {
        if (object.textView && (single || !object.figure)) {
            addTextStylesOfTextView(*object.textView, editOf(object, nullptr).figureDefaults, lookup, usage);
        } else if (object.figure) {
            addTextStylesOfStoredText(object.figure->activeText(), object.figure->activeTextAttributes(),
                                      figureDefaultsOf(*object.figure), lookup, usage);
        }
    }
    // These four members outlive the refresh: the actions menus read them later, so they are as
    // current as the last refresh. A present but empty uuid is not a style, so later tests ask for
    // a value that is also not empty.
    m_currentParagraphStyleUUID = usage.onlyParagraphStyleUUID();
    m_currentCharacterStyleUUID = usage.onlyCharacterStyleUUID();
    m_paragraphSelectionHasOverrides = usage.paragraphHasOverrides;
    m_characterSelectionHasOverrides = usage.characterHasOverrides;

    fillTextStylePopUp(m_paragraphStylePopUp, manager->paragraphStyleMenuEntriesSelectedUUIDMixedUUIDs(
                                              m_currentParagraphStyleUUID.value_or(QString()),
                                              usage.mixedParagraphStyleUUIDs()));
    fillTextStylePopUp(m_characterStylePopUp, manager->characterStyleMenuEntriesSelectedUUIDMixedUUIDs(
                                              m_currentCharacterStyleUUID.value_or(QString()),
                                              usage.mixedCharacterStyleUUIDs()));
    // When no single style is shared, the pop-up shows one of those in use. A QSet has no fixed
    // order, so which one it is must not be relied on.
    const auto shown = [](const std::optional<QString>& current, const QSet<QString>& used) -> std::optional<QString> {
        if (current)
            return current;
        if (!used.isEmpty())
            return *used.begin();
        return std::nullopt;
    };
    selectItemWithData(m_paragraphStylePopUp, shown(m_currentParagraphStyleUUID, usage.paragraphStyleUUIDs));
    selectItemWithData(m_characterStylePopUp, shown(m_currentCharacterStyleUUID, usage.characterStyleUUIDs));

    // A style can be updated only if the selection departs from it and shares that one style. A
    // button that can't update loses its tooltip, so no former style's name is left on it.
    const auto refreshUpdateButton = [](QPushButton* button, bool overrides, const std::optional<QString>& current,
                                        const TXTextStyleDefinitionPointer& style, const char* toolTipFormat) {
        const bool canUpdate = overrides && current && !current->isEmpty();
        button->setEnabled(canUpdate);
        if (!canUpdate)
            button->setToolTip(QString());
        else if (style && !style->name().isEmpty())
            button->setToolTip(platform::localizedString(toolTipFormat).arg(style->name()));
    };
    refreshUpdateButton(m_paragraphStyleUpdateButton, m_paragraphSelectionHasOverrides, m_currentParagraphStyleUUID,
                        m_currentParagraphStyleUUID ? manager->paragraphStyleForUUID(*m_currentParagraphStyleUUID)
                                                    : nullptr,
                        "Update \"%1\" Paragraph Style");
    refreshUpdateButton(m_characterStyleUpdateButton, m_characterSelectionHasOverrides, m_currentCharacterStyleUUID,
                        m_currentCharacterStyleUUID ? manager->characterStyleForUUID(*m_currentCharacterStyleUUID)
                                                    : nullptr,
                        "Update \"%1\" Character Style");
    emit textStylesRefreshed();
}

// What the pop-up shows, which for a mixed selection is just one of the styles in use.
// m_currentParagraphStyleUUID, in contrast, holds the style that the whole selection shares.
QString FigureShapePopoverController::selectedParagraphStyleUUID() const
{
    return m_paragraphStylePopUp ? stringOfItemData(m_paragraphStylePopUp->currentData()) : QString();
}

// Differs from m_currentCharacterStyleUUID in the same way as the paragraph pair above.
QString FigureShapePopoverController::selectedCharacterStyleUUID() const
{
    return m_characterStylePopUp ? stringOfItemData(m_characterStylePopUp->currentData()) : QString();
}

// Applying

namespace {

// The item the sender chose: a menu item, a pop-up's selected item, else the row's pop-up's.
QString chosenStyleUUID(QObject* sender, QComboBox* rowPopUp)
{
    // A menu item decides alone: if it carries no string the result is empty, with no fallback to
    // the pop-up.
    if (const auto* item = qobject_cast<const platform::MenuItem*>(sender))
        return stringOfItemData(item->representedObject());
    // A pop-up without a current item doesn't count as a choice, and the row's own pop-up is asked
    // in its place.
    if (const auto* popUp = qobject_cast<const QComboBox*>(sender); popUp && popUp->currentIndex() >= 0)
        return stringOfItemData(popUp->currentData());
    return rowPopUp ? stringOfItemData(rowPopUp->currentData()) : QString();
}

} // namespace

// Applies the chosen style to all text objects, or clears their style, as one step. Clearing needs
// no attributes and so also works without a manager.
void FigureShapePopoverController::takeParagraphStyleFrom(QObject* sender)
{
    if (m_textObjects.empty())
        return;
    const auto manager = textStylesManager();
    canvas::TextStyleChoice choice;
    choice.uuid = chosenStyleUUID(sender, m_paragraphStylePopUp);
    if (!choice.clears() && manager)
        choice.attributes = manager->paragraphStyleAttributesForUUID(choice.uuid);
    // Copied because refreshText, or a refresh set off by a change, may rebuild m_textObjects
    // during the loop.
    const std::vector<FigureTextObject> objects = m_textObjects;
    canvas::asOneStep(undoManager(), choice.clears() ? "Clear Paragraph Style" : "Apply Paragraph Style", [&] {
        for (const FigureTextObject& object : objects) {
            // Text being edited is changed in its view, so that the user's open edit shows the
            // style. Only an object without a view is changed through its figure.
            if (object.textView)
                canvas::applyParagraphStyleToEdit(choice, editOf(object, undoManager()));
            else if (object.figure)
                canvas::applyParagraphStyleToFigure(choice, *object.figure);
        }
        // Called once after the whole loop, so the popover is rebuilt from the finished texts.
        refreshText();
    });
}

// Follows takeParagraphStyleFrom, but needs a manager even for clearing, since both apply
// functions take one by reference.
void FigureShapePopoverController::takeCharacterStyleFrom(QObject* sender)
{
    const auto manager = textStylesManager();
    if (m_textObjects.empty() || !manager)
        return;
    canvas::TextStyleChoice choice;
    choice.uuid = chosenStyleUUID(sender, m_characterStylePopUp);
    if (!choice.clears())
        choice.attributes = manager->characterStyleAttributesForUUID(choice.uuid);
    const std::vector<FigureTextObject> objects = m_textObjects;
    canvas::asOneStep(undoManager(), choice.clears() ? "Clear Character Style" : "Apply Character Style", [&] {
        for (const FigureTextObject& object : objects) {
            if (object.textView)
                canvas::applyCharacterStyleToEdit(choice, *manager, editOf(object, undoManager()));
            else if (object.figure)
                canvas::applyCharacterStyleToFigure(choice, *manager, *object.figure);
        }
        refreshText();
    });
}

// Actions menus

QMenu* FigureShapePopoverController::makeParagraphStyleActionsMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("paragraphStyleActionsMenu"));
    const auto manager = textStylesManager();
    // selected is the style the pop-up shows, and current tells whether the whole selection shares
    // one real style. Rename, delete and export need only the first; setting the default needs
    // both.
    const QString selected = selectedParagraphStyleUUID();
    const bool current = m_currentParagraphStyleUUID && !m_currentParagraphStyleUUID->isEmpty();
    const QString defaultUUID = manager ? manager->defaultParagraphStyleUUID() : QString();
    const auto item = [this](const QString& title, const char* action) { return addsMenuItem(this, title, action); };
    std::vector<std::vector<std::function<void(QMenu*)>>> groups(5);
    if (!m_textObjects.empty())
        groups[0].push_back(item(platform::localizedString("New Paragraph Style..."), "createParagraphStyle:"));
    if (manager && !selected.isEmpty() && current) {
        const QString name = nameOrUntitled(manager->paragraphStyleForUUID(selected));
        const bool isDefault = selected == defaultUUID;
        // Written out instead of using item() because the menu item must be adjusted after it is
        // made. Name and flag are captured by value, as the function runs later in addGroups.
        groups[1].push_back([this, name, isDefault](QMenu* into) {
            platform::MenuItem* setDefault = platform::addItemWithTitleActionTarget(
                into, platform::localizedString("Set \"%1\" as Default Paragraph Style").arg(name),
                QStringLiteral("setDefaultParagraphStyleFromMenu:"), this);
            // The present default is shown checked and can't be chosen again. validateMenuItem has
            // to leave this disabled state alone.
            if (isDefault) {
                setDefault->setState(1);
                setDefault->setEnabled(false);
            }
        });
    }
    // Depends only on a default being set, not on the selection, and names that default style,
    // which may differ from the one in the pop-up.
    if (manager && !defaultUUID.isEmpty())
        groups[1].push_back(item(platform::localizedString("Clear Default Paragraph Style (%1)")
                                     .arg(nameOrUntitled(manager->paragraphStyleForUUID(defaultUUID))),
                                 "clearDefaultParagraphStyleFromMenu:"));
    // Clearing overrides makes sense only against one shared style, and only when the text departs
    // from it.
    if (current && m_paragraphSelectionHasOverrides)
        groups[2].push_back(item(platform::localizedString("Clear Override"), "clearParagraphStyleOverrides:"));
    if (!selected.isEmpty()) {
        groups[3].push_back(item(platform::localizedString("Rename Style..."), "renameParagraphStyle:"));
        groups[3].push_back(item(platform::localizedString("Delete Style..."), "deleteParagraphStyle:"));
        groups[4].push_back(item(platform::localizedString("Export Selected Paragraph Style to Global Text Styles"),
                                 "exportSelectedParagraphStyleToGlobal:"));
    }
    if (manager && !manager->paragraphStyles().empty())
        groups[4].push_back(item(platform::localizedString("Export All Paragraph Styles to Global Text Styles"),
                                 "exportAllParagraphStylesToGlobal:"));
    // Asked anew whenever the menu is built, so the item comes and goes with what there is to
    // import.
    if (TextStylesExchange(project()).canImport())
        groups[4].push_back(item(platform::localizedString("Import Paragraph Styles From Global Text Styles"),
                                 "importParagraphStylesFromGlobal:"));
    addGroups(menu, groups);
    return menu;
}

// Like the paragraph menu but without a default style, so there are four groups and the indices
// after the first are one lower.
QMenu* FigureShapePopoverController::makeCharacterStyleActionsMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("characterStyleActionsMenu"));
    const auto manager = textStylesManager();
    const QString selected = selectedCharacterStyleUUID();
    const bool current = m_currentCharacterStyleUUID && !m_currentCharacterStyleUUID->isEmpty();
    const auto item = [this](const QString& title, const char* action) { return addsMenuItem(this, title, action); };
    std::vector<std::vector<std::function<void(QMenu*)>>> groups(4);
    if (!m_textObjects.empty())
        groups[0].push_back(item(platform::localizedString("New Character Style..."), "createCharacterStyle:"));
    if (current && m_characterSelectionHasOverrides)
        groups[1].push_back(item(platform::localizedString("Clear Override"), "clearCharacterStyleOverrides:"));
    if (!selected.isEmpty()) {
        groups[2].push_back(item(platform::localizedString("Rename Style..."), "renameCharacterStyle:"));
        groups[2].push_back(item(platform::localizedString("Delete Style..."), "deleteCharacterStyle:"));
        groups[3].push_back(item(platform::localizedString("Export Selected Character Style to Global Text Styles"),
                                 "exportSelectedCharacterStyleToGlobal:"));
    }
    if (manager && !manager->characterStyles().empty())
        groups[3].push_back(item(platform::localizedString("Export All Character Styles to Global Text Styles"),
                                 "exportAllCharacterStylesToGlobal:"));
    if (TextStylesExchange(project()).canImport())
        groups[3].push_back(item(platform::localizedString("Import Character Styles From Global Text Styles"),
                                 "importCharacterStylesFromGlobal:"));
    addGroups(menu, groups);
    return menu;
}

// The two actions menus settle their items' enabled state while being built, so that state is
// returned unchanged; items of other menus, and a null item, go to the base class. The menus are
// known by object name, so the names here must match those set in the make methods.
bool FigureShapePopoverController::validateMenuItem(platform::MenuItem* item)
{
    const QMenu* menu = item ? qobject_cast<const QMenu*>(item->parent()) : nullptr;
    if (menu && (menu->objectName() == QLatin1String("paragraphStyleActionsMenu")
                 || menu->objectName() == QLatin1String("characterStyleActionsMenu")))
        return item->isEnabled();
    return InspectorPopoverController::validateMenuItem(item);
}

void FigureShapePopoverController::showParagraphStyleActionsMenu(QObject*)
{
    // popup() returns at once, so the menu lives on the heap and deletes itself after hiding.
    // Building it per press also means that it reflects the current selection.
    QMenu* menu = makeParagraphStyleActionsMenu(m_paragraphStyleActionsButton);
    // Built for this press only; its chosen item has run by the time it goes.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    // Opens with its corner at the button's lower left.
    menu->popup(m_paragraphStyleActionsButton->mapToGlobal(QPoint(0, m_paragraphStyleActionsButton->height())));
}

void FigureShapePopoverController::showCharacterStyleActionsMenu(QObject*)
{
    // Handled as in showParagraphStyleActionsMenu: a new menu per press, which removes itself
    // after hiding.
    QMenu* menu = makeCharacterStyleActionsMenu(m_characterStyleActionsButton);
    // Built for this press only; its chosen item has run by the time it goes.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    menu->popup(m_characterStyleActionsButton->mapToGlobal(QPoint(0, m_characterStyleActionsButton->height())));
}

// Default paragraph style: the manager records each change as its own step.

void FigureShapePopoverController::setDefaultParagraphStyleFromMenu(QObject*)
{
    const auto manager = textStylesManager();
    // Read from the pop-up when the item is chosen; the menu item itself carries no uuid.
    const QString selected = selectedParagraphStyleUUID();
    if (!manager || selected.isEmpty())
        return;
    manager->setDefaultParagraphStyleUUID(selected);
    // Refreshes the style rows only, as this method doesn't touch the text objects.
    refreshTextStyles();
}

void FigureShapePopoverController::clearDefaultParagraphStyleFromMenu(QObject*)
{
    const auto manager = textStylesManager();
    // With no default set there is nothing to clear, so the manager isn't asked to make a change.
    if (!manager || manager->defaultParagraphStyleUUID().isEmpty())
        return;
    // An empty uuid is how the manager is told to have no default.
    manager->setDefaultParagraphStyleUUID(QString());
    refreshTextStyles();
}

// Update from the selection

void FigureShapePopoverController::updateParagraphStyleFromSelection(QObject*)
{
    const auto manager = textStylesManager();
    const QString selected = selectedParagraphStyleUUID();
    const TXParagraphStylePointer style = manager && !selected.isEmpty() ? manager->paragraphStyleForUUID(selected)
                                                                         : nullptr;
    if (!style)
        return;
    // A copy: the manager's change notice refreshes the popover, which rebuilds its list.
    const std::vector<FigureTextObject> objects = m_textObjects;
    // A text view without a figure wins. Failing that, a sole object being edited is used. In
    // other cases source stays null and the stored texts are searched further down.
    const FigureTextObject* source = nullptr;
    for (const FigureTextObject& object : objects) {
        if (object.textView && !object.figure) {
            source = &object;
            break;
        }
    }
    if (!source && objects.size() == 1 && objects.front().textView)
        source = &objects.front();

    if (source) {
        const canvas::TextStyleEdit edit = editOf(*source, undoManager());
        const TXAttributedString text = edit.editor->attributedString();
        // An empty text has no paragraph to take the look from, so the style stays as it is.
        if (text.isEmpty())
            return;
        // With the insertion point after the last character, the range starts at that character,
        // so it still lies in a paragraph.
        const TXTextRange range = rangeInsideText(edit.editor->selectedRange(), text.length());
        // With only an insertion point, the look comes from the typing attributes. The manager
        // wants a text and a range, so they are put on a single space with the range {0, 1}.
        if (range.length > 0)
            manager->updateParagraphStyleFromTextRange(style, text, range);
        else
            manager->updateParagraphStyleFromTextRange(
                style, TXAttributedString(QStringLiteral(" "), edit.editor->typingAttributes()), TXTextRange{0, 1});
        // This may restyle the edited text, so the text is read again below and the copy taken
        // earlier is not reused.
        manager->refreshParagraphStyleUUID(selected);
        // The source paragraph loses what now belongs to the style.
        TXAttributedString changed = edit.editor->attributedString();
        TXTextRange touched;
        // Returning true stops after the first paragraph: even when the selection spans several,
        // only that one is put back on the style here.
        forEachParagraphWithCharacters(changed, range, [&](TXTextRange paragraph) {
            TXTextStyle::reapplyParagraphStyleUUIDParagraphStyleAttributesToParagraphRangeInTextFigureDefaults(
                selected, edit.scaled(TXOptionalTextAttributes(style->attributes())), paragraph, changed,
                edit.figureDefaults);
            touched = paragraph;
            return true;
        });
        // A touched range without length means that no paragraph with characters was found, and
        // the view is left alone.
        if (touched.length > 0)
            edit.replaceParagraphs(changed, touched);
        refreshText();
        return;
    }

    // Walks the figures in order and uses the first paragraph that has this style and departs from
    // it. If none does, neither the style nor any text changes.
    for (const FigureTextObject& object : objects) {
        if (!object.figure || object.figure->activeText().isEmpty())
            continue;
        const TXAttributedString text = object.figure->activeText();
        const TXTextAttributes defaults = figureDefaultsOf(*object.figure);
        const TXOptionalTextAttributes attributes = style->attributes();
        TXTextRange found{0, 0};
        bool isFound = false;
        forEachParagraphWithCharacters(text, TXTextRange{0, text.length()}, [&](TXTextRange paragraph) {
            // Paragraphs with another style say nothing about this one and are passed over.
            if (text.attributesAtIndex(paragraph.location).paragraphStyleUUID() != selected)
                return false;
            // Three ways to depart from the style: override keys recorded in the text, paragraph
            // values that differ, or a character difference that is uniform over the paragraph.
            // The first test is the cheapest to satisfy, and the others run only if it fails.
            isFound = !TXTextStyle::paragraphOverrideKeysAtIndexInText(paragraph.location, text).isEmpty()
                || rangeHasParagraphOverrides(text, paragraph, defaults, attributes)
                || rangeHasUniformCharacterOverrides(text, paragraph, defaults, attributes);
            if (isFound)
                found = paragraph;
            return isFound;
        });
        if (!isFound)
            continue;
        manager->updateParagraphStyleFromTextRange(style, text, found);
        manager->refreshParagraphStyleUUID(selected);
        TXAttributedString changed = object.figure->activeText();
        // found was measured on the text before the manager's refresh, and changed is read after
        // it, so the range is cut to the text as it now is.
        TXTextStyle::reapplyParagraphStyleUUIDParagraphStyleAttributesToParagraphRangeInTextFigureDefaults(
            selected, TXOptionalTextAttributes(style->attributes()), cutToText(found, changed.length()), changed,
            defaults);
        object.figure->setActiveText(changed);
        refreshText();
        // One paragraph is the model for the style, so the search ends here and later figures are
        // not consulted.
        return;
    }
}

// Takes the character style's new look from the first text object only, then lets the manager
// refresh the style's uses.
void FigureShapePopoverController::updateCharacterStyleFromSelection(QObject*)
{
    const auto manager = textStylesManager();
    const QString selected = selectedCharacterStyleUUID();
    const TXCharacterStylePointer style = manager && !selected.isEmpty() ? manager->characterStyleForUUID(selected)
                                                                         : nullptr;
    if (!style || m_textObjects.empty())
        return;
    // Copied by value, since the manager's notice may rebuild m_textObjects while the object is
    // still in use.
    const FigureTextObject first = m_textObjects.front();
    if (first.textView) {
        const canvas::TextStyleEdit edit = editOf(first, undoManager());
        const TXAttributedString text = edit.editor->attributedString();
        if (text.isEmpty())
            return;
        // The range and the defaults both come from the edit, so the defaults are at the view's
        // scale, like the text they are compared with.
        manager->updateCharacterStyleFromTextRangeFigureDefaults(
            style, text, rangeInsideText(edit.editor->selectedRange(), text.length()), edit.figureDefaults);
    } else if (first.figure) {
        const TXAttributedString& text = first.figure->activeText();
        if (text.isEmpty())
            return;
        // Stored text has no selection, so all of it is the source, measured against the figure's
        // unscaled defaults.
        manager->updateCharacterStyleFromTextRangeFigureDefaults(style, text, TXTextRange{0, text.length()},
                                                                 figureDefaultsOf(*first.figure));
    }
    manager->refreshCharacterStyleUUID(selected);
    refreshText();
}

// Clear overrides

void FigureShapePopoverController::clearParagraphStyleOverrides(QObject*)
{
    const auto manager = textStylesManager();
    const QString selected = selectedParagraphStyleUUID();
    const TXParagraphStylePointer style = manager && !selected.isEmpty() ? manager->paragraphStyleForUUID(selected)
                                                                         : nullptr;
    if (!style)
        return;
    const TXOptionalTextAttributes attributes = style->attributes();
    const std::vector<FigureTextObject> objects = m_textObjects;
    canvas::asOneStep(undoManager(), "Clear Paragraph Overrides", [&] {
        for (const FigureTextObject& object : objects) {
            // A figure is taken through its stored text, even while it is edited.
            if (object.figure) {
                TXAssetFigure& figure = *object.figure;
                const TXTextAttributes defaults = figureDefaultsOf(figure);
                TXAttributedString text = figure.activeText();
                // An empty figure has no paragraph to reset, so its default attributes are
                // rewritten to the style's baseline, and text typed later starts without
                // overrides.
                if (text.isEmpty()) {
                    TXTextAttributes emptyDefaults = defaults;
                    emptyDefaults.setParagraphStyleUUID(selected);
                    // The uuid is set and the override keys removed before the baseline is worked
                    // out, because the baseline is built on these attributes.
                    emptyDefaults.remove(K::ParagraphOverrideKeys);
                    figure.setDefaultActiveTextAttributes(
                        TXTextStyle::baselineAttributesForFigureDefaultsParagraphStyleAttributesCharacterStyleAttributes(
                            emptyDefaults, attributes, std::nullopt));
                    continue;
                }
                // The walk goes over this copy while text is rewritten paragraph by paragraph.
                const TXAttributedString original = text;
                forEachParagraphWithCharacters(original, TXTextRange{0, original.length()}, [&](TXTextRange paragraph) {
                    TXTextStyle::reapplyParagraphStyleUUIDParagraphStyleAttributesToParagraphRangeInTextFigureDefaults(
                        selected, attributes, paragraph, text, defaults);
                    return false;
                });
                // Set once after the last paragraph, so the figure doesn't pass through
                // half-changed texts.
                figure.setActiveText(text);
                continue;
            }
            if (!object.textView)
                continue;
            const canvas::TextStyleEdit edit = editOf(object, undoManager());
            const TXAttributedString text = edit.editor->attributedString();
            // An empty view has only typing attributes, so the style goes there, scaled to the
            // view, in place of the defaults used for an empty figure.
            if (text.isEmpty()) {
                TXTextAttributes typing = edit.editor->typingAttributes();
                typing.setParagraphStyleUUID(selected);
                typing.remove(K::ParagraphOverrideKeys);
                canvas::applyParagraphBaselineToAttributes(&typing, edit.scaled(attributes), edit.figureDefaults);
                edit.editor->setTypingAttributes(typing);
                continue;
            }
            TXAttributedString changed = text;
            TXTextRange touched;
            forEachParagraphWithCharacters(text, edit.editor->selectedRange(), [&](TXTextRange paragraph) {
                TXTextStyle::reapplyParagraphStyleUUIDParagraphStyleAttributesToParagraphRangeInTextFigureDefaults(
                    selected, edit.scaled(attributes), paragraph, changed, edit.figureDefaults);
                // Collects the paragraphs into one span so that the view is changed by a single
                // replacement: {0, 6} and {6, 4} give {0, 10}.
                touched = canvas::unionOfRanges(touched, paragraph);
                return false;
            });
            if (touched.length > 0)
                edit.replaceParagraphs(changed, touched);
        }
        refreshText();
    });
}

// The character counterpart of clearParagraphStyleOverrides. The values text falls back to depend
// on its paragraph style as well, so that style is looked up wherever text is reverted.
void FigureShapePopoverController::clearCharacterStyleOverrides(QObject*)
{
    const auto manager = textStylesManager();
    const QString selected = selectedCharacterStyleUUID();
    const TXCharacterStylePointer style = manager && !selected.isEmpty() ? manager->characterStyleForUUID(selected)
                                                                         : nullptr;
    if (!style)
        return;
    const TXOptionalTextAttributes attributes = style->attributes();
    // The paragraph style a place rests on: its own, else the defaults'.
    const auto paragraphAttributesAt = [&manager](const TXAttributedString& text, int index,
                                                  const TXTextAttributes& defaults) {
        // An index outside the text gives no uuid instead of reading a character that isn't there,
        // and then the defaults' paragraph style is used.
        QString uuid = index >= 0 && index < text.length() ? text.attributesAtIndex(index).paragraphStyleUUID()
                                                           : QString();
        if (uuid.isEmpty())
            uuid = defaults.paragraphStyleUUID();
        return manager->paragraphStyleAttributesForUUID(uuid);
    };
    const std::vector<FigureTextObject> objects = m_textObjects;
    canvas::asOneStep(undoManager(), "Clear Character Overrides", [&] {
        for (const FigureTextObject& object : objects) {
            if (object.figure) {
                TXAssetFigure& figure = *object.figure;
                const TXTextAttributes defaults = figureDefaultsOf(figure);
                TXAttributedString text = figure.activeText();
                // As for paragraphs, an empty figure gets new defaults. Here the baseline combines
                // three layers: the figure's defaults, their paragraph style and the character
                // style.
                if (text.isEmpty()) {
                    TXTextAttributes emptyDefaults = defaults;
                    emptyDefaults.setCharacterStyleUUID(selected);
                    emptyDefaults.remove(K::CharacterOverrideKeys);
                    figure.setDefaultActiveTextAttributes(
                        TXTextStyle::baselineAttributesForFigureDefaultsParagraphStyleAttributesCharacterStyleAttributes(
                            emptyDefaults, manager->paragraphStyleAttributesForUUID(emptyDefaults.paragraphStyleUUID()),
                            attributes));
                    continue;
                }
                const TXAttributedString original = text;
                // Goes paragraph by paragraph, though the whole text is reverted, because
                // neighbouring paragraphs may rest on different paragraph styles. That style is
                // read from the untouched copy.
                forEachParagraphWithCharacters(original, TXTextRange{0, original.length()}, [&](TXTextRange paragraph) {
                    TXTextStyle::revertCharacterStyleUUIDCharacterStyleAttributesToRangeInTextFigureDefaultsParagraphStyleAttributes(
                        selected, attributes, paragraph, text, defaults,
                        paragraphAttributesAt(original, paragraph.location, defaults));
                    return false;
                });
                figure.setActiveText(text);
                continue;
            }
            if (!object.textView)
                continue;
            const canvas::TextStyleEdit edit = editOf(object, undoManager());
            const TXAttributedString text = edit.editor->attributedString();
            const TXTextRange selection = edit.editor->selectedRange();
            // The manager's attributes are unscaled, so they are brought to the view's scale
            // before they meet its text.
            const auto scaledParagraphAttributesAt = [&](int index) {
                return edit.scaled(paragraphAttributesAt(text, index, edit.figureDefaults));
            };
            TXAttributedString changed = text;
            TXTextRange touched;
            if (selection.length > 0) {
                forEachParagraphWithCharacters(text, selection, [&](TXTextRange paragraph) {
                    // Only the selected part of a paragraph is reverted. With selection {3, 10}
                    // and paragraphs {0, 8} and {8, 12}, the parts are {3, 5} and {8, 5}.
                    const int location = qMax(selection.location, paragraph.location);
                    const TXTextRange part{location, qMin(selection.end(), paragraph.end()) - location};
                    if (part.length > 0) {
                        TXTextStyle::revertCharacterStyleUUIDCharacterStyleAttributesToRangeInTextFigureDefaultsParagraphStyleAttributes(
                            selected, edit.scaled(attributes), part, changed, edit.figureDefaults,
                            scaledParagraphAttributesAt(paragraph.location));
                        // The whole paragraph is noted and not just the part, because
                        // replaceParagraphs is given paragraph ranges here.
                        touched = canvas::unionOfRanges(touched, paragraph);
                    }
                    return false;
                });
            } else {
                // With only an insertion point there is no range to revert, so the typing
                // attributes are put back on the style and the next typed character follows it.
                TXTextAttributes typing = edit.editor->typingAttributes();
                typing.setCharacterStyleUUID(selected);
                typing.remove(K::CharacterOverrideKeys);
                // -1 marks an empty text. At the end of a text of 10 characters, the insertion
                // point 10 becomes 9, the last character.
                const int index = text.isEmpty() ? -1 : qMin(selection.location, text.length() - 1);
                // The paragraph style is looked for in the typing attributes, then at the
                // neighbouring character, then in the defaults; the first uuid that isn't empty
                // wins.
                QString paragraphUUID = typing.paragraphStyleUUID();
                if (paragraphUUID.isEmpty() && index >= 0)
                    paragraphUUID = text.attributesAtIndex(index).paragraphStyleUUID();
                if (paragraphUUID.isEmpty())
                    paragraphUUID = edit.figureDefaults.paragraphStyleUUID();
                const TXTextAttributes baseline =
                    TXTextStyle::baselineAttributesForFigureDefaultsParagraphStyleAttributesCharacterStyleAttributes(
                        edit.figureDefaults, edit.scaled(manager->paragraphStyleAttributesForUUID(paragraphUUID)),
                        edit.scaled(attributes));
                // Only the keys that styles manage are taken from the baseline, so other typing
                // attributes survive.
                canvas::takeBaselineValuesForKeys(typing, baseline, TXTextStyle::managedAttributeKeys());
                edit.editor->setTypingAttributes(typing);
                // The character after the insertion point goes back to the style too.
                if (index >= 0) {
                    TXTextStyle::revertCharacterStyleUUIDCharacterStyleAttributesToRangeInTextFigureDefaultsParagraphStyleAttributes(
                        selected, edit.scaled(attributes), TXTextRange{index, 1}, changed, edit.figureDefaults,
                        scaledParagraphAttributesAt(index));
                    touched = TXTextRange{index, 1};
                }
            }
            // No touched range means that the view's text is unchanged; the typing attributes may
            // still have been set above.
            if (touched.length > 0)
                edit.replaceParagraphs(changed, touched);
        }
        refreshText();
    });
}

// New, rename, delete

QLineEdit* FigureShapePopoverController::makeStyleNameField(const QString& name)
{
    // Created without a parent; runStyleNameAlert passes it to the alert as its accessory view.
    // textEdited fires for the user's typing but not for text set by code, so the initial name
    // doesn't trigger controlTextDidChange.
    auto* field = new QLineEdit(name);
    field->setObjectName(QStringLiteral("Required"));
    field->setFixedSize(200, 24);
    connect(field, &QLineEdit::textEdited, this, [this, field] { controlTextDidChange(field); });
    return field;
}

std::optional<QString> FigureShapePopoverController::runStyleNameAlert(const char* messageText,
                                                                       const QString& informativeText,
                                                                       const char* firstButton, const QString& name)
{
    // Runs a modal alert with a name field. Any answer but the first button gives no value, while
    // a confirmed name is returned exactly as typed, so callers can tell cancelling from an empty
    // name.
    platform::Alert alert;
    alert.setMessageText(platform::localizedString(messageText));
    alert.setInformativeText(informativeText);
    const int first = alert.addButtonWithTitle(platform::localizedString(firstButton));
    const int cancel = alert.addButtonWithTitle(platform::localizedString("Cancel"));
    alert.setKeyEquivalentForButton(first, QKeySequence(Qt::Key_Return));
    alert.setKeyEquivalentForButton(cancel, QKeySequence(Qt::Key_Escape));
    // This controller is the alert's delegate and also receives the field's edits through
    // makeStyleNameField.
    alert.setDelegate(this);
    QLineEdit* field = makeStyleNameField(name);
    alert.setAccessoryView(field);
    // The focus goes to the field after it has been placed in the alert, so the user can type at
    // once.
    field->setFocus(Qt::OtherFocusReason);
    if (alert.runModal() != first)
        return std::nullopt;
    // Read here, while the alert that shows the field still exists.
    return field->text();
}

namespace {

// Where a new style takes its look from: a text and range, or attributes.
struct NewStyleSource {
    // A text with characters comes with a range and no attributes; an empty text comes with
    // attributes. With no text object at all everything stays empty, and the create methods supply
    // their own fallback.
    TXAttributedString text;
    TXTextRange range;
    std::optional<TXTextAttributes> attributes;
    // Scaled for text from a view and unscaled for stored text, so they match the text they
    // accompany.
    TXTextAttributes figureDefaults;
};

// The first object that has a text view or a figure decides, and later ones are ignored. A view
// gives its selection, stored text its full length.
NewStyleSource newStyleSourceOf(const std::vector<FigureTextObject>& objects)
{
    NewStyleSource source;
    for (const FigureTextObject& object : objects) {
        if (object.textView) {
            const canvas::TextStyleEdit edit = editOf(object, nullptr);
            source.figureDefaults = edit.figureDefaults;
            source.text = edit.editor->attributedString();
            if (source.text.isEmpty())
                source.attributes = edit.editor->typingAttributes();
            else
                source.range = rangeInsideText(edit.editor->selectedRange(), source.text.length());
            return source;
        }
        if (object.figure) {
            source.figureDefaults = figureDefaultsOf(*object.figure);
            source.text = object.figure->activeText();
            if (source.text.isEmpty())
                source.attributes = object.figure->activeTextAttributes();
            else
                source.range = TXTextRange{0, source.text.length()};
            return source;
        }
    }
    return source;
}

} // namespace

// Asks for a name, makes a style from the current text's look, then applies it to the selection.
void FigureShapePopoverController::createParagraphStyle(QObject*)
{
    const auto manager = textStylesManager();
    if (!manager)
        return;
    const std::optional<QString> name =
        runStyleNameAlert("New Paragraph Style", platform::localizedString("Please enter a name for the new paragraph style."),
                          "Create", QString());
    // Nothing has been created before this point, so cancelling leaves the project unchanged.
    if (!name)
        return;
    auto style = TXTextParagraphStyleDefinition::create();
    const QString uuid = newStyleUUID();
    style->setUuid(uuid);
    style->setName(*name);
    const NewStyleSource source = newStyleSourceOf(m_textObjects);
    // With characters to learn from, the manager reads the style out of the text. Otherwise the
    // attributes are put together here before the style is added.
    if (!source.text.isEmpty()) {
        manager->addParagraphStyle(style);
        manager->updateParagraphStyleFromTextRange(style, source.text, source.range);
    } else {
        const TXTextAttributes from = source.attributes.value_or(TXTextAttributes());
        // The paragraph style is first broken into separate entries. The remaining managed keys
        // are copied after that, with ParagraphStyle masked out because the entries already carry
        // it.
        TXTextAttributes attributes = TXTextStyle::paragraphStyleDictionaryFromStyle(
            from.has(K::ParagraphStyle) ? from.paragraphStyle() : TXParagraphStyle());
        canvas::takeBaselineValuesForKeys(attributes, from,
                                          TXTextStyle::managedAttributeKeys() & ~quint32(K::ParagraphStyle));
        style->setAttributes(attributes);
        manager->addParagraphStyle(style);
    }
    // Must come before the search below: the pop-up knows the new uuid only after it has been
    // refilled.
    refreshText();
    if (const int index = m_paragraphStylePopUp->findData(uuid); index >= 0) {
        m_paragraphStylePopUp->setCurrentIndex(index);
        // Called directly to apply the new style, so this doesn't depend on setCurrentIndex
        // sending the action.
        takeParagraphStyleFrom(m_paragraphStylePopUp);
    }
}

// Follows createParagraphStyle, but adds the style to the manager first in both cases and has the
// manager fill it.
void FigureShapePopoverController::createCharacterStyle(QObject*)
{
    const auto manager = textStylesManager();
    if (!manager)
        return;
    const std::optional<QString> name =
        runStyleNameAlert("New Character Style", platform::localizedString("Please enter a name for the new character style."),
                          "Create", QString());
    if (!name)
        return;
    auto style = TXTextCharacterStyleDefinition::create();
    const QString uuid = newStyleUUID();
    style->setUuid(uuid);
    style->setName(*name);
    const NewStyleSource source = newStyleSourceOf(m_textObjects);
    manager->addCharacterStyle(style);
    // Without text a single space carries the attributes, since the manager reads from a text
    // range. If there is no text object either, the source's empty defaults are used.
    if (!source.text.isEmpty())
        manager->updateCharacterStyleFromTextRangeFigureDefaults(style, source.text, source.range,
                                                                 source.figureDefaults);
    else
        manager->updateCharacterStyleFromTextRangeFigureDefaults(
            style, TXAttributedString(QStringLiteral(" "), source.attributes.value_or(source.figureDefaults)),
            TXTextRange{0, 1}, source.figureDefaults);
    refreshText();
    if (const int index = m_characterStylePopUp->findData(uuid); index >= 0) {
        m_characterStylePopUp->setCurrentIndex(index);
        takeCharacterStyleFrom(m_characterStylePopUp);
    }
}

// Serves both rows, with paragraph choosing the pop-up, the lookup and the texts.
void FigureShapePopoverController::renameStyleOfRow(bool paragraph)
{
    const auto manager = textStylesManager();
    const QString selected = paragraph ? selectedParagraphStyleUUID() : selectedCharacterStyleUUID();
    if (!manager || selected.isEmpty())
        return;
    // Both lookups are converted to the common base pointer, so the null check and the name are
    // handled once for both kinds.
    const TXTextStyleDefinitionPointer style = paragraph
        ? TXTextStyleDefinitionPointer(manager->paragraphStyleForUUID(selected))
        : TXTextStyleDefinitionPointer(manager->characterStyleForUUID(selected));
    if (!style)
        return;
    const QString informative = paragraph ? platform::localizedString("Please enter the new name for the \"%1\" paragraph style.")
                                          : platform::localizedString("Please enter the new name for the \"%1\" character style.");
    const std::optional<QString> name =
        runStyleNameAlert(paragraph ? "Rename Paragraph Style" : "Rename Character Style",
                          informative.arg(style->name()), "Rename", style->name());
    // Confirming the old name counts as no change, so the manager isn't called.
    if (!name || *name == style->name())
        return;
    // The downcasts are valid because the same flag chose the lookup that produced the pointer.
    if (paragraph)
        manager->renameParagraphStyleNewName(std::static_pointer_cast<TXTextParagraphStyleDefinition>(style), *name);
    else
        manager->renameCharacterStyleNewName(std::static_pointer_cast<TXTextCharacterStyleDefinition>(style), *name);
    refreshText();
}

// Asks first, then deletes the style shown in the row's pop-up.
void FigureShapePopoverController::deleteStyleOfRow(bool paragraph)
{
    const auto manager = textStylesManager();
    const QString selected = paragraph ? selectedParagraphStyleUUID() : selectedCharacterStyleUUID();
    if (!manager || selected.isEmpty())
        return;
    const TXTextStyleDefinitionPointer style = paragraph
        ? TXTextStyleDefinitionPointer(manager->paragraphStyleForUUID(selected))
        : TXTextStyleDefinitionPointer(manager->characterStyleForUUID(selected));
    if (!style)
        return;
    const QString message = paragraph
        ? platform::localizedString("Are you sure you wish to delete the \"%1\" paragraph style?")
        : platform::localizedString("Are you sure you wish to delete the \"%1\" character style?");
    // Cancel is passed first and Delete second, so only the second button's answer deletes; any
    // other answer keeps the style. Swapping the titles would mean changing the test below too.
    const int answer = hvcore::HVRunWarningAlert(
        platform::localizedString(paragraph ? "Delete Paragraph Style" : "Delete Character Style"),
        message.arg(style->name()), platform::localizedString("Cancel"), platform::localizedString("Delete"));
    if (answer != platform::AlertSecondButtonReturn)
        return;
    if (paragraph)
        manager->deleteParagraphStyleWithUUID(selected);
    else
        manager->deleteCharacterStyleWithUUID(selected);
    refreshText();
}

// Thin targets for the menus' action strings: true means the paragraph row and false the character
// row.
void FigureShapePopoverController::renameParagraphStyle(QObject*) { renameStyleOfRow(true); }
void FigureShapePopoverController::renameCharacterStyle(QObject*) { renameStyleOfRow(false); }
void FigureShapePopoverController::deleteParagraphStyle(QObject*) { deleteStyleOfRow(true); }
void FigureShapePopoverController::deleteCharacterStyle(QObject*) { deleteStyleOfRow(false); }

// The global text styles file

void FigureShapePopoverController::exportSelectedParagraphStyleToGlobal(QObject*)
{
    // The exchange is made for this one call from the current project. An empty pop-up choice
    // exports nothing.
    if (const QString selected = selectedParagraphStyleUUID(); !selected.isEmpty())
        TextStylesExchange(project()).exportSelectedParagraphStyle(selected);
}

void FigureShapePopoverController::exportAllParagraphStylesToGlobal(QObject*)
{
    // Exports don't refresh the popover, in contrast to imports.
    TextStylesExchange(project()).exportAllParagraphStyles();
}

void FigureShapePopoverController::importParagraphStylesFromGlobal(QObject*)
{
    // Refreshes only if the import returns true, since otherwise there is nothing new to show.
    if (TextStylesExchange(project()).importParagraphStyles())
        refreshText();
}

void FigureShapePopoverController::exportSelectedCharacterStyleToGlobal(QObject*)
{
    // Goes by the pop-up's item, so with a mixed selection the one style shown there is exported.
    if (const QString selected = selectedCharacterStyleUUID(); !selected.isEmpty())
        TextStylesExchange(project()).exportSelectedCharacterStyle(selected);
}

void FigureShapePopoverController::exportAllCharacterStylesToGlobal(QObject*)
{
    TextStylesExchange(project()).exportAllCharacterStyles();
}

void FigureShapePopoverController::importCharacterStylesFromGlobal(QObject*)
{
    // As with paragraph styles, the rows are rebuilt only after an import that returned true.
    if (TextStylesExchange(project()).importCharacterStyles())
        refreshText();
}

} // namespace inspector
