/*
 * Leads from a place in a text to an opened page in three separate steps: finding the wikilink
 * there, turning its title into a URL, and opening a URL. The functions keep no state between
 * calls and work from their arguments, the view's project and drawing, and one user default.
 * Failure is quiet: no match, an empty URL, or nothing opened.
 */
#include "canvas/commands/WikilinkFollowing.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/commands/FigureEditorKeys.h"
#include "hvcore/MarkdownRegex.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

namespace canvas {

using tavlocore::TXBaseJumpTarget;

std::optional<QRegularExpressionMatch> wikilinkMatchHoldingLocation(const QString& text, int location)
{
    for (const char* name : {"wikilinkNoTitle", "wikilinkWithTitle"}) {
        QRegularExpressionMatchIterator matches = hvcore::markdownRegex(QLatin1String(name)).globalMatch(text);
        while (matches.hasNext()) {
            QRegularExpressionMatch match = matches.next();
            // Matches come in rising order, so none after this one can hold the location. The
            // break leaves only this pattern; the next one is still tried.
            if (match.capturedStart() > location)
                break;
            // capturedEnd() is one past the last character: a link over characters 4 to 11 ends at
            // 12, so it holds 11 but not 12.
            if (match.capturedEnd() > location)
                return match;
        }
    }
    return std::nullopt;
}

QUrl wikilinkURLForTitle(const IdeaSpaceView& view, const QString& title)
{
    QString pageTitle = title;
    if (platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kWikilinkTruncateTitleAtHashKey, true)) {
        // "Plan#Goals" becomes "Plan"; "#Goals" becomes empty and so gives an empty URL below.
        if (const qsizetype hash = pageTitle.indexOf(u'#'); hash >= 0)
            pageTitle.truncate(hash);
    }
    if (pageTitle.isEmpty())
        return {};
    const auto project = view.project();
    const auto drawing = view.drawing();
    tavlocore::TXAssetPointer sibling;
    // If any of these is missing, the sibling stays null and the link falls back to naming the
    // page by title.
    if (project && drawing && project->organizerItemManager() && project->assetLibrary()) {
        const tavlocore::TXAssetPointer item = project->assetLibrary()->assetWithUUID(drawing->assetUUID());
        sibling = project->organizerItemManager()->siblingOfOrganizerAssetWithTitle(item, pageTitle);
    }
    const TXBaseJumpTarget target = sibling ? TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(sibling->uuid())
                                            : TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetTitle(pageTitle);
    return target.encodedAsHyperlinkURL();
}

void openWikilinkURL(IdeaSpaceView& view, const QUrl& url)
{
    if (url.scheme() == QLatin1String(TXBaseJumpTarget::kScheme)) {
        if (const std::optional<TXBaseJumpTarget> target = TXBaseJumpTarget::jumpTargetFromHyperlink(url))
            view.openJumpTarget(*target);
        else
            platform::logLine(QStringLiteral("Wikilink"), QStringLiteral("its tavlo link names no place to go"));
        // Returns even when the link could not be read, so a broken link of the program's own
        // scheme is not passed on as an outside URL.
        return;
    }
    const TXBaseJumpTarget target = TXBaseJumpTarget::jumpTargetWithURL(url);
    if (!target.URL().isEmpty())
        view.openJumpTarget(target);
}

} // namespace canvas
