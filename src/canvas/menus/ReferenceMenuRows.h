#pragma once

// The rows live in controls, which the organizer's menus share.
#include "controls/ReferenceMenuRows.h"

namespace canvas {

using controls::kReferenceRowJumpTargetKey;
using controls::kReferenceRowReferenceKey;
using controls::kReferenceRowReferenceTypeKey;
using controls::kReferenceRowTitleKey;

using controls::appendGroupedReferenceRows;
using controls::backlinkRows;
using controls::jumpTargetOfRow;
using controls::referenceOfRow;
using controls::referenceRows;
using controls::referenceTypeDot;
using controls::referenceTypeDotImage;
using controls::referenceTypeOfRow;
using controls::referrerRows;

} // namespace canvas
