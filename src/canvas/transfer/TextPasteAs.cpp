#include "canvas/transfer/CanvasTransferCommands.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/transfer/PasteboardURL.h"

#include <QMimeData>
#include <QUrl>

namespace canvas {

namespace {

// Relayed pastes count below zero, so none meets the change count of a
// real pasteboard or of an earlier relay: each counts as a first paste.
qint64 nextRelayChangeCount()
{
    static qint64 count = 0;
    return --count;
}

} // namespace

void CanvasTransferCommands::relayPlainText(const QString& text)
{
    QMimeData relay;
    relay.setText(text);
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

void CanvasTransferCommands::pasteURLAsMarkdownText(QObject*)
{
    const QMimeData* pasteboard = generalPasteboard().contents();
    if (!pasteboard)
        return;
    const QUrl url = extractURLCheckWebArchiveCheckString(*pasteboard, false, true);
    if (url.isEmpty())
        return;
    const QString address = url.toString();
    QString name = address;
    name.remove(QStringLiteral("https://"));
    name.remove(QStringLiteral("http://"));
    relayPlainText(QStringLiteral("[%1](%2)").arg(name, address));
}

} // namespace canvas
