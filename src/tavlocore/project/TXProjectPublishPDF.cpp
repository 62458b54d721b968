// The PDF mirror: its settings and its publishing.
#include "tavlocore/project/TXProject.h"

#include "platform/AtomicFile.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "platform/UndoManager.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/render/TXFigureRenderer.h"
#include "tavlocore/render/TXImageFiles.h"
#include "tavlocore/render/TXPDFDocuments.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace tavlocore {

namespace {

const QString kSettingEnabled = QStringLiteral("Publish PDF Enabled");
const QString kSettingAutomatic = QStringLiteral("Publish PDF Automatic");
const QString kSettingLocation = QStringLiteral("Publish PDF Location");
const QString kSettingIncludesAssets = QStringLiteral("Publish PDF Includes Assets");
const QString kSettingObeyRestrictions = QStringLiteral("Publish PDF Obey Restrictions");
const QString kSettingPreviewVersion = QStringLiteral("Publish PDF Preview Version");
const QString kLogTag = QStringLiteral("Publish PDF");

// PDF readers refuse pages beyond 200 inches a side.
constexpr qreal kMaximumPageSide = 14400;
// The page of an idea space without a size of its own: US Letter.
const QSizeF kFallbackPageSize(612, 792);

// Returns false so that callers can report and leave in one statement. A stop asked for by the
// callback is not logged, as it is no failure.
bool fail(TXError* error, int code, const QString& description)
{
    if (error)
        *error = TXError::make(kTXProjectErrorDomain, code, description);
    if (code != kTXProjectErrorPublishingStopped)
        platform::logLine(kLogTag, description);
    return false;
}

QSizeF pageSizeOfDrawing(const TXBaseDrawing& drawing)
{
    const QSizeF size = drawing.size();
    // The negated comparison also catches NaN, which is not greater than zero; infinite sides are
    // caught by isfinite.
    if (!(size.width() > 0 && size.height() > 0) || !std::isfinite(size.width()) || !std::isfinite(size.height()))
        return kFallbackPageSize;
    return size;
}

// Document pages are drawn at this many pixels a point.
constexpr double kDocumentPixelsPerPoint = 2.0;

bool preference(const QString& key)
{
    return platform::UserDefaults::standardUserDefaults().boolForKey(key);
}

// A PDF or a picture, when the options let in a file of its kind.
bool isPublishedDocument(const TXAsset& asset)
{
    // The checks run from cheap to costly: whether an image can be read is asked only when the
    // preference lets images in. PDFs need no preference of their own unless they are aliases.
    if (!asset.isTypeOfOrganizerDocument() || !asset.hasFile())
        return false;
    if (asset.isFileAnAlias() && !preference(kTXPreferencesPublishPDFIncludeAliasedAssets))
        return false;
    if (asset.isPDF())
        return true;
    return preference(kTXPreferencesPublishPDFIncludeImageAssets) && canReadImageFile(asset.fileURL());
}

// A document's pages, each on a page of its own size; none for a file that
// cannot be read.
void drawDocumentPages(const TXAsset& asset, const std::function<void(const QSizeF&)>& startPage, QPainter& painter)
{
    const QString path = asset.fileURL();
    if (asset.isPDF()) {
        TXPDFDocuments& documents = TXPDFDocuments::shared();
        const int pages = documents.numberOfPagesAtPath(path);
        // Pages are numbered from 1 here. A page that has no size or cannot be rendered is skipped
        // before startPage, so it leaves no blank page behind.
        for (int page = 1; page <= pages; ++page) {
            const QSizeF size = documents.pageSizeAtPath(path, page);
            // Only the width in pixels is passed: a page 612 points wide is rendered 1224 pixels
            // wide.
            const QImage image =
                size.isEmpty() ? QImage() : documents.renderPageAtPath(path, page, int(size.width() * kDocumentPixelsPerPoint));
            if (image.isNull())
                continue;
            // Shrinks oversized pages in proportion and never enlarges. A page of 20000 by 10000
            // points gets the scale 0.72 and becomes 14400 by 7200.
            const qreal scale = std::min(1.0, kMaximumPageSide / std::max(size.width(), size.height()));
            startPage(size * scale);
            painter.drawImage(QRectF(QPointF(0, 0), size * scale), image);
        }
        return;
    }
    const QImage image = readImageFile(path);
    if (image.isNull())
        return;
    const double dpi = imageFileDPI(path);
    // Converts pixels to points by the file's resolution: 3000 by 2000 pixels at 300 dpi give 720
    // by 480 points. Without a usable resolution one pixel counts as one point.
    QSizeF size = QSizeF(image.size()) * (dpi > 0 ? 72.0 / dpi : 1.0);
    size *= std::min(1.0, kMaximumPageSide / std::max(size.width(), size.height()));
    if (size.isEmpty())
        return;
    startPage(size);
    painter.drawImage(QRectF(QPointF(0, 0), size), image);
}

} // namespace

bool TXProject::isPublishPDFEnabled() const
{
    return setting(kSettingEnabled).toBool();
}

// Off is stored as no value at all, which isPublishPDFEnabled reads as false. The automatic and
// includes-assets settings work the same way.
void TXProject::setPublishPDFEnabled(bool enabled)
{
    setPublishPDFSettingWithUndo(kSettingEnabled, enabled ? QVariant(true) : QVariant());
}

bool TXProject::isPublishPDFAutomatic() const
{
    return setting(kSettingAutomatic).toBool();
}

void TXProject::setPublishPDFAutomatic(bool automatic)
{
    setPublishPDFSettingWithUndo(kSettingAutomatic, automatic ? QVariant(true) : QVariant());
}

QUrl TXProject::publishPDFLocationURL() const
{
    const QString path = setting(kSettingLocation).toString();
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

// A URL that is not a local file clears the location, just as an empty one does.
void TXProject::setPublishPDFLocationURL(const QUrl& folder)
{
    const QString path = folder.isLocalFile() ? QDir::cleanPath(folder.toLocalFile()) : QString();
    setPublishPDFSettingWithUndo(kSettingLocation, path.isEmpty() ? QVariant() : QVariant(path));
}

bool TXProject::publishPDFIncludesAssets() const
{
    return setting(kSettingIncludesAssets).toBool();
}

void TXProject::setPublishPDFIncludeAssets(bool include)
{
    setPublishPDFSettingWithUndo(kSettingIncludesAssets, include ? QVariant(true) : QVariant());
}

// Restrictions are obeyed unless the setting says otherwise, so the missing value has to be told
// apart from a stored false. The setter accordingly stores only false.
bool TXProject::publishPDFObeyRestrictions() const
{
    const QVariant value = setting(kSettingObeyRestrictions);
    return value.isValid() ? value.toBool() : true;
}

void TXProject::setPublishPDFObeyRestrictions(bool obey)
{
    setPublishPDFSettingWithUndo(kSettingObeyRestrictions, obey ? QVariant() : QVariant(false));
}

// An invalid value removes the setting. Setting what is already there returns early, with no undo
// step and no notification.
void TXProject::setPublishPDFSettingWithUndo(const QString& key, const QVariant& value)
{
    const QVariant old = setting(key);
    if (isReadOnly() || (value.isValid() ? old == value : !old.isValid()))
        return;
    // The undo step holds the project weakly, so the undo stack does not keep it alive; once the
    // project is gone the step does nothing.
    std::weak_ptr<TXProject> weak = weak_from_this();
    m_undo->registerUndoWithTarget(nullptr, [weak, key, old]() {
        // Going through this method again registers the opposite step, which is what makes redo
        // work.
        if (const auto project = weak.lock())
            project->setPublishPDFSettingWithUndo(key, old);
    });
    // The value is stored before the notification goes out, so observers that read the setting get
    // the new one.
    setSetting(key, value);
    m_centre->postNotificationName(kTXProjectPublishPDFChanged, this);
}

// Empty without a chosen folder. The file name follows the project's name, so a renamed project
// publishes to a different file.
QString TXProject::publishPDFFilePath() const
{
    const QUrl folder = publishPDFLocationURL();
    if (folder.isEmpty())
        return {};
    const QString title = name().isEmpty() ? platform::localizedString("Untitled") : name();
    return QDir(folder.toLocalFile()).filePath(title + QStringLiteral(".pdf"));
}

bool TXProject::publishPDFPreviewNeedsRegeneration() const
{
    // Any difference counts, whether the stored version is lower or higher. A project that never
    // stored one reads as 0.
    return setting(kSettingPreviewVersion).toLongLong() != kTXPublishPDFPreviewVersion;
}

// Bookkeeping, not an edit of the user's: no undo step.
void TXProject::updatePublishPDFPreviewVersionToCurrent()
{
    setSetting(kSettingPreviewVersion, qint64(kTXPublishPDFPreviewVersion));
}

// Builds the whole PDF in memory and writes it to disk only at the end, so stopping or failing
// before then leaves an earlier mirror file untouched. Idea spaces and documents are drawn in
// organizer order through one painter, while a layout records which pages belong to which asset.
// The optional enrichment then turns the plain bytes and that layout into the final file.
bool TXProject::publishPDFWithCallbackBlock(const TXPublishPDFCallback& callback, TXError* error,
                                            const TXPublishPDFEnrichment& enrichment)
{
    if (m_closed)
        return fail(error, kTXProjectErrorClosed, platform::localizedString("The project is closed."));
    if (!isPublishPDFEnabled())
        return fail(error, kTXProjectErrorNotFound,
                    platform::localizedString("The project “%1” keeps no PDF mirror.").arg(name()));
    const QString path = publishPDFFilePath();
    const QString folder = path.isEmpty() ? QString() : QFileInfo(path).absolutePath();
    // The folder must already exist; it is not created here.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return fail(error, kTXProjectErrorNotFound,
                    folder.isEmpty()
                        ? platform::localizedString("No folder is chosen for the PDF mirror of “%1”.").arg(name())
                        : platform::localizedString("The folder “%1” of the PDF mirror cannot be found.").arg(folder));

    // Shared by all calls of the callback and never reset, so a stop once requested holds. Without
    // a callback publishing cannot be stopped.
    bool stop = false;
    const auto report = [&](const QString& stage, const QString& message, qint64 completed, qint64 toComplete) {
        if (callback)
            callback(stage, message, completed, toComplete, &stop);
        return !stop;
    };
    // The same restriction is used twice: to choose the items here and, through the render
    // options, to omit restricted figures inside each drawing.
    const quint32 restriction = publishPDFObeyRestrictions() ? quint32(kTXRestrictionNoExport) : 0;
    const bool includeAssets = publishPDFIncludesAssets();
    // Without an organizer the list is empty, so the loop below, which uses m_organizer unchecked,
    // does not run.
    const TXAssetList items = m_organizer
        ? m_organizer->publicOrganizerAssetsUnderParentAssetWithoutRestriction(nullptr, restriction)
        : TXAssetList();
    TXAssetList published;
    for (const TXAssetPointer& item : items) {
        if (item->isTypeOfOrganizerIdeaSpace() || (includeAssets && isPublishedDocument(*item)))
            published.append(item);
    }
    // One step per item with pages and one for putting the file in place.
    const qint64 steps = published.size() + 1;
    const QString drawingStage = platform::localizedString("Drawing");
    const QString stoppedText = platform::localizedString("Publishing the PDF mirror was stopped.");

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dpi one painter unit is one point, so the sizes computed here can be used for drawing
    // directly. Zero margins put the origin at the page's corner.
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF());
    writer.setTitle(name());
    writer.setCreator(QStringLiteral("Tavlo"));
    QPainter painter;
    TXRenderOptions options;
    options.omittedRestrictions = restriction;
    options.drawingToScreen = false;
    TXPublishPDFLayout layout;
    layout.path = path;
    quint64 pageCount = 0;
    // Starts the next page of the file at this size.
    const auto startPage = [&](const QSizeF& size) {
        // The size must be set before the page begins. Starting the painter opens the first page
        // by itself, so newPage is called only from the second one on; calling it each time would
        // leave a blank page in front.
        writer.setPageSize(QPageSize(size, QPageSize::Point));
        if (!painter.isActive())
            painter.begin(&writer);
        else
            writer.newPage();
        ++pageCount;
    };
    qint64 completed = 0;
    for (const TXAssetPointer& asset : published) {
        // Reported before the item is drawn, with the number of items already done. With three
        // items there are four steps: the drawing reports carry 0, 1 and 2, and the writing report
        // 3.
        if (!report(drawingStage, asset->title(), completed, steps)) {
            if (painter.isActive())
                painter.end();
            return fail(error, kTXProjectErrorPublishingStopped, stoppedText);
        }
        ++completed;
        // Page indexes count from zero. A document of three pages at the start gets the range {0,
        // 3}, and an idea space after it {3, 1}.
        const quint64 first = pageCount;
        if (!asset->isTypeOfOrganizerIdeaSpace()) {
            drawDocumentPages(*asset, startPage, painter);
            // A document that yielded no page gets no range, and so drops out of the outline
            // below.
            if (pageCount > first)
                layout.pageRanges.insert(asset->uuid(), TXPageIndexRange{first, pageCount - first});
            continue;
        }
        const std::shared_ptr<TXBaseDrawing> drawing = m_organizer->loadDrawingWithAsset(asset);
        if (!drawing) {
            platform::logLine(kLogTag, QStringLiteral("The idea space %1 (%2) could not be read; it is left out")
                                           .arg(asset->title(), asset->uuid()));
            continue;
        }
        const QSizeF size = pageSizeOfDrawing(*drawing);
        const qreal scale = std::min(1.0, kMaximumPageSide / std::max(size.width(), size.height()));
        startPage(size * scale);
        // The painter carries on to the next pages, so the scale has to be undone after each
        // drawing or it would add up.
        painter.save();
        painter.scale(scale, scale);
        options.scaleFactor = scale;
        TXFigureRenderer::drawDrawing(painter, *drawing, QRectF(), options);
        painter.restore();
        // Pairs with loadDrawingWithAsset above.
        m_organizer->closeDrawing(drawing);
        layout.ideaspaceAssets.append(asset);
        // Enrichment needs the scale to turn positions in the drawing into positions on its page.
        layout.ideaspaceScales.insert(asset->uuid(), scale);
        layout.pageRanges.insert(asset->uuid(), TXPageIndexRange{first, 1});
    }
    // The outline keeps the folders and sections the pages lie in.
    for (const TXAssetPointer& item : items) {
        // Documents and aliases stay only if they have pages. Other items stay regardless, so an
        // idea space that could not be read is listed here without a page range.
        if (layout.pageRanges.contains(item->uuid())
            || !(item->isTypeOfOrganizerDocument() || item->isTypeOfOrganizerAlias()))
            layout.assets.append(item);
    }
    // A PDF needs a page: a project without public idea spaces gets a blank one.
    if (!painter.isActive()) {
        // Does not go through startPage, so pageCount stays 0 and enrichment is skipped for the
        // blank page.
        writer.setPageSize(QPageSize(kFallbackPageSize, QPageSize::Point));
        painter.begin(&writer);
    }
    if (!report(platform::localizedString("Writing"), QFileInfo(path).fileName(), completed, steps)) {
        painter.end();
        return fail(error, kTXProjectErrorPublishingStopped, stoppedText);
    }
    // Ending the painter completes the PDF in the buffer, so it has to come before the bytes are
    // used.
    if (!painter.end())
        return fail(error, kTXProjectErrorCannotCreate, platform::localizedString("The PDF mirror could not be drawn."));
    buffer.close();
    if (enrichment && pageCount > 0) {
        // An empty result means enrichment failed; the plain PDF is then published instead.
        QByteArray enriched = enrichment(bytes, layout);
        if (enriched.isEmpty())
            platform::logLine(kLogTag, QStringLiteral("The PDF mirror of “%1” goes without links and outline")
                                           .arg(name()));
        else
            bytes = std::move(enriched);
    }
    QString problem;
    // The finished file takes the old one's place in one step, so a reader does not meet a
    // half-written PDF.
    if (!platform::writeFileAtomically(path, bytes, &problem))
        return fail(error, kTXProjectErrorCannotCreate,
                    platform::localizedString("The PDF mirror “%1” could not be written: %2").arg(path, problem));
    // The answer is ignored: the file is in place, and a stop can no longer change that.
    report(platform::localizedString("Finished"), QFileInfo(path).fileName(), steps, steps);
    return true;
}

} // namespace tavlocore
