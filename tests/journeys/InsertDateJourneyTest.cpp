// A user types today's date into a text figure from Insert › Date, picks
// the long style, which its key types from then on, and puts a rendering
// of the moment on the canvas from the Insert popover's Date and Time page.
#include "CanvasJourneyFixture.h"
#include "InsertPopoverJourneySupport.h"

#include "controls/lists/TableView.h"
#include "controls/text/HVTextView.h"
#include "galleries/InsertDateTimeController.h"
#include "galleries/PreferredLanguageDateFormatter.h"
#include "platform/Menus.h"
#include "project/ProjectWindowKeys.h"

#include <QAbstractButton>
#include <QDateTime>

namespace tavlo::journeys {
namespace {

using namespace tavlocore;

// Compares typed dates with the output of the galleries' own formatter under a fixed US English
// locale. Each test writes the remembered style it depends on before launch(), then reads the
// preferences back where the choice should, or should not, change them.
class InsertDateJourneyTest : public CanvasJourney {
protected:
    void SetUp() override
    {
        // Dates in one language whatever the machine's.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The default locale is set before the base set-up because QLocale::setDefault only
        // affects QLocale objects made afterwards.
        CanvasJourney::SetUp();
    }

    void TearDown() override
    {
        CanvasJourney::TearDown();
        // The default locale belongs to the whole process, so it goes back to the system's for the
        // tests that follow.
        QLocale::setDefault(QLocale::system());
    }

    QMenu* insertMenu() const { return session->mainMenu().submenuOfItemWithTag(app::kMainMenuInsertTag); }

    static QString longDate(const QDateTime& moment)
    {
        // The expected text comes from the formatter class of the galleries, so a mismatch points
        // to the wrong style or moment, not to a different wording of the date.
        galleries::PreferredLanguageDateFormatter formatter;
        formatter.setDateStyleOrFormat(QStringLiteral("*LONG"));
        return formatter.stringFromDate(moment);
    }

    static std::shared_ptr<TXTextFigure> addNote(canvas::IdeaSpaceView* view, const QString& text)
    {
        auto note = TXTextFigure::create();
        // Undo registration is off while the note is built, so the set-up leaves no step of its
        // own on the undo stack. The call must stay paired with enableUndoRegistration below, or
        // later edits would not be registered either.
        view->undoManager()->disableUndoRegistration();
        note->setupWithDefaultStyle();
        note->setActiveText(TXAttributedString(text));
        // The text is set first, because the natural bounds are measured from it.
        note->setBoundsToNaturalBounds();
        view->activeLayer()->addFigure(note);
        note->moveToPoint(QPointF(160, 120));
        view->undoManager()->enableUndoRegistration();
        return note;
    }
};

TEST_F(InsertDateJourneyTest, TheLongDateFromInsertDateGoesIntoTheEditedFigureAndItsKeyTypesItAgain)
{
    // Starting from *SHORT makes the later check for *LONG meaningful: only the choice in the menu
    // can have changed it.
    defaults().setObjectForKey(QStringLiteral("*SHORT"), kTXPreferencesGeneralInsertDateStyle);
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto note = addNote(view, QStringLiteral("Due: "));
    settle();
    doubleClick(view, note->bounds().center());
    controls::HVTextView* editor = view->figureEditor();
    ASSERT_TRUE(editor && view->isFigureEditing());
    // An empty range after the prefix puts the caret at its end. "Due: " has five characters, so
    // the range is {5, 0}.
    editor->setSelectedRange(TXTextRange{int(QStringLiteral("Due: ").size()), 0});

    // Insert opens: Date and Time is validated, which brings the submenus up to date.
    QMenu* insert = insertMenu();
    ASSERT_TRUE(insert);
    insert->popup(QPoint(0, 0));
    settle();
    platform::MenuItem* dateItem = platform::itemWithTag(insert, app::kMainMenuInsertDateTag);
    ASSERT_TRUE(dateItem && dateItem->submenu());
    QMenu* dates = dateItem->submenu();
    dates->popup(QPoint(0, 0));
    settle();
    ASSERT_EQ(dates->actions().size(), 7);
    // With *SHORT remembered, the long style is the fifth row. The check of the represented object
    // catches a changed order before the wrong style is triggered.
    auto* longItem = qobject_cast<platform::MenuItem*>(dates->actions().at(4));
    ASSERT_TRUE(longItem);
    ASSERT_EQ(longItem->representedObject().toString(), QStringLiteral("*LONG"));
    // The moment is noted before the item is triggered, and the text may match either this date or
    // the one read afterwards. If the test starts at 23:59:59 on 3 March and the date is typed on
    // 4 March, the second comparison still holds.
    const QDateTime before = QDateTime::currentDateTime();
    EXPECT_TRUE(longItem->title() == longDate(before) || longItem->title() == longDate(QDateTime::currentDateTime()));
    // The item is triggered directly below, not clicked, so it is validated here first.
    ASSERT_TRUE(platform::updateMenuItem(longItem)) << "a text is being edited";
    longItem->trigger();
    dates->hide();
    insert->hide();
    settle();
    // Cuts off the five characters of the prefix, leaving only what the menu item typed. The later
    // checks reuse this text.
    const QString typed = editor->attributedString().string().mid(int(QStringLiteral("Due: ").size()));
    EXPECT_TRUE(typed == longDate(before) || typed == longDate(QDateTime::currentDateTime())) << qPrintable(typed);
    EXPECT_TRUE(view->isFigureEditing()) << "the edit goes on";
    EXPECT_EQ(figures(view).size(), 1u);
    EXPECT_EQ(defaults().stringForKey(kTXPreferencesGeneralInsertDateStyle), QStringLiteral("*LONG"));

    // The long style now comes first in Insert › Date, and Ctrl+Alt+; types it.
    auto* first = qobject_cast<platform::MenuItem*>(dates->actions().value(0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->representedObject().toString(), QStringLiteral("*LONG"));
    QTest::keyClick(frontController()->window(), Qt::Key_Semicolon, Qt::ControlModifier | Qt::AltModifier);
    settle();
    // The caret stayed behind the first date, so the key adds the second directly after it with
    // nothing in between.
    EXPECT_EQ(editor->attributedString().string(), QStringLiteral("Due: ") + typed + typed);
    platform::MenuItem* both = platform::itemWithTag(insert, app::kMainMenuInsertDateTimeTag);
    ASSERT_TRUE(both);
    // The combined item starts with the date in the remembered style, then a space; the time that
    // follows is left unchecked because it may change during the test.
    EXPECT_TRUE(both->title().startsWith(typed + QLatin1Char(' '))) << qPrintable(both->title());
}

TEST_F(InsertDateJourneyTest, OnAnEmptyCanvasTheLongDateAndTheTimesKeyEachMakeATextFigure)
{
    // The HH format reduces the time to a two-digit hour such as "14", which the test can work out
    // itself with QDateTime.
    defaults().setObjectForKey(QStringLiteral("HH"), kTXPreferencesGeneralInsertTimeStyle);
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    ASSERT_TRUE(figures(view).empty());

    QMenu* insert = insertMenu();
    insert->popup(QPoint(0, 0));
    settle();
    QMenu* dates = platform::itemWithTag(insert, app::kMainMenuInsertDateTag)->submenu();
    auto* longItem = qobject_cast<platform::MenuItem*>(dates->actions().value(4));
    // The date style is not set in this test, so the row is confirmed by its represented object
    // before it is used.
    ASSERT_TRUE(longItem && longItem->representedObject() == QStringLiteral("*LONG"));
    insert->hide();
    const QDateTime before = QDateTime::currentDateTime();
    ASSERT_TRUE(chooseItem(longItem)) << "the canvas takes the date";
    ASSERT_EQ(figures(view).size(), 1u);
    const QString text = figures(view).front()->activeText().string();
    EXPECT_TRUE(text == longDate(before) || text == longDate(QDateTime::currentDateTime())) << qPrintable(text);
    EXPECT_FALSE(view->isFigureEditing()) << "the new figure's edit has ended";

    // Ctrl+;, the remembered time's key without Super, makes one more.
    view->setFocus(Qt::OtherFocusReason);
    settle();
    // The hour is read before the key is pressed and again in the comparison, so a change from 14
    // to 15 in between does not fail the test.
    const QString hour = QDateTime::currentDateTime().toString(QStringLiteral("HH"));
    QTest::keyClick(frontController()->window(), Qt::Key_Semicolon, Qt::ControlModifier);
    settle();
    ASSERT_EQ(figures(view).size(), 2u);
    // The new figure is last in the list; the date's figure stays at the front.
    const QString typed = figures(view).back()->activeText().string();
    EXPECT_TRUE(typed == hour || typed == QDateTime::currentDateTime().toString(QStringLiteral("HH")))
        << qPrintable(typed);
}

TEST_F(InsertDateJourneyTest, TheDateAndTimePageOfTheInsertPopoverPutsItsRowOnTheCanvas)
{
    // Both remembered styles are set to known values, so the checks at the end can tell that
    // inserting from the page left them alone.
    defaults().setObjectForKey(QStringLiteral("*FULL"), kTXPreferencesGeneralInsertDateStyle);
    defaults().setObjectForKey(QStringLiteral("*SHORT"), kTXPreferencesGeneralInsertTimeStyle);
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    project::ProjectController* controller = frontController();
    ASSERT_TRUE(controller);
    controller->window()->resize(1600, 900);
    settle();
    galleries::InsertFigurePopoverController* popover = openInsertPopover(controller, [this] { settle(); });
    ASSERT_TRUE(popover);

    // A click on the Date and Time row opens the page.
    ASSERT_TRUE(clickSelectorRowForAction(popover, QStringLiteral("insertDateTime"), [this] { settle(); }))
        << "the popover lists a Date and Time row";
    auto* page = qobject_cast<galleries::InsertDateTimeController*>(popover->insertItemController());
    ASSERT_TRUE(page) << "the popover shows the Date and Time page";
    controls::TableView* table = page->dateTimeTableView();
    ASSERT_TRUE(table && table->isVisible());
    ASSERT_EQ(table->numberOfRows(), 8);
    QAbstractButton* insertButton = popover->chooseButton();
    ASSERT_TRUE(insertButton && insertButton->isVisible());
    EXPECT_FALSE(insertButton->isEnabled()) << "nothing chosen yet";

    // The long date, second row.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->rectOfRow(1).center());
    settle();
    EXPECT_TRUE(insertButton->isEnabled());
    // The expected text is the page's own string, not a date formatted here, so the clock moving
    // on cannot cause a mismatch. It is read before Insert is clicked, while the popover is still
    // showing the page.
    const QString chosen = page->dateTimeChoices().at(1);
    QTest::mouseClick(insertButton, Qt::LeftButton);
    settle();

    EXPECT_FALSE(insertPopoverShown(controller)) << "the popover closes once it has inserted";
    ASSERT_EQ(figures(view).size(), 1u);
    EXPECT_EQ(figures(view).front()->activeText().string(), chosen);
    EXPECT_FALSE(view->isFigureEditing());
    EXPECT_EQ(defaults().stringForKey(kTXPreferencesGeneralInsertDateStyle), QStringLiteral("*FULL"))
        << "a row of the page is no style to remember";
    EXPECT_EQ(defaults().stringForKey(kTXPreferencesGeneralInsertTimeStyle), QStringLiteral("*SHORT"));
}

} // namespace
} // namespace tavlo::journeys
