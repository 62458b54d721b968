/*
 * Asks for a name, a repository and optional tags in a modal alert and returns them as one answer.
 * While the alert runs, text edits and repository choices are passed to the organizer, which must
 * therefore outlive the call. Cancelling and entering a blank name both come back as an empty
 * optional, so callers can't tell them apart.
 */
#include "organizer/OrganizerSaveDialog.h"

#include "organizer/OrganizerController.h"

#include "controls/text/HVTextField.h"
#include "hvcore/TextHelpers.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"

#include <QLineEdit>
#include <QRadioButton>

namespace organizer {

std::optional<OrganizerSaveDialogAnswer> runOrganizerSaveDialog(
    OrganizerController& organizer, const OrganizerSaveDialogTexts& texts, const QString& defaultName,
    const tavlocore::TXAssetLibrary* masterLibrary, const tavlocore::TXAssetLibrary* personalLibrary,
    const std::function<void(controls::SaveRepositoryAccessory&)>& prepare)
{
    using controls::SaveRepositoryChoice;
    auto* accessory = new controls::SaveRepositoryAccessory(
        defaultName,
        [&organizer](QLineEdit* field) {
            organizer.controlTextDidChange(platform::Notification{
                QString::fromLatin1(controls::kControlTextDidChangeNotification), static_cast<QObject*>(field), {}});
        },
        [&organizer](QRadioButton* radio) { organizer.takeSaveStyleRepositoryChoiceFrom(radio); });
    // A null tool tip text means that this repository gets no tag menu; the two repositories are
    // decided independently.
    if (texts.masterTagToolTip)
        accessory->addTagPopUp(SaveRepositoryChoice::Master, platform::localizedString(texts.masterTagToolTip),
                               controls::galleryTagsOfLibrary(masterLibrary));
    if (texts.personalTagToolTip)
        accessory->addTagPopUp(SaveRepositoryChoice::Personal, platform::localizedString(texts.personalTagToolTip),
                               controls::galleryTagsOfLibrary(personalLibrary));
    // The caller's hook runs once the tag menus exist and before the alert is built around the
    // accessory.
    if (prepare)
        prepare(*accessory);
    platform::Alert alert = controls::saveRepositoryAlert(platform::localizedString(texts.message),
                                                          platform::localizedString(texts.informativeText), QString(),
                                                          accessory);
    if (alert.runModal() != platform::AlertFirstButtonReturn)
        return std::nullopt;
    OrganizerSaveDialogAnswer answer;
    // The accessory is read while the alert that shows it is still in scope. The name is returned
    // as typed, without trimming.
    answer.name = accessory->nameField()->text();
    // Return cannot bypass the disabled button, but a name of blanks is no name.
    if (!hvcore::containsText(answer.name))
        return std::nullopt;
    answer.choice = accessory->choice();
    answer.masterTag = accessory->chosenTag(SaveRepositoryChoice::Master);
    answer.personalTag = accessory->chosenTag(SaveRepositoryChoice::Personal);
    return answer;
}

} // namespace organizer
