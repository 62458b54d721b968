// The rules the tag editors share for putting typed and toggled tags on items.
#include "TXProjectTestSupport.h"

#include "tavlocore/tags/TXTagAssignment.h"

#include <gtest/gtest.h>

using namespace tavlocore;
using namespace projecttest;

namespace {

QSet<QString> uuidsOf(const TXAssetTagList& tags)
{
    QSet<QString> uuids;
    for (const TXAssetTagPointer& tag : tags)
        uuids.insert(tag->uuid());
    return uuids;
}

// Builds a set that belongs to no project until a test adds it to one. The rule tests need a set
// of each kind, so the last argument picks between a single-choice set (true) and an ordinary one
// (false).
TXAssetTagSetPointer setWithTags(const QString& name, const QStringList& names, bool onlyOne)
{
    const TXAssetTagSetPointer set = TXAssetTagSet::assetTagSetWithName(name);
    for (const QString& tag : names)
        set->addTag(TXAssetTag::assetTagWithNameImage(tag));
    set->setOnlyOneTagCanBeSet(onlyOne);
    return set;
}

// Only the tests that save a project to disk use this fixture. The pure rule tests go under the
// separate name TXTagAssignmentRules, because GoogleTest does not allow TEST and TEST_F to share
// one suite name.
class TXTagAssignment : public testing::Test {
protected:
    // The same name goes to SavedProject and to packagePath(), so the folder removed is the one
    // the tests write.
    const QString kName = QStringLiteral("Assigning");
    // Removing before the test as well covers a run that crashed and never reached TearDown.
    void SetUp() override { QDir(packagetest::packagePath(kName)).removeRecursively(); }
    void TearDown() override { QDir(packagetest::packagePath(kName)).removeRecursively(); }
};

} // namespace

TEST(TXTagAssignmentRules, CarriedTagsSplitIntoThoseAllAndThoseSomeCarry)
{
    using Set = QSet<QString>;
    struct Case {
        const char* what;
        QList<Set> items;
        Set all;
        Set some;
    };
    // In "several", B is in all three sets, so it goes to `all`, while A and C are each in one set
    // and go to `some`. A single untagged item is enough to empty `all`: with {A} and {}, A moves
    // to `some`. No id is expected in both results.
    const Case cases[] = {
        {"no items", {}, {}, {}},
        {"one item", {{"A", "B"}}, {"A", "B"}, {}},
        {"one untagged item", {{}}, {}, {}},
        {"several", {{"A", "B"}, {"B"}, {"B", "C"}}, {"B"}, {"A", "C"}},
        {"several alike", {{"A"}, {"A"}}, {"A"}, {}},
        {"one of several untagged", {{"A"}, {}}, {}, {"A"}},
    };
    for (const Case& c : cases) {
        const TXCarriedTags carried = carriedTagsOf(c.items);
        EXPECT_EQ(carried.allHave, c.all) << c.what;
        EXPECT_EQ(carried.someHave, c.some) << c.what;
    }
}

TEST(TXTagAssignmentRules, TypedTextLosesWhiteSpaceAndOneLeadingHash)
{
    // White space has to go both before and after the hash: "  # " only becomes empty if the outer
    // spaces are passed over first, and "# Deep Red\n" still has a space in front once its hash is
    // gone. Just one hash is dropped, so "##Red" keeps its second. A slash has no meaning at this
    // stage.
    const std::pair<const char*, const char*> cases[] = {
        {"#Red", "Red"}, {"  Red  ", "Red"}, {"  # ", ""}, {"#", ""}, {"", ""},
        {"# Deep Red\n", "Deep Red"}, {"##Red", "#Red"}, {"Red#", "Red#"}, {"Colour/Red", "Colour/Red"},
    };
    for (const auto& [typed, name] : cases)
        EXPECT_EQ(tagNameFromTypedText(QString::fromUtf8(typed)), QString::fromUtf8(name)) << typed;
}

TEST(TXTagAssignmentRules, ATypedListGivesEachNameOnceInOrder)
{
    // Commas separate and spaces do not, so "Deep Red" stays one name. Repeats are found without
    // regard to case and the first spelling wins: "RED,red,Red" gives only "RED". Pieces that are
    // empty, or hold nothing but a hash, are dropped.
    const std::pair<const char*, QStringList> cases[] = {
        {"Red, #Blue, , red, Green", {"Red", "Blue", "Green"}},
        {"", {}},
        {" , # ,", {}},
        {"RED,red,Red", {"RED"}},
        {"Deep Red", {"Deep Red"}},
        {"#Red,#Red,Blue", {"Red", "Blue"}},
    };
    for (const auto& [typed, names] : cases)
        EXPECT_EQ(tagNamesFromTypedList(QString::fromUtf8(typed)), names) << typed;
}

TEST(TXTagAssignmentRules, AddedTagsObeyTheirSingleChoiceSets)
{
    const TXAssetTagSetPointer status = setWithTags("Status", {"Open", "Waiting", "Done"}, true);
    const TXAssetTagSetPointer colour = setWithTags("Colour", {"Red", "Blue"}, false);
    // The result is dereferenced at once below, so each name must be one the set was built with.
    const auto tag = [](const TXAssetTagSetPointer& set, const char* name) { return set->tagWithName(name); };
    const QString open = tag(status, "Open")->uuid(), waiting = tag(status, "Waiting")->uuid(),
                  done = tag(status, "Done")->uuid(), red = tag(colour, "Red")->uuid(),
                  blue = tag(colour, "Blue")->uuid();
    // This tag already sits in the single-choice set when it is passed as a new tag, which is how
    // the rule can find the siblings it replaces. "Loose" is in no set and so replaces nothing.
    const TXAssetTagPointer made = TXAssetTag::assetTagWithNameImage(QStringLiteral("Made"));
    status->addTag(made);
    const TXAssetTagPointer loose = TXAssetTag::assetTagWithNameImage(QStringLiteral("Loose"));

    struct Case {
        const char* what;
        QSet<QString> current;
        TXAssetTagList tokens;
        TXAssetTagList newTags;
        QSet<QString> expected;
    };
    // Tokens are applied in order and the new tags after them, with a later tag of a single-choice
    // set pushing out an earlier one. Starting from {Open, Red}, the token Done takes Open away
    // but leaves Red, which is in another set. Done followed by the new tag Made leaves only Made.
    // A null token is passed over.
    const Case cases[] = {
        {"single-choice token replaces its sibling", {open, red}, {tag(status, "Done")}, {}, {done, red}},
        {"two tokens of one single-choice set: the later stays", {},
         {tag(status, "Open"), tag(status, "Waiting")}, {}, {waiting}},
        {"tokens of an ordinary set add up", {red}, {tag(colour, "Blue")}, {}, {red, blue}},
        {"a new tag in a single-choice set replaces its sibling", {open, red}, {}, {made}, {made->uuid(), red}},
        {"a new tag wins over a token of its set", {}, {tag(status, "Done")}, {made}, {made->uuid()}},
        {"a tag without a set is only added", {open}, {}, {loose}, {open, loose->uuid()}},
        {"nothing to add", {open}, {nullptr}, {}, {open}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tagUUIDsAfterAddingTokenTags(c.current, c.tokens, c.newTags), c.expected) << c.what;
}

TEST(TXTagAssignmentRules, ATokenEditTakesOffOnlyTheTagsWhoseTokensWent)
{
    using Set = QSet<QString>;
    struct Case {
        const char* what;
        Set shown;
        Set remaining;
        Set removed;
    };
    // The expected result is `shown` without `remaining`. An id that is only in `remaining`
    // changes nothing: {A} without {C} is still {A}.
    const Case cases[] = {
        {"nothing removed", {"A", "B"}, {"A", "B"}, {}},
        {"one token removed", {"A", "B"}, {"B"}, {"A"}},
        {"all removed", {"A", "B"}, {}, {"A", "B"}},
        // "C" is carried by only some items and had no token.
        {"a tag without a token is kept", {"A"}, {"C"}, {"A"}},
        {"no tokens", {}, {}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tagUUIDsRemovedByTokenEdit(c.shown, c.remaining), c.removed) << c.what;
    // Removing only what went keeps tags that had no token. The item loses A and keeps C, although
    // C was never shown; replacing its tags with the remaining tokens would have lost C. The copy
    // is needed because subtract() changes the set it is called on.
    const Set item = {"A", "B", "C"};
    EXPECT_EQ(Set(item).subtract(tagUUIDsRemovedByTokenEdit({"A", "B"}, {"B"})), (Set{"B", "C"}));
}

TEST(TXTagAssignmentRules, TogglingAndClearingFollowTheSet)
{
    const TXAssetTagSetPointer status = setWithTags("Status", {"Open", "Done"}, true);
    const TXAssetTagSetPointer colour = setWithTags("Colour", {"Red", "Blue"}, false);
    const TXAssetTagPointer open = status->tagWithName("Open"), done = status->tagWithName("Done"),
                            red = colour->tagWithName("Red"), blue = colour->tagWithName("Blue");
    // "Other" is the id of no tag in either set, so it has to survive every toggle and clear
    // below.
    const QSet<QString> current = {open->uuid(), red->uuid(), QStringLiteral("Other")};

    // Done is switched on in a single-choice set, so Open has to leave. In the ordinary set of the
    // next check, Blue simply joins Red.
    EXPECT_EQ(tagUUIDsAfterTogglingTag(current, done, status, true),
              (QSet<QString>{done->uuid(), red->uuid(), QStringLiteral("Other")}));
    EXPECT_EQ(tagUUIDsAfterTogglingTag(current, blue, colour, true),
              (QSet<QString>{open->uuid(), red->uuid(), blue->uuid(), QStringLiteral("Other")}));
    EXPECT_EQ(tagUUIDsAfterTogglingTag(current, red, colour, false),
              (QSet<QString>{open->uuid(), QStringLiteral("Other")}));
    // Without a tag to toggle, or a set to clear as in the last check, the ids come back
    // unchanged.
    EXPECT_EQ(tagUUIDsAfterTogglingTag(current, nullptr, colour, true), current);
    // Clearing takes off whatever the item carries from the set. Only Open is there to remove;
    // Done is in the set but not on the item.
    EXPECT_EQ(tagUUIDsAfterClearingTagSet(current, status), (QSet<QString>{red->uuid(), QStringLiteral("Other")}));
    EXPECT_EQ(tagUUIDsAfterClearingTagSet(current, nullptr), current);
}

TEST_F(TXTagAssignment, TypedTextsMakeTagsInTheirSetsOrAsKeywords)
{
    SavedProject saved(kName);
    TXProject& project = *saved.project;
    // The name has a space and capitals so that "projectstatus/waiting" below can show that
    // neither matters when a typed text is matched to a set and its tag.
    const TXAssetTagSetPointer status = setWithTags("Project Status", {"Waiting"}, false);
    project.addProjectTagSet(status);
    const TXAssetTagPointer waiting = status->tagWithName(QStringLiteral("Waiting"));
    const TXAssetTagPointer idea = project.assetLibrary()->addTagWithName(QStringLiteral("Idea"));
    // With the project saved here, the tags made below are the new content that the second save
    // has to pick up.
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));

    // Seven texts give four tags, in typed order. The two bare hashes and "Project Status/", which
    // names a set but no tag, give nothing.
    const TXAssetTagList made = makeTagsFromTypedTexts(
        project, {QStringLiteral("#Project Status/Very Urgent"), QStringLiteral("  Plain Thing "),
                  QStringLiteral("#"), QStringLiteral("  # "), QStringLiteral("Project Status/"),
                  QStringLiteral("projectstatus/waiting"), QStringLiteral("#idea")});
    // Fatal on purpose, as the checks below index into the list.
    ASSERT_EQ(made.size(), 4);
    EXPECT_EQ(made[0]->name(), QStringLiteral("Very Urgent"));
    EXPECT_EQ(made[0]->tagSet(), status);
    EXPECT_EQ(made[1]->name(), QStringLiteral("Plain Thing"));
    ASSERT_TRUE(made[1]->tagSet());
    EXPECT_TRUE(made[1]->tagSet()->isLocalUnnamedTagSet()) << "a plain name is a keyword";
    EXPECT_EQ(made[2], waiting) << "a tag the set holds is not made twice";
    EXPECT_EQ(made[3], idea) << "a keyword is found again";
    // Waiting from the start plus Very Urgent make two; the typed "waiting" added no third.
    EXPECT_EQ(status->tags().size(), 2);

    // The set was saved with its new tag.
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
    saved.reload();
    ASSERT_TRUE(saved.project);
    // The set is looked up again by its id, because `status` still points at the object from
    // before the reload and would show the new tag even if it had not been saved.
    const TXAssetTagSetPointer reloaded = saved.project->tagSetWithUUID(status->uuid());
    ASSERT_TRUE(reloaded);
    EXPECT_TRUE(reloaded->tagWithName(QStringLiteral("Very Urgent")));
    EXPECT_TRUE(saved.project->findTagWithFullName(QStringLiteral("Plain Thing")));
}

TEST_F(TXTagAssignment, AReadOnlyProjectMakesNoTags)
{
    // The id is kept as a string so that it outlives the block in which the project is written.
    QString statusUUID;
    {
        SavedProject saved(kName);
        const TXAssetTagSetPointer status = setWithTags("Status", {"Open"}, false);
        saved.project->addProjectTagSet(status);
        statusUUID = status->uuid();
        ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
        // The writing project is closed, and its holder gone at the end of the block, before the
        // same package is opened again.
        saved.project->close();
    }
    const auto project = reopen(packagetest::packagePath(kName), {}, true);
    ASSERT_TRUE(project);
    // One text aims at an existing set and the other at a keyword, so both ways of making a tag
    // have to be refused.
    EXPECT_TRUE(makeTagsFromTypedTexts(*project, {QStringLiteral("Status/New"), QStringLiteral("Keyword")}).isEmpty());
    const TXAssetTagSetPointer status = project->tagSetWithUUID(statusUUID);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->tags().size(), 1) << "nothing added in memory that no save would keep";
    project->close();
}
