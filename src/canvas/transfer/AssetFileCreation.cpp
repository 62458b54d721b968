#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/ImageFileReading.h"
#include "canvas/transfer/SelectionExport.h"

#include "hvcore/PathHelpers.h"

#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"

#include "platform/FileSystem.h"
#include "platform/TemporaryFolder.h"
#include "platform/UserDefaults.h"

#include <QFileInfo>
#include <QImageWriter>

namespace canvas {

using namespace tavlocore;

namespace {

// A HEIC photo as a JPEG in a folder of its own, when the user asked for
// that; empty when it is no HEIC file, the setting is off or it cannot be
// converted (the photo then comes in as it is).
QString convertedHEICFile(const QString& path)
{
    const QFileInfo info(path);
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    if (info.suffix().toLower() != QLatin1String("heic")
        || !defaults.boolForKeyWithDefault(QStringLiteral("Convert HEIC to JPG"), false))
        return {};
    const QImage image = readImageFile(path);
    if (image.isNull())
        return {};
    const QString folder = platform::TemporaryFolder::createUniqueFolder(QStringLiteral("TavloXXXXXX"));
    if (folder.isEmpty())
        return {};
    const QString extension = jpegExportExtension();
    const QString converted = folder + QLatin1Char('/') + hvcore::fileNameOnly(path) + QLatin1Char('.')
                              + (extension.isEmpty() ? QStringLiteral("jpeg") : extension);
    QImageWriter writer(converted, "jpeg");
    const float compression =
        float(defaults.doubleForKeyWithDefault(QStringLiteral("Convert HEIC to JPG Compression"), 0.7));
    writer.setQuality(qBound(0, int(compression * 100.0f), 100));
    return writer.write(image) ? converted : QString();
}

} // namespace

TXAssetList IdeaSpaceView::createAssetsFromFilesFileTransferOperation(const QStringList& paths, int operation)
{
    const auto owner = project();
    const auto library = owner ? owner->assetLibrary() : nullptr;
    TXAssetList assets;
    if (!library || isReadOnly())
        return assets;
    for (const QString& path : paths) {
        // Only regular files: a pipe or a device would stall the canvas.
        if (!QFileInfo(path).isFile())
            continue;
        const QString converted = convertedHEICFile(path);
        // An alias to the converted photo would point into a temporary
        // folder, so that one is copied in.
        const int transfer = !converted.isEmpty() && operation == kTXFileTransferOperationAlias
                                 ? kTXFileTransferOperationCopy
                                 : operation;
        if (auto asset = library->addAssetFromPathFileTransferOperation(converted.isEmpty() ? path : converted,
                                                                        transfer))
            assets.append(std::move(asset));
        // A copy is staged at once; a moved photo leaves with the next save.
        if (!converted.isEmpty() && transfer == kTXFileTransferOperationCopy)
            platform::FileSystem::removeItem(QFileInfo(converted).absolutePath());
    }
    return assets;
}

} // namespace canvas
