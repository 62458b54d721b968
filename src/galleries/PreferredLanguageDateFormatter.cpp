#include "galleries/PreferredLanguageDateFormatter.h"

#include <QLocale>

namespace galleries {

struct PreferredLanguageDateFormatter::State {
    Style dateStyle = MediumStyle;
    Style timeStyle = NoStyle;
    QString pattern;
};

PreferredLanguageDateFormatter::PreferredLanguageDateFormatter() : m_state(std::make_unique<State>()) {}

PreferredLanguageDateFormatter::~PreferredLanguageDateFormatter() = default;

std::unique_ptr<PreferredLanguageDateFormatter> PreferredLanguageDateFormatter::preferredLanguageDateFormatter()
{
    return std::make_unique<PreferredLanguageDateFormatter>();
}

void PreferredLanguageDateFormatter::setDateStyle(Style style)
{
    m_state->pattern.clear();
    m_state->dateStyle = style;
}

void PreferredLanguageDateFormatter::setTimeStyle(Style style)
{
    m_state->pattern.clear();
    m_state->timeStyle = style;
}

void PreferredLanguageDateFormatter::setDateStyleOrFormat(const QString& styleOrFormat)
{
    m_state->dateStyle = MediumStyle;
    m_state->timeStyle = NoStyle;
    m_state->pattern = styleOrFormat.startsWith(QLatin1Char('*')) ? QString() : styleOrFormat;
}

void PreferredLanguageDateFormatter::setTimeStyleOrFormat(const QString& styleOrFormat)
{
    m_state->dateStyle = NoStyle;
    m_state->timeStyle = MediumStyle;
    m_state->pattern = styleOrFormat.startsWith(QLatin1Char('*')) ? QString() : styleOrFormat;
}

QString PreferredLanguageDateFormatter::stringFromDate(const QDateTime& moment) const
{
    const QLocale locale;
    if (!m_state->pattern.isEmpty())
        return locale.toString(moment, m_state->pattern);
    QStringList parts;
    if (m_state->dateStyle != NoStyle)
        parts.append(locale.toString(moment.date(), QLocale::LongFormat));
    if (m_state->timeStyle != NoStyle)
        parts.append(locale.toString(moment.time(), QLocale::ShortFormat));
    return parts.join(QLatin1Char(' '));
}

} // namespace galleries
