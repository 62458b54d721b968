/*
 * Limits a text field to one grapheme cluster by counting cluster boundaries with Qt's boundary
 * finder. The partial-string check accepts or refuses a proposed text by that count, while the
 * conversions hand the string through and do no length check of their own.
 */
#include "controls/text/OneCharacterTextFieldFormatter.h"

#include <QTextBoundaryFinder>

namespace controls {

int OneCharacterTextFieldFormatter::composedCharacterCount(const QString& string)
{
    if (string.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, string);
    int count = 0;
    // The finder starts at 0 and answers -1 past the end, so "ab" yields 1, 2, -1 and a count of
    // 2.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QString OneCharacterTextFieldFormatter::stringForObjectValue(const QVariant& value) const
{
    return value.toString();
}

bool OneCharacterTextFieldFormatter::getObjectValueForStringErrorDescription(QVariant* value, const QString& string,
                                                                             QString*) const
{
    if (value)
        *value = string;
    return true;
}

bool OneCharacterTextFieldFormatter::
    isPartialStringValidProposedSelectedRangeOriginalStringOriginalSelectedRangeErrorDescription(
        QString* partialString, tavlocore::TXTextRange*, const QString&, tavlocore::TXTextRange, QString*) const
{
    // A null pointer and an empty string (count 0) both pass, so the field can be cleared.
    return !partialString || composedCharacterCount(*partialString) < 2;
}

std::optional<tavlocore::TXAttributedString>
OneCharacterTextFieldFormatter::attributedStringForObjectValueWithDefaultAttributes(
    const QVariant&, const tavlocore::TXTextAttributes&) const
{
    return std::nullopt;
}

} // namespace controls
