// The control words and symbols of the RTF reader.
#include "controls/text/TextListMarker.h"
#include "controls/text/rtf/RtfReaderMachine.h"

#include <string_view>

namespace controls::rtf {

using tavlocore::TXAttributedString;
using tavlocore::TXParagraphStyle;
using tavlocore::TXTextAttributes;

// Handles words that decide what a group's content is for. True means the word is dealt with, even
// if the group is now skipped; false lets controlWord() treat it as an ordinary word. Only the top
// group changes, so the parent's destination is back after the closing brace.
bool Reader::destinationWord(Word word)
{
    Group& group = top();
    auto enter = [&](Destination destination) {
        group.destination = destination;
        return true;
    };
    switch (word) {
    case Word::FontTable:
        m_fontNumber = -1;
        m_fontName.clear();
        return enter(Destination::FontTable);
    case Word::ColorTable:
        return enter(Destination::ColorTable);
    case Word::Info:
        return enter(Destination::Info);
    case Word::Title:
    case Word::Author:
    case Word::Subject:
    case Word::Keywords:
    case Word::Comment: {
        // Outside the info group the content is skipped, so that it does not turn up in the body
        // text.
        if (group.destination != Destination::Info)
            return enter(Destination::Skip);
        static const QHash<Word, QString> kKeys = {
            {Word::Title, QLatin1String(kRichTextTitleAttribute)},
            {Word::Author, QLatin1String(kRichTextAuthorAttribute)},
            {Word::Subject, QLatin1String(kRichTextSubjectAttribute)},
            {Word::Keywords, QLatin1String(kRichTextKeywordsAttribute)},
            {Word::Comment, QLatin1String(kRichTextCommentAttribute)},
        };
        group.infoKey = kKeys.value(word);
        m_propertyText.clear();
        return enter(Destination::InfoField);
    }
    case Word::Field:
        if (group.destination != Destination::Normal)
            return enter(Destination::Skip);
        // Taken before the append, so it is the index of the new entry. The instruction and result
        // groups inherit it.
        group.field = int(m_fieldInstructions.size());
        m_fieldInstructions.append(QString());
        return enter(Destination::Field);
    case Word::FieldInstruction:
        if (group.destination != Destination::Field)
            return enter(Destination::Skip);
        return enter(Destination::FieldInstruction);
    case Word::FieldResult:
        if (group.destination != Destination::Field)
            return enter(Destination::Skip);
        // The link is worked out here, so the instruction has to come before the result. An
        // instruction that yields no link leaves one inherited from an enclosing field in place.
        if (group.field >= 0 && group.field < m_fieldInstructions.size()) {
            const QString link = rtf::linkForFieldInstruction(m_fieldInstructions.at(group.field));
            if (!link.isEmpty())
                group.link = link;
        }
        return enter(Destination::Normal);
    case Word::Wikilink:
        if (group.destination != Destination::Normal)
            return enter(Destination::Skip);
        m_propertyText.clear();
        return enter(Destination::Wikilink);
    case Word::Picture:
        if (group.destination != Destination::Normal)
            return enter(Destination::Skip);
        // These buffers are shared by all pictures, so leftovers must go, a half-read hex pair
        // included. The picture stays unwanted until a word names a kind that can be kept.
        m_picture.clear();
        m_pictureHigh = -1;
        group.pictureWanted = false;
        return enter(Destination::Picture);
    case Word::ShapePicture:
        // The modern picture of a Word file; its sibling \nonshppict repeats it.
        return group.destination == Destination::Normal ? true : enter(Destination::Skip);
    case Word::NonShapePicture:
        return enter(Destination::Skip);
    case Word::NeXTGraphic:
        if (group.destination != Destination::Normal)
            return enter(Destination::Skip);
        m_propertyText.clear();
        return enter(Destination::NeXTGraphic);
    case Word::ListTable:
        return enter(Destination::ListTable);
    case Word::List:
        // False leaves the destination alone: a plain word then has no effect, while one after \*
        // makes controlWord() skip the group.
        if (group.destination != Destination::ListTable)
            return false;
        m_listLevels.clear();
        m_listId = 0;
        return enter(Destination::List);
    case Word::ListLevel:
        if (group.destination != Destination::List)
            return enter(Destination::Skip);
        m_listLevel = ListLevel();
        return enter(Destination::ListLevel);
    case Word::LevelMarker:
        if (group.destination != Destination::ListLevel)
            return enter(Destination::Skip);
        m_listLevel.marker.clear();
        return enter(Destination::LevelMarker);
    case Word::ListOverrideTable:
        return enter(Destination::ListOverrideTable);
    case Word::ListOverride:
        if (group.destination != Destination::ListOverrideTable)
            return false;
        m_overrideIndex = 0;
        m_overrideListId = 0;
        return enter(Destination::ListOverride);
    case Word::OldList:
        // The group is a copy of its parent, and a flag set out there must not count as a marker
        // given here.
        group.oldListSet = false;
        return enter(Destination::OldList);
    case Word::ListText:
    case Word::OldListText:
    case Word::SkipDestination:
        return enter(Destination::Skip);
    default:
        return false;
    }
}

// The order matters: skipped groups first, then the word that decides an ignorable group, then
// destinations, and formatting last.
void Reader::controlWord(const RtfToken& token)
{
    Group& group = top();
    if (token.overlong) {
        problem(QStringLiteral("A control word longer than %1 letters was ignored.").arg(RtfTokenizer::kMaxWordLength));
        // The name cannot be looked up, so after \* the group counts as an unknown destination.
        if (group.ignorable)
            group.destination = Destination::Skip;
        return;
    }
    if (group.destination == Destination::Skip)
        return;

    const auto found = rtf::words().find(std::string_view(token.word.data(), size_t(token.word.size())));
    const bool known = found != rtf::words().end();
    const Word word = known ? found->second : Word::SkipDestination;
    const int value = token.parameter;
    // A switch without a number is on: \b and \b1 turn bold on, \b0 turns it off.
    const bool on = !token.hasParameter || value != 0;

    // The first word after \* settles the group's fate. The mark is cleared at once so that later
    // words in the group are read normally.
    if (group.ignorable) {
        group.ignorable = false;
        if (!known || !destinationWord(word))
            group.destination = Destination::Skip;
        return;
    }
    if (!known)
        return;
    if (destinationWord(word))
        return;

    CharState& chars = group.chars;
    ParagraphState& paragraph = group.paragraph;
    const Destination destination = group.destination;
    // Raised for any word that gets this far, whether or not it alters the look. A needless rise
    // costs one comparison in append(), where equal runs are still joined; a missing one would let
    // text take stale attributes.
    ++m_stateVersion;

    // These words also count outside body text, for instance a Unicode character in a title, and
    // test the destination themselves where it matters.
    switch (word) {
    case Word::Mac: m_codePage = CodePage::MacRoman; return;
    case Word::Ansi:
    case Word::Pc:
    case Word::Pca: m_codePage = CodePage::Windows1252; return;
    case Word::AnsiCodePage: m_codePage = rtf::codePageForNumber(value); return;
    case Word::DefaultFont:
        m_defaultFont = value;
        return;
    case Word::UnicodeSkip: group.unicodeSkip = qBound(0, value, 10); return;
    case Word::Unicode: {
        // The parameter is a signed 16-bit number, so -3913 stands for 61623 (0xF0B7). A character
        // beyond 0xFFFF comes as two such words, each adding one half of the surrogate pair.
        const int unit = value < 0 ? value + 65536 : value;
        if (unit >= 0 && unit <= 0xFFFF)
            character(QChar(char16_t(unit)));
        // Set after the character is delivered, and also when the number was out of range, so the
        // fallback does not appear as text.
        m_skipCount = group.unicodeSkip;
        return;
    }
    case Word::Font:
        if (destination == Destination::FontTable) {
            // In a table without inner groups, the next font number is what closes an entry that
            // lacks its semicolon.
            finishFontEntry();
            m_fontNumber = value;
        } else {
            chars.font = value;
        }
        return;
    case Word::FontCharset:
        if (destination == Destination::FontTable)
            m_fontCharset = value;
        return;
    case Word::Red: m_red = qBound(0, value, 255); return;
    case Word::Green: m_green = qBound(0, value, 255); return;
    case Word::Blue: m_blue = qBound(0, value, 255); return;
    // No other word makes a picture wanted, so other kinds are read past and dropped without a
    // problem.
    case Word::PngBlip:
    case Word::JpegBlip:
        if (destination == Destination::Picture) {
            group.pictureWanted = true;
            group.pictureExtension = word == Word::PngBlip ? QStringLiteral("png") : QStringLiteral("jpg");
        }
        return;
    // One word, two roles: in a list it gives the list's own id, in an override the id of the list
    // it refers to.
    case Word::ListId:
        if (destination == Destination::List)
            m_listId = value;
        else if (destination == Destination::ListOverride)
            m_overrideListId = value;
        return;
    case Word::LevelNumberFormat:
        if (destination == Destination::ListLevel)
            m_listLevel.numberFormat = value;
        return;
    case Word::ListOverrideIndex:
        if (destination == Destination::ListOverride)
            m_overrideIndex = value;
        else
            paragraph.listOverride = qMax(0, value);
        return;
    case Word::ListLevelIndex: paragraph.listLevel = qBound(0, value, 8); return;
    case Word::OldListBullet:
        group.oldListMarker = kTextListMarkerDisc;
        group.oldListLevel = 0;
        group.oldListSet = true;
        return;
    case Word::OldListBody:
        group.oldListLevel = 0;
        group.oldListSet = true;
        return;
    case Word::OldListLevel:
        // The word counts from 1 and the model from 0, so 1 gives 0 and 9 gives 8.
        group.oldListLevel = qBound(0, value - 1, 8);
        group.oldListSet = true;
        return;
    // The number formats choose a marker but do not raise oldListSet, so they take effect together
    // with one of the level words above.
    case Word::OldListDecimal: group.oldListMarker = kTextListMarkerDecimal; return;
    case Word::OldListLowerLetter: group.oldListMarker = kTextListMarkerLowerAlpha; return;
    case Word::OldListUpperLetter: group.oldListMarker = kTextListMarkerUpperAlpha; return;
    case Word::OldListLowerRoman: group.oldListMarker = kTextListMarkerLowerRoman; return;
    case Word::OldListUpperRoman: group.oldListMarker = kTextListMarkerUpperRoman; return;
    default: break;
    }

    // Formatting and text words mean nothing in tables, pictures or document info.
    if (destination != Destination::Normal)
        return;

    switch (word) {
    // Links are held by the group and not by CharState, so they outlast this reset.
    case Word::Plain: chars = CharState(); return;
    case Word::Bold: chars.bold = on; return;
    case Word::Italic: chars.italic = on; return;
    // One field holds the underline, so the last word wins, and any of these with a 0 removes it
    // whichever kind was set.
    case Word::Underline: chars.underline = on ? 1 : 0; return;
    case Word::UnderlineThick: chars.underline = on ? 2 : 0; return;
    case Word::UnderlineDouble: chars.underline = on ? 9 : 0; return;
    case Word::UnderlineDotted: chars.underline = on ? 0x101 : 0; return;
    case Word::UnderlineDash: chars.underline = on ? 0x201 : 0; return;
    case Word::UnderlineWord: chars.underline = on ? 0x8001 : 0; return;
    case Word::UnderlineWave: chars.underline = on ? 1 : 0; return;
    case Word::UnderlineNone: chars.underline = 0; return;
    case Word::Strike: chars.strike = on ? 1 : 0; return;
    case Word::StrikeDouble: chars.strike = on ? 9 : 0; return;
    case Word::Super: chars.superscript = 1; return;
    case Word::Sub: chars.superscript = -1; return;
    case Word::NoSuperSub: chars.superscript = 0; return;
    // Without a number the shift is 6 half-points, or 3 points. The value is clamped before the
    // sign is turned, so the negation cannot overflow.
    case Word::Up: chars.baselineHalfPoints = token.hasParameter ? qBound(-20000, value, 20000) : 6; return;
    case Word::Down: chars.baselineHalfPoints = -(token.hasParameter ? qBound(-20000, value, 20000) : 6); return;
    // A missing, zero or negative size falls back to 24 half-points, which is 12 points.
    case Word::FontSize: chars.halfPoints = token.hasParameter && value > 0 ? qMin(value, 20000) : 24; return;
    case Word::ForegroundColor: chars.foreground = qMax(0, value); return;
    case Word::BackgroundColor: chars.background = qMax(0, value); return;
    case Word::Hidden: chars.hidden = on; return;
    // Clears the list membership and the old-style marker along with the indents, so a marker
    // group has to come after this word to count.
    case Word::ParagraphDefault: paragraph = ParagraphState(); return;
    case Word::AlignLeft: paragraph.alignment = tavlocore::kTXTextAlignmentLeft; return;
    case Word::AlignRight: paragraph.alignment = tavlocore::kTXTextAlignmentRight; return;
    case Word::AlignCenter: paragraph.alignment = tavlocore::kTXTextAlignmentCenter; return;
    case Word::AlignJustified: paragraph.alignment = tavlocore::kTXTextAlignmentJustified; return;
    case Word::LeftIndent: paragraph.leftTwips = qBound(-200000, value, 200000); return;
    case Word::RightIndent: paragraph.rightTwips = qBound(-200000, value, 200000); return;
    // The clamps also keep the sum of left and first-line indent, at most 400000, well inside an
    // int.
    case Word::FirstIndent: paragraph.firstTwips = qBound(-200000, value, 200000); return;
    case Word::SpaceBefore: paragraph.beforeTwips = qBound(0, value, 200000); return;
    case Word::SpaceAfter: paragraph.afterTwips = qBound(0, value, 200000); return;
    case Word::LineSpacing: paragraph.lineSpacing = qBound(-200000, value, 200000); return;
    // Kept apart from the spacing itself and combined in paragraphStyle(), so the two words may
    // come in either order.
    case Word::LineSpacingMultiple: paragraph.lineSpacingMultiple = on; return;
    // The paragraph state is not reset, so the next paragraph looks the same until a word changes
    // it.
    case Word::Paragraph: endParagraph(); return;
    // A line separator breaks the line without ending the paragraph. Going through character()
    // rather than appendText() lets hidden text swallow it.
    case Word::Line: character(QChar(0x2028)); return;
    case Word::Tab: character(u'\t'); return;
    case Word::Cell: cellEnd(); return;
    case Word::Row: rowEnd(); return;
    case Word::RowDefaults:
        // The first occurrence in a row counts; a repeat after a cell's paragraph break would
        // otherwise move the start forward. rowEnd() sets it back to -1.
        if (m_rowStart < 0)
            m_rowStart = m_paragraphStart;
        return;
    case Word::EmDash: character(QChar(0x2014)); return;
    case Word::EnDash: character(QChar(0x2013)); return;
    case Word::Bullet: character(QChar(0x2022)); return;
    case Word::LeftQuote: character(QChar(0x2018)); return;
    case Word::RightQuote: character(QChar(0x2019)); return;
    case Word::LeftDoubleQuote: character(QChar(0x201C)); return;
    case Word::RightDoubleQuote: character(QChar(0x201D)); return;
    case Word::EmSpace: character(QChar(0x2003)); return;
    case Word::EnSpace: character(QChar(0x2002)); return;
    case Word::QuarterEmSpace: character(QChar(0x2005)); return;
    case Word::ZeroWidthJoiner: character(QChar(0x200D)); return;
    case Word::ZeroWidthNonJoiner: character(QChar(0x200C)); return;
    default: return;
    }
}

// Escaped characters go through character() like plain ones, so they also work in names and
// titles, and a brace written this way does not touch the group stack.
void Reader::controlSymbol(const RtfToken& token)
{
    Group& group = top();
    switch (token.symbol) {
    case '*':
        // Takes effect with the next control word, in controlWord().
        group.ignorable = true;
        return;
    case '\'':
        // The byte is decoded with the current font's code page, so \'e9 is "é" in Windows-1252
        // and may be another letter elsewhere.
        character(rtf::decodeByte(token.byte, currentCodePage()));
        return;
    case '\\':
    case '{':
    case '}':
        character(QChar(token.symbol));
        return;
    case '~':
        character(QChar(0x00A0));
        return;
    case '_':
        character(QChar(0x2011));
        return;
    // A backslash at the end of a line ends a paragraph, but in body text only.
    case '\n':
    case '\r':
        if (group.destination == Destination::Normal) {
            ++m_stateVersion;
            endParagraph();
        }
        return;
    default:
        return; // \- optional hyphen, \: and \| index marks, broken escapes
    }
}

} // namespace controls::rtf
