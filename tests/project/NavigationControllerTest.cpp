/*
 * Drives a window's navigation controller through its jump targets and checks what it leaves
 * behind: the pane contents, the two history lists with their markers, the calls recorded by the
 * test window, and the alerts shown. Most tests create idea spaces, jump between them with
 * gotoJumpTarget, then step with goBackwardInHistory and goForwardInHistory. Later tests cover
 * links that leave the window, either through a replaceable URL opener or by switching to another
 * project. The alert responder is shared between tests, so a test that counts alerts resets it
 * first and queues an answer before the call that raises one.
 */
#include "ContentTestSupport.h"

#include "../support/AlertResponder.h"

#include "controls/ClipView.h"
#include "controls/HVZoomScrollView.h"
#include "project/IdeaSpaceContentController.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "platform/Log.h"

#include <QFile>

using namespace contenttest;
using tavlo::test::AlertResponder;

namespace {

// Opens the window after the project fixture is set up, so each test starts with a live window,
// empty panes and empty histories. The helpers reach through the window to the content and
// navigation controllers.
class NavigationFixture : public ProjectFixture {
protected:
    void SetUp() override
    {
        ProjectFixture::SetUp();
        openWindow();
    }

    project::ContentController& content() { return *window->content; }
    project::NavigationController& navigation() { return window->navigation; }
    // Moves the visible part of the primary pane, as a user's scrolling would. The cast gives null
    // when the pane is empty or holds another kind of controller. The assertion then leaves this
    // helper but not the calling test, which goes on with the failure recorded.
    void scrollPrimaryTo(const QPointF& origin)
    {
        auto* pane = qobject_cast<project::IdeaSpaceContentController*>(content().primarySubContentController());
        ASSERT_TRUE(pane);
        pane->zoomScrollView()->contentView()->setBoundsOrigin(origin);
    }
    // Returns (-1, -1) when no idea space is shown in the primary pane. The positions used in
    // these tests are not negative, so a comparison then fails cleanly instead of dereferencing
    // null.
    QPointF primaryOrigin()
    {
        auto* pane = qobject_cast<project::IdeaSpaceContentController*>(content().primarySubContentController());
        return pane ? pane->zoomScrollView()->documentVisibleRect().topLeft() : QPointF(-1, -1);
    }
    // Reduces a history to its item UUIDs in order, so a test can compare the whole list at once.
    // Positions are left out and have to be checked entry by entry.
    QStringList itemsOf(const QList<TXBaseJumpTarget>& history)
    {
        QStringList items;
        for (const TXBaseJumpTarget& entry : history)
            items << entry.organizerItemAssetUUID();
        return items;
    }

};

} // namespace

// Pins down how the list, the marker and the stored positions change together: a position is
// written to an entry when that entry is left, not when it is added.
TEST_F(NavigationFixture, WalkBackAndBranchKeepsPositionEntries)
{
    // The origins used below reach at most (200, 300), well inside the 4000 by 4000 size, so
    // scrolling has room to land exactly where it is told.
    const auto a = addIdeaSpace(QStringLiteral("A"), QSizeF(4000, 4000));
    const auto b = addIdeaSpace(QStringLiteral("B"), QSizeF(4000, 4000));
    const auto c = addIdeaSpace(QStringLiteral("C"), QSizeF(4000, 4000));

    // The first target of a fresh window is appended without a position.
    EXPECT_EQ(navigation().primaryHistoryMarker(), -1);
    ASSERT_TRUE(navigation().gotoJumpTarget(targetFor(a)));
    EXPECT_EQ(itemsOf(navigation().primaryHistory()), QStringList{a->uuid()});
    EXPECT_EQ(navigation().primaryHistoryMarker(), 0);
    EXPECT_FALSE(navigation().primaryHistory().at(0).point().has_value());

    // The entry for A has no point yet. Scrolling before the jump to B gives the controller
    // something to record, and (200, 300) must then appear on entry 0 while the new entry becomes
    // number 1.
    scrollPrimaryTo(QPointF(200, 300));
    ASSERT_TRUE(navigation().gotoJumpTarget(targetFor(b)));
    EXPECT_EQ(itemsOf(navigation().primaryHistory()), (QStringList{a->uuid(), b->uuid()}));
    EXPECT_EQ(navigation().primaryHistoryMarker(), 1);
    ASSERT_TRUE(navigation().primaryHistory().at(0).point().has_value());
    EXPECT_EQ(*navigation().primaryHistory().at(0).point(), QPointF(200, 300));
    EXPECT_TRUE(navigation().canGoBackwardInHistory());
    EXPECT_FALSE(navigation().canGoForwardInHistory());

    // B gets a position different from A's, so the checks after the step back can tell the two
    // apart: A must return at (200, 300), and (50, 70) must be stored with B.
    scrollPrimaryTo(QPointF(50, 70));
    navigation().goBackwardInHistory(nullptr);
    EXPECT_EQ(content().primarySubContentAsset(), a);
    EXPECT_EQ(primaryOrigin(), QPointF(200, 300));
    EXPECT_EQ(navigation().primaryHistoryMarker(), 0);
    // B is kept as the forward entry, now at the position it was left.
    EXPECT_EQ(itemsOf(navigation().primaryHistory()), (QStringList{a->uuid(), b->uuid()}));
    ASSERT_TRUE(navigation().primaryHistory().at(1).point().has_value());
    EXPECT_EQ(*navigation().primaryHistory().at(1).point(), QPointF(50, 70));
    EXPECT_TRUE(navigation().canGoForwardInHistory());

    // A new target after going back drops the forward entries.
    ASSERT_TRUE(navigation().gotoJumpTarget(targetFor(c)));
    EXPECT_EQ(itemsOf(navigation().primaryHistory()), (QStringList{a->uuid(), c->uuid()}));
    EXPECT_EQ(navigation().primaryHistoryMarker(), 1);
    EXPECT_EQ(content().primarySubContentAsset(), c);
    // Jumps in the primary pane must not touch the other pane's history, whose marker stays at -1
    // while its list is empty.
    EXPECT_TRUE(navigation().secondaryHistory().isEmpty());
    EXPECT_EQ(navigation().secondaryHistoryMarker(), -1);
}

// A step in either direction passes over an entry whose item is gone, tells the user about it, and
// lands on the next entry that can be shown. The dead entry stays in the list, so it is reported
// again on the way back.
TEST_F(NavigationFixture, StepsSkipAnEntryThatCannotBeFollowed)
{
    const auto a = addIdeaSpace(QStringLiteral("A"), QSizeF(4000, 4000));
    const auto folder = addFolder(QStringLiteral("F"));
    const auto c = addIdeaSpace(QStringLiteral("C"), QSizeF(4000, 4000));
    // Visiting a folder adds an entry like an idea space does, so the list becomes A, folder, C
    // with the marker at 2. Two steps back then bring it to 0.
    for (const auto& item : {a, folder, c})
        ASSERT_TRUE(navigation().gotoJumpTarget(targetFor(item)));
    navigation().goBackwardInHistory(nullptr);
    navigation().goBackwardInHistory(nullptr);
    ASSERT_EQ(content().primarySubContentAsset(), a);
    ASSERT_EQ(navigation().primaryHistoryMarker(), 0);

    // Removing a folder leaves the histories as they are.
    ASSERT_TRUE(project->assetLibrary()->removeAsset(folder));
    // This is the precondition for the rest of the test: if removing the folder had emptied or
    // shortened the list, there would be no entry to skip.
    ASSERT_EQ(navigation().primaryHistory().size(), 3);

    AlertResponder::shared().reset();
    // The answer is queued before the step because the alert is raised during it. One answer is
    // enough, since a single entry lies between A and C.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    navigation().goForwardInHistory(nullptr);
    EXPECT_EQ(content().primarySubContentAsset(), c);
    // One call moves the marker from 0 to 2: entry 1 is tried, reported and passed over.
    EXPECT_EQ(navigation().primaryHistoryMarker(), 2);
    // The position of A went to A's entry; the skipped entry is unchanged.
    EXPECT_EQ(itemsOf(navigation().primaryHistory()), (QStringList{a->uuid(), folder->uuid(), c->uuid()}));
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(AlertResponder::shared().alerts().at(0).request.messageText, QStringLiteral("Jump Destination Not Found"));
    EXPECT_EQ(AlertResponder::shared().alerts().at(0).request.informativeText,
              QStringLiteral("Tavlo was unable to find the specified Organizer item."));

    // The responder is not reset here, so the alert of this step is added to the earlier one and
    // the count below becomes 2.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    navigation().goBackwardInHistory(nullptr);
    EXPECT_EQ(content().primarySubContentAsset(), a);
    EXPECT_EQ(navigation().primaryHistoryMarker(), 0);
    EXPECT_EQ(AlertResponder::shared().alerts().size(), 2);
    // The marker is at 0 again, so there is nothing further back, although three entries are still
    // in the list.
    EXPECT_FALSE(navigation().canGoBackwardInHistory());
    EXPECT_EQ(itemsOf(navigation().primaryHistory()), (QStringList{a->uuid(), folder->uuid(), c->uuid()}));
}

// Removing an idea space empties both histories, even when no entry refers to it. The removed
// space here was never visited, which shows that the clearing does not depend on a match. Removing
// a folder, by contrast, leaves the lists alone.
TEST_F(NavigationFixture, RemovingAnIdeaSpaceClearsBothHistories)
{
    const auto a = addIdeaSpace(QStringLiteral("A"), QSizeF(4000, 4000));
    const auto b = addIdeaSpace(QStringLiteral("B"), QSizeF(4000, 4000));
    const auto spare = addIdeaSpace(QStringLiteral("Spare"));
    ASSERT_TRUE(navigation().gotoJumpTarget(targetFor(a)));
    // The hidden secondary pane is shown for B alone.
    ASSERT_TRUE(navigation().gotoJumpTargetInPrimaryView(targetFor(b), false));
    ASSERT_EQ(itemsOf(navigation().secondaryHistory()), QStringList{b->uuid()});
    EXPECT_EQ(content().secondarySubContentAsset(), b);
    // A is still held open once by the primary pane, so showing B beside it neither closed A's
    // drawing nor opened it a second time.
    EXPECT_EQ(project->organizerItemManager()->useCountOfDrawingWithAsset(a), 1);

    ASSERT_TRUE(project->assetLibrary()->removeAsset(spare));
    EXPECT_TRUE(navigation().primaryHistory().isEmpty());
    EXPECT_TRUE(navigation().secondaryHistory().isEmpty());
    EXPECT_EQ(navigation().primaryHistoryMarker(), -1);
    EXPECT_EQ(navigation().secondaryHistoryMarker(), -1);
}

// An active search switches off both directions whatever the lists contain.
TEST_F(NavigationFixture, ActiveSearchMakesBothDirectionsUnavailable)
{
    const auto a = addIdeaSpace(QStringLiteral("A"));
    const auto b = addIdeaSpace(QStringLiteral("B"));
    ASSERT_TRUE(navigation().gotoJumpTarget(targetFor(a)));
    ASSERT_TRUE(navigation().gotoJumpTarget(targetFor(b)));
    navigation().goBackwardInHistory(nullptr);
    // Forward is shown to be possible first, so the change to false below can be put down to the
    // search flag and not to an empty list.
    ASSERT_TRUE(navigation().canGoForwardInHistory());
    window->activeSearch = true;
    EXPECT_FALSE(navigation().canGoForwardInHistory());
    EXPECT_FALSE(navigation().canGoBackwardInHistory());
}

// The secondary pane is not filled while the primary one is empty. A jump meant for it is
// redirected, and the history entry goes to the primary list as well.
TEST_F(NavigationFixture, SecondaryJumpWithEmptyPrimaryFillsThePrimaryPane)
{
    const auto a = addIdeaSpace(QStringLiteral("A"));
    ASSERT_TRUE(navigation().gotoJumpTargetInPrimaryView(targetFor(a), false));
    EXPECT_EQ(content().primarySubContentAsset(), a);
    EXPECT_EQ(content().secondarySubContentAsset(), nullptr);
    EXPECT_EQ(navigation().primaryHistory().size(), 1);
    EXPECT_TRUE(navigation().secondaryHistory().isEmpty());
    // The primary pane is reflected in the organizer.
    EXPECT_TRUE(window->calls.contains(QStringLiteral("select ") + a->uuid()));
    EXPECT_TRUE(window->calls.contains(QStringLiteral("hide masters")));
}

// When a target names both an item and a figure, the figure decides. The target below names A, but
// the figure lives in B, so B is shown.
TEST_F(NavigationFixture, FigureTargetGoesToTheIdeaSpaceHoldingTheFigure)
{
    const auto a = addIdeaSpace(QStringLiteral("A"));
    const auto b = addIdeaSpace(QStringLiteral("B"));
    tavlocore::TXOrganizerItemManager* manager = project->organizerItemManager();
    const auto drawing = manager->loadDrawingWithAsset(b);
    // A drawing may come without any layer, and the figure needs one to be added to.
    if (!drawing->topLayer())
        drawing->addLayer(tavlocore::TXBaseLayer::defaultLayer());
    const auto figure = tavlocore::TXTextFigure::create();
    drawing->topLayer()->addFigure(figure);
    // The figure is saved before the drawing is closed, so that it can still be found in B once
    // this loaded drawing has been given back. The close balances the load above.
    manager->saveDrawingOnSuccessClearEdits(drawing, true);
    manager->closeDrawing(drawing);

    ASSERT_TRUE(navigation().gotoJumpTarget(
        TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUIDFigureUUID(a->uuid(), figure->uuid())));
    EXPECT_EQ(content().primarySubContentAsset(), b);
    // The history stores the item that was really shown. Storing the A from the target would lead
    // a later step to the wrong place.
    EXPECT_EQ(navigation().primaryHistory().at(0).organizerItemAssetUUID(), b->uuid());
}

// Jumping to the item already shown must not add an entry; otherwise going back would seem to do
// nothing.
TEST_F(NavigationFixture, FollowingTheCurrentItemAgainAddsNoPlaceToGoBackTo)
{
    const auto a = addIdeaSpace(QStringLiteral("A"), QSizeF(4000, 4000));
    const auto b = addIdeaSpace(QStringLiteral("B"), QSizeF(4000, 4000));
    ASSERT_TRUE(navigation().gotoJumpTarget(targetFor(a)));
    ASSERT_TRUE(navigation().gotoJumpTarget(targetFor(a)));
    EXPECT_EQ(itemsOf(navigation().primaryHistory()), QStringList{a->uuid()});
    EXPECT_FALSE(navigation().canGoBackwardInHistory());

    ASSERT_TRUE(navigation().gotoJumpTarget(targetFor(b)));
    // The scroll makes the second jump to B start from a different position, and even then no
    // second entry for B appears. The single step back therefore reaches A and not B at (30, 40).
    scrollPrimaryTo(QPointF(30, 40));
    ASSERT_TRUE(navigation().gotoJumpTarget(targetFor(b)));
    EXPECT_EQ(itemsOf(navigation().primaryHistory()), (QStringList{a->uuid(), b->uuid()}));
    navigation().goBackwardInHistory(nullptr);
    EXPECT_EQ(content().primarySubContentAsset(), a);
}

// Collects the targets that are handled without changing the pane. A is shown first, so the checks
// near the end can prove that the pane and its single history entry survived all of them.
TEST_F(NavigationFixture, TargetsThatNeedNoPaneChange)
{
    const auto a = addIdeaSpace(QStringLiteral("A"));
    ASSERT_TRUE(navigation().gotoJumpTarget(targetFor(a)));

    // A wikilink whose title names no item goes to the canvas, and is
    // followed only when the canvas handles it.
    auto wikilink = TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetTitle(QStringLiteral("Nowhere"));
    EXPECT_TRUE(navigation().gotoJumpTarget(wikilink));
    EXPECT_TRUE(window->calls.contains(QStringLiteral("wikilink Nowhere")));
    // The same target is followed again with the canvas refusing it. The result of the jump is the
    // canvas's own answer, so it turns from true to false.
    window->wikilinkHandled = false;
    EXPECT_FALSE(navigation().gotoJumpTarget(wikilink));

    // Action links never enter the history.
    const auto action = TXBaseJumpTarget::jumpTargetFromHyperlink(QUrl(QStringLiteral("tavlo://?action=selectAll")));
    ASSERT_TRUE(action.has_value());
    EXPECT_TRUE(navigation().gotoJumpTarget(*action));

    // A target that names nothing answers yes and does nothing.
    EXPECT_TRUE(navigation().gotoJumpTarget(TXBaseJumpTarget()));
    EXPECT_EQ(navigation().primaryHistory().size(), 1);
    EXPECT_EQ(content().primarySubContentAsset(), a);

    // A figure that does not exist is reported.
    AlertResponder::shared().reset();
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    // The UUID is well formed but belongs to no figure in this project. Unlike the empty target
    // above, this one names something, so the jump answers false and shows one alert.
    EXPECT_FALSE(navigation().gotoJumpTarget(TXBaseJumpTarget::jumpTargetWithFigureUUID(
        QStringLiteral("11111111-2222-3333-4444-555555555555"))));
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(AlertResponder::shared().alerts().at(0).request.informativeText,
              QStringLiteral("Tavlo was unable to find the specified figure."));
}

// Passing no target at all differs from passing an empty one: std::nullopt clears the pane, while
// an empty TXBaseJumpTarget leaves it as it is. The entry of the item being left stays in the list
// and receives its position.
TEST_F(NavigationFixture, NoTargetRecordsThePositionAndEmptiesThePane)
{
    const auto a = addIdeaSpace(QStringLiteral("A"), QSizeF(4000, 4000));
    ASSERT_TRUE(navigation().gotoJumpTarget(targetFor(a)));
    scrollPrimaryTo(QPointF(10, 20));
    EXPECT_TRUE(navigation().gotoJumpTarget(std::nullopt));
    EXPECT_EQ(content().primarySubContentController(), nullptr);
    ASSERT_EQ(navigation().primaryHistory().size(), 1);
    // If the position had not been recorded, value_or would give (0, 0), which fails against (10,
    // 20) without reading an empty optional.
    EXPECT_EQ(navigation().primaryHistory().at(0).point().value_or(QPointF()), QPointF(10, 20));
}

// Outside links ---------------------------------------------------------------

namespace {

// One row of the outside link table. An answer is needed wherever an alert is expected, including
// the plain error alerts that only have to be dismissed. A null alertTitle means that no alert may
// appear at all.
struct URLCase {
    const char* name;
    QString url;
    std::optional<int> answer;  // the answer to the question, if one is asked
    bool opens;
    const char* alertTitle;     // the first alert's message text, if any
};

} // namespace

// Sorts outside URLs into three groups: those opened at once, local files that could run something
// and so need a question first, and schemes that are refused with an error.
TEST_F(NavigationFixture, OutsideURLsOpenAskOrAreRefused)
{
    const QString folder = m_folder.path();
    // Writes a file into the fixture's folder and returns its file URL as a string. The file is
    // closed before its permissions change, so the content is already on disk when the owner's
    // execute bit is added to the existing ones.
    auto writeFile = [&](const QString& name, const QByteArray& bytes, bool executable) {
        QFile file(folder + QLatin1Char('/') + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        if (executable)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return QUrl::fromLocalFile(file.fileName()).toString();
    };
    const QString document = writeFile(QStringLiteral("notes.txt"), "plain words", false);
    // This file has no execute bit, so its name or content alone must be enough to raise the
    // question.
    const QString launcher = writeFile(QStringLiteral("run.desktop"), "[Desktop Entry]\nExec=true\n", false);
    // The literal is split because a hex escape takes every hex digit that follows it: written in
    // one piece, the E of ELF would become part of the escape.
    const QString program = writeFile(QStringLiteral("tool"), "\x7f" "ELF", true);
    // Same extension as notes.txt and no execute bit either, yet this one must raise the question.
    // What sets it apart is its content, which starts with "#!".
    const QString script = writeFile(QStringLiteral("setup.txt"), "#!/bin/sh\necho hi\n", false);

    const QList<URLCase> cases = {
        {"web", QStringLiteral("http://example.com/page"), std::nullopt, true, nullptr},
        {"secure web", QStringLiteral("https://example.com/"), std::nullopt, true, nullptr},
        {"mail", QStringLiteral("mailto:someone@example.com"), std::nullopt, true, nullptr},
        {"document", document, std::nullopt, true, nullptr},
        {"launcher, open", launcher, platform::AlertFirstButtonReturn, true, "Do you want to open \"run.desktop\"?"},
        {"launcher, cancel", launcher, platform::AlertSecondButtonReturn, false,
         "Do you want to open \"run.desktop\"?"},
        {"program, cancel", program, platform::AlertSecondButtonReturn, false, "Do you want to open \"tool\"?"},
        {"script, cancel", script, platform::AlertSecondButtonReturn, false, "Do you want to open \"setup.txt\"?"},
        {"unknown scheme", QStringLiteral("ftp://example.com/file"), platform::AlertFirstButtonReturn, false,
         "Error Opening URL"},
        {"script scheme", QStringLiteral("javascript:alert(1)"), platform::AlertFirstButtonReturn, false,
         "Error Opening URL"},
    };
    for (const URLCase& test : cases) {
        SCOPED_TRACE(test.name);
        QList<QUrl> opened;
        // The opener is replaced on each pass because it records into the list of that pass.
        // Returning true stands for a desktop that accepted the URL, and nothing is really
        // launched.
        navigation().setURLOpener(project::NavigationURLOpener([&](const QUrl& url) {
            opened << url;
            return true;
        }));
        AlertResponder::shared().reset();
        // An answer is queued just for the rows that expect an alert, so none is left over to
        // answer a question that should not have been asked.
        if (test.answer)
            AlertResponder::shared().queueAlertAnswer(*test.answer);
        const bool result = navigation().gotoJumpTarget(TXBaseJumpTarget::jumpTargetWithURL(QUrl(test.url)));
        EXPECT_EQ(result, test.opens);
        // The launcher shows both outcomes: with the first button the result is true and one URL
        // is recorded, with the second the result is false and the list stays empty.
        EXPECT_EQ(opened.size(), test.opens ? 1 : 0);
        if (test.alertTitle) {
            ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
            EXPECT_EQ(AlertResponder::shared().alerts().at(0).request.messageText, QString::fromUtf8(test.alertTitle));
        } else {
            EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
        }
        // Outside links do not enter the history, whether they were opened, cancelled or refused.
        EXPECT_TRUE(navigation().primaryHistory().isEmpty());
    }
}

// An opener that answers false must lead to one critical alert, titled differently for files and
// for other URLs. Both ways into the opener are tried: through a jump target and directly through
// openOutsideURL.
TEST_F(NavigationFixture, AnOutsideURLTheDesktopCannotOpenIsReported)
{
    navigation().setURLOpener(project::NavigationURLOpener([](const QUrl&) { return false; }));
    const struct {
        QUrl url;
        const char* title;
        QString message;
    } cases[] = {
        {QUrl(QStringLiteral("https://example.com/")), "Error Opening URL",
         QStringLiteral("Sorry, Tavlo was unable to open \"https://example.com/\".")},
        {QUrl::fromLocalFile(QDir::homePath() + QStringLiteral("/missing.pdf")), "Error Opening File",
         QStringLiteral("Sorry, Tavlo was unable to open \"~/missing.pdf\".")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.title);
        AlertResponder::shared().reset();
        AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
        EXPECT_FALSE(navigation().gotoJumpTarget(TXBaseJumpTarget::jumpTargetWithURL(test.url)));
        ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
        EXPECT_EQ(AlertResponder::shared().alerts().at(0).request.messageText, QString::fromUtf8(test.title));
        EXPECT_EQ(AlertResponder::shared().alerts().at(0).request.style, platform::AlertStyle::Critical);
        // The wording is compared here for the file row alone; the direct call below compares it
        // for both rows.
        if (QString(test.title) == QStringLiteral("Error Opening File")) {
            EXPECT_EQ(AlertResponder::shared().alerts().at(0).request.informativeText, test.message);
        }
        // A URL opened for a canvas, without a jump target, is told the same way.
        AlertResponder::shared().reset();
        AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
        EXPECT_FALSE(navigation().openOutsideURL(test.url));
        ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
        EXPECT_EQ(AlertResponder::shared().alerts().at(0).request.messageText, QString::fromUtf8(test.title));
        EXPECT_EQ(AlertResponder::shared().alerts().at(0).request.informativeText, test.message);
    }
}

// Other projects --------------------------------------------------------------

namespace {

// Builds a target whose project URL points at Other.tavlo in the given folder. No package is
// created there: the tests look at which path the window is asked to open. The empty last argument
// means that no figure is named.
TXBaseJumpTarget targetInOtherProject(const QString& folder)
{
    return TXBaseJumpTarget::jumpTargetWithProjectURLOrganizerItemAssetUUIDFigureUUID(
        QUrl::fromLocalFile(folder + QStringLiteral("/Other.tavlo")), QStringLiteral("AAAAAAAA-2222-3333-4444-555555555555"),
        QString());
}

} // namespace

// Uses the opener on its own, without a window. It tells three results apart: Opened, Refused when
// the link is not of a kind it passes on, and Failed when the link was passed on but the desktop
// did not take it. None of them shows an alert here.
TEST(NavigationURLOpenerTest, ALinkBuiltForAnApplicationGoesToTheDesktopAsItIs)
{
    QList<QUrl> opened;
    const project::NavigationURLOpener opener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    AlertResponder::shared().reset();
    // The URL is built from its encoded form so that "%26" stays encoded. Decoded to a plain "&",
    // it would split the file name "a&b.md" into two query items.
    const QUrl vault = QUrl::fromEncoded("obsidian://open?vault=My%20Notes&file=a%26b.md");
    EXPECT_EQ(opener.openApplicationLink(vault), project::NavigationURLOpener::Result::Opened);
    for (const QUrl& refused : {QUrl(), QUrl(QStringLiteral("no scheme")), QUrl::fromLocalFile(QStringLiteral("/bin/sh")),
                                QUrl(QStringLiteral("addressbook://ABC:ABPerson"))})
        EXPECT_EQ(opener.openApplicationLink(refused), project::NavigationURLOpener::Result::Refused)
            << refused.toString().toStdString();
    // The list still holds just the first link, so the four refused URLs did not reach the desktop
    // function.
    EXPECT_EQ(opened, QList<QUrl>{vault});
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
    EXPECT_EQ(project::NavigationURLOpener([](const QUrl&) { return false; }).openApplicationLink(vault),
              project::NavigationURLOpener::Result::Failed);
}

// Leaving an edited project that was never given a place asks first, and the three buttons lead to
// save and open, open alone, or nothing.
TEST_F(NavigationFixture, EditedUntitledProjectAsksBeforeSwitching)
{
    const auto target = targetInOtherProject(m_folder.path());
    window->edited = true;
    window->untitled = true;
    // The open is made to end as if the user had cancelled it. That kind of error is not reported,
    // so the one alert counted on each pass is the question about saving.
    window->openError = platform::Error::make(platform::kCocoaErrorDomain, platform::kUserCancelledError, {});
    const struct {
        int answer;
        QStringList calls;
    } cases[] = {
        {platform::AlertFirstButtonReturn, {QStringLiteral("save"), QStringLiteral("open ") + m_folder.path() + "/Other.tavlo"}},
        {platform::AlertSecondButtonReturn, {QStringLiteral("open ") + m_folder.path() + "/Other.tavlo"}},
        {platform::AlertThirdButtonReturn, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.answer);
        window->calls.clear();
        AlertResponder::shared().reset();
        AlertResponder::shared().queueAlertAnswer(test.answer);
        navigation().openJumpTarget(target);
        EXPECT_EQ(window->calls, test.calls);
        ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
        EXPECT_EQ(AlertResponder::shared().alerts().at(0).request.buttonTitles(),
                  (QStringList{QStringLiteral("Save"), QStringLiteral("Don't Save"), QStringLiteral("Cancel")}));
    }

    // A titled project is saved without asking; a failed save opens nothing.
    window->untitled = false;
    window->saveSucceeds = false;
    window->calls.clear();
    AlertResponder::shared().reset();
    // No answer is queued because no question is expected. The save is tried and fails, and the
    // switch stops there with the edited project still open.
    navigation().openJumpTarget(target);
    EXPECT_EQ(window->calls, QStringList{QStringLiteral("save")});
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
}

// An open that fails for a real reason, not a cancel, is reported with the reason in the text, and
// no attempt is made to show the target.
TEST_F(NavigationFixture, SwitchingProjectReportsAFailedOpen)
{
    const auto target = targetInOtherProject(m_folder.path());
    window->openError = platform::Error::make(platform::kCocoaErrorDomain, platform::kFileReadUnknownError,
                                              QStringLiteral("The package is damaged."));
    AlertResponder::shared().reset();
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    navigation().openJumpTarget(target);
    EXPECT_TRUE(window->calls.filter(QStringLiteral("show")).isEmpty());
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(AlertResponder::shared().alerts().at(0).request.messageText, QStringLiteral("Error Opening Project"));
    EXPECT_TRUE(AlertResponder::shared().alerts().at(0).request.informativeText.contains(
        QStringLiteral("The package is damaged.")));
}

// Following a target into another project opens that project and hands the target over to its
// document, leaving this window's pane and history alone.
TEST_F(NavigationFixture, SwitchingProjectShowsTheTargetInTheOtherProject)
{
    const auto target = targetInOtherProject(m_folder.path());
    const auto a = addIdeaSpace(QStringLiteral("A"));
    ASSERT_TRUE(navigation().gotoJumpTarget(targetFor(a)));
    platform::Document other;
    window->openedDocument = &other;
    // The jump to A above has already recorded calls of its own. Clearing them lets the next
    // comparison cover the switch by itself, with the open before the show.
    window->calls.clear();
    AlertResponder::shared().reset();
    navigation().openJumpTarget(target);
    EXPECT_EQ(window->calls, (QStringList{QStringLiteral("open ") + m_folder.path() + "/Other.tavlo",
                                          QStringLiteral("show ") + target.organizerItemAssetUUID()}));
    // The document passed on must be the one that the open returned, which is why addresses are
    // compared.
    EXPECT_EQ(window->shownInDocument, &other);
    // This window is not asked for the other project's item.
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
    EXPECT_EQ(content().primarySubContentAsset(), a);
    EXPECT_EQ(navigation().primaryHistory().size(), 1);

    // A target in this project is followed at once.
    window->calls.clear();
    const auto b = addIdeaSpace(QStringLiteral("B"));
    navigation().openJumpTarget(targetFor(b));
    EXPECT_TRUE(window->calls.filter(QStringLiteral("open")).isEmpty());
    EXPECT_EQ(content().primarySubContentAsset(), b);
}

// Checks the exact log output: a heading for each pane, one line per entry in list order, and an
// arrow on the entry at the marker.
TEST_F(NavigationFixture, PrintHistoryListsBothPanesWithTheirMarkers)
{
    const auto a = addIdeaSpace(QStringLiteral("A"));
    const auto b = addIdeaSpace(QStringLiteral("B"));
    ASSERT_TRUE(navigation().gotoJumpTarget(targetFor(a)));
    ASSERT_TRUE(navigation().gotoJumpTarget(targetFor(b)));
    navigation().goBackwardInHistory(nullptr);
    QStringList lines;
    // The sink writes into a local list by reference, so it is removed again right after the call,
    // before that list goes out of scope.
    platform::setLogSink([&](const QString& line) { lines << line; });
    navigation().printHistory();
    platform::setLogSink({});
    const QString dashes(60, QLatin1Char('-'));
    // After the step back the marker is at 0, so the arrow stands behind A although B was visited
    // last. The secondary history is empty and gives its heading alone.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("[Navigation] >>> PRIMARY HISTORY ") + dashes,
                                  QStringLiteral("[Navigation] ") + a->uuid() + QStringLiteral(" <===="),
                                  QStringLiteral("[Navigation] ") + b->uuid(),
                                  QStringLiteral("[Navigation] >>> SECONDARY HISTORY ") + dashes}));
}
