// Edit Jump: a target picked in the Quick Jump panel becomes the link under
// the editor's caret, in the form that link had, or the figure's jump action.
#include "canvas/IdeaSpaceView.h"

#include "canvas/commands/JumpEditing.h"
#include "canvas/commands/WikilinkFollowing.h"

#include "controls/text/HVTextView.h"
#include "controls/text/SmartURL.h"
#include "hvcore/MarkdownRegex.h"
#include "hvcore/TextHelpers.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXBaseAction.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"

#include <QPointer>
#include <QTextDocument>

namespace canvas {

using controls::HVTextView;
using tavlocore::TXAssetFigure;
using tavlocore::TXAttributedString;
using tavlocore::TXBaseJumpTarget;
using tavlocore::TXTextAttributeKey;
using tavlocore::TXTextAttributes;
using tavlocore::TXTextRange;

// Smart pasting's reading comes first. The scheme test then ignores case, and a text longer than
// kMaximumHyperlinkLength gives an empty URL even with the right scheme.
QUrl jumpLinkURLWithString(const QString& text)
{
    const QUrl smart = controls::smartURLWithString(text);
    if (!smart.isEmpty())
        return smart;
    // The program's own links name no host ("tavlo://?item=…").
    const QString scheme = QLatin1String(TXBaseJumpTarget::kScheme) + QLatin1String("://");
    if (text.startsWith(scheme, Qt::CaseInsensitive) && text.size() <= TXBaseJumpTarget::kMaximumHyperlinkLength)
        return QUrl(text, QUrl::StrictMode);
    return {};
}

// The forms are tried in a fixed order and the first hit wins: Markdown link, wikilink, rich-text
// link, typed brackets. The brackets come last, so that a caret behind the "[[" of a wikilink
// already found above is not taken for freshly typed ones.
JumpLinkAtCaret jumpLinkAtCaret(const TXAttributedString& text, int caret)
{
    const QString& string = text.string();
    JumpLinkAtCaret found;
    // A Markdown link: from the "[" before its text through the ")" after its URL.
    for (auto matches = hvcore::markdownRegex(QStringLiteral("link")).globalMatch(string); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        // Group 1 is the link's text and group 2 its URL, so one step outward on each side takes
        // in "[" and ")". In "see [a](b)" they start at 5 and end at 9, which gives the range 4 to
        // 10: carets 4 to 9 are inside, 10 is not.
        const int start = int(match.capturedStart(1)) - 1;
        const int end = int(match.capturedEnd(2)) + 1;
        // Matches come in text order, so no later one can hold the caret either.
        if (start > caret)
            break;
        if (caret < end) {
            found.range = TXTextRange{start, end - start};
            found.kind = JumpLinkKind::MarkdownLink;
            found.url = match.captured(2);
            return found;
        }
    }
    // A wikilink names its target by its attribute, else by a title that
    // reads as a URL. One that names none stays a wikilink to replace.
    if (const std::optional<QRegularExpressionMatch> match = wikilinkMatchHoldingLocation(string, caret)) {
        const int start = int(match->capturedStart());
        found.range = TXTextRange{start, int(match->capturedLength())};
        found.kind = JumpLinkKind::Wikilink;
        // The attribute is read at the first bracket; writeLink sets it over the whole
        // "[[title]]".
        const TXTextAttributes attributes = text.attributesAtIndex(start);
        const QUrl url = attributes.has(TXTextAttributeKey::Wikilink) && !attributes.wikilink().isEmpty()
                             ? QUrl(attributes.wikilink())
                             : jumpLinkURLWithString(match->captured(1));
        found.url = url.isEmpty() ? QString() : controls::absoluteString(url);
        return found;
    }
    // A rich-text link: the whole stretch of runs with the caret's link.
    if (caret < text.length()) {
        // Attributes belong to characters, so a caret at the very end of the text has none to
        // read, and one just behind a link's last character is outside that link.
        const TXTextAttributes attributes = text.attributesAtIndex(caret);
        if (attributes.has(TXTextAttributeKey::Link) && !attributes.link().isEmpty()) {
            const QString link = attributes.link();
            auto sameLink = [&](int index) {
                const TXTextAttributes at = text.attributesAtIndex(index);
                return at.has(TXTextAttributeKey::Link) && at.link() == link;
            };
            // Comparing the link itself, not the runs, joins stretches that differ only in other
            // attributes, such as a link that is half bold. With the link on characters 4 to 8 and
            // the caret at 6, start walks to 4 and end to 9, a length of 5.
            int start = caret;
            while (start > 0 && sameLink(start - 1))
                --start;
            int end = caret + 1;
            while (end < text.length() && sameLink(end))
                ++end;
            found.range = TXTextRange{start, end - start};
            found.kind = JumpLinkKind::RichTextLink;
            found.url = link;
            return found;
        }
    }
    // Two typed brackets; the "]]" that closing them put after the caret goes too.
    if (caret >= 2 && caret <= string.size() && QStringView(string).mid(caret - 2, 2) == QLatin1String("[[")) {
        // For "[[" at 0 and the caret at 2 the range is 0 to 2, or 0 to 4 when "]]" follows. The
        // new link brings its own brackets, so leftover ones would double up.
        const bool closed = QStringView(string).mid(caret, 2) == QLatin1String("]]");
        found.range = TXTextRange{caret - 2, closed ? 4 : 2};
        found.kind = JumpLinkKind::TypedBrackets;
    }
    return found;
}

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// A choice made on the figure itself outweighs the automatic Markdown preference, which is off
// unless set.
bool isMarkdownActiveForFigure(const TXAssetFigure& figure)
{
    if (figure.isRenderMarkdownSet())
        return figure.renderMarkdown();
    return defaults().boolForKeyWithDefault(tavlocore::kTXPreferencesAutomaticMarkdown, false);
}

// The form of the link the chosen target becomes.
JumpLinkKind formOfNewLink(JumpLinkKind found, const TXAssetFigure& figure)
{
    // An existing link keeps its form whatever the preference says; typed brackets count as a
    // wikilink. Only a caret outside any link gets as far as the Markdown check and the
    // preference.
    switch (found) {
    case JumpLinkKind::TypedBrackets:
    case JumpLinkKind::Wikilink: return JumpLinkKind::Wikilink;
    case JumpLinkKind::MarkdownLink: return JumpLinkKind::MarkdownLink;
    case JumpLinkKind::RichTextLink: return JumpLinkKind::RichTextLink;
    case JumpLinkKind::None: break;
    }
    if (!isMarkdownActiveForFigure(figure))
        return JumpLinkKind::RichTextLink;
    switch (defaults().integerForKeyWithDefault(kMarkdownJumpPreferLinkTypeKey, 0)) {
    case 1: return JumpLinkKind::Wikilink;
    case 2: return JumpLinkKind::RichTextLink;
    default: return JumpLinkKind::MarkdownLink;
    }
}

bool isInProject(const TXBaseJumpTarget& target, const tavlocore::TXProject& project)
{
    return target.isJumpWithinProjectIdentifiedBy(project.uuid(), project.location());
}

// What the panel is asked first: a target of this project by its figure or
// item, one of elsewhere by its whole link.
QString queryTextForTarget(const std::optional<TXBaseJumpTarget>& target, const tavlocore::TXProject& project)
{
    // No target gives an empty query, and so does a target of this project when its identifier
    // encodes to nothing.
    if (!target || !isInProject(*target, project))
        return target ? controls::absoluteString(target->encodedAsHyperlinkURL()) : QString();
    const QString uuid = !target->figureUUID().isEmpty() ? target->figureUUID() : target->organizerItemAssetUUID();
    const QString encoded = hvcore::encodeUUIDAsURLSafeBase64(uuid);
    return encoded.isEmpty() ? QString() : QStringLiteral("id=%1").arg(encoded);
}

// Replaces the range of the editor with the new link, one step of the
// editor's undo.
void writeLink(HVTextView& editor, TXAssetFigure& figure, JumpLinkKind form, TXTextRange range, const QString& title,
               const QUrl& link)
{
    const QString url = link.isEmpty() ? QString() : controls::absoluteString(link);
    QString inserted;
    TXTextAttributes attributes;
    switch (form) {
    case JumpLinkKind::Wikilink:
        // The bracket syntax only reads as a link where Markdown is rendered, so the figure is
        // switched to it even if its setting or the preference had it off.
        figure.setRenderMarkdown(true);
        inserted = QStringLiteral("[[%1]]").arg(title);
        // The target travels in the attribute, not in the visible text. With an empty URL the
        // wikilink has its title alone.
        if (!url.isEmpty())
            attributes.setWikilink(url);
        break;
    case JumpLinkKind::MarkdownLink:
        figure.setRenderMarkdown(true);
        inserted = QStringLiteral("[%1](%2)").arg(title, url);
        break;
    default:
        inserted = title;
        if (!url.isEmpty())
            attributes.setLink(url);
        break;
    }
    // The new text looks like what it replaces, without the old link's URLs.
    const int from = range.length > 0 ? range.location : qMax(0, range.location - 1);
    TXTextAttributes look = editor.attributedSubstringFromRange(TXTextRange{from, 1}).attributesAtIndex(0);
    // Old links go before the new attributes are added; the other way round this would strip the
    // link just set.
    look.removeKeys(quint32(TXTextAttributeKey::ParagraphStyle) | quint32(TXTextAttributeKey::Link)
                    | quint32(TXTextAttributeKey::Wikilink));
    look.addAttributes(attributes);
    editor.replaceCharactersInRangeWithAttributedString(range, TXAttributedString(inserted, look));
    // Puts the caret behind the link: "[[Home]]" written at 10 is 8 characters long, so the caret
    // lands at 18.
    editor.setSelectedRange(TXTextRange{range.location + int(inserted.size()), 0});
    editor.didChangeText();
}

} // namespace

// Works in two modes, fixed when the panel opens. If the selected figure is being edited, the
// answer becomes text in its editor; otherwise it becomes the figure's jump action. The panel
// starts from the current target if there is one.
void IdeaSpaceView::editJump(QObject*)
{
    const std::shared_ptr<TXAssetFigure> figure = singleSelectedAssetFigure();
    const auto project = this->project();
    if (!figure || !project || !m_host)
        return;
    HVTextView* editor = figure == figureBeingEdited() ? figureEditor() : nullptr;

    std::optional<TXBaseJumpTarget> current;
    TXTextRange range;
    JumpLinkKind found = JumpLinkKind::None;
    if (editor) {
        const JumpLinkAtCaret link = jumpLinkAtCaret(editor->attributedString(), editor->selectedRange().location);
        // Outside any link the selection stands in for the range, so selected text is replaced by
        // the new link and a bare caret gets it inserted.
        range = link.range.value_or(editor->selectedRange());
        found = link.kind;
        if (!link.url.isEmpty())
            current = TXBaseJumpTarget::jumpTargetFromHyperlink(jumpLinkURLWithString(link.url));
    } else if (const std::optional<tavlocore::TXBaseAction> action = figure->figureAction();
               action && action->type() == tavlocore::TXBaseAction::kTypeJump) {
        current = project->jumpTargetForJumpUUID(action->jumpTargetUUID());
    }

    // The panel answers later: the figure and its edit must still be the ones it was opened for.
    const std::weak_ptr<TXAssetFigure> weakFigure = figure;
    // The callback holds figure, editor and view weakly, so an open panel keeps none of them
    // alive; each is checked again before use.
    const QPointer<HVTextView> weakEditor = editor;
    const bool inEditor = editor != nullptr;
    QPointer<IdeaSpaceView> self = this;
    m_host->showJumpPanelWithQueryText(
        queryTextForTarget(current, *project),
        [self, weakFigure, weakEditor, inEditor, range, found](int code,
                                                               const std::optional<TXBaseJumpTarget>& chosen,
                                                               const QString& text) {
            const std::shared_ptr<TXAssetFigure> figure = weakFigure.lock();
            const auto project = self ? self->project() : nullptr;
            // Only code 1 goes on to change anything. The drawing is compared because the view may
            // show another one by now, or the figure may have left this one.
            if (code != 1 || !figure || !project || figure->drawing() != self->drawing())
                return;
            if (!inEditor) {
                // A jump action needs a real target, so a title that was merely typed changes
                // nothing here.
                if (!chosen)
                    return;
                platform::UndoManager* undo = self->undoManager();
                if (undo)
                    undo->beginUndoGrouping();
                // The jump UUID is asked for inside the group, so undo steps recorded while
                // getting it belong to the same step as the new action.
                figure->setFigureAction(
                    tavlocore::TXBaseAction::actionWithJumpTargetUUID(project->jumpUUIDForJumpTarget(*chosen)));
                if (undo)
                    undo->endUndoGrouping();
                return;
            }
            // The range was measured when the panel opened. A range of 10 to 14 is dropped if the
            // text is now only 12 long, as is an answer for an editor that no longer edits this
            // figure.
            HVTextView* editor = weakEditor.data();
            if (!editor || self->figureBeingEdited() != figure || self->figureEditor() != editor
                || range.end() > editor->textLength())
                return;
            QUrl link;
            QString title;
            if (chosen) {
                // Inside the project the link is written in its relative form; a target elsewhere
                // needs the full one.
                link = isInProject(*chosen, *project) ? chosen->encodedAsRelativeHyperlinkURL()
                                                      : chosen->encodedAsHyperlinkURL();
                title = chosen->titleForHyperlink();
            } else {
                // A title typed into the panel names the item beside this
                // idea space, or one that following the link makes.
                title = text;
                if (!text.isEmpty())
                    link = wikilinkURLForTitle(*self, text);
            }
            writeLink(*editor, *figure, formOfNewLink(found, *figure), range, title, link);
        });
}

// Uses the editor's completion request purely as a trigger: it returns an empty list in each case,
// and opens the jump panel when the range is a fresh "[[" and the setting is on.
QVariantList IdeaSpaceView::textViewCompletionItemsForPartialWordRangeIndexOfSelectedItem(HVTextView* textView,
                                                                                        TXTextRange partialWordRange,
                                                                                        int*)
{
    // Asked after every key: the few characters around the range are read, never the whole text.
    if (!textView || partialWordRange.length != 2
        || !defaults().boolForKeyWithDefault(kWikilinkAutocompleteShowJumpKey, false))
        return {};
    const QTextDocument* document = textView->document();
    const int length = textView->textLength();
    const int start = partialWordRange.location;
    const int end = partialWordRange.end();
    if (start < 0 || end > length || document->characterAt(start) != u'[' || document->characterAt(start + 1) != u'[')
        return {};
    // An escaped bracket, or brackets before a word, start no wikilink.
    if (start > 0 && document->characterAt(start - 1) == u'\\')
        return {};
    if (end < length - 1 && document->characterAt(end).isLetterOrNumber())
        return {};
    // editJump takes no range from here. It reads the editor's own caret, which after typing
    // stands behind the brackets, and finds them through jumpLinkAtCaret.
    editJump(nullptr);
    return {};
}

// Does nothing, as the method above offers no items to insert.
void IdeaSpaceView::textViewInsertCompletionItemForPartialWordRange(HVTextView*, const QVariant&, TXTextRange) {}

QString IdeaSpaceView::textViewStringForCompletionItem(HVTextView*, const QVariant& item)
{
    return item.toString();
}

// Widens an empty range behind "[[" to cover both brackets, so a caret at 12 gives 10 to 12.
// Without this the request above would not see the length it waits for. Other ranges come back
// unchanged, and the test for a location below 2 keeps the look back inside the text.
TXTextRange IdeaSpaceView::textViewRangeForUserCompletion(HVTextView* textView, TXTextRange range)
{
    if (!textView || range.length != 0 || range.location < 2 || range.location > textView->textLength())
        return range;
    const QTextDocument* document = textView->document();
    if (document->characterAt(range.location - 2) == u'[' && document->characterAt(range.location - 1) == u'[')
        return TXTextRange{range.location - 2, 2};
    return range;
}

} // namespace canvas
