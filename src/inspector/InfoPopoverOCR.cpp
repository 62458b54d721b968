// The info popover's recognised text: typed corrections, the preferred
// recognition language, and new scans on the library's queue.
#include "inspector/InfoPopoverController.h"

#include "platform/Localization.h"
#include "platform/Menus.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"
#include "tavlocore/library/TXAsset.h"

#include <QLocale>
#include <QSet>

namespace inspector {

using platform::localizedString;

// Writes the field's text to all inspected assets, so a mixed selection ends up with the same
// text. The undo action is named only after the early return, so a foreign sender or an empty
// selection leaves the undo name alone.
void InfoPopoverController::takeOCRFrom(QObject* sender)
{
    const auto* field = qobject_cast<QLineEdit*>(sender);
    const std::vector<Item> items = inspectedItems();
    if (!field || items.empty())
        return;
    for (const Item& item : items)
        item.asset->setOCR(field->text());
    nameUndoAction("Set OCR");
}

QMenu* InfoPopoverController::makeOCRLanguageMenu(const QStringList& supported, const QStringList& defaults)
{
    const platform::UserDefaults& userDefaults = platform::UserDefaults::standardUserDefaults();
    const QString key = tavlocore::kTXAssetOCRRecognitionLanguagesKey;
    // The defaults apply only while nothing is stored under the key; once a value is there, it
    // decides alone.
    const QStringList preferred = userDefaults.objectForKey(key).isValid() ? userDefaults.stringArrayForKey(key) : defaults;
    const auto displayName = [](const QString& identifier) {
        const QLocale locale(identifier);
        // An identifier the locale does not know falls back to C.
        return locale.language() == QLocale::C ? QString() : QLocale::languageToString(locale.language());
    };
    // Ticks are matched by language name, not by identifier, so a stored "en-US" gives "English"
    // and also ticks "en-GB". Identifiers without a name are left out here and stay unticked
    // below.
    QSet<QString> preferredNames;
    for (const QString& identifier : preferred)
        if (const QString name = displayName(identifier); !name.isEmpty())
            preferredNames.insert(name);

    auto* menu = new QMenu(m_ocrActionsButton);
    menu->setObjectName(QStringLiteral("ocrLanguageMenu"));
    // popup() returns at once, so no caller is left to delete the menu; it goes when it closes,
    // and the next click builds a new one with current ticks.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addSection(localizedString("Preferred Language"));
    for (const QString& identifier : supported) {
        const QString name = displayName(identifier);
        // The title shows name and identifier, as in "English (en-US)"; the bare identifier
        // travels as the represented object, which setOCRPreferredLanguage reads back.
        platform::MenuItem* item = platform::addItemWithTitleActionTargetRepresentedObject(
            menu, QStringLiteral("%1 (%2)").arg(name.isEmpty() ? identifier : name, identifier),
            QStringLiteral("setOCRPreferredLanguage:"), this, identifier);
        item->setState(!name.isEmpty() && preferredNames.contains(name) ? platform::ControlStateValueOn
                                                                        : platform::ControlStateValueOff);
    }
    return menu;
}

void InfoPopoverController::showOCRActionsPopup(QObject*)
{
    if (m_ocrActionsMenuPending)
        return;
    // Set before the load starts, since a completion that ran at once would otherwise clear the
    // flag first and leave it stuck on, blocking later clicks.
    m_ocrActionsMenuPending = true;
    QPointer<InfoPopoverController> self(this);
    tavlocore::TXAsset::loadOCRRecognitionLanguagesWithCompletion(
        [self](const QStringList& supported, const QStringList& defaults) {
            // The controller may be gone by the time the languages arrive; the guarded pointer is
            // then null.
            if (!self)
                return;
            self->m_ocrActionsMenuPending = false;
            QMenu* menu = self->makeOCRLanguageMenu(supported, defaults);
            if (self->m_ocrActionsButton)
                menu->popup(self->m_ocrActionsButton->mapToGlobal(QPoint(0, 0)));
        });
}

void InfoPopoverController::setOCRPreferredLanguage(QObject* sender)
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!item || item->representedObject().toString().isEmpty())
        return;
    // Stored as a list of one, replacing the earlier choice, because makeOCRLanguageMenu reads the
    // key as a string array.
    platform::UserDefaults::standardUserDefaults().setObjectForKey(
        QStringList{item->representedObject().toString()}, tavlocore::kTXAssetOCRRecognitionLanguagesKey);
}

void InfoPopoverController::ocrRescan(QObject*)
{
    // Each asset hands its scan to its library's serial queue and takes the
    // text on the main thread; the next refresh shows it.
    for (const Item& item : inspectedItems())
        item.asset->scanForExtractedText();
}

} // namespace inspector
