/*
 * Checks that a project window's shelf lists the inspector, search, library and status modules in
 * this order, and that showing the search through the fixture's helper selects the search module.
 */
#include "shelves/SearchShelfFixture.h"

#include <gtest/gtest.h>

namespace tavlo::journeys {
namespace {

using ShelfModules = SearchShelfFixture;

TEST_F(ShelfModules, TheWindowsShelfHasTheFourModulesInOrder)
{
    EXPECT_EQ(controller->shelfController()->shelfModuleNames(),
              (QStringList{project::kInspectorShelfName, project::kSearchShelfName, project::kLibraryShelfName,
                           project::kStatusShelfName}));
    ASSERT_TRUE(showSearchShelf());
    EXPECT_EQ(controller->shelfController()->selectedShelfModuleUniqueName(), project::kSearchShelfName);
}

} // namespace
} // namespace tavlo::journeys
