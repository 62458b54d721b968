// Wikilinks whose page is not in the project yet, and action links: the
// window hands both to the canvas, which works on its selected figure.
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/FigureEditorKeys.h"

#include "controls/text/CurrentEvent.h"
#include "controls/text/HVTextView.h"
#include "controls/text/SmartURL.h"
#include "hvcore/MarkdownRegex.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QUrlQuery>

namespace canvas {

using tavlocore::TXAssetFigure;
using tavlocore::TXAssetPointer;
using tavlocore::TXAttributedString;
using tavlocore::TXBaseJumpTarget;
using tavlocore::TXTextAttributeKey;
using tavlocore::TXTextAttributes;
using tavlocore::TXTextRange;

namespace {

const QString kWikilinkNoTitle = QStringLiteral("wikilinkNoTitle");

// An empty URL or value matches nothing, so text without a link is not taken for the followed one
// when that has no URL. Comparing parsed URLs rather than strings lets through differences that
// QUrl evens out, such as the case of the scheme.
bool namesURL(const QString& value, const QUrl& url)
{
    return !url.isEmpty() && !value.isEmpty() && QUrl(value) == url;
}

// Follows the same user default as wikilinkURLForTitle, so titles read from the text and the title
// of the jump are cut alike and can be compared. By default "Plan#Goals" gives "Plan"; with the
// default off it comes back whole.
QString titleCutAtHash(const QString& title)
{
    if (!platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kWikilinkTruncateTitleAtHashKey, true))
        return title;
    const qsizetype hash = title.indexOf(u'#');
    return hash < 0 ? title : title.left(hash);
}

// The runs of the text whose value of the attribute names the URL.
QList<TXTextRange> rangesNamingURL(const TXAttributedString& text, TXTextAttributeKey key, const QUrl& url)
{
    QList<TXTextRange> ranges;
    // Runs know only their lengths, so the start is the sum of those before: runs of 5, 3 and 4
    // characters start at 0, 5 and 8. It has to move on for runs that do not match as well.
    int location = 0;
    for (const TXAttributedString::Run& run : text.runs()) {
        const TXTextAttributes& attributes = run.attributes;
        const QString value = key == TXTextAttributeKey::Link ? attributes.link() : attributes.wikilink();
        if (attributes.has(key) && namesURL(value, url))
            ranges.append(TXTextRange{location, run.length});
        location += run.length;
    }
    return ranges;
}

// Whether the text holds the link that was followed: a run carrying its
// URL, or a wikilink naming the title (with a shown title or a "#" part of
// its own, as the following cut it).
bool textHoldsLink(const TXAttributedString& text, const QUrl& url, const QString& title)
{
    if (!rangesNamingURL(text, TXTextAttributeKey::Link, url).isEmpty())
        return true;
    for (const char* name : {"wikilinkNoTitle", "wikilinkWithTitle"}) {
        for (auto matches = hvcore::markdownRegex(QLatin1String(name)).globalMatch(text.string());
             matches.hasNext();) {
            if (titleCutAtHash(matches.next().captured(1)) == title)
                return true;
        }
    }
    return !rangesNamingURL(text, TXTextAttributeKey::Wikilink, url).isEmpty();
}

// The wikilinks naming the title that carry no URL yet.
QList<TXTextRange> bareWikilinksNamingTitle(const TXAttributedString& text, const QString& title)
{
    QList<TXTextRange> ranges;
    for (auto matches = hvcore::markdownRegex(kWikilinkNoTitle).globalMatch(text.string()); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        // The attribute is looked up at the link's first character. A link that already has a
        // Wikilink value is left alone here, so one that points to another page is not
        // overwritten.
        if (match.captured(1) != title || text.attributesAtIndex(int(match.capturedStart())).has(TXTextAttributeKey::Wikilink))
            continue;
        ranges.append(TXTextRange{int(match.capturedStart()), int(match.capturedLength())});
    }
    return ranges;
}

} // namespace

// Finds or makes the page, points the links in the selected figure's text at it, then goes there.
// The early checks return false before anything has changed; after them the answer is false if no
// page could be made, else whatever the host says of the jump.
bool IdeaSpaceView::handleWikilinkJumpTarget(const TXBaseJumpTarget& given)
{
    const QString title = titleCutAtHash(given.wikilinkTitle());
    const std::shared_ptr<TXAssetFigure> figure = singleSelectedAssetFigure();
    const auto project = this->project();
    const auto shown = drawing();
    tavlocore::TXOrganizerItemManager* manager = project ? project->organizerItemManager() : nullptr;
    const auto library = project ? project->assetLibrary() : nullptr;
    if (title.isEmpty() || !figure || !manager || !library || !shown || !m_host)
        return false;
    // Null unless the selected figure is the one being edited. This choice decides both where the
    // text is read and where the new links are written, so the two cannot drift apart.
    controls::HVTextView* editor = figure == figureBeingEdited() ? figureEditor() : nullptr;
    const QUrl followed = given.originalHyperlinkURL();
    // The editor holds the text while the figure is edited.
    const TXAttributedString text = editor ? editor->attributedString() : figure->activeText();
    // Checked before a page is made, so a selected figure that does not hold the link leaves the
    // project as it was.
    if (!textHoldsLink(text, followed, title))
        return false;

    platform::UndoManager* undo = undoManager();
    // The group spans making the page, naming it and changing the text, so that what they register
    // is undone as one step. Every way out from here on has to end it.
    if (undo)
        undo->beginUndoGrouping();
    TXBaseJumpTarget target = given;
    TXAssetPointer item;
    // A target that already has a UUID skips the search by title: the item stays null, and the
    // page made below takes over that UUID.
    if (target.organizerItemAssetUUID().isEmpty())
        item = manager->siblingOfOrganizerAssetWithTitle(library->assetWithUUID(shown->assetUUID()), title);
    if (!item) {
        // A new idea space; one that takes the place of a deleted item gets its UUID back.
        if (const auto made = m_host->addIdeaSpaceWithCurrentStyleAndSelect(false))
            item = library->assetWithUUID(made->assetUUID());
        if (item) {
            // Has to come before the item's UUID is read for the link below, so that the link
            // carries the UUID the item ends up with.
            if (!target.organizerItemAssetUUID().isEmpty())
                manager->changeOrganizerAssetToUUID(item, target.organizerItemAssetUUID());
            item->setTitle(title);
        }
    }
    // Neither the search nor the host gave a page. The group is still closed, to keep begin and
    // end balanced.
    if (!item) {
        if (undo)
            undo->endUndoGrouping();
        return false;
    }
    // From here on the target names the page by UUID, with the title cleared. Both the links
    // written into the text and the final jump use it in this form.
    target.setOrganizerItemAssetUUID(item->uuid());
    target.setOrganizerItemAssetTitle(QString());
    const QString link = controls::absoluteString(target.encodedAsRelativeHyperlinkURL());
    TXTextAttributes linkAttributes;
    linkAttributes.setLink(link);
    TXTextAttributes wikilinkAttributes;
    wikilinkAttributes.setWikilink(link);

    if (editor) {
        // The cursor edits nothing itself. Its edit block joins the changes made to the document
        // up to endEditBlock() into one step.
        QTextCursor edit(editor->document());
        edit.beginEditBlock();
        // These ranges were measured on the copy taken earlier. They still fit, because adding
        // attributes moves no characters.
        for (const TXTextRange& range : rangesNamingURL(text, TXTextAttributeKey::Link, followed))
            editor->addAttributesInRange(linkAttributes, range);
        for (const TXTextRange& range : rangesNamingURL(text, TXTextAttributeKey::Wikilink, followed))
            editor->addAttributesInRange(wikilinkAttributes, range);
        // The text is read again here, so wikilinks that got their value in the loop above count
        // as having one and are skipped.
        for (const TXTextRange& range : bareWikilinksNamingTitle(editor->attributedString(), title))
            editor->addAttributesInRange(wikilinkAttributes, range);
        edit.endEditBlock();
        editor->didChangeText();
    } else {
        // Outside the editor the change is made on a copy and reaches the figure in a single
        // setActiveText(). Only Link runs are rewritten on this path.
        TXAttributedString repointed = text;
        for (const TXTextRange& range : rangesNamingURL(text, TXTextAttributeKey::Link, followed))
            repointed.addAttributesInRange(linkAttributes, range);
        figure->setActiveText(repointed);
    }
    // Closed before the jump, so the group holds only the changes to the page and the text.
    if (undo)
        undo->endUndoGrouping();
    // Alt shows the page in the other pane.
    return m_host->gotoJumpTargetInActiveView(target,
                                              !controls::currentEventModifiers().testFlag(Qt::AltModifier));
}

// Toggles a check box of the selected figure. The URL must start with the action prefix and have a
// query such as "action=check&i=2", which toggles the check at index 2. Any other action, a
// missing index or no single selected asset figure leaves everything unchanged.
void IdeaSpaceView::handleActionJumpTarget(const TXBaseJumpTarget& target)
{
    const QUrl url = target.originalHyperlinkURL();
    if (!controls::absoluteString(url).startsWith(QLatin1String(TXBaseJumpTarget::kActionLinkPrefix)))
        return;
    const std::shared_ptr<TXAssetFigure> figure = singleSelectedAssetFigure();
    if (!figure)
        return;
    const QUrlQuery query(url);
    if (query.queryItemValue(QStringLiteral("action")) != QLatin1String("check")
        || !query.hasQueryItem(QStringLiteral("i")))
        return;
    // toInt() answers 0 for text that is no number, and 0 can also be asked for; the flag tells
    // "i=abc" from "i=0".
    bool isNumber = false;
    const int index = query.queryItemValue(QStringLiteral("i")).toInt(&isNumber);
    if (isNumber)
        figure->toggleMarkdownCheckAtIndex(index);
}

} // namespace canvas
