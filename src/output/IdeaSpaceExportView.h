#pragma once

#include "canvas/IdeaSpaceView.h"

namespace output {

// The off-screen canvas that draws idea spaces for the exporters: drawn as
// for output, without the figures, layers and scribble marked not to be
// exported.
class IdeaSpaceExportView : public canvas::IdeaSpaceView {
    Q_OBJECT
public:
    explicit IdeaSpaceExportView(QWidget* parent = nullptr);

    bool isDrawingToScreen() const override { return false; }
    bool isDrawingPermittedForObject(const tavlocore::TXBaseFigure& figure) const override;
    quint32 restrictionsLeftOut() const override;
};

} // namespace output
