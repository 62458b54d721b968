// PDF output as a user meets it: File › Export Figures As › PDF… of a
// selection taller than a sheet, and the PDF mirror of a project whose idea
// spaces link to each other, with and without its assets.
#include "CanvasJourneyFixture.h"
#include "OutputJourneySupport.h"

#include "support/PDFTestFiles.h"

#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"

#include <poppler-qt6.h>

#include <QDir>
#include <QFileInfo>

namespace tavlo::journeys {
namespace {

std::unique_ptr<Poppler::Document> readPDF(const QString& path)
{
    return Poppler::Document::load(path);
}

// The smallest rectangle around the pixels that are not white.
QRect inkedArea(const QImage& image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 200)
                area |= QRect(x, y, 1, 1);
    return area;
}

class PdfOutputJourneyTest : public CanvasJourney {
protected:
    void SetUp() override
    {
        CanvasJourney::SetUp();
        mirrorFolder = folder.filePath(QStringLiteral("Mirrors"));
        ASSERT_TRUE(QDir().mkpath(mirrorFolder));
    }

    // A project of two idea spaces, the first with a figure that jumps to
    // the second, and a two-page PDF document; its mirror is on.
    void openLinkedProject()
    {
        const QString paper = folder.filePath(QStringLiteral("Paper.pdf"));
        ASSERT_TRUE(tavlo::test::writePDFFile(paper, 2));
        const QString location = folder.filePath(QStringLiteral("Atlas.tavlo"));
        ASSERT_TRUE(makeProjectPackage(location, [&](tavlocore::TXProject& project) {
            tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
            addIdeaSpaceWithText(project, QStringLiteral("Roads"), QStringLiteral("Every road text"));
            addIdeaSpaceWithText(project, QStringLiteral("Plans"), QStringLiteral("Every plan text"));
            // The new project's own first idea space comes first.
            const tavlocore::TXAssetList spaces =
                organizer->publicDrawingAssetsUnderParentAssetWithoutRestriction(nullptr, 0);
            ASSERT_EQ(spaces.size(), 3);
            ideaSpaces = int(spaces.size());
            ASSERT_EQ(spaces.at(1)->title(), QStringLiteral("Roads"));
            const QString jump = tavlocore::TXBaseFigure::newUUID();
            project.addJumpTargetWithJumpUUID(
                tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(spaces.at(2)->uuid()), jump);
            const auto drawing = organizer->loadDrawingWithAsset(spaces.at(1));
            ASSERT_TRUE(drawing);
            auto link = tavlocore::TXTextFigure::create();
            link->setActiveText(tavlocore::TXAttributedString(QStringLiteral("To the plans")));
            link->setBounds(QRectF(40, 200, 200, 40));
            link->setJumpUUID(jump);
            drawing->layers().front()->addFigure(link);
            organizer->closeDrawing(drawing);
            const tavlocore::TXAssetPointer document = project.assetLibrary()->addAssetOfTypeWithTitle(
                tavlocore::kTXAssetTypeOrganizerDocument, QStringLiteral("Paper"));
            ASSERT_TRUE(document);
            ASSERT_TRUE(document->swapForFilePathFileTransferOperation(paper, tavlocore::kTXFileTransferOperationCopy));
            ASSERT_TRUE(organizer->insertChildOrganizerAssetOfParentAssetAtIndex(
                document, organizer->defaultParentAsset(), -1));
            project.setPublishPDFEnabled(true);
            project.setPublishPDFLocationURL(QUrl::fromLocalFile(mirrorFolder));
        }));
        launch();
        controller = openProjectWindow(location);
        ASSERT_TRUE(controller);
    }

    QString mirror() const { return QDir(mirrorFolder).filePath(QStringLiteral("Atlas.pdf")); }

    QString mirrorFolder;
    int ideaSpaces = 0;
    project::ProjectController* controller = nullptr;
};

} // namespace

TEST_F(PdfOutputJourneyTest, ExportingASelectionTallerThanASheetSpreadsItOverTwoPages)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto top = drawShape(view, QRectF(100, 100, 200, 80));
    ASSERT_TRUE(top);
    // Taller than the printable part of a Letter sheet, but not twice.
    top->setBounds(QRectF(100, 100, 200, 1000));
    ASSERT_TRUE(choose(QStringLiteral("selectAll:")));
    ASSERT_EQ(view->selectedFigures().size(), 1u);

    const QString path = folder.filePath(QStringLiteral("Tall.pdf"));
    test::AlertResponder::shared().queueChosenPath(path);
    ASSERT_TRUE(choose(QStringLiteral("exportAsPDF:")));
    EXPECT_EQ(test::AlertResponder::shared().pendingPanelAnswers(), 0);
    const std::unique_ptr<Poppler::Document> pdf = readPDF(path);
    ASSERT_TRUE(pdf) << "the export wrote a PDF";
    ASSERT_EQ(pdf->numPages(), 2);
    // Both sheets show a part of the shape at its own size: the second
    // carries on where the first left off.
    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        const std::unique_ptr<Poppler::Page> page(pdf->page(index));
        ASSERT_TRUE(page);
        const QImage image = page->renderToImage(72, 72);
        const QRect inked = inkedArea(image);
        EXPECT_FALSE(inked.isEmpty());
        EXPECT_NEAR(inked.width(), 200, 6) << "not scaled down";
    }
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
}

TEST_F(PdfOutputJourneyTest, TheMirrorLinksItsIdeaSpacesHasAnOutlineAndIncludesAssetsOnlyWhenAsked)
{
    openLinkedProject();
    ASSERT_TRUE(choose(QStringLiteral("publishPDF:")));
    std::unique_ptr<Poppler::Document> pdf = readPDF(mirror());
    ASSERT_TRUE(pdf);
    ASSERT_EQ(pdf->numPages(), ideaSpaces) << "the idea spaces only";

    // The figure on Roads' page leads to the page of Plans.
    const std::unique_ptr<Poppler::Page> roads(pdf->page(1));
    ASSERT_TRUE(roads);
    const auto links = roads->links();
    ASSERT_EQ(links.size(), 1u);
    ASSERT_EQ(links.front()->linkType(), Poppler::Link::Goto);
    EXPECT_EQ(static_cast<Poppler::LinkGoto*>(links.front().get())->destination().pageNumber(), 3);

    // The outline names the idea spaces, each at its page.
    const QList<Poppler::OutlineItem> outline = pdf->outline();
    QStringList titles;
    for (const Poppler::OutlineItem& item : outline)
        titles.append(item.name());
    EXPECT_TRUE(titles.contains(QStringLiteral("Roads"))) << titles.join(", ").toStdString();
    EXPECT_TRUE(titles.contains(QStringLiteral("Plans"))) << titles.join(", ").toStdString();

    // With "include assets" the PDF document's two pages follow.
    // The progress window had the focus while it was up.
    activate(controller->window());
    controller->project()->setPublishPDFIncludeAssets(true);
    ASSERT_TRUE(choose(QStringLiteral("publishPDF:")));
    pdf = readPDF(mirror());
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->numPages(), ideaSpaces + 2);
    titles.clear();
    for (const Poppler::OutlineItem& item : pdf->outline())
        titles.append(item.name());
    EXPECT_TRUE(titles.contains(QStringLiteral("Paper"))) << titles.join(", ").toStdString();

    activate(controller->window());
    controller->project()->setPublishPDFIncludeAssets(false);
    ASSERT_TRUE(choose(QStringLiteral("publishPDF:")));
    pdf = readPDF(mirror());
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->numPages(), ideaSpaces);
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
}

} // namespace tavlo::journeys
