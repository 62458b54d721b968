#pragma once

#include <QColor>
#include <QString>
#include <QVariantList>

#include <memory>
#include <vector>

class QObject;

namespace tavlocore {
class TXBaseBrush;
class TXBaseScribble;
} // namespace tavlocore

namespace inspector {

class InspectorModuleController;

namespace scribble {

// The brush selector's segment of the eraser; 0 to 4 are the brushes.
inline constexpr int kEraserSegment = 5;
// The project window takes the selected segment of a control with this tag
// as the brush number.
inline constexpr int kBrushSelectorTag = 666;
// The sliders' ranges; typed values are held to them too.
inline constexpr int kMinimumBrushSize = 1;
inline constexpr int kMaximumBrushSize = 100;
inline constexpr int kMinimumOpacityPercent = 0;
inline constexpr int kMaximumOpacityPercent = 100;

// The segment showing the brush: the index of its name among the six; -1
// for a name outside them.
int segmentOfBrush(const tavlocore::TXBaseBrush& brush);

// The scribbles among the inspected objects, in order, and the brushes they
// draw with (each once).
std::vector<std::shared_ptr<tavlocore::TXBaseScribble>> scribblesOf(const QVariantList& objects);
std::vector<std::shared_ptr<tavlocore::TXBaseBrush>> brushesOf(const QVariantList& objects);
// The brush of the first object; null when it is no scribble or has none.
std::shared_ptr<tavlocore::TXBaseBrush> firstBrushOf(const QVariantList& objects);

// The tool of the sender's selected segment on the module's window: the
// eraser for segment 5, else the brush of that number.
void activateToolOfSelector(InspectorModuleController* module, QObject* sender);

// The texts the size and opacity fields show.
QString sizeText(double sizeMax);
QString opacityText(double percent);
// A field's number: its text without a percent sign; none when no number.
bool numberOfText(const QString& text, double* number);

} // namespace scribble
} // namespace inspector

class QWidget;

namespace controls {
class SegmentedControl;
}

namespace inspector::scribble {

// The colour a well or a swatch picker was given; invalid for another
// sender, and for the clear colour, which no brush can draw with.
QColor colorOfSender(const QObject* sender);

// The six segments, tagged 0 to 5 by their index, the control tagged 666.
controls::SegmentedControl* makeBrushSelector(QWidget* parent);

} // namespace inspector::scribble
