/*
 * Hosts an embedded style gallery and sets it up again whenever the filtered objects change.
 * refresh() compares the objects with those of the last setup and hands a new list to
 * setupForObjects(), which closes the page, picks the group from the first styleable object and
 * shows the page again. The gallery is created on first need and reused afterwards. Its willShow()
 * and willClose() calls are paired through m_pageShown.
 */
#include "inspector/StylePopoverController.h"

#include "inspector/StyleSupport.h"

#include "controls/Popover.h"
#include "project/GalleryController.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/styles/TXStyleable.h"

#include <QVBoxLayout>
#include <QWidget>

namespace inspector {

namespace {

// Room for the source list beside a few rows of previews.
constexpr QSize kGallerySize(520, 400);

std::shared_ptr<tavlocore::TXStyleable> sharedStyleableOfInspectedObject(const QVariant& object)
{
    // The variant's type must match exactly: one holding a shared pointer to a derived class gives
    // null, as does any other type.
    if (object.metaType() == QMetaType::fromType<std::shared_ptr<tavlocore::TXBaseFigure>>())
        return object.value<std::shared_ptr<tavlocore::TXBaseFigure>>();
    if (object.metaType() == QMetaType::fromType<std::shared_ptr<tavlocore::TXBaseDrawing>>())
        return object.value<std::shared_ptr<tavlocore::TXBaseDrawing>>();
    return nullptr;
}

} // namespace

StylePopoverController::StylePopoverController()
    : InspectorPopoverController(QStringLiteral("StylePopoverController"))
{
}

StylePopoverController::~StylePopoverController()
{
    // The page holds this host; it goes first, while the host is whole.
    delete m_galleryController.data();
}

QWidget* StylePopoverController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("StylePopover"));
    view->setMinimumSize(kGallerySize);
    auto* layout = new QVBoxLayout(view);
    // The margin stays bare, so the popover can be dragged off by it.
    layout->setContentsMargins(6, 6, 6, 6);
    return view;
}

project::GalleryController* StylePopoverController::galleryController() const
{
    return m_galleryController;
}

project::ProjectController* StylePopoverController::projectController() const
{
    return InspectorPopoverController::projectController();
}

std::optional<QList<std::shared_ptr<tavlocore::TXStyleable>>> StylePopoverController::styleableObjects() const
{
    QList<std::shared_ptr<tavlocore::TXStyleable>> styleable;
    for (const QVariant& object : filteredObjects())
        if (auto shared = sharedStyleableOfInspectedObject(object))
            styleable.append(std::move(shared));
    // With nothing styleable this is an empty list, not an empty optional.
    return styleable;
}

void StylePopoverController::willShow()
{
    view();
}

void StylePopoverController::refresh()
{
    const QVariantList objects = filteredObjects();
    // The same objects in the same order leave the page alone, so a refresh after a style was
    // applied does not rebuild it.
    if (objects == m_previousStyleableObjects)
        return;
    m_previousStyleableObjects = objects;
    setupForObjects(objects);
}

void StylePopoverController::willClose()
{
    closePage();
    // Forgetting the objects makes the next refresh set the page up even for the same selection.
    m_previousStyleableObjects.clear();
}

void StylePopoverController::closePage()
{
    // The flag makes a second call harmless: willClose() reaches the page once for each
    // willShow().
    if (m_galleryController && m_pageShown)
        m_galleryController->willClose();
    m_pageShown = false;
}

void StylePopoverController::setupForObjects(const QVariantList& objects)
{
    QWidget* container = view();
    // The settings of the group shown so far are kept before the page turns to another.
    closePage();
    ++m_setupCount;
    std::shared_ptr<tavlocore::TXStyleable> first;
    // The first object that takes styles decides for a mixed selection; the later ones are not
    // looked at.
    for (const QVariant& object : objects)
        if ((first = sharedStyleableOfInspectedObject(object)))
            break;
    m_shownGroup = first ? first->keyForStyleGroup() : QString();
    if (!first) {
        // The page is kept, only hidden, for the next selection that takes styles.
        if (m_galleryController && m_galleryController->view())
            m_galleryController->view()->hide();
        return;
    }
    // Also makes a new page if the old one was destroyed elsewhere, as the QPointer is null then.
    if (!m_galleryController)
        m_galleryController = project::GalleryController::embeddedGalleryControllerWithDelegate(this, this);
    project::GalleryController* page = m_galleryController;
    // An idea space shows the idea-space styles, a figure those of its group.
    if (auto figure = std::dynamic_pointer_cast<tavlocore::TXBaseFigure>(first)) {
        page->setShowingIdeaSpaces(false);
        page->setupForFigure(figure);
    } else {
        page->setShowingIdeaSpaces(true);
    }
    page->setContentOptions(project::GalleryContentStyles);
    page->setOnCompletionOptions(project::GalleryCompletionApplyStyle);
    QWidget* pageView = page->view();
    page->setupUI();
    // Adding to the layout reparents the view, so this happens on the first setup and is skipped
    // while the view stays in the container.
    if (pageView && pageView->parentWidget() != container)
        container->layout()->addWidget(pageView);
    if (pageView)
        pageView->show();
    // Comes last, when the page has its group, options and place in the container.
    page->willShow();
    m_pageShown = true;
}

void StylePopoverController::closeWindow()
{
    if (controls::Popover* shown = popover(); shown && shown->isShown()) {
        shown->close();
        return;
    }
    // A torn-off panel closes like a window.
    if (QWidget* window = view()->window(); window && window != view())
        window->close();
}

} // namespace inspector
