// The info popover's switches: print, export and present permissions,
// shared instances of files, and the organizer item's own icon.
#include "inspector/InfoPopoverController.h"

#include "controls/HVImageView.h"
#include "controls/text/OneCharacterTextFieldFormatter.h"
#include "hvcore/EmojiImage.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetTypes.h"

namespace inspector {

void InfoPopoverController::takeRestrictionFrom(QObject* sender, quint32 permission)
{
    const auto* box = qobject_cast<QCheckBox*>(sender);
    if (!box || inspectedItems().empty())
        return;
    // A ticked (or still mixed) box allows the operation everywhere.
    const bool restricted = box->checkState() == Qt::Unchecked;
    for (const Permissible& permissible : m_permissibleItems)
        permissible.setRestriction(permission, restricted);
    nameUndoAction("Set Permission");
}

void InfoPopoverController::takePrintRestrictionFrom(QObject* sender)
{
    takeRestrictionFrom(sender, tavlocore::kTXRestrictionNoPrint);
}

void InfoPopoverController::takeExportRestrictionFrom(QObject* sender)
{
    takeRestrictionFrom(sender, tavlocore::kTXRestrictionNoExport);
}

void InfoPopoverController::takePresentRestrictionFrom(QObject* sender)
{
    takeRestrictionFrom(sender, tavlocore::kTXRestrictionNoPresent);
}

void InfoPopoverController::takeAllowSharingEnabledFrom(QObject* sender)
{
    const auto* box = qobject_cast<QCheckBox*>(sender);
    const std::vector<Item> items = inspectedItems();
    if (!box || items.empty())
        return;
    const bool shared = box->checkState() != Qt::Unchecked;
    const QStringList& shareable = tavlocore::TXAssetTypes::allShareableAssetTypes();
    for (const Item& item : items)
        if (item.asset->hasFile() && shareable.contains(item.asset->type()))
            item.asset->setCanBeShared(shared);
    nameUndoAction("Set Allow Shared Instances");
}

void InfoPopoverController::takeCustomIconFrom(QObject*)
{
    const std::vector<Item> items = inspectedItems();
    if (!items.empty() && m_customIconView)
        items.front().asset->setCustomIcon(m_customIconView->image());
    if (m_customIconEmojiField)
        m_customIconEmojiField->clear();
}

void InfoPopoverController::customIconEmojiDidChange(const QString& text)
{
    const std::vector<Item> items = inspectedItems();
    // One character as the user sees it, no more.
    const bool one = controls::OneCharacterTextFieldFormatter::composedCharacterCount(text) == 1;
    if (!items.empty() && one) {
        items.front().asset->setCustomIcon(hvcore::imageFromEmojiWithColor(text));
        if (m_customIconView)
            m_customIconView->setImage(items.front().asset->customIcon());
    }
    // Each typed emoji replaces the icon at once.
    if (m_customIconEmojiField)
        m_customIconEmojiField->clear();
}

void InfoPopoverController::showCustomIconEmojiCharacterPalette(QObject*)
{
    // The desktop has no palette to open; its own emoji input types into
    // the focused field.
    if (!m_customIconEmojiField)
        return;
    m_customIconEmojiField->setFocus(Qt::OtherFocusReason);
    m_customIconEmojiField->selectAll();
}

} // namespace inspector
