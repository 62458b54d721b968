// The sync file of the single selected asset figure: connecting a new or an
// existing file, the direction, revealing and disconnecting.
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/MenuItemValue.h"
#include "canvas/commands/SyncFilePanels.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/text/TXTextFiles.h"

#include "hvcore/Alerts.h"
#include "hvcore/PathHelpers.h"

#include "platform/AtomicFile.h"
#include "platform/FilePanels.h"
#include "platform/FileViewer.h"
#include "platform/Localization.h"
#include "platform/PanelPresenter.h"
#include "platform/Log.h"

#include <QComboBox>
#include <QDir>

namespace canvas {

using namespace tavlocore;
using platform::localizedString;

// Asks for a place and a direction, creates an empty file there and links the figure to it. The
// figure is untouched until the file has been written, so a cancelled panel or a failed write
// leaves any earlier link as it was.
void IdeaSpaceView::connectToNewSyncFile(QObject*)
{
    const auto figure = singleSelectedAssetFigure();
    if (!figure || isReadOnly())
        return;
    const QStringList types = figure->allowedSyncFileTypes();
    if (types.isEmpty())
        return;
    const QStringList extensions = TXTextFiles::preferredExtensionsOfMIMETypes(types);
    platform::SavePanel panel;
    panel.setTitle(localizedString("Sync Figure with New File"));
    panel.setPrompt(localizedString("Create Sync File"));
    panel.setMessage(
        platform::localizedFormat("Create a %@ file to sync with this figure.", {typeListForExtensions(extensions)}));
    panel.setAllowedFileTypes(extensions);
    QComboBox* directions = nullptr;
    // The accessory fills in the pointer and owns the combo box, so the choice has to be read
    // while the accessory still exists.
    panel.setAccessoryView(syncDirectionAccessory(figure->isFileBackedTextFigure(), &directions));
    if (const QString name = suggestedFileNameForFigure(*figure); !name.isEmpty())
        panel.setNameFieldStringValue(name);
    // A URL that is not a local file ends the command like a cancel, because the write below needs
    // a path.
    if (panel.runModal() != platform::ModalResponseOK || !panel.URL().isLocalFile())
        return;
    const int direction = selectedSyncDirection(directions);
    const QString path = panel.URL().toLocalFile();
    QString error;
    if (!platform::writeFileAtomically(path, QByteArray(), &error)) {
        platform::logLine(QStringLiteral("Sync"), QStringLiteral("No sync file at %1: %2").arg(path, error));
        return;
    }
    // The direction is set before the file, so the figure already has the chosen direction when
    // the link is made.
    figure->setSyncFileDirection(direction);
    figure->setSyncFile(QUrl::fromLocalFile(path));
    // The file was just made empty: whatever the direction, the figure's
    // text goes into it first, so "Import Only" cannot wipe the figure.
    figure->syncExportToSyncFile();
}

// Links the figure to a file that may already hold text. Here the direction decides which side is
// overwritten, whereas connectToNewSyncFile exports in every case.
void IdeaSpaceView::connectToExistingSyncFile(QObject*)
{
    const auto figure = singleSelectedAssetFigure();
    if (!figure || isReadOnly())
        return;
    const QStringList types = figure->allowedSyncFileTypes();
    if (types.isEmpty())
        return;
    const QStringList extensions = TXTextFiles::preferredExtensionsOfMIMETypes(types);
    platform::OpenPanel panel;
    panel.setCanChooseFiles(true);
    panel.setCanChooseDirectories(false);
    panel.setAllowsMultipleSelection(false);
    panel.setTitle(localizedString("Sync Figure with Existing File"));
    panel.setPrompt(localizedString("Choose Sync File"));
    panel.setMessage(platform::localizedFormat(
        "Choose a %@ file to sync with this figure.\nUnless export only, this will replace the current contents of "
        "this figure.",
        {typeListForExtensions(extensions)}));
    panel.setAllowedFileTypes(extensions);
    QComboBox* directions = nullptr;
    panel.setAccessoryView(syncDirectionAccessory(figure->isFileBackedTextFigure(), &directions));
    if (panel.runModal() != platform::ModalResponseOK || !panel.URL().isLocalFile())
        return;
    const int direction = selectedSyncDirection(directions);
    figure->setSyncFileDirection(direction);
    figure->setSyncFile(panel.URL());
    // The figure's effective direction is asked, not the pop-up's value. 1 is "Export Only" and
    // writes the figure to the file; with 0 or 2 the file's contents go into the figure.
    if (figure->effectiveSyncFileDirection() == 1)
        figure->syncExportToSyncFile();
    else
        figure->syncImportFromSyncFile();
    refreshSelection();
}

void IdeaSpaceView::changeSyncFileDirection(QObject* sender)
{
    const auto figure = singleSelectedAssetFigure();
    // The optional tells a missing value apart from the tag 0, which is "Bidirectional" and a
    // valid choice.
    const std::optional<int> tag = valueOfMenuItemSender(sender);
    if (!figure || !tag || isReadOnly())
        return;
    // A file-backed text figure takes only 1, "Export Only". The pop-up of syncDirectionAccessory
    // keeps the same rule by leaving the other two items out.
    if (figure->isFileBackedTextFigure() && *tag != 1)
        return;
    figure->setSyncFileDirection(*tag);
}

// Shows the sync file in the file viewer and, when that fails, offers to drop or replace the link.
// Revealing is allowed in a read-only view too; the read-only test comes later, ahead of the
// answers that change the figure.
void IdeaSpaceView::revealSyncFileInFinder(QObject* sender)
{
    const auto figure = singleSelectedAssetFigure();
    if (!figure || figure->syncFile().isEmpty())
        return;
    CanvasHost* window = host();
    // Without a host the opener returns false, so the folder counts as not opened.
    const platform::FolderOpener openFolder = [window](const QUrl& folder) {
        return window && window->openOutsideURL(folder);
    };
    if (platform::selectFileInFileViewer(figure->syncFile().toLocalFile(), openFolder))
        return;
    // The order of the buttons gives the answers their meaning: the first disconnects, the second
    // creates a new file, and the third matches neither test below and leaves the link alone.
    const int answer = hvcore::HVRunInformationalAlert(
        localizedString("File Not Found"), localizedString("Tavlo was unable to locate the sync file."),
        localizedString("Disconnect"), localizedString("Create New Sync File..."), localizedString("Close"));
    if (isReadOnly())
        return;
    if (answer == platform::AlertFirstButtonReturn) {
        figure->setSyncFile(QUrl());
    } else if (answer == platform::AlertSecondButtonReturn) {
        figure->setSyncFile(QUrl());
        // This looks up the selected figure again and makes its own checks, and it sets the new
        // link only after its panel is confirmed.
        connectToNewSyncFile(sender);
    }
}

void IdeaSpaceView::disconnectSyncFile(QObject*)
{
    const auto figure = singleSelectedAssetFigure();
    if (!figure || figure->syncFile().isEmpty() || isReadOnly())
        return;
    // toLocalFile is empty for a URL that is not a local file, and the question is then asked
    // without a path.
    const QString path = hvcore::friendlyPath(figure->syncFile().toLocalFile());
    const QString message =
        path.isEmpty()
            ? localizedString("Are you sure you wish to disconnect this figure from its sync file? This cannot be undone.")
            : platform::localizedFormat(
                  "Are you sure you wish to disconnect this figure from its sync file (%@)? This cannot be undone.",
                  {path});
    if (hvcore::HVRunWarningAlert(localizedString("Confirm Sync File Disconnect"), message, localizedString("Disconnect"),
                                  localizedString("Cancel"))
        != platform::AlertFirstButtonReturn)
        return;
    // An empty URL stands for no link, which is what the isEmpty() tests on syncFile() look for.
    // The file on disk is not touched here.
    figure->setSyncFile(QUrl());
}

} // namespace canvas
