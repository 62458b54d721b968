/*
 * Checks ZipArchive::zipItem and ZipArchive::unzip on real archives in a temporary folder. The
 * round trip tests zip a tree, extract it and compare the result through listing(), which turns a
 * tree into sorted text with link targets shown. For input that must be refused, archives are made
 * entry by entry with libzip in buildArchive(), or bytes of a finished archive are patched. Those
 * tests then look at the return value, the error text and what was left on disk.
 */
#include "platform/ZipArchive.h"

#include "support/FolderFixture.h"
#include "support/RegressionInputs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <zip.h>

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

using platform::ZipArchive;

namespace {

// One entry for buildArchive(). A name that ends in a slash makes a folder and leaves `data`
// unused. `mode` takes the file type bits as well as the permissions; with S_IFLNK, `data` holds
// the link's target.
struct EntrySpec {
    QByteArray name;
    QByteArray data;
    mode_t mode = 0; // 0: no Unix attributes
};

class ZipArchiveTest : public tavlo::test::FolderFixture {
protected:

    // Gives the target as stored in the link, where Qt's symLinkTarget() would give an absolute
    // path. readlink() adds no terminating null, so the length has to be passed on. On failure the
    // result is a null string.
    static QString readLink(const QString& at)
    {
        char buffer[4096];
        const ssize_t n = ::readlink(QFile::encodeName(at).constData(), buffer, sizeof buffer);
        return n < 0 ? QString() : QString::fromLocal8Bit(buffer, n);
    }

    // Every item below `root` as "relative path" or "relative path -> target".
    static QStringList listing(const QString& root)
    {
        QStringList items;
        // Hidden is needed for names with a leading dot, and System for links whose target is
        // missing. Links to folders are listed but not entered, as FollowSymlinks isn't set.
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString item = it.next();
            const QString relative = item.mid(root.size() + 1);
            const QFileInfo info(item);
            // The link test has to come first: isDir() follows links, so a link to a folder would
            // otherwise be listed as a folder.
            items << (info.isSymLink() ? relative + " -> " + readLink(item)
                                       : info.isDir() ? relative + "/" : relative);
        }
        items.sort();
        return items;
    }

    // Archives as an attacker would make them: names and modes as given.
    static void buildArchive(const QString& file, const std::vector<EntrySpec>& entries, bool store = false)
    {
        int code = 0;
        zip_t* archive = zip_open(QFile::encodeName(file).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        ASSERT_NE(archive, nullptr);
        for (const EntrySpec& entry : entries) {
            zip_int64_t index;
            if (entry.name.endsWith('/')) {
                index = zip_dir_add(archive, entry.name.constData(), ZIP_FL_ENC_UTF_8);
            } else {
                // With 0 as the last argument, libzip neither copies nor frees the buffer. It
                // reads the data in zip_close(), so `entries` has to stay alive and unchanged
                // until then.
                zip_source_t* source = zip_source_buffer(archive, entry.data.constData(),
                                                         zip_uint64_t(entry.data.size()), 0);
                index = zip_file_add(archive, entry.name.constData(), source, ZIP_FL_ENC_UTF_8);
            }
            ASSERT_GE(index, 0) << entry.name.constData();
            // The Unix mode goes in the upper 16 bits of the external attributes: a link with 0777
            // is octal 0120777, hex A1FF, and is stored as A1FF0000.
            if (entry.mode)
                zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                                 zip_uint32_t(entry.mode) << 16);
            if (store)
                zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
        }
        ASSERT_EQ(zip_close(archive), 0);
    }

    void makeTree(const QString& root)
    {
        write(root + "/Contents.plist", "<plist/>");
        // 3 MiB of one letter with a different ending, 3145731 bytes in all, so an extraction that
        // stops early or loses the tail doesn't compare equal.
        write(root + "/Library/Assets/image.bin", QByteArray(3 * 1024 * 1024, 'z') + "end");
        write(root + "/.hidden", "dot");
        QDir().mkpath(root + "/Empty Folder");
        ASSERT_TRUE(QFile::link("Library/Assets/image.bin", root + "/shortcut"));
        ::chmod(QFile::encodeName(root + "/Contents.plist").constData(), 0600);
    }

};

TEST_F(ZipArchiveTest, RoundTripKeepsTreeLinksAndTheTopFolderWhenAsked)
{
    makeTree(path("Plan.tavlo"));
    const QStringList expected{".hidden",
                               "Contents.plist",
                               "Empty Folder/",
                               "Library/",
                               "Library/Assets/",
                               "Library/Assets/image.bin",
                               "shortcut -> Library/Assets/image.bin"};
    QString error;

    ASSERT_TRUE(ZipArchive::zipItem(path("Plan.tavlo"), path("with-parent.zip"), true, &error)) << error.toStdString();
    ASSERT_TRUE(ZipArchive::unzip(path("with-parent.zip"), path("out1"), &error)) << error.toStdString();
    EXPECT_EQ(QDir(path("out1")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Plan.tavlo"});
    EXPECT_EQ(listing(path("out1/Plan.tavlo")), expected);
    EXPECT_EQ(read(path("out1/Plan.tavlo/Library/Assets/image.bin")), read(path("Plan.tavlo/Library/Assets/image.bin")));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(path("out1/Plan.tavlo/Contents.plist")).constData(), &st), 0);
    // Masking drops the file type bits. makeTree() set 0600, whereas a new file under the common
    // umask 022 would have 0644, so a match shows that the mode was restored.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    ASSERT_TRUE(ZipArchive::zipItem(path("Plan.tavlo"), path("contents.zip"), false, &error)) << error.toStdString();
    ASSERT_TRUE(ZipArchive::unzip(path("contents.zip"), path("out2/deeper"), &error)) << error.toStdString();
    EXPECT_EQ(listing(path("out2/deeper")), expected);
}

TEST_F(ZipArchiveTest, SingleFilesEmptyFoldersAndTheArchiveItself)
{
    write(path("note.txt"), "hello");
    // For a single file the flag has nothing to strip: the name is kept although no parent is
    // asked for.
    ASSERT_TRUE(ZipArchive::zipItem(path("note.txt"), path("note.zip"), false));
    ASSERT_TRUE(ZipArchive::unzip(path("note.zip"), path("out-note")));
    EXPECT_EQ(listing(path("out-note")), QStringList{"note.txt"});

    // By default libzip leaves no file behind for an archive without entries, so this checks that
    // an empty folder still gives an archive that unzip accepts.
    QDir().mkpath(path("empty"));
    QString error;
    ASSERT_TRUE(ZipArchive::zipItem(path("empty"), path("empty.zip"), false, &error)) << error.toStdString();
    ASSERT_TRUE(ZipArchive::unzip(path("empty.zip"), path("out-empty"), &error)) << error.toStdString();
    EXPECT_EQ(listing(path("out-empty")), QStringList{});

    // An archive written into the folder it holds does not hold itself.
    write(path("self/a.txt"), "a");
    // The target already exists inside the folder being zipped, and neither this older file nor
    // the new archive may turn up as an entry.
    write(path("self/backup.zip"), "an older archive");
    ASSERT_TRUE(ZipArchive::zipItem(path("self"), path("self/backup.zip"), false));
    ASSERT_TRUE(ZipArchive::unzip(path("self/backup.zip"), path("out-self")));
    EXPECT_EQ(listing(path("out-self")), QStringList{"a.txt"});
}

TEST_F(ZipArchiveTest, ExtractingReplacesFilesOfTheSameNameAndKeepsOthers)
{
    buildArchive(path("a.zip"), {{"dir/file.txt", "new"}, {"top.txt", "top"}});
    write(path("dest/dir/file.txt"), "old");
    write(path("dest/mine.txt"), "mine");
    // The link's target doesn't exist. Opening dest/top.txt for writing would follow the link and
    // create elsewhere.txt, which the last check would catch.
    ASSERT_TRUE(QFile::link(path("elsewhere.txt"), path("dest/top.txt")));

    QString error;
    ASSERT_TRUE(ZipArchive::unzip(path("a.zip"), path("dest"), &error)) << error.toStdString();
    EXPECT_EQ(read(path("dest/dir/file.txt")), "new");
    EXPECT_EQ(read(path("dest/mine.txt")), "mine");
    EXPECT_EQ(read(path("dest/top.txt")), "top");
    EXPECT_FALSE(QFileInfo(path("dest/top.txt")).isSymLink()) << "a link in the way is replaced, not written through";
    EXPECT_FALSE(QFileInfo::exists(path("elsewhere.txt")));
}

TEST_F(ZipArchiveTest, RefusesEscapingEntriesBeforeWritingAnything)
{
    const mode_t link = S_IFLNK | 0777;
    // Names and targets are judged by where they lead. From sub/link, ../../outside goes up once
    // to the destination and a second time out of it. In the row with two links, here/.. looks
    // like the destination itself when read as text, but `here` leads to ".", so the step up
    // leaves it. l/file.txt is refused although `l` stays inside, because an entry may not be
    // placed under a link.
    const struct {
        const char* what;
        std::vector<EntrySpec> entries;
    } cases[] = {
        {"parent folder", {{"../evil.txt", "x"}}},
        {"parent folder further in", {{"a/b/../../../evil.txt", "x"}}},
        // Absolute, but inside this test's folder, so a wrong extraction stays here.
        {"absolute name", {{path(QStringLiteral("absolute/evil.txt")).toUtf8(), "x"}}},
        {"drive letter", {{"C:/evil.txt", "x"}}},
        {"backslash", {{"..\\evil.txt", "x"}}},
        {"link to an absolute path", {{"link", "/etc", link}}},
        {"link to the parent", {{"sub/link", "../../outside", link}}},
        {"link out through another link", {{"here", ".", link}, {"up", "here/..", link}}},
        {"entry inside a link", {{"sub/", ""}, {"l", "sub", link}, {"l/file.txt", "x"}}},
        {"link with no target", {{"link", "", link}}},
        {"pipe", {{"pipe", "", S_IFIFO | 0644}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The good entry comes first. If entries were checked one by one during extraction,
        // harmless.txt would already be on disk when the bad one is met.
        std::vector<EntrySpec> entries{{"harmless.txt", "fine"}};
        entries.insert(entries.end(), c.entries.begin(), c.entries.end());
        const QString archive = path(QStringLiteral("bad.zip"));
        buildArchive(archive, entries);

        QString error;
        EXPECT_FALSE(ZipArchive::unzip(archive, path("dest/inner"), &error));
        EXPECT_TRUE(error.contains("bad.zip")) << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path("dest"))) << "nothing may be written";
        EXPECT_FALSE(QFileInfo::exists(path("evil.txt")));
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("absolute/evil.txt"))));
    }
}

TEST_F(ZipArchiveTest, LinksThatStayInsideAreExtracted)
{
    const mode_t link = S_IFLNK | 0777;
    // Steps up are allowed while the result stays inside. Versions/A/up goes up two levels to the
    // destination and names data.txt there, which leads through Versions/Current to
    // Versions/A/data.txt, the source of the "d" read below.
    buildArchive(path("links.zip"), {{"Versions/A/data.txt", "d"},
                                     {"Versions/Current", "A", link},
                                     {"data.txt", "Versions/Current/data.txt", link},
                                     {"Versions/A/up", "../../data.txt", link}});
    QString error;
    ASSERT_TRUE(ZipArchive::unzip(path("links.zip"), path("dest"), &error)) << error.toStdString();
    EXPECT_EQ(read(path("dest/data.txt")), "d");
    EXPECT_EQ(readLink(path("dest/Versions/Current")), "A");
}

// Links whose targets name other links, many times over: each link is
// resolved once, so these take a moment instead of minutes. Whatever the
// answer, nothing lands outside the destination.
TEST_F(ZipArchiveTest, LinksNamingLinksAreResolvedOnceEach)
{
    for (const char* name : {"zip-link-fanout-depth2.zip", "zip-link-fanout-depth3.zip"}) {
        SCOPED_TRACE(name);
        QDir().mkpath(path("outside"));
        const QString destination = path(QStringLiteral("dest-") + QString::fromLatin1(name));
        QString error;
        // Either outcome passes, as long as a refusal comes with an error text; the checks below
        // are about where files ended up.
        const bool extracted =
            ZipArchive::unzip(tavlo::test::regressionInputPath(name), destination, &error);
        if (!extracted)
            EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(listing(path("outside")).isEmpty());
        for (const QString& entry : QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            EXPECT_TRUE(entry == QStringLiteral("outside") || entry.startsWith(QStringLiteral("dest-"))) << entry.toStdString();
    }
}

TEST_F(ZipArchiveTest, DamagedArchivesAreErrors)
{
    write(path("noise.zip"), QByteArray(4096, '\x5a'));
    write(path("empty-file.zip"), QByteArray());

    write(path("src/big.txt"), QByteArray(200000, 'q'));
    ASSERT_TRUE(ZipArchive::zipItem(path("src"), path("good.zip"), false));
    const QByteArray good = read(path("good.zip"));
    // A zip's directory sits at its end, so the first half has entry data but no directory to find
    // it by.
    write(path("truncated.zip"), good.left(good.size() / 2));
    QByteArray flipped = good;
    // A byte inside the first entry's compressed data, past its local header.
    const qsizetype dataStart = 30 + uchar(good[26]) + 256 * uchar(good[27]) + uchar(good[28]) + 256 * uchar(good[29]);
    // A local header has 30 fixed bytes, then the name and the extra field, whose lengths are
    // little-endian at 26 and 28. For big.txt, 7 letters, with no extra field, the data starts at
    // 37 and byte 42 is changed. The directory stays intact, so the damage shows up while the
    // entry is unpacked.
    flipped[dataStart + 5] = char(flipped[dataStart + 5] ^ 0x55);
    write(path("flipped.zip"), flipped);

    for (const char* name : {"noise.zip", "empty-file.zip", "truncated.zip", "flipped.zip", "missing.zip"}) {
        SCOPED_TRACE(name);
        QString error;
        EXPECT_FALSE(ZipArchive::unzip(path(name), path("dest"), &error));
        EXPECT_FALSE(error.isEmpty());
        // The damage may show up midway and leave files behind; clearing them gives the next
        // archive a fresh start.
        QDir(path("dest")).removeRecursively();
    }
}

// An entry whose recorded size is smaller than its data: a stored entry with
// both size fields patched. Extraction must not take more than declared.
TEST_F(ZipArchiveTest, EntryLongerThanItsDeclaredSizeIsRefused)
{
    buildArchive(path("liar.zip"), {{"payload.bin", QByteArray(100000, 'p')}}, true);
    QByteArray bytes = read(path("liar.zip"));
    const auto patch = [&](qsizetype at) {
        ASSERT_GE(at, 0);
        bytes[at] = 10;
        bytes[at + 1] = bytes[at + 2] = bytes[at + 3] = 0;
    };
    // The uncompressed size sits at offset 22 of the local header and 24 of the directory entry.
    // The compressed size keeps its 100000, so the two disagree, which can't be right for a stored
    // entry.
    patch(bytes.indexOf("PK\x03\x04") + 22);
    patch(bytes.indexOf("PK\x01\x02") + 24);
    write(path("liar.zip"), bytes);

    QString error;
    EXPECT_FALSE(ZipArchive::unzip(path("liar.zip"), path("dest"), &error));
    EXPECT_FALSE(error.isEmpty());
    // size() is 0 for a missing file, so this holds whether the refusal left nothing or up to 10
    // bytes.
    EXPECT_LE(QFileInfo(path("dest/payload.bin")).size(), 10);
}

TEST_F(ZipArchiveTest, ZippingMissingItemsFails)
{
    QString error;
    EXPECT_FALSE(ZipArchive::zipItem(path("nothing"), path("x.zip"), true, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path("x.zip")));
}

} // namespace
