// Swapping the file behind an asset figure: from a chosen file, or from what
// a paste onto a placeholder brings.
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/AssetFileSwap.h"
#include "canvas/transfer/FigureArchiveTypes.h"
#include "canvas/transfer/PasteboardURL.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"

#include "hvcore/Alerts.h"
#include "hvcore/PathHelpers.h"

#include "platform/FilePanels.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/UndoManager.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QMimeDatabase>
#include <QVBoxLayout>

namespace canvas {

using namespace tavlocore;
using platform::localizedString;

namespace {

// Pasted pictures and documents larger than this are not taken.
constexpr qsizetype kMaximumPastedFileBytes = qsizetype(512) * 1024 * 1024;

bool isImageExtension(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.isEmpty())
        return false;
    const QMimeType mime =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("x.") + suffix, QMimeDatabase::MatchExtension);
    return mime.name().startsWith(QLatin1String("image/"))
        || std::any_of(mime.parentMimeTypes().cbegin(), mime.parentMimeTypes().cend(),
                       [](const QString& parent) { return parent.startsWith(QLatin1String("image/")); });
}

bool pasteboardHoldsImage(const QMimeData& pasteboard)
{
    if (pasteboard.hasImage())
        return true;
    const QStringList formats = pasteboard.formats();
    return std::any_of(formats.cbegin(), formats.cend(),
                       [](const QString& format) { return format.startsWith(QLatin1String("image/")); });
}

// The file a pasteboard offers: its first file URL, or the file of an asset
// of this project that it names (another project's UUID names nothing here).
QUrl fileURLFromPasteboard(const QMimeData& pasteboard, const TXAssetLibrary* library)
{
    const QUrl url = extractURLCheckWebArchiveCheckString(pasteboard, true, false);
    if (url.isLocalFile())
        return url;
    if (library && pasteboard.hasFormat(kAssetUUIDPasteboardType)) {
        const QString uuid = QString::fromUtf8(pasteboard.data(kAssetUUIDPasteboardType)).trimmed();
        const TXAssetPointer named = library->assetWithUUID(uuid);
        if (named && named->hasFile() && !named->fileURL().isEmpty())
            return QUrl::fromLocalFile(named->fileURL());
    }
    return url;
}

QWidget* swapOperationAccessory(QComboBox** popUp)
{
    auto* accessory = new QWidget;
    auto* stack = new QVBoxLayout(accessory);
    stack->setContentsMargins(10, 10, 10, 10);
    auto* operations = new QComboBox(accessory);
    operations->setObjectName(QStringLiteral("fileTransferOperation"));
    operations->addItems({localizedString("Copy and embed the selected file into your project"),
                          localizedString("Store an alias to the selected file in your project"),
                          localizedString("Move and embed the selected file into your project")});
    operations->setMinimumSize(300, 20);
    operations->adjustSize();
    operations->setCurrentIndex(0);
    stack->addWidget(operations);
    *popUp = operations;
    return accessory;
}

} // namespace

void IdeaSpaceView::swapFile(QObject*)
{
    const TXFigureList unlocked = selectedUnlockedFigures();
    if (unlocked.size() != 1 || isReadOnly())
        return;
    const auto figure = std::dynamic_pointer_cast<TXAssetFigure>(unlocked.front());
    const auto asset = figure ? figure->asset() : nullptr;
    if (!asset || !TXAssetTypes::allSwapableFileAssetTypes().contains(asset->type()))
        return;

    platform::OpenPanel panel;
    panel.setCanChooseFiles(true);
    panel.setCanChooseDirectories(false);
    panel.setAllowsMultipleSelection(false);
    panel.setPrompt(localizedString("Swap"));
    panel.setMessage(platform::localizedFormat("Swap this %@ figure's asset file for a different file.",
                                               {asset->displayableType().toLower()}));
    const QString folder = hvcore::stringByDeletingLastPathComponent(asset->fileURL());
    if (!folder.isEmpty())
        panel.setDirectoryURL(QUrl::fromLocalFile(folder));
    QComboBox* operations = nullptr;
    panel.setAccessoryView(swapOperationAccessory(&operations));
    if (panel.runModal() != platform::ModalResponseOK || panel.URL().isEmpty())
        return;
    const QUrl chosen = panel.URL();
    if (!canSwapFigureAssetWithFileURL(figure, chosen)) {
        hvcore::HVRunCriticalAlert(localizedString("Swap File Issue"),
                                   localizedString("The selected swap file isn't compatible with the selected figure."),
                                   localizedString("OK"));
        return;
    }
    // The step's outcome is not told: a failed swap changes nothing.
    undoableSwapFileForAssetNewFileFileTransferOperationUndoActionName(asset, chosen, operations->currentIndex(),
                                                                       localizedString("Swap File"));
}

bool IdeaSpaceView::canSwapFigureAssetWithPasteboard(const std::shared_ptr<TXAssetFigure>& figure,
                                                     const QMimeData* pasteboard) const
{
    return canSwapFigureAssetWithPasteboardWithFileURL(figure, pasteboard, QUrl());
}

bool IdeaSpaceView::canSwapFigureAssetWithFileURL(const std::shared_ptr<TXAssetFigure>& figure,
                                                  const QUrl& url) const
{
    return canSwapFigureAssetWithPasteboardWithFileURL(figure, nullptr, url);
}

bool IdeaSpaceView::canSwapFigureAssetWithPasteboardWithFileURL(const std::shared_ptr<TXAssetFigure>& figure,
                                                                const QMimeData* pasteboard, const QUrl& url) const
{
    const auto asset = figure ? figure->asset() : nullptr;
    const auto library = asset ? asset->library() : nullptr;
    if (!asset || !library)
        return false;
    const QUrl candidate = !url.isEmpty() || !pasteboard ? url : fileURLFromPasteboard(*pasteboard, library.get());
    const QString path = candidate.isLocalFile() ? candidate.toLocalFile() : candidate.path();
    if (figure->assetType() == kTXAssetTypeFigureImage) {
        if (asset->isPDF())
            return QFileInfo(path).suffix() == QLatin1String("pdf")
                || (pasteboard && pasteboard->hasFormat(QStringLiteral("application/pdf")));
        return isImageExtension(path) || (pasteboard && pasteboardHoldsImage(*pasteboard));
    }
    return candidate.isLocalFile() && library->typeOfAssetAtURL(candidate) == figure->assetType();
}

bool IdeaSpaceView::swapFigureAssetWithPasteboardFileTransferOperation(const std::shared_ptr<TXAssetFigure>& figure,
                                                                       const QMimeData* pasteboard, int operation)
{
    const auto asset = figure ? figure->asset() : nullptr;
    const auto library = asset ? asset->library() : nullptr;
    if (!asset || !library || !pasteboard)
        return false;
    const QString name = localizedString("Swap File");
    const QUrl file = fileURLFromPasteboard(*pasteboard, library.get());
    if (file.isLocalFile())
        return undoableSwapFileForAssetNewFileFileTransferOperationUndoActionName(asset, file, operation, name);
    if (figure->assetType() != kTXAssetTypeFigureImage)
        return false;

    QByteArray data;
    QString extension;
    if (asset->isPDF()) {
        data = pasteboard->data(QStringLiteral("application/pdf"));
        extension = QStringLiteral("pdf");
        if (!data.startsWith("%PDF-"))
            return false;
    } else if (pasteboard->hasFormat(QStringLiteral("image/png"))) {
        data = pasteboard->data(QStringLiteral("image/png"));
        extension = QStringLiteral("png");
    } else if (pasteboard->hasFormat(QStringLiteral("image/jpeg"))) {
        data = pasteboard->data(QStringLiteral("image/jpeg"));
        extension = QStringLiteral("jpeg");
    }
    if (data.isEmpty() || data.size() > kMaximumPastedFileBytes)
        return false;
    QString error;
    const QString folder = library->createSwapFolder(&error);
    QString base = hvcore::fileNameOnly(asset->fileURL().isEmpty() ? asset->fileName() : asset->fileURL());
    if (base.isEmpty())
        base = localizedString("Pasted Image");
    const QString path = folder + QLatin1Char('/') + hvcore::fileSafe(base + QLatin1Char('.') + extension);
    QFile out(path);
    if (folder.isEmpty() || !out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.flush()) {
        platform::logLine(QStringLiteral("Swap"),
                          QStringLiteral("replacePlaceholder: %1").arg(folder.isEmpty() ? error : out.errorString()));
        return false;
    }
    out.close();
    // Data has no file an alias could point to.
    return undoableSwapFileForAssetNewFileFileTransferOperationUndoActionName(
        asset, QUrl::fromLocalFile(path), kTXFileTransferOperationCopy, name);
}

bool IdeaSpaceView::undoableSwapFileForAssetNewFileFileTransferOperationUndoActionName(
    const std::shared_ptr<TXAsset>& asset, const QUrl& newFile, qint32 operation, const QString& undoActionName)
{
    if (!newFile.isLocalFile())
        return false;
    QPointer<IdeaSpaceView> self(this);
    return swapAssetFileUndoably(undoManager(), asset, newFile.toLocalFile(), operation, undoActionName, [self]() {
        if (self)
            self->refreshView();
    });
}

} // namespace canvas
