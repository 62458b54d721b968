#pragma once

#include "tavlocore/view/TXBaseTool.h"

#include <QString>

namespace canvas {

// The sketching tool. It carries the brush it draws with, named by the
// window's template brushes ("Pencil" … "Eraser"); an empty name is no
// brush. Drawing strokes is not built yet.
class BrushTool : public tavlocore::TXBaseTool {
    Q_OBJECT
public:
    QString brush() const { return m_brush; }
    void setBrush(const QString& brushName) { m_brush = brushName; }
    bool isEraser() const { return m_brush == QLatin1String("Eraser"); }

private:
    QString m_brush;
};

} // namespace canvas
