#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace controls::rtf {

struct RtfToken {
    enum Type {
        End,
        GroupStart,
        GroupEnd,
        ControlWord,   // `word`, with `parameter` when `hasParameter`
        ControlSymbol, // `symbol`; for \'hh the decoded `byte`
        Text,          // `data`: plain bytes, no braces, backslashes or line ends
        Binary,        // `data`: the bytes of a \binN
    };

    RtfToken() = default;
    explicit RtfToken(Type tokenType) : type(tokenType) {}

    Type type = End;
    QByteArrayView word;
    bool hasParameter = false;
    int parameter = 0;
    char symbol = 0;
    unsigned char byte = 0;
    QByteArrayView data;
    // Set on a control word longer than RTF allows; its name is then empty.
    bool overlong = false;
};

// Splits RTF into tokens. Every length comes from the bytes actually present:
// control words are cut at kMaxWordLength letters, parameters saturate at the
// int range, and a \bin never reaches past the end of the data.
class RtfTokenizer {
public:
    static constexpr int kMaxWordLength = 32;

    explicit RtfTokenizer(QByteArrayView data) : m_data(data) {}

    RtfToken next();
    qsizetype position() const { return m_position; }

private:
    RtfToken readControl();

    QByteArrayView m_data;
    qsizetype m_position = 0;
};

} // namespace controls::rtf
