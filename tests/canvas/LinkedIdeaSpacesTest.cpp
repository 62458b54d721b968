// A text figure linked to a new idea space named after its text: the title
// the settings make of the text, the jumps both ways, the back figure, the
// journal's day, and when the command does nothing.
#include "IdeaSpaceViewFakeHost.h"
#include "transfer/CopyCommandsTestFixture.h"

#include "canvas/LinkedIdeaSpaceTitle.h"
#include "canvas/commands/LinkedIdeaSpaces.h"
#include "hvcore/DateHelpers.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXBaseAction.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTimeZone>

using namespace tavlocore;

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// SetUp and TearDown walk this list, so a key that a test writes has to be in it, or its value
// carries over into the tests that follow.
const QStringList kSettings{canvas::kCreateLinkedIdeaSpaceTitleRemoveReturnsKey,
                            canvas::kCreateLinkedIdeaSpaceTitleMaxLengthKey,
                            canvas::kCreateLinkedIdeaSpaceBlankKey,
                            canvas::kCreateLinkedIdeaSpaceBackFigureKey,
                            canvas::kCreateLinkedIdeaSpaceBackToSourceFigureKey};

// The fake host stands in for the organizer: when the command asks for an idea space, the maker
// set in SetUp creates a real one in the fixture's project and records it in `made`. Tests then
// read the titles, jumps and figures off that drawing.
class LinkedIdeaSpacesTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const QString& key : kSettings)
            defaults().removeObjectForKey(key);
        view()->setHost(&host);
        // The organizer's part: a new idea space of the project.
        host.ideaSpaceMaker = [this](bool) {
            // The flag passed in is ignored. Whether a styled or a blank idea space was asked for
            // is read from the host's recorded calls instead.
            auto drawing = organizer()->createDrawingWithTitleParentAtIndex(QStringLiteral("Untitled"), parent, -1);
            if (drawing && makesJournalEntries)
                assetOf(drawing)->setSubType(kTXAssetSubTypeOrganizerIdeaSpaceJournal);
            // A null drawing is recorded too, so the size of `made` counts the requests and not
            // the successes.
            made.push_back(drawing);
            return drawing;
        };
    }
    void TearDown() override
    {
        // The view must let go of the host before the members are destroyed, and the host's maker
        // captures this fixture.
        view()->setHost(nullptr);
        for (const QString& key : kSettings)
            defaults().removeObjectForKey(key);
    }

    canvas::IdeaSpaceView* view() const { return fixture.view(); }
    TXOrganizerItemManager* organizer() const { return fixture.space.project->organizerItemManager(); }
    TXProject& project() const { return *fixture.space.project; }
    // A null drawing gives a null asset, so the result can be passed on without a check at the
    // caller.
    TXAssetPointer assetOf(const std::shared_ptr<TXBaseDrawing>& drawing) const
    {
        return drawing ? fixture.space.library()->assetWithUUID(drawing->assetUUID()) : nullptr;
    }
    TXAssetPointer currentAsset() const { return assetOf(fixture.space.drawing); }

    // Where the figure's jump action leads.
    std::optional<TXBaseJumpTarget> jumpOf(const TXBaseFigure& figure) const
    {
        // A figure without an action and one with another kind, such as a web link, both give an
        // empty result. Tests can therefore tell a replaced link from one that was left alone.
        const auto action = figure.figureAction();
        if (!action || action->type() != TXBaseAction::kTypeJump)
            return std::nullopt;
        // The action stores no target, just a UUID that the project resolves.
        return project().jumpTargetForJumpUUID(action->jumpTargetUUID());
    }

    // The text figure, selected, linked to a new idea space.
    std::shared_ptr<TXTextFigure> link(const QString& text)
    {
        // Repeated calls leave the earlier figures in place, so the new one has to be selected
        // alone before the command runs.
        const auto figure = fixture.addText(text, QRectF(40, 40, 300, 60));
        fixture.select({figure});
        view()->createLinkedIdeaSpace(nullptr);
        return figure;
    }

    // Asks the view as a menu would, with an item that carries the command's action, so enabling
    // is tested apart from running the command.
    bool validates() const
    {
        platform::MenuItem item(QStringLiteral("Create Linked Idea Space..."), QStringLiteral("createLinkedIdeaSpace:"),
                                QString());
        return view()->validateMenuItem(&item);
    }

    transfertest::CanvasFixture fixture;
    IdeaSpaceViewFakeHost host;
    std::vector<std::shared_ptr<TXBaseDrawing>> made;
    // Null except in the journal test, which sets it to the journal so that new idea spaces are
    // created there.
    TXAssetPointer parent;
    bool makesJournalEntries = false;
};

TEST_F(LinkedIdeaSpacesTest, TheNewIdeaSpaceIsNamedAfterTheTextAsTheSettingsSay)
{
    const QString forty(40, u'x');
    // An empty optional removes the setting, which tests its default: line breaks removed and a
    // limit of 40.
    const struct {
        const char* name;
        // In the first case the outer spaces are trimmed, then the newline and the line separator
        // are dropped without a replacement. "Two" and "words" therefore run together, while the
        // space before the separator keeps "words" and "here" apart.
        QString text;
        std::optional<bool> removeReturns;
        // With a limit of 8, "A long idea" keeps 8 - 4 = 4 characters, "A lo", plus three periods.
        // Limits of 2 and 1 are read as 4, which leaves "Hello" with no character of its own but
        // lets "Four" through whole.
        std::optional<int> maxLength;
        QString title;
    } cases[] = {
        {"outer spaces go, line breaks join the words", QStringLiteral("  Two\nwords \u2028here  "), {}, {},
         QStringLiteral("Twowords here")},
        {"line breaks kept", QStringLiteral("Two\nwords"), false, {}, QStringLiteral("Two\nwords")},
        {"forty characters stay whole", forty, {}, {}, forty},
        {"forty-one are cut to thirty-six and three periods", forty + u'y', {}, {}, QString(36, u'x') + "..."},
        {"a shorter limit", QStringLiteral("A long idea"), {}, 8, QStringLiteral("A lo...")},
        {"a limit below four reads as four", QStringLiteral("Hello"), {}, 2, QStringLiteral("...")},
        {"a limit below four keeps four characters", QStringLiteral("Four"), {}, 1, QStringLiteral("Four")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.removeReturns)
            defaults().setBoolForKey(*c.removeReturns, canvas::kCreateLinkedIdeaSpaceTitleRemoveReturnsKey);
        else
            defaults().removeObjectForKey(canvas::kCreateLinkedIdeaSpaceTitleRemoveReturnsKey);
        if (c.maxLength)
            defaults().setIntegerForKey(*c.maxLength, canvas::kCreateLinkedIdeaSpaceTitleMaxLengthKey);
        else
            defaults().removeObjectForKey(canvas::kCreateLinkedIdeaSpaceTitleMaxLengthKey);
        // The list grows over all cases, so each one checks for exactly one more entry and then
        // looks at the last.
        const std::size_t before = made.size();
        link(c.text);
        ASSERT_EQ(made.size(), before + 1);
        EXPECT_EQ(assetOf(made.back())->title(), c.title);
    }
}

TEST_F(LinkedIdeaSpacesTest, TheFigureJumpsThereAndTheBackFigureJumpsBackAsOneUndoStep)
{
    const auto figure = fixture.addText(QStringLiteral("Plans"), QRectF(40, 40, 300, 60));
    // Starting from a web link shows that the command replaces an existing action, and gives the
    // undo something definite to restore.
    fixture.space.quietly([&] { figure->setFigureAction(TXBaseAction::actionWithWebURL(QUrl("https://example.org"))); });
    // The back figure takes its text from the title of the idea space the command was run in, so
    // that title is set to a known word.
    fixture.space.quietly([&] { currentAsset()->setTitle(QStringLiteral("Home")); });
    fixture.select({figure});
    view()->createLinkedIdeaSpace(nullptr);

    ASSERT_EQ(made.size(), 1u);
    // The filter leaves the recorded calls that mention an idea space. One entry means that the
    // host was asked once, and by default for the styled kind.
    EXPECT_EQ(host.calls.filter(QStringLiteral("idea space")), QStringList{"add styled idea space"});
    const TXAssetPointer item = assetOf(made.front());
    EXPECT_EQ(item->title(), QStringLiteral("Plans"));
    const auto toNew = jumpOf(*figure);
    ASSERT_TRUE(toNew) << "the web link was replaced";
    // The target leads to the idea space as a whole, and as the next check shows it names no
    // project.
    EXPECT_EQ(*toNew, TXBaseJumpTarget::jumpTargetWithOrganizerItemAsset(*item));
    EXPECT_TRUE(toNew->isJumpProjectUnspecified());

    const TXFigureList inside = made.front()->figures();
    ASSERT_EQ(inside.size(), 1u);
    const auto& back = inside.front();
    EXPECT_EQ(back->activeText().string(), QStringLiteral("Home"));
    EXPECT_EQ(back->bounds().topLeft(), QPointF(100, 100));
    // The back figure is sized to its text, not to a fixed box.
    EXPECT_EQ(back->bounds().size(), back->naturalBounds().size());
    const auto toHome = jumpOf(*back);
    ASSERT_TRUE(toHome);
    // Without the setting for the source figure, the way back leads to the idea space and not to
    // the figure that was linked.
    EXPECT_EQ(*toHome, TXBaseJumpTarget::jumpTargetWithOrganizerItemAsset(*currentAsset()));
    EXPECT_EQ(host.previewUpdates, QStringList{item->uuid()});
    EXPECT_EQ(view()->selectedFigures(), TXFigureList{figure}) << "nothing else is selected or opened";

    // One undo has to cover everything: the web link returns and the new item leaves the
    // organizer. The asset pointer held by the test still exists, so its parent can be asked for
    // and must be null.
    fixture.space.undo()->undo();
    ASSERT_TRUE(figure->figureAction());
    EXPECT_EQ(figure->figureAction()->type(), TXBaseAction::kTypeWeb);
    EXPECT_FALSE(organizer()->parentOfOrganizerAsset(item));
}

TEST_F(LinkedIdeaSpacesTest, TheSettingsChooseABlankIdeaSpaceAndWhereTheBackFigureLeads)
{
    defaults().setBoolForKey(true, canvas::kCreateLinkedIdeaSpaceBlankKey);
    defaults().setBoolForKey(true, canvas::kCreateLinkedIdeaSpaceBackToSourceFigureKey);
    const auto source = link(QStringLiteral("Source"));
    ASSERT_EQ(made.size(), 1u);
    // With the blank setting on, the host gets the plain request instead of the styled one.
    EXPECT_EQ(host.calls.filter(QStringLiteral("idea space")), QStringList{"add idea space"});
    ASSERT_EQ(made.front()->figures().size(), 1u);
    const auto back = jumpOf(*made.front()->figures().front());
    ASSERT_TRUE(back);
    // The target now names the source figure, so the jump back ends at the text itself.
    EXPECT_EQ(back->figureUUID(), source->uuid());

    // The other two settings stay on, so the missing figure below is due to this one alone. The
    // forward jump does not depend on it.
    defaults().setBoolForKey(false, canvas::kCreateLinkedIdeaSpaceBackFigureKey);
    const auto alone = link(QStringLiteral("Alone"));
    ASSERT_EQ(made.size(), 2u);
    EXPECT_TRUE(made.back()->figures().empty());
    EXPECT_TRUE(jumpOf(*alone));
    // The count of 1 comes from the first link; the second added none.
    EXPECT_EQ(host.previewUpdates.size(), 1) << "only an idea space with a back figure has its preview updated";
}

TEST_F(LinkedIdeaSpacesTest, OnAJournalEntryTheNewEntryTakesItsDayAndTheTextAsItsTitle)
{
    parent = organizer()->createJournalAsset();
    makesJournalEntries = true;
    // A time in the middle of the day, so that a date copied unchanged would be told from one cut
    // back to midnight.
    const QDateTime afternoon(QDate(2024, 3, 5), QTime(15, 30), QTimeZone::systemTimeZone());
    fixture.space.quietly([&] {
        currentAsset()->setSubType(kTXAssetSubTypeOrganizerIdeaSpaceJournal);
        currentAsset()->setAddedDate(afternoon);
        currentAsset()->setJournalCustomTitle(QStringLiteral("Tuesday notes"));
    });
    link(QStringLiteral("Follow-up"));

    ASSERT_EQ(made.size(), 1u);
    const TXAssetPointer entry = assetOf(made.front());
    // The new entry takes the day of the entry it was made from, not today's, and without the
    // time: 15:30 on 5 March becomes 0:00 on 5 March in local time.
    EXPECT_EQ(entry->addedDate(), hvcore::dateWithNoTime(afternoon));
    EXPECT_EQ(entry->addedDate().toLocalTime().time(), QTime(0, 0));
    // On a journal entry the text goes into the custom title, while the asset's own title stays
    // the written-out date.
    EXPECT_EQ(entry->journalCustomTitle(), QStringLiteral("Follow-up"));
    EXPECT_EQ(entry->title(), QLocale().toString(QDate(2024, 3, 5), QLocale::LongFormat));
    // The entry is requested with the journal as its parent, yet has to end up inside a month
    // item.
    const TXAssetPointer month = organizer()->parentOfOrganizerAsset(entry);
    ASSERT_TRUE(month);
    EXPECT_EQ(month->subType(), kTXAssetSubTypeOrganizerJournalMonth);
    ASSERT_EQ(made.front()->figures().size(), 1u);
    // The back figure likewise shows the custom title of the entry it leads to, not its date.
    EXPECT_EQ(made.front()->figures().front()->activeText().string(), QStringLiteral("Tuesday notes"));
}

TEST_F(LinkedIdeaSpacesTest, WithoutAUsableTextFigureOrANewIdeaSpaceNothingChanges)
{
    const auto shape = fixture.addShape(QRectF(10, 10, 50, 50));
    const auto blank = fixture.addText(QStringLiteral(" \n "), QRectF(100, 10, 100, 40));
    const auto text = fixture.addText(QStringLiteral("Idea"), QRectF(100, 100, 100, 40));
    const struct {
        const char* name;
        TXFigureList selection;
        bool organizerMakesOne;
        // The last case is enabled although nothing comes of it: the text is usable, and that no
        // idea space is made shows up only when the command runs.
        bool enabled;
    } cases[] = {
        {"nothing selected", {}, true, false},
        {"a shape", {shape}, true, false},
        {"only white space", {blank}, true, false},
        {"the organizer made none", {text}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view()->clearSelection();
        fixture.select(c.selection);
        EXPECT_EQ(validates(), c.enabled);
        // The replacement maker stays in force from here on, so this case has to come last in the
        // table.
        if (!c.organizerMakesOne)
            host.ideaSpaceMaker = [](bool) { return nullptr; };
        // Comparing the whole list of assets before and after catches an idea space that was
        // created and then left without a link.
        const QStringList assets = fixture.space.assetUUIDs();
        view()->createLinkedIdeaSpace(nullptr);
        EXPECT_EQ(fixture.space.assetUUIDs(), assets);
        // All three figures are checked in every case, so an action given to an unselected figure
        // would be noticed as well.
        for (const auto& figure : TXFigureList{shape, blank, text})
            EXPECT_FALSE(figure->figureAction());
    }
}

TEST_F(LinkedIdeaSpacesTest, TheItemNeedsTheWindowThatMakesIdeaSpaces)
{
    fixture.select({fixture.addText(QStringLiteral("Idea"), QRectF(100, 100, 100, 40))});
    EXPECT_TRUE(validates());
    // The selection is the same as a line before, so the missing host alone turns the item off.
    view()->setHost(nullptr);
    EXPECT_FALSE(validates());
}

} // namespace
