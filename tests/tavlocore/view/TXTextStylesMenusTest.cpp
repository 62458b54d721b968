/*
 * Fills style menus from a project's style manager and compares the complete rows with the
 * expected ones. Menu items are first turned into plain values, so one comparison covers title,
 * represented UUID, state, action and target. One menu object is refilled for all cases and then
 * for the character styles, so rows left from an earlier fill would break the match.
 */
#include "tavlocore/view/TXTextStylesMenus.h"

#include "tavlocore/project/TXProject.h"
#include "tavlocore/styles/TXTextStylesManager.h"

#include "support/TestEnvironment.h"

#include "platform/MenuItem.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QMenu>

using namespace tavlocore;

namespace {

struct Row {
    QString title;
    QVariant representedObject;
    int state;
    QString action;
    QObject* target;
    // Compares all five fields; the target counts as equal by address.
    bool operator==(const Row&) const = default;
};

QList<Row> rowsOf(const QMenu& menu)
{
    QList<Row> rows;
    for (QAction* action : menu.actions()) {
        auto* item = qobject_cast<platform::MenuItem*>(action);
        // The expectation does not stop the function, so the null check after it is still needed.
        // An action of another type is reported and then left out of the rows.
        EXPECT_TRUE(item);
        if (item)
            rows.append({item->title(), item->representedObject(), item->state(), item->action(), item->target()});
    }
    return rows;
}

std::shared_ptr<TXProject> newProject()
{
    const QString folder = tavlo::test::TestEnvironment::root() + QStringLiteral("/projects");
    QDir().mkpath(folder);
    return TXProject::projectAtPathWithPassword(folder + QStringLiteral("/Menus.tavlo"), QString());
}

} // namespace

TEST(TXTextStylesMenus, TheMenuIsRebuiltWithTheClearingItemTheStylesAndTheirMarks)
{
    const auto project = newProject();
    ASSERT_TRUE(project);
    TXTextStylesManager& manager = *project->textStylesManager();
    auto heading = TXTextParagraphStyleDefinition::create();
    heading->setName(QStringLiteral("Heading & Title"));
    auto body = TXTextParagraphStyleDefinition::create();
    body->setName(QStringLiteral("Body"));
    manager.addParagraphStyle(heading);
    manager.addParagraphStyle(body);
    auto emphasis = TXTextCharacterStyleDefinition::create();
    emphasis->setName(QStringLiteral("Emphasis"));
    manager.addCharacterStyle(emphasis);

    QObject target;
    QMenu menu;
    // A fill that appended without clearing would leave this entry as the first row.
    menu.addAction(QStringLiteral("stale"));
    const QString action = QStringLiteral("applyParagraphStyleFromMenu:");
    constexpr int on = platform::ControlStateValueOn;
    constexpr int off = platform::ControlStateValueOff;
    constexpr int mixed = platform::ControlStateValueMixed;
    struct Case {
        const char* what;
        // No value means nothing is in use, which leaves all rows off. QString() selects the
        // "None" row, and in the mixed set it marks that row as mixed.
        std::optional<QString> selected;
        QSet<QString> mixedUUIDs;
        int noneState, headingState, bodyState;
    };
    const Case cases[] = {
        {"one style selected", heading->uuid(), {}, off, on, off},
        {"no style selected", QString(), {}, on, off, off},
        {"nothing in use", std::nullopt, {}, off, off, off},
        {"mixed with no style", std::nullopt, {QString(), body->uuid()}, mixed, off, mixed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fillParagraphStylesMenuTargetActionSelectedUUIDMixedUUIDs(manager, &menu, &target, action, c.selected,
                                                                  c.mixedUUIDs);
        // The rows follow the order in which the styles were added, after the clearing item. The
        // "&" must come back from title() unchanged although Qt menus treat it as a mnemonic mark.
        const QList<Row> expected = {
            {QStringLiteral("None"), QVariant(), c.noneState, action, &target},
            {QStringLiteral("Heading & Title"), heading->uuid(), c.headingState, action, &target},
            {QStringLiteral("Body"), body->uuid(), c.bodyState, action, &target},
        };
        EXPECT_EQ(rowsOf(menu), expected);
    }

    fillCharacterStylesMenuTargetActionSelectedUUIDMixedUUIDs(manager, &menu, &target,
                                                              QStringLiteral("applyCharacterStyleFromMenu:"),
                                                              emphasis->uuid(), {});
    const QList<Row> characters = rowsOf(menu);
    // The clearing item plus the one character style make two rows; the three paragraph rows must
    // be gone.
    ASSERT_EQ(characters.size(), 2);
    EXPECT_EQ(characters[1].representedObject, QVariant(emphasis->uuid()));
    EXPECT_EQ(characters[1].state, on);
}
