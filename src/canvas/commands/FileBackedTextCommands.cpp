// A text figure whose text lives in a file: converting it and letting go of
// the file again, each the other's undo.
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/SyncFilePanels.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/text/TXTextFiles.h"

#include "hvcore/Alerts.h"
#include "hvcore/PathHelpers.h"

#include "platform/FilePanels.h"
#include "platform/FileSystem.h"
#include "platform/Localization.h"
#include "platform/PanelPresenter.h"
#include "platform/Log.h"
#include "platform/UndoManager.h"

#include <QFileInfo>

namespace canvas {

using namespace tavlocore;
using platform::localizedString;

// Runs in two stages: the text is written to the chosen file, then the figure is connected to it.
// Each way out before the connection leaves the figure as it was, and only the connection is
// undoable.
void IdeaSpaceView::convertToFileBackedTextFigure(QObject*)
{
    const auto figure = singleSelectedAssetFigure();
    if (!figure || isReadOnly() || !figure->canConvertToFileBackedTextFigure())
        return;
    const QStringList types = figure->allowedFileBackedTextFileTypes();
    if (types.isEmpty())
        return;
    // The figure allows MIME types while the save panel works with file extensions. The same list
    // fills the panel's message and its allowed types, so the two agree.
    const QStringList extensions = TXTextFiles::preferredExtensionsOfMIMETypes(types);
    platform::SavePanel panel;
    panel.setTitle(localizedString("Convert Figure To File-Backed Figure"));
    panel.setPrompt(localizedString("Create File"));
    panel.setMessage(platform::localizedFormat(
        "Create a %@ file to hold this figure's text. The figure's text will live in that file from now on, so "
        "editing either one changes both.",
        {typeListForExtensions(extensions)}));
    panel.setAllowedFileTypes(extensions);
    if (const QString name = suggestedFileNameForFigure(*figure); !name.isEmpty())
        panel.setNameFieldStringValue(name);
    panel.setAccessoryView(fileBackedHelpAccessory());
    // A URL that is not a local file is treated like a cancel, since toLocalFile() would give an
    // empty path for it.
    if (panel.runModal() != platform::ModalResponseOK || !panel.URL().isLocalFile())
        return;
    QString path = panel.URL().toLocalFile();
    // Plain RTF cannot hold attachments, so a text that has some is written as an RTFD package
    // instead: "Notes.rtf" with one picture becomes "Notes.rtfd". The comparison ignores case, so
    // "Notes.RTF" is changed too; without attachments the chosen name stays.
    if (QFileInfo(path).suffix().compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0
        && figure->activeText().numberOfAttachments() > 0) {
        path = hvcore::stringByAppendingPathExtension(hvcore::stringByDeletingPathExtension(path),
                                                      QStringLiteral("rtfd"));
        // The panel asked about the name the user chose, not this one.
        if (platform::FileSystem::existsNoFollow(path)
            && hvcore::HVRunWarningAlert(
                   localizedString("Replace File?"),
                   platform::localizedFormat("“%@” already exists. Do you want to replace it?",
                                             {hvcore::lastPathComponent(path)}),
                   localizedString("Replace"), localizedString("Cancel"))
                   != platform::AlertFirstButtonReturn)
            return;
    }
    QString error;
    // Written before the figure is converted, so the file exists with the full text by the time
    // the figure is tied to it. When writing fails, the figure still holds its text and nothing
    // needs to be undone.
    if (!figure->writeActiveTextToFileURL(QUrl::fromLocalFile(path), &error)) {
        hvcore::HVRunInformationalAlert(
            localizedString("Unable To Create File"),
            error.isEmpty() ? localizedString("Tavlo was unable to write this figure's text to the file.") : error,
            localizedString("OK"));
        return;
    }
    // The alias operation links to the file where the user placed it instead of embedding a copy
    // in the project. When this fails the written file stays on disk, which is why the message
    // says that it was created.
    if (!undoableConvertFigureToFileBackedFileURLFileTransferOperationUndoActionName(
            figure, QUrl::fromLocalFile(path), kTXFileTransferOperationAlias,
            localizedString("Convert To File-Backed Figure")))
        hvcore::HVRunInformationalAlert(localizedString("Unable To Convert Figure"),
                                        localizedString("Tavlo created the file but was unable to connect this figure "
                                                        "to it."),
                                        localizedString("OK"));
}

void IdeaSpaceView::disconnectFromBackingFile(QObject*)
{
    const auto figure = singleSelectedAssetFigure();
    if (!figure || isReadOnly() || !figure->isFileBackedTextFigure())
        return;
    // Whether the asset is an alias decides what happens to the file, so it also picks the
    // message: a linked file stays in place, an embedded one goes to the Trash. The path serves
    // only for display here, and when it is empty the wording without a path is used.
    const auto backing = figure->asset();
    const QString path = hvcore::friendlyPath(backing->fileURL());
    const bool linked = backing->isFileAnAlias();
    QString message;
    if (linked && !path.isEmpty())
        message = platform::localizedFormat("Are you sure you wish to disconnect this figure from its backing file "
                                            "(%@)? Its current text stays with the figure and the file is left where "
                                            "it is.",
                                            {path});
    else if (linked)
        message = localizedString("Are you sure you wish to disconnect this figure from its backing file? Its current "
                                  "text stays with the figure and the file is left where it is.");
    else if (!path.isEmpty())
        message = platform::localizedFormat("Are you sure you wish to disconnect this figure from its backing file "
                                            "(%@)? Its current text stays with the figure and the file, which is "
                                            "embedded within this project, is moved to the Trash.",
                                            {path});
    else
        message = localizedString("Are you sure you wish to disconnect this figure from its backing file? Its current "
                                  "text stays with the figure and the file, which is embedded within this project, is "
                                  "moved to the Trash.");
    // Only the first button goes on; any other answer leaves the figure connected.
    if (hvcore::HVRunWarningAlert(localizedString("Confirm Backing File Disconnect"), message,
                                  localizedString("Disconnect"), localizedString("Cancel"))
        != platform::AlertFirstButtonReturn)
        return;
    if (!undoableDisconnectFigureFromBackingFileUndoActionName(figure, localizedString("Disconnect From Backing File")))
        hvcore::HVRunInformationalAlert(localizedString("Unable To Disconnect Figure"),
                                        localizedString("Tavlo was unable to disconnect this figure from its backing "
                                                        "file."),
                                        localizedString("OK"));
}

// One half of a pair with undoableDisconnectFigureFromBackingFileUndoActionName: each registers
// the other as its inverse under the same action name, so undoing one runs the other, which
// registers this one again. It shows no alert, so a caller started by the user must report a false
// result.
bool IdeaSpaceView::undoableConvertFigureToFileBackedFileURLFileTransferOperationUndoActionName(
    const std::shared_ptr<TXAssetFigure>& figure, const QUrl& fileURL, qint32 operation, const QString& undoActionName)
{
    // Returns before anything is registered, so a failed conversion leaves no undo entry.
    if (!figure || !figure->convertToFileBackedTextFigureWithFileURLFileTransferOperation(fileURL, operation))
        return false;
    if (platform::UndoManager* undo = undoManager()) {
        // The undo entry may outlive the view. QPointer turns null when the view is destroyed, and
        // the entry then does nothing. The figure is captured by its shared pointer, so it stays
        // alive as long as the entry does.
        QPointer<IdeaSpaceView> self(this);
        undo->registerUndoWithTarget(nullptr, [self, figure, undoActionName]() {
            if (self)
                self->undoableDisconnectFigureFromBackingFileUndoActionName(figure, undoActionName);
        });
        undo->setActionName(undoActionName);
    }
    // Outside the undo block, so the selection is also redrawn when the view has no undo manager.
    refreshSelection();
    return true;
}

// Lets go of the file while keeping a way back to it. All that undo needs, the path and whether
// the file was linked, is read from the asset before the conversion, because the figure gives up
// that asset there.
bool IdeaSpaceView::undoableDisconnectFigureFromBackingFileUndoActionName(const std::shared_ptr<TXAssetFigure>& figure,
                                                                          const QString& undoActionName)
{
    if (!figure || !figure->isFileBackedTextFigure())
        return false;
    // Must come before the copy below: text edits still held in the cache have to reach the file
    // first, or the backup would lack them.
    figure->saveCachedFileBackedActiveText();
    const auto backing = figure->asset();
    const bool linked = backing->isFileAnAlias();
    QString file = backing->fileURL();
    // An embedded file does not stay in the project after the conversion, so undo needs a copy of
    // its own. A linked file is left in place, and its original path serves for undo.
    if (!linked) {
        const auto library = backing->library();
        QString error;
        const QString folder = library ? library->createSwapFolder(&error) : QString();
        // The backup keeps the file's name inside the swap folder: "Notes.rtf" with the folder
        // "/swap/1" gives "/swap/1/Notes.rtf". Without a library, or when the folder cannot be
        // created, the path is empty and the check below gives up while the figure is still
        // connected.
        const QString backup = folder.isEmpty() ? QString() : folder + QLatin1Char('/') + hvcore::lastPathComponent(file);
        if (backup.isEmpty() || !platform::FileSystem::copyItem(file, backup, &error)) {
            platform::logLine(QStringLiteral("Backing File"),
                              QStringLiteral("Disconnect backing file, error backing up file from %1 to %2: %3")
                                  .arg(file, backup, error));
            return false;
        }
        file = backup;
    }
    // Comes only after the backup has succeeded, so an embedded file is not let go without a copy
    // for undo.
    if (!figure->convertToEmbeddedTextFigure())
        return false;
    if (platform::UndoManager* undo = undoManager()) {
        QPointer<IdeaSpaceView> self(this);
        // Undo restores the same kind of connection: a linked file is linked again at its old
        // path, an embedded one is copied back into the project from the swap folder.
        const int operation = linked ? kTXFileTransferOperationAlias : kTXFileTransferOperationCopy;
        undo->registerUndoWithTarget(nullptr, [self, figure, file, operation, undoActionName]() {
            if (self)
                self->undoableConvertFigureToFileBackedFileURLFileTransferOperationUndoActionName(
                    figure, QUrl::fromLocalFile(file), operation, undoActionName);
        });
        undo->setActionName(undoActionName);
    }
    refreshSelection();
    return true;
}

} // namespace canvas
