#pragma once

// The search shelf on a real project window: figures added to the canvas
// without undo, and the shelf the window shows for a search.
#include "inspector/FigurePopoverFixture.h"

#include "project/ShelfController.h"
#include "shelves/search/SearchShelfController.h"

namespace tavlo::journeys {

class SearchShelfFixture : public FigurePopoverFixture {
protected:
    void SetUp() override
    {
        FigurePopoverFixture::SetUp();
        launchWithProject();
    }

    shelves::SearchShelfController* searchShelf() const
    {
        return qobject_cast<shelves::SearchShelfController*>(
            controller->shelfController()->controllerWithName(project::kSearchShelfName));
    }

    // The window's Show Search, the shelf's field in focus.
    shelves::SearchShelfController* showSearchShelf()
    {
        controller->showSearch(nullptr);
        settle();
        return searchShelf();
    }

    // --- search shelf cases ---
    // --- end of search shelf cases ---
};

} // namespace tavlo::journeys
