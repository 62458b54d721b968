/*
 * Reads links off a pasteboard without changing it: a jump target under its own type, or a URL
 * from the URI list and, failing that, from the plain text.
 */
#include "canvas/transfer/PasteboardLinks.h"

#include "canvas/transfer/FigureArchiveTypes.h"

#include "controls/text/SmartURL.h"

#include <QFileInfo>
#include <QMimeData>

namespace canvas {

std::optional<tavlocore::TXBaseJumpTarget> jumpTargetOnPasteboard(const QMimeData& pasteboard)
{
    if (!pasteboardHasType(pasteboard, tavlocore::kTXBaseJumpTargetPasteboardType))
        return std::nullopt;
    return tavlocore::TXBaseJumpTarget::jumpTargetWithPasteboardData(
        pasteboardDataForType(pasteboard, tavlocore::kTXBaseJumpTargetPasteboardType));
}

namespace {

// Text longer than this holds no link; it is not read at all.
constexpr qsizetype kMaximumLinkTextSize = 64 * 1024;

// The suffix alone decides, whatever its case, so a local file named Page.WEBARCHIVE counts as
// well.
bool isWebArchiveFile(const QUrl& url)
{
    return url.isLocalFile()
        && QFileInfo(url.toLocalFile()).suffix().compare(QLatin1String("webarchive"), Qt::CaseInsensitive) == 0;
}

} // namespace

QUrl linkOnPasteboard(const QMimeData& pasteboard)
{
    const QByteArray list = pasteboard.data(QStringLiteral("text/uri-list"));
    // An oversized list is passed over, but the plain text below is still tried.
    if (list.size() <= kMaximumLinkTextSize) {
        for (const QByteArray& line : list.split('\n')) {
            // Lines of a URI list end in a carriage return and a line feed; the split leaves the
            // former, and trimmed() removes it. Lines starting with # are comments in that format.
            const QString entry = QString::fromUtf8(line).trimmed();
            if (entry.isEmpty() || entry.startsWith(QLatin1Char('#')))
                continue;
            const QUrl url = controls::smartURLWithString(entry);
            if (!url.isEmpty() && !isWebArchiveFile(url))
                return url;
        }
    }
    if (!pasteboard.hasText())
        return {};
    const QString text = pasteboard.text();
    if (text.size() > kMaximumLinkTextSize)
        return {};
    const QUrl url = controls::smartURLWithString(text);
    return isWebArchiveFile(url) ? QUrl() : url;
}

} // namespace canvas
