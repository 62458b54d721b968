#include "canvas/transfer/CanvasTransferCommands.h"

#include "canvas/IdeaSpaceView.h"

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

QUrl urlOnPasteboard(const QMimeData& pasteboard)
{
    for (const QUrl& url : pasteboard.urls()) {
        if (url.isValid() && !url.scheme().isEmpty())
            return url;
    }
    if (!pasteboard.hasText())
        return {};
    const QString text = pasteboard.text().trimmed();
    if (text.contains(QLatin1Char(' ')) || text.contains(QLatin1Char('\n')))
        return {};
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return url;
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
    const QUrl url = urlOnPasteboard(*pasteboard);
    if (url.isEmpty())
        return;
    const QString address = url.toString();
    QString name = address;
    name.remove(QStringLiteral("https://"));
    name.remove(QStringLiteral("http://"));
    relayPlainText(QStringLiteral("[%1](%2)").arg(name, address));
}

} // namespace canvas
