/*
 * Supplies the defaults for formatters that override neither method: partial edits stand
 * unaltered, and with no attributed string the value shows as plain text.
 */
#include "controls/text/Formatter.h"

namespace controls {

bool Formatter::isPartialStringValidProposedSelectedRangeOriginalStringOriginalSelectedRangeErrorDescription(
    QString*, tavlocore::TXTextRange*, const QString&, tavlocore::TXTextRange, QString*) const
{
    return true;
}

std::optional<tavlocore::TXAttributedString> Formatter::attributedStringForObjectValueWithDefaultAttributes(
    const QVariant&, const tavlocore::TXTextAttributes&) const
{
    return std::nullopt;
}

} // namespace controls
