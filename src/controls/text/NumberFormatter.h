#pragma once

#include "controls/text/Formatter.h"

#include <QLocale>

#include <optional>

namespace controls {

// Numbers as text in the way of the system's number formatter: plain,
// decimal or percent style, a multiplier (100 for percent unless set),
// fraction digits rounded half to even, an optional minimum and maximum.
// Object values are doubles.
class NumberFormatter : public Formatter {
public:
    enum class Style { None, Decimal, Percent };

    Style numberStyle() const { return m_style; }
    // Also sets the style's fraction digits: none for plain and percent, up to three for decimal.
    void setNumberStyle(Style style);

    std::optional<double> multiplier() const { return m_multiplier; }
    void setMultiplier(std::optional<double> multiplier) { m_multiplier = multiplier; }
    // What values are multiplied by before they are shown.
    double effectiveMultiplier() const;

    std::optional<double> minimum() const { return m_minimum; }
    void setMinimum(std::optional<double> minimum) { m_minimum = minimum; }
    std::optional<double> maximum() const { return m_maximum; }
    void setMaximum(std::optional<double> maximum) { m_maximum = maximum; }

    int minimumFractionDigits() const { return m_minimumFractionDigits; }
    void setMinimumFractionDigits(int digits);
    int maximumFractionDigits() const { return m_maximumFractionDigits; }
    void setMaximumFractionDigits(int digits);
    bool usesGroupingSeparator() const { return m_usesGroupingSeparator; }
    void setUsesGroupingSeparator(bool uses) { m_usesGroupingSeparator = uses; }

    QLocale locale() const { return m_locale; }
    void setLocale(const QLocale& locale) { m_locale = locale; }

    // Empty for values that are no finite number.
    std::optional<QString> stringFromNumber(double value) const;
    // Percent text may leave out the percent sign.
    virtual std::optional<double> numberFromString(const QString& string) const;

    QString stringForObjectValue(const QVariant& value) const override;
    bool getObjectValueForStringErrorDescription(QVariant* value, const QString& string,
                                                 QString* error) const override;

private:
    Style m_style = Style::None;
    std::optional<double> m_multiplier;
    std::optional<double> m_minimum;
    std::optional<double> m_maximum;
    int m_minimumFractionDigits = 0;
    int m_maximumFractionDigits = 0;
    bool m_usesGroupingSeparator = false;
    QLocale m_locale;
};

} // namespace controls
