// A day's work in one window: the toolbar's Add makes a rich text document,
// the user types into it, saves with Ctrl+S, closes and reopens the project
// and finds the text; then saves the idea space beside it as a template
// from its row's context menu.
#include "JourneyFixture.h"
#include "OrganizerJourneySupport.h"

#include "controls/Popover.h"
#include "controls/lists/HVOutlineView.h"
#include "organizer/OrganizerController.h"
#include "platform/ToolbarItem.h"
#include "project/AddOrganizerItemPopoverController.h"
#include "project/ContentController.h"
#include "project/OrganizerFileContentController.h"
#include "project/ProjectDocument.h"
#include "project/ProjectToolbar.h"
#include "support/AlertResponder.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "viewers/TextDocumentView.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace tavlo::journeys {
namespace {

// Carries one project through a chain of steps in which each builds on the state left by the one
// before. The text typed into a new document has to survive saving, closing and reopening, and
// only then is the idea space saved as a template. The fixture supplies a temporary folder, a
// responder for alerts and lookups into the open project. Closing the project ends the use of its
// controller, pane and assets, so the test fetches them all again after reopening.
class AddDocumentThenTemplateJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no project is ever made in
        // a folder that doesn't exist.
        ASSERT_TRUE(folder.isValid());
        test::AlertResponder::shared().install();
        // An untitled project opened at launch would still be there after the diary is closed, and
        // the check that no project is left would fail.
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
    }

    static QString personalTemplatesPath()
    {
        const tavlocore::TXRepositoryManager& manager = tavlocore::TXRepositoryManager::repositoryManager();
        return manager.ideaSpaceTemplatesPathForRepository(manager.personalPath());
    }

    // Returns the first match in library order: a document when the flag is true, an idea space
    // when it is false, and null when the project has none of that kind.
    static tavlocore::TXAssetPointer firstOfKind(project::ProjectController* controller, bool document)
    {
        for (const tavlocore::TXAssetPointer& asset : controller->project()->assetLibrary()->assets())
            if (document ? asset->isTypeOfOrganizerDocument() : asset->isTypeOfOrganizerIdeaSpace())
                return asset;
        return nullptr;
    }

    // The cast gives null when the primary pane shows something other than a file, so callers test
    // the result before they use it.
    static project::OrganizerFileContentController* documentPane(project::ProjectController* controller)
    {
        return qobject_cast<project::OrganizerFileContentController*>(
            controller->contentController()->primarySubContentController());
    }

    QTemporaryDir folder;
};

TEST_F(AddDocumentThenTemplateJourneyTest, AddTypeSaveReopenThenSaveAsTemplate)
{
    // The project that receives personal templates is created before launch, so it exists when the
    // template is saved.
    ASSERT_TRUE(makeProjectPackage(personalTemplatesPath()));
    const QString location = folder.filePath(QStringLiteral("Diary.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location));
    launch();
    project::ProjectController* controller = openProjectWindow(location);
    ASSERT_TRUE(controller);
    controller->window()->resize(1400, 900);
    settle();

    // Add › "Rich Text Document", picked with the arrows and Return.
    controller->validateControlsNow();
    platform::ToolbarItem* addItem = controller->toolbarItemWithIdentifier(project::kToolbarAddItem);
    ASSERT_TRUE(addItem);
    QWidget* add = controller->toolbar()->widgetForAction(addItem);
    ASSERT_TRUE(add && add->isEnabled());
    QTest::mouseClick(add, Qt::LeftButton);
    settle();
    ASSERT_TRUE(controller->addOrganizerItemPopover()->isShown());
    QListWidget* rows = controller->addOrganizerItemPopoverController()->selectorTableView();
    // The loop stops on the wanted row or after 12 steps, so a missing row ends in the assertions
    // below and not in an endless loop. The current item is tested first because there may be none
    // yet.
    for (int step = 0; step < 12 && !(rows->currentItem() && rows->currentItem()->text() == "Rich Text Document");
         ++step)
        QTest::keyClick(rows, Qt::Key_Down);
    ASSERT_TRUE(rows->currentItem());
    ASSERT_EQ(rows->currentItem()->text(), QStringLiteral("Rich Text Document"));
    QTest::keyClick(rows, Qt::Key_Return);
    advance(0.5);

    project::OrganizerFileContentController* pane = documentPane(controller);
    ASSERT_TRUE(pane && pane->textView()) << "the new document opens in its pane";
    viewers::TextDocumentView* text = pane->textView();
    // The click puts the caret into the text, near its top left corner, before the keys are sent.
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QTest::keyClicks(text, QStringLiteral("Plant the tulips"));
    // Without this the check after Ctrl+S would prove little, since the document might never have
    // counted as edited.
    EXPECT_TRUE(controller->projectDocument()->isDocumentEdited());

    QTest::keyClick(controller->window(), Qt::Key_S, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(controller->projectDocument()->isDocumentEdited());
    ASSERT_TRUE(choose(QStringLiteral("performClose:")));
    settle();
    // The list has to be empty here also for the sake of the later count, which expects the
    // template dialog to be the only alert.
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty()) << "nothing was left unsaved";
    ASSERT_TRUE(projects().isEmpty());

    // The old controller, pane and text view belonged to the closed window and must not be used
    // from here on.
    controller = openProjectWindow(location);
    ASSERT_TRUE(controller);
    const tavlocore::TXAssetPointer document = firstOfKind(controller, true);
    ASSERT_TRUE(document);
    pane = documentPane(controller);
    ASSERT_TRUE(pane && pane->textView()) << "the window shows the document it showed last";
    EXPECT_EQ(pane->textView()->string(), QStringLiteral("Plant the tulips"));

    // Right-click the idea space › "Save as Template...", named in the dialog.
    const tavlocore::TXAssetPointer ideas = firstOfKind(controller, false);
    ASSERT_TRUE(ideas);
    QString proposed;
    // The answer is queued before the menu command, because the dialog opens while that command
    // runs. The callback fills in the accessory view, then the first button accepts it.
    test::AlertResponder::shared().queueAlertAnswer(
        platform::AlertFirstButtonReturn, std::nullopt, [&proposed](QWidget* accessory) {
            auto* name = accessory->findChild<QLineEdit*>(QStringLiteral("Required"));
            ASSERT_TRUE(name);
            proposed = name->text();
            // With the proposed name selected the typing replaces it; otherwise the new name would
            // be mixed with the old title.
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("Garden Plan"));
            // The choice decides where the template goes, and the checks below look only in the
            // personal templates.
            auto* personal = accessory->findChild<QRadioButton*>(QStringLiteral("Personal"));
            ASSERT_TRUE(personal);
            personal->click();
        });
    chooseFromOrganizerContextMenu(*controller->organizer(), ideas, QStringLiteral("Save as Template..."),
                                   [this] { settle(); });
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    // The proposal was read before it was typed over, so it still shows the idea space's own
    // title.
    EXPECT_EQ(proposed, ideas->title());
    const auto templates = documents().personalIdeaSpaceTemplatesProject();
    ASSERT_TRUE(templates);
    // The templates project may hold items of its own from its creation, so the new template is
    // looked for at the end of the top level and no exact count is expected.
    const tavlocore::TXAssetList saved = templates->organizerItemManager()->organizerAssetsUnderParentAsset(
        templates->organizerItemManager()->defaultParentAsset());
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_EQ(saved.constLast()->title(), QStringLiteral("Garden Plan"));
}

} // namespace
} // namespace tavlo::journeys
