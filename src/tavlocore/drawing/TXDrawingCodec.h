#pragma once

#include "tavlocore/text/TXAttributedString.h"

#include "tavlocore/TXError.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace tavlocore {

class TXBaseDrawing;
class TXBaseFigure;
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
    static constexpr int kFormatVersion = 1;
    static constexpr int kMinimumReaderVersion = 1;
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
    static std::shared_ptr<TXBaseDrawing> decodeDrawing(const QByteArray& data, TXError* error,
                                                        std::vector<TXDrawingCodecWarning>* warnings = nullptr);
};

} // namespace tavlocore
