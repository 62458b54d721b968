// Paste, copy and cut of HVTextView.
#include "controls/text/AttributedTextConverter.h"
#include "controls/text/HVTextView.h"
#include "controls/text/HVTextViewDelegate.h"
#include "controls/text/HVTextViewSupport.h"
#include "controls/text/SmartURL.h"
#include "controls/text/TextPasteboardTypes.h"
#include "controls/text/rtf/RtfReader.h"
#include "controls/text/rtf/RtfWriter.h"
#include "controls/text/rtf/Rtfd.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace controls {

using tavlocore::TXAttributedString;
using tavlocore::TXTextAttributeKey;
using tavlocore::TXTextAttributes;
using tavlocore::TXTextRange;
using textview::fontAttributes;
using textview::hasFontProperty;
using textview::setting;

void HVTextView::paste(QObject*)
{
    pasteFromMimeData(QGuiApplication::clipboard()->mimeData());
}

void HVTextView::smartPaste(QObject*)
{
    smartPasteFromMimeData(QGuiApplication::clipboard()->mimeData());
}

// Picks the way to paste, in a fixed order: a URL first, then rich text carrying this view's own
// marker, which keeps its formatting, then smart or standard paste depending on the setting.
void HVTextView::pasteFromMimeData(const QMimeData* source)
{
    if (!source || isReadOnly())
        return;
    if (pasteURL(source))
        return;
    if (source->hasFormat(QLatin1String(kRichTextMarkerPasteboardType)))
        standardPaste(source);
    else if (setting(kSmartPasteDefault, true))
        smartPasteFromMimeData(source);
    else
        standardPaste(source);
}

// Returns true when the paste is finished. False means nothing was changed and the caller should
// go on with the ordinary paste.
bool HVTextView::pasteURL(const QMimeData* source)
{
    if (!setting(kSmartPasteURLDefault, true))
        return false;
    // Only the first URL of the list is used; value(0) gives an empty URL for an empty list, which
    // leads on to the text.
    QUrl url = source->hasUrls() ? source->urls().value(0) : QUrl();
    if (url.isEmpty() && setting(kSmartPasteURLStringDefault, true)) {
        const QString text = source->text();
        if (!text.isEmpty())
            url = smartURLWithString(text);
    }
    if (url.isEmpty() || !url.isValid())
        return false;

    const TXTextRange selection = selectedRange();
    const QString absolute = absoluteString(url);
    TXTextAttributes link;
    link.setLink(absolute);
    // With a delegate that answers the Markdown question, a selection becomes either Markdown link
    // text or a link attribute. Without a selection, a Markdown link is written only if the
    // setting, off by default, allows it.
    if (m_delegate && m_delegate->respondsToCanUseMarkdownInTextView()) {
        const bool markdown = m_delegate->canUseMarkdownInTextView(this);
        if (selection.length > 0) {
            if (markdown) {
                // One undo step for both insertions.
                QTextCursor edit(document());
                edit.beginEditBlock();
                // The closing part goes in first, because inserting at the end leaves the offset
                // of the selection's start valid.
                replaceCharactersInRangeWithString(TXTextRange{selection.end(), 0},
                                                   QStringLiteral("](") + absolute + u')');
                replaceCharactersInRangeWithString(TXTextRange{selection.location, 0}, QStringLiteral("["));
                edit.endEditBlock();
                // The 4 counts "[", "](" and ")". With "docs" selected at {4, 4} and a URL of 10
                // characters, the caret goes to 8 + 4 + 10 = 22, just after the closing
                // parenthesis.
                setSelectedRange(TXTextRange{selection.end() + 4 + int(absolute.size()), 0});
            } else {
                addAttributesInRange(link, selection);
            }
            didChangeText();
            return true;
        }
        if (markdown && selection.location != kTextNotFound && setting(kSmartPasteURLInsertMarkdownLinksDefault, false)) {
            QString name = extractName(source);
            if (name.isEmpty())
                name = absolute;
            // Only the visible name loses its scheme; the link target keeps it.
            name.replace(QLatin1String("https://"), QString());
            name.replace(QLatin1String("http://"), QString());
            // The two-argument arg() fills both places in one pass, so a "%2" inside the name or
            // an escape such as "%20" in the URL is not taken for a placeholder.
            replaceCharactersInRangeWithString(selection, QStringLiteral("[%1](%2)").arg(name, absolute));
            didChangeText();
            return true;
        }
        return false;
    }
    // Reached when no delegate answers the Markdown question: selected text is linked, and a bare
    // caret leaves the URL to the ordinary paste.
    if (selection.length > 0) {
        addAttributesInRange(link, selection);
        didChangeText();
        return true;
    }
    return false;
}

// Tries the richest format first: RTFD, then the two RTF types, then a picture, then what
// QTextEdit makes of the data. A format that is present but cannot be read falls through to the
// next.
void HVTextView::standardPaste(const QMimeData* source)
{
    if (source->hasFormat(QLatin1String(kRTFDPasteboardType))) {
        const RichTextReadResult result = Rtfd::unflatten(source->data(QLatin1String(kRTFDPasteboardType)));
        if (result.ok) {
            replaceSelectionWithRichText(result.document);
            didChangeText();
            return;
        }
    }
    for (const char* type : {kRTFPasteboardType, kRTFAlternatePasteboardType}) {
        if (!source->hasFormat(QLatin1String(type)))
            continue;
        const RichTextReadResult result = RtfReader::read(source->data(QLatin1String(type)));
        if (result.ok) {
            replaceSelectionWithRichText(result.document);
            didChangeText();
            return;
        }
    }
    if (insertPictureFromMimeData(source))
        return;
    // The qualified call is essential: this class's own insertFromMimeData() would lead back into
    // the paste path and could recurse without end.
    QTextEdit::insertFromMimeData(source);
    didChangeText();
}

// Reads rich text as standardPaste() does, but fits its attributes to the place where it lands
// before inserting it. Without rich text it is the same as a standard paste.
void HVTextView::smartPasteFromMimeData(const QMimeData* source)
{
    if (!source || isReadOnly())
        return;
    const bool rtfd = source->hasFormat(QLatin1String(kRTFDPasteboardType));
    const char* rtfType = source->hasFormat(QLatin1String(kRTFPasteboardType)) ? kRTFPasteboardType
        : source->hasFormat(QLatin1String(kRTFAlternatePasteboardType))        ? kRTFAlternatePasteboardType
                                                                               : nullptr;
    if (!rtfd && !rtfType) {
        standardPaste(source);
        return;
    }
    const RichTextReadResult result = rtfd ? Rtfd::unflatten(source->data(QLatin1String(kRTFDPasteboardType)))
                                           : RtfReader::read(source->data(QLatin1String(rtfType)));
    if (!result.ok) {
        platform::logLine(QString(), QStringLiteral("Error parsing RTF/RTFD data: %1")
                                         .arg(result.problems.join(QLatin1String("; "))));
        // The standard paste tries the formats again, so broken RTFD data can still be replaced by
        // RTF or plain text from the same source.
        standardPaste(source);
        return;
    }
    // Only the text is exchanged; the attachments of the copy remain, since the fitted runs still
    // refer to them by name.
    RichTextDocument fitted = result.document;
    fitted.text = smartPasteAttributedString(
        result.document.text, smartPasteKeptAttributeNames(platform::UserDefaults::standardUserDefaults()),
        smartPasteContext());
    QTextCursor edit(document());
    // The edit block makes the whole replacement a single undo step.
    edit.beginEditBlock();
    replaceSelectionWithRichText(fitted);
    edit.endEditBlock();
    didChangeText();
}

// Inserts rich text with its attachments, renaming those whose name is already used for other
// data. Equal name and equal bytes share the existing entry.
void HVTextView::replaceSelectionWithRichText(const RichTextDocument& pasted)
{
    // Pasted attachments must not take the place of ones the text already has.
    QHash<QString, QString> renamed;
    QMap<QString, QByteArray> added;
    for (auto it = pasted.attachments.constBegin(); it != pasted.attachments.constEnd(); ++it) {
        QString name = it.key();
        if (m_attachments.contains(name) && m_attachments.value(name) != it.value()) {
            // If "a.png" is taken by different data, the pasted one becomes "a.png 2", or "a.png
            // 3" if that name exists too. The pasted names are checked as well, so a renamed
            // attachment cannot collide with another one from the same paste.
            for (int n = 2; m_attachments.contains(name) || pasted.attachments.contains(name); ++n)
                name = QStringLiteral("%1 %2").arg(it.key()).arg(n);
            renamed.insert(it.key(), name);
        }
        added.insert(name, it.value());
    }
    TXAttributedString text = pasted.text;
    if (!renamed.isEmpty()) {
        QList<TXAttributedString::Run> runs = text.runs();
        for (TXAttributedString::Run& run : runs) {
            // The runs refer to attachments by name, so each renamed one has to be updated, or it
            // would show the older attachment's data.
            if (run.attributes.has(TXTextAttributeKey::Attachment) && renamed.contains(run.attributes.attachment()))
                run.attributes.setAttachment(renamed.value(run.attributes.attachment()));
        }
        text = TXAttributedString::fromRuns(text.string(), runs);
    }
    // The data is registered before the text that refers to it goes in.
    addAttachmentData(added);
    replaceCharactersInRangeWithAttributedString(selectedRange(), text);
}

QFont HVTextView::effectiveFont(const QTextCharFormat& format) const
{
    // Properties the format does not set are filled in from the document's default font.
    return format.font().resolve(document()->defaultFont());
}

// Collects the font, colour and paragraph style that smart paste adapts the incoming text to.
SmartPasteContext HVTextView::smartPasteContext() const
{
    SmartPasteContext context;
    const TXTextRange selection = selectedRange();
    const QTextCharFormat typing = currentCharFormat();
    QTextCharFormat atStart;
    if (selection.length > 0) {
        // One character is enough: the first selected one decides the font.
        const QList<TextFormatRun> runs = charFormatRuns(document(), TXTextRange{selection.location, 1});
        if (!runs.isEmpty())
            atStart = runs.first().format;
    }
    // An explicit font at the selection's start wins over the typing format, and the document's
    // default font is the last resort.
    if (selection.length > 0 && hasFontProperty(atStart))
        context.font = fontAttributes(effectiveFont(atStart));
    else if (hasFontProperty(typing))
        context.font = fontAttributes(effectiveFont(typing));
    else
        context.font = fontAttributes(document()->defaultFont());

    // Without an explicit foreground the context's colour stays at its initial value.
    if (typing.hasProperty(QTextFormat::ForegroundBrush) && typing.foreground().style() != Qt::NoBrush)
        context.color = typing.foreground().color();

    std::optional<tavlocore::TXParagraphStyle> paragraph;
    // At the very end of the text there is no character at the location, so the caret's block is
    // used instead; it also serves when the first block yields no style.
    if (selection.location < textLength())
        paragraph = paragraphStyleForBlock(document()->findBlock(selection.location));
    if (!paragraph)
        paragraph = paragraphStyleForBlock(textCursor().block());
    context.paragraphStyle = paragraph.value_or(tavlocore::TXParagraphStyle());
    return context;
}

void HVTextView::copy(QObject*)
{
    // createMimeDataFromSelection() runs inside QTextEdit::copy() and reads this flag. It is reset
    // right after, so data made for a drag does not carry the marker.
    m_markNextCopy = textCursor().hasSelection();
    QTextEdit::copy();
    m_markNextCopy = false;
}

void HVTextView::cut(QObject*)
{
    // Has to be worked out before the cut, which removes the selection.
    const bool changes = textCursor().hasSelection() && !isReadOnly();
    m_markNextCopy = textCursor().hasSelection();
    QTextEdit::cut();
    m_markNextCopy = false;
    if (changes)
        didChangeText();
}

// The caller takes ownership of the result, while Qt's own data object is freed here once its
// formats have been copied.
QMimeData* HVTextView::createMimeDataFromSelection() const
{
    // Qt's own selection data lists a fixed set of formats; ours adds to them.
    const std::unique_ptr<QMimeData> standard(QTextEdit::createMimeDataFromSelection());
    auto* data = new QMimeData;
    for (const QString& format : standard->formats())
        data->setData(format, standard->data(format));
    const RichTextDocument selection = richTextDocumentFromRange(selectedRange());
    data->setData(QLatin1String(kRTFPasteboardType), RtfWriter::write(selection));
    // RTFD is offered only when there are attachments to carry; otherwise RTF holds the whole
    // selection.
    if (!selection.attachments.isEmpty())
        data->setData(QLatin1String(kRTFDPasteboardType), Rtfd::flatten(selection));
    // pasteFromMimeData() tests only whether this format is present, so it needs no content.
    if (m_markNextCopy)
        data->setData(QLatin1String(kRichTextMarkerPasteboardType), QByteArray());
    return data;
}

bool HVTextView::canInsertFromMimeData(const QMimeData* source) const
{
    // Qt asks this before it offers or performs an insertion, so data that holds nothing but RTF
    // or RTFD has to be accepted explicitly.
    return QTextEdit::canInsertFromMimeData(source) || source->hasFormat(QLatin1String(kRTFPasteboardType))
        || source->hasFormat(QLatin1String(kRTFAlternatePasteboardType))
        || source->hasFormat(QLatin1String(kRTFDPasteboardType));
}

void HVTextView::insertFromMimeData(const QMimeData* source)
{
    // Drops insert what they carry; every other insertion is a paste.
    if (m_dropping)
        standardPaste(source);
    else
        pasteFromMimeData(source);
}

void HVTextView::dropEvent(QDropEvent* event)
{
    // QTextEdit::dropEvent() calls insertFromMimeData() before it returns, so the flag covers
    // exactly that call and keeps drops out of URL and smart pasting.
    m_dropping = true;
    QTextEdit::dropEvent(event);
    m_dropping = false;
}

void HVTextView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu(event->pos());
    // The menu's edit commands take the same paths as the keys.
    const struct {
        const char* name;
        void (HVTextView::*action)(QObject*);
    } kCommands[] = {
        {"edit-cut", &HVTextView::cut},
        {"edit-copy", &HVTextView::copy},
        {"edit-paste", &HVTextView::paste},
    };
    for (QAction* action : menu->actions()) {
        for (const auto& command : kCommands) {
            if (action->objectName() != QLatin1String(command.name))
                continue;
            // Qt's own connection has to go first, or the command would run twice for one click.
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this, command] { (this->*command.action)(this); });
        }
    }
    QMenu* shown = menu;
    // The delegate may answer the same menu, another one, or null to show none. The index is that
    // of the character position nearest the click.
    if (m_delegate && m_delegate->respondsToTextViewMenuForEventAtIndex())
        shown = m_delegate->textViewMenuForEventAtIndex(this, menu, event, cursorForPosition(event->pos()).position());
    if (shown)
        shown->exec(event->globalPos());
    // A menu the delegate puts in place of ours now belongs to the view and is deleted after
    // exec() returns. It goes before the original, because deleting a parent menu first would
    // already have destroyed a child.
    if (shown != menu)
        delete shown;
    delete menu;
}

} // namespace controls
