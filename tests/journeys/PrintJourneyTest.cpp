/*
 * Prints idea spaces from a real project window and reads the resulting PDF files back with
 * Poppler to check their text, title and layout. Each test starts with a package holding "Ideas",
 * "Roads" and "Rivers", and selects rows in the organizer with mouse clicks. Alerts and the print
 * panel are answered from a queue, so the answers have to be in place before the menu command is
 * chosen. One test follows a selection into two PDF files, and the other marks the idea spaces as
 * not printable and expects an error with no print panel.
 */
#include "journeys/JourneyFixture.h"
#include "journeys/OutputJourneySupport.h"

#include "controls/lists/HVOutlineView.h"
#include "organizer/OrganizerController.h"
#include "output/PrintAccessoryController.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <poppler-qt6.h>

#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

namespace tavlo::journeys {

namespace {

// Pages count from 0, and the empty rectangle asks for the text of the whole page. A page that
// does not exist gives an empty string, so a text check fails instead of crashing.
QString textOfPage(Poppler::Document& pdf, int index)
{
    std::unique_ptr<Poppler::Page> page(pdf.page(index));
    return page ? page->text(QRectF()) : QString();
}

// Where the word lies on the page, in points from the top left corner.
QRectF boxOfWord(Poppler::Document& pdf, int index, const QString& word)
{
    std::unique_ptr<Poppler::Page> page(pdf.page(index));
    if (!page)
        return {};
    // Poppler lists single words, so "Header Roads" comes as two boxes and has to be looked up by
    // one of its words. The first match is used, and a missing word gives a null rectangle.
    for (const auto& box : page->textList())
        if (box->text() == word)
            return box->boundingBox();
    return {};
}

class PrintJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        // The preferences are written before launch() so that they are already in force when the
        // application starts and the project opens.
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
        defaults().setObjectForKey(QStringLiteral("Header {{IdeaSpaceTitle}}"),
                                   tavlocore::kTXPreferencesIdeaspacePrintHeaderFormat);
        defaults().setObjectForKey(QStringLiteral("Footer {{IdeaSpaceNumber}} of {{IdeaSpaceCount}}"),
                                   tavlocore::kTXPreferencesIdeaspacePrintFooterFormat);
        const QString location = folder.filePath(QStringLiteral("Atlas.tavlo"));
        // The two are added to the "Ideas" space a new package already has, which makes "Roads"
        // the second of three and "Rivers" the third.
        ASSERT_TRUE(makeProjectPackage(location, [](tavlocore::TXProject& project) {
            addIdeaSpaceWithText(project, QStringLiteral("Roads"), QStringLiteral("Every road text"));
            addIdeaSpaceWithText(project, QStringLiteral("Rivers"), QStringLiteral("Every river text"));
        }));
        launch();
        controller = openProjectWindow(location);
        ASSERT_TRUE(controller);
    }

    void TearDown() override
    {
        // The formats are removed so that later tests do not print with them.
        for (const QString& key : {tavlocore::kTXPreferencesIdeaspacePrintHeaderFormat,
                                   tavlocore::kTXPreferencesIdeaspacePrintFooterFormat})
            defaults().removeObjectForKey(key);
        JourneyFixture::TearDown();
    }

    organizer::OrganizerController& organizer() const { return *controller->organizer(); }

    // Other kinds of asset may share a title, so the type is checked as well. Gives null when
    // nothing matches.
    tavlocore::TXAssetPointer itemTitled(const QString& title) const
    {
        for (const tavlocore::TXAssetPointer& asset : controller->project()->assetLibrary()->assets())
            if (asset->isTypeOfOrganizerIdeaSpace() && asset->title() == title)
                return asset;
        return nullptr;
    }

    // Clicks the middle of the asset's row as a user would. An asset without a node gives row -1
    // and fails the check. The ASSERT macros need a function that returns nothing, so failures are
    // not reported to the caller by a value.
    void click(const tavlocore::TXAssetPointer& asset, Qt::KeyboardModifiers modifiers = {})
    {
        controls::HVOutlineView* items = organizer().organizerOutlineView();
        organizer::HVTreeNode* node = organizer().organizerNodeForAsset(asset);
        const int row = node ? items->rowForItem(node) : -1;
        ASSERT_GE(row, 0) << asset->title().toStdString() << " is not listed";
        QTest::mouseClick(items->viewport(), Qt::LeftButton, modifiers, items->rectOfRow(row).center());
        // Waits 0.1 seconds longer than the double-click interval, so that two calls in a row
        // count as two single clicks.
        advance(QApplication::doubleClickInterval() / 1000.0 + 0.1);
    }

    QTemporaryDir folder;
    project::ProjectController* controller = nullptr;
};

} // namespace

TEST_F(PrintJourneyTest, SelectedIdeaSpacesBecomeAPDFAndPrintWithHeaderAndFooter)
{
    const auto roads = itemTitled(QStringLiteral("Roads"));
    const auto rivers = itemTitled(QStringLiteral("Rivers"));
    ASSERT_TRUE(roads && rivers);
    click(roads);
    // With Control held, the click adds "Rivers" and keeps "Roads" selected.
    click(rivers, Qt::ControlModifier);
    ASSERT_EQ(organizer().selectedOrganizerAssets().size(), 2);

    // Straight into a PDF, as mailing and exporting ask for it.
    const QString pdfPath = folder.filePath(QStringLiteral("Selected.pdf"));
    // The idea spaces are passed in directly, so this way of printing asks neither the scope
    // prompt nor the print panel.
    controller->projectDocument()->printIdeaSpaceAssetsForWindowToFileName({roads, rivers}, controller->window(),
                                                                          pdfPath);
    ASSERT_TRUE(QFileInfo::exists(pdfPath)) << "the PDF is there when the call returns";
    {
        const std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(pdfPath);
        ASSERT_TRUE(pdf);
        ASSERT_EQ(pdf->numPages(), 2);
        EXPECT_TRUE(textOfPage(*pdf, 0).contains(QStringLiteral("Every road text")));
        EXPECT_TRUE(textOfPage(*pdf, 1).contains(QStringLiteral("Every river text")));
        // The document title is the file name without its extension: "Selected.pdf" gives
        // "Selected".
        EXPECT_EQ(pdf->info(QStringLiteral("Title")), QStringLiteral("Selected"));
    }

    // File > Print…: the panel, answered as a user who prints to a file,
    // shows the idea-space options with their summary.
    const QString printedPath = folder.filePath(QStringLiteral("Printed.pdf"));
    QString summary;
    // Runs while the print command is being carried out. It sends the printer's output to a PDF
    // file and copies the summary text for a check after the command, when the options may be
    // gone.
    test::AlertResponder::shared().queuePrintPanelAnswer(true, [&](QPrinter* printer, QWidget* tab) {
        auto* options = qobject_cast<output::PrintAccessoryController*>(tab);
        ASSERT_TRUE(options) << "the print options are the panel's tab";
        summary = options->summaryLabel->text();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printedPath);
    });
    // Two of the project's three idea spaces are selected: the scope prompt
    // asks, and the user takes the selected ones.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    platform::MenuItem* print = menuItem(QStringLiteral("printDocument:"));
    ASSERT_TRUE(print);
    EXPECT_EQ(print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    ASSERT_TRUE(choose(QStringLiteral("printDocument:")));
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(test::AlertResponder::shared().alerts().front().request.messageText,
              QStringLiteral("What do you want to print?"));
    EXPECT_EQ(test::AlertResponder::shared().printPanels().size(), 1);
    EXPECT_TRUE(summary.contains(QStringLiteral("Print header and footer")));

    const std::unique_ptr<Poppler::Document> printed = Poppler::Document::load(printedPath);
    ASSERT_TRUE(printed) << "the printer wrote no pages";
    ASSERT_EQ(printed->numPages(), 2);
    const QString first = textOfPage(*printed, 0);
    EXPECT_TRUE(first.contains(QStringLiteral("Every road text")));
    EXPECT_TRUE(first.contains(QStringLiteral("Header Roads")));
    // The number is the place in the project, not in the print job: "Roads" is the first page of
    // two, yet reads 2 of 3.
    EXPECT_TRUE(first.contains(QStringLiteral("Footer 2 of 3"))) << first.toStdString();
    EXPECT_TRUE(textOfPage(*printed, 1).contains(QStringLiteral("Header Rivers")));
    // Upright, the header sits in the top margin and the footer in the
    // bottom one (half an inch each on Letter).
    const QRectF header = boxOfWord(*printed, 0, QStringLiteral("Header"));
    const QRectF footer = boxOfWord(*printed, 0, QStringLiteral("Footer"));
    ASSERT_FALSE(header.isNull());
    ASSERT_FALSE(footer.isNull());
    // Half an inch is 36 points. A Letter page is 11 x 72 = 792 points high, so the header must
    // end above 36 and the footer start below 756.
    EXPECT_LT(header.bottom(), 36);
    // A word turned on its side would have a box higher than it is wide.
    EXPECT_GT(header.width(), header.height()) << "the header reads across the page";
    EXPECT_GT(footer.top(), 792 - 36);
}

TEST_F(PrintJourneyTest, PrintingWhatMayNotBePrintedSaysSoAndPrintsNothing)
{
    // All three are restricted, not just the selected one, so neither the selection nor the whole
    // project leaves anything to print.
    for (const QString& title : {QStringLiteral("Ideas"), QStringLiteral("Roads"), QStringLiteral("Rivers")}) {
        const auto space = itemTitled(title);
        ASSERT_TRUE(space);
        space->setRestriction(tavlocore::kTXRestrictionNoPrint);
    }
    click(itemTitled(QStringLiteral("Roads")));
    platform::MenuItem* print = menuItem(QStringLiteral("printDocument:"));
    ASSERT_TRUE(print);
    EXPECT_TRUE(print->isEnabled()) << "the scope prompt tells why nothing prints";
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    ASSERT_TRUE(choose(QStringLiteral("printDocument:")));
    // The single alert is the error itself, so the question about what to print is not asked
    // first.
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(test::AlertResponder::shared().alerts().front().request.messageText, QStringLiteral("Operation Error"));
    EXPECT_TRUE(test::AlertResponder::shared().printPanels().isEmpty());
}

} // namespace tavlo::journeys
