#pragma once

#include "tavlocore/text/TXTextRange.h"

#include <QString>

namespace tavlocore {

// The first place the term occurs in the text, ignoring case and
// diacritics as the user's language compares letters (ICU at primary
// strength): "cafe" finds "Café", "STRASSE" finds "Straße". In UTF-16
// units; location -1 and length 0 when the term is empty or absent.
// Main thread.
TXTextRange rangeOfStringIgnoringCaseAndDiacritics(const QString& text, const QString& term);

} // namespace tavlocore
