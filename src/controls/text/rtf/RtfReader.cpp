/*
 * Turns RTF bytes into a rich text document with one token loop over a stack of groups.
 * RtfReader::read strips a byte order mark and starts Reader::run, which hands tokens to the
 * method for their type. Characters from bytes, escapes and control words meet in character(),
 * where the group's destination decides whether they become text, a name, a colour or picture
 * data. Text collects in m_text, with attribute runs and paragraph ranges beside it, and buildText
 * joins the three at the end. Cached attributes and run merging rest on m_stateVersion, which goes
 * up when a group opens or closes or a formatting word is read.
 */
#include "controls/text/rtf/RtfReader.h"

#include "controls/text/TextListMarker.h"
#include "controls/text/rtf/RtfReaderMachine.h"

#include <QImage>

namespace controls {

namespace rtf {

using tavlocore::TXAttributedString;
using tavlocore::TXParagraphStyle;
using tavlocore::TXTextAttributes;

// A wrong opening gives ok = false and no text; later trouble leaves ok set and adds a problem
// beside the text read so far. The loop ends when the root group closes, so whatever follows its
// brace is not read.
RichTextReadResult Reader::run()
{
    RtfToken token = m_tokenizer.next();
    while (token.type == RtfToken::Text && token.data.trimmed().isEmpty())
        token = m_tokenizer.next();
    const RtfToken header = m_tokenizer.next();
    if (token.type != RtfToken::GroupStart || header.type != RtfToken::ControlWord || header.word != "rtf") {
        m_result.ok = false;
        m_result.problems.append(QStringLiteral("The data is not RTF."));
        return m_result;
    }
    m_result.ok = true;
    // The root group holds the starting state. It must be in place before the loop, because
    // groupStart() copies top() and the other handlers use it.
    m_groups.append(Group());
    m_groupCount = 1;

    bool stopped = false;
    while (!m_groups.isEmpty() && !stopped) {
        token = m_tokenizer.next();
        // The flag raised when an attachment group closes lasts for the next token and no longer.
        m_swallowNow = std::exchange(m_swallowPending, false);
        // Groups beyond the depth limit are not pushed; counting braces is enough to find where
        // the refused one ends. From 1, an opening brace gives 2, the next two closing braces give
        // 1 and 0, and reading goes on in the group on top.
        if (m_overflowDepth > 0) {
            if (token.type == RtfToken::GroupStart)
                ++m_overflowDepth;
            else if (token.type == RtfToken::GroupEnd)
                --m_overflowDepth;
            else if (token.type == RtfToken::End)
                break;
            continue;
        }
        // Fallback content after a Unicode character: a control word, symbol or binary block
        // counts as one unit here, while text() counts a text token byte by byte. With a count of
        // 1 and the text "?abc", only "?" is dropped. A brace of either kind ends the count.
        if (m_skipCount > 0 && token.type != RtfToken::GroupStart && token.type != RtfToken::GroupEnd
            && token.type != RtfToken::Text && token.type != RtfToken::End) {
            --m_skipCount;
            continue;
        }
        switch (token.type) {
        case RtfToken::End:
            stopped = true;
            break;
        case RtfToken::GroupStart:
            m_skipCount = 0;
            stopped = !groupStart();
            break;
        case RtfToken::GroupEnd:
            m_skipCount = 0;
            groupEnd();
            break;
        case RtfToken::ControlWord:
            controlWord(token);
            break;
        case RtfToken::ControlSymbol:
            controlSymbol(token);
            break;
        case RtfToken::Text:
            text(token.data);
            break;
        case RtfToken::Binary:
            binary(token.data);
            break;
        }
    }
    if (!m_groups.isEmpty())
        problem(QStringLiteral("The data ends inside %1 open groups.").arg(m_groups.size() + m_overflowDepth));
    // If the root group closed, groupEnd() has done this already and nothing is left to add. In
    // data that breaks off, the open paragraph takes the state of the innermost group. It has to
    // come before buildText(), which emits runs for recorded paragraphs only.
    finishParagraph();
    m_result.document.text = buildText();
    return m_result;
}

// Returns false to stop the reading altogether, true to go on, even if this one group was passed
// over.
bool Reader::groupStart()
{
    if (++m_groupCount > m_limits.maxGroups) {
        problem(QStringLiteral("The data holds more than %1 groups; the rest was not read.").arg(m_limits.maxGroups));
        return false;
    }
    if (m_groups.size() >= m_limits.maxGroupDepth) {
        problem(QStringLiteral("Groups nested deeper than %1 were skipped.").arg(m_limits.maxGroupDepth));
        m_overflowDepth = 1;
        return true;
    }
    // A group starts as a copy of its parent, so formatting, links, destination and field index
    // carry inwards, and changes to them vanish at the closing brace. The ignorable mark concerns
    // the group it was read in and must not be inherited.
    Group group = top();
    group.ignorable = false;
    m_groups.append(group);
    ++m_stateVersion;
    return true;
}

void Reader::groupEnd()
{
    // The last paragraph ends with the document, in the document's state.
    if (m_groups.size() == 1)
        finishParagraph();
    // Taken off before the switch, so top() is the parent from here on and an attachment added
    // below gets the parent's attributes. Nested groups inherit the destination, which is why the
    // cases compare with the parent: the result is stored when the outermost group of its kind
    // ends.
    const Group group = m_groups.takeLast();
    ++m_stateVersion;
    switch (group.destination) {
    case Destination::FontTable:
        if (!m_groups.isEmpty())
            finishFontEntry();
        break;
    // In {\title A{\b B}} the inner end finds its own key in the parent and stores nothing; the
    // outer end stores "AB".
    case Destination::InfoField:
        if (!group.infoKey.isEmpty() && (m_groups.isEmpty() || top().infoKey != group.infoKey))
            m_result.document.documentAttributes.insert(group.infoKey, m_propertyText.trimmed());
        break;
    // The instructions work as a stack. A field inside another field's result has its own entry,
    // removed here so that the outer index stays valid; a nested group with the same index leaves
    // the entry alone.
    case Destination::Field:
        if (group.field >= 0 && group.field == m_fieldInstructions.size() - 1
            && (m_groups.isEmpty() || top().field != group.field))
            m_fieldInstructions.removeLast();
        break;
    case Destination::Picture:
        if (!m_groups.isEmpty() && top().destination != Destination::Picture)
            finishPicture(group);
        break;
    case Destination::NeXTGraphic:
        if (!m_groups.isEmpty() && top().destination != Destination::NeXTGraphic) {
            const QString name = m_propertyText.trimmed();
            if (!name.isEmpty())
                appendAttachment(name);
            // Raised whether or not a name was found, so that the placeholder does not show up as
            // text in either case.
            m_swallowPending = true;
        }
        break;
    case Destination::ListLevel:
        if (!m_groups.isEmpty() && top().destination == Destination::List) {
            // Nine levels match the indices 0 to 8 to which controlWord() clamps a paragraph's
            // list level; further levels are dropped.
            if (m_listLevels.size() < 9)
                m_listLevels.append(m_listLevel);
            m_listLevel = ListLevel();
        }
        break;
    case Destination::List:
        if (!m_groups.isEmpty() && top().destination == Destination::ListTable) {
            if (m_lists.size() < m_limits.maxTableEntries)
                m_lists.insert(m_listId, m_listLevels);
            m_listLevels.clear();
            m_listId = 0;
        }
        break;
    case Destination::ListOverride:
        if (!m_groups.isEmpty() && top().destination == Destination::ListOverrideTable) {
            if (m_listOverrides.size() < m_limits.maxTableEntries)
                m_listOverrides.insert(m_overrideIndex, m_overrideListId);
            m_overrideIndex = 0;
            m_overrideListId = 0;
        }
        break;
    case Destination::Wikilink:
        // The URL belongs to the group that holds the destination: its text.
        if (!m_groups.isEmpty() && top().destination == Destination::Normal)
            top().wikilink = m_propertyText.trimmed();
        break;
    // The marker describes the paragraph around this group, so it is copied to the parent before
    // the group's own state is lost. Without oldListSet, which the level words raise, the parent
    // keeps what it had.
    case Destination::OldList:
        if (!m_groups.isEmpty() && top().destination != Destination::OldList && group.oldListSet) {
            top().paragraph.oldListMarker = group.oldListMarker;
            top().paragraph.oldListLevel = group.oldListLevel;
        }
        break;
    default:
        break;
    }
}

void Reader::text(QByteArrayView bytes)
{
    const CodePage codePage = currentCodePage();
    for (const char byte : bytes) {
        if (m_skipCount > 0) {
            --m_skipCount;
            continue;
        }
        const auto value = static_cast<unsigned char>(byte);
        if (value < 0x20 && value != '\t')
            continue;
        character(rtf::decodeByte(value, codePage));
    }
}

void Reader::binary(QByteArrayView bytes)
{
    if (m_skipCount > 0) {
        --m_skipCount;
        return;
    }
    if (top().destination != Destination::Picture)
        return;
    // Checked before the append, so the buffer does not pass the limit. Clearing pictureWanted
    // makes character() ignore the hex digits that follow and finishPicture() add nothing.
    if (m_picture.size() + bytes.size() > m_limits.maxPictureBytes) {
        problem(QStringLiteral("A picture larger than %1 bytes was dropped.").arg(m_limits.maxPictureBytes));
        top().pictureWanted = false;
        m_picture.clear();
        return;
    }
    m_picture.append(bytes);
}

void Reader::character(QChar c)
{
    // What the writer cannot write back has no place in the text either: a
    // round trip keeps the text as it is, and no NUL reaches the model.
    const char16_t unit = c.unicode();
    if ((unit < 0x20 && unit != u'\t') || unit == 0x7F)
        return;
    Group& group = top();
    // Outside the text (font names, document info, link targets) a tab is
    // no more than the writer can keep there: nothing.
    if (unit == u'\t' && group.destination != Destination::Normal)
        return;
    switch (group.destination) {
    case Destination::Normal:
        if (group.chars.hidden)
            return;
        // The first visible character uses up the flag whatever it is, so the same sign further on
        // in the text is kept.
        if (m_swallowNow) {
            m_swallowNow = false;
            // The placeholder character that follows an RTFD attachment.
            if (c == QChar(0x00AC))
                return;
        }
        appendText(QString(c));
        return;
    case Destination::FontTable:
        if (c == u';')
            finishFontEntry();
        else if (m_fontName.size() < m_limits.maxPropertyText)
            m_fontName.append(c);
        return;
    case Destination::ColorTable:
        if (c == u';') {
            if (m_colors.size() < m_limits.maxTableEntries) {
                // A component of -1 was not named since the last semicolon. An entry with none,
                // such as the empty first one in "{\colortbl;\red255;}", is stored as an invalid
                // colour to keep the indices in step; the second gives 255, 0, 0.
                const bool set = m_red >= 0 || m_green >= 0 || m_blue >= 0;
                m_colors.append(set ? QColor(qMax(0, m_red), qMax(0, m_green), qMax(0, m_blue)) : QColor());
            }
            m_red = m_green = m_blue = -1;
        }
        return;
    case Destination::InfoField:
    case Destination::NeXTGraphic:
    case Destination::Wikilink:
        if (m_propertyText.size() < m_limits.maxPropertyText)
            m_propertyText.append(c);
        return;
    case Destination::FieldInstruction:
        if (group.field >= 0 && group.field < m_fieldInstructions.size()
            && m_fieldInstructions[group.field].size() < m_limits.maxPropertyText)
            m_fieldInstructions[group.field].append(c);
        return;
    case Destination::LevelMarker:
        if (m_listLevel.marker.size() < 64)
            m_listLevel.marker.append(c);
        return;
    case Destination::Picture: {
        // Anything but a hex digit gives -1 and is passed over, so the digits may be broken up by
        // spaces. m_pictureHigh holds the first digit of a pair, or -1 while one is awaited: "8"
        // then "9" gives 8 * 16 + 9 = 137.
        const int nibble = c.isDigit() ? c.unicode() - '0'
            : (c.toLower() >= u'a' && c.toLower() <= u'f') ? c.toLower().unicode() - 'a' + 10
                                                            : -1;
        if (nibble < 0 || !group.pictureWanted)
            return;
        if (m_pictureHigh < 0) {
            m_pictureHigh = nibble;
            return;
        }
        if (m_picture.size() >= m_limits.maxPictureBytes) {
            problem(QStringLiteral("A picture larger than %1 bytes was dropped.").arg(m_limits.maxPictureBytes));
            group.pictureWanted = false;
            m_picture.clear();
            return;
        }
        m_picture.append(char(m_pictureHigh * 16 + nibble));
        m_pictureHigh = -1;
        return;
    }
    default:
        return;
    }
}

// The current font's code page wins over the document's, so bytes decode properly only once the
// font table has been read.
CodePage Reader::currentCodePage() const
{
    const auto it = m_fonts.constFind(fontNumber(m_groups.last().chars));
    return it != m_fonts.constEnd() ? it->codePage : m_codePage;
}

// Rebuilds the attributes once per state version. The reference points into the cache and its
// content changes with the next rebuild, which is why appendAttachment() takes a copy before
// adding to it.
const TXTextAttributes& Reader::currentAttributes()
{
    if (m_cachedVersion == m_stateVersion)
        return m_cachedAttributes;
    const Group& group = top();
    const CharState& chars = group.chars;
    TXTextAttributes attributes;
    bool impliedBold = false;
    bool impliedItalic = false;
    if (const auto font = m_fonts.constFind(fontNumber(chars)); font != m_fonts.constEnd()) {
        if (!font->family.isEmpty())
            attributes.setFontFamily(font->family);
        // A font entry can bring its own bold or italic. These are joined with the character state
        // by "or", so switching bold off does not undo a bold font.
        impliedBold = font->bold;
        impliedItalic = font->italic;
    }
    attributes.setFontSize(chars.halfPoints / 2.0);
    attributes.setBold(chars.bold || impliedBold);
    attributes.setItalic(chars.italic || impliedItalic);
    // Index 0, an index past the end of the table and an invalid entry all leave the colour unset.
    if (chars.foreground > 0 && chars.foreground < m_colors.size() && m_colors.at(chars.foreground).isValid())
        attributes.setForegroundColor(m_colors.at(chars.foreground));
    if (chars.background > 0 && chars.background < m_colors.size() && m_colors.at(chars.background).isValid())
        attributes.setBackgroundColor(m_colors.at(chars.background));
    if (chars.underline != 0)
        attributes.setUnderline(chars.underline);
    if (chars.strike != 0)
        attributes.setStrikethrough(chars.strike);
    if (chars.superscript != 0)
        attributes.setSuperscript(chars.superscript);
    if (chars.baselineHalfPoints != 0)
        attributes.setBaselineOffset(chars.baselineHalfPoints / 2.0);
    if (!group.link.isEmpty())
        attributes.setLink(group.link);
    if (!group.wikilink.isEmpty())
        attributes.setWikilink(group.wikilink);
    m_cachedAttributes = attributes;
    m_cachedVersion = m_stateVersion;
    return m_cachedAttributes;
}

// Adds text and keeps the sum of the run lengths equal to the length of m_text, on which
// buildText() relies.
void Reader::append(const QString& text, const TXTextAttributes& attributes, bool mergeable)
{
    // The tab owed by an ended cell is written once something follows it. The flag has to drop
    // first, or the inner call would come back here without end.
    if (m_cellPending) {
        m_cellPending = false;
        append(QStringLiteral("\t"), attributes, mergeable);
    }
    // A piece that does not fit is dropped whole, and the problem is reported once however much
    // follows.
    if (m_text.size() + text.size() > m_limits.maxTextLength) {
        if (!m_textLimitReached)
            problem(QStringLiteral("Text beyond %1 characters was dropped.").arg(m_limits.maxTextLength));
        m_textLimitReached = true;
        return;
    }
    m_text.append(text);
    // With an unchanged state version the attributes are known to be equal, so the costly
    // comparison is saved. An attachment is not mergeable, because its attributes differ from
    // those of the text at the same version.
    if (mergeable && m_lastRunMergeable && m_lastRunVersion == m_stateVersion && !m_runs.isEmpty()) {
        m_runs.last().length += int(text.size());
        return;
    }
    if (!m_runs.isEmpty() && m_runs.last().attributes == attributes) {
        m_runs.last().length += int(text.size());
    } else {
        m_runs.append(TXAttributedString::Run{int(text.size()), attributes});
    }
    m_lastRunMergeable = mergeable;
    m_lastRunVersion = m_stateVersion;
}

void Reader::appendText(const QString& text)
{
    append(text, currentAttributes(), true);
}

void Reader::appendAttachment(const QString& name)
{
    TXTextAttributes attributes = currentAttributes();
    attributes.setAttachment(name);
    append(QString(QChar(QChar::ObjectReplacementCharacter)), attributes, false);
}

// Notes that a tab is owed instead of writing it, so the last cell of a row gets none: "A", cell,
// "B", cell, row becomes "A\tB\n". An empty cell finds the flag still set and writes the earlier
// tab itself, after clearing the flag so that append() does not write a second one.
void Reader::cellEnd()
{
    if (top().destination != Destination::Normal)
        return;
    if (m_cellPending) {
        m_cellPending = false;
        appendText(QStringLiteral("\t"));
    }
    m_cellPending = true;
}

void Reader::rowEnd()
{
    m_cellPending = false;
    // Read before endParagraph(), which moves m_paragraphStart. When a cell held several
    // paragraphs, m_rowStart lies further back and marks the true start of the row; without row
    // defaults the current paragraph alone is the row.
    const int start = m_rowStart >= 0 ? qMin(m_rowStart, m_paragraphStart) : m_paragraphStart;
    m_rowStart = -1;
    endParagraph();
    const int end = int(m_text.size());
    if (end <= start)
        return;
    QList<RichTextTable>& tables = m_result.document.tables;
    // Rows that touch form one table. After a row over 0 to 4, a row from 4 to 9 stretches the
    // table to length 9, while text between them would start a new one.
    if (!tables.isEmpty() && tables.last().start + tables.last().length == start)
        tables.last().length = end - tables.last().start;
    else if (tables.size() < m_limits.maxTableEntries)
        tables.append(RichTextTable{start, end - start});
}

void Reader::endParagraph()
{
    appendText(QStringLiteral("\n"));
    finishParagraph();
}

// The whole paragraph gets the paragraph state in force at its end, not at its start. Nothing is
// recorded for an empty range, so repeated calls do no harm, and the ranges follow each other
// without gaps.
void Reader::finishParagraph()
{
    const int end = int(m_text.size());
    if (end > m_paragraphStart && !m_groups.isEmpty())
        m_paragraphs.append(Paragraph{m_paragraphStart, end - m_paragraphStart, paragraphStyle(top().paragraph)});
    else if (end > m_paragraphStart)
        m_paragraphs.append(Paragraph{m_paragraphStart, end - m_paragraphStart, paragraphStyle(ParagraphState())});
    m_paragraphStart = end;
}

// Twips are twentieths of a point, and the first line is relative to the left indent: left 720 and
// first -360 give 36 and 18 points. The tail indent is counted back from the right edge, hence its
// minus sign.
TXParagraphStyle Reader::paragraphStyle(const ParagraphState& state) const
{
    TXParagraphStyle style;
    style.alignment = state.alignment;
    style.headIndent = state.leftTwips / 20.0;
    style.firstLineHeadIndent = (state.leftTwips + state.firstTwips) / 20.0;
    style.tailIndent = -state.rightTwips / 20.0;
    style.paragraphSpacingBefore = state.beforeTwips / 20.0;
    style.paragraphSpacingAfter = state.afterTwips / 20.0;
    // Zero leaves the default line height. With the multiple flag, 360 gives 360 / 240 = 1.5
    // lines; without it, 280 means at least 14 points. A negative value is an exact height
    // whatever the flag says: -280 sets both bounds to 14.
    if (state.lineSpacing != 0) {
        if (state.lineSpacingMultiple && state.lineSpacing > 0) {
            style.lineHeightMultiple = state.lineSpacing / 240.0;
        } else if (state.lineSpacing > 0) {
            style.minimumLineHeight = state.lineSpacing / 20.0;
        } else {
            style.minimumLineHeight = -state.lineSpacing / 20.0;
            style.maximumLineHeight = style.minimumLineHeight;
        }
    }
    if (state.listOverride > 0) {
        style.listLevel = state.listLevel;
        style.listMarkerStyle = kTextListMarkerDisc;
        // Goes from override index to list id to levels. A missing override or list leaves the
        // disc, and a level past the last stored one uses the last. A new-style list takes
        // precedence over an old-style marker.
        const auto list = m_lists.constFind(m_listOverrides.value(state.listOverride, -1));
        if (list != m_lists.constEnd() && !list->isEmpty())
            style.listMarkerStyle = rtf::markerForLevel(list->value(state.listLevel, list->last()));
    } else if (state.oldListMarker != 0) {
        style.listMarkerStyle = state.oldListMarker;
        style.listLevel = state.oldListLevel;
    }
    return style;
}

// Reached from a semicolon, the next font number or the end of a group, so one entry may come here
// more than once. Resetting the number to -1 makes the later calls store nothing. The first entry
// for a number wins, and an entry without a charset takes the document's code page.
void Reader::finishFontEntry()
{
    if (m_fontNumber >= 0 && !m_fonts.contains(m_fontNumber) && m_fonts.size() < m_limits.maxTableEntries) {
        const CodePage codePage = m_fontCharset >= 0 ? rtf::codePageForCharset(m_fontCharset, m_codePage) : m_codePage;
        m_fonts.insert(m_fontNumber, rtf::fontEntryForName(m_fontName, codePage));
        ++m_stateVersion;
    }
    m_fontNumber = -1;
    m_fontCharset = -1;
    m_fontName.clear();
}

QString Reader::uniqueAttachmentName(const QString& base, const QString& extension)
{
    // Numbering goes on from the last name given, so many pictures cost one
    // look each.
    int& next = m_nextAttachmentNumber[base + QLatin1Char('.') + extension];
    // The counter is kept for each base and extension, so the first PNG and the first JPEG both
    // get number 1: "Image 1.png" and "Image 1.jpg".
    for (int n = qMax(next, 1);; ++n) {
        const QString name = QStringLiteral("%1 %2.%3").arg(base).arg(n).arg(extension);
        if (!m_result.document.attachments.contains(name)) {
            next = n + 1;
            return name;
        }
    }
}

void Reader::finishPicture(const Group& group)
{
    // The exchange empties the shared buffer on every way out, so no bytes leak into the next
    // picture. The group is passed in because it has already left the stack.
    const QByteArray data = std::exchange(m_picture, QByteArray());
    if (!group.pictureWanted || data.isEmpty())
        return;
    if (m_totalPictureBytes + data.size() > m_limits.maxTotalPictureBytes) {
        problem(QStringLiteral("Pictures beyond %1 bytes in all were dropped.").arg(m_limits.maxTotalPictureBytes));
        return;
    }
    if (m_result.document.attachments.size() >= m_limits.maxTableEntries)
        return;
    // A picture is kept only as what RTF can carry again: an image. The
    // signature its kind names is looked at first, which is cheap.
    const bool signed_ = group.pictureExtension == QLatin1String("png") ? data.startsWith("\x89PNG")
                         : group.pictureExtension == QLatin1String("jpg") ? data.startsWith("\xFF\xD8")
                                                                          : true;
    if (!signed_ || QImage::fromData(data).isNull()) {
        problem(QStringLiteral("A picture that is no image was left out."));
        return;
    }
    // Counted after the checks, so a rejected picture does not use up the total.
    m_totalPictureBytes += data.size();
    const QString name = uniqueAttachmentName(QStringLiteral("Image"), group.pictureExtension);
    m_result.document.attachments.insert(name, data);
    appendAttachment(name);
}

// A run carries a single paragraph style, so runs are cut where paragraphs end. Runs of 4 and 5
// against paragraphs of 6 and 3 give pieces of 4, 2 and 3. Each piece finishes a run or a
// paragraph, which is why the reserved size is enough.
TXAttributedString Reader::buildText() const
{
    QList<TXAttributedString::Run> runs;
    runs.reserve(m_runs.size() + m_paragraphs.size());
    int runIndex = 0;
    int runOffset = 0; // used part of m_runs[runIndex]
    for (const Paragraph& paragraph : m_paragraphs) {
        int remaining = paragraph.length;
        while (remaining > 0 && runIndex < m_runs.size()) {
            const TXAttributedString::Run& run = m_runs.at(runIndex);
            const int take = qMin(remaining, run.length - runOffset);
            TXTextAttributes attributes = run.attributes;
            attributes.setParagraphStyle(paragraph.style);
            runs.append(TXAttributedString::Run{take, attributes});
            remaining -= take;
            runOffset += take;
            if (runOffset == run.length) {
                ++runIndex;
                runOffset = 0;
            }
        }
    }
    return TXAttributedString::fromRuns(m_text, runs);
}

} // namespace rtf

RichTextReadResult RtfReader::read(const QByteArray& data, const RtfReadLimits& limits)
{
    const QByteArray kByteOrderMark("\xEF\xBB\xBF");
    return rtf::Reader(data.startsWith(kByteOrderMark) ? data.mid(3) : data, limits).run();
}

} // namespace controls
