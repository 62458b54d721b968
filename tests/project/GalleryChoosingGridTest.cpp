// Choosing through the grid: drilling into a stencil, taking its figures
// together onto the window's canvas, and Back.
#include "GalleryItemsFixture.h"

#include "canvas/IdeaSpaceView.h"
#include "platform/UndoManager.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <QTest>

using gallery_test::GalleryItemsFixture;

namespace {

// Adds two helpers to the gallery fixture: one fills a stencils document with text figures, the
// other reads the texts back from whatever figures the canvas ends up with.
class GalleryChoosingGrid : public GalleryItemsFixture {
protected:
    // A personal stencil of one text figure per text.
    tavlocore::TXAssetPointer addStencil(project::ProjectDocument* stencils, const QString& title,
                                         const QStringList& texts)
    {
        tavlocore::TXOrganizerItemManager* organizer = stencils->organizerItemManager();
        auto drawing = organizer->createDrawingWithTitleParentAtIndex(title, nullptr, -1);
        // Figures are added to topLayer() below, so a drawing that comes without a layer is given
        // one first.
        if (!drawing->topLayer())
            drawing->addLayer(tavlocore::TXBaseLayer::defaultLayer());
        // Figures are 80 wide and start at 10, 110, 210 and so on, which leaves gaps of 20 and no
        // overlap.
        double x = 10;
        for (const QString& text : texts) {
            auto figure = tavlocore::TXTextFigure::create();
            figure->setBounds(QRectF(x, 10, 80, 30));
            figure->setActiveText(tavlocore::TXAttributedString(text));
            drawing->topLayer()->addFigure(figure);
            x += 100;
        }
        // The uuid is taken while the drawing is still open; after closing, it is the handle by
        // which the library finds the asset to return.
        const QString uuid = drawing->assetUUID();
        organizer->closeDrawing(drawing);
        return stencils->assetLibrary()->assetWithUUID(uuid);
    }

    // Figures that are not text are skipped, so a wrong kind shows up as a missing text. Sorting
    // makes the result independent of the order in which figures were pasted or selected.
    static QStringList textsOf(const tavlocore::TXFigureList& figures)
    {
        QStringList texts;
        for (const auto& figure : figures)
            if (const auto* text = dynamic_cast<const tavlocore::TXTextFigure*>(figure.get()))
                texts << text->activeText().string();
        texts.sort();
        return texts;
    }
};

} // namespace

TEST_F(GalleryChoosingGrid, DrilledFiguresGoTogetherOntoTheCanvasAndBackLeavesTheStencil)
{
    project::ProjectDocument* stencils = openRepositoryProject(personal(), false, {});
    ASSERT_TRUE(stencils);
    addStencil(stencils, QStringLiteral("Trio"), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    addStencil(stencils, QStringLiteral("Solo"), {QStringLiteral("S")});
    auto* canvas = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
    ASSERT_TRUE(canvas);
    ASSERT_TRUE(canvas->drawing());

    project::GalleryController& gallery = showPage(false);
    ASSERT_TRUE(selectGroup(groupKey(personal(), QStringLiteral("<templates>"))));
    // The number is part of the grid's label, shown here for the stencil with three figures and
    // not for the one with a single figure. The asset's own title stays "Trio", as checked after
    // drilling down. "Trio" was added first, so this is not the order of adding.
    EXPECT_EQ(gridTitles(), (QStringList{"Solo", "Trio (3)"}));
    EXPECT_FALSE(gallery.handledBackButton()) << "nothing drilled into: the host goes back";

    // drillDown acts on the selected item, so the selection has to come first.
    selectItems({QStringLiteral("Trio (3)")});
    gallery.drillDown(nullptr);
    ASSERT_TRUE(gallery.drillDownAsset());
    EXPECT_EQ(gallery.drillDownAsset()->title(), QStringLiteral("Trio"));
    // The grid's items are now the three figures in place of the two stencils.
    ASSERT_EQ(gallery.galleryDataItems().size(), 3);
    EXPECT_TRUE(gallery.galleryCollectionView()->allowsMultipleSelection());

    // All three, with Return in the grid.
    controls::IndexPathSet all;
    for (int index = 0; index < 3; ++index)
        all.insert({0, index});
    gallery.galleryCollectionView()->setSelectionIndexPaths(all);
    platform::UndoManager* undo = canvas->undoManager();
    // With earlier actions gone, the one undo below can revert nothing but the paste.
    undo->removeAllActions();
    const size_t before = canvas->drawing()->figures().size();
    QTest::keyClick(gallery.galleryCollectionView(), Qt::Key_Return);
    ASSERT_EQ(canvas->drawing()->figures().size(), before + 3);
    // The pasted figures are left selected, which lets their texts be compared without searching
    // the canvas.
    EXPECT_EQ(textsOf(canvas->selectedFigures()), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(host.closings, 0) << "without a choose button only a double click closes";
    // A single step has to take back the three figures: had each been pasted as its own action,
    // before + 2 would remain.
    undo->undo();
    EXPECT_EQ(canvas->drawing()->figures().size(), before) << "one paste for the three";

    // Back returns to the stencils and keeps the host's page.
    EXPECT_TRUE(gallery.handledBackButton());
    EXPECT_FALSE(gallery.drillDownAsset());
    EXPECT_EQ(gridTitles(), (QStringList{"Solo", "Trio (3)"}));
    EXPECT_FALSE(gallery.galleryCollectionView()->allowsMultipleSelection()) << "a style choice takes one";
    // The first Back used up the one level of drilling, so this one is again left to the host.
    EXPECT_FALSE(gallery.handledBackButton());
}
