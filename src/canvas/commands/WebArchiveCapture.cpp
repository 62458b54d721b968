// "Grab Web Archive": the page behind a web link figure becomes a file of
// the project and a new figure beside it.
#include "canvas/IdeaSpaceView.h"

#include "canvas/transfer/FigurePlacement.h"
#include "controls/ProgressController.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

#include "hvcore/Alerts.h"
#include "hvcore/FileHelpers.h"
#include "hvcore/ImageEncoding.h"
#include "hvcore/Folders.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/WebParts.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/MenuItem.h"
#include "platform/PrintInfo.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>

#include <cmath>

namespace canvas {

using namespace tavlocore;
using hvcore::PageCapture;
using platform::localizedString;

namespace {

// These numbers are also the tags of the menu items and the value kept in the user defaults, so
// renumbering them would change what a stored choice means. The range checks rely on the first and
// last staying the lowest and highest.
enum CaptureFormat : int { kPaginatedPDF = 0, kSingleImagePDF = 1, kWebArchive = 2 };

constexpr quint64 kProgressSteps = 10;
constexpr double kDefaultPDFMargin = 36.0;
constexpr int kWebArchivePreviewSide = 512;

// The controller's state data is the only link from a running grab to its capture. Callers compare
// the result with the object that called them to tell whether it still belongs to the current
// grab; without a controller the result is null.
PageCapture* captureOf(const controls::ProgressController* progress)
{
    return progress ? qobject_cast<PageCapture*>(progress->stateData().value<QObject*>()) : nullptr;
}

// The ending is looked for in the whole encoded address, query and fragment included, not just in
// its path.
bool isCapturablePage(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.toString(QUrl::FullyEncoded).endsWith(QLatin1String(".pdf"));
}

void showCaptureError(int format)
{
    const char* message = format == kWebArchive ? "Tavlo was unable to create the requested web archive."
        : format == kSingleImagePDF             ? "Tavlo was unable to create the requested single-image PDF web archive."
                                                : "Tavlo was unable to create the requested paginated PDF web archive.";
    hvcore::HVRunWarningAlert(localizedString("Error"), localizedString(message));
}

void logCaptureError(int format, const QString& error)
{
    // Paginated output is left out here; its callback does not pass an error text on either.
    if (error.isEmpty() || format == kPaginatedPDF)
        return;
    platform::logLine(QStringLiteral("WebArchive"), (format == kWebArchive ? QStringLiteral("webarchive: %1")
                                                                            : QStringLiteral("webarchive PDF: %1"))
                                                        .arg(error));
}

// The page's file in a new private temporary folder, named after its title
// (the page's host when the title leaves no name); empty when no folder
// could be made.
QString captureFilePath(const PageCapture& capture, const QUrl& page, int format)
{
    const QString folder = hvcore::createUniqueDirectoryAtTemplatePath(
        hvcore::stringByAppendingPathComponent(hvcore::temporaryDirectory(), QStringLiteral("TavloXXXXXX")));
    if (folder.isEmpty())
        return QString();
    // The title and the host go through fileSafe because they come from the page and may hold
    // characters a file name cannot.
    QString name = hvcore::fileSafe(capture.title());
    if (name.isEmpty())
        name = hvcore::fileSafe(page.host());
    if (name.isEmpty())
        name = localizedString("Web Page");
    return hvcore::stringByAppendingPathComponent(
        folder, name + (format == kWebArchive ? QStringLiteral(".mhtml") : QStringLiteral(".pdf")));
}

// The snapshot redrawn into a bitmap of the preview's size; null without one.
QImage webArchivePreview(const QImage& snapshot)
{
    if (snapshot.isNull())
        return QImage();
    // The result is a square of 512 by 512 pixels whatever the shape of the page: a snapshot of
    // 1024 by 768 is halved in width and reduced by a third in height.
    QImage bitmap = snapshot.scaled(kWebArchivePreviewSide, kWebArchivePreviewSide, Qt::IgnoreAspectRatio,
                                    Qt::SmoothTransformation);
    // The scaled image inherits the snapshot's pixel ratio; at 2.0 its 512 pixels would count as
    // 256 points.
    bitmap.setDevicePixelRatio(1.0);
    return bitmap;
}

QPageLayout paginatedLayout()
{
    const platform::PrintInfo info = platform::PrintInfo::sharedPrintInfo();
    double margin =
        platform::UserDefaults::standardUserDefaults().doubleForKeyWithDefault(kGrabWebArchivePDFMarginKey, 0.0);
    // Written as a negation so that NaN falls back to the default as well, along with zero and
    // negative values.
    if (!(margin > 0))
        margin = kDefaultPDFMargin;
    return PageCapture::paginatedPageLayout(info.paperSize, info.orientation == 1, margin);
}

} // namespace

// The first URL figure in the selection decides. If its page cannot be captured the result is
// null, and later figures are not tried.
std::shared_ptr<TXAssetFigure> IdeaSpaceView::webArchiveCandidateFigure() const
{
    for (const auto& figure : flattenFigures(selectedFigures())) {
        auto link = std::dynamic_pointer_cast<TXAssetFigure>(figure);
        if (!link || !link->isURLFigure())
            continue;
        const auto asset = link->previewAsset();
        return asset && isCapturablePage(asset->URL()) ? link : nullptr;
    }
    return nullptr;
}

void IdeaSpaceView::takeGrabWebArchiveFrom(QObject* sender)
{
    const auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!item || item->tag() < kPaginatedPDF || item->tag() > kWebArchive)
        return;
    // Stored before the grab starts, because the format is not handed over:
    // grabWebArchiveInWebView reads it back from the defaults once the page has loaded.
    platform::UserDefaults::standardUserDefaults().setIntegerForKey(item->tag(), kGrabWebArchiveFormatKey);
    grabWebArchive(nullptr);
}

// Sets up the capture and its progress window, then returns while the page loads. Progress reports
// arrive in webViewEstimatedProgressChanged, which at 1.0 hands over to grabWebArchiveInWebView
// for writing; the finished file goes through addWebArchiveFileToIdeaSpace, and doneGrabWebArchive
// clears up.
void IdeaSpaceView::grabWebArchive(QObject*)
{
    // One capture at a time: a second would leave the first running unseen.
    if (isGrabbingWebArchive() || isReadOnly())
        return;
    const auto figure = webArchiveCandidateFigure();
    if (!figure)
        return;
    // The candidate search has already checked that the preview asset exists.
    const QUrl page = figure->previewAsset()->URL();

    hvcore::WebParts* parts = hvcore::webParts();
    if (!parts) {
        QApplication::beep();
        return;
    }
    auto* capture = parts->pageCapture(this);
    capture->setUserAgent(
        platform::UserDefaults::standardUserDefaults().stringForKey(kTXPreferencesGeneralWebViewUserAgent));
    connect(capture, &PageCapture::estimatedProgressChanged, this,
            [this, capture] { webViewEstimatedProgressChanged(capture); });

    auto* progress = new controls::ProgressController(this);
    setWebArchiveProgressController(progress);
    m_webArchivePage = page;
    m_webArchiveWriting = false;
    progress->setTitle(localizedString("Creating Web Archive"));
    progress->setMessage(localizedString("Downloading page..."));
    progress->setStepsToComplete(kProgressSteps);
    progress->setCancelEnabled(true);
    // Has to be in place before load, since progress reports are dropped while captureOf finds no
    // capture.
    progress->setStateData(QVariant::fromValue<QObject*>(capture));
    // Cancel ends the capture at once, also when the page has stopped
    // reporting progress.
    progress->window();
    // Queued, so that the window is taken down after the button's click has been dealt with. By
    // then the grab may have ended by itself or a new one begun, hence the comparison with the
    // current controller.
    connect(progress->cancelButton(), &QPushButton::clicked, this,
            [this, progress] {
                if (webArchiveProgressController() == progress)
                    doneGrabWebArchive();
            },
            Qt::QueuedConnection);
    progress->showWindow();
    capture->load(page);
}

void IdeaSpaceView::webViewEstimatedProgressChanged(QObject* webView)
{
    controls::ProgressController* progress = webArchiveProgressController();
    PageCapture* capture = captureOf(progress);
    // Reports from an earlier capture, and those arriving once writing has begun, are ignored.
    if (!capture || capture != webView || m_webArchiveWriting)
        return;
    if (progress->isCancelled()) {
        doneGrabWebArchive();
        return;
    }
    const double estimated = capture->estimatedProgress();
    // Rounded up, so a started step shows as done: an estimate of 0.25 gives 2.5 and shows 3 of
    // 10. A full bar can therefore appear before the estimate is exactly 1.0, and only that value
    // starts the writing.
    progress->setStepsCompleted(quint64(std::ceil(float(estimated) * float(kProgressSteps))));
    if (estimated == 1.0)
        grabWebArchiveInWebView(capture);
}

void IdeaSpaceView::grabWebArchiveInWebView(QObject* webView)
{
    controls::ProgressController* progress = webArchiveProgressController();
    PageCapture* capture = captureOf(progress);
    if (!capture || capture != webView || m_webArchiveWriting)
        return;
    // Set before anything else is done, so that a further report of full progress cannot start a
    // second write. It stays set until doneGrabWebArchive.
    m_webArchiveWriting = true;
    progress->setMessage(localizedString("Creating web archive..."));
    const int format = int(
        platform::UserDefaults::standardUserDefaults().integerForKeyWithDefault(kGrabWebArchiveFormatKey, kPaginatedPDF));
    // The stored number may be anything; outside the known formats the grab ends without a
    // message.
    if (format < kPaginatedPDF || format > kWebArchive) {
        doneGrabWebArchive();
        return;
    }
    // An error page is no capture of the page asked for.
    const QString path = capture->didLoad() ? captureFilePath(*capture, m_webArchivePage, format) : QString();
    if (path.isEmpty()) {
        showCaptureError(format);
        doneGrabWebArchive();
        return;
    }

    // Shared ending for the web archive and single-image formats. It is copied into their
    // callbacks, which run after this method may have returned, so it must not capture locals by
    // reference.
    const auto addFile = [this, format](const QString& file, const QImage& preview) {
        const TXAssetPointer asset = addWebArchiveFileToIdeaSpace(file);
        if (!asset)
            showCaptureError(format);
        else if (!preview.isNull())
            asset->storePreviewImages(hvcore::encodedImage(preview, "PNG"), QByteArray(), asset->previewChangeCount());
        doneGrabWebArchive();
    };
    switch (format) {
    case kWebArchive:
        // The snapshot is taken first and the archive written from its callback, so the preview is
        // ready when the file is added. A null snapshot does not stop the archive: addFile then
        // stores no preview.
        capture->takeSnapshot([this, capture, format, path, addFile](const QImage& snapshot) {
            const QImage preview = webArchivePreview(snapshot);
            capture->writeWebArchive(path, [this, format, path, addFile, preview](bool success, const QString& error) {
                if (success) {
                    addFile(path, preview);
                    return;
                }
                logCaptureError(format, error);
                showCaptureError(format);
                doneGrabWebArchive();
            });
        });
        break;
    case kSingleImagePDF:
        capture->createPDF([this, format, path, addFile](const QByteArray& data, const QString& error) {
            QFile file(path);
            // A short write counts as failure, and flush pushes buffered bytes out so that a full
            // disk shows up here and not after the file has been added.
            if (!data.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.flush()) {
                file.close();
                addFile(path, QImage());
                return;
            }
            // The capture's own error goes first; without one, the file's error tells why writing
            // failed.
            logCaptureError(format, error.isEmpty() ? file.errorString() : error);
            showCaptureError(format);
            doneGrabWebArchive();
        });
        break;
    // Only kPaginatedPDF gets here, as other values were turned away above.
    default:
        capture->writePaginatedPDF(path, paginatedLayout(), [this, capture, path](bool success, const QString&) {
            grabWebArchivePrintOperationDidRunSuccessContextInfo(capture, success, path);
        });
        break;
    }
}

void IdeaSpaceView::grabWebArchivePrintOperationDidRunSuccessContextInfo(QObject* printOperation, bool success,
                                                                         const QString& path)
{
    // After a cancel there is no current capture, or a different one, and the late result is
    // dropped without a message.
    if (!printOperation || captureOf(webArchiveProgressController()) != printOperation)
        return;
    // The file is added only when printing succeeded; a failure of either gives the same alert.
    if (!success || !addWebArchiveFileToIdeaSpace(path))
        showCaptureError(kPaginatedPDF);
    doneGrabWebArchive();
}

// Returns the asset only when a figure for it was placed. There is no return between opening and
// closing the undo group, so the two stay balanced, and a new one added here would have to close
// it.
TXAssetPointer IdeaSpaceView::addWebArchiveFileToIdeaSpace(const QString& path)
{
    const auto project = this->project();
    const auto library = project ? project->assetLibrary() : nullptr;
    if (!library || !drawing() || isReadOnly())
        return nullptr;
    platform::UndoManager* undo = undoManager();
    // Grouped so that the new asset and its figure are undone in one step.
    if (undo)
        undo->beginUndoGrouping();
    // Copied, so the project does not depend on the file in the temporary folder.
    const TXAssetPointer asset = library->addAssetFromPathFileTransferOperation(path, kTXFileTransferOperationCopy);
    const bool placed = asset && !FigurePlacement(this).createFiguresForAssetsToLocation({asset}, kHugePoint).empty();
    // No figure shows an asset made for nothing.
    if (asset && !placed)
        library->removeAsset(asset);
    if (undo)
        undo->endUndoGrouping();
    return placed ? asset : nullptr;
}

// Ends a grab after success, failure or cancel. A second call finds no controller and does
// nothing, so callers need not know whether another got here first.
void IdeaSpaceView::doneGrabWebArchive()
{
    controls::ProgressController* progress = webArchiveProgressController();
    if (!progress)
        return;
    PageCapture* capture = captureOf(progress);
    // The capture is fetched before this line, as it is reached through the controller. From here
    // on isGrabbingWebArchive and late callbacks go by the cleared state.
    setWebArchiveProgressController(nullptr);
    m_webArchiveWriting = false;
    m_webArchivePage.clear();
    if (capture) {
        // Cut off before stop, so that signals sent while stopping do not come back into this
        // view.
        disconnect(capture, nullptr, this, nullptr);
        capture->stop();
        // Deleted later because this method can be running inside one of the capture's own signals
        // or callbacks.
        capture->deleteLater();
    }
    progress->hideWindow();
    progress->deleteLater();
}

} // namespace canvas
