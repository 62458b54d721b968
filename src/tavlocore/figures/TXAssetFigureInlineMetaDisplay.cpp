#include "tavlocore/figures/TXAssetFigure.h"

#include "platform/UserDefaults.h"
#include "tavlocore/parsing/TXInlineMeta.h"
#include "tavlocore/preferences/TXPreferences.h"

namespace tavlocore {

TXAttributedString TXAssetFigure::textWithInlineMetaAsShown() const
{
    const TXAttributedString& text = activeText();
    if (!canDetectInlineMeta()
        || (!text.string().contains(QLatin1Char('#')) && !text.string().contains(QLatin1Char('@')))
        || !platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kTXPreferencesHideInlineMeta, false))
        return text;
    // The outline readers' reading of the words, so what hides is what
    // would become tags and resources.
    TXOutlineItem words;
    words.text = text;
    extractInlineMeta(words, 0, false);
    // Nothing taken: the text as it is, its outer space too.
    if (words.tagNames.isEmpty() && words.resourceNames.isEmpty())
        return text;
    return words.text;
}

} // namespace tavlocore
