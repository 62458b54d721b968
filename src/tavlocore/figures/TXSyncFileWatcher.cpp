#include "tavlocore/figures/TXSyncFileWatcher.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXAssetFigure.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <deque>

namespace tavlocore {

TXSyncFileWatcher& TXSyncFileWatcher::shared()
{
    static TXSyncFileWatcher watcher;
    return watcher;
}

TXSyncFileWatcher::TXSyncFileWatcher()
    : m_watcher(new QFileSystemWatcher(QCoreApplication::instance()))
{
    QObject::connect(m_watcher, &QFileSystemWatcher::fileChanged, m_watcher,
                     [this](const QString& path) { fileChanged(path); });
    // An RTFD folder changes as a folder.
    QObject::connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_watcher,
                     [this](const QString& path) { fileChanged(path); });
}

TXSyncFileWatcher::~TXSyncFileWatcher() = default;

void TXSyncFileWatcher::addPath(const QString& path)
{
    if (m_watcher && QFileInfo::exists(path) && !m_watcher->files().contains(path) && !m_watcher->directories().contains(path))
        m_watcher->addPath(path);
}

void TXSyncFileWatcher::watchFigure(const std::shared_ptr<TXAssetFigure>& figure)
{
    if (!figure)
        return;
    for (const QString& path : figure->watchedTextFilePaths()) {
        auto& figures = m_figures[path];
        const bool known = std::any_of(figures.begin(), figures.end(),
                                       [&](const std::weak_ptr<TXAssetFigure>& weak) { return weak.lock() == figure; });
        if (!known)
            figures.push_back(figure);
        addPath(path);
    }
}

void TXSyncFileWatcher::watchFiguresOfDrawing(const TXBaseDrawing& drawing)
{
    // Called for every loaded drawing, of any size: a walk that copies no
    // list of all figures and passes at once over those that name no file.
    // Layers' lists are walked where they are; children come as copies,
    // kept while the walk runs (a deque does not move what it holds).
    std::vector<const TXFigureList*> pending;
    for (const auto& layer : drawing.layers())
        pending.push_back(&layer->figures());
    std::deque<TXFigureList> children;
    std::vector<std::shared_ptr<TXAssetFigure>> naming;
    while (!pending.empty()) {
        const TXFigureList& figures = *pending.back();
        pending.pop_back();
        for (const auto& figure : figures) {
            if (!figure)
                continue;
            if (TXFigureList held = figure->childFigures(); !held.empty()) {
                children.push_back(std::move(held));
                pending.push_back(&children.back());
            }
            const TXFigureKind kind = figure->kind();
            if (kind != TXFigureKind::Asset && kind != TXFigureKind::Text && kind != TXFigureKind::Image)
                continue;
            const auto& shown = static_cast<const TXAssetFigure&>(*figure);
            if (!shown.syncFileBookmark().isEmpty() || !shown.syncFileLastKnownPath().isEmpty()
                || (shown.isDisplayingAsTextFigure() && !shown.assetUUID().isEmpty()))
                naming.push_back(std::static_pointer_cast<TXAssetFigure>(figure));
        }
    }
    // Only after the walk: what comes in may change the lists walked.
    for (const auto& asset : naming) {
        const QStringList paths = asset->watchedTextFilePaths();
        if (paths.isEmpty())
            continue;
        watchFigure(asset);
        // What changed while the idea space was not loaded comes in now.
        for (const QString& path : paths)
            asset->watchedTextFileDidChange(path);
    }
}

bool TXSyncFileWatcher::isWatchingPath(const QString& path) const
{
    return m_watcher && (m_watcher->files().contains(path) || m_watcher->directories().contains(path));
}

void TXSyncFileWatcher::fileChanged(const QString& path)
{
    // An editor that saves by renaming leaves the watch on the old file.
    addPath(path);
    auto found = m_figures.find(path);
    if (found == m_figures.end())
        return;
    std::vector<std::shared_ptr<TXAssetFigure>> live;
    auto& figures = found.value();
    figures.erase(std::remove_if(figures.begin(), figures.end(),
                                 [&](const std::weak_ptr<TXAssetFigure>& weak) {
                                     auto figure = weak.lock();
                                     if (!figure || !figure->watchedTextFilePaths().contains(path))
                                         return true;
                                     live.push_back(std::move(figure));
                                     return false;
                                 }),
                  figures.end());
    if (figures.empty()) {
        m_figures.erase(found);
        if (m_watcher)
            m_watcher->removePath(path);
    }
    for (const auto& figure : live)
        figure->watchedTextFileDidChange(path);
}

} // namespace tavlocore
