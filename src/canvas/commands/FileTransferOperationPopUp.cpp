/*
 * Keeps the last chosen file transfer operation in the user defaults and offers it in a pop-up
 * that starts on the stored choice.
 */
#include "canvas/commands/FileTransferOperationPopUp.h"

#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/preferences/TXPreferences.h"

#include "platform/Localization.h"
#include "platform/UserDefaults.h"

#include <QComboBox>

#include <algorithm>

namespace canvas {

using namespace tavlocore;

int insertFileOperation()
{
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    // A stored 0 is a real choice, copying, so a missing value has to be detected separately.
    if (!defaults.objectForKey(kInsertFileOperationKey).isValid()) {
        const bool embed = defaults.boolForKeyWithDefault(kTXPreferencesGeneralEmbedByDefault, true);
        return embed ? kTXFileTransferOperationCopy : kTXFileTransferOperationAlias;
    }
    // A stored 7 becomes 2 and -1 becomes 0, so the result is a valid index for the pop-up.
    return int(std::clamp<qint64>(defaults.integerForKey(kInsertFileOperationKey), kTXFileTransferOperationCopy,
                                  kTXFileTransferOperationMove));
}

void setInsertFileOperation(int operation)
{
    platform::UserDefaults::standardUserDefaults().setIntegerForKey(operation, kInsertFileOperationKey);
}

QComboBox* fileTransferOperationPopUp(const std::array<const char*, 3>& titles)
{
    // Created without a parent, so the caller has to take ownership.
    auto* popUp = new QComboBox;
    for (const char* title : titles)
        popUp->addItem(platform::localizedString(title));
    popUp->resize(300, 20);
    popUp->adjustSize();
    popUp->setCurrentIndex(insertFileOperation());
    return popUp;
}

} // namespace canvas
