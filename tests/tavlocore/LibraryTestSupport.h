/*
 * Builds a small project in memory for library and outline tests and records what happens to it.
 * Project makes the context first, since the library is created on it, and then the manager, which
 * joins the library to a storage backed by a hash. Changes reach the tests in three ways: asset
 * ids appended to the context's list, notifications gathered by a log that listens on the
 * context's center, and read and write counts in the storage. Edits meant to be undone as one go
 * through Project::step.
 */
#pragma once

#include "tavlocore/TXModelContext.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXDrawingStorage.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"

#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace librarytest {

// A project as far as the library sees one.
class TestContext : public tavlocore::TXModelContext {
public:
    platform::UndoManager* undoManager() override { return &undo; }
    platform::NotificationCenter* notificationCenter() override { return &center; }
    bool isReadOnly() const override { return readOnly; }
    void modelDidChange(const QString& assetUUID) override { changes.append(assetUUID); }

    platform::UndoManager undo;
    platform::NotificationCenter center;
    bool readOnly = false;
    QStringList changes;
};

class MemoryDrawingStorage : public tavlocore::TXDrawingStorage {
public:
    std::optional<QByteArray> readDrawingData(const QString& assetUUID, tavlocore::TXError* error) override
    {
        // Counted before the failure check, so a refused read counts as well.
        ++reads;
        if (failReads) {
            if (error)
                *error = tavlocore::TXError::make(tavlocore::kTXPackageErrorDomain, 1, QStringLiteral("unreadable"));
            return std::nullopt;
        }
        // An unknown asset gives nullopt and leaves the error alone, whereas failReads gives
        // nullopt with an error filled in.
        if (!stored.contains(assetUUID))
            return std::nullopt;
        return stored.value(assetUUID);
    }
    bool writeDrawingData(const QString& assetUUID, const QByteArray& data, tavlocore::TXError*) override
    {
        ++writes;
        stored.insert(assetUUID, data);
        return true;
    }

    QHash<QString, QByteArray> stored;
    bool failReads = false;
    int reads = 0;
    int writes = 0;
};

// Records notifications of the given names as "name:asset title" lines.
struct NotificationLog {
    struct Entry {
        QString name;
        // A plain pointer that does not keep the asset alive; use it only while something else
        // owns the asset.
        const tavlocore::TXAsset* object = nullptr;
        QVariantMap userInfo;
    };

    // The callbacks write through this log's own address and the destructor uses the center again,
    // so the log must stay where it was built and go before the center does.
    NotificationLog(platform::NotificationCenter& center, const QStringList& names)
        : m_center(center)
    {
        for (const QString& name : names)
            center.addObserver(this, name, nullptr, [this](const platform::Notification& n) {
                entries.push_back(Entry{n.name, n.objectAs<const tavlocore::TXAsset>(), n.userInfo});
            });
    }
    ~NotificationLog() { m_center.removeObserver(this); }

    std::vector<Entry> entries;

private:
    platform::NotificationCenter& m_center;
};

inline tavlocore::TXAssetPointer parentIn(const QVariantMap& userInfo)
{
    // Without the key the variant is invalid, and value() then gives a default-made pointer.
    return userInfo.value(tavlocore::kTXOrganizerItemManagerParentAssetKey).value<tavlocore::TXAssetPointer>();
}

// A new project's library and outline.
struct Project {
    Project()
    {
        context = std::make_shared<TestContext>();
        library = tavlocore::TXAssetLibrary::create(context);
        storage = std::make_shared<MemoryDrawingStorage>();
        manager = tavlocore::TXOrganizerItemManager::create(library, storage);
        manager->prepareOutline();
        // Preparing the outline may report changes; clearing them lets a test count its own from
        // zero.
        context->changes.clear();
    }

    // One undo step. Changes made outside a step were grouped by event;
    // their group closes first, as at the end of an event-loop turn.
    void step(const std::function<void()>& change)
    {
        QCoreApplication::processEvents();
        context->undo.beginUndoGrouping();
        change();
        context->undo.endUndoGrouping();
    }

    QStringList titles(const tavlocore::TXAssetList& assets) const
    {
        QStringList result;
        for (const auto& asset : assets)
            result.append(asset->title());
        return result;
    }

    std::shared_ptr<TestContext> context;
    std::shared_ptr<tavlocore::TXAssetLibrary> library;
    std::shared_ptr<MemoryDrawingStorage> storage;
    std::shared_ptr<tavlocore::TXOrganizerItemManager> manager;
};

} // namespace librarytest
