/*
 * Strict text checks that answer a usable value or refuse the input, without trimming or repairing
 * it beyond putting UUIDs in upper case.
 */
#include "tavlocore/links/TXJumpTargetFields.h"

#include "tavlocore/links/TXBaseJumpTarget.h"

#include <QStringList>

namespace tavlocore::jumptargetfields {

namespace {

constexpr int kMaximumPathLength = 4096;
constexpr int kMaximumCountDigits = 9;

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace

std::optional<QString> canonicalUUID(const QString& text)
{
    // 32 digits and 4 hyphens; a UUID in braces has 38 characters and is refused.
    if (text.size() != 36)
        return std::nullopt;
    for (int i = 0; i < text.size(); ++i) {
        const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphenPlace ? text[i] != u'-' : !isHexDigit(text[i]))
            return std::nullopt;
    }
    return text.toUpper();
}

bool isProjectPath(const QString& path)
{
    return path.startsWith(u'/') && !path.contains(QChar(0));
}

bool isLinkableProjectPath(const QString& path)
{
    // Tested first because the Welcome path lacks the package suffix required below.
    if (path == QLatin1String(TXBaseJumpTarget::kWelcomeProjectPath))
        return true;
    if (!isProjectPath(path) || path.size() > kMaximumPathLength)
        return false;
    if (!path.endsWith(QLatin1String(".tavlo"), Qt::CaseInsensitive))
        return false;
    // Without mid(1) the leading slash would yield an empty first step and refuse every path.
    // "/a/../b.tavlo" splits into "a", ".." and "b.tavlo" and fails at the second.
    const QStringList steps = path.mid(1).split(u'/');
    for (const QString& step : steps) {
        if (step.isEmpty() || step == QLatin1String(".") || step == QLatin1String(".."))
            return false;
    }
    return true;
}

std::optional<int> parseCount(const QString& text)
{
    // Nine digits reach 999999999 at most, which fits a 32-bit int, so the sum below cannot
    // overflow.
    if (text.isEmpty() || text.size() > kMaximumCountDigits)
        return std::nullopt;
    int value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace tavlocore::jumptargetfields
