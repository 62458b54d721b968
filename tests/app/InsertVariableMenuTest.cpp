// Insert › Variable as the application delegate builds it from the
// catalogue, and the delegate typing variables into the focused text.
#include "MainMenuFixture.h"

#include "app/AppDelegate.h"
#include "app/MainMenu.h"
#include "galleries/InlineVariableCatalogue.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/Responder.h"
#include "platform/StringSender.h"
#include "tavlocore/meta/TXCustomVariable.h"
#include "tavlocore/meta/TXInlineVariables.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>

#include <functional>
#include <memory>

using namespace tavlocore;

namespace {

// Lets the tests inspect the built submenu, and also call the delegate directly with senders that
// sit in no menu.
class InsertVariableMenuTest : public tavlo::test::MainMenuFixture {
protected:
    // Gives null when the tagged item is missing, so the test can stop at its own assertion.
    QMenu* variableMenu() const
    {
        platform::MenuItem* item = platform::itemWithTag(insertMenu(), app::kMainMenuInsertVariableTag);
        return item ? item->submenu() : nullptr;
    }

    // The caller owns the item. Its action name plays no part when the tests hand it straight to a
    // delegate method, which is why the same helper also serves insertCustomVariable; what counts
    // is the represented object.
    std::unique_ptr<platform::MenuItem> itemWithObject(const QVariant& object)
    {
        auto item = std::make_unique<platform::MenuItem>(QStringLiteral("Item"), QStringLiteral("insertVariable:"),
                                                         QString());
        item->setRepresentedObject(object);
        return item;
    }
};

} // namespace

TEST_F(InsertVariableMenuTest, TheSubmenuOffersTheCatalogueBetweenFiveSeparators)
{
    // Two builds in a row show that the second one replaces the entries. If it appended them,
    // there would be ten separators instead of five and each token would come twice.
    delegate.updateInsertVariable();
    delegate.updateInsertVariable();
    QMenu* variables = variableMenu();
    ASSERT_TRUE(variables);

    // Tokens are gathered from the leaves at both levels, titles from the top level alone.
    QStringList tokens;
    QStringList titles;
    int separators = 0;
    for (QAction* entry : variables->actions()) {
        if (entry->isSeparator()) {
            ++separators;
            continue;
        }
        auto* item = qobject_cast<platform::MenuItem*>(entry);
        ASSERT_TRUE(item);
        titles.append(item->title());
        // An entry is either a leaf itself or the parent of a submenu of formats. A parent must
        // have no action of its own, and its formats take its place in the list.
        QList<platform::MenuItem*> leaves = {item};
        if (QMenu* formats = item->submenu()) {
            EXPECT_TRUE(item->action().isEmpty()) << qPrintable(item->title());
            leaves.clear();
            for (QAction* format : formats->actions())
                leaves.append(qobject_cast<platform::MenuItem*>(format));
        }
        for (platform::MenuItem* leaf : leaves) {
            ASSERT_TRUE(leaf);
            EXPECT_EQ(leaf->action(), QStringLiteral("insertVariable:"));
            EXPECT_EQ(leaf->target(), nullptr);
            EXPECT_TRUE(leaf->keyEquivalent().isEmpty());
            tokens.append(leaf->representedObject().toString());
        }
    }
    EXPECT_EQ(separators, 5);
    QStringList catalogue;
    // Read from top to bottom with submenus opened in place, the leaves must match the catalogue
    // in order and number, so each format needs a catalogue entry of its own.
    for (const galleries::InlineVariableEntry& entry : galleries::inlineVariableEntries())
        catalogue.append(entry.token);
    EXPECT_EQ(tokens, catalogue) << "a second build replaces the first";
    EXPECT_EQ(titles.value(0), QStringLiteral("Project Title"));
    EXPECT_TRUE(titles.contains(QStringLiteral("Journal Subtitle")));
    EXPECT_FALSE(tokens.contains(kInlineVariableFigureText));
    EXPECT_FALSE(tokens.contains(kInlineVariableIdeaSpaceNumberOfSheets));

    // The parent entry represents no token that was collected above, so it is found by its title.
    platform::MenuItem* created = nullptr;
    for (QAction* entry : variables->actions())
        if (entry->text() == QStringLiteral("Project Date Created"))
            created = qobject_cast<platform::MenuItem*>(entry);
    ASSERT_TRUE(created && created->submenu());
    QStringList formats;
    for (QAction* format : created->submenu()->actions())
        formats.append(format->text());
    EXPECT_EQ(formats, QStringList({"Short Format", "Medium Format", "Long Format", "Full Format"}));
}

TEST_F(InsertVariableMenuTest, TheLongFormatIsTypedAtTheCaretOfTheEditedField)
{
    QLineEdit* field = focusedField(QStringLiteral("Made  today"));
    // "Made " is five characters long, so the caret stands between the two blanks and one blank
    // stays on each side of the typed text.
    field->setCursorPosition(5);
    // The item holds the bare token with its format suffix; the delegate puts the surrounding
    // marks around the two together.
    const auto item = itemWithObject(kInlineVariableProjectDateCreated + kInlineVariableSuffixLong);
    delegate.insertVariable(item.get());
    EXPECT_EQ(field->text(), QStringLiteral("Made ") + kInlineVariableFormatPrefix + kInlineVariableProjectDateCreated
                                 + kInlineVariableSuffixLong + kInlineVariableFormatSuffix + QStringLiteral(" today"));
}

TEST_F(InsertVariableMenuTest, StringsAndItemsAreTypedOtherSendersNot)
{
    QLineEdit* field = focusedField(QString());
    struct Case {
        const char* what;
        std::function<void()> send;
        QString typed;
    };
    // The lambdas in the table capture the senders by reference, so the senders are declared
    // before it and outlive the loop.
    platform::StringSender title(kInlineVariableProjectTitle);
    platform::StringSender client(QStringLiteral("Client"));
    // A plain QObject is neither a string sender nor a menu item, so it must leave the field
    // empty.
    QObject stranger;
    const auto empty = itemWithObject(QVariant());
    const auto named = itemWithObject(QStringLiteral("Budget"));
    const Case cases[] = {
        {"a string token", [&] { delegate.insertVariable(&title); },
         kInlineVariableFormatPrefix + kInlineVariableProjectTitle + kInlineVariableFormatSuffix},
        {"a custom variable's name", [&] { delegate.insertCustomVariable(&client); },
         TXCustomVariable::syntaxPrefix() + QStringLiteral("Client") + TXCustomVariable::syntaxSuffix()},
        {"a custom variable's item", [&] { delegate.insertCustomVariable(named.get()); },
         TXCustomVariable::syntaxPrefix() + QStringLiteral("Budget") + TXCustomVariable::syntaxSuffix()},
        {"another sender", [&] { delegate.insertVariable(&stranger); }, QString()},
        {"no sender", [&] { delegate.insertCustomVariable(nullptr); }, QString()},
        {"an item without a token", [&] { delegate.insertVariable(empty.get()); }, QString()},
    };
    for (const Case& c : cases) {
        // Clearing keeps the rows independent, and an empty expected text then really means that
        // nothing was typed.
        field->clear();
        c.send();
        EXPECT_EQ(field->text(), c.typed) << c.what;
    }
}
