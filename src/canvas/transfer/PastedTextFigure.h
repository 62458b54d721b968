#pragma once

#include <QString>

#include <memory>

namespace tavlocore {
class TXTextFigure;
} // namespace tavlocore

namespace canvas {

// A new text figure of outside text that neither a file nor a picture came
// with, sized so its whole text shows.
std::shared_ptr<tavlocore::TXTextFigure> textFigureWithText(const QString& text);

} // namespace canvas
