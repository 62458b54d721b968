#pragma once

#include <QByteArray>

namespace tavlocore {

// Walks one CBOR item without building it and answers whether it is well
// formed and its arrays and maps nest no deeper than `maximumDepth`, so
// outside data nested deeper than a format allows is refused before it is
// decoded.
bool cborNestingWithin(const QByteArray& data, int maximumDepth);

} // namespace tavlocore
