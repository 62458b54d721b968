#pragma once

#include "tavlocore/TXError.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

namespace tavlocore {

class TXPackageStore;

// The changes of one save. Nothing reaches the disk before commit(); a
// failed commit leaves the package as it was and keeps the changes here, so
// the caller can try again. The store must outlive the transaction.
class TXPackageTransaction {
public:
    explicit TXPackageTransaction(TXPackageStore& store);
    ~TXPackageTransaction();
    TXPackageTransaction(const TXPackageTransaction&) = delete;
    TXPackageTransaction& operator=(const TXPackageTransaction&) = delete;

    // The last change of a name wins. Invalid names are refused at once.
    bool writeFile(const QString& logicalName, const QByteArray& bytes, TXError* error = nullptr);
    // The file is read at commit (streamed when the package is not encrypted).
    bool writeFileFromPath(const QString& logicalName, const QString& sourcePath, TXError* error = nullptr);
    bool removeFile(const QString& logicalName, TXError* error = nullptr);

    bool writePlainFile(const QString& name, const QByteArray& bytes, TXError* error = nullptr);
    bool removePlainFile(const QString& name, TXError* error = nullptr);

    // Moves every "Library/…" file into or out of the "Name.tavloLibrary"
    // folder beside the package.
    void setExternalLibrary(bool external);

    // Re-encrypts every file under a key from the new password; an empty
    // password removes the protection.
    void setPassword(const QString& password);

    // --- re-sealing progress ---
    // Told on the committing thread after each file is read for sealing
    // again and after each file is written: steps done and steps in all.
    using ProgressHandler = std::function<void(qint64 completed, qint64 total)>;
    void setProgressHandler(ProgressHandler handler) { m_progress = std::move(handler); }
    // --- end of re-sealing progress ---

    bool hasChanges() const;
    bool commit(TXError* error = nullptr);

private:
    friend class TXPackageStore;

    struct FileChange {
        enum class Kind { Bytes, Path, Remove } kind = Kind::Bytes;
        QByteArray bytes;
        QString sourcePath;
    };
    struct PlainChange {
        bool remove = false;
        QByteArray bytes;
    };

    void clear();

    TXPackageStore& m_store;
    QMap<QString, FileChange> m_files;
    QMap<QString, PlainChange> m_plainFiles;
    std::optional<bool> m_externalLibrary;
    std::optional<QString> m_password;
    ProgressHandler m_progress;
};

} // namespace tavlocore
