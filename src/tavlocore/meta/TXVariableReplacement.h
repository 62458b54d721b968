#pragma once

#include "tavlocore/text/TXAttributedString.h"

#include <QLocale>
#include <QString>
#include <QVariantMap>

namespace tavlocore {

// Options of the variable replacement, as bits. Callers pass the sets 0
// (custom variables in text), 1 (inline variables in text), 2 (custom
// variables in a URL template) and 3 (inline variables in a URL template).
enum TXVariableReplacementOption : int {
    // Date and time values take an inline style suffix (kInlineVariableSuffix…).
    kTXVariableReplacementInlineStyles = 1,
    // Values are percent-encoded, so that text cannot change the scheme,
    // host, path or query a URL template gives.
    kTXVariableReplacementPercentEncoded = 2,
};

// Replaces every "<prefix>name<suffix>" whose name the dictionary holds by
// the value, in one pass from the start: an inserted value is never scanned
// again, so a value holding a delimited name stays as it is. Values are
// text, numbers, or QDate / QTime / QDateTime (shown in the locale's medium
// style, or the suffix's style under kTXVariableReplacementInlineStyles).
// Unknown names are left. A replacement takes the attributes of the first
// character it replaces. Answers the number of replacements.
int replaceVariablesWithDictionaryWithPrefixSuffixOptions(TXAttributedString& text, const QVariantMap& dictionary,
                                                          const QString& prefix, const QString& suffix, int options,
                                                          const QLocale& locale = QLocale());
int replaceVariablesWithDictionaryWithPrefixSuffixOptions(QString& text, const QVariantMap& dictionary,
                                                          const QString& prefix, const QString& suffix, int options,
                                                          const QLocale& locale = QLocale());

} // namespace tavlocore
