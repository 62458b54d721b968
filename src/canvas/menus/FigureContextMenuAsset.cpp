/*
 * Builds the part of a figure's context menu that depends on the asset behind it: text editing,
 * alias repair, display modes, link opening and file actions. An insertion index is threaded
 * through the code; a step that may add rows returns the next free position, and the caller must
 * carry on from that value. Separators are mostly not drawn at once but noted as owed, so a group
 * that turns out empty leaves no stray line. The section works from one figure and its preview
 * asset, and without either it leaves the menu and the index untouched.
 */
#include "canvas/menus/FigureContextMenu.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/menus/MenuBuilding.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"

#include "platform/Localization.h"

#include <QFileInfo>
#include <QMenu>

namespace canvas {

using namespace tavlocore;
using platform::localizedString;

namespace {

// Locked or editing locked.
constexpr quint32 kEditTextRestrictions = 24;

// A prefix test, so http and https both match. The comparison is case-sensitive, which is why
// callers pass a scheme that is already lower-cased.
bool isWebScheme(const QString& scheme)
{
    return scheme.startsWith(QStringLiteral("http"));
}

// Looks at the end of the entire encoded URL and not only at its path: "/a.pdf" matches,
// "/a.pdf?page=2" does not.
bool endsInPDF(const QUrl& url)
{
    return url.toString(QUrl::FullyEncoded).endsWith(QStringLiteral(".pdf"));
}

// The separator owed to the group before, placed once the next group starts.
struct DueSeparator {
    bool due = false;
    // Returns the index to use next. With a separator due, index 5 gets the separator and 6 comes
    // back; otherwise 5 comes back unchanged. Clearing the flag keeps a second call from drawing
    // another line.
    int place(QMenu* menu, int index)
    {
        if (due)
            insertSeparator(menu, index++);
        due = false;
        return index;
    }
};

// Needs a non-null pass.assetFigure, which the caller has checked. The flags in the pass speak for
// the visited figures together, while the calls on the figure speak for that one alone.
int insertDisplayOptions(QMenu* menu, int index, const ContextMenuSnapshot& snapshot, const FigureMenuAssetPass& pass,
                         const QUrl& url, DueSeparator& separator)
{
    const TXAssetFigure& figure = *pass.assetFigure;
    index = separator.place(menu, index);
    if (pass.anyPreview) {
        const auto asset = figure.asset();
        // The rerender row needs only a Mermaid asset, but opening the image also needs a preview
        // file path to exist.
        if (asset && asset->isMermaid()) {
            insertItem(menu, index++, localizedString("Render Using Width as Max"), QStringLiteral("mermaidRerenderToWidth:"));
            if (!asset->previewImageAbsolutePath().isEmpty())
                insertItem(menu, index++, localizedString("Open Image"), QStringLiteral("openPreviewFile:"));
        }
        insertItem(menu, index++, localizedString(pass.captionMissing ? "Show Caption" : "Hide Caption"),
                   QStringLiteral("togglePreviewCaption:"));
        // Renaming works on one caption, so exactly one unlocked figure must be selected and it
        // must be showing its caption.
        if (snapshot.unlockedSelection.size() == 1 && figure.isDisplayingAsPreviewWithCaptions())
            insertItem(menu, index++, localizedString("Edit Caption"), QStringLiteral("renamePreviewCaption:"));
        insertItem(menu, index++, localizedString("Show as Icon"), QStringLiteral("showAsIcon:"));
        separator.due = true;
    }
    // URL figures are left out here because they get their own preview and live view choices
    // below.
    if (!figure.isURLFigure() && pass.previewCandidate) {
        if (figure.canDisplayAsTextFigure()) {
            if (!figure.isDisplayingAsIcon()) {
                insertItem(menu, index++, localizedString("Show as Icon"), QStringLiteral("showAsIcon:"));
                separator.due = true;
            }
            if (!figure.isDisplayingAsTextFigure()) {
                insertItem(menu, index++, localizedString("Show as Text Figure"), QStringLiteral("showAsTextFigure:"));
                separator.due = true;
            }
        }
        // Only modes the figure is not already in are offered, so a figure shown as a preview gets
        // no row for it.
        if (figure.canDisplayAsPreview() && !figure.isDisplayingAsPreview()) {
            insertItem(menu, index++, localizedString("Show as Preview"), QStringLiteral("showAsPreview:"));
            separator.due = true;
        }
    }
    if (figure.isURLFigure()) {
        const QString suffix = QFileInfo(url.path()).suffix().toLower();
        const bool web = isWebScheme(url.scheme().toLower()) ||
                         (url.isLocalFile() && (suffix == QStringLiteral("html") || suffix == QStringLiteral("htm")));
        if (web && !endsInPDF(url)) {
            if (figure.displayingAs() != kTXDisplayingAsPreview)
                insertItem(menu, index++, localizedString("Show as Preview"), QStringLiteral("showAsPreview:"));
            if (figure.displayingAs() != kTXDisplayingAsLiveWebPage)
                insertItem(menu, index++, localizedString("Show as Live Web View"), QStringLiteral("showAsLiveWebView:"));
            separator.due = true;
        }
    }
    return index;
}

} // namespace

const char* linkTitleForScheme(const QString& scheme)
{
    if (scheme == QStringLiteral("tavlo"))
        return "Reveal in Tavlo";
    if (scheme == QStringLiteral("message"))
        return "Reveal in Mail";
    if (isWebScheme(scheme))
        return "Open Link in Browser";
    return "Open Link";
}

int insertAssetSection(QMenu* menu, int index, IdeaSpaceView& view, const ContextMenuSnapshot& snapshot,
                       const FigureMenuAssetPass& pass)
{
    // The raw pointer stays valid for the whole call because the pass holds shared ownership of
    // the figure.
    const TXAssetFigure* figure = pass.assetFigure.get();
    const auto asset = figure ? figure->previewAsset() : nullptr;
    if (!asset)
        return index;
    const QUrl url = asset->URL();
    const QString scheme = url.scheme().toLower();
    DueSeparator separator;

    // Edit Text is offered only when the asset figure is itself the single selected figure, and
    // when neither it nor anything it inherits from sets the restriction bits. No separator can be
    // owed yet, so this group draws its own line directly.
    if (figure == snapshot.singleFigure.get() &&
        (figure->isEntireFigureLink() || figure->figureAction() || figure->isDisplayingAsPreviewWithCaptions()) &&
        !figure->isRestrictionEnabledIncludeInherited(kEditTextRestrictions, true)) {
        insertItem(menu, index++, localizedString("Edit Text"), QStringLiteral("editSelectedFigureText"));
        insertSeparator(menu, index++);
    }
    if (asset->needsUserAssistanceToResolve()) {
        insertItem(menu, index++, localizedString("Fix Broken Alias..."), QStringLiteral("fixBrokenAssetAliases"));
        separator.due = true;
    }
    if (!snapshot.readOnly && (figure->canDisplayAsPreview() || figure->isURLFigure()))
        index = insertDisplayOptions(menu, index, snapshot, pass, url, separator);

    if (!url.isEmpty()) {
        index = separator.place(menu, index);
        insertItem(menu, index++, localizedString(linkTitleForScheme(scheme)), QStringLiteral("openInBrowser:"));
        if (snapshot.singleFigure && !snapshot.readOnly && figure->isURLFigure() && isWebScheme(scheme) &&
            !endsInPDF(url)) {
            QMenu* grab = insertSubmenuItem(menu, index++, localizedString("Grab Web Archive"));
            // The three rows share one action, and the tag 0, 1 or 2 is what tells the formats
            // apart.
            appendItem(grab, localizedString("As PDF"), QStringLiteral("takeGrabWebArchiveFrom:"), nullptr, 0);
            appendItem(grab, localizedString("As PDF Image"), QStringLiteral("takeGrabWebArchiveFrom:"), nullptr, 1);
            appendItem(grab, localizedString("As Web Archive"), QStringLiteral("takeGrabWebArchiveFrom:"), nullptr, 2);
        }
        separator.due = true;
    }

    // A path made only of whitespace counts as no file, so no File submenu appears.
    if (!asset->fileURL().trimmed().isEmpty()) {
        index = separator.place(menu, index);
        fillFileSubmenu(insertSubmenuItem(menu, index++, localizedString("File")), view, snapshot, *figure);
        insertSeparator(menu, index++);
    } else {
        // Without a File row the owed separator is settled here, so the section still ends with a
        // line. Starting at index 3 with just a link row, the link goes to 3, the separator to 4,
        // and 5 is returned.
        index = separator.place(menu, index);
    }
    return index;
}

} // namespace canvas
