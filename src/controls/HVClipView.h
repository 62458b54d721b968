#pragma once

#include "controls/ClipView.h"

namespace controls {

// A clip view that keeps a document smaller than the visible area in the
// middle of it instead of at the top left.
class HVClipView : public ClipView {
    Q_OBJECT
public:
    explicit HVClipView(QWidget* parent = nullptr);

    // Takes effect at the next bounds change.
    bool centeringEnabled() const { return m_centeringEnabled; }
    void setCenteringEnabled(bool enabled) { m_centeringEnabled = enabled; }

    QRectF constrainBoundsRect(const QRectF& proposedBounds) const override;

private:
    bool m_centeringEnabled = false;
};

} // namespace controls
