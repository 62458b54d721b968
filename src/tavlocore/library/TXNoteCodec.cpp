#include "tavlocore/library/TXNoteCodec.h"

#include "tavlocore/drawing/TXDrawingCodec.h"

#include <QCborArray>

namespace tavlocore::notecodec {

QCborValue encodeAttributedString(const TXAttributedString& string)
{
    return QCborValue::fromCbor(TXDrawingCodec::encodeAttributedString(string));
}

std::optional<TXAttributedString> decodeAttributedString(const QCborValue& value)
{
    // A note is refused whole when its shape is damaged: runs that are not
    // [length, attributes] pairs, or lengths that do not fit the text.
    if (!value.isArray())
        return std::nullopt;
    const QCborArray array = value.toArray();
    if (array.size() != 2 || !array.at(0).isString() || !array.at(1).isArray())
        return std::nullopt;
    const qint64 textLength = array.at(0).toString().size();
    qint64 covered = 0;
    for (const QCborValue& item : array.at(1).toArray()) {
        const QCborArray pair = item.toArray();
        if (!item.isArray() || pair.size() != 2 || !pair.at(0).isInteger() || !pair.at(1).isMap())
            return std::nullopt;
        const qint64 length = pair.at(0).toInteger();
        if (length <= 0 || length > textLength - covered)
            return std::nullopt;
        covered += length;
    }
    return TXDrawingCodec::decodeAttributedString(value.toCbor());
}

} // namespace tavlocore::notecodec
