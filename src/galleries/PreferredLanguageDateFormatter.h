#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <memory>
#include <optional>

namespace galleries {

// A date formatter for the user's preferred language. Each style call
// replaces what the formatter renders, so a date rendering and a time
// rendering joined by a blank never repeat each other. Style tokens are
// "*SHORT", "*MEDIUM", "*LONG" and "*FULL"; any other string is a pattern
// in ICU's date pattern syntax ("yyyy-MM-dd"). A pattern that cannot render
// a date (a time) renders the medium style instead.
class PreferredLanguageDateFormatter {
public:
    // 0 none, 1 short, 2 medium, 3 long, 4 full.
    enum Style { NoStyle = 0, ShortStyle = 1, MediumStyle = 2, LongStyle = 3, FullStyle = 4 };

    // The locale's first UI language; the default locale is the user's
    // unless the application set another.
    PreferredLanguageDateFormatter();
    explicit PreferredLanguageDateFormatter(const QLocale& locale);
    ~PreferredLanguageDateFormatter();
    PreferredLanguageDateFormatter(const PreferredLanguageDateFormatter&) = delete;
    PreferredLanguageDateFormatter& operator=(const PreferredLanguageDateFormatter&) = delete;

    static std::unique_ptr<PreferredLanguageDateFormatter> preferredLanguageDateFormatter();

    // The style of "*SHORT" … "*FULL"; none for a pattern.
    static std::optional<Style> styleOfToken(const QString& styleOrFormat);
    // A token or a pattern that renders a date (a time).
    static bool isUsableDateStyleOrFormat(const QString& styleOrFormat);
    static bool isUsableTimeStyleOrFormat(const QString& styleOrFormat);

    void setDateStyle(Style style);
    void setTimeStyle(Style style);
    // Afterwards stringFromDate renders the date part only (the time part only).
    void setDateStyleOrFormat(const QString& styleOrFormat);
    void setTimeStyleOrFormat(const QString& styleOrFormat);
    // In the moment's own time zone.
    QString stringFromDate(const QDateTime& moment) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace galleries
