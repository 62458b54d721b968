// The gallery page's own frame: its outlets, the split view's rules and the
// hint bar's layout.
#include "project/GalleryController.h"

#include "../support/KeptDefaults.h"
#include "controls/lists/CollectionViewItem.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QSplitterHandle>

using tavlo::test::KeptDefaults;

namespace {

// A host that answers nothing optional.
class BareHost : public project::EmbeddedGalleryControllerDelegate {
public:
    // Without a project controller these tests cover only what the page builds and lays out by
    // itself.
    project::ProjectController* projectController() const override { return nullptr; }
    void closeWindow() override { ++closed; }
    int closed = 0;
};

TEST(GalleryPage, ViewHoldsEveryOutlet)
{
    BareHost host;
    // The factory returns a page the caller owns, so it goes straight into a unique_ptr. It is
    // declared after the host and destroyed before it.
    std::unique_ptr<project::GalleryController> page(project::GalleryController::embeddedGalleryControllerWithDelegate(&host));
    QWidget* view = page->view();
    ASSERT_TRUE(view);
    EXPECT_EQ(view, page->view()) << "the view is made once";
    ASSERT_TRUE(page->galleryView());
    // The splitter is the page's view, not a child of it. The source list is its first pane; the
    // grid and both bars are direct children of the second, which lets the page place them in one
    // coordinate system.
    EXPECT_EQ(view, page->galleryView());
    ASSERT_EQ(2, page->galleryView()->count());
    EXPECT_EQ(page->galleryGroupOutlineView(), page->galleryView()->widget(0));
    QWidget* area = page->galleryView()->widget(1);
    ASSERT_TRUE(area);
    ASSERT_TRUE(page->galleryCollectionView());
    ASSERT_TRUE(page->galleryFilterBar());
    ASSERT_TRUE(page->galleryHintBar());
    ASSERT_TRUE(page->galleryHintField());
    ASSERT_TRUE(page->gallerySearchField());
    EXPECT_EQ(area, page->galleryCollectionView()->parentWidget());
    EXPECT_EQ(area, page->galleryFilterBar()->parentWidget());
    EXPECT_EQ(area, page->galleryHintBar()->parentWidget());
    EXPECT_TRUE(page->galleryFilterBar()->isAncestorOf(page->gallerySearchField()));
    EXPECT_TRUE(page->galleryHintBar()->isAncestorOf(page->galleryHintField()));
    EXPECT_EQ(QStringLiteral("Double-click an item to insert it, or drag it where you want it."),
              page->galleryHintField()->text());
    // The tool tip repeats the hint word for word, so a change to one text has to be made to the
    // other.
    EXPECT_EQ(page->galleryHintField()->text(), page->galleryHintField()->toolTip());
    EXPECT_GT(page->galleryHintBarHeight(), 0);
    // The source list is left without a delegate until it is loaded.
    EXPECT_FALSE(page->galleryGroupOutlineView()->dataSource());
    EXPECT_TRUE(page->galleryGroupOutlineView()->acceptDrops());
    // The grid makes each of the three item kinds under its own name.
    for (const char* identifier : {"CollectionViewTitledItem", "CollectionViewSubtitledItem", "CollectionViewImageItem"}) {
        // The identifiers have to match the names the item kinds are registered under. The grid
        // makes an item without any data behind index path 0, 0, and the test deletes it as its
        // owner.
        controls::CollectionViewItemBase* item = page->galleryCollectionView()->makeItemWithIdentifierForIndexPath(
            QString::fromLatin1(identifier), controls::IndexPath{0, 0});
        EXPECT_TRUE(item) << identifier;
        delete item;
    }
}

TEST(GalleryPage, HintBarMenuHidesTheHint)
{
    KeptDefaults kept({QStringLiteral("Gallery Hint")});
    platform::UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("Gallery Hint"));
    BareHost host;
    project::GalleryController page(&host);
    page.view()->resize(600, 400);
    page.updateGalleryHintBar();
    EXPECT_FALSE(page.galleryHintBar()->isHidden()) << "figure mode with insert offers the hint";
    // The menu is found by its object name below the hint bar, so renaming it or giving it another
    // parent breaks this lookup.
    auto* menu = page.galleryHintBar()->findChild<QMenu*>(QStringLiteral("galleryHintMenu"));
    ASSERT_TRUE(menu);
    ASSERT_EQ(1, menu->actions().size());
    EXPECT_EQ(QStringLiteral("Hide Hint"), menu->actions().first()->text());
    // The bar and the text field inside it both need the custom policy, because a right-click on
    // the text reaches the field first.
    EXPECT_EQ(Qt::CustomContextMenu, page.galleryHintBar()->contextMenuPolicy());
    EXPECT_EQ(Qt::CustomContextMenu, page.galleryHintField()->contextMenuPolicy());
    // Triggering the action does what choosing it would, without opening the menu. The default of
    // true in the next check means that only a stored false can pass.
    menu->actions().first()->trigger();
    EXPECT_FALSE(platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(QStringLiteral("Gallery Hint"), true));
    EXPECT_TRUE(page.galleryHintBar()->isHidden());
}

} // namespace
