// A collection's synced copies come from the link index: idea spaces in
// memory answer from their figures, the others from what was saved with
// them, and only idea spaces holding copies are read.
#include "TXManagerTestSupport.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/links/TXLinkIndex.h"

#include "platform/Log.h"

#include <QCborArray>
#include <QDir>
#include <QFile>

using namespace tavlocore;
using namespace projecttest;
using namespace managertest;

namespace {

// "Ideas" holds the source list and one copy; "Copies" two more copies and
// a plain list; "Plain" a copy of another collection and nothing else.
struct CopiedProject {
    // Each case its own package, gone at the end.
    explicit CopiedProject(const QString& name) : saved(name)
    {
        // The order matters: the lists need a drawing to go into, the copies need the source's
        // UUID, and the save at the end writes the files that the tests later reopen, replace or
        // remove.
        TXProject& p = *saved.project;
        auto source = addList(*saved.drawing);
        sourceUUID = source->uuid();
        // A second list that serves only as the source of the copy in "Plain". That idea space
        // therefore holds a synced copy, but none that a question about sourceUUID may return.
        auto elsewhere = addList(*saved.drawing);
        copyHere = addCopy(*saved.drawing, sourceUUID);
        auto copies = addIdeaSpace(QStringLiteral("Copies"), &copiesUUID);
        copyThere = addCopy(*copies, sourceUUID);
        secondCopyThere = addCopy(*copies, sourceUUID);
        addList(*copies);
        auto plain = addIdeaSpace(QStringLiteral("Plain"), &plainUUID);
        addCopy(*plain, elsewhere->uuid());
        // The tests that close and reopen the project see only what this save wrote, the link
        // index in Links.cbor included.
        EXPECT_TRUE(p.saveOnSuccessClearEdits(true));
        // Lets go of the fixture's own references to the two added idea spaces, but only after
        // they are saved. The main drawing stays held through saved.drawing.
        drawings.clear();
    }

    // Hands the new drawing's asset UUID back through the pointer and keeps the drawing in the
    // vector, so that it stays alive until the constructor has saved it.
    std::shared_ptr<TXBaseDrawing> addIdeaSpace(const QString& title, QString* uuid)
    {
        auto drawing = saved.project->organizerItemManager()->createDrawingWithTitleParentAtIndex(title, nullptr, -1);
        *uuid = drawing->assetUUID();
        drawings.push_back(drawing);
        return drawing;
    }

    static std::shared_ptr<TXCollectionFigure> addList(TXBaseDrawing& drawing)
    {
        auto list = TXCollectionFigure::create(QString(), TXListLayout::collectionLayout());
        drawing.topLayer()->addFigure(list);
        return list;
    }

    // A copy starts as an ordinary list and becomes a synced one by naming its source. The link is
    // a UUID only, so the source can lie in another idea space, as it does for the two in
    // "Copies".
    static QString addCopy(TXBaseDrawing& drawing, const QString& source)
    {
        auto copy = addList(drawing);
        copy->setSyncedCopySourceCollectionUUID(source);
        return copy->uuid();
    }

    // A test may have closed the project already; close() resets the pointer, which is how this
    // tells. The package is removed both as a folder and as a single file, and the call that does
    // not fit what is on disk does nothing.
    ~CopiedProject()
    {
        if (saved.project)
            close();
        QDir(saved.path).removeRecursively();
        QFile::remove(saved.path);
    }

    // Drops the figures and the drawing before the project that owns their idea space is closed.
    // It goes through saved.project, so it must run once only. The path and the UUIDs remain
    // usable afterwards.
    void close()
    {
        saved.drawing.reset();
        saved.shape.reset();
        saved.text.reset();
        saved.project->close();
        saved.project.reset();
    }

    SavedProject saved;
    std::vector<std::shared_ptr<TXBaseDrawing>> drawings;
    // Kept as strings rather than figures, so that they can still be compared after the project is
    // closed and opened again.
    QString sourceUUID, copiesUUID, plainUUID;
    QString copyHere, copyThere, secondCopyThere;
};

// Sorting makes the comparison independent of the order in which idea spaces are visited. Nothing
// is merged, so a copy returned twice would still fail the test.
QStringList uuidsOf(const std::vector<std::shared_ptr<TXCollectionFigure>>& figures)
{
    QStringList uuids;
    for (const auto& figure : figures)
        uuids.append(figure->uuid());
    uuids.sort();
    return uuids;
}

// Takes the list by value and sorts that, so an expected list can be written inline and match the
// order uuidsOf gives.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// The path is relative to the package, as writeStoredFile expects it.
QString drawingFile(const QString& assetUUID)
{
    return QStringLiteral("Library/%1.tavloAsset/Drawing.cbor").arg(assetUUID);
}

// The index file as an older version wrote it: links only, no copies.
QByteArray withoutRecordedCopies(const QByteArray& bytes)
{
    // Each entry of "ideaSpaces" is an array whose third element records the synced copies;
    // keeping elements 0 and 1 drops just that. The CBOR maps are values, so the changed array has
    // to be put back into the body, and the body into the header.
    QCborValue top = QCborValue::fromCbor(bytes);
    const bool tagged = top.isTag();
    QCborMap header = (tagged ? top.taggedValue() : top).toMap();
    QCborMap body = header.value(QLatin1String("links")).toMap();
    QCborArray ideaSpaces;
    for (const QCborValue& pair : body.value(QLatin1String("ideaSpaces")).toArray())
        ideaSpaces.append(QCborArray{pair.toArray().at(0), pair.toArray().at(1)});
    body.insert(QLatin1String("ideaSpaces"), ideaSpaces);
    header.insert(QLatin1String("links"), body);
    // A tag found around the header is put back, so that the result differs from the input in the
    // copy records alone.
    return (tagged ? QCborValue(top.tag(), header) : QCborValue(header)).toCbor();
}

TEST(TXSyncedCopyIndex, CopiesInIdeaSpacesNotLoadedAreFoundAndOnlyTheirIdeaSpacesRead)
{
    CopiedProject copied(QStringLiteral("CopiesNotLoaded"));
    const QString path = copied.saved.path;
    // Closed before a stored file is replaced, so that the project opened next starts from the
    // changed package with no drawing left over in memory.
    copied.close();
    // Reading an idea space without copies of the source would report it damaged.
    writeStoredFile(path, drawingFile(copied.plainUUID), QByteArrayLiteral("not an idea space"));

    auto project = reopen(path);
    ASSERT_TRUE(project);
    // One copy lies in "Ideas" and two in "Copies", so three are expected from two idea spaces.
    const auto copies = project->syncedCopyCollectionsForSourceCollectionUUID(copied.sourceUUID);
    EXPECT_EQ(uuidsOf(copies), sorted({copied.copyHere, copied.copyThere, copied.secondCopyThere}));
    EXPECT_TRUE(project->openingProblems().isEmpty()) << "the idea space without copies was not read";
    for (const auto& copy : copies)
        EXPECT_TRUE(copy->isSyncedCopyDynamicCollection());
    // A copy is not a source itself, so its UUID finds nothing. Nor does a null UUID, although the
    // project also holds plain lists.
    EXPECT_TRUE(project->syncedCopyCollectionsForSourceCollectionUUID(copied.copyThere).empty());
    EXPECT_TRUE(project->syncedCopyCollectionsForSourceCollectionUUID(QString()).empty());
    project->close();
}

TEST(TXSyncedCopyIndex, ARemovedOrDisconnectedCopyIsDropped)
{
    CopiedProject copied(QStringLiteral("RemovedCopy"));
    TXProject& project = *copied.saved.project;
    // Loading "Copies" makes the index answer from its figures instead of from its saved record,
    // which still lists both copies.
    auto copies = project.organizerItemManager()->loadDrawingWithAsset(
        project.assetLibrary()->assetWithUUID(copied.copiesUUID));
    ASSERT_TRUE(copies);
    // Loaded: the figures as they are now, saved or not.
    auto removed = copies->findFigureWithUUID(copied.copyThere);
    ASSERT_TRUE(removed);
    removed->layer()->removeFigure(removed);
    // Releases the test's own reference, so that it does not keep the removed figure alive.
    removed.reset();
    auto disconnected = std::dynamic_pointer_cast<TXCollectionFigure>(copied.saved.drawing->findFigureWithUUID(copied.copyHere));
    ASSERT_TRUE(disconnected);
    disconnected->disconnectSyncedCopyDynamicCollection();
    disconnected.reset();
    // Of the three copies one was removed and one disconnected, which leaves one. Nothing has been
    // saved since, so the saved records alone would still give three.
    EXPECT_EQ(uuidsOf(project.syncedCopyCollectionsForSourceCollectionUUID(copied.sourceUUID)),
              QStringList{copied.secondCopyThere});

    // Saved and opened again, nothing loaded: the index says the same.
    ASSERT_TRUE(project.saveOnSuccessClearEdits(true));
    // The drawing must be let go here, since close() drops only the references the fixture holds.
    copies.reset();
    const QString path = copied.saved.path;
    copied.close();
    auto reopened = reopen(path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(uuidsOf(reopened->syncedCopyCollectionsForSourceCollectionUUID(copied.sourceUUID)),
              QStringList{copied.secondCopyThere});
    reopened->close();
}

TEST(TXSyncedCopyIndex, AnIndexWithoutRecordedCopiesStillReadsAndIsFilledOnce)
{
    CopiedProject copied(QStringLiteral("OldIndex"));
    const QString path = copied.saved.path;
    copied.close();
    const std::optional<QByteArray> index = readStoredFile(path, QStringLiteral("Links.cbor"));
    ASSERT_TRUE(index);
    writeStoredFile(path, QStringLiteral("Links.cbor"), withoutRecordedCopies(*index));

    auto project = reopen(path);
    ASSERT_TRUE(project);
    EXPECT_TRUE(project->openingProblems().isEmpty());
    // An entry without a third element still counts as indexed for links. Whether copies were
    // recorded is a separate question, and here the answer is no.
    EXPECT_TRUE(project->linkIndex()->hasIndexedIdeaSpace(copied.copiesUUID)) << "the links still read";
    EXPECT_FALSE(project->linkIndex()->hasRecordedSyncedCopiesOfIdeaSpace(copied.copiesUUID));
    EXPECT_EQ(uuidsOf(project->syncedCopyCollectionsForSourceCollectionUUID(copied.sourceUUID)),
              sorted({copied.copyHere, copied.copyThere, copied.secondCopyThere}));
    // The question above filled both records. "Plain" has to be read once as well, since without a
    // record nothing tells that it holds no copy of this source.
    for (const QString& ideaSpace : {copied.copiesUUID, copied.plainUUID})
        EXPECT_TRUE(project->linkIndex()->hasRecordedSyncedCopiesOfIdeaSpace(ideaSpace));
    EXPECT_FALSE(project->isEdited()) << "indexing is no edit";
    // Saved although the project is not edited: this carries the filled records into Links.cbor,
    // and the second half of the test relies on finding them there.
    ASSERT_TRUE(project->saveOnSuccessClearEdits(true));
    project->close();

    // Filled: the idea space without copies is not read again.
    writeStoredFile(path, drawingFile(copied.plainUUID), QByteArrayLiteral("not an idea space"));
    project = reopen(path);
    ASSERT_TRUE(project);
    EXPECT_EQ(uuidsOf(project->syncedCopyCollectionsForSourceCollectionUUID(copied.sourceUUID)),
              sorted({copied.copyHere, copied.copyThere, copied.secondCopyThere}));
    EXPECT_TRUE(project->openingProblems().isEmpty());
    project->close();
}

TEST(TXSyncedCopyIndex, DamagedCopyRecordsIndexTheIdeaSpaceAgain)
{
    CopiedProject copied(QStringLiteral("DamagedCopies"));
    const QString path = copied.saved.path;
    copied.close();
    const std::optional<QByteArray> index = readStoredFile(path, QStringLiteral("Links.cbor"));
    ASSERT_TRUE(index);
    QCborValue top = QCborValue::fromCbor(*index);
    QCborMap header = top.taggedValue().toMap();
    QCborMap body = header.value(QLatin1String("links")).toMap();
    QCborArray ideaSpaces;
    for (const QCborValue& pair : body.value(QLatin1String("ideaSpaces")).toArray()) {
        const QCborArray entry = pair.toArray();
        const bool damaged = entry.at(0).toString() == copied.copiesUUID;
        // Only the entry of "Copies" gets a third element that is no valid record; its links are
        // left as they were, and the other entries pass through unchanged.
        ideaSpaces.append(damaged ? QCborArray{entry.at(0), entry.at(1), QCborArray{42}} : entry);
    }
    body.insert(QLatin1String("ideaSpaces"), ideaSpaces);
    header.insert(QLatin1String("links"), body);
    writeStoredFile(path, QStringLiteral("Links.cbor"), QCborValue(top.tag(), header).toCbor());

    auto project = reopen(path);
    ASSERT_TRUE(project);
    // A bad copy record discards the whole entry, its links too, but for that idea space alone.
    // The question below then has to read "Copies" again to find its two copies.
    EXPECT_FALSE(project->linkIndex()->hasIndexedIdeaSpace(copied.copiesUUID));
    EXPECT_TRUE(project->linkIndex()->hasIndexedIdeaSpace(copied.plainUUID));
    EXPECT_EQ(uuidsOf(project->syncedCopyCollectionsForSourceCollectionUUID(copied.sourceUUID)),
              sorted({copied.copyHere, copied.copyThere, copied.secondCopyThere}));
    project->close();
}

TEST(TXSyncedCopyIndex, AnIdeaSpaceThatDoesNotReadIsNotTriedAgainForCopies)
{
    CopiedProject copied(QStringLiteral("UnreadableCopies"));
    const QString path = copied.saved.path;
    copied.close();
    // With no index to start from, each idea space must be read to learn its copies, so the
    // damaged one is certain to be tried.
    removeStoredFile(path, QStringLiteral("Links.cbor"));
    writeStoredFile(path, drawingFile(copied.plainUUID), QByteArrayLiteral("not an idea space"));

    auto project = reopen(path);
    ASSERT_TRUE(project);
    int reads = 0;
    // Counts log lines that name the damaged idea space, as the sign that it was read. The sink
    // refers to locals of this test, so it must be taken out before they go, and no ASSERT may
    // leave the test in between.
    platform::setLogSink([&](const QString& line) {
        if (line.contains(copied.plainUUID))
            ++reads;
    });
    // Asked at every selection: the damaged idea space is read once.
    const QStringList all = sorted({copied.copyHere, copied.copyThere, copied.secondCopyThere});
    EXPECT_EQ(uuidsOf(project->syncedCopyCollectionsForSourceCollectionUUID(copied.sourceUUID)), all);
    // One failed read may log several lines, so the later questions are compared with this count
    // and not with 1.
    const int once = reads;
    EXPECT_GE(once, 1);
    for (int question = 0; question < 2; ++question)
        EXPECT_EQ(uuidsOf(project->syncedCopyCollectionsForSourceCollectionUUID(copied.sourceUUID)), all);
    EXPECT_EQ(reads, once);
    // Backlinks still try it, as before.
    project->jumpTargetsToUUID(copied.sourceUUID);
    platform::setLogSink(nullptr);
    // The failed read is remembered for copies only; asking for jump targets reads the idea space
    // again and so logs more lines.
    EXPECT_GT(reads, once);
    project->close();
}

} // namespace
