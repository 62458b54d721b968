#pragma once

#include "tavlocore/text/TXAttributedString.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace controls {

// Turns a control's object value into text and back, and vets text while it
// is typed.
class Formatter {
public:
    virtual ~Formatter() = default;

    virtual QString stringForObjectValue(const QVariant& value) const = 0;
    // False (with a reason in `error` when given) when the text stands for no value.
    virtual bool getObjectValueForStringErrorDescription(QVariant* value, const QString& string,
                                                         QString* error) const = 0;
    // Whether an edit may stand; a formatter may also rewrite the proposed
    // text and selection. Ranges are UTF-16 ranges.
    virtual bool isPartialStringValidProposedSelectedRangeOriginalStringOriginalSelectedRangeErrorDescription(
        QString* partialString, tavlocore::TXTextRange* proposedSelectedRange, const QString& originalString,
        tavlocore::TXTextRange originalSelectedRange, QString* error) const;
    // Empty: the value shows as plain text.
    virtual std::optional<tavlocore::TXAttributedString> attributedStringForObjectValueWithDefaultAttributes(
        const QVariant& value, const tavlocore::TXTextAttributes& defaultAttributes) const;
};

} // namespace controls
