/*
 * Links a synced copy and its source collection through one round button: on a copy a click goes
 * to the source, on a source it opens a menu of the copies. canHandleFigureInIdeaSpaceView covers
 * both cases, and the button is listed only when it agrees. Menu items carry their jump target as
 * a property list, which jumpToInstanceCollection reads back. Both routes end in gotoJumpTarget,
 * which needs a project controller on the active view's window.
 */
#include "inspector/helpers/FigureSyncedCopyHelperModuleController.h"

#include "canvas/IdeaSpaceView.h"
#include "hvcore/TextHelpers.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Responder.h"
#include "project/ProjectController.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/project/TXProject.h"

#include <QCollator>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace inspector {

using project::FigureHelperModuleController;
using tavlocore::TXBaseFigure;
using tavlocore::TXBaseJumpTarget;
using tavlocore::TXCollectionFigure;

namespace {

const QString kLinkSymbol = QStringLiteral("link");
const QString kWarningSymbol = QStringLiteral("exclamationmark.triangle");

QString toolTipForCollection(const TXCollectionFigure& collection)
{
    return collection.isSyncedCopyDynamicCollection() ? platform::localizedString("Jump to original collection")
                                                      : platform::localizedString("Jump to synced copy instance");
}

// The controller is found through the view's window; the result is null without a view or when
// that window's controller is of another class.
project::ProjectController* projectControllerOfView(const canvas::IdeaSpaceView* view)
{
    QWidget* window = view ? view->window() : nullptr;
    return window ? qobject_cast<project::ProjectController*>(platform::windowController(window)) : nullptr;
}

} // namespace

project::FigureHelperModuleClass FigureSyncedCopyHelperModuleController::moduleClass()
{
    project::FigureHelperModuleClass kind;
    kind.className = QLatin1String(kClassName);
    kind.identifier = QStringLiteral("SyncedCopy");
    kind.title = platform::localizedString("Synced Copy");
    kind.priority = 110;
    kind.isSupplementalModule = true;
    kind.controller = [] { return new FigureSyncedCopyHelperModuleController(moduleClass()); };
    return kind;
}

FigureSyncedCopyHelperModuleController::FigureSyncedCopyHelperModuleController(
    const project::FigureHelperModuleClass& moduleClass, QObject* parent)
    : FigureHelperModuleController(moduleClass, parent)
{
}

FigureSyncedCopyHelperModuleController::~FigureSyncedCopyHelperModuleController()
{
    // The button is no child of the module's view; a canvas may hold it.
    delete m_jumpButton.data();
}

void FigureSyncedCopyHelperModuleController::loadView()
{
    FigureHelperModuleController::loadView();
    auto* button = new QPushButton;
    button->setObjectName(QStringLiteral("SyncedCopyJumpButton"));
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setToolTip(platform::localizedString("Jump to original collection"));
    button->setAccessibleName(button->toolTip());
    button->setIcon(helperSymbolImageNamed(kLinkSymbol, QString(), kSymbolPointSize));
    button->setIconSize(QSize(int(kSymbolPointSize), int(kSymbolPointSize)));
    // Round, as the canvas's other helper buttons; its size stays fixed in
    // drawing points.
    button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid palette(mid); border-radius: 11px;"
                                         " background: palette(button); padding: 0; }"
                                         "QPushButton:pressed { background: palette(midlight); }"));
    // Has to name the icon just set, since a refresh loads an icon only when the wanted symbol
    // differs from this.
    m_symbolName = kLinkSymbol;
    connect(button, &QPushButton::clicked, this, [this] { jumpToSourceCollection(m_jumpButton); });
    m_jumpButton = button;
    // The style sheet's corner radius of 11px is half of this side of 22; if kButtonSide changes,
    // the radius has to follow or the button is no longer a circle.
    setHelperViewFrame(button, QRectF(0, 0, kButtonSide, kButtonSide));
}

std::shared_ptr<TXCollectionFigure> FigureSyncedCopyHelperModuleController::collectionForFigure(
    const std::shared_ptr<TXBaseFigure>& figure)
{
    if (!figure)
        return nullptr;
    // A collection nested in another stands for itself, so a copy inside a larger collection is
    // not taken for its container.
    if (auto collection = std::dynamic_pointer_cast<TXCollectionFigure>(figure))
        return collection;
    return figure->containingCollection();
}

std::vector<std::shared_ptr<TXCollectionFigure>>
FigureSyncedCopyHelperModuleController::syncedInstanceCollectionsForSourceCollection(
    const std::shared_ptr<TXCollectionFigure>& collection)
{
    if (!collection || collection->uuid().isEmpty())
        return {};
    // Copies are looked up by the source's UUID in the project that its drawing belongs to; if the
    // UUID, drawing or project is missing, the list is empty.
    const auto drawing = collection->drawing();
    const auto project = drawing ? drawing->project() : nullptr;
    if (!project)
        return {};
    return project->syncedCopyCollectionsForSourceCollectionUUID(collection->uuid());
}

bool FigureSyncedCopyHelperModuleController::canHandleFigureInIdeaSpaceView(const std::shared_ptr<TXBaseFigure>& figure,
                                                                            canvas::IdeaSpaceView*)
{
    const auto collection = collectionForFigure(figure);
    // A copy is known by its own flag, which spares the project lookup. Any other collection
    // qualifies when the project lists copies of it.
    return collection
        && (collection->isSyncedCopyDynamicCollection()
            || !syncedInstanceCollectionsForSourceCollection(collection).empty());
}

QList<QWidget*> FigureSyncedCopyHelperModuleController::helperViewsForFigureInIdeaSpaceView(
    const std::shared_ptr<TXBaseFigure>& figure, canvas::IdeaSpaceView* view)
{
    // The parameter hides the method of the same name, hence this->. The call is there to have the
    // view loaded, since loadView makes the button.
    this->view();
    if (!m_jumpButton || !canHandleFigureInIdeaSpaceView(figure, view))
        return {};
    return {m_jumpButton.data()};
}

void FigureSyncedCopyHelperModuleController::refreshForFigureInIdeaSpaceView(
    const std::shared_ptr<TXBaseFigure>& figure, canvas::IdeaSpaceView* view)
{
    FigureHelperModuleController::refreshForFigureInIdeaSpaceView(figure, view);
    const auto collection = collectionForFigure(figure);
    if (!collection || !m_jumpButton)
        return;
    // Anchored to the collection, so the button has the same place whichever of its items is
    // selected. The negative offset of 5 moves it up, clear of the top edge.
    const QRectF frame = anchoredRectForSizeNearFigureInIdeaSpaceViewLocationOffset(
        QSizeF(kButtonSide, kButtonSide), collection, view, 1, QPointF(0.0, -kGapAboveCollection));
    QString toolTip = toolTipForCollection(*collection);
    QString symbol = kLinkSymbol;
    // An error replaces both text and symbol. Both start from their normal values on every call,
    // so the link returns once the error is gone.
    if (const QString error = collection->syncedCopyLastRefreshError(); !error.isEmpty()) {
        toolTip = error;
        symbol = kWarningSymbol;
    }
    m_jumpButton->setToolTip(toolTip);
    m_jumpButton->setAccessibleName(toolTip);
    if (symbol != m_symbolName) {
        m_jumpButton->setIcon(helperSymbolImageNamed(symbol, QString(), kSymbolPointSize));
        m_symbolName = symbol;
    }
    setHelperViewFrame(m_jumpButton, frame);
}

double FigureSyncedCopyHelperModuleController::hoverShowRadiusForHelperViewFigureInIdeaSpaceView(
    QWidget*, const std::shared_ptr<TXBaseFigure>&, canvas::IdeaSpaceView*)
{
    // The helper view is ignored because the module has a single button. Showing and hiding have
    // separate settings but the same default of 40.
    return finiteSettingForKeyWithDefault(defaultsKeyForSetting(QStringLiteral("Hover Show Radius")),
                                          kDefaultHoverRadius);
}

double FigureSyncedCopyHelperModuleController::hoverHideRadiusForHelperViewFigureInIdeaSpaceView(
    QWidget*, const std::shared_ptr<TXBaseFigure>&, canvas::IdeaSpaceView*)
{
    return finiteSettingForKeyWithDefault(defaultsKeyForSetting(QStringLiteral("Hover Hide Radius")),
                                          kDefaultHoverRadius);
}

std::vector<FigureSyncedCopyHelperModuleController::InstanceMenuEntry>
FigureSyncedCopyHelperModuleController::instanceMenuEntriesForSourceCollection(
    const std::shared_ptr<TXCollectionFigure>& collection) const
{
    std::vector<InstanceMenuEntry> entries;
    // Titles come from the active view's project, while the copies are found through the
    // collection's own drawing. Without an active view there are no entries.
    const auto project = activeIdeaSpaceView() ? activeIdeaSpaceView()->project() : nullptr;
    if (!project)
        return entries;
    for (const auto& instance : syncedInstanceCollectionsForSourceCollection(collection)) {
        if (!instance)
            continue;
        TXBaseJumpTarget target = TXBaseJumpTarget::jumpTargetWithFigure(*instance);
        // Cleared before the title is asked for, so the title is worked out from the same target
        // that the entry stores.
        target.clearProject();
        QString title = project->appropriateTitleForJumpTarget(target);
        if (!hvcore::containsText(title))
            title = platform::localizedString("Untitled Idea Space");
        entries.push_back({title, target});
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The sort is stable, so titles that compare equal, such as two copies both named Untitled
    // Idea Space, stay in the order in which the project listed them.
    std::stable_sort(entries.begin(), entries.end(), [&](const InstanceMenuEntry& a, const InstanceMenuEntry& b) {
        return collator.compare(a.title, b.title) < 0;
    });
    return entries;
}

QMenu* FigureSyncedCopyHelperModuleController::instanceMenuForSourceCollection(
    const std::shared_ptr<TXCollectionFigure>& collection)
{
    const std::vector<InstanceMenuEntry> entries = instanceMenuEntriesForSourceCollection(collection);
    if (entries.empty())
        return nullptr;
    // The active view is not null here: without one the entry list is empty and the method has
    // already returned.
    auto* menu = new QMenu(activeIdeaSpaceView());
    menu->setObjectName(QStringLiteral("SyncedInstancesMenu"));
    // The menu is shown with popup(), which returns at once, so the caller has no moment to delete
    // it. It deletes itself on closing, and the pointer must not be kept beyond that.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto* header = new platform::MenuItem(platform::localizedString("Synced Instances"), QString(), QString(), menu);
    header->setTag(kSectionHeaderTag);
    header->setEnabled(false);
    menu->addAction(header);
    for (const InstanceMenuEntry& entry : entries) {
        // The action string names the invokable method jumpToInstanceCollection of the target set
        // below, so the two names must change together.
        auto* item = new platform::MenuItem(entry.title, QStringLiteral("jumpToInstanceCollection:"), QString(), menu);
        item->setTarget(this);
        item->setRepresentedObject(entry.jumpTarget.propertyList());
        menu->addAction(item);
    }
    return menu;
}

bool FigureSyncedCopyHelperModuleController::gotoJumpTarget(const TXBaseJumpTarget& target) const
{
    project::ProjectController* controller = projectControllerOfView(activeIdeaSpaceView());
    return controller && controller->gotoJumpTarget(target);
}

void FigureSyncedCopyHelperModuleController::jumpToSourceCollection(QObject*)
{
    canvas::IdeaSpaceView* view = activeIdeaSpaceView();
    const auto collection = collectionForFigure(activeFigure());
    if (!view || !collection)
        return;
    // This branch returns in every case, so a copy whose source can't be found does nothing
    // instead of going on to the menu.
    if (collection->isSyncedCopyDynamicCollection()) {
        const QString sourceUUID = collection->syncedCopySourceCollectionUUID();
        const auto drawing = collection->drawing();
        const auto project = drawing ? drawing->project() : nullptr;
        if (sourceUUID.isEmpty() || !project)
            return;
        // The UUID may match no figure, or one that is not a collection; the cast gives null for
        // both and the click has no effect.
        const auto source = std::dynamic_pointer_cast<TXCollectionFigure>(project->findFigureWithUUID(sourceUUID));
        if (source)
            gotoJumpTarget(TXBaseJumpTarget::jumpTargetWithFigure(*source));
        return;
    }
    // Tested before the menu is built, since a choice from it leads nowhere without a project
    // controller.
    if (!projectControllerOfView(view) || !m_jumpButton)
        return;
    QMenu* menu = instanceMenuForSourceCollection(collection);
    if (!menu)
        return;
    // Below the button's bottom-left corner; the canvas's zoom places it.
    const QRectF frame = helperViewFrame(m_jumpButton);
    // The frame is in canvas coordinates, so the corner is converted twice: to the view's widget,
    // then to the screen position that popup() expects. A frame at (100, 40) with a side of 22 has
    // its corner at (100, 62) before conversion.
    const QPointF corner = view->convertPointToWidget(QPointF(frame.left(), frame.bottom()));
    menu->popup(view->mapToGlobal(corner.toPoint()));
}

void FigureSyncedCopyHelperModuleController::jumpToInstanceCollection(QObject* sender)
{
    // The sender has to be the chosen menu item, as it holds the target. Any other sender, null
    // included, is ignored, and so is an item whose property list gives no target.
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!item)
        return;
    if (const auto target = TXBaseJumpTarget::jumpTargetWithPropertyList(item->representedObject()))
        gotoJumpTarget(*target);
}

} // namespace inspector
