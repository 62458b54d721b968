#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>

namespace hvcore {

// Whether the text has anything to show: a character other than white space
// and line ends. An empty (nil) text has none.
bool containsText(const QString& text);

// Whether the text reads as a TaskPaper outline: at least one project line
// (ending in ":") and one task line (beginning "- "), each after any
// indentation.
bool isTaskPaperOutline(const QString& text);

// The text percent-encoded for use as one query value: everything except
// letters, digits and "-._~" is encoded as UTF-8, so "&", "=", "+", "#" and
// "?" cannot change the query.
QString percentEncodeQuery(const QString& text);

// The template with each tag (a key such as "{title}") replaced by its
// value, in one pass: a value that holds a tag stands as it is. Tags the
// map has no value for stay in the text.
QString stringFromTemplateWithTagValues(const QString& text, const QHash<QString, QString>& tagValues);

// A UUID's 16 bytes in URL-safe Base64 without padding (22 characters), the
// short form links and queries carry; empty for text that is no UUID. The
// decoding gives the UUID in upper case, empty for anything else.
QString encodeUUIDAsURLSafeBase64(const QString& uuid);
QString decodeUUIDFromURLSafeBase64(const QString& text);

// The warning sign used in destructive buttons' titles.
QString warningEmoji();
QString trashEmoji();
QString rocketEmoji();
QString glassesEmoji();
// The folder sign of buttons that move items into a folder section (the Archive).
QString folderEmoji();

// A rating of 0 to 5 as filled stars, followed by hollow ones up to five when asked.
QString stringForRatingWithHollowStars(int rating, bool hollowStars);

// Font attribute strings alternate keys and values with this separator
// ("familyName~Helvetica~fontSize~12.0").
inline constexpr char kHVFontAttributesSeparator[] = "~";
// The keys and values of such a string, as strings; a last key without a
// value is dropped.
QVariantMap fontAttributesFromString(const QString& text);

} // namespace hvcore
