// Smart filters as a user works them in the project window: the shipped
// pinned filter counts a pinned item, a typed query is saved for every
// project and another for this project only, the typing menu adds a scope,
// Delete removes a filter, and the project's own filter comes back with
// the saved project.
#include "JourneyFixture.h"

#include "support/AlertResponder.h"

#include "controls/lists/HVOutlineView.h"
#include "controls/lists/HVTableView.h"
#include "organizer/OrganizerController.h"
#include "platform/Alert.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXSmartFilters.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace tavlo::journeys {
namespace {

// Keeps the order of the list, so comparing the result with a QStringList checks order as well as
// content.
QStringList titlesOf(const tavlocore::TXSmartFilterList& filters)
{
    QStringList titles;
    for (const auto& filter : filters)
        titles.append(filter->title);
    return titles;
}

// Opens one saved project with three items and drives its organizer through clicks and keys. The
// accessors go through controller, so once the test assigns a newly opened window to it, the same
// helpers work on that window.
class SmartFiltersJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
        // The test compares the file's whole list of titles, so a filter left over from an earlier
        // run would break it.
        QFile::remove(organizer::OrganizerController::personalSmartFiltersPath());
        location = folder.filePath(QStringLiteral("Orchard.tavlo"));
        ASSERT_TRUE(makeProjectPackage(location, [](tavlocore::TXProject& project) {
            tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
            // Two titles contain "apple" and one contains "banana", which fixes the results below:
            // the query "apple" lists Apples and Apple Pie, and its count is 2.
            for (const char* title : {"Apples", "Apple Pie", "Bananas"})
                organizer->closeDrawing(
                    organizer->createDrawingWithTitleParentAtIndex(QString::fromLatin1(title), nullptr, -1));
        }));
        launch();
        controller = openProjectWindow(location);
        ASSERT_TRUE(controller);
    }

    void TearDown() override
    {
        // The file is removed after the fixture is torn down, so anything written to it during
        // that teardown goes too.
        JourneyFixture::TearDown();
        QFile::remove(organizer::OrganizerController::personalSmartFiltersPath());
    }

    organizer::OrganizerController& organizer() const { return *controller->organizer(); }
    controls::HVOutlineView* items() const { return organizer().organizerOutlineView(); }
    controls::HVTableView* table() const { return organizer().smartFiltersTableView(); }
    QLineEdit* field() const { return organizer().searchTextField(); }

    // Clicks the first row whose asset has this title; rows without a node or an asset are passed
    // over. A missing title is recorded as a non-fatal failure, so the test goes on to its next
    // check.
    void clickItem(const QString& title)
    {
        for (int row = 0; row < items()->numberOfRows(); ++row) {
            const auto* node = static_cast<organizer::HVTreeNode*>(items()->itemAtRow(row));
            if (node && node->asset() && node->asset()->title() == title) {
                QTest::mouseClick(items()->viewport(), Qt::LeftButton, {}, items()->rectOfRow(row).center());
                settle();
                return;
            }
        }
        ADD_FAILURE() << "no row " << title.toStdString();
    }

    // Relies on the table showing its rows in the order of smartFilters(), since the index found
    // here is used as a table row. Gives -1 for an unknown title, which the test also uses to show
    // that a filter is gone.
    int filterRow(const QString& title) const
    {
        const auto filters = organizer().smartFilters();
        for (int row = 0; row < filters.size(); ++row)
            if (filters.at(row)->title == title)
                return row;
        return -1;
    }

    void clickFilter(const QString& title)
    {
        const int row = filterRow(title);
        ASSERT_GE(row, 0) << title.toStdString();
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, table()->rectOfRow(row).center());
        settle();
    }

    // Reads the number from the field in the row's cell, not from the filter. A missing row, cell
    // or field gives an empty string, so a comparison with "1" fails instead of crashing.
    QString countShown(const QString& title) const
    {
        const int row = filterRow(title);
        QWidget* cell = row >= 0 ? table()->viewAtColumnRowMakeIfNecessary(0, row, true) : nullptr;
        auto* count = cell ? cell->findChild<QLineEdit*>(QStringLiteral("SmartFilterCount")) : nullptr;
        return count ? count->text() : QString();
    }

    QStringList listed() const
    {
        QStringList titles;
        for (int row = 0; row < items()->numberOfRows(); ++row) {
            const auto* node = static_cast<organizer::HVTreeNode*>(items()->itemAtRow(row));
            if (node && node->asset() && node->asset()->isTypeOfOrganizerIdeaSpace())
                titles.append(node->asset()->title());
        }
        return titles;
    }

    // The filter typed as the user types it, then Return.
    void typeFilter(const QString& text)
    {
        QTest::mouseClick(field(), Qt::LeftButton);
        // Selecting everything first makes the typed text replace the old query; without it
        // "banana" would be added to "apple scope:section/".
        field()->selectAll();
        QTest::keyClicks(field(), text);
        QTest::keyClick(field(), Qt::Key_Return);
        settle();
    }

    // Builds the function that fills in the save sheet when its alert is answered. It runs after
    // this call has returned, hence the capture by value: a reference to either argument could
    // dangle by then.
    static test::AlertResponder::AccessoryInput sheet(const QString& title, bool everywhere)
    {
        return [=](QWidget* box) {
            auto* titleField = box->findChild<QLineEdit*>(QStringLiteral("Required"));
            ASSERT_TRUE(titleField);
            titleField->selectAll();
            QTest::keyClicks(titleField, title);
            auto* choice = box->findChild<QRadioButton*>(everywhere ? QStringLiteral("PersonalSmartFilterChoice")
                                                                    : QStringLiteral("ProjectSmartFilterChoice"));
            ASSERT_TRUE(choice);
            // A radio button can be wider than its indicator and text, and a click in the empty
            // part does not count. A point near the left edge falls on the indicator.
            QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(4, choice->height() / 2));
        };
    }

    // The one-second wait for counts, as the timer ends it.
    void countsFallDue()
    {
        QTimer* timer = organizer().smartFilterRefreshTimer();
        ASSERT_TRUE(timer);
        // timeout is a private signal of QTimer and cannot be emitted from here, so it is invoked
        // by name. An idle timer has no refresh pending and is left alone.
        if (timer->isActive())
            ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout"));
        settle();
    }

    QTemporaryDir folder;
    QString location;
    // Not owned here. It goes stale when the project is closed, so the test assigns the reopened
    // window's controller before it uses organizer() again.
    project::ProjectController* controller = nullptr;
};

TEST_F(SmartFiltersJourneyTest, AUserPinsSavesTypesDeletesAndKeepsAProjectFilter)
{
    // Pinning reveals the smart filters; the shipped pinned filter leads.
    clickItem(QStringLiteral("Apples"));
    ASSERT_TRUE(choose(QStringLiteral("togglePinSelectedOrganizerItems:")));
    EXPECT_TRUE(organizer().isFilterVisible());
    ASSERT_FALSE(organizer().smartFilters().isEmpty()) << "the built-in filters were not found";
    EXPECT_EQ(organizer().smartFilters().first()->uuid, QStringLiteral("BA78F349-F0B4-4C5D-817F-6A603FA84482"));
    const QString pinned = organizer().smartFilters().first()->title;
    countsFallDue();
    EXPECT_EQ(countShown(pinned), QStringLiteral("1"));
    clickFilter(pinned);
    // Choosing a filter puts its query into the field and narrows the outline: of the three items,
    // Apples alone was pinned.
    EXPECT_EQ(field()->text(), QStringLiteral("#meta/pinned"));
    EXPECT_EQ(listed(), QStringList{"Apples"});

    // Typing lets go of the row; the save button and the menu item save it.
    typeFilter(QStringLiteral("apple"));
    EXPECT_LT(table()->selectedRow(), 0);
    EXPECT_EQ(listed(), QStringList({"Apples", "Apple Pie"}));
    ASSERT_TRUE(organizer().saveSearchButton()->isEnabled());
    // Queued before the command is chosen, because the sheet is answered while the command runs.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                                    sheet(QStringLiteral("Apple Things"), true));
    ASSERT_TRUE(choose(QStringLiteral("saveSmartFilter:")));
    const QString personal = organizer::OrganizerController::personalSmartFiltersPath();
    EXPECT_EQ(titlesOf(tavlocore::smartfilters::readFile(personal, false).filters), QStringList{"Apple Things"});
    EXPECT_EQ(table()->selectedRow(), filterRow(QStringLiteral("Apple Things")));
    // Read without countsFallDue(): a newly saved filter is expected to show its count at once.
    EXPECT_EQ(countShown(QStringLiteral("Apple Things")), QStringLiteral("2"));

    // The typing menu button types a scope after the query.
    field()->setCursorPosition(int(field()->text().size()));
    QTest::mouseClick(organizer().view()->findChild<QToolButton*>(QStringLiteral("TypingMenuButton")), Qt::LeftButton);
    settle();
    QMenu* menu = organizer().typingMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    QMenu* scope = nullptr;
    for (QAction* action : menu->actions())
        if (action->text() == QStringLiteral("Scope"))
            scope = action->menu();
    ASSERT_TRUE(scope);
    // A missing item triggers nothing and raises no failure here; the field would then still read
    // "apple", and the text check below would fail.
    for (QAction* action : scope->actions())
        if (action->text() == QStringLiteral("Current Section Tree"))
            action->trigger();
    menu->close();
    settle();
    EXPECT_EQ(field()->text(), QStringLiteral("apple scope:section/"));

    // A filter for this project only, then Delete on the personal one.
    typeFilter(QStringLiteral("banana"));
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                                    sheet(QStringLiteral("Yellow"), false));
    QTest::mouseClick(organizer().saveSearchButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(titlesOf(organizer().projectSmartFilters()), QStringList{"Yellow"});
    EXPECT_EQ(titlesOf(tavlocore::smartfilters::readFile(personal, false).filters), QStringList{"Apple Things"});

    clickFilter(QStringLiteral("Apple Things"));
    table()->setFocus();
    // The second button is the one that confirms a deletion, whereas the save sheets above are
    // accepted with the first.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    QTest::keyClick(table(), Qt::Key_Delete);
    settle();
    EXPECT_EQ(test::AlertResponder::shared().alerts().last().request.messageText, QStringLiteral("Delete Smart Filter"));
    EXPECT_TRUE(titlesOf(tavlocore::smartfilters::readFile(personal, false).filters).isEmpty());
    EXPECT_LT(filterRow(QStringLiteral("Apple Things")), 0);
    EXPECT_TRUE(field()->text().isEmpty());

    // The project's filter is saved with the project and read back.
    ASSERT_TRUE(choose(QStringLiteral("saveDocument:")));
    ASSERT_TRUE(choose(QStringLiteral("performClose:")));
    // With the project still open, the filter found below could come from memory and would not
    // show that it was read back.
    ASSERT_TRUE(projects().isEmpty());
    controller = openProjectWindow(location);
    ASSERT_TRUE(controller);
    settle();
    EXPECT_EQ(titlesOf(organizer().projectSmartFilters()), QStringList{"Yellow"});
    EXPECT_GE(filterRow(QStringLiteral("Yellow")), 0);
    // Three answers were queued, two for saving and one for deleting; none left over means that
    // all three alerts appeared.
    EXPECT_EQ(test::AlertResponder::shared().pendingAlertAnswers(), 0);
}

} // namespace
} // namespace tavlo::journeys
