#pragma once

#include <QString>

namespace tavlocore {

// How query text is compared: literally, ignoring case and diacritics.
class TXQueryText {
public:
    // Compatibility-decomposed, without combining marks, case-folded, with
    // white space runs made one blank: "Café  Noël" → "cafe noel".
    static QString fold(const QString& text);
    // Names as the query writes them: lower case, without blanks.
    static QString compactName(const QString& name);
};

} // namespace tavlocore
