#pragma once

#include "tavlocore/query/TXQuery.h"

#include <memory>

namespace tavlocore {

class TXProject;

// The lookups a query bound to a project takes from it (TXQuery::
// queryProject): tags from its tag sets (and the global ones), label texts
// from its organizer labels, milestone dates from its timestamp manager. Each
// holds the project weakly and finds nothing once it is gone.
TXQueryTagLookup tagLookupOfProject(const std::shared_ptr<TXProject>& project);
TXQueryLabelLookup labelLookupOfProject(const std::shared_ptr<TXProject>& project);
TXQueryMilestoneLookup milestoneLookupOfProject(const std::shared_ptr<TXProject>& project);
// Resource metaStrings, reference type and custom data key names.
TXQueryMetaNameLookup metaNameLookupOfProject(const std::shared_ptr<TXProject>& project);

} // namespace tavlocore
