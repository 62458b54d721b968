// A whole project package, as a file set (see FileSet.h) of the folder that
// holds "Fuzz.tavlo" (and "Fuzz.tavloLibrary" beside it). With an entry named
// "#fix-checksums" the sizes and checksums in the manifest are first made to
// match the files, so that mutations reach the readers behind the checks.
// Oracles: opening read-only changes nothing on disk; a package that opens
// for writing can be saved (unless links are involved), and the save writes
// a project that opens again with every idea space that loaded before;
// nothing beside the package changes.
#include "../support/FileSet.h"
#include "../support/FolderSnapshot.h"
#include "../support/FuzzProcess.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXPackageCrypto.h"
#include "tavlocore/project/TXProject.h"

#include "platform/PropertyList.h"
#include "platform/UndoManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>

namespace {

using namespace tavlocore;
using tavlo::fuzz::FileSetEntry;
using tavlo::fuzz::fuzzCheck;

const QString kPackage = QStringLiteral("Fuzz.tavlo");
const QString kExternalLibrary = QStringLiteral("Fuzz.tavloLibrary");
const QString kFixChecksums = QStringLiteral("#fix-checksums");
// A folder beside the package that nothing may touch.
const QString kOutside = QStringLiteral("Outside");

void fixChecksums(std::vector<FileSetEntry>& entries)
{
    QHash<QString, const FileSetEntry*> byPath;
    for (const FileSetEntry& entry : entries)
        byPath.insert(entry.path, &entry);
    FileSetEntry* manifestEntry = nullptr;
    for (FileSetEntry& entry : entries) {
        if (entry.path == kPackage + QStringLiteral("/Manifest.plist"))
            manifestEntry = &entry;
    }
    if (!manifestEntry)
        return;
    QVariantMap manifest = platform::propertyListFromData(manifestEntry->data).toMap();
    const bool external = manifest.value(QStringLiteral("ExternalLibrary")).toBool();
    const auto fixRecord = [&byPath](QVariant& value, const QString& physical) {
        const FileSetEntry* file = byPath.value(physical);
        if (!file)
            return;
        QVariantMap record = value.toMap();
        record.insert(QStringLiteral("Size"), qint64(file->data.size()));
        record.insert(QStringLiteral("Checksum"), packagecrypto::checksum(file->data));
        value = record;
    };
    const auto fixFiles = [&](QVariantMap& files) {
        for (auto it = files.begin(); it != files.end(); ++it) {
            const QString path = it.value().toMap().value(QStringLiteral("Path")).toString();
            const QString library = QStringLiteral("Library/");
            fixRecord(it.value(), external && path.startsWith(library)
                                      ? kExternalLibrary + QLatin1Char('/') + path.mid(library.size())
                                      : kPackage + QLatin1Char('/') + path);
        }
    };
    // A paged table: each page's entries first, then the page's own record.
    QVariantMap pages = manifest.value(QStringLiteral("Pages")).toMap();
    for (auto it = pages.begin(); it != pages.end(); ++it) {
        const QString physical = kPackage + QLatin1Char('/') + it.value().toMap().value(QStringLiteral("Path")).toString();
        for (FileSetEntry& entry : entries) {
            if (entry.path != physical)
                continue;
            QVariantMap page = platform::propertyListFromData(entry.data).toMap();
            QVariantMap pageFiles = page.value(QStringLiteral("Files")).toMap();
            fixFiles(pageFiles);
            page.insert(QStringLiteral("Files"), pageFiles);
            const QByteArray fixed = platform::dataFromPropertyList(page);
            if (!fixed.isEmpty())
                entry.data = fixed;
        }
        fixRecord(it.value(), physical);
    }
    if (!pages.isEmpty())
        manifest.insert(QStringLiteral("Pages"), pages);
    QVariantMap files = manifest.value(QStringLiteral("Files")).toMap();
    fixFiles(files);
    manifest.insert(QStringLiteral("Files"), files);
    const QByteArray fixed = platform::dataFromPropertyList(manifest);
    if (!fixed.isEmpty())
        manifestEntry->data = fixed;
}

// Loads every idea space; answers the UUIDs of those whose drawing loaded.
QSet<QString> loadIdeaSpaces(TXProject& project, bool change)
{
    QSet<QString> loaded;
    for (const TXAssetPointer& asset : project.assetLibrary()->assets()) {
        if (!asset->isTypeOfOrganizerIdeaSpace())
            continue;
        const std::shared_ptr<TXBaseDrawing> drawing = project.organizerItemManager()->loadDrawingWithAsset(asset);
        if (!drawing)
            continue;
        loaded.insert(asset->uuid());
        if (change) {
            // A change and its reverse: the drawing is saved as the model holds it.
            const quint32 restrictions = drawing->restrictions();
            drawing->setRestrictions(restrictions ^ 1);
            drawing->setRestrictions(restrictions);
        }
    }
    return loaded;
}

std::shared_ptr<TXProject> open(const QString& path, bool readOnly)
{
    TXError error;
    return TXProject::projectAtPathWithPasswordReadOnly(path, {}, readOnly, &error);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavlo::fuzz::prepareFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<FileSetEntry> entries = tavlo::fuzz::readFileSet(tavlo::fuzz::fuzzInput(data, size));
    const bool fix = std::any_of(entries.begin(), entries.end(), [](const FileSetEntry& e) { return e.path == kFixChecksums; });
    if (fix)
        fixChecksums(entries);

    QTemporaryDir folder;
    QDir(folder.path()).mkdir(kOutside);
    QFile sentinel(folder.filePath(kOutside + QStringLiteral("/Sentinel.txt")));
    if (sentinel.open(QIODevice::WriteOnly))
        sentinel.write("Nothing may change this file.\n");
    sentinel.close();
    tavlo::fuzz::materializeFileSet(entries, folder.path());
    const bool hasLinks = std::any_of(entries.begin(), entries.end(), [](const FileSetEntry& e) {
        return e.path.startsWith(QLatin1String(tavlo::fuzz::kFileSetLinkPrefix));
    });
    const QString path = folder.filePath(kPackage);

    const tavlo::fuzz::FolderSnapshot before = tavlo::fuzz::snapshotOfFolder(folder.path());
    if (const std::shared_ptr<TXProject> project = open(path, true)) {
        loadIdeaSpaces(*project, false);
        project->close();
    }
    fuzzCheck(tavlo::fuzz::snapshotOfFolder(folder.path()) == before, "opening a package read-only changes files");

    const tavlo::fuzz::FolderSnapshot outside = tavlo::fuzz::snapshotOfFolder(folder.filePath(kOutside));
    QSet<QString> loaded;
    bool saved = false;
    if (const std::shared_ptr<TXProject> project = open(path, false)) {
        project->undoManager()->disableUndoRegistration();
        loaded = loadIdeaSpaces(*project, true);
        project->setAttributeForKey(QStringLiteral("changed"), QStringLiteral("Fuzz"));
        project->setAttributeForKey(QVariant(), QStringLiteral("Fuzz"));
        project->undoManager()->enableUndoRegistration();
        TXError error;
        saved = project->saveOnSuccessClearEdits(true, &error);
        project->close();
        // Links may make places a save must refuse to write through.
        fuzzCheck(saved || hasLinks, "a package that opens for writing cannot be saved");
    }
    // A package (or library) that is itself a link may lie anywhere.
    const bool linked = QFileInfo(path).isSymLink() || QFileInfo(folder.filePath(kExternalLibrary)).isSymLink();
    fuzzCheck(linked || tavlo::fuzz::snapshotOfFolder(folder.filePath(kOutside)) == outside,
              "opening and saving a package changes files beside it");
    if (saved) {
        const std::shared_ptr<TXProject> reopened = open(path, true);
        fuzzCheck(reopened != nullptr, "a saved project cannot be opened again");
        const QSet<QString> loadedAgain = loadIdeaSpaces(*reopened, false);
        fuzzCheck(loadedAgain.contains(loaded), "an idea space that loaded before a save cannot be loaded after it");
        reopened->close();
    }
    tavlo::fuzz::finishFuzzInput();
    return 0;
}
