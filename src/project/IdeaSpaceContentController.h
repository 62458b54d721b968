#pragma once

#include "project/IdeaSpaceContentCanvas.h"
#include "project/SubContentController.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QVariantMap>

#include <memory>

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
    void scrollCanvasToPoint(const QPointF& point);

    std::unique_ptr<IdeaSpaceContentCanvas> m_canvas;
};

} // namespace project
