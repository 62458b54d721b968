/*
 * Settles which UUID a style saved under a given name takes, asking the user before an existing
 * style is overwritten. The caller's known style is tried first, then whichever style holds that
 * name in the repository's group, so at most one question is asked per call. The wording comes
 * from the caller, while the button labels and the flow stay the same for every destination.
 */
#include "controls/saving/StyleNameClash.h"

#include "hvcore/Alerts.h"
#include "tavlocore/styles/TXStyleManager.h"

#include "platform/Alert.h"
#include "platform/Localization.h"

namespace controls {

const StyleNameClashTexts kPersonalStyleNameClash{"Update Personal Style",
                                                  "Update the existing \"%@\" personal style?",
                                                  "Replace Personal Style",
                                                  "Replace the existing \"%@\" personal style?"};

namespace {

bool confirmed(const char* title, const char* message, const char* button, const QString& name)
{
    return hvcore::HVRunWarningAlert(platform::localizedString(title), platform::localizedFormat(message, {name}),
                                     platform::localizedString(button), platform::localizedString("Cancel"))
        == platform::AlertFirstButtonReturn;
}

} // namespace

bool resolveStyleNameClash(const tavlocore::TXStyleManager& styles, const QString& repository, const QString& group,
                           const QString& known, const QString& name, const StyleNameClashTexts& texts,
                           QString* uuid)
{
    // Cleared before any question, so a cancel and a new style both leave it empty; only the
    // return value tells them apart.
    uuid->clear();
    if (!known.isEmpty()
        && styles.nameOfStyleWithUUIDInRepositoryInGroup(known, repository, group).compare(name, Qt::CaseInsensitive)
            == 0) {
        if (!confirmed(texts.updateTitle, texts.updateMessage, "Update", name))
            return false;
        *uuid = known;
        return true;
    }
    // Also reached when the known style goes by another name: known "Body" saved as "Quote" looks
    // for a style already called "Quote".
    const QString existing = styles.uuidOfStyleWithNameInRepositoryInGroup(name, repository, group);
    if (!existing.isEmpty()) {
        if (!confirmed(texts.replaceTitle, texts.replaceMessage, "Replace", name))
            return false;
        *uuid = existing;
    }
    return true;
}

} // namespace controls
