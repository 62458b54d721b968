#pragma once

#include <QHash>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

#include <QFileSystemWatcher>

namespace tavlocore {

class TXAssetFigure;
class TXBaseDrawing;

// Watches the outside text files that figures keep in step with (sync files
// and backing files) and hands each change to the figures of that file.
// Figures are held weakly; a file is watched again after it was replaced.
// Main thread only.
class TXSyncFileWatcher {
public:
    static TXSyncFileWatcher& shared();

    void watchFigure(const std::shared_ptr<TXAssetFigure>& figure);
    // Every figure of the drawing, contained ones too; files changed since
    // their last sync are taken in at once.
    void watchFiguresOfDrawing(const TXBaseDrawing& drawing);
    bool isWatchingPath(const QString& path) const;

    // A changed path as the system reports it (tests call it directly).
    void fileChanged(const QString& path);

private:
    TXSyncFileWatcher();
    ~TXSyncFileWatcher();
    void addPath(const QString& path);

    // Goes with the application, which may end before this does.
    QPointer<QFileSystemWatcher> m_watcher;
    QHash<QString, std::vector<std::weak_ptr<TXAssetFigure>>> m_figures;
};

} // namespace tavlocore
