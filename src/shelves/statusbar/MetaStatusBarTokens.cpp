/*
 * Turns the meta line's text into tokens and back: words such as "50%" or "#urgent" are read into
 * figure properties, and the same properties are written out as words. The settings come first,
 * since they carry the duration suffixes, the month and day order and the choice between short and
 * verbose forms. Reading splits the line with one regular expression, then lets takeWord consume
 * one or three words at a time, with dates as the last resort. Writing goes through the small
 * token functions and joins their groups into one line. Both directions share the same spellings,
 * so a form changed on one side must be changed on the other. ICU reads and writes the dates, in
 * the system's time zone.
 */
#include "shelves/statusbar/MetaStatusBarTokens.h"

#include "platform/UserDefaults.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/meta/TXFigureMeta.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <QLocale>
#include <QTimeZone>

#include <unicode/udat.h>

#include <array>

namespace shelves {

namespace {

// These are the names the settings are stored under; renaming one leaves a value the user has
// already saved unread.
const QString kVerbosePriorityKey = QStringLiteral("Status Bar Meta Verbose Priority");
const QString kVerboseRatingKey = QStringLiteral("Status Bar Meta Verbose Rating");
const QString kMonthDayKey = QStringLiteral("Status Bar Meta MonthDay");

// Lets a unique_ptr own the ICU handle, so that the early returns on failure below close it too.
// The closer does not run for a null handle.
struct DateFormatCloser {
    void operator()(UDateFormat* format) const { udat_close(format); }
};
using DateFormat = std::unique_ptr<UDateFormat, DateFormatCloser>;

// The pointer is borrowed from the string, so the string must outlive the call and stay unchanged.
// This is why callers keep the zone in a local variable instead of passing a temporary.
const UChar* uchars(const QString& text)
{
    return reinterpret_cast<const UChar*>(text.utf16());
}

// The system's zone, so that the dates ICU reads and writes are the days Qt
// shows as local.
QString systemZoneID()
{
    // An empty ID is passed on to ICU as a null zone, which makes it use its own default zone.
    return QString::fromUtf8(QTimeZone::systemTimeZoneId());
}

DateFormat openStyleFormat(UDateFormatStyle dateStyle, const QString& localeName)
{
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray locale = localeName.toUtf8();
    const QString zone = systemZoneID();
    // The handle is owned before the status is looked at. U_FAILURE lets ICU's warnings through,
    // so a locale that falls back to a more general one still gives a format.
    DateFormat format(udat_open(UDAT_NONE, dateStyle, locale.constData(), zone.isEmpty() ? nullptr : uchars(zone),
                                zone.isEmpty() ? 0 : int32_t(zone.size()), nullptr, 0, &status));
    if (U_FAILURE(status))
        return {};
    return format;
}

DateFormat openPatternFormat(const QString& pattern, const QString& localeName)
{
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray locale = localeName.toUtf8();
    const QString zone = systemZoneID();
    // UDAT_PATTERN in both style places tells ICU to use the given pattern instead of a style of
    // the locale.
    DateFormat format(udat_open(UDAT_PATTERN, UDAT_PATTERN, locale.constData(),
                                zone.isEmpty() ? nullptr : uchars(zone), zone.isEmpty() ? 0 : int32_t(zone.size()),
                                uchars(pattern), int32_t(pattern.size()), &status));
    if (U_FAILURE(status))
        return {};
    // Typed text: a month 13 or a day 32 is no date.
    udat_setLenient(format.get(), false);
    return format;
}

int countOf(const QString& text, QChar character)
{
    return int(text.count(character));
}

// Empty text gives false, so it never counts as a run of zero symbols.
bool consistsOf(const QString& text, QChar character)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c != character)
            return false;
    return true;
}

// Names are compared and written without blanks because a blank ends a word in the line: "Very
// High" can only be typed as "VeryHigh".
QString withoutWhiteSpace(const QString& text)
{
    QString compact;
    compact.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace())
            compact += c;
    return compact;
}

QString unquoted(const QString& text)
{
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    // Only one pair is removed.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        return text.mid(1, text.size() - 2);
    return text;
}

// The number of "<n><suffix>" when n lies in the range; none otherwise.
std::optional<int> suffixedNumber(const QString& word, QChar suffix, int minimum, int maximum)
{
    if (word.size() < 2 || !word.endsWith(suffix))
        return std::nullopt;
    // For "50%" this reads "50". A sign or a blank before the suffix makes strictNumber refuse the
    // word.
    const std::optional<qint64> number = metatokens::strictNumber(QStringView(word).chopped(1));
    if (!number || *number < minimum || *number > maximum)
        return std::nullopt;
    return int(*number);
}

} // namespace

// Settings

QString MetaStatusBarSettings::suffixForDurationUnits(int units) const
{
    // Any other unit gives an empty suffix, which the tokenizer skips when it looks for durations.
    switch (units) {
    case tavlocore::kTXDurationUnitDay: return daySuffix;
    case tavlocore::kTXDurationUnitWeek: return weekSuffix;
    case tavlocore::kTXDurationUnitMonth: return monthSuffix;
    case tavlocore::kTXDurationUnitYear: return yearSuffix;
    default: return {};
    }
}

MetaStatusBarSettings MetaStatusBarSettings::fromUserDefaults(bool localeMonthDay)
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    MetaStatusBarSettings settings;
    // The field is set only when a value is stored; otherwise it keeps its initial state, which a
    // plain boolForKey would overwrite with a definite answer.
    if (defaults.objectForKey(kVerbosePriorityKey).isValid())
        settings.verbosePriority = defaults.boolForKey(kVerbosePriorityKey);
    settings.verboseRating = defaults.boolForKeyWithDefault(kVerboseRatingKey, true);
    // A stored choice wins over the locale's order, which serves only as the default.
    settings.monthDay = defaults.boolForKeyWithDefault(kMonthDayKey, localeMonthDay);
    // The suffixes the settings object starts with double as the defaults for these four lookups.
    settings.daySuffix = defaults.stringForKeyWithDefault(QStringLiteral("Quick Look Date Day Suffix"), settings.daySuffix);
    settings.weekSuffix =
        defaults.stringForKeyWithDefault(QStringLiteral("Quick Look Date Week Suffix"), settings.weekSuffix);
    settings.monthSuffix =
        defaults.stringForKeyWithDefault(QStringLiteral("Quick Look Date Month Suffix"), settings.monthSuffix);
    settings.yearSuffix =
        defaults.stringForKeyWithDefault(QStringLiteral("Quick Look Date Year Suffix"), settings.yearSuffix);
    return settings;
}

// Finds which comes first in the locale's short date pattern, the month or the day: "M/d/yy" gives
// true, "dd.MM.yy" gives false. True is also the answer when ICU yields no usable pattern.
bool MetaStatusBarSettings::localePrefersMonthDay(const QString& localeName)
{
    const DateFormat format = openStyleFormat(UDAT_SHORT, localeName);
    if (!format)
        return true;
    UErrorCode status = U_ZERO_ERROR;
    std::array<UChar, 128> buffer{};
    // The false asks for the standard pattern letters rather than localized ones, which the tests
    // for M, L and d below depend on. The returned length is used for the string, so no terminator
    // is needed.
    const int32_t length = udat_toPattern(format.get(), false, buffer.data(), int32_t(buffer.size()), &status);
    if (U_FAILURE(status) || length <= 0 || length > int32_t(buffer.size()))
        return true;
    const QString pattern(reinterpret_cast<const QChar*>(buffer.data()), length);
    // Letters between single quotes are literal text, not date fields. A doubled quote flips the
    // flag twice and so changes nothing.
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        if (c == QLatin1Char('M') || c == QLatin1Char('L'))
            return true;
        if (c == QLatin1Char('d'))
            return false;
    }
    return true;
}

// Dates

struct MetaStatusBarDates::Formatter {
    // Empty when ICU could not open the style; shortText then returns an empty string for every
    // date.
    DateFormat format;
};

MetaStatusBarDates::MetaStatusBarDates(int currentYear, const QString& localeName)
    : m_currentYear(currentYear)
    , m_localeName(localeName)
    , m_short(std::make_unique<Formatter>())
{
    // Only writing uses this format. Reading opens its own for each word, because the pattern
    // depends on the separator and on the order of the parts.
    m_short->format = openStyleFormat(UDAT_SHORT, localeName);
}

// Defined here, after Formatter, because deleting the formatter needs its complete type.
MetaStatusBarDates::~MetaStatusBarDates() = default;

// Reads one date, with or without a year, and returns an invalid QDateTime for anything else.
// monthDay decides whether "3/5" is March 5 or May 3.
QDateTime MetaStatusBarDates::parsePotentialDateFromToken(const QString& token, bool monthDay) const
{
    const int slashes = countOf(token, QLatin1Char('/'));
    const int dashes = countOf(token, QLatin1Char('-'));
    const int dots = countOf(token, QLatin1Char('.'));
    const auto oneOrTwo = [](int count) { return count == 1 || count == 2; };
    // A date needs one or two of at least one separator, so "50" and "1/2/3/4" are turned away
    // before ICU is asked.
    if (!oneOrTwo(slashes) && !oneOrTwo(dashes) && !oneOrTwo(dots))
        return {};
    const QChar separator = slashes > 0 ? QLatin1Char('/') : dots > 0 ? QLatin1Char('.') : QLatin1Char('-');
    QString text = token;
    // One separator means that the year was left out: with a current year of 2024, "3/5" becomes
    // "3/5/2024". This undoes the shortening done in shortText.
    if (slashes == 1 || dashes == 1 || dots == 1)
        text += separator + QString::number(m_currentYear);
    QString pattern;
    // "2024-03-05" has ten characters and a separator at index 4, so it is read year first
    // whatever monthDay says. The separators are not letters, so they can stand in an ICU pattern
    // unquoted.
    if (token.size() == 10 && token.at(4) == separator)
        pattern = QStringLiteral("yyyy") + separator + QStringLiteral("MM") + separator + QStringLiteral("dd");
    else if (monthDay)
        pattern = QStringLiteral("M") + separator + QStringLiteral("d") + separator + QStringLiteral("y");
    else
        pattern = QStringLiteral("d") + separator + QStringLiteral("M") + separator + QStringLiteral("y");

    const DateFormat format = openPatternFormat(pattern, m_localeName);
    if (!format)
        return {};
    UErrorCode status = U_ZERO_ERROR;
    int32_t position = 0;
    const UDate date = udat_parse(format.get(), uchars(text), int32_t(text.size()), &position, &status);
    // The whole text must be the date.
    if (U_FAILURE(status) || position != int32_t(text.size()))
        return {};
    // ICU returns the moment at which the day starts in the system's zone, and the result
    // expresses that moment in UTC. Two hours ahead of UTC, March 5 is held as March 4, 22:00, so
    // convert to local time before taking the day from it.
    return QDateTime::fromMSecsSinceEpoch(qint64(date), QTimeZone::utc());
}

QString MetaStatusBarDates::shortText(const QDateTime& date) const
{
    if (!date.isValid() || !m_short->format)
        return {};
    UErrorCode status = U_ZERO_ERROR;
    std::array<UChar, 128> buffer{};
    const int32_t length = udat_format(m_short->format.get(), UDate(date.toMSecsSinceEpoch()), buffer.data(),
                                       int32_t(buffer.size()), nullptr, &status);
    if (U_FAILURE(status) || length <= 0 || length > int32_t(buffer.size()))
        return {};
    QString text(reinterpret_cast<const QChar*>(buffer.data()), length);
    // With a current year of 2024, "3/5/2024" loses its last five characters and becomes "3/5".
    // "3/5/24" and "2024-03-05" do not end with the four digits and stay whole.
    const QString year = QString::number(m_currentYear);
    // The year goes with the separator before it; a longer number keeps it.
    if (text.size() > year.size() + 1 && text.endsWith(year) && !text.at(text.size() - year.size() - 1).isDigit())
        text.chop(year.size() + 1);
    return text;
}

// Tokenizer

MetaStatusBarTokenizer::MetaStatusBarTokenizer(const MetaStatusBarSettings& settings, const MetaStatusBarDates& dates,
                                               const tavlocore::TXProject* project)
    : m_settings(settings)
    , m_dates(dates)
    , m_project(project)
{
}

// An "=" belongs to no other alternative, so "progress=50" and "progress = 50" both give three
// words. A quoted value stays one word with its blanks and its quotes. Characters that fit no
// alternative, such as a comma, only part the words. The expression is built once, on the first
// call.
const QRegularExpression& MetaStatusBarTokenizer::pattern()
{
    static const QRegularExpression expression(
        QStringLiteral(R"([-\/%!@#.\*\w]+|=|"[\w\s]*")"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption
            | QRegularExpression::UseUnicodePropertiesOption);
    return expression;
}

QStringList MetaStatusBarTokenizer::words(const QString& line)
{
    QStringList found;
    QRegularExpressionMatchIterator matches = pattern().globalMatch(line);
    while (matches.hasNext())
        found.append(matches.next().captured(0));
    return found;
}

MetaStatusBarTokens MetaStatusBarTokenizer::tokenize(const QString& line) const
{
    MetaStatusBarTokens tokens;
    const QStringList found = words(line);
    // takeWord returns 1 or 3, so the loop always moves on, and it returns 3 only after checking
    // that two more words follow, so the index never passes the end.
    for (int index = 0; index < found.size();)
        index += takeWord(found, index, tokens);
    return tokens;
}

// Compares without regard to case or to blanks in the priority's name. Zero means no match, which
// takeWord uses directly as a false condition.
int MetaStatusBarTokenizer::priorityForName(const QString& word) const
{
    for (int priority = 1; priority <= tavlocore::kTXMaximumPriority; ++priority) {
        const QString name = withoutWhiteSpace(tavlocore::TXBaseFigure::priorityStringForPriority(priority));
        if (!name.isEmpty() && word.compare(name, Qt::CaseInsensitive) == 0)
            return priority;
    }
    return 0;
}

// Reads the word at index into the tokens and returns how many words it used up. The order of the
// tests decides what an ambiguous word means, and a later word of the same kind replaces an
// earlier number or date.
int MetaStatusBarTokenizer::takeWord(const QStringList& words, int index, MetaStatusBarTokens& tokens) const
{
    QString word = words.at(index);
    // Runs of symbols are rewritten to the numbered form, "***" to "3*" and "!!" to "2!", so that
    // the suffix tests further down handle both spellings.
    if (consistsOf(word, QLatin1Char('*')) && word.size() <= tavlocore::kTXMaximumRating) {
        word = QString::number(word.size()) + QLatin1Char('*');
    } else if (consistsOf(word, QLatin1Char('!')) && word.size() < tavlocore::kTXMaximumPriority) {
        word = QString::number(word.size()) + QLatin1Char('!');
    } else if (word == QLatin1String("!!!!!")) {
        tokens.priority = tavlocore::kTXMaximumPriority;
        return 1;
    } else if (const int priority = priorityForName(word)) {
        tokens.priority = priority;
        return 1;
    }

    // The value of "<word> = <value>", when the two words follow.
    std::optional<QString> assigned;
    // Only looks ahead; the two extra words are used up only if a branch below returns 3.
    if (index + 2 < words.size() && words.at(index + 1) == QLatin1String("=") && !words.at(index + 2).isEmpty())
        assigned = words.at(index + 2);

    // Words with "#" or "@" are settled before the number tests, so "#50%" is the name "50%" and
    // not a progress. The symbol alone is dropped.
    if (word.startsWith(QLatin1Char('#'))) {
        const QString name = word.mid(1);
        if (name.isEmpty())
            return 1;
        // Custom data keys are tried before tags. A key without a value is used up with no effect
        // rather than becoming a new tag. Without a project nothing can be looked up, and every
        // name counts as new.
        const tavlocore::TXCustomDataKeyManager* keys = m_project ? m_project->customDataKeyManager() : nullptr;
        if (const auto key = keys ? keys->customDataKeyWithNameIgnoreSpaces(name, true) : std::nullopt) {
            if (!assigned)
                return 1;
            // Quotes only hold a value together in the line, so they are taken off here:
            // #cost="two words" stores the text two words.
            tokens.customDataKeys.insert(key->uuid(), unquoted(*assigned));
            return 3;
        }
        // Known tags are held by uuid; unknown names are listed once each, however often they are
        // typed.
        if (auto tag = m_project ? m_project->findTagWithFullName(name) : nullptr)
            tokens.tags.insert(tag->uuid(), std::move(tag));
        else if (!tokens.newTagNames.contains(name))
            tokens.newTagNames.append(name);
        return 1;
    }
    if (word.startsWith(QLatin1Char('@'))) {
        const QString name = word.mid(1);
        if (name.isEmpty())
            return 1;
        const tavlocore::TXResourceManager* resources = m_project ? m_project->resourceManager() : nullptr;
        if (const auto resource = resources ? resources->findResourceWithFullName(name) : std::nullopt)
            tokens.resources.insert(resource->uuid(), *resource);
        else if (!tokens.newResourceNames.contains(name))
            tokens.newResourceNames.append(name);
        return 1;
    }

    // "<keyword> = <n>" takes its three words whether or not n fits.
    const auto keywordValue = [&](const char* keyword, int minimum, int maximum, std::optional<int>& field) {
        // The keyword must be in lower case. Without "= <value>" after it, the word is left to the
        // later tests.
        if (word != QLatin1String(keyword) || !assigned)
            return false;
        // "progress = 150" sets nothing but still counts as handled, so the 150 is not read again
        // as a word of its own.
        const std::optional<qint64> number = metatokens::strictNumber(*assigned);
        if (number && *number >= minimum && *number <= maximum)
            field = int(*number);
        return true;
    };
    // Unlike keywordValue, this reports a number out of range as not handled, and the word goes on
    // to the next tests.
    const auto suffixed = [&](QChar suffix, int minimum, int maximum, std::optional<int>& field) {
        const std::optional<int> number = suffixedNumber(word, suffix, minimum, maximum);
        if (number)
            field = *number;
        return number.has_value();
    };
    if (keywordValue("progress", 0, tavlocore::kTXMaximumPercentComplete, tokens.progress))
        return 3;
    if (suffixed(QLatin1Char('%'), 0, tavlocore::kTXMaximumPercentComplete, tokens.progress))
        return 1;
    // Ratings and priorities start at 1, while progress accepts 0, so "0%" is a value and "0*" is
    // not.
    if (keywordValue("rating", 1, tavlocore::kTXMaximumRating, tokens.rating))
        return 3;
    if (suffixed(QLatin1Char('*'), 1, tavlocore::kTXMaximumRating, tokens.rating))
        return 1;
    if (keywordValue("priority", 1, tavlocore::kTXMaximumPriority, tokens.priority))
        return 3;
    if (suffixed(QLatin1Char('!'), 1, tavlocore::kTXMaximumPriority, tokens.priority))
        return 1;

    // Suffixes come from the settings and may be longer than one character. The units are tried
    // from day to year, and the first whose suffix leaves a valid number wins: with "w" for weeks,
    // "2w" gives 2 and the week unit.
    for (const int units : {int(tavlocore::kTXDurationUnitDay), int(tavlocore::kTXDurationUnitWeek),
                            int(tavlocore::kTXDurationUnitMonth), int(tavlocore::kTXDurationUnitYear)}) {
        const QString suffix = m_settings.suffixForDurationUnits(units);
        if (suffix.isEmpty() || word.size() < 2 || word.size() <= suffix.size() || !word.endsWith(suffix))
            continue;
        const std::optional<qint64> number = metatokens::strictNumber(QStringView(word).chopped(suffix.size()));
        // Zero is no duration, and the upper limit keeps the cast to qint32 below from losing
        // digits.
        if (!number || *number <= 0 || *number > INT32_MAX)
            continue;
        tokens.taskDuration = qint32(*number);
        tokens.taskDurationUnits = units;
        return 1;
    }

    // A word that is no date either is still used up, so unknown text is ignored without stopping
    // the rest of the line.
    takeDates(word, tokens);
    return 1;
}

// Splits a word into a start and a due date. The difficulty is the dash, which can stand between
// the two dates as well as inside each of them.
void MetaStatusBarTokenizer::takeDates(const QString& word, MetaStatusBarTokens& tokens) const
{
    const auto take = [&](const QString& text, QDateTime& field) {
        const QDateTime date = m_dates.parsePotentialDateFromToken(text, m_settings.monthDay);
        // Text that is no date leaves the field as it was, so one half of a range can be taken
        // without the other.
        if (date.isValid())
            field = date;
    };
    // A leading dash marks a due date without a start, the form datesToken writes: "-3/9" sets
    // only the due date.
    if (word.startsWith(QLatin1Char('-'))) {
        take(word.mid(1), tokens.dueDate);
        return;
    }
    const int dashes = countOf(word, QLatin1Char('-'));
    const bool otherSeparators = word.contains(QLatin1Char('/')) || word.contains(QLatin1Char('.'));
    // The dash that parts the two dates: the only one, or the middle one.
    int splitDash = 0;
    // "3/5-3/9" splits at its only dash, "3-5-3-9" at the second of three and "3-5-2024-3-9-2024"
    // at the third of five. "3-5" and "2024-03-05" match none of these and are read as a single
    // start date.
    if (dashes == 1 && otherSeparators)
        splitDash = 1;
    else if (dashes == 3 && !otherSeparators)
        splitDash = 2;
    else if (dashes == 5 && !otherSeparators)
        splitDash = 3;
    if (splitDash == 0) {
        take(word, tokens.startDate);
        return;
    }
    // Starting at -1 makes the first search begin at index 0; each further pass continues just
    // after the dash found before.
    qsizetype at = -1;
    for (int seen = 0; seen < splitDash; ++seen)
        at = word.indexOf(QLatin1Char('-'), at + 1);
    take(word.left(at), tokens.startDate);
    take(word.mid(at + 1), tokens.dueDate);
}

// The shown line

QString MetaStatusBarLine::text() const
{
    // The order of the groups is the order on screen. Empty groups are skipped, so no double
    // blanks appear: "50%", "3/5-3/9" and "#urgent" from three groups give "50% 3/5-3/9 #urgent".
    QString line;
    for (const QStringList* group : {&misc, &dates, &tags, &resources, &customData}) {
        if (group->isEmpty())
            continue;
        if (!line.isEmpty())
            line += QLatin1Char(' ');
        line += group->join(QLatin1Char(' '));
    }
    return line;
}

namespace metatokens {

// Both forms, "progress=50" and "50%", are ones that takeWord reads. The keywords in these
// functions are therefore fixed and must match the ones there.
QString progressToken(int progress, const MetaStatusBarSettings& settings)
{
    return settings.verboseProgressForm() ? QStringLiteral("progress=") + QString::number(progress)
                                          : QString::number(progress) + QLatin1Char('%');
}

QString priorityToken(int priority, const MetaStatusBarSettings& settings)
{
    return settings.verbosePriorityForm() ? QStringLiteral("priority=") + QString::number(priority)
                                          : QString::number(priority) + QLatin1Char('!');
}

QString ratingToken(int rating, const MetaStatusBarSettings& settings)
{
    return settings.verboseRating ? QStringLiteral("rating=") + QString::number(rating)
                                  : QString::number(rating) + QLatin1Char('*');
}

// The leading dash on a lone due date is what tells takeDates that it is not a start date.
QString datesToken(const QString& start, const QString& due)
{
    if (!start.isEmpty() && !due.isEmpty())
        return start + QLatin1Char('-') + due;
    if (!start.isEmpty())
        return start;
    if (!due.isEmpty())
        return QLatin1Char('-') + due;
    return {};
}

QString durationToken(qint64 duration, int units, const MetaStatusBarSettings& settings)
{
    // The range check relies on the unit constants running from day as the lowest to year as the
    // highest.
    if (units < tavlocore::kTXDurationUnitDay || units > tavlocore::kTXDurationUnitYear)
        return {};
    return QString::number(duration) + settings.suffixForDurationUnits(units);
}

// An empty value gives no token at all. The key's blanks are removed to keep "#" and the name in
// one word, which the lookup allows for by ignoring spaces.
QString customDataToken(const QString& keyName, const QString& valueText)
{
    if (valueText.isEmpty())
        return {};
    bool blank = false;
    for (const QChar c : valueText)
        blank = blank || c.isSpace();
    // Without quotes, "#cost=two words" would be read back as the value "two" followed by a
    // separate word.
    const QString quote = blank ? QStringLiteral("\"") : QString();
    return QLatin1Char('#') + withoutWhiteSpace(keyName) + QLatin1Char('=') + quote + valueText + quote;
}

// Accepts plain digits 0 to 9 only: signs, blanks and digits of other scripts give no number,
// although the word pattern lets such digits through. Leading zeros are fine, so "007" is 7.
std::optional<qint64> strictNumber(QStringView text)
{
    // Beyond 18 digits a number no longer fits.
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    qint64 number = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        number = number * 10 + (c.unicode() - u'0');
    }
    return number;
}

} // namespace metatokens

} // namespace shelves
