#pragma once

#include "tavlocore/project/TXProjectDataFile.h"

#include <QByteArray>
#include <QCborMap>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tavlocore {

// What an idea space depends on: the masters whose changes reach it (the
// master idea space it follows, master stencils its figures are instances
// of) and the principal figures of its synced instances.
struct TXDrawingDependencies {
    QSet<QString> masterAssetUUIDs;
    QSet<QString> principalFigureUUIDs;

    bool isEmpty() const { return masterAssetUUIDs.isEmpty() && principalFigureUUIDs.isEmpty(); }
    bool operator==(const TXDrawingDependencies&) const = default;
};

// A section's default for new idea spaces: a style or a template.
struct TXSectionDefault {
    QString uuid;
    bool isTemplate = false;

    bool operator==(const TXSectionDefault&) const = default;
};

// The organizer's data about masters, in "Masters.cbor": the dependencies
// of every saved idea space (so that a master reaches idea spaces that are
// not loaded without reading them all), when each master last broadcast its
// changes, and the sections' defaults for new idea spaces.
class TXOrganizerMasterData : public TXProjectDataFile {
public:
    static constexpr int kFormatVersion = 1;
    static constexpr int kMinimumReaderVersion = 1;
    // Larger files are refused as damaged.
    static constexpr qsizetype kMaximumFileSize = 64 * 1024 * 1024;

    // Called after every change (the project marks itself edited).
    void setChangeHandler(std::function<void()> handler) { m_changeHandler = std::move(handler); }

    // False after a damaged file was read: the dependencies must be found
    // again from the drawings.
    bool isComplete() const { return m_complete; }
    void replaceDependencies(const QHash<QString, TXDrawingDependencies>& dependencies);
    const QHash<QString, TXDrawingDependencies>& dependencies() const { return m_dependencies; }
    // Empty dependencies remove the idea space.
    void setDependenciesOfDrawing(const QString& assetUUID, const TXDrawingDependencies& dependencies);
    QStringList drawingsDependingOnMaster(const QString& masterAssetUUID) const;
    QStringList drawingsWithInstancesOfPrincipal(const QString& figureUUID) const;
    bool isPrincipalOfSomeInstance(const QString& figureUUID) const;

    QDateTime lastBroadcastOfMaster(const QString& masterAssetUUID) const;
    void setLastBroadcastOfMaster(const QString& masterAssetUUID, const QDateTime& date);

    // The key is the section's UUID.
    std::optional<TXSectionDefault> sectionDefault(const QString& sectionUUID) const;
    // A default with an empty UUID removes the section's.
    void setSectionDefault(const QString& sectionUUID, const TXSectionDefault& value);

    // TXProjectDataFile.
    QString dataFileName() const override { return QStringLiteral("Masters.cbor"); }
    bool isDataFileDirty() const override { return m_dirty; }
    QByteArray encodeDataFile() const override;
    bool decodeDataFile(const QByteArray& data, TXError* error) override;
    void dataFileWasSaved() override { m_dirty = false; }

private:
    void didChange();
    void clear();

    QHash<QString, TXDrawingDependencies> m_dependencies;
    QHash<QString, QDateTime> m_broadcasts;
    QHash<QString, TXSectionDefault> m_sectionDefaults;
    // Keys of the file that this version does not know, written back.
    QCborMap m_unknown;
    bool m_complete = true;
    bool m_dirty = false;
    std::function<void()> m_changeHandler;
};

} // namespace tavlocore
