#pragma once

#include "tavlocore/project/TXProjectDataFile.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <functional>

namespace tavlocore {

// Stored files of an idea space's pictures: "Library/<UUID>.tavloAsset/…".
inline const QString kTXPreviewImageName = QStringLiteral("Preview.png");
inline const QString kTXThumbnailImageName = QStringLiteral("Thumbnail.png");
// Longest side in pixels; smaller idea spaces are not enlarged.
inline constexpr int kTXPreviewImageSide = 1024;
inline constexpr int kTXThumbnailImageSide = 256;

// The rendered preview and thumbnail of every idea space and whether they
// still show their drawing. The pictures wait in a private folder on disk
// until the project's next save writes them, so memory does not grow with
// the number of idea spaces rendered; which ones are out of date is kept in
// "Previews.plist", so a project opened again knows what to redo.
// Bookkeeping only: changing it registers no undo and does not count as an
// edit. Main thread.
class TXProjectPreviews : public TXProjectDataFile {
public:
    // Whether the package holds the named picture of the asset.
    using StoredImageCheck = std::function<bool(const QString& assetUUID, const QString& imageName)>;
    explicit TXProjectPreviews(StoredImageCheck stored);
    ~TXProjectPreviews() override;
    TXProjectPreviews(const TXProjectPreviews&) = delete;
    TXProjectPreviews& operator=(const TXProjectPreviews&) = delete;

    QString dataFileName() const override { return QStringLiteral("Previews.plist"); }
    bool isDataFileDirty() const override { return m_dirty; }
    QByteArray encodeDataFile() const override;
    bool decodeDataFile(const QByteArray& data, TXError* error) override;
    void dataFileWasSaved() override;

    // Out of date: marked so, or never rendered.
    bool previewNeedsUpdating(const QString& assetUUID) const;
    bool thumbnailNeedsUpdating(const QString& assetUUID) const;
    // Both pictures of the idea space are redone by the next run.
    void setNeedsUpdating(const QString& assetUUID);
    // The drawing changed: its pictures are out of date, and pictures of
    // an earlier state no longer count as current.
    void drawingDidChange(const QString& assetUUID);
    // Grows with every change of the drawing during this session.
    quint64 changeCountOfAsset(const QString& assetUUID) const { return m_changeCounts.value(assetUUID); }

    // Pictures of the drawing as it stood at `changeCount`; an empty preview
    // keeps the stored one (a thumbnail run). They are current only when
    // the drawing has not changed since.
    void setRenderedImages(const QString& assetUUID, const QByteArray& previewPNG, const QByteArray& thumbnailPNG,
                           quint64 changeCount);

    // Files of the pictures the next save writes, by asset UUID; an empty
    // path writes none of that kind.
    struct StagedImages {
        QString previewPath;
        QString thumbnailPath;
    };
    const QHash<QString, StagedImages>& stagedImages() const { return m_staged; }
    bool hasUnsavedImages() const { return !m_staged.isEmpty(); }
    // The staged picture's bytes; empty when the next save writes none.
    QByteArray stagedImage(const QString& assetUUID, const QString& imageName) const;

private:
    bool isStored(const QString& assetUUID, const QString& imageName) const;
    // Writes the bytes into the staging folder; empty on failure.
    QString stageFile(const QString& assetUUID, const QString& imageName, const QByteArray& bytes);
    void removeStagedFiles();

    StoredImageCheck m_stored;
    QSet<QString> m_stalePreviews;
    QSet<QString> m_staleThumbnails;
    QHash<QString, quint64> m_changeCounts;
    QHash<QString, StagedImages> m_staged;
    QString m_stagingFolder;
    bool m_dirty = false;
};

} // namespace tavlocore
