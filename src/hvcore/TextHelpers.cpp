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
