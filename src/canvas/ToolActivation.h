#pragma once

#include <QHash>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace tavlocore {
class TXBaseTool;
} // namespace tavlocore

namespace canvas {

class BrushTool;
class CreationTool;
class SelectTool;
class TextTool;

// The canvas tools of one pane: each made on first use and kept under its
// key for the life of the owner. A project window keeps one per pane, so
// every pane has its own instance of every tool, and a tool keeps its state
// between uses. Which tool is active, and its variant, is the window's.
class ToolActivation {
public:
    // Segments of the toolbar's drawing-tools control.
    enum Segment { kSelectSegment = 0, kTextSegment = 1, kLineSegment = 2, kFigureSegment = 3, kBrushSegment = 4 };
    static constexpr int kSelectModeCount = 3;
    static constexpr int kLineKindCount = 3;
    static constexpr int kBrushCount = 5;

    ToolActivation() = default;
    ToolActivation(const ToolActivation&) = delete;
    ToolActivation& operator=(const ToolActivation&) = delete;

    // The tool under its key, made when missing. The selection tool is given
    // the mode each time (0 everything, 1 only figures, 2 only scribbles).
    std::shared_ptr<SelectTool> selectionTool(qint64 mode);
    std::shared_ptr<TextTool> textTool();
    // 0 plain, 1 directional, 2 bidirectional.
    std::shared_ptr<CreationTool> lineTool(qint64 lineKind);
    // The shape of the figure menu's item at the index; an index without an
    // item draws the default shape.
    std::shared_ptr<CreationTool> figureTool(qint64 menuIndex);
    // 0 "Pencil" … 4 "PaintBrush"; other numbers give a tool without brush.
    std::shared_ptr<BrushTool> brushTool(qint64 brushNumber);
    std::shared_ptr<BrushTool> eraserTool();

    std::shared_ptr<tavlocore::TXBaseTool> cachedToolForKey(const QString& key) const { return m_tools.value(key); }
    int count() const { return int(m_tools.size()); }

    static QString selectionToolKey(qint64 mode);
    static QString lineToolKey(qint64 lineKind);
    static QString figureToolKey(qint64 menuIndex);
    static QString brushToolKey(qint64 brushNumber);

    static std::shared_ptr<SelectTool> makeSelectionTool();
    static std::shared_ptr<TextTool> makeTextTool();
    static std::shared_ptr<CreationTool> makeLineTool(qint64 lineKind);
    // A name without a shape falls back to the default shape.
    static std::shared_ptr<CreationTool> makeFigureToolWithShape(const QString& shapeName);
    static std::shared_ptr<BrushTool> makeBrushTool(qint64 brushNumber);
    static std::shared_ptr<BrushTool> makeEraserTool();

    // The figure menu's shapes from "Shapes" (an array, or one string of
    // names separated by ","), internal names, in order. Names without a
    // shape are skipped; with none left, the built-in list.
    static QStringList shapeNames();
    static QString brushNameForNumber(qint64 brushNumber);

    // Sketching keeps a full-size image of the idea space and a working copy.
    static quint32 memoryInMBRequiredForSize(const QSizeF& size);
    // "#,##0 MB" up to 999 MB, else "#,##0.### GB" of thousands.
    static QString formattedMemorySize(quint32 megabytes);
    // The check before sketching: refuses above the installed memory, warns
    // above half of it (unless the warning was suppressed). Answers whether
    // the brush may go on.
    static bool passesMemoryCheck(quint32 installedMegabytes, quint32 requiredMegabytes);

private:
    std::shared_ptr<tavlocore::TXBaseTool> cachedTool(const QString& key,
                                                      const std::function<std::shared_ptr<tavlocore::TXBaseTool>()>& make);

    QHash<QString, std::shared_ptr<tavlocore::TXBaseTool>> m_tools;
};

} // namespace canvas
