/*
 * Applies smart quotes, dashes, replacements, link detection and spelling correction right after a
 * character is typed. The entry point locates the typed character in its paragraph, then tries the
 * enabled substitutions in a fixed order and stops at the first that changes the document. Each
 * helper works on the text before that character and backs off from links, addresses and code. The
 * switches and the replacement table come from the user defaults.
 */
#include "controls/text/TextSubstitutions.h"

#include "controls/text/AttributedTextConverter.h"
#include "controls/text/SmartURL.h"
#include "hvcore/MarkdownRegex.h"
#include "hvcore/SpellChecker.h"
#include "platform/UserDefaults.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace controls {

namespace {

using tavlocore::TXTextAttributeKey;
using tavlocore::TXTextAttributes;

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

const QString kReplaceKey = QStringLiteral("replace");
const QString kWithKey = QStringLiteral("with");

bool isParagraphBreak(QChar c)
{
    return c == QChar::ParagraphSeparator || c == QChar::LineSeparator || c == u'\n';
}

bool isSpace(QChar c)
{
    return c.isSpace() || isParagraphBreak(c);
}

// The characters that finish the word before them.
bool isWordEnd(QChar c)
{
    return isSpace(c) || QStringView(u".,;:!?)]}").contains(c);
}

bool isApostrophe(QChar c)
{
    return c == u'\'' || c == u'\u2019';
}

// Where a quote opens rather than closes.
bool opensQuote(QChar before)
{
    return before.isNull() || isSpace(before) || QStringView(u"([{<\u201C\u2018\u2014\u2013-/").contains(before);
}

// The paragraph of the character at `position`, and that character's index in it.
struct Place {
    QTextBlock block;
    QString text;
    int index = 0;

    int position(int indexInBlock) const { return block.position() + indexInBlock; }
};

// The text is a copy taken now, so its indexes no longer fit once the document changes. This is
// why a successful substitution returns at once instead of letting another use the same place.
Place placeOf(const QTextDocument& document, int position)
{
    Place place;
    place.block = document.findBlock(position);
    place.text = place.block.text();
    place.index = position - place.block.position();
    return place;
}

// The start of the blank-separated word that ends at `end`.
int wordStart(const QString& text, int end)
{
    int start = end;
    while (start > 0 && !isSpace(text.at(start - 1)))
        --start;
    return start;
}

bool readsAsAddress(const QString& word)
{
    return word.contains(QLatin1String("://")) || word.startsWith(QLatin1String("www."), Qt::CaseInsensitive)
        || word.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
}

// The range is half-open and in document positions. A fragment at 10 with length 5 ends at 15, so
// it does not touch a range that starts at 15.
bool hasLinkOrCodeFormat(const QTextBlock& block, int from, int to)
{
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.isValid() || fragment.position() + fragment.length() <= from || fragment.position() >= to)
            continue;
        const QTextCharFormat format = fragment.charFormat();
        // A fixed-pitch font is taken as code, so text in one is left as typed.
        if (format.isAnchor() || format.fontFixedPitch())
            return true;
        const TXTextAttributes attributes = attributesForCharFormat(format);
        if (attributes.has(TXTextAttributeKey::Link) || attributes.has(TXTextAttributeKey::Wikilink))
            return true;
    }
    return false;
}

// An open code span: an odd count of backticks before the index in its paragraph.
bool isInOpenCodeSpan(const QString& text, int index)
{
    int backticks = 0;
    // A backtick behind a backslash is not counted. In "a `b" one backtick precedes the end, an
    // odd count, so the span is open there.
    for (int i = 0; i < index && i < text.size(); ++i)
        if (text.at(i) == u'`' && (i == 0 || text.at(i - 1) != u'\\'))
            ++backticks;
    return backticks % 2 == 1;
}

bool isInCode(const QTextDocument& document, const Place& place, int from, int to)
{
    if (isInOpenCodeSpan(place.text, from))
        return true;
    // The paragraph check above sees a span that is still being typed; this one needs the whole
    // document's text, since code may reach over several paragraphs. It runs second because it is
    // the costlier of the two.
    const QString all = documentText(&document);
    for (int index = from; index < to; ++index)
        if (hvcore::isLocationInMarkdownCode(all, place.position(index) + 1))
            return true;
    return false;
}

// Whether the characters [from, to) of the paragraph must stay as typed.
bool isProtected(const QTextDocument& document, const Place& place, int from, int to)
{
    if (hasLinkOrCodeFormat(place.block, place.position(from), place.position(to))
        || isInCode(document, place, from, to))
        return true;
    // Markdown links, shown text and address alike.
    const QRegularExpression& link = hvcore::markdownRegex(QStringLiteral("link"));
    for (auto it = link.globalMatch(place.text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedStart() < to && match.capturedEnd() > from)
            return true;
    }
    // The range is widened to the whole blank-separated word, so a dash or quote inside an address
    // is protected along with the rest.
    const int start = wordStart(place.text, from);
    int end = to;
    while (end < place.text.size() && !isSpace(place.text.at(end)))
        ++end;
    return readsAsAddress(place.text.mid(start, end - start));
}

// One step of the document's undo: the characters [from, to) of the
// paragraph become `with`, in the format of the first of them.
void replace(QTextDocument& document, const Place& place, int from, int to, const QString& with)
{
    QTextCursor cursor(&document);
    cursor.setPosition(place.position(from));
    // A cursor's charFormat() describes the character before its position, so the cursor has to
    // stand behind the first character to read that one's format.
    cursor.setPosition(place.position(from) + 1, QTextCursor::KeepAnchor);
    const QTextCharFormat format = cursor.charFormat();
    cursor.beginEditBlock();
    cursor.setPosition(place.position(from));
    cursor.setPosition(place.position(to), QTextCursor::KeepAnchor);
    // Inserting over the selection deletes it; the edit block makes both one undo step.
    cursor.insertText(with, format);
    cursor.endEditBlock();
}

bool substituteQuote(QTextDocument& document, const Place& place, QChar typed)
{
    if (isProtected(document, place, place.index, place.index + 1))
        return false;
    // At the start of a paragraph this is a null character, which counts as opening.
    const QChar before = place.index > 0 ? place.text.at(place.index - 1) : QChar();
    const bool opening = opensQuote(before);
    QChar curly;
    if (typed == u'"')
        curly = opening ? QChar(0x201C) : QChar(0x201D);
    else
        curly = opening ? QChar(0x2018) : QChar(0x2019);
    replace(document, place, place.index, place.index + 1, QString(curly));
    return true;
}

bool substituteDashes(QTextDocument& document, const Place& place)
{
    const int end = place.index;
    // The two hyphens must stand directly before the typed character. "wait-- " has its blank at
    // 6, so characters 4 and 5 become the dash; a run of three or more hyphens is left alone.
    if (end < 2 || place.text.mid(end - 2, 2) != QLatin1String("--") || (end >= 3 && place.text.at(end - 3) == u'-'))
        return false;
    if (isProtected(document, place, end - 2, end))
        return false;
    replace(document, place, end - 2, end, QStringLiteral("\u2014"));
    return true;
}

bool substituteReplacement(QTextDocument& document, const Place& place)
{
    QList<TextReplacement> table = textReplacementTable();
    // The longest entry that ends the word wins.
    std::stable_sort(table.begin(), table.end(), [](const TextReplacement& a, const TextReplacement& b) {
        return a.replace.size() > b.replace.size();
    });
    // The typed character is not part of the match, so "(c)" is replaced when the next word-ending
    // character follows it, not on its own bracket.
    const int end = place.index;
    for (const TextReplacement& entry : std::as_const(table)) {
        const int start = end - int(entry.replace.size());
        if (start < 0 || QStringView(place.text).mid(start, entry.replace.size()) != entry.replace)
            continue;
        // A letter or digit directly before the entry means it is the tail of a longer word. The
        // search goes on, as a shorter entry may still fit.
        if (start > 0 && place.text.at(start - 1).isLetterOrNumber())
            continue;
        // Protection ends the search altogether, so no shorter entry is tried in a protected
        // place.
        if (isProtected(document, place, start, end))
            return false;
        replace(document, place, start, end, entry.with);
        return true;
    }
    return false;
}

bool detectLink(QTextDocument& document, const Place& place)
{
    int end = place.index;
    int start = wordStart(place.text, end);
    // Punctuation around an address belongs to the sentence.
    while (end > start && QStringView(u".,;:!?)]}>'\"\u2019\u201D").contains(place.text.at(end - 1)))
        --end;
    while (start < end && QStringView(u"([{<'\"\u2018\u201C").contains(place.text.at(start)))
        ++start;
    if (end <= start)
        return false;
    const QUrl url = smartURLWithString(place.text.mid(start, end - start));
    // isProtected() cannot be used here: it refuses words that read as addresses, which are what
    // this function looks for. Existing links and code are tested directly instead.
    if (url.isEmpty() || !url.isValid() || hasLinkOrCodeFormat(place.block, place.position(start), place.position(end))
        || isInCode(document, place, start, end))
        return false;
    TXTextAttributes link;
    link.setLink(absoluteString(url));
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    cursor.setPosition(place.position(start));
    cursor.setPosition(place.position(end), QTextCursor::KeepAnchor);
    // Merging adds the link's properties to the characters' formats and leaves their text and
    // other formatting in place.
    cursor.mergeCharFormat(charFormatForAttributes(link));
    cursor.endEditBlock();
    return true;
}

bool correctSpelling(QTextDocument& document, const Place& place, const hvcore::SpellChecker& checker)
{
    int end = place.index;
    // A blank after "teh." or "teh)" still finishes the word.
    if (end < place.text.size() ? isSpace(place.text.at(end)) : true)
        while (end > 0 && QStringView(u".,;:!?)]}\"'\u2019\u201D").contains(place.text.at(end - 1)))
            --end;
    // Walks back over letters, combining marks and apostrophes, so "don't" is taken as one word. A
    // digit or other sign stops the walk, and the character found there is judged below.
    int start = end;
    while (start > 0 && (place.text.at(start - 1).isLetter() || place.text.at(start - 1).isMark()
                         || isApostrophe(place.text.at(start - 1))))
        --start;
    // Apostrophes at the front are opening quotes, not part of the word.
    while (start < end && isApostrophe(place.text.at(start)))
        ++start;
    const QString word = place.text.mid(start, end - start);
    if (word.size() < 2 || isApostrophe(word.back()))
        return false;
    // Tags, names, paths and file names keep their spelling; so do
    // abbreviations in capitals.
    if (start > 0 && !isSpace(place.text.at(start - 1))
        && !QStringView(u"([{\"'\u201C\u2018").contains(place.text.at(start - 1)))
        return false;
    // A word equal to its own upper case is skipped, which also covers scripts that have no case.
    if (word.toUpper() == word)
        return false;
    QString correction = checker.correctionForWord(word);
    if (correction.isEmpty() || correction == word)
        return false;
    // A correction with a blank, digit or other sign is refused, so one word is never split into
    // two.
    for (const QChar c : std::as_const(correction))
        if (!c.isLetter() && !c.isMark() && !isApostrophe(c) && c != u'-')
            return false;
    // The first letter's capital carries over: if "Teh" is corrected to "the", "The" is written.
    if (word.front().isUpper())
        correction[0] = correction.front().toUpper();
    // A word typed with the curly apostrophe gets that one back, even if the checker answers with
    // the straight one.
    if (word.contains(u'\u2019'))
        correction.replace(u'\'', u'\u2019');
    if (isProtected(document, place, start, end))
        return false;
    replace(document, place, start, end, correction);
    return true;
}

} // namespace

TextSubstitutionSwitches textSubstitutionSwitchesFromPreferences()
{
    using namespace tavlocore;
    TextSubstitutionSwitches switches;
    switches.smartQuotes = defaults().boolForKey(kTXPreferencesSmartQuotes);
    switches.smartDashes = defaults().boolForKey(kTXPreferencesSmartDashes);
    switches.textReplacement = defaults().boolForKey(kTXPreferencesTextReplacement);
    switches.linkDetection = defaults().boolForKey(kTXPreferencesSmartLinks);
    switches.spellingCorrection = defaults().boolForKey(kTXPreferencesCorrectSpellingAutomatically);
    return switches;
}

// Tests the same five keys that textSubstitutionSwitchesFromPreferences() reads; a new switch has
// to be added to both.
bool isTextSubstitutionPreferenceKey(const QString& key)
{
    using namespace tavlocore;
    return key == kTXPreferencesSmartQuotes || key == kTXPreferencesSmartDashes || key == kTXPreferencesTextReplacement
        || key == kTXPreferencesSmartLinks || key == kTXPreferencesCorrectSpellingAutomatically;
}

QList<TextReplacement> defaultTextReplacementTable()
{
    return {
        {QStringLiteral("(c)"), QStringLiteral("\u00A9")},
        {QStringLiteral("(r)"), QStringLiteral("\u00AE")},
        {QStringLiteral("(tm)"), QStringLiteral("\u2122")},
    };
}

QList<TextReplacement> textReplacementTable()
{
    const QVariant stored = defaults().objectForKey(QLatin1String(kTextReplacementTableDefault));
    // The built-in table stands in only while nothing is stored. A stored empty list is valid, so
    // a table the user has emptied stays empty.
    if (!stored.isValid())
        return defaultTextReplacementTable();
    QList<TextReplacement> table;
    for (const QVariant& item : stored.toList()) {
        const QVariantMap entry = item.toMap();
        const QString replace = entry.value(kReplaceKey).toString();
        // An entry with nothing to replace would match before any word end and insert its text
        // there, so it is dropped.
        if (!replace.isEmpty())
            table.append(TextReplacement{replace, entry.value(kWithKey).toString()});
    }
    return table;
}

void setTextReplacementTable(const QList<TextReplacement>& table)
{
    QVariantList stored;
    // Uses the same two map keys that textReplacementTable() reads. Entries are stored unfiltered;
    // empty ones fall out on reading.
    for (const TextReplacement& entry : table)
        stored.append(QVariantMap{{kReplaceKey, entry.replace}, {kWithKey, entry.with}});
    defaults().setObjectForKey(stored, QLatin1String(kTextReplacementTableDefault));
}

bool substituteAfterTyping(QTextDocument& document, int caret, const TextSubstitutionSwitches& switches,
                           hvcore::SpellChecker* checker)
{
    // A document's character count includes its final paragraph separator, so the last possible
    // caret is one less. At 0 there is no character before the caret.
    if (caret <= 0 || caret >= document.characterCount() || !switches.any())
        return false;
    const QChar typed = document.characterAt(caret - 1);
    // Built from the typed character, not the caret: after Return the caret is already in the next
    // paragraph, while the break at caret - 1 still belongs to the finished one.
    const Place place = placeOf(document, caret - 1);
    // An index equal to the text's length is allowed, as that is where a paragraph break falls.
    if (!place.block.isValid() || place.index < 0 || place.index > place.text.size())
        return false;
    // Quotes are settled as soon as they are typed and go no further, even when smart quotes are
    // off.
    if (typed == u'\'' || typed == u'"')
        return switches.smartQuotes && substituteQuote(document, place, typed);
    if (!isWordEnd(typed))
        return false;
    if (switches.smartDashes && substituteDashes(document, place))
        return true;
    if (switches.textReplacement && substituteReplacement(document, place))
        return true;
    // Links wait for a blank, since a dot, colon or question mark may still be inside the address.
    if (switches.linkDetection && isSpace(typed) && detectLink(document, place))
        return true;
    // A colon may be the start of an address ("http:"); its word waits.
    if (switches.spellingCorrection && checker && typed != u':') {
        if (!checker->isDictionaryLoaded()) {
            // Words typed before it arrives stay as they are.
            checker->loadDictionary();
            return false;
        }
        return correctSpelling(document, place, *checker);
    }
    return false;
}

} // namespace controls
