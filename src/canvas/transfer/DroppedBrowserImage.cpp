// The page a picture dragged from a browser came from.
#include "canvas/transfer/CanvasDragTypes.h"
#include "canvas/transfer/DropSources.h"
#include "canvas/transfer/PasteboardURL.h"

#include "controls/text/SmartURL.h"
#include "hvcore/TextHelpers.h"
#include "platform/UserDefaults.h"
#include "tavlocore/library/TXAsset.h"

#include <QMimeData>
#include <QMimeDatabase>
#include <QRegularExpression>

namespace canvas {

using namespace tavlocore;

namespace {

// A dragged element's HTML is small; a picture inlined as data is not read.
constexpr qsizetype kMaximumHTMLBytes = 64 * 1024;

// Keeps the text before the first control character, which includes line breaks, tabs and NUL: a
// title "News", a line break and "more" becomes "News". Text without one is returned whole.
QString cutAtFirstControlCharacter(const QString& text)
{
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (text.at(index).category() == QChar::Other_Control)
            return text.left(index);
    }
    return text;
}

// The src of the first <img> of the HTML, when it is a web address.
QUrl imageSourceOfHTML(const QMimeData& data)
{
    if (!data.hasFormat(kHTMLDragFormat))
        return {};
    // The cut is made on bytes and may split the last character, which then decodes to a
    // replacement character; an address before that point is unaffected.
    const QString html = QString::fromUtf8(data.data(kHTMLDragFormat).left(kMaximumHTMLBytes));
    static const QRegularExpression image(
        QStringLiteral(R"re(<img\b[^>]*?\bsrc\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+)))re"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = image.match(html);
    if (!match.hasMatch())
        return {};
    QString source;
    // The three groups stand for a double-quoted, a single-quoted and an unquoted value. At most
    // one of them takes part in a match, so the first that is not empty is the source.
    for (int group = 1; group <= 3 && source.isEmpty(); ++group)
        source = match.captured(group);
    const QUrl url(source.trimmed().replace(QStringLiteral("&amp;"), QStringLiteral("&")), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A relative source has no scheme and is dropped here, as are inlined data and local file
    // addresses.
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) ? url : QUrl();
}

bool isImageURL(const QUrl& url)
{
    // Judged by the extension of the path alone, without any download. The query is not part of
    // the path, so "cat.jpg?w=200" counts as an image and "show?id=7" does not.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(url.path(), QMimeDatabase::MatchExtension);
    return type.name().startsWith(QLatin1String("image/"));
}

} // namespace

void takeBrowserImageSourceFromDrag(TXAsset& asset, const QMimeData& data)
{
    const bool withTitle = data.hasFormat(kMozillaURLDragFormat) || data.hasFormat(QStringLiteral("_NETSCAPE_URL"));
    const QUrl picture = imageSourceOfHTML(data);
    // With neither a titled link format nor a web picture the drag is not treated as a browser's,
    // and the asset stays unchanged.
    if (!withTitle && picture.isEmpty())
        return;
    const QString title = cutAtFirstControlCharacter(controls::extractName(&data));
    if (hvcore::containsText(title))
        asset.setTitle(title);
    const QUrl page = extractURLCheckWebArchiveCheckString(data, false, false);
    // Without a titled link format the preference is not consulted: the asset takes the page's
    // address if there is one, and never the picture's.
    if (!withTitle) {
        if (!page.isEmpty())
            asset.setURL(page);
        return;
    }
    QUrl chosen;
    switch (platform::UserDefaults::standardUserDefaults().integerForKeyWithDefault(
        kTXPreferencesIdeaspaceDragImageURLAction, 0)) {
    case 0:
        // With a page and the picture "cat.jpg" the picture wins; with the picture "show?id=7" the
        // page does. Without a page address nothing is chosen, even if the picture has one.
        chosen = !page.isEmpty() && !picture.isEmpty() && isImageURL(picture) ? picture : page;
        break;
    case 1:
        chosen = !page.isEmpty() ? page : picture;
        break;
    case 2:
        chosen = !picture.isEmpty() ? picture : page;
        break;
    default:
        break;
    }
    if (!chosen.isEmpty())
        asset.setURL(chosen);
}

} // namespace canvas
