/*
 * Puts a fresh select tool on the canvas for each test and turns snapping off, so that figures
 * move by the pointer's own delta.
 */
#pragma once

#include "ToolTestSupport.h"

#include "canvas/tools/SelectMoverTool.h"
#include "canvas/tools/SelectTool.h"
#include "canvas/tools/SnappingGuides.h"

#include "platform/UserDefaults.h"

// The select tool on a canvas with snapping off unless a test turns it on.
class MoverFixture : public CanvasToolTest {
protected:
    void SetUp() override
    {
        CanvasToolTest::SetUp();
        setSnapping(false, false);
        tool = std::make_shared<canvas::SelectTool>();
        view->setActiveTool(tool);
    }

    // One switch covers both the edge and the centre snapping of figures. The values go into the
    // shared standard defaults.
    static void setSnapping(bool guidelines, bool figures)
    {
        auto& defaults = platform::UserDefaults::standardUserDefaults();
        defaults.setBoolForKey(guidelines, tavlocore::kTXPreferencesIdeaspaceEnableGuidelinesSnap);
        defaults.setBoolForKey(figures, tavlocore::kTXPreferencesIdeaspaceEnableEdgeSnap);
        defaults.setBoolForKey(figures, tavlocore::kTXPreferencesIdeaspaceEnableCenterSnap);
    }

    // Usable only after SetUp has created the tool.
    canvas::SelectMoverTool& mover() { return *tool->figureMoverHelper(); }

    std::shared_ptr<canvas::SelectTool> tool;
};
