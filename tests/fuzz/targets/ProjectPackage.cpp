// Copies between projects (project packages), read and imported into a
// project as figures and as organizer items. Oracles: a read package
// encodes to bytes that read and encode to the same bytes (but for the
// identifier of the layer that wraps the loose figures, new in every
// encode); a project holding what was imported saves, and its idea spaces
// load again.
#include "../support/FuzzProcess.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/package/TXProjectPackage.h"
#include "tavlocore/project/TXProject.h"

#include "platform/UndoManager.h"

#include <QCborMap>
#include <QCborValue>
#include <QTemporaryDir>

namespace {

using namespace tavlocore;
using tavlo::fuzz::fuzzCheck;

// An input that decodes as a package takes two ways: roundTrip compares encodings in memory, and
// importIntoProject puts the contents into a project on disk, saves it and opens it again. Both
// run only after the input has decoded once, so bytes refused later on count as a failure.
// Comparisons go through this function, which blanks the wrapping layer's identifier, since that
// is new in every encode.
QByteArray withWrapperLayerUUIDMasked(const QByteArray& package)
{
    // Bytes without a CBOR tag give an empty map here, hence no drawing, and the package comes
    // back unchanged.
    const QCborMap envelope = QCborValue::fromCbor(package).taggedValue().toMap();
    TXError error;
    const auto drawing = TXDrawingCodec::decodeDrawing(envelope.value(QLatin1String("figures")).toByteArray(), &error);
    if (!drawing || drawing->layers().empty())
        return package;
    // Dashes of the same length as the identifier keep the package's size and its CBOR length
    // fields, so any other difference still shows.
    QByteArray masked = package;
    const QByteArray uuid = drawing->layers().front()->identifier().toUtf8();
    return masked.replace(uuid, QByteArray(uuid.size(), '-'));
}

void roundTrip(const TXProjectPackageContents& contents)
{
    TXError error;
    const QByteArray first = TXProjectPackage::encodeContents(contents);
    const auto again = TXProjectPackage::decodeContents(first, &error);
    fuzzCheck(again.has_value(), "the package written from a read package cannot be read");
    // The input itself is not compared: the same contents may be encoded in more than one way, so
    // only the program's own encodings are held against each other.
    fuzzCheck(withWrapperLayerUUIDMasked(TXProjectPackage::encodeContents(*again)) == withWrapperLayerUUIDMasked(first),
              "the package changes in a second round trip");
}

void importIntoProject(const QByteArray& input)
{
    // Declared outside the block below, as its destructor deletes the folder that the second
    // opening still needs.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Import.tavlo"));
    QStringList ideaSpaces;
    {
        TXError error;
        const std::shared_ptr<TXProject> project = TXProject::projectAtPathWithPassword(path, {}, &error);
        fuzzCheck(project != nullptr, "a new project cannot be made");
        // The import gets one undo group, opened and closed by hand below.
        project->undoManager()->setGroupsByEvent(false);
        const auto drawing =
            project->organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Ideas"), nullptr, -1);
        ideaSpaces.append(drawing->assetUUID());
        const auto figures = TXProjectPackage::packageForProjectFromData(project, input, &error);
        fuzzCheck(figures != nullptr, "a package read once cannot be read again");
        project->undoManager()->beginUndoGrouping();
        // A refused import adds no figures and is no failure; the undo group is closed either way.
        if (figures->import(&error))
            drawing->topLayer()->addFigures(figures->figures());
        project->undoManager()->endUndoGrouping();
        const auto items = TXProjectPackage::packageForProjectFromData(project, input, &error);
        if (items->importOrganizerItemsUnderParentAssetAtIndex(nullptr, -1, &error)) {
            for (const TXAssetPointer& asset : items->importedAssets()) {
                if (asset->isTypeOfOrganizerIdeaSpace())
                    ideaSpaces.append(asset->uuid());
            }
        }
        // The result is kept so that the project is closed whether or not the save worked. Only a
        // saved project is opened again.
        const bool saved = project->saveOnSuccessClearEdits(true, &error);
        project->close();
        if (!saved)
            return;
    }
    TXError error;
    const std::shared_ptr<TXProject> reopened = TXProject::projectAtPathWithPasswordReadOnly(path, {}, true, &error);
    fuzzCheck(reopened != nullptr, "a project saved after an import cannot be opened");
    for (const QString& uuid : ideaSpaces) {
        const TXAssetPointer asset = reopened->assetLibrary()->assetWithUUID(uuid);
        // The asset is tested first, so a missing one fails the check and is never passed on to be
        // loaded.
        fuzzCheck(asset && reopened->organizerItemManager()->loadDrawingWithAsset(asset),
                  "an idea space saved after an import cannot be loaded");
    }
    reopened->close();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavlo::fuzz::prepareFuzzProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input = tavlo::fuzz::fuzzInput(data, size);
    TXError error;
    if (const auto contents = TXProjectPackage::decodeContents(input, &error)) {
        roundTrip(*contents);
        importIntoProject(input);
    }
    // Reached for refused inputs too.
    tavlo::fuzz::finishFuzzInput();
    return 0;
}
