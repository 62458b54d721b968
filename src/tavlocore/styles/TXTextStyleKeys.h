#pragma once

#include "tavlocore/text/TXTextAttributes.h"

#include <QString>

#include <vector>

namespace tavlocore::textstylekeys {

// The character attributes styles govern, with the names that override
// keys and style files use for them.
struct CharacterKey {
    TXTextAttributeKey key;
    const char* name;
};
const std::vector<CharacterKey>& characterKeys();
// 0 for a name that is no managed character attribute.
quint32 characterKeyForName(const QString& name);

// The fields of a paragraph style, as numbers; the integer fields hold
// whole numbers.
struct ParagraphField {
    const char* name;
    bool integer;
    double (*get)(const TXParagraphStyle&);
    void (*set)(TXParagraphStyle&, double);
};
const std::vector<ParagraphField>& paragraphFields();
const ParagraphField* paragraphFieldForName(const QString& name);

} // namespace tavlocore::textstylekeys
