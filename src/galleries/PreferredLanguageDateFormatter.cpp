/*
 * Renders a moment as text through ICU, in the locale's first UI language, from a named style or
 * an ICU pattern. Every setter ends in State::setStyles or State::setPattern, which store the
 * settings and rebuild the ICU format with makeFormat. stringFromDate then uses the format built
 * last and changes only its time zone. setDateStyle and setTimeStyle can combine into one text,
 * while the two StyleOrFormat setters leave one part only, so a caller who wants both sets and
 * renders twice.
 */
#include "galleries/PreferredLanguageDateFormatter.h"

#include <QTimeZone>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace galleries {

namespace {

// ICU's pattern letters of the date fields and of the time fields.
constexpr QLatin1String kDateFields("GyYuUrQqMLlwWdDFgEec");
// No letter is in both sets, and case matters: M is the month, m the minute.
constexpr QLatin1String kTimeFields("abBhHkKmsSAzZOvVXx");

icu::DateFormat::EStyle icuStyle(PreferredLanguageDateFormatter::Style style)
{
    switch (style) {
    case PreferredLanguageDateFormatter::ShortStyle:
        return icu::DateFormat::kShort;
    case PreferredLanguageDateFormatter::MediumStyle:
        return icu::DateFormat::kMedium;
    case PreferredLanguageDateFormatter::LongStyle:
        return icu::DateFormat::kLong;
    case PreferredLanguageDateFormatter::FullStyle:
        return icu::DateFormat::kFull;
    case PreferredLanguageDateFormatter::NoStyle:
        break;
    }
    return icu::DateFormat::kNone;
}

// Both string types hold UTF-16, so the units are copied without conversion.
icu::UnicodeString icuString(const QString& string)
{
    return icu::UnicodeString(reinterpret_cast<const UChar*>(string.utf16()), int32_t(string.size()));
}

QString qtString(const icu::UnicodeString& string)
{
    // The length is passed because ICU's buffer need not end in a null.
    return QString(reinterpret_cast<const QChar*>(string.getBuffer()), string.length());
}

// The C locale, an empty language list and a tag that ICU cannot read or that names no language
// all end in en_US_POSIX, so the result is usable in each case.
icu::Locale icuLocale(const QLocale& locale)
{
    if (locale.language() != QLocale::C) {
        const QStringList languages = locale.uiLanguages();
        if (!languages.isEmpty()) {
            UErrorCode status = U_ZERO_ERROR;
            const icu::Locale tagged = icu::Locale::forLanguageTag(languages.first().toStdString(), status);
            if (U_SUCCESS(status) && !tagged.isBogus() && *tagged.getLanguage())
                return tagged;
        }
    }
    return icu::Locale("en_US_POSIX");
}

// Whether the pattern has a field letter of `fields` outside its quoted
// literals, no other letters than ICU's fields there (ICU would render
// nothing for them), balanced quotes and no printf marker.
bool patternHasFieldOf(const QString& pattern, QLatin1String fields)
{
    if (pattern.isEmpty() || pattern.contains(QLatin1Char('%')) || pattern.count(QLatin1Char('\'')) % 2 != 0)
        return false;
    bool quoted = false;
    bool hasField = false;
    for (const QChar character : pattern) {
        // A doubled quote, ICU's way to write an apostrophe, flips the state twice and so leaves
        // it as it was.
        if (character == QLatin1Char('\'')) {
            quoted = !quoted;
        } else if (!quoted && character.isLetter()) {
            if (!kDateFields.contains(character) && !kTimeFields.contains(character))
                return false;
            // A letter of the other group is allowed but does not count. "yyyy-MM-dd HH:mm" thus
            // passes as a date and as a time, while "HH 'day'" is no date, since its d, a and y
            // are quoted.
            hasField = hasField || fields.contains(character);
        }
    }
    return hasField;
}

// The zone of the moment as ICU knows it, else its offset.
icu::TimeZone* icuTimeZone(const QDateTime& moment)
{
    const QByteArray id = moment.timeZone().id();
    if (!id.isEmpty()) {
        icu::TimeZone* zone = icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id.toStdString()));
        // ICU answers an id it does not know with its unknown zone rather than with null, hence
        // the comparison.
        if (zone && *zone != icu::TimeZone::getUnknown())
            return zone;
        delete zone;
    }
    // Qt gives the offset in seconds and ICU takes milliseconds: 3600 becomes 3600000. The caller
    // owns the zone in either case.
    return new icu::SimpleTimeZone(moment.offsetFromUtc() * 1000, icu::UnicodeString(u"GMT"));
}


} // namespace

// The settings and the ICU format made from them. A pattern that is not empty takes precedence
// over the styles; the format is null when both styles are NoStyle or ICU could not make one.
struct PreferredLanguageDateFormatter::State {
    icu::Locale locale;
    Style dateStyle = MediumStyle;
    Style timeStyle = NoStyle;
    QString pattern;
    std::unique_ptr<icu::DateFormat> format;

    void makeFormat()
    {
        format.reset();
        if (!pattern.isEmpty()) {
            UErrorCode status = U_ZERO_ERROR;
            auto simple = std::make_unique<icu::SimpleDateFormat>(icuString(pattern), locale, status);
            if (U_SUCCESS(status)) {
                format = std::move(simple);
                return;
            }
            // Once refused, the pattern is forgotten, so an empty pattern tells setDateStyle and
            // setTimeStyle that the styles are in force.
            pattern.clear();
        }
        if (dateStyle != NoStyle || timeStyle != NoStyle) {
            format.reset(icu::DateFormat::createDateTimeInstance(icuStyle(dateStyle), icuStyle(timeStyle), locale));
        }
    }

    void setStyles(Style date, Style time)
    {
        dateStyle = date;
        timeStyle = time;
        // Must come before makeFormat, which would otherwise use the old pattern instead of the
        // new styles.
        pattern.clear();
        makeFormat();
    }

    // The styles are what renders should ICU refuse the pattern.
    void setPattern(const QString& usablePattern, Style date, Style time)
    {
        dateStyle = date;
        timeStyle = time;
        pattern = usablePattern;
        makeFormat();
    }
};

PreferredLanguageDateFormatter::PreferredLanguageDateFormatter() : PreferredLanguageDateFormatter(QLocale()) {}

// Starts with the medium date and no time, the defaults of State.
PreferredLanguageDateFormatter::PreferredLanguageDateFormatter(const QLocale& locale)
    : m_state(std::make_unique<State>())
{
    m_state->locale = icuLocale(locale);
    m_state->makeFormat();
}

PreferredLanguageDateFormatter::~PreferredLanguageDateFormatter() = default;

std::unique_ptr<PreferredLanguageDateFormatter> PreferredLanguageDateFormatter::preferredLanguageDateFormatter()
{
    return std::make_unique<PreferredLanguageDateFormatter>();
}

// Compares the whole string with its case. "*short" is no token, and its letter o is no ICU field,
// so it fails as a pattern too and the setters fall back to the medium style.
std::optional<PreferredLanguageDateFormatter::Style>
PreferredLanguageDateFormatter::styleOfToken(const QString& styleOrFormat)
{
    if (styleOrFormat == QLatin1String("*SHORT"))
        return ShortStyle;
    if (styleOrFormat == QLatin1String("*MEDIUM"))
        return MediumStyle;
    if (styleOrFormat == QLatin1String("*LONG"))
        return LongStyle;
    if (styleOrFormat == QLatin1String("*FULL"))
        return FullStyle;
    return std::nullopt;
}

bool PreferredLanguageDateFormatter::isUsableDateStyleOrFormat(const QString& styleOrFormat)
{
    return styleOfToken(styleOrFormat)
           || patternHasFieldOf(styleOrFormat, kDateFields);
}

bool PreferredLanguageDateFormatter::isUsableTimeStyleOrFormat(const QString& styleOrFormat)
{
    return styleOfToken(styleOrFormat)
           || patternHasFieldOf(styleOrFormat, kTimeFields);
}

// While a pattern is in force, the stored time style is only its fallback and is not carried over.
// After setTimeStyleOrFormat("HH:mm"), a long date style renders the date alone, without a medium
// time.
void PreferredLanguageDateFormatter::setDateStyle(Style style)
{
    m_state->setStyles(style, m_state->pattern.isEmpty() ? m_state->timeStyle : NoStyle);
}

void PreferredLanguageDateFormatter::setTimeStyle(Style style)
{
    m_state->setStyles(m_state->pattern.isEmpty() ? m_state->dateStyle : NoStyle, style);
}

void PreferredLanguageDateFormatter::setDateStyleOrFormat(const QString& styleOrFormat)
{
    // Tokens are taken out first, because isUsableDateStyleOrFormat accepts them as well and they
    // must not reach setPattern.
    if (const std::optional<Style> style = styleOfToken(styleOrFormat))
        m_state->setStyles(*style, NoStyle);
    else if (isUsableDateStyleOrFormat(styleOrFormat))
        m_state->setPattern(styleOrFormat, MediumStyle, NoStyle);
    else
        m_state->setStyles(MediumStyle, NoStyle);
}

// Mirrors setDateStyleOrFormat: "HH:mm" is used as it stands, while "yyyy" has no time field and
// gives the medium time.
void PreferredLanguageDateFormatter::setTimeStyleOrFormat(const QString& styleOrFormat)
{
    if (const std::optional<Style> style = styleOfToken(styleOrFormat))
        m_state->setStyles(NoStyle, *style);
    else if (isUsableTimeStyleOrFormat(styleOrFormat))
        m_state->setPattern(styleOrFormat, NoStyle, MediumStyle);
    else
        m_state->setStyles(NoStyle, MediumStyle);
}

// Although const, this changes the shared ICU format, so calls on one formatter must not overlap.
// An invalid moment or a missing format gives an empty string.
QString PreferredLanguageDateFormatter::stringFromDate(const QDateTime& moment) const
{
    if (!m_state->format || !moment.isValid())
        return {};
    // The format takes ownership of the zone and frees the one it held.
    m_state->format->adoptTimeZone(icuTimeZone(moment));
    icu::UnicodeString text;
    m_state->format->format(UDate(moment.toMSecsSinceEpoch()), text);
    return qtString(text);
}

} // namespace galleries
