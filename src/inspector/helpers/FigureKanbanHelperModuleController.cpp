/*
 * Shows a bar with a grouping and a sorting pop-up by the kanban board that a figure is or belongs
 * to. A refresh finds the board, fills the pop-ups from its layout and frames the bar and a small
 * hover anchor. A choice runs the other way: the action reads the entry's data, changes the layout
 * through changeAndNameUndoAction() and refills both pop-ups. All of this works on the board of
 * the last refresh, so without one the actions do nothing. One flag silences the actions during a
 * refill, another remembers a refill put off by an open list.
 */
#include "inspector/helpers/FigureKanbanHelperModuleController.h"

#include "canvas/IdeaSpaceView.h"
#include "hvcore/Geometry.h"
#include "inspector/collections/FigureKanbanPopoverController.h"
#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXKanbanLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTimer>

#include <cmath>

namespace inspector {

namespace {

using tavlocore::TXCollectionFigure;
using tavlocore::TXKanbanLayout;

using Kanban = FigureKanbanHelperModuleController;

// The unscaled width, both pop-ups with the gap between them. KanbanBar divides its real width by
// this to get its scale.
constexpr double kBarWidth = 2 * Kanban::kPopUpWidth + Kanban::kPopUpGap;
// The point size of the small control size.
constexpr double kHelperFontPointSize = 11.0;

// The texts are kept untranslated and go through localizedString() at each fill. A separator has
// null texts, so the tag has to be tested before they are used.
struct GroupByEntry {
    int tag;
    const char* title;
    const char* toolTip;
};

// Tag 0 stands for a separator.
const GroupByEntry kGroupByEntries[] = {
    {tavlocore::kTXKanbanGroupingPriority, "Priority", "Group by priority"},
    {tavlocore::kTXKanbanGroupingRating, "Rating", "Group by rating"},
    {0, nullptr, nullptr},
    {tavlocore::kTXKanbanGroupingActionDate, "Action Date", "Group by start date unless started then due date"},
    {tavlocore::kTXKanbanGroupingStartDate, "Start Date", "Group by start date bucket"},
    {tavlocore::kTXKanbanGroupingDueDate, "Due Date", "Group by due date bucket"},
    {tavlocore::kTXKanbanGroupingDoneDate, "Done Date", "Group by done date bucket"},
    {tavlocore::kTXKanbanGroupingAddedDate, "Added Date", "Group by added date bucket"},
    {tavlocore::kTXKanbanGroupingModifiedDate, "Modified Date", "Group by modified date bucket"},
};

// The tag goes to setSortingParameter() as it stands and is compared with the layout's sorting()
// at each fill, so these numbers have to agree with the layout's own. Choosing "By Title (Z→A)"
// passes 101.
struct SortByEntry {
    int tag;
    const char* title;
};

// Tag 0 stands for a separator; n + 100 sorts the same key descending.
const SortByEntry kSortByEntries[] = {
    {1, "By Title (A→Z)"},
    {101, "By Title (Z→A)"},
    {0, nullptr},
    {6, "By Action Date (old→new)"},
    {106, "By Action Date (new→old)"},
    {5, "By Start Date (old→new)"},
    {105, "By Start Date (new→old)"},
    {4, "By Due Date (old→new)"},
    {104, "By Due Date (new→old)"},
    {0, nullptr},
    {7, "By Progress (0→100)"},
    {107, "By Progress (100→0)"},
    {9, "By Rating (0→5)"},
    {109, "By Rating (5→0)"},
    {8, "By Priority (0→5)"},
    {108, "By Priority (5→0)"},
};

// Tells when its list is open, and when it closed. A refill while the list
// closes (its focus going back to the canvas refreshes the window) would
// take away the entry the user is choosing.
class KanbanPopUp : public QComboBox {
public:
    using QComboBox::QComboBox;
    bool isListOpen() const { return m_listOpen; }
    std::function<void()> listClosed;

    void showPopup() override
    {
        // Set before the list opens, so that a refresh caused by the opening itself is put off
        // too.
        m_listOpen = true;
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        QComboBox::hidePopup();
        // Falls only after the base class has closed the list, as focus can move during that call.
        // It has to fall before listClosed runs, or a refill started there would find the list
        // still open and be put off again.
        m_listOpen = false;
        if (listClosed)
            listClosed();
    }

private:
    bool m_listOpen = false;
};

// KanbanPopUp has no Q_OBJECT, so qobject_cast cannot tell it apart and dynamic_cast is needed. A
// null pop-up, as before the view is loaded, counts as closed.
bool isListOpen(const QComboBox* popUp)
{
    const auto* own = dynamic_cast<const KanbanPopUp*>(popUp);
    return own && own->isListOpen();
}

// The bar's two pop-ups keep their share of its width and height, so the
// bar scales with the canvas zoom as the widget's frame does.
class KanbanBar : public QWidget {
public:
    using QWidget::QWidget;
    // Null until loadView() hands the pop-ups over; a resize before that places nothing.
    QPointer<QComboBox> groupBy;
    QPointer<QComboBox> sortBy;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // A bar twice its unscaled width gives sx = 2, so the second pop-up is twice as wide and
        // starts at twice kPopUpWidth + kPopUpGap. Rounding outwards to whole pixels keeps a
        // pop-up from being cut short.
        const double sx = width() / kBarWidth;
        const double sy = height() / Kanban::kBarHeight;
        const auto place = [&](QComboBox* popUp, double x) {
            if (popUp)
                popUp->setGeometry(QRectF(x * sx, 0, Kanban::kPopUpWidth * sx, Kanban::kBarHeight * sy)
                                       .toAlignedRect());
        };
        place(groupBy, 0.0);
        place(sortBy, Kanban::kPopUpWidth + Kanban::kPopUpGap);
    }
};

} // namespace

project::FigureHelperModuleClass FigureKanbanHelperModuleController::moduleClass()
{
    project::FigureHelperModuleClass kind;
    kind.className = QLatin1String(kClassName);
    kind.identifier = QStringLiteral("Kanban");
    kind.title = platform::localizedString("Kanban");
    kind.priority = 110;
    kind.isSupplementalModule = false;
    // Runs only when a controller is wanted, so the call to moduleClass() in it does not recurse
    // while the class is being described.
    kind.controller = [] { return new FigureKanbanHelperModuleController(moduleClass()); };
    return kind;
}

FigureKanbanHelperModuleController::FigureKanbanHelperModuleController(
    const project::FigureHelperModuleClass& moduleClass, QObject* parent)
    : project::FigureHelperModuleController(moduleClass, parent)
{
}

FigureKanbanHelperModuleController::~FigureKanbanHelperModuleController()
{
    // The anchor is no child of the module's view; a canvas may hold it.
    delete m_hoverAnchorView.data();
}

void FigureKanbanHelperModuleController::loadView()
{
    auto* bar = new KanbanBar;
    bar->setObjectName(QStringLiteral("KanbanHelperBar"));
    const auto makePopUp = [&](const char* name, const QRectF& frame, void (Kanban::*action)(QObject*)) {
        auto* popUp = new KanbanPopUp(bar);
        popUp->setObjectName(QLatin1String(name));
        // A refill put off while the list was open runs after its choice.
        popUp->listClosed = [this] {
            if (!m_refillPending)
                return;
            m_refillPending = false;
            // The zero timer waits for the event loop, so the event that closed the list is dealt
            // with first. With this as its context, the call is dropped if the module is destroyed
            // in the meantime.
            QTimer::singleShot(0, this, [this] { refreshControls(); });
        };
        popUp->setEditable(false);
        popUp->setFocusPolicy(Qt::NoFocus);
        popUp->setGeometry(frame.toAlignedRect());
        applyHelperFontToPopUpButton(popUp);
        // QComboBox emits activated only for a choice by the user, even when the same entry is
        // chosen again, and not for setCurrentIndex().
        connect(popUp, &QComboBox::activated, this, [this, popUp, action] { (this->*action)(popUp); });
        return popUp;
    };
    m_groupByPopUp = makePopUp("KanbanGroupByPopUp", QRectF(0, 0, kPopUpWidth, kBarHeight), &Kanban::takeGroupByFrom);
    m_sortByPopUp = makePopUp("KanbanSortByPopUp", QRectF(kPopUpWidth + kPopUpGap, 0, kPopUpWidth, kBarHeight),
                              &Kanban::takeSortByFrom);
    bar->groupBy = m_groupByPopUp;
    bar->sortBy = m_sortByPopUp;
    setHelperViewFrame(bar, QRectF(0, 0, kBarWidth, kBarHeight));
    bar->resize(int(kBarWidth), int(kBarHeight));

    // Loading the view a second time replaces the anchor. It has no parent that would delete the
    // former one; on the first load the pointer is null and the delete does nothing.
    delete m_hoverAnchorView.data();
    m_hoverAnchorView = new QWidget;
    m_hoverAnchorView->setObjectName(QStringLiteral("KanbanHelperHoverAnchor"));
    // Only a distance to measure from; clicks go to the canvas.
    m_hoverAnchorView->setAttribute(Qt::WA_TransparentForMouseEvents);
    setHelperViewFrame(m_hoverAnchorView, QRectF(0, 0, 1, 1));
    m_hoverAnchorView->resize(1, 1);

    setView(bar);
}

// Looks at the figure itself first and then at what contains it. A board gives itself, even inside
// another board; a column gives its board; a card in a column is found through card, stack and
// board. The search stops there: a figure in some other collection that lies inside a column gives
// null.
std::shared_ptr<TXCollectionFigure> FigureKanbanHelperModuleController::kanbanCollectionForFigure(
    const std::shared_ptr<tavlocore::TXBaseFigure>& figure)
{
    if (!figure)
        return nullptr;
    // A stack inside a board is one of its columns.
    const auto boardOfColumn = [](const std::shared_ptr<TXCollectionFigure>& stack) -> std::shared_ptr<TXCollectionFigure> {
        if (!stack || !stack->isStackCollection())
            return nullptr;
        auto board = stack->containingCollection();
        return board && board->isKanbanCollection() ? board : nullptr;
    };
    if (auto collection = std::dynamic_pointer_cast<TXCollectionFigure>(figure)) {
        if (collection->isKanbanCollection())
            return collection;
        if (auto board = boardOfColumn(collection))
            return board;
    }
    const auto container = figure->containingCollection();
    if (!container)
        return nullptr;
    if (container->isKanbanCollection())
        return container;
    return boardOfColumn(container);
}

// Null without a board, or when its layout is of another class. The layout stays the collection's
// own, so the pointer is fetched for each use and not kept.
TXKanbanLayout* FigureKanbanHelperModuleController::kanbanLayout() const
{
    return m_kanbanCollection ? dynamic_cast<TXKanbanLayout*>(m_kanbanCollection->layout()) : nullptr;
}

bool FigureKanbanHelperModuleController::canHandleFigureInIdeaSpaceView(
    const std::shared_ptr<tavlocore::TXBaseFigure>& figure, canvas::IdeaSpaceView*)
{
    return kanbanCollectionForFigure(figure) != nullptr;
}

void FigureKanbanHelperModuleController::refreshForFigureInIdeaSpaceView(
    const std::shared_ptr<tavlocore::TXBaseFigure>& figure, canvas::IdeaSpaceView* view)
{
    project::FigureHelperModuleController::refreshForFigureInIdeaSpaceView(figure, view);
    // Assigned even when null. That clears the board of the former figure, so a late choice in a
    // pop-up cannot change it.
    m_kanbanCollection = kanbanCollectionForFigure(figure);
    if (!m_kanbanCollection)
        return;
    refreshControls();

    QWidget* bar = this->view();
    // Keeps the bar clear of the glow: a padding of 4 gives a clearance of 14, passed as a
    // vertical offset of -14.
    const double clearance = glowPadding() + 10.0;
    const QRectF barFrame = anchoredRectForSizeNearFigureInIdeaSpaceViewLocationOffset(
        helperViewFrame(bar).size(), m_kanbanCollection, view, 1, QPointF(0.0, -clearance));
    setHelperViewFrame(bar, barFrame);

    // The anchor sits at the middle of the board's top edge. Bounds with x 100 and width 50 put it
    // at x 125.
    const QRectF bounds = m_kanbanCollection->realizedBounds();
    const QPointF topCentre = hvcore::integralPoint(QPointF(bounds.x() + bounds.width() / 2.0, bounds.y()));
    setHelperViewFrame(m_hoverAnchorView, QRectF(topCentre, QSizeF(1.0, 1.0)));
}

// Asks about the given figure anew, since m_kanbanCollection may still be the board of another
// one. The frames are those set by the last refresh.
QList<QWidget*> FigureKanbanHelperModuleController::helperViewsForFigureInIdeaSpaceView(
    const std::shared_ptr<tavlocore::TXBaseFigure>& figure, canvas::IdeaSpaceView*)
{
    if (!kanbanCollectionForFigure(figure))
        return {};
    QWidget* bar = view();
    if (!bar || !m_hoverAnchorView)
        return {};
    return {bar, m_hoverAnchorView.data()};
}

// The anchor shows nothing, so it is left out here; every other view takes part.
bool FigureKanbanHelperModuleController::helperViewParticipatesInEdgeVisibilitySuppression(QWidget* view)
{
    return view != m_hoverAnchorView.data();
}

double FigureKanbanHelperModuleController::hoverShowRadiusForHelperViewFigureInIdeaSpaceView(
    QWidget* helperView, const std::shared_ptr<tavlocore::TXBaseFigure>&, canvas::IdeaSpaceView*)
{
    // The null test matters while no anchor exists: without it a null view would equal the null
    // anchor and get the anchor's radius.
    return helperView && helperView == m_hoverAnchorView.data() ? kHoverAnchorShowRadius : kBarShowRadius;
}

double FigureKanbanHelperModuleController::hoverHideRadiusForHelperViewFigureInIdeaSpaceView(
    QWidget* helperView, const std::shared_ptr<tavlocore::TXBaseFigure>& figure, canvas::IdeaSpaceView* view)
{
    // The same distance shows and hides a view, so changing a show radius changes the hide radius
    // with it.
    return hoverShowRadiusForHelperViewFigureInIdeaSpaceView(helperView, figure, view);
}

int FigureKanbanHelperModuleController::popUpButtonItemWithTagRepresentedObject(const QComboBox* popUp, int tag,
                                                                             const QVariant& object)
{
    return FigureKanbanPopoverController::popUpButtonItemWithTagRepresentedObject(popUp, tag, object);
}

void FigureKanbanHelperModuleController::applyHelperFontToPopUpButton(QComboBox* popUp)
{
    if (!popUp)
        return;
    QFont font = QApplication::font();
    font.setPointSizeF(kHelperFontPointSize);
    popUp->setFont(font);
    // The open list is a view of its own, so it is given the font separately.
    if (popUp->view())
        popUp->view()->setFont(font);
}

// Refills both pop-ups from the layout, unless either list is open. In that case neither is
// touched, and listClosed starts this method again later.
void FigureKanbanHelperModuleController::refreshControls()
{
    TXKanbanLayout* layout = kanbanLayout();
    if (!layout)
        return;
    // Called for its effect: the pop-ups exist only once loadView() has run.
    view();
    if (isListOpen(m_groupByPopUp) || isListOpen(m_sortByPopUp)) {
        m_refillPending = true;
        return;
    }
    m_isRefreshingControls = true;
    // Resets the flag on every way out, an exception included. If it stayed set, takeGroupByFrom()
    // and takeSortByFrom() would return at once from then on.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{m_isRefreshingControls};
    fillGroupByPopUpWithLayout(layout);
    fillSortByPopUpWithLayout(layout);
}

// Rebuilds the list from nothing: the fixed entries, then the project's tag sets, then the
// selection. A board without a drawing or project gets the fixed entries alone.
void FigureKanbanHelperModuleController::fillGroupByPopUpWithLayout(TXKanbanLayout* layout)
{
    QComboBox* popUp = m_groupByPopUp;
    if (!popUp)
        return;
    // Clearing and adding entries moves the current index, and the blocker keeps those steps from
    // being signalled.
    const QSignalBlocker quiet(popUp);
    popUp->clear();
    applyHelperFontToPopUpButton(popUp);
    for (const GroupByEntry& entry : kGroupByEntries) {
        if (entry.tag == 0) {
            popUp->insertSeparator(popUp->count());
            continue;
        }
        popUp->addItem(platform::localizedString(entry.title), entry.tag);
        popUp->setItemData(popUp->count() - 1, platform::localizedString(entry.toolTip), Qt::ToolTipRole);
    }

    const auto board = layout ? layout->collection() : nullptr;
    const auto drawing = board ? board->drawing() : nullptr;
    const auto project = drawing ? drawing->project() : nullptr;
    if (project) {
        enum Kind { ProjectSets, ExtractedSets, GlobalSets };
        static const char* const kHeaders[] = {"Project Tag Sets", "Extracted Tag Sets", "Global Tag Sets"};
        // Each header is added just before the first set of its kind, so a kind without sets gets
        // none. The sets stay under the right header as long as allVisibleTagSets() lists those of
        // one kind together.
        bool headed[3] = {};
        for (const auto& set : project->allVisibleTagSets()) {
            if (!set || set->isLocalUnnamedTagSet() || set->isGlobalUnnamedTagSet() || !set->onlyOneTagCanBeSet())
                continue;
            const Kind kind = set->isProjectTagSet() ? ProjectSets : set->isExtractedTagSet() ? ExtractedSets : GlobalSets;
            if (!headed[kind]) {
                popUp->insertSeparator(popUp->count());
                FigureKanbanPopoverController::addSectionHeader(popUp, platform::localizedString(kHeaders[kind]));
                headed[kind] = true;
            }
            // All sets share one tag, so the uuid stored beside it is what tells them apart, both
            // here and in takeGroupByFrom().
            popUp->addItem(set->name(), kTagSetGroupingTag);
            popUp->setItemData(popUp->count() - 1, set->uuid(),
                               FigureKanbanPopoverController::kRepresentedObjectRole);
        }
    }

    // A tag set is looked up by tag and uuid, any other grouping by tag alone. A grouping that no
    // entry carries shows the first entry, which leaves the layout as it is.
    int index = -1;
    const int grouping = layout ? layout->grouping() : -1;
    const QString setUUID = layout ? layout->groupingParameter() : QString();
    if (grouping == kTagSetGroupingTag && !setUUID.isEmpty())
        index = popUpButtonItemWithTagRepresentedObject(popUp, kTagSetGroupingTag, setUUID);
    if (index < 0)
        index = popUp->findData(grouping);
    if (index < 0 && popUp->count() > 0)
        index = 0;
    popUp->setCurrentIndex(index);
}

void FigureKanbanHelperModuleController::fillSortByPopUpWithLayout(TXKanbanLayout* layout)
{
    QComboBox* popUp = m_sortByPopUp;
    if (!popUp)
        return;
    const QSignalBlocker quiet(popUp);
    popUp->clear();
    applyHelperFontToPopUpButton(popUp);
    for (const SortByEntry& entry : kSortByEntries) {
        if (entry.tag == 0)
            popUp->insertSeparator(popUp->count());
        else
            popUp->addItem(platform::localizedString(entry.title), entry.tag);
    }
    // The cast makes the value an int like the stored tags, so that findData() compares like with
    // like. A sorting not in the list shows the first entry.
    int index = layout ? popUp->findData(qint32(layout->sorting())) : -1;
    if (index < 0)
        index = 0;
    popUp->setCurrentIndex(index);
}

// The active canvas's manager comes first, and the board's own serves when no canvas is active.
// Without either the result is null, which changeAndNameUndoAction() allows for.
platform::UndoManager* FigureKanbanHelperModuleController::undoManager() const
{
    if (canvas::IdeaSpaceView* canvasView = activeIdeaSpaceView())
        return canvasView->undoManager();
    return m_kanbanCollection ? m_kanbanCollection->undoManager() : nullptr;
}

// Takes the manager's serial and open group mark before the change and compares them afterwards to
// see whether a step was recorded. A serial of 7 both times with a mark going from 3 to 4 still
// counts, so the name is set; with both unchanged it is not.
void FigureKanbanHelperModuleController::changeAndNameUndoAction(const std::function<void()>& change,
                                                                const char* name)
{
    platform::UndoManager* manager = undoManager();
    const quint64 serialBefore = manager ? manager->stepSerial() : 0;
    const std::size_t markBefore = manager ? manager->openGroupMark() : 0;
    // With an active canvas the change runs through it, so that regrouping or sorting the cards
    // does not cost the user the selection.
    if (canvas::IdeaSpaceView* canvasView = activeIdeaSpaceView())
        canvasView->preserveSelectionAcrossBlock(change);
    else
        change();
    // Naming without a step of our own would rename the user's last step.
    if (manager && (manager->stepSerial() != serialBefore || manager->openGroupMark() > markBefore))
        manager->setActionName(platform::localizedString(name));
}

void FigureKanbanHelperModuleController::takeGroupByFrom(QObject*)
{
    TXKanbanLayout* layout = kanbanLayout();
    QComboBox* popUp = m_groupByPopUp;
    // The flag stops a refill from being taken for a choice. The other tests cover a missing
    // board, a view not loaded and a pop-up with no current entry.
    if (m_isRefreshingControls || !layout || !popUp || popUp->currentIndex() < 0)
        return;
    const QVariant tagData = popUp->currentData();
    // Separators and headers carry no grouping.
    if (!tagData.isValid())
        return;
    const int tag = tagData.toInt();
    const QVariant represented = popUp->currentData(FigureKanbanPopoverController::kRepresentedObjectRole);
    // Captures the locals by reference, so it has to run before this method returns.
    const auto regroup = [&] {
        if (tag != kTagSetGroupingTag) {
            // The empty parameter goes with every grouping that is not by tag set, so no uuid of
            // an earlier set is passed along.
            layout->setGroupingParameter(tag, QString());
            return;
        }
        if (represented.typeId() != QMetaType::QString)
            return;
        const auto board = layout->collection();
        const auto drawing = board ? board->drawing() : nullptr;
        const auto project = drawing ? drawing->project() : nullptr;
        // A set the project no longer holds leaves the board alone.
        if (const auto set = project ? project->tagSetWithUUID(represented.toString()) : nullptr)
            layout->setGroupingParameter(kTagSetGroupingTag, set->uuid());
    };
    changeAndNameUndoAction(regroup, "Kanban Grouping");
    // Runs even when nothing was changed. If the chosen set was gone, this puts the pop-up back to
    // the grouping the layout really has.
    refreshControls();
}

// Works as takeGroupByFrom() does, but the tag alone says everything, so the parameter is always
// empty.
void FigureKanbanHelperModuleController::takeSortByFrom(QObject*)
{
    TXKanbanLayout* layout = kanbanLayout();
    QComboBox* popUp = m_sortByPopUp;
    if (m_isRefreshingControls || !layout || !popUp || popUp->currentIndex() < 0)
        return;
    const QVariant tagData = popUp->currentData();
    // A separator has no data. Without this test toInt() would turn it into a sorting of 0.
    if (!tagData.isValid())
        return;
    const int sorting = tagData.toInt();
    const auto resort = [&] { layout->setSortingParameter(sorting, QString()); };
    changeAndNameUndoAction(resort, "Kanban Sorting");
    refreshControls();
}

} // namespace inspector
