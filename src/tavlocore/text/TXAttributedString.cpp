/*
 * Edits text and its attribute runs together so that the run lengths add up to the text's length.
 * The editing methods clip their range, split runs at both ends with splitAt, change the runs
 * between and call normalize to merge equal neighbours. Between splitAt and normalize the list may
 * hold equal neighbours, so a new editing method has to finish with normalize too. Run positions
 * are not stored: each lookup adds up lengths from the start.
 */
#include "tavlocore/text/TXAttributedString.h"

namespace tavlocore {

TXAttributedString::TXAttributedString(const QString& string, const TXTextAttributes& attributes)
    : m_string(string)
{
    // Empty text gets no run, since a run of length zero is not allowed.
    if (!m_string.isEmpty())
        m_runs.append(Run{length(), attributes});
}

int TXAttributedString::numberOfAttachments() const
{
    int count = 0;
    for (const Run& run : m_runs) {
        if (!run.attributes.attachment().isEmpty())
            ++count;
    }
    return count;
}

// Rebuilding through fromRuns merges runs that become neighbours once the attachment between them
// is gone.
void TXAttributedString::removeAttachments()
{
    QString string;
    QList<Run> runs;
    int position = 0;
    for (const Run& run : m_runs) {
        if (run.attributes.attachment().isEmpty()) {
            string += QStringView(m_string).mid(position, run.length);
            runs.append(run);
        }
        // Moves on for dropped runs as well, because position counts in the old text.
        position += run.length;
    }
    *this = fromRuns(string, runs);
}

// An attachment character is not white space, so a text that holds just an attachment answers
// true.
bool TXAttributedString::containsText() const
{
    for (const QChar c : m_string) {
        if (!c.isSpace())
            return true;
    }
    return false;
}

// A range that begins before the text loses that part: {-3, 5} becomes {0, 2} when the text is
// long enough. A negative length counts as zero.
TXTextRange TXAttributedString::clipped(TXTextRange range) const
{
    const int location = qBound(0, range.location, length());
    // Computed in 64 bits: a huge length must not overflow past the end.
    const qint64 end = qBound(qint64(location), qint64(range.location) + qMax(0, range.length), qint64(length()));
    return TXTextRange{location, int(end - location)};
}

TXTextAttributes TXAttributedString::attributesAtIndex(int index, TXTextRange* effectiveRange) const
{
    int start = 0;
    for (const Run& run : m_runs) {
        if (index >= start && index < start + run.length) {
            if (effectiveRange)
                *effectiveRange = TXTextRange{start, run.length};
            return run.attributes;
        }
        start += run.length;
    }
    // A negative index ends up here too and gets the same empty range at the end of the text.
    if (effectiveRange)
        *effectiveRange = TXTextRange{length(), 0};
    return {};
}

// Expects a position already clipped to the text. With runs of 3 and 4, position 5 shortens the
// second to 2, inserts a tail of 2 with the same attributes and answers 2. A position already on a
// boundary changes nothing.
int TXAttributedString::splitAt(int position)
{
    int start = 0;
    for (int i = 0; i < m_runs.size(); ++i) {
        if (start == position)
            return i;
        const int length = m_runs[i].length;
        if (position < start + length) {
            Run tail{start + length - position, m_runs[i].attributes};
            m_runs[i].length = position - start;
            m_runs.insert(i + 1, tail);
            return i + 1;
        }
        start += length;
    }
    return int(m_runs.size());
}

template <typename Change>
void TXAttributedString::changeRunsInRange(TXTextRange range, Change change)
{
    range = clipped(range);
    if (range.length == 0)
        return;
    // The start is split first: splitting at the end then inserts behind `first`, which stays
    // valid. The other way round, the second split could shift `last`.
    const int first = splitAt(range.location);
    const int last = splitAt(range.end());
    for (int i = first; i < last; ++i)
        change(m_runs[i].attributes);
    normalize();
}

void TXAttributedString::setAttributesInRange(const TXTextAttributes& attributes, TXTextRange range)
{
    changeRunsInRange(range, [&](TXTextAttributes& current) { current = attributes; });
}

void TXAttributedString::addAttributesInRange(const TXTextAttributes& attributes, TXTextRange range)
{
    changeRunsInRange(range, [&](TXTextAttributes& current) { current.addAttributes(attributes); });
}

void TXAttributedString::removeAttributeInRange(TXTextAttributeKey key, TXTextRange range)
{
    changeRunsInRange(range, [&](TXTextAttributes& current) { current.remove(key); });
}

// `change` is called once for each run, not for each character, and not at all when the clipped
// range is empty.
void TXAttributedString::modifyAttributesInRange(TXTextRange range,
                                                 const std::function<void(TXTextAttributes&)>& change)
{
    changeRunsInRange(range, [&](TXTextAttributes& current) { change(current); });
}

namespace {

bool isParagraphTerminator(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0x2029) || c == QChar(0x0085);
}

} // namespace

TXTextRange TXAttributedString::paragraphRangeForRange(TXTextRange range) const
{
    range = clipped(range);
    int start = range.location;
    // A start between the two characters of a CR LF belongs to the paragraph they end.
    if (start > 0 && start < length() && m_string.at(start) == u'\n' && m_string.at(start - 1) == u'\r')
        --start;
    while (start > 0 && !isParagraphTerminator(m_string.at(start - 1)))
        --start;
    // The search starts at the last character inside the range, so a range that already ends with
    // a terminator does not reach into the next paragraph. In "ab\ncd", {0, 3} stays {0, 3}.
    int end = range.length > 0 ? range.end() - 1 : range.location;
    while (end < length() && !isParagraphTerminator(m_string.at(end)))
        ++end;
    // Steps over the terminator, taking both characters of a CR LF; the last paragraph may have
    // none.
    if (end < length()) {
        if (m_string.at(end) == u'\r' && end + 1 < length() && m_string.at(end + 1) == u'\n')
            ++end;
        ++end;
    }
    return TXTextRange{start, end - start};
}

void TXAttributedString::replaceCharactersInRangeWithString(TXTextRange range, const QString& string)
{
    range = clipped(range);
    TXTextAttributes attributes;
    if (range.length > 0)
        attributes = attributesAtIndex(range.location);
    else if (range.location > 0)
        attributes = attributesAtIndex(range.location - 1);
    else
        attributes = attributesAtIndex(0);
    // In an empty text the lookup above finds no run, so the new text gets empty attributes.
    replaceCharactersInRangeWithAttributedString(range, TXAttributedString(string, attributes));
}

void TXAttributedString::replaceCharactersInRangeWithAttributedString(TXTextRange range,
                                                                      const TXAttributedString& string)
{
    range = clipped(range);
    // For an empty range both calls give the same index, so nothing is removed and the new runs go
    // in at that place.
    const int first = splitAt(range.location);
    const int last = splitAt(range.end());
    m_runs.remove(first, last - first);
    for (int i = 0; i < string.m_runs.size(); ++i)
        m_runs.insert(first + i, string.m_runs[i]);
    m_string.replace(range.location, range.length, string.m_string);
    // The inserted runs may equal the ones they now touch on either side.
    normalize();
}

void TXAttributedString::appendAttributedString(const TXAttributedString& string)
{
    replaceCharactersInRangeWithAttributedString(TXTextRange{length(), 0}, string);
}

TXAttributedString TXAttributedString::attributedSubstringFromRange(TXTextRange range) const
{
    range = clipped(range);
    TXAttributedString result;
    result.m_string = m_string.mid(range.location, range.length);
    int start = 0;
    for (const Run& run : m_runs) {
        // Keeps the part of each run that overlaps the range: runs of 3 and 4 cut to {2, 3} give 1
        // and 2. Neighbours already differ, so no normalize is needed.
        const int from = qMax(start, range.location);
        const int to = qMin(start + run.length, range.end());
        if (from < to)
            result.m_runs.append(Run{to - from, run.attributes});
        start += run.length;
    }
    return result;
}

TXAttributedString TXAttributedString::fromRuns(const QString& string, const QList<Run>& runs)
{
    TXAttributedString result;
    result.m_string = string;
    int covered = 0;
    for (const Run& run : runs) {
        if (run.length <= 0 || covered >= result.length())
            continue;
        // The last run is cut at the end of the text: "hello" with runs of 3 and 10 gets 3 and 2.
        const int length = qMin(run.length, result.length() - covered);
        result.m_runs.append(Run{length, run.attributes});
        covered += length;
    }
    // Text that no run covers carries the last run's attributes.
    if (covered < result.length()) {
        const TXTextAttributes last = result.m_runs.isEmpty() ? TXTextAttributes() : result.m_runs.last().attributes;
        result.m_runs.append(Run{result.length() - covered, last});
    }
    result.normalize();
    return result;
}

void TXAttributedString::normalize()
{
    QList<Run> merged;
    merged.reserve(m_runs.size());
    // Reading through as_const keeps the loop from detaching a list that is shared with other
    // texts.
    for (const Run& run : std::as_const(m_runs)) {
        if (run.length <= 0)
            continue;
        if (!merged.isEmpty() && merged.last().attributes == run.attributes)
            merged.last().length += run.length;
        else
            merged.append(run);
    }
    m_runs = std::move(merged);
}

} // namespace tavlocore
