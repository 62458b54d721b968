// Saved searches as the query typing menus read them from the search shelf's
// file.
#include "project/SavedSearches.h"

#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariantMap>

#include <gtest/gtest.h>

using project::SavedSearch;
using project::SavedSearches;

namespace {

// Writes property lists to disk and checks what SavedSearches reads from them and what its changes
// leave behind. The helpers build the bytes, mostly through the platform's own writer, and each
// test reads the file back after a step. Reading is lenient: an unfit entry is skipped, and a file
// that is broken or too big counts as empty. Writing is strict: saving or deleting fails on such a
// file and leaves its bytes alone. Entries are found by their query, and a saved or updated one
// moves to the front. One test uses the personal repository's folder and removes its file at the
// end; the others use temporary folders.
QByteArray plistData(const QVariant& root)
{
    QString error;
    const QByteArray data = platform::dataFromPropertyList(root, platform::PropertyListFormat::XML, &error);
    EXPECT_FALSE(data.isEmpty()) << error.toStdString();
    return data;
}

// An invalid variant leaves its key out, so entry({}, title) has no query at all. An empty QString
// is still a valid variant: its key is written, with an empty text. The cases for a missing and
// for an empty query rest on this difference.
QVariantMap entry(const QVariant& query, const QVariant& title = {})
{
    QVariantMap map;
    if (query.isValid())
        map.insert(QStringLiteral("query"), query);
    if (title.isValid())
        map.insert(QStringLiteral("title"), title);
    return map;
}

// Takes plain variants, not just results of entry(), so that a list can also hold a loose string.
QByteArray searchesFile(const QVariantList& searches)
{
    return plistData(QVariantMap{{QStringLiteral("searches"), searches}});
}

// One file and the searches it should give. The name serves as the trace and as the file's name,
// so it has to be unique. A SavedSearch lists the title first and then the query, the reverse of
// entry().
struct FileCase {
    const char* name;
    QByteArray contents;
    QList<SavedSearch> expected;
};

// Trouble inside one entry costs that entry alone, while trouble with the root or with "searches"
// gives an empty list. A title that is missing or not a string is replaced by the query. An empty
// query is accepted when reading, although an update refuses to store one.
std::vector<FileCase> fileCases()
{
    // Holds one good search, so an empty result can come from the size alone. The padding by
    // itself is as long as the limit, which puts the whole file over it by the length of the list.
    QByteArray tooBig = searchesFile({entry(QStringLiteral("tag:home"))});
    // Still a valid property list, only beyond the size the reader accepts.
    tooBig.append(QByteArray(SavedSearches::kMaximumFileSize, ' '));
    QByteArray binary;
    {
        // The error is not looked at: a failed conversion would leave no bytes, and the case would
        // then miss the search it expects.
        QString error;
        binary = platform::dataFromPropertyList(
            QVariantMap{{QStringLiteral("searches"), QVariantList{entry(QStringLiteral("due:today"), QStringLiteral("Today"))}}},
            platform::PropertyListFormat::Binary, &error);
    }
    return {
        {"good",
         searchesFile({entry(QStringLiteral("tag:work"), QStringLiteral("Work")),
                       entry(QStringLiteral("sort:due project"), QStringLiteral("By Due"))}),
         {{QStringLiteral("Work"), QStringLiteral("tag:work")},
          {QStringLiteral("By Due"), QStringLiteral("sort:due project")}}},
        {"binary", binary, {{QStringLiteral("Today"), QStringLiteral("due:today")}}},
        {"missing title", searchesFile({entry(QStringLiteral("include:instances tag"))}),
         {{QStringLiteral("include:instances tag"), QStringLiteral("include:instances tag")}}},
        {"non-string title", searchesFile({entry(QStringLiteral("flag"), qint64(3))}),
         {{QStringLiteral("flag"), QStringLiteral("flag")}}},
        {"missing query skipped",
         searchesFile({entry({}, QStringLiteral("Nothing")), entry(QStringLiteral("kept"), QStringLiteral("Kept"))}),
         {{QStringLiteral("Kept"), QStringLiteral("kept")}}},
        {"non-string query skipped",
         searchesFile({entry(qint64(12), QStringLiteral("Number")), entry(QVariantList{QStringLiteral("a")}),
                       entry(QStringLiteral("last"))}),
         {{QStringLiteral("last"), QStringLiteral("last")}}},
        {"entry not a dictionary skipped", searchesFile({QStringLiteral("loose"), entry(QStringLiteral("kept"))}),
         {{QStringLiteral("kept"), QStringLiteral("kept")}}},
        {"empty query kept", searchesFile({entry(QString(), QStringLiteral("Blank"))}),
         {{QStringLiteral("Blank"), QString()}}},
        {"damaged", QByteArrayLiteral("<?xml version=\"1.0\"?><plist><dict><key>searches</key><array>"), {}},
        {"not a property list", QByteArrayLiteral("searches = (tag:work)"), {}},
        {"empty file", QByteArray(), {}},
        {"root not a dictionary", plistData(QVariantList{entry(QStringLiteral("tag:work"))}), {}},
        {"searches missing", plistData(QVariantMap{{QStringLiteral("other"), QVariantList{}}}), {}},
        {"searches not an array", plistData(QVariantMap{{QStringLiteral("searches"), entry(QStringLiteral("x"))}}), {}},
        {"searches empty", searchesFile({}), {}},
        {"too big", tooBig, {}},
    };
}

// True if the file opened and took every byte. Earlier contents are replaced, the folder has to
// exist already, and the file is closed on return, so it can be read right away.
bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

} // namespace

TEST(SavedSearchesTest, ReadsTheSearchesOfEachKindOfFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const FileCase& test : fileCases()) {
        SCOPED_TRACE(test.name);
        // XML and binary lists both get the same suffix, so the reader has to tell them apart by
        // their contents.
        const QString path = folder.filePath(QString::fromLatin1(test.name) + QStringLiteral(".plist"));
        ASSERT_TRUE(writeFile(path, test.contents));
        EXPECT_EQ(SavedSearches::savedSearchesAtPath(path), test.expected);
    }
}

TEST(SavedSearchesTest, MissingFileOrFolderGivesNone)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The folder is still empty, so there is no file of this name yet.
    EXPECT_TRUE(SavedSearches::savedSearchesAtPath(folder.filePath(SavedSearches::kFileName)).isEmpty());
    // A folder in the file's place is not read.
    ASSERT_TRUE(QDir(folder.path()).mkdir(SavedSearches::kFileName));
    EXPECT_TRUE(SavedSearches::savedSearchesAtPath(folder.filePath(SavedSearches::kFileName)).isEmpty());
    EXPECT_TRUE(SavedSearches::savedSearchesAtPath(QString()).isEmpty());
}

TEST(SavedSearchesTest, PersonalSearchesComeFromThePersonalRepositoryFolder)
{
    const QString personal = tavlocore::TXRepositoryManager::repositoryManager().personalPath();
    // An empty path would make QDir stand for the current folder, and the file would be written
    // there.
    ASSERT_FALSE(personal.isEmpty());
    const QString path = QDir(personal).filePath(SavedSearches::kFileName);
    // Stops before anything is written if a file is already there, since the test would replace it
    // and then remove it.
    ASSERT_FALSE(QFile::exists(path));
    EXPECT_TRUE(SavedSearches::personalSavedSearches().isEmpty());

    // The repository's folder may not exist yet, and writeFile() doesn't create it.
    ASSERT_TRUE(QDir().mkpath(personal));
    ASSERT_TRUE(writeFile(path, searchesFile({entry(QStringLiteral("tag:home"), QStringLiteral("Home"))})));
    const QList<SavedSearch> expected{{QStringLiteral("Home"), QStringLiteral("tag:home")}};
    // The same call gave nothing a moment ago, so the result has to come from the file and not
    // from an earlier read.
    EXPECT_EQ(SavedSearches::personalSavedSearches(), expected);
    // Without this the next run would stop at the check that no file is there. A failed EXPECT
    // above still gets here.
    QFile::remove(path);
}

TEST(SavedSearchesTest, SaveUpdateDeleteAndClearEachReadTheFileAfreshAndKeepWhatOthersWrote)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The "Repository" folder isn't there, so the first save has to create it along with the file.
    const QString path = folder.filePath(QStringLiteral("Repository/") + SavedSearches::kFileName);
    // Reads the file again at each call, so every check sees what is on disk.
    const auto searches = [&] { return SavedSearches::savedSearchesAtPath(path); };

    ASSERT_TRUE(SavedSearches::saveSearchAtPath(path, QStringLiteral("#urgent"), QStringLiteral("Urgent")));
    // Saved second, so it is listed first. Its title equals its query, which is the case where no
    // title is written.
    ASSERT_TRUE(SavedSearches::saveSearchAtPath(path, QStringLiteral("tag:home"), QStringLiteral("tag:home")));
    EXPECT_EQ(searches(), (QList<SavedSearch>{{QStringLiteral("tag:home"), QStringLiteral("tag:home")},
                                              {QStringLiteral("Urgent"), QStringLiteral("#urgent")}}))
        << "the newest first; a title equal to its query is not kept";
    // Read as a raw list, because savedSearchesAtPath() fills a missing title from the query and
    // would hide whether one was stored. Entry 0 is "tag:home", the newest.
    const QVariantMap written = platform::readPropertyListFile(path).toMap();
    EXPECT_FALSE(written.value(QStringLiteral("searches")).toList().at(0).toMap().contains(QStringLiteral("title")));

    // Another window saved one meanwhile: an update here keeps it.
    QVariantMap root = platform::readPropertyListFile(path).toMap();
    // The entry is added to the file directly, past SavedSearches, as another process would do it.
    // It goes last, after "tag:home" and "#urgent".
    QVariantList entries = root.value(QStringLiteral("searches")).toList();
    entries.append(entry(QStringLiteral("due:today"), QStringLiteral("Today")));
    root.insert(QStringLiteral("searches"), entries);
    ASSERT_TRUE(platform::writePropertyListFile(path, root));
    // The first query finds the entry and the second replaces it. "Urgent" moves from the second
    // place to the first, and the other two keep their order.
    ASSERT_TRUE(SavedSearches::updateOrSaveSearchAtPath(path, QStringLiteral("#urgent"), QStringLiteral("#urgent due:week"),
                                                        QStringLiteral("Urgent")));
    EXPECT_EQ(searches(), (QList<SavedSearch>{{QStringLiteral("Urgent"), QStringLiteral("#urgent due:week")},
                                              {QStringLiteral("tag:home"), QStringLiteral("tag:home")},
                                              {QStringLiteral("Today"), QStringLiteral("due:today")}}))
        << "the updated one goes first with its title";

    ASSERT_TRUE(SavedSearches::deleteSearchAtPath(path, QStringLiteral("tag:home")));
    // Deleting a query that isn't there succeeds, since the file already is as asked. Two of the
    // three entries remain.
    EXPECT_TRUE(SavedSearches::deleteSearchAtPath(path, QStringLiteral("tag:home"))) << "gone already";
    EXPECT_EQ(searches().size(), 2);

    // Clearing removes the file itself and doesn't leave an empty list behind.
    ASSERT_TRUE(SavedSearches::clearSearchesAtPath(path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(SavedSearches::clearSearchesAtPath(path)) << "nothing left to clear";
}

TEST(SavedSearchesTest, AFileThatCannotBeReadIsNeverWrittenOver)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(SavedSearches::kFileName);
    // Breaks off inside the array, so no property list can be read from it.
    const QByteArray damaged("<?xml version=\"1.0\"?><plist><dict><key>searches</key><array>");
    ASSERT_TRUE(writeFile(path, damaged));
    QString error;
    // The save has to fail, for treating the file as empty would replace whatever it held with
    // this one search.
    EXPECT_FALSE(SavedSearches::saveSearchAtPath(path, QStringLiteral("#urgent"), QString(), &error));
    EXPECT_FALSE(error.isEmpty());
    // In a readable file a missing entry makes a delete succeed; here nobody can tell what the
    // file holds, so it fails.
    EXPECT_FALSE(SavedSearches::deleteSearchAtPath(path, QStringLiteral("#urgent")));
    QFile file(path);
    // Compared byte for byte, so even a rewrite that reads the same would show.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), damaged) << "the user's file stays as it was";
}

TEST(SavedSearchesTest, AShelfKeepsOnlyEntriesWithAStringQueryAndTheRestOfTheFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(SavedSearches::kFileName);
    // Two of the four entries are fit to keep: the number 4 is no string query, and "loose" is no
    // dictionary. The key "other" stands for data in the file that is not about searches.
    QVariantMap root{{QStringLiteral("searches"),
                      QVariantList{entry(QStringLiteral("#urgent"), QStringLiteral("Urgent")), entry(qint64(4)),
                                   QStringLiteral("loose"), entry(QStringLiteral("tag:home"))}},
                     {QStringLiteral("other"), QStringLiteral("kept")}};
    ASSERT_TRUE(writeFile(path, plistData(root)));
    const QVariantMap info = SavedSearches::savedSearchesInfoAtPath(path);
    // The entries come back as they were stored: "tag:home" has no title here, whereas
    // savedSearchesAtPath() would give it its query as one.
    EXPECT_EQ(info.value(QStringLiteral("searches")).toList(),
              (QVariantList{entry(QStringLiteral("#urgent"), QStringLiteral("Urgent")), entry(QStringLiteral("tag:home"))}));
    EXPECT_EQ(info.value(QStringLiteral("other")), QVariant(QStringLiteral("kept")));

    // Nothing to read: an empty list all the same, for the shelf to add to.
    const QVariantMap none = SavedSearches::savedSearchesInfoAtPath(folder.filePath(QStringLiteral("absent.plist")));
    // The type is checked as well, because toList() gives an empty list for an absent key too and
    // could not tell the two apart.
    EXPECT_EQ(none.value(QStringLiteral("searches")).typeId(), QMetaType::QVariantList);
    EXPECT_TRUE(none.value(QStringLiteral("searches")).toList().isEmpty());
}

TEST(SavedSearchesTest, AFileBeyondOneMebibyteOrBrokenCountsAsEmptyIsLoggedAndStaysAsItWas)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray valid = searchesFile({entry(QStringLiteral("tag:home"), QStringLiteral("Home"))});
    // The size is written out here and not taken from kMaximumFileSize, so a change of that
    // constant makes the test fail. A list of 300 bytes would get 1048576 - 300 = 1048276 spaces.
    QByteArray atLimit = valid;
    // Spaces after the closing tag keep the property list valid.
    atLimit.append(QByteArray(1024 * 1024 - valid.size(), ' '));
    // 1048577 bytes: the limit itself is still accepted, and the first byte past it is not.
    const QByteArray overLimit = atLimit + ' ';
    const QByteArray broken("<?xml version=\"1.0\"?><plist><dict><key>searches</key><array>");
    // `expected` is the number of searches read, and `logged` says whether reading should leave at
    // least one line in the log.
    struct Case {
        const char* name;
        QByteArray contents;
        qsizetype expected;
        bool logged;
    };
    const Case cases[] = {{"at the limit", atLimit, 1, false},
                          {"one byte over", overLimit, 0, true},
                          {"broken", broken, 0, true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const QString path = folder.filePath(QString::fromLatin1(test.name) + QStringLiteral(".plist"));
        ASSERT_TRUE(writeFile(path, test.contents));
        QStringList lines;
        // The sink writes to `lines`, which lasts for one round of the loop, so it has to be taken
        // out again before the round ends.
        platform::setLogSink([&](const QString& line) { lines.append(line); });
        EXPECT_EQ(SavedSearches::savedSearchesInfoAtPath(path).value(QStringLiteral("searches")).toList().size(),
                  test.expected);
        EXPECT_EQ(SavedSearches::savedSearchesAtPath(path).size(), test.expected);
        // Taken out before the save below, so the lines that are counted come from the two reads.
        platform::setLogSink({});
        EXPECT_EQ(!lines.isEmpty(), test.logged) << lines.join(u'\n').toStdString();
        // Not tried on the file at the limit: that one can be read, so a save could change it and
        // upset the comparison of bytes below.
        if (test.logged)
            EXPECT_FALSE(SavedSearches::saveSearchAtPath(path, QStringLiteral("#urgent"), QString()))
                << "a file that cannot be read is not written over";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), test.contents);
    }
}

TEST(SavedSearchesTest, AnUpdateOfAnEntryAnotherWindowRemovedSavesItFirstWithItsTitle)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(SavedSearches::kFileName);
    // Saved without a title, and then followed by another entry, so the file starts as "#urgent",
    // "tag:home".
    ASSERT_TRUE(SavedSearches::saveSearchAtPath(path, QStringLiteral("tag:home"), QString()));
    ASSERT_TRUE(SavedSearches::saveSearchAtPath(path, QStringLiteral("#urgent"), QStringLiteral("Urgent")));

    // The entry is found, so it keeps its own state of having no title, and the one passed here is
    // dropped. It is then listed under its new query and moves to the front.
    ASSERT_TRUE(SavedSearches::updateOrSaveSearchAtPath(path, QStringLiteral("tag:home"), QStringLiteral("tag:house"),
                                                        QStringLiteral("ignored while the entry is there")));
    EXPECT_EQ(SavedSearches::savedSearchesAtPath(path),
              (QList<SavedSearch>{{QStringLiteral("tag:house"), QStringLiteral("tag:house")},
                                  {QStringLiteral("Urgent"), QStringLiteral("#urgent")}}));

    // No entry has the query "#gone", so the call acts as a save: the new query goes first, this
    // time with the title passed, and the others move down by one.
    ASSERT_TRUE(SavedSearches::updateOrSaveSearchAtPath(path, QStringLiteral("#gone"), QStringLiteral("#gone now"),
                                                        QStringLiteral("Gone")));
    EXPECT_EQ(SavedSearches::savedSearchesAtPath(path),
              (QList<SavedSearch>{{QStringLiteral("Gone"), QStringLiteral("#gone now")},
                                  {QStringLiteral("tag:house"), QStringLiteral("tag:house")},
                                  {QStringLiteral("Urgent"), QStringLiteral("#urgent")}}));
    // Refused even though "#urgent" is in the file, so the entry to update being there makes no
    // difference.
    EXPECT_FALSE(SavedSearches::updateOrSaveSearchAtPath(path, QStringLiteral("#urgent"), QString(), QString()))
        << "an empty query is never stored";
}
