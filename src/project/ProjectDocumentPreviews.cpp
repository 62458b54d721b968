// Preview generation state of a project document: one update for all of
// the project's windows and for the quit sequence.
#include "project/ProjectDocument.h"

#include "project/ProjectController.h"
#include "tavlocore/project/TXProject.h"

namespace project {

namespace {
const QString kPreviewUpdateOnCloseNeededAttribute = QStringLiteral("Preview Update On Close Needed");
} // namespace

void ProjectDocument::setPreviewUpdateOnCloseNeeded(bool needed)
{
    m_previewUpdateOnCloseNeeded = needed;
    if (m_project)
        m_project->setSessionAttributeForKey(needed ? QVariant(true) : QVariant(),
                                             kPreviewUpdateOnCloseNeededAttribute);
}

ProjectController* ProjectDocument::automaticPreviewUpdateController() const
{
    return m_automaticPreviewUpdateController;
}

void ProjectDocument::setAutomaticPreviewUpdateController(ProjectController* controller)
{
    m_automaticPreviewUpdateController = controller;
}

void ProjectDocument::addPreviewUpdatePendingAsset(const std::shared_ptr<tavlocore::TXAsset>& asset)
{
    if (asset && !m_previewUpdatePendingAssets.contains(asset))
        m_previewUpdatePendingAssets.append(asset);
}

void ProjectDocument::deferCloseUntilPreviewUpdateCompletesForController(ProjectController* controller,
                                                                        std::function<void()> block)
{
    if (!controller || !block)
        return;
    for (auto& entry : m_deferredPreviewUpdateCloseBlocks)
        if (entry.first == controller) {
            entry.second = std::move(block);
            return;
        }
    m_deferredPreviewUpdateCloseBlocks.append({QPointer<ProjectController>(controller), std::move(block)});
}

QList<std::function<void()>> ProjectDocument::takeDeferredPreviewUpdateCloseBlocks()
{
    QList<std::function<void()>> blocks;
    for (auto& entry : std::exchange(m_deferredPreviewUpdateCloseBlocks, {}))
        blocks.append(std::move(entry.second));
    return blocks;
}

} // namespace project
