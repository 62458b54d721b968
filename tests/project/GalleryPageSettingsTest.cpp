// The gallery page as a page: the calling order of its hosts, its modes and
// their settings keys, the split view's rules, the hint bar's layout and the
// settings it saves and restores.
#include "project/GalleryController.h"

#include "ProjectWindowTestSupport.h"
#include "support/KeptDefaults.h"
#include "controls/Popover.h"
#include "controls/text/HVSlider.h"
#include "platform/MenuItem.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCollectionLayout.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSplitterHandle>

#include <cmath>

using tavlo::test::KeptDefaults;

namespace {

// Hands out the shared store by reference, so what a test writes here is what the page under test
// reads. That is why tests that write a key also list it in a KeptDefaults.
platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// The keys a figure-mode or idea-space page of these tests may write.
QStringList pageKeys(const QStringList& modes)
{
    // These seven keys do not depend on the mode. Each spelling has to match what the page stores:
    // the sort test reads "Gallery Sencils Sort By" back after setSortMethod(), so a letter
    // changed here would leave the real value uncleared.
    QStringList keys{QStringLiteral("Gallery Hint"), QStringLiteral("Gallery Repository Hidden"),
                     QStringLiteral("Gallery Idea Space Templates Sort By"), QStringLiteral("Gallery Sencils Sort By"),
                     QStringLiteral("Idea Space Style Gallery Light"), QStringLiteral("Figure Style Gallery Light"),
                     project::GalleryController::expandedItemsDefaultsKey(QStringLiteral("Gallery"))};
    // The suffixes bring their own leading space, so the mode "Figure" gives "Figure Gallery
    // Zoom". One mode makes 7 + 4 = 11 keys; an empty list leaves the seven fixed ones.
    for (const QString& mode : modes)
        for (const char* suffix : {" Gallery Selected Group", " Gallery Zoom", " Repository Hidden", " Gallery Zoom Factor"})
            keys.append(mode + QLatin1String(suffix));
    return keys;
}

// Removes the keys instead of writing zero or false, because the tests tell an absent key from a
// stored one through objectForKey().isValid().
void clear(const QStringList& keys)
{
    for (const QString& key : keys)
        defaults().removeObjectForKey(key);
}

// A page class that overrides nothing but the view it must have.
class BarePage : public project::EmbeddedGalleryController {
public:
    using EmbeddedGalleryController::EmbeddedGalleryController;
    QWidget* view() override { return &m_view; }

private:
    // Held by value, so the pointer from view() is good only as long as the page lives and must
    // not be deleted by whoever receives it.
    QWidget m_view;
};

// A host that answers only what it must.
class BareHost : public project::EmbeddedGalleryControllerDelegate {
public:
    project::ProjectController* projectController() const override { return controller; }
    void closeWindow() override { ++closings; }

    // Stays null unless a test assigns it. Tests on a plain BareHost therefore run the page
    // without a project, while the GalleryPageSettings fixture sets a real window's controller.
    project::ProjectController* controller = nullptr;
    // Counts calls instead of closing anything, so a test can require that no step asked for the
    // window to close.
    int closings = 0;
};

// A host with a repository button, a zoom slider and, when set, styleable objects.
class ButtonHost : public BareHost {
public:
    QAbstractButton* repositoryButton() const override { return &repository; }
    controls::HVSlider* zoomSlider() const override { return &slider; }
    std::optional<QList<std::shared_ptr<tavlocore::TXStyleable>>> styleableObjects() const override { return objects; }

    // Mutable because the const accessors above hand out non-const pointers to the button and the
    // slider, whose state the page then changes.
    mutable QPushButton repository;
    mutable controls::HVSlider slider;
    // An empty optional is a different answer from an empty list: the first says nothing about
    // styleable objects, the second says there are none.
    std::optional<QList<std::shared_ptr<tavlocore::TXStyleable>>> objects;
};

// Runs the base class's own implementations in the order a host calls them. The null arguments
// stand for an action without a sender, which choose() and toggleRepository() have to accept.
TEST(GalleryPageContract, APageOverridingNothingTakesTheWholeOrder)
{
    BareHost host;
    BarePage page(&host);
    EXPECT_EQ(&host, page.embeddedGalleryDelegate());
    ASSERT_TRUE(page.view());
    page.setupUI();
    page.willShow();
    page.refresh();
    page.choose(nullptr);
    page.toggleRepository(nullptr);
    EXPECT_FALSE(page.handledBackButton()) << "the host's Back returns to its own list";
    page.willClose();
    EXPECT_EQ(0, host.closings);
}

// A host that keeps its buttons to itself: the page leaves them as they are.
class QuietHost : public BareHost {
public:
    QPushButton choose{QStringLiteral("Insert")};
    QPushButton drill{QStringLiteral("Drill")};
    QPushButton repository{QStringLiteral("Repository")};
};

// The host owns three buttons but overrides none of the accessors for them, so the page has no way
// to reach them. Their state before and after a full run must be the same.
TEST(GalleryPageContract, AHostWithoutOptionalMembersKeepsItsButtons)
{
    QuietHost host;
    for (QPushButton* button : {&host.choose, &host.drill, &host.repository}) {
        // Disabled and checked is the reverse of a new button's state, so a page that set any of
        // them to the usual state would be noticed. setCheckable() has to come first, since Qt
        // ignores setChecked() on a button that is not checkable.
        button->setEnabled(false);
        button->setCheckable(true);
        button->setChecked(true);
    }
    // Declared ahead of clear() and of the page. Locals are destroyed in reverse order, so the
    // page is gone before this object's destructor runs.
    KeptDefaults kept(pageKeys({QStringLiteral("Figure")}));
    clear(pageKeys({QStringLiteral("Figure")}));
    project::GalleryController page(&host);
    page.view()->resize(640, 420);
    page.setupUI();
    page.willShow();
    page.refresh();
    page.choose(nullptr);
    page.toggleRepository(nullptr);
    EXPECT_FALSE(page.handledBackButton());
    page.willClose();
    for (QPushButton* button : {&host.choose, &host.drill, &host.repository}) {
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
        EXPECT_TRUE(button->isChecked()) << button->text().toStdString();
    }
    EXPECT_EQ(QStringLiteral("Drill"), host.drill.text());
    EXPECT_EQ(0, host.closings);
}

// Follows settingsKey() through its cases: "Figure" in figure mode, the display key of a new
// drawing's style group for idea spaces, and "CreateProject" once that completion option is set.
TEST(GalleryPageModes, SettingsKeyFollowsModeAndOptions)
{
    BareHost host;
    project::GalleryController page(&host);
    // A new page: figure mode, content and completion 3, search locations 7.
    EXPECT_FALSE(page.showingIdeaSpaces());
    EXPECT_EQ(3, page.contentOptions());
    EXPECT_EQ(3, page.onCompletionOptions());
    EXPECT_EQ(7, page.searchLocationOptions());
    EXPECT_EQ(QStringLiteral("Figure"), page.settingsKey());

    page.setShowingIdeaSpaces(true);
    const auto drawing = tavlocore::TXBaseDrawing::create();
    EXPECT_EQ(drawing->keyForStyleGroup(), page.keyForStyleGroup());
    EXPECT_EQ(drawing->displayableKeyForStyleGroup(), page.settingsKey());
    page.setOnCompletionOptions(project::GalleryCompletionCreateProject | project::GalleryCompletionInsert);
    EXPECT_EQ(QStringLiteral("CreateProject"), page.settingsKey());
    // The create option is taken out again before the mode changes, so the last two checks depend
    // on figure mode alone. With no figure set up the group key is empty, yet settingsKey() still
    // falls back to "Figure".
    page.setOnCompletionOptions(project::GalleryCompletionInsert);
    page.setShowingIdeaSpaces(false);
    EXPECT_TRUE(page.keyForStyleGroup().isEmpty());
    EXPECT_EQ(QStringLiteral("Figure"), page.settingsKey());
}

TEST(GalleryPageModes, SetupForFigureFiltersByItsKind)
{
    BareHost host;
    project::GalleryController page(&host);
    // Starts in the wrong mode on purpose, so that setupForFigure() has to switch the page back to
    // figures by itself.
    page.setShowingIdeaSpaces(true);

    // A shape shares the plain figures' group: its stencils are text figures.
    const std::shared_ptr<tavlocore::TXBaseFigure> shape = tavlocore::TXBaseShape::create();
    page.setupForFigure(shape);
    EXPECT_FALSE(page.showingIdeaSpaces());
    EXPECT_EQ(shape, page.galleryTemplateFigure());
    // The class filter is compared only while the shape reports the shared "Figure" group. If
    // shapes got a group of their own, this check would drop out and the others would still run.
    if (shape->keyForStyleGroup() == QStringLiteral("Figure"))
        EXPECT_EQ(QStringLiteral("TXTextFigure"), page.galleryFilterFigureClass().name);
    EXPECT_TRUE(page.galleryFilterLayoutClass().isNull());
    EXPECT_TRUE(page.galleryDisallowedFigureClass().isNull());
    EXPECT_EQ(shape->displayableKeyForStyleGroup(), page.settingsKey());

    auto list = tavlocore::TXCollectionFigure::create();
    // The layout has to be set before setupForFigure(), because the page takes its layout filter
    // from the figure it is given; a list layout gives "TXListLayout".
    list->setLayout(tavlocore::TXCollectionLayout::layoutForKind(tavlocore::TXCollectionLayoutKind::List));
    page.setupForFigure(list);
    EXPECT_EQ(QStringLiteral("TXCollectionFigure"), page.galleryFilterFigureClass().name);
    EXPECT_EQ(QStringLiteral("TXListLayout"), page.galleryFilterLayoutClass().name);
    EXPECT_EQ(list->keyForStyleGroup(), page.keyForStyleGroup());
    // The layout class tells its own kind from another.
    auto mindMap = tavlocore::TXCollectionLayout::layoutForKind(tavlocore::TXCollectionLayoutKind::Mindmap);
    // A list and a mind map are both TXCollectionFigure, so the figure class cannot separate them.
    // The layout filter must refuse the mind map's layout and accept the list's own.
    EXPECT_FALSE(page.galleryFilterLayoutClass().matches(*mindMap));
    EXPECT_TRUE(page.galleryFilterLayoutClass().matches(*list->layout()));
}

TEST(GalleryPageModes, SetupForClassesWithoutAFigureClassShowsStencilsOnly)
{
    BareHost host;
    project::GalleryController page(&host);
    // Three null classes mean no figure kind to filter by. The content options narrow to templates
    // or stencils and both group keys are empty, but settings are still saved under "Figure".
    page.setupForFiguresOfClassLayoutClassDisallowedFigureClass({}, {}, {});
    EXPECT_EQ(project::GalleryContentTemplatesOrStencils, page.contentOptions());
    EXPECT_TRUE(page.keyForStyleGroup().isEmpty());
    EXPECT_TRUE(page.displayableKeyForStyleGroup().isEmpty());
    EXPECT_EQ(QStringLiteral("Figure"), page.settingsKey());

    // A collection class with a layout class: the keys of such a new collection.
    auto sample = tavlocore::TXCollectionFigure::create();
    sample->setLayout(tavlocore::TXCollectionLayout::layoutForKind(tavlocore::TXCollectionLayoutKind::Mindmap));
    // Put back by hand, since the call above narrowed the options. The check for 3 further down
    // then shows that a call with a figure class leaves them alone.
    page.setContentOptions(3);
    page.setupForFiguresOfClassLayoutClassDisallowedFigureClass(
        project::GalleryFigureClass::of<tavlocore::TXCollectionFigure>(QStringLiteral("TXCollectionFigure")),
        project::GalleryController::galleryLayoutClassOfLayout(*sample->layout()),
        project::GalleryFigureClass::of<tavlocore::TXTextFigure>(QStringLiteral("TXTextFigure")));
    EXPECT_EQ(3, page.contentOptions());
    // The sample is a real collection with the same layout kind, so its key is the expected value.
    // The page has to reach that key from the two classes alone.
    EXPECT_EQ(sample->keyForStyleGroup(), page.keyForStyleGroup());
    EXPECT_EQ(QStringLiteral("TXTextFigure"), page.galleryDisallowedFigureClass().name);
}

TEST(GalleryPageSplitView, OnlyTheSourceListCollapsesAndKeepsItsWidth)
{
    BareHost host;
    project::GalleryController page(&host);
    // The page's view is the splitter itself. Pane 0 is the source list and pane 1 the item area,
    // and the index-based checks below rely on that order.
    QSplitter* split = qobject_cast<QSplitter*>(page.view());
    ASSERT_TRUE(split);
    QWidget* list = split->widget(0);
    QWidget* area = split->widget(1);
    // Refusing to adjust the list while allowing it for the area sends a change of window width to
    // the area, which is how the list keeps its width.
    EXPECT_FALSE(page.splitViewShouldAdjustSizeOfSubview(split, list));
    EXPECT_TRUE(page.splitViewShouldAdjustSizeOfSubview(split, area));
    EXPECT_TRUE(page.splitViewCanCollapseSubview(split, list));
    EXPECT_FALSE(page.splitViewCanCollapseSubview(split, area));
    EXPECT_TRUE(split->isCollapsible(0));
    EXPECT_FALSE(split->isCollapsible(1));
    // The test never shows the view, so the list is not visible on screen at this point either.
    // The divider must still count as shown: only a list hidden explicitly, as on the next line,
    // takes it away.
    EXPECT_FALSE(page.splitViewShouldHideDividerAtIndex(split, 0));
    list->hide();
    EXPECT_TRUE(page.splitViewShouldHideDividerAtIndex(split, 0));
    // Another split view gets the platform's answers.
    QSplitter other;
    other.addWidget(new QWidget);
    other.addWidget(new QWidget);
    EXPECT_TRUE(page.splitViewShouldAdjustSizeOfSubview(&other, other.widget(0)));
    EXPECT_FALSE(page.splitViewCanCollapseSubview(&other, other.widget(0)));
    // Even with its first pane hidden, a foreign splitter keeps its divider. The page applies its
    // rules only after recognising its own split view.
    other.widget(0)->hide();
    EXPECT_FALSE(page.splitViewShouldHideDividerAtIndex(&other, 0));
}

struct HintCase {
    bool ideaSpaces;
    qint32 completion;
    // An invalid QVariant means the key is absent, which is not the same as a stored false. The
    // cases expect an absent key to read as on.
    QVariant hintDefault;
    bool shown;
};

// The hint needs three things at once: figure mode, the insert option and a default that is not
// off. Apply-style beside insert does no harm, while apply-style alone or idea-space mode hides
// the bar whatever the default says.
TEST(GalleryPageHintBar, ShownOnlyForInsertingFiguresAndLaidOutFromTheBottom)
{
    KeptDefaults kept({QStringLiteral("Gallery Hint")});
    const HintCase cases[] = {
        {false, project::GalleryCompletionInsert, QVariant(), true},
        {false, project::GalleryCompletionInsert | project::GalleryCompletionApplyStyle, true, true},
        {false, project::GalleryCompletionInsert, false, false},
        {false, project::GalleryCompletionApplyStyle, QVariant(), false},
        {true, project::GalleryCompletionInsert, true, false},
        {true, project::GalleryCompletionInsert | project::GalleryCompletionCreateProject, QVariant(), false},
    };
    for (const HintCase& test : cases) {
        // Both branches touch the store because a value outlives its case: the third case stores
        // false, and the fourth needs the key absent again.
        if (test.hintDefault.isValid())
            defaults().setBoolForKey(test.hintDefault.toBool(), QStringLiteral("Gallery Hint"));
        else
            defaults().removeObjectForKey(QStringLiteral("Gallery Hint"));
        BareHost host;
        project::GalleryController page(&host);
        page.setShowingIdeaSpaces(test.ideaSpaces);
        page.setOnCompletionOptions(test.completion);
        // Sized before updateGalleryHintBar(), which lays the bars out from the height the item
        // area has at that moment.
        page.view()->resize(700, 420);
        page.updateGalleryHintBar();
        QWidget* area = page.galleryItemArea();
        const int height = area->height();
        const int hint = int(page.galleryHintBarHeight());
        const int filter = page.galleryFilterBar()->height();
        const std::string what = std::to_string(test.ideaSpaces) + "/" + std::to_string(test.completion);
        EXPECT_EQ(test.shown, !page.galleryHintBar()->isHidden()) << what;
        // Holds for the hidden cases too: a hidden bar keeps its place at the bottom edge, and
        // only the filter bar and the grid move.
        EXPECT_EQ(QRect(0, height - hint, area->width(), hint), page.galleryHintBar()->geometry()) << what;
        // Layout is counted from the bottom. With an area 420 high, a hint bar of 30 and a filter
        // bar of 40, the filter bar starts at 420 - 30 - 40 = 350 and the grid is 350 high; with
        // the hint hidden both become 380.
        const int filterBottom = test.shown ? hint : 0;
        EXPECT_EQ(height - filterBottom - filter, page.galleryFilterBar()->y()) << what;
        EXPECT_EQ(area->width(), page.galleryFilterBar()->width()) << what;
        EXPECT_EQ(0, page.galleryCollectionView()->y()) << what;
        EXPECT_EQ(height - filterBottom - filter, page.galleryCollectionView()->height()) << what;
    }
}

TEST(GalleryPageHintBar, HidingGivesTheGridTheRoomAndALowSuperviewGivesItNone)
{
    KeptDefaults kept({QStringLiteral("Gallery Hint")});
    defaults().removeObjectForKey(QStringLiteral("Gallery Hint"));
    BareHost host;
    project::GalleryController page(&host);
    page.view()->resize(700, 420);
    page.updateGalleryHintBar();
    const int withHint = page.galleryCollectionView()->height();
    page.hideGalleryHint();
    EXPECT_TRUE(page.galleryHintBar()->isHidden());
    EXPECT_EQ(page.galleryItemArea()->height() - page.galleryFilterBar()->height(), page.galleryFilterBar()->y())
        << "the filter bar moves to the bottom edge";
    // The grid grows by exactly the height of the hint bar. A larger or smaller gain would mean a
    // gap or an overlap between grid and filter bar.
    EXPECT_EQ(withHint + int(page.galleryHintBarHeight()), page.galleryCollectionView()->height());

    // Hiding the hint is remembered in this key. Without removing it the bar would stay hidden,
    // and the low area below would have to hold only one bar instead of two.
    defaults().removeObjectForKey(QStringLiteral("Gallery Hint"));
    page.updateGalleryHintBar();
    // Lower than the two bars together: the grid is left no height, never a negative one.
    QWidget* area = page.galleryItemArea();
    // Clears the minimum size first, since Qt would otherwise hold the resize below to that
    // minimum and the area might never get too low.
    area->setMinimumSize(0, 0);
    // Five pixels less than both bars need. With bars of 30 and 25 the area is 50 high, and 50 -
    // 30 - 25 = -5 must end up as a grid height of 0. The lower limit of 1 keeps the requested
    // size positive.
    area->resize(300, std::max(1, int(page.galleryHintBarHeight()) + page.galleryFilterBar()->height() - 5));
    page.updateGalleryHintBar();
    EXPECT_EQ(0, page.galleryCollectionView()->height());
}

TEST(GalleryPageSort, MethodPerModeAndOnlyTheKnownOnes)
{
    KeptDefaults kept(pageKeys({}));
    clear(pageKeys({}));
    BareHost host;
    project::GalleryController page(&host);
    EXPECT_EQ(0, page.sortMethod());
    platform::MenuItem byDate(QStringLiteral("Sort by Date Added"), QStringLiteral("setSortMethod:"), QString());
    // The menu item's tag carries the method, 0 for title and 1 for date added; setSortMethod()
    // reads it from its sender.
    byDate.setTag(1);
    page.setSortMethod(&byDate);
    EXPECT_EQ(1, page.sortMethod());
    EXPECT_EQ(1, defaults().integerForKey(QStringLiteral("Gallery Sencils Sort By")));
    page.setShowingIdeaSpaces(true);
    EXPECT_EQ(0, page.sortMethod()) << "idea spaces keep their own method";
    page.setShowingIdeaSpaces(false);
    platform::MenuItem byTitle(QStringLiteral("Sort by Title"), QStringLiteral("setSortMethod:"), QString());
    byTitle.setTag(0);
    page.setSortMethod(&byTitle);
    EXPECT_EQ(0, page.sortMethod());
    // Going back to method 0 removes the key instead of storing 0, so a missing key and sorting by
    // title are one and the same state.
    EXPECT_FALSE(defaults().objectForKey(QStringLiteral("Gallery Sencils Sort By")).isValid());
    // Stored from elsewhere: anything but 0 and 1 reads as by title.
    defaults().setIntegerForKey(7, QStringLiteral("Gallery Sencils Sort By"));
    EXPECT_EQ(0, page.sortMethod());
    defaults().setIntegerForKey(-1, QStringLiteral("Gallery Sencils Sort By"));
    EXPECT_EQ(0, page.sortMethod());
}

TEST(GalleryPageLookups, MastersTitleAndEmptyActionPaths)
{
    BareHost host;
    project::GalleryController page(&host);
    EXPECT_EQ(QStringLiteral("Masters"), project::GalleryController::mastersTitle());
    EXPECT_FALSE(page.masterAsset()) << "no project: no masters";
    // The masters belong to the open project, so their title finds nothing while the host has no
    // project controller.
    EXPECT_FALSE(page.ideaSpaceTemplateOrStencilProjectForRepository(project::GalleryController::mastersTitle()));
    // Builds the page's widgets first, so the two calls below ask a real grid with nothing in it.
    // Both the plain and the consuming call must give an empty list.
    page.view();
    EXPECT_TRUE(page.galleryActionIndexPaths().empty());
    EXPECT_TRUE(page.consumeGalleryActionIndexPaths().empty());
}

// A page in a project window over a built-in and a personal repository.
class GalleryPageSettings : public window_test::ProjectWindowFixture {
protected:
    void SetUp() override
    {
        // Each test starts from the defaults, whatever ran before it.
        clear(pageKeys({QStringLiteral("Figure")}));
        // Assigned before the document and the window are opened, so both open with the test's two
        // folders in place. The folder names "Bundled" and "Personal" come back in the source list
        // keys, as in "[Personal] <styles>".
        documents.repositories =
            tavlocore::TXRepositoryManager(path(QStringLiteral("Bundled")), path(QStringLiteral("Personal")));
        document = openDocument();
        controller = openWindow(document);
        QApplication::processEvents();
        // Has to follow openWindow(), which makes the controller, and come before show(), whose
        // page asks the host for it.
        host.controller = controller;
    }
    void TearDown() override
    {
        // The page is closed before it is destroyed. Some tests have closed it already, so
        // willClose() must stand being called twice; the pointer is null if a test ended before
        // making a page.
        if (page)
            page->willClose();
        page.reset();
    }

    // Made, set up and shown as a host does.
    project::GalleryController& show(qint32 content = 3, bool ideaSpaces = false)
    {
        // Assigning destroys the page of an earlier show(), so references and source nodes taken
        // from that page are invalid from here on. Tests that show several pages fetch both again.
        page = std::make_unique<project::GalleryController>(&host);
        // Mode and content are set before view() and setupUI(), because the choice of settings
        // keys and of source list groups depends on them.
        page->setShowingIdeaSpaces(ideaSpaces);
        page->setContentOptions(content);
        QWidget* view = page->view();
        view->resize(700, 440);
        view->show();
        page->setupUI();
        page->willShow();
        // Lets pending layout and show events run, so that tests read final sizes.
        QApplication::processEvents();
        return *page;
    }

    QString key(const char* suffix) const { return QStringLiteral("Figure") + QLatin1String(suffix); }

    // Members are destroyed in reverse order: first the page, then the host it points to, and this
    // keeper last, after anything the page might still write.
    KeptDefaults kept{pageKeys({QStringLiteral("Figure")})};
    project::ProjectDocument* document = nullptr;
    window_test::RecordingController* controller = nullptr;
    ButtonHost host;
    std::unique_ptr<project::GalleryController> page;
};

TEST_F(GalleryPageSettings, ZoomOfOneIsRemovedOthersStored)
{
    struct Case {
        double zoom;
        QVariant stored;
    };
    const Case cases[] = {{1.0, QVariant()}, {0.5, 0.5}, {2.0, 2.0}};
    project::GalleryController& shown = show();
    for (const Case& test : cases) {
        // A stored 0.75 is put in before each case. Without it, a zoom of 1.0 that was merely not
        // written would look the same as one whose old value was removed.
        defaults().setDoubleForKey(0.75, key(" Gallery Zoom"));
        shown.galleryCollectionView()->setZoomFactor(test.zoom);
        shown.saveSettings();
        const QVariant stored = defaults().objectForKey(key(" Gallery Zoom"));
        EXPECT_EQ(test.stored.isValid(), stored.isValid()) << test.zoom;
        if (test.stored.isValid())
            EXPECT_DOUBLE_EQ(test.stored.toDouble(), stored.toDouble());
    }
    // The obsolete keys go.
    defaults().setDoubleForKey(3.0, key(" Gallery Zoom Factor"));
    defaults().setBoolForKey(true, QStringLiteral("Gallery Repository Hidden"));
    shown.saveSettings();
    EXPECT_FALSE(defaults().objectForKey(key(" Gallery Zoom Factor")).isValid());
    EXPECT_FALSE(defaults().objectForKey(QStringLiteral("Gallery Repository Hidden")).isValid());
}

TEST_F(GalleryPageSettings, StoredZoomIsRestoredWithinTheSlider)
{
    struct Case {
        double stored;
        double shown;
    };
    project::GalleryController& shown = show();
    const double low = shown.galleryCollectionView()->minZoomFactor();
    const double high = shown.galleryCollectionView()->maxZoomFactor();
    ASSERT_LT(low, high);
    // The limits come from the grid, so the cases hold for whatever range it has: the middle is
    // kept, and a hundred times too high or too low lands on the nearer limit. NaN compares false
    // with both limits and would slip through a plain clamp, so it must become 1.0.
    const Case cases[] = {{0.5 * (low + high), 0.5 * (low + high)}, {high * 100, high}, {low / 100, low},
                          {std::nan(""), 1.0}};
    for (const Case& test : cases) {
        defaults().setDoubleForKey(test.stored, key(" Gallery Zoom"));
        shown.restoreSettings();
        EXPECT_DOUBLE_EQ(test.shown, shown.galleryCollectionView()->zoomFactor()) << test.stored;
    }
}

TEST_F(GalleryPageSettings, ACollapsedSourceListIsStoredAsHidden)
{
    project::GalleryController& shown = show();
    QSplitter* split = shown.galleryView();
    defaults().removeObjectForKey(key(" Repository Hidden"));
    split->setSizes({200, 500});
    shown.saveSettings();
    EXPECT_FALSE(defaults().objectForKey(key(" Repository Hidden")).isValid()) << "a wide list writes nothing";
    defaults().setBoolForKey(false, key(" Repository Hidden"));
    shown.saveSettings();
    // Read with a default of true, so only a stored false can give false here. That shows saving
    // neither removed nor flipped the value.
    EXPECT_FALSE(defaults().boolForKeyWithDefault(key(" Repository Hidden"), true)) << "nor changes what was stored";

    split->setSizes({0, 700});
    // Saving counts a list narrower than 20 as hidden. The splitter may not give exactly the sizes
    // asked for, so the precondition is checked before saveSettings().
    ASSERT_LT(split->sizes().value(0), 20);
    shown.saveSettings();
    EXPECT_TRUE(defaults().boolForKey(key(" Repository Hidden")));

    // Restored hidden: the pane and its divider are hidden, the host's button is off.
    shown.restoreSettings();
    EXPECT_TRUE(shown.galleryGroupOutlineView()->isHidden());
    EXPECT_TRUE(shown.splitViewShouldHideDividerAtIndex(split, 0));
    EXPECT_FALSE(host.repository.isChecked());
    EXPECT_TRUE(host.repository.isVisible() || !host.repository.isHidden());
    defaults().removeObjectForKey(key(" Repository Hidden"));
    shown.restoreSettings();
    EXPECT_FALSE(shown.galleryGroupOutlineView()->isHidden());
    EXPECT_TRUE(host.repository.isChecked());
    // The list was last collapsed to almost nothing. Only unhiding it would leave a pane too
    // narrow to see, which the next save would store as hidden again.
    EXPECT_GE(split->sizes().value(0), 20) << "shown again at a usable width";
}

TEST_F(GalleryPageSettings, BuiltInStylesAreNeverStoredAsTheGroup)
{
    // Stored before show(), which is where the page restores its selection.
    defaults().setObjectForKey(QStringLiteral("[Personal] <styles>"), key(" Gallery Selected Group"));
    project::GalleryController& shown = show();
    ASSERT_EQ(QStringLiteral("[Personal] <styles>"), shown.selectedKeyInSourceList());
    project::GallerySourceNode* builtIn = shown.outlineViewItemForPersistentObject(QStringLiteral("[Bundled] <styles>"));
    ASSERT_TRUE(builtIn);
    shown.selectSourceNode(builtIn);
    ASSERT_EQ(QStringLiteral("[Bundled] <styles>"), shown.selectedKeyInSourceList());
    shown.saveSettings();
    // The built-in styles are also what a page selects without a stored group, so saving them
    // removes the old "[Personal] <styles>" entry and the next restore still arrives at them.
    EXPECT_FALSE(defaults().objectForKey(key(" Gallery Selected Group")).isValid());
    // Restoring without a stored group selects the built-in styles.
    shown.restoreSettings();
    EXPECT_EQ(QStringLiteral("[Bundled] <styles>"), shown.selectedKeyInSourceList());

    shown.selectSourceNode(shown.outlineViewItemForPersistentObject(QStringLiteral("[Personal] <templates>")));
    shown.saveSettings();
    EXPECT_EQ(QStringLiteral("[Personal] <templates>"), defaults().stringForKey(key(" Gallery Selected Group")));
}

TEST_F(GalleryPageSettings, AStylesOnlyPageIgnoresAStoredTemplatesGroup)
{
    defaults().setObjectForKey(QStringLiteral("[Personal] <templates>"), key(" Gallery Selected Group"));
    project::GalleryController& stylesOnly = show(project::GalleryContentStyles);
    // A page limited to styles has no templates group to select, so it falls back to the built-in
    // styles as if nothing had been stored.
    EXPECT_EQ(QStringLiteral("[Bundled] <styles>"), stylesOnly.selectedKeyInSourceList());
    stylesOnly.willClose();
    // A page with stencils takes it.
    defaults().setObjectForKey(QStringLiteral("[Personal] <templates>"), key(" Gallery Selected Group"));
    project::GalleryController& both = show();
    EXPECT_EQ(QStringLiteral("[Personal] <templates>"), both.selectedKeyInSourceList());
    // A stored key that names nothing is only looked up: nothing is selected.
    both.willClose();
    defaults().setObjectForKey(QStringLiteral("[Nowhere] <templates> {tag=X}>"), key(" Gallery Selected Group"));
    project::GalleryController& again = show();
    // The built-in styles stand in only when no key is stored. A stored key that matches no row
    // leaves the selection empty.
    EXPECT_TRUE(again.selectedKeyInSourceList().isEmpty());
}

TEST_F(GalleryPageSettings, RestoringShowsTheHostsButtonAndTheThinDivider)
{
    // Hidden beforehand, and a new push button is not checkable, so the three checks on it can
    // pass only if the page itself shows it, makes it checkable and checks it.
    host.repository.hide();
    project::GalleryController& shown = show();
    EXPECT_FALSE(host.repository.isHidden());
    EXPECT_TRUE(host.repository.isCheckable());
    EXPECT_TRUE(host.repository.isChecked());
    EXPECT_EQ(1, shown.galleryView()->handleWidth());
    // The host's slider zooms the grid.
    EXPECT_EQ(&host.slider, shown.galleryCollectionView()->zoomSlider());
}

TEST_F(GalleryPageSettings, StylePagesAllowOneSelectionAndIdeaSpaceMastersAreItsOwn)
{
    page = std::make_unique<project::GalleryController>(&host);
    // The selection rule is read from the completion options when setupUI() runs, so the options
    // come first. That is also why setupUI() is called again after the switch to inserting.
    page->setOnCompletionOptions(project::GalleryCompletionApplyStyle);
    page->view();
    page->setupUI();
    EXPECT_FALSE(page->galleryCollectionView()->allowsMultipleSelection());
    EXPECT_TRUE(page->galleryCollectionView()->allowsEmptySelection());
    page->setOnCompletionOptions(project::GalleryCompletionInsert);
    page->setupUI();
    EXPECT_TRUE(page->galleryCollectionView()->allowsMultipleSelection());

    auto* organizer = document->organizerItemManager();
    EXPECT_EQ(organizer->masterStencilsRootAsset(), page->masterAsset());
    page->setShowingIdeaSpaces(true);
    EXPECT_EQ(organizer->masterIdeaspacesRootAsset(), page->masterAsset());
    EXPECT_EQ(document->project(),
              page->ideaSpaceTemplateOrStencilProjectForRepository(project::GalleryController::mastersTitle()));
    // A repository whose templates are not open as a document has no project.
    const QString personal = documents.repositories.personalPath();
    EXPECT_FALSE(page->ideaSpaceTemplateOrStencilProjectForRepository(personal));
    // Open, it is found; idea spaces take the templates, figures the stencils.
    const QString templates = documents.repositories.ideaSpaceTemplatesPathForRepository(personal);
    // The repository's folder may not exist yet and has to be there for the file. openDocument()
    // is given a path relative to the test folder, hence relativeFilePath().
    QDir().mkpath(QFileInfo(templates).path());
    project::ProjectDocument* opened = openDocument(QDir(m_folder.path()).relativeFilePath(templates));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->project(), page->ideaSpaceTemplateOrStencilProjectForRepository(personal));
    page->setShowingIdeaSpaces(false);
    // The open document is the templates file. In figure mode the same repository path stands for
    // its stencils file, which is not open, so nothing is found.
    EXPECT_FALSE(page->ideaSpaceTemplateOrStencilProjectForRepository(personal));
    EXPECT_FALSE(page->ideaSpaceTemplateOrStencilProjectForRepository(QString()));
}

} // namespace

namespace {

TEST_F(GalleryPageSettings, ExpandedRowsAreKeptByKeyWhenStencilsShow)
{
    // A personal stencils project with a collection, so its stencils group has rows below it.
    const QString stencils = documents.repositories.stencilsPathForRepository(documents.repositories.personalPath());
    QDir().mkpath(QFileInfo(stencils).path());
    project::ProjectDocument* opened = openDocument(QDir(m_folder.path()).relativeFilePath(stencils));
    ASSERT_TRUE(opened);
    // A tag with the collection key set becomes a row below the stencils group. Without a row
    // below it the group would have nothing to expand.
    opened->project()->assetLibrary()->addTagWithNameWithCustomKeyValue(QStringLiteral("Shapes"),
                                                                        tavlocore::kTXAssetTagCollectionKey, true);
    const QString group = QStringLiteral("[Personal] <templates>");
    const QString expandedKey = project::GalleryController::expandedItemsDefaultsKey(QStringLiteral("Gallery"));

    project::GalleryController& shown = show();
    EXPECT_EQ(QStringLiteral("Gallery"), shown.sourceListAutosaveName());
    project::GallerySourceNode* node = shown.outlineViewItemForPersistentObject(group);
    ASSERT_TRUE(node);
    EXPECT_FALSE(shown.galleryGroupOutlineView()->isItemExpanded(node));
    shown.galleryGroupOutlineView()->expandItem(node);
    shown.saveSettings();
    const QStringList stored = defaults().stringArrayForKey(expandedKey);
    // Rows are stored by their keys, not as nodes, since nodes belong to one page. That lets the
    // next page find the same row and expand it again.
    EXPECT_TRUE(stored.contains(group));
    EXPECT_TRUE(stored.contains(QStringLiteral("Personal"))) << "top-level rows are expanded too";
    shown.willClose();

    project::GalleryController& again = show();
    // Looked up anew: the earlier node came from the page that show() has just replaced.
    node = again.outlineViewItemForPersistentObject(group);
    ASSERT_TRUE(node);
    EXPECT_TRUE(again.galleryGroupOutlineView()->isItemExpanded(node));
    again.willClose();

    // A styles-only page keeps no expanded rows.
    defaults().removeObjectForKey(expandedKey);
    project::GalleryController& stylesOnly = show(project::GalleryContentStyles);
    // The autosave name decides whether expanded rows are kept. It is "Gallery" with stencils and
    // empty for styles only, so the removed key must still be absent after saving.
    EXPECT_TRUE(stylesOnly.sourceListAutosaveName().isEmpty());
    stylesOnly.saveSettings();
    EXPECT_FALSE(defaults().objectForKey(expandedKey).isValid());
}

TEST_F(GalleryPageSettings, TheGridStaysLightUnderADarkThemeUnlessTurnedOff)
{
    // The palette belongs to the whole application, so it is put back at the end; otherwise later
    // tests would run with the dark one.
    const QPalette before = QApplication::palette();
    QPalette dark(QColor(40, 40, 40), QColor(30, 30, 30));
    QApplication::setPalette(dark);
    struct Case {
        bool ideaSpaces;
        QVariant light;
        bool expectLight;
    };
    // Each mode has its own key, and an absent key means light. Only a stored false lets the grid
    // follow the dark palette.
    const Case cases[] = {{false, QVariant(), true},  {false, false, false}, {true, QVariant(), true},
                          {true, false, false},       {true, true, true}};
    for (const Case& test : cases) {
        const QString key = test.ideaSpaces ? QStringLiteral("Idea Space Style Gallery Light")
                                            : QStringLiteral("Figure Style Gallery Light");
        if (test.light.isValid())
            defaults().setBoolForKey(test.light.toBool(), key);
        else
            defaults().removeObjectForKey(key);
        project::GalleryController& shown = show(3, test.ideaSpaces);
        // Reads the viewport's palette, as that widget paints the grid's background. Lightness
        // runs from 0 to 255, so 128 divides light from dark without fixing an exact colour.
        const QColor base = shown.galleryCollectionView()->viewport()->palette().color(QPalette::Base);
        EXPECT_EQ(test.expectLight, base.lightness() >= 128) << test.ideaSpaces << " " << test.light.toString().toStdString();
        shown.willClose();
    }
    QApplication::setPalette(before);
}

} // namespace
