/*
 * Decides whether a figure's words may be read for inline tags and resources, and adds the ones
 * found to the figure's own associations. The setting has three states: on, off, or unset, which
 * follows the user default. Adding associations checks canDetectInlineMeta() but not
 * detectInlineMeta(), so a caller that wants to honour the setting has to ask for it first.
 */
#include "tavlocore/figures/TXAssetFigure.h"

#include "platform/UserDefaults.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/parsing/TXInlineMeta.h"
#include "tavlocore/parsing/TXProjectInlineMeta.h"
#include "tavlocore/preferences/TXPreferences.h"

namespace tavlocore {

bool TXAssetFigure::canDetectInlineMeta() const
{
    return isDisplayingAsTextFigure();
}

bool TXAssetFigure::detectInlineMeta() const
{
    // Tests whether a value is present, not whether it is true: an explicit false wins over a user
    // default of true.
    if (m_detectInlineMeta)
        return *m_detectInlineMeta;
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kTXPreferencesAutomaticInlineMeta,
                                                                                false);
}

void TXAssetFigure::setDetectInlineMeta(bool detect)
{
    setDetectInlineMetaSetting(detect);
}

// Passing nullopt makes the figure follow the user default again, which the plain bool setter
// can't express.
void TXAssetFigure::setDetectInlineMetaSetting(std::optional<bool> detect)
{
    changeValue(m_detectInlineMeta, detect, &TXAssetFigure::setDetectInlineMetaSetting);
}

bool TXAssetFigure::addMetaAssociationsViaInlineTokens()
{
    const auto drawing = this->drawing();
    const auto project = drawing ? drawing->project() : nullptr;
    if (!project || !canDetectInlineMeta() || !canChange())
        return false;
    // The outline readers' own reading of the words, on a copy: the text stays.
    TXOutlineItem words;
    words.text = m_text;
    extractInlineMeta(words, 0, false);
    TXProjectInlineMeta resolver(project);
    bool added = false;
    // New tags gather in this copy and are set once after the loop; a tag named twice or already
    // on the figure adds nothing.
    QSet<QString> tags = figureTagUUIDs();
    for (const QString& name : std::as_const(words.tagNames)) {
        const QString uuid = resolver.tagUUIDWithName(name);
        if (!uuid.isEmpty() && !tags.contains(uuid)) {
            tags.insert(uuid);
            added = true;
        }
    }
    if (added)
        setFigureTagUUIDs(tags);
    for (const QString& name : std::as_const(words.resourceNames)) {
        const QString uuid = resolver.resourceUUIDWithFullName(name);
        // The list is asked for again on each pass, so a resource associated a moment ago counts
        // when a later word names it too.
        if (!uuid.isEmpty() && !resourceUUIDs().contains(uuid)) {
            associateWithResourceUUIDWithInfo(uuid, TXResourceInstance());
            added = true;
        }
    }
    return added;
}

} // namespace tavlocore
