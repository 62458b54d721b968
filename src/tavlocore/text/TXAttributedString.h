#pragma once

#include "tavlocore/text/TXTextAttributes.h"
#include "tavlocore/text/TXTextRange.h"

#include <QList>
#include <QString>

#include <functional>

namespace tavlocore {

// Text with runs of attributes, the model's form of a figure's text. The runs
// cover the whole text, in order; neighbouring runs never hold equal
// attributes and no run is empty. Ranges outside the text are clipped to it.
class TXAttributedString {
public:
    struct Run {
        int length = 0;
        TXTextAttributes attributes;
        bool operator==(const Run&) const = default;
    };

    TXAttributedString() = default;
    explicit TXAttributedString(const QString& string, const TXTextAttributes& attributes = {});

    const QString& string() const { return m_string; }
    int length() const { return int(m_string.size()); }
    bool isEmpty() const { return m_string.isEmpty(); }
    // Anything besides white space.
    bool containsText() const;
    const QList<Run>& runs() const { return m_runs; }
    // The character that stands for an attachment in the string.
    static constexpr char16_t kAttachmentCharacter = 0xFFFC;
    // Runs that stand for an attached file or picture.
    int numberOfAttachments() const;
    // Takes out the text of every run that stands for an attachment.
    void removeAttachments();

    // Empty attributes past the end; `effectiveRange` is the run's range.
    TXTextAttributes attributesAtIndex(int index, TXTextRange* effectiveRange = nullptr) const;

    void setAttributesInRange(const TXTextAttributes& attributes, TXTextRange range);
    void addAttributesInRange(const TXTextAttributes& attributes, TXTextRange range);
    void removeAttributeInRange(TXTextAttributeKey key, TXTextRange range);
    // Lets `change` edit the attributes of every run in the range (runs
    // split at its ends, neighbours merged again afterwards).
    void modifyAttributesInRange(TXTextRange range, const std::function<void(TXTextAttributes&)>& change);

    // The paragraph holding the range's start through the one holding its
    // end, each with its terminator (a line feed, carriage return, CR LF,
    // U+2029 or U+0085). An empty range at the end of a text that ends with
    // a terminator is the empty last paragraph.
    TXTextRange paragraphRangeForRange(TXTextRange range) const;

    // Inserted characters take the attributes of the first replaced
    // character, else of the character before the range, else of the one after.
    void replaceCharactersInRangeWithString(TXTextRange range, const QString& string);
    void replaceCharactersInRangeWithAttributedString(TXTextRange range, const TXAttributedString& string);
    void appendAttributedString(const TXAttributedString& string);
    TXAttributedString attributedSubstringFromRange(TXTextRange range) const;

    // Builds a string from its parts; runs are normalised and clipped.
    static TXAttributedString fromRuns(const QString& string, const QList<Run>& runs);

    // Takes the other's runs when they equal ours, so that equal texts keep
    // one list between them.
    void shareRunsOf(const TXAttributedString& other)
    {
        if (m_runs == other.m_runs)
            m_runs = other.m_runs;
    }
    // Takes an equal string in place of its own: the same characters, held
    // where a reader keeps many texts together.
    void shareStringOf(const QString& equal)
    {
        if (equal == m_string)
            m_string = equal;
    }
    // The string with the runs of a text of its length, sharing them: a
    // reader's many texts of one look (other lengths are clipped as by
    // fromRuns).
    static TXAttributedString withRunsOf(const QString& string, const TXAttributedString& other)
    {
        if (other.length() != int(string.size()))
            return fromRuns(string, other.m_runs);
        TXAttributedString result;
        result.m_string = string;
        result.m_runs = other.m_runs;
        return result;
    }

    bool operator==(const TXAttributedString& other) const
    {
        return m_string == other.m_string && m_runs == other.m_runs;
    }

private:
    TXTextRange clipped(TXTextRange range) const;
    // Splits runs so that `position` falls on a run boundary; answers the
    // index of the run that starts there (the run count at the end).
    int splitAt(int position);
    template <typename Change>
    void changeRunsInRange(TXTextRange range, Change change);
    void normalize();

    QString m_string;
    QList<Run> m_runs;
};

} // namespace tavlocore
