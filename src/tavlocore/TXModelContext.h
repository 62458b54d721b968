#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace platform {
class NotificationCenter;
class UndoManager;
} // namespace platform

namespace tavlocore {

class TXBaseFigure;

// What a model object needs from the project that holds it: the undo manager
// its setters register with, the centre its notifications go to, and a way to
// say it changed (the project marks itself edited and remembers what to save).
// A model object outside any project (a scratch figure, a pasteboard copy)
// has no context: its setters change the value and register nothing.
class TXModelContext {
public:
    virtual ~TXModelContext() = default;

    virtual platform::UndoManager* undoManager() = 0;
    virtual platform::NotificationCenter* notificationCenter() = 0;
    virtual bool isReadOnly() const = 0;

    // `assetUUID` names the asset whose stored data changed (a drawing's asset
    // for a figure change); an empty UUID means project-level data.
    virtual void modelDidChange(const QString& assetUUID) = 0;

    // A figure anywhere in the project (synced instances find their
    // principal through it); none without a project.
    virtual std::shared_ptr<TXBaseFigure> findFigureWithUUID(const QString& uuid)
    {
        Q_UNUSED(uuid);
        return nullptr;
    }

    // How many figures of the project show the asset; none when the context
    // cannot count figures, and the asset's parents count instead.
    virtual std::optional<QHash<QString, int>> figureUseCountsOfAssetUUIDs(const QSet<QString>& uuids)
    {
        Q_UNUSED(uuids);
        return std::nullopt;
    }
    // The asset is leaving the project: so do the figures that show it.
    virtual void removeFiguresShowingAssetUUID(const QString& uuid) { Q_UNUSED(uuid); }
};

} // namespace tavlocore
