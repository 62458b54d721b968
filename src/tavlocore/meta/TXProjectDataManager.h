#pragma once

#include "tavlocore/TXError.h"
#include "tavlocore/project/TXProjectDataFile.h"

#include <QByteArray>
#include <QCborMap>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class NotificationCenter;
}

namespace tavlocore {

class TXProject;

// What the project's managers (milestones, resources, custom data keys,
// reference types, custom variables) share: their file in the package, with
// a versioned header and the entries a newer version added kept as they
// were; undo on the project's undo manager; the project marked edited and
// the manager's notification posted after every change. A file written by a
// newer version that this one cannot read is kept byte for byte and the
// manager refuses changes, so a save does not lose it. Main thread.
class TXProjectDataManager : public TXProjectDataFile,
                             public std::enable_shared_from_this<TXProjectDataManager> {
public:
    // The reader refuses larger files as damaged.
    static constexpr qsizetype kMaximumFileSize = 16 * 1024 * 1024;

    explicit TXProjectDataManager(std::weak_ptr<TXProject> project);

    // TXProjectDataFile.
    bool isDataFileDirty() const override { return m_dirty; }
    QByteArray encodeDataFile() const override;
    bool decodeDataFile(const QByteArray& data, TXError* error) override;
    void dataFileWasSaved() override { m_dirty = false; }

    // The project writes the file with its next save; the manager keeps no
    // file of its own to write now.
    bool saveOnSuccessClearEdits(bool clearEdits) { Q_UNUSED(clearEdits); return canChange(); }

    // False in a read-only or closed project and while a newer version's
    // file is kept.
    bool canChange() const;

protected:
    struct FileFormat {
        const char* name;    // the header's "format"
        const char* bodyKey; // the header key holding the contents
        int version;         // written as "version"
        int readerVersion;   // the oldest reader that can read what is written
    };
    virtual FileFormat fileFormat() const = 0;
    // The known contents; the unknown entries read with them are added.
    virtual QCborMap encodeContents() const = 0;
    // The body keys encodeContents writes; the others are kept as read.
    virtual std::vector<const char*> contentKeys() const = 0;
    // Replaces the contents with what the body holds; false when it is
    // damaged (the contents are then reset).
    virtual bool decodeContents(const QCborMap& body) = 0;
    virtual void resetContents() = 0;
    // "The milestones of the project are damaged and were left out."
    virtual QString damagedDescription() const = 0;
    // Posted after each change, undo and redo included; object: the manager.
    // Empty: nothing is posted.
    virtual QString changeNotificationName() const = 0;
    // The default centre instead of the project's.
    virtual bool postsOnDefaultCenter() const { return false; }

    std::shared_ptr<TXProject> project() const { return m_project.lock(); }
    // The undo step runs `undo` while the manager lives.
    template <typename Manager>
    void registerUndo(std::function<void(Manager&)> undo)
    {
        std::weak_ptr<TXProjectDataManager> weak = weak_from_this();
        registerUndoClosure([weak, undo = std::move(undo)]() {
            if (const auto manager = weak.lock())
                undo(static_cast<Manager&>(*manager));
        });
    }
    // After every change: dirty, the project edited, the notification.
    void contentsDidChange();
    // Derived data that changed: written with the next save, but the project
    // does not count as edited for it.
    void markDirty() { m_dirty = true; }

private:
    void registerUndoClosure(std::function<void()> undo);
    platform::NotificationCenter* notificationCentre() const;

    std::weak_ptr<TXProject> m_project;
    bool m_dirty = false;
    QCborMap m_unknownHeaderEntries;
    QCborMap m_unknownBodyEntries;
    QByteArray m_newerFile;
};

} // namespace tavlocore
