#include "tavlocore/project/TXProject.h"

#include "platform/UserDefaults.h"

namespace tavlocore {

namespace {

const QString kSettingMarkdownDashedLists = QStringLiteral("Markdown Dashed Lists Supported");
const QString kMarkdownDashedListsDefaultKey = QStringLiteral("Markdown Dashed Lists");

} // namespace

bool TXProject::markdownDashedListsSupported() const
{
    const QVariant value = setting(kSettingMarkdownDashedLists);
    if (value.isValid())
        return value.toBool();
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kMarkdownDashedListsDefaultKey, false);
}

void TXProject::setMarkdownDashedListSupported(bool supported)
{
    setSetting(kSettingMarkdownDashedLists, supported);
}

} // namespace tavlocore
