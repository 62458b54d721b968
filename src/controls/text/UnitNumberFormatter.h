#pragma once

#include "controls/text/NumberFormatter.h"

namespace controls {

// A number formatter whose numbers carry a unit: the suffix after every
// number but zero, which shows as the zero symbol. Typed text may leave the
// unit out.
class UnitNumberFormatter : public NumberFormatter {
public:
    QString suffix() const { return m_suffix; }
    void setSuffix(const QString& suffix) { m_suffix = suffix; }
    QString zeroSymbol() const { return m_zeroSymbol; }
    void setZeroSymbol(const QString& symbol) { m_zeroSymbol = symbol; }

    std::optional<double> numberFromString(const QString& string) const override;
    QString stringForObjectValue(const QVariant& value) const override;

private:
    QString m_suffix;
    QString m_zeroSymbol;
};

} // namespace controls
