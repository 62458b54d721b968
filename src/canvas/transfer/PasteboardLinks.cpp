#include "canvas/transfer/PasteboardLinks.h"

#include "canvas/transfer/FigureArchiveTypes.h"

#include <QMimeData>

namespace canvas {

std::optional<tavlocore::TXBaseJumpTarget> jumpTargetOnPasteboard(const QMimeData& pasteboard)
{
    if (!pasteboardHasType(pasteboard, tavlocore::kTXBaseJumpTargetPasteboardType))
        return std::nullopt;
    return tavlocore::TXBaseJumpTarget::jumpTargetWithPasteboardData(
        pasteboardDataForType(pasteboard, tavlocore::kTXBaseJumpTargetPasteboardType));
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

} // namespace canvas
