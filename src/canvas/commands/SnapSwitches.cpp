/*
 * Flips two snapping preferences: each command reads the current value through SnapSettings and
 * writes its opposite to the user defaults, so the view keeps no copy of its own here.
 */
#include "canvas/IdeaSpaceView.h"

#include "canvas/tools/SnappingGuides.h"

#include "platform/UserDefaults.h"

namespace canvas {

using namespace tavlocore;

void IdeaSpaceView::showSnapGuides(QObject*)
{
    platform::UserDefaults::standardUserDefaults().setBoolForKey(!SnapSettings::fromUserDefaults().showGuides,
                                                                 kTXPreferencesIdeaspaceShowSnapGuides);
}

void IdeaSpaceView::toggleIdeaSpaceGuidelineSnaps(QObject*)
{
    platform::UserDefaults::standardUserDefaults().setBoolForKey(!SnapSettings::fromUserDefaults().guidelines,
                                                                 kTXPreferencesIdeaspaceEnableGuidelinesSnap);
}

} // namespace canvas
