#pragma once

#include "tavlocore/TXError.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/library/TXAssetRecord.h"
#include "tavlocore/package/TXProjectPackage.h"

#include <QByteArray>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

namespace canvas {

// An asset the archived figures show, with its file's bytes when it has an
// embedded file that fit under the size limit.
using FigureArchiveAsset = tavlocore::TXProjectPackageAsset;

// What travels under the figure archive type: a project package of the
// copied figures (loose, with their styles, text and meta data, UUIDs as
// copied), the assets they show, the jumps they make, the tags they carry
// and the project's resources, data keys, reference types and master styles
// they use; and a copied scribble area.
struct FigureArchive {
    QString sourceProjectUUID;
    QString sourceProjectLocation;
    // The master stencil the figures come from, when they come from one.
    QString originatingMasterAssetUUID;
    // Top-level figures, back to front.
    tavlocore::TXFigureList figures;
    std::vector<FigureArchiveAsset> assets;
    QMap<QString, tavlocore::TXBaseJumpTarget> jumpTargets;
    std::vector<tavlocore::TXProjectPackageTag> tags;
    std::vector<tavlocore::TXProjectPackageMeta> meta;
    // PNG of the scribble selection; empty when none.
    QByteArray scribbleImagePNG;
    QRectF scribbleRect;

    const FigureArchiveAsset* assetWithUUID(const QString& uuid) const;
    // The package the archive carries, and the archive of a package's figures.
    tavlocore::TXProjectPackageContents packageContents() const;
    void takePackageContents(tavlocore::TXProjectPackageContents contents);
};

// Bounds a decode checks before it builds anything.
struct FigureArchiveLimits {
    qsizetype maximumArchiveSize = qsizetype(1) << 30;
    // Figures at every depth.
    int maximumFigureCount = 100000;
    int maximumAssetCount = 10000;
    qsizetype maximumAssetFileSize = qsizetype(256) << 20;
    qsizetype maximumTotalFileSize = qsizetype(768) << 20;
    qsizetype maximumStringLength = 4096;
    qsizetype maximumScribbleImageSize = qsizetype(64) << 20;
};

// Error codes of the figure archive, in kFigureArchiveErrorDomain.
inline const QString kFigureArchiveErrorDomain = QStringLiteral("com.quenfar.tavlo.figure-archive");
enum FigureArchiveError : int {
    kFigureArchiveErrorDamaged = 1,
    kFigureArchiveErrorNotAnArchive = 2,
    kFigureArchiveErrorNewerVersion = 3,
    kFigureArchiveErrorTooLarge = 4,
    kFigureArchiveErrorCannotPaste = 5,
};

// The archive as bytes: tag 55799, a map {"format", "version",
// "readerVersion", "scribble" (PNG), "scribbleRect" ([x, y, w, h])} that
// also holds the fields of a project package ("project", "location",
// "figures", "assets", "jumps", "tags", "meta"; docs/FORMAT.md), read by the
// package's own bounded reader; archives written before the links were
// added have none.
// Decoding reads only these keys and kinds, checks every bound first, and
// gives an error and no archive for anything else.
class FigureArchiveCodec {
public:
    static constexpr int kFormatVersion = 1;
    static constexpr int kMinimumReaderVersion = 1;
    // The envelope is flat; anything deeper is not ours.
    static constexpr int kMaximumEnvelopeNesting = 4;

    static QByteArray encode(const FigureArchive& archive);
    // The same bounds for the package the archive carries.
    static tavlocore::TXProjectPackageLimits packageLimits(const FigureArchiveLimits& limits);
    static std::optional<FigureArchive> decode(const QByteArray& data, tavlocore::TXError* error,
                                               const FigureArchiveLimits& limits = {});
};

} // namespace canvas
