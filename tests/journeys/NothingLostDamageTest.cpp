// A package damaged outside the program opens with one alert that names
// what could not be read; read-only, its close leaves every file as it was,
// and full access edits the rest without writing over the damage.
#include "NothingLostFixture.h"

#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXDrawingChunks.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/package/TXPackageManifest.h"
#include "tavlocore/package/TXPackageStore.h"
#include "tavlocore/package/TXPackageTransaction.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QPointer>

namespace tavlo::journeys {
namespace {

// Every file and folder of the package, with a hash of each file's bytes.
QMap<QString, QByteArray> packageContents(const QString& package)
{
    // Folders are entered under their path with a slash at the end and no bytes, so an empty
    // folder that appears or vanishes also shows in a comparison, and a file that takes a folder's
    // place gets a different key.
    QMap<QString, QByteArray> contents;
    QDirIterator it(package, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = QDir(package).relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            contents.insert(relative + QLatin1Char('/'), QByteArray());
            continue;
        }
        QFile file(path);
        // A file that cannot be opened is entered with a marker rather than left out, so it still
        // differs from one that is no longer there.
        contents.insert(relative, file.open(QIODevice::ReadOnly)
                                      ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                      : QByteArrayLiteral("unreadable"));
    }
    return contents;
}

QStringList changedBetween(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after)
{
    // Two passes: first the paths that are gone or hold something else, then those that are new.
    // With {a: 1, b: 2} before and {b: 3, c: 4} after, the answer is a, b, c. The fallback "gone"
    // equals neither a 32-byte hash, nor a folder's empty value, nor the "unreadable" marker, so a
    // removed path is listed whatever it was.
    QStringList changed;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (after.value(it.key(), QByteArrayLiteral("gone")) != it.value())
            changed.append(it.key());
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key()))
            changed.append(it.key());
    return changed;
}

// The first idea space holds more figures than one list keeps in its
// head, so it is stored in chunk files.
void fillFirstIdeaSpace(tavlocore::TXProject& project)
{
    auto* organizer = project.organizerItemManager();
    auto drawing = organizer->loadDrawingWithAsset(organizer->firstDrawingAsset());
    // A failed ASSERT leaves only this function; the code that called it goes on.
    ASSERT_TRUE(drawing);
    tavlocore::TXFigureList figures;
    // Three times the threshold gives the tests enough chunks: they ask for at least two and
    // damage the one in the middle.
    for (int i = 0; i < tavlocore::drawingchunks::kChunkedListThreshold * 3; ++i) {
        auto text = tavlocore::TXTextFigure::create();
        // Rows of thirty. Figure 31 is in column 1 of row 1, so it starts at x = 40 + 150 = 190
        // and y = 40 + 80 = 120. The steps are larger than the 120 by 40 figures, so none overlap.
        // The integer division in i / 30 has to come before the multiplication by 80.0.
        text->setBounds(QRectF(40 + (i % 30) * 150.0, 40 + (i / 30) * 80.0, 120, 40));
        text->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Idea %1").arg(i)));
        figures.push_back(text);
    }
    drawing->topLayer()->addFigures(figures);
    organizer->closeDrawing(drawing);
}

QString firstIdeaSpaceUUID(const QString& package)
{
    // This opens the whole project, so it has to run while the package is still intact. The
    // project is closed again before the caller touches the files. A package that does not open
    // gives a null string.
    auto project = tavlocore::TXProject::projectAtPathWithPasswordReadOnly(package, QString(), true);
    if (!project)
        return {};
    const QString uuid = project->organizerItemManager()->firstDrawingAsset()->uuid();
    project->close();
    return uuid;
}

// The answers go out through pointers because gtest's ASSERT macros work only in functions that
// return void.
struct Damage {
    const char* name;
    // Damages the package and answers the name the alert must give and the
    // files full access must leave alone (relative to the package).
    std::function<void(const QString& package, QString* named, QString* kept)> apply;
};

// The full access test takes its damage by index, as kDamages[0], so the removed chunk has to stay
// the first row.
const Damage kDamages[] = {
    {"ChunkFileRemoved",
     [](const QString& package, QString* named, QString* kept) {
         const auto store = tavlocore::TXPackageStore::open(package, QString(), true);
         ASSERT_TRUE(store);
         // The filter matches part of a name, so what remains are files in an asset's Chunks
         // folder. For "Library/X.tavloAsset/Chunks/c", the first two sections give
         // "Library/X.tavloAsset" as the part to be left alone: the whole asset and not just the
         // lost chunk.
         const QStringList chunks =
             store->fileNames(QStringLiteral("Library/")).filter(QStringLiteral(".tavloAsset/Chunks/"));
         ASSERT_GE(chunks.size(), 2) << "the idea space is not stored in chunks";
         *named = chunks[chunks.size() / 2];
         *kept = named->section(QLatin1Char('/'), 0, 1);
         // The store's own names are not used as disk paths here; the store is asked where the
         // file really lies.
         ASSERT_TRUE(QFile::remove(store->physicalPathOfFile(*named)));
     }},
    {"ManifestPageDamaged",
     [](const QString& package, QString* named, QString* kept) {
         // The page that lists the idea space's record: the project would
         // seem to hold nothing.
         const QString record = QStringLiteral("Library/%1.tavloAsset/Asset.cbor").arg(firstIdeaSpaceUUID(package));
         // The page is worked out from the record's name, so the damage hits the page that lists
         // this idea space whatever its UUID turned out to be.
         const QString key = tavlocore::manifestPageKey(tavlocore::manifestPageOfName(record));
         const auto store = tavlocore::TXPackageStore::open(package, QString(), true);
         ASSERT_TRUE(store);
         // The dot after the key keeps a key from matching a longer one that begins the same way.
         // Without a match, value(0) is a null string and the assertion below stops the damage
         // before any file is opened.
         const QString page =
             store->manifestPagePaths().filter(QStringLiteral("/Manifest/") + key + QLatin1Char('.')).value(0);
         ASSERT_FALSE(page.isEmpty());
         *named = QStringLiteral("Manifest/") + key + QStringLiteral(".plist");
         *kept = QDir(package).relativeFilePath(page);
         QFile file(page);
         // Truncating keeps the file in its place, so the page is found but its content is cut off
         // in the middle of an element.
         ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
         file.write("<plist>damaged");
     }},
};

} // namespace

TEST_F(NothingLostTest, DamageIsNamedOnceAndAReadOnlyCloseWritesNothing)
{
    launch();
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        const QString package = pathOf(QString::fromLatin1(damage.name) + QStringLiteral(".tavlo"));
        ASSERT_TRUE(makeProjectPackage(package, fillFirstIdeaSpace));
        QString named;
        QString kept;
        damage.apply(package, &named, &kept);
        // Taken after the damage and before the opening, so every difference found later was made
        // by the application.
        const QMap<QString, QByteArray> before = packageContents(package);

        // The responder is shared by all rows, so it is emptied first; otherwise the count of one
        // alert would include those of the row before.
        test::AlertResponder::shared().reset();
        // Queued before the opening because the alert is asked while openProject runs. The second
        // button is Read Only, as the check of the button titles confirms.
        test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
        project::ProjectDocument* document = openProject(package);
        ASSERT_TRUE(document);
        ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
        const platform::AlertRequest& told = test::AlertResponder::shared().alerts().first().request;
        EXPECT_TRUE(told.informativeText.contains(named)) << told.informativeText.toStdString();
        EXPECT_EQ(told.buttonTitles(), (QStringList{QStringLiteral("Full Access"), QStringLiteral("Read Only")}));
        EXPECT_TRUE(document->isReadOnly());
        EXPECT_FALSE(menuItem(QStringLiteral("saveDocument:"))->isEnabled());

        // Closing may delete the document. The QPointer then turns null, so the lookup below does
        // not work with a dangling pointer.
        const QPointer<project::ProjectDocument> opened(document);
        ASSERT_TRUE(choose(QStringLiteral("performClose:")));
        EXPECT_FALSE(projects().contains(opened.data()));
        EXPECT_EQ(test::AlertResponder::shared().alerts().size(), 1) << "the damage was told again";
        // An empty list also rules out added files and folders, not just changed bytes.
        EXPECT_EQ(changedBetween(before, packageContents(package)), QStringList());
    }
}

// Only the missing chunk: where a damaged manifest page lies depends on
// the names hashed into it, and a save that has to write into it fails.
TEST_F(NothingLostTest, DamageGoneOnWithFullAccessIsEditableAndLeavesTheDamagedFiles)
{
    launch();
    const QString package = pathOf(QStringLiteral("Edited.tavlo"));
    ASSERT_TRUE(makeProjectPackage(package, fillFirstIdeaSpace));
    QString named;
    QString kept;
    kDamages[0].apply(package, &named, &kept);
    const QMap<QString, QByteArray> before = packageContents(package);

    // The first button is Full Access.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    project::ProjectDocument* document = openProject(package);
    ASSERT_TRUE(document);
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    EXPECT_FALSE(document->isReadOnly());
    // The value comes first and the key second: "An edit" is stored under "kept" and read back
    // under that key at the end.
    document->project()->setAttributeForKey(QStringLiteral("An edit"), QStringLiteral("kept"));
    EXPECT_TRUE(choose(QStringLiteral("saveDocument:"))) << "File › Save is disabled";
    const QPointer<project::ProjectDocument> opened(document);
    ASSERT_TRUE(choose(QStringLiteral("performClose:")));
    EXPECT_FALSE(projects().contains(opened.data()));

    // A save may change other parts of the package, so only paths that begin with the damaged
    // asset's folder count.
    QStringList damagedChanged;
    for (const QString& path : changedBetween(before, packageContents(package)))
        if (path.startsWith(kept))
            damagedChanged.append(path);
    EXPECT_EQ(damagedChanged, QStringList()) << "the damaged idea space's files were written over";
    // Read afresh from disk, so the edit is shown to have been saved and not merely held in
    // memory.
    auto reopened = tavlocore::TXProject::projectAtPathWithPasswordReadOnly(package, QString(), true);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->attributeForKey(QStringLiteral("kept")).toString(), QStringLiteral("An edit"));
    reopened->close();
}

// When an idea space is read, the chunk that keeps it from loading is
// named with its file and what is wrong with it.
TEST_F(NothingLostTest, DamageInAChunkIsNamedWithItsFileAndReason)
{
    // Here the damage goes through a package transaction instead of straight to the disk, and each
    // row answers the phrases that the reported problem has to contain.
    struct Row {
        const char* name;
        // Changes the stored chunk; answers what its problem must say.
        std::function<QStringList(tavlocore::TXPackageTransaction&, tavlocore::TXPackageStore&, const QString& chunk,
                                  const QString& other)>
            damage;
    };
    const Row rows[] = {
        {"ReplacedByAnotherChunk",
         [](tavlocore::TXPackageTransaction& transaction, tavlocore::TXPackageStore& store, const QString& chunk,
            const QString& other) {
             // The bytes are those of another real chunk, so the content is wrong for this name
             // though it came from the same idea space. The problem names the file from its third
             // section on: "Library/X.tavloAsset/Chunks/c" becomes "Chunks/c". The row for the
             // missing chunk expects the full name.
             EXPECT_TRUE(transaction.writeFile(chunk, *store.readFile(other)));
             return QStringList{QStringLiteral("“") + chunk.section(QLatin1Char('/'), 2) + QStringLiteral("”"),
                                QStringLiteral("it is not the file the idea space was saved with")};
         }},
        {"NoLongerInThePackage",
         [](tavlocore::TXPackageTransaction& transaction, tavlocore::TXPackageStore&, const QString& chunk,
            const QString&) {
             EXPECT_TRUE(transaction.removeFile(chunk));
             return QStringList{QStringLiteral("“") + chunk + QStringLiteral("”"), QStringLiteral("is missing")};
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString package = pathOf(QString::fromLatin1(row.name) + QStringLiteral(".tavlo"));
        ASSERT_TRUE(makeProjectPackage(package, fillFirstIdeaSpace));
        QStringList told;
        {
            // Opened for writing, unlike the stores above. The block ends the transaction and the
            // store before the project is opened from the same package.
            const auto store = tavlocore::TXPackageStore::open(package, QString(), false);
            ASSERT_TRUE(store);
            const QStringList chunks =
                store->fileNames(QStringLiteral("Library/")).filter(QStringLiteral(".tavloAsset/Chunks/"));
            ASSERT_GE(chunks.size(), 2) << "the idea space is not stored in chunks";
            tavlocore::TXPackageTransaction transaction(*store);
            // With at least two chunks the middle one is never the first: two give index 1 against
            // index 0. The replacement therefore always comes from a different file.
            told = row.damage(transaction, *store, chunks[chunks.size() / 2], chunks.first());
            ASSERT_TRUE(transaction.commit());
        }

        auto project = tavlocore::TXProject::projectAtPathWithPasswordReadOnly(package, QString(), true);
        ASSERT_TRUE(project);
        tavlocore::TXOrganizerItemManager* organizer = project->organizerItemManager();
        EXPECT_FALSE(organizer->loadDrawingWithAsset(organizer->firstDrawingAsset())) << "a drawing short of figures";
        // Read after the load attempt, because the problem with a chunk comes up when the drawing
        // is read.
        ASSERT_EQ(project->openingProblems().size(), 1);
        const QString problem = project->openingProblems().first().localizedDescription;
        EXPECT_TRUE(problem.contains(QStringLiteral("\"Ideas\""))) << problem.toStdString();
        for (const QString& part : told)
            EXPECT_TRUE(problem.contains(part)) << problem.toStdString();
        project->close();
    }
}

} // namespace tavlo::journeys
