/*
 * Checks the menu that offers example queries for typing into quick find. The tests have the
 * controller fill a QMenu, with or without a project, and walk its items to read the text each one
 * would insert. One test runs all these texts through the query parser; the others compare the
 * order of the groups and the examples made from the project's own names. The fixture supplies a
 * new project in a temporary folder and the target object that the items must point to.
 */
#include "search/QuickFindController.h"

#include "platform/MenuItem.h"
#include "tavlocore/TXError.h"
#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/meta/TXTimestamp.h"
#include "tavlocore/meta/TXTimestampManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/query/TXQuery.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kAction = QStringLiteral("takeTypingFrom:");

// The path of titles serves the failure messages only; the text is what gets parsed.
struct Example {
    QString path;
    QString text;
};

// Every example item under the menu, with the titles that lead to it.
void collectExamples(QMenu* menu, const QString& path, QObject* target, std::vector<Example>* examples)
{
    // A failed ASSERT leaves just this call, so after a bad item in a submenu the walk goes on
    // with the parent's next one. ASSERT also needs the function to return void, hence the output
    // parameter.
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        auto* item = qobject_cast<platform::MenuItem*>(action);
        ASSERT_TRUE(item) << path.toStdString();
        const QString here = path + QStringLiteral(" > ") + item->text();
        // An item that opens a submenu must carry no action of its own, and it yields no example.
        if (item->submenu()) {
            EXPECT_TRUE(item->action().isEmpty()) << here.toStdString();
            collectExamples(item->submenu(), here, target, examples);
            continue;
        }
        // Disabled items are notes to the reader, such as the one in a Milestones group without
        // milestones, so they are not held to the rules below.
        if (!item->isEnabled())
            continue;
        EXPECT_EQ(item->action(), kAction) << here.toStdString();
        EXPECT_EQ(item->target(), target) << here.toStdString();
        // toString() would quietly convert a number or another type, so the stored type is checked
        // first.
        EXPECT_EQ(item->representedObject().typeId(), QMetaType::QString) << here.toStdString();
        examples->push_back({here, item->representedObject().toString()});
    }
}

// Looks at the menu's direct entries only. The result is null both when no title matches and when
// the matching item has no submenu.
QMenu* submenuTitled(QMenu* in, const QString& title)
{
    for (QAction* action : in->actions()) {
        if (action->text() == title)
            return action->menu();
    }
    return nullptr;
}

// Lists the direct entries that insert something; entries with a submenu have no action and drop
// out. A null menu gives an empty list, so a missing group shows up as a failed comparison and not
// as a crash.
QStringList insertions(QMenu* in)
{
    QStringList list;
    if (!in)
        return list;
    for (QAction* action : in->actions()) {
        if (auto* item = qobject_cast<platform::MenuItem*>(action); item && !item->action().isEmpty())
            list.append(item->representedObject().toString());
    }
    return list;
}

class QuickFindTypingMenuTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // project without checking it.
        ASSERT_TRUE(storage.isValid());
        tavlocore::TXError error;
        project = tavlocore::TXProject::projectAtPathWithPassword(storage.filePath(QStringLiteral("Typing.tavlo")),
                                                                  QString(), &error);
        ASSERT_TRUE(project) << error.localizedDescription.toStdString();
    }

    // Every name contains a space, which a query could not simply take over, so the examples show
    // how each kind of name is turned into query text.
    void addProjectNames()
    {
        project->timestampManager()->addTimestamp(tavlocore::TXTimestamp::timestampWithNameDate(
            QStringLiteral("Kick Off"), QDateTime::currentDateTimeUtc()));
        project->resourceManager()->addResource(
            tavlocore::TXResource::resourceWithNameEmailImage(QStringLiteral("Ada Byron"), QString(), QImage()));
        tavlocore::TXCustomDataKey key = tavlocore::TXCustomDataKey::customDataKey();
        key.setName(QStringLiteral("Budget Total"));
        project->customDataKeyManager()->addCustomDataKey(key);
        tavlocore::TXReferenceType type = tavlocore::TXReferenceType::referenceType();
        type.setName(QStringLiteral("Depends On"));
        project->referenceTypeManager()->addReferenceType(type);
        project->setOrganizerLabelOverriden(true);
        project->setOrganizerLabelTextForIndex(QStringLiteral("Next Week"), 2);
    }

    std::vector<Example> examplesOf(QMenu* menu)
    {
        std::vector<Example> examples;
        collectExamples(menu, QString(), &target, &examples);
        return examples;
    }

    // Declared before the project because members are destroyed in reverse order: the fixture lets
    // go of the project before the folder is removed.
    QTemporaryDir storage{QDir::tempPath() + QStringLiteral("/quickfind-typing-XXXXXX")};
    std::shared_ptr<tavlocore::TXProject> project;
    // A plain object is enough, as the items' target is only compared by address and no action is
    // triggered.
    QObject target;
};

TEST_F(QuickFindTypingMenuTest, EveryExampleParsesWithAndWithoutTheProjectsNames)
{
    // The unnamed round has to come first, since the names are added to the one project and stay
    // there. Together the loops build four menus.
    for (const bool withNames : {false, true}) {
        if (withNames)
            addProjectNames();
        for (const bool withProject : {false, true}) {
            // A new menu for each round, because the controller adds to what a menu already holds
            // and old examples would be counted again.
            QMenu menu;
            search::QuickFindController::addTypingMenuItemsToMenuActionTargetForProject(
                &menu, kAction, &target, withProject ? project : nullptr);
            const std::vector<Example> examples = examplesOf(&menu);
            // Without a lower bound an empty menu would pass, as the loop below would have nothing
            // to check.
            EXPECT_GT(examples.size(), 100u);
            for (const Example& example : examples) {
                tavlocore::TXError error;
                EXPECT_TRUE(tavlocore::TXQuery::parseStringError(example.text, &error))
                    << example.path.toStdString() << ": " << example.text.toStdString() << ": "
                    << error.localizedDescription.toStdString();
                EXPECT_FALSE(example.text.isEmpty()) << example.path.toStdString();
            }
        }
    }
}

TEST_F(QuickFindTypingMenuTest, TheGroupsComeInOrderAndEndWithTheSpecials)
{
    QMenu menu;
    // An entry put in beforehand shows that the controller appends and neither clears the menu nor
    // inserts at its top.
    menu.addAction(QStringLiteral("Already There"));
    search::QuickFindController::addTypingMenuItemsToMenuActionTargetForProject(&menu, kAction, &target, project);
    QStringList top;
    for (QAction* action : menu.actions())
        top.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(top, QStringList({"Already There", "Words", "Meta", "Tasks", "Rating", "Priority", "Extension",
                                "Regular Expression", "-", "Kind", "Organizer Kind", "-", "Start Date", "Due Date",
                                "Date Done", "Date Added", "Date Modified", "Milestones", "-", "Tags", "Custom Data",
                                "Resources", "Reference Types", "Organizer Labels", "-", "Scope", "Sort", "Group",
                                "-", "limit:25", "include:nocheckbox", "include:instances"}));
    // Only the three entries at the end of the top level insert text directly; the groups above
    // them are submenus and are left out.
    const QStringList specials = insertions(&menu);
    EXPECT_EQ(specials, QStringList({"limit:25", "include:nocheckbox", "include:instances"}));
    EXPECT_EQ(insertions(submenuTitled(&menu, QStringLiteral("Words"))),
              QStringList({"word", "\"exact phrase\"", "`words in files`"}));
    EXPECT_EQ(insertions(submenuTitled(&menu, QStringLiteral("Due Date"))),
              QStringList({"due=0d", "due<0d", "due<=0d", "due>-1d", "due>-1w", "due>-2w", "due>-1m"}));
    // Without milestones the group says so instead of offering nothing.
    QMenu* milestones = submenuTitled(&menu, QStringLiteral("Milestones"));
    ASSERT_TRUE(milestones);
    ASSERT_EQ(milestones->actions().size(), 1);
    EXPECT_FALSE(milestones->actions().first()->isEnabled());
}

TEST_F(QuickFindTypingMenuTest, TheProjectsNamesBecomeExamples)
{
    addProjectNames();
    QMenu menu;
    search::QuickFindController::addTypingMenuItemsToMenuActionTargetForProject(&menu, kAction, &target, project);
    // Milestones appear in lower case in the examples, whereas the resource below keeps the case
    // that metaStringOf gives it.
    const QString kickOff = tavlocore::TXTimestamp::metaStringOf(QStringLiteral("Kick Off")).toLower();
    const struct {
        const char* group;
        QString expected;
    } cases[] = {
        {"Milestones", QStringLiteral("due<=") + kickOff},
        {"Date Added", QStringLiteral("added>=") + kickOff},
        {"Resources", QStringLiteral("@") + tavlocore::TXResource::metaStringOf(QStringLiteral("Ada Byron"))},
        {"Custom Data", QStringLiteral("#budgettotal")},
        {"Reference Types", QStringLiteral("^DependsOn")},
        {"Organizer Labels", QStringLiteral("#Label/NextWeek")},
    };
    // A project name may stand among other examples of its group, so the test asks whether it is
    // contained, not for the whole list. The Date Added case shows that milestones also turn up in
    // the date groups.
    for (const auto& c : cases)
        EXPECT_TRUE(insertions(submenuTitled(&menu, QLatin1String(c.group))).contains(c.expected))
            << c.group << ": " << c.expected.toStdString();

    QMenu* tags = submenuTitled(&menu, QStringLiteral("Tags"));
    ASSERT_TRUE(tags);
    // The sets are read from the project, so the test does not depend on which ones a new project
    // has. With none, the group still holds a single entry.
    const auto sets = project->allVisibleTagSets();
    // Has to be fatal, because the loop uses the same index for the sets and for the menu's
    // entries.
    ASSERT_EQ(tags->actions().size(), sets.isEmpty() ? 1 : sets.size());
    for (int index = 0; index < sets.size(); ++index) {
        // Each set's submenu ends with the open form for typing a tag of one's own: a set called
        // "My Set" would give "#myset/".
        QString name = sets.at(index)->name().toLower();
        name.remove(QLatin1Char(' '));
        EXPECT_EQ(insertions(tags->actions().at(index)->menu()).last(), QStringLiteral("#") + name + QStringLiteral("/"));
    }
}

} // namespace
