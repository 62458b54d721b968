/*
 * Finds inline meta tokens with a shared regular expression and tells whether a backslash stands
 * directly before a position.
 */
#include "canvas/commands/InlineMetaTokens.h"

#include "hvcore/MarkdownRegex.h"

#include <QRegularExpression>

namespace canvas {

QList<InlineMetaToken> inlineMetaTokensInText(const QString& text)
{
    QList<InlineMetaToken> tokens;
    QRegularExpressionMatchIterator matches = hvcore::markdownRegex(QStringLiteral("inlineMeta")).globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // Keeps only matches whose highest captured group is the first; capturedStart is -1 for a
        // group that took no part.
        if (match.lastCapturedIndex() != 1 || match.capturedStart(1) < 0)
            continue;
        tokens.append({match.capturedStart(0), match.capturedLength(0), match.capturedStart(1), match.captured(1)});
    }
    return tokens;
}

bool isEscapedAtIndex(const QString& text, qsizetype index)
{
    // An index equal to the size is allowed, because only the character before it is read.
    return index > 0 && index <= text.size() && text.at(index - 1) == QLatin1Char('\\');
}

} // namespace canvas
