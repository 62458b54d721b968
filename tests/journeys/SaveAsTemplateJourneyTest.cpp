// Saving an idea space as a personal template and as a style from its row's
// context menu in the organizer, through the save dialog, and the template
// reaching the personal repository's package on disk.
#include "JourneyFixture.h"
#include "OrganizerJourneySupport.h"

#include "controls/lists/HVOutlineView.h"
#include "organizer/OrganizerController.h"
#include "platform/MenuItem.h"
#include "support/AlertResponder.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/styles/TXStyleManager.h"

#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

namespace tavlo::journeys {
namespace {

// Puts two packages on disk before the launch, the personal templates and a project with one idea
// space titled Apples, then saves that idea space as a template, as a style and as master
// stencils. For each save an answer is queued together with a function that works the dialog's
// accessory widget, the menu command is chosen, and the recorded alert and the project's model are
// checked. The expected alert count grows from one to three, so the saves depend on their order.
// Last, the repositories are saved and closed and the template is read back from its package.
class SaveAsTemplateJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        // Done before any launch, so the dialogs of the whole test reach the responder.
        test::AlertResponder::shared().install();
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
    }

    // Used both to make the package before the launch and to read it again at the end, so the two
    // cannot drift apart.
    QString personalTemplatesPath() const
    {
        const tavlocore::TXRepositoryManager& manager = tavlocore::TXRepositoryManager::repositoryManager();
        return manager.ideaSpaceTemplatesPathForRepository(manager.personalPath());
    }

    void openFruitProject()
    {
        // The personal templates project the application opens at launch.
        ASSERT_TRUE(makeProjectPackage(personalTemplatesPath()));
        const QString location = folder.filePath(QStringLiteral("Fruit.tavlo"));
        ASSERT_TRUE(makeProjectPackage(location, [](tavlocore::TXProject& project) {
            tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
            // Only the entry in the organizer is wanted, so the new drawing is closed again at
            // once.
            organizer->closeDrawing(
                organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Apples"), nullptr, -1));
        }));
        // Both packages have to exist by now, since the launch itself opens the personal
        // templates.
        launch();
        controller = openProjectWindow(location);
        ASSERT_TRUE(controller);
        // Without this project the Personal choice in the dialog would have no place to save to.
        ASSERT_TRUE(documents().personalIdeaSpaceTemplatesProject()) << "the personal templates did not open";
    }

    // Follows controller without a check, so it may be used only after openFruitProject() has
    // succeeded.
    organizer::OrganizerController& organizer() const { return *controller->organizer(); }
    controls::HVOutlineView* items() const { return organizer().organizerOutlineView(); }

    // The user's part of the dialog: what it proposed, then typing a name
    // over it and choosing where it goes.
    test::AlertResponder::AccessoryInput typeName(const QString& name, QString* proposed)
    {
        // The name is copied into the function, but proposed is kept as a bare pointer: the string
        // behind it must live until the dialog has been answered. The callers use a local of the
        // test body.
        return [name, proposed](QWidget* accessory) {
            auto* field = accessory->findChild<QLineEdit*>(QStringLiteral("Required"));
            ASSERT_TRUE(field);
            *proposed = field->text();
            // The proposed text is selected and deleted first, or the typed keys would be added to
            // it.
            field->selectAll();
            QTest::keyClick(field, Qt::Key_Delete);
            QTest::keyClicks(field, name);
            auto* personal = accessory->findChild<QRadioButton*>(QStringLiteral("Personal"));
            ASSERT_TRUE(personal);
            // The alert is not on screen here: the click as the button takes it.
            personal->click();
        };
    }

    QTemporaryDir folder;
    // Null until openFruitProject() has opened the window.
    project::ProjectController* controller = nullptr;
};

TEST_F(SaveAsTemplateJourneyTest, SaveAnIdeaSpaceAsTemplateAndAsStyleFromItsContextMenu)
{
    openFruitProject();
    const tavlocore::TXAssetPointer apples = ideaSpaceTitled(*controller, QStringLiteral("Apples"));
    ASSERT_TRUE(apples);
    auto& responder = test::AlertResponder::shared();

    QString proposed;
    // Queued first, because the dialog is answered while the menu command below is still being
    // carried out.
    responder.queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                               typeName(QStringLiteral("Orchard Day"), &proposed));
    chooseFromOrganizerContextMenu(organizer(), apples, QStringLiteral("Save as Template..."), [this] { settle(); });
    ASSERT_EQ(responder.alerts().size(), 1);
    EXPECT_EQ(responder.alerts().constLast().request.messageText, QStringLiteral("Save As Idea Space Template"));
    EXPECT_EQ(proposed, QStringLiteral("Apples"));
    const auto templates = documents().personalIdeaSpaceTemplatesProject();
    // A new template is expected at the top level and in last place, hence constLast() below.
    const tavlocore::TXAssetList top = templates->organizerItemManager()->organizerAssetsUnderParentAsset(
        templates->organizerItemManager()->defaultParentAsset());
    ASSERT_FALSE(top.isEmpty());
    EXPECT_EQ(top.constLast()->title(), QStringLiteral("Orchard Day"));
    const auto appleDrawing = controller->project()->organizerItemManager()->weakDrawingWithAsset(apples);
    ASSERT_TRUE(appleDrawing);
    // Saving also ties the source to its result: the drawing now names the new template by its
    // uuid.
    EXPECT_EQ(appleDrawing->templateAssetUUID(), top.constLast()->uuid());

    // The same for a style.
    responder.queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                               typeName(QStringLiteral("Orchard Look"), &proposed));
    chooseFromOrganizerContextMenu(organizer(), apples, QStringLiteral("Save as Style..."), [this] { settle(); });
    ASSERT_EQ(responder.alerts().size(), 2);
    EXPECT_EQ(responder.alerts().constLast().request.messageText, QStringLiteral("Save As Idea Space Style"));
    const QString personal = tavlocore::TXRepositoryManager::repositoryManager().personalPath();
    // The style is looked up by name within one repository and one style group, the group being
    // the one the drawing itself reports.
    const QString style = tavlocore::TXStyleManager::styleManager().uuidOfStyleWithNameInRepositoryInGroup(
        QStringLiteral("Orchard Look"), personal, appleDrawing->keyForStyleGroup());
    // Checked before the comparison, as two empty uuids would be equal and prove nothing.
    EXPECT_FALSE(style.isEmpty());
    EXPECT_EQ(appleDrawing->styleUUID(), style);

    // Organizer › Save Contents as Stencils… from the main menu, as a master.
    responder.queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt, [](QWidget* accessory) {
        // No name is typed this time, so the stencil keeps the title of the idea space, Apples, as
        // checked below.
        auto* master = accessory->findChild<QRadioButton*>(QStringLiteral("Master"));
        ASSERT_TRUE(master);
        // The alert is not on screen here: the click as the button takes it.
        master->click();
    });
    ASSERT_TRUE(choose(QStringLiteral("saveContentsAsStencils:")));
    ASSERT_EQ(responder.alerts().size(), 3);
    EXPECT_EQ(responder.alerts().constLast().request.messageText, QStringLiteral("Save Contents As Figure Stencils"));
    tavlocore::TXOrganizerItemManager* items = controller->project()->organizerItemManager();
    // Looks under the root for master stencils, so a stencil saved with the other choice would not
    // be found.
    const tavlocore::TXAssetList stencils = items->organizerAssetsUnderParentAsset(items->masterStencilsRootAsset());
    ASSERT_EQ(stencils.size(), 1);
    EXPECT_EQ(stencils.constFirst()->title(), QStringLiteral("Apples"));

    // The template is in the repository's package once it is saved.
    documents().saveAllProjectRepositories();
    // Closed after saving, so that the titles below come from the file and not from the project
    // still in memory.
    documents().closeAllProjectRepositories();
    settle();
    tavlocore::TXError error;
    const auto reread = tavlocore::TXProject::projectAtPathWithPassword(personalTemplatesPath(), QString(), &error);
    ASSERT_TRUE(reread) << error.localizedDescription.toStdString();
    QStringList titles;
    for (const auto& asset : reread->organizerItemManager()->organizerAssetsUnderParentAsset(
             reread->organizerItemManager()->defaultParentAsset()))
        titles.append(asset->title());
    EXPECT_TRUE(titles.contains(QStringLiteral("Orchard Day"))) << titles.join(", ").toStdString();
    // The test opened this project directly and not through documents(), so it closes it itself.
    reread->close();
}

} // namespace
} // namespace tavlo::journeys
