#include "app/AppDelegate.h"

#include "controls/text/TextObjects.h"
#include "platform/MenuItem.h"

#include <QStringList>

namespace app {

// The date and time inserts are in AppDelegateInsertDateTime.cpp, the
// variables in AppDelegateInsertVariable.cpp.
std::optional<bool> AppDelegate::validateInsertItem(const platform::MenuItem* item) const
{
    static const QStringList actions = {QStringLiteral("insertDateTime:"), QStringLiteral("insertDate:"),
                                        QStringLiteral("insertTime:"), QStringLiteral("insertVariable:"),
                                        QStringLiteral("insertCustomVariable:")};
    if (!item || !actions.contains(item->action()))
        return std::nullopt;
    return controls::isTextObject(controls::keyWindowFirstResponder());
}

} // namespace app
