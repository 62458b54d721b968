/*
 * Exports idea spaces as image or PDF files in small scheduled steps, so that the event loop runs
 * between two idea spaces. Each call of export_ does one step of a state machine: state 0 compares
 * the options with the manifest, state 1 handles one asset per call, and state 2 saves the
 * manifest and ends the activity. For an asset that needs writing, the drawing is loaded, rendered
 * through one shared view, encoded in the chosen type, written, and only then recorded in the
 * manifest. Those records let a later export skip idea spaces that have not changed since.
 */
#include "output/ImageProjectExporter.h"

#include "output/IdeaSpaceExportView.h"

#include "controls/ProgressController.h"
#include "hvcore/PathHelpers.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "project/ProjectDocument.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/render/TXFigurePictures.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QScreen>

#include <cmath>

namespace output {

namespace {

// One value for every image export: only one runs at a time.
qint64 s_lastStepSeconds = 0;

// Settings read back from a manifest carry their numbers in the property
// list's types: compared by value, not by type.
bool sameSettings(const QVariantMap& a, const QVariantMap& b)
{
    // QMap keeps its keys sorted, so the two lists can be compared directly.
    if (a.keys() != b.keys())
        return false;
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        const QVariant& other = b.value(it.key());
        if (it->typeId() == QMetaType::Bool || other.typeId() == QMetaType::Bool) {
            if (it->typeId() != other.typeId() || it->toBool() != other.toBool())
                return false;
        } else if (it->typeId() == QMetaType::QString || other.typeId() == QMetaType::QString) {
            if (it->toString() != other.toString())
                return false;
        } else if (it->toDouble() != other.toDouble()) {
            return false;
        }
    }
    return true;
}

// An empty result means the encoding failed, which is logged here; the caller then writes no file.
// A negative quality leaves the format's default in force.
QByteArray encodedImage(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0)
        writer.setQuality(quality);
    if (!writer.write(image)) {
        platform::logLine(QStringLiteral("Export"), QStringLiteral("Cannot encode %1: %2")
                                                        .arg(QString::fromLatin1(format), writer.errorString()));
        return {};
    }
    return bytes;
}

} // namespace

ImageProjectExporter::ImageProjectExporter(project::ProjectDocument* document, QObject* parent)
    : ProjectExporter(document, parent), m_ideaSpaceView(std::make_unique<IdeaSpaceExportView>())
{
    setShouldUseOrderedPrefix(true);
    m_accessoryController = createAccessoryController();
}

// Defined here, where IdeaSpaceExportView is a complete type; the header only declares it, and the
// unique_ptr needs the full class to delete it.
ImageProjectExporter::~ImageProjectExporter() = default;

std::unique_ptr<ExportAccessoryController> ImageProjectExporter::createAccessoryController()
{
    return std::make_unique<ExportAccessoryController>();
}

// Destroys the controller held before. The flag telling that the accessory view is loaded stays as
// it is, so a replacement belongs before the first call of accessoryView(), or its view is never
// loaded there.
void ImageProjectExporter::setAccessoryController(std::unique_ptr<ExportAccessoryController> controller)
{
    m_accessoryController = std::move(controller);
}

QWidget* ImageProjectExporter::accessoryView()
{
    if (!accessoryNIBLoaded()) {
        m_accessoryController->loadAccessoryView();
        setAccessoryNIBLoaded(true);
    }
    return m_accessoryController->accessoryView();
}

QString ImageProjectExporter::defaultFilename() const
{
    // Only a single idea space has a file name to suggest; several go into a folder under names of
    // their own.
    if (exportedAssets().size() != 1)
        return {};
    return uniqueFilenameForAssetInFolderWithExtension(
        exportedAssets().first(), QString(), QString());
}

QString ImageProjectExporter::defaultFileExtension() const
{
    if (exportedAssets().size() != 1)
        return {};
    return ExportAccessoryController::extensionForImageType(m_accessoryController->imageType(), true);
}

QString ImageProjectExporter::imageFileExtension() const
{
    return ExportAccessoryController::extensionForImageType(m_accessoryController->imageType());
}

void ImageProjectExporter::configureProgressController()
{
    controls::ProgressController* progress = progressController();
    if (!progress)
        return;
    progress->setTitle(platform::localizedString("Exporting idea spaces as images"));
    // One step for each entry of the list, matched by the one increment export_ makes per entry,
    // including null and skipped ones, so the bar reaches its end.
    progress->setStepsToComplete(quint64(exportedAssets().size()));
    progress->setCancelEnabled(true);
}

void ImageProjectExporter::initiateExport()
{
    // Without a loaded view there are no controls to read, and the controller's present settings
    // are used as they are.
    if (m_accessoryController->accessoryView())
        m_accessoryController->saveSettings();
    const QVariantMap current = m_accessoryController->propertyListRepresentationOfSettings();
    ExportAssetManifest* records = manifest();
    if (!records)
        return;
    const bool stored = records->hasCategory(kExportManifestSettingsCategory);
    // Options missing from the manifest are not a difference: they are stored below without a
    // reset, so existing asset records stay.
    const bool differs = stored && !sameSettings(records->dictionaryForCategory(kExportManifestSettingsCategory), current);
    // Other options make other images: every idea space is written again.
    if (differs) {
        resetManifest();
        // Fetched again, because the pointer taken before the reset may no longer be the current
        // manifest.
        records = manifest();
    }
    if (!stored || differs)
        records->setDictionaryCategory(current, kExportManifestSettingsCategory);
}

// Runs one step and schedules the next, with `sender` passed along as the progress controller.
// Cancelling is looked at before anything else, so it takes effect between two idea spaces and
// never in the middle of one.
void ImageProjectExporter::export_(QObject* sender)
{
    auto* progress = qobject_cast<controls::ProgressController*>(sender);
    if ((progress && progress->isCancelled()) || m_currentState == 2) {
        // This also happens after a cancel, so idea spaces already written are skipped next time.
        // A single-file export keeps no manifest on disk.
        if (manifest() && manifest()->recordsHaveBeenModified() && hasMultipleAssets())
            writeManifestData();
        showFailedWrites();
        scheduleActivityDidEnd(sender);
        return;
    }
    if (m_currentState == 0) {
        // Starting from the current second makes the first idea space wait for the next one, which
        // gives the progress window time to appear.
        s_lastStepSeconds = currentSeconds();
        initiateExport();
        m_currentState = 1;
        scheduleNextExport(sender);
        return;
    }
    // The index goes back to 0 and the ending is left to one more scheduled call, which finds
    // state 2. completedSuccessfully() turns true here.
    if (m_currentIndex >= exportedAssets().size()) {
        m_currentIndex = 0;
        m_currentState = 2;
        scheduleNextExport(sender);
        return;
    }
    // Times are whole seconds: after a step in second 100, a call still in second 100 is put off,
    // and one in second 101 goes on.
    if (currentSeconds() <= s_lastStepSeconds) {
        scheduleNextExportAfterSecond(sender, s_lastStepSeconds);
        return;
    }
    const std::shared_ptr<tavlocore::TXAsset> asset = exportedAssets().at(m_currentIndex);
    if (asset) {
        if (progress)
            progress->setMessage(asset->title());
        const QString suggested = hasMultipleAssets() ? QString() : filename();
        // Serves only the existence check below. The export itself receives `suggested` and works
        // out its target again, so both ways of naming have to stay in step.
        const QString target = exportFileNameForDrawingAssetWithSuggestedFilename(asset, suggested);
        ExportAssetManifest* records = manifest();
        // A file deleted or moved by the user loses its record, so its export date becomes invalid
        // and the idea space is written again.
        if (records && !QFileInfo::exists(target))
            records->clearRecordWithIDCategory(asset->uuid(), kExportManifestAssetsCategory);
        const QDateTime exported =
            records ? records->lastModificationDateForRecordWithIDCategory(asset->uuid(), kExportManifestAssetsCategory)
                    : QDateTime();
        const QDateTime changed = changeDateOfIdeaSpace(asset);
        // Skips only when both dates are known and the export is strictly later. Equal times, a
        // missing record or an unknown change date all lead to a new file.
        if (!(exported.isValid() && changed.isValid() && exported > changed))
            exportDrawingAssetToFilename(asset, suggested);
    }
    if (progress)
        progress->incrementStepsCompleted();
    ++m_currentIndex;
    s_lastStepSeconds = currentSeconds();
    scheduleNextExport(sender);
}

// The current time is later than any date recorded earlier, so an edited drawing fails the
// `exported > changed` test in export_ and is written again. The asset must not be null.
QDateTime ImageProjectExporter::changeDateOfIdeaSpace(const std::shared_ptr<tavlocore::TXAsset>& asset) const
{
    const auto current = project();
    if (tavlocore::TXOrganizerItemManager* manager = current ? current->organizerItemManager() : nullptr) {
        for (const auto& drawing : manager->loadedDrawings()) {
            // What the export draws is the drawing in memory, edits included.
            if (drawing && drawing->assetUUID() == asset->uuid() && manager->isDrawingEdited(drawing))
                return QDateTime::currentDateTimeUtc();
        }
    }
    return asset->fileLastModifiedDate();
}

QString ImageProjectExporter::exportFileNameForDrawingAssetWithSuggestedFilename(
    const std::shared_ptr<tavlocore::TXAsset>& asset, const QString& suggested)
{
    // The user's extension gives way to that of the chosen type, so the file name always matches
    // the data.
    if (!suggested.isEmpty())
        return hvcore::stringByAppendingPathExtension(hvcore::stringByDeletingPathExtension(suggested),
                                                      imageFileExtension());
    return uniqueFilenameForAssetInFolderWithExtension(asset, location(), imageFileExtension());
}

QString ImageProjectExporter::exportDrawingAssetToFilename(const std::shared_ptr<tavlocore::TXAsset>& asset,
                                                           const QString& path)
{
    return exportDrawingAssetToFilenameResultingSize(asset, path, nullptr);
}

// Renders, encodes, writes and records, in that order; an empty result at any stage leaves the
// manifest untouched, so the next export tries again. An empty path means a name in the export
// folder.
QString ImageProjectExporter::exportDrawingAssetToFilenameResultingSize(const std::shared_ptr<tavlocore::TXAsset>& asset,
                                                                        const QString& path, QSizeF* resultingSize)
{
    if (!asset)
        return {};
    const int type = m_accessoryController->imageType();
    const bool pdf = type == kExportImageTypePDF;
    double screenScale = 1;
    if (!pdf) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const double backing = screen ? screen->devicePixelRatio() : 1;
        // The density setting counts as on while the user has never set it. On a screen of ratio 2
        // a bitmap gets twice the pixels per point; a PDF has no pixels and skips this.
        if (backing != 1.0 && platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(retinaKey(), true))
            screenScale = backing;
    }
    const int maximumWidth =
        (!pdf && m_accessoryController->scaleImageToMaxWidth()) ? m_accessoryController->imageMaxWidth() : 0;
    const IdeaSpaceSnapshot snapshot = snapshotForDrawingAssetWantPDF(asset, pdf, maximumWidth, screenScale);
    // Scale and size are handed out before the null check, so the caller gets them even when no
    // image was made.
    m_currentScaleFactor = snapshot.scaleFactor;
    if (resultingSize)
        *resultingSize = snapshot.size;
    if (snapshot.isNull())
        return {};

    QByteArray data;
    QString extension;
    switch (type) {
    case kExportImageTypePDF:
        data = snapshot.pdfData;
        extension = QStringLiteral("pdf");
        break;
    case kExportImageTypePNG:
        data = encodedImage(snapshot.image, "png");
        extension = QStringLiteral("png");
        break;
    case kExportImageTypeTIFF:
        data = tavlocore::TXFigurePictures::tiffDataOfImage(snapshot.image);
        extension = QStringLiteral("tiff");
        break;
    // Any type not listed above is written as JPEG. JPEG has no transparency, so the alpha channel
    // is dropped first. Rounding matters for the quality: 0.29 * 100 is slightly below 29 in
    // floating point, and cutting it off would give 28.
    default:
        data = encodedImage(snapshot.image.convertToFormat(QImage::Format_RGB32), "jpeg",
                            int(std::lround(m_accessoryController->jpegCompressionFactor() * 100)));
        extension = ExportAccessoryController::extensionForImageType(kExportImageTypeJPEG);
        break;
    }
    if (data.isEmpty())
        return {};
    const QString target =
        path.isEmpty() ? uniqueFilenameForAssetInFolderWithExtension(asset, location(), extension)
                       : hvcore::stringByAppendingPathExtension(hvcore::stringByDeletingPathExtension(path), extension);
    if (!writeDataToFile(data, target))
        return {};
    if (ExportAssetManifest* records = manifest())
        records->setRecordWithIDPathCategory(asset->uuid(), target, kExportManifestAssetsCategory);
    return target;
}

IdeaSpaceSnapshot ImageProjectExporter::snapshotForDrawingAsset(const std::shared_ptr<tavlocore::TXAsset>& asset)
{
    return snapshotForDrawingAssetWantPDF(asset, false);
}

// Gives the whole idea space when the option asks for it or when there are no figures to enclose;
// otherwise the figures with a margin around them.
QRectF ImageProjectExporter::snapshotAreaOfDrawing(const tavlocore::TXBaseDrawing& drawing) const
{
    const QRectF whole = drawing.bounds();
    if (m_accessoryController->useIdeaSpaceSize())
        return whole;
    const QRectF figures = drawing.minimumDrawingBounds();
    if (figures.isNull() || figures.isEmpty())
        return whole;
    const double margin = std::max(
        0.0, platform::UserDefaults::standardUserDefaults().doubleForKey(tavlocore::kTXPreferencesExportIdeaSpaceImageMargin));
    // Never past the idea space's zero edge.
    const double dx = std::max(0.0, std::min(figures.x(), margin));
    const double dy = std::max(0.0, std::min(figures.y(), margin));
    return figures.adjusted(-dx, -dy, dx, dy);
}

IdeaSpaceSnapshot ImageProjectExporter::snapshotForDrawingAssetWantPDF(const std::shared_ptr<tavlocore::TXAsset>& asset,
                                                                      bool wantPDF, int maximumWidth,
                                                                      double pixelsPerPoint)
{
    IdeaSpaceSnapshot snapshot;
    const auto current = project();
    tavlocore::TXOrganizerItemManager* manager = current ? current->organizerItemManager() : nullptr;
    const std::shared_ptr<tavlocore::TXBaseDrawing> drawing =
        (manager && asset) ? manager->loadDrawingWithAsset(asset) : nullptr;
    // Nothing was loaded, so nothing has to be closed. Past this point every path must reach
    // closeDrawing below.
    if (!drawing)
        return snapshot;
    m_ideaSpaceView->setDrawing(drawing);
    const QRectF area = snapshotAreaOfDrawing(*drawing);
    if (wantPDF) {
        snapshot.pdfData = m_ideaSpaceView->dataWithPDFInsideRect(area);
        snapshot.size = area.size();
    } else {
        // Scaled by drawing at the factor, so lines and text stay sharp.
        if (maximumWidth > 0 && area.width() > maximumWidth)
            snapshot.scaleFactor = double(maximumWidth) / area.width();
        snapshot.size = QSizeF(std::ceil(area.width() * snapshot.scaleFactor),
                               std::ceil(area.height() * snapshot.scaleFactor));
        snapshot.image = m_ideaSpaceView->imageInsideRect(area, snapshot.scaleFactor * pixelsPerPoint);
        // The ratio tells users of the image how many pixels make a point, so its logical size
        // agrees with `size`.
        if (!snapshot.image.isNull())
            snapshot.image.setDevicePixelRatio(pixelsPerPoint);
    }
    // The view is shared by all exports and lets go of the drawing before the manager closes it,
    // so it never shows a closed one.
    m_ideaSpaceView->setDrawing(nullptr);
    manager->closeDrawing(drawing);
    return snapshot;
}

} // namespace output
