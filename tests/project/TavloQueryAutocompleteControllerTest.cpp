// Completion of names in a query field of a real project: which names each
// symbol offers, the settings that turn a kind off, and the edits that start
// no completion.
#include "project/TavloQueryAutocompleteController.h"

#include "controls/text/HVTextField.h"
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

#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using namespace tavlocore;
using project::TavloQueryAutocompleteController;

const QStringList kSettingKeys{QStringLiteral("Search Autocomplete Tags"),
                               QStringLiteral("Search Autocomplete Resources"),
                               QStringLiteral("Search Autocomplete Reference Types")};

// Stands in for the popover that owns a query field: it forwards the
// field's edits and text changes to the controller.
class ForwardingDelegate : public controls::HVTextFieldDelegate {
public:
    TavloQueryAutocompleteController* controller = nullptr;
    bool respondsToTextFieldShouldChangeTextInRangeReplacementString() const override { return true; }
    bool textFieldShouldChangeTextInRangeReplacementString(controls::HVTextField*, TXTextRange range,
                                                           const QString& replacement) override
    {
        return controller->textFieldShouldChangeTextInRangeReplacementString(range, replacement);
    }
};

class TavloQueryAutocompleteControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (const QString& key : kSettingKeys)
            platform::UserDefaults::standardUserDefaults().removeObjectForKey(key);
        TXPreferences::registerDefaults();
        ASSERT_TRUE(folder.isValid());
        TXError error;
        theProject = TXProject::projectAtPathWithPassword(folder.path() + QStringLiteral("/Test.tavlo"), QString(),
                                                          &error);
        ASSERT_TRUE(theProject) << error.localizedDescription.toStdString();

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
        theProject->resourceManager()->addResource(
            TXResource::resourceWithNameEmailImage(QStringLiteral("Bob"), QString(), QImage()));
        theProject->referenceTypeManager()->addReferenceType(
            TXReferenceType::referenceTypeWithNameColor(QStringLiteral("Blocks"), Qt::red));

        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        field = new controls::HVTextField(window.get());
        layout->addWidget(field);
        kept = std::make_unique<TavloQueryAutocompleteController>(field, QStringLiteral("Search"),
                                                                  [this] { return theProject; });
        controller = kept.get();
        delegate.controller = controller;
        field->setDelegate(&delegate);
        platform::NotificationCenter::defaultCenter().addObserver(
            controller, QLatin1String(controls::kControlTextDidChangeNotification), field,
            [this](const auto&) { controller->controlTextDidChange(); });
        window->show();
        field->setFocus(Qt::OtherFocusReason);
    }

    void TearDown() override
    {
        kept.reset();
        window.reset();
        if (theProject)
            theProject->close();
    }

    void type(const QString& text) { QTest::keyClicks(field, text); }

    tavlo::test::KeptDefaults keptDefaults{kSettingKeys};
    QTemporaryDir folder;
    std::shared_ptr<TXProject> theProject;
    std::unique_ptr<QWidget> window;
    controls::HVTextField* field = nullptr;
    std::unique_ptr<TavloQueryAutocompleteController> kept;
    TavloQueryAutocompleteController* controller = nullptr;
    ForwardingDelegate delegate;
};

TEST_F(TavloQueryAutocompleteControllerTest, TagsWithTheirSetsAndCustomDataKeysFollowAHash)
{
    type(QStringLiteral("#ur"));

    ASSERT_TRUE(controller->isShowingCompletions());
    const QStringList shown = controller->shownCompletions();
    EXPECT_TRUE(shown.contains(QStringLiteral("Urgent"))) << shown.join(u',').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Duration"))) << shown.join(u',').toStdString();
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
            controller->closeCompletions();
            field->clear();
            type(QStringLiteral("note ") + QLatin1String(c.typed));
            EXPECT_EQ(controller->isShowingCompletions(), on);
            EXPECT_EQ(controller->shownCompletions().contains(QLatin1String(c.offered)), on)
                << controller->shownCompletions().join(u',').toStdString();
            EXPECT_FALSE(controller->shownCompletions().contains(QStringLiteral("Bob")));
        }
        defaults.removeObjectForKey(QLatin1String(c.setting));
    }
}

TEST_F(TavloQueryAutocompleteControllerTest, AWordWithoutASymbolOffersNothing)
{
    type(QStringLiteral("urg"));
    EXPECT_FALSE(controller->isShowingCompletions());
    type(QStringLiteral(" #urg "));
    EXPECT_FALSE(controller->isShowingCompletions());
}

TEST_F(TavloQueryAutocompleteControllerTest, ChoosingReplacesThePartialWordAndKeepsTheSymbol)
{
    type(QStringLiteral("done #urg"));
    ASSERT_TRUE(controller->isShowingCompletions());
    const QStringList shown = controller->shownCompletions();
    const int row = int(shown.indexOf(QStringLiteral("Urgent")));
    ASSERT_GE(row, 0);
    // Nothing is selected at first: the first Down selects the first name.
    for (int step = 0; step <= row; ++step)
        QTest::keyClick(field, Qt::Key_Down);
    ASSERT_EQ(controller->indexOfSelectedCompletion(), row);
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

    controller->setPauseAutocomplete(false);
    type(QStringLiteral("g"));
    EXPECT_TRUE(controller->isShowingCompletions());
}

TEST_F(TavloQueryAutocompleteControllerTest, TheFieldIsOnlyItsOwnEditor)
{
    controls::HVTextField other;
    EXPECT_EQ(controller->fieldEditorForObject(field), field);
    EXPECT_EQ(controller->fieldEditorForObject(&other), nullptr);
    EXPECT_EQ(controller->fieldEditorForObject(nullptr), nullptr);
}

TEST_F(TavloQueryAutocompleteControllerTest, OnlyItsOwnFieldGetsCompletions)
{
    type(QStringLiteral("@ja"));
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
    TavloQueryAutocompleteController lone(field, QStringLiteral("Search"), [] { return nullptr; });
    type(QStringLiteral("#ur"));
    int selected = -1;
    EXPECT_TRUE(lone.completionsForPartialWordRange({1, 2}, &selected).isEmpty());
}

} // namespace
