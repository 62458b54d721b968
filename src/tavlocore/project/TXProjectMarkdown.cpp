#include "tavlocore/project/TXProject.h"

#include "platform/UserDefaults.h"
#include "tavlocore/preferences/TXPreferences.h"

namespace tavlocore {

namespace {

const QString kSettingMarkdownDashedLists = QStringLiteral("Markdown Dashed Lists Supported");

} // namespace

bool TXProject::markdownDashedListsSupported() const
{
    const QVariant value = setting(kSettingMarkdownDashedLists);
    if (value.isValid())
        return value.toBool();
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kTXPreferencesMarkdownDashedLists, false);
}

void TXProject::setMarkdownDashedListSupported(bool supported)
{
    setSetting(kSettingMarkdownDashedLists, supported);
}

} // namespace tavlocore
