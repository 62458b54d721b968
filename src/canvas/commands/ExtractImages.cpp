#include "canvas/IdeaSpaceView.h"

#include "canvas/tools/GestureUndoGroup.h"
#include "canvas/transfer/CanvasTransferCommands.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"

#include "hvcore/FileHelpers.h"
#include "hvcore/PathHelpers.h"
#include "platform/Localization.h"
#include "platform/TemporaryFolder.h"

#include <QDir>
#include <QFileInfo>

namespace canvas {

using namespace tavlocore;

namespace {

// A name from the project that lands in the folder and nowhere else, and
// replaces nothing there.
QString destinationForAttachment(const QString& folder, const TXAsset& attachment, const QString& path)
{
    QString name = hvcore::fileSafe(attachment.fileName());
    if (name.isEmpty())
        name = hvcore::fileSafe(QFileInfo(path).fileName());
    if (name.isEmpty())
        name = QStringLiteral("Attachment");
    return QDir(folder).filePath(hvcore::uniqueFileNameInFolder(folder, name));
}

// Each attachment of the text, in text order, written into a new temporary
// folder and added to the library as a copy; what cannot be written or
// added is left out.
TXAssetList assetsCopiedFromAttachments(const TXAttributedString& text, TXAssetLibrary& library)
{
    TXAssetList assets;
    const QString folder = platform::TemporaryFolder::createUniqueFolder(QStringLiteral("TavloXXXXXX"));
    if (folder.isEmpty())
        return assets;
    const QString& string = text.string();
    for (qsizetype index = string.indexOf(QChar(TXAttributedString::kAttachmentCharacter)); index >= 0;
         index = string.indexOf(QChar(TXAttributedString::kAttachmentCharacter), index + 1)) {
        const auto attachment = library.assetWithUUID(text.attributesAtIndex(int(index)).attachment());
        const QString path = attachment && attachment->hasFile() ? attachment->fileURL() : QString();
        // Only regular files are read: a link to a pipe must not stall the canvas.
        if (path.isEmpty() || !QFileInfo(path).isFile())
            continue;
        const QString destination = destinationForAttachment(folder, *attachment, path);
        if (!hvcore::copyPathExToPath(path, destination))
            continue;
        if (auto asset = library.addAssetFromPathFileTransferOperation(destination, 0))
            assets.append(std::move(asset));
    }
    return assets;
}

} // namespace

void IdeaSpaceView::extractImages(QObject*)
{
    const auto owner = project();
    const auto library = owner ? owner->assetLibrary() : nullptr;
    CanvasTransferCommands* transfer = transferCommands();
    if (!library || !transfer || isReadOnly())
        return;
    TXFigureList extracted;
    GestureUndoGroup step;
    step.begin(undoManager());
    for (const auto& figure : displayWorkingSet()) {
        if (!figure->isDisplayingAsTextFigure() || figure->activeText().numberOfAttachments() == 0)
            continue;
        const TXAssetList assets = assetsCopiedFromAttachments(figure->activeText(), *library);
        if (assets.isEmpty())
            continue;
        const TXFigureList made = transfer->placement().createFiguresForAssetsToLocation(assets, kHugePoint);
        if (made.empty())
            continue;
        TXAttributedString text = figure->activeText();
        text.removeAttachments();
        figure->setActiveText(text);
        extracted.insert(extracted.end(), made.begin(), made.end());
    }
    step.end(platform::localizedString("Extract Images"));
    if (!extracted.empty())
        addFiguresAsOnlySelection(extracted);
}

} // namespace canvas
