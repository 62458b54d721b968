#pragma once

#include <QHash>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace tavlocore {
class TXBaseTool;
} // namespace tavlocore

namespace canvas {

class BrushTool;
class CanvasHost;
class CreationTool;
class IdeaSpaceView;
class SelectTool;
class TextTool;

// The canvas tools of one pane: made on first use, cached by key for the
// life of the owner (the project window keeps one per pane), and handed to
// the pane's canvas. A tag given to an activation is the menu item's (for
// the brush also the brush selector's segment); none keeps the last chosen
// variant.
class ToolActivation {
public:
    // Toolbar segments of the drawing-tools control.
    enum Segment { kSelectSegment = 0, kTextSegment = 1, kLineSegment = 2, kFigureSegment = 3, kBrushSegment = 4 };
    static constexpr int kLineKindCount = 3;
    static constexpr int kBrushCount = 5;

    ToolActivation(IdeaSpaceView* view = nullptr, CanvasHost* host = nullptr);
    ~ToolActivation();
    ToolActivation(const ToolActivation&) = delete;
    ToolActivation& operator=(const ToolActivation&) = delete;

    IdeaSpaceView* view() const { return m_view.data(); }
    void setView(IdeaSpaceView* view);
    CanvasHost* host() const { return m_host; }
    void setHost(CanvasHost* host) { m_host = host; }

    // The toolbar control's action: the tool of the selected segment with its
    // last variant; another segment does nothing.
    std::shared_ptr<tavlocore::TXBaseTool> activateDrawingTool(int segment);
    // Each answers the tool it made active, or null when it did nothing.
    // Every activation but the selection tool's is ignored in a read-only project.
    std::shared_ptr<SelectTool> activateSelectionTool(std::optional<qint64> menuTag = std::nullopt);
    std::shared_ptr<TextTool> activateTextTool();
    std::shared_ptr<CreationTool> activateLineTool(std::optional<qint64> menuTag = std::nullopt);
    std::shared_ptr<CreationTool> activateFigureTool(std::optional<qint64> menuTag = std::nullopt);
    // Runs the memory check first; a refusal activates the selection tool.
    std::shared_ptr<BrushTool> activateBrushTool(std::optional<qint64> menuTag = std::nullopt);
    std::shared_ptr<BrushTool> activateEraserTool();
    // Keyboard variants: pressed again while that tool is active, they move
    // on to the next variant, wrapping after the last.
    std::shared_ptr<CreationTool> activateLineToolEx();
    std::shared_ptr<CreationTool> activateFigureToolEx();
    std::shared_ptr<BrushTool> activateBrushToolEx();

    bool isSelectionToolActivated() const { return m_selectedSegment == kSelectSegment; }
    // The segment the last activation selected.
    int selectedSegment() const { return m_selectedSegment; }

    static std::shared_ptr<SelectTool> makeSelectionTool();
    static std::shared_ptr<TextTool> makeTextTool();
    // 0 plain, 1 directional, 2 bidirectional.
    static std::shared_ptr<CreationTool> makeLineTool(qint64 lineKind);
    // A name without a shape falls back to the default shape.
    static std::shared_ptr<CreationTool> makeFigureToolWithShape(const QString& shapeName);
    // 0 "Pencil" … 4 "PaintBrush"; other numbers give no brush.
    static std::shared_ptr<BrushTool> makeBrushTool(qint64 brushNumber);
    static std::shared_ptr<BrushTool> makeEraserTool();

    // The figure menu's shapes from "Shapes" (an array, or one string of
    // names separated by ","), internal names, in order. Names without a
    // shape are skipped; with none left, the built-in list.
    static QStringList shapeNames();
    static QString brushNameForNumber(qint64 brushNumber);

    std::shared_ptr<tavlocore::TXBaseTool> cachedToolForKey(const QString& key) const { return m_tools.value(key); }
    qint64 currentSelectToolTag() const { return m_currentSelectToolTag; }
    qint64 currentLineToolTag() const { return m_currentLineToolTag; }
    qint64 currentFigureToolTag() const { return m_currentFigureToolTag; }
    qint64 currentBrushToolTag() const { return m_currentBrushToolTag; }

    // Memory check before sketching. Answers whether the brush may go on;
    // shows the refusal or the warning.
    bool passesMemoryCheck();
    // Installed memory in megabytes; the machine's unless set (tests).
    void setInstalledMemoryProvider(std::function<quint32()> provider) { m_installedMemory = std::move(provider); }
    // Sketching keeps a full-size image of the idea space and a working copy.
    static quint32 memoryInMBRequiredForSize(const QSizeF& size);
    // "#,##0 MB" up to 999 MB, else "#,##0.### GB" of thousands.
    static QString formattedMemorySize(quint32 megabytes);

private:
    bool isReadOnly() const;
    std::shared_ptr<tavlocore::TXBaseTool> cachedTool(const QString& key,
                                                      const std::function<std::shared_ptr<tavlocore::TXBaseTool>()>& make);
    void activate(const std::shared_ptr<tavlocore::TXBaseTool>& tool, int segment);
    bool isActiveTool(const QString& key) const;

    QPointer<IdeaSpaceView> m_view;
    CanvasHost* m_host = nullptr;
    QHash<QString, std::shared_ptr<tavlocore::TXBaseTool>> m_tools;
    std::function<quint32()> m_installedMemory;
    qint64 m_currentSelectToolTag = 0;
    qint64 m_currentLineToolTag = 0;
    qint64 m_currentFigureToolTag = 0;
    qint64 m_currentBrushToolTag = 0;
    int m_selectedSegment = kSelectSegment;
};

} // namespace canvas
