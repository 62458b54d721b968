/*
 * Cuts a byte view into RTF tokens, one per call, by moving a single position forward. Braces and
 * plain text are handled directly, while a backslash hands over to the control reader, which also
 * swallows the parameter, the delimiter and any binary data. Tokens point into the input instead
 * of copying it, so the bytes must outlive them. Once the data is used up, further calls keep
 * returning End.
 */
#include "controls/text/rtf/RtfTokenizer.h"

#include <limits>

namespace controls::rtf {

namespace {

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Answers -1 for a character that is not a hex digit, which is how a broken escape is noticed.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

RtfToken RtfTokenizer::next()
{
    const qsizetype size = m_data.size();
    while (m_position < size) {
        const char c = m_data[m_position];
        switch (c) {
        case '{':
            ++m_position;
            return RtfToken{RtfToken::GroupStart};
        case '}':
            ++m_position;
            return RtfToken{RtfToken::GroupEnd};
        case '\\':
            return readControl();
        case '\r':
        case '\n':
        // Raw line ends and null bytes carry no meaning between tokens, so a text broken by one
        // arrives as two Text tokens.
        case '\0':
            ++m_position;
            continue;
        default: {
            const qsizetype start = m_position;
            while (m_position < size) {
                const char t = m_data[m_position];
                if (t == '{' || t == '}' || t == '\\' || t == '\r' || t == '\n' || t == '\0')
                    break;
                ++m_position;
            }
            RtfToken token{RtfToken::Text};
            token.data = m_data.sliced(start, m_position - start);
            return token;
        }
        }
    }
    return RtfToken{RtfToken::End};
}

RtfToken RtfTokenizer::readControl()
{
    const qsizetype size = m_data.size();
    ++m_position; // the backslash
    if (m_position >= size)
        return RtfToken{RtfToken::End};

    const char first = m_data[m_position];
    if (!isLetter(first)) {
        ++m_position;
        RtfToken token{RtfToken::ControlSymbol};
        token.symbol = first;
        if (first == '\'') {
            const int high = m_position < size ? hexValue(m_data[m_position]) : -1;
            const int low = m_position + 1 < size ? hexValue(m_data[m_position + 1]) : -1;
            if (high < 0 || low < 0) {
                // A broken escape stands for nothing; the bytes after it are read as text.
                token.symbol = 0;
                return token;
            }
            // Both digits are known to be present here: \'e9 gives 14 * 16 + 9 = 233.
            m_position += 2;
            token.byte = static_cast<unsigned char>(high * 16 + low);
        }
        return token;
    }

    RtfToken token{RtfToken::ControlWord};
    const qsizetype wordStart = m_position;
    while (m_position < size && isLetter(m_data[m_position]))
        ++m_position;
    const qsizetype wordLength = m_position - wordStart;
    // All the letters are consumed even when the name is dropped, so the rest of a long word can't
    // turn up as text.
    if (wordLength > kMaxWordLength)
        token.overlong = true;
    else
        token.word = m_data.sliced(wordStart, wordLength);

    bool negative = false;
    // A minus counts only with a digit behind it; in "\b-x" the word is b and "-x" stays text.
    if (m_position + 1 < size && m_data[m_position] == '-' && isDigit(m_data[m_position + 1])) {
        negative = true;
        ++m_position;
    }
    if (m_position < size && isDigit(m_data[m_position])) {
        qint64 value = 0;
        while (m_position < size && isDigit(m_data[m_position])) {
            // Saturate rather than overflow; the extra digits are still consumed.
            if (value <= std::numeric_limits<int>::max())
                value = value * 10 + (m_data[m_position] - '0');
            ++m_position;
        }
        value = negative ? -value : value;
        // For 99999999999 the loop stops adding at 9999999999, which fits a qint64, and this cuts
        // it to 2147483647.
        value = qBound<qint64>(qint64(std::numeric_limits<int>::min()), value, qint64(std::numeric_limits<int>::max()));
        token.hasParameter = true;
        token.parameter = int(value);
    }
    // One space belongs to the control word; a second one is text. For \bin it must be gone before
    // the bytes are counted.
    if (m_position < size && m_data[m_position] == ' ')
        ++m_position;

    if (token.word == "bin") {
        // The declared length is only a wish: never read past the data.
        const qint64 wanted = token.hasParameter ? qMax(0, token.parameter) : 0;
        // The bytes are taken as they are, braces and backslashes included. A \bin5 with two bytes
        // left yields those two.
        const qsizetype length = qsizetype(qMin<qint64>(wanted, size - m_position));
        RtfToken binary{RtfToken::Binary};
        binary.data = m_data.sliced(m_position, length);
        m_position += length;
        return binary;
    }
    return token;
}

} // namespace controls::rtf
