#pragma once

#include "tavlocore/text/TXAttributedString.h"

#include "tavlocore/TXError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavlocore {

class TXBaseDrawing;
class TXBaseFigure;
class TXDrawingChunkCache;
struct TXChunkedDrawingData;
struct TXFigureMeta;

// Error codes of the drawing codec, in kTXPackageErrorDomain.
enum TXDrawingCodecError : int {
    kTXDrawingCodecErrorDamaged = 1,
    kTXDrawingCodecErrorNotADrawing = 2,
    kTXDrawingCodecErrorNewerVersion = 3,
};

// Something a decode kept or changed that the caller may want to report.
struct TXDrawingCodecWarning {
    enum Kind {
        kUnknownFigureKind, // kept as a TXUnknownFigure
        kDuplicateUUID,     // the later figure got a new UUID
        kUnknownLayoutKind, // the collection keeps its items where they are
    };
    Kind kind;
    QString figureUUID;
    QString message;
};

// Drawings to bytes and back, in the versioned CBOR format of
// docs/FORMAT.md. Decoding never trusts the data: a damaged,
// truncated or hostile blob gives an error and no drawing.
class TXDrawingCodec {
public:
    // What this version writes, and the oldest reader that can read it.
    static constexpr int kFormatVersion = 2;
    static constexpr int kMinimumReaderVersion = 1;
    // What a drawing whose lists lie in chunk files asks of its reader.
    static constexpr int kChunkedReaderVersion = 2;
    // Figures inside figures (groups, collections) deeper than this are refused.
    static constexpr int kMaximumNesting = 64;

    static QByteArray encodeDrawing(const TXBaseDrawing& drawing);
    // One figure record as a drawing holds it (contained figures too), and
    // a meta map; what masters and principals compare their figures by.
    static QByteArray encodeFigure(const TXBaseFigure& figure);
    static QByteArray encodeFigureMeta(const TXFigureMeta& meta);
    // An attributed string on its own, in the form figures store their text
    // (notes of organizer items use it too). No string for damaged data.
    static QByteArray encodeAttributedString(const TXAttributedString& string);
    static std::optional<TXAttributedString> decodeAttributedString(const QByteArray& data);
    // The drawing has no context yet; the caller places it in its project.
    // `data` is one whole document: as encodeDrawing writes it, or as
    // bundleChunkedDrawing makes one of a head and its chunks.
    static std::shared_ptr<TXBaseDrawing> decodeDrawing(const QByteArray& data, TXError* error,
                                                        std::vector<TXDrawingCodecWarning>* warnings = nullptr);

    // Stored form: a head document and chunk files for long lists. Only the
    // chunks whose figures changed since `cache` last saw them are encoded;
    // the cache takes the result once the caller says it was stored.
    static TXChunkedDrawingData encodeChunkedDrawing(const TXBaseDrawing& drawing, TXDrawingChunkCache& cache);
    // A chunk's bytes by name; no value (and the error, if any) when missing.
    using ChunkReader = std::function<std::optional<QByteArray>(const QString& name, TXError* error)>;
    // A head (or a whole one-document drawing) and the chunks it refers to;
    // a missing or damaged chunk makes the drawing damaged. With a cache,
    // the cache learns what the stored chunks hold.
    static std::shared_ptr<TXBaseDrawing> decodeChunkedDrawing(const QByteArray& head, const ChunkReader& readChunk,
                                                               TXError* error,
                                                               std::vector<TXDrawingCodecWarning>* warnings = nullptr,
                                                               TXDrawingChunkCache* cache = nullptr);
    // Every chunk a head refers to, directly or through other chunks; none
    // for a whole document or what is no head.
    static QStringList chunkNamesOfHead(const QByteArray& head);
    // One whole document of a head and its chunks, for readers of whole documents.
    static std::optional<QByteArray> bundleChunkedDrawing(const QByteArray& head, const ChunkReader& readChunk,
                                                          TXError* error);
};

} // namespace tavlocore
