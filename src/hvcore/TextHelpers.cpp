/*
 * Examines, fills, encodes and formats short strings. The functions keep no state and do not build
 * on each other, except that decodeUUIDFromURLSafeBase64() undoes encodeUUIDAsURLSafeBase64().
 * Text that is no UUID gives an empty string rather than an error.
 */
#include "hvcore/TextHelpers.h"

#include <QUrl>
#include <QUuid>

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
        // Trimming turns an empty task "- " into "-", hence the second comparison. This test comes
        // before the project test, so "- Call:" counts as a task only.
        if (content.startsWith(QLatin1String("- ")) || content == QLatin1String("-"))
            task = true;
        else if (content.size() > 1 && content.endsWith(QLatin1Char(':')))
            project = true;
        if (project && task)
            return true;
    }
    return false;
}

QString stringFromTemplateWithTagValues(const QString& text, const QHash<QString, QString>& tagValues)
{
    QString filled;
    filled.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QString* longest = nullptr;
        qsizetype longestSize = 0;
        for (auto it = tagValues.cbegin(); it != tagValues.cend(); ++it) {
            // The longest matching key wins whatever order the hash yields: with "#a" and "#ab",
            // the text "#abc" takes the value of "#ab" and goes on at "c". An empty key cannot
            // match, as its size is not above 0, so i moves on in every round.
            if (it.key().size() > longestSize && QStringView(text).mid(i).startsWith(it.key())) {
                longest = &it.value();
                longestSize = it.key().size();
            }
        }
        if (longest) {
            filled += *longest;
            i += longestSize;
        } else {
            filled += text.at(i);
            ++i;
        }
    }
    return filled;
}

QString percentEncodeQuery(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString encodeUUIDAsURLSafeBase64(const QString& uuid)
{
    const QUuid parsed(uuid);
    if (parsed.isNull())
        return {};
    // 16 bytes make 24 Base64 characters, the last two of them "=" padding; dropping those leaves
    // the 22 that the decoding insists on.
    return QString::fromLatin1(
        parsed.toRfc4122().toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString decodeUUIDFromURLSafeBase64(const QString& text)
{
    if (text.size() != 22)
        return {};
    // Without the abort option, characters outside the alphabet would be skipped instead of
    // failing the decoding.
    const auto decoded = QByteArray::fromBase64Encoding(
        text.toLatin1(), QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != 16)
        return {};
    const QUuid uuid = QUuid::fromRfc4122(decoded.decoded);
    return uuid.isNull() ? QString() : uuid.toString(QUuid::WithoutBraces).toUpper();
}

QString warningEmoji()
{
    return QStringLiteral("\u26A0\uFE0F");
}

QString folderEmoji()
{
    return QStringLiteral("\U0001F4C1");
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
    // Clamping keeps both star counts from going negative: 7 gives five filled and no hollow
    // stars, -1 gives none filled and five hollow.
    const int filled = qBound(0, rating, 5);
    QString text(filled, QChar(0x2605));
    if (hollowStars)
        text += QString(5 - filled, QChar(0x2606));
    return text;
}

QVariantMap fontAttributesFromString(const QString& text)
{
    QVariantMap attributes;
    const QStringList parts = text.split(QLatin1String(kHVFontAttributesSeparator));
    // Stepping by pairs, "a~1~b" stores a=1 and stops, as index 3 is past the end. A repeated key
    // keeps its last value.
    for (qsizetype index = 0; index + 1 < parts.size(); index += 2)
        attributes.insert(parts.at(index), parts.at(index + 1));
    return attributes;
}

} // namespace hvcore
