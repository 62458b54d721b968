// Completion in the search shelf's field on a real project window: a tag
// taken from the list with the keys, and the shelf's own switch for tags.
#include "SearchShelfFixture.h"

#include "controls/text/HVTextField.h"
#include "project/TavloQueryAutocompleteController.h"
#include "shelves/search/SearchFieldEditor.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"

#include <QTest>

namespace tavlo::journeys {
namespace {

class QueryAutocompleteTest : public SearchShelfFixture {
protected:
    void SetUp() override
    {
        SearchShelfFixture::SetUp();
        // Made before the key is removed, while the switch still has the value it had before the
        // test.
        keptSwitches = std::make_unique<KeptDefaults>(QStringList{QStringLiteral("Search Autocomplete Tags")});
        defaults().removeObjectForKey(QStringLiteral("Search Autocomplete Tags"));
        // The tags must be in the project's library before typing starts, as the completions are
        // drawn from them.
        controller->project()->assetLibrary()->addTagWithName(QStringLiteral("urgent"));
        controller->project()->assetLibrary()->addTagWithName(QStringLiteral("home"));
    }

    void TearDown() override
    {
        SearchShelfFixture::TearDown();
        keptSwitches.reset();
    }

    // The shelf shown, its field in focus and empty.
    controls::HVTextField* searchField()
    {
        shelves::SearchShelfController* shelf = showSearchShelf();
        if (!shelf || !shelf->searchTextField())
            return nullptr;
        controls::HVTextField* field = shelf->searchTextField();
        // The keyboard focus is given explicitly because the first test checks that the field
        // still has it while the list is open.
        field->setFocus(Qt::OtherFocusReason);
        settle();
        return field;
    }

    std::unique_ptr<KeptDefaults> keptSwitches;
};

TEST_F(QueryAutocompleteTest, ATagIsTakenFromTheListWithTheKeys)
{
    controls::HVTextField* field = searchField();
    ASSERT_TRUE(field);
    project::TavloQueryAutocompleteController* completion = searchShelf()->queryAutocompleteController();
    ASSERT_TRUE(completion);
    EXPECT_EQ(searchShelf()->fieldEditorForObject(field), field);
    // The shelf's field editor is converted to the type the completion returns, so that both sides
    // compare as the same kind of pointer.
    EXPECT_EQ(completion->fieldEditor(),
              static_cast<project::TavloQueryAutocompleteFieldEditor*>(searchShelf()->fieldEditor()));

    QTest::keyClicks(field, QStringLiteral("#urg"));
    ASSERT_TRUE(completion->isShowingCompletions());
    EXPECT_EQ(completion->shownCompletions(), QStringList{QStringLiteral("urgent")});
    // Nothing is selected when the list opens, so one press of Down reaches the first row, and
    // Return then takes it instead of acting on the bare text.
    EXPECT_EQ(completion->indexOfSelectedCompletion(), -1);
    EXPECT_EQ(controller->window()->focusWidget(), field) << "the list never takes the keyboard";

    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Return);
    // The typed "urg" is replaced by the whole name, and the # in front of it stays.
    EXPECT_EQ(field->text(), QStringLiteral("#urgent"));
    EXPECT_FALSE(completion->isShowingCompletions());
}

TEST_F(QueryAutocompleteTest, TheShelfsTagSwitchStopsTagsThere)
{
    // Set before the shelf is shown. The other test leaves the key absent, as SetUp does, and
    // there tags are offered.
    defaults().setBoolForKey(false, QStringLiteral("Search Autocomplete Tags"));
    controls::HVTextField* field = searchField();
    ASSERT_TRUE(field);
    project::TavloQueryAutocompleteController* completion = searchShelf()->queryAutocompleteController();
    ASSERT_TRUE(completion);

    // These are the keys that open the list in the other test, with the same tag in the library,
    // so only the switch can account for the list staying shut.
    QTest::keyClicks(field, QStringLiteral("#urg"));
    EXPECT_FALSE(completion->isShowingCompletions());
    EXPECT_EQ(field->text(), QStringLiteral("#urg"));
}

} // namespace
} // namespace tavlo::journeys
