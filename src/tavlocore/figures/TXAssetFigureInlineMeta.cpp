#include "tavlocore/figures/TXAssetFigure.h"

#include "platform/UserDefaults.h"
#include "tavlocore/preferences/TXPreferences.h"

namespace tavlocore {

bool TXAssetFigure::canDetectInlineMeta() const
{
    return isDisplayingAsTextFigure();
}

bool TXAssetFigure::detectInlineMeta() const
{
    if (m_detectInlineMeta)
        return *m_detectInlineMeta;
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kTXPreferencesAutomaticInlineMeta,
                                                                                false);
}

void TXAssetFigure::setDetectInlineMeta(bool detect)
{
    setDetectInlineMetaSetting(detect);
}

void TXAssetFigure::setDetectInlineMetaSetting(std::optional<bool> detect)
{
    changeValue(m_detectInlineMeta, detect, &TXAssetFigure::setDetectInlineMetaSetting);
}

} // namespace tavlocore
