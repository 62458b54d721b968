/*
 * Offers a private copy of an asset figure's file to a drag. The entry point finds the asset,
 * copies a small file at once or starts a worker for a large one, and wraps the copy in mime data
 * that looks at its state when a receiver asks. Function statics hold the one current folder, path
 * and worker copy. prepareCopyPlace() clears them before each new copy, and they have no lock, so
 * these functions belong on one thread.
 */
#include "canvas/tools/FileDragOut.h"

#include "canvas/tools/FileDragOutCopy.h"
#include "canvas/tools/ToolViewCalls.h"
#include "canvas/transfer/FigureArchiveTypes.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/view/TXBaseDrawingView.h"

#include "hvcore/PathHelpers.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/TemporaryFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDrag>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeData>
#include <QPointer>
#include <QStorageInfo>
#include <QUrl>

#include <optional>

namespace canvas {

using namespace tavlocore;

namespace {

constexpr int kDragIconSize = 32;

// Goes from the figure through its drawing and project to the asset library. A missing link on the
// way gives null, as does an empty asset UUID.
TXAssetPointer assetOfFigure(const TXBaseFigure& figure)
{
    const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(&figure);
    if (!assetFigure || assetFigure->assetUUID().isEmpty())
        return nullptr;
    const auto drawing = figure.drawing();
    const auto project = drawing ? std::dynamic_pointer_cast<TXProject>(drawing->context()) : nullptr;
    const auto library = project ? project->assetLibrary() : nullptr;
    return library ? library->assetWithUUID(assetFigure->assetUUID()) : nullptr;
}

// The folder of the current copy; one drag's copy at a time.
QString& currentCopyFolder()
{
    static QString folder;
    return folder;
}

QString& currentCopyPath()
{
    static QString path;
    return path;
}

void removeCopiesAtQuit()
{
    static bool connected = false;
    // Without an application object the flag stays false, so a later copy tries to connect again.
    if (connected || !QCoreApplication::instance())
        return;
    connected = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, QCoreApplication::instance(),
                     [] { removeFileDragOutCopy(); });
}

// The copy a worker may still be making.
std::weak_ptr<FileDragOutCopy>& currentCopy()
{
    // Weak, so this entry does not keep the copy alive: the mime data and the running worker own
    // it.
    static std::weak_ptr<FileDragOutCopy> copy;
    return copy;
}

// The drag's data: the URL of the copy, asked for at the drop, answered
// only once the copy is ready; and the marker.
class FileDragOutMimeData : public QMimeData {
public:
    explicit FileDragOutMimeData(std::shared_ptr<FileDragOutCopy> copy)
        : m_copy(std::move(copy))
    {
    }

    // Both formats are listed from the start, so a target can accept the drag while the file is
    // still being copied.
    QStringList formats() const override
    {
        return {QStringLiteral("text/uri-list"),
                mimeFormatForPasteboardType(kFromTavloSelectToolIndicatorPasteboardType)};
    }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override
    {
        if (mimeType == mimeFormatForPasteboardType(kFromTavloSelectToolIndicatorPasteboardType))
            return QByteArray();
        if (mimeType != QLatin1String("text/uri-list"))
            return {};
        // A failed copy is not ready either and also yields nothing, but the not-ready notice is
        // given only while copying.
        if (!m_copy->isReady()) {
            m_copy->noteAskedBeforeReady();
            return {};
        }
        const QUrl url = QUrl::fromLocalFile(m_copy->destination());
        if (type.id() == QMetaType::QByteArray)
            return QByteArray(url.toEncoded() + "\r\n");
        return QVariantList{QVariant(url)};
    }

private:
    std::shared_ptr<FileDragOutCopy> m_copy;
};

struct CopyPlace {
    QString source;
    QString folder;
    QString copy;
};

// The source, and a new private folder for its copy; none with the reason.
std::optional<CopyPlace> prepareCopyPlace(const QString& path, QString* error)
{
    // Runs before the path is checked, so a failed attempt also leaves no earlier copy behind.
    removeFileDragOutCopy();
    removeCopiesAtQuit();
    if (path.isEmpty() || !platform::FileSystem::exists(path)) {
        if (error)
            *error = platform::localizedString("The file cannot be found.");
        return std::nullopt;
    }
    // The copy holds what a link leads to, not the link.
    const QString source = QFileInfo(path).canonicalFilePath();
    const QString folder = platform::TemporaryFolder::createUniqueFolder(QStringLiteral("Tavlo Drag XXXXXX"), error);
    if (folder.isEmpty())
        return std::nullopt;
    const QStorageInfo storage(folder);
    // A negative count means the free space is unknown, and the copy is then tried anyway. A 5 MB
    // file with 3 MB free is refused, and the folder just made is removed again.
    if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < QFileInfo(source).size()) {
        platform::FileSystem::removeItem(folder);
        if (error)
            *error = platform::localizedString("There is not enough room for a copy.");
        return std::nullopt;
    }
    // Named after the resolved source: a link "plan" to "b.pdf" gives a copy called "b.pdf".
    return CopyPlace{source, folder, QDir(folder).filePath(hvcore::lastPathComponent(source))};
}

void reportCannotDragOut(TXBaseDrawingView* view, const QString& fileName, const QString& error)
{
    // Both values go into one arg() call, so a "%2" inside a file name is not taken for a
    // placeholder.
    displayStatusBarMessage(view, platform::localizedString("“%1” cannot be dragged out: %2").arg(fileName, error));
}

} // namespace

bool figureHasFileToDragOut(const TXBaseFigure& figure)
{
    const TXAssetPointer asset = assetOfFigure(figure);
    return asset && asset->hasFile();
}

QString makeFileDragOutCopy(const QString& path, QString* error)
{
    const std::optional<CopyPlace> place = prepareCopyPlace(path, error);
    if (!place)
        return {};
    if (!platform::FileSystem::copyItem(place->source, place->copy, error)) {
        platform::FileSystem::removeItem(place->folder);
        return {};
    }
    // Recorded only after success; on failure the folder is already gone and the path stays empty.
    currentCopyFolder() = place->folder;
    currentCopyPath() = place->copy;
    return place->copy;
}

std::shared_ptr<FileDragOutCopy> startFileDragOutCopy(const QString& path, QString* error)
{
    const std::optional<CopyPlace> place = prepareCopyPlace(path, error);
    if (!place)
        return nullptr;
    // Recorded before the worker starts, so removeFileDragOutCopy() can find the folder while the
    // copy is still running.
    currentCopyFolder() = place->folder;
    currentCopyPath() = place->copy;
    std::shared_ptr<FileDragOutCopy> copy = FileDragOutCopy::start(place->source, place->copy);
    currentCopy() = copy;
    return copy;
}

QString fileDragOutCopyPath()
{
    return currentCopyPath();
}

void removeFileDragOutCopy()
{
    // The worker is told to stop before its folder is deleted.
    if (const std::shared_ptr<FileDragOutCopy> copy = currentCopy().lock())
        copy->cancel();
    currentCopy().reset();
    if (!currentCopyFolder().isEmpty())
        platform::FileSystem::removeItem(currentCopyFolder());
    // Cleared so that a second call, such as the one at quit, finds nothing to remove.
    currentCopyFolder().clear();
    currentCopyPath().clear();
}

std::unique_ptr<QMimeData> fileDragOutMimeData(const QString& copyPath)
{
    return fileDragOutMimeData(FileDragOutCopy::completed(copyPath));
}

std::unique_ptr<QMimeData> fileDragOutMimeData(const std::shared_ptr<FileDragOutCopy>& copy)
{
    return std::make_unique<FileDragOutMimeData>(copy);
}

void dragFileOfFigureOutOfView(TXBaseDrawingView& view, const TXBaseFigure& figure)
{
    const TXAssetPointer asset = assetOfFigure(figure);
    if (!asset || !asset->hasFile())
        return;
    const QString fileName = asset->fileName();
    QString error;
    std::shared_ptr<FileDragOutCopy> copy;
    // The limit is inclusive: 4194304 bytes are copied here and one byte more goes to the worker.
    // A missing file has size 0 and so takes the first branch, where prepareCopyPlace() supplies
    // the reason.
    if (QFileInfo(asset->fileURL()).size() <= kFileDragOutCopyAtPressLimit) {
        const QString path = makeFileDragOutCopy(asset->fileURL(), &error);
        if (!path.isEmpty())
            copy = FileDragOutCopy::completed(path);
    } else {
        copy = startFileDragOutCopy(asset->fileURL(), &error);
    }
    if (!copy) {
        reportCannotDragOut(&view, fileName, error);
        return;
    }
    // The copy can outlive the view, so the handlers check this pointer before they show a
    // message.
    QPointer<TXBaseDrawingView> shown(&view);
    // The worker may already be done by now, but its result arrives through the main queue, so on
    // the main thread the handler is in place first.
    copy->setFailureHandler([shown, fileName](const QString& reason) {
        if (shown)
            reportCannotDragOut(shown.data(), fileName, reason);
    });
    copy->setNotReadyHandler([shown, fileName] {
        if (shown)
            displayStatusBarMessage(
                shown.data(),
                platform::localizedString("“%1” is still being copied; drop it again in a moment.").arg(fileName));
    });
    auto* drag = new QDrag(&view);
    // QDrag takes ownership of the mime data, hence the release().
    drag->setMimeData(fileDragOutMimeData(copy).release());
    const QPixmap icon = QFileIconProvider().icon(QFileInfo(asset->fileURL())).pixmap(kDragIconSize, kDragIconSize);
    if (!icon.isNull()) {
        drag->setPixmap(icon);
        drag->setHotSpot(QPoint(icon.width() / 2, icon.height() / 2));
    }
    // The keys held during the drag never turn the copy into a move or a link.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

} // namespace canvas
