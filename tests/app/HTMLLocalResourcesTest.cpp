/*
 * Follows local script files on their way to the HTML renderers: a bundled and a personal folder
 * are fingerprinted, laid over one another in a merged folder and offered to the renderers. The
 * merged folder keeps the fingerprint it was built from, which decides whether the next
 * preparation rebuilds it. The fixture uses the folders that the program itself reports, so it
 * removes them before and after each test, and it collects log lines for the cases where something
 * is refused or not found.
 */
#include "app/AppDelegate.h"

#include "hvcore/Renderers.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Makes the parent folders first, so callers can name nested paths. A failed assertion returns
// from this helper only; the calling test is marked as failed but goes on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, just like an empty file, so the tests compare
    // with texts that are not empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void setModified(const QString& path, const QDateTime& when)
{
    // The time can be set only on an open file. ReadWrite keeps the contents, where WriteOnly
    // would cut the file to nothing.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

class HTMLLocalResourcesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The sink captures this fixture, so TearDown has to replace it before the fixture goes
        // away.
        platform::setLogSink([this](const QString& line) { logLines << line; });
        const auto& repositories = tavlocore::TXRepositoryManager::repositoryManager();
        bundled = QDir(repositories.bundledPath()).filePath(QStringLiteral("HTML Local"));
        personal = QDir(repositories.personalPath()).filePath(QStringLiteral("HTML Local"));
        merged = hvcore::htmlLocalResourcesFolderURL().toLocalFile();
        // A merged folder left from an earlier test would bring its stored fingerprint along and
        // could pass for up to date.
        for (const QString& folder : {bundled, personal, merged})
            QDir(folder).removeRecursively();
    }

    void TearDown() override
    {
        platform::setLogSink({});
        for (const QString& folder : {bundled, personal, merged})
            QDir(folder).removeRecursively();
        // These settings are written by single tests and would otherwise carry over into the next
        // one.
        for (const char* key : {"Use Bundled HTML Local", "Mermaid Local Autodetect JS"})
            defaults().removeObjectForKey(QString::fromLatin1(key));
    }

    static QString fingerprint(const QString& folder, bool strong = false)
    {
        return app::AppDelegate::fingerprintOfDirectoryStrong(QUrl::fromLocalFile(folder), strong);
    }

    QString mergedFingerprint() const
    {
        // Reads back what the last build stored, not a fingerprint of the merged folder as it is
        // now.
        return QString::fromUtf8(readFile(QDir(merged).filePath(QStringLiteral("localFingerprint.txt"))));
    }

    app::AppDelegate delegate;
    QString bundled;
    QString personal;
    QString merged;
    QStringList logLines;
};

TEST_F(HTMLLocalResourcesTest, TheQuickFingerprintSeesNamesSizesAndTimesButNotContents)
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("MathJax.js"));
    // With a fixed time that can be set again after each write, the steps below change one
    // property at a time.
    const QDateTime when = QDateTime::fromSecsSinceEpoch(1700000000);
    writeFile(file, "abc");
    setModified(file, when);
    // The temporary folder exists until the end of the whole expression, so it is still there
    // while its fingerprint is taken.
    const QString empty = fingerprint(QTemporaryDir().path());
    EXPECT_FALSE(empty.isEmpty()) << "an empty folder has the digest of the empty text";
    // No folder at all gives an empty text, unlike an empty folder, which gives a digest.
    EXPECT_TRUE(app::AppDelegate::fingerprintOfDirectoryStrong(QUrl(), false).isEmpty());

    const QString original = fingerprint(folder.path());
    const QString strong = fingerprint(folder.path(), true);
    EXPECT_EQ(fingerprint(folder.path()), original);

    // The same size and time with other bytes: only the strong one notices.
    writeFile(file, "xyz");
    // Writing moved the modification time, so it is put back. Both contents are three bytes long,
    // so name, size and time are as before and only the bytes differ.
    setModified(file, when);
    EXPECT_EQ(fingerprint(folder.path()), original);
    EXPECT_NE(fingerprint(folder.path(), true), strong);

    // Hidden files and everything in hidden folders count for nothing.
    writeFile(folder.filePath(QStringLiteral(".DS_Store")), "hidden");
    // The file's own name is not hidden, only its folder's, so this checks that hidden folders are
    // skipped as a whole.
    writeFile(folder.filePath(QStringLiteral(".cache/inside.js")), "hidden");
    EXPECT_EQ(fingerprint(folder.path()), original);

    setModified(file, when.addSecs(5));
    EXPECT_NE(fingerprint(folder.path()), original) << "a touched file";
    // Back to the first time, so that the added file is the only difference from the original.
    setModified(file, when);
    writeFile(folder.filePath(QStringLiteral("jax/extra.js")), "e");
    const QString withExtra = fingerprint(folder.path());
    EXPECT_NE(withExtra, original) << "an added file";
    // Renaming within the folder keeps size and time, so only the name can change the fingerprint.
    // The comparison is with the state that already had the extra file.
    ASSERT_TRUE(QFile::rename(folder.filePath(QStringLiteral("jax/extra.js")),
                              folder.filePath(QStringLiteral("jax/other.js"))));
    EXPECT_NE(fingerprint(folder.path()), withExtra) << "a file of another name";
}

TEST_F(HTMLLocalResourcesTest, TheOverlayCopiesRegularFilesAtTheirPlacesReplacingWhatIsThere)
{
    QTemporaryDir source;
    QTemporaryDir destination;
    writeFile(source.filePath(QStringLiteral("MathJax.js")), "new script");
    // Two files share the name config.js. A copy that dropped the subfolders would let one replace
    // the other.
    writeFile(source.filePath(QStringLiteral("jax/input/TeX/config.js")), "config");
    writeFile(source.filePath(QStringLiteral("fonts/TeX/config.js")), "font config");
    writeFile(source.filePath(QStringLiteral(".hidden")), "no");
    writeFile(source.filePath(QStringLiteral(".git/HEAD")), "no");
    // The link points to a regular file in the same folder, yet must not be copied, neither as a
    // link nor as the file behind it.
    ASSERT_TRUE(QFile::link(source.filePath(QStringLiteral("MathJax.js")), source.filePath(QStringLiteral("link.js"))));
    // MathJax.js exists on both sides and must end up with the source's text; kept.txt exists only
    // here and must survive, since an overlay removes nothing else.
    writeFile(destination.filePath(QStringLiteral("MathJax.js")), "old script");
    writeFile(destination.filePath(QStringLiteral("kept.txt")), "kept");

    app::AppDelegate::overlayContentsOfFolderOntoFolder(QUrl::fromLocalFile(source.path()),
                                                        QUrl::fromLocalFile(destination.path()));
    EXPECT_EQ(readFile(destination.filePath(QStringLiteral("MathJax.js"))), "new script");
    EXPECT_EQ(readFile(destination.filePath(QStringLiteral("jax/input/TeX/config.js"))), "config");
    EXPECT_EQ(readFile(destination.filePath(QStringLiteral("fonts/TeX/config.js"))), "font config");
    EXPECT_EQ(readFile(destination.filePath(QStringLiteral("kept.txt"))), "kept");
    for (const char* absent : {".hidden", ".git/HEAD", "link.js"})
        EXPECT_FALSE(QFileInfo::exists(destination.filePath(QLatin1String(absent)))) << absent;
    // Either folder missing does nothing.
    app::AppDelegate::overlayContentsOfFolderOntoFolder(QUrl(), QUrl::fromLocalFile(destination.path()));
    // No expectation follows these two calls: returning normally is the whole check.
    app::AppDelegate::overlayContentsOfFolderOntoFolder(QUrl::fromLocalFile(source.path()), QUrl());
}

TEST_F(HTMLLocalResourcesTest, TheMergedFolderIsRebuiltOnlyWhenTheFingerprintChanges)
{
    delegate.prepareHTMLLocalResourcesFolder();
    EXPECT_TRUE(QFileInfo(merged).isDir());
    // SetUp removed both source folders, and a folder that does not exist adds nothing, so only
    // the two labels remain. The merged folder is made all the same.
    EXPECT_EQ(mergedFingerprint(), QStringLiteral("b:|p:"));
    // The marker comes from neither source. It stays while the folder is left alone and disappears
    // with a rebuild, which makes it the sign for both cases.
    writeFile(QDir(merged).filePath(QStringLiteral("marker")), "stays");
    delegate.prepareHTMLLocalResourcesFolder();
    EXPECT_TRUE(QFileInfo::exists(QDir(merged).filePath(QStringLiteral("marker")))) << "nothing changed";

    writeFile(QDir(bundled).filePath(QStringLiteral("MathJax.js")), "built-in");
    writeFile(QDir(bundled).filePath(QStringLiteral("shared.css")), "built-in");
    writeFile(QDir(personal).filePath(QStringLiteral("shared.css")), "personal");
    delegate.prepareHTMLLocalResourcesFolder();
    EXPECT_FALSE(QFileInfo::exists(QDir(merged).filePath(QStringLiteral("marker")))) << "rebuilt";
    EXPECT_EQ(readFile(QDir(merged).filePath(QStringLiteral("MathJax.js"))), "built-in");
    // Both sources have this file. The personal one wins, so it has to be laid over the bundled
    // one and not the other way round.
    EXPECT_EQ(readFile(QDir(merged).filePath(QStringLiteral("shared.css"))), "personal");
    // The stored text joins the quick fingerprints of the two sources, so a change in either leads
    // to a rebuild.
    EXPECT_EQ(mergedFingerprint(),
              QStringLiteral("b:%1|p:%2").arg(fingerprint(bundled), fingerprint(personal)));

    // A merged folder the system cleared is made again.
    QDir(merged).removeRecursively();
    // The sources have not changed, but the stored fingerprint went with the folder, so unchanged
    // sources alone must not count as up to date.
    delegate.prepareHTMLLocalResourcesFolder();
    EXPECT_EQ(readFile(QDir(merged).filePath(QStringLiteral("MathJax.js"))), "built-in");

    // Without the built-in folder only the personal one is merged.
    defaults().setBoolForKey(false, QStringLiteral("Use Bundled HTML Local"));
    EXPECT_TRUE(delegate.bundledHTMLLocalResourcesFolderURL().isEmpty());
    // With the setting off, the bundled part of the fingerprint becomes empty. That difference is
    // enough for a rebuild, although no file was touched, and the rebuild drops MathJax.js.
    delegate.prepareHTMLLocalResourcesFolder();
    EXPECT_FALSE(QFileInfo::exists(QDir(merged).filePath(QStringLiteral("MathJax.js"))));
    EXPECT_EQ(readFile(QDir(merged).filePath(QStringLiteral("shared.css"))), "personal");
    EXPECT_TRUE(mergedFingerprint().startsWith(QStringLiteral("b:|p:")));
}

// The renderers load what lies there: a link put in its place is neither
// emptied, filled nor used.
TEST_F(HTMLLocalResourcesTest, AMergedFolderThatIsALinkIsRefused)
{
    QTemporaryDir elsewhere;
    writeFile(elsewhere.filePath(QStringLiteral("mermaid.min.js")), "someone else's");
    writeFile(QDir(bundled).filePath(QStringLiteral("mermaid.min.js")), "built-in");
    // QFile::link does not replace an existing entry; it can succeed here because SetUp removed
    // the merged folder.
    ASSERT_TRUE(QFile::link(elsewhere.path(), merged));

    delegate.prepareHTMLLocalResourcesFolder();

    EXPECT_EQ(readFile(elsewhere.filePath(QStringLiteral("mermaid.min.js"))), "someone else's");
    // A fingerprint file here would show that the preparation had written through the link.
    EXPECT_FALSE(QFileInfo::exists(elsewhere.filePath(QStringLiteral("localFingerprint.txt"))));
    ASSERT_FALSE(logLines.isEmpty());
    EXPECT_TRUE(logLines.back().contains(QStringLiteral("Refused"))) << logLines.back().toStdString();
    // The linked folder does hold a file of the right name, so an empty address shows that the
    // renderer turned down the folder, not that it found nothing.
    EXPECT_TRUE(hvcore::Mermaid::sharedMermaid().scriptFileURL().isEmpty());
    // This removes the link and leaves its target. If it stayed, the recursive removal in TearDown
    // would empty the folder behind it and the link itself could remain for later tests.
    QFile::remove(merged);
}

TEST_F(HTMLLocalResourcesTest, AScriptLocationBecomesTheLocalFileWhenItIsDirectlyInTheBaseFolder)
{
    QTemporaryDir base;
    writeFile(base.filePath(QStringLiteral("mermaid.min.js")), "local");
    // This file exists only below dist, so the row asking for tex-svg.js must keep its remote
    // address and give a warning.
    writeFile(base.filePath(QStringLiteral("dist/tex-svg.js")), "in a subfolder");
    const QUrl baseURL = QUrl::fromLocalFile(base.path());
    const QString key = QStringLiteral("Mermaid Local Autodetect JS");
    // Only the last part of the location is looked up. In the first row that is mermaid.min.js,
    // which lies in the base folder, so the short name replaces the whole address. With the
    // setting off or no base folder, the location comes back unchanged and without a warning, as
    // does an empty one.
    const struct {
        const char* location;
        bool withBase;
        bool autodetect;
        const char* expected;
        bool warns;
    } cases[] = {
        {"https://cdn.example.org/npm/mermaid@10/dist/mermaid.min.js", true, true, "mermaid.min.js", false},
        {"mermaid.min.js", true, true, "mermaid.min.js", false},
        {"https://cdn.example.org/tex-svg.js", true, true, "https://cdn.example.org/tex-svg.js", true},
        {"https://cdn.example.org/npm/mermaid@10/dist/mermaid.min.js", true, false,
         "https://cdn.example.org/npm/mermaid@10/dist/mermaid.min.js", false},
        {"https://cdn.example.org/mermaid.min.js", false, true, "https://cdn.example.org/mermaid.min.js", false},
        {"", true, true, "", false},
    };
    for (const auto& each : cases) {
        // Cleared for each row, so that a warning from an earlier row is not taken for this one's.
        logLines.clear();
        defaults().setBoolForKey(each.autodetect, key);
        EXPECT_EQ(delegate.autodetectLocalScriptURLStringBaseFolderFileURLDefaultsKey(
                      QString::fromUtf8(each.location), each.withBase ? baseURL : QUrl(), key),
                  QString::fromUtf8(each.expected))
            << each.location;
        EXPECT_EQ(!logLines.isEmpty(), each.warns) << each.location;
        if (each.warns) {
            // The warning names the file that was looked for, not the whole address.
            EXPECT_TRUE(
                logLines.front().startsWith(QStringLiteral("[HTML Local] WARNING: 'tex-svg.js' not found in ")));
        }
    }
}

TEST_F(HTMLLocalResourcesTest, TheRenderersGetAPersonalTemplateFileInPlaceOfTheBuiltInOne)
{
    const auto& repositories = tavlocore::TXRepositoryManager::repositoryManager();
    writeFile(QDir(repositories.personalPath()).filePath(QStringLiteral("MermaidTemplate.css")), "personal css");
    writeFile(QDir(personal).filePath(QStringLiteral("mermaid.min.js")), "personal");
    delegate.loadHTMLRenderingServices();
    const hvcore::Mermaid& mermaid = hvcore::Mermaid::sharedMermaid();
    // Each template file is chosen by itself: the page has no personal copy and stays the bundled
    // one, while the style sheet below is the personal one.
    EXPECT_EQ(mermaid.templateURL(),
              QUrl::fromLocalFile(QDir(repositories.bundledPath()).filePath(QStringLiteral("MermaidTemplate.html"))));
    EXPECT_EQ(mermaid.cssURL(),
              QUrl::fromLocalFile(QDir(repositories.personalPath()).filePath(QStringLiteral("MermaidTemplate.css"))));
    EXPECT_EQ(mermaid.localResourcesFolderURL(), QUrl::fromLocalFile(personal)) << "no built-in folder";
    // This file lies beside the HTML Local folder and not in it, so the removal in TearDown would
    // miss it and later tests would find it.
    QFile::remove(QDir(repositories.personalPath()).filePath(QStringLiteral("MermaidTemplate.css")));

    writeFile(QDir(bundled).filePath(QStringLiteral("MathJax.js")), "built-in");
    delegate.loadHTMLRenderingServices();
    // Once the bundled folder exists it is the one handed over, although the personal folder still
    // holds a script. Loading again must replace the folder set by the first load.
    EXPECT_EQ(hvcore::Mathjax::sharedMathjax().localResourcesFolderURL(), QUrl::fromLocalFile(bundled));
}

} // namespace

namespace {

// Only the release the build pinned is run: a personal copy of the diagram
// library in the merged folder is refused, with a line in the log.
TEST_F(HTMLLocalResourcesTest, AMermaidScriptOtherThanThePinnedReleaseIsNotTrusted)
{
    writeFile(QDir(personal).filePath(QStringLiteral("mermaid.min.js")), "personal");
    delegate.prepareHTMLLocalResourcesFolder();
    // Drops whatever the preparation logged, so the search below sees only lines from loading the
    // services.
    logLines.clear();
    delegate.loadHTMLRenderingServices();
    const hvcore::Mermaid& mermaid = hvcore::Mermaid::sharedMermaid();
    // A SHA-256 digest has 32 bytes, written as two hexadecimal digits each.
    EXPECT_EQ(mermaid.pinnedScriptSHA256().size(), 64);
    // The script is found and is a regular file, so the refusal that follows rests on its contents
    // and not on its absence.
    EXPECT_TRUE(QFileInfo(mermaid.scriptFileURL().toLocalFile()).isFile());
    EXPECT_FALSE(mermaid.isScriptFileTrusted());
    // Loading may log other lines too, so the order is left open, but the prefix and the reason
    // have to stand in the same line.
    EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [](const QString& line) {
        return line.startsWith(QStringLiteral("[Mermaid] ")) && line.contains(QStringLiteral("not the pinned release"));
    })) << logLines.join(QLatin1Char('\n')).toStdString();
}

} // namespace
