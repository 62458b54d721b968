// The tags a project sees: its keywords, its own and extracted sets and the
// global ones; their names in every written form; what a save keeps.
#include "TXProjectTestSupport.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/meta/TXTimestampManager.h"
#include "tavlocore/package/TXPackageStore.h"
#include "tavlocore/package/TXPackageTransaction.h"
#include "tavlocore/query/TXQuery.h"
#include "tavlocore/tags/TXAssetTagSetManager.h"

#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

using namespace tavlocore;
using namespace projecttest;

namespace {

// The name the file has for the package. On disk a dot and a further part follow it, so tests that
// look at stored names compare the beginning only.
const QString kTagFile = QStringLiteral("Tag Sets.cbor");

// A short name for the one manager of the process. Whatever a test puts into it stays for the next
// test unless it is removed.
TXAssetTagSetManager& globalSets()
{
    return TXAssetTagSetManager::sharedTagSetManager();
}

// Creates a set with the given tags and appends it after the sets already there, so the order of
// the calls is the order of display. The returned pointer is the very set the manager holds; tests
// compare it by identity.
TXAssetTagSetPointer addGlobalSet(const QString& name, const QStringList& tags)
{
    const TXAssetTagSetPointer set = TXAssetTagSet::assetTagSetWithName(name);
    for (const QString& tag : tags)
        set->addTag(TXAssetTag::assetTagWithNameImage(tag));
    globalSets().insertTagSetAtIndex(set, int(globalSets().allTagSets().size()));
    globalSets().save();
    return set;
}

// The same for a set that belongs to one project. The tags go in before the set is handed over,
// and the project's sets are then stored once for all of them.
TXAssetTagSetPointer addProjectSet(TXProject& project, const QString& name, const QStringList& tags)
{
    const TXAssetTagSetPointer set = TXAssetTagSet::assetTagSetWithName(name);
    for (const QString& tag : tags)
        set->addTag(TXAssetTag::assetTagWithNameImage(tag));
    project.addProjectTagSet(set);
    project.saveProjectTagSets();
    return set;
}

// Reports a missing tag under its name and returns null. ASSERT_TRUE cannot be used here, as it
// needs a function without a return value.
TXAssetTagPointer tagNamed(const TXAssetTagSetPointer& set, const QString& name)
{
    const TXAssetTagPointer tag = set->tagWithName(name);
    EXPECT_TRUE(tag) << name.toStdString();
    return tag;
}

// Turns a list of sets into their names, so that a test of order fails with readable text instead
// of pointers.
QStringList namesOf(const QList<TXAssetTagSetPointer>& sets)
{
    QStringList names;
    for (const TXAssetTagSetPointer& set : sets)
        names.append(set->name());
    return names;
}

// Every combination of the four choices of a written name.
QList<TXTagNameForm> allForms()
{
    // Counts from 0 to 15 and gives each choice one bit, in the order of the struct's fields. For
    // example 5 is 1 + 4: with the set's prefix, without the meta symbol, spaces removed, case
    // kept.
    QList<TXTagNameForm> forms;
    for (int bits = 0; bits < 16; ++bits)
        forms.append(TXTagNameForm{bool(bits & 1), bool(bits & 2), bool(bits & 4), bool(bits & 8)});
    return forms;
}

// Names the form in a failure message. The choices print as 0 or 1, so the form for 5 reads
// "prefixed 1, meta 0, spaces removed 1, lower case 0".
std::string describe(const TXTagNameForm& form)
{
    return QStringLiteral("prefixed %1, meta %2, spaces removed %3, lower case %4")
        .arg(form.prefixedWithTagSet)
        .arg(form.prefixedWithMetaSymbol)
        .arg(form.spacesRemoved)
        .arg(form.lowercased)
        .toStdString();
}

// Puts a form's four fields into the project's long call in the order it takes them. Tags of sets
// with a slash in their own name are left out unless withSlash is given.
QStringList completions(const TXProject& project, const QString& substring, const TXTagNameForm& form,
                        bool withSlash = false)
{
    return project
        .tagNamesWithSubstringPrefixedWithTagSetPrefixedWithMetaSymbolSpacesRemovedLowercasedIncludeTagSetsWithSlash(
            substring, form.prefixedWithTagSet, form.prefixedWithMetaSymbol, form.spacesRemoved, form.lowercased,
            withSlash);
}

// A project whose tags lie in every kind of set, each name used once.
struct TaggedProject : SavedProject {
    // Makes eight tags: one keyword, one global keyword, two in a project set, one and two in
    // global sets, and one extracted. Tests count on this number and on the order in which the
    // sets are made, so a change here means changing them too.
    TaggedProject()
    {
        library = project->assetLibrary();
        keyword = library->addTagWithName(QStringLiteral("Big Idea"));
        globalKeyword = TXAssetTag::assetTagWithNameImage(QStringLiteral("Some Day"));
        globalSets().globalUnnamedTagSet()->addTag(globalKeyword);
        status = addProjectSet(*project, QStringLiteral("Project Status"),
                               {QStringLiteral("Very Urgent"), QStringLiteral("Waiting")});
        // The set's own name holds a slash, the character that also divides a set from its tag. It
        // is the hard case for taking a full name apart and for the completions.
        area = addGlobalSet(QStringLiteral("Area/Home"), {QStringLiteral("Kitchen")});
        color = addGlobalSet(QStringLiteral("Colour"), {QStringLiteral("Deep Red"), QStringLiteral("Blue")});
        // No set is called Phase, so the inline name creates an extracted set of that name with
        // the tag Design Work in it.
        extracted = project->tagForInlineTagName(QStringLiteral("#Phase/Design Work"));
    }

    // Kept as pointers so that tests can check for the same object and not merely for an equal
    // name.
    std::shared_ptr<TXAssetLibrary> library;
    TXAssetTagPointer keyword, globalKeyword, extracted;
    TXAssetTagSetPointer status, area, color;
};

// The global sets are the application's, shared by every test of the
// process, as is the sample project's place: each test starts and ends with
// no global sets but empty global keywords, and with no sample project.
void clearGlobalSets()
{
    // Walks over a copy, because deleteTagSet takes sets out of the manager's list during the
    // loop. The unnamed set is passed over: it is emptied below, not deleted.
    for (const TXAssetTagSetPointer& set : TXAssetTagSetList(globalSets().allTagSets())) {
        if (!set->isGlobalUnnamedTagSet())
            globalSets().deleteTagSet(set);
    }
    // The argument is a copy of the set's tags for the same reason: the call removes from the list
    // it would otherwise be reading.
    globalSets().globalUnnamedTagSet()->removeTags(TXAssetTagList(globalSets().globalUnnamedTagSet()->tags()));
    // Stored as well as cleared, so that sets saved by an earlier test do not come back from the
    // manager's storage.
    globalSets().save();
}

// Cleans up on both sides of a test, so neither the leftovers of an aborted run nor those of this
// test can reach another.
class TXProjectTags : public testing::Test {
protected:
    void SetUp() override
    {
        clearGlobalSets();
        QDir(packagetest::packagePath()).removeRecursively();
    }
    // GoogleTest calls this after the test body has ended, so a project held in a local variable
    // is already gone when its folder is deleted.
    void TearDown() override
    {
        clearGlobalSets();
        QDir(packagetest::packagePath()).removeRecursively();
    }
};

} // namespace

// The order is the keywords, the global keywords, the project's sets, the extracted sets and then
// the named global sets as they were inserted. Code that looks up a bare name relies on this order
// when two sets share one.
TEST_F(TXProjectTags, SetsComeInDisplayOrderWithTheirKinds)
{
    TaggedProject tagged;
    TXProject& project = *tagged.project;
    const TXAssetTagSetList sets = project.allTagSets();
    ASSERT_EQ(sets.size(), 6);
    EXPECT_TRUE(sets[0]->isLocalUnnamedTagSet());
    // The library and the project must show the same object. With two copies, a keyword added
    // through one would be missing in the other.
    EXPECT_EQ(sets[0], tagged.library->localUnnamedTagSet());
    EXPECT_TRUE(sets[1]->isGlobalUnnamedTagSet());
    EXPECT_EQ(sets[2], tagged.status);
    EXPECT_TRUE(sets[2]->isProjectTagSet());
    EXPECT_TRUE(sets[3]->isExtractedTagSet());
    EXPECT_EQ(sets[3]->name(), QStringLiteral("Phase"));
    EXPECT_EQ(sets[4], tagged.area);
    EXPECT_EQ(sets[5], tagged.color);
    EXPECT_EQ(project.projectTagSets(), TXAssetTagSetList{tagged.status});
    EXPECT_EQ(project.extractedTagSets(), TXAssetTagSetList{sets[3]});
    EXPECT_EQ(tagged.library->tags(), TXAssetTagList{tagged.keyword});
    // One tag of each of four sets is looked up by UUID, to show that the search does not stop at
    // the project's own sets.
    for (const TXAssetTagPointer& tag : {tagged.keyword, tagged.globalKeyword, tagged.extracted,
                                         tagNamed(tagged.color, QStringLiteral("Blue"))})
        EXPECT_EQ(project.findTagWithUUID(tag->uuid()), tag);
    // The keywords' set has a fixed UUID, so it can be found without first asking the library for
    // it.
    EXPECT_EQ(project.tagSetWithUUID(kTXAssetTagSetLocalProjectTagSetUUID), sets[0]);
}

// Whatever text is offered to the user must lead back to a tag when it is typed in full. The test
// tries it in all 16 forms, with and without the sets whose names hold a slash, which makes 32
// complete lists.
TEST_F(TXProjectTags, EveryNameTheCompletionsGiveFindsItsTagAgain)
{
    TaggedProject tagged;
    TXProject& project = *tagged.project;
    // The eight tags of TaggedProject. Kitchen is the only one in a set with a slash in its name,
    // so seven are offered when such sets are left out.
    const int tagCount = 8;
    for (const TXTagNameForm& form : allForms()) {
        for (const bool withSlash : {false, true}) {
            const QStringList all = completions(project, QString(), form, withSlash);
            EXPECT_EQ(all.size(), withSlash ? tagCount : tagCount - 1) << describe(form);
            // The substrings vary the empty text, a single letter, the case, a set's name with its
            // slash, the meta symbol and a tag of the set with a slash. In some forms a substring
            // matches nothing, and the inner loop then has nothing to check.
            for (const QString& substring : {QString(), QStringLiteral("e"), QStringLiteral("URG"),
                                             QStringLiteral("project status/"), QStringLiteral("#deep r"),
                                             QStringLiteral("kitchen")}) {
                for (const QString& name : completions(project, substring, form, withSlash)) {
                    const TXAssetTagPointer found = project.findTagWithFullName(name);
                    ASSERT_TRUE(found) << name.toStdString() << " in " << describe(form);
                    // Finding a tag is not enough: writing it again in the same form must give
                    // exactly the name that was offered, or two tags could have been mixed up.
                    EXPECT_EQ(found->nameInForm(form), name) << describe(form);
                    EXPECT_TRUE(all.contains(name)) << name.toStdString();
                }
            }
        }
    }
    // With the set's prefix, no meta symbol, spaces removed and the case kept, so Very Urgent is
    // written ProjectStatus/VeryUrgent.
    const TXTagNameForm typed{true, false, true, false};
    EXPECT_EQ(completions(project, QStringLiteral("urg"), typed), QStringList{QStringLiteral("ProjectStatus/VeryUrgent")});
    struct Matched {
        const char* substring;
        QStringList names;
    };
    // The text is sought in set and tag joined by a slash, without regard to case, spaces or a
    // leading meta symbol. So "#Tus / Very U" becomes "tus/veryu", which lies inside
    // "projectstatus/veryurgent". "projectst" lies in the set's name and gives both its tags,
    // while "statusvery" finds nothing because the slash is missing between the two parts.
    const Matched matched[] = {
        {"status/ver", {QStringLiteral("ProjectStatus/VeryUrgent")}},
        {"#Tus / Very U", {QStringLiteral("ProjectStatus/VeryUrgent")}},
        {"s/w", {QStringLiteral("ProjectStatus/Waiting")}},
        {"projectst", {QStringLiteral("ProjectStatus/VeryUrgent"), QStringLiteral("ProjectStatus/Waiting")}},
        {"r/de", {QStringLiteral("Colour/DeepRed")}},
        {"statusvery", {}},
    };
    for (const Matched& m : matched)
        EXPECT_EQ(completions(project, QString::fromUtf8(m.substring), typed), m.names) << m.substring;
    EXPECT_EQ(completions(project, QStringLiteral("status/ver"), TXTagNameForm{false, false, true, false}), QStringList())
        << "without the prefix the set's name is not matched";
    EXPECT_EQ(completions(project, QStringLiteral("kitchen"), typed), QStringList())
        << "a set whose name holds a slash only when asked for";
    // With the flag set, the full name has two slashes: the first belongs to the set Area/Home and
    // the second divides it from the tag.
    EXPECT_EQ(completions(project, QStringLiteral("kitchen"), typed, true), QStringList{QStringLiteral("Area/Home/Kitchen")});
}

// Covers both directions of the full name: many spellings lead to one tag, and one bare spelling
// shared by two tags leads to the first in display order unless a prefix decides.
TEST_F(TXProjectTags, FullNamesFindTheirTagsWhateverTheirSpellingAndPrefixesDisambiguate)
{
    TaggedProject tagged;
    TXProject& project = *tagged.project;
    const TXAssetTagPointer urgent = tagNamed(tagged.status, QStringLiteral("Very Urgent"));
    // A keyword with the same name as a tag of the project's set. The library accepts it, since
    // names need to be unique among the keywords and not across sets.
    const TXAssetTagPointer sameName = tagged.library->addTagWithName(QStringLiteral("Waiting"));
    struct Case {
        const char* typed;
        TXAssetTagPointer expected;
    };
    // Spaces, case and the meta symbol do not count, and the set may be left out. The bare
    // "Waiting" gives the keyword because the keywords come first; "ProjectStatus/Waiting" reaches
    // the other. An empty name, a lone symbol and an unknown tag of a known set give null, and
    // none of them creates a tag.
    const Case cases[] = {
        {"Project Status/Very Urgent", urgent},
        {"#projectstatus/veryurgent", urgent},
        {"  PROJECT STATUS / very urgent ", urgent},
        {"veryurgent", urgent},
        {"Big Idea", tagged.keyword},
        {"#someday", tagged.globalKeyword},
        {"Phase/DesignWork", tagged.extracted},
        {"Area/Home/Kitchen", tagNamed(tagged.area, QStringLiteral("Kitchen"))},
        {"Waiting", sameName},
        {"ProjectStatus/Waiting", tagNamed(tagged.status, QStringLiteral("Waiting"))},
        {"", nullptr},
        {"#", nullptr},
        {"Project Status/Nothing", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(project.findTagWithFullName(QString::fromUtf8(c.typed)), c.expected) << c.typed;

    // Both spellings of the shared name are offered once, in display order.
    EXPECT_EQ(completions(project, QStringLiteral("wait"), TXTagNameForm{false, false, false, false}),
              QStringList{QStringLiteral("Waiting")});
    // A keyword has no set name to show, so it stays "Waiting" even in the prefixed form. The two
    // names now differ, and both are offered.
    EXPECT_EQ(completions(project, QStringLiteral("wait"), TXTagNameForm{true, false, false, false}),
              (QStringList{QStringLiteral("Waiting"), QStringLiteral("Project Status/Waiting")}));
}

// Hiding affects what is offered and not what exists. Items may already carry a tag of a hidden
// set, so a full name must go on finding it.
TEST_F(TXProjectTags, HiddenSetsOfferNoCompletionsButTheirTagsAreStillFound)
{
    TaggedProject tagged;
    TXProject& project = *tagged.project;
    project.setTagSetHidden(tagged.color, true);
    EXPECT_FALSE(project.allVisibleTagSets().contains(tagged.color));
    EXPECT_TRUE(project.allTagSets().contains(tagged.color));
    EXPECT_EQ(completions(project, QStringLiteral("deep"), TXTagNameForm{}), QStringList());
    EXPECT_EQ(project.findTagWithFullName(QStringLiteral("Colour/Deep Red")), tagNamed(tagged.color, QStringLiteral("Deep Red")));

    // The first set is the keywords. The call is accepted without effect, so callers need not test
    // for this set before they hide one.
    project.setTagSetHidden(project.allTagSets().first(), true);
    EXPECT_FALSE(project.isTagSetHidden(project.allTagSets().first())) << "the keywords cannot be hidden";
}

// Splits a typed name into an existing set and the name of a tag that may still have to be created
// in it. The tag itself is not looked up.
TEST_F(TXProjectTags, TheSetAFullNameBeginsWithAndTheRest)
{
    TaggedProject tagged;
    // A set whose name is the beginning of another set's name. "Area/Home/Sink" must then go to
    // Area/Home with the rest "Sink", not to Area with "Home/Sink". It has no tags, which shows
    // that an empty set is found as well.
    const TXAssetTagSetPointer areaOnly = addGlobalSet(QStringLiteral("Area"), {});
    struct Case {
        const char* typed;
        TXAssetTagSetPointer set;
        const char* rest;
    };
    // Spaces around the rest are dropped but those inside are kept, as in "x y". An extracted set
    // such as Phase does not count here: like an unknown set it gives null, and the rest is then
    // the whole name.
    const Case cases[] = {
        {"#Project Status/New One", tagged.status, "New One"},
        {"projectstatus/ x y", tagged.status, "x y"},
        {"Area/Home/Sink", tagged.area, "Sink"},
        {"Area/Garden", areaOnly, "Garden"},
        {"Project Status/", tagged.status, ""},
        {"Phase/Build", nullptr, "Phase/Build"},
        {"Nowhere/Thing", nullptr, "Nowhere/Thing"},
        {"Plain", nullptr, "Plain"},
    };
    for (const Case& c : cases) {
        // Filled with a word that no row expects, so the test sees that the rest is written even
        // when no set is found.
        QString rest = QStringLiteral("unchanged");
        EXPECT_EQ(tagged.project->findTagSetWithinFullNameResultingTagName(QString::fromUtf8(c.typed), &rest), c.set)
            << c.typed;
        EXPECT_EQ(rest, QString::fromUtf8(c.rest)) << c.typed;
    }
}

// Among the keywords a name is unique without regard to case or surrounding spaces. Adding a taken
// name returns the tag that has it, whereas renaming to a taken or empty name is refused.
TEST_F(TXProjectTags, KeywordsHaveNamesOfTheirOwn)
{
    SavedProject saved;
    const std::shared_ptr<TXAssetLibrary> library = saved.project->assetLibrary();
    for (const QString& empty : {QString(), QStringLiteral("  "), QStringLiteral("\n")})
        EXPECT_FALSE(library->addTagWithName(empty));
    EXPECT_TRUE(library->tags().isEmpty()) << "no tag for an empty name";

    const TXAssetTagPointer idea = library->addTagWithName(QStringLiteral("Idea"));
    EXPECT_EQ(library->addTagWithName(QStringLiteral(" IDEA ")), idea) << "the keyword of that name is found";
    const TXAssetTagPointer plan = library->addTagWithName(QStringLiteral("Plan"));
    // "idea" belongs to the first keyword, so the rename fails and plan keeps its name; the
    // successful rename two lines on starts from there.
    EXPECT_FALSE(library->renameTagToName(plan, QStringLiteral("idea")));
    EXPECT_FALSE(library->renameTagToName(plan, QStringLiteral(" ")));
    EXPECT_TRUE(library->renameTagToName(plan, QStringLiteral("Scheme")));
    EXPECT_EQ(library->findTagWithName(QStringLiteral("scheme")), plan);

    // The value under the custom key separates this keyword from the plain ones. Searches by key
    // and value must skip Idea, even when its name matches, because it has no such value.
    const TXAssetTagPointer journal =
        library->addTagWithNameWithCustomKeyValue(QStringLiteral("Journal"), kTXAssetTagCollectionKey, true);
    EXPECT_EQ(library->tagsWithValueForCustomKey(true, kTXAssetTagCollectionKey), TXAssetTagList{journal});
    EXPECT_EQ(library->findTagWithNameAndValueForCustomKey(QStringLiteral("journal"), true, kTXAssetTagCollectionKey), journal);
    EXPECT_FALSE(library->findTagWithNameAndValueForCustomKey(QStringLiteral("Idea"), true, kTXAssetTagCollectionKey));

    // A different tag with its own UUID but a name already taken. Without permission to replace,
    // it is refused; with it, the old tag leaves the library, so idea's UUID finds nothing
    // afterwards although the name still finds a tag.
    const TXAssetTagPointer other = TXAssetTag::assetTagWithNameImage(QStringLiteral("idea"));
    EXPECT_FALSE(library->addTagReplaceExistingWithSameName(other, false));
    EXPECT_TRUE(library->addTagReplaceExistingWithSameName(other, true));
    EXPECT_EQ(library->findTagWithName(QStringLiteral("Idea")), other);
    EXPECT_FALSE(library->findTagWithUUID(idea->uuid()));
}

// In a set that allows one tag at a time, giving an item a second tag takes the first one away.
// Tags of other sets are not affected, which the keyword is there to show.
TEST_F(TXProjectTags, ASingleChoiceSetsNewTagReplacesItsOtherTagWithUndo)
{
    SavedProject saved;
    TXProject& project = *saved.project;
    const TXAssetTagSetPointer status =
        addProjectSet(project, QStringLiteral("Status"), {QStringLiteral("Open"), QStringLiteral("Done")});
    status->setOnlyOneTagCanBeSet(true);
    // A change to a set takes two calls: the setter alters the object, and saveTagSet tells the
    // project to keep it.
    project.saveTagSet(status);
    const TXAssetTagPointer open = tagNamed(status, QStringLiteral("Open"));
    const TXAssetTagPointer done = tagNamed(status, QStringLiteral("Done"));
    const TXAssetTagPointer keyword = project.assetLibrary()->addTagWithName(QStringLiteral("Idea"));
    const TXAssetPointer item = saved.ideaSpace();
    TXAssetLibrary& library = *project.assetLibrary();

    // Each assignment is a step of its own, so one undo() goes back by exactly one of them.
    step(project, [&] { library.associateAssetWithTag(item, keyword); });
    step(project, [&] { library.associateAssetWithTag(item, open); });
    step(project, [&] { library.associateAssetWithTag(item, done); });
    EXPECT_EQ(item->tagUUIDs(), (QStringList{keyword->uuid(), done->uuid()}));
    EXPECT_TRUE(library.isAssetAssociatedWithTag(item, done));
    EXPECT_FALSE(library.isAssetAssociatedWithTag(item, open));
    // The replacement is a single step: undoing it removes Done and puts Open back together. Had
    // the two been separate steps, the item would be left with neither.
    project.undoManager()->undo();
    EXPECT_EQ(item->tagUUIDs(), (QStringList{keyword->uuid(), open->uuid()}));
    project.undoManager()->redo();
    EXPECT_EQ(item->tagUUIDs(), (QStringList{keyword->uuid(), done->uuid()}));

    // Told which set to follow, the rule is that set's.
    status->setOnlyOneTagCanBeSet(false);
    step(project, [&] { library.associateAssetWithTag(item, open); });
    EXPECT_EQ(item->tagUUIDs().size(), 3);
    status->setOnlyOneTagCanBeSet(true);
    // The item already has Done when it is given again under the restored rule. The call still has
    // work to do: it removes Open, so assigning a tag that is present also puts the set in order.
    step(project, [&] { library.associateAssetWithTagInTagSet(item, done, status); });
    EXPECT_EQ(item->tagUUIDs(), (QStringList{keyword->uuid(), done->uuid()}));
    step(project, [&] { library.disassociateAssetWithTag(item, keyword); });
    EXPECT_EQ(item->tagUUIDs(), QStringList{done->uuid()});

    // An item's tags can name a tag that does not exist, since they are stored as UUIDs without a
    // check. The clean-up on the next line removes those and leaves Done in place.
    step(project, [&] { library.setAssetWithTagUUIDs(item, {done->uuid(), QStringLiteral("NO-SUCH-TAG")}); });
    step(project, [&] { library.disassociateInvalidTagUUIDsFromAsset(item); });
    EXPECT_EQ(item->tagUUIDs(), QStringList{done->uuid()});
}

// Two keywords are put on one item and on one figure of the open drawing, then removed with the
// two values of the flag. The UUID left on both shows which removal spared them.
TEST_F(TXProjectTags, DeletingAKeywordTakesItOffItemsAndLoadedFiguresUnlessAskedNotTo)
{
    SavedProject saved;
    TXProject& project = *saved.project;
    TXAssetLibrary& library = *project.assetLibrary();
    const TXAssetTagPointer gone = library.addTagWithName(QStringLiteral("Gone"));
    const TXAssetTagPointer moved = library.addTagWithName(QStringLiteral("Moved"));
    library.associateAssetWithTag(saved.ideaSpace(), gone);
    library.associateAssetWithTag(saved.ideaSpace(), moved);
    saved.shape->setTagUUIDs({gone->uuid(), moved->uuid()});

    // With false the keyword leaves the library but its UUID stays on the item and the figure.
    // With true on the next line the UUID is taken off both.
    library.removeTagsRemoveTagAssociations({moved}, false);
    library.removeTagRemoveTagAssociations(gone, true);
    EXPECT_TRUE(library.tags().isEmpty());
    EXPECT_EQ(saved.ideaSpace()->tagUUIDs(), QStringList{moved->uuid()});
    EXPECT_EQ(saved.shape->tagUUIDs(), QSet<QString>{moved->uuid()});

    // A keyword converted to a global keyword keeps its items.
    globalSets().globalUnnamedTagSet()->addTag(moved);
    EXPECT_EQ(project.findTagWithUUID(moved->uuid()), moved);
    EXPECT_TRUE(moved->tagSet()->isGlobalUnnamedTagSet());
}

// First checks that keywords, project sets, extracted sets, colours, the single choice rule and
// hidden sets return after reopening. Then it renames one set and looks at which stored files the
// next save touches.
TEST_F(TXProjectTags, TheProjectsSetsRoundTripAndOnlyTheirFileIsRewritten)
{
    SavedProject saved;
    {
        // The reference lives in a block of its own, because reload() puts another project in its
        // place and the reference must not be used after that.
        TXProject& project = *saved.project;
        const TXAssetTagPointer idea = project.assetLibrary()->addTagWithName(QStringLiteral("Idea"));
        idea->setEmoji(QStringLiteral("💡"));
        // Setting the emoji changes the tag object; this call lets the library know, so that the
        // change is kept by the save.
        project.assetLibrary()->updateTag(idea);
        const TXAssetTagSetPointer status =
            addProjectSet(project, QStringLiteral("Status"), {QStringLiteral("Open"), QStringLiteral("Done")});
        status->setColor(QColor(Qt::darkGreen));
        status->setOnlyOneTagCanBeSet(true);
        project.saveTagSet(status);
        addProjectSet(project, QStringLiteral("Area"), {QStringLiteral("Home")});
        project.tagForInlineTagName(QStringLiteral("Phase/Build"));
        project.setTagSetHidden(status, true);
        // The shape refers to one keyword and one tag of a project set by UUID. The tags have to
        // come back with the same UUIDs, or the shape's references would lead nowhere.
        saved.shape->setTagUUIDs({idea->uuid(), tagNamed(status, QStringLiteral("Done"))->uuid()});
        ASSERT_TRUE(project.isEdited());
        ASSERT_TRUE(project.saveOnSuccessClearEdits(true));
    }
    saved.reload();
    ASSERT_TRUE(saved.project);
    {
        TXProject& project = *saved.project;
        EXPECT_TRUE(project.openingProblems().isEmpty());
        // The sets come back in the order in which they were added, not by name: Status stands
        // before Area.
        EXPECT_EQ(namesOf(project.projectTagSets()), (QStringList{QStringLiteral("Status"), QStringLiteral("Area")}));
        const TXAssetTagSetPointer status = project.projectTagSets().first();
        EXPECT_EQ(status->color(), QColor(Qt::darkGreen));
        EXPECT_TRUE(status->onlyOneTagCanBeSet());
        EXPECT_TRUE(project.isTagSetHidden(status));
        ASSERT_EQ(project.extractedTagSets().size(), 1);
        EXPECT_EQ(project.extractedTagSets().first()->tags().first()->metaString(), QStringLiteral("Phase/Build"));
        const TXAssetTagPointer idea = project.assetLibrary()->findTagWithName(QStringLiteral("Idea"));
        ASSERT_TRUE(idea);
        EXPECT_EQ(idea->emoji(), QStringLiteral("💡"));
        const TXBaseFigure& shape = *saved.drawing->figures().front();
        EXPECT_EQ(shape.tagUUIDs(), (QSet<QString>{idea->uuid(), tagNamed(status, QStringLiteral("Done"))->uuid()}));
        // Neither the opening nor the questions above may mark the project as edited, or a user
        // would be asked to save a project that was merely looked at.
        EXPECT_FALSE(project.isEdited());
        // Extracting again gives the same tag.
        EXPECT_EQ(project.tagForInlineTagName(QStringLiteral("#phase/build")),
                  project.extractedTagSets().first()->tags().first());
    }

    const auto before = snapshot(saved.path);
    TXProject& project = *saved.project;
    // A rename affects neither the tags' UUIDs nor the items and figures that use them, so no
    // drawing and no asset record has a reason to be written.
    project.projectTagSets().last()->setName(QStringLiteral("Region"));
    project.saveTagSet(project.projectTagSets().last());
    EXPECT_TRUE(project.isEdited());
    ASSERT_TRUE(project.saveOnSuccessClearEdits(true));
    QStringList changed = changedStoredFiles(before, snapshot(saved.path));
    ASSERT_EQ(changed.size(), 1) << changed.join(QLatin1Char(' ')).toStdString();
    // The stored name is "Tag Sets.cbor", a dot and a further part that varies between saves, so
    // the test compares the beginning.
    EXPECT_TRUE(changed.first().startsWith(kTagFile + QLatin1Char('.')));
}

// Hiding a set is a change the user can undo. Observers are told of the change itself, of the undo
// and of the redo alike, so a list of tags on screen can follow all three.
TEST_F(TXProjectTags, HidingASetIsUndoneAndRedone)
{
    SavedProject saved;
    TXProject& project = *saved.project;
    const TXAssetTagSetPointer status = addProjectSet(project, QStringLiteral("Status"), {QStringLiteral("Open")});
    QStringList scopes;
    // Filtered by the project, so changes announced by the global sets are not counted. The
    // address of scopes serves as the observer's key, and it is removed at the end because the
    // callback writes to that local list.
    platform::NotificationCenter::defaultCenter().addObserver(&scopes, kTXAssetTagSetManagerModified, &project,
                                                              [&](const platform::Notification& n) {
                                                                  scopes.append(n.userInfo.value(kTXAssetTagSetManagerModifiedScopeKey).toString());
                                                              });
    step(project, [&] { project.setTagSetHidden(status, true); });
    EXPECT_FALSE(project.allVisibleTagSets().contains(status));
    project.undoManager()->undo();
    EXPECT_TRUE(project.allVisibleTagSets().contains(status));
    project.undoManager()->redo();
    EXPECT_TRUE(project.isTagSetHidden(status));
    // One notification for each of the three changes. A second one for any of them would make
    // observers rebuild their lists twice.
    EXPECT_EQ(scopes.size(), 3);
    EXPECT_EQ(scopes.first(), kTXAssetTagSetManagerModifiedScopeProject);
    platform::NotificationCenter::defaultCenter().removeObserver(&scopes);
}

// Works on four empty sets added in the order c, a, d, b, so that moving, sorting and deleting
// each leave a result the others could not.
TEST_F(TXProjectTags, ProjectSetsAreMovedSortedAndDeleted)
{
    SavedProject saved;
    TXProject& project = *saved.project;
    for (const char* name : {"c", "a", "d", "b"})
        addProjectSet(project, QString::fromLatin1(name), {});
    // This copy keeps the sets in their first order and alive, so the indices below stay valid
    // while the project's own list is rearranged.
    const TXAssetTagSetList sets = project.projectTagSets();
    // Names b and c in that order, yet the result begins with c, b. The moved sets keep the order
    // they had in the project, whatever the order of the argument.
    project.moveProjectTagSetsToIndex({sets[3], sets[0]}, 0);
    EXPECT_EQ(namesOf(project.projectTagSets()),
              (QStringList{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("d")}));
    project.sortProjectTagSets();
    EXPECT_EQ(namesOf(project.projectTagSets()),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    // This is d, hidden before it is deleted, so the deletion also has to cope with a set that is
    // on the hidden list.
    project.setTagSetHidden(sets[2], true);
    project.deleteProjectTagSet(sets[2]);
    EXPECT_FALSE(project.tagSetWithUUID(sets[2]->uuid()));
    EXPECT_EQ(project.projectTagSets().size(), 3);
}

// An inline name creates a tag only when it names a set and that set is not one the user made.
// Otherwise it finds an existing tag or gives null.
TEST_F(TXProjectTags, ExtractedSetsComeFromInlineTagsOfUnknownSetsAndGoWhenImported)
{
    TaggedProject tagged;
    TXProject& project = *tagged.project;
    EXPECT_FALSE(project.tagForInlineTagName(QStringLiteral("#Unknown")))
        << "a plain unknown name is no tag yet";
    EXPECT_FALSE(project.tagForInlineTagName(QStringLiteral("#Project Status/Later")))
        << "the user's own set gets no tag by itself";
    EXPECT_FALSE(tagged.status->tagWithName(QStringLiteral("Later")));
    EXPECT_EQ(project.tagForInlineTagName(QStringLiteral("#Project Status/Waiting")),
              tagNamed(tagged.status, QStringLiteral("Waiting")));
    // The set is found without regard to case: "#phase" adds Review to the set Phase and does not
    // start a second one.
    const TXAssetTagPointer review = project.tagForInlineTagName(QStringLiteral("#phase/Review"));
    ASSERT_TRUE(review);
    EXPECT_EQ(review->tagSet(), tagged.extracted->tagSet()) << "an extracted set grows";

    // Importing the extracted set into the global ones.
    const TXAssetTagSetPointer phase = project.extractedTagSets().first();
    globalSets().insertTagSetAtIndex(phase, 0);
    globalSets().save();
    project.loadExtractedTagSets();
    EXPECT_TRUE(project.extractedTagSets().isEmpty());
    EXPECT_TRUE(phase->isGlobalTagSet());
    // The tag keeps its UUID through the import, so text and items that refer to it need no
    // update.
    EXPECT_EQ(project.findTagWithUUID(review->uuid()), review);

    // The name works without the meta symbol too. With Phase gone from the extracted sets, Other
    // is the only one left, and deleting it empties the list.
    project.tagForInlineTagName(QStringLiteral("Other/Thing"));
    ASSERT_EQ(project.extractedTagSets().size(), 1);
    project.deleteExtractedTagSet(project.extractedTagSets().first());
    EXPECT_TRUE(project.extractedTagSets().isEmpty());
}

// A project can be opened where the global sets differ. The save therefore notes set and name of
// the global tags in use, so that their UUIDs still lead to a readable name.
TEST_F(TXProjectTags, AProjectKeepsTheNamesOfTheGlobalTagsItUses)
{
    SavedProject saved;
    const TXAssetTagSetPointer area = addGlobalSet(QStringLiteral("Area"), {QStringLiteral("Kitchen"), QStringLiteral("Hall")});
    const TXAssetTagPointer kitchen = tagNamed(area, QStringLiteral("Kitchen"));
    const TXAssetTagPointer hall = tagNamed(area, QStringLiteral("Hall"));
    const QString kitchenUUID = kitchen->uuid();
    const QString hallUUID = hall->uuid();
    // One tag is used by an item of the organiser and the other by a figure in a drawing. The save
    // has to collect from both places.
    saved.project->assetLibrary()->associateAssetWithTag(saved.ideaSpace(), kitchen);
    saved.shape->setTagUUIDs({hallUUID});
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));

    // A machine without that set.
    globalSets().deleteTagSet(area);
    globalSets().save();
    saved.reload();
    ASSERT_TRUE(saved.project);
    TXProject& project = *saved.project;
    for (const QString& uuid : {kitchenUUID, hallUUID}) {
        const TXAssetTagPointer tag = project.findTagWithUUID(uuid);
        ASSERT_TRUE(tag);
        EXPECT_TRUE(tag->metaString().startsWith(QStringLiteral("Area/")));
    }
    // The answer follows the order of the UUIDs given and passes over the unknown one, so it can
    // be shorter than the question. With all four choices on, Kitchen is written "#area/kitchen".
    EXPECT_EQ(project.tagNamesForUUIDsPrefixedWithTagSetPrefixedWithMetaSymbolSpacesRemovedLowercased(
                  {kitchenUUID, QStringLiteral("NONE"), hallUUID}, true, true, true, true),
              (QStringList{QStringLiteral("#area/kitchen"), QStringLiteral("#area/hall")}));
    // The remembered names do not bring the deleted global set itself back into the project's
    // list.
    EXPECT_FALSE(project.allTagSets().contains(area));

    // Queries resolve tags by the remembered names as well, so a search goes on working without
    // the global set.
    auto query = TXQuery::queryProject(saved.project);
    ASSERT_TRUE(query->findOrganizerAssetsWithQuery(QStringLiteral("#area/kitchen")));
    EXPECT_EQ(query->resultingItems(), TXAssetList{saved.ideaSpace()});
}

// A save reads again only the figures that changed since the last one; a
// tag that comes with any later change is remembered all the same.
TEST_F(TXProjectTags, GlobalTagsThatComeAfterTheFirstSaveAreRememberedToo)
{
    using Arrival = std::function<void(SavedProject&, const QString& tagUUID)>;
    // Finds the first collection on the top level of the drawing. It is looked up at each use, so
    // the cases need nothing but the saved project. The last line spells out the pointer's type
    // because both returns of a lambda must agree in type.
    const auto mapOf = [](SavedProject& saved) {
        for (const auto& figure : saved.drawing->figures())
            if (auto map = std::dynamic_pointer_cast<TXCollectionFigure>(figure))
                return map;
        return std::shared_ptr<TXCollectionFigure>();
    };
    // Four ways for a tag to reach the drawing after the first save: on a figure or an item
    // already there, and on a new one of either. Items lie inside a collection, so a search for
    // changed figures that looks at the top level alone would miss them.
    const struct {
        const char* name;
        Arrival arrive;
    } arrivals[] = {
        {"a figure tagged", [](SavedProject& saved, const QString& tag) { saved.text->setTagUUIDs({tag}); }},
        {"a figure added",
         [](SavedProject& saved, const QString& tag) {
             auto shape = TXBaseShape::create();
             shape->setTagUUIDs({tag});
             saved.drawing->topLayer()->addFigure(shape);
         }},
        {"an item tagged",
         [&](SavedProject& saved, const QString& tag) { mapOf(saved)->allNonRootFigures()[1]->setTagUUIDs({tag}); }},
        {"an item added",
         [&](SavedProject& saved, const QString& tag) {
             auto map = mapOf(saved);
             auto item = TXTextFigure::create();
             item->setTagUUIDs({tag});
             // Added below the first item, not at the top of the map, so the new figure is also
             // one level deeper than the others.
             map->addChildFigure(item, map->allNonRootFigures()[0]);
         }},
    };
    for (const auto& arrival : arrivals) {
        SCOPED_TRACE(arrival.name);
        // A new project for each case, so a tag remembered in one cannot make the next one pass.
        SavedProject saved;
        auto map = TXCollectionFigure::create(QString(), TXMindmapLayout::collectionLayout());
        saved.drawing->topLayer()->addFigure(map);
        // Three items are enough for the cases, which use those at index 0 and 1.
        for (int index = 0; index < 3; ++index)
            map->addChildFigure(TXTextFigure::create(), nullptr);
        ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
        // Created after the first save, so that save cannot have noted the tag. If the name is
        // known at the end, the second save found it.
        const TXAssetTagSetPointer area = addGlobalSet(QStringLiteral("Area"), {QStringLiteral("Porch")});
        const QString porch = tagNamed(area, QStringLiteral("Porch"))->uuid();
        arrival.arrive(saved, porch);
        ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));

        // Takes the set away before the project is opened again, as on a machine that never had
        // it. It also clears the place for the next case, which adds an Area of its own.
        globalSets().deleteTagSet(area);
        globalSets().save();
        saved.reload();
        ASSERT_TRUE(saved.project);
        const TXAssetTagPointer tag = saved.project->findTagWithUUID(porch);
        // The name must come from the project's own file, as no global set can supply it any more.
        // It is kept with its set, hence "Area/Porch".
        ASSERT_TRUE(tag);
        EXPECT_EQ(tag->metaString(), QStringLiteral("Area/Porch"));
    }
}

// Each of three new idea spaces gets one tag: from the project's set, the keywords and a global
// set. A query must know all three kinds by the names a user types.
TEST_F(TXProjectTags, AQueryOfTheProjectKnowsItsTags)
{
    TaggedProject tagged;
    TXProject& project = *tagged.project;
    TXAssetLibrary& library = *tagged.library;
    // Creates a drawing and returns its asset, because tags and query results deal with the asset
    // and not with the drawing.
    const auto newItem = [&](const QString& title) {
        return library.assetWithUUID(project.organizerItemManager()
                                         ->createDrawingWithTitleParentAtIndex(title, nullptr, -1)
                                         ->assetUUID());
    };
    const TXAssetPointer urgentItem = newItem(QStringLiteral("Urgent item"));
    const TXAssetPointer ideaItem = newItem(QStringLiteral("Idea item"));
    const TXAssetPointer redItem = newItem(QStringLiteral("Red item"));
    library.associateAssetWithTag(urgentItem, tagNamed(tagged.status, QStringLiteral("Very Urgent")));
    library.associateAssetWithTag(ideaItem, tagged.keyword);
    library.associateAssetWithTag(redItem, tagNamed(tagged.color, QStringLiteral("Deep Red")));
    struct Case {
        const char* text;
        TXAssetList expected;
    };
    // The prefix has to fit: Very Urgent is not in Colour, so "#colour/veryurgent" finds nothing,
    // although the bare name would. A name that ends in a slash stands for any tag of the set, so
    // "#colour/" finds the red item.
    const Case cases[] = {
        {"#veryurgent", {urgentItem}},
        {"#projectstatus/veryurgent", {urgentItem}},
        {"#colour/veryurgent", {}},
        {"#projectstatus/", {urgentItem}},
        {"#bigidea", {ideaItem}},
        {"#colour/deepred", {redItem}},
        {"#colour/", {redItem}},
    };
    for (const Case& c : cases) {
        auto query = TXQuery::queryProject(tagged.project);
        // The return value tells whether the query was understood. It is true even for the row
        // with no results, so an empty list must not be taken for a failure.
        ASSERT_TRUE(query->findOrganizerAssetsWithQuery(QString::fromUtf8(c.text))) << c.text;
        EXPECT_EQ(query->resultingItems(), c.expected) << c.text;
    }
    auto query = TXQuery::queryProject(tagged.project);
    // An unknown milestone makes the query itself fail. Returning true with no results would hide
    // a mistyped name.
    EXPECT_FALSE(query->findOrganizerAssetsWithQuery(QStringLiteral("added>=kickoff")))
        << "a milestone the project does not have";
}

// Labels and milestones are settings of the project, yet a query names them like tags and dates: a
// label under the set name Label, a milestone in place of a date.
TEST_F(TXProjectTags, AQueryOfTheProjectKnowsItsLabelsAndMilestones)
{
    TaggedProject tagged;
    TXProject& project = *tagged.project;
    const TXAssetPointer item = tagged.library->assetWithUUID(
        project.organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Labelled"), nullptr, -1)->assetUUID());
    // The item stores the number of its label and the project stores the text for that number.
    // Both use 2, and that is what links "#Label/NeedsReview" to this item.
    item->setUnsignedAttributeForKey(2, kTXAssetAttributeIdeaspaceImageIndex);
    project.setOrganizerLabelOverriden(true);
    project.setOrganizerLabelTextForIndex(QStringLiteral("Needs Review"), 2);
    // Kickoff lies one day back and Launch 30 days ahead, while the item is added now. So
    // "added>=kickoff" holds and "added>=launch" does not. The gap of whole days keeps the result
    // apart from how long the test takes.
    project.timestampManager()->addTimestamp(
        TXTimestamp::timestampWithNameDate(QStringLiteral("Kickoff"), QDateTime::currentDateTimeUtc().addDays(-1)));
    project.timestampManager()->addTimestamp(
        TXTimestamp::timestampWithNameDate(QStringLiteral("Launch"), QDateTime::currentDateTimeUtc().addDays(30)));

    auto labelled = TXQuery::queryProject(tagged.project);
    ASSERT_TRUE(labelled->findOrganizerAssetsWithQuery(QStringLiteral("#Label/NeedsReview")));
    EXPECT_EQ(labelled->resultingItems(), TXAssetList{item});

    auto sinceKickoff = TXQuery::queryProject(tagged.project);
    ASSERT_TRUE(sinceKickoff->findOrganizerAssetsWithQuery(QStringLiteral("added>=kickoff")));
    EXPECT_TRUE(sinceKickoff->resultingItems().contains(item));
    auto sinceLaunch = TXQuery::queryProject(tagged.project);
    ASSERT_TRUE(sinceLaunch->findOrganizerAssetsWithQuery(QStringLiteral("added>=launch")));
    EXPECT_FALSE(sinceLaunch->resultingItems().contains(item));
}

// The keywords and the project's sets share one file. If it cannot be read, both are empty, one
// problem is reported, and everything else in the project still opens.
TEST_F(TXProjectTags, ADamagedTagFileLosesOnlyTheTags)
{
    SavedProject saved;
    saved.project->assetLibrary()->addTagWithName(QStringLiteral("Idea"));
    addProjectSet(*saved.project, QStringLiteral("Status"), {QStringLiteral("Open")});
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
    // The project is closed before the package is opened for writing, so that two owners do not
    // write to it at once.
    saved.project->close();
    {
        auto store = TXPackageStore::open(saved.path, {}, false);
        ASSERT_TRUE(store);
        TXPackageTransaction transaction(*store);
        // Written through a transaction, so the package accepts the file as a regular one. The
        // fault then lies in the content, and it is the reading of the tags that has to deal with
        // it.
        ASSERT_TRUE(transaction.writeFile(kTagFile, QByteArray("\xd9\xd9\xf7\xa1\x66" "format", 9)));
        ASSERT_TRUE(transaction.commit());
    }
    auto project = reopen(saved.path);
    ASSERT_TRUE(project);
    // Exactly one problem for the one bad file, even though keywords, project sets and the rest of
    // its content are all affected.
    ASSERT_EQ(project->openingProblems().size(), 1);
    EXPECT_FALSE(project->openingProblems().first().localizedDescription.isEmpty());
    EXPECT_TRUE(project->projectTagSets().isEmpty());
    EXPECT_TRUE(project->assetLibrary()->tags().isEmpty());
    EXPECT_TRUE(project->assetLibrary()->assetWithUUID(saved.ideaSpaceUUID)) << "the rest of the project opens";
    project->close();
}

// Calls that would change tags must do nothing here and say so by their result, not fail. A caller
// can then treat a null tag or an unchanged list as a refusal.
TEST_F(TXProjectTags, AReadOnlyOrClosedProjectChangesNoTags)
{
    SavedProject saved;
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
    saved.project->close();
    // The last argument opens the project for reading alone; the refusals below follow from it.
    auto project = reopen(saved.path, {}, true);
    ASSERT_TRUE(project);
    EXPECT_FALSE(project->assetLibrary()->addTagWithName(QStringLiteral("Idea")));
    const TXAssetTagSetPointer set = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Status"));
    project->addProjectTagSet(set);
    EXPECT_TRUE(project->projectTagSets().isEmpty());
    // In a writable project this name would create an extracted set. Here looking it up must leave
    // the project as it is, so the answer is null.
    EXPECT_FALSE(project->tagForInlineTagName(QStringLiteral("Phase/Build")));
    project->close();
    // After the close even the global sets are no longer listed through the project, and a search
    // by name gives null. Code that still holds the pointer gets empty answers.
    EXPECT_TRUE(project->allTagSets().isEmpty());
    EXPECT_FALSE(project->findTagWithFullName(QStringLiteral("x")));
}
