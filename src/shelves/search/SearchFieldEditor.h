#pragma once

#include "project/TavloQueryAutocompleteController.h"

namespace shelves {

// The search shelf's query field editor: its base's completion range for
// the search field, which edits its own text.
class SearchFieldEditor : public project::TavloQueryAutocompleteFieldEditor {};

} // namespace shelves
