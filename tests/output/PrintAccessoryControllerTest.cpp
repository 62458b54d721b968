/*
 * Tests the print options panel over a new, empty document that does not come from a file. Margins
 * are kept in the document and shown in the unit of the default locale, while the page options
 * come from the user defaults. A test therefore sets locale, margins and defaults first, makes the
 * panel with controller() and then works its controls.
 */
#include "output/PrintAccessoryController.h"

#include "project/ProjectDocument.h"

#include "tavlocore/preferences/TXPreferences.h"

#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

#include <memory>

using output::PrintAccessoryController;

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

class PrintAccessoryControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        tavlocore::TXPreferences::registerDefaults();
        document = std::make_unique<project::ProjectDocument>();
        // A fatal failure here makes gtest skip the test body, so the tests can use the document
        // without checking it.
        ASSERT_TRUE(document->initWithType(project::kProjectDocumentType, nullptr));
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::system());
        // The keys these tests change, directly or through a click. A test that touches another
        // default needs its key added here, or the value reaches later tests.
        for (const QString& key : {tavlocore::kTXPreferencesIdeaspacePrintFitToPage,
                                   tavlocore::kTXPreferencesIdeaspacePrintAutoRotate,
                                   tavlocore::kTXPreferencesIdeaspacePrintAutoExpand,
                                   tavlocore::kTXPreferencesIdeaspacePrintHeaderFormat})
            defaults().removeObjectForKey(key);
        document->closeDocument();
        document.reset();
    }

    // The unique_ptr takes over the bare pointer. The tests keep it in a local variable, so the
    // panel is gone before TearDown closes the document it was made for.
    std::unique_ptr<PrintAccessoryController> controller()
    {
        return std::unique_ptr<PrintAccessoryController>(
            PrintAccessoryController::defaultViewControllerWithDocument(document.get()));
    }

    std::unique_ptr<project::ProjectDocument> document;
};

} // namespace

TEST_F(PrintAccessoryControllerTest, InchesShowHalvesAndStepByQuarters)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The order is top, left, bottom, right. 36 points are 36 / 72 = 0.5 inch; the tests pass -1.0
    // for the sides they are not about.
    document->setMarginTopLeftBottomRight(36, -1.0, -1.0, -1.0);
    const auto accessory = controller();
    EXPECT_EQ(accessory->marginTopField->text(), QStringLiteral("0.5 in"));
    EXPECT_EQ(accessory->marginTopStepper->doubleValue(), 0.5);
    // One step adds a quarter: 0.5 + 0.25 = 0.75 inch, which is 0.75 * 72 = 54 points.
    accessory->marginTopStepper->upButton()->click();
    EXPECT_EQ(accessory->marginTop(), 54.0) << "0.75 inch";
    EXPECT_EQ(accessory->marginTopField->text(), QStringLiteral("0.75 in"));
    // The step reaches the document's print info at once, with no separate call to apply it.
    EXPECT_EQ(document->printInfo().topMargin, 54.0);
}

TEST_F(PrintAccessoryControllerTest, CentimetresElsewhere)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The second argument is the left margin; 72 / 2.54 points are 1 cm.
    document->setMarginTopLeftBottomRight(-1.0, 72.0 / 2.54, -1.0, -1.0);
    const auto accessory = controller();
    EXPECT_EQ(accessory->marginLeftField->text(), QStringLiteral("1 cm"));
    EXPECT_EQ(accessory->marginLeftStepper->increment(), 0.1);
    // A typed number with its unit counts; text without one is 0.
    accessory->marginLeftField->setText(QStringLiteral("2 cm"));
    // setText does not emit editingFinished, so the value is taken by calling the step directly.
    accessory->takeMarginLeftFrom(accessory->marginLeftField);
    // 2 cm are about 56.69 points. The tolerance allows for rounding on the way from text to
    // points.
    EXPECT_NEAR(accessory->marginLeft(), 2 * 72.0 / 2.54, 1e-9);
    accessory->marginLeftField->setText(QStringLiteral("wide"));
    accessory->takeMarginLeftFrom(accessory->marginLeftField);
    EXPECT_EQ(accessory->marginLeft(), 0);
}

TEST_F(PrintAccessoryControllerTest, FitDecidesWhetherTurningAndExpandingCanBeChosen)
{
    // Both are on before the panel is made, so that a state lost when the boxes go grey would
    // show.
    defaults().setBoolForKey(true, tavlocore::kTXPreferencesIdeaspacePrintAutoRotate);
    defaults().setBoolForKey(true, tavlocore::kTXPreferencesIdeaspacePrintAutoExpand);
    const auto accessory = controller();
    accessory->enablePrintFitToPageCheckbox->click();
    // Makes sure that the click switched the option off; had it started off, the checks below
    // would mean nothing.
    ASSERT_FALSE(accessory->fitToPage());
    EXPECT_FALSE(accessory->enablePrintAutoRotateCheckbox->isEnabled());
    EXPECT_FALSE(accessory->enablePrintAutoExpandCheckbox->isEnabled());
    EXPECT_TRUE(accessory->enablePrintAutoRotateCheckbox->isChecked()) << "the states stay";
    EXPECT_TRUE(accessory->autoExpand());
    EXPECT_TRUE(accessory->enablePrintAutoExpandCheckbox->text().contains(QStringLiteral("50")));
}

TEST_F(PrintAccessoryControllerTest, SmallestMarginsDisableTheMarginControls)
{
    const auto accessory = controller();
    accessory->useSmallestMarginsCheckbox->click();
    EXPECT_TRUE(document->useSmallestMargins());
    EXPECT_FALSE(accessory->marginTopField->isEnabled());
    EXPECT_FALSE(accessory->marginRightStepper->isEnabled());
    // The second click shows that the controls come back and are not disabled for good.
    accessory->useSmallestMarginsCheckbox->click();
    EXPECT_TRUE(accessory->marginTopField->isEnabled());
    EXPECT_TRUE(accessory->marginRightStepper->isEnabled());
}

TEST_F(PrintAccessoryControllerTest, SummaryLinesSayWhatIsOn)
{
    // Set before the panel is made; the missing auto-expand line below depends on it.
    defaults().setBoolForKey(false, tavlocore::kTXPreferencesIdeaspacePrintAutoExpand);
    defaults().setObjectForKey(QString(), tavlocore::kTXPreferencesIdeaspacePrintHeaderFormat);
    const auto accessory = controller();
    QStringList names;
    QString header;
    for (const auto& [name, description] : accessory->localizedSummaryItems()) {
        names.append(name);
        if (name == QLatin1String("printHeaderFormat"))
            header = description;
    }
    // The whole list is compared, so an extra line, a missing one or another order fails as well.
    EXPECT_EQ(names, (QStringList{"fitToPage", "autoRotate", "printBackground", "printGrid", "printHeaderFooter",
                                  "printHeaderFormat", "printFooterFormat"}))
        << "no auto-expand line and no margin line while both are off";
    EXPECT_EQ(header, QStringLiteral("No header format"));
    // Asked of the class, without a panel: a change of the smallest-margins setting has to count
    // as a change of the preview.
    EXPECT_TRUE(PrintAccessoryController::keyPathsForValuesAffectingPreview().contains(QStringLiteral("marginSmallest")));
}
