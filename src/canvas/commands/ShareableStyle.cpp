/*
 * Works out which style, group and name stand for a styleable object, asking the style manager for
 * a saved style before turning to the object's current look.
 */
#include "canvas/commands/ShareableStyle.h"

#include "tavlocore/styles/TXStyleManager.h"
#include "tavlocore/styles/TXStyleable.h"

namespace canvas {

std::optional<ShareableStyle> shareableStyleOf(const tavlocore::TXStyleable& styleable,
                                               const tavlocore::TXProject* project)
{
    ShareableStyle shared;
    shared.group = styleable.keyForStyleGroup();
    shared.groupName = styleable.displayableKeyForStyleGroup();
    const QString uuid = styleable.styleUUID();
    tavlocore::TXStyleManager& styles = tavlocore::TXStyleManager::styleManager();
    std::optional<QVariantMap> style;
    if (!uuid.isEmpty())
        style = styles.styleWithUUIDInGroupIncludeMastersInProject(uuid, shared.group, project);
    // A saved style that is found but empty counts as missing, so the current look is used for it
    // too.
    shared.style = style && !style->isEmpty() ? *style : styleable.currentStyle();
    if (shared.style.isEmpty())
        return std::nullopt;
    shared.name = styles.nameOfStyleWithUUIDInGroupIncludeMastersInProject(uuid, shared.group, project);
    if (shared.name.isEmpty())
        shared.name = shared.groupName;
    return shared;
}

} // namespace canvas
