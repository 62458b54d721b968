#include "canvas/tools/FileDragOut.h"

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
#include <QUrl>

namespace canvas {

using namespace tavlocore;

namespace {

constexpr int kDragIconSize = 32;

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
    if (connected || !QCoreApplication::instance())
        return;
    connected = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, QCoreApplication::instance(),
                     [] { removeFileDragOutCopy(); });
}

} // namespace

bool figureHasFileToDragOut(const TXBaseFigure& figure)
{
    const TXAssetPointer asset = assetOfFigure(figure);
    return asset && asset->hasFile();
}

QString makeFileDragOutCopy(const QString& path, QString* error)
{
    removeFileDragOutCopy();
    removeCopiesAtQuit();
    if (path.isEmpty() || !platform::FileSystem::exists(path)) {
        if (error)
            *error = platform::localizedString("The file cannot be found.");
        return {};
    }
    // The copy holds what a link leads to, not the link.
    const QString source = QFileInfo(path).canonicalFilePath();
    const QString folder = platform::TemporaryFolder::createUniqueFolder(QStringLiteral("Tavlo Drag XXXXXX"), error);
    if (folder.isEmpty())
        return {};
    const QString copy = QDir(folder).filePath(hvcore::lastPathComponent(source));
    if (!platform::FileSystem::copyItem(source, copy, error)) {
        platform::FileSystem::removeItem(folder);
        return {};
    }
    currentCopyFolder() = folder;
    currentCopyPath() = copy;
    return copy;
}

QString fileDragOutCopyPath()
{
    return currentCopyPath();
}

void removeFileDragOutCopy()
{
    if (!currentCopyFolder().isEmpty())
        platform::FileSystem::removeItem(currentCopyFolder());
    currentCopyFolder().clear();
    currentCopyPath().clear();
}

std::unique_ptr<QMimeData> fileDragOutMimeData(const QString& copyPath)
{
    auto data = std::make_unique<QMimeData>();
    data->setUrls({QUrl::fromLocalFile(copyPath)});
    addPasteboardMarker(*data, kFromTavloSelectToolIndicatorPasteboardType);
    return data;
}

void dragFileOfFigureOutOfView(TXBaseDrawingView& view, const TXBaseFigure& figure)
{
    const TXAssetPointer asset = assetOfFigure(figure);
    if (!asset || !asset->hasFile())
        return;
    QString error;
    const QString copy = makeFileDragOutCopy(asset->fileURL(), &error);
    if (copy.isEmpty()) {
        displayStatusBarMessage(&view, platform::localizedString("“%1” cannot be dragged out: %2")
                                           .arg(asset->fileName(), error));
        return;
    }
    auto* drag = new QDrag(&view);
    drag->setMimeData(fileDragOutMimeData(copy).release());
    const QPixmap icon = QFileIconProvider().icon(QFileInfo(copy)).pixmap(kDragIconSize, kDragIconSize);
    if (!icon.isNull()) {
        drag->setPixmap(icon);
        drag->setHotSpot(QPoint(icon.width() / 2, icon.height() / 2));
    }
    // The keys held during the drag never turn the copy into a move or a link.
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

} // namespace canvas
