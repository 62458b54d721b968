#include "hvcore/TextHelpers.h"

#include <QUrl>

namespace hvcore {

bool containsText(const QString& text)
{
    for (const QChar c : text)
        if (!c.isSpace())
            return true;
    return false;
}

bool isTaskPaperOutline(const QString& text)
{
    bool project = false;
    bool task = false;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        const QStringView content = line.trimmed();
        if (content.startsWith(QLatin1String("- ")) || content == QLatin1String("-"))
            task = true;
        else if (content.size() > 1 && content.endsWith(QLatin1Char(':')))
            project = true;
        if (project && task)
            return true;
    }
    return false;
}

QString percentEncodeQuery(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString warningEmoji()
{
    return QStringLiteral("\u26A0\uFE0F");
}

QString trashEmoji()
{
    return QStringLiteral("\U0001F5D1\uFE0F");
}

QString rocketEmoji()
{
    return QStringLiteral("\U0001F680");
}

QString glassesEmoji()
{
    return QStringLiteral("\U0001F453");
}

QString stringForRatingWithHollowStars(int rating, bool hollowStars)
{
    const int filled = qBound(0, rating, 5);
    QString text(filled, QChar(0x2605));
    if (hollowStars)
        text += QString(5 - filled, QChar(0x2606));
    return text;
}

} // namespace hvcore
