#pragma once

#include "tavlocore/text/TXAttributedString.h"

#include <QCborValue>

#include <optional>

namespace tavlocore::notecodec {

// An attributed string as CBOR: [text, [[length, {attribute: value}], …]],
// with the attribute and paragraph field numbers of the drawing format, so a
// note reads like the text of a figure.
QCborValue encodeAttributedString(const TXAttributedString& string);
// No value for anything that is not such an array.
std::optional<TXAttributedString> decodeAttributedString(const QCborValue& value);

} // namespace tavlocore::notecodec
