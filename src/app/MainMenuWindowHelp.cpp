/*
 * Builds the Window menu, whose items name no target, and the Help menu, whose items nearly all go
 * straight to the delegate passed in. The search field at the end of Help sends no action: it
 * calls the delegate directly with the typed text.
 */
#include "app/AppDelegate.h"
#include "app/MainMenu.h"
#include "app/MainMenuBuilding.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"

#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QWidgetAction>

namespace app::menu {

namespace {

// The help menu's search: what is typed is looked up in the documentation.
void addSearchField(QMenu* menu, QObject* delegate)
{
    auto* action = new QWidgetAction(menu);
    auto* field = new QLineEdit(menu);
    // A key for finding the field in code, not shown to the user, so it is not localized.
    field->setObjectName(QStringLiteral("HelpSearchField"));
    field->setPlaceholderText(platform::localizedString("Search Documentation"));
    field->setClearButtonEnabled(true);
    // This has to come before the action is added, because QMenu asks a widget action for its
    // widget at that moment. The action also takes ownership of the field here.
    action->setDefaultWidget(field);
    // The pointer turns null if the delegate is destroyed before the menu. The cast below then
    // gives null too, and Return merely closes the menu.
    QPointer<QObject> receiver(delegate);
    // With the field as context, the connection ends when the field is destroyed, so the captured
    // menu and field are not used after that.
    QObject::connect(field, &QLineEdit::returnPressed, field, [menu, field, receiver] {
        const QString text = field->text();
        // Closed before the delegate is called, so the popup is gone by the time the lookup
        // starts. The text was copied beforehand and is passed on as typed, even when empty.
        menu->close();
        if (auto* appDelegate = qobject_cast<AppDelegate*>(receiver.data()))
            appDelegate->performActionForItem(text);
    });
    menu->addAction(action);
}

void buildTellAFriendMenu(QMenu* menu, QObject* delegate)
{
    // The empty braces hold the key's place so that the delegate can follow as the target.
    addItem(menu, "Via &Mail…", "tellFriendViaMail:", {}, delegate);
    addItem(menu, "Via &Twitter…", "tellFriendViaTwitter:", {}, delegate);
    addItem(menu, "Via &Facebook…", "tellFriendViaFacebook:", {}, delegate);
}

} // namespace

void buildWindowMenu(QMenu* menu)
{
    addItem(menu, "&Minimize", "performMiniaturize:", ctrl(u'm'));
    addItem(menu, "New &Window", "newWindowForDocument:");
    addSeparator(menu);
    addItem(menu, "Always on &Top", "toggleWindowAlwaysOnTop:");
    addItem(menu, "Always on &Bottom", "toggleWindowAlwaysOnBottom:");
    addSeparator(menu);
    // The window sends it to Sleuth's shelf with Shift held, else on to the delegate.
    addItem(menu, "&Sleuth", "showSleuth:");
    // --- project settings ---
    addItem(menu, "&Project Settings…", "showProjectSettings:");
    // --- end of project settings ---
}

// "What's New in This Update" is the one item added here without the delegate; it has a tag, so it
// can be found whatever its title.
void buildHelpMenu(QMenu* menu, QObject* delegate)
{
    // F1 is the only key in this menu.
    addItem(menu, "Tavlo &Help", "showDocumentation:", alone(kF1Key), delegate);
    addItem(menu, "&Keyboard Shortcuts", "showKeyboardShortcuts:", {}, delegate);
    addItem(menu, "&Features", "showFeatures:", {}, delegate);
    addItem(menu, "&Advanced Settings", "showAdvancedPreferences:", {}, delegate);
    addItem(menu, "&Video Tutorials", "showVideoTutorials:", {}, delegate);
    addItem(menu, "&Community Center", "showCommunityCenter:", {}, delegate);
    addSeparator(menu);
    addItem(menu, "&Welcome to Tavlo", "openWelcomeToTavlo:", {}, delegate);
    // --- update checks ---
    // Titled with the running major version as it is validated.
    addItem(menu, "What's New in Tavlo?", "showMajorVersionReleaseNotes:", {}, delegate);
    // --- end of update checks ---
    addItem(menu, "What's New in This &Update", "showMinorVersionReleaseNotes:")->setTag(kMainMenuMinorReleaseNotesTag);
    addSeparator(menu);
    addItem(menu, "Send Fee&dback…", "sendFeedback:", {}, delegate);
    addItem(menu, "&Review Tavlo…", "submitReview:", {}, delegate);
    addItem(menu, "Ask Quenfar &Support…", "askQuenfarSupport:", {}, delegate);
    // The submenu needs the delegate handed on, as its items name their target themselves.
    buildTellAFriendMenu(addSubmenu(menu, "Tell a Fr&iend"), delegate);
    addSeparator(menu);
    addItem(menu, "Learn About S&nipora", "learnAboutSnipora:", {}, delegate);
    addSeparator(menu);
    addItem(menu, "Quenfar &Blog", "gotoQuenfarBlog:", {}, delegate);
    addItem(menu, "Quenfar F&orums", "gotoQuenfarForums:", {}, delegate);
    addItem(menu, "Subscribe to &Mailing List", "subscribeToMailingList:", {}, delegate);
    addItem(menu, "Quenfar on Facebook", "gotoQuenfarOnFacebook:", {}, delegate);
    addItem(menu, "Quenfar on Twitter", "gotoQuenfarOnTwitter:", {}, delegate);
    addItem(menu, "Quenfar on Threads", "gotoQuenfarOnThreads:", {}, delegate);
    addItem(menu, "Quenfar on Mastodon", "gotoQuenfarOnMastodon:", {}, delegate);
    addItem(menu, "Quenfar on Bluesky", "gotoQuenfarOnBluesky:", {}, delegate);
    addSeparator(menu);
    addSearchField(menu, delegate);
}

} // namespace app::menu
