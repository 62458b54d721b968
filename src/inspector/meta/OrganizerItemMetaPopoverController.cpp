/*
 * Shows and edits the tags and labels of the assets its module inspects, on two tabs. The tag
 * editor draws the first tab and calls back into this object, its host, for the items and their
 * tags; the labels code fills the second. Nothing is cached about the items: assets() asks the
 * module each time, so a refresh or an action works on the current selection. Tag writes end in
 * setAssetWithTagUUIDs(), which registers its own inverse. Teardown order matters, because the
 * controls refer both to this object and to the editor.
 */
#include "inspector/meta/OrganizerItemMetaPopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"
#include "inspector/meta/OrganizerItemMetaInspectorController.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/UndoManager.h"
#include "project/ProjectDocument.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <iterator>

namespace inspector {

namespace {

// Segment labels, in the order of the tabs; each is also its tab's label.
constexpr const char* kMainTabLabels[] = {"Tags", "Labels"};

// Menu headings carry this tag and are never chosen.
constexpr int kHeadingTag = 999;

} // namespace

// The editor exists from construction on, before there is a view, so loadView() and the other
// methods use it without a null check.
OrganizerItemMetaPopoverController::OrganizerItemMetaPopoverController()
    : InspectorPopoverController(QStringLiteral("OrganizerItemMetaPopoverController"))
    , m_tagEditor(std::make_unique<TagEditor>(*this))
{
}

// The controls go while this object and its editor are whole: they ask
// both for their rows.
OrganizerItemMetaPopoverController::~OrganizerItemMetaPopoverController()
{
    // Cut first, so that the table can't ask for rows or report a selection change while it is
    // being deleted.
    if (m_labelsTableView) {
        m_labelsTableView->setDelegate(nullptr);
        m_labelsTableView->setDataSource(nullptr);
    }
    // Without the check, view() could build the controls just to delete them. The editor goes
    // after the view, since its page's controls still refer to it.
    if (isViewLoaded())
        delete view();
    m_tagEditor.reset();
}

QWidget* OrganizerItemMetaPopoverController::loadView()
{
    const figurepopover::PagedView paged =
        figurepopover::makePagedView(QStringLiteral("OrganizerItemMetaPopoverController"), this);
    m_mainTabSegments = paged.segments;
    m_mainTabView = paged.pages;
    // Tab texts and segment labels come from the same localized strings. takeMainTabSwitchFrom()
    // finds the page by comparing them, so a tab with a different text could not be reached from
    // its segment.
    m_mainTabView->addTab(m_tagEditor->makeTagsPage(m_mainTabView), platform::localizedString(kMainTabLabels[0]));
    m_mainTabView->addTab(makeLabelsPage(), platform::localizedString(kMainTabLabels[1]));
    m_mainTabSegments->setSegmentCount(int(std::size(kMainTabLabels)));
    for (int segment = 0; segment < int(std::size(kMainTabLabels)); ++segment)
        m_mainTabSegments->setLabelForSegment(platform::localizedString(kMainTabLabels[segment]), segment);
    m_mainTabSegments->setSelectedSegment(0);
    m_mainTabView->setCurrentIndex(0);
    return paged.view;
}

tavlocore::TXAssetList OrganizerItemMetaPopoverController::assets() const
{
    // With no module, or one of another class, the list is empty, and refresh() then disables the
    // controls.
    auto* module = qobject_cast<OrganizerItemMetaInspectorController*>(inspectorModuleController());
    return module ? module->filteredAssets() : tavlocore::TXAssetList();
}

bool OrganizerItemMetaPopoverController::canChangeProject() const
{
    const auto shown = project();
    const project::ProjectDocument* document = projectDocument();
    // A project is required and must be writable. A missing document doesn't forbid changes; one
    // that is read-only does, even when the project itself is writable.
    return shown && !shown->isReadOnly() && !(document && document->isReadOnly());
}

bool OrganizerItemMetaPopoverController::isEditingTextInPopover() const
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !isViewLoaded())
        return false;
    // Goes by widget type alone, so a focused read-only line edit counts as well.
    const bool text = qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus)
        || qobject_cast<QPlainTextEdit*>(focus);
    // The focus must be inside this popover; typing elsewhere in the application doesn't count.
    // The cast is needed because view() isn't const, and the isViewLoaded() test above keeps this
    // question from building the view.
    return text && const_cast<OrganizerItemMetaPopoverController*>(this)->view()->isAncestorOf(focus);
}

void OrganizerItemMetaPopoverController::refresh()
{
    // Called for its effect: the view must be loaded before the table pointer below is used
    // without a check.
    view();
    const bool anyItem = !assets().isEmpty();
    m_tagEditor->setTagsControlsEnabled(anyItem);
    m_labelsTableView->setEnabled(anyItem);
    // Without items the controls keep what they showed.
    if (!anyItem)
        return;
    // The tags are loaded and the notifications subscribed to on the first refresh that has items.
    // Later refreshes skip both until the editor reports its tags as not loaded.
    if (!m_tagEditor->hasLoadedTags()) {
        m_tagEditor->updateTags();
        m_tagEditor->listenForTagNotifications(true);
    }
    m_tagEditor->refreshTagsTokens();
    m_tagEditor->refreshTagsOutline();
    refreshLabels();
}

void OrganizerItemMetaPopoverController::projectClosing()
{
    m_tagEditor->projectClosing();
}

void OrganizerItemMetaPopoverController::takeMainTabSwitchFrom(QObject* sender)
{
    auto* segments = qobject_cast<controls::SegmentedControl*>(sender);
    if (!segments || !m_mainTabView)
        return;
    const int segment = segments->selectedSegment();
    if (segment < 0)
        return;
    // The page is looked up by label, not by number, so segments and tabs need not be in the same
    // order. The first match wins, and a label without a tab leaves the current page.
    const QString label = segments->labelForSegment(segment);
    for (int index = 0; index < m_mainTabView->count(); ++index)
        if (m_mainTabView->tabText(index) == label) {
            m_mainTabView->setCurrentIndex(index);
            return;
        }
}

bool OrganizerItemMetaPopoverController::validateMenuItem(platform::MenuItem* item)
{
    if (!item)
        return false;
    if (item->tag() == kHeadingTag)
        return false;
    // An empty optional means the item isn't theirs, and the next one is asked. An answer of false
    // is final and must not be taken for empty, hence the test on the optional and the return of
    // its value.
    if (const std::optional<bool> answer = m_tagEditor->validateTagsMenuItem(item))
        return *answer;
    if (const std::optional<bool> answer = validateLabelsMenuItem(item))
        return *answer;
    if (item->action() == QLatin1String("undo:") || item->action() == QLatin1String("redo:"))
        return InspectorPopoverController::validateMenuItem(item);
    return true;
}

QSet<QString> OrganizerItemMetaPopoverController::tagEditorTagUUIDsOfItem(int index) const
{
    // The list is built anew on each call, so an index is checked against the items as they are
    // now, which may be fewer than at the last count.
    const tavlocore::TXAssetList items = assets();
    if (index < 0 || index >= items.size())
        return {};
    const QStringList& uuids = items.at(index)->tagUUIDs();
    return QSet<QString>(uuids.cbegin(), uuids.cend());
}

void OrganizerItemMetaPopoverController::tagEditorSetTagUUIDsOfItem(int index, const QSet<QString>& uuids)
{
    const tavlocore::TXAssetList items = assets();
    if (index >= 0 && index < items.size())
        setAssetWithTagUUIDs(items.at(index), uuids);
}

void OrganizerItemMetaPopoverController::setAssetWithTagUUIDs(const tavlocore::TXAssetPointer& asset,
                                                              const QSet<QString>& uuids)
{
    const std::shared_ptr<tavlocore::TXAssetLibrary> library = asset ? asset->library() : nullptr;
    if (!library || library->isReadOnly())
        return;
    const QStringList& carried = asset->tagUUIDs();
    // Compared as sets, order and repeats don't matter: carried tags "b, a" equal the set {a, b},
    // and no undo step is registered.
    const QSet<QString> old(carried.cbegin(), carried.cend());
    if (old == uuids)
        return;
    platform::UndoManager* manager = undoManager();
    if (manager) {
        const QPointer<OrganizerItemMetaPopoverController> self(this);
        const std::weak_ptr<tavlocore::TXAsset> weak = asset;
        // The step holds both objects weakly, so it keeps neither alive and does nothing once one
        // is gone. Undo comes back through this method and registers the inverse in turn: after
        // {a} became {a, b}, undo writes {a} and registers {a, b} for redo.
        manager->registerUndoWithTarget(this, [self, weak, old] {
            if (const auto alive = weak.lock(); alive && self)
                self->setAssetWithTagUUIDs(alive, old);
        });
    }
    // This step is the one inverse: the model's own would repeat it.
    platform::UndoManager* modelManager = manager ? library->undoManager() : nullptr;
    // The model's registration is switched off only when a step was registered above; with no
    // manager here it stays on. Disable and enable must stay paired around the write, or the
    // library's undo would remain off.
    if (modelManager)
        modelManager->disableUndoRegistration();
    library->setAssetWithTagUUIDs(asset, uuids);
    if (modelManager)
        modelManager->enableUndoRegistration();
}

} // namespace inspector
