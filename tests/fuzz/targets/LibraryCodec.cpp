// The asset library as a project stores it: asset records and the outline.
// The input is a file set (see FileSet.h): "Outline.cbor" is the outline,
// every other entry a record under the name of the folder it lay in.
// Oracles: a decoded record encodes to bytes that decode and encode to the
// same bytes; a library decoded from the files and given its outline (as
// the project does) writes files that decode to a library writing the same
// files.
#include "../support/FileSet.h"
#include "../support/FuzzProcess.h"

#include "tavlocore/LibraryTestSupport.h"

#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXLibraryCodec.h"

#include <QMap>

namespace {

using namespace tavlocore;

constexpr char kOutlineName[] = "Outline.cbor";

struct LibraryFiles {
    QList<TXLibraryCodec::StoredRecord> records;
    QByteArray outline;
};

// The files of a library, records by UUID, as a save would write them.
QMap<QString, QByteArray> encodedRecords(const TXAssetLibrary& library)
{
    QMap<QString, QByteArray> records;
    for (const TXAssetPointer& asset : library.assets())
        records.insert(asset->uuid(), TXLibraryCodec::encodeAsset(asset->record()));
    return records;
}

// A library loaded as a project loads one.
std::shared_ptr<TXAssetLibrary> loadLibrary(const LibraryFiles& files, librarytest::Project& holder)
{
    holder.library = TXAssetLibrary::create(holder.context);
    TXLibraryCodec::decodeLibrary(*holder.library, files.records, files.outline);
    holder.manager = TXOrganizerItemManager::create(holder.library, holder.storage);
    holder.manager->prepareOutline();
    return holder.library;
}

// In the order the assets entered the library, which is the order the
// outline lists parents in; a reload in that order keeps it.
LibraryFiles filesOf(const TXAssetLibrary& library)
{
    LibraryFiles files;
    for (const TXAssetPointer& asset : library.assets())
        files.records.append({asset->uuid(), TXLibraryCodec::encodeAsset(asset->record())});
    files.outline = TXLibraryCodec::encodeOutline(library);
    return files;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavlo::fuzz::prepareFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using tavlo::fuzz::fuzzCheck;
    LibraryFiles files;
    for (const tavlo::fuzz::FileSetEntry& entry : tavlo::fuzz::readFileSet(tavlo::fuzz::fuzzInput(data, size))) {
        if (entry.path == QLatin1String(kOutlineName))
            files.outline = entry.data;
        else
            files.records.append({entry.path, entry.data});
    }

    for (const TXLibraryCodec::StoredRecord& stored : files.records) {
        const std::optional<TXAssetRecord> record = TXLibraryCodec::decodeAsset(stored.data);
        if (!record)
            continue;
        const QByteArray first = TXLibraryCodec::encodeAsset(*record);
        const std::optional<TXAssetRecord> again = TXLibraryCodec::decodeAsset(first);
        fuzzCheck(again.has_value(), "the record written from a decoded record cannot be decoded");
        fuzzCheck(TXLibraryCodec::encodeAsset(*again) == first, "the record changes in a second round trip");
    }
    TXLibraryCodec::decodeOutline(files.outline);

    librarytest::Project loaded;
    const LibraryFiles first = filesOf(*loadLibrary(files, loaded));
    librarytest::Project reloaded;
    const std::shared_ptr<TXAssetLibrary> again = loadLibrary(first, reloaded);
    fuzzCheck(again->count() == loaded.library->count(), "the library written from a loaded library loses assets");
    const LibraryFiles second = filesOf(*again);
    fuzzCheck(second.outline == first.outline, "the outline changes in a second round trip");
    fuzzCheck(encodedRecords(*again) == encodedRecords(*loaded.library), "a record changes in a second round trip");
    tavlo::fuzz::finishFuzzInput();
    return 0;
}
