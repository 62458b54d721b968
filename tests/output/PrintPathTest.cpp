/*
 * Prints idea spaces of a real project to PDF files and reads them back with Poppler to check
 * pages, text, links, outline and document information. The fixture opens a new document for each
 * test, and its helpers add drawings and figures and change preferences, which TearDown undoes.
 * Most tests build content, call print() and inspect the PDF it returns. The refusals call
 * PrintPath directly, because they expect an alert and no file. Two tests work without a PDF: one
 * asks the print view for its page ranges, the other checks how margins are stored.
 */
#include "output/IdeaSpacePrintView.h"
#include "output/PrintPagination.h"
#include "output/PrintPath.h"

#include "project/ProjectDocument.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXBaseAction.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

#include "platform/UserDefaults.h"

#include "support/AlertResponder.h"
#include "support/FolderFixture.h"

#include <gtest/gtest.h>

#include <poppler-qt6.h>

#include <QFileInfo>

using namespace tavlocore;

namespace {

// The defaults are shared by the whole process, so a value left behind by one test would change
// the next one.
platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

class PrintPathTest : public tavlo::test::FolderFixture {
protected:
    // Runs before each test. The alert responder is shared too and is reset so that alert counts
    // start at zero. If initWithType fails, the test body is skipped but TearDown still runs;
    // manager is null then, which does no harm because made is empty.
    void SetUp() override
    {
        TXPreferences::registerDefaults();
        tavlo::test::AlertResponder::shared().reset();
        document = std::make_unique<project::ProjectDocument>();
        ASSERT_TRUE(document->initWithType(project::kProjectDocumentType, nullptr));
        project = document->project();
        manager = project->organizerItemManager();
        // The job's pages: half an inch of margin all round on Letter.
        platform::PrintInfo info;
        // Letter is 612 × 792, so margins of 36 leave a printable area of 540 × 720. The tile
        // counts and view rectangles in the tests are based on that size.
        document->setPrintInfo(info);
    }

    void TearDown() override
    {
        // Drawings are closed while the document is still open, since manager is a plain pointer
        // obtained from its project.
        for (const auto& drawing : made)
            manager->closeDrawing(drawing);
        made.clear();
        document->closeDocument();
        document.reset();
        for (const QString& key : touchedKeys)
            defaults().removeObjectForKey(key);
    }

    // Takes the key first, while setObjectForKey takes the value first. The key is remembered for
    // TearDown; setting the same key twice only removes it twice.
    void setDefault(const QString& key, const QVariant& value)
    {
        defaults().setObjectForKey(value, key);
        touchedKeys.append(key);
    }

    // Index -1 is passed as the position, and a null parent puts the idea space at the top level.
    // The drawing is kept in made so that TearDown can close it.
    std::shared_ptr<TXBaseDrawing> ideaSpace(const QString& title, const TXAssetPointer& parent)
    {
        auto drawing = manager->createDrawingWithTitleParentAtIndex(title, parent, -1);
        made.push_back(drawing);
        return drawing;
    }

    // Printing takes library assets, not drawings; the asset's UUID links the two.
    TXAssetPointer assetOf(const std::shared_ptr<TXBaseDrawing>& drawing) const
    {
        return project->assetLibrary()->assetWithUUID(drawing->assetUUID());
    }

    // Returns the figure so that callers can chain a restriction onto it. The figure goes to the
    // front entry of the layer list, which must not be empty.
    static std::shared_ptr<TXBaseFigure> addText(const std::shared_ptr<TXBaseDrawing>& drawing, const QString& text,
                                                 const QRectF& bounds)
    {
        auto figure = TXTextFigure::create();
        figure->setActiveText(TXAttributedString(text));
        figure->setBounds(bounds);
        drawing->layers().front()->addFigure(figure);
        return figure;
    }

    static std::shared_ptr<TXBaseFigure> addShape(const std::shared_ptr<TXBaseDrawing>& drawing, const QRectF& bounds)
    {
        auto figure = TXBaseShape::create();
        figure->setBounds(bounds);
        drawing->layers().front()->addFigure(figure);
        return figure;
    }

    // Prints without a window and loads the result. The checks are EXPECT because ASSERT can't be
    // used in a function that returns a value, so callers have to assert the pointer before they
    // use it: it is null when the file can't be loaded.
    std::unique_ptr<Poppler::Document> print(const TXAssetList& assets, const QString& name)
    {
        const QString file = path(name);
        output::PrintPath::printIdeaSpaceAssetsForWindowToFileName(*document, assets, nullptr, file);
        EXPECT_TRUE(QFileInfo::exists(file)) << "the PDF is there when the call returns";
        std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(file);
        EXPECT_TRUE(pdf);
        return pdf;
    }

    std::unique_ptr<project::ProjectDocument> document;
    std::shared_ptr<TXProject> project;
    TXOrganizerItemManager* manager = nullptr;
    std::vector<std::shared_ptr<TXBaseDrawing>> made;
    QStringList touchedKeys;
};

} // namespace

TEST_F(PrintPathTest, AFolderAndTwoIdeaSpacesBecomeOnePDFWithOutlineLinksAndTitle)
{
    // Fit to page would put Porto on a single sheet, and there would be no tiles to check.
    setDefault(kTXPreferencesIdeaspacePrintFitToPage, false);
    const TXAssetPointer folder = manager->createFolderWithTitleParentAtIndex(QStringLiteral("Trips"), nullptr, -1);
    const auto first = ideaSpace(QStringLiteral("Lisbon"), folder);
    const auto second = ideaSpace(QStringLiteral("Porto"), nullptr);
    // The stored width of 1100 would need a third column, as two hold 1080. The figures end at
    // 1000 and 1300, which gives 2 × 2, so the expected count depends on the figures' reach.
    second->setSize(QSizeF(1100, 1400));
    addText(first, QStringLiteral("Hello printed world"), QRectF(20, 20, 300, 40));
    // Porto reaches over two printable widths (540) and two heights (720).
    addShape(second, QRectF(900, 1200, 100, 100));
    // Starts at x 600, past the first column's 540, so its link belongs to the second tile. The
    // script figure lies on that same tile, which is why one link there shows that the script
    // address was dropped.
    const auto web = addShape(second, QRectF(600, 100, 100, 50));
    web->setFigureAction(TXBaseAction::actionWithWebURL(QUrl(QStringLiteral("https://example.com/plan"))));
    const auto script = addShape(second, QRectF(700, 100, 100, 50));
    script->setFigureAction(TXBaseAction::actionWithWebURL(QUrl(QStringLiteral("javascript:alert(1)"))));
    const auto jump = addShape(second, QRectF(50, 50, 80, 40));
    // The action stores the UUID of a jump target registered in the project, not a page. Only
    // printing can turn it into a page number, once it is known where Lisbon lands.
    jump->setFigureAction(TXBaseAction::actionWithJumpTargetUUID(
        project->jumpUUIDForJumpTarget(TXBaseJumpTarget::jumpTargetWithOrganizerItemAsset(*assetOf(first)))));

    // Lisbon is passed both through its folder and by itself, yet it takes up one page only.
    const auto pdf = print({folder, assetOf(first), assetOf(second)}, QStringLiteral("Journey.pdf"));
    ASSERT_TRUE(pdf);
    ASSERT_EQ(pdf->numPages(), 1 + 4) << "Lisbon on one page, Porto on 2 × 2 tiles";

    // Figure text stays text.
    std::unique_ptr<Poppler::Page> lisbon(pdf->page(0));
    EXPECT_TRUE(lisbon->text(QRectF()).contains(QStringLiteral("Hello printed world")));

    // The tiles carry the figures' links: the jump on the first tile, the web
    // address on the second; the script address gets none.
    std::unique_ptr<Poppler::Page> tile1(pdf->page(1));
    std::unique_ptr<Poppler::Page> tile2(pdf->page(2));
    const auto links1 = tile1->links();
    ASSERT_EQ(links1.size(), 1u);
    ASSERT_EQ(links1.front()->linkType(), Poppler::Link::Goto);
    // Poppler counts destination pages from 1 but takes indexes from 0 in page(). The cast relies
    // on the link type asserted just before.
    EXPECT_EQ(static_cast<Poppler::LinkGoto*>(links1.front().get())->destination().pageNumber(), 1)
        << "a jump into the job goes to Lisbon's page";
    const auto links2 = tile2->links();
    ASSERT_EQ(links2.size(), 1u);
    ASSERT_EQ(links2.front()->linkType(), Poppler::Link::Browse);
    EXPECT_EQ(static_cast<Poppler::LinkBrowse*>(links2.front().get())->url(), QStringLiteral("https://example.com/plan"));

    // The outline follows the organizer; the folder has no pages of its own
    // and points to the next idea space printed.
    const QVector<Poppler::OutlineItem> outline = pdf->outline();
    ASSERT_EQ(outline.size(), 2);
    EXPECT_EQ(outline.at(0).name(), QStringLiteral("Trips"));
    EXPECT_EQ(outline.at(0).destination()->pageNumber(), 1);
    ASSERT_EQ(outline.at(0).children().size(), 1);
    EXPECT_EQ(outline.at(0).children().at(0).name(), QStringLiteral("Lisbon"));
    EXPECT_EQ(outline.at(1).name(), QStringLiteral("Porto"));
    // Porto's entry points to the first of its four tiles, right after Lisbon's single page.
    EXPECT_EQ(outline.at(1).destination()->pageNumber(), 2);

    EXPECT_EQ(pdf->info(QStringLiteral("Title")), QStringLiteral("Journey")) << "two idea spaces: the file's name";
}

TEST_F(PrintPathTest, DocumentInformationFollowsTheSettings)
{
    // The title differs from the file name out.pdf, so the check can tell which of the two became
    // the document's title.
    const auto only = ideaSpace(QStringLiteral("Budget"), nullptr);
    addText(only, QStringLiteral("Rent"), QRectF(10, 10, 100, 30));
    setDefault(QStringLiteral("Document Meta Author"), QStringLiteral("Ana"));
    // With this switch on, the subject is taken from the title, so Budget is expected although no
    // subject is set.
    setDefault(QStringLiteral("Document Meta Subject Use Title"), true);
    setDefault(QStringLiteral("Document Meta Keywords"), QStringLiteral("money, home"));
    const auto pdf = print({assetOf(only)}, QStringLiteral("out.pdf"));
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->info(QStringLiteral("Title")), QStringLiteral("Budget")) << "one idea space: its title";
    EXPECT_EQ(pdf->info(QStringLiteral("Author")), QStringLiteral("Ana"));
    EXPECT_EQ(pdf->info(QStringLiteral("Subject")), QStringLiteral("Budget"));
    EXPECT_EQ(pdf->info(QStringLiteral("Keywords")), QStringLiteral("money, home"));
}

// Writing a PDF counts as export here: the NoExport figure is left out, while the NoPrint figure
// stays.
TEST_F(PrintPathTest, APDFLeavesOutWhatIsRestrictedFromExportAndKeepsWhatIsOnlyNotPrinted)
{
    const auto drawing = ideaSpace(QStringLiteral("Notes"), nullptr);
    addText(drawing, QStringLiteral("Shared"), QRectF(10, 10, 200, 30));
    addText(drawing, QStringLiteral("Private"), QRectF(10, 60, 200, 30))->setRestriction(kTXRestrictionNoExport);
    addText(drawing, QStringLiteral("Unprinted"), QRectF(10, 110, 200, 30))->setRestriction(kTXRestrictionNoPrint);
    const auto pdf = print({assetOf(drawing)}, QStringLiteral("notes.pdf"));
    ASSERT_TRUE(pdf);
    std::unique_ptr<Poppler::Page> page(pdf->page(0));
    // An empty rectangle asks Poppler for the text of the whole page.
    const QString text = page->text(QRectF());
    EXPECT_TRUE(text.contains(QStringLiteral("Shared")));
    EXPECT_FALSE(text.contains(QStringLiteral("Private")));
    EXPECT_TRUE(text.contains(QStringLiteral("Unprinted")));
}

TEST_F(PrintPathTest, FiguresBeyondTheStoredSizeArePrintedToo)
{
    setDefault(kTXPreferencesIdeaspacePrintFitToPage, false);
    const auto drawing = ideaSpace(QStringLiteral("Grown map"), nullptr);
    // Confirms the starting point: the drawing has the default size, and it is the figures added
    // next that reach beyond it.
    ASSERT_EQ(drawing->size(), kTXDefaultDrawingSize);
    addText(drawing, QStringLiteral("Root"), QRectF(20, 20, 200, 30));
    addText(drawing, QStringLiteral("Deepest leaf"), QRectF(1100, 1500, 200, 30));

    const QRectF bounds = output::printBoundsForDrawing(*drawing, kTXRestrictionNoPrint, false);
    EXPECT_TRUE(bounds.contains(QRectF(1100, 1500, 200, 30))) << "print bounds hold the figure below the stored size";

    const auto pdf = print({assetOf(drawing)}, QStringLiteral("grown.pdf"));
    ASSERT_TRUE(pdf);
    QString text;
    // The leaf begins at 1100 and 1500, beyond two printable widths (1080) and heights (1440), so
    // it is not on Root's page. The text of the pages is joined to find both.
    for (int i = 0; i < pdf->numPages(); ++i)
        text += std::unique_ptr<Poppler::Page>(pdf->page(i))->text(QRectF());
    EXPECT_TRUE(text.contains(QStringLiteral("Root")));
    EXPECT_TRUE(text.contains(QStringLiteral("Deepest leaf"))) << text.toStdString();
}

TEST_F(PrintPathTest, WithTheSettingsOffThePrintedFileStaysAsWritten)
{
    const auto drawing = ideaSpace(QStringLiteral("Plain"), nullptr);
    // The figure has a web address, so an empty link list shows that the setting was respected and
    // not that there was nothing to link.
    addShape(drawing, QRectF(10, 10, 50, 50))
        ->setFigureAction(TXBaseAction::actionWithWebURL(QUrl(QStringLiteral("https://example.com"))));
    setDefault(QStringLiteral("PDF Export Add Links"), false);
    setDefault(QStringLiteral("PDF Export Include Outline"), false);
    setDefault(QStringLiteral("PDF Export Include Document Meta"), false);
    const auto pdf = print({assetOf(drawing)}, QStringLiteral("plain.pdf"));
    ASSERT_TRUE(pdf);
    std::unique_ptr<Poppler::Page> page(pdf->page(0));
    EXPECT_TRUE(page->links().empty());
    EXPECT_TRUE(pdf->outline().isEmpty());
    EXPECT_TRUE(pdf->info(QStringLiteral("Title")).isEmpty());
}

TEST_F(PrintPathTest, NothingButFoldersPrintsNothing)
{
    const TXAssetPointer folder = manager->createFolderWithTitleParentAtIndex(QStringLiteral("Empty"), nullptr, -1);
    // The answer has to be queued before the call, because the alert is raised and answered while
    // printing runs.
    tavlo::test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    const QString file = path(QStringLiteral("none.pdf"));
    output::PrintPath::printIdeaSpaceAssetsForWindowToFileName(*document, {folder}, nullptr, file);
    EXPECT_FALSE(QFileInfo::exists(file));
    ASSERT_EQ(tavlo::test::AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(tavlo::test::AlertResponder::shared().alerts().front().request.messageText,
              QStringLiteral("Nothing to Print"));
}

TEST_F(PrintPathTest, MarginsThatLeaveNoRoomAreRefused)
{
    const auto drawing = ideaSpace(QStringLiteral("Tight"), nullptr);
    // Top and bottom add up to 800 on a sheet 792 high, so no printable height is left. The -1.0
    // values leave the sides as they are.
    document->setMarginTopLeftBottomRight(400, -1.0, 400, -1.0);
    tavlo::test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    const QString file = path(QStringLiteral("tight.pdf"));
    output::PrintPath::printIdeaSpaceAssetsForWindowToFileName(*document, {assetOf(drawing)}, nullptr, file);
    EXPECT_FALSE(QFileInfo::exists(file));
    ASSERT_EQ(tavlo::test::AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(tavlo::test::AlertResponder::shared().alerts().front().request.messageText,
              QStringLiteral("Unable to Print"));
}

TEST_F(PrintPathTest, OnePageModeGivesEveryIdeaSpaceOnePage)
{
    const auto a = ideaSpace(QStringLiteral("A"), nullptr);
    const auto b = ideaSpace(QStringLiteral("B"), nullptr);
    const auto c = ideaSpace(QStringLiteral("C"), nullptr);
    // Far larger than the page, whereas A and C stay empty; all three must still get exactly one
    // page.
    addShape(b, QRectF(0, 0, 3000, 3000));
    output::IdeaSpacePrintView view(QRectF(0, 0, 540, 720));
    view.setAssets({assetOf(a), assetOf(b), assetOf(c)});
    qint64 first = 0;
    qint64 count = 0;
    ASSERT_TRUE(view.knowsPageRange(&first, &count));
    // Page numbers start at 1, but the ranges below hold an index from 0 and a count, so the
    // second idea space is {1, 1}.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(count, 3);
    const QList<TXPageIndexRange> expected{{0, 1}, {1, 1}, {2, 1}};
    EXPECT_EQ(view.pageIndexRanges(), expected);
    for (const TXAssetPointer& asset : view.assets())
        EXPECT_EQ(view.ideaspaceUUIDToRects().value(asset->uuid()), QList<QRectF>{QRectF(0, 0, 540, 720)});
    // Asking for a page also selects its idea space: page 2 makes B the current one. Pages 0 and 9
    // are outside 1 to 3; they return a page rectangle too but leave B selected, so the order of
    // these calls matters.
    EXPECT_EQ(view.rectForPage(2), QRectF(0, 0, 540, 720));
    EXPECT_EQ(view.currentAsset(), assetOf(b));
    EXPECT_EQ(view.rectForPage(0), QRectF(0, 0, 540, 720));
    EXPECT_EQ(view.rectForPage(9), QRectF(0, 0, 540, 720));
    EXPECT_EQ(view.currentAsset(), assetOf(b)) << "a page outside the job changes nothing";
    EXPECT_EQ(view.activePermissibleRestriction(), 1) << "without a job it prints";
}

TEST_F(PrintPathTest, MarginsKeepTheSidesNotGivenAndAreStoredInTheProject)
{
    // A negative side means "keep", so this call changes nothing and the next one changes only the
    // top.
    document->setMarginTopLeftBottomRight(-1.0, -1.0, -1.0, -1.0);
    document->setMarginTopLeftBottomRight(50, -1.0, -1.0, -1.0);
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
    document->marginTopLeftBottomRight(&top, &left, &bottom, &right);
    EXPECT_EQ(top, 50);
    EXPECT_EQ(left, 36);
    EXPECT_EQ(bottom, 36);
    EXPECT_EQ(right, 36);
    // The stored text puts left before top, hence 36 and then 50 in the first pair.
    EXPECT_EQ(project->attributeForKey(QStringLiteral("Margins")).toString(), QStringLiteral("{{36, 50}, {36, 36}}"));
    EXPECT_EQ(document->printInfo().topMargin, 50);
    EXPECT_TRUE(project->attributeForKey(QStringLiteral("PrintInfo")).isValid());

    // Smallest margins come from what the printer reaches.
    platform::PrintInfo wide = document->printInfo();
    // The area counts from the lower left of the paper. It reaches from -5 to 695 on a width of
    // 612, so both side margins would be negative and are raised to 0. Its height ends at 770,
    // which leaves 22 at the top, and this replaces the 50 set earlier.
    wide.imageablePageBounds = QRectF(-5, 10, 700, 760);
    document->setPrintInfo(wide);
    document->setUseSmallestMargins(true);
    document->marginTopLeftBottomRight(&top, &left, &bottom, &right);
    EXPECT_EQ(left, 0) << "an area wider than the paper leaves no side margin";
    EXPECT_EQ(right, 0);
    EXPECT_EQ(bottom, 10);
    EXPECT_EQ(top, 792 - 10 - 760);
}
