/*
 * Turns a link template into a URL in two replacement passes over one string, then parses the
 * result strictly. The scheme spelled out in the untouched template decides whether the result is
 * accepted.
 */
#include "canvas/CustomShareLinks.h"

#include "tavlocore/meta/TXCustomVariable.h"
#include "tavlocore/meta/TXInlineVariables.h"
#include "tavlocore/meta/TXVariableReplacement.h"

#include <QRegularExpression>

namespace canvas {

namespace {

// The sets for URL templates: inline variables with their date styles, custom
// variables as they stand; both percent-encoded.
constexpr int kInlineVariablesInLinkOptions =
    tavlocore::kTXVariableReplacementInlineStyles | tavlocore::kTXVariableReplacementPercentEncoded;
constexpr int kCustomVariablesInLinkOptions = tavlocore::kTXVariableReplacementPercentEncoded;

} // namespace

QString schemeWrittenInLinkTemplate(const QString& linkTemplate)
{
    // The first character must be a letter: "MailTo:x" gives "mailto", while "1a:x" gives an empty
    // string.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):"));
    const QRegularExpressionMatch match = scheme.match(linkTemplate);
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

QUrl customShareLinkFromTemplate(const QString& linkTemplate, const QVariantMap& inlineVariables,
                                 const QVariantMap& customVariables, QString* expanded)
{
    QString text = linkTemplate;
    tavlocore::replaceVariablesWithDictionaryWithPrefixSuffixOptions(
        text, inlineVariables, tavlocore::kInlineVariableFormatPrefix, tavlocore::kInlineVariableFormatSuffix,
        kInlineVariablesInLinkOptions);
    // Works on the text the first pass left behind, not on the template.
    tavlocore::replaceVariablesWithDictionaryWithPrefixSuffixOptions(
        text, customVariables, tavlocore::TXCustomVariable::syntaxPrefix(), tavlocore::TXCustomVariable::syntaxSuffix(),
        kCustomVariablesInLinkOptions);
    if (expanded)
        *expanded = text;
    // Read from the template, not from the expanded text: a template that begins with a variable
    // yields no link even when its expansion is a valid URL.
    const QString scheme = schemeWrittenInLinkTemplate(linkTemplate);
    const QUrl url(text, QUrl::StrictMode);
    if (scheme.isEmpty() || !url.isValid() || url.scheme().toLower() != scheme)
        return {};
    return url;
}

} // namespace canvas
