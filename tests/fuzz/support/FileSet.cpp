/*
 * Turns folders into flat bytes and back, so that a fuzz input can describe a whole folder tree.
 * Bytes become entries in readFileSet, and materializeFileSet puts those entries on disk in their
 * given order, where an earlier entry can block a later one. The other direction starts at
 * fileSetOfFolder, whose entries writeFileSet joins into bytes that readFileSet takes apart again.
 * The two path checks come before anything is made on disk and look only at the text of a path or
 * link target, while materializeFileSet itself checks what already exists there.
 */
#include "FileSet.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtEndian>

#include <algorithm>
#include <optional>

#include <unistd.h>

namespace tavlo::fuzz {

namespace {

// The path's parts when it names a place below the folder.
std::optional<QStringList> partsInside(const QString& path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QChar(0)))
        return std::nullopt;
    const QStringList parts = path.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        // Repeated and trailing slashes give empty parts, so "a//b" and "a/" are refused, as is
        // "a/../b", although it would end inside the folder.
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return std::nullopt;
    }
    return parts;
}

// Whether a link at `linkParts` to `target` stays below the folder. Leading
// ".." parts climb the link's own folders, which are real folders made by
// materializeFileSet, and no further than the folder; after them the target
// only descends, through real folders or links that obey the same rule.
bool linkTargetInside(const QStringList& linkParts, const QString& target)
{
    // A target is arbitrary entry data and may hold a NUL, at which symlink() would stop reading:
    // the link made would then differ from the text checked here.
    if (target.isEmpty() || target.startsWith(QLatin1Char('/')) || target.contains(QChar(0)))
        return false;
    const QStringList parts = target.split(QLatin1Char('/'));
    qsizetype climbed = 0;
    while (climbed < parts.size() && parts.at(climbed) == QLatin1String(".."))
        ++climbed;
    // The last part is the link's own name, so the rest count the folders it can climb. A link at
    // "a/b/l" has three parts and may climb two: "../../x" passes, "../../../x" does not.
    if (climbed > linkParts.size() - 1)
        return false;
    // A ".." after a descent is refused even where the names seem to cancel out: in "l/../x" the
    // part "l" may be a link, and ".." would then climb from where it leads.
    return std::none_of(parts.begin() + climbed, parts.end(),
                        [](const QString& part) { return part == QLatin1String(".."); });
}

} // namespace

std::vector<FileSetEntry> readFileSet(const QByteArray& bytes)
{
    std::vector<FileSetEntry> entries;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const qsizetype end = bytes.indexOf('\0', at);
        // Bytes left without a NUL have no complete path and make no entry.
        if (end < 0)
            break;
        FileSetEntry entry;
        entry.path = QString::fromUtf8(bytes.mid(at, end - at));
        at = end + 1;
        quint32 size = 0;
        // With fewer than four bytes left for the size, the entry stays with empty data and the
        // reading ends.
        if (bytes.size() - at >= 4) {
            size = qFromLittleEndian<quint32>(bytes.constData() + at);
            at += 4;
        } else {
            at = bytes.size();
        }
        // A size of 10 with 3 bytes left takes those 3.
        const qsizetype taken = std::min<qsizetype>(size, bytes.size() - at);
        entry.data = bytes.mid(at, taken);
        at += taken;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// An entry "a" holding "hi" becomes eight bytes: the "a", a NUL, 2 0 0 0 and "hi".
QByteArray writeFileSet(const std::vector<FileSetEntry>& entries)
{
    QByteArray bytes;
    for (const FileSetEntry& entry : entries) {
        bytes += entry.path.toUtf8();
        bytes += '\0';
        char size[4];
        qToLittleEndian<quint32>(quint32(entry.data.size()), size);
        bytes.append(size, 4);
        bytes += entry.data;
    }
    return bytes;
}

void materializeFileSet(const std::vector<FileSetEntry>& entries, const QString& folder)
{
    for (const FileSetEntry& entry : entries) {
        const bool link = entry.path.startsWith(QLatin1String(kFileSetLinkPrefix));
        // sizeof counts the literal's closing NUL, hence the minus one: five characters are cut.
        const QString path = link ? entry.path.mid(qsizetype(sizeof kFileSetLinkPrefix) - 1) : entry.path;
        const std::optional<QStringList> parts = partsInside(path);
        if (!parts)
            continue;
        // Folders are made part by part and never through a link, so no
        // entry reaches past one the input made earlier.
        QString at = folder;
        bool blocked = false;
        // The last part is left to the file or link itself: for "a/b/c" this makes "a" and "a/b".
        // Folders made before a part blocks the entry stay.
        for (qsizetype i = 0; i + 1 < parts->size() && !blocked; ++i) {
            at += QLatin1Char('/') + parts->at(i);
            const QFileInfo info(at);
            if (info.isSymLink() || (info.exists() && !info.isDir()))
                blocked = true;
            else if (!info.exists() && !QDir().mkdir(at))
                blocked = true;
        }
        const QString target = folder + QLatin1Char('/') + path;
        // exists() follows links and is false for one whose target is missing, so isSymLink() is
        // asked too. Without it, opening the file for writing would go through such a link and
        // create its target.
        if (blocked || QFileInfo(target).exists() || QFileInfo(target).isSymLink())
            continue;
        if (link) {
            const QString linkTarget = QString::fromUtf8(entry.data);
            if (linkTargetInside(*parts, linkTarget))
                ::symlink(QFile::encodeName(linkTarget).constData(), QFile::encodeName(target).constData());
            continue;
        }
        QFile file(target);
        if (file.open(QIODevice::WriteOnly))
            file.write(entry.data);
    }
}

std::vector<FileSetEntry> fileSetOfFolder(const QString& folder)
{
    std::vector<FileSetEntry> entries;
    const QDir root(folder);
    // System brings in links whose target is missing. Subdirectories alone does not follow links
    // to folders, so the walk cannot run in a circle.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString relative = root.relativeFilePath(info.filePath());
        // Links are handled first, because opening one would read the file it leads to.
        if (info.isSymLink()) {
            QByteArray target(4096, '\0');
            const ssize_t length = ::readlink(QFile::encodeName(info.filePath()).constData(), target.data(), target.size());
            // readlink() adds no closing NUL, so only its returned length tells where the target
            // ends.
            if (length > 0)
                entries.push_back({QLatin1String(kFileSetLinkPrefix) + relative, target.left(length)});
            continue;
        }
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly))
            entries.push_back({relative, file.readAll()});
    }
    // The order of a folder listing is not fixed; sorting gives the same bytes for the same
    // folder. Links sort under their prefix.
    std::sort(entries.begin(), entries.end(),
              [](const FileSetEntry& a, const FileSetEntry& b) { return a.path < b.path; });
    return entries;
}

} // namespace tavlo::fuzz
