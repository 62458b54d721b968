#include "tavlocore/drawing/TXSyncDigest.h"

#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXBaseFigure.h"

#include "hvcore/Digest.h"

namespace tavlocore {

QString masterFigureDigest(const TXBaseFigure& masterFigure)
{
    return hvcore::sha256AsURLSafeBase64(TXDrawingCodec::encodeFigure(masterFigure));
}

QString principalContentDigest(const TXBaseFigure& principal)
{
    return hvcore::sha256AsURLSafeBase64(TXDrawingCodec::encodeAttributedString(principal.activeText())
                                         + TXDrawingCodec::encodeFigureMeta(principal.meta()));
}

} // namespace tavlocore
