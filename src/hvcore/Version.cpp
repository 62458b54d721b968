/*
 * Answers the application's name, identifier and versions from compiled-in constants, and compares
 * dotted version strings. Tests can replace the two versions; the replacements sit behind one
 * mutex, and an empty one lets the constant stand. majorVersion() and minorVersion() read through
 * applicationVersion(), so they follow a replacement, while name and identifier are fixed.
 */
#include "hvcore/Version.h"

#include <QStringList>

#include <algorithm>

#include <mutex>

namespace hvcore {

namespace {

constexpr char kVersion[] = "1.0.0";
constexpr char kBundleVersion[] = "1";
constexpr char kName[] = "Tavlo";
constexpr char kIdentifier[] = "com.quenfar.tavlo";

// A local static is built at first use, so calls made while other static objects are being
// initialised find the mutex ready.
std::mutex& overrideMutex()
{
    static std::mutex mutex;
    return mutex;
}

// Hands out a bare reference: hold overrideMutex() for as long as it is used.
QString& versionOverride()
{
    static QString value;
    return value;
}

QString& bundleVersionOverride()
{
    static QString value;
    return value;
}

unsigned versionPart(qsizetype index)
{
    // applicationVersion() takes the mutex itself, and std::mutex is not recursive, so this must
    // not be called with the lock held.
    const QStringList parts = applicationVersion().split(QLatin1Char('.'));
    if (index >= parts.size())
        return 0;
    bool ok = false;
    const unsigned value = parts.at(index).trimmed().toUInt(&ok);
    // The part has to be a number as a whole: "3b" gives 0 here, whereas comparePart() reads its
    // leading 3.
    return ok ? value : 0;
}

// Leading digits without leading zeros, and the text after them.
void splitPart(QStringView part, QStringView* digits, QStringView* rest)
{
    qsizetype end = 0;
    // isDigit() also accepts the digits of other scripts; the limit of 128 keeps to 0-9, whose
    // character order is their numeric order.
    while (end < part.size() && part.at(end).isDigit() && part.at(end).unicode() < 128)
        ++end;
    qsizetype start = 0;
    // Stopping one short of the end keeps a last zero: "007" becomes "7" and "000" becomes "0".
    while (start < end - 1 && part.at(start) == QLatin1Char('0'))
        ++start;
    *digits = part.mid(start, end - start);
    *rest = part.mid(end);
}

std::strong_ordering comparePart(QStringView a, QStringView b)
{
    QStringView digitsA, restA, digitsB, restB;
    splitPart(a, &digitsA, &restA);
    splitPart(b, &digitsB, &restB);
    // A part without a leading number counts as 0 with its text after it, so "1." equals "1.0" and
    // "1.beta" is newer than "1.0".
    if (digitsA.isEmpty())
        digitsA = u"0";
    if (digitsB.isEmpty())
        digitsB = u"0";
    // Compared as digit strings, so no number is too long.
    if (digitsA.size() != digitsB.size())
        return digitsA.size() <=> digitsB.size();
    // Both strings have the same length and no leading zeros here, so character order is numeric
    // order. "10" against "9" was already settled by length.
    if (const int c = digitsA.compare(digitsB); c != 0)
        return c <=> 0;
    return restA.compare(restB) <=> 0;
}

} // namespace

QString applicationVersion()
{
    const std::lock_guard<std::mutex> lock(overrideMutex());
    return versionOverride().isEmpty() ? QString::fromLatin1(kVersion) : versionOverride();
}

QString applicationBundleVersion()
{
    const std::lock_guard<std::mutex> lock(overrideMutex());
    return bundleVersionOverride().isEmpty() ? QString::fromLatin1(kBundleVersion) : bundleVersionOverride();
}

QString applicationName()
{
    return QString::fromLatin1(kName);
}

QString applicationDisplayedName()
{
    return QString::fromLatin1(kName);
}

QString applicationIdentifier()
{
    return QString::fromLatin1(kIdentifier);
}

unsigned majorVersion()
{
    return versionPart(0);
}

unsigned minorVersion()
{
    return versionPart(1);
}

std::strong_ordering compareToVersion(const QString& version, const QString& other)
{
    const QStringList a = version.trimmed().split(QLatin1Char('.'));
    const QStringList b = other.trimmed().split(QLatin1Char('.'));
    const qsizetype count = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < count; ++i) {
        const QStringView partA = i < a.size() ? QStringView(a.at(i)) : QStringView(u"0");
        const QStringView partB = i < b.size() ? QStringView(b.at(i)) : QStringView(u"0");
        // The first part that differs decides: "1.2.9" against "1.3" ends at 2 < 3 and the 9 is
        // not looked at.
        if (const auto order = comparePart(partA, partB); order != 0)
            return order;
    }
    return std::strong_ordering::equal;
}

void setApplicationVersionForTesting(const QString& version, const QString& bundleVersion)
{
    const std::lock_guard<std::mutex> lock(overrideMutex());
    versionOverride() = version;
    bundleVersionOverride() = bundleVersion;
}

} // namespace hvcore
