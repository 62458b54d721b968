// The Variable page: the outline of the inline variables under their
// headings, the samples, the selection and the host's choose button.
#include "galleries/InsertVariableController.h"

#include "galleries/InlineVariableCatalogue.h"
#include "galleries/InsertPageClasses.h"
#include "galleries/PreferredLanguageDateFormatter.h"

#include "controls/lists/HVOutlineView.h"
#include "controls/lists/HVTableCellView.h"
#include "project/EmbeddedGalleryControllerClasses.h"

#include "InsertPageTestHost.h"
#include "tavlocore/meta/TXInlineVariables.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace galleries;
using namespace tavlocore;

namespace {

// Sets up the page in a plain window, with a host that has no project controller. Rows are found
// by token and not by fixed number wherever possible, because the outline is long and follows the
// catalogue. The page is declared last and so is destroyed before the window, the button and the
// host it works with.
class InsertVariableControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        page = std::make_unique<InsertVariableController>(&host);
        window.resize(400, 600);
        auto* view = page->view();
        view->setParent(&window);
        view->resize(window.size());
        host.choose = &chooseButton;
        // Enabled beforehand, so that finding it disabled proves that the page has done it.
        chooseButton.setEnabled(true);
        page->setupUI();
        window.show();
        page->willShow();
        QApplication::processEvents();
    }

    controls::HVOutlineView* outline() const { return page->variablesOutlineView(); }
    // The cast is unchecked and relies on the outline holding nothing but InsertVariableNode
    // items. Callers pass rows from 0 to numberOfRows() - 1.
    InsertVariableNode* nodeAtRow(int row) const { return static_cast<InsertVariableNode*>(outline()->itemAtRow(row)); }

    // Looks at entries only, passing over headings and the titles above date formats. Gives -1
    // when no entry has the token, so callers check the row before they use it.
    int rowOfToken(const QString& token) const
    {
        for (int row = 0; row < outline()->numberOfRows(); ++row)
            if (nodeAtRow(row)->isEntry() && nodeAtRow(row)->token() == token)
                return row;
        return -1;
    }

    // The main and secondary text the row's cell shows.
    QStringList cellTexts(int row) const
    {
        // The cast is to the base class, because headings and variables use different cells. A
        // plain cell gives one text, an HVTableCellView two: row 0 reads {"Project Related"}, row
        // 1 {"Title", "My Project"}.
        auto* cell = qobject_cast<controls::TableCellView*>(outline()->viewAtColumnRowMakeIfNecessary(0, row, true));
        if (!cell)
            return {};
        QStringList texts = {cell->textField() ? cell->textField()->text() : QString()};
        if (auto* item = qobject_cast<controls::HVTableCellView*>(cell))
            texts.append(item->secondaryTextField() ? item->secondaryTextField()->text() : QString());
        return texts;
    }

    // No project window: the page may only enable its button and close.
    tavlo::test::InsertPageTestHost host;
    QPushButton chooseButton{QStringLiteral("Insert")};
    QWidget window;
    std::unique_ptr<InsertVariableController> page;
};

} // namespace

TEST_F(InsertVariableControllerTest, TheOutlineShowsEveryEntryUnderItsHeadingInCatalogueOrder)
{
    EXPECT_FALSE(chooseButton.isEnabled()) << "nothing is chosen yet";
    // Six headings, 38 variables, 54 formats of the 18 date and time variables.
    ASSERT_EQ(outline()->numberOfRows(), 6 + 38 + 54);

    QStringList headings;
    QStringList tokens;
    for (int row = 0; row < outline()->numberOfRows(); ++row) {
        const InsertVariableNode* node = nodeAtRow(row);
        // A heading is known by hanging directly from the root of the tree.
        if (node->parent() == page->variablesTree())
            headings.append(node->title());
        if (node->isEntry())
            tokens.append(node->token());
    }
    EXPECT_EQ(headings, QStringList({"Project Related", "Organizer Related", "Idea Space Related", "Figure Related",
                                     "Asset Related", "Container Figure Related"}));
    QStringList catalogue;
    for (const InlineVariableEntry& entry : inlineVariableEntries())
        catalogue.append(entry.token);
    // Compares order as well as content, so a token that is missing, doubled or moved fails here.
    EXPECT_EQ(tokens, catalogue) << "the page and the menu offer the same entries in one order";

    EXPECT_EQ(cellTexts(0), QStringList({"Project Related"}));
    EXPECT_EQ(cellTexts(1), QStringList({"Title", "My Project"}));
    const int journal = rowOfToken(kInlineVariableJournalSubtitle);
    ASSERT_GE(journal, 0);
    EXPECT_EQ(cellTexts(journal), QStringList({"Journal Subtitle", "Sales Meeting"}));
    // A date variable is a titled row without a sample above its formats.
    const int longCreated = rowOfToken(kInlineVariableProjectDateCreated + kInlineVariableSuffixLong);
    ASSERT_GE(longCreated, 0);
    // The long format is the third row below its variable's title, hence the 3. The second text is
    // empty but present, since the title uses the two-text cell too.
    EXPECT_EQ(cellTexts(longCreated - 3), QStringList({"Date Created", ""}));
    // value() gives an empty text when the cell is missing, where at() would stop the run.
    EXPECT_EQ(cellTexts(longCreated).value(0), QStringLiteral("Long Format"));
}

TEST_F(InsertVariableControllerTest, DateAndTimeSamplesShowTheMomentOfTheSetUpInEachStyle)
{
    // A format's token, the style its sample should be written in, and whether that style applies
    // to the date or to the time.
    struct Case {
        QString token;
        QString style;
        bool isDate;
    };
    const Case cases[] = {
        {kInlineVariableProjectDateCreated + kInlineVariableSuffixShort, "*SHORT", true},
        {kInlineVariableFigureDateAdded + kInlineVariableSuffixFull, "*FULL", true},
        {kInlineVariableAssetTimeCreated + kInlineVariableSuffixShort, "*SHORT", false},
        {kInlineVariableContainerFigureTimeModified + kInlineVariableSuffixMedium, "*MEDIUM", false},
    };
    // Builds the expected text with the same formatter class, setting only the date style or only
    // the time style, so the check holds in whatever language the tests run.
    const auto render = [](const Case& c, const QDateTime& moment) {
        auto formatter = PreferredLanguageDateFormatter::preferredLanguageDateFormatter();
        if (c.isDate)
            formatter->setDateStyleOrFormat(c.style);
        else
            formatter->setTimeStyleOrFormat(c.style);
        return formatter->stringFromDate(moment);
    };
    for (int opening = 0; opening < 2; ++opening) {
        const QDateTime before = QDateTime::currentDateTime();
        // Closing first drops the tree, so the second pass has to build new samples for a new
        // moment. As the clock may move on meanwhile, a sample may match the time before or the
        // time after.
        page->willClose();
        page->setupUI();
        page->willShow();
        const QDateTime after = QDateTime::currentDateTime();
        for (const Case& c : cases) {
            // Looked up again on each pass, because the nodes of the pass before are gone.
            const int row = rowOfToken(c.token);
            ASSERT_GE(row, 0) << qPrintable(c.token);
            const QString sample = nodeAtRow(row)->sample();
            EXPECT_FALSE(sample.isEmpty());
            EXPECT_TRUE(sample == render(c, before) || sample == render(c, after))
                << qPrintable(c.token) << " " << qPrintable(sample);
            EXPECT_EQ(cellTexts(row).value(1), sample);
        }
    }
}

TEST_F(InsertVariableControllerTest, OnlyEntriesAreSelectableAndOneSelectedRowEnablesChoose)
{
    const int heading = 0;
    // The short format comes first below its title, so the title is one row up.
    const int dateCreated = rowOfToken(kInlineVariableProjectDateCreated + kInlineVariableSuffixShort) - 1;
    const int title = 1;
    // The page is asked directly first, then the clicks below show that the outline follows its
    // answer.
    EXPECT_FALSE(page->outlineViewShouldSelectItem(outline(), outline()->itemAtRow(heading)));
    EXPECT_FALSE(page->outlineViewShouldSelectItem(outline(), outline()->itemAtRow(dateCreated)));
    EXPECT_TRUE(page->outlineViewShouldSelectItem(outline(), outline()->itemAtRow(title)));

    // A click on a heading selects nothing; on an entry it selects it.
    QTest::mouseClick(outline()->viewport(), Qt::LeftButton, {}, outline()->rectOfRow(heading).center());
    // The refused click must leave the selection empty and the button as it was.
    EXPECT_EQ(outline()->numberOfSelectedRows(), 0);
    EXPECT_FALSE(chooseButton.isEnabled());
    QTest::mouseClick(outline()->viewport(), Qt::LeftButton, {}, outline()->rectOfRow(title).center());
    EXPECT_EQ(outline()->selectedRows(), QList<int>({title}));
    EXPECT_TRUE(chooseButton.isEnabled());
    // The button follows the selection when it is cleared from code as well.
    outline()->deselectRow(title);
    EXPECT_FALSE(chooseButton.isEnabled());
}

TEST_F(InsertVariableControllerTest, ChoosingWithoutAnIdeaSpaceInsertsNothingAndStillCloses)
{
    page->choose(nullptr);
    EXPECT_EQ(host.closings, 1) << "nothing selected";
    // A double click on an entry chooses it.
    const QPoint point = outline()->rectOfRow(1).center();
    // Row 1 is the first variable, Title. It is selected by the single click and chosen by the
    // double click, which brings the count from 1 to 2.
    QTest::mouseClick(outline()->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(outline()->viewport(), Qt::LeftButton, {}, point);
    EXPECT_EQ(host.closings, 2);
}

TEST_F(InsertVariableControllerTest, ClosingDropsTheTree)
{
    // The outline has to be emptied together with the tree, since its rows refer to the tree's
    // nodes.
    page->willClose();
    EXPECT_EQ(page->variablesTree(), nullptr);
    EXPECT_EQ(outline()->numberOfRows(), 0);
}

TEST(InsertVariablePageClassTest, ThePopoverMakesThePageByItsClassName)
{
    registerInsertPageClasses();
    tavlo::test::InsertPageTestHost host;
    QPushButton chooseButton(QStringLiteral("Insert"));
    host.choose = &chooseButton;
    // The name is known only once the page classes are registered above. An unknown name that gave
    // null would fail the cast below as well.
    std::unique_ptr<project::EmbeddedGalleryController> page(
        project::embeddedGalleryControllerWithClassName(QStringLiteral("InsertVariableController"), &host));
    EXPECT_TRUE(qobject_cast<InsertVariableController*>(page.get()));
}
