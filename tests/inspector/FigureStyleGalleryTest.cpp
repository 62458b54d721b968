// The gallery of saved figure styles on the Figure popover's Extras tab, on
// a real project window: which repository and style it opens at, the
// update button, the context menu of each repository and its commands.
#include "StyleGalleryFixture.h"

#include "support/AlertResponder.h"

#include "canvas/transfer/SelectionStencilExport.h"
#include "controls/lists/CollectionViewItemBase.h"
#include "controls/lists/HVCollectionView.h"
#include "hvcore/MailMessage.h"
#include "inspector/StyleGallery.h"
#include "platform/Alert.h"
#include "platform/MenuItem.h"
#include "platform/TemporaryFolder.h"
#include "tavlocore/figures/TXFigureStyleKeys.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/styles/TXStyleManager.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSlider>
#include <QWidgetAction>

namespace tavlo::journeys {
namespace {

using inspector::FigureShapePopoverController;
using inspector::StyleGallery;
using tavlocore::TXStyleManager;

// The style group passed to each style manager call in these tests.
const QString kFigure = tavlocore::kTXStyleGroupFigure;

// Gives each test a project window and an empty set of personal styles. Styles are made first and
// shapes are given them by uuid; galleryFor then inspects the shapes and returns the gallery of
// the open popover, or null, which the tests assert against.
class FigureStyleGalleryTest : public StyleGalleryFixture {
protected:
    void SetUp() override
    {
        StyleGalleryFixture::SetUp();
        // All three keys are handed over before the removal below, so that KeptDefaults meets them
        // with the values they had before the test.
        keptGallery = std::make_unique<KeptDefaults>(
            QStringList{QStringLiteral("Style Repository"), QStringLiteral("Figure Style Gallery Show Titles"),
                        QStringLiteral("Figure Style Gallery Light")});
        // Repository and title setting start unset, so tests begin at the gallery's own fallback;
        // one of them relies on titles being visible at first. The third key stays as it is.
        for (const QString& key : {QStringLiteral("Style Repository"), QStringLiteral("Figure Style Gallery Show Titles")})
            defaults().removeObjectForKey(key);
        // Personal styles are stored under personalPath and not in the project, so styles left by
        // an earlier run would shift the indexes and counts the tests expect.
        clearPersonalStyles();
        // Goes before the window is launched, so that an alert raised from then on finds the
        // responder in place.
        test::AlertResponder::shared().install();
        launchWithProject();
    }

    void TearDown() override
    {
        // A test's launcher may hold a reference to a local variable of its body, which is gone by
        // now. Dropping it first keeps the rest of the teardown from calling into it.
        hvcore::HVMailMessage::setLauncher({});
        StyleGalleryFixture::TearDown();
        clearPersonalStyles();
        // Comes last, after the window has been torn down and the styles cleared, so that neither
        // of them runs once the kept keys are released.
        keptGallery.reset();
    }

    // A figure's whole look, filled with the colour.
    static QVariantMap fillOf(const QColor& colour)
    {
        // The default style goes on before the colour, as the other order would overwrite the
        // fill. The map therefore holds a full set of attributes that differs from the default
        // only in its colour.
        const auto sample = tavlocore::TXBaseShape::create();
        sample->setupWithDefaultStyle();
        sample->setFillColor(colour);
        return sample->currentStyle();
    }

    // Reads a style by wearing it: the map is applied to a fresh shape and the shape is asked for
    // its fill. Tests can so compare colours without knowing how a style stores them.
    static QColor fillColorOfStyle(const QVariantMap& style)
    {
        const auto probe = tavlocore::TXBaseShape::create();
        probe->setupWithDefaultStyle();
        probe->setAttributesWithStyle(style);
        return probe->fillColor();
    }

    // Returns the uuid of the new style, which the tests use to find it again after its name or
    // its place in the gallery has changed.
    static QString personalStyle(const QString& name, const QColor& colour = Qt::blue)
    {
        return TXStyleManager::styleManager().addPersonalStyleInGroupWithNameWithStyle(kFigure, name, fillOf(colour));
    }

    // Not static like personalStyle, because a master style belongs to the project of the open
    // window. It can be called only after launchWithProject.
    QString masterStyle(const QString& name, const QColor& colour = Qt::red)
    {
        return TXStyleManager::styleManager().addMasterStyleToProjectInGroupWithNameWithStyle(*view->project(), kFigure,
                                                                                              name, fillOf(colour));
    }

    // With an empty uuid the shape stays as addShape made it and wears no style. Otherwise the
    // attributes and the uuid are set together, so the shape counts as wearing that style and not
    // just as looking like it.
    std::shared_ptr<tavlocore::TXBaseShape> styledShape(const QRectF& frame, const QString& uuid)
    {
        auto shape = addShape(frame);
        if (!uuid.isEmpty()) {
            // Searches the project's masters as well as the personal styles, so that one helper
            // serves both kinds of uuid.
            const auto style =
                TXStyleManager::styleManager().styleWithUUIDInGroupIncludeMastersInProject(uuid, kFigure,
                                                                                           view->project().get());
            quietly([&] { shape->setAttributesWithStyleStyleUUID(style.value_or(QVariantMap()), uuid); });
        }
        return shape;
    }

    // The figures inspected, the popover on its Extras tab, its gallery filled.
    StyleGallery* galleryFor(const TXFigureList& figures)
    {
        inspect(figures);
        settle();
        FigureShapePopoverController* shown = popover();
        if (!shown)
            return nullptr;
        // The tab is switched only when another one is in front, so a second call in the same test
        // leaves the tab it finds alone.
        if (shown->selectedTabLabel() != QLatin1String("Extras"))
            showTab(shown, "Extras");
        // Lets the pending work of the tab change run before the gallery is handed out, as callers
        // read its items at once.
        settle();
        return shown->styleGallery();
    }

    // The slider sits in a widget held by a QWidgetAction, so it is not among the titled items.
    // The first such action decides; a menu without one gives null.
    static QSlider* zoomSliderOf(const QMenu* menu)
    {
        for (QAction* action : menu->actions())
            if (auto* holder = qobject_cast<QWidgetAction*>(action))
                return holder->defaultWidget()->findChild<QSlider*>(QStringLiteral("styleGalleryZoomSlider"));
        return nullptr;
    }

    // The menu a context click on the gallery's empty space gives where it
    // may open one (the shelf and the torn-off panel).
    QMenu* menuOverEmptySpace(StyleGallery* gallery)
    {
        // Takes a point two pixels in from the bottom right corner, which items reach last as they
        // fill the view from the top. The check that follows fails if the gallery is so full that
        // an item lies there.
        controls::HVCollectionView* collection = gallery->styleImageCollectionView();
        const QPoint empty(collection->viewport()->width() - 2, collection->viewport()->height() - 2);
        EXPECT_FALSE(collection->indexPathForItemAtPoint(empty));
        // Built by hand and passed straight to the gallery, so no menu is popped up on screen. The
        // menu that comes back belongs to the caller, who has to delete it.
        const QMouseEvent click(QEvent::MouseButtonPress, QPointF(empty), collection->viewport()->mapToGlobal(QPointF(empty)),
                                Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        return gallery->collectionViewMenuForEvent(collection, click);
    }

    // Setting the index in code does not emit the signal QComboBox sends for a user's choice, so
    // the action is called explicitly. The repository has to be the data of an entry: a path, or
    // the masters title.
    static void chooseRepository(StyleGallery* gallery, const QString& repository)
    {
        QComboBox* popUp = gallery->styleRepositoryPopUp();
        popUp->setCurrentIndex(popUp->findData(repository));
        gallery->takeStyleRepositoryFrom(popUp);
    }


    // A pointer, so that the kept keys can be taken in SetUp and released at a chosen point of
    // TearDown.
    std::unique_ptr<KeptDefaults> keptGallery;
};

// Builds 121 styles with "Blue" in the middle. The 60 names starting with A take indexes 0 to 59,
// so in name order "Blue" is at 60, far enough from both ends for the gallery to be able to centre
// it.
TEST_F(FigureStyleGalleryTest, TwoFiguresOfOneStyleOpenItsRepositoryWithItSelectedAndCentred)
{
    constexpr int kEachSide = 60;
    for (int n = 0; n < kEachSide; ++n)
        personalStyle(QStringLiteral("A %1").arg(n, 2, 10, QLatin1Char('0')));
    const QString blue = personalStyle(QStringLiteral("Blue"));
    for (int n = 0; n < kEachSide; ++n)
        personalStyle(QStringLiteral("C %1").arg(n, 2, 10, QLatin1Char('0')));
    const auto first = styledShape(QRectF(50, 50, 80, 40), blue);
    const auto second = styledShape(QRectF(200, 50, 80, 40), blue);

    // Confirms that the style was made and that the shape wears it. Otherwise the gallery checks
    // below would fail for a reason that has nothing to do with the gallery.
    ASSERT_FALSE(blue.isEmpty());
    ASSERT_EQ(first->styleUUID(), blue);
    StyleGallery* gallery = galleryFor({first, second});
    ASSERT_TRUE(gallery);
    EXPECT_TRUE(gallery->styleRepositoryPopUp()->isEnabled());
    EXPECT_EQ(gallery->styleRepositoryPopUp()->currentData().toString(), personalPath()) << "the style's repository";
    const int index = indexOfStyle(gallery, blue);
    ASSERT_EQ(index, kEachSide) << "styles by name";
    controls::HVCollectionView* collection = gallery->styleImageCollectionView();
    EXPECT_EQ(collection->selectionIndexPaths(), (controls::IndexPathSet{{0, index}}));
    // Centring shows only in a list that can scroll. With everything in view the position would
    // stay 0 and the next checks would say nothing.
    ASSERT_GT(collection->verticalScrollBar()->maximum(), 0) << "more styles than fit";
    EXPECT_GT(collection->verticalScrollBar()->value(), 0);
    // Scroll positions are whole pixels while half the viewport height may be a fraction, so the
    // two centres can differ slightly even when the item is centred.
    EXPECT_NEAR(collection->frameForItemAtIndexPath({0, index}).center().y(), collection->viewport()->height() / 2.0, 1.5)
        << "scrolled to the vertical centre";

    // Figures of different styles: nothing selected, the top shown.
    const auto other = styledShape(QRectF(350, 50, 80, 40), personalStyle(QStringLiteral("Zeta")));
    gallery = galleryFor({first, other});
    // collection was taken from the gallery of the first call. Using it here relies on the popover
    // keeping the same gallery and view when the selection changes.
    EXPECT_TRUE(collection->selectionIndexPaths().empty());
    EXPECT_EQ(collection->frameForItemAtIndexPath({0, 0}).top(), 0) << "the first style at the top";

    // A master style opens the masters.
    const QString master = masterStyle(QStringLiteral("Red"));
    // The shape wears a style that is only in the project, so the gallery has to leave the
    // personal repository it was showing. The masters have no path of their own here: pop-up text
    // and repository path are both the masters title.
    const auto red = styledShape(QRectF(50, 150, 80, 40), master);
    gallery = galleryFor({red});
    EXPECT_EQ(gallery->styleRepositoryPopUp()->currentText(), StyleGallery::mastersTitle());
    EXPECT_EQ(gallery->styleRepositoryPath(), StyleGallery::mastersTitle());
    EXPECT_EQ(collection->selectionIndexPaths(), (controls::IndexPathSet{{0, indexOfStyle(gallery, master)}}));

    // Nothing to show: empty, the pop-up disabled, no update button.
    gallery->fillStylesWithStyleableObjectInRepository(nullptr, std::nullopt);
    EXPECT_TRUE(gallery->styleImageDataItems().empty());
    EXPECT_FALSE(gallery->styleRepositoryPopUp()->isEnabled());
    EXPECT_TRUE(gallery->styleUpdateButton()->isHidden());
}

// Follows one figure from wearing its style, through a changed fill, to the update that writes the
// new look back. It runs once for a personal and once for a master style.
TEST_F(FigureStyleGalleryTest, AFigureChangedSinceItsStyleOffersToUpdateItsPersonalOrMasterStyle)
{
    struct Case {
        bool master;
        const char* tooltip;
    };
    // Both rounds use the same project. In the second one the personal "Blue" of the first is
    // still stored beside the master of that name, so the tooltip and the uuid tell them apart and
    // the name does not.
    for (const Case& example : {Case{false, "Update \"Blue\" Figure Style"},
                                Case{true, "Update \"Blue\" Master Figure Style"}}) {
        SCOPED_TRACE(example.tooltip);
        const QString uuid = example.master ? masterStyle(QStringLiteral("Blue"), Qt::blue)
                                            : personalStyle(QStringLiteral("Blue"));
        const auto shape = styledShape(QRectF(50, 50, 80, 40), uuid);
        StyleGallery* gallery = galleryFor({shape});
        ASSERT_TRUE(gallery);
        EXPECT_TRUE(gallery->styleUpdateButton()->isHidden()) << "the figure still wears its style";

        quietly([&] { shape->setFillColor(Qt::green); });
        // A changed fill takes the style off the figure but leaves its uuid as the prior one. That
        // remaining link is what tells the gallery which style to offer for the update.
        ASSERT_TRUE(shape->styleUUID().isEmpty());
        ASSERT_EQ(shape->stylePriorUUID(), uuid);
        view->addFiguresAsOnlySelection({shape});
        gallery = galleryFor({shape});
        ASSERT_FALSE(gallery->styleUpdateButton()->isHidden());
        EXPECT_EQ(gallery->styleUpdateButton()->toolTip(), QString::fromUtf8(example.tooltip));

        // The button writes the figure's look into the style.
        QTest::mouseClick(gallery->styleUpdateButton(), Qt::LeftButton);
        settle();
        // Read back under the old uuid, which shows that the existing style was overwritten and
        // not stored anew beside it.
        const auto stored = TXStyleManager::styleManager().styleWithUUIDInGroupIncludeMastersInProject(
            uuid, kFigure, view->project().get());
        ASSERT_TRUE(stored);
        EXPECT_EQ(fillColorOfStyle(*stored), QColor(Qt::green));
        // After the update figure and style look the same again, so the uuid moves back from prior
        // to current.
        EXPECT_EQ(shape->styleUUID(), uuid);
    }
}

// Keeps two positions apart: the selected style, which the figure wears, and the style under the
// context click, which the commands act on. In name order "First" is at 0 and "Third" at 2, so a
// command that used the selection would rename the wrong one.
TEST_F(FigureStyleGalleryTest, ARightClickActsOnTheClickedStyleAndKeepsTheSelection)
{
    const QString first = personalStyle(QStringLiteral("First"));
    personalStyle(QStringLiteral("Second"));
    const QString third = personalStyle(QStringLiteral("Third"));
    const auto shape = styledShape(QRectF(50, 50, 80, 40), first);
    StyleGallery* gallery = galleryFor({shape});
    ASSERT_TRUE(gallery);
    controls::HVCollectionView* collection = gallery->styleImageCollectionView();
    ASSERT_EQ(collection->selectionIndexPaths(), (controls::IndexPathSet{{0, 0}}));

    QMenu* menu = rightClickStyle(gallery, indexOfStyle(gallery, third));
    ASSERT_TRUE(menu);
    EXPECT_EQ(collection->selectionIndexPaths(), (controls::IndexPathSet{{0, 0}})) << "the click selects nothing";
    EXPECT_EQ(gallery->styleGalleryActionIndex(), indexOfStyle(gallery, third));
    EXPECT_TRUE(itemTitles(menu).contains(QStringLiteral("Rename “Third” Style…")));
    EXPECT_EQ(shape->styleUUID(), first) << "and applies nothing";

    // Queued before the command is chosen, because the alert is raised and answered while
    // chooseInMenu runs. The function gets the alert's accessory, here the name field, and types
    // the new name into it; the first button confirms a rename.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt, [](QWidget* accessory) {
        auto* field = qobject_cast<QLineEdit*>(accessory);
        ASSERT_TRUE(field);
        EXPECT_EQ(field->text(), QStringLiteral("Third"));
        // The field opens with the old name. Selecting it makes the typed text replace "Third" and
        // not join it.
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("  Teal & Tan  "));
    });
    ASSERT_TRUE(chooseInMenu(menu, "Rename “Third” Style…"));
    EXPECT_EQ(TXStyleManager::styleManager().nameOfStyleWithUUIDInRepositoryInGroup(third, personalPath(), kFigure),
              QStringLiteral("Teal & Tan"))
        << "the clicked style, its name trimmed";
    EXPECT_EQ(TXStyleManager::styleManager().nameOfStyleWithUUIDInRepositoryInGroup(first, personalPath(), kFigure),
              QStringLiteral("First"));
    // Looked up again by uuid, since styles are listed by name and a new name can move a style to
    // another index. The check also keeps a result of -1 from being used as a subscript below.
    ASSERT_GE(indexOfStyle(gallery, third), 0);
    EXPECT_EQ(gallery->styleImageDataItems()[size_t(indexOfStyle(gallery, third))]->title, QStringLiteral("Teal & Tan"))
        << "the gallery shows the new name";

    // The name fills the title as a value; "&" stays a character.
    menu = rightClickStyle(gallery, indexOfStyle(gallery, third));
    ASSERT_TRUE(menu);
    platform::MenuItem* rename = titled(menu, QStringLiteral("Rename “Teal & Tan” Style…"));
    ASSERT_TRUE(rename);
    // In a Qt menu text a single ampersand marks the shortcut letter, so a literal one has to be
    // doubled. The search above takes the title as the user sees it, with one.
    EXPECT_EQ(rename->text(), QStringLiteral("Rename “Teal && Tan” Style…"));
    menu->close();
    settle();
}

// Sets up three repositories with one style each, so that index 0 is the right one to click in all
// of them. Masters and personal styles can be renamed, deleted and sent; the external one offers
// only copying out of it.
TEST_F(FigureStyleGalleryTest, EachRepositoryOffersItsOwnCommands)
{
    const QString personal = personalStyle(QStringLiteral("Blue"));
    const QString master = masterStyle(QStringLiteral("Red"));
    // An external repository holding the personal styles' file.
    QTemporaryDir external;
    ASSERT_TRUE(external.isValid());
    ASSERT_TRUE(QDir().mkpath(external.filePath(QStringLiteral("Styles"))));
    // Has to come after personalStyle, which writes this file. The project's master is not in it,
    // so the external repository holds just "Blue".
    ASSERT_TRUE(QFile::copy(personalPath() + QStringLiteral("/Styles/Figure.plist"),
                            external.filePath(QStringLiteral("Styles/Figure.plist"))));
    auto& repositories = tavlocore::TXRepositoryManager::repositoryManager();
    // The count before adding is also the index of the repository added next, and the scope guard
    // removes it by that index.
    const int listed = int(repositories.externalPaths().size());
    ASSERT_TRUE(repositories.addExternalRepositoryURL(QUrl::fromLocalFile(external.path())));
    // Read back from the manager, so that the pop-up is searched for the path in the form the
    // manager keeps.
    const QString externalPath = repositories.externalPaths().last();
    // Runs when a failed ASSERT leaves the test early, too. Locals are destroyed in reverse order,
    // so the repository is taken off the list before its temporary folder is deleted.
    const auto dropExternal = qScopeGuard([&] { repositories.removeExternalRepositoriesAtIndexes({listed}); });

    const auto shape = styledShape(QRectF(50, 50, 80, 40), QString());
    StyleGallery* gallery = galleryFor({shape});
    ASSERT_TRUE(gallery);
    // chooseRepository finds entries by their data, so the pop-up has to list the new repository
    // before the loop starts.
    gallery->fillStyleRepositories();

    struct Case {
        QString repository;
        QStringList titles;
    };
    const QStringList common{QStringLiteral("Show Titles")};
    // The external repository stands last on purpose of the next step: after the loop the gallery
    // still shows it, and the copy to the masters is made from there.
    const Case cases[] = {
        {StyleGallery::mastersTitle(),
         {QStringLiteral("Copy to Personal"), QStringLiteral("Send to Friend"), QStringLiteral("Send to Quenfar"),
          QStringLiteral("Rename “Red” Style…"), QStringLiteral("Delete “Red” Style…"), QStringLiteral("Show Titles")}},
        {personalPath(),
         {QStringLiteral("Copy to Masters"), QStringLiteral("Send to Friend"), QStringLiteral("Send to Quenfar"),
          QStringLiteral("Rename “Blue” Style…"), QStringLiteral("Delete “Blue” Style…"), QStringLiteral("Show Titles")}},
        {externalPath, {QStringLiteral("Copy to Masters"), QStringLiteral("Copy to Personal"), QStringLiteral("Show Titles")}},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.repository.toStdString());
        chooseRepository(gallery, example.repository);
        ASSERT_EQ(gallery->styleImageDataItems().size(), 1u);
        QMenu* menu = rightClickStyle(gallery, 0);
        ASSERT_TRUE(menu);
        EXPECT_EQ(itemTitles(menu), example.titles);
        QSlider* zoom = zoomSliderOf(menu);
        ASSERT_TRUE(zoom) << "the zoom slider closes every menu";
        EXPECT_EQ(zoom->geometry(), QRect(12, 3, 168, 20));
        menu->close();
        settle();
    }

    // Copying the external style to the masters.
    QMenu* menu = rightClickStyle(gallery, 0);
    ASSERT_TRUE(menu);
    ASSERT_TRUE(chooseInMenu(menu, "Copy to Masters"));
    // Masters are looked up under the path that stands for this project. One was there before, so
    // a count of 2 means the copy was added and replaced nothing.
    const auto masters = TXStyleManager::styleManager().stylePackagesForRepositoryForGroup(
        TXStyleManager::respositoryPathForProject(*view->project()), kFigure);
    EXPECT_EQ(masters.size(), 2) << "Red and the copy of Blue";
    Q_UNUSED(master);
    Q_UNUSED(personal);

    // Empty space with nothing selected: titles and zoom, no style commands.
    gallery->styleImageCollectionView()->deselectAll(nullptr);
    menu = menuOverEmptySpace(gallery);
    ASSERT_TRUE(menu);
    EXPECT_EQ(itemTitles(menu), common);
    EXPECT_TRUE(zoomSliderOf(menu));
    // With no style clicked or selected the action index has to be -1, so that no command is left
    // pointing at a style from an earlier menu.
    EXPECT_EQ(gallery->styleGalleryActionIndex(), -1);
    // This menu was only built and never shown, so there is no closing to wait for and the test
    // frees it itself.
    delete menu;
}

// Covers the two commands that ask before they act. A name of blanks leaves the alert's first
// button disabled, and a delete happens only after it is confirmed.
TEST_F(FigureStyleGalleryTest, ANameOfSpacesRenamesNothing)
{
    const QString blue = personalStyle(QStringLiteral("Blue"));
    const auto shape = styledShape(QRectF(50, 50, 80, 40), blue);
    StyleGallery* gallery = galleryFor({shape});
    ASSERT_TRUE(gallery);
    // Stays empty unless the alert appears and the function below runs to its end. A missing alert
    // therefore can't pass for a disabled button.
    std::optional<bool> renameEnabled;
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn, std::nullopt,
                                                    [&renameEnabled](QWidget* accessory) {
                                                        auto* field = qobject_cast<QLineEdit*>(accessory);
                                                        // A failed ASSERT leaves only this function and not
                                                        // the test. renameEnabled is then still empty, and
                                                        // the comparison after the menu command reports it.
                                                        ASSERT_TRUE(field);
                                                        EXPECT_EQ(field->objectName(), QStringLiteral("Required"));
                                                        field->selectAll();
                                                        QTest::keyClicks(field, QStringLiteral("   "));
                                                        // Has to be read in here, while the alert is still
                                                        // open with the blanks in its field. The second
                                                        // button then closes it without renaming.
                                                        renameEnabled =
                                                            platform::firstButtonEnabledOfAlertHoldingWidget(field);
                                                    });
    QMenu* menu = rightClickStyle(gallery, 0);
    ASSERT_TRUE(menu);
    ASSERT_TRUE(chooseInMenu(menu, "Rename “Blue” Style…"));
    EXPECT_EQ(renameEnabled, std::optional<bool>(false)) << "Rename waits for a name";
    EXPECT_EQ(TXStyleManager::styleManager().nameOfStyleWithUUIDInRepositoryInGroup(blue, personalPath(), kFigure),
              QStringLiteral("Blue"));

    // Deleting asks first; Cancel keeps the style.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    menu = rightClickStyle(gallery, 0);
    ASSERT_TRUE(menu);
    ASSERT_TRUE(chooseInMenu(menu, "Delete “Blue” Style…"));
    EXPECT_TRUE(TXStyleManager::styleManager().isPersonalStyleWithUUIDInGroup(blue, kFigure));
    // The buttons are the other way round from the rename alert: here the first one cancels and
    // the second one deletes.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    menu = rightClickStyle(gallery, 0);
    ASSERT_TRUE(menu);
    ASSERT_TRUE(chooseInMenu(menu, "Delete “Blue” Style…"));
    EXPECT_FALSE(TXStyleManager::styleManager().isPersonalStyleWithUUIDInGroup(blue, kFigure));
    EXPECT_TRUE(gallery->styleImageDataItems().empty());
}

// Checks the attachment's name and folder for difficult titles first, then the arguments given to
// the mail launcher for both send commands.
TEST_F(FigureStyleGalleryTest, AMailedStyleFileIsOneSafeNameInANewPrivateFolder)
{
    const QString root = platform::TemporaryFolder::root();
    ASSERT_FALSE(root.isEmpty());
    struct Case {
        QString title;
        QString fileName;
    };
    // Slash, backslash and colon each become a dash, and dots at the start are dropped. For
    // "../../outside" that gives "..-..-outside" and then "-..-outside"; dots further in stay. A
    // title without text gets the name "Untitled".
    const Case cases[] = {
        {QStringLiteral("Blue"), QStringLiteral("Blue.tavloStyle")},
        {QStringLiteral("Blue/Green"), QStringLiteral("Blue-Green.tavloStyle")},
        {QStringLiteral("../../outside"), QStringLiteral("-..-outside.tavloStyle")},
        {QStringLiteral(".hidden"), QStringLiteral("hidden.tavloStyle")},
        {QStringLiteral("a\\b:c"), QStringLiteral("a-b-c.tavloStyle")},
        {QString(), QStringLiteral("Untitled.tavloStyle")},
    };
    // Collects the folder of each file, both to show that no two calls share one and to remove
    // them afterwards.
    QStringList folders;
    for (const Case& example : cases) {
        SCOPED_TRACE(example.title.toStdString());
        const QString path = StyleGallery::mailedStyleFilePath(example.title);
        ASSERT_FALSE(path.isEmpty());
        const QFileInfo file(path);
        EXPECT_EQ(file.fileName(), example.fileName);
        // The parent of the file's folder has to be the root itself. A title that still acted as a
        // path would put the file at another depth or outside.
        EXPECT_EQ(QFileInfo(file.path()).path(), root) << "one new folder in the private temporary folder";
        EXPECT_TRUE(QFileInfo(file.path()).isDir());
        EXPECT_FALSE(folders.contains(file.path()));
        folders.append(file.path());
    }
    for (const QString& folder : folders)
        QDir(folder).removeRecursively();

    // Sent to the maker: the file, the subject, the address.
    const QString slashed = personalStyle(QStringLiteral("Night/Day"));
    const auto shape = styledShape(QRectF(50, 50, 80, 40), slashed);
    StyleGallery* gallery = galleryFor({shape});
    ASSERT_TRUE(gallery);
    QStringList arguments;
    // Takes the place of the mail program and records the arguments it would have been given.
    // arguments is held by reference, which is why TearDown removes the launcher again.
    hvcore::HVMailMessage::setLauncher([&arguments](const QString&, const QStringList& given) {
        arguments = given;
        return true;
    });
    QMenu* menu = rightClickStyle(gallery, 0);
    ASSERT_TRUE(menu);
    ASSERT_TRUE(chooseInMenu(menu, "Send to Quenfar"));
    ASSERT_FALSE(arguments.isEmpty());
    // Each option is followed by its value, so the value is at the option's index plus one. value
    // gives an empty string past the end of the list and so needs no check of its own.
    const QString attachment = arguments.value(arguments.indexOf(QStringLiteral("--attach")) + 1);
    EXPECT_EQ(QFileInfo(attachment).fileName(), QStringLiteral("Night-Day.tavloStyle"));
    EXPECT_TRUE(QFileInfo::exists(attachment));
    EXPECT_EQ(arguments.value(arguments.indexOf(QStringLiteral("--subject")) + 1), QStringLiteral("Tavlo figure styles"));
    EXPECT_TRUE(arguments.value(arguments.indexOf(QStringLiteral("--body")) + 1).startsWith(QStringLiteral("Hi Quenfar,\r\r")));
    // The recipient is the last argument, with no option in front of it.
    EXPECT_EQ(arguments.last(), canvas::makerFeedbackAddress());
    QDir(QFileInfo(attachment).path()).removeRecursively();

    // To a friend: no recipient.
    menu = rightClickStyle(gallery, 0);
    ASSERT_TRUE(menu);
    ASSERT_TRUE(chooseInMenu(menu, "Send to Friend"));
    // arguments keeps the first mail until the launcher runs again, and that mail has the maker's
    // address in it. The check therefore also fails if no second mail is sent.
    EXPECT_FALSE(arguments.contains(canvas::makerFeedbackAddress()));
    EXPECT_TRUE(arguments.value(arguments.indexOf(QStringLiteral("--body")) + 1).endsWith(QStringLiteral("Enjoy!\r\r")));
    QDir(QFileInfo(arguments.value(arguments.indexOf(QStringLiteral("--attach")) + 1)).path()).removeRecursively();
}

// Starts with two shapes that wear no style, applies one by a click in the gallery, and then
// changes titles and zoom from the context menu without losing the selection.
TEST_F(FigureStyleGalleryTest, AClickGivesEveryFigureTheStyleAndTitlesAndZoomFollowTheMenu)
{
    const QString blue = personalStyle(QStringLiteral("Blue"), Qt::blue);
    personalStyle(QStringLiteral("Green"), Qt::green);
    const auto first = styledShape(QRectF(50, 50, 80, 40), QString());
    const auto second = styledShape(QRectF(200, 50, 80, 40), QString());
    StyleGallery* gallery = galleryFor({first, second});
    ASSERT_TRUE(gallery);
    chooseRepository(gallery, personalPath());
    // The repository is chosen by its path but remembered under a fixed word, so the stored
    // setting does not depend on where the personal folder lies.
    EXPECT_EQ(defaults().stringForKey(QStringLiteral("Style Repository")), QStringLiteral("Personal"));
    settle();
    controls::HVCollectionView* collection = gallery->styleImageCollectionView();
    const int index = indexOfStyle(gallery, blue);
    // The frame is in viewport coordinates, so its centre can be clicked directly. The settle
    // before it lets the newly chosen repository be laid out first.
    QTest::mouseClick(collection->viewport(), Qt::LeftButton, {}, collection->frameForItemAtIndexPath({0, index}).center());
    settle();
    EXPECT_EQ(first->styleUUID(), blue);
    EXPECT_EQ(second->styleUUID(), blue);
    EXPECT_EQ(second->fillColor(), QColor(Qt::blue));
    EXPECT_EQ(undoName(), platform::localizedString("Set Style"));

    // Previews arrive for the shown styles.
    QDeadlineTimer deadline(5000);
    // Previews come in after the styles are listed, so the loop keeps running the pending work
    // until this one has its image, for five seconds at most. The check below then tells the two
    // ways out of the loop apart.
    while (gallery->styleImageDataItems()[size_t(index)]->image.isNull() && !deadline.hasExpired())
        settle();
    EXPECT_FALSE(gallery->styleImageDataItems()[size_t(index)]->image.isNull());

    // Holds because SetUp removed the stored setting, and it matters because the command switches:
    // from hidden titles the same click would show them.
    ASSERT_TRUE(gallery->styleGalleryTitlesVisible());
    QMenu* menu = rightClickStyle(gallery, index);
    ASSERT_TRUE(menu);
    ASSERT_TRUE(chooseInMenu(menu, "Show Titles"));
    EXPECT_FALSE(gallery->styleGalleryTitlesVisible());
    // The fallback is true, so false can come only from a value that was really written.
    EXPECT_FALSE(defaults().boolForKeyWithDefault(QStringLiteral("Figure Style Gallery Show Titles"), true));
    EXPECT_EQ(collection->selectionIndexPaths(), (controls::IndexPathSet{{0, index}})) << "the selection is kept";
    ASSERT_TRUE(collection->itemAtIndexPath({0, index}));
    // Without titles the view uses items that have no text field at all, so the items were
    // replaced and not just relabelled. The selection checked above had to survive that.
    EXPECT_FALSE(collection->itemAtIndexPath({0, index})->textField()) << "image items now";

    menu = rightClickStyle(gallery, index);
    ASSERT_TRUE(menu);
    QSlider* zoom = zoomSliderOf(menu);
    ASSERT_TRUE(zoom);
    // The slider counts in percent, so 150 is a factor of 1.5. It is checked before the menu
    // closes, which shows that the zoom follows the slider at once.
    zoom->setValue(150);
    EXPECT_DOUBLE_EQ(collection->zoomFactor(), 1.5);
    menu->close();
    settle();
}

} // namespace
} // namespace tavlo::journeys
