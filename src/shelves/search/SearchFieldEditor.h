#pragma once

#include "project/TavloQueryAutocompleteController.h"

namespace shelves {

// The search shelf's query field editor.
class SearchFieldEditor : public project::TavloQueryAutocompleteFieldEditor {};

} // namespace shelves
