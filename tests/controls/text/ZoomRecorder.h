#pragma once

#include "controls/ActionRecorder.h"

namespace tavlo::test {

// A slider target that also takes the two zoom actions.
class ZoomRecorder : public ActionRecorder {
    Q_OBJECT
public:
    Q_INVOKABLE void zoomIn(QObject*) { ++zoomIns; }
    Q_INVOKABLE void zoomOut(QObject*) { ++zoomOuts; }
    int zoomIns = 0;
    int zoomOuts = 0;
};

} // namespace tavlo::test
