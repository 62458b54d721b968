#pragma once

#include "tavlocore/collections/TXKanbanLayout.h"

#include <optional>
#include <vector>

namespace tavlocore {

class TXProject;

// A board grouped by a tag set: a column per tag of the set, in the set's
// order, then the cards without one ("No Tag"). A card moved to a column
// gets that tag in place of the set's others, which makes the set a single
// choice on the board.
std::optional<std::vector<TXKanbanGroup>> kanbanGroupsForTagSet(const TXProject& project, const QString& tagSetUUID);
QString kanbanKeyForCardInTagSet(const TXProject& project, const QString& tagSetUUID, const TXBaseFigure& card);
bool applyKanbanKeyInTagSet(const TXProject& project, const QString& tagSetUUID, const QString& key, TXBaseFigure& card);

} // namespace tavlocore
