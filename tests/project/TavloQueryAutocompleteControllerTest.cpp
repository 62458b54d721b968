// Completion of names in a query field of a real project: which names each
// symbol offers, the settings that turn a kind off, and the edits that start
// no completion.
#include "project/TavloQueryAutocompleteController.h"

#include "controls/text/AutocompletePopover.h"
#include "controls/text/AutocompleteTableRowView.h"
#include "controls/text/HVTextField.h"
#include "controls/text/HVTextView.h"
#include "controls/text/HVTextFieldDelegate.h"
#include "platform/NotificationCenter.h"
#include "support/KeptDefaults.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/meta/TXCustomDataKey.h"
#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/meta/TXReferenceType.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/meta/TXResource.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"

#include <QAction>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace tavlocore;
using project::TavloQueryAutocompleteController;

// The switches the tests write. A key is the controller's prefix, then "Autocomplete", then the
// kind, so the last one belongs to a controller made with the prefix "Quick Find".
const QStringList kSettingKeys{QStringLiteral("Search Autocomplete Tags"),
                               QStringLiteral("Search Autocomplete Resources"),
                               QStringLiteral("Search Autocomplete Reference Types"),
                               QStringLiteral("Quick Find Autocomplete Tags")};

// Compared as a whole list, so a keyword added to or dropped from completion has to change here
// too. The order does not matter: the test sorts a copy before comparing.
const QStringList kMetaKeywords{
    QStringLiteral("meta/noted"),      QStringLiteral("meta/rated"),     QStringLiteral("meta/prioritized"),
    QStringLiteral("meta/tagged"),     QStringLiteral("meta/customdata"), QStringLiteral("meta/action"),
    QStringLiteral("meta/highlighted"), QStringLiteral("meta/unchecked"), QStringLiteral("meta/checked"),
    QStringLiteral("meta/notchecked"), QStringLiteral("meta/syncfile"),  QStringLiteral("meta/original"),
    QStringLiteral("meta/instance"),   QStringLiteral("meta/labeled"),   QStringLiteral("meta/pinned")};

bool isSortedIgnoringCase(const QStringList& names)
{
    // The comparison is a strict "less than", so names that differ only in case count as equal and
    // may stand in either order.
    return std::is_sorted(names.begin(), names.end(),
                          [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

// Stands in for the popover that owns a query field: it forwards the
// field's edits and text changes to the controller.
class ForwardingDelegate : public controls::HVTextFieldDelegate {
public:
    // Not owned, and dereferenced without a check, so it has to be set before the field can send
    // its first edit here.
    TavloQueryAutocompleteController* controller = nullptr;
    bool respondsToTextFieldShouldChangeTextInRangeReplacementString() const override { return true; }
    bool textFieldShouldChangeTextInRangeReplacementString(controls::HVTextField* textField, TXTextRange range,
                                                           const QString& replacement) override
    {
        // The controller's answer goes back to the field unchanged, so it decides whether the edit
        // goes ahead.
        return controller->textFieldShouldChangeTextInRangeReplacementString(textField, range, replacement);
    }
};

// Another query field in the window with a controller of its own, wired as
// an owner wires it.
struct CompletingField {
    // The order matters: the delegate gets its controller before the field gets the delegate, so
    // no edit can meet a null pointer. Passing no editor leaves the controller to supply its own.
    CompletingField(QWidget* window, const QString& prefix, TavloQueryAutocompleteController::ProjectProvider provider,
                    project::TavloQueryAutocompleteFieldEditor* editor = nullptr)
    {
        field = new controls::HVTextField(window);
        window->layout()->addWidget(field);
        controller = std::make_unique<TavloQueryAutocompleteController>(field, editor, prefix, std::move(provider));
        delegate.controller = controller.get();
        field->setDelegate(&delegate);
        // The observer is tied to this field, so text changes in the other query field do not
        // reach this controller. The callback captures this, and the field holds the delegate's
        // address; the struct can be neither copied nor moved, so both stay valid for its
        // lifetime.
        platform::NotificationCenter::defaultCenter().addObserver(
            controller.get(), QLatin1String(controls::kControlTextDidChangeNotification), field,
            [this](const auto&) { lastAnswer = controller->controlTextDidChange(); });
        field->show();
        // Takes the focus away from the fixture's field, so a test that goes on typing there has
        // to focus it again.
        field->setFocus(Qt::OtherFocusReason);
    }
    ~CompletingField()
    {
        // The controller was built on the field, so it goes first. The delegate is a member and is
        // destroyed after this body, so it outlives the field that points to it.
        controller.reset();
        delete field;
    }

    controls::HVTextField* field = nullptr;
    std::unique_ptr<TavloQueryAutocompleteController> controller;
    ForwardingDelegate delegate;
    // What the latest controlTextDidChange() returned, true meaning that the change was handled.
    bool lastAnswer = false;
};

// Sets up a real project on disk and a visible window with one query field. Typed keys pass
// through the field, its delegate and the text notification to the controller, so the tests follow
// the same path as a user's typing.
class TavloQueryAutocompleteControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The tests count on an unset switch reading as on, so values left by earlier runs are
        // removed before the defaults are registered.
        for (const QString& key : kSettingKeys)
            platform::UserDefaults::standardUserDefaults().removeObjectForKey(key);
        TXPreferences::registerDefaults();
        ASSERT_TRUE(folder.isValid());
        TXError error;
        theProject = TXProject::projectAtPathWithPassword(folder.path() + QStringLiteral("/Test.tavlo"), QString(),
                                                          &error);
        // A failed assertion here ends SetUp and skips the test body, but TearDown still runs and
        // so has to cope with a half-built fixture.
        ASSERT_TRUE(theProject) << error.localizedDescription.toStdString();

        // The names are picked for their overlaps. "ur" occurs in Urgent, in the Errands set's
        // Urgent and inside Duration, but not in Home.
        theProject->assetLibrary()->addTagWithName(QStringLiteral("Urgent"));
        theProject->assetLibrary()->addTagWithName(QStringLiteral("Home"));
        const auto set = TXAssetTagSet::assetTagSetWithName(QStringLiteral("Errands"));
        set->addTag(TXAssetTag::assetTagWithNameImage(QStringLiteral("Urgent")));
        theProject->addProjectTagSet(set);
        theProject->saveProjectTagSets();
        TXCustomDataKey key = TXCustomDataKey::customDataKey();
        key.setName(QStringLiteral("Duration"));
        theProject->customDataKeyManager()->addCustomDataKey(key);
        theProject->resourceManager()->addResource(
            TXResource::resourceWithNameEmailImage(QStringLiteral("Jane Doe"), QString(), QImage()));
        // Together with Jane Doe, "ja" matches Jack at the start and Anja Berg in the middle,
        // three in all. Bob is the name that must stay out.
        for (const char* name : {"Bob", "Jack", "Anja Berg"})
            theProject->resourceManager()->addResource(
                TXResource::resourceWithNameEmailImage(QLatin1String(name), QString(), QImage()));
        theProject->referenceTypeManager()->addReferenceType(
            TXReferenceType::referenceTypeWithNameColor(QStringLiteral("Blocks"), Qt::red));

        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        // The window is the field's parent and deletes it, so the fixture keeps only a plain
        // pointer.
        field = new controls::HVTextField(window.get());
        layout->addWidget(field);
        // The provider is a callback, so the controller asks for the project when it needs it
        // instead of being handed one at construction.
        kept = std::make_unique<TavloQueryAutocompleteController>(field, QStringLiteral("Search"),
                                                                  [this] { return theProject; });
        controller = kept.get();
        delegate.controller = controller;
        field->setDelegate(&delegate);
        // Registered with the controller as observer and this field as the sender. The answer is
        // kept so that a test can tell whether typing was handled.
        platform::NotificationCenter::defaultCenter().addObserver(
            controller, QLatin1String(controls::kControlTextDidChangeNotification), field,
            [this](const auto&) { lastAnswer = controller->controlTextDidChange(); });
        window->show();
        field->setFocus(Qt::OtherFocusReason);
    }

    void TearDown() override
    {
        // The controller goes before the window, which deletes the field it works on. The project
        // is closed last, because the provider hands it out as long as the controller lives.
        kept.reset();
        window.reset();
        // Null when SetUp stopped before the project could be created.
        if (theProject)
            theProject->close();
    }

    // Sends one key at a time, so each character is a change of its own: typing "#ur" passes
    // through "#" and "#u" first, and a list may already be open from those.
    void type(const QString& text) { QTest::keyClicks(field, text); }

    tavlo::test::KeptDefaults keptDefaults{kSettingKeys};
    QTemporaryDir folder;
    std::shared_ptr<TXProject> theProject;
    std::unique_ptr<QWidget> window;
    controls::HVTextField* field = nullptr;
    // Owns the controller; the plain pointer below is a shorthand for the same object.
    std::unique_ptr<TavloQueryAutocompleteController> kept;
    TavloQueryAutocompleteController* controller = nullptr;
    ForwardingDelegate delegate;
    bool lastAnswer = false;
};

TEST_F(TavloQueryAutocompleteControllerTest, TagsWithTheirSetsAndCustomDataKeysFollowAHash)
{
    // Matching looks anywhere in a name: "ur" finds Duration in its middle as well as Urgent at
    // its start.
    type(QStringLiteral("#ur"));

    ASSERT_TRUE(controller->isShowingCompletions());
    const QStringList shown = controller->shownCompletions();
    EXPECT_TRUE(shown.contains(QStringLiteral("Urgent"))) << shown.join(u',').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Duration"))) << shown.join(u',').toStdString();
    // Checks only how the entry for a tag in a set begins and ends, so the separator between the
    // two names is left open.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const QString& name) {
        return name.startsWith(QStringLiteral("Errands")) && name.endsWith(QStringLiteral("Urgent"));
    })) << shown.join(u',').toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Home")));
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    }));
}

TEST_F(TavloQueryAutocompleteControllerTest, EachSymbolOffersItsKindOnlyWhileItsSettingIsOn)
{
    // Each row pairs a trigger with a name it should offer and the switch that governs it. The
    // resource Jane Doe is offered as JaneDoe, without its space.
    const struct Case {
        const char* typed;
        const char* offered;
        const char* setting;
    } cases[] = {
        {"#urg", "Urgent", "Search Autocomplete Tags"},
        {"@ja", "JaneDoe", "Search Autocomplete Resources"},
        {"^bl", "Blocks", "Search Autocomplete Reference Types"},
    };
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        for (const bool on : {true, false}) {
            defaults.setBoolForKey(on, QLatin1String(c.setting));
            // Closing the list and emptying the field keeps a list from the "on" pass from being
            // mistaken for a result of the "off" pass.
            controller->closeCompletions();
            field->clear();
            // The word in front shows that a trigger works in the middle of the text, not just at
            // its start.
            type(QStringLiteral("note ") + QLatin1String(c.typed));
            EXPECT_EQ(controller->isShowingCompletions(), on);
            EXPECT_EQ(controller->shownCompletions().contains(QLatin1String(c.offered)), on)
                << controller->shownCompletions().join(u',').toStdString();
            EXPECT_FALSE(controller->shownCompletions().contains(QStringLiteral("Bob")));
        }
        // Unsets the switch again, so the next row begins with every kind on.
        defaults.removeObjectForKey(QLatin1String(c.setting));
    }
}

TEST_F(TavloQueryAutocompleteControllerTest, AWordWithoutASymbolOffersNothing)
{
    type(QStringLiteral("urg"));
    EXPECT_FALSE(controller->isShowingCompletions());
    // The text is now "urg #urg ". The last space ends the word behind the hash, so the list that
    // "#urg" would open must be gone.
    type(QStringLiteral(" #urg "));
    EXPECT_FALSE(controller->isShowingCompletions());
}

TEST_F(TavloQueryAutocompleteControllerTest, ChoosingReplacesThePartialWordAndKeepsTheSymbol)
{
    type(QStringLiteral("done #urg"));
    ASSERT_TRUE(controller->isShowingCompletions());
    const QStringList shown = controller->shownCompletions();
    // The row is looked up because other matches, such as the tag in its set, may stand above it.
    // A missing name gives -1, which the next check catches.
    const int row = int(shown.indexOf(QStringLiteral("Urgent")));
    ASSERT_GE(row, 0);
    // Nothing is selected at first: the first Down selects the first name.
    for (int step = 0; step <= row; ++step)
        QTest::keyClick(field, Qt::Key_Down);
    // From no selection it takes row + 1 presses of Down to reach the row: one press for row 0,
    // two for row 1.
    ASSERT_EQ(controller->indexOfSelectedCompletion(), row);
    // The completion range is {6, 3}, the "urg" behind the hash at position 5. Only that part is
    // replaced, so "done #" stays in place.
    QTest::keyClick(field, Qt::Key_Return);

    EXPECT_EQ(field->text(), QStringLiteral("done #Urgent"));
    EXPECT_FALSE(controller->isShowingCompletions());
}

TEST_F(TavloQueryAutocompleteControllerTest, EscapeClosesTheListAndBackspaceStartsNone)
{
    type(QStringLiteral("#urge"));
    ASSERT_TRUE(controller->isShowingCompletions());
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(controller->isShowingCompletions());

    // "#urg" still matches Urgent, so an empty result here is due to the deletion and not to a
    // lack of names.
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), QStringLiteral("#urg"));
    EXPECT_FALSE(controller->isShowingCompletions());

    // The next typed character starts completion again.
    type(QStringLiteral("e"));
    EXPECT_TRUE(controller->isShowingCompletions());
}

TEST_F(TavloQueryAutocompleteControllerTest, PausedTypingStartsNone)
{
    controller->setPauseAutocomplete(true);
    type(QStringLiteral("#ur"));
    EXPECT_FALSE(controller->isShowingCompletions());

    // The letters typed during the pause still count: after the "g" the word completed is the
    // whole "#urg".
    controller->setPauseAutocomplete(false);
    type(QStringLiteral("g"));
    EXPECT_TRUE(controller->isShowingCompletions());
}

TEST_F(TavloQueryAutocompleteControllerTest, TheFieldIsOnlyItsOwnEditor)
{
    // A second field, unknown to the controller, shows that the lookup compares the object and
    // does not hand out its field for any request.
    controls::HVTextField other;
    EXPECT_EQ(controller->fieldEditorForObject(field), field);
    EXPECT_EQ(controller->fieldEditorForObject(&other), nullptr);
    EXPECT_EQ(controller->fieldEditorForObject(nullptr), nullptr);
}

TEST_F(TavloQueryAutocompleteControllerTest, OnlyItsOwnFieldGetsCompletions)
{
    type(QStringLiteral("@ja"));
    // The range {1, 2} is right for "@ja" in the controller's own field, so the empty answer for
    // this field comes from its being foreign, not from a bad range.
    controls::HVTextField other;
    int selected = 7;
    EXPECT_TRUE(controller
                    ->controlTextViewCompletionsForPartialWordRangeIndexOfSelectedItem(&other, &other, {}, {1, 2},
                                                                                       &selected)
                    .isEmpty());
    EXPECT_TRUE(controller
                    ->controlTextViewCompletionsForPartialWordRangeIndexOfSelectedItem(field, field, {}, {1, 2},
                                                                                       &selected)
                    .contains(QStringLiteral("JaneDoe")));
}

TEST_F(TavloQueryAutocompleteControllerTest, NoProjectOffersNothing)
{
    // Built on the same field but with no observer, so typing does not reach it and it has to be
    // asked directly. Its provider returns null, and the range {1, 2}, the "ur", must then give an
    // empty list rather than fail.
    TavloQueryAutocompleteController lone(field, QStringLiteral("Search"), [] { return nullptr; });
    type(QStringLiteral("#ur"));
    int selected = -1;
    EXPECT_TRUE(lone.completionsForPartialWordRange({1, 2}, &selected).isEmpty());
}

TEST_F(TavloQueryAutocompleteControllerTest, AHashAloneRangesAfterItAndOffersNoMetaKeyword)
{
    type(QStringLiteral("#"));

    // The range is empty and sits right behind the hash: location 1, length 0. An empty part
    // matches every name, so the tags and custom data keys all appear.
    EXPECT_EQ(controller->fieldEditor()->rangeForUserCompletion(), (TXTextRange{1, 0}));
    ASSERT_TRUE(controller->isShowingCompletions());
    EXPECT_EQ(controller->completionList()->completionRange(), (TXTextRange{1, 0}));
    const QStringList shown = controller->shownCompletions();
    for (const char* name : {"Urgent", "Home", "Duration"})
        EXPECT_TRUE(shown.contains(QLatin1String(name))) << name << ": " << shown.join(u',').toStdString();
    // Meta keywords are held back until something is typed after the hash; otherwise they would
    // fill the list for a bare "#".
    EXPECT_FALSE(std::any_of(shown.begin(), shown.end(),
                             [](const QString& name) { return name.startsWith(QStringLiteral("meta/")); }))
        << shown.join(u',').toStdString();
    EXPECT_TRUE(isSortedIgnoringCase(shown));
    // -1 stands for no selection, so an open list does not claim Return or Tab until the user
    // picks a row.
    EXPECT_EQ(controller->indexOfSelectedCompletion(), -1);
}

TEST_F(TavloQueryAutocompleteControllerTest, MetaInMixedCaseOffersEveryMetaKeyword)
{
    // Each keyword begins with "meta/" and no name in the project contains "meta", so the list
    // must be exactly the keywords, whatever the case typed.
    type(QStringLiteral("#mEtA"));

    ASSERT_TRUE(controller->isShowingCompletions());
    QStringList expected = kMetaKeywords;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(controller->shownCompletions(), expected);
    EXPECT_EQ(controller->indexOfSelectedCompletion(), -1);

    // Only the part after the hash is matched, however it is typed.
    controller->closeCompletions();
    field->clear();
    // "checked" is found anywhere in a keyword, so it also brings up notchecked and unchecked. In
    // sorted order that makes checked, notchecked, unchecked.
    type(QStringLiteral("#CHECKED"));
    EXPECT_EQ(controller->shownCompletions(),
              (QStringList{QStringLiteral("meta/checked"), QStringLiteral("meta/notchecked"),
                           QStringLiteral("meta/unchecked")}));
}

TEST_F(TavloQueryAutocompleteControllerTest, OnlyADeletionSuppressesTheNextCompletion)
{
    // An edit is a deletion when its range is not empty and its replacement is. {0, 1} with ""
    // qualifies; {0, 0} with "" removes nothing, and {0, 1} with "x" replaces. The rows expecting
    // false follow those expecting true, so they also show that a later edit clears the flag.
    const struct Case {
        TXTextRange range;
        const char* replacement;
        bool suppresses;
    } cases[] = {
        {{0, 1}, "", true},
        {{2, 3}, "", true},
        {{0, 0}, "", false},
        {{0, 1}, "x", false},
        {{3, 0}, "x", false},
    };
    controls::HVTextField other;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replacement);
        // The answer is true for each edit: the controller notes deletions but does not forbid
        // them.
        EXPECT_TRUE(controller->textFieldShouldChangeTextInRangeReplacementString(field, c.range,
                                                                                  QLatin1String(c.replacement)));
        EXPECT_EQ(controller->suppressAutocompleteOnce(), c.suppresses);
        // Another field's edits leave the flag alone.
        EXPECT_TRUE(controller->textFieldShouldChangeTextInRangeReplacementString(&other, {0, 1}, QString()));
        EXPECT_EQ(controller->suppressAutocompleteOnce(), c.suppresses);
    }
    controller->textFieldShouldChangeTextInRangeReplacementString(field, {0, 0}, QStringLiteral("x"));
}

TEST_F(TavloQueryAutocompleteControllerTest, ADeletionSkipsExactlyTheNextCompletion)
{
    type(QStringLiteral("#urge"));
    ASSERT_TRUE(controller->isShowingCompletions());

    // The edit query sets the flag before the text changes, and the text notification that follows
    // uses it up. That is why the flag is already false again below, while the change still counts
    // as handled.
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), QStringLiteral("#urg"));
    EXPECT_TRUE(lastAnswer) << "the suppression is used up";
    EXPECT_FALSE(controller->suppressAutocompleteOnce());
    EXPECT_FALSE(controller->isShowingCompletions()) << "the list no longer fits the text";

    // The change after it completes again.
    EXPECT_TRUE(controller->controlTextDidChange());
    EXPECT_TRUE(controller->isShowingCompletions());
    EXPECT_TRUE(controller->shownCompletions().contains(QStringLiteral("Urgent")));
}

TEST_F(TavloQueryAutocompleteControllerTest, EachPrefixHasSwitchesOfItsOwn)
{
    EXPECT_EQ(controller->preferenceKeyForName(QStringLiteral("Tags")), QStringLiteral("Search Autocomplete Tags"));
    EXPECT_EQ(controller->preferenceKeyForName(QStringLiteral("Reference Types")),
              QStringLiteral("Search Autocomplete Reference Types"));
    // Shares the window and the project but has its own prefix. Creating it moves the focus, so
    // the first field is focused again before typing.
    CompletingField quickFind(window.get(), QStringLiteral("Quick Find"), [this] { return theProject; });
    EXPECT_EQ(quickFind.controller->preferenceKeyForName(QStringLiteral("Resources")),
              QStringLiteral("Quick Find Autocomplete Resources"));

    platform::UserDefaults::standardUserDefaults().setBoolForKey(false, QStringLiteral("Search Autocomplete Tags"));
    EXPECT_FALSE(controller->isAutocompleteEnabledForCharacter(u'#'));
    EXPECT_TRUE(controller->isAutocompleteEnabledForCharacter(u'@'));
    // "!" is not a trigger at all, so no switch can make it count as enabled.
    EXPECT_FALSE(controller->isAutocompleteEnabledForCharacter(u'!'));
    EXPECT_TRUE(quickFind.controller->isAutocompleteEnabledForCharacter(u'#'));

    field->setFocus(Qt::OtherFocusReason);
    type(QStringLiteral("#urg"));
    EXPECT_FALSE(controller->isShowingCompletions());
    // The switched-off trigger is an ordinary character: the scan passes it.
    EXPECT_EQ(controller->fieldEditor()->rangeForUserCompletion(), (TXTextRange{1, 3}));
    // With the hash switched off, the proposed {0, 4} comes back unchanged. Were it on, the range
    // would be cut to start behind the hash, as {1, 3}.
    EXPECT_EQ(controller->rangeForUserCompletionInTextViewDefaultRange(field, {0, 4}), (TXTextRange{0, 4}));

    quickFind.field->setFocus(Qt::OtherFocusReason);
    // The same text in the other field does complete, because the switch turned off above belongs
    // to the "Search" prefix alone.
    QTest::keyClicks(quickFind.field, QStringLiteral("#urg"));
    EXPECT_TRUE(quickFind.controller->shownCompletions().contains(QStringLiteral("Urgent")))
        << quickFind.controller->shownCompletions().join(u',').toStdString();
}

TEST_F(TavloQueryAutocompleteControllerTest, TwoLettersAfterTheAtGiveResourcesInTheirOrderNoneSelected)
{
    int returns = 0;
    // Counts the Return presses that get through to the field, to tell them from those the list
    // takes for itself.
    QObject::connect(field, &QLineEdit::returnPressed, field, [&returns] { ++returns; });
    type(QStringLiteral("@ja"));

    ASSERT_TRUE(controller->isShowingCompletions());
    // The expected list comes from the resource manager itself, so the test pins that the
    // controller keeps the manager's order and does not sort resource names as it does names after
    // a hash.
    const QStringList expected =
        theProject->resourceManager()->resourceNamesWithSubstringPrefixedWithMetaSymbolSpacesRemovedLowercased(
            QStringLiteral("ja"), false, true, false);
    ASSERT_EQ(expected.size(), 3) << expected.join(u',').toStdString();
    EXPECT_EQ(controller->shownCompletions(), expected);
    EXPECT_EQ(controller->indexOfSelectedCompletion(), -1);

    // With nothing selected Return is the field's own and leaves the text.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(returns, 1);
    EXPECT_EQ(field->text(), QStringLiteral("@ja"));
    EXPECT_FALSE(controller->isShowingCompletions());
}

TEST_F(TavloQueryAutocompleteControllerTest, UpAndDownSteerTheListWhileTheFieldKeepsTyping)
{
    type(QStringLiteral("@ja"));
    ASSERT_TRUE(controller->isShowingCompletions());
    const int count = int(controller->shownCompletions().size());

    // With three names, Up from no selection goes to index 2. Down then stays at 2, since the list
    // does not wrap from its end, and the next Up gives 1.
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(controller->indexOfSelectedCompletion(), count - 1) << "Up from none takes the last";
    QTest::keyClick(field, Qt::Key_Down);
    EXPECT_EQ(controller->indexOfSelectedCompletion(), count - 1);
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(controller->indexOfSelectedCompletion(), count - 2);
    EXPECT_EQ(window->focusWidget(), field);
    // The caret stays behind "@ja": the arrow keys move the selection and not the caret, so typing
    // can go on at the same place.
    EXPECT_EQ(field->cursorPosition(), 3);

    const QString chosen = controller->shownCompletions().at(count - 2);
    // Tab takes the selected name as Return does. The replaced text is itself a change, which must
    // count as handled and must not open a list for the finished name.
    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_EQ(field->text(), QStringLiteral("@") + chosen);
    EXPECT_EQ(window->focusWidget(), field) << "Tab took the name, not the focus";
    EXPECT_TRUE(lastAnswer) << "taking a name is a handled change";
    EXPECT_FALSE(controller->isShowingCompletions()) << "the name taken opens no list again";
}

TEST_F(TavloQueryAutocompleteControllerTest, EscapeClosesTheListBeforeTheWindowGetsIt)
{
    int escapes = 0;
    // An Escape shortcut on the window, standing for something like a cancel command. Its counter
    // shows which key presses the list let through.
    auto* cancel = new QAction(window.get());
    cancel->setShortcut(Qt::Key_Escape);
    window->addAction(cancel);
    QObject::connect(cancel, &QAction::triggered, window.get(), [&escapes] { ++escapes; });
    window->activateWindow();
    // Qt delivers a window shortcut only while the window is active. Without the wait, a count of
    // 0 could mean an inactive window instead of a key taken by the list.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    field->setFocus(Qt::OtherFocusReason);

    type(QStringLiteral("#urg"));
    ASSERT_TRUE(controller->isShowingCompletions());
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(controller->isShowingCompletions());
    EXPECT_EQ(escapes, 0);
    // The list is closed by now, so this second Escape belongs to the window.
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(escapes, 1);
}

TEST_F(TavloQueryAutocompleteControllerTest, ASpaceBetweenTriggerAndCaretOffersNothing)
{
    for (const char* typed : {"# ur", "@ ja", "^ bl"}) {
        SCOPED_TRACE(typed);
        controller->closeCompletions();
        field->clear();
        type(QLatin1String(typed));
        EXPECT_FALSE(controller->isShowingCompletions());
        // In "# ur" the hash is at 0, the space at 1 and the word at 2. The search back from the
        // caret stops at the space, so the range is the plain word {2, 2} and not the text behind
        // the hash.
        EXPECT_EQ(controller->fieldEditor()->rangeForUserCompletion(), (TXTextRange{2, 2}));
        // An arbitrary start value, there to show whether the call writes to the index when it has
        // nothing to offer.
        int selected = 5;
        EXPECT_TRUE(controller->completionsForPartialWordRange({2, 2}, &selected).isEmpty());
        EXPECT_EQ(selected, 5) << "an empty answer leaves the index alone";
    }
}

TEST_F(TavloQueryAutocompleteControllerTest, ATriggerInsideAWordCompletesWhatFollowsIt)
{
    type(QStringLiteral("mail@bo"));
    // In "mail@bo" the trigger is at 4, so the range is the two letters from 5 on. No space is
    // needed before a trigger.
    EXPECT_EQ(controller->fieldEditor()->rangeForUserCompletion(), (TXTextRange{5, 2}));
    ASSERT_TRUE(controller->isShowingCompletions());
    EXPECT_EQ(controller->shownCompletions(), QStringList{QStringLiteral("Bob")});
}

TEST_F(TavloQueryAutocompleteControllerTest, TheRangeStartsAfterTheNearestEnabledTrigger)
{
    // The range is widened back to the nearest enabled trigger. In "#Errands/Ur" the slash does
    // not stop it, so {9, 2} becomes {1, 10}. In "#ur" a range that covers the hash is cut to {1,
    // 2}. In "@x^bl" the "^" at 2 is nearer than the "@", which gives {3, 2}. A space in between,
    // a "!" that is no trigger, a range past the end of the text, or kTextNotFound leaves the
    // proposed range as it is.
    const struct Case {
        const char* text;
        TXTextRange proposed;
        TXTextRange answered;
    } cases[] = {
        {"#urg", {1, 3}, {1, 3}},
        {"#Errands/Ur", {9, 2}, {1, 10}},
        {"#ur", {0, 3}, {1, 2}},
        {"x#a b", {4, 1}, {4, 1}},
        {"ab", {0, 2}, {0, 2}},
        {"!bl", {1, 2}, {1, 2}},
        {"@x^bl", {3, 2}, {3, 2}},
        {"#ab", {2, 5}, {2, 5}},
        {"#ab", {controls::kTextNotFound, 0}, {controls::kTextNotFound, 0}},
        {"", {0, 0}, {0, 0}},
    };
    // A plain line edit, not the controller's field: the text that is searched is that of the view
    // passed in.
    QLineEdit view;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        view.setText(QLatin1String(c.text));
        EXPECT_EQ(controller->rangeForUserCompletionInTextViewDefaultRange(&view, c.proposed), c.answered);
    }
}

TEST_F(TavloQueryAutocompleteControllerTest, TheListIsMarkedOnlyWhileItIsAskedFor)
{
    std::vector<bool> seen;
    bool nested = true;
    // A pointer filled in later, because the provider has to be written before the controller it
    // looks at exists. It must be set before the first key is typed.
    TavloQueryAutocompleteController* watched = nullptr;
    CompletingField other(window.get(), QStringLiteral("Search"), [&]() -> std::shared_ptr<TXProject> {
        // The provider runs in the middle of a completion, which makes it the place to see the
        // flag while it is set.
        seen.push_back(watched->isAutocompletePopupVisible());
        // A change reported from inside a completion. If it started another one, that would ask
        // the provider again and recurse without end, so the flag has to turn it away.
        nested = watched->controlTextDidChange();
        return theProject;
    });
    watched = other.controller.get();
    QTest::keyClicks(other.field, QStringLiteral("#u"));

    // all_of is true for an empty list, so the provider must be shown to have run before its
    // records mean anything.
    ASSERT_FALSE(seen.empty());
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool visible) { return visible; }));
    EXPECT_FALSE(nested) << "a change made while completing starts no completion";
    // The flag covers the time in which the names are being asked for, and is cleared once typing
    // has been handled.
    EXPECT_FALSE(watched->isAutocompletePopupVisible());
    EXPECT_TRUE(other.lastAnswer);
}

TEST_F(TavloQueryAutocompleteControllerTest, AGivenFieldEditorStaysItsOwners)
{
    class OwnEditor : public project::TavloQueryAutocompleteFieldEditor {};
    // Declared outside the inner block, so it outlives the controller and can be looked at after
    // the controller is gone.
    OwnEditor editor;
    {
        CompletingField other(window.get(), QStringLiteral("Search"), [this] { return theProject; }, &editor);
        EXPECT_EQ(other.controller->fieldEditor(), &editor);
        EXPECT_EQ(editor.autocompleteController(), other.controller.get());
        EXPECT_TRUE(editor.isFieldEditor());
        QTest::keyClicks(other.field, QStringLiteral("#ur"));
        EXPECT_EQ(editor.rangeForUserCompletion(), (TXTextRange{1, 2}));
        EXPECT_TRUE(other.controller->isShowingCompletions());
    }
    // The controller detaches itself from an editor it does not own when it is destroyed. The
    // editor then has no one to ask, and its range gives location -1 instead of reaching a deleted
    // controller.
    EXPECT_EQ(editor.autocompleteController(), nullptr);
    EXPECT_EQ(editor.rangeForUserCompletion().location, -1);

    // The fixture's controller was given no editor, so it supplies one itself, linked back to it
    // in the same way.
    ASSERT_TRUE(controller->fieldEditor());
    EXPECT_TRUE(controller->fieldEditor()->isFieldEditor());
    EXPECT_EQ(controller->fieldEditor()->autocompleteController(), controller);
}

TEST_F(TavloQueryAutocompleteControllerTest, TheListIsWideEnoughForItsLongestName)
{
    // Far longer than the other names, so the width has to come from the text. Tags are offered
    // without spaces, which is why the name measured below is written as one word.
    theProject->assetLibrary()->addTagWithName(QStringLiteral("Wide Waterworks Maintenance Window Overview"));
    type(QStringLiteral("#w"));
    ASSERT_TRUE(controller->isShowingCompletions());
    const QString longest = QStringLiteral("WideWaterworksMaintenanceWindowOverview");
    ASSERT_TRUE(controller->shownCompletions().contains(longest))
        << controller->shownCompletions().join(u',').toStdString();
    // Measured in the font the rows are drawn with; another font would give a width that says
    // nothing about whether the name fits.
    const qreal advance = QFontMetricsF(controls::AutocompleteTableRowView::rowFont()).horizontalAdvance(longest);
    EXPECT_GE(controller->completionList()->contentSize().width(), advance);
    // The column width is a lower limit: long names widen the list, and short ones do not shrink
    // it below this.
    EXPECT_GE(controller->completionList()->contentSize().width(), controls::AutocompletePopover::kColumnWidth);
}

} // namespace
