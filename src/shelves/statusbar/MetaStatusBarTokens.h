#pragma once

#include "tavlocore/meta/TXResource.h"

#include <QDateTime>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavlocore {
class TXAssetTag;
class TXProject;
} // namespace tavlocore

namespace shelves {

// The user defaults that shape the meta line.
struct MetaStatusBarSettings {
    // "Status Bar Meta Verbose Priority": unset reads as false for progress
    // and as true for priority.
    std::optional<bool> verbosePriority;
    bool verboseRating = true;
    // Typed dates read month first.
    bool monthDay = true;
    QString daySuffix = QStringLiteral("d");
    QString weekSuffix = QStringLiteral("w");
    QString monthSuffix = QStringLiteral("m");
    QString yearSuffix = QStringLiteral("y");

    bool verboseProgressForm() const { return verbosePriority.value_or(false); }
    bool verbosePriorityForm() const { return verbosePriority.value_or(true); }
    // The suffix of a duration unit (3 days … 6 years); empty for others.
    QString suffixForDurationUnits(int units) const;

    // `localeMonthDay` stands in for an unset "Status Bar Meta MonthDay".
    static MetaStatusBarSettings fromUserDefaults(bool localeMonthDay);
    // Whether the short date pattern of the locale puts the month before the day.
    static bool localePrefersMonthDay(const QString& localeName);
};

// What a meta line sets; a field is present only when the line sets it.
struct MetaStatusBarTokens {
    std::optional<int> progress;
    std::optional<int> priority;
    std::optional<int> rating;
    // Invalid: not set.
    QDateTime startDate;
    QDateTime dueDate;
    std::optional<qint32> taskDuration;
    std::optional<int> taskDurationUnits;
    // Tag UUID to the project's tag.
    QMap<QString, std::shared_ptr<tavlocore::TXAssetTag>> tags;
    QStringList newTagNames;
    QMap<QString, tavlocore::TXResource> resources;
    QStringList newResourceNames;
    // Custom data key UUID to the value text.
    QMap<QString, QString> customDataKeys;
};

// Reads and writes the dates of the meta line with ICU patterns in the
// user's language and the system's time zone.
class MetaStatusBarDates {
public:
    MetaStatusBarDates(int currentYear, const QString& localeName);
    ~MetaStatusBarDates();
    MetaStatusBarDates(const MetaStatusBarDates&) = delete;
    MetaStatusBarDates& operator=(const MetaStatusBarDates&) = delete;

    int currentYear() const { return m_currentYear; }
    // A day and month alone take the current year; invalid for a text that
    // reads as no date.
    QDateTime parsePotentialDateFromToken(const QString& token, bool monthDay) const;
    // The short date style, without the current year.
    QString shortText(const QDateTime& date) const;

private:
    int m_currentYear;
    QString m_localeName;
    struct Formatter;
    std::unique_ptr<Formatter> m_short;
};

// Splits and reads a meta line. `project` names tags, resources and custom
// data keys; without one every "#" and "@" name is new.
class MetaStatusBarTokenizer {
public:
    MetaStatusBarTokenizer(const MetaStatusBarSettings& settings, const MetaStatusBarDates& dates,
                           const tavlocore::TXProject* project);

    // The line's words as the fixed token pattern finds them.
    static QStringList words(const QString& line);
    MetaStatusBarTokens tokenize(const QString& line) const;

private:
    static const QRegularExpression& pattern();
    // Consumes one or three words from `index`.
    int takeWord(const QStringList& words, int index, MetaStatusBarTokens& tokens) const;
    void takeDates(const QString& word, MetaStatusBarTokens& tokens) const;
    int priorityForName(const QString& word) const;

    const MetaStatusBarSettings& m_settings;
    const MetaStatusBarDates& m_dates;
    const tavlocore::TXProject* m_project;
};

// The tokens of the shown line, group by group.
struct MetaStatusBarLine {
    QStringList misc;
    QStringList dates;
    QStringList tags;
    QStringList resources;
    QStringList customData;

    // Groups joined by blanks, in order, the empty ones left out.
    QString text() const;
};

// The value and the token forms of the shown line.
namespace metatokens {

QString progressToken(int progress, const MetaStatusBarSettings& settings);
QString priorityToken(int priority, const MetaStatusBarSettings& settings);
QString ratingToken(int rating, const MetaStatusBarSettings& settings);
// Start and due date texts (empty for none): "a-b", "a", "-b".
QString datesToken(const QString& start, const QString& due);
// Empty for units other than 3 to 6.
QString durationToken(qint64 duration, int units, const MetaStatusBarSettings& settings);
// "#name=value", the name without white space, the value quoted when it
// holds white space; empty when the value gives no text.
QString customDataToken(const QString& keyName, const QString& valueText);
// The decimal number of a text made of ASCII digits only; none otherwise.
std::optional<qint64> strictNumber(QStringView text);

} // namespace metatokens

} // namespace shelves
