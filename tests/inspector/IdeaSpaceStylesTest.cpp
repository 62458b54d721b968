// The Idea Space popover's style page on a real project window: the saved
// idea-space styles of an ordinary idea space, and the masters that fit an
// idea space made from a master, with the page's own update and mail.
#include "StyleGalleryFixture.h"

#include "support/AlertResponder.h"

#include "controls/lists/HVCollectionView.h"
#include "hvcore/MailMessage.h"
#include "inspector/IdeaSpaceBackgroundInspectorController.h"
#include "inspector/IdeaSpaceBackgroundPopoverController.h"
#include "inspector/StyleGallery.h"
#include "platform/Alert.h"
#include "platform/MenuItem.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/styles/TXStyleManager.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace tavlo::journeys {
namespace {

using inspector::IdeaSpaceBackgroundPopoverController;
using inspector::StyleGallery;
using tavlocore::TXStyleManager;

// The styles these tests save go into this group, and the rename check looks the name up in it
// again.
const QString kIdeaSpaceGroup = tavlocore::kTXStyleGroupIdeaSpace;

// Each test starts from a freshly launched project with no personal styles and with the gallery's
// two defaults unset. `drawing` is the idea space the view shows after launch, and `organizer`
// makes masters and further idea spaces in the same project.
class IdeaSpaceStylesTest : public StyleGalleryFixture {
protected:
    // The order counts: defaults and personal styles are put in a known state before the launch,
    // so the window never sees leftovers, and `drawing` and `organizer` can only be fetched once
    // the project exists.
    void SetUp() override
    {
        StyleGalleryFixture::SetUp();
        // Made before the keys are removed below, because after that their earlier values could no
        // longer be read.
        keptGallery = std::make_unique<KeptDefaults>(QStringList{
            QStringLiteral("Style Repository"), QStringLiteral("Idea Space Style Gallery Show Titles")});
        // A repository choice left in the defaults could decide which list the page opens with;
        // the second test sets that very key to get the personal list.
        for (const QString& key : {QStringLiteral("Style Repository"), QStringLiteral("Idea Space Style Gallery Show Titles")})
            defaults().removeObjectForKey(key);
        // Personal styles are kept by the shared style manager, not by the project, so they can
        // outlast a test. A leftover one would break the checks that the list holds exactly one
        // entry.
        clearPersonalStyles();
        test::AlertResponder::shared().install();
        launchWithProject();
        drawing = view->drawing();
        organizer = controller->project()->organizerItemManager();
    }

    void TearDown() override
    {
        // The mail test installs a launcher that captures one of its local variables by reference.
        // That variable is gone by now, so the launcher must not stay behind for a later mail.
        hvcore::HVMailMessage::setLauncher({});
        // Lets go of this fixture's share of the idea space before the base class takes its own
        // things down.
        drawing.reset();
        StyleGalleryFixture::TearDown();
        clearPersonalStyles();
        // Released last, after everything above that might still touch the defaults.
        keptGallery.reset();
    }

    // An idea space's look with the fill colour.
    static QVariantMap fillOf(const QColor& colour)
    {
        // The map is read back from a throwaway drawing, so its keys and value types are those a
        // drawing writes itself and not a hand-made copy that could drift from them.
        const auto sample = tavlocore::TXBaseDrawing::createWithDefaultLayer();
        sample->setFillColor(colour);
        return sample->currentStyle();
    }

    // The inspected idea space and its popover on the style page.
    IdeaSpaceBackgroundPopoverController* stylePageOf(const std::shared_ptr<tavlocore::TXBaseDrawing>& inspected)
    {
        // The object goes straight to the inspector bar and not through the canvas, so an idea
        // space that the view is not showing, such as `plain` in the second test, can be inspected
        // too.
        bar()->refreshWithSelectedObjectsWorker({QVariant::fromValue(inspected)});
        settle();
        auto* module = qobject_cast<inspector::IdeaSpaceBackgroundInspectorController*>(
            bar()->moduleControllerWithName(QStringLiteral("IdeaSpaceBackgroundInspectorController")));
        if (!module || !module->backgroundButton())
            return nullptr;
        IdeaSpaceBackgroundPopoverController* shown = module->backgroundPopoverController();
        // The button is clicked only when no popover is up. Later calls in a test that find it
        // open merely change the inspected object under it, which is the switch between style list
        // and masters that the second test needs.
        if (!shown || !shown->popover() || !shown->popover()->isShown()) {
            QTest::mouseClick(module->backgroundButton(), Qt::LeftButton);
            settle();
            // Fetched again because the click may be what created the controller; before it, the
            // pointer could be null.
            shown = module->backgroundPopoverController();
        }
        if (!shown)
            return nullptr;
        // The tab is looked up by its label, so a change in the order of the tabs does no harm. A
        // missing tab gives a negative index and the caller gets null, which the tests assert on.
        const int segment = segmentLabelled(shown->mainTabSegments(), QStringLiteral("Style"));
        if (segment < 0)
            return nullptr;
        clickSegment(shown->mainTabSegments(), segment);
        settle();
        return shown;
    }

    // Putting the drawing under the masters root is what makes it a master; the same call with a
    // null parent makes the ordinary `plain` idea space of the second test.
    std::shared_ptr<tavlocore::TXBaseDrawing> master(const QString& title)
    {
        return organizer->createDrawingWithTitleParentAtIndex(title, organizer->masterIdeaspacesRootAsset(), -1);
    }

    // Held for the whole test; its reset is the final step of TearDown.
    std::unique_ptr<KeptDefaults> keptGallery;
    std::shared_ptr<tavlocore::TXBaseDrawing> drawing;
    // Borrowed from the project and good only while that project lives, unlike `drawing`, which
    // holds a share of its object.
    tavlocore::TXOrganizerItemManager* organizer = nullptr;
};

// Two masters are the least that will do: one the idea space already uses, which must come up
// selected, and another to change to.
TEST_F(IdeaSpaceStylesTest, AnIdeaSpaceMadeFromAMasterChangesMasterWithItsOwnSelected)
{
    const auto letter = master(QStringLiteral("Letter"));
    const auto memo = master(QStringLiteral("Memo"));
    ASSERT_TRUE(letter && memo);
    quietly([&] { drawing->changeToMasterFromCurrentMaster(*letter, nullptr); });
    ASSERT_EQ(drawing->masterTemplateAssetUUID(), letter->assetUUID());

    IdeaSpaceBackgroundPopoverController* page = stylePageOf(drawing);
    ASSERT_TRUE(page);
    StyleGallery* gallery = page->styleGallery();
    ASSERT_TRUE(gallery);
    EXPECT_EQ(page->styleHeadingField()->text(), QStringLiteral("Change Master"));
    EXPECT_EQ(page->showingMastersForIdeaspace(), drawing);
    // Choosing a repository and updating a style make sense only for saved styles, so both
    // controls are hidden while the list holds masters.
    EXPECT_TRUE(gallery->styleRepositoryPopUp()->isHidden());
    EXPECT_TRUE(gallery->styleUpdateButton()->isHidden());
    // In this mode an entry's uuid is the master's asset UUID and not a style's, so the same
    // lookup helper serves both kinds of list.
    const int ownIndex = indexOfStyle(gallery, letter->assetUUID());
    const int otherIndex = indexOfStyle(gallery, memo->assetUUID());
    ASSERT_GE(ownIndex, 0);
    ASSERT_GE(otherIndex, 0);
    EXPECT_EQ(gallery->styleImageDataItems()[size_t(otherIndex)]->title, QStringLiteral("Memo"));
    // The whole selection is compared, so a second selected entry would fail as well as a wrong
    // one. Each path is section, then item, and the masters are in section 0.
    EXPECT_EQ(gallery->styleImageCollectionView()->selectionIndexPaths(), (controls::IndexPathSet{{0, ownIndex}}));

    // A style changed elsewhere leaves the masters as they are.
    const auto entries = gallery->styleImageDataItems();
    // The notification names a UUID that is in the list, so the page cannot pass merely because
    // the UUID is unknown to it; it has to ignore style changes while it shows masters.
    tavlocore::postStyleNotification(tavlocore::kTXStyleManagerStyleModified,
                                     {{tavlocore::kTXStyleManagerStyleUUIDKey, letter->assetUUID()}});
    // The entries are pointers, so a list rebuilt with equal contents would fail here too.
    EXPECT_EQ(gallery->styleImageDataItems(), entries);
    EXPECT_EQ(page->showingMastersForIdeaspace(), drawing);

    // Its menu has no style commands.
    QMenu* menu = rightClickStyle(gallery, otherIndex);
    ASSERT_TRUE(menu);
    EXPECT_EQ(itemTitles(menu), QStringList{QStringLiteral("Show Titles")});
    // An open popup menu takes mouse input, so it has to be gone before the click on the other
    // master.
    menu->close();
    settle();

    clickStyle(gallery, otherIndex);
    EXPECT_EQ(drawing->masterTemplateAssetUUID(), memo->assetUUID());
    EXPECT_EQ(undoName(), platform::localizedString("Change Master"));
}

// The page goes from the style list to the masters and back while the repository stays the
// personal one. A page that only compared repository paths would see no change and leave the
// masters standing.
TEST_F(IdeaSpaceStylesTest, LeavingTheMastersRebuildsTheStyleListEvenFromTheSameRepository)
{
    TXStyleManager::styleManager().addPersonalStyleInGroupWithNameWithStyle(kIdeaSpaceGroup, QStringLiteral("Paper"),
                                                                          fillOf(Qt::yellow));
    // Set before the page first opens, so the gallery starts on the personal repository, where
    // "Paper" is the only entry.
    defaults().setObjectForKey(QStringLiteral("Personal"), QStringLiteral("Style Repository"));
    const auto plain = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Plain"), nullptr, -1);
    ASSERT_TRUE(plain);
    IdeaSpaceBackgroundPopoverController* page = stylePageOf(plain);
    ASSERT_TRUE(page);
    StyleGallery* gallery = page->styleGallery();
    // Brings the page to rest before the counter is read, so that the next refresh has nothing
    // left to do.
    page->refresh();
    settle();
    EXPECT_EQ(page->styleHeadingField()->text(), QStringLiteral("Style"));
    EXPECT_FALSE(gallery->styleRepositoryPopUp()->isHidden());
    ASSERT_EQ(gallery->styleRepositoryPath(), personalPath());
    ASSERT_EQ(gallery->styleImageDataItems().size(), 1u);
    // The running count of built items tells a list that was kept from one that was rebuilt with
    // the same contents, which the titles alone could not show.
    const int built = gallery->itemsBuilt();
    page->refresh();
    EXPECT_EQ(gallery->itemsBuilt(), built) << "nothing changed, nothing rebuilt";

    const auto letter = master(QStringLiteral("Letter"));
    quietly([&] { drawing->changeToMasterFromCurrentMaster(*letter, nullptr); });
    page = stylePageOf(drawing);
    ASSERT_TRUE(page->showingMastersForIdeaspace());
    // The popover is the same one, now given the plain idea space again, so `gallery` still points
    // at the gallery under test.
    page = stylePageOf(plain);
    EXPECT_FALSE(page->showingMastersForIdeaspace());
    EXPECT_EQ(page->styleHeadingField()->text(), QStringLiteral("Style"));
    EXPECT_FALSE(gallery->styleRepositoryPopUp()->isHidden());
    EXPECT_EQ(gallery->styleRepositoryPath(), personalPath());
    ASSERT_EQ(gallery->styleImageDataItems().size(), 1u);
    EXPECT_EQ(gallery->styleImageDataItems().front()->title, QStringLiteral("Paper"));
    // The one extra item allows for the master "Letter". If `built` is 1, listing that master can
    // bring the count to 2, so only a value above 2 shows that "Paper" was built again as well.
    EXPECT_GT(gallery->itemsBuilt(), built + 1) << "the style list was made again";

    // A click gives the idea space the style.
    clickStyle(gallery, 0);
    // Both are checked because a click has to link the style by its UUID and also apply its look.
    EXPECT_EQ(plain->styleUUID(), gallery->styleImageDataItems().front()->uuid);
    EXPECT_EQ(plain->fillColor(), QColor(Qt::yellow));
}

// An idea space wearing a style gets no update offer. Once its look is changed the link to the
// style is dropped, yet the page still names the style it had and offers to update it.
TEST_F(IdeaSpaceStylesTest, APriorPersonalOrMasterStyleOffersItsUpdate)
{
    struct Case {
        bool master;
        const char* tooltip;
    };
    // Both cases run in one test on the same idea space, so in the second round the personal
    // "Paper" of the first is still saved. The page must then pick the project's master style of
    // the same name.
    for (const Case& example : {Case{false, "Update \"Paper\" Idea Space Style"},
                                Case{true, "Update \"Paper\" Master Idea Space Style"}}) {
        SCOPED_TRACE(example.tooltip);
        TXStyleManager& styles = TXStyleManager::styleManager();
        const QString uuid = example.master
            ? styles.addMasterStyleToProjectInGroupWithNameWithStyle(*controller->project(), kIdeaSpaceGroup,
                                                                     QStringLiteral("Paper"), fillOf(Qt::yellow))
            : styles.addPersonalStyleInGroupWithNameWithStyle(kIdeaSpaceGroup, QStringLiteral("Paper"), fillOf(Qt::yellow));
        ASSERT_FALSE(uuid.isEmpty());
        // Look and UUID are set together, so the idea space matches its style exactly and the
        // update button has no reason to show.
        quietly([&] { drawing->setAttributesWithStyleStyleUUID(fillOf(Qt::yellow), uuid); });
        IdeaSpaceBackgroundPopoverController* page = stylePageOf(drawing);
        ASSERT_TRUE(page);
        StyleGallery* gallery = page->styleGallery();
        EXPECT_TRUE(gallery->styleUpdateButton()->isHidden()) << "it wears its style";
        // The test never picks a repository, so the pop-up has to follow the style the idea space
        // wears.
        EXPECT_EQ(gallery->styleRepositoryPopUp()->currentData().toString(),
                  example.master ? StyleGallery::mastersTitle() : personalPath());

        quietly([&] { drawing->setFillColor(Qt::cyan); });
        // Changing the fill clears the style UUID, so the "Paper" in the tooltip below can only
        // come from a remembered earlier style.
        ASSERT_TRUE(drawing->styleUUID().isEmpty());
        page = stylePageOf(drawing);
        ASSERT_FALSE(gallery->styleUpdateButton()->isHidden());
        EXPECT_EQ(gallery->styleUpdateButton()->toolTip(), QString::fromUtf8(example.tooltip));
    }
}

TEST_F(IdeaSpaceStylesTest, AMailedIdeaSpaceStyleAndARenameOfSpaces)
{
    const QString paper = TXStyleManager::styleManager().addPersonalStyleInGroupWithNameWithStyle(
        kIdeaSpaceGroup, QStringLiteral("Paper"), fillOf(Qt::yellow));
    // Wearing the personal style makes the gallery open on the personal repository, where the
    // entry to mail is looked up.
    quietly([&] { drawing->setAttributesWithStyleStyleUUID(fillOf(Qt::yellow), paper); });
    IdeaSpaceBackgroundPopoverController* page = stylePageOf(drawing);
    ASSERT_TRUE(page);
    StyleGallery* gallery = page->styleGallery();
    ASSERT_EQ(gallery->styleRepositoryPath(), personalPath());
    const int index = indexOfStyle(gallery, paper);
    ASSERT_GE(index, 0);

    QStringList arguments;
    // Stands in for starting a mail program: it records the arguments and returns true to report
    // success, so nothing is sent.
    hvcore::HVMailMessage::setLauncher([&arguments](const QString&, const QStringList& given) {
        arguments = given;
        return true;
    });
    QMenu* menu = rightClickStyle(gallery, index);
    ASSERT_TRUE(menu);
    ASSERT_TRUE(chooseInMenu(menu, "Send to Friend"));
    ASSERT_FALSE(arguments.isEmpty());
    // The arguments are a flat list in which each value follows its flag, hence the index of the
    // flag plus one.
    EXPECT_EQ(arguments.value(arguments.indexOf(QStringLiteral("--subject")) + 1), QStringLiteral("Tavlo idea space style"));
    EXPECT_EQ(arguments.value(arguments.indexOf(QStringLiteral("--body")) + 1),
              QStringLiteral("Here is an idea space style that I wanted to share with you. Simply double-click the "
                             "attachment to install it within Tavlo as a personal style.\r\rEnjoy!\r\r"));
    const QString attachment = arguments.value(arguments.indexOf(QStringLiteral("--attach")) + 1);
    EXPECT_EQ(QFileInfo(attachment).fileName(), QStringLiteral("Paper.tavloStyle"));
    // With the attachment as the last argument, nothing comes after it that could be an address.
    EXPECT_TRUE(arguments.last() == attachment) << "no recipient";
    // Deletes the attachment's parent folder with all it holds, so that folder has to be one made
    // for this mail alone.
    QDir(QFileInfo(attachment).path()).removeRecursively();

    // The name field follows no "Required" rule: Rename stays enabled, and
    // a name of spaces changes nothing.
    std::optional<bool> renameEnabled;
    // Queued before the menu command is chosen, because the alert comes up and is answered while
    // that command runs. The callback types into the name field first, and then the first button
    // is taken.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                                    [&renameEnabled](QWidget* accessory) {
                                                        auto* field = qobject_cast<QLineEdit*>(accessory);
                                                        ASSERT_TRUE(field);
                                                        EXPECT_NE(field->objectName(), QStringLiteral("Required"));
                                                        field->selectAll();
                                                        QTest::keyClicks(field, QStringLiteral("   "));
                                                        // Read inside the callback, since the alert and its
                                                        // button can be asked only while the alert is up.
                                                        renameEnabled =
                                                            platform::firstButtonEnabledOfAlertHoldingWidget(field);
                                                    });
    menu = rightClickStyle(gallery, index);
    ASSERT_TRUE(menu);
    ASSERT_TRUE(chooseInMenu(menu, "Rename “Paper” Style…"));
    EXPECT_NE(renameEnabled, std::optional<bool>(false));
    // The name is read from the style manager and not from the gallery, so an entry that merely
    // was not redrawn cannot hide a rename.
    EXPECT_EQ(TXStyleManager::styleManager().nameOfStyleWithUUIDInRepositoryInGroup(paper, personalPath(), kIdeaSpaceGroup),
              QStringLiteral("Paper"));
}

} // namespace
} // namespace tavlo::journeys
