#pragma once

#include <QString>

namespace tavlocore {

class TXBaseFigure;
class TXCollectionFigure;

// What an instance last took from its source, as a digest: an instance whose
// source digests the same has nothing new to take.
// The whole figure, for instances of master figures.
QString masterFigureDigest(const TXBaseFigure& masterFigure);
// The text and meta data, what synced instances take from their principal.
QString principalContentDigest(const TXBaseFigure& principal);
// The items of a source collection and its title's text, what its synced
// copies take.
QString syncedCopySourceDigest(const TXCollectionFigure& source);

} // namespace tavlocore
