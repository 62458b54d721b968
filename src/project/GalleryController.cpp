/*
 * Runs an embedded gallery: a source list of groups beside a zoomable item grid, with a search bar
 * and a hint bar below the grid. A setup call first chooses the figure filters and the style group
 * keys, then willShow loads the source list and restores the settings, and willClose saves them
 * and drops the tree and items. The display name of the style group also names the stored
 * settings, so saving has to happen before the keys are cleared. The widgets are built once by
 * view(), and the item area is laid out by hand after each resize.
 */
#include "project/GalleryController.h"

#include "project/GallerySourceNode.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "project/ProjectDocumentServices.h"

#include "controls/lists/CollectionViewItem.h"
#include "controls/lists/TableColumn.h"
#include "controls/text/HVSlider.h"
#include "platform/Localization.h"
#include "platform/DocumentControllerBase.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCollectionLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/figures/TXJumpAnchorFigure.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/styles/TXStyleGroups.h"
#include "tavlocore/styles/TXStyleManager.h"
#include "tavlocore/view/TXBaseDrawingView.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSplitterHandle>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <typeinfo>
#include <vector>

namespace project {

namespace {

// Names of the source list's row prototypes, which measureSourceListRowHeights asks for to learn
// the row heights.
const QString kHeaderCell = QStringLiteral("HeaderCell");
const QString kCounterCell = QStringLiteral("GalleryCounterCellView");
// The names under which view() registers the grid's item factories; an item has to be asked for by
// exactly the name registered.
const QString kTitledItem = QStringLiteral("CollectionViewTitledItem");
const QString kSubtitledItem = QStringLiteral("CollectionViewSubtitledItem");
const QString kImageItem = QStringLiteral("CollectionViewImageItem");
// Not tied to a settings mode: hiding the hint in one gallery hides it in the others too.
const QString kGalleryHintKey = QStringLiteral("Gallery Hint");
// The built-in styles are the default group, so they are never stored as the choice.
const QString kBundledStylesKey = QStringLiteral("[Bundled] <styles>");
// In pixels; used only when the host offers no button for the source list, otherwise the handle is
// 1 wide.
constexpr int kPaneSplitterHandleWidth = 6;

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

} // namespace

GalleryController::GalleryController(EmbeddedGalleryControllerDelegate* delegate, QObject* parent)
    : EmbeddedGalleryController(delegate, parent)
{
}

GalleryController::~GalleryController()
{
    // Both lists call back into this object, so they are detached before their widgets are
    // deleted; a late callback would otherwise reach a controller that is already being destroyed.
    if (controls::HVOutlineView* outline = m_galleryGroupOutlineView) {
        outline->setDelegate(nullptr);
        outline->setDataSource(nullptr);
    }
    if (controls::HVCollectionView* grid = m_galleryCollectionView) {
        grid->setDelegate(nullptr);
        grid->setDataSource(nullptr);
    }
    // The host's layout only lends the view its place; it goes with the page.
    delete m_galleryView.data();
}

// The caller gets a plain pointer: with a parent, Qt deletes the controller along with it; without
// one, the caller has to.
GalleryController* GalleryController::embeddedGalleryControllerWithDelegate(EmbeddedGalleryControllerDelegate* delegate,
                                                                           QObject* parent)
{
    return new GalleryController(delegate, parent);
}

// Builds the widgets on the first call and answers the same splitter from then on. The splitter is
// made without a parent, so the host can place it where it likes, but the destructor here deletes
// it.
QWidget* GalleryController::view()
{
    if (m_galleryView)
        return m_galleryView;

    auto* split = new QSplitter(Qt::Horizontal);
    split->setObjectName(QStringLiteral("galleryView"));
    split->setMinimumSize(380, 280);
    // Stored before the panes are set up, because the split rules applied below compare their
    // splitter with this member and would otherwise treat it as a foreign one.
    m_galleryView = split;

    auto* outline = new controls::HVOutlineView(split);
    outline->setObjectName(QStringLiteral("galleryGroupOutlineView"));
    outline->setHeaderHidden(true);
    outline->addTableColumn(new controls::TableColumn(QStringLiteral("Groups")));
    // The column is looked up by its identifier, so it has to be added first.
    outline->setOutlineTableColumn(outline->tableColumnWithIdentifier(QStringLiteral("Groups")));
    outline->header()->setStretchLastSection(true);
    outline->setFrameShape(QFrame::NoFrame);
    // A source list: the host shows through.
    outline->setAutoFillBackground(false);
    outline->viewport()->setAutoFillBackground(false);
    outline->setStyleSheet(QStringLiteral("QTreeView { background: transparent; }"));
    // Gallery items dropped on a group; the source list checks each drop.
    outline->setAcceptDrops(true);
    outline->setMinimumWidth(0);
    // Set by reloadSourceList and restoreSettings.
    outline->setDelegate(nullptr);
    outline->setDataSource(nullptr);
    m_galleryGroupOutlineView = outline;

    // This area gets no layout: updateGalleryHintBar places the grid and both bars by hand, which
    // is why its resizes are watched below.
    auto* area = new QWidget(split);
    area->setObjectName(QStringLiteral("galleryItemArea"));
    area->setMinimumSize(200, 120);
    m_galleryItemArea = area;

    auto* grid = new controls::HVCollectionView(area);
    grid->setObjectName(QStringLiteral("galleryCollectionView"));
    grid->registerItemFactoryForIdentifier([] { return new controls::CollectionViewTitledItem; }, kTitledItem);
    grid->registerItemFactoryForIdentifier([] { return new controls::CollectionViewSubtitledItem; }, kSubtitledItem);
    grid->registerItemFactoryForIdentifier([] { return new controls::CollectionViewImageItem; }, kImageItem);
    grid->setDefaultItemSize(QSizeF(128, 128));
    grid->collectionViewLayout()->setItemSize(QSizeF(128, 128));
    grid->collectionViewLayout()->setMinimumInteritemSpacing(10);
    grid->collectionViewLayout()->setMinimumLineSpacing(10);
    grid->collectionViewLayout()->setSectionInset(QMarginsF(10, 10, 10, 10));
    grid->setSelectable(true);
    grid->setAttribute(Qt::WA_StyledBackground);
    grid->installClickGestureRecognizers();
    // The grid stays attached until the destructor. The source list is attached later and detached
    // in willClose, since its rows point into a tree that is freed there.
    grid->setDelegate(this);
    grid->setDataSource(this);
    m_galleryCollectionView = grid;

    auto* filterBar = new QFrame(area);
    filterBar->setObjectName(QStringLiteral("galleryFilterBar"));
    filterBar->setFrameShape(QFrame::NoFrame);
    auto* filterLayout = new QHBoxLayout(filterBar);
    filterLayout->setContentsMargins(6, 4, 6, 4);
    auto* search = new controls::HVSearchField(filterBar);
    search->setObjectName(QStringLiteral("gallerySearchField"));
    search->setPlaceholderText(platform::localizedString("Search"));
    search->setClearButtonEnabled(true);
    filterLayout->addWidget(search, 1);
    m_gallerySearchField = search;
    m_galleryFilterBar = filterBar;
    // Fires for changes made by code as well as by typing, so willClose blocks the field's signals
    // when it empties it.
    connect(search, &QLineEdit::textChanged, this, [this] { applySearchFilter(); });
    // The width is overwritten at the next layout, but the height lasts: updateGalleryHintBar
    // reads it back from the geometry and keeps it.
    filterBar->setGeometry(0, 0, 200, filterBar->sizeHint().height());

    auto* hintBar = new QFrame(area);
    hintBar->setObjectName(QStringLiteral("galleryHintBar"));
    hintBar->setFrameShape(QFrame::NoFrame);
    auto* hintLayout = new QHBoxLayout(hintBar);
    hintLayout->setContentsMargins(6, 2, 6, 2);
    auto* hint = new QLabel(hintBar);
    hint->setObjectName(QStringLiteral("galleryHintField"));
    const QString hintText = platform::localizedString("Double-click an item to insert it, or drag it where you want it.");
    hint->setText(hintText);
    hint->setToolTip(hintText);
    hint->setAlignment(Qt::AlignCenter);
    hintLayout->addWidget(hint, 1);
    m_galleryHintField = hint;
    m_galleryHintBar = hintBar;
    // Measured once here; the later layouts use this height instead of asking the bar again.
    m_galleryHintBarHeight = hintBar->sizeHint().height();
    hintBar->setGeometry(0, 0, 200, int(m_galleryHintBarHeight));

    auto* hintMenu = new QMenu(hintBar);
    hintMenu->setObjectName(QStringLiteral("galleryHintMenu"));
    QAction* hide = hintMenu->addAction(platform::localizedString("Hide Hint"));
    hide->setObjectName(QStringLiteral("hideGalleryHint"));
    connect(hide, &QAction::triggered, this, [this] { hideGalleryHint(); });
    m_galleryHintMenu = hintMenu;
    // The label lies over the bar and receives the clicks made on it, so both widgets have to
    // offer the menu. The point arrives in the clicked widget's own coordinates, hence the mapping
    // through target.
    for (QWidget* target : {static_cast<QWidget*>(hintBar), static_cast<QWidget*>(hint)}) {
        target->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(target, &QWidget::customContextMenuRequested, this, [this, target](const QPoint& at) {
            if (m_galleryHintMenu)
                m_galleryHintMenu->popup(target->mapToGlobal(at));
        });
    }

    // Both panes joined the splitter when they were created as its children. Adding a widget it
    // already holds moves it to the end, so the source list ends up at index 0 and the item area
    // at index 1, which the split rules rely on.
    split->addWidget(outline);
    split->addWidget(area);
    // Has to follow the panes, as it sets the rules on each widget the splitter holds at that
    // moment.
    applySplitViewRules();
    split->setSizes({180, 520});
    // The same width as the first size above; restoreSettings falls back to it when the list is to
    // be shown but has almost no width.
    m_galleryViewSplitWidth = 180;

    measureSourceListRowHeights();
    // From here on eventFilter lays the area out after a resize; the call below does it for the
    // first time.
    area->installEventFilter(this);
    updateGalleryHintBar();
    return split;
}

// Makes one prototype of each row kind, keeps the height of its size hint and deletes it. A height
// above zero is never measured again, while a zero is tried again at the next call, so view() can
// call this early and willShow once more after the list is loaded.
void GalleryController::measureSourceListRowHeights()
{
    controls::HVOutlineView* outline = m_galleryGroupOutlineView;
    if (!outline)
        return;
    // The prototypes come from the source list; rows keep the default height until it offers them.
    if (m_groupCellViewHeight == 0)
        if (QWidget* header = outline->makeViewWithIdentifier(kHeaderCell)) {
            // A widget without a layout can answer a size hint of -1, which would turn into
            // 4294967295 as an unsigned height; it becomes 0 here and is measured again later.
            m_groupCellViewHeight = quint32(std::max(0, header->sizeHint().height()));
            delete header;
        }
    if (m_itemCellViewHeight == 0)
        if (QWidget* counter = outline->makeViewWithIdentifier(kCounterCell)) {
            m_itemCellViewHeight = quint32(std::max(0, counter->sizeHint().height()));
            delete counter;
        }
}

// Only looks on: the event is passed to the base class, whose answer counts, so the item area
// still handles its own resize.
bool GalleryController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_galleryItemArea && event->type() == QEvent::Resize)
        updateGalleryHintBar();
    return EmbeddedGalleryController::eventFilter(watched, event);
}

// Turns the answers of the three splitView methods into splitter settings. The source list keeps
// its width and may collapse, while the item area takes the change in width: widening the view
// from 700 to 900 gives the extra 200 to the items. Call it again after showing or hiding the
// source list, since the divider follows it.
void GalleryController::applySplitViewRules()
{
    QSplitter* split = m_galleryView;
    if (!split)
        return;
    for (int index = 0; index < split->count(); ++index) {
        QWidget* pane = split->widget(index);
        split->setStretchFactor(index, splitViewShouldAdjustSizeOfSubview(split, pane) ? 1 : 0);
        split->setCollapsible(index, splitViewCanCollapseSubview(split, pane));
    }
    // The divider at index i is the handle before pane i + 1.
    for (int index = 0; index + 1 < split->count(); ++index)
        if (QSplitterHandle* handle = split->handle(index + 1))
            handle->setVisible(!splitViewShouldHideDividerAtIndex(split, index));
}

// For a null or foreign splitter the three rules answer plain defaults: panes stretch, none
// collapses and no divider is hidden.
bool GalleryController::splitViewShouldAdjustSizeOfSubview(QSplitter* splitView, QWidget* subview) const
{
    if (!splitView || splitView != m_galleryView)
        return true;
    return !(splitView->count() > 0 && splitView->widget(0) == subview);
}

// Within this splitter the reverse of the stretching rule: the one pane that keeps its width is
// the one that may collapse.
bool GalleryController::splitViewCanCollapseSubview(QSplitter* splitView, QWidget* subview) const
{
    if (!splitView || splitView != m_galleryView)
        return false;
    return splitView->count() > 0 && splitView->widget(0) == subview;
}

bool GalleryController::splitViewShouldHideDividerAtIndex(QSplitter* splitView, int dividerIndex) const
{
    if (!splitView || splitView != m_galleryView || dividerIndex != 0 || splitView->count() == 0)
        return false;
    // Asks isHidden and not isVisible, because a pane that was never hidden is still invisible
    // while its parent is off screen, and the divider should stay then.
    return splitView->widget(0)->isHidden();
}

// Stacks the hint bar, the filter bar and the grid from the bottom up. In an area 400 high, with a
// hint of 20 and a filter bar of 30, the hint starts at y 380, the filter bar at 350, and the grid
// fills the 350 above. With the hint hidden the filter bar starts at 370 and the grid grows to
// 370.
void GalleryController::updateGalleryHintBar()
{
    QFrame* hintBar = m_galleryHintBar;
    QWidget* superview = hintBar ? hintBar->parentWidget() : nullptr;
    if (!superview)
        return;
    // The hint tells how to insert an item, so it shows only in a gallery that inserts and doesn't
    // list idea spaces. A missing default counts as shown.
    const bool show = (m_onCompletionOptions & GalleryCompletionInsert) && !m_showingIdeaSpaces
                      && defaults().boolForKeyWithDefault(kGalleryHintKey, true);
    const int width = superview->width();
    const int height = superview->height();
    const int hintHeight = int(m_galleryHintBarHeight);
    // Frames here count from the bottom of the item area, as the bars stack upwards.
    auto fromBottom = [height](int y, int h) { return height - y - h; };
    hintBar->setGeometry(0, fromBottom(0, hintHeight), width, hintHeight);
    hintBar->setVisible(show);
    int filterTop = 0;
    if (QFrame* filterBar = m_galleryFilterBar) {
        const QRect frame = filterBar->geometry();
        const int y = show ? hintHeight : 0;
        // The bar follows the item area's width; its height is its own.
        filterBar->setGeometry(0, fromBottom(y, frame.height()), width, frame.height());
        filterTop = y + frame.height();
    }
    if (controls::HVCollectionView* grid = m_galleryCollectionView) {
        const QRect frame = grid->geometry();
        // Bars taller than the area would give a negative height: an area of 40 with bars of 50
        // gives 0, not -10.
        const int gridHeight = std::max(0, height - filterTop);
        grid->setGeometry(frame.x(), fromBottom(filterTop, gridHeight), width - frame.x(), gridHeight);
    }
}

void GalleryController::hideGalleryHint()
{
    // Stored first, as the layout update below reads this default to decide whether the bar shows.
    defaults().setBoolForKey(false, kGalleryHintKey);
    updateGalleryHintBar();
}

// Applies what depends on the host and on the completion options, so both have to be in place
// before the call. It makes the view itself if the host hasn't asked for it yet.
void GalleryController::setupUI()
{
    view();
    controls::HVCollectionView* grid = m_galleryCollectionView;
    if (!grid)
        return;
    grid->setAllowsEmptySelection(true);
    grid->setAllowsMultipleSelection(true);
    if (EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate())
        if (controls::HVSlider* slider = host->zoomSlider()) {
            // Set before the slider joins: the grid would read its range from the slider's.
            grid->setMinZoomFactor(0.5);
            grid->setMaxZoomFactor(2.0);
            grid->setZoomSlider(slider);
        }
    // Replaces the multiple selection allowed above when picking an item applies a style, so that
    // a single style is chosen.
    grid->setAllowsMultipleSelection(!(m_onCompletionOptions & GalleryCompletionApplyStyle));
    updateGalleryHintBar();
    // Idea space and figure galleries have a default each, so one can be kept light while the
    // other follows the theme.
    const QString lightKey = m_showingIdeaSpaces ? QStringLiteral("Idea Space Style Gallery Light")
                                                 : QStringLiteral("Figure Style Gallery Light");
    if (defaults().boolForKeyWithDefault(lightKey, true)) {
        // Previews are drawn for paper: keep the grid light under a dark theme.
        const QPalette light(QColor(236, 236, 236), QColor(255, 255, 255));
        // The grid and its viewport are separate widgets, so both need the palette and the
        // background fill; with only one of them set, dark parts could show through.
        grid->setPalette(light);
        grid->viewport()->setPalette(light);
        grid->setAutoFillBackground(true);
        grid->viewport()->setAutoFillBackground(true);
    }
}

// Fills the gallery each time it opens, with willClose as its counterpart. The setup call has to
// come first, because the filters and keys it chooses decide what is loaded here and which
// settings are read.
void GalleryController::willShow()
{
    view();
    // Used up by the first restoreSettings after opening, which then looks for the group that fits
    // the current object. A later refresh goes by the saved group, so it doesn't pull the user
    // away from it.
    m_firstShowing = true;
    controls::HVOutlineView* outline = m_galleryGroupOutlineView;
    // The name under which the expanded rows are stored; while it is empty, saving and restoring
    // them does nothing.
    if (m_contentOptions & GalleryContentTemplatesOrStencils)
        m_sourceListAutosaveName = QStringLiteral("Gallery");
    // During the reload there may be no row to select, so an empty selection is allowed until the
    // rows are in place.
    if (outline)
        outline->setAllowsEmptySelection(true);
    reloadSourceList();
    measureSourceListRowHeights();
    if (outline) {
        outline->resizeColumnToContents(0);
        outline->setAllowsEmptySelection(false);
    }
    // Comes after the reload because it expands and selects nodes of the tree built there.
    restoreSettings();
    // Waits for the event loop, since the host may show the view only after this method returns.
    // With this object as the context, the call is dropped if the controller is deleted first.
    QTimer::singleShot(0, this, [this] {
        if (controls::HVCollectionView* grid = m_galleryCollectionView)
            if (grid->isVisible())
                grid->setFocus(Qt::OtherFocusReason);
    });
}

void GalleryController::willClose()
{
    // Has to come before anything is cleared: with an empty display key settingsKey answers
    // "Figure", so the settings would land under another mode, and the expanded rows are read from
    // the tree freed below.
    saveSettings();
    m_keyForStyleGroup.clear();
    m_displayableKeyForStyleGroup.clear();
    if (controls::HVSearchField* search = m_gallerySearchField) {
        // Without the blocker, emptying the field would run the search filter on a gallery that is
        // closing.
        const QSignalBlocker blocker(search);
        search->setText(QString());
    }
    controls::HVOutlineView* outline = m_galleryGroupOutlineView;
    // The rows go before the tree they point into.
    if (outline) {
        outline->setDelegate(nullptr);
        outline->setDataSource(nullptr);
        outline->reloadData();
    }
    m_galleryGroupTree.reset();
    m_galleryAllDataItems.clear();
    m_galleryDataItems.clear();
    if (controls::HVCollectionView* grid = m_galleryCollectionView)
        grid->reloadData();
}

// Rebuilds the rows and items between a save and a restore, so the selected group, the expanded
// rows and the zoom carry over.
void GalleryController::refresh()
{
    saveSettings();
    reloadSourceList();
    reloadImageBrowser();
    restoreSettings();
}

// Tries three steps: the exact type, then the first listed class that matches, then a class made
// for this one type. The order of the list therefore decides the result for a figure whose exact
// type isn't listed but which several classes match.
GalleryFigureClass GalleryController::galleryFigureClassOfFigure(const tavlocore::TXBaseFigure& figure)
{
    // Most derived first: the first class whose exact type the figure has names it.
    static const std::vector<GalleryFigureClass> classes = {
        GalleryFigureClass::of<tavlocore::TXTextFigure>(QStringLiteral("TXTextFigure")),
        GalleryFigureClass::of<tavlocore::TXImageFigure>(QStringLiteral("TXImageFigure")),
        GalleryFigureClass::of<tavlocore::TXAssetFigure>(QStringLiteral("TXAssetFigure")),
        GalleryFigureClass::of<tavlocore::TXCollectionFigure>(QStringLiteral("TXCollectionFigure")),
        GalleryFigureClass::of<tavlocore::TXBaseShape>(QStringLiteral("TXBaseShape")),
        GalleryFigureClass::of<tavlocore::TXLineFigure>(QStringLiteral("TXLineFigure")),
        GalleryFigureClass::of<tavlocore::TXGroupFigure>(QStringLiteral("TXGroupFigure")),
        GalleryFigureClass::of<tavlocore::TXJumpAnchorFigure>(QStringLiteral("TXJumpAnchorFigure")),
    };
    // Tied to the list above by name: a type added here needs a class of the same name there, or
    // the lookup falls through to matching.
    static const std::vector<std::pair<const std::type_info*, QString>> exactTypes = {
        {&typeid(tavlocore::TXTextFigure), QStringLiteral("TXTextFigure")},
        {&typeid(tavlocore::TXImageFigure), QStringLiteral("TXImageFigure")},
        {&typeid(tavlocore::TXAssetFigure), QStringLiteral("TXAssetFigure")},
        {&typeid(tavlocore::TXCollectionFigure), QStringLiteral("TXCollectionFigure")},
        {&typeid(tavlocore::TXBaseShape), QStringLiteral("TXBaseShape")},
        {&typeid(tavlocore::TXLineFigure), QStringLiteral("TXLineFigure")},
        {&typeid(tavlocore::TXGroupFigure), QStringLiteral("TXGroupFigure")},
        {&typeid(tavlocore::TXJumpAnchorFigure), QStringLiteral("TXJumpAnchorFigure")},
    };
    // For a figure passed by reference this is the type of the actual object. Type information
    // lives as long as the program, so the class made at the end can keep referring to it after
    // the return.
    const std::type_info& type = typeid(figure);
    for (const auto& [info, name] : exactTypes)
        if (*info == type)
            for (const GalleryFigureClass& figureClass : classes)
                if (figureClass.name == name)
                    return figureClass;
    for (const GalleryFigureClass& figureClass : classes)
        if (figureClass.matches(figure))
            return figureClass;
    // A kind without a class of its own here: only figures of its exact type pass, none is made.
    return GalleryFigureClass{QString::fromLatin1(type.name()),
                              [&type](const tavlocore::TXBaseFigure& other) { return typeid(other) == type; },
                              nullptr};
}

// Tells layouts apart by their kind and not by their C++ type, so the result matches any layout of
// the same kind. A kind missing from the table still matches by kind; only its name falls back to
// "TXUnknownLayout".
GalleryLayoutClass GalleryController::galleryLayoutClassOfLayout(const tavlocore::TXCollectionLayout& layout)
{
    using Kind = tavlocore::TXCollectionLayoutKind;
    static const std::vector<std::pair<Kind, QString>> names = {
        {Kind::List, QStringLiteral("TXListLayout")},           {Kind::Mindmap, QStringLiteral("TXMindmapLayout")},
        {Kind::Table, QStringLiteral("TXTableLayout")},         {Kind::Matrix, QStringLiteral("TXMatrixLayout")},
        {Kind::Stack, QStringLiteral("TXStackLayout")},         {Kind::Kanban, QStringLiteral("TXKanbanLayout")},
        {Kind::Composition, QStringLiteral("TXCompositionLayout")},
        {Kind::IndexCard, QStringLiteral("TXIndexCardLayout")}, {Kind::Album, QStringLiteral("TXAlbumLayout")},
        {Kind::Pinboard, QStringLiteral("TXPinboardLayout")},
    };
    const Kind kind = layout.layoutKind();
    QString name = QStringLiteral("TXUnknownLayout");
    for (const auto& [known, knownName] : names)
        if (known == kind)
            name = knownName;
    // The kind is captured by value, so the class stays usable after the layout it was made from
    // is gone.
    return GalleryLayoutClass{
        name, [kind](const tavlocore::TXCollectionLayout& other) { return other.layoutKind() == kind; },
        [kind] { return tavlocore::TXCollectionLayout::layoutForKind(kind); }};
}

// Switching on clears the figure filters and takes the style keys from a drawing. Switching off
// clears only the keys, which is why the setup methods call this first and fill in filters and
// keys afterwards; the other way round the keys would be lost.
void GalleryController::setShowingIdeaSpaces(bool showing)
{
    m_showingIdeaSpaces = showing;
    if (showing) {
        m_galleryFilterFigureClass = {};
        m_galleryFilterLayoutClass = {};
        m_galleryDisallowedFigureClass = {};
        // Made only to be asked for the style group keys of drawings; it isn't kept.
        const auto drawing = tavlocore::TXBaseDrawing::create();
        m_keyForStyleGroup = drawing->keyForStyleGroup();
        m_displayableKeyForStyleGroup = drawing->displayableKeyForStyleGroup();
    } else {
        m_keyForStyleGroup.clear();
        m_displayableKeyForStyleGroup.clear();
    }
}

// Narrows the gallery to what fits one figure. A TXBaseShape whose style group is
// kTXStyleGroupFigure, for example, ends up with the TXTextFigure filter, while a collection in
// that group keeps TXCollectionFigure and the class of its layout.
void GalleryController::setupForFigure(const std::shared_ptr<tavlocore::TXBaseFigure>& figure)
{
    setShowingIdeaSpaces(false);
    m_galleryTemplateFigure = figure;
    // Reset before the null check, so a call without a figure leaves no filter from an earlier
    // setup.
    m_galleryFilterFigureClass = {};
    m_galleryFilterLayoutClass = {};
    m_galleryDisallowedFigureClass = {};
    if (!figure)
        return;
    m_galleryFilterFigureClass = galleryFigureClassOfFigure(*figure);
    // Only a collection that has a layout gets a layout filter; for other figures it stays empty.
    if (const auto* collection = dynamic_cast<const tavlocore::TXCollectionFigure*>(figure.get()))
        if (const tavlocore::TXCollectionLayout* layout = collection->layout())
            m_galleryFilterLayoutClass = galleryLayoutClassOfLayout(*layout);
    m_keyForStyleGroup = figure->keyForStyleGroup();
    m_displayableKeyForStyleGroup = figure->displayableKeyForStyleGroup();
    // Plain figures share one style group, whose stencils are text figures.
    // Collections answer that group too, yet their stencils go by their kind and layout.
    if (m_keyForStyleGroup == tavlocore::kTXStyleGroupFigure && !m_galleryFilterLayoutClass
        && !dynamic_cast<const tavlocore::TXCollectionFigure*>(figure.get())
        && m_galleryFilterFigureClass.name != QLatin1String("TXTextFigure"))
        m_galleryFilterFigureClass = GalleryFigureClass::of<tavlocore::TXTextFigure>(QStringLiteral("TXTextFigure"));
}

// Works from classes instead of a figure, so it makes a sample just to ask for its style group
// keys. If no sample can be made, the keys stay empty, as setShowingIdeaSpaces left them, and the
// settings go under "Figure".
void GalleryController::setupForFiguresOfClassLayoutClassDisallowedFigureClass(
    const GalleryFigureClass& figureClass, const GalleryLayoutClass& layoutClass,
    const GalleryFigureClass& disallowedFigureClass)
{
    setShowingIdeaSpaces(false);
    m_galleryFilterFigureClass = figureClass;
    m_galleryFilterLayoutClass = layoutClass;
    m_galleryDisallowedFigureClass = disallowedFigureClass;
    std::shared_ptr<tavlocore::TXBaseFigure> sample;
    // The collection gets a layout of the wanted kind before it is asked for its keys, so the
    // answer can take the layout into account. A layout class that can't make one leads to the
    // plain sample below.
    if (figureClass.name == QLatin1String("TXCollectionFigure") && layoutClass && layoutClass.make) {
        auto collection = tavlocore::TXCollectionFigure::create();
        if (auto layout = layoutClass.make())
            collection->setLayout(layout);
        sample = collection;
    } else if (figureClass && figureClass.make) {
        sample = figureClass.make();
    }
    if (!figureClass) {
        // Stencils of any kind; no styles group fits them all.
        m_keyForStyleGroup.clear();
        m_displayableKeyForStyleGroup.clear();
        // Replaces whatever content options were set before the call, so options set earlier don't
        // survive a setup without a figure class.
        m_contentOptions = GalleryContentTemplatesOrStencils;
        return;
    }
    if (sample) {
        m_keyForStyleGroup = sample->keyForStyleGroup();
        m_displayableKeyForStyleGroup = sample->displayableKeyForStyleGroup();
    }
}

// The prefix of the settings kept per mode: while creating a project the zoom is stored under
// "CreateProject Gallery Zoom". saveSettings and restoreSettings both build their keys from it, so
// a change in one place has to be matched in the other.
QString GalleryController::settingsKey() const
{
    if (m_onCompletionOptions & GalleryCompletionCreateProject)
        return QStringLiteral("CreateProject");
    return m_displayableKeyForStyleGroup.isEmpty() ? QStringLiteral("Figure") : m_displayableKeyForStyleGroup;
}

// For the group and the zoom, a value equal to the default is stored by removing its key, so
// restoreSettings can treat a missing key as the default.
void GalleryController::saveSettings()
{
    const QString mode = settingsKey();
    const QString hiddenKey = mode + QStringLiteral(" Repository Hidden");
    const QString groupKey = mode + QStringLiteral(" Gallery Selected Group");
    const QString zoomKey = mode + QStringLiteral(" Gallery Zoom");
    platform::UserDefaults& settings = defaults();

    controls::HVOutlineView* outline = m_galleryGroupOutlineView;
    QSplitter* split = m_galleryView;
    // A collapsed or hidden pane counts as narrow, whatever width its widget last had.
    const int sourceListWidth = !outline || outline->isHidden() ? 0
                                : split && split->indexOf(outline) >= 0 ? split->sizes().value(split->indexOf(outline))
                                                                         : outline->width();
    if (sourceListWidth < 20)
        settings.setBoolForKey(true, hiddenKey);
    // The hidden state is kept per mode, so this key without a mode is removed at each save.
    settings.removeObjectForKey(QStringLiteral("Gallery Repository Hidden"));
    forceSaveExpandedSourceListItems();

    // An empty key means that no group is selected; the group stored earlier is then left alone.
    const QString selectedKey = outline ? selectedKeyInSourceList() : QString();
    if (!selectedKey.isEmpty()) {
        if (selectedKey == kBundledStylesKey)
            settings.removeObjectForKey(groupKey);
        else
            settings.setObjectForKey(selectedKey, groupKey);
    }

    // restoreSettings reads the zoom only from the key above, so a value found under this name is
    // removed.
    const QString obsoleteZoomKey = mode + QStringLiteral(" Gallery Zoom Factor");
    if (settings.objectForKey(obsoleteZoomKey).isValid())
        settings.removeObjectForKey(obsoleteZoomKey);
    if (controls::HVCollectionView* grid = m_galleryCollectionView) {
        const double zoom = grid->zoomFactor();
        // An exact comparison is enough: 1.0 is what a missing key reads as, and any other value,
        // such as 1.5, is written out.
        if (zoom == 1.0)
            settings.removeObjectForKey(zoomKey);
        else
            settings.setDoubleForKey(zoom, zoomKey);
    }
}

// Finds the group to open at first: the one holding the style shared by the current objects or,
// for idea spaces, the template or style of the active drawing. The returned key names the group
// and itemUUID the item in it. They are separate answers: the item can be known while no listed
// repository holds it. itemUUID must not be null.
QString GalleryController::preselectedGroupKey(const QStringList& repositories, QString* itemUUID) const
{
    itemUUID->clear();
    EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate();
    ProjectController* controller = host ? host->projectController() : nullptr;
    const tavlocore::TXRepositoryManager& repositoryManager = ProjectDocumentServices::repositories();
    const tavlocore::TXStyleManager& styles = tavlocore::TXStyleManager::styleManager();
    // The masters appear in the list by their title and not by a path, so that title is used as it
    // is.
    auto titleOf = [&](const QString& repository) {
        return repository == mastersTitle() ? repository : repositoryManager.titleForRepository(repository);
    };
    // Goes through the repositories in list order and takes the first one whose style packages for
    // the current group contain the style. Without a style or a group there is nothing to look
    // for.
    auto stylesGroupHolding = [&](const QString& uuid) -> QString {
        if (uuid.isEmpty() || m_keyForStyleGroup.isEmpty())
            return QString();
        for (const QString& repository : repositories) {
            QString path = repository;
            if (repository == mastersTitle()) {
                // Without a project there are no masters to search, so the search moves on to the
                // next repository.
                if (!controller || !controller->project())
                    continue;
                // The style lookup needs a path, which the masters' title isn't, so the project's
                // own is used.
                path = tavlocore::TXStyleManager::respositoryPathForProject(*controller->project());
            }
            if (styles.stylePackagesForRepositoryForGroup(path, m_keyForStyleGroup).contains(uuid))
                return QStringLiteral("[%1] <styles>").arg(titleOf(repository));
        }
        return QString();
    };

    if (!m_showingIdeaSpaces) {
        // Preselects only if all the objects share one style. Two figures with different styles,
        // or a null object among them, give neither a group nor an item.
        const auto objects = host ? host->styleableObjects() : std::nullopt;
        if (!objects || objects->isEmpty() || !objects->first())
            return QString();
        const QString uuid = objects->first()->styleUUID();
        for (const auto& object : *objects)
            if (!object || object->styleUUID() != uuid)
                return QString();
        if (uuid.isEmpty())
            return QString();
        *itemUUID = uuid;
        return stylesGroupHolding(uuid);
    }

    // A missing controller, no active view and a view that isn't a drawing view all end up as a
    // null view, and so as no preselection.
    const auto* view = controller ? dynamic_cast<const tavlocore::TXBaseDrawingView*>(controller->activeIdeaSpaceView())
                                  : nullptr;
    const std::shared_ptr<tavlocore::TXBaseDrawing> drawing = view ? view->drawing() : nullptr;
    if (!drawing)
        return QString();
    // The master template comes before the plain template, and either comes before the drawing's
    // style.
    QString templateUUID = drawing->masterTemplateAssetUUID();
    if (templateUUID.isEmpty())
        templateUUID = drawing->templateAssetUUID();
    // A drawing that names a template is looked up by that alone: if no repository holds it, the
    // key is empty and the style isn't tried, though itemUUID still names the template.
    if (!templateUUID.isEmpty()) {
        *itemUUID = templateUUID;
        for (const QString& repository : repositories) {
            const auto project = ideaSpaceTemplateOrStencilProjectForRepository(repository);
            if (project && project->assetLibrary() && project->assetLibrary()->assetWithUUID(templateUUID))
                return QStringLiteral("[%1] <templates>").arg(titleOf(repository));
        }
        return QString();
    }
    *itemUUID = drawing->styleUUID();
    return stylesGroupHolding(*itemUUID);
}

// Restores the pane and the zoom, attaches the source list, then selects a group and an item. The
// group is the preselected one on the first showing, else the saved one, else the bundled group of
// the content on offer.
void GalleryController::restoreSettings()
{
    const QString mode = settingsKey();
    const QString hiddenKey = mode + QStringLiteral(" Repository Hidden");
    const QString groupKey = mode + QStringLiteral(" Gallery Selected Group");
    const QString zoomKey = mode + QStringLiteral(" Gallery Zoom");
    platform::UserDefaults& settings = defaults();
    EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate();
    const bool hidden = settings.boolForKeyWithDefault(hiddenKey, false);

    QAbstractButton* repositoryButton = host ? host->repositoryButton() : nullptr;
    if (repositoryButton) {
        repositoryButton->setCheckable(true);
        // The button is checked while the source list shows, the opposite of the stored flag.
        repositoryButton->setChecked(!hidden);
        repositoryButton->setVisible(true);
    }

    controls::HVOutlineView* outline = m_galleryGroupOutlineView;
    // Opens the saved rows at every depth; the loop below then opens the top-level groups whether
    // they were saved or not.
    forceRestoreExpandedSourceListItems();
    if (outline && m_galleryGroupTree && outline->dataSource())
        for (const auto& child : m_galleryGroupTree->children)
            outline->expandItem(child.get());

    if (QSplitter* split = m_galleryView) {
        // A host with its own source-list button needs no grip; a bare host gets one to drag.
        split->setHandleWidth(repositoryButton ? 1 : kPaneSplitterHandleWidth);
        if (outline) {
            outline->setVisible(!hidden);
            // A list that is to be shown can still have almost no width, for example after a
            // collapse. A splitter 700 wide then gets 180 and 520; one narrower than 400 is
            // counted as 400 and gets 180 and 220, which the splitter scales to fit.
            if (!hidden && split->sizes().value(0) < 20) {
                const int total = std::max(split->width(), 400);
                split->setSizes({int(m_galleryViewSplitWidth), std::max(0, total - int(m_galleryViewSplitWidth))});
            }
        }
        // Repeated because the divider follows the source list, which may just have been shown or
        // hidden.
        applySplitViewRules();
        split->refresh();
    }

    if (controls::HVCollectionView* grid = m_galleryCollectionView) {
        const double zoom = settings.doubleForKeyWithDefault(zoomKey, 1.0);
        // Stored values come from outside: keep them within the slider's range.
        const double low = grid->minZoomFactor();
        // std::clamp needs a low bound that isn't above the high one, and it lets a NaN through,
        // hence the maximum here and the check for a finite value. With the range 0.5 to 2.0 a
        // stored 5.0 becomes 2.0, and a NaN becomes 1.0.
        const double high = std::max(low, grid->maxZoomFactor());
        grid->setZoomFactor(std::isfinite(zoom) ? std::clamp(zoom, low, high) : 1.0);
    }

    const QStringList repositories = repositoriesForSourceList();
    QString itemUUID;
    QString key;
    if (m_firstShowing) {
        m_firstShowing = false;
        key = preselectedGroupKey(repositories, &itemUUID);
    }

    if (outline) {
        // Attached before the selection, since the rows looked up below come from this data
        // source.
        outline->setDelegate(static_cast<controls::HVOutlineViewDelegate*>(this));
        outline->setDataSource(static_cast<controls::HVOutlineViewDataSource*>(this));
    }

    if (key.isEmpty())
        key = settings.stringForKey(groupKey);
    // The saved group may hold templates while this showing offers none; the key is dropped so
    // that the bundled group is chosen instead.
    if (key.contains(QLatin1String("<templates>")) && !(m_contentOptions & GalleryContentTemplatesOrStencils))
        key.clear();
    if (key.isEmpty()) {
        const tavlocore::TXRepositoryManager& repositoryManager = ProjectDocumentServices::repositories();
        const QString bundledTitle = repositoryManager.titleForRepository(repositoryManager.bundledPath());
        if (m_contentOptions & GalleryContentStyles)
            key = QStringLiteral("[%1] <styles>").arg(bundledTitle);
        else if (m_contentOptions & GalleryContentTemplatesOrStencils)
            key = QStringLiteral("[%1] <templates>").arg(bundledTitle);
    }
    // A key is only looked up: one that names no node selects nothing.
    if (!key.isEmpty())
        if (GallerySourceNode* node = outlineViewItemForPersistentObject(key))
            if (outline && outline->rowForItem(node) >= 0)
                selectSourceNode(node);
    // Comes after the group is selected, as the item belongs to that group. The identifier is
    // empty unless this is the first restore of a showing.
    selectGalleryItemWithUUID(itemUUID);
}

// Shared by saving and restoring so that both use one key: the name "Gallery" gives "HVOutlineView
// Items Gallery".
QString GalleryController::expandedItemsDefaultsKey(const QString& autosaveName)
{
    return QStringLiteral("HVOutlineView Items %1").arg(autosaveName);
}

// Walks the whole tree and stores the first key of each expanded node. It does nothing while the
// list has no data source, because a detached list could report no expanded rows and wipe out the
// saved ones.
void GalleryController::forceSaveExpandedSourceListItems()
{
    controls::HVOutlineView* outline = m_galleryGroupOutlineView;
    if (m_sourceListAutosaveName.isEmpty() || !outline || !m_galleryGroupTree || !outline->dataSource())
        return;
    QStringList expanded;
    std::function<void(const GallerySourceNode&)> visit = [&](const GallerySourceNode& node) {
        for (const auto& child : node.children) {
            // A node without a key couldn't be found again, so its state isn't saved, but its
            // children are still visited.
            if (!child->keys.isEmpty() && outline->isItemExpanded(child.get()))
                expanded.append(child->keys.first());
            visit(*child);
        }
    };
    visit(*m_galleryGroupTree);
    defaults().setObjectForKey(expanded, expandedItemsDefaultsKey(m_sourceListAutosaveName));
}

// Only expands: a node missing from the saved list is left as it is, and a saved key that fits no
// node has no effect.
void GalleryController::forceRestoreExpandedSourceListItems()
{
    controls::HVOutlineView* outline = m_galleryGroupOutlineView;
    if (m_sourceListAutosaveName.isEmpty() || !outline || !m_galleryGroupTree || !outline->dataSource())
        return;
    const QStringList expanded = defaults().stringArrayForKey(expandedItemsDefaultsKey(m_sourceListAutosaveName));
    // Parents first, so that their children have rows to expand.
    std::function<void(GallerySourceNode&)> visit = [&](GallerySourceNode& node) {
        for (const auto& child : node.children) {
            if (!child->keys.isEmpty() && expanded.contains(child->keys.first()))
                outline->expandItem(child.get());
            visit(*child);
        }
    };
    visit(*m_galleryGroupTree);
}

int GalleryController::sortMethod() const
{
    const qint64 method = defaults().integerForKeyWithDefault(sortMethodKey(), 0);
    // Only the two known methods; anything else stored reads as by title.
    return method == 1 ? 1 : 0;
}

// Stencils and idea space templates are sorted independently. These strings name stored values, so
// changing even one letter would lose the user's choice.
QString GalleryController::sortMethodKey() const
{
    return m_showingIdeaSpaces ? QStringLiteral("Gallery Idea Space Templates Sort By")
                               : QStringLiteral("Gallery Sencils Sort By");
}

// The sender carries the choice: a menu item in its tag, any other object in a property named
// "tag". A null sender or a missing property counts as 0, by title.
void GalleryController::setSortMethod(QObject* sender)
{
    int method = 0;
    if (const auto* item = qobject_cast<const platform::MenuItem*>(sender))
        method = item->tag();
    else if (sender)
        method = sender->property("tag").toInt();
    // Choosing the current method again ends here and saves rebuilding the items.
    if (method == sortMethod())
        return;
    // Zero is what a missing key reads as, so it is stored by removing the key.
    if (method == 0)
        defaults().removeObjectForKey(sortMethodKey());
    else
        defaults().setIntegerForKey(method, sortMethodKey());
    reloadImageBrowser();
}

// Doubles as the entry that stands for the masters in the repository list and is compared with the
// other entries there, so the list and the checks have to take it from here. Its text depends on
// the language.
QString GalleryController::mastersTitle()
{
    return platform::localizedString("Masters");
}

// Follows the chain from the host to the organizer's manager and answers null at the first missing
// link. The mode decides between the root of the idea spaces and that of the stencils.
tavlocore::TXAssetPointer GalleryController::masterAsset() const
{
    EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate();
    ProjectController* controller = host ? host->projectController() : nullptr;
    const auto project = controller ? controller->project() : nullptr;
    tavlocore::TXOrganizerItemManager* manager = project ? project->organizerItemManager() : nullptr;
    if (!manager)
        return nullptr;
    return m_showingIdeaSpaces ? manager->masterIdeaspacesRootAsset() : manager->masterStencilsRootAsset();
}

// The masters answer the host's current project itself. Any other repository answers the project
// of the document at its templates or stencils path, depending on the mode. Callers have to expect
// null, as the path, the document or the project may be missing.
std::shared_ptr<tavlocore::TXProject>
GalleryController::ideaSpaceTemplateOrStencilProjectForRepository(const QString& repository) const
{
    if (repository.isEmpty())
        return nullptr;
    if (repository == mastersTitle()) {
        EmbeddedGalleryControllerDelegate* host = embeddedGalleryDelegate();
        ProjectController* controller = host ? host->projectController() : nullptr;
        return controller ? controller->project() : nullptr;
    }
    const tavlocore::TXRepositoryManager& repositories = ProjectDocumentServices::repositories();
    const QString path = m_showingIdeaSpaces ? repositories.ideaSpaceTemplatesPathForRepository(repository)
                                             : repositories.stencilsPathForRepository(repository);
    platform::DocumentControllerBase* documents = platform::DocumentControllerBase::sharedDocumentController();
    if (path.isEmpty() || !documents)
        return nullptr;
    // The cast gives null both for no document and for one of another type, so a single check
    // covers the two.
    const auto* document = dynamic_cast<const ProjectDocument*>(documents->documentForURL(QUrl::fromLocalFile(path)));
    return document ? document->project() : nullptr;
}

// Items named by a context menu come before the selection, so a menu opened on an unselected item
// acts on that item.
controls::IndexPathSet GalleryController::galleryActionIndexPaths() const
{
    if (!m_contextMenuIndexPaths.empty())
        return m_contextMenuIndexPaths;
    if (controls::HVCollectionView* grid = m_galleryCollectionView)
        return grid->selectionIndexPaths();
    return {};
}
// Answers the same items and then forgets the menu's, so the next action goes by the selection
// again. The paths are copied out before the clear, which would otherwise empty the answer.
controls::IndexPathSet GalleryController::consumeGalleryActionIndexPaths()
{
    controls::IndexPathSet paths = galleryActionIndexPaths();
    m_contextMenuIndexPaths.clear();
    return paths;
}

} // namespace project
