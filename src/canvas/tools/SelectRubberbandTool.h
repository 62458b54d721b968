#pragma once

#include "tavlocore/view/TXBaseTool.h"

#include <memory>

namespace tavlocore {
class TXCollectionFigure;
} // namespace tavlocore

namespace canvas {

// The select tool's area-selection helper. The band itself is not drawn
// yet: a band drag selects nothing beyond what the press already did.
class SelectRubberbandTool : public tavlocore::TXBaseTool {
    Q_OBJECT
public:
    // 0 figures and scribble region, 1 figures only, 2 scribble region only.
    qint64 mode() const { return m_mode; }
    void setMode(qint64 mode) { m_mode = mode; }
    std::shared_ptr<tavlocore::TXCollectionFigure> activeCollectionFigure() const { return m_activeCollection.lock(); }
    void setActiveCollectionFigure(const std::shared_ptr<tavlocore::TXCollectionFigure>& collection)
    {
        m_activeCollection = collection;
    }

    bool hideAccessoriesWhenDragged() const override { return false; }
    void mouseUpEventAtLocalPoint(const tavlocore::TXEvent& event, const QPointF& point) override;

private:
    std::weak_ptr<tavlocore::TXCollectionFigure> m_activeCollection;
    qint64 m_mode = 0;
};

} // namespace canvas
