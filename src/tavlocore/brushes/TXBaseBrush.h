#pragma once

#include "tavlocore/drawing/TXBaseScribble.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <memory>

namespace tavlocore {

// Posted on the default centre, object: the brush, when a setting changed.
inline const QString kTXBrushChanged = QStringLiteral("TXBrushChanged");

// One of the six brushes of the sketching tools ("Pencil", "Ballpoint",
// "FeltTip", "Highlighter", "PaintBrush", "Eraser"): the look of its strokes
// and how pen pressure changes it. There is one brush per name in the
// application; its settings outlast the run through saveAll(), which keeps
// them in "Brushes.plist" in the application-support folder. Settings are
// the user's, not a document's: no undo. Main thread only.
class TXBaseBrush {
public:
    static constexpr double kMinimumSize = 0.5;
    static constexpr double kMaximumSize = 500;

    // The six names, in the order the brush selector shows them.
    static const QStringList& internalNames();
    // The brush of that name with its saved settings; null for another name.
    static std::shared_ptr<TXBaseBrush> loadWithInternalName(const QString& internalName);
    // Writes the settings of every brush.
    static bool saveAll(QString* error = nullptr);

    TXBaseBrush(const TXBaseBrush&) = delete;
    TXBaseBrush& operator=(const TXBaseBrush&) = delete;

    const QString& internalName() const { return m_internalName; }
    // The eraser, or a brush whose pen is turned round to its eraser tip.
    bool isBrushAnEraser() const;
    bool isEraserTipBeingUsed() const { return m_eraserTipIsBeingUsed; }
    void setEraserTipIsBeingUsed(bool used) { m_eraserTipIsBeingUsed = used; }

    const QColor& color() const { return m_color; }
    void setColor(const QColor& color);
    // The widest stroke, kMinimumSize to kMaximumSize points.
    double sizeMax() const { return m_sizeMax; }
    void setSizeMax(double size);
    // 0 to 1.
    float opacity() const { return m_opacity; }
    void setOpacity(float opacity);
    bool isColorPressureSensitive() const { return m_colorPressureSensitive; }
    void setColorPressureSensitive(bool sensitive);
    bool isSizePressureSensitive() const { return m_sizePressureSensitive; }
    void setSizePressureSensitive(bool sensitive);

    // The pen a stroke drawn now takes: the stroke keeps the look it was
    // drawn with, whatever later becomes of the brush.
    TXScribblePen scribblePen() const;
    // The stroke's width and colour (at the brush's opacity) at a pen
    // pressure from 0 to 1, as the pen draws them.
    double sizeBasedOnPressure(double pressure) const;
    QColor colorBasedOnPressure(double pressure) const;

    // Back to the brush's standard settings.
    void reset();

    // For the implementation.
    struct Private {};
    TXBaseBrush(Private, const QString& internalName);

private:
    friend struct TXBrushStore;
    void changed();

    QString m_internalName;
    QColor m_color;
    double m_sizeMax = 1;
    float m_opacity = 1;
    bool m_colorPressureSensitive = false;
    bool m_sizePressureSensitive = false;
    bool m_eraserTipIsBeingUsed = false;
};

} // namespace tavlocore
