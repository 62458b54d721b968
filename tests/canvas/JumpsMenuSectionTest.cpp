// The synced-instance section of the figure context menu: from an
// instance to its original and back, and from an original to every
// instance, named by the idea space it lies in.
#include "IdeaSpaceViewFakeHost.h"
#include "SectionMenuTree.h"
#include "transfer/CopyCommandsTestFixture.h"

#include "canvas/LinkedIdeaSpaceTitle.h"

#include "tavlocore/library/TXAssetTypes.h"

#include "platform/Localization.h"
#include "platform/PanelPresenter.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

using namespace tavlocore;
using namespace sectiontest;
using platform::MenuItem;
using tavlo::test::AlertResponder;

namespace {

// The store belongs to the whole process, so a title length written by one test would still be
// there for the next. The fixture therefore removes the key both before and after a test.
platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Tests build figures in the fixture's space, select some of them and let the view insert its
// section into a menu that already holds three placeholders. The returned index, the resulting
// titles and the items' represented objects then tell what was inserted and where.
class JumpsMenuSectionTest : public testing::Test {
protected:
    void SetUp() override
    {
        fixture.view()->setHost(&host);
        AlertResponder::shared().install();
        AlertResponder::shared().reset();
        defaults().removeObjectForKey(canvas::kCreateLinkedIdeaSpaceTitleMaxLengthKey);
    }
    void TearDown() override
    {
        // The view is handed a plain pointer to the host. The host member is destroyed before the
        // fixture that owns the view, so the link is cut here while both still exist.
        fixture.view()->setHost(nullptr);
        defaults().removeObjectForKey(canvas::kCreateLinkedIdeaSpaceTitleMaxLengthKey);
        // An answer left in the queue means that an alert a test prepared for was never shown.
        EXPECT_EQ(AlertResponder::shared().pendingAlertAnswers(), 0);
    }

    // An idea space of the project, kept in memory for the test.
    std::shared_ptr<TXBaseLayer> addIdeaSpace(const QString& title)
    {
        auto [drawing, layer] = fixture.space.addIdeaSpace(title);
        drawings.push_back(drawing);
        return layer;
    }

    std::shared_ptr<TXBaseShape> addShape(const std::shared_ptr<TXBaseLayer>& layer)
    {
        auto shape = TXBaseShape::create();
        fixture.space.quietly([&] {
            shape->setBounds(QRectF(20, 20, 60, 40));
            layer->addFigure(shape);
        });
        return shape;
    }

    // The link runs one way: the instance stores the UUID of its principal, and nothing is set on
    // the principal. The two may lie in different idea spaces, and the UUID stays on the instance
    // when the principal is removed.
    std::shared_ptr<TXBaseShape> addInstance(const std::shared_ptr<TXBaseLayer>& layer,
                                             const std::shared_ptr<TXBaseFigure>& principal)
    {
        auto instance = addShape(layer);
        fixture.space.quietly([&] { instance->setPrincipalFigureUUID(principal->uuid()); });
        return instance;
    }

    TXAssetPointer assetOfLayer(const std::shared_ptr<TXBaseLayer>& layer) const
    {
        return fixture.space.library()->assetWithUUID(layer->drawing()->assetUUID());
    }

    // The section at `index` of a menu that holds three items before it.
    int insertSection(QMenu& menu, int index = 3)
    {
        // With three placeholders, index 3 puts the section after them and index 2 puts it between
        // the second and the third. The returned value is the index just past the last inserted
        // item, so a return equal to `index` means nothing was inserted.
        fillWithPlaceholders(&menu, 3);
        return fixture.view()->insertJumpsToFromPrincipalFigureToMenuAtIndex(&menu, index);
    }

    transfertest::CanvasFixture fixture;
    IdeaSpaceViewFakeHost host;
    std::vector<std::shared_ptr<TXBaseDrawing>> drawings;
};

TEST_F(JumpsMenuSectionTest, NothingIsInsertedUnlessOneSelectedFigureIsOrHasAnInstance)
{
    const auto principal = fixture.addShape(QRectF(10, 10, 50, 50));
    const auto plain = fixture.addShape(QRectF(100, 10, 50, 50));
    // The principal does have an instance, so the case with two selected figures can fail for no
    // other reason than the number selected.
    addInstance(addIdeaSpace(QStringLiteral("Elsewhere")), principal);

    const struct {
        const char* name;
        TXFigureList selection;
    } cases[] = {
        {"nothing selected", {}},
        {"two selected", {principal, plain}},
        {"neither instance nor principal", {plain}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fixture.view()->clearSelection();
        fixture.select(c.selection);
        QMenu menu;
        // The index coming back unchanged and the untouched item count are checked separately,
        // since either could be wrong alone.
        EXPECT_EQ(insertSection(menu), 3);
        EXPECT_EQ(menu.actions().size(), 3);
    }
}

TEST_F(JumpsMenuSectionTest, AnInstanceOffersItsOriginalAndADisconnectUnlessItsCollectionIsDynamic)
{
    const auto principal = fixture.addShape(QRectF(10, 10, 50, 50));
    const struct {
        const char* name;
        // Empty means the instance goes straight on the layer; otherwise it becomes the child of a
        // collection with this dynamic content type.
        std::optional<int> containerContent;
        QStringList tree;
        // Insertion starts at index 2, so two inserted items give 2 + 2 = 4, and the jump alone
        // gives 2 + 1 = 3.
        int result;
    } cases[] = {
        {"free on the canvas", std::nullopt,
         {"Earlier 0", "Earlier 1", "Jump To Original Figure", "Disconnect From Original Figure", "Earlier 2"}, 4},
        {"in a plain collection", kTXDynamicContentNone,
         {"Earlier 0", "Earlier 1", "Jump To Original Figure", "Disconnect From Original Figure", "Earlier 2"}, 4},
        {"in a collection with dynamic content", kTXDynamicContentQuery,
         {"Earlier 0", "Earlier 1", "Jump To Original Figure", "Earlier 2"}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto instance = TXTextFigure::create();
        fixture.space.quietly([&] {
            instance->setBounds(QRectF(200, 200, 80, 20));
            instance->setPrincipalFigureUUID(principal->uuid());
            if (c.containerContent) {
                auto collection = TXCollectionFigure::create();
                collection->setupWithDefaultStyle();
                fixture.space.layer->addFigure(collection);
                collection->addChildFigure(instance, nullptr);
                collection->setDynamicContentType(*c.containerContent);
            } else {
                fixture.space.layer->addFigure(instance);
            }
        });
        // Instances of the earlier cases stay on the layer. The section needs exactly one selected
        // figure, so the new instance has to be the whole selection here.
        fixture.select({instance});

        QMenu menu;
        EXPECT_EQ(insertSection(menu, 2), c.result);
        EXPECT_EQ(menuTree(&menu), c.tree);
        MenuItem* jump = itemAt(&menu, 2);
        EXPECT_EQ(jump->action(), QStringLiteral("jumpToFigureFromSender:"));
        EXPECT_EQ(jump->target(), fixture.view());
        EXPECT_TRUE(jump->keyEquivalent().isEmpty());
        // The variant is read as a pointer to the base figure. QVariant yields a null pointer when
        // it holds another type without a registered conversion, so the command must store exactly
        // this type, also for text figures and shapes.
        EXPECT_EQ(jump->representedObject().value<std::shared_ptr<TXBaseFigure>>(), principal);
        // When the result is 3, index 3 holds the placeholder "Earlier 2" and there is no
        // disconnect item to look at.
        if (c.result == 4) {
            MenuItem* disconnect = itemAt(&menu, 3);
            EXPECT_EQ(disconnect->action(), QStringLiteral("disconnectFromPrincipalFigure:"));
            EXPECT_EQ(disconnect->target(), fixture.view());
            // The two items carry different figures: the jump holds the original to go to, the
            // disconnect holds the instance to change.
            EXPECT_EQ(disconnect->representedObject().value<std::shared_ptr<TXBaseFigure>>(),
                      std::static_pointer_cast<TXBaseFigure>(instance));
        }
    }
}

TEST_F(JumpsMenuSectionTest, TheOriginalIsShownWhereItLiesOrTheUserHearsItIsGone)
{
    const auto elsewhere = addIdeaSpace(QStringLiteral("Elsewhere"));
    const auto principal = addShape(elsewhere);
    // The instance lies in the idea space on the canvas and its original in another one, so the
    // jump has to name the other idea space's asset as well as the figure.
    const auto instance = addInstance(fixture.space.layer, principal);
    fixture.select({instance});

    QMenu menu;
    insertSection(menu);
    itemTitled(&menu, QStringLiteral("Jump To Original Figure"))->trigger();
    // Triggering the item reaches the view, which passes the target on to the host. The size is
    // asserted first because front() on an empty list is undefined.
    ASSERT_EQ(host.openedJumpTargets.size(), 1);
    EXPECT_EQ(host.openedJumpTargets.front(), TXBaseJumpTarget::jumpTargetWithFigure(*principal));
    EXPECT_EQ(host.openedJumpTargets.front().organizerItemAssetUUID(), assetOfLayer(elsewhere)->uuid());
    EXPECT_EQ(host.openedJumpTargets.front().figureUUID(), principal->uuid());
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());

    // The instance keeps the principal's UUID, so it still counts as an instance although the
    // lookup now finds nothing.
    fixture.space.quietly([&] { TXBaseFigure::removeFromCurrentPlace(principal); });
    QMenu after;
    insertSection(after);
    MenuItem* jump = itemTitled(&after, QStringLiteral("Jump To Original Figure"));
    ASSERT_TRUE(jump) << "offered even when the original is gone";
    // The answer has to be queued before the trigger, because the alert asks for it while the
    // command runs. TearDown then checks that it was used up.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    jump->trigger();
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    const platform::AlertRequest& alert = AlertResponder::shared().alerts().front().request;
    EXPECT_EQ(alert.style, platform::AlertStyle::Warning);
    EXPECT_EQ(alert.messageText, platform::localizedString("Figure Not Found"));
    EXPECT_EQ(alert.informativeText,
              platform::localizedString("Unable to jump to figure as it cannot be found in the project."));
    EXPECT_EQ(alert.buttonTitles(), QStringList{platform::localizedString("OK")});
    // The one target is still that of the first jump, made while the original existed.
    EXPECT_EQ(host.openedJumpTargets.size(), 1) << "nothing more is opened";
}

TEST_F(JumpsMenuSectionTest, DisconnectingLeavesAnOrdinaryFigureInPlaceWithoutANamedStep)
{
    const auto principal = fixture.addShape(QRectF(10, 10, 50, 50));
    const auto instance = addInstance(fixture.space.layer, principal);
    const QRectF bounds = instance->bounds();
    fixture.select({instance});
    QMenu menu;
    insertSection(menu);

    // The change is made inside one step of the space, so the single undo further down has to be
    // enough to restore the link.
    fixture.space.step([&] { itemTitled(&menu, QStringLiteral("Disconnect From Original Figure"))->trigger(); });

    EXPECT_FALSE(instance->isInstanceOfPrincipalFigure());
    EXPECT_EQ(instance->layer(), fixture.space.layer);
    EXPECT_EQ(instance->bounds(), bounds);
    EXPECT_EQ(fixture.view()->selectedFigures(), TXFigureList{instance});
    ASSERT_TRUE(fixture.space.undo()->canUndo());
    // There is something to undo, but it carries no action name.
    EXPECT_TRUE(fixture.space.undo()->undoActionName().isEmpty());
    QMenu next;
    EXPECT_EQ(insertSection(next), 3) << "no longer an instance";
    EXPECT_FALSE(itemTitled(&next, QStringLiteral("Jump To Original Figure")));

    // Undo has to bring back the stored UUID itself, not just make the figure look linked.
    fixture.space.undo()->undo();
    EXPECT_EQ(instance->principalFigureUUID(), principal->uuid());
}

// Instances are named by their idea space: trimmed, cut to the setting,
// the journal's own title, never empty, in case-insensitive order.
TEST_F(JumpsMenuSectionTest, InstancesAreListedByTheirIdeaSpacesTitlesCutAndSorted)
{
    const auto principal = fixture.addShape(QRectF(10, 10, 50, 50));
    // Exactly as long as the default limit of 40, so this title is listed whole. The next one is a
    // character longer and gets cut.
    const QString forty(40, u'w');
    const QString fortyOne = QStringLiteral("x") + QString(40, u'y');
    // Keyed by the raw title, since the menu shows a trimmed or cut one and the instance behind an
    // item could not be found by that.
    std::map<QString, std::shared_ptr<TXBaseShape>> instanceByTitle;
    for (const QString& title : {QStringLiteral("beta"), QStringLiteral("  Alpha\n"), QStringLiteral("gamma"),
                                 QStringLiteral(" \t\n "), forty, fortyOne})
        instanceByTitle[title] = addInstance(addIdeaSpace(title), principal);
    const auto journal = addIdeaSpace(QStringLiteral("Sunday, 27 December 2026"));
    fixture.space.quietly([&] {
        // The asset's own title is a date; with the journal subtype the menu has to show the
        // custom title "Standup" instead.
        assetOfLayer(journal)->setSubType(kTXAssetSubTypeOrganizerIdeaSpaceJournal);
        assetOfLayer(journal)->setJournalCustomTitle(QStringLiteral("Standup"));
    });
    const auto inJournal = addInstance(journal, principal);
    fixture.select({principal});

    QMenu menu;
    // However many instances there are, the section adds one item here, so 3 becomes 4. The
    // instances themselves sit in its submenu.
    EXPECT_EQ(insertSection(menu), 4);
    MenuItem* holder = itemAt(&menu, 3);
    EXPECT_EQ(holder->title(), QStringLiteral("Synced Figure Instances"));
    EXPECT_TRUE(holder->action().isEmpty());
    EXPECT_TRUE(holder->keyEquivalent().isEmpty());
    ASSERT_TRUE(holder->submenu());
    // Cutting keeps the limit less four characters and then adds three periods. For a limit of 40
    // that is 36 characters, the x and 35 y, plus "...", which makes 39 and not 40.
    const QString cut = QStringLiteral("x") + QString(35, u'y') + QStringLiteral("...");
    // Comparing with regard to case would put "Standup" and "Untitled Idea Space" before "beta".
    // The title of nothing but white space is sorted under its replacement, hence between
    // "Standup" and the row of w.
    EXPECT_EQ(menuTree(holder->submenu()),
              (QStringList{"Alpha", "beta", "gamma", "Standup", "Untitled Idea Space", forty, cut}));
    EXPECT_EQ(cut.size(), 39);

    MenuItem* alpha = itemAt(holder->submenu(), 0);
    EXPECT_EQ(alpha->action(), QStringLiteral("jumpToFigureFromSender:"));
    EXPECT_EQ(alpha->target(), fixture.view());
    EXPECT_EQ(alpha->representedObject().value<std::shared_ptr<TXBaseFigure>>(),
              std::static_pointer_cast<TXBaseFigure>(instanceByTitle[QStringLiteral("  Alpha\n")]));
    EXPECT_EQ(itemAt(holder->submenu(), 3)->representedObject().value<std::shared_ptr<TXBaseFigure>>(),
              std::static_pointer_cast<TXBaseFigure>(inJournal));

    // Index 1 is "beta" in the sorted list, so this also shows that sorting keeps each title with
    // its own figure.
    itemAt(holder->submenu(), 1)->trigger();
    ASSERT_EQ(host.openedJumpTargets.size(), 1);
    EXPECT_EQ(host.openedJumpTargets.front().figureUUID(), instanceByTitle[QStringLiteral("beta")]->uuid());
}

TEST_F(JumpsMenuSectionTest, TheLongestWholeTitleFollowsTheSettingAndNeverDropsBelowFour)
{
    // For the 14 characters of "Alpha Centauri", a limit of 10 keeps 10 - 4 = 6, "Alpha " with its
    // space, and adds the periods. A limit of 5 keeps one character, and 4 keeps none. Smaller
    // settings, zero and negative ones included, are read as 4.
    const struct {
        QVariant setting;
        int maxLength;
        QString cutTitle;
    } cases[] = {
        {QVariant(), 40, QStringLiteral("Alpha Centauri")},
        {10, 10, QStringLiteral("Alpha ...")},
        {5, 5, QStringLiteral("A...")},
        {4, 4, QStringLiteral("...")},
        {3, 4, QStringLiteral("...")},
        {0, 4, QStringLiteral("...")},
        {-7, 4, QStringLiteral("...")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting.toString().toStdString());
        // An invalid variant stands for a setting that was never made and gives 40. A stored 0 is
        // a different case and gives 4.
        if (c.setting.isValid())
            defaults().setIntegerForKey(c.setting.toInt(), canvas::kCreateLinkedIdeaSpaceTitleMaxLengthKey);
        else
            defaults().removeObjectForKey(canvas::kCreateLinkedIdeaSpaceTitleMaxLengthKey);
        EXPECT_EQ(canvas::createLinkedIdeaSpaceTitleMaxLength(), c.maxLength);
        EXPECT_EQ(canvas::titleCutToMaxLength(QStringLiteral("Alpha Centauri"), c.maxLength), c.cutTitle);
    }
    // A title that fits is never cut, even at the smallest limit. The line after it passes a
    // negative limit directly, without the setting's lower bound in between, and still gets the
    // bare periods.
    EXPECT_EQ(canvas::titleCutToMaxLength(QStringLiteral("Vega"), 4), QStringLiteral("Vega"));
    EXPECT_EQ(canvas::titleCutToMaxLength(QStringLiteral("Alpha"), -1), QStringLiteral("..."));

    // The setting 2 is read as 4, so "Vega" just fits while "Sirius" with six characters is left
    // with the periods alone.
    defaults().setIntegerForKey(2, canvas::kCreateLinkedIdeaSpaceTitleMaxLengthKey);
    const auto principal = fixture.addShape(QRectF(10, 10, 50, 50));
    addInstance(addIdeaSpace(QStringLiteral("Vega")), principal);
    addInstance(addIdeaSpace(QStringLiteral("Sirius")), principal);
    fixture.select({principal});
    QMenu menu;
    insertSection(menu);
    EXPECT_EQ(menuTree(itemAt(&menu, 3)->submenu()), (QStringList{"...", "Vega"}));
}

} // namespace
