/*
 * Pastes the general pasteboard into the canvas view by trying its forms in a fixed order: figure
 * archive, jump target, video link, swap of a selected placeholder, assets, styled text, plain
 * text. paste() hands the contents and change count to pasteFromPasteboard(), which keeps the
 * view's paste session and counter and wraps the work in one undo group. The pasteFigureArchive
 * methods at the end all lead to pasteFigureArchiveWithRequest(), which handles an archive alone
 * and opens no undo group, moves no counter and shows no alert itself.
 */
#include "canvas/transfer/CanvasTransferCommands.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/transfer/FigureArchivePaste.h"
#include "canvas/transfer/FigureArchiveTypes.h"
#include "canvas/transfer/IdeaSpaceViewPasteDestination.h"
#include "canvas/transfer/PasteboardRichText.h"
#include "canvas/transfer/PasteVideoLink.h"
#include "canvas/transfer/TextFigures.h"
#include "canvas/transfer/TXPasteRequest.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/project/TXProject.h"

#include "hvcore/Alerts.h"

#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/UndoManager.h"

#include <QMimeData>

namespace canvas {

using namespace tavlocore;

void CanvasTransferCommands::paste(QObject*)
{
    platform::Pasteboard& pasteboard = generalPasteboard();
    pasteFromPasteboard(pasteboard.contents(), pasteboard.changeCount());
}

void CanvasTransferCommands::pasteFromPasteboard(const QMimeData* pasteboard, qint64 changeCount)
{
    // These checks come before any state changes, so a paste that cannot start leaves the session,
    // the counter and the undo manager as they were.
    if (!m_view || !m_destination || !pasteboard || !m_view->drawing())
        return;
    IdeaSpaceView* view = m_view.data();
    // A change count other than the stored one means a new copy, so the counter restarts at 1.
    // Three archive pastes of one copy in a row thus start with the counter at 1, 2 and 3, because
    // it goes up only after the figures are in.
    if (view->pasteSession() != changeCount) {
        view->setPasteSession(changeCount);
        view->setPasteCounter(1);
    }

    platform::UndoManager* undo = view->undoManager();
    // One step for all the paste does; a paste that changes nothing leaves none.
    if (undo)
        undo->beginUndoGrouping();
    // Each return after this point has to call this first; otherwise the group stays open and
    // later edits fall into the paste's step.
    const auto endGroup = [undo]() {
        if (undo)
            undo->endUndoGrouping();
    };

    // Becomes true once a form has taken the paste, and the forms after it are then skipped.
    bool handled = false;
    if (pasteboardHasType(*pasteboard, kFigureArchivePasteboardType)) {
        FigureArchivePaste archivePaste(*m_destination);
        TXError error;
        if (archivePaste.pasteFigureArchiveFromPasteboard(pasteboard, &error)) {
            handled = true;
        } else {
            // A damaged archive is reported, not pasted in some other form.
            endGroup();
            platform::logLine(QStringLiteral("Paste"), QStringLiteral("Figure archive not pasted: %1 %2")
                                                           .arg(error.localizedDescription, error.underlyingDescription));
            // A failure without a description still needs words for the user. The underlying
            // description goes to the log only.
            const QString message = error.localizedDescription.isEmpty()
                                        ? platform::localizedString("The figures could not be pasted.")
                                        : error.localizedDescription;
            hvcore::HVRunWarningAlert(platform::localizedString("Paste Error"), message);
            return;
        }
    }

    // A copied link: its text jumps to it, or without text each target
    // becomes an idea-space link.
    if (!handled && pasteboardHasType(*pasteboard, kTXBaseJumpTargetPasteboardType)) {
        if (pasteboard->hasText()) {
            // The text goes in before the jump action, since the action is meant for the selected
            // figure.
            pasteAsPlainTextFromPasteboard(pasteboard);
            view->pasteAsJumpActionForSelectedFigureFromPasteboard(pasteboard);
        } else {
            view->pasteAsIdeaSpaceLinkFromPasteboard(pasteboard);
        }
        handled = true;
    }

    // A video link becomes a player when the user wants one; a cancel
    // leaves everything as it was.
    if (!handled) {
        const VideoLinkPaste video = pasteVideoLinkFromPasteboard(*view, *pasteboard);
        if (video == VideoLinkPaste::Cancelled) {
            endGroup();
            return;
        }
        // Only an embedded player ends the search. A link the user wants as a plain URL comes back
        // as NotEmbedded and goes on to the forms below.
        handled = video == VideoLinkPaste::Embedded;
    }

    // A selected placeholder takes what is pasted in place of its file, as
    // the swap's own step.
    if (!handled) {
        const auto single = view->singleSelectedAssetFigure();
        if (single && single->isPlaceholder() && view->canSwapFigureAssetWithPasteboard(single, pasteboard)) {
            view->swapFigureAssetWithPasteboardFileTransferOperation(single, pasteboard, kTXFileTransferOperationCopy);
            // Leaving here skips the counter and the "Paste" action name further down, so the step
            // keeps what the swap gave it.
            endGroup();
            return;
        }
    }

    if (!handled) {
        TXFigureList figures;
        if (m_assetReader) {
            // Assets are copied only for a project that embeds by default; without a project, or
            // with one that does not embed, they are pasted as aliases.
            const auto project = view->project();
            const int operation = project && project->isEmbeddingByDefault() ? kTXFileTransferOperationCopy
                                                                              : kTXFileTransferOperationAlias;
            figures = m_placement.createFiguresForAssetsToLocation(
                m_assetReader->readAssetsFromPasteboardFileTransferOperation(pasteboard, operation), kHugePoint);
        }
        // Rich text keeps its styling in a text figure of its own.
        if (figures.empty()) {
            auto rich = richTextOfPasteboard(*pasteboard);
            // HTML only where nothing else gives the words: a copy that
            // also holds plain text pastes that, as it always has.
            if (!rich && !pasteboard->hasText())
                rich = htmlTextOfPasteboard(*pasteboard);
            // Styled text of nothing but white space counts as no text, which leaves the plain
            // text below its turn.
            if (rich && !rich->string().trimmed().isEmpty()) {
                const TXFigureList text{newTextFigureWithText(*rich)};
                // figures is filled only after the placement succeeds. If it fails, figures stays
                // empty, so the plain text is tried next and the alert appears when that fails
                // too.
                if (m_placement.placeFiguresToLocation(text, kHugePoint))
                    figures = text;
            }
        }
        if (figures.empty() && pasteboard->hasText() && !pasteboard->text().trimmed().isEmpty()) {
            const TXFigureList text{newTextFigureWithText(TXAttributedString(pasteboard->text()))};
            if (m_placement.placeFiguresToLocation(text, kHugePoint))
                figures = text;
        }
        view->setPasteCounter(view->pasteCounter() + 1);
        if (figures.empty()) {
            endGroup();
            hvcore::HVRunWarningAlert(platform::localizedString("File Error"),
                                      platform::localizedString("Unable to paste assets. Is this project read-only?"));
            return;
        }
    } else {
        view->setPasteCounter(view->pasteCounter() + 1);
    }

    if (undo) {
        // Both calls must come before endGroup(), so that the selection reset and the name belong
        // to the same step as the pasted figures.
        undo->registerUndoWithTarget(view, [view]() { view->clearSelection(); });
        undo->setActionName(platform::localizedString("Paste"));
    }
    endGroup();
}

bool CanvasTransferCommands::pasteFigureArchiveFromPasteboard(const QMimeData* pasteboard)
{
    return pasteFigureArchiveFromPasteboardToLocation(pasteboard, kHugePoint);
}

bool CanvasTransferCommands::pasteFigureArchiveFromPasteboardToLocation(const QMimeData* pasteboard,
                                                                       const QPointF& location)
{
    return pasteFigureArchiveWithRequest(TXPasteRequest::requestWithPasteboardToLocation(pasteboard, location));
}

// False covers both a paste that could not start, for want of a view, destination, pasteboard or
// drawing, and an archive that failed to paste.
bool CanvasTransferCommands::pasteFigureArchiveWithRequest(const TXPasteRequest& request)
{
    if (!m_view || !m_destination || !request.pasteboard() || !m_view->drawing())
        return false;
    FigureArchivePaste archivePaste(*m_destination);
    TXError error;
    if (archivePaste.pasteFigureArchiveWithRequest(request, &error))
        return true;
    // A failure without a description writes no log line, so the false result is then its only
    // sign.
    if (!error.localizedDescription.isEmpty())
        platform::logLine(QStringLiteral("Paste"), QStringLiteral("Figure archive not pasted: %1 %2")
                                                       .arg(error.localizedDescription, error.underlyingDescription));
    return false;
}

} // namespace canvas
