#include "hvcore/PathHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace hvcore {

namespace {

// Without trailing separators, but "/" stays "/".
QString trimmed(const QString& path)
{
    QString result = path;
    while (result.size() > 1 && result.endsWith(QLatin1Char('/')))
        result.chop(1);
    return result;
}

// Index of the extension's ".", or -1.
qsizetype extensionDot(const QString& path)
{
    const qsizetype nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= nameStart || dot == path.size() - 1)
        return -1;
    return dot;
}

QString homeOf(const QString& user)
{
    const QByteArray name = QFile::encodeName(user);
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size_t(size > 0 ? size : 16384));
    struct passwd entry;
    struct passwd* found = nullptr;
    if (::getpwnam_r(name.constData(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found
        || !found->pw_dir)
        return {};
    return QFile::decodeName(QByteArray(found->pw_dir));
}

} // namespace

QString lastPathComponent(const QString& path)
{
    const QString clean = trimmed(path);
    if (clean == QLatin1String("/"))
        return clean;
    return clean.mid(clean.lastIndexOf(QLatin1Char('/')) + 1);
}

QString stringByDeletingLastPathComponent(const QString& path)
{
    const QString clean = trimmed(path);
    const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {};
    if (slash == 0)
        return QStringLiteral("/");
    return clean.left(slash);
}

QString stringByAppendingPathComponent(const QString& path, const QString& component)
{
    QString joined = path.isEmpty() ? component : path + QLatin1Char('/') + component;
    // Runs of separators become one; ".." is kept, as Foundation keeps it.
    QString result;
    result.reserve(joined.size());
    for (const QChar c : joined)
        if (c != QLatin1Char('/') || !result.endsWith(QLatin1Char('/')))
            result += c;
    return trimmed(result);
}

QString pathExtension(const QString& path)
{
    const QString clean = trimmed(path);
    const qsizetype dot = extensionDot(clean);
    return dot < 0 ? QString() : clean.mid(dot + 1);
}

QString stringByDeletingPathExtension(const QString& path)
{
    const QString clean = trimmed(path);
    const qsizetype dot = extensionDot(clean);
    return dot < 0 ? clean : clean.left(dot);
}

QString stringByAppendingPathExtension(const QString& path, const QString& extension)
{
    if (extension.isEmpty() || extension.contains(QLatin1Char('/')) || path.isEmpty())
        return path;
    return trimmed(path) + QLatin1Char('.') + extension;
}

QString stringByAbbreviatingWithTildeInPath(const QString& path)
{
    const QString home = trimmed(QDir::homePath());
    if (home.isEmpty() || home == QLatin1String("/"))
        return path;
    const QString clean = trimmed(path);
    if (clean == home)
        return QStringLiteral("~");
    if (clean.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + clean.mid(home.size());
    return path;
}

QString stringByExpandingTildeInPath(const QString& path)
{
    if (!path.startsWith(QLatin1Char('~')))
        return path;
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    const QString user = path.mid(1, slash < 0 ? -1 : slash - 1);
    const QString home = trimmed(user.isEmpty() ? QDir::homePath() : homeOf(user));
    if (home.isEmpty())
        return path;
    const QString rest = slash < 0 ? QString() : path.mid(slash);
    if (home == QLatin1String("/"))
        return rest.isEmpty() ? home : rest;
    return trimmed(home + rest);
}

QString friendlyPath(const QString& path)
{
    return stringByAbbreviatingWithTildeInPath(path);
}

QString fileNameOnly(const QString& path)
{
    return stringByDeletingPathExtension(lastPathComponent(path));
}

QString fileNameOnly(const QUrl& url)
{
    return fileNameOnly(url.isLocalFile() ? url.toLocalFile() : url.path());
}

QString fileSafe(const QString& name)
{
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name) {
        const bool separator = c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':');
        safe += separator || c.category() == QChar::Other_Control ? QChar(u'-') : c;
    }
    qsizetype start = 0;
    while (start < safe.size() && (safe.at(start).isSpace() || safe.at(start) == QLatin1Char('.')))
        ++start;
    safe = safe.mid(start).trimmed();
    // File systems count bytes; the cut falls between whole characters.
    constexpr qsizetype kMaximumBytes = 255;
    if (safe.toUtf8().size() <= kMaximumBytes)
        return safe;
    const QString extension = pathExtension(safe);
    const QString suffix = extension.isEmpty() || extension.size() > 16 ? QString() : QLatin1Char('.') + extension;
    QString stem = safe.left(safe.size() - suffix.size());
    while (!stem.isEmpty() && (stem + suffix).toUtf8().size() > kMaximumBytes) {
        stem.chop(1);
        if (!stem.isEmpty() && stem.back().isHighSurrogate())
            stem.chop(1);
    }
    return stem.trimmed() + suffix;
}

QString fileSafeTruncatedToMaxLength(const QString& name, qsizetype maxLength, const QString& fallback)
{
    QString safe = fileSafe(name);
    if (maxLength >= 0 && safe.size() > maxLength) {
        safe.truncate(maxLength);
        if (!safe.isEmpty() && safe.back().isHighSurrogate())
            safe.chop(1);
        safe = fileSafe(safe);
    }
    return safe.isEmpty() ? fallback : safe;
}

QString uniqueFileNameInFolder(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    // A link counts as taken even when it leads nowhere.
    const auto taken = [&dir](const QString& candidate) {
        const QFileInfo info(dir.filePath(candidate));
        return info.exists() || info.isSymLink();
    };
    if (!taken(name))
        return name;
    const QString extension = pathExtension(name);
    const QString stem = extension.isEmpty() ? name : stringByDeletingPathExtension(name);
    for (int number = 2;; ++number) {
        QString candidate = QStringLiteral("%1 %2").arg(stem).arg(number);
        if (!extension.isEmpty())
            candidate += QLatin1Char('.') + extension;
        if (!taken(candidate))
            return candidate;
    }
}

bool isPathInsideFolder(const QString& path, const QString& folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    const QString inner = QDir::cleanPath(path);
    const QString outer = QDir::cleanPath(folder);
    if (inner == outer)
        return true;
    return inner.startsWith(outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/'));
}

namespace {

// Case aside, with runs of digits compared by their value, as a file
// manager lists names ("Budget 9" before "budget 10").
int compareNamesNaturally(const QString& first, const QString& second)
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < first.size() && j < second.size()) {
        if (first.at(i).isDigit() && second.at(j).isDigit()) {
            const qsizetype startI = i;
            const qsizetype startJ = j;
            while (i < first.size() && first.at(i).isDigit())
                ++i;
            while (j < second.size() && second.at(j).isDigit())
                ++j;
            QStringView a = QStringView(first).mid(startI, i - startI);
            QStringView b = QStringView(second).mid(startJ, j - startJ);
            while (a.size() > 1 && a.front() == u'0')
                a = a.mid(1);
            while (b.size() > 1 && b.front() == u'0')
                b = b.mid(1);
            if (a.size() != b.size())
                return a.size() < b.size() ? -1 : 1;
            if (const int order = a.compare(b); order != 0)
                return order;
            continue;
        }
        const char32_t a = first.at(i).toCaseFolded().unicode();
        const char32_t b = second.at(j).toCaseFolded().unicode();
        if (a != b)
            return a < b ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < first.size())
        return 1;
    return j < second.size() ? -1 : 0;
}

} // namespace

bool comparePathsByName(const QString& first, const QString& second)
{
    const int order = compareNamesNaturally(lastPathComponent(first), lastPathComponent(second));
    return order != 0 ? order < 0 : first < second;
}

} // namespace hvcore
