#pragma once

#include "controls/text/Formatter.h"

namespace controls {

// At most one character as the user sees it: one grapheme cluster, so an
// emoji of several code units counts once. Values are the strings themselves.
class OneCharacterTextFieldFormatter : public Formatter {
public:
    QString stringForObjectValue(const QVariant& value) const override;
    bool getObjectValueForStringErrorDescription(QVariant* value, const QString& string,
                                                 QString* error) const override;
    bool isPartialStringValidProposedSelectedRangeOriginalStringOriginalSelectedRangeErrorDescription(
        QString* partialString, tavlocore::TXTextRange* proposedSelectedRange, const QString& originalString,
        tavlocore::TXTextRange originalSelectedRange, QString* error) const override;
    std::optional<tavlocore::TXAttributedString> attributedStringForObjectValueWithDefaultAttributes(
        const QVariant& value, const tavlocore::TXTextAttributes& defaultAttributes) const override;

    static int composedCharacterCount(const QString& string);
};

} // namespace controls
