#include "inspector/StylePopoverController.h"

#include "inspector/InspectorModuleController.h"
#include "inspector/StyleSupport.h"

#include "controls/Popover.h"
#include "platform/Localization.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXStyleListing.h"
#include "tavlocore/styles/TXStyleable.h"

#include <QListWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace inspector {

StylePopoverController::StylePopoverController()
    : InspectorPopoverController(QStringLiteral("StylePopoverController"))
{
}

QWidget* StylePopoverController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("StylePopover"));
    view->resize(260, 320);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(6, 6, 6, 6);
    m_styleList = new QListWidget(view);
    m_styleList->setObjectName(QStringLiteral("styleGallery"));
    layout->addWidget(m_styleList);
    return view;
}

QListWidget* StylePopoverController::styleList() const
{
    return m_styleList;
}

void StylePopoverController::willShow()
{
    view();
    if (m_didReplacePlaceholder)
        return;
    // One item at a time: a click chooses.
    m_styleList->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_styleList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (item)
            chooseStyle(item->data(Qt::UserRole).toString());
    });
    m_didReplacePlaceholder = true;
}

void StylePopoverController::refresh()
{
    const QVariantList objects = filteredObjects();
    if (objects == m_previousStyleableObjects)
        return;
    m_previousStyleableObjects = objects;
    setupForObjects(objects);
}

void StylePopoverController::willClose()
{
    m_previousStyleableObjects.clear();
}

void StylePopoverController::setupForObjects(const QVariantList& objects)
{
    view();
    ++m_setupCount;
    // An idea space shows the idea-space styles, a figure those of its group.
    const tavlocore::TXStyleable* first = objects.isEmpty() ? nullptr : styleableOfInspectedObject(objects.constFirst());
    m_shownGroup = first ? first->keyForStyleGroup() : QString();
    m_styleList->clear();
    const auto project = this->project();
    const QList<tavlocore::TXListedStyle> styles =
        tavlocore::listedStylesInGroupIncludeMastersInProject(m_shownGroup, project.get());
    for (const tavlocore::TXListedStyle& style : styles) {
        auto* row = new QListWidgetItem(style.name, m_styleList);
        row->setData(Qt::UserRole, style.uuid);
    }
    if (styles.isEmpty())
        new QListWidgetItem(platform::localizedString("No Styles"), m_styleList);
}

void StylePopoverController::chooseStyle(const QString& uuid)
{
    if (uuid.isEmpty())
        return;
    const auto project = this->project();
    if (!applyStyleWithUUIDInGroupToObjects(uuid, m_shownGroup, styleableObjects(), undoManager(), project.get()))
        return;
    closeWindow();
    if (InspectorModuleController* module = inspectorModuleController())
        module->refresh();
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
