// The Actions page's jump target: taken from a copied figure or idea space,
// described with a preview of its idea space.
#include "inspector/meta/FigureMetaPopoverController.h"

#include "canvas/transfer/PasteboardLinks.h"
#include "hvcore/Alerts.h"
#include "hvcore/PathHelpers.h"
#include "platform/Localization.h"
#include "platform/Pasteboard.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"

namespace inspector {

using tavlocore::TXBaseJumpTarget;

namespace {

constexpr QSize kPreviewSize(48, 48);

bool liesWithin(const TXBaseJumpTarget& target, const tavlocore::TXProject& project)
{
    return target.isJumpWithinProjectIdentifiedBy(project.uuid(), project.location());
}

// The first figure's project: the one its idea space belongs to, else the
// popover's.
std::shared_ptr<tavlocore::TXProject> projectOfFigure(const tavlocore::TXBaseFigure& figure,
                                                      std::shared_ptr<tavlocore::TXProject> fallback)
{
    const auto drawing = figure.drawing();
    auto own = drawing ? drawing->project() : nullptr;
    return own ? own : fallback;
}

// The organizer item the target shows: the one it names, else the idea
// space holding the figure it names; null when the project has neither.
tavlocore::TXAssetPointer organizerItemOfTarget(const TXBaseJumpTarget& target, tavlocore::TXProject& project)
{
    QString itemUUID = target.organizerItemAssetUUID();
    if (itemUUID.isEmpty() && !target.figureUUID().isEmpty()) {
        const auto figure = project.findFigureWithUUID(target.figureUUID());
        const auto drawing = figure ? figure->drawing() : nullptr;
        if (drawing)
            itemUUID = drawing->assetUUID();
    }
    const auto library = project.assetLibrary();
    return library && !itemUUID.isEmpty() ? library->assetWithUUID(itemUUID) : nullptr;
}

// Text for a target in another project; empty when it names neither a
// figure nor an idea space.
QString describeOutsideTarget(const TXBaseJumpTarget& target)
{
    const QString name = hvcore::fileNameOnly(target.projectPath());
    if (!target.figureUUID().isEmpty())
        return platform::localizedFormat("A figure in project '%@'", {name});
    if (!target.organizerItemAssetUUID().isEmpty())
        return platform::localizedFormat("An idea space in project '%@'", {name});
    return QString();
}

} // namespace

void FigureMetaPopoverController::describeJumpTarget(const TXBaseJumpTarget& target)
{
    const auto all = figures();
    const auto currentProject = all.empty() ? project() : projectOfFigure(*all.front(), project());
    m_ideaSpacePreviewImage->setImage(QImage());
    if (!target.projectPath().isEmpty() && (!currentProject || !liesWithin(target, *currentProject))) {
        if (const QString text = describeOutsideTarget(target); !text.isEmpty())
            m_targetInfoField->setText(text);
        return;
    }
    const tavlocore::TXAssetPointer item = currentProject ? organizerItemOfTarget(target, *currentProject) : nullptr;
    if (!target.figureUUID().isEmpty())
        m_targetInfoField->setText(platform::localizedString("A figure on this idea space"));
    else if (item)
        m_targetInfoField->setText(platform::localizedString("This idea space"));
    else
        m_targetInfoField->setText(platform::localizedString("No jump info found"));
    if (item)
        m_ideaSpacePreviewImage->setImage(currentProject->previewForOrganizerAssetOfSize(item, kPreviewSize));
}

void FigureMetaPopoverController::retrieveInfoFromClibpoard(QObject*)
{
    const auto all = figures();
    const QMimeData* contents = platform::Pasteboard::generalPasteboard().contents();
    if (all.empty() || !contents)
        return;
    // Read only through the bounded decoder: anyone may have put it there.
    std::optional<TXBaseJumpTarget> target = canvas::jumpTargetOnPasteboard(*contents);
    const auto currentProject = projectOfFigure(*all.front(), project());
    if (!target || !currentProject)
        return;
    if (liesWithin(*target, *currentProject)) {
        // Stored relative, so that it survives the project being moved.
        target->clearProject();
        if (!organizerItemOfTarget(*target, *currentProject)) {
            hvcore::HVRunInformationalAlert(platform::localizedString("Idea Space Not Found"),
                                            platform::localizedString("That idea space cannot be found in this project."));
            return;
        }
    }
    m_jumpTarget = target;
    describeJumpTarget(*m_jumpTarget);
    saveAction(nullptr);
}

} // namespace inspector
