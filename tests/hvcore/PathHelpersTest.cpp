/*
 * Checks the path helpers, most of which work on the text of a path alone. Tables of inputs and
 * results cover splitting, appending, the tilde forms and names made fit for a file. The tilde
 * cases depend on the home folder and the user database, and the unique names on files made in a
 * temporary folder, so those read their expectations from the system or set up the files first.
 */
#include "hvcore/PathHelpers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <pwd.h>

namespace {

// A slash at the end is ignored, and only the last extension counts: archive.tar.gz keeps
// archive.tar. A dot at the start of a name, as in .profile, or at its end opens no extension, and
// a dot in a parent folder is not looked at. The root is its own parent and its own last
// component.
TEST(PathHelpers, ComponentsAndExtensions)
{
    const struct {
        const char* path;
        const char* last;
        const char* parent;
        const char* extension;
        const char* withoutExtension;
        const char* nameOnly;
    } cases[] = {
        {"/a/Plan.tavlo", "Plan.tavlo", "/a", "tavlo", "/a/Plan", "Plan"},
        {"/a/Plan.tavlo/", "Plan.tavlo", "/a", "tavlo", "/a/Plan", "Plan"},
        {"/a/archive.tar.gz", "archive.tar.gz", "/a", "gz", "/a/archive.tar", "archive.tar"},
        {"/home/.profile", ".profile", "/home", "", "/home/.profile", ".profile"},
        {"/dir.d/file", "file", "/dir.d", "", "/dir.d/file", "file"},
        {"name.", "name.", "", "", "name.", "name."},
        {"plain", "plain", "", "", "plain", "plain"},
        {"/", "/", "/", "", "/", "/"},
        {"/top", "top", "/", "", "/top", "top"},
        {"", "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(hvcore::lastPathComponent(c.path), c.last);
        EXPECT_EQ(hvcore::stringByDeletingLastPathComponent(c.path), c.parent);
        EXPECT_EQ(hvcore::pathExtension(c.path), c.extension);
        EXPECT_EQ(hvcore::stringByDeletingPathExtension(c.path), c.withoutExtension);
        EXPECT_EQ(hvcore::fileNameOnly(QString(c.path)), c.nameOnly);
    }
    EXPECT_EQ(hvcore::fileNameOnly(QUrl::fromLocalFile("/x/Welcome to Tavlo.tavlo")), "Welcome to Tavlo");
}

TEST(PathHelpers, Appending)
{
    EXPECT_EQ(hvcore::stringByAppendingPathComponent("/a/", "b"), "/a/b");
    // Slashes at the seam and doubled ones inside shrink to one, and the one at the end goes.
    EXPECT_EQ(hvcore::stringByAppendingPathComponent("/a", "/b//c/"), "/a/b/c");
    // ".." is kept as written. Appending doesn't resolve it, so the result can lead out of the
    // first folder.
    EXPECT_EQ(hvcore::stringByAppendingPathComponent("/a", "../b"), "/a/../b");
    EXPECT_EQ(hvcore::stringByAppendingPathComponent("", "b"), "b");
    EXPECT_EQ(hvcore::stringByAppendingPathComponent("/", "b"), "/b");
    EXPECT_EQ(hvcore::stringByAppendingPathExtension("/a/Plan", "tavlo"), "/a/Plan.tavlo");
    EXPECT_EQ(hvcore::stringByAppendingPathExtension("/a/Plan/", "zip"), "/a/Plan.zip");
    EXPECT_EQ(hvcore::stringByAppendingPathExtension("/a/Plan", ""), "/a/Plan");
    // An extension with a slash would add a component, so the path comes back unchanged, as it
    // does for an empty extension.
    EXPECT_EQ(hvcore::stringByAppendingPathExtension("/a/Plan", "x/y"), "/a/Plan");
}

TEST(PathHelpers, TildeAbbreviationAndExpansion)
{
    const QString home = QDir::homePath();
    const struct {
        // The entry with "ward" appended begins with the same characters as the home folder but
        // names another one. The match has to end at a slash or at the end of the path.
        QString path;
        QString abbreviated;
    } cases[] = {
        {home, "~"},
        {home + "/", "~"},
        {home + "/Documents/Plan.tavlo", "~/Documents/Plan.tavlo"},
        {home + "ward/x", home + "ward/x"},
        {"/elsewhere/x", "/elsewhere/x"},
        {"relative/x", "relative/x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(hvcore::stringByAbbreviatingWithTildeInPath(c.path), c.abbreviated);
        EXPECT_EQ(hvcore::friendlyPath(c.path), c.abbreviated);
    }

    EXPECT_EQ(hvcore::stringByExpandingTildeInPath("~"), home);
    EXPECT_EQ(hvcore::stringByExpandingTildeInPath("~/Projects"), home + "/Projects");
    EXPECT_EQ(hvcore::stringByExpandingTildeInPath("/abs/~/x"), "/abs/~/x");
    // A name the system doesn't know leaves the path as it is. In the line before, the tilde is
    // not at the start and means nothing special.
    EXPECT_EQ(hvcore::stringByExpandingTildeInPath("~no-such-user-here/x"), "~no-such-user-here/x");
    // Every system has the user root.
    const passwd* root = ::getpwnam("root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(hvcore::stringByExpandingTildeInPath("~root/x"), QString(root->pw_dir) + "/x");
    // Expansion undoes abbreviation.
    const QString path = home + "/a/b";
    EXPECT_EQ(hvcore::stringByExpandingTildeInPath(hvcore::stringByAbbreviatingWithTildeInPath(path)), path);
}

} // namespace

// /a/bc begins with the text /a/b but is a different folder, so comparing prefixes alone would be
// wrong. A folder counts as inside itself, with or without a slash at the end, and an empty folder
// holds nothing.
TEST(PathHelpersInsideFolder, ComparesWholeComponents)
{
    EXPECT_TRUE(hvcore::isPathInsideFolder("/a/b/c", "/a/b"));
    EXPECT_TRUE(hvcore::isPathInsideFolder("/a/b", "/a/b/"));
    EXPECT_FALSE(hvcore::isPathInsideFolder("/a/bc/d", "/a/b"));
    EXPECT_FALSE(hvcore::isPathInsideFolder("/a/b", ""));
}

TEST(PathHelpers, FileSafeLeavesOneComponentThatStaysInItsFolder)
{
    // Separators, colons and control characters become dashes, and dots and blanks at the start
    // are trimmed. "../../etc/passwd" first turns into "..-..-etc-passwd" and then loses its two
    // leading dots. A name made only of dots ends up empty, so a caller has to be ready for an
    // empty result.
    const struct {
        const char* name;
        const char* safe;
    } cases[] = {
        {"photo.png", "photo.png"},
        {"../../etc/passwd", "-..-etc-passwd"},
        {"..", ""},
        {".", ""},
        {" . hidden.txt ", "hidden.txt"},
        {"a/b\\c:d.png", "a-b-c-d.png"},
        {"line\nbreak\t.jpg", "line-break-.jpg"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hvcore::fileSafe(QString::fromUtf8(c.name)), QString::fromUtf8(c.safe));
    }

    // The limit counts UTF-8 bytes, not characters: 300 times é is 600 bytes. The cut has to come
    // out of the stem, so that the four bytes of ".png" still fit.
    const QString longName = QString(300, QChar(u'é')) + QStringLiteral(".png");
    const QString cut = hvcore::fileSafe(longName);
    EXPECT_LE(cut.toUtf8().size(), 255);
    EXPECT_TRUE(cut.endsWith(QLatin1String(".png"))) << "the extension is kept";
    // After 200 letters of one byte there is room for 55 bytes, which is no multiple of the four
    // an emoji takes. A cut exactly at the limit would fall inside one.
    const QString emoji = QString(200, QChar(u'a')) + QString::fromUtf8("😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀");
    EXPECT_FALSE(hvcore::fileSafe(emoji).back().isHighSurrogate()) << "never half a character";
}

// A free name comes back unchanged. Otherwise the number starts at 2 and rises until a name is
// free, and it goes at the end where there is no extension. The helper only proposes a name, so
// the test creates each file itself before asking again.
TEST(PathHelpers, UniqueFileNamesCountUpBeforeTheExtension)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto touch = [&](const QString& name) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    EXPECT_EQ(hvcore::uniqueFileNameInFolder(folder.path(), QStringLiteral("a.png")), QStringLiteral("a.png"));
    touch(QStringLiteral("a.png"));
    EXPECT_EQ(hvcore::uniqueFileNameInFolder(folder.path(), QStringLiteral("a.png")), QStringLiteral("a 2.png"));
    touch(QStringLiteral("a 2.png"));
    EXPECT_EQ(hvcore::uniqueFileNameInFolder(folder.path(), QStringLiteral("a.png")), QStringLiteral("a 3.png"));
    touch(QStringLiteral("notes"));
    EXPECT_EQ(hvcore::uniqueFileNameInFolder(folder.path(), QStringLiteral("notes")), QStringLiteral("notes 2"));
    // The link's target doesn't exist. QFile::exists follows links and would call this name free,
    // so the helper has to notice the link itself.
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("nowhere")), folder.filePath(QStringLiteral("dangling.png"))));
    EXPECT_EQ(hvcore::uniqueFileNameInFolder(folder.path(), QStringLiteral("dangling.png")),
              QStringLiteral("dangling 2.png"))
        << "a link that leads nowhere is taken too";
}

TEST(PathHelpers, FileSafeNamesCutToALengthAreTrimmedAgainOrFallBack)
{
    // "Holiday sketch from the lake" cut to 20 ends in a blank, so it is trimmed once more and
    // comes out with 19. Names that leave nothing after cleaning give the fallback.
    const struct {
        const char* name;
        qsizetype length;
        const char* safe;
    } cases[] = {
        {"Holiday sketch from the lake", 20, "Holiday sketch from"},
        {"Trip/plan", 20, "Trip-plan"},
        {"Short", 20, "Short"},
        {"..", 20, "Fallback"},
        {"   ", 20, "Fallback"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hvcore::fileSafeTruncatedToMaxLength(QString::fromUtf8(c.name), c.length, QStringLiteral("Fallback")),
                  QString::fromUtf8(c.safe));
    }
    // The length counts UTF-16 units. The 20th would be the first half of an emoji, so the whole
    // emoji goes and 19 letters remain.
    const QString cut = hvcore::fileSafeTruncatedToMaxLength(
        QString(19, QChar(u'a')) + QString::fromUtf8("😀😀"), 20, QStringLiteral("Fallback"));
    EXPECT_EQ(cut, QString(19, QChar(u'a'))) << "never half a character";
}
