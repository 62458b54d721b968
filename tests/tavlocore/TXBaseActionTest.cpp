#include "tavlocore/meta/TXBaseAction.h"

#include <gtest/gtest.h>

using namespace tavlocore;

TEST(TXBaseAction, FactoriesSetTheTypeAndItsFields)
{
    struct Row {
        TXBaseAction action;
        int type;
    };
    const std::vector<Row> rows = {
        {TXBaseAction::actionNone(), TXBaseAction::kTypeNone},
        {TXBaseAction::actionWithDirection(2), TXBaseAction::kTypeNavigation},
        {TXBaseAction::actionWithWebURLTitle(QUrl(QStringLiteral("https://example.org/")), QStringLiteral("Ex")), TXBaseAction::kTypeWeb},
        {TXBaseAction::actionWithEmailToSubject(QStringLiteral("a@b.c"), QStringLiteral("Hi")), TXBaseAction::kTypeEmail},
        {TXBaseAction::actionWithFileURL(QUrl::fromLocalFile(QStringLiteral("/tmp/x"))), TXBaseAction::kTypeFile},
        {TXBaseAction::actionWithJumpTargetUUID(QStringLiteral("J")), TXBaseAction::kTypeJump},
        {TXBaseAction::actionWithAppleScript(QStringLiteral("beep")), TXBaseAction::kTypeAppleScript},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.action.type(), row.type);
    EXPECT_EQ(rows[1].action.direction(), 2);
    EXPECT_EQ(rows[2].action.webLinkTitle(), QStringLiteral("Ex"));
    EXPECT_EQ(rows[3].action.emailSubject(), QStringLiteral("Hi"));
    EXPECT_EQ(rows[5].action.jumpTargetUUID(), QStringLiteral("J"));
    EXPECT_NE(rows[5].action, rows[6].action);
}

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
