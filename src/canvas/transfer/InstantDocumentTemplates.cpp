/*
 * Builds the template list of one folder in two passes. The first gathers paths by file type and
 * link target and sorts them; the second asks the desktop about each path's MIME types until the
 * list is full. Answers are kept per set of types for a single call, so a later call sees newly
 * installed applications.
 */
#include "canvas/transfer/InstantDocumentTemplates.h"

#include "hvcore/HVComparePathsByName.h"
#include "hvcore/PathHelpers.h"
#include "platform/OpenWithApplications.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QUrl>

#include <algorithm>

namespace canvas {

namespace {

bool isTemplateCandidate(const QFileInfo& entry, const QString& canonicalFolder)
{
    // Tested before isFile(), which follows links and would accept one that leads outside the
    // folder.
    if (!entry.isSymLink())
        return entry.isFile();
    const QString target = entry.canonicalFilePath();
    if (target.isEmpty() || !hvcore::isPathInsideFolder(target, canonicalFolder))
        return false;
    const QFileInfo resolved(target);
    return resolved.isFile() && !resolved.isSymLink();
}

} // namespace

QStringList instantDocumentTemplatesInFolder(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonicalFolder.isEmpty() || !QFileInfo(canonicalFolder).isDir())
        return {};
    // Names are cheap to read; whether an application opens a file is not,
    // so only as many as are shown are asked, in display order.
    QStringList candidates;
    QDirIterator entries(folder, QDir::Files | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        if (isTemplateCandidate(entry, canonicalFolder))
            candidates.append(entry.absoluteFilePath());
    }
    // Sorting has to come before the limit, since the directory order is unspecified and the limit
    // keeps the first names.
    std::sort(candidates.begin(), candidates.end(), hvcore::HVComparePathsByName);
    QStringList templates;
    QHash<QString, bool> opened;
    for (const QString& path : std::as_const(candidates)) {
        // Counts accepted templates, not candidates: if 200 of the first 1200 open in nothing, the
        // other 1000 still fill the list.
        if (templates.size() >= kMaximumInstantDocumentTemplateCount)
            break;
        const QStringList types = platform::mimeTypesOfFiles({QUrl::fromLocalFile(path)});
        const QString key = types.join(QLatin1Char(';'));
        auto known = opened.constFind(key);
        if (known == opened.constEnd())
            known = opened.insert(key, !platform::applicationsForMimeTypes(types).isEmpty());
        // Read before the next insert, which could invalidate the iterator.
        if (known.value())
            templates.append(path);
    }
    return templates;
}

} // namespace canvas
