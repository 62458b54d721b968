// A user works the gallery's item commands through the real window: Add ›
// Idea Space Gallery, then in a personal collection right-click › Copy to
// Masters, right-click › Delete Template answered with Remove Tag
// Association, and right-click › Send to Friend.
#include "GalleryJourneyFixture.h"

#include "controls/Popover.h"
#include "hvcore/MailMessage.h"
#include "platform/ToolbarItem.h"
#include "project/AddOrganizerItemPopoverController.h"
#include "project/ProjectToolbar.h"
#include "support/EventLoopWait.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <QListWidget>
#include <QTemporaryDir>

namespace tavlo::journeys {
namespace {

const QString kCollection = QStringLiteral("Work");

// Mail is caught at the launcher, so the test reads the arguments that would have been passed on
// and no mail program is started from there.
class GalleryOperationsJourneyTest : public GalleryJourney {
protected:
    void SetUp() override
    {
        GalleryJourney::SetUp();
        // The mailed files go into this test's own folder.
        keptTemporaryBase = qgetenv("TMPDIR");
        // QDir::tempPath() reads TMPDIR on Unix, so temporary files made through it from here on
        // land in this folder. encodeName turns the path into the bytes the file system uses.
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        // Returning true reports a successful launch. The function holds this object's address, so
        // TearDown has to take it out before the object goes.
        hvcore::HVMailMessage::setLauncher([this](const QString&, const QStringList& arguments) {
            mails.append(arguments);
            return true;
        });
    }
    // The base comes last here, the reverse of SetUp. The folder goes later still, with its
    // member, when TMPDIR no longer names it.
    void TearDown() override
    {
        hvcore::HVMailMessage::setLauncher({});
        qputenv("TMPDIR", keptTemporaryBase);
        GalleryJourney::TearDown();
    }

    static bool makePersonalTemplates()
    {
        return makeProjectPackage(personalTemplatesPath(), [](tavlocore::TXProject& project) {
            auto library = project.assetLibrary();
            auto tag = library->addTagWithNameWithCustomKeyValue(kCollection, tavlocore::kTXAssetTagCollectionKey, true);
            tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
            for (const char* title : {"Weekly Review", "Meeting Notes"}) {
                auto drawing = organizer->createDrawingWithTitleParentAtIndex(QString::fromLatin1(title), nullptr, -1);
                // Both templates carry the tag, so taking it off one leaves the other as the
                // collection's whole content.
                library->associateAssetWithTag(library->assetWithUUID(drawing->assetUUID()), tag);
                organizer->closeDrawing(drawing);
            }
        });
    }


    // Null for a missing title can go straight into chooseInMenuTitled, which takes a null menu
    // and returns false, so the test nests the two calls.
    QMenu* rightClickItem(project::GalleryController* page, const QString& title)
    {
        const int index = indexOfTitle(page, title);
        EXPECT_GE(index, 0) << title.toStdString() << " is not shown";
        if (index < 0)
            return nullptr;
        return rightClickAt(page->galleryCollectionView()->viewport(), centreOfItem(page, index));
    }

    static QStringList masterTitles(project::ProjectController* controller)
    {
        tavlocore::TXOrganizerItemManager* manager = controller->project()->organizerItemManager();
        QStringList titles;
        for (const auto& asset : manager->organizerAssetsUnderParentAsset(manager->masterIdeaspacesRootAsset()))
            titles << asset->title();
        return titles;
    }

    QTemporaryDir temporary;
    QByteArray keptTemporaryBase;
    QList<QStringList> mails;
};

// The order matters: the untagging takes Weekly Review out of the collection, so the mail step has
// to find that template in the full list.
TEST_F(GalleryOperationsJourneyTest, CopyUntagAndMailFromTheGridsMenu)
{
    ASSERT_TRUE(makePersonalTemplates());
    launch();
    ASSERT_TRUE(newProject());
    project::ProjectController* controller = frontController();
    controller->window()->resize(1400, 900);
    settle();
    const QString personal = repositories().personalPath();

    project::GalleryController* page = openGallery(controller, QStringLiteral("Idea Space Gallery"));
    ASSERT_TRUE(page);
    project::GallerySourceNode* collection =
        nodeWhere(page, personal, [](const project::GallerySourceNode& node) { return node.title == kCollection; });
    ASSERT_TRUE(collection);
    clickRow(page, collection);
    ASSERT_EQ(shownTitles(page), (QStringList{"Meeting Notes", "Weekly Review"}));

    // Copy to Masters: at the end of the project's master idea spaces.
    const QStringList mastersBefore = masterTitles(controller);
    ASSERT_TRUE(chooseInMenuTitled(rightClickItem(page, QStringLiteral("Meeting Notes")),
                                   platform::localizedString("Copy to Masters")));
    EXPECT_EQ(masterTitles(controller), QStringList(mastersBefore) << QStringLiteral("Meeting Notes"));

    // Delete Template, answered with Remove Tag Association: the template
    // leaves the collection, not the repository; the popover stays open.
    test::AlertResponder::shared().reset();
    // Queued ahead, since the alert opens while the menu command is running.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertThirdButtonReturn);
    ASSERT_TRUE(chooseInMenuTitled(rightClickItem(page, QStringLiteral("Weekly Review")),
                                   platform::localizedString("Delete Template")));
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    // Index 2 is the third button, the one the queued answer presses. With fewer buttons value()
    // gives an empty text, so the check fails without crashing.
    EXPECT_EQ(test::AlertResponder::shared().alerts().front().request.buttonTitles().value(2),
              QStringLiteral("Remove Tag Association"));
    EXPECT_TRUE(controller->addOrganizerItemPopover()->isShown()) << "the alert leaves the popover open";
    // Looked up again, as the tree may have been rebuilt since the first lookup.
    collection =
        nodeWhere(page, personal, [](const project::GallerySourceNode& node) { return node.title == kCollection; });
    ASSERT_TRUE(collection);
    EXPECT_EQ(page->selectedNodeInSourceList(), collection) << "the collection stays selected";
    EXPECT_EQ(shownTitles(page), QStringList{"Meeting Notes"});
    // Keys with a brace are passed over so that the match is the list of all templates and not a
    // collection below it.
    project::GallerySourceNode* all = nodeWhere(page, personal, [](const project::GallerySourceNode& node) {
        return node.key().contains(QStringLiteral("<templates>")) && !node.key().contains(QStringLiteral("{"));
    });
    ASSERT_TRUE(all);
    clickRow(page, all);
    EXPECT_GE(indexOfTitle(page, QStringLiteral("Weekly Review")), 0) << "the template is still there";

    // Send to Friend: the template's own name on the file and the subject.
    ASSERT_TRUE(chooseInMenuTitled(rightClickItem(page, QStringLiteral("Weekly Review")),
                                   platform::localizedString("Send to Friend")));
    // The mail may be prepared after the menu command returns, so the test waits until the
    // launcher has recorded one or the limit is reached.
    ASSERT_TRUE(test::runEventLoopUntil([this] { return !mails.isEmpty(); }, 60000));
    const QStringList& mail = mails.front();
    // The value follows its flag: with --subject at 2 it is read at 3. A missing flag gives -1, so
    // entry 0 is read and the index stays in range.
    EXPECT_EQ(mail.value(mail.indexOf(QStringLiteral("--subject")) + 1), QStringLiteral("Weekly Review"));
    // Only the end is compared, as the folder part differs from run to run.
    EXPECT_TRUE(mail.value(mail.indexOf(QStringLiteral("--attach")) + 1).endsWith(QStringLiteral("Weekly Review.tavlo.zip")));

    if (controller->addOrganizerItemPopover()->isShown())
        controller->addOrganizerItemPopover()->close();
}

} // namespace
} // namespace tavlo::journeys
