#include "canvas/IdeaSpaceView.h"

namespace canvas {

// Every file comes in as a file until the import choices exist.
QStringList IdeaSpaceView::preprocessPossibleCollectionFiles(const QList<QUrl>& urls, bool, int, const QPointF&)
{
    QStringList paths;
    for (const QUrl& url : urls)
        paths.append(url.toLocalFile());
    return paths;
}

QStringList IdeaSpaceView::preprocessPossibleSniporaNoteFiles(const QStringList& paths, int, const QPointF&)
{
    return paths;
}

} // namespace canvas
