// Saving an idea space as a personal template, a master it then follows, a
// figure stencil of its contents, or an idea-space style, through the
// shared save dialog; and following, reapplying and leaving its master.
#include "OrganizerTestSupport.h"

#include "platform/Alert.h"
#include "support/AlertResponder.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/styles/TXStyleManager.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <QComboBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QRadioButton>

using namespace organizertest;

namespace {

using tavlo::test::AlertResponder;

// One responder serves the whole process, so alerts recorded by one test would still be there in
// the next without the resets in SetUp and TearDown.
AlertResponder& responder()
{
    return AlertResponder::shared();
}

// A personal repository project of its own folder.
struct RepositoryProject {
    explicit RepositoryProject(const QString& name)
    {
        // Failures are reported with EXPECT because gtest's ASSERT macros cannot be used in a
        // constructor.
        tavlocore::TXError error;
        project = tavlocore::TXProject::projectAtPathWithPassword(storage.filePath(name), QString(), &error);
        EXPECT_TRUE(project) << error.localizedDescription.toStdString();
    }
    TXAssetPointer addIdeaSpace(const QString& title)
    {
        // A null parent with index -1 appends at the end of the default parent, where topItems()
        // finds it; tests rely on that order when they read constLast(). The library's asset is
        // returned, not the drawing.
        auto drawing = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(title, nullptr, -1);
        return project->assetLibrary()->assetWithUUID(drawing->assetUUID());
    }
    // The items at the top of the user's outline.
    tavlocore::TXAssetList topItems() const
    {
        tavlocore::TXOrganizerItemManager* manager = project->organizerItemManager();
        return manager->organizerAssetsUnderParentAsset(manager->defaultParentAsset());
    }
    QStringList topTitles() const { return titles(topItems()); }
    // QTemporaryDir replaces the X's with random characters, so several repositories can exist
    // side by side. It is declared before the project so that it is destroyed after this struct's
    // reference to the project.
    QTemporaryDir storage{QDir::tempPath() + QStringLiteral("/repository-XXXXXX")};
    std::shared_ptr<tavlocore::TXProject> project;
};

// Fills the dialog as the user would: the name, then the choice.
AlertResponder::AccessoryInput fillDialog(const QString& name, const char* choice = "Personal")
{
    // The callback runs later, when the alert is shown, so the name is captured by value. The
    // choice is captured as a bare pointer and must outlive the callback; callers pass string
    // literals.
    return [name, choice](QWidget* accessory) {
        // The dialog's widgets are found by object name: "Required" for the name field, and
        // "Personal", "Master" or "Both" for the radio buttons. Renaming one in the dialog makes
        // the ASSERT fail here.
        auto* field = accessory->findChild<QLineEdit*>(QStringLiteral("Required"));
        ASSERT_TRUE(field);
        field->setText(name);
        auto* radio = accessory->findChild<QRadioButton*>(QString::fromLatin1(choice));
        ASSERT_TRUE(radio);
        // click() emits the clicked signal as a user's press would, which setChecked() does not.
        radio->click();
    };
}

QStringList filesUnder(const QString& folder)
{
    // Lists files at every depth, hidden ones too, but no folders: a new empty folder would not
    // change the result.
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next());
    // QDirIterator promises no order, so the list is sorted to let two snapshots be compared with
    // ==.
    files.sort();
    return files;
}

// Starts each test with a project open, "Notes" as the current section and "Apple Pie" selected,
// holding one text figure, and with two empty personal repositories behind the host. Commands act
// on the selection, so a test can call them at once.
class OrganizerStylesAndTemplatesTest : public OrganizerFixture {
protected:
    void SetUp() override
    {
        // The base creates the controller that open() and the selection calls below depend on.
        OrganizerFixture::SetUp();
        responder().install();
        responder().reset();
        host.personalTemplates = templates.project;
        host.personalStencils = stencils.project;
        open();
        // The section comes first: selectItem() needs a row for the asset, and "Apple Pie" has one
        // only while its section is listed.
        controller->selectSectionWithUUID(fixture.notes->uuid());
        pieDrawing = fixture.manager->weakDrawingWithAsset(fixture.pie);
        ASSERT_TRUE(pieDrawing);
        // Without a figure the loops that check each figure's master link would pass without
        // checking a thing.
        pieDrawing->layersFrontToBack().front()->addFigure(tavlocore::TXTextFigure::create());
        selectItem(fixture.pie);
    }
    void TearDown() override
    {
        responder().reset();
        OrganizerFixture::TearDown();
    }

    // Valid only after an alert was recorded, as constLast() must not be called on an empty list.
    const platform::AlertRequest& lastAlert() const { return responder().alerts().constLast().request; }
    QStringList mastersUnder(const TXAssetPointer& root) const
    {
        return titles(fixture.manager->organizerAssetsUnderParentAsset(root));
    }
    // Titles in the order in which the alerts were shown, so the last one is the follow-up
    // question when there was one.
    QStringList alertTitles() const
    {
        QStringList list;
        for (const auto& asked : responder().alerts())
            list.append(asked.request.messageText);
        return list;
    }

    RepositoryProject templates{QStringLiteral("Idea Space Templates.tavlo")};
    RepositoryProject stencils{QStringLiteral("Stencils.tavlo")};
    std::shared_ptr<tavlocore::TXBaseDrawing> pieDrawing;
};

TEST_F(OrganizerStylesAndTemplatesTest, TheDialogProposesTheTitleAndOffersTheGalleryTags)
{
    // The collection key is what makes "Weekly" a gallery tag. "Plain keyword" is added without it
    // and must stay out of the pop-up.
    templates.project->assetLibrary()->addTagWithNameWithCustomKeyValue(QStringLiteral("Weekly"),
                                                                       tavlocore::kTXAssetTagCollectionKey, true);
    templates.project->assetLibrary()->addTagWithName(QStringLiteral("Plain keyword"));
    const auto weekly = templates.project->assetLibrary()->findTagWithName(QStringLiteral("Weekly"));
    QString proposed;
    QStringList personalItems;
    // Starts as true, so the EXPECT_FALSE below also fails if the dialog callback never ran.
    bool masterPopUp = true;
    // The callback inspects the dialog while it is up and copies what it finds into locals, since
    // the widgets should not be used after the command returns.
    responder().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt, [&](QWidget* accessory) {
        proposed = accessory->findChild<QLineEdit*>(QStringLiteral("Required"))->text();
        masterPopUp = false;
        for (auto* popUp : accessory->findChildren<QComboBox*>()) {
            if (popUp->toolTip() == QStringLiteral("Select an optional master template gallery tag"))
                masterPopUp = true;
            if (popUp->toolTip() == QStringLiteral("Select an optional personal template gallery tag")) {
                for (int index = 0; index < popUp->count(); ++index)
                    personalItems.append(popUp->itemText(index));
                // Index 0 is the "Choose Optional Tag" entry, so 1 picks "Weekly". The last check
                // of the test confirms that the saved template really carries that tag.
                popUp->setCurrentIndex(1);
            }
        }
    });
    controller->saveAsIdeaSpaceTemplate(nullptr);

    ASSERT_EQ(responder().alerts().size(), 1);
    EXPECT_EQ(lastAlert().messageText, QStringLiteral("Save As Idea Space Template"));
    EXPECT_EQ(lastAlert().buttonTitles(), (QStringList{QStringLiteral("Save"), QStringLiteral("Cancel")}));
    EXPECT_TRUE(lastAlert().firstButtonEnabled);
    EXPECT_EQ(proposed, QStringLiteral("Apple Pie"));
    // Only gallery tags, and none of a library that has none.
    EXPECT_EQ(personalItems, (QStringList{QStringLiteral("Choose Optional Tag"), QStringLiteral("Weekly")}));
    EXPECT_FALSE(masterPopUp);
    // A new template is appended, so the last top item is the one just made.
    const TXAssetPointer made = templates.topItems().constLast();
    EXPECT_EQ(made->title(), QStringLiteral("Apple Pie"));
    EXPECT_TRUE(templates.project->assetLibrary()->isAssetAssociatedWithTag(made, weekly));
}

TEST_F(OrganizerStylesAndTemplatesTest, AnEmptyNameCannotBeSaved)
{
    // The dialog proposes the idea space's title, so an empty title opens it with an empty name
    // and Save disabled.
    fixture.pie->setTitle(QString());
    responder().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt, [](QWidget* accessory) {
        auto* field = accessory->findChild<QLineEdit*>(QStringLiteral("Required"));
        EXPECT_EQ(platform::firstButtonEnabledOfAlertHoldingWidget(field), false);
        // Spaces alone count as empty, so a name has to hold something other than blanks.
        field->setText(QStringLiteral("   "));
        EXPECT_EQ(platform::firstButtonEnabledOfAlertHoldingWidget(field), false);
        field->setText(QStringLiteral("Typed"));
        EXPECT_EQ(platform::firstButtonEnabledOfAlertHoldingWidget(field), true);
    });
    controller->saveAsIdeaSpaceTemplate(nullptr);
    ASSERT_EQ(responder().alerts().size(), 1);
    // The recorded request shows the button as it was when the alert opened: it reads disabled
    // here although typing enabled it afterwards.
    EXPECT_FALSE(responder().alerts().constFirst().request.firstButtonEnabled);
    EXPECT_EQ(templates.topTitles(), QStringList{QStringLiteral("Typed")});
}

// Saving to the personal repository under a taken name asks first; only an
// exact title is taken, and a title is never a path.
TEST_F(OrganizerStylesAndTemplatesTest, PersonalTemplatesAskBeforeReplacing)
{
    // The first button of the question keeps the old template, so the list stays Existing, Other.
    // The second replaces it: the old one goes and the new one is appended, giving Other,
    // Existing. "existing" differs in case and the last name merely looks like a path, so both are
    // free and become a third item without a question.
    const struct {
        const char* name;
        std::optional<int> replaceAnswer; // none: no question
        QStringList expected;
    } cases[] = {
        {"Existing", platform::AlertFirstButtonReturn, {"Existing", "Other"}},
        {"Existing", platform::AlertSecondButtonReturn, {"Other", "Existing"}},
        {"existing", std::nullopt, {"Existing", "Other", "existing"}},
        {"../../Outside/Escape", std::nullopt, {"Existing", "Other", "../../Outside/Escape"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case gets a repository of its own, so the expected lists can all start from
        // Existing, Other whatever the case before it did.
        RepositoryProject repository(QStringLiteral("Templates.tavlo"));
        const TXAssetPointer existing = repository.addIdeaSpace(QStringLiteral("Existing"));
        repository.addIdeaSpace(QStringLiteral("Other"));
        host.personalTemplates = repository.project;
        // Taken after the repository is filled, so its own files are in both snapshots and only
        // files made by the save would differ.
        const QStringList filesBefore = filesUnder(QDir::tempPath());
        responder().reset();
        // Answers are used up in the order in which alerts appear: first the save dialog, then the
        // replace question if the case expects one.
        responder().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                     fillDialog(QString::fromUtf8(each.name)));
        if (each.replaceAnswer)
            responder().queueAlertAnswer(*each.replaceAnswer);
        controller->saveAsIdeaSpaceTemplate(nullptr);

        // Zero means that each queued answer was asked for; an expected question that did not
        // appear would leave one behind.
        EXPECT_EQ(responder().pendingAlertAnswers(), 0);
        EXPECT_EQ(alertTitles().size(), each.replaceAnswer ? 2 : 1);
        if (each.replaceAnswer)
            EXPECT_EQ(alertTitles().constLast(), QStringLiteral("Replace Existing Template"));
        EXPECT_EQ(repository.topTitles(), each.expected);
        // Nothing but the models changed: no file was made from the name.
        EXPECT_EQ(filesUnder(QDir::tempPath()), filesBefore);
        // Three titles mean a new name was added. With two, the save went through only if the
        // second button was chosen; an empty optional never equals a button value. So the four
        // cases give false, true, true, true.
        const bool saved = each.expected.size() == 3 || each.replaceAnswer == platform::AlertSecondButtonReturn;
        // When the save was declined, this is simply "Other", whose UUID the drawing must not
        // carry.
        const auto made = repository.topItems().constLast();
        EXPECT_EQ(pieDrawing->templateAssetUUID() == made->uuid(), saved);
        // fillDialog() chooses "Personal" by default, so the project's own masters have to stay
        // untouched.
        EXPECT_TRUE(mastersUnder(fixture.manager->masterIdeaspacesRootAsset()).isEmpty());
    }
}

TEST_F(OrganizerStylesAndTemplatesTest, MasterTemplatesAreFollowedByTheIdeaSpace)
{
    // Both rounds work on the same idea space, so the second one also shows that it moves on to
    // the newer master.
    for (const char* choice : {"Master", "Both"}) {
        SCOPED_TRACE(choice);
        const bool both = QLatin1String(choice) == QLatin1String("Both");
        // With Both a personal template of the name is added beside, unasked.
        templates.addIdeaSpace(QStringLiteral("Pie Master"));
        // Read after this round's addIdeaSpace(), so it holds one "Pie Master" in the first round
        // and two in the second. "Master" leaves the list at one; "Both" takes it from two to
        // three.
        const QStringList personalBefore = templates.topTitles();
        responder().reset();
        responder().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                     fillDialog(QStringLiteral("Pie Master"), choice));
        controller->saveAsIdeaSpaceTemplate(nullptr);
        EXPECT_EQ(responder().alerts().size(), 1);

        // Masters of earlier rounds may share the title, so the one made in this round is taken
        // from the end.
        const TXAssetPointer master =
            fixture.manager->organizerAssetsUnderParentAsset(fixture.manager->masterIdeaspacesRootAsset()).constLast();
        EXPECT_EQ(master->title(), QStringLiteral("Pie Master"));
        EXPECT_EQ(pieDrawing->masterTemplateAssetUUID(), master->uuid());
        // The link is kept on each figure as well as on the drawing, and both have to name the
        // same master.
        for (const auto& figure : pieDrawing->layersFrontToBack().front()->figures())
            EXPECT_EQ(figure->masterAssetUUID(), master->uuid());
        EXPECT_EQ(templates.topTitles(), both ? personalBefore + QStringList{QStringLiteral("Pie Master")}
                                              : personalBefore);
        if (both)
            EXPECT_EQ(pieDrawing->templateAssetUUID(), templates.topItems().constLast()->uuid());
    }
    // The master now shows in the primary pane, and the menu says so.
    controller->editMasterOfSelected(nullptr);
    // An ASSERT, because back() on an empty vector is undefined.
    ASSERT_FALSE(host.jumps.empty());
    EXPECT_EQ(host.jumps.back().itemUUID, pieDrawing->masterTemplateAssetUUID());

    // Leaving it asks first; Escape keeps it.
    responder().reset();
    // As with the replace question, the first button is the one that changes nothing; the second
    // disconnects.
    responder().queueAlertAnswer(platform::AlertFirstButtonReturn);
    controller->disconnectSelectedFromMaster(nullptr);
    EXPECT_EQ(alertTitles(), QStringList{QStringLiteral("Disconnect From Master")});
    EXPECT_FALSE(pieDrawing->masterTemplateAssetUUID().isEmpty());
    responder().queueAlertAnswer(platform::AlertSecondButtonReturn);
    controller->disconnectSelectedFromMaster(nullptr);
    EXPECT_TRUE(pieDrawing->masterTemplateAssetUUID().isEmpty());
}

TEST_F(OrganizerStylesAndTemplatesTest, ConvertingMakesAMasterOfTheSameTitleWithoutAsking)
{
    // No answer is queued, since the command takes the idea space's own title and opens no dialog.
    controller->convertToMasterIdeaSpaceTemplate(nullptr);
    EXPECT_TRUE(responder().alerts().isEmpty());
    EXPECT_EQ(mastersUnder(fixture.manager->masterIdeaspacesRootAsset()), QStringList{QStringLiteral("Apple Pie")});
    EXPECT_FALSE(pieDrawing->masterTemplateAssetUUID().isEmpty());
}

TEST_F(OrganizerStylesAndTemplatesTest, StencilsGoWhereChosenWithoutBackground)
{
    // Remembered up front because the copies lose their background and the source must not.
    const QColor background = pieDrawing->fillColor();
    const struct {
        const char* choice;
        bool personal;
        bool master;
    } cases[] = {{"Personal", true, false}, {"Master", false, true}, {"Both", true, true}};
    // The counts run across the cases, as all of them save into the same places: personal and
    // master stand at 1 and 0 after "Personal", 1 and 1 after "Master", and 2 and 2 after "Both".
    int personalCount = 0;
    int masterCount = 0;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.choice);
        responder().reset();
        // Twice the same name: two stencils, no question.
        responder().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt,
                                     fillDialog(QStringLiteral("Pie Figures"), each.choice));
        controller->saveContentsAsStencils(nullptr);
        EXPECT_EQ(responder().alerts().size(), 1);
        EXPECT_EQ(lastAlert().messageText, QStringLiteral("Save Contents As Figure Stencils"));
        // A bool adds 0 or 1, so only the places this case saves to are counted up.
        personalCount += each.personal;
        masterCount += each.master;
        // QStringList(n, text) is a list of n equal titles, so this checks the number and the
        // names together; with n at 0 it is an empty list.
        EXPECT_EQ(stencils.topTitles(), QStringList(personalCount, QStringLiteral("Pie Figures")));
        const TXAssetPointer root = fixture.manager->masterStencilsRootAsset();
        EXPECT_EQ(mastersUnder(root), QStringList(masterCount, QStringLiteral("Pie Figures")));
        if (each.personal) {
            const auto stencil = stencils.project->organizerItemManager()->weakDrawingWithAsset(
                stencils.topItems().constLast());
            // Alpha 0 is fully transparent, which is how a stencil without a background is
            // recognised.
            EXPECT_EQ(stencil->fillColor().alpha(), 0);
            // The fake host records refreshed previews by the asset UUID of the drawing, so the
            // stencil has to appear there and not just its source.
            EXPECT_TRUE(host.refreshedPreviews.contains(stencil->assetUUID()));
        }
        if (each.master) {
            const TXAssetPointer master = fixture.manager->organizerAssetsUnderParentAsset(root).constLast();
            EXPECT_EQ(fixture.manager->weakDrawingWithAsset(master)->fillColor().alpha(), 0);
            // The figures follow the new master stencil although the idea space itself gets no
            // master, as the checks at the end of the loop show.
            for (const auto& figure : pieDrawing->layersFrontToBack().front()->figures())
                EXPECT_EQ(figure->masterAssetUUID(), master->uuid());
        }
        // The source keeps its background and gets no template or master link.
        EXPECT_EQ(pieDrawing->fillColor(), background);
        EXPECT_TRUE(pieDrawing->masterTemplateAssetUUID().isEmpty());
        EXPECT_TRUE(pieDrawing->templateAssetUUID().isEmpty());
    }
}

TEST_F(OrganizerStylesAndTemplatesTest, CancelSavesNothing)
{
    const QStringList filesBefore = filesUnder(QDir::tempPath());
    // The three commands share one signature, so they can be run through a pointer to member. None
    // of them changes the selection's content when cancelled, so they can follow one another
    // without a reset.
    for (auto command : {&organizer::OrganizerController::saveAsIdeaSpaceTemplate,
                         &organizer::OrganizerController::saveContentsAsStencils,
                         &organizer::OrganizerController::saveAsIdeaSpaceStyle}) {
        // The dialog is filled in completely, with a valid name and "Both", so the Cancel button
        // is the only thing that keeps each command from saving.
        responder().queueAlertAnswer(platform::AlertSecondButtonReturn, std::nullopt,
                                     fillDialog(QStringLiteral("Never"), "Both"));
        (controller.get()->*command)(nullptr);
    }
    // One alert for each command: cancelling must not lead on to a replace question.
    EXPECT_EQ(responder().alerts().size(), 3);
    EXPECT_TRUE(templates.topTitles().isEmpty());
    EXPECT_TRUE(stencils.topTitles().isEmpty());
    EXPECT_TRUE(mastersUnder(fixture.manager->masterIdeaspacesRootAsset()).isEmpty());
    EXPECT_TRUE(mastersUnder(fixture.manager->masterStencilsRootAsset()).isEmpty());
    EXPECT_TRUE(pieDrawing->styleUUID().isEmpty());
    EXPECT_EQ(filesUnder(QDir::tempPath()), filesBefore);
}

// A style of a known name is updated, one of another name replaced, a new
// name gets a new style: personal ones a random UUID, master ones that of
// their name.
TEST_F(OrganizerStylesAndTemplatesTest, StylesAreUpdatedReplacedOrAdded)
{
    tavlocore::TXStyleManager& styles = tavlocore::TXStyleManager::styleManager();
    // Style names are looked up within one repository and one group, so the same name can stand
    // for different styles elsewhere. The group comes from the drawing.
    const QString group = pieDrawing->keyForStyleGroup();
    const QString personal = tavlocore::TXRepositoryManager::repositoryManager().personalPath();
    const QString master = tavlocore::TXStyleManager::respositoryPathForProject(*fixture.project);

    // A new personal style.
    responder().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt, fillDialog(QStringLiteral("Warm")));
    controller->saveAsIdeaSpaceStyle(nullptr);
    const QString warm = styles.uuidOfStyleWithNameInRepositoryInGroup(QStringLiteral("Warm"), personal, group);
    ASSERT_FALSE(warm.isEmpty());
    EXPECT_FALSE(tavlocore::TXStyleManager::isValidMasterStyleUUID(warm));
    EXPECT_EQ(pieDrawing->styleUUID(), warm);
    // Added straight through the manager, so the idea space goes on carrying "Warm". That makes
    // "Cool" a name taken by another style in the cases below.
    styles.addPersonalStyleInGroupWithNameWithStyle(group, QStringLiteral("Cool"), pieDrawing->currentStyle());

    // The cases run in order on one drawing and build on each other. It carries "Warm", so "WARM"
    // matches its own style and asks to update. "Cool" belongs to another style and asks to
    // replace: the second button declines, the first agrees. "Shared" is unknown among the
    // masters, so it is saved without a question. Here the first button goes ahead, unlike in the
    // template question.
    const struct {
        const char* name;
        const char* choice;
        const char* question; // none: a new style
        int answer;
        bool saved;
    } cases[] = {
        {"WARM", "Personal", "Update Personal Style", platform::AlertFirstButtonReturn, true},
        {"Cool", "Personal", "Replace Personal Style", platform::AlertSecondButtonReturn, false},
        {"Cool", "Personal", "Replace Personal Style", platform::AlertFirstButtonReturn, true},
        {"Shared", "Master", nullptr, 0, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.name) + " " + each.choice);
        // The dialog proposes the name of the style the idea space carries.
        QString proposed;
        // Read before the command runs, as a successful save changes the style. The names proposed
        // are Warm, WARM, WARM again after the refusal, and then Cool.
        const QString before = pieDrawing->styleUUID();
        const QString expectedProposal =
            styles.nameOfStyleWithUUIDInGroupIncludeMastersInProject(before, group, fixture.project.get());
        responder().reset();
        // Capturing by reference is fine here because the command shows the dialog and returns
        // within this pass of the loop.
        responder().queueAlertAnswer(platform::AlertFirstButtonReturn, std::nullopt, [&](QWidget* accessory) {
            proposed = accessory->findChild<QLineEdit*>(QStringLiteral("Required"))->text();
            fillDialog(QString::fromUtf8(each.name), each.choice)(accessory);
        });
        if (each.question)
            responder().queueAlertAnswer(each.answer);
        controller->saveAsIdeaSpaceStyle(nullptr);
        EXPECT_EQ(proposed, expectedProposal);
        EXPECT_EQ(alertTitles().constLast(),
                  each.question ? QString::fromUtf8(each.question) : QStringLiteral("Save As Idea Space Style"));
        const QString repository = QLatin1String(each.choice) == QLatin1String("Master") ? master : personal;
        // Looked up after the save, since an update or replacement may change what the name leads
        // to. In the refused case a style of that name exists too, but the drawing has to keep the
        // one it had.
        const QString stored =
            styles.uuidOfStyleWithNameInRepositoryInGroup(QString::fromUtf8(each.name), repository, group);
        EXPECT_EQ(pieDrawing->styleUUID(), each.saved ? stored : before);
    }
    // The lookup ignores case, and the update kept the UUID: "warm" still leads to the first
    // style, whose stored name now has the new spelling WARM.
    EXPECT_EQ(styles.uuidOfStyleWithNameInRepositoryInGroup(QStringLiteral("warm"), personal, group), warm);
    EXPECT_EQ(styles.nameOfStyleWithUUIDInRepositoryInGroup(warm, personal, group), QStringLiteral("WARM"));
    // A master style's UUID follows from its name, so it can be computed here instead of being
    // looked up.
    EXPECT_EQ(pieDrawing->styleUUID(), tavlocore::TXStyleManager::masterStyleUUIDWithName(QStringLiteral("Shared")));
}

TEST_F(OrganizerStylesAndTemplatesTest, TheCommandsAreOfferedForIdeaSpacesOnly)
{
    // The last two commands are refused even on an idea space, because "Apple Pie" has no master
    // at this point.
    const struct {
        const char* action;
        bool onIdeaSpace;
        bool onFolder;
    } cases[] = {
        {"saveAsIdeaSpaceStyle:", true, false},
        {"saveAsIdeaSpaceTemplate:", true, false},
        {"saveContentsAsStencils:", true, false},
        {"convertToMasterIdeaSpaceTemplate:", true, false},
        {"editMasterOfSelected:", false, false},
        {"reapplyMasterToSelected:", false, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.action);
        platform::MenuItem item(QStringLiteral("Item"), QString::fromLatin1(each.action), QString());
        // Validation goes by the current selection, and the pass before ended on the folder, so
        // the idea space has to be selected again.
        selectItem(fixture.pie);
        EXPECT_EQ(controller->validateMenuItem(&item), each.onIdeaSpace);
        selectItem(fixture.folder);
        EXPECT_EQ(controller->validateMenuItem(&item), each.onFolder);
    }
    // With a master, its commands are offered.
    selectItem(fixture.pie);
    // Gives the idea space the master that was lacking above; the same menu action is then
    // accepted for the same selection.
    controller->convertToMasterIdeaSpaceTemplate(nullptr);
    platform::MenuItem edit(QStringLiteral("Edit"), QStringLiteral("editMasterOfSelected:"), QString());
    EXPECT_TRUE(controller->validateMenuItem(&edit));
}

} // namespace
