/*
 * Tests the manager that keeps the global tag sets in one property list file, with the unnamed
 * keyword set first in every list. Constructing a manager reads the file, changes stay in memory,
 * and save() writes them, so a second manager on the same path shows what was really stored. A
 * file that cannot be understood is renamed and the sets start afresh, while a file of a newer
 * version is left untouched and blocks saving. The helpers keep files in a folder belonging to the
 * test; only the shared manager writes to the application support folder.
 */
#include "tavlocore/tags/TXAssetTagSetManager.h"

#include "OwnTestFolder.h"

#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"

#include "hvcore/Folders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

// The round-trip test saves here without creating the "tags" folder first, so saving cannot count
// on the folder being there.
QString storePath()
{
    return QDir(tavlo::test::ownTestFolder()).filePath(QStringLiteral("tags/Tag Sets.plist"));
}

// The keyword set is shown as "*", so the expected lists do not depend on whatever name it
// carries.
QStringList namesOf(const TXAssetTagSetList& sets)
{
    QStringList names;
    for (const TXAssetTagSetPointer& set : sets)
        names.append(set->isGlobalUnnamedTagSet() ? QStringLiteral("*") : set->name());
    return names;
}

// ASSERT_TRUE returns from the function it stands in, so this helper has to return void, and a
// failure here does not stop the calling test.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList filesBeside(const QString& path)
{
    return QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files, QDir::Name);
}

} // namespace

TEST(TXAssetTagSetManager, GlobalSetsAreSavedAndReadBackInOrder)
{
    QStringList notified;
    // The address of the local list serves as the observer's identity, and the callback writes to
    // that list. It therefore has to be removed before the list goes out of scope.
    platform::NotificationCenter::defaultCenter().addObserver(&notified, kTXAssetTagSetManagerModified, nullptr,
                                                              [&](const platform::Notification& n) {
                                                                  notified.append(n.userInfo.value(kTXAssetTagSetManagerModifiedScopeKey).toString());
                                                              });
    {
        TXAssetTagSetManager manager(storePath());
        EXPECT_EQ(namesOf(manager.allTagSets()), QStringList{QStringLiteral("*")}) << "the keywords are always there";
        const TXAssetTagSetPointer status = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Status"));
        status->addTag(TXAssetTag::assetTagWithNameImage(QStringLiteral("Open")));
        status->setOnlyOneTagCanBeSet(true);
        // Index 0 belongs to the keywords, so Status ends up at 1. Index 5 for the next set lies
        // past the end and simply appends it.
        manager.insertTagSetAtIndex(status, 0);
        manager.insertTagSetAtIndex(TXAssetTagSet::assetTagSetWithName(QStringLiteral("Area")), 5);
        manager.globalUnnamedTagSet()->addTag(TXAssetTag::assetTagWithNameImage(QStringLiteral("Idea")));
        EXPECT_EQ(namesOf(manager.allTagSets()), (QStringList{QStringLiteral("*"), QStringLiteral("Status"), QStringLiteral("Area")}))
            << "nothing goes before the keywords";
        ASSERT_TRUE(manager.save());
    }
    // Two inserted sets and a new keyword lead to a single notification, with the global scope in
    // its user info.
    EXPECT_EQ(notified, QStringList{kTXAssetTagSetManagerModifiedScopeGlobal});
    platform::NotificationCenter::defaultCenter().removeObserver(&notified);

    // The first manager is already destroyed, so whatever this one knows must come from the file.
    TXAssetTagSetManager again(storePath());
    EXPECT_TRUE(again.lastError().isEmpty());
    EXPECT_EQ(namesOf(again.allTagSets()), (QStringList{QStringLiteral("*"), QStringLiteral("Status"), QStringLiteral("Area")}));
    const TXAssetTagSetPointer status = again.allTagSets().at(1);
    EXPECT_TRUE(status->onlyOneTagCanBeSet());
    ASSERT_EQ(status->tags().size(), 1);
    const QString open = status->tags().first()->uuid();
    // The lookups return the very objects held in the list, so a change made through them changes
    // the manager's sets.
    EXPECT_EQ(again.tagWithUUID(open), status->tags().first());
    EXPECT_EQ(again.tagSetWithTagUUID(open), status);
    EXPECT_EQ(again.tagSetWithUUID(status->uuid()), status);
    EXPECT_EQ(again.globalUnnamedTagSet()->tags().first()->name(), QStringLiteral("Idea"));
}

TEST(TXAssetTagSetManager, MovingDeletingAndSortingKeepTheKeywordsFirst)
{
    TXAssetTagSetManager manager(storePath());
    // Index 99 is past the end each time, so the sets are appended and the order becomes *, d, b,
    // c, a.
    for (const char* name : {"d", "b", "c", "a"})
        manager.insertTagSetAtIndex(TXAssetTagSet::assetTagSetWithName(QString::fromLatin1(name)), 99);
    const TXAssetTagSetList sets = manager.allTagSets();
    EXPECT_EQ(manager.indexOfTagSet(sets[3]), 3);
    EXPECT_EQ(manager.indexOfTagSet(TXAssetTagSet::assetTagSetWithName(QStringLiteral("x"))), -1);

    // The arguments are a, d and the keywords. The moved sets keep their order from the list, not
    // that of the argument, so d comes before a. The keywords stay first even though they were
    // passed along, and index 0 means the first place after them.
    manager.moveTagSetsToIndex({sets[4], sets[1], sets[0]}, 0);
    EXPECT_EQ(namesOf(manager.allTagSets()), (QStringList{QStringLiteral("*"), QStringLiteral("d"), QStringLiteral("a"),
                                                          QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_FALSE(manager.deleteTagSet(manager.globalUnnamedTagSet()));
    // The copied list still has the order from before the move, so index 2 is b.
    EXPECT_TRUE(manager.deleteTagSet(sets[2]));
    manager.sortTagSets();
    EXPECT_EQ(namesOf(manager.allTagSets()),
              (QStringList{QStringLiteral("*"), QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("d")}));

    // A project set converted to a global one becomes a global set.
    const TXAssetTagSetPointer project = TXAssetTagSet::assetTagSetWithName(QStringLiteral("p"));
    project->setProjectTagSet(true);
    // Inserting changes the set itself: the caller's pointer now reports a global set.
    manager.insertTagSetAtIndex(project, 1);
    EXPECT_TRUE(project->isGlobalTagSet());
}

TEST(TXAssetTagSetManager, ADamagedFileIsSetAsideAndTheSetsStartAfresh)
{
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const auto plist = [](const QVariantMap& map) { return platform::dataFromPropertyList(map); };
    // Well-formed sets taken from the real plist output, so each case below is wrong only in the
    // one point it names.
    const QVariantMap goodSet = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Status"))->plistRepresentation();
    const QVariantMap keywords =
        TXAssetTagSet::unnamedTagSetOfKind(TXAssetTagSetKind::GlobalUnnamed)->plistRepresentation();
    const QString format = QStringLiteral("com.quenfar.tavlo.tag-sets");
    // The damage moves inward from case to case: the bytes, the format name, the type of the list,
    // the order of the sets, and finally the kind of one set. In the fourth case both sets are
    // valid and only their order is wrong, which is enough to refuse the file.
    const Case cases[] = {
        {"not a property list", QByteArray("garbage")},
        {"another format", plist({{QStringLiteral("Format"), QStringLiteral("other")}, {QStringLiteral("Version"), 1}})},
        {"sets that are no list", plist({{QStringLiteral("Format"), format}, {QStringLiteral("Version"), 1},
                                         {QStringLiteral("Tag Sets"), QStringLiteral("x")}})},
        {"no keywords first", plist({{QStringLiteral("Format"), format}, {QStringLiteral("Version"), 1},
                                     {QStringLiteral("Tag Sets"), QVariantList{goodSet, keywords}}})},
        {"a project's set", plist({{QStringLiteral("Format"), format}, {QStringLiteral("Version"), 1},
                                   {QStringLiteral("Tag Sets"),
                                    QVariantList{keywords, [&] {
                                                     QVariantMap set = goodSet;
                                                     set.insert(QStringLiteral("Kind"), QStringLiteral("Project"));
                                                     return set;
                                                 }()}}})},
    };
    for (const Case& c : cases) {
        // A folder for each case, named after it, keeps the file count below from including files
        // of another case.
        const QString folder = QDir(tavlo::test::ownTestFolder()).filePath(QString::fromLatin1(c.what));
        const QString path = folder + QStringLiteral("/Tag Sets.plist");
        writeBytes(path, c.bytes);
        TXAssetTagSetManager manager(path);
        EXPECT_FALSE(manager.lastError().isEmpty()) << c.what;
        EXPECT_EQ(namesOf(manager.allTagSets()), QStringList{QStringLiteral("*")}) << c.what;
        const QStringList files = filesBeside(path);
        // Exactly one file remains, and its name starts with the damaged prefix. The old file was
        // renamed rather than copied, and reading does not write a fresh one.
        ASSERT_EQ(files.size(), 1) << c.what;
        EXPECT_TRUE(files.first().startsWith(QStringLiteral("Tag Sets.plist.damaged-"))) << c.what;
        // With the damaged file out of the way, the path is free and saving works again.
        EXPECT_TRUE(manager.save()) << c.what;
    }
}

TEST(TXAssetTagSetManager, AFileOfANewerVersionIsLeftAsItIs)
{
    // The format name is the right one and only the version is too high, so the file counts as
    // newer and not as damaged.
    const QByteArray newer = platform::dataFromPropertyList(
        QVariantMap{{QStringLiteral("Format"), QStringLiteral("com.quenfar.tavlo.tag-sets")},
                    {QStringLiteral("Version"), 99},
                    {QStringLiteral("Tag Sets"), QVariantList{}}});
    writeBytes(storePath(), newer);
    TXAssetTagSetManager manager(storePath());
    EXPECT_FALSE(manager.lastError().isEmpty());
    // Gives the manager a change worth saving, so that the refusal below is not just a save with
    // nothing to write.
    manager.insertTagSetAtIndex(TXAssetTagSet::assetTagSetWithName(QStringLiteral("New")), 1);
    QString error;
    EXPECT_FALSE(manager.save(&error));
    EXPECT_FALSE(error.isEmpty());
    QFile file(storePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared byte for byte: neither reading nor the refused save may rewrite the newer file.
    EXPECT_EQ(file.readAll(), newer);
}

TEST(TXAssetTagSetManager, TheSharedManagerKeepsItsFileInTheSupportFolder)
{
    TXAssetTagSetManager& shared = TXAssetTagSetManager::sharedTagSetManager();
    EXPECT_EQ(&shared, &TXAssetTagSetManager::sharedTagSetManager());
    // The shared manager outlives this test, so the set stays in it for whatever runs later in the
    // same process.
    shared.insertTagSetAtIndex(TXAssetTagSet::assetTagSetWithName(QStringLiteral("Shared")), 1);
    ASSERT_TRUE(shared.save());
    EXPECT_TRUE(QFile::exists(QDir(hvcore::applicationSupportFolder()).filePath(QStringLiteral("Tag Sets.plist"))));
}
