/*
 * Pastes the general pasteboard's contents in a chosen form by narrowing them to that form and
 * running the ordinary paste on the result. Plain text, rich text and URL pastes go through a
 * temporary pasteboard object, so the general one keeps its contents. The Markdown paste instead
 * replaces the general contents with their text alone, then pastes and adjusts the new figure.
 */
#include "canvas/transfer/CanvasTransferCommands.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/transfer/PasteboardURL.h"

#include "controls/text/TextPasteboardTypes.h"
#include "platform/Localization.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "tavlocore/figures/TXAssetFigure.h"

#include <QMimeData>
#include <QUrl>

namespace canvas {

namespace {

// Relayed pastes count below zero, so none meets the change count of a
// real pasteboard or of an earlier relay: each counts as a first paste.
qint64 nextRelayChangeCount()
{
    // The static lasts for the whole run: the first relay gets -1, the second -2.
    static qint64 count = 0;
    return --count;
}

} // namespace

void CanvasTransferCommands::relayPlainText(const QString& text)
{
    // Lives on the stack, so the paste must finish with it before this method returns.
    QMimeData relay;
    relay.setText(text);
    pasteFromPasteboard(&relay, nextRelayChangeCount());
}

void CanvasTransferCommands::relayData(const QString& type, const QByteArray& data)
{
    QMimeData relay;
    relay.setData(type, data);
    pasteFromPasteboard(&relay, nextRelayChangeCount());
}

void CanvasTransferCommands::pasteAsPlainText(QObject*)
{
    pasteAsPlainTextFromPasteboard(generalPasteboard().contents());
}

void CanvasTransferCommands::pasteAsPlainTextFromPasteboard(const QMimeData* pasteboard)
{
    if (pasteboard && pasteboard->hasText())
        relayPlainText(pasteboard->text());
}

void CanvasTransferCommands::pasteAsRichText(QObject*)
{
    pasteAsRichTextFromPasteboard(generalPasteboard().contents());
}

// Falls back to plain text when none of the rich types is present; a null pasteboard does nothing.
void CanvasTransferCommands::pasteAsRichTextFromPasteboard(const QMimeData* pasteboard)
{
    if (!pasteboard)
        return;
    // The order is the preference: the first type present is relayed alone, under its own name,
    // and the rest are ignored.
    for (const char* type :
         {controls::kRTFDPasteboardType, controls::kRTFPasteboardType, controls::kRTFAlternatePasteboardType}) {
        const QString name = QLatin1String(type);
        if (pasteboard->hasFormat(name)) {
            relayData(name, pasteboard->data(name));
            return;
        }
    }
    pasteAsPlainTextFromPasteboard(pasteboard);
}

void CanvasTransferCommands::pasteMarkdownAsText(QObject*)
{
    platform::Pasteboard& pasteboard = generalPasteboard();
    const QMimeData* contents = pasteboard.contents();
    if (!m_view || !contents || !contents->hasText())
        return;
    // The text is copied out before setContents replaces the contents it came from; the old
    // pointer is not used after that.
    auto stringOnly = std::make_unique<QMimeData>();
    stringOnly->setText(contents->text());
    pasteboard.setContents(std::move(stringOnly));

    platform::UndoManager* undo = m_view->undoManager();
    // The paste and its Markdown switch undo together.
    if (undo)
        undo->beginUndoGrouping();
    paste(nullptr);
    // Applies only when the paste leaves a single asset figure selected that does not render
    // Markdown yet. The preference decides the value and counts as true when it was never stored.
    if (const auto figure = m_view ? m_view->singleSelectedAssetFigure() : nullptr; figure && !figure->renderMarkdown())
        figure->setRenderMarkdown(platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(
            QStringLiteral("Paste Markdown As Text Option"), true));
    if (undo) {
        undo->setActionName(platform::localizedString("Paste"));
        undo->endUndoGrouping();
    }
}

void CanvasTransferCommands::pasteURLAsMarkdownText(QObject*)
{
    const QMimeData* pasteboard = generalPasteboard().contents();
    if (!pasteboard)
        return;
    // An empty URL means that nothing usable was found, and the command ends without pasting.
    const QUrl url = extractURLCheckWebArchiveCheckString(*pasteboard, false, true);
    if (url.isEmpty())
        return;
    const QString address = url.toString();
    QString name = address;
    // The link's label is the address without its scheme, while the target keeps the full address.
    name.remove(QStringLiteral("https://"));
    name.remove(QStringLiteral("http://"));
    // Both values go into one arg call, which fills the markers in a single pass. With chained
    // calls, a percent escape in the address could be taken for a marker.
    relayPlainText(QStringLiteral("[%1](%2)").arg(name, address));
}

} // namespace canvas
