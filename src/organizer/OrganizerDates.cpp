/*
 * Turns a date into text by a named style or by a letter pattern. formatDateWithStyleOrFormat
 * takes the day in the local zone and looks for a style token; any other string goes through
 * qtDateFormatForPattern, which rewrites it one run of letters at a time into a format QLocale can
 * read.
 */
#include "organizer/OrganizerDates.h"

#include <QLocale>

namespace organizer {

QString qtDateFormatForPattern(const QString& pattern)
{
    QString format;
    QString literal;
    // Literal text collects until the next field and is written as one quoted stretch, because two
    // stretches side by side would meet in '' and read as a quote mark. An empty one writes
    // nothing for the same reason.
    auto flushLiteral = [&] {
        if (literal.isEmpty())
            return;
        format += QLatin1Char('\'') + QString(literal).replace(QLatin1Char('\''), QStringLiteral("''"))
            + QLatin1Char('\'');
        literal.clear();
    };
    for (qsizetype index = 0; index < pattern.size();) {
        const QChar c = pattern.at(index);
        if (c == QLatin1Char('\'')) {
            // A quoted stretch, '' standing for the quote itself.
            qsizetype end = index + 1;
            if (end < pattern.size() && pattern.at(end) == QLatin1Char('\'')) {
                literal += QLatin1Char('\'');
                index = end + 1;
                continue;
            }
            // A quote that is never closed takes the rest of the pattern as text; the index then
            // passes the end and the loop stops.
            while (end < pattern.size() && pattern.at(end) != QLatin1Char('\''))
                literal += pattern.at(end++);
            index = end + 1;
            continue;
        }
        if (!c.isLetter()) {
            literal += c;
            ++index;
            continue;
        }
        // The pattern "EEE, MMMM d" has the runs EEE, MMMM and d and ends as ddd', 'MMMM' 'd.
        qsizetype run = 1;
        while (index + run < pattern.size() && pattern.at(index + run) == c)
            ++run;
        index += run;
        const char letter = c.toLatin1();
        QString piece;
        switch (letter) {
        case 'E': piece = run >= 4 ? QStringLiteral("dddd") : QStringLiteral("ddd"); break;
        case 'd': piece = run >= 2 ? QStringLiteral("dd") : QStringLiteral("d"); break;
        case 'M':
        case 'L': piece = QString(qMin<qsizetype>(run, 4), QLatin1Char('M')); break;
        case 'y': piece = run == 2 ? QStringLiteral("yy") : QStringLiteral("yyyy"); break;
        case 'H': piece = run >= 2 ? QStringLiteral("HH") : QStringLiteral("H"); break;
        case 'h': piece = run >= 2 ? QStringLiteral("hh") : QStringLiteral("h"); break;
        case 'm': piece = run >= 2 ? QStringLiteral("mm") : QStringLiteral("m"); break;
        case 's': piece = run >= 2 ? QStringLiteral("ss") : QStringLiteral("s"); break;
        case 'a': piece = QStringLiteral("AP"); break;
        default: break;
        }
        // Letters with no case above, including those outside Latin-1, stay in the output as
        // quoted text.
        if (piece.isEmpty()) {
            literal += QString(run, c);
            continue;
        }
        flushLiteral();
        format += piece;
    }
    flushLiteral();
    return format;
}

QString formatDateWithStyleOrFormat(const QDateTime& date, const QString& styleOrFormat)
{
    if (!date.isValid())
        return {};
    const QLocale locale = QLocale::system();
    // The day is taken after the change of zone: 23:30 UTC on 4 March is 5 March at UTC+2.
    const QDate local = date.toLocalTime().date();
    if (styleOrFormat == QLatin1String("*SHORT"))
        return locale.toString(local, QLocale::ShortFormat);
    if (styleOrFormat == QLatin1String("*MEDIUM"))
        return locale.toString(local, QStringLiteral("MMM d, yyyy"));
    if (styleOrFormat == QLatin1String("*LONG"))
        return locale.toString(local, QStringLiteral("MMMM d, yyyy"));
    if (styleOrFormat == QLatin1String("*FULL"))
        return locale.toString(local, QLocale::LongFormat);
    return locale.toString(local, qtDateFormatForPattern(styleOrFormat));
}

} // namespace organizer
