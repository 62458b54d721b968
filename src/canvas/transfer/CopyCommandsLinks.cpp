/*
 * Copies a link to the selection in three forms: a binary jump target, an external hyperlink and a
 * Markdown link. Each command asks jumpTargetForSelection for the target, encodes it, and replaces
 * the clipboard only when the encoded link is not empty. The two hyperlink forms share the same
 * address and title and differ in how they are packed, with user defaults deciding on the title
 * and the Markdown escapes.
 */
#include "canvas/transfer/CanvasTransferCommands.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/transfer/FigureArchiveTypes.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/project/TXProject.h"

#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"

#include <QMimeData>

namespace canvas {

using namespace tavlocore;

namespace {

// The title types that travel with a copied web link.
const QString kWebURLNamePboardType = QStringLiteral("public.url-name");
const QString kWebURLsWithTitlesPboardType = QStringLiteral("WebURLsWithTitlesPboardType");

// Changes nothing unless a string is stored under the key, so escaping is off until the user sets
// it. The replacement is not searched again, so it may contain the replaced character: with a
// stored backslash and bracket, each "[" gains one backslash.
void replaceFromDefault(QString& text, const QString& what, const QString& key)
{
    const QVariant replacement = platform::UserDefaults::standardUserDefaults().objectForKey(key);
    if (replacement.typeId() == QMetaType::QString)
        text.replace(what, replacement.toString());
}

} // namespace

// Links to the first selected figure, even when several are selected. With nothing selected, the
// drawing's own asset is the target, but only if orIdeaSpace is true and the drawing has an asset
// UUID; otherwise there is no target.
std::optional<TXBaseJumpTarget> CanvasTransferCommands::jumpTargetForSelection(bool orIdeaSpace) const
{
    if (!m_view || !m_view->drawing())
        return std::nullopt;
    const TXFigureList selected = m_view->selectedFigures();
    TXBaseJumpTarget target;
    if (!selected.empty())
        target = TXBaseJumpTarget::jumpTargetWithFigure(*selected.front());
    else if (orIdeaSpace && !m_view->drawing()->assetUUID().isEmpty())
        target = TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(m_view->drawing()->assetUUID());
    else
        return std::nullopt;
    // Without a project the target is still returned, only without the project's identity and
    // location.
    if (const auto project = m_view->project()) {
        target.setProjectUUID(project->uuid());
        target.setProjectPath(project->location());
        target.encodeBookmarkForProjectURL();
    }
    return target;
}

void CanvasTransferCommands::copyAsJumpTarget(QObject*)
{
    // True allows the idea space itself as the target, so this command also works with an empty
    // selection.
    const auto target = jumpTargetForSelection(true);
    const QByteArray data =
        target ? platform::dataFromPropertyList(target->propertyList(), platform::PropertyListFormat::Binary)
               : QByteArray();
    // One test covers both failures, since a missing target and a property list that could not be
    // written both give empty data.
    if (data.isEmpty()) {
        reportNothingCopied("Nothing was copied: the selection has no link.");
        return;
    }
    auto contents = std::make_unique<QMimeData>();
    setPasteboardDataForType(*contents, data, kTXBaseJumpTargetPasteboardType);
    generalPasteboard().setContents(std::move(contents));
}

void CanvasTransferCommands::copyAsExternalHyperlink(QObject*)
{
    // False, because this form needs a selected figure. A missing target is therefore reported
    // below as a missing selection, and an empty address as a selection without a link.
    const auto target = jumpTargetForSelection(false);
    const QUrl url = target ? target->encodedAsHyperlinkURL() : QUrl();
    const QString address = url.toString(QUrl::FullyEncoded);
    if (address.isEmpty()) {
        reportNothingCopied(target ? "Nothing was copied: the selection has no link."
                                   : "Nothing was copied: no figure is selected.");
        return;
    }
    auto contents = std::make_unique<QMimeData>();
    // The address goes in as plain text and as a URL, so both a text field and a program that
    // takes links can read it.
    contents->setText(address);
    contents->setUrls({url});
    if (platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(
            QStringLiteral("Copy As Hyperlink Includes Title"), true)) {
        const QString title = target->titleForHyperlink();
        setPasteboardStringForType(*contents, title, kWebURLNamePboardType);
        // Two parallel lists, first the addresses and then the titles, where entries at the same
        // index belong together. One link gives two lists of one entry each.
        const QVariantList both{QVariantList{address}, QVariantList{title}};
        setPasteboardDataForType(*contents, platform::dataFromPropertyList(both, platform::PropertyListFormat::Binary),
                                 kWebURLsWithTitlesPboardType);
    }
    generalPasteboard().setContents(std::move(contents));
}

void CanvasTransferCommands::copyAsMarkdownHyperlink(QObject*)
{
    const auto target = jumpTargetForSelection(false);
    QString address = target ? target->encodedAsHyperlinkURL().toString(QUrl::FullyEncoded) : QString();
    if (address.isEmpty()) {
        reportNothingCopied(target ? "Nothing was copied: the selection has no link."
                                   : "Nothing was copied: no figure is selected.");
        return;
    }
    QString title = target->titleForHyperlink();
    // The escapes are applied to the title and the address separately, before they are joined, so
    // the brackets and parentheses of the Markdown syntax itself stay intact.
    replaceFromDefault(title, QStringLiteral("["), QStringLiteral("Markdown URL Title Escape Left Bracket"));
    replaceFromDefault(title, QStringLiteral("]"), QStringLiteral("Markdown URL Title Escape Right Bracket"));
    replaceFromDefault(address, QStringLiteral("("), QStringLiteral("Markdown URL Link Escape Left Paren"));
    replaceFromDefault(address, QStringLiteral(")"), QStringLiteral("Markdown URL Link Escape Right Paren"));
    auto contents = std::make_unique<QMimeData>();
    // Both values go into one arg call, which fills the places in a single pass. With chained
    // calls a "%2" in the title, or a percent escape in the address, could be taken for a place to
    // fill.
    contents->setText(QStringLiteral("[%1](%2)").arg(title, address));
    generalPasteboard().setContents(std::move(contents));
}

} // namespace canvas
