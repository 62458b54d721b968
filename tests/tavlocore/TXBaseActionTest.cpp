/*
 * Checks the action value type: its factories, the clamping of its numbers, and the sentence it
 * gives for a double click. That sentence depends on the project passed in: with a null pointer it
 * uses what the action itself holds, while a real project lets it name another project or shorten
 * a path inside its own folder. The last test therefore needs a saved project, and the others work
 * on plain values.
 */
#include "TXProjectTestSupport.h"

#include "tavlocore/meta/TXBaseAction.h"

#include <gtest/gtest.h>

using namespace tavlocore;

TEST(TXBaseAction, FactoriesSetTheTypeAndItsFields)
{
    struct Row {
        TXBaseAction action;
        int type;
    };
    // The checks after the loop pick rows by index, so a new row belongs at the end; one put in
    // the middle would shift them.
    const std::vector<Row> rows = {
        {TXBaseAction::actionNone(), TXBaseAction::kTypeNone},
        {TXBaseAction::actionWithDirection(2), TXBaseAction::kTypeNavigation},
        {TXBaseAction::actionWithWebURLTitle(QUrl(QStringLiteral("https://example.org/")), QStringLiteral("Ex")), TXBaseAction::kTypeWeb},
        {TXBaseAction::actionWithEmailToSubject(QStringLiteral("a@b.c"), QStringLiteral("Hi")), TXBaseAction::kTypeEmail},
        {TXBaseAction::actionWithFileURL(QUrl::fromLocalFile(QStringLiteral("/home/someone/x"))), TXBaseAction::kTypeFile},
        {TXBaseAction::actionWithJumpTargetUUID(QStringLiteral("J")), TXBaseAction::kTypeJump},
        {TXBaseAction::actionWithAppleScript(QStringLiteral("beep")), TXBaseAction::kTypeAppleScript},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.action.type(), row.type);
    EXPECT_EQ(rows[1].action.direction(), 2);
    EXPECT_EQ(rows[2].action.webLinkTitle(), QStringLiteral("Ex"));
    EXPECT_EQ(rows[3].action.emailSubject(), QStringLiteral("Hi"));
    EXPECT_EQ(rows[5].action.jumpTargetUUID(), QStringLiteral("J"));
    // The jump and the script differ in type as well as in content, so equality must tell them
    // apart.
    EXPECT_NE(rows[5].action, rows[6].action);
}

// Numbers out of range are moved to the nearest limit and not refused: direction 9 becomes the
// maximum and -1 becomes 0, and types behave likewise at both ends.
TEST(TXBaseAction, TypeAndDirectionAreClamped)
{
    EXPECT_EQ(TXBaseAction::actionWithDirection(9).direction(), TXBaseAction::kMaximumDirection);
    EXPECT_EQ(TXBaseAction::actionWithDirection(-1).direction(), 0);
    TXBaseAction action;
    action.setType(12);
    EXPECT_EQ(action.type(), TXBaseAction::kMaximumType);
    action.setType(-3);
    EXPECT_EQ(action.type(), TXBaseAction::kTypeNone);
}

TEST(TXBaseAction, DescriptionForDoubleClickTellsWhatHappens)
{
    struct Row {
        TXBaseAction action;
        const char* description;
    };
    // A web address without a title loses its scheme, and a given title replaces the address after
    // trimming, so " Example " reads as "Example". An empty subject drops the quoted part of the
    // e-mail sentence altogether.
    const std::vector<Row> rows = {
        {TXBaseAction::actionNone(), "Nothing happens"},
        {TXBaseAction::actionWithDirection(0), "Go to the first item"},
        {TXBaseAction::actionWithDirection(TXBaseAction::kMaximumDirection), "Go forward"},
        {TXBaseAction::actionWithWebURL(QUrl(QStringLiteral("https://example.org/a?b=1"))), "Go to example.org/a?b=1"},
        {TXBaseAction::actionWithWebURLTitle(QUrl(QStringLiteral("http://example.org/")), QStringLiteral(" Example ")),
         "Go to Example"},
        {TXBaseAction::actionWithEmailToSubject(QStringLiteral("a@b.c"), QString()), "Write an e-mail to a@b.c"},
        {TXBaseAction::actionWithEmailToSubject(QStringLiteral("a@b.c"), QStringLiteral("Hi")),
         "Write an e-mail to a@b.c: “Hi”"},
        {TXBaseAction::actionWithFileURL(QUrl::fromLocalFile(QStringLiteral("/data/notes/plan.txt"))),
         "Open “/data/notes/plan.txt”"},
        // Without the project no jump target is known.
        {TXBaseAction::actionWithJumpTargetUUID(QStringLiteral("J")), "Go to jump target"},
        {TXBaseAction::actionWithAppleScript(QStringLiteral("beep")), "Run script"},
    };
    // Compared as UTF-8 bytes, since the expected texts contain curly quotation marks.
    for (const Row& row : rows)
        EXPECT_EQ(row.action.descriptionForDoubleClick(nullptr).toStdString(), row.description);
}

// With the project, a jump to another project names it and a file inside
// the project shows by its name alone.
TEST(TXBaseAction, DescriptionForDoubleClickNamesWhatTheProjectKnows)
{
    projecttest::SavedProject saved;
    TXProject& project = *saved.project;
    // Uses the same idea space as jumpHere further down, so the project path and uuid set next are
    // all that sets the two targets apart.
    TXBaseJumpTarget elsewhere = TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(saved.ideaSpaceUUID);
    // The name shown, "Plans", is this path's file name without folder and extension.
    elsewhere.setProjectPath(QStringLiteral("/data/Plans.tavlo"));
    elsewhere.setProjectUUID(QStringLiteral("7E0C5A1B-2D3F-4A5B-8C6D-7E8F9A0B1C2D"));
    // An action stores just this uuid. The target behind it is known to the project alone, which
    // is why the description needs the project to say more than "Go to jump target".
    const QString jumpAway = project.jumpUUIDForJumpTarget(elsewhere);
    const QString jumpHere =
        project.jumpUUIDForJumpTarget(TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(saved.ideaSpaceUUID));
    // Built from the project's own location, so the path lies inside it wherever the saved project
    // was put.
    const QString inside = project.location() + QStringLiteral("/Library/sheet.pdf");

    EXPECT_EQ(TXBaseAction::actionWithJumpTargetUUID(jumpAway).descriptionForDoubleClick(&project),
              QStringLiteral("Open project Plans"));
    EXPECT_EQ(TXBaseAction::actionWithJumpTargetUUID(jumpHere).descriptionForDoubleClick(&project),
              QStringLiteral("Go to jump target"));
    EXPECT_EQ(TXBaseAction::actionWithFileURL(QUrl::fromLocalFile(inside)).descriptionForDoubleClick(&project),
              QStringLiteral("Open “sheet.pdf”"));
    // The same file without a project: nothing says the path is inside one, so it is shown in
    // full.
    EXPECT_EQ(TXBaseAction::actionWithFileURL(QUrl::fromLocalFile(inside)).descriptionForDoubleClick(nullptr),
              QStringLiteral("Open “%1”").arg(inside));
    // Closed last, because the descriptions above still look up targets and the location in the
    // open project.
    project.close();
}
