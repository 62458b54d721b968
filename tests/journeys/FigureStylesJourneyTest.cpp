// The user copies one figure's look and pastes it onto another with the
// Format › Font keys, bolds and resizes text through the menu and the font
// panel, saves a look as a style and applies it from Format › Apply
// Personal Style, and saves figures as a master stencil that an instance
// then opens.
#include "CanvasJourneyFixture.h"

#include "controls/text/FontManager.h"
#include "controls/lists/HVCollectionView.h"
#include "controls/lists/HVOutlineView.h"
#include "galleries/GalleryWindowController.h"
#include "project/GalleryController.h"
#include "project/GallerySourceNode.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/styles/TXStyleManager.h"

#include "platform/MenuItem.h"

#include <QDir>
#include <QFontDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tavlo::journeys {
namespace {

// These tests drive the window with real keys, context menus, the font panel and the gallery
// sheet, then read the outcome from the figures and the menu items. Dialogs are answered by
// callbacks queued before the command that opens them. Most steps select a figure by clicking bare
// paper and then the figure, since the Format commands work on the selection. Personal styles live
// in a folder outside the project, so it is emptied before and after each test.
class FigureStylesJourneyTest : public CanvasJourney {
protected:
    void SetUp() override
    {
        CanvasJourney::SetUp();
        clearPersonalStyles();
    }

    void TearDown() override
    {
        // The panel belongs to the shared font manager rather than to a project window, so it
        // would stay on screen for the next test. It is null as long as nothing has asked for it.
        if (controls::FontManager::sharedFontManager()->fontPanel())
            controls::FontManager::sharedFontManager()->fontPanel()->hide();
        CanvasJourney::TearDown();
        clearPersonalStyles();
    }

    // A "Meadow" left by an earlier run would let the searches by title find the wrong style. A
    // folder that does not exist is no error here.
    static void clearPersonalStyles()
    {
        QDir(tavlocore::TXRepositoryManager::repositoryManager().personalPath() + QStringLiteral("/Styles"))
            .removeRecursively();
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        // The key goes to the front window rather than to the canvas, so it takes the way of a
        // menu shortcut.
        QTest::keyClick(frontController()->window(), key, modifiers);
        settle();
    }

    void selectOnly(canvas::IdeaSpaceView* view, const std::shared_ptr<tavlocore::TXBaseFigure>& figure)
    {
        // This point lies clear of the figures these tests draw, so the click empties the
        // selection and the next one starts from nothing. A figure placed over it would break the
        // helper.
        click(view, QPointF(700, 500));
        click(view, figure->realizedBounds().center());
    }

    // Insert › Text with what the user types, the edit ended.
    std::shared_ptr<tavlocore::TXBaseFigure> typeText(canvas::IdeaSpaceView* view, const QString& words)
    {
        click(view, QPointF(700, 500));
        // Returns null when the command cannot be chosen or starts no edit, so callers check the
        // result before using it.
        if (!choose(QStringLiteral("createTextFigure:")) || !view->isFigureEditing())
            return nullptr;
        // Fetched while the edit is still running, because Escape ends it and the view then has no
        // edited figure to give.
        const auto figure = view->figureBeingEdited();
        QTest::keyClicks(view->figureEditor(), words);
        QTest::keyClick(view->figureEditor(), Qt::Key_Escape);
        settle();
        return figure;
    }

    QString editMenuUndoTitle() const { return menuItem(QStringLiteral("undo:"))->title(); }
};

TEST_F(FigureStylesJourneyTest, CopyStyleThenPasteStyleGivesAnotherFigureTheSameLook)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto source = drawShape(view, QRectF(100, 100, 120, 60));
    const auto target = drawShape(view, QRectF(320, 100, 80, 80));
    ASSERT_TRUE(source && target);
    // The look the user gave the first figure in the inspector.
    view->undoManager()->disableUndoRegistration();
    // Set with undo registration off, so that the undo title checked at the end can only come from
    // the paste.
    source->setFillColor(QColor(QStringLiteral("#cc3366")));
    source->setPenColor(QColor(QStringLiteral("#112233")));
    source->setPenWidth(4);
    view->undoManager()->enableUndoRegistration();
    // Makes sure the two looks differ beforehand. Otherwise the equality after pasting would prove
    // nothing.
    ASSERT_NE(target->currentStyle(), source->currentStyle());

    selectOnly(view, source);
    ASSERT_EQ(view->selectedFigures(), TXFigureList{source});
    key(Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    selectOnly(view, target);
    ASSERT_EQ(view->selectedFigures(), TXFigureList{target});
    EXPECT_TRUE(menuItem(QStringLiteral("pasteFont:"))->isEnabled());
    key(Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(target->currentStyle(), source->currentStyle()) << "the same look";
    // The source measures 120 by 60, so a paste that carried its size along would show here.
    EXPECT_EQ(target->bounds().size(), QSizeF(80, 80)) << "the size stays its own";
    EXPECT_EQ(editMenuUndoTitle(), platform::localizedFormat("Undo %@", {platform::localizedString("Paste Style")}));

    click(view, QPointF(700, 500));
    // The copied style is still there to paste, so it is the empty selection alone that turns the
    // item off.
    EXPECT_FALSE(menuItem(QStringLiteral("pasteFont:"))->isEnabled()) << "nothing selected, nothing to paste onto";
    EXPECT_FALSE(menuItem(QStringLiteral("copyFont:"))->isEnabled());
}

TEST_F(FigureStylesJourneyTest, BoldFromTheKeysAndASizeFromTheFontPanel)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto figure = typeText(view, QStringLiteral("Heading"));
    ASSERT_TRUE(figure);
    selectOnly(view, figure);
    ASSERT_EQ(view->selectedFigures(), TXFigureList{figure});

    key(Qt::Key_B, Qt::ControlModifier);
    // The same key gives and takes the trait: the first press sets it and marks the menu item, the
    // second clears both the trait and the need for the mark.
    EXPECT_TRUE(figure->doesTextHaveTrait(2));
    EXPECT_EQ(menuItem(QStringLiteral("bold:"))->state(), platform::ControlStateValueOn);
    EXPECT_EQ(undoName(view), platform::localizedString("Toggle Bold"));
    key(Qt::Key_B, Qt::ControlModifier);
    EXPECT_FALSE(figure->doesTextHaveTrait(2)) << "chosen again with its mark, bold goes";
    key(Qt::Key_U, Qt::ControlModifier);
    EXPECT_TRUE(figure->isTextUnderline());

    key(Qt::Key_T, Qt::ControlModifier);
    QFontDialog* panel = controls::FontManager::sharedFontManager()->fontPanel();
    ASSERT_TRUE(panel && panel->isVisible()) << "Show Fonts brings up the panel";
    // Read before the panel changes anything, to compare with afterwards.
    const QString family = figure->activeTextAttributes().fontFamily();
    QFont larger = panel->currentFont();
    // Starting from the panel's own font leaves the size as the only difference: 12 points would
    // become 23. Adding to the current size also makes sure the font really changes, since setting
    // an equal one would announce nothing.
    larger.setPointSizeF(larger.pointSizeF() + 11);
    panel->setCurrentFont(larger);
    settle();
    EXPECT_EQ(figure->activeTextAttributes().fontSize(), larger.pointSizeF());
    EXPECT_EQ(figure->activeTextAttributes().fontFamily(), family) << "only the size the user changed";
    EXPECT_EQ(undoName(view), platform::localizedString("Change Font"));
}

TEST_F(FigureStylesJourneyTest, ASavedStyleIsOfferedInApplyPersonalStyle)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto styled = drawShape(view, QRectF(100, 100, 120, 60));
    const auto plain = drawShape(view, QRectF(320, 100, 80, 80));
    ASSERT_TRUE(styled && plain);
    view->undoManager()->disableUndoRegistration();
    styled->setFillColor(QColor(QStringLiteral("#33aa55")));
    view->undoManager()->enableUndoRegistration();

    // Queued before the menu is opened, because the dialog runs while chooseInMenu is at work. The
    // callback finds the name field and the radio button by their object names, so renaming either
    // control breaks this step.
    test::AlertResponder::shared().queueAlertAnswer(1000, std::nullopt, [](QWidget* accessory) {
        accessory->findChild<QLineEdit*>(QStringLiteral("Required"))->setText(QStringLiteral("Meadow"));
        accessory->findChild<QRadioButton*>(QStringLiteral("Personal"))->click();
    });
    QMenu* menu = rightClick(view, styled->realizedBounds().center());
    ASSERT_TRUE(menu);
    ASSERT_TRUE(chooseInMenu(menu, "Save as Figure Style..."));
    ASSERT_FALSE(styled->styleUUID().isEmpty()) << "the figure adopts the saved style";

    // The menu item is looked up only after this, since it is enabled for a selection and the
    // style has by now been saved.
    selectOnly(view, plain);
    platform::MenuItem* meadow = menuItemWhere([](const platform::MenuItem& item) {
        return item.action() == QLatin1String("applyStyleFrom:") && item.title() == QStringLiteral("Meadow");
    });
    ASSERT_TRUE(meadow) << "Format › Apply Personal Style lists it";
    ASSERT_TRUE(meadow->isEnabled());
    meadow->trigger();
    settle();
    EXPECT_EQ(plain->fillColor(), QColor(QStringLiteral("#33aa55")));
    // An equal colour could have been copied on its own; the shared identifier shows that the
    // figure is tied to the saved style.
    EXPECT_EQ(plain->styleUUID(), styled->styleUUID());
    EXPECT_EQ(editMenuUndoTitle(), platform::localizedFormat("Undo %@", {platform::localizedString("Apply Style")}));

    // The same style from Format › Apply Figure Style…, the gallery sheet.
    const auto third = drawShape(view, QRectF(100, 300, 90, 50));
    ASSERT_TRUE(third);
    selectOnly(view, third);
    ASSERT_TRUE(choose(QStringLiteral("showStyleGalleryForSelection:")));
    // Searched among the project window's children, which is where a sheet attached to that window
    // is found.
    auto* gallery = frontController()->window()->findChild<galleries::GalleryWindowController*>();
    ASSERT_TRUE(gallery && gallery->isSheet() && gallery->window()->isVisible()) << "a sheet on the project window";
    project::GalleryController* page = gallery->galleryController();
    project::GallerySourceNode* personal = nullptr;
    for (project::GallerySourceNode* node : page->galleryGroupTree()->allChildrenRecursively())
        if (page->repositoryForNode(node) == tavlocore::TXRepositoryManager::repositoryManager().personalPath()
            && node->key().contains(QStringLiteral("<styles>")))
            personal = node;
    ASSERT_TRUE(personal) << "the personal styles";
    // Expands every ancestor except the topmost, so that the node has a row to select. For root >
    // A > B > personal it opens B, then A, and stops at the root, which has no parent.
    for (project::GallerySourceNode* parent = personal->parent; parent && parent->parent; parent = parent->parent)
        page->galleryGroupOutlineView()->expandItem(parent);
    page->selectSourceNode(personal);
    settle();
    // Stays -1 when no item has the title, and the assertion below then stops the test before a
    // frame is asked for.
    int meadowIndex = -1;
    for (int index = 0; index < page->galleryDataItems().size(); ++index)
        if (page->galleryDataItems().at(index)->title == QStringLiteral("Meadow"))
            meadowIndex = index;
    ASSERT_GE(meadowIndex, 0);
    controls::HVCollectionView* grid = page->galleryCollectionView();
    // Lays the items out now, so that the frame used for the click is the current one. The click
    // goes to the viewport, whose coordinates the frame is taken to be in.
    grid->tile();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->frameForItemAtIndexPath({0, meadowIndex}).center());
    settle();
    // A disabled button would swallow the click without a word, so the selection's effect is
    // checked first.
    ASSERT_TRUE(gallery->chooseButton()->isEnabled());
    QTest::mouseClick(gallery->chooseButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(third->fillColor(), QColor(QStringLiteral("#33aa55")));
    EXPECT_EQ(third->styleUUID(), styled->styleUUID());
}

TEST_F(FigureStylesJourneyTest, AnInstanceOfAMasterStencilOpensIt)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto figure = drawShape(view, QRectF(200, 160, 120, 60));
    ASSERT_TRUE(figure);
    // Kept because the window shows another drawing later, and the test must tell the two apart.
    const QString ideas = view->drawing()->assetUUID();

    test::AlertResponder::shared().queueAlertAnswer(1000, std::nullopt, [](QWidget* accessory) {
        accessory->findChild<QLineEdit*>(QStringLiteral("Required"))->setText(QStringLiteral("Badge"));
        accessory->findChild<QRadioButton*>(QStringLiteral("Master"))->click();
    });
    QMenu* menu = rightClick(view, figure->realizedBounds().center());
    ASSERT_TRUE(menu);
    ASSERT_TRUE(chooseInMenu(menu, "Save as Figure Stencil..."));
    const QString master = figure->masterAssetUUID();
    ASSERT_FALSE(master.isEmpty()) << "the figure became an instance";

    // Opened afresh, since the figure has become an instance in the meantime and the menu has to
    // offer the command for its master.
    menu = rightClick(view, figure->realizedBounds().center());
    ASSERT_TRUE(menu);
    ASSERT_TRUE(chooseInMenu(menu, "Edit Master Stencil"));
    // Asked for again, because the earlier view pointer stands for the drawing the figure was made
    // in.
    auto* shown = qobject_cast<canvas::IdeaSpaceView*>(frontController()->activeIdeaSpaceView());
    ASSERT_TRUE(shown && shown->drawing());
    EXPECT_EQ(shown->drawing()->assetUUID(), master) << "the master stencil is shown";
    EXPECT_NE(shown->drawing()->assetUUID(), ideas);
    ASSERT_EQ(shown->drawing()->figures().size(), 1u);
    // The instance holds two links: one identifier names the master drawing, the other the figure
    // inside it. The count is asserted first because front() on an empty list is undefined.
    EXPECT_EQ(shown->drawing()->figures().front()->uuid(), figure->masterFigureUUID());
}

} // namespace
} // namespace tavlo::journeys
