/*
 * Finds a free name for a file about to be exported, checking both the names given out before and
 * the files on disk. A name that can't be used is refused rather than repaired, and the empty
 * answer tells the caller to leave the file out.
 */
#include "tavlocore/export/TXExportAssetNames.h"

#include "hvcore/PathHelpers.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace tavlocore {

namespace {

// Ends the search with an empty answer when this many names are in use.
constexpr int kMaximumNameTries = 10'000;

bool isSinglePathComponent(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // The backslash is refused on each platform, as it separates folders on Windows.
    return std::none_of(name.begin(), name.end(), [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f;
    });
}

} // namespace

QString uniqueAssetFileNameInFolder(const QString& name, const QString& folder, QSet<QString>& taken)
{
    if (!isSinglePathComponent(name))
        return {};
    const QString extension = hvcore::pathExtension(name);
    const QString base = hvcore::stringByDeletingPathExtension(name);
    const QDir directory(folder);
    for (int number = 1; number <= kMaximumNameTries; ++number) {
        // The name itself is tried first; number 2 then turns “a.png” into “a 2.png” and “README”
        // into “README 2”.
        QString candidate = name;
        if (number > 1) {
            candidate = QStringLiteral("%1 %2").arg(base).arg(number);
            if (!extension.isEmpty())
                candidate = hvcore::stringByAppendingPathExtension(candidate, extension);
        }
        if (taken.contains(candidate) || (!folder.isEmpty() && QFileInfo::exists(directory.filePath(candidate))))
            continue;
        taken.insert(candidate);
        return candidate;
    }
    return {};
}

} // namespace tavlocore
