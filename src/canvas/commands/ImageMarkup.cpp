// "Markup Image...": the picture of the single selected image figure goes,
// as a copy, to the image editor the user picks; every save there comes back
// as one undoable step.
#include "canvas/commands/ImageMarkup.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/commands/ImageMarkupSession.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"

#include "hvcore/Alerts.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/OpenWithApplications.h"
#include "platform/UserDefaults.h"

#include <QComboBox>
#include <QFileInfo>
#include <QUrl>
#include <QVBoxLayout>

namespace canvas {

using namespace tavlocore;
using platform::localizedFormat;
using platform::localizedString;

namespace {

// The types are worked out from the file itself, so the path must name an existing local file for
// the list to mean anything.
QList<platform::OpenWithApplication> editorsOfFile(const QString& path)
{
    return platform::applicationsForMimeTypes(platform::mimeTypesOfFiles({QUrl::fromLocalFile(path)}));
}

// The editor to mark up in, asked for with the last one chosen first; empty
// when the user cancels.
QString chooseEditor(const QList<platform::OpenWithApplication>& editors)
{
    // Compared with the identifiers below; when it matches none, the combo box stays on its first
    // entry, which Qt makes current on insertion.
    const QString remembered = platform::UserDefaults::standardUserDefaults().stringForKey(kMarkupImageApplicationKey);
    auto alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        localizedString("Markup Image"), localizedString("Open"), localizedString("Cancel"), QString(),
        localizedString("Choose the application to mark up the picture in. Each time you save it there, the figure "
                        "takes the new picture."));
    auto* accessory = new QWidget;
    auto* stack = new QVBoxLayout(accessory);
    stack->setContentsMargins(10, 10, 10, 10);
    auto* popUp = new QComboBox(accessory);
    popUp->setObjectName(QStringLiteral("markupApplication"));
    for (const platform::OpenWithApplication& editor : editors) {
        // The identifier travels as the item's data beside the visible name, and currentData()
        // gives it back once the dialog is closed.
        popUp->addItem(editor.icon, editor.displayName, editor.identifier);
        // The entry just added has the index count() - 1: after the third one, that is 2.
        if (editor.identifier == remembered)
            popUp->setCurrentIndex(popUp->count() - 1);
    }
    stack->addWidget(popUp);
    alert.setAccessoryView(accessory);
    // The pop-up is read after this modal run, so the accessory has to live until then. Any answer
    // but the first button counts as cancelling and leaves the remembered editor as it was.
    if (alert.runModal() != platform::AlertFirstButtonReturn)
        return QString();
    const QString chosen = popUp->currentData().toString();
    if (!chosen.isEmpty())
        platform::UserDefaults::standardUserDefaults().setObjectForKey(chosen, kMarkupImageApplicationKey);
    return chosen;
}

} // namespace

// The tests go from cheap to costly, and the desktop is asked for applications only when the
// others have passed.
bool canMarkUpPictureOfFigure(const TXAssetFigure& figure)
{
    const auto asset = figure.asset();
    // The picture shown must be the file that is swapped.
    if (!asset || figure.previewAsset() != asset || figure.assetType() != kTXAssetTypeFigureImage)
        return false;
    const QString file = asset->fileURL();
    // ImageMarkupSession encodes jpg and jpeg as JPEG and any other suffix as PNG, so a format
    // added here needs its own encoding there. Only the last suffix counts, in any case:
    // "photo.v2.JPG" gives "jpg".
    static const QStringList extensions = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg")};
    return !file.isEmpty() && extensions.contains(QFileInfo(file).suffix().toLower())
        && !editorsOfFile(file).isEmpty();
}

bool IdeaSpaceView::canShowImageMarkup() const
{
    const auto figure = singleSelectedAssetFigure();
    return figure && !isReadOnly() && canMarkUpPictureOfFigure(*figure);
}

void IdeaSpaceView::showImageMarkup(QObject*)
{
    // Checked again at the moment of the command; it also guarantees that the figure and its
    // asset, used unchecked just below, are not null.
    if (!canShowImageMarkup())
        return;
    const auto figure = singleSelectedAssetFigure();
    const auto asset = figure->asset();
    const auto library = asset->library();
    const QString original = asset->fileURL();
    // The dialog runs modally while the figure and library are held by the shared pointers taken
    // above.
    const QString editor = chooseEditor(editorsOfFile(original));
    if (editor.isEmpty() || !library)
        return;

    QString error;
    const QString folder = library->createSwapFolder(&error);
    // One error string serves both steps: it holds the reason of the folder when that failed,
    // otherwise that of the copy. An empty folder skips the copy altogether.
    ImageMarkupSession* session =
        folder.isEmpty() ? nullptr : ImageMarkupSession::startWithCopyOf(original, folder, figure, this, &error);
    if (!session) {
        hvcore::HVRunCriticalAlert(localizedString("Markup Image"),
                                   localizedFormat("The picture could not be copied for the editor: %@", {error}),
                                   localizedString("OK"));
        return;
    }
    // One editor copy for each figure: the newest is the one taken back.
    for (auto* earlier : findChildren<ImageMarkupSession*>(Qt::FindDirectChildrenOnly))
        if (earlier != session && earlier->figure() == figure)
            earlier->deleteLater();
    // The session lives as long as the view keeps it, so it holds the library weakly. With the
    // library gone the maker answers an empty path, which is reported as WriteFailed.
    const std::weak_ptr<TXAssetLibrary> weakLibrary = library;
    session->setResultFolderMaker([weakLibrary](QString* failure) {
        const auto owner = weakLibrary.lock();
        return owner ? owner->createSwapFolder(failure) : QString();
    });
    // The raw session pointer is valid here because the session itself calls the handler. Both
    // callbacks are set before the editor starts, so its first save already finds them.
    session->setHandler([this, session](const MarkedUpPicture& picture) { takeMarkedUpPicture(*session, picture); });
    // The editor is given the session's copy, not the figure's own file. If it does not start, the
    // session is dropped, as no save will come from it.
    if (!platform::launchApplicationWithURLs(editor, {QUrl::fromLocalFile(session->copyPath())}, &error)) {
        session->deleteLater();
        hvcore::HVRunWarningAlert(localizedString("Open With Error"), error);
    }
}

// Called through the session's handler once for each save read back. The figure comes from a weak
// pointer and may be null; a failed picture leaves the session running, so a later save can still
// succeed.
void IdeaSpaceView::takeMarkedUpPicture(const ImageMarkupSession& session, const MarkedUpPicture& picture)
{
    const auto figure = session.figure();
    // A figure deleted meanwhile, or a project made read-only, takes nothing.
    if (!figure || figure->drawing() != drawing() || !figure->layer() || isReadOnly())
        return;
    // There is no default branch, so a new outcome has to be given its own case here or it passes
    // without a word.
    switch (picture.outcome) {
    case MarkedUpPicture::Outcome::Written:
        // The result lies in a folder that goes when the project closes, so
        // even a linked picture takes it as a copy of its own.
        undoableSwapFileForAssetNewFileFileTransferOperationUndoActionName(
            figure->asset(), QUrl::fromLocalFile(picture.path), kTXFileTransferOperationCopy,
            localizedString("Markup Image"));
        return;
    case MarkedUpPicture::Outcome::Unreadable:
        // The name shown is that of the copy, because picture.path is filled in only for Written.
        hvcore::HVRunCriticalAlert(
            localizedString("Markup Image"),
            localizedFormat("The picture saved as \"%@\" cannot be read. The figure keeps its picture.",
                            {QFileInfo(session.copyPath()).fileName()}),
            localizedString("OK"));
        return;
    case MarkedUpPicture::Outcome::WriteFailed:
        hvcore::HVRunCriticalAlert(localizedString("Unable To Write Image"),
                                   localizedFormat("The marked-up image could not be written: %@", {picture.error}),
                                   localizedString("OK"));
        return;
    }
}

} // namespace canvas
