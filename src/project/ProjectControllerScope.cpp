// The scope of the output commands: which organizer items a print, mail or
// export takes.
#include "project/ProjectController.h"

#include "hvcore/Alerts.h"
#include "organizer/OrganizerController.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QKeySequence>

namespace project {

namespace {

// Picks the explanatory text by how the project is divided. Without multiple sections it speaks of
// the project as a whole. With them it names the section by its title, or falls back to the last
// wording when no section is selected. promptForAssets uses it only when the caller passed no
// message.
QString defaultScopeMessage(const tavlocore::TXOrganizerItemManager& organizer,
                            const tavlocore::TXAssetPointer& section)
{
    if (!organizer.hasMultipleSections())
        return platform::localizedString(
            "You can choose just the selected idea spaces or all the idea spaces in the project.");
    if (section)
        return platform::localizedFormat(
            "You can choose just the selected idea spaces or all the idea spaces in the section \"%@\".",
            {section->title()});
    return platform::localizedString(
        "You can choose just the selected idea spaces or all the idea spaces in this project.");
}

} // namespace

tavlocore::TXAssetList ProjectController::promptForAssets(const QString& title, const QString& message,
                                                          const QString& firstButton, const QString& secondButton,
                                                          const QString& thirdButton, bool returnDrawingsOnly,
                                                          qint32 withoutRestriction, qint64 hint)
{
    tavlocore::TXOrganizerItemManager* organizer = m_project ? m_project->organizerItemManager() : nullptr;
    // Without a project, its item manager or the organizer controller there is nothing to choose
    // from, so the caller gets an empty list and no alert.
    if (!organizer || !m_organizerController)
        return {};
    // The cast keeps the bit pattern, so a negative argument such as -1 becomes 0xFFFFFFFF.
    const auto restriction = quint32(withoutRestriction);
    const tavlocore::TXAssetPointer section = m_organizerController->currentlySelectedSectionAsset();
    const tavlocore::TXAssetList selection = m_organizerController->selectedOrganizerAssets();
    const tavlocore::TXAssetList all =
        returnDrawingsOnly ? organizer->publicDrawingAssetsUnderParentAssetWithoutRestriction(section, restriction)
                           : organizer->publicOrganizerAssetsUnderParentAssetWithoutRestriction(section, restriction);
    const tavlocore::TXAssetList selected =
        returnDrawingsOnly
            ? organizer->publicDrawingAssetsFromSelectedOrganizerAssetsWithoutRestriction(selection, restriction)
            : organizer->publicOrganizerAssetsFromSelectedOrganizerAssetsWithoutRestriction(selection, restriction);

    tavlocore::TXAssetList scope;
    // No question is asked when the answer can't matter: with no item or one, or when both lists
    // have the same size. With 5 items and 5 selected the scope is all 5; with 5 and 2 the hint
    // decides next, and then the user.
    if (all.size() < 2 || all.size() == selected.size()) {
        scope = all;
    } else if (hint == 2) {
        scope = selected;
    } else if (hint == 1) {
        scope = all;
    } else {
        const QString text = message.isEmpty() ? defaultScopeMessage(*organizer, section) : message;
        platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
            title, firstButton, secondButton, thirdButton, text);
        // Qt maps CTRL to the Command key on macOS. Escape goes to the third button, whose answer
        // ends in the cancelling branch below.
        alert.setKeyEquivalentForButton(platform::AlertSecondButtonReturn, QKeySequence(Qt::CTRL | Qt::Key_S));
        alert.setKeyEquivalentForButton(platform::AlertThirdButtonReturn, QKeySequence(Qt::Key_Escape));
        const int answer = alert.runModal();
        // Any answer but the first two counts as cancelling and returns here, so the warning below
        // isn't shown for it.
        if (answer == platform::AlertFirstButtonReturn)
            scope = all;
        else if (answer == platform::AlertSecondButtonReturn)
            scope = selected;
        else
            return {};
    }
    // Reached with an empty scope when all items are filtered out, or when the selection was asked
    // for and nothing in it remains. The user is told, and the caller still receives the empty
    // list, the same result as for cancelling.
    if (scope.isEmpty())
        hvcore::HVRunWarningAlert(platform::localizedString("Operation Error"),
                                  platform::localizedString("Perhaps the check the permissions set for the selected "
                                                            "idea spaces which may restrict certain operations."));
    return scope;
}

} // namespace project
