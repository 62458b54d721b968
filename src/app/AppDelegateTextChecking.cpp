/*
 * Connects the text checking menu items to the preferences behind them. One table maps an action's
 * name to a preference key, and both validating an item and flipping it go through that table.
 * Validation sets the check mark from the stored value, and a flip in turn reads that mark to
 * choose the new value, so the two depend on each other. The delegate's slots only pass on their
 * action name and sender.
 */
#include "app/AppDelegate.h"
#include "app/TextCheckingSwitches.h"

#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QHash>

namespace app {

namespace {

const QHash<QString, QString>& switchKeys()
{
    using namespace tavlocore;
    // The names carry the closing colon and must be spelled exactly as in the slots below; a name
    // that is not found flips nothing. The table is filled on the first call, not at load time,
    // when constants defined elsewhere may not be ready.
    static const QHash<QString, QString> keys = {
        {QStringLiteral("toggleContinuousSpellChecking:"), kTXPreferencesCheckSpellingAsYouType},
        {QStringLiteral("toggleGrammarChecking:"), kTXPreferencesCheckGrammarWithSpelling},
        {QStringLiteral("toggleAutomaticSpellingCorrection:"), kTXPreferencesCorrectSpellingAutomatically},
        {QStringLiteral("toggleAutomaticQuoteSubstitution:"), kTXPreferencesSmartQuotes},
        {QStringLiteral("toggleAutomaticDashSubstitution:"), kTXPreferencesSmartDashes},
        {QStringLiteral("toggleAutomaticLinkDetection:"), kTXPreferencesSmartLinks},
        {QStringLiteral("toggleAutomaticTextReplacement:"), kTXPreferencesTextReplacement},
        {QStringLiteral("toggleAutomaticMarkdown:"), kTXPreferencesAutomaticMarkdown},
        {QStringLiteral("toggleAutomaticInlineMeta:"), kTXPreferencesAutomaticInlineMeta},
        {QStringLiteral("togglePreferMarkdownFormatting:"), kTXPreferencesPreferMarkdownFormatting},
    };
    return keys;
}

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

} // namespace

QString preferenceKeyForTextCheckingSwitch(const QString& action)
{
    // An action that is not in the table gives an empty string, which flipTextCheckingSwitch takes
    // as its sign to stop.
    return switchKeys().value(action);
}

// Sets the item's check mark as a side effect and returns whether the item is enabled.
bool validateTextCheckingSwitch(platform::MenuItem* item)
{
    const QString key = preferenceKeyForTextCheckingSwitch(item->action());
    bool on = defaults().boolForKey(key);
    bool enabled = true;
    // Only the enabling is overruled; the mark still shows the stored value.
    if (key == tavlocore::kTXPreferencesCheckGrammarWithSpelling) {
        // Linux has no grammar checker for the switch to turn on.
        enabled = false;
    } else if (key == tavlocore::kTXPreferencesPreferMarkdownFormatting) {
        // Preferring Markdown means nothing while Markdown is not detected.
        enabled = defaults().boolForKey(tavlocore::kTXPreferencesAutomaticMarkdown);
        // Only the display changes: with the preference on and Markdown detection off, the item is
        // unticked and disabled, yet the stored value stays and shows again once detection is back
        // on.
        on = on && enabled;
    }
    item->setState(on ? platform::ControlStateValueOn : platform::ControlStateValueOff);
    return enabled;
}

void flipTextCheckingSwitch(const QString& action, QObject* sender)
{
    const QString key = preferenceKeyForTextCheckingSwitch(action);
    if (key.isEmpty())
        return;
    // The new value is the opposite of the mark the user saw, not of the stored value: an unticked
    // item writes true, a ticked one false. A sender that is null or no menu item counts as off,
    // so the switch is turned on.
    const auto* item = qobject_cast<const platform::MenuItem*>(sender);
    const bool off = !item || item->state() == platform::ControlStateValueOff;
    defaults().setBoolForKey(off, key);
}

void AppDelegate::toggleContinuousSpellChecking(QObject* sender)
{
    flipTextCheckingSwitch(QStringLiteral("toggleContinuousSpellChecking:"), sender);
}

void AppDelegate::toggleGrammarChecking(QObject* sender)
{
    flipTextCheckingSwitch(QStringLiteral("toggleGrammarChecking:"), sender);
}

void AppDelegate::toggleAutomaticSpellingCorrection(QObject* sender)
{
    flipTextCheckingSwitch(QStringLiteral("toggleAutomaticSpellingCorrection:"), sender);
}

void AppDelegate::toggleAutomaticQuoteSubstitution(QObject* sender)
{
    flipTextCheckingSwitch(QStringLiteral("toggleAutomaticQuoteSubstitution:"), sender);
}

void AppDelegate::toggleAutomaticDashSubstitution(QObject* sender)
{
    flipTextCheckingSwitch(QStringLiteral("toggleAutomaticDashSubstitution:"), sender);
}

void AppDelegate::toggleAutomaticLinkDetection(QObject* sender)
{
    flipTextCheckingSwitch(QStringLiteral("toggleAutomaticLinkDetection:"), sender);
}

void AppDelegate::toggleAutomaticTextReplacement(QObject* sender)
{
    flipTextCheckingSwitch(QStringLiteral("toggleAutomaticTextReplacement:"), sender);
}

// Turning this off also unticks and disables the item for preferring Markdown when that is next
// validated, without writing to its preference.
void AppDelegate::toggleAutomaticMarkdown(QObject* sender)
{
    flipTextCheckingSwitch(QStringLiteral("toggleAutomaticMarkdown:"), sender);
}

void AppDelegate::toggleAutomaticInlineMeta(QObject* sender)
{
    flipTextCheckingSwitch(QStringLiteral("toggleAutomaticInlineMeta:"), sender);
}

void AppDelegate::togglePreferMarkdownFormatting(QObject* sender)
{
    flipTextCheckingSwitch(QStringLiteral("togglePreferMarkdownFormatting:"), sender);
}

} // namespace app
