#pragma once

#include <QString>

namespace platform {
class MenuItem;
}

namespace app {

// The user default that a text-checking switch ("toggleContinuousSpellChecking:"
// and the others of the Edit menu) keeps; empty for any other action.
QString preferenceKeyForTextCheckingSwitch(const QString& action);

// Shows the switch's state on the item and answers whether it can be
// chosen: Prefer Markdown Formatting only with Automatic Markdown on,
// grammar checking never (Linux has no grammar checker).
bool validateTextCheckingSwitch(platform::MenuItem* item);

// Stores the opposite of the sender's state: a sender that is off (or has
// no state) turns the switch on.
void flipTextCheckingSwitch(const QString& action, QObject* sender);

} // namespace app
