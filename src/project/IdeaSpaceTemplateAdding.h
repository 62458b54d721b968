#pragma once

#include "tavlocore/library/TXAsset.h"

namespace project {

class ProjectController;

// A new idea space made from the template: a master while the window shows
// its masters panel, else an organizer item. False when nothing was added.
bool addIdeaSpaceWithIdeaSpaceTemplateAssetInWindow(ProjectController& controller,
                                                   const tavlocore::TXAssetPointer& templateAsset);

} // namespace project
