// The collection's link to the outside file it was made from. Keeping the
// two in step is the syncing's part; this keeps the link and the state of
// the file at the last sync.
#include "tavlocore/collections/TXCollectionFigure.h"

namespace tavlocore {

void TXCollectionFigure::setSyncFile(const QUrl& url)
{
    if (!canChange())
        return;
    if (url.isEmpty()) {
        if (m_syncFileLink.isEmpty())
            return;
        m_syncFileLink.disconnect();
        didChange();
        return;
    }
    if (m_syncFileLink.connectToURL(url))
        didChange();
}

void TXCollectionFigure::setSyncFileDirection(int direction)
{
    const int bounded = qBound(0, direction, 2);
    if (bounded == m_syncFileLink.direction || !canChange())
        return;
    registerUndoCall(&TXCollectionFigure::setSyncFileDirection, m_syncFileLink.direction);
    m_syncFileLink.direction = bounded;
    didChange();
}

void TXCollectionFigure::syncFileUpdateHashAndDate()
{
    if (!m_syncFileLink.isEmpty())
        m_syncFileLink.updateHashAndDate();
}

} // namespace tavlocore
