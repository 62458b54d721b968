/*
 * Exports idea spaces to a PDF and checks the finished file with Poppler, then tests the options
 * panel apart from any export. Exports need the print path, which the fixture installs as the
 * project's printing before each test and takes out afterwards. The panel tests work its controls
 * and compare its answers with the document and the user defaults, where the settings are kept.
 */
#include "OutputFixture.h"

#include "output/PDFAccessoryController.h"
#include "output/PDFProjectExporter.h"
#include "output/PDFEnrichment.h"
#include "output/PrintPath.h"
#include "project/ProjectPrinting.h"
#include "tavlocore/project/TXProject.h"

#include <poppler-qt6.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QLocale>

using namespace outputtest;
using output::PDFAccessoryController;
using output::PDFProjectExporter;

namespace {

class PDFExportTest : public OutputFixture {
protected:
    void SetUp() override
    {
        OutputFixture::SetUp();
        // Goes in after the base set-up, and comes out in TearDown before the base clean-up.
        project::ProjectPrinting::install(&output::PrintPath::projectPrinting());
    }
    void TearDown() override
    {
        project::ProjectPrinting::install(nullptr);
        // The default locale belongs to the whole process. It is put back here so that this
        // happens even when an assertion ends the margin test early.
        QLocale::setDefault(QLocale::system());
        OutputFixture::TearDown();
    }
};

const QList<IdeaSpaceContent> kTwoSpaces = {
    {QStringLiteral("Plan"), {QStringLiteral("Launch the boats")}},
    {QStringLiteral("Budget"), {QStringLiteral("Costs")}},
};

TEST_F(PDFExportTest, TheIdeaSpacesGoThroughThePrintPathIntoOnePDF)
{
    auto* document = openProject(kTwoSpaces);
    ASSERT_TRUE(document);
    PDFProjectExporter exporter(document);
    exporter.setExportedAssets(ideaSpacesOf(document));
    exporter.setLocation(path(""));
    // The filename is the full path of the one PDF, unlike an image export to a folder, where it
    // is the folder itself.
    exporter.setFilename(path("Plans.pdf"));
    runExport(exporter);
    EXPECT_TRUE(exporter.completedSuccessfully());

    const std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(path("Plans.pdf"));
    ASSERT_TRUE(pdf);
    // One page for each idea space. ASSERT, because the pages are dereferenced next; the null
    // rectangle passed to text() there asks for the text of the whole page.
    ASSERT_EQ(pdf->numPages(), 2);
    // Figure text is text, and two idea spaces take the file's name as the title.
    EXPECT_TRUE(pdf->page(0)->text(QRectF()).contains("Launch the boats"));
    EXPECT_EQ(pdf->info("Title"), "Plans");
}

// No PDF is written here: the information is worked out from the path, the idea spaces and the
// project's location, so Out.pdf matters just for its name.
TEST_F(PDFExportTest, TheTitleFollowsTheDocumentInformationSettings)
{
    auto* document = openProject(kTwoSpaces);
    ASSERT_TRUE(document);
    const auto spaces = ideaSpacesOf(document);
    const QString pdfPath = path("Out.pdf");
    struct Case {
        const char* name;
        QVariantMap defaults;
        qsizetype spaces;
        const char* title;
    };
    // A set title wins over the title of a single idea space. With that idea space's title
    // switched off, the file's name is used, as it is for two idea spaces in the test above.
    const Case cases[] = {
        {"one idea space", {}, 1, "Plan"},
        {"a set title", {{output::kDocumentMetaTitleKey, "Fleet"}}, 1, "Fleet"},
        {"the project's name", {{output::kDocumentMetaTitleUseProjectNameKey, true}}, 2, "Plans"},
        {"the file's name", {{output::kDocumentMetaTitleUseIdeaSpaceTitleKey, false}}, 1, "Out"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        for (auto it = test.defaults.cbegin(); it != test.defaults.cend(); ++it)
            setDefault(*it, it.key());
        const hvcore::PDFDocumentInformation information =
            output::documentInformationForJob(pdfPath, spaces.mid(0, test.spaces), document->project()->location());
        // A missing title becomes an empty string and fails the comparison, where reading the
        // empty optional would be undefined.
        EXPECT_EQ(information.title.value_or(QString()), test.title);
        // Taken back after each case and not just in TearDown; otherwise "Fleet" would still be
        // set in the cases that follow.
        for (auto it = test.defaults.cbegin(); it != test.defaults.cend(); ++it)
            platform::UserDefaults::standardUserDefaults().removeObjectForKey(it.key());
    }
}

TEST_F(PDFExportTest, NothingToPrintWritesNoFileAndSaysSo)
{
    auto* document = openProject(kTwoSpaces);
    ASSERT_TRUE(document);
    PDFProjectExporter exporter(document);
    // The section holds idea spaces but is none itself.
    exporter.setExportedAssets({document->organizerItemManager()->sectionContainingOrganizerAsset(
        ideaSpacesOf(document).first())});
    exporter.setFilename(path("None.pdf"));
    // The answer must be waiting before the run, since the alert appears during it.
    tavlo::test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    runExport(exporter);
    // An export with nothing to print counts as not completed, and no empty file is left behind.
    EXPECT_FALSE(exporter.completedSuccessfully());
    EXPECT_FALSE(QFileInfo::exists(path("None.pdf")));
    ASSERT_EQ(tavlo::test::AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(tavlo::test::AlertResponder::shared().alerts().first().request.messageText, "Nothing to Print");
}

TEST_F(PDFExportTest, MarginsAreShownAndTakenInTheUsersUnit)
{
    auto* document = openProject(kTwoSpaces);
    ASSERT_TRUE(document);
    // A point is 1/72 inch, so 1 inch is 72 points and 1 cm is 72 / 2.54, about 28.35 points.
    const struct {
        QLocale locale;
        double points;
        const char* shown;
        double increment;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), 72.0, "1 in", 0.25},
        {QLocale(QLocale::German, QLocale::Germany), 72.0 / 2.54, "1 cm", 0.1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.shown);
        // Set before the panel is made, and a new panel is made for each case, so the unit cannot
        // be left over from the case before.
        QLocale::setDefault(test.locale);
        PDFAccessoryController panel(document);
        panel.loadAccessoryView();
        // Noted before the change, to show that taking the top margin leaves the others alone.
        const double left = panel.marginLeft();
        const double bottom = panel.marginBottom();
        panel.marginTopField()->setText("1");
        // Setting the text in code does not emit editingFinished, so the test calls the step
        // itself.
        panel.takeMarginTopFrom(panel.marginTopField());
        EXPECT_DOUBLE_EQ(panel.marginTop(), test.points);
        // The bare "1" comes back with its unit, so the field is written again after the value is
        // taken.
        EXPECT_EQ(panel.marginTopField()->text(), test.shown);
        EXPECT_DOUBLE_EQ(panel.marginTopStepper()->singleStep(), test.increment);
        EXPECT_DOUBLE_EQ(panel.marginLeft(), left);
        EXPECT_DOUBLE_EQ(panel.marginBottom(), bottom);
    }
}

TEST_F(PDFExportTest, TheSmallestMarginsDisableTheMarginFields)
{
    auto* document = openProject(kTwoSpaces);
    ASSERT_TRUE(document);
    PDFAccessoryController panel(document);
    panel.loadAccessoryView();
    EXPECT_TRUE(panel.marginTopField()->isEnabled());
    panel.useSmallestMarginsCheckbox()->click();
    EXPECT_TRUE(document->useSmallestMargins());
    // A field and a stepper from different sides stand for the rest. The casts give the list one
    // element type, which the loop needs to deduce it.
    for (QWidget* control : {static_cast<QWidget*>(panel.marginTopField()), static_cast<QWidget*>(panel.marginRightStepper())})
        EXPECT_FALSE(control->isEnabled());
}

TEST_F(PDFExportTest, PageOptionsAndDocumentInformationAreStoredAtOnce)
{
    auto* document = openProject(kTwoSpaces);
    ASSERT_TRUE(document);
    // Both defaults are in place before the panel loads, so it has them to show.
    setDefault(true, tavlocore::kTXPreferencesIdeaspacePrintAutoRotate);
    setDefault(QStringLiteral("Ann"), output::kDocumentMetaAuthorKey);
    PDFAccessoryController panel(document);
    panel.loadAccessoryView();
    EXPECT_EQ(panel.docMetaAuthor()->text(), "Ann");

    // Fit to page off: the two options it governs go grey, their values stay.
    panel.enablePrintFitToPageCheckbox()->setChecked(true);
    // Ticked just before, so this click is sure to untick it whatever the stored setting was.
    panel.enablePrintFitToPageCheckbox()->click();
    EXPECT_FALSE(panel.shouldPrintFitToPage());
    EXPECT_FALSE(panel.enablePrintAutoRotateCheckbox()->isEnabled());
    EXPECT_FALSE(panel.enablePrintAutoExpandCheckbox()->isEnabled());
    EXPECT_TRUE(panel.shouldPrintAutoRotate());

    // A cleared author goes, unless the panel is told not to keep authors.
    panel.docMetaAuthor()->clear();
    panel.documentMetaChanged(panel.docMetaAuthor());
    // Clearing the field removes the key; it does not store an empty text.
    EXPECT_FALSE(platform::UserDefaults::standardUserDefaults().objectForKey(output::kDocumentMetaAuthorKey).isValid());
    setDefault(QStringLiteral("Bo"), output::kDocumentMetaAuthorKey);
    setDefault(false, output::kDocumentMetaSaveAuthorKey);
    // The field is still empty from above. With saving of authors off, that empty field must not
    // remove the stored "Bo".
    panel.documentMetaChanged(panel.docMetaAuthor());
    EXPECT_EQ(platform::UserDefaults::standardUserDefaults().stringForKey(output::kDocumentMetaAuthorKey), "Bo");
}

} // namespace
