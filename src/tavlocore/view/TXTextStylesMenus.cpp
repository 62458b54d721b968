/*
 * Rebuilds a menu of paragraph or character styles from the entries the styles manager supplies.
 * The two public functions differ in which entries they ask for; both then hand them to
 * fillMenuWithEntries, which turns each into a menu item with a title, target, action and check
 * state. Whether anything is selected at all travels beside the entries as a separate flag,
 * because the entries alone cannot express it.
 */
#include "tavlocore/view/TXTextStylesMenus.h"

#include "tavlocore/styles/TXTextStylesManager.h"

#include "platform/MenuItem.h"

#include <QMenu>

namespace tavlocore {

namespace {

int stateValue(TXTextStyleMenuEntry::State state)
{
    switch (state) {
    case TXTextStyleMenuEntry::On:
        return platform::ControlStateValueOn;
    case TXTextStyleMenuEntry::Mixed:
        return platform::ControlStateValueMixed;
    case TXTextStyleMenuEntry::Off:
        break;
    }
    return platform::ControlStateValueOff;
}

// Takes the list by value because it may change the entries' states. Mixed marks are left as they
// are; only On is turned Off when nothing is selected.
void fillMenuWithEntries(QMenu* menu, QList<TXTextStyleMenuEntry> entries, QObject* target, const QString& action,
                         bool nothingSelected)
{
    if (!menu)
        return;
    menu->clear();
    for (TXTextStyleMenuEntry& entry : entries) {
        // "No style" is a UUID of its own for the entries; no selection checks nothing.
        if (nothingSelected && entry.state == TXTextStyleMenuEntry::On)
            entry.state = TXTextStyleMenuEntry::Off;
        // The menu is the item's parent and so owns it, which lets the clear() of the next fill
        // delete it.
        auto* item = new platform::MenuItem(menu);
        item->setTitle(entry.title);
        item->setAction(action);
        item->setTarget(target);
        if (!entry.uuid.isEmpty())
            item->setRepresentedObject(entry.uuid);
        item->setState(stateValue(entry.state));
        menu->addAction(item);
    }
}

} // namespace

// A missing UUID and a present but empty one look the same to the manager after value_or. The last
// argument tells them apart: a missing one with no mixed UUIDs checks nothing, while an empty one
// can still check the "no style" item.
void fillParagraphStylesMenuTargetActionSelectedUUIDMixedUUIDs(const TXTextStylesManager& manager, QMenu* menu,
                                                               QObject* target, const QString& action,
                                                               const std::optional<QString>& selectedUUID,
                                                               const QSet<QString>& mixedUUIDs)
{
    fillMenuWithEntries(menu,
                        manager.paragraphStyleMenuEntriesSelectedUUIDMixedUUIDs(selectedUUID.value_or(QString()),
                                                                                 mixedUUIDs),
                        target, action, !selectedUUID && mixedUUIDs.size() < 2);
}

// Follows the same rule for character styles. With no selected UUID and two mixed ones, the test 2
// < 2 fails, so the states from the manager reach the menu unchanged.
void fillCharacterStylesMenuTargetActionSelectedUUIDMixedUUIDs(const TXTextStylesManager& manager, QMenu* menu,
                                                               QObject* target, const QString& action,
                                                               const std::optional<QString>& selectedUUID,
                                                               const QSet<QString>& mixedUUIDs)
{
    fillMenuWithEntries(menu,
                        manager.characterStyleMenuEntriesSelectedUUIDMixedUUIDs(selectedUUID.value_or(QString()),
                                                                                 mixedUUIDs),
                        target, action, !selectedUUID && mixedUUIDs.size() < 2);
}

} // namespace tavlocore
