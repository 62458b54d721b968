#pragma once

#include "project/IdeaSpaceContentCanvas.h"
#include "project/SubContentController.h"
#include "tavlocore/links/TXBaseJumpTarget.h"

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace controls {
class HVZoomScrollView;
}

namespace project {

// Keys of the per-idea-space view state, a session attribute of the project
// stored under the idea space's UUID.
inline const QString kIdeaSpaceZoomFactorKey = QStringLiteral("Zoom Factor");
inline const QString kIdeaSpaceVisibleRectKey = QStringLiteral("Visible Rect");
inline const QString kIdeaSpaceActiveLayerKey = QStringLiteral("Active Layer");

// The pane of an idea space: the canvas inside a zoom scroll view. Each
// change of item stores the old idea space's zoom, scroll position and
// active layer, saves and closes its drawing, then loads the new one and
// restores its state.
class IdeaSpaceContentController : public SubContentController {
    Q_OBJECT
public:
    explicit IdeaSpaceContentController(QObject* parent = nullptr);
    ~IdeaSpaceContentController() override;

    static IdeaSpaceContentController* defaultViewController();
    // Replaces the canvas the next panes are made with (nullptr: the default).
    static void setCanvasFactory(IdeaSpaceContentCanvasFactory factory);

    ContentPaneKind paneKind() const override { return ContentPaneKind::IdeaSpace; }
    void setAsset(const tavlocore::TXAssetPointer& asset) override;
    void gotoJumpTarget(const tavlocore::TXBaseJumpTarget& target) override;
    void setActiveTool(const std::shared_ptr<tavlocore::TXBaseTool>& tool) override;
    QVariantList inspectableObjects() const override { return m_canvas->inspectableObjects(); }

    IdeaSpaceContentCanvas* canvas() const { return m_canvas.get(); }
    controls::HVZoomScrollView* zoomScrollView();
    void appearanceChanged();
    // --- drawing load ---
    // Shown over the pane while a large idea space is read; null otherwise.
    QWidget* loadingIndicator() const { return m_loadingIndicator; }
    // --- end of drawing load ---

    // The text form of a rectangle in the view state: "{{x, y}, {w, h}}".
    static QString stringFromRect(const QRectF& rect);
    // The zero rectangle for text of another form, and `ok` false.
    static QRectF rectFromString(const QString& text, bool* ok = nullptr);

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void leaveIdeaSpace();
    void enterIdeaSpace(const tavlocore::TXAssetPointer& item);
    // --- drawing load ---
    // Puts the loaded drawing on the canvas and restores its view state.
    void showIdeaSpace(const std::shared_ptr<tavlocore::TXBaseDrawing>& drawing);
    void showLoadingIndicator();
    void hideLoadingIndicator();
    void placeLoadingIndicator();
    // --- end of drawing load ---
    void scrollCanvasToPoint(const QPointF& point);

    std::unique_ptr<IdeaSpaceContentCanvas> m_canvas;
    // --- drawing load ---
    // Each idea space entered counts one; a load that finishes after the
    // pane moved on shows nothing.
    quint64 m_enterCount = 0;
    QPointer<QWidget> m_loadingIndicator;
    std::optional<tavlocore::TXBaseJumpTarget> m_pendingJumpTarget;
    // --- end of drawing load ---
};

} // namespace project
