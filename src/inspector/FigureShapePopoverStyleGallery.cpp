// The Figure popover's gallery of saved figure styles, on its Extras tab.
#include "inspector/FigureShapePopoverController.h"

#include "inspector/InspectorModuleController.h"
#include "inspector/StyleGallery.h"

#include "canvas/IdeaSpaceView.h"
#include "platform/ActionDispatch.h"
#include "platform/Localization.h"
#include "project/ContentController.h"
#include "project/ProjectController.h"
#include "project/SubContentController.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/styles/TXStyleGroups.h"

#include <QVBoxLayout>

namespace inspector {

using platform::localizedFormat;

namespace {

// The mail texts are closures because the style group is not known here: the gallery passes it in,
// and it then fills the %@ of the localized pattern. A group called "Figure" gives the subject
// "Tavlo Figure styles" where the pattern is left untranslated.
StyleGallery::Settings figureGallerySettings()
{
    StyleGallery::Settings settings;
    settings.titlesVisibleKey = QStringLiteral("Figure Style Gallery Show Titles");
    settings.lightKey = QStringLiteral("Figure Style Gallery Light");
    settings.renameFieldRequired = true;
    settings.mailSubject = [](const QString& group) { return localizedFormat("Tavlo %@ styles", {group}); };
    settings.mailBodyToFriend = [](const QString& group) {
        return localizedFormat("Here are some %@ styles that I wanted to share with you. Simply double-click the "
                               "attachment to install them within Tavlo as personal styles.\r\rEnjoy!\r\r",
                               {group});
    };
    settings.mailBodyToMaker = [](const QString& group) {
        return localizedFormat("Hi Quenfar,\r\rHere are some %@ styles that I wanted to share with the Tavlo "
                               "community.\r\r",
                               {group});
    };
    return settings;
}

// An image or file shown as such has no look of a figure to preview: a text
// figure stands in for it.
std::shared_ptr<tavlocore::TXStyleable> previewObjectOf(const std::shared_ptr<tavlocore::TXStyleable>& object)
{
    const auto* asset = dynamic_cast<const tavlocore::TXAssetFigure*>(object.get());
    if (!asset || asset->isDisplayingAsTextFigure() || object->keyForStyleGroup() != tavlocore::kTXStyleGroupFigure)
        return nullptr;
    return tavlocore::TXTextFigure::create();
}

} // namespace

// The hooks look up the selection and the active canvas anew at each call, so they follow a later
// change of either. They capture a bare this, so they must not be called once the controller is
// gone.
void FigureShapePopoverController::addStyleGalleryToExtrasTab(QWidget* tab)
{
    StyleGallery::Hooks hooks;
    hooks.currentStyleUUID = [this](const QString& group) {
        return StyleGallery::commonStyleUUIDForStyleableObjectsInStyleGroup(filteredObjects(), group);
    };
    hooks.previewObject = previewObjectOf;
    hooks.updateStyle = [this](QObject* sender) {
        // Without a module controller or an active canvas nothing is sent.
        if (canvas::IdeaSpaceView* canvas = inspectorModuleController() ? inspectorModuleController()->activeIdeaSpaceView()
                                                                        : nullptr)
            platform::sendAction(QStringLiteral("updateMasterOrPersonalStyleForSelected:"), canvas, sender);
    };
    hooks.didApplyStyle = [this] {
        // The keys go back to the canvas.
        project::ProjectController* window = projectController();
        // Each link from window to shown view may be null, and the focus then stays where it is.
        project::ContentController* content = window ? window->contentController() : nullptr;
        project::SubContentController* pane = content ? content->activeSubContentController() : nullptr;
        if (QWidget* shown = pane ? pane->actualContentView() : nullptr)
            shown->setFocus(Qt::OtherFocusReason);
    };
    hooks.refreshStyle = [this] { refreshStyle(); };
    m_styleGallery = new StyleGallery(this, figureGallerySettings(), std::move(hooks));
    QWidget* gallery = m_styleGallery->makeView(tab);
    // Another kind of layout, or none, makes the cast null and leaves the gallery's view out of
    // the layout. With three items, the last being the stretch, the view goes in at index 2; the
    // lower bound of 0 covers an empty layout.
    auto* layout = qobject_cast<QVBoxLayout*>(tab->layout());
    if (!layout)
        return;
    // Above the tab's closing stretch, taking the room that is left.
    layout->insertWidget(std::max(0, layout->count() - 1), gallery, 1);
}

// Null as long as there is no gallery, so callers must test the result; the two accessors below
// behave alike.
QComboBox* FigureShapePopoverController::styleRepositoryPopUp() const
{
    return m_styleGallery ? m_styleGallery->styleRepositoryPopUp() : nullptr;
}

controls::HVCollectionView* FigureShapePopoverController::styleImageCollectionView() const
{
    return m_styleGallery ? m_styleGallery->styleImageCollectionView() : nullptr;
}

QPushButton* FigureShapePopoverController::styleUpdateButton() const
{
    return m_styleGallery ? m_styleGallery->styleUpdateButton() : nullptr;
}

void FigureShapePopoverController::refreshStyle()
{
    if (!isViewLoaded() || !m_styleGallery)
        return;
    const QVariantList objects = filteredObjects();
    // The first object alone decides what is shown, and an empty selection passes null.
    m_styleGallery->fillStylesWithStyleableObjectInRepository(
        objects.isEmpty() ? nullptr : StyleGallery::sharedStyleableOfInspectedObject(objects.first()), std::nullopt);
}

} // namespace inspector
