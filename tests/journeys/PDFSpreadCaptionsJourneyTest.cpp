// A user pastes a PDF, spreads its pages over the idea space from the
// context menu and takes the spread back with one Undo, captions the page
// and types the caption, and gives a text figure an attachment from the
// clipboard and from a file, then takes it away.
#include "CanvasJourneyFixture.h"

#include "support/PDFTestFiles.h"

#include "tavlocore/library/TXAsset.h"
#include "tavlocore/render/TXPDFDocuments.h"

#include "platform/MenuItem.h"

#include <QLineEdit>

#include <map>

namespace tavlo::journeys {
namespace {

class PDFSpreadCaptionsJourneyTest : public PDFCanvasJourney {
protected:
    // The pages the PDF figures show, with where they lie.
    static std::map<int, QPointF> pages(const canvas::IdeaSpaceView* view)
    {
        std::map<int, QPointF> shown;
        for (const auto& figure : figures(view)) {
            const auto asset = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(figure);
            if (asset && asset->isPDFDocumentDrawingPreview())
                shown[asset->displayPage()] = asset->bounds().topLeft();
        }
        return shown;
    }
};

TEST_F(PDFSpreadCaptionsJourneyTest, SpreadAPDFThenCaptionItAndAttachItToAText)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto pdf = pasteFile(view, QStringLiteral("Quarterly.pdf"), pdfBytes(6));
    ASSERT_TRUE(pdf);
    ASSERT_TRUE(pdf->isPDFDocumentDrawingPreview()) << "a pasted PDF shows its first page";
    EXPECT_EQ(pdf->displayPage(), 1);
    EXPECT_EQ(pdf->numberOfPages(), 6);
    const QRectF source = pdf->bounds();

    // Two columns and two rows: three copies, across then down.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                                    [](QWidget* accessory) {
                                                        accessory->findChild<QLineEdit*>(QStringLiteral("ColumnsRequired"))
                                                            ->setText(QStringLiteral("2"));
                                                        accessory->findChild<QLineEdit*>(QStringLiteral("RowsRequired"))
                                                            ->setText(QStringLiteral("2"));
                                                    });
    QMenu* menu = rightClick(view, source.center());
    ASSERT_TRUE(menu);
    ASSERT_TRUE(chooseInMenu(menu, "Spread PDF Within This Idea Space..."));
    // Cells of the selection's whole-point outline and the gaps, across then down.
    const QRectF outline = QRectF(pdf->realizedBounds().toAlignedRect());
    const QPointF inCell = source.topLeft() - pdf->realizedBounds().topLeft();
    const qint64 xGap = defaults().integerForKey(tavlocore::kTXPreferencesAssetFigureSpreadPDFXGap);
    const qint64 yGap = defaults().integerForKey(tavlocore::kTXPreferencesAssetFigureSpreadPDFYGap);
    const auto cell = [&](int column, int row) {
        return outline.topLeft() + QPointF(column * (outline.width() + xGap), row * (outline.height() + yGap)) + inCell;
    };
    EXPECT_EQ(pages(view), (std::map<int, QPointF>{{1, source.topLeft()}, {2, cell(1, 0)}, {3, cell(0, 1)},
                                                   {4, cell(1, 1)}}));
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(figures(view), TXFigureList{pdf}) << "one Undo takes every copy away";

    // A caption from the Format menu, then typed from the context menu.
    view->addFigureAsOnlySelection(pdf);
    platform::MenuItem* caption = menuItem(QStringLiteral("togglePreviewCaption:"));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->title(), QStringLiteral("Show Caption"));
    ASSERT_TRUE(choose(QStringLiteral("togglePreviewCaption:")));
    EXPECT_TRUE(pdf->isDisplayingAsPreviewWithCaptions());
    EXPECT_EQ(pdf->activeText().string(), pdf->asset()->title()) << "the caption starts as the title";
    EXPECT_EQ(undoName(view), QStringLiteral("Show Caption"));
    menu = rightClick(view, pdf->bounds().center());
    ASSERT_TRUE(menu);
    ASSERT_TRUE(chooseInMenu(menu, "Edit Caption"));
    ASSERT_EQ(view->figureBeingEdited(), pdf);
    QTest::keyClicks(view->figureEditor(), QStringLiteral("Results"));
    settle();
    // A click on the empty canvas ends the typing.
    const QRectF visible = view->visibleRect();
    ASSERT_FALSE(pdf->bounds().contains(visible.bottomRight() - QPointF(10, 10)));
    click(view, visible.bottomRight() - QPointF(10, 10));
    EXPECT_EQ(pdf->activeText().string(), QStringLiteral("Results"));

    // The page copied, then pasted onto a new text figure as its attachment.
    view->addFigureAsOnlySelection(pdf);
    ASSERT_TRUE(choose(QStringLiteral("copy:")));
    EXPECT_FALSE(menuItem(QStringLiteral("pasteAttachment:"))->isEnabled()) << "only a text figure takes one";
    view->clearSelection();
    ASSERT_TRUE(choose(QStringLiteral("createTextFigure:")));
    const auto note = std::dynamic_pointer_cast<tavlocore::TXTextFigure>(view->figureBeingEdited());
    ASSERT_TRUE(note);
    QTest::keyClicks(view->figureEditor(), QStringLiteral("Agenda"));
    settle();
    view->stopEditingFigure();
    view->addFigureAsOnlySelection(note);
    ASSERT_TRUE(choose(QStringLiteral("pasteAttachment:")));
    ASSERT_TRUE(note->secondaryAsset());
    EXPECT_EQ(note->secondaryAsset(), pdf->asset()) << "the project's own asset, no copy";
    EXPECT_EQ(undoName(view), QStringLiteral("Paste Attachment"));

    menu = rightClick(view, note->bounds().center());
    ASSERT_TRUE(menu);
    ASSERT_TRUE(chooseInMenu(menu, "Remove Attachment"));
    EXPECT_FALSE(note->secondaryAsset());
    EXPECT_EQ(undoName(view), QStringLiteral("Remove Attachment"));

    // A file of its own, chosen in the panel.
    QFile minutes(folder.filePath(QStringLiteral("Minutes.txt")));
    ASSERT_TRUE(minutes.open(QIODevice::WriteOnly));
    minutes.write("minutes");
    minutes.close();
    test::AlertResponder::shared().queueChosenPath(minutes.fileName());
    ASSERT_TRUE(choose(QStringLiteral("attachFile:")));
    test::AlertResponder::shared().finishSheets();
    settle();
    ASSERT_TRUE(note->secondaryAsset());
    EXPECT_EQ(note->secondaryAsset()->fileName(), QStringLiteral("Minutes.txt"));
    EXPECT_EQ(undoName(view), QStringLiteral("Paste Attachment"));

    // Nothing here has a preview image or a diagram to draw again.
    EXPECT_FALSE(menuItem(QStringLiteral("openPreviewFile:"))->isEnabled());
    EXPECT_FALSE(menuItem(QStringLiteral("mermaidRerenderToWidth:"))->isEnabled());
}

} // namespace
} // namespace tavlo::journeys
