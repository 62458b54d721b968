/*
 * Drives the inspector's PDF module with simulated clicks, key presses and notifications, and
 * checks the outcome in real PDF files written for each test. A typical test makes a file and a
 * figure with addPDFFigure(), hands the figure to canvas and inspector with select(), then opens
 * its live view with startAnnotating(). Markup is held in that view until paging, stopping or a
 * save writes it, so the tests compare two things: the modified state in memory and what
 * markupTypesInFile() finds on disk. Figures and the page field count pages from 1, while
 * PDFDocumentView counts from 0. UI actions are mostly followed by settle() before anything is
 * checked.
 */
#include "inspector/FigurePopoverFixture.h"

#include "support/AlertResponder.h"

#include "canvas/viewing/LiveViewers.h"
#include "controls/text/CurrentEvent.h"
#include "inspector/viewers/FigurePDFViewInspectorController.h"
#include "controls/lists/HVOutlineView.h"
#include "organizer/OrganizerController.h"
#include "platform/NotificationCenter.h"
#include "project/ContentController.h"
#include "project/DocumentPaneSaving.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "project/OrganizerFileContentController.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/render/TXPDFDocuments.h"
#include "tavlocore/render/TXPDFPageCache.h"
#include "tavlocore/view/TXBaseDrawingView.h"
#include "viewers/PDFDocumentView.h"

#include <poppler-annotation.h>
#include <poppler-qt6.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tavlo::journeys {

namespace {

using inspector::FigurePDFViewInspectorController;
using tavlo::test::AlertResponder;
using tavlocore::TXAssetFigure;
using tavlocore::TXFigureList;
using viewers::PDFDocumentView;
using viewers::PDFMarkupButton;

// Drawn first on each page, so its characters start at text offset 0. selectRange(page, 0,
// kFirstLine.size()) therefore covers exactly this line, 14 characters, and the text and the
// selections stay in step if the string changes.
const QString kFirstLine = QStringLiteral("Marked up text");

// A PDF of `pages` pages, each with two lines of text.
bool writeTextPDF(const QString& path, int pages)
{
    // At 72 dots per inch one painter unit is one point, so the drawing coordinates below are
    // points on the 300 by 200 page. Resolution, size and margins have to be set before begin(),
    // which opens the first page with them.
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QSizeF(300, 200), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    QFont font = painter.font();
    font.setPixelSize(14);
    painter.setFont(font);
    for (int page = 1; page <= pages; ++page) {
        // begin() has already opened page 1, so a new page is started only from the second on.
        // Three pages take two newPage() calls; calling it on the first pass would leave a blank
        // page in front.
        if (page > 1)
            writer.newPage();
        painter.drawText(QPointF(20, 40), kFirstLine);
        painter.drawText(QPointF(20, 80), QStringLiteral("Page %1 second line").arg(page));
    }
    // Ending the painter is what completes the PDF, so its result tells the caller whether the
    // file was finished.
    return painter.end();
}

// The highlight annotations' types (Poppler's HighlightType) on every page
// of the file, as a reader finds them.
QList<int> markupTypesInFile(const QString& path)
{
    // Loads the file afresh on each call, so markup that still lives only in a viewer doesn't show
    // up here.
    QList<int> types;
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
    // A file that can't be loaded gives -1, which no highlight type uses. An empty list would look
    // the same as a readable file without markup, and a check for no markup would pass on a
    // missing file.
    if (!document)
        return {-1};
    for (int index = 0; index < document->numPages(); ++index) {
        std::unique_ptr<Poppler::Page> page = document->page(index);
        // Poppler files highlight, underline, squiggly and strike-out under the one subtype
        // AHighlight and tells them apart by highlightType(). The subtype test has to come first,
        // because it is what makes the static_cast valid.
        for (const auto& annotation : page->annotations())
            if (annotation->subType() == Poppler::Annotation::AHighlight)
                types << int(static_cast<Poppler::HighlightAnnotation*>(annotation.get())->highlightType());
    }
    return types;
}

// Gives an empty array when the file can't be opened, the same as for an empty file. The embedded
// figure test therefore asserts that its reference bytes aren't empty before it compares with
// them.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Adds PDF figures and the PDF module's controls to the popover fixture. Helpers that use ASSERT
// return void, as GoogleTest requires, and a failed ASSERT leaves only the helper, not the test
// that called it.
class FigurePDFViewInspectorTest : public FigurePopoverFixture {
protected:
    void SetUp() override
    {
        FigurePopoverFixture::SetUp();
        launchWithProject();
    }

    void TearDown() override
    {
        // The order matters: viewers stop first, since stopping can still write markup to their
        // files, then settle() runs, then the shared documents are closed, and the base fixture
        // goes last. The view is tested for null because TearDown also runs after a SetUp that
        // failed part-way.
        if (view)
            view->stopViewingAllFigures();
        settle();
        tavlocore::TXPDFDocuments::shared().closeAll();
        FigurePopoverFixture::TearDown();
    }

    // A figure showing page `shown` of a new PDF, linked or embedded.
    std::shared_ptr<TXAssetFigure> addPDFFigure(int pages, int shown, bool linked,
                                                const QRectF& frame = QRectF(80, 60, 300, 200),
                                                QString* filePath = nullptr)
    {
        // Each file is called Document.pdf, so each gets a folder of its own: Linked1, Linked2 and
        // so on. A test can then rename one folder to make writes to that file fail without
        // disturbing another figure's file.
        const QString subfolder = folder.filePath(QStringLiteral("Linked%1").arg(++m_files));
        QDir().mkpath(subfolder);
        const QString path = subfolder + QStringLiteral("/Document.pdf");
        EXPECT_TRUE(writeTextPDF(path, pages));
        if (filePath)
            *filePath = path;
        tavlocore::TXAssetPointer asset;
        quietly([&] {
            // A linked figure passes 1 and keeps using the file at path; an embedded one passes 0
            // and gets a file of its own in the project.
            asset = controller->project()->assetLibrary()->addAssetFromPathFileTransferOperation(path, linked ? 1 : 0);
        });
        // EXPECT rather than ASSERT, because this helper returns a value and a fatal assertion
        // needs a void function. Execution goes on after a failure, which is why the next step
        // copes with a null asset.
        EXPECT_TRUE(asset);
        auto figure = TXAssetFigure::create();
        quietly([&] { figure->setAssetUUID(asset ? asset->uuid() : QString()); });
        add(figure, frame);
        // Preview mode and page are set once the figure has its asset and is on the canvas. The
        // page counts from 1, so shown = 2 comes up as page index 1 in the live view.
        quietly([&] {
            figure->setDisplayingAs(tavlocore::kTXDisplayingAsPreview);
            figure->setDisplayPage(shown);
        });
        EXPECT_TRUE(figure->isPDFDocumentDrawingPreview());
        return figure;
    }

    // Canvas and inspector are each told of the selection. The canvas needs it for key presses
    // such as Alt+Page Down, the inspector for choosing its modules.
    void select(const TXFigureList& figures)
    {
        view->addFiguresAsOnlySelection(figures);
        inspect(figures);
    }

    // Null when the bar has no controller of that name or it has another type, so callers assert
    // on the result before using it.
    FigurePDFViewInspectorController* pdfModule() const
    {
        return qobject_cast<FigurePDFViewInspectorController*>(
            bar()->moduleControllerWithName(QStringLiteral("FigurePDFViewInspectorController")));
    }

    // isHidden() reports whether this view itself was hidden, whereas isVisible() would also
    // depend on its parent widgets being on screen. A missing module or one whose view isn't
    // loaded counts as not shown.
    bool moduleShown() const
    {
        FigurePDFViewInspectorController* module = pdfModule();
        return module && module->isViewLoaded() && !module->view()->isHidden();
    }

    // Start Annotating: the figure's live PDF view.
    PDFDocumentView* startAnnotating(FigurePDFViewInspectorController* module,
                                     const std::shared_ptr<TXAssetFigure>& figure)
    {
        // The button is a toggle: the same click on a figure already being viewed stops the
        // viewer. Call this only for a figure that isn't viewed yet, and assert on the result.
        QTest::mouseClick(module->viewerActivateButton(), Qt::LeftButton);
        settle();
        return canvas::LivePDFViewer::pdfViewOf(view->viewerForFigure(figure));
    }

    static void click(QToolButton* button)
    {
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // A click on a segment, with the modifiers held.
    void clickSegment(FigurePDFViewInspectorController* module, int segment, Qt::KeyboardModifiers held = {})
    {
        controls::SegmentedControl* segments = module->viewerPreviousNextControl();
        // The modifiers are supplied twice, as the current event's state and in the mouse event
        // itself. The scope object lives to the end of the function, so they stay held through the
        // click and settle().
        const controls::CurrentEventModifiersScope scope(held);
        // The segment's button is found by position, as the child widget under the centre of the
        // segment's rectangle. childAt() gives null if nothing lies there, hence the assertion.
        QWidget* button = segments->childAt(segments->rectForSegment(segment).center());
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton, held);
        settle();
    }

    // Number of PDFs made so far. GoogleTest builds a new fixture object for each test, so
    // numbering restarts at 1 every time.
    int m_files = 0;
};

} // namespace

// What counts is the number of PDF figures in the selection, not its size. A shape beside one PDF
// filters down to 1 object and the module shows; two PDFs filter to 2 and it stays hidden.
TEST_F(FigurePDFViewInspectorTest, OnlyOnePDFFigureShowsTheModule)
{
    const auto pdf = addPDFFigure(3, 1, true);
    const auto other = addPDFFigure(2, 1, true, QRectF(420, 60, 300, 200));
    const auto shape = addShape(QRectF(80, 320, 80, 60));
    struct Case {
        const char* name;
        TXFigureList selection;
        bool shown;
        int filtered;
    };
    const Case cases[] = {
        {"one PDF figure", {pdf}, true, 1},
        {"two PDF figures", {pdf, other}, false, 2},
        {"a shape", {shape}, false, 0},
        {"a shape beside a PDF figure", {shape, pdf}, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        select(c.selection);
        // Looked up again for each case, after the selection has changed, rather than kept from
        // the case before.
        FigurePDFViewInspectorController* module = pdfModule();
        ASSERT_TRUE(module);
        EXPECT_EQ(moduleShown(), c.shown);
        EXPECT_EQ(module->filteredObjects().size(), c.filtered);
    }
    EXPECT_EQ(pdfModule()->title(), QStringLiteral("PDFView"));
}

// Follows one figure through not viewed, viewed without a selection, viewed with text selected,
// paged from inside the viewer, and stopped. The steps build on each other, so their order can't
// be changed freely.
TEST_F(FigurePDFViewInspectorTest, ControlsFollowThePageAndWhetherTheFigureIsViewed)
{
    const auto figure = addPDFFigure(4, 2, true);
    select({figure});
    FigurePDFViewInspectorController* module = pdfModule();
    ASSERT_TRUE(module && moduleShown());
    controls::SegmentedControl* segments = module->viewerPreviousNextControl();
    EXPECT_EQ(module->viewerPageField()->text(), QStringLiteral("2"));
    // Segment 0 is previous and segment 1 is next. Page 2 of 4 has a neighbour on both sides, so
    // both are enabled.
    EXPECT_TRUE(segments->isEnabledForSegment(0));
    EXPECT_TRUE(segments->isEnabledForSegment(1));
    EXPECT_EQ(segments->toolTipForSegment(0), QStringLiteral("Go to previous page (Alt+Page Up)"));
    EXPECT_EQ(segments->toolTipForSegment(1), QStringLiteral("Go to next page (Alt+Page Down)"));
    EXPECT_TRUE(module->viewerActivateButton()->isVisible());
    EXPECT_EQ(module->viewerActivateButton()->text(), QStringLiteral("Start Annotating"));
    EXPECT_EQ(module->viewerActivateButton()->palette().color(QPalette::Active, QPalette::ButtonText),
              QColor(6, 141, 16));
    // The eight markup buttons have the values 0 to 7, which lets a loop cast its index to
    // PDFMarkupButton. The streamed index names the button that failed.
    for (int index = 0; index < 8; ++index)
        EXPECT_FALSE(module->markupButton(PDFMarkupButton(index))->isEnabled()) << index;

    PDFDocumentView* pdf = startAnnotating(module, figure);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(module->viewer(), pdf);
    // The viewer opens on the page the figure was showing: display page 2 is index 1.
    EXPECT_EQ(pdf->currentPageIndex(), 1);
    EXPECT_EQ(module->viewerActivateButton()->text(), QStringLiteral("Stop Annotating"));
    EXPECT_EQ(module->viewerActivateButton()->palette().color(QPalette::Active, QPalette::ButtonText),
              QColor(200, 0, 0));
    // Nothing selected in the viewer: nothing to mark up.
    for (int index = 0; index < 8; ++index)
        EXPECT_FALSE(module->markupButton(PDFMarkupButton(index))->isEnabled()) << index;
    // Selects on index 1, the page on view. Having a selection is what turns the buttons on.
    pdf->selectRange(1, 0, kFirstLine.size());
    settle();
    for (int index = 0; index < 8; ++index)
        EXPECT_TRUE(module->markupButton(PDFMarkupButton(index))->isEnabled()) << index;

    // The viewer's own paging moves the figure's page with it.
    pdf->goToPage(3);
    settle();
    // goToPage(3) is the fourth page, so field and figure both say 4. That is the last of 4 pages,
    // and next goes off.
    EXPECT_EQ(module->viewerPageField()->text(), QStringLiteral("4"));
    EXPECT_EQ(figure->displayPage(), 4);
    EXPECT_FALSE(segments->isEnabledForSegment(1));

    QTest::mouseClick(module->viewerActivateButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(view->viewerForFigure(figure), nullptr);
    EXPECT_EQ(module->viewerActivateButton()->text(), QStringLiteral("Start Annotating"));
}

TEST_F(FigurePDFViewInspectorTest, PagingWithTheSegmentsAndTheField)
{
    struct Case {
        const char* name;
        int pages;
        int shown;
        int segment;
        Qt::KeyboardModifiers held;
        int expected;
    };
    // Pages count from 1 here. From page 3 of 10, next gives 4 and Ctrl with next gives 10; Alt
    // must be ignored, so it gives 4 as well.
    const Case cases[] = {
        {"next", 10, 3, 1, {}, 4},
        {"previous", 10, 3, 0, {}, 2},
        {"Ctrl with next goes to the last page", 10, 3, 1, Qt::ControlModifier, 10},
        {"Ctrl with previous goes to the first page", 10, 7, 0, Qt::ControlModifier, 1},
        {"Alt alone is no jump", 10, 3, 1, Qt::AltModifier, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString path;
        const auto figure = addPDFFigure(c.pages, c.shown, true, QRectF(80, 60, 300, 200), &path);
        const QByteArray before = contentsOf(path);
        // The time is kept along with the bytes, because rewriting the file with identical
        // contents would pass the comparison of bytes alone.
        const QDateTime modified = QFileInfo(path).lastModified();
        select({figure});
        FigurePDFViewInspectorController* module = pdfModule();
        ASSERT_TRUE(module && moduleShown());
        clickSegment(module, c.segment, c.held);
        EXPECT_EQ(figure->displayPage(), c.expected);
        EXPECT_EQ(module->viewerPageField()->text(), QString::number(c.expected));
        // Not viewed: nothing is written.
        EXPECT_EQ(contentsOf(path), before);
        EXPECT_EQ(QFileInfo(path).lastModified(), modified);
        // Every case puts its figure in the same frame, so the old one is taken off before the
        // next is added.
        quietly([&] { view->activeLayer()->removeFigure(figure); });
    }

    // One page: nowhere to go.
    const auto single = addPDFFigure(1, 1, true);
    select({single});
    EXPECT_FALSE(pdfModule()->viewerPreviousNextControl()->isEnabledForSegment(0));
    EXPECT_FALSE(pdfModule()->viewerPreviousNextControl()->isEnabledForSegment(1));

    // The field: above the count is the last page, below 1 is refused.
    const auto figure = addPDFFigure(5, 2, true, QRectF(420, 60, 300, 200));
    select({figure});
    FigurePDFViewInspectorController* module = pdfModule();
    controls::HVTextField* field = module->viewerPageField();
    // The rows run in order on one figure and each starts from the page the last one left. "9"
    // goes to page 5 of 5, and "0" and "x" expect 5 only because they are refused while page 5 is
    // showing. Moving a row changes what the rows after it should expect.
    const struct {
        const char* typed;
        int page;
        const char* shown;
    } typing[] = {{"4", 4, "4"}, {"9", 5, "5"}, {"0", 5, "5"}, {"x", 5, "5"}, {"1", 1, "1"}};
    for (const auto& t : typing) {
        SCOPED_TRACE(t.typed);
        field->setFocus();
        // Select all and Backspace empty the field first, otherwise the typed text would be added
        // to the number already there. Return commits the entry.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QString::fromLatin1(t.typed));
        QTest::keyClick(field, Qt::Key_Return);
        settle();
        EXPECT_EQ(figure->displayPage(), t.page);
        EXPECT_EQ(field->text(), QString::fromLatin1(t.shown));
    }
}

// The notification's object says which figure is meant, and the module acts on it only if that is
// the figure it inspects. The page is checked straight after each post, so the module has to react
// before the post returns.
TEST_F(FigurePDFViewInspectorTest, PageUpAndPageDownPageTheInspectedFigureOnly)
{
    const auto figure = addPDFFigure(5, 3, true);
    const auto other = addPDFFigure(5, 3, true, QRectF(420, 60, 300, 200));
    select({figure});
    platform::NotificationCenter& centre = platform::NotificationCenter::defaultCenter();
    centre.postNotificationName(QStringLiteral("PageDown"), static_cast<tavlocore::TXBaseFigure*>(figure.get()));
    EXPECT_EQ(figure->displayPage(), 4);
    // From page 4, two posts go back through 3 to 2.
    centre.postNotificationName(QStringLiteral("PageUp"), static_cast<tavlocore::TXBaseFigure*>(figure.get()));
    centre.postNotificationName(QStringLiteral("PageUp"), static_cast<tavlocore::TXBaseFigure*>(figure.get()));
    EXPECT_EQ(figure->displayPage(), 2);
    // This figure is on the canvas but not inspected, so it stays on 3 and the inspected one on 2.
    centre.postNotificationName(QStringLiteral("PageDown"), static_cast<tavlocore::TXBaseFigure*>(other.get()));
    EXPECT_EQ(other->displayPage(), 3);
    EXPECT_EQ(figure->displayPage(), 2);

    // The canvas posts them for Alt+Page Down on the selected figure, live too.
    PDFDocumentView* pdf = startAnnotating(pdfModule(), figure);
    ASSERT_TRUE(pdf);
    // Focus goes to the canvas, not the PDF view, so the key press takes the canvas's route. The
    // figure was left on page 2, index 1, so one step ends at index 2, page 3.
    view->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(view, Qt::Key_PageDown, Qt::AltModifier);
    settle();
    EXPECT_EQ(pdf->currentPageIndex(), 2);
    EXPECT_EQ(figure->displayPage(), 3);
}

// Follows markup from memory to disk: made, refused by a failed write, written at the next paging,
// then added to and written on stopping. The modified flag has to outlive the failure, or the
// highlight would be lost.
TEST_F(FigurePDFViewInspectorTest, MarkupOfALinkedFigureIsWrittenAtPagingAndARefusedWriteAgainLater)
{
    QString path;
    const auto figure = addPDFFigure(3, 1, true, QRectF(80, 60, 300, 200), &path);
    select({figure});
    FigurePDFViewInspectorController* module = pdfModule();
    PDFDocumentView* pdf = startAnnotating(module, figure);
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->filePath(), path);

    int modifiedPosts = 0;
    // Only the address of this variable is used, as a token to remove the observer by. The
    // callback refers to the local counter, so the observer must be removed before the test
    // returns.
    const char observer = 0;
    platform::NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("PDFViewModified"), pdf,
                                                              [&](const platform::Notification&) { ++modifiedPosts; });
    pdf->selectRange(0, 0, kFirstLine.size());
    settle();
    click(module->markupButton(PDFMarkupButton::YellowHighlight));
    EXPECT_EQ(modifiedPosts, 1);
    EXPECT_TRUE(module->isDocumentModified(pdf));
    // The highlight exists in the view, but the file still has none until something triggers the
    // write.
    EXPECT_EQ(markupTypesInFile(path), QList<int>());

    // The folder gone, the write is refused: shown, and kept for later.
    const QString away = QFileInfo(path).absolutePath() + QStringLiteral("Away");
    ASSERT_TRUE(QDir().rename(QFileInfo(path).absolutePath(), away));
    AlertResponder& responder = AlertResponder::shared();
    const qsizetype alertsBefore = responder.alerts().size();
    // The answer is queued before the click, because the alert comes up while that click is being
    // handled.
    responder.queueAlertAnswer(1000);
    clickSegment(module, 1);
    ASSERT_EQ(responder.alerts().size(), alertsBefore + 1);
    EXPECT_EQ(responder.alerts().last().request.messageText, QStringLiteral("PDF Save Error"));
    EXPECT_EQ(responder.alerts().last().request.informativeText,
              QStringLiteral("Sorry, we're unable to save changes to this PDF file."));
    EXPECT_EQ(responder.alerts().last().request.buttonTitles(), QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(module->isDocumentModified(pdf));
    // The refused write doesn't hold back the paging: the view moves on to index 1 with its markup
    // still pending.
    EXPECT_EQ(pdf->currentPageIndex(), 1);

    // Back in place, the next paging writes it.
    ASSERT_TRUE(QDir().rename(away, QFileInfo(path).absolutePath()));
    // Going back to the first page is the next paging, and it writes the highlight kept from
    // before. The alert count stays at one more than at the start, so this write raised none.
    clickSegment(module, 0);
    EXPECT_EQ(responder.alerts().size(), alertsBefore + 1);
    EXPECT_FALSE(module->isDocumentModified(pdf));
    EXPECT_EQ(markupTypesInFile(path), QList<int>{Poppler::HighlightAnnotation::Highlight});
    EXPECT_EQ(pdf->currentPageIndex(), 0);

    // Paging again writes nothing more; a strike-out is written when
    // annotating stops.
    pdf->selectRange(0, 0, kFirstLine.size());
    settle();
    click(module->markupButton(PDFMarkupButton::StrikeOut));
    EXPECT_EQ(modifiedPosts, 2);
    QTest::mouseClick(module->viewerActivateButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(view->viewerForFigure(figure), nullptr);
    // The order of annotations in the file isn't part of the expectation, so the types are sorted
    // before comparing. Highlight has a lower value than StrikeOut and comes first.
    QList<int> types = markupTypesInFile(path);
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (QList<int>{Poppler::HighlightAnnotation::Highlight, Poppler::HighlightAnnotation::StrikeOut}));
    platform::NotificationCenter::defaultCenter().removeObserver(&observer);
}

// An embedded figure has three files to keep apart: the one it was added from, the project's
// stored copy, and the copy being marked up.
TEST_F(FigurePDFViewInspectorTest, AnEmbeddedFigureIsMarkedUpInACopyAndStagedIntoTheProject)
{
    QString original;
    const auto figure = addPDFFigure(2, 1, false, QRectF(80, 60, 300, 200), &original);
    const auto asset = figure->asset();
    ASSERT_TRUE(asset && !asset->isFileAnAlias());
    const QString storedAt = asset->fileURL();
    // Read before annotating starts. The stored file has the same bytes as the one it was added
    // from, so these also serve to check the original afterwards.
    const QByteArray stored = contentsOf(storedAt);
    ASSERT_FALSE(stored.isEmpty());
    select({figure});
    FigurePDFViewInspectorController* module = pdfModule();
    PDFDocumentView* pdf = startAnnotating(module, figure);
    ASSERT_TRUE(pdf);
    // The viewer marks up a copy, never the project's own file.
    EXPECT_NE(pdf->filePath(), storedAt);
    pdf->selectRange(0, 0, kFirstLine.size());
    settle();
    click(module->markupButton(PDFMarkupButton::GreenHighlight));
    QTest::mouseClick(module->viewerActivateButton(), Qt::LeftButton);
    settle();
    // Staged anew for the package's next save; the file added stays as it was.
    EXPECT_EQ(contentsOf(original), stored);
    // Asked for again, because writing the markup points the asset at a different file. The path
    // held in storedAt no longer leads to the current one.
    const QString staged = asset->fileURL();
    EXPECT_NE(staged, storedAt);
    EXPECT_EQ(markupTypesInFile(staged), QList<int>{Poppler::HighlightAnnotation::Highlight});
    EXPECT_EQ(figure->numberOfPages(), 2);
}

// Read-only has to stop markup at two levels, the buttons and the action behind them, so the
// action is also called directly with a disabled button.
TEST_F(FigurePDFViewInspectorTest, AReadOnlyProjectDisablesTheMarkupButtons)
{
    const auto figure = addPDFFigure(2, 1, true);
    select({figure});
    FigurePDFViewInspectorController* module = pdfModule();
    PDFDocumentView* pdf = startAnnotating(module, figure);
    ASSERT_TRUE(pdf);
    pdf->selectRange(0, 0, kFirstLine.size());
    settle();
    // Proves the selection had enabled the button, so the disabling below comes from the read-only
    // state and not from a missing selection.
    EXPECT_TRUE(module->markupButton(PDFMarkupButton::YellowHighlight)->isEnabled());
    controller->project()->setReadOnly(true);
    // The test refreshes the module itself after changing the project's state, so the buttons are
    // worked out anew before they are checked.
    module->refresh();
    for (int index = 0; index < 8; ++index)
        EXPECT_FALSE(module->markupButton(PDFMarkupButton(index))->isEnabled()) << index;
    // Nor does the action mark anything up.
    module->markupAnnotation(module->markupButton(PDFMarkupButton::YellowHighlight));
    EXPECT_FALSE(pdf->isDirty());
    EXPECT_FALSE(module->isDocumentModified(pdf));
    // Put back before TearDown, which stops the viewer that is still open.
    controller->project()->setReadOnly(false);
}

TEST_F(FigurePDFViewInspectorTest, ThePageCacheForgetsAWrittenFile)
{
    QString path;
    addPDFFigure(2, 1, true, QRectF(80, 60, 300, 200), &path);
    tavlocore::TXPDFPageCache& cache = tavlocore::TXPDFPageCache::shared();
    // The cache is shared by the whole process. Emptying it first means totalBytes() counts just
    // the one page rendered next, so the total can be expected to return to exactly 0.
    cache.clear();
    ASSERT_FALSE(cache.pageImage(path, 1, 100, true).image.isNull());
    const qsizetype held = cache.totalBytes();
    EXPECT_GT(held, 0);
    // Removal goes by path: a file that isn't in the cache must leave the total as it was.
    cache.removePagesOfFile(folder.filePath(QStringLiteral("Other.pdf")));
    EXPECT_EQ(cache.totalBytes(), held);
    cache.removePagesOfFile(path);
    EXPECT_EQ(cache.totalBytes(), 0);
}

// Here the module works on a PDF pane instead of a figure. Page controls and markup buttons behave
// alike, but the pane decides when to write, so paging must leave the file alone and save() must
// write it.
TEST_F(FigurePDFViewInspectorTest, AnOrganizerPDFPaneTakesTheSameMarkupAndKeepsItsOwnWriting)
{
    const QString pdfPath = folder.filePath(QStringLiteral("Reading.pdf"));
    ASSERT_TRUE(writeTextPDF(pdfPath, 3));
    const QString location = folder.filePath(QStringLiteral("Files.tavlo"));
    tavlocore::TXAssetPointer document;
    // The package is built and finished before a window opens it. An ASSERT inside the lambda
    // leaves only the lambda, so the outer one checks the result as a whole.
    ASSERT_TRUE(makeProjectPackage(location, [&](tavlocore::TXProject& project) {
        document = project.assetLibrary()->addAssetFromPathFileTransferOperation(
            pdfPath, tavlocore::kTXFileTransferOperationCopy);
        ASSERT_TRUE(document);
        document->setType(tavlocore::kTXAssetTypeOrganizerDocument);
        project.organizerItemManager()->insertChildOrganizerAssetOfParentAssetAtIndex(document, nullptr, -1);
    }));
    project::ProjectController* window = openProjectWindow(location);
    ASSERT_TRUE(window);
    organizer::OrganizerController* organizer = window->organizer();
    // The window has loaded a project of its own, so the asset is looked up there again; the
    // pointer in document belongs to the project the package was built from. The package holds a
    // single organizer document, so the loop finds that one.
    tavlocore::TXAssetPointer shown;
    for (const auto& asset : window->project()->assetLibrary()->assets())
        if (asset->isTypeOfOrganizerDocument())
            shown = asset;
    ASSERT_TRUE(shown);
    controls::HVOutlineView* items = organizer->organizerOutlineView();
    // An item that isn't in the outline gives a negative row, caught below before it is used for
    // selecting.
    const int row = items->rowForItem(organizer->organizerNodeForAsset(shown));
    ASSERT_GE(row, 0);
    items->setFocus();
    items->selectRowIndexesByExtendingSelection({row}, false);
    // The pane appears as a result of the selection, so time is advanced and events are settled
    // before it is looked for.
    advance(0.5);
    settle();
    auto* pane = qobject_cast<project::OrganizerFileContentController*>(
        window->contentController()->primarySubContentController());
    ASSERT_TRUE(pane && pane->pdfView());
    PDFDocumentView* pdf = pane->pdfView();

    auto* paneBar = qobject_cast<inspector::InspectorController*>(window->inspectorController());
    ASSERT_TRUE(paneBar);
    // The pane's own objects are given to the inspector directly, in place of a canvas selection.
    paneBar->refreshWithSelectedObjectsWorker(pane->inspectableObjects());
    auto* module = qobject_cast<FigurePDFViewInspectorController*>(
        paneBar->moduleControllerWithName(QStringLiteral("FigurePDFViewInspectorController")));
    ASSERT_TRUE(module && module->isViewLoaded());
    EXPECT_FALSE(module->view()->isHidden());
    // The module uses the pane's view as its viewer and has no figure. There is nothing to start
    // or stop, so that button is hidden, and the tooltips leave out the Alt shortcuts shown for
    // figures.
    EXPECT_EQ(module->viewer(), pdf);
    EXPECT_EQ(module->inspectedFigure(), nullptr);
    EXPECT_FALSE(module->viewerActivateButton()->isVisible());
    EXPECT_EQ(module->viewerPreviousNextControl()->toolTipForSegment(0), QStringLiteral("Go to previous page"));
    EXPECT_EQ(module->viewerPreviousNextControl()->toolTipForSegment(1), QStringLiteral("Go to next page"));

    int modifiedPosts = 0;
    const char observer = 0;
    platform::NotificationCenter::defaultCenter().addObserver(&observer, QStringLiteral("PDFViewModified"), pdf,
                                                              [&](const platform::Notification&) { ++modifiedPosts; });
    pdf->selectRange(0, 0, kFirstLine.size());
    settle();
    ASSERT_TRUE(module->markupButton(PDFMarkupButton::PinkHighlight)->isEnabled());
    click(module->markupButton(PDFMarkupButton::PinkHighlight));
    EXPECT_EQ(modifiedPosts, 1);
    EXPECT_TRUE(pane->isEdited());

    // Paging leaves the writing to the pane.
    const QString before = shown->fileURL();
    const QByteArray contents = contentsOf(before);
    clickSegment(module, 1);
    EXPECT_EQ(pdf->currentPageIndex(), 1);
    EXPECT_EQ(module->viewerPageField()->text(), QStringLiteral("2"));
    EXPECT_EQ(shown->fileURL(), before);
    EXPECT_EQ(contentsOf(before), contents);
    EXPECT_TRUE(pane->isEdited());

    ASSERT_TRUE(pane->save());
    EXPECT_FALSE(pane->isEdited());
    // The location is asked for again after saving rather than taken from the earlier variable.
    EXPECT_EQ(markupTypesInFile(shown->fileURL()), QList<int>{Poppler::HighlightAnnotation::Highlight});
    platform::NotificationCenter::defaultCenter().removeObserver(&observer);
}

// Markup made on a viewed figure reaches its file with the project save; a
// refused write fails the save, names the file and keeps the markup to write.
TEST_F(FigurePDFViewInspectorTest, TheProjectSaveWritesTheMarkupOfViewedPDFFigures)
{
    // Linked and embedded figures share the steps, but end up in different places: the linked file
    // is written where it is, the embedded one inside the project package.
    for (const bool linked : {true, false}) {
        SCOPED_TRACE(linked ? "linked" : "embedded");
        QString path;
        const auto figure = addPDFFigure(2, 1, linked, QRectF(80, 60, 300, 200), &path);
        select({figure});
        PDFDocumentView* pdf = startAnnotating(pdfModule(), figure);
        ASSERT_TRUE(pdf);
        pdf->selectRange(0, 0, kFirstLine.size());
        // Marks up through the view itself, without the module's button. The document must still
        // learn that it has something to save.
        ASSERT_TRUE(pdf->markUpSelection(PDFDocumentView::Markup::Highlight, QColor(Qt::yellow)));
        project::ProjectDocument* document = controller->projectDocument();
        ASSERT_TRUE(document);
        EXPECT_TRUE(document->hasUnautosavedChanges());

        // Moving the folder away makes the write to a linked file fail. The first save must return
        // false with the file named in the error, and the view must stay modified, since the
        // second save relies on that to write the same markup.
        if (linked) {
            const QString away = QFileInfo(path).absolutePath() + QStringLiteral("Away");
            ASSERT_TRUE(QDir().rename(QFileInfo(path).absolutePath(), away));
            platform::Error refused;
            EXPECT_FALSE(document->forceAutosaveNowWithErrorSuppressingAlerts(&refused, true));
            EXPECT_TRUE(refused.localizedDescription.contains(QStringLiteral("Document.pdf")))
                << refused.localizedDescription.toStdString();
            EXPECT_TRUE(project::isPDFViewModified(*pdf));
            ASSERT_TRUE(QDir().rename(away, QFileInfo(path).absolutePath()));
        }

        platform::Error error;
        ASSERT_TRUE(document->forceAutosaveNowWithErrorSuppressingAlerts(&error, true))
            << error.localizedDescription.toStdString();
        EXPECT_FALSE(project::isPDFViewModified(*pdf));
        EXPECT_EQ(markupTypesInFile(figure->asset()->fileURL()), QList<int>{Poppler::HighlightAnnotation::Highlight});
        if (linked)
            EXPECT_EQ(figure->asset()->fileURL(), path);
        else
            EXPECT_TRUE(figure->asset()->fileURL().startsWith(document->currentFilePath()));
        // The viewer is stopped before the next round adds another figure in the same frame.
        view->stopViewingAllFigures();
        settle();
    }
}

// A canvas going away writes its viewers' markup rather than dropping it.
TEST_F(FigurePDFViewInspectorTest, StoppingAViewerWritesItsMarkup)
{
    QString path;
    const auto figure = addPDFFigure(2, 1, true, QRectF(80, 60, 300, 200), &path);
    select({figure});
    PDFDocumentView* pdf = startAnnotating(pdfModule(), figure);
    ASSERT_TRUE(pdf);
    pdf->selectRange(0, 0, kFirstLine.size());
    // Nothing pages, saves or clicks the module's button after this, so the underline found in the
    // file can only come from stopping the viewer.
    ASSERT_TRUE(pdf->markUpSelection(PDFDocumentView::Markup::Underline, QColor(Qt::blue)));
    view->stopViewingAllFigures();
    settle();
    EXPECT_EQ(markupTypesInFile(path), QList<int>{Poppler::HighlightAnnotation::Underline});
}

} // namespace tavlo::journeys
