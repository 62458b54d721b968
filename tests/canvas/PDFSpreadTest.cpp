/*
 * Runs the canvas command that spreads the later pages of a PDF figure over a grid of copies, and
 * checks where each copy lands. A test selects figures, queues an answer that types into the
 * dialog, then calls singlePageSpreadPDF on the view; the answer has to be queued before the call,
 * because the dialog takes it while the command runs. Results are read back from the drawing, the
 * alert log, the undo manager and the user defaults. The alert log and the defaults are shared by
 * the whole process, so the fixture resets them around each test.
 */
#include "transfer/CopyCommandsTestFixture.h"

#include "support/PDFTestFiles.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/commands/SpreadPDFDialog.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/render/TXPDFDocuments.h"

#include "platform/Alert.h"
#include "platform/MenuItem.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <QLineEdit>
#include <QTemporaryDir>

#include <map>

#include <gtest/gtest.h>

using namespace tavlocore;
using transfertest::alerts;

namespace {

// SetUp writes this into both gap settings, so the expected positions do not depend on the
// registered defaults.
constexpr int kGap = 14;
// With kGap a grid step is 200 + 14 = 214 across and 300 + 14 = 314 down.
const QRectF kSourceBounds(40, 40, 200, 300);

// What the user types into the spread dialog; an empty optional leaves the
// field as the dialog filled it.
struct Typed {
    // The tests fill these by position. All four have the same type, so a changed order would
    // still compile and send text to the wrong field.
    std::optional<QString> columns;
    std::optional<QString> rows;
    std::optional<QString> columnsGap;
    std::optional<QString> rowsGap;
};

class PDFSpreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes the test framework skip the test body, so no test runs
        // without a place for its PDF files.
        ASSERT_TRUE(folder.isValid());
        TXPreferences::registerDefaults();
        alerts().reset();
        // Well above the 7 pages that follow page 3 of 10, so the limit stays out of play until a
        // test lowers it.
        setDefault(20, kTXPreferencesAssetFigureSpreadPDFLimit);
        setDefault(kGap, kTXPreferencesAssetFigureSpreadPDFXGap);
        setDefault(kGap, kTXPreferencesAssetFigureSpreadPDFYGap);
        // Room for the longest runs: seven copies across end at 40 + 7 * 214 + 200 = 1738, seven
        // down at 40 + 7 * 314 + 300 = 2538.
        fixture.space.quietly([&] { fixture.space.drawing->setSize(QSizeF(20000, 20000)); });
        pdf = pdfFigure(10, 3, kSourceBounds);
    }

    void TearDown() override
    {
        // A spread stores the gaps typed into its dialog, so without this one test's gaps would
        // carry over into the next.
        for (const QString& key : {kTXPreferencesAssetFigureSpreadPDFLimit, kTXPreferencesAssetFigureSpreadPDFXGap,
                                   kTXPreferencesAssetFigureSpreadPDFYGap})
            platform::UserDefaults::standardUserDefaults().removeObjectForKey(key);
        alerts().reset();
        // The fixture's members are destroyed after TearDown, so the documents are closed before
        // the temporary folder removes their files.
        TXPDFDocuments::shared().closeAll();
    }

    static void setDefault(qint64 value, const QString& key)
    {
        platform::UserDefaults::standardUserDefaults().setIntegerForKey(value, key);
    }

    // Writes a PDF whose pages are as large as the bounds, adds it as an asset and places a figure
    // showing the given page, counted from 1. The running number keeps file names apart: SetUp's
    // file is Document1.pdf, and a further call in a test writes Document2.pdf.
    std::shared_ptr<TXAssetFigure> pdfFigure(int pages, int shown, const QRectF& bounds)
    {
        const QString path = folder.filePath(QStringLiteral("Document%1.pdf").arg(++m_files));
        EXPECT_TRUE(tavlo::test::writePDFFile(path, pages, bounds.size()));
        const auto asset = fixture.space.addFileAsset(path);
        auto figure = TXAssetFigure::create();
        fixture.space.quietly([&] {
            figure->setAssetUUID(asset->uuid());
            figure->setDisplayingAs(kTXDisplayingAsPreview);
            figure->setBounds(bounds);
            // The expected cells step by the bare bounds, so the figure gets no outline width that
            // could add to them.
            figure->setPenWidth(0);
            figure->setDisplayPage(shown);
        });
        return fixture.space.add(figure);
    }

    // Answers the dialog with "Spread PDF" after typing.
    static void queueSpread(const Typed& typed)
    {
        // The text is captured by copy, because the answer runs when the dialog opens, after this
        // function has returned and the caller's temporary is gone.
        alerts().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt, [typed](QWidget* accessory) {
            const auto type = [accessory](const char* name, const std::optional<QString>& text) {
                // A field that is not found is passed over without a failure here; the mistake
                // then shows in the positions or settings the test compares.
                if (auto* field = accessory->findChild<QLineEdit*>(QLatin1String(name)); field && text)
                    field->setText(*text);
            };
            type("ColumnsRequired", typed.columns);
            type("RowsRequired", typed.rows);
            type("ColumnsGapRequired", typed.columnsGap);
            type("RowsGapRequired", typed.rowsGap);
        });
    }

    // The copies: the figures other than the ones there before, by page.
    std::map<int, QPointF> copiesByPage(const TXFigureList& before) const
    {
        // Keyed by page, so two copies of one page would collapse into a single entry. A test that
        // cares about the number of figures has to count them separately.
        std::map<int, QPointF> copies;
        for (const auto& figure : fixture.space.drawing->figures()) {
            // Figures are matched by pointer, so a copy that looks exactly like its source still
            // counts as new.
            if (std::find(before.begin(), before.end(), figure) != before.end())
                continue;
            // Other kinds of figure, such as a caption copied along with the PDF, are left out of
            // the map.
            if (const auto asset = std::dynamic_pointer_cast<TXAssetFigure>(figure); asset && asset->isPDFDocument())
                copies[asset->displayPage()] = asset->bounds().topLeft();
        }
        return copies;
    }

    canvas::IdeaSpaceView* view() const { return fixture.view(); }
    platform::UndoManager* undo() const { return fixture.space.undo(); }

    QTemporaryDir folder;
    transfertest::CanvasFixture fixture;
    std::shared_ptr<TXAssetFigure> pdf;

private:
    int m_files = 0;
};

// The cell of the grid walk, counted from the source selection's own.
QPointF cell(int column, int row, const QRectF& source = kSourceBounds, int xGap = kGap, int yGap = kGap)
{
    // Cell (0, 0) is the source itself. With the defaults, cell(2, 1) is (40 + 2 * 214, 40 + 1 *
    // 314) = (468, 354).
    return QPointF(source.x() + column * (source.width() + xGap), source.y() + row * (source.height() + yGap));
}

// One answer to the dialog and the pages expected from it, each with its top left corner; the name
// labels a failure.
struct GridCase {
    const char* name;
    Typed typed;
    std::map<int, QPointF> copies;
};

// The source takes the first cell, so a grid makes columns * rows - 1 copies, at most the 7 pages
// left. Three by two gives 5 copies, pages 4 to 8; four by four has 15 free cells but stops after
// page 10. Zero columns puts all seven in the first row, whatever the row count.
TEST_F(PDFSpreadTest, TheGridRunsAcrossThenDownUpToTheRemainingPages)
{
    const GridCase cases[] = {
        {"one column, the proposed rows",
         {},
         {{4, cell(0, 1)}, {5, cell(0, 2)}, {6, cell(0, 3)}, {7, cell(0, 4)}, {8, cell(0, 5)}, {9, cell(0, 6)},
          {10, cell(0, 7)}}},
        {"three columns, two rows",
         {QStringLiteral("3"), QStringLiteral("2")},
         {{4, cell(1, 0)}, {5, cell(2, 0)}, {6, cell(0, 1)}, {7, cell(1, 1)}, {8, cell(2, 1)}}},
        {"no column limit",
         {QStringLiteral("0"), QStringLiteral("5")},
         {{4, cell(1, 0)}, {5, cell(2, 0)}, {6, cell(3, 0)}, {7, cell(4, 0)}, {8, cell(5, 0)}, {9, cell(6, 0)},
          {10, cell(7, 0)}}},
        {"more cells than pages",
         {QStringLiteral("4"), QStringLiteral("4")},
         {{4, cell(1, 0)}, {5, cell(2, 0)}, {6, cell(3, 0)}, {7, cell(0, 1)}, {8, cell(1, 1)}, {9, cell(2, 1)},
          {10, cell(3, 1)}}},
        {"gaps of its own",
         {QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("30")},
         {{4, cell(1, 0, kSourceBounds, 5, 30)}, {5, cell(0, 1, kSourceBounds, 5, 30)},
          {6, cell(1, 1, kSourceBounds, 5, 30)}}},
    };
    for (const GridCase& c : cases) {
        // Taken anew for each case; the undo at the end of a case brings the drawing back to this
        // list.
        const TXFigureList before = fixture.space.drawing->figures();
        fixture.select({pdf});
        queueSpread(c.typed);
        view()->singlePageSpreadPDF(nullptr);
        // Zero pending answers shows that the dialog did open and took the queued one.
        EXPECT_EQ(alerts().pendingAlertAnswers(), 0) << c.name;
        EXPECT_EQ(copiesByPage(before), c.copies) << c.name;
        // The spread leaves the source on its own page; the copies start at the page after it.
        EXPECT_EQ(pdf->displayPage(), 3) << c.name;
        // One undo takes every copy away and selects the source again.
        undo()->undo();
        EXPECT_EQ(fixture.space.drawing->figures(), before) << c.name;
        EXPECT_EQ(view()->selectedFigures(), TXFigureList{pdf}) << c.name;
        // Gaps typed in a case become the settings, so they are put back before another case
        // relies on 14.
        platform::UserDefaults::standardUserDefaults().setIntegerForKey(kGap, kTXPreferencesAssetFigureSpreadPDFXGap);
        platform::UserDefaults::standardUserDefaults().setIntegerForKey(kGap, kTXPreferencesAssetFigureSpreadPDFYGap);
    }
}

TEST_F(PDFSpreadTest, TheLimitCapsTheCopiesAndGapsTypedBecomeTheSettings)
{
    // Fewer than the 7 pages left, so the limit decides the number of copies.
    setDefault(2, kTXPreferencesAssetFigureSpreadPDFLimit);
    fixture.select({pdf});
    // Columns and rows stay as proposed; the gaps alone are typed.
    queueSpread({std::nullopt, std::nullopt, QStringLiteral("6"), QStringLiteral("9")});
    view()->singlePageSpreadPDF(nullptr);
    const platform::AlertRequest& asked = alerts().alerts().last().request;
    EXPECT_TRUE(asked.informativeText.contains(QStringLiteral("up to 2 additional pages")));
    EXPECT_EQ(asked.helpAnchor, QStringLiteral("figures/#spread-pdf"));
    // The source and two copies.
    EXPECT_EQ(fixture.space.drawing->figures().size(), 3u);
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    EXPECT_EQ(defaults.integerForKey(kTXPreferencesAssetFigureSpreadPDFXGap), 6);
    EXPECT_EQ(defaults.integerForKey(kTXPreferencesAssetFigureSpreadPDFYGap), 9);
}

TEST_F(PDFSpreadTest, AFigureBesideThePDFTravelsWithEveryCopy)
{
    // The caption spans 350 to 380, ten below the PDF's lower edge at 340, so the selection is
    // taller than the PDF.
    const auto caption = fixture.addText(QStringLiteral("Caption"), QRectF(40, 350, 200, 30));
    fixture.space.quietly([&] { caption->setPenWidth(0); });
    const TXFigureList before = fixture.space.drawing->figures();
    fixture.select({pdf, caption});
    queueSpread({QStringLiteral("1"), QStringLiteral("3")});
    view()->singlePageSpreadPDF(nullptr);

    // The drawing holds just the two selected figures at this point, so their joint bounds are the
    // selection's, rounded outwards to whole units. The grid steps by this taller box, which keeps
    // a copied caption off the next PDF. The PDF sits in the box's top left corner, so its copies
    // can be compared with the cells directly.
    const QRectF selection = QRectF(TXBaseShape::realizedBoundsForShapes(before).toAlignedRect());
    EXPECT_EQ(copiesByPage(before), (std::map<int, QPointF>{{4, cell(0, 1, selection)}, {5, cell(0, 2, selection)}}));
    int captions = 0;
    // Each match adds one: the original caption and one for each of the two copies.
    for (const auto& figure : fixture.space.drawing->figures())
        captions += figure->activeText().string() == QStringLiteral("Caption");
    EXPECT_EQ(captions, 3);
}

TEST_F(PDFSpreadTest, NothingHappensWithoutOneSpreadablePDFFigure)
{
    // Shows page 1 of 4 and so has pages left; the first case is refused for holding two PDF
    // figures.
    const auto second = pdfFigure(4, 1, QRectF(400, 40, 200, 300));
    const auto onItsLastPage = pdfFigure(4, 4, QRectF(700, 40, 200, 300));
    const struct {
        const char* name;
        TXFigureList selection;
    } cases[] = {
        {"two PDF figures", {pdf, second}},
        {"the last page shown", {onItsLastPage}},
        {"nothing selected", {}},
    };
    for (const auto& c : cases) {
        const TXFigureList before = fixture.space.drawing->figures();
        fixture.select(c.selection);
        view()->singlePageSpreadPDF(nullptr);
        // The command returns silently, without a dialog or a message, even when called past its
        // disabled menu item.
        EXPECT_TRUE(alerts().alerts().isEmpty()) << c.name;
        EXPECT_EQ(fixture.space.drawing->figures(), before) << c.name;
        platform::MenuItem item(QString(), QStringLiteral("singlePageSpreadPDF:"), QString());
        EXPECT_FALSE(view()->validateMenuItem(&item)) << c.name;
    }
    // The counterpart: the lone PDF with pages left does enable the item, so the refusals above
    // come from the selections.
    fixture.select({pdf});
    platform::MenuItem item(QString(), QStringLiteral("singlePageSpreadPDF:"), QString());
    EXPECT_TRUE(view()->validateMenuItem(&item));
}

TEST_F(PDFSpreadTest, NoColumnsAndNoRowsIsToldAndCancelChangesNothing)
{
    const TXFigureList before = fixture.space.drawing->figures();
    fixture.select({pdf});
    queueSpread({QStringLiteral("0"), QStringLiteral("0")});
    // Answers the message that follows the refused values. The dialog takes the first queued
    // answer and the message the second.
    alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);
    view()->singlePageSpreadPDF(nullptr);
    // Fatal, because the next line reads the last alert and expects it to be the message.
    ASSERT_EQ(alerts().alerts().size(), 2);
    EXPECT_EQ(alerts().alerts().last().request.messageText, QStringLiteral("Invalid Spread PDF Value"));
    EXPECT_EQ(fixture.space.drawing->figures(), before);

    // The second button is Cancel.
    alerts().queueAlertAnswer(platform::AlertSecondButtonReturn);
    view()->singlePageSpreadPDF(nullptr);
    EXPECT_EQ(fixture.space.drawing->figures(), before);
    // Covers both attempts: neither the refused values nor the cancelled dialog leaves an undo
    // step.
    EXPECT_FALSE(undo()->canUndo());
}

TEST_F(PDFSpreadTest, TheDialogProposesOneColumnAndSpreadsOnlyWhileTheFieldHoldsText)
{
    fixture.select({pdf});
    // Both flags start at the opposite of what is expected, so a value that was not updated fails
    // the test.
    bool enabledWhenEmpty = true;
    bool enabledAgain = false;
    QStringList proposed;
    // Capturing by reference works because the dialog opens and closes within the
    // singlePageSpreadPDF call below.
    alerts().queueAlertAnswer(platform::AlertSecondButtonReturn, std::nullopt, [&](QWidget* accessory) {
        for (const char* name : {"ColumnsRequired", "ColumnsGapRequired", "RowsRequired", "RowsGapRequired"})
            proposed << accessory->findChild<QLineEdit*>(QLatin1String(name))->text();
    });
    view()->singlePageSpreadPDF(nullptr);
    // In the order of the names above: columns, columns gap, rows, rows gap. Eight rows are the
    // source's cell plus the 7 pages left.
    EXPECT_EQ(proposed, (QStringList{QStringLiteral("1"), QStringLiteral("14"), QStringLiteral("8"),
                                     QStringLiteral("14")}));
    EXPECT_EQ(alerts().alerts().last().request.buttonTitles(),
              (QStringList{QStringLiteral("Spread PDF"), QStringLiteral("Cancel")}));

    // The dialog itself, as the canvas builds it.
    canvas::SpreadPDFDialog dialog(20, 7, kGap, kGap);
    // The dialog is built but not run, so its button can be asked about between two edits of a
    // field.
    const int spread = dialog.spreadButtonCode();
    QLineEdit* rows = dialog.alert().accessoryView()->findChild<QLineEdit*>(QStringLiteral("RowsRequired"));
    ASSERT_TRUE(rows);
    rows->clear();
    enabledWhenEmpty = dialog.alert().isButtonEnabled(spread);
    rows->setText(QStringLiteral("2"));
    enabledAgain = dialog.alert().isButtonEnabled(spread);
    EXPECT_FALSE(enabledWhenEmpty);
    EXPECT_TRUE(enabledAgain);
}

} // namespace
