/*
 * Tests tags and tag sets on their own, in memory and without a manager or files. A set owns an
 * ordered list of tags and each tag points back to its set, so adding, moving and removing have to
 * keep both sides in step. The set also decides how a tag's full name is formed and which other
 * choices give way when a tag is chosen. plistRepresentation() and assetTagSetWithPlist() form the
 * round trip for storage, and the damaged cases are made by altering one key of a good list.
 */
#include "tavlocore/tags/TXAssetTagSet.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

// Creating a tag from a blank name gives null, so the names passed here must contain something
// other than white space.
TXAssetTagSetPointer setWithTags(const QString& name, const QStringList& tagNames)
{
    const TXAssetTagSetPointer set = TXAssetTagSet::assetTagSetWithName(name);
    for (const QString& tagName : tagNames)
        set->addTag(TXAssetTag::assetTagWithNameImage(tagName));
    return set;
}

QStringList namesOf(const TXAssetTagList& tags)
{
    QStringList names;
    for (const TXAssetTagPointer& tag : tags)
        names.append(tag->name());
    return names;
}

} // namespace

TEST(TXAssetTagSet, NoTagHasAnEmptyName)
{
    for (const QString& name : {QString(), QStringLiteral(" "), QStringLiteral("\t\n")})
        EXPECT_FALSE(TXAssetTag::assetTagWithNameImage(name)) << name.toStdString();

    // Surrounding spaces are trimmed before the name is stored, and a name counts as empty when
    // nothing is left after trimming.
    const TXAssetTagPointer tag = TXAssetTag::assetTagWithNameImage(QStringLiteral("  Urgent "));
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->name(), QStringLiteral("Urgent"));
    tag->setName(QStringLiteral("   "));
    EXPECT_EQ(tag->name(), QStringLiteral("Urgent")) << "renaming to nothing is refused";
}

TEST(TXAssetTagSet, NameFormsPrefixMetaSymbolSpacesAndCase)
{
    const TXAssetTagSetPointer status = setWithTags(QStringLiteral("Project Status"), {QStringLiteral("Very Urgent")});
    // The unnamed set gives its tags no prefix, which is why the keyword column never contains a
    // slash.
    const TXAssetTagSetPointer keywords = TXAssetTagSet::unnamedTagSetOfKind(TXAssetTagSetKind::LocalUnnamed);
    keywords->addTag(TXAssetTag::assetTagWithNameImage(QStringLiteral("Big Idea")));
    const TXAssetTagPointer inSet = status->tags().first();
    const TXAssetTagPointer keyword = keywords->tags().first();

    struct Case {
        TXTagNameForm form;
        const char* inSet;
        const char* keyword;
    };
    // The flags stand for the set name as prefix, the "#" sign, removing spaces and lower case, in
    // that order. With all four on, "Project Status" and "Very Urgent" become
    // "#projectstatus/veryurgent". The sign goes before the whole result, not before the tag's own
    // part.
    const Case cases[] = {
        {{true, false, false, false}, "Project Status/Very Urgent", "Big Idea"},
        {{true, false, true, false}, "ProjectStatus/VeryUrgent", "BigIdea"},
        {{true, true, true, true}, "#projectstatus/veryurgent", "#bigidea"},
        {{false, true, false, false}, "#Very Urgent", "#Big Idea"},
        {{false, false, true, true}, "veryurgent", "bigidea"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(inSet->nameInForm(c.form), QString::fromUtf8(c.inSet));
        EXPECT_EQ(keyword->nameInForm(c.form), QString::fromUtf8(c.keyword));
    }
    // The meta string matches the second row of the table: prefix and no spaces, but with the case
    // kept and no "#".
    EXPECT_EQ(inSet->metaString(), QStringLiteral("ProjectStatus/VeryUrgent"));
    EXPECT_EQ(status->metaString(), QStringLiteral("ProjectStatus"));
}

TEST(TXAssetTagSet, ASingleChoiceSetKeepsOnlyTheAddedTag)
{
    const TXAssetTagSetPointer status =
        setWithTags(QStringLiteral("Status"), {QStringLiteral("Open"), QStringLiteral("Done")});
    const TXAssetTagSetPointer other = setWithTags(QStringLiteral("Other"), {QStringLiteral("Red")});
    const QString open = status->tags().at(0)->uuid();
    const QString done = status->tags().at(1)->uuid();
    const QString red = other->tags().at(0)->uuid();

    EXPECT_EQ(status->filterTagUUIDsAfterAddingTagUUID({open, red}, done), (QSet<QString>{open, red, done}))
        << "a set that allows several tags only adds";
    status->setOnlyOneTagCanBeSet(true);
    // Open gives way to Done because both belong to the single-choice set. Red comes from another
    // set and is left alone.
    EXPECT_EQ(status->filterTagUUIDsAfterAddingTagUUID({open, red}, done), (QSet<QString>{red, done}));
    // Red is not a tag of this set, so Open stays although the set allows only one choice.
    EXPECT_EQ(status->filterTagUUIDsAfterAddingTagUUID({open}, red), (QSet<QString>{open, red}))
        << "a tag of another set takes nothing away";
}

TEST(TXAssetTagSet, ATagBelongsToOneSetAndMovesWhenAddedToAnother)
{
    const TXAssetTagSetPointer first = setWithTags(QStringLiteral("First"), {QStringLiteral("A"), QStringLiteral("B")});
    const TXAssetTagSetPointer second = setWithTags(QStringLiteral("Second"), {});
    const TXAssetTagPointer a = first->tags().first();
    // Adding to the second set takes the tag out of the first, so a tag is never listed in two
    // sets. Adding it again changes nothing.
    second->addTag(a);
    second->addTag(a);
    EXPECT_EQ(namesOf(first->tags()), QStringList{QStringLiteral("B")});
    EXPECT_EQ(namesOf(second->tags()), QStringList{QStringLiteral("A")}) << "added once";
    EXPECT_EQ(a->tagSet(), second);
    second->removeTag(a);
    // Removal clears the tag's link to its set as well; the tag itself lives on through the
    // pointer held here.
    EXPECT_FALSE(a->tagSet());
}

TEST(TXAssetTagSet, OrderingInsertsAndSorts)
{
    const TXAssetTagSetPointer set = setWithTags(
        QStringLiteral("Set"), {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"), QStringLiteral("four")});
    // A copy of the original order, so the indices below keep their meaning while the set changes.
    const TXAssetTagList tags = set->tags();
    // Dragging the second and fourth between the second and third.
    set->removeTags({tags[1], tags[3]});
    // The index counts places after the removal. Only one and three are left, so inserting at 1
    // puts two and four between them, in the order given.
    set->insertTagsAtIndex({tags[1], tags[3]}, 1);
    EXPECT_EQ(namesOf(set->tags()), (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("four"),
                                                 QStringLiteral("three")}));
    EXPECT_EQ(set->indexOfTag(tags[3]), 2);
    EXPECT_EQ(set->indexOfTag(TXAssetTag::assetTagWithNameImage(QStringLiteral("x"))), -1);
    // The search trims the name and ignores case, so " FOUR " finds four.
    EXPECT_EQ(set->tagWithName(QStringLiteral(" FOUR ")), tags[3]);

    set->sortTags();
    EXPECT_EQ(namesOf(set->tags()), (QStringList{QStringLiteral("four"), QStringLiteral("one"), QStringLiteral("three"),
                                                 QStringLiteral("two")}));
    set->setTagsAutoSorted(true);
    // With automatic sorting the requested index does not hold: five goes behind Eleven, and not
    // to the front.
    set->insertTagAtIndex(TXAssetTag::assetTagWithNameImage(QStringLiteral("five")), 0);
    set->addTag(TXAssetTag::assetTagWithNameImage(QStringLiteral("Eleven")));
    EXPECT_EQ(namesOf(set->tags()), (QStringList{QStringLiteral("Eleven"), QStringLiteral("five"), QStringLiteral("four"),
                                                 QStringLiteral("one"), QStringLiteral("three"), QStringLiteral("two")}));
}

TEST(TXAssetTagSet, ThePropertyListFormRoundTripsAndKeepsUnknownKeys)
{
    const TXAssetTagSetPointer set = setWithTags(QStringLiteral("Status"), {QStringLiteral("Open")});
    // From here on, the set and its tag get a value for each property that the copy is checked
    // for, so a key lost in storage shows up as a difference.
    set->setColor(QColor(0x33, 0x66, 0x99));
    set->setOnlyOneTagCanBeSet(true);
    set->setProjectTagSet(true);
    const TXAssetTagPointer tag = set->tags().first();
    tag->setEmoji(QStringLiteral("🔥"));
    tag->setEmojiColor(QColor(Qt::red));
    tag->setAttributeForKey(true, kTXAssetTagCollectionKey);
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    tag->setImage(image);

    QVariantMap plist = set->plistRepresentation();
    // Stands for a key that this code does not know. Reading has to keep it and writing has to put
    // it back, or saving would drop data written by a program that does know it.
    plist.insert(QStringLiteral("Later Key"), QStringLiteral("kept"));
    QString error;
    const TXAssetTagSetPointer copy = TXAssetTagSet::assetTagSetWithPlist(plist, &error);
    ASSERT_TRUE(copy) << error.toStdString();
    EXPECT_EQ(copy->uuid(), set->uuid());
    EXPECT_EQ(copy->name(), QStringLiteral("Status"));
    EXPECT_EQ(copy->color(), set->color());
    EXPECT_TRUE(copy->onlyOneTagCanBeSet());
    EXPECT_TRUE(copy->isProjectTagSet());
    ASSERT_EQ(copy->tags().size(), 1);
    const TXAssetTagPointer copiedTag = copy->tags().first();
    EXPECT_EQ(copiedTag->uuid(), tag->uuid());
    // The link back to the set is not part of the tag's own data; reading has to set it to the new
    // set.
    EXPECT_EQ(copiedTag->tagSet(), copy);
    EXPECT_EQ(copiedTag->emoji(), QStringLiteral("🔥"));
    EXPECT_EQ(copiedTag->emojiColor(), QColor(Qt::red));
    EXPECT_EQ(copiedTag->attributeForKey(kTXAssetTagCollectionKey), QVariant(true));
    // The filled image comes back with its exact colour, so storing it must not lose anything.
    EXPECT_EQ(copiedTag->image().pixelColor(3, 3), QColor(Qt::blue));
    EXPECT_EQ(copy->plistRepresentation().value(QStringLiteral("Later Key")), QVariant(QStringLiteral("kept")));
}

TEST(TXAssetTagSet, DamagedPropertyListsAreRefused)
{
    // The undamaged starting point. Each case changes one key of it, so a refusal can only be due
    // to that change.
    const QVariantMap good = setWithTags(QStringLiteral("Status"), {QStringLiteral("Open")})->plistRepresentation();
    const QVariantMap goodTag = good.value(QStringLiteral("Tags")).toList().first().toMap();
    // Replaces the tag list with one altered tag, which shows that a single bad tag makes the
    // whole set unreadable instead of being skipped.
    const auto withTag = [&](const QString& key, const QVariant& value) {
        QVariantMap tag = goodTag;
        tag.insert(key, value);
        QVariantMap set = good;
        set.insert(QStringLiteral("Tags"), QVariantList{tag});
        return set;
    };
    const auto with = [&](const QString& key, const QVariant& value) {
        QVariantMap set = good;
        set.insert(key, value);
        return set;
    };
    struct Case {
        const char* what;
        QVariantMap plist;
    };
    // Some cases have valid parts that only clash. The keyword set has a proper UUID, but that
    // kind requires its own fixed one, and the repeated tag is good in itself but may appear only
    // once. Others have the right type with unusable contents, such as a colour of "#zz" or a tag
    // name of two spaces.
    const Case cases[] = {
        {"a name that is not text", with(QStringLiteral("Name"), 12)},
        {"an empty name", with(QStringLiteral("Name"), QString())},
        {"an unknown kind", with(QStringLiteral("Kind"), QStringLiteral("Galactic"))},
        {"no UUID", with(QStringLiteral("UUID"), QStringLiteral("not a uuid"))},
        {"a keyword set under another UUID", with(QStringLiteral("Kind"), QStringLiteral("Local Unnamed"))},
        {"tags that are no list", with(QStringLiteral("Tags"), QStringLiteral("Open"))},
        {"a colour that is no colour", with(QStringLiteral("Color"), QStringLiteral("#zz"))},
        {"a tag without a name", withTag(QStringLiteral("Name"), QStringLiteral("  "))},
        {"a tag image that is no PNG", withTag(QStringLiteral("Image"), QByteArray("not a picture"))},
        {"a tag emoji far too long", withTag(QStringLiteral("Emoji"), QString(100, QLatin1Char('x')))},
        {"tag attributes holding a list", withTag(QStringLiteral("Attributes"), QVariantMap{{QStringLiteral("k"), QVariantList{1}}})},
        {"the same tag twice", with(QStringLiteral("Tags"), QVariantList{goodTag, goodTag})},
    };
    for (const Case& c : cases) {
        QString error;
        // A refusal has two parts that callers can rely on: a null set and an error text that is
        // not empty.
        EXPECT_FALSE(TXAssetTagSet::assetTagSetWithPlist(c.plist, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
}

TEST(TXAssetTagSet, UnnamedSetsHaveFixedUUIDsAndCannotBeRenamedOrMadeProjectSets)
{
    const TXAssetTagSetPointer keywords = TXAssetTagSet::unnamedTagSetOfKind(TXAssetTagSetKind::LocalUnnamed);
    const TXAssetTagSetPointer global = TXAssetTagSet::unnamedTagSetOfKind(TXAssetTagSetKind::GlobalUnnamed);
    EXPECT_EQ(keywords->uuid(), kTXAssetTagSetLocalProjectTagSetUUID);
    EXPECT_EQ(global->uuid(), kTXAssetTagSetGlobalUnnamedTagSetUUID);
    // Read before the attempt to rename, so the test does not depend on what the name is.
    const QString name = keywords->name();
    keywords->setName(QStringLiteral("Mine"));
    // For a named set this call chooses between project and global; the local keyword set keeps
    // its kind.
    keywords->setProjectTagSet(false);
    EXPECT_EQ(keywords->name(), name);
    EXPECT_TRUE(keywords->isLocalUnnamedTagSet());
    EXPECT_TRUE(global->isGlobalUnnamedTagSet());
    // The unnamed global set answers yes to both questions, so code that asks for global sets in
    // general includes it.
    EXPECT_TRUE(global->isGlobalTagSet());
}

TEST(TXAssetTagSet, ATagShowsItsImageElseItsEmoji)
{
    const TXAssetTagPointer tag = TXAssetTag::assetTagWithNameImage(QStringLiteral("Fire"));
    EXPECT_TRUE(tag->resultingImage().isNull());
    tag->setEmoji(QStringLiteral("🔥"));
    // The emoji is turned into a picture, so callers can draw the result without asking which of
    // the two the tag has.
    EXPECT_FALSE(tag->resultingImage().isNull());
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::green);
    tag->setImage(image);
    // The image wins although the emoji is still set, and it comes back at its own size of 4 by 4
    // without being enlarged.
    EXPECT_EQ(tag->resultingImage().size(), QSize(4, 4));
    EXPECT_EQ(tag->resultingImage().pixelColor(1, 1), QColor(Qt::green));
    QImage huge(3000, 1500, QImage::Format_ARGB32);
    huge.fill(Qt::white);
    tag->setImage(huge);
    // Scaling happens when the image is set, not when it is shown. The longer side is brought down
    // to the limit and the 2 to 1 shape is kept, so 3000 by 1500 becomes the limit by half the
    // limit.
    EXPECT_EQ(tag->image().size(), QSize(TXAssetTag::kMaximumImageSide, TXAssetTag::kMaximumImageSide / 2));
}
