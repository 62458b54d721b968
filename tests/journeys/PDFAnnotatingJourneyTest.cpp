// A PDF figure annotated on the canvas as a user does it: selected with a
// click, Start Annotating on the bar, text dragged over in the viewer,
// highlighted in yellow, Stop Annotating and Ctrl+S; the package's copy of
// the file holds the highlight, and Alt+Page Down pages the figure.
#include "CanvasJourneyFixture.h"

#include "canvas/viewing/LiveViewers.h"
#include "inspector/InspectorController.h"
#include "inspector/viewers/FigurePDFViewInspectorController.h"
#include "project/ProjectController.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "viewers/PDFDocumentView.h"
#include "viewers/PDFPagesWidget.h"

#include <poppler-annotation.h>
#include <poppler-qt6.h>

#include <QPdfWriter>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tavlo::journeys {
namespace {

using inspector::FigurePDFViewInspectorController;
using tavlocore::TXAssetFigure;

// The same 300 by 200 as kPageSize, so the figure has the proportions of a page; the click that
// selects it lands on the centre, (250, 180).
const QRectF kFigureBounds(100, 80, 300, 200);
const QSizeF kPageSize(300, 200);
// Where the first line's text runs, in points from the page's top left.
const QPointF kTextStart(14, 30);
// The baseline drawn by writeTextPDF is at y 40 and the text starts at x 20, so a drag from (14,
// 30) to (200, 44) begins left of the first letter and passes down across the whole line.
const QPointF kTextEnd(200, 44);

// Gives false when the painter cannot start on the path or cannot finish, so true means a
// completed file with the same line of text on every page.
bool writeTextPDF(const QString& path, int pages)
{
    QPdfWriter writer(path);
    // At 72 dots per inch one painter unit is one point, which lets the drawing below and
    // kTextStart and kTextEnd share the same coordinates.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(kPageSize, QPageSize::Point));
    // Without margins the painter's origin is the corner of the page, the point the drag positions
    // are measured from.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    QFont font = painter.font();
    font.setPixelSize(14);
    painter.setFont(font);
    for (int page = 1; page <= pages; ++page) {
        // The writer already stands on a first page when painting begins, so two pages need one
        // newPage call; calling it for page 1 as well would leave a blank page in front.
        if (page > 1)
            writer.newPage();
        painter.drawText(QPointF(20, 40), QStringLiteral("Worth remembering"));
    }
    return painter.end();
}

// Reads the file from disk afresh, so it counts what was saved and not what a viewer holds in
// memory. A file that does not load gives -1, which a test can tell from a readable file with 0
// highlights.
int highlightsInFile(const QString& path)
{
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    if (!document)
        return -1;
    int highlights = 0;
    // Poppler reports underlines, squiggles and strike-outs under the same AHighlight subtype, so
    // the highlight type is compared too and only true highlights are counted.
    for (int index = 0; index < document->numPages(); ++index)
        for (const auto& annotation : document->page(index)->annotations())
            if (annotation->subType() == Poppler::Annotation::AHighlight
                && static_cast<Poppler::HighlightAnnotation*>(annotation.get())->highlightType()
                       == Poppler::HighlightAnnotation::Highlight)
                ++highlights;
    return highlights;
}

class PDFAnnotatingJourneyTest : public CanvasJourney {
protected:
    void TearDown() override
    {
        // The view is still null when a test ended before finding it. Viewers are stopped and
        // events settled before the shared documents are closed, and the base fixture is torn down
        // last.
        if (m_view)
            m_view->stopViewingAllFigures();
        settle();
        tavlocore::TXPDFDocuments::shared().closeAll();
        CanvasJourney::TearDown();
    }

    // A package whose idea space shows page 1 of a two-page PDF copied in.
    QString makePDFProject()
    {
        const QString pdf = folder.filePath(QStringLiteral("Notes.pdf"));
        EXPECT_TRUE(writeTextPDF(pdf, 2));
        const QString location = folder.filePath(QStringLiteral("Reading.tavlo"));
        // The outer function returns a string, so it can only use EXPECT; the lambda returns
        // nothing, so ASSERT works there and leaves just the lambda.
        EXPECT_TRUE(makeProjectPackage(location, [&](tavlocore::TXProject& project) {
            // Copying puts a file of its own into the package, and the test later checks that the
            // highlight lands in that copy.
            const auto asset = project.assetLibrary()->addAssetFromPathFileTransferOperation(
                pdf, tavlocore::kTXFileTransferOperationCopy);
            ASSERT_TRUE(asset);
            tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
            tavlocore::TXAssetPointer ideas;
            for (const auto& candidate : project.assetLibrary()->assetsOfType(tavlocore::kTXAssetTypeOrganizerIdeaSpace))
                ideas = candidate;
            ASSERT_TRUE(ideas);
            const auto drawing = organizer->loadDrawingWithAsset(ideas);
            ASSERT_TRUE(drawing);
            auto figure = TXAssetFigure::create();
            figure->setupWithDefaultStyle();
            figure->setBounds(kFigureBounds);
            figure->setAssetUUID(asset->uuid());
            figure->setDisplayingAs(tavlocore::kTXDisplayingAsPreview);
            // The figure is added before closeDrawing, since the drawing is loaded, changed and
            // then handed back to the organizer.
            drawing->layers().front()->addFigure(figure);
            organizer->closeDrawing(drawing);
        }));
        return location;
    }

    std::shared_ptr<TXAssetFigure> pdfFigureOnCanvas() const
    {
        for (const auto& figure : tavlocore::flattenFigures(m_view->drawing()->figures()))
            if (auto pdf = std::dynamic_pointer_cast<TXAssetFigure>(figure); pdf && pdf->isPDFDocumentDrawingPreview())
                return pdf;
        return nullptr;
    }

    // Null when the inspector is of another class or has no module under that name, so callers
    // check the result before using it.
    FigurePDFViewInspectorController* pdfModule(project::ProjectController* controller) const
    {
        auto* bar = qobject_cast<inspector::InspectorController*>(controller->inspectorController());
        return bar ? qobject_cast<FigurePDFViewInspectorController*>(
                         bar->moduleControllerWithName(QStringLiteral("FigurePDFViewInspectorController")))
                   : nullptr;
    }

    // Not owned; set by the test once the project window is open and read again in TearDown.
    canvas::IdeaSpaceView* m_view = nullptr;
};

} // namespace

TEST_F(PDFAnnotatingJourneyTest, AHighlightMadeOnTheCanvasIsInThePackageAndAltPageDownPages)
{
    const QString location = makePDFProject();
    launch();
    project::ProjectController* controller = openProjectWindow(location);
    ASSERT_TRUE(controller);
    activate(controller->window());
    m_view = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
    ASSERT_TRUE(m_view);
    m_view->setFocus(Qt::OtherFocusReason);
    settle();
    const auto figure = pdfFigureOnCanvas();
    ASSERT_TRUE(figure);

    // A click selects the figure; the bar shows the PDF module.
    QTest::mouseClick(m_view, Qt::LeftButton, {}, at(m_view, kFigureBounds.center()));
    advance(0.5);
    settle();
    FigurePDFViewInspectorController* module = pdfModule(controller);
    ASSERT_TRUE(module && module->isViewLoaded());
    ASSERT_FALSE(module->view()->isHidden());
    EXPECT_EQ(module->viewerActivateButton()->text(), QStringLiteral("Start Annotating"));

    QTest::mouseClick(module->viewerActivateButton(), Qt::LeftButton);
    settle();
    viewers::PDFDocumentView* pdf = canvas::LivePDFViewer::pdfViewOf(m_view->viewerForFigure(figure));
    ASSERT_TRUE(pdf);
    EXPECT_EQ(module->viewerActivateButton()->text(), QStringLiteral("Stop Annotating"));
    // Nothing is selected yet, so there is no text to mark; the same button must be enabled after
    // the drag.
    EXPECT_FALSE(module->markupButton(viewers::PDFMarkupButton::YellowHighlight)->isEnabled());

    // A drag over the line of text in the viewer selects it.
    auto* pages = pdf->findChild<viewers::PDFPagesWidget*>();
    ASSERT_TRUE(pages);
    const QRect page = pages->rectOfPage(0);
    // Turns page points into widget pixels: on a page shown 600 pixels wide the scale is 2 and the
    // start (14, 30) becomes (28, 60) from the page's corner.
    const double scale = page.width() / kPageSize.width();
    const QPoint from = page.topLeft() + (kTextStart * scale).toPoint();
    const QPoint to = page.topLeft() + (kTextEnd * scale).toPoint();
    QTest::mousePress(pages, Qt::LeftButton, {}, from);
    // Moves in quarters of the way, multiplying before dividing so that step 4 ends exactly on the
    // release point; at scale 1, step 2 is at (107, 37).
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(pages, from + (to - from) * step / 4);
    QTest::mouseRelease(pages, Qt::LeftButton, {}, to);
    settle();
    ASSERT_TRUE(pdf->hasSelection());
    EXPECT_EQ(pdf->selectedText().trimmed(), QStringLiteral("Worth remembering"));
    QToolButton* yellow = module->markupButton(viewers::PDFMarkupButton::YellowHighlight);
    ASSERT_TRUE(yellow->isEnabled());
    QTest::mouseClick(yellow, Qt::LeftButton);
    settle();

    QTest::mouseClick(module->viewerActivateButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(m_view->viewerForFigure(figure), nullptr);
    EXPECT_EQ(module->viewerActivateButton()->text(), QStringLiteral("Start Annotating"));

    // The save has to come before highlightsInFile, which sees only what is on disk.
    QTest::keyClick(controller->window(), Qt::Key_S, Qt::ControlModifier);
    settle();
    const auto asset = figure->asset();
    ASSERT_TRUE(asset);
    const QString stored = asset->fileURL();
    // The added slash keeps a neighbour whose name merely begins with the package's name from
    // matching.
    EXPECT_TRUE(QFileInfo(stored).absoluteFilePath().startsWith(QFileInfo(location).absoluteFilePath() + '/'))
        << stored.toStdString();
    EXPECT_EQ(highlightsInFile(stored), 1);

    // Alt+Page Down on the selected figure shows its second page.
    m_view->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(m_view, Qt::Key_PageDown, Qt::AltModifier);
    settle();
    // Display pages count from 1, so one step from the first page gives 2, while rectOfPage above
    // counts from 0.
    EXPECT_EQ(figure->displayPage(), 2);
    EXPECT_EQ(module->viewerPageField()->text(), QStringLiteral("2"));
}

} // namespace tavlo::journeys
