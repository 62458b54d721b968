#pragma once

#include <QList>
#include <QString>

namespace canvas {

// One match of the Markdown pattern "inlineMeta" that has exactly its two
// ranges: the whole match and the token (group 1), UTF-16 indexes.
struct InlineMetaToken {
    qsizetype matchStart = 0;
    qsizetype matchLength = 0;
    qsizetype tokenStart = 0;
    QString token;

    bool matchContains(qsizetype index) const { return index >= matchStart && index < matchStart + matchLength; }
};

// In text order.
QList<InlineMetaToken> inlineMetaTokensInText(const QString& text);

// Whether a backslash stands right before the index.
bool isEscapedAtIndex(const QString& text, qsizetype index);

} // namespace canvas
