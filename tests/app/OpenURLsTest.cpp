#include "DocumentControllerFixture.h"

#include "app/AppDelegate.h"
#include "app/LaunchArguments.h"
#include "hvcore/PathHelpers.h"
#include "platform/Alert.h"
#include "project/NavigationController.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"


using tavlo::test::AlertResponder;
using tavlo::test::DocumentControllerTestBase;

namespace {

// What one call hands to the application: items as a command line gives
// them, with "{dir}" for the test's folder, "{item}" for the second idea
// space of Plan.tavlo (in lower case), "{planUUID}" for Plan's identifier and
// "{planLink}" for the link to that idea space.
struct OpenCase {
    const char* name;
    QStringList items;
    bool planOpenBefore;
    // File names of the user's open projects afterwards, in opening order.
    QStringList openAfter;
    // Whether Plan's window went to the second idea space.
    bool showsItem;
    // Each alert as its title and a part of its message, in order.
    QList<std::pair<QString, QString>> alerts;
};

std::ostream& operator<<(std::ostream& out, const OpenCase& openCase)
{
    return out << openCase.name;
}

const QString kCannotOpenItem = QStringLiteral("Cannot Open Item");
const QString kCannotOpenLink = QStringLiteral("Cannot Open Link");
const QString kPlan = QStringLiteral("Plan.tavlo");

// Plan.tavlo with two idea spaces, a damaged project and two other files.
class OpenURLsFixture : public DocumentControllerTestBase {
protected:
    void SetUp() override
    {
        // Links and asset files point at the second idea space.
        tavlocore::TXError error;
        auto project = tavlocore::TXProject::projectAtPathWithPassword(path(kPlan), QString(),
                                                                       &error);
        ASSERT_TRUE(project) << error.localizedDescription.toStdString();
        tavlocore::TXOrganizerItemManager* manager = project->organizerItemManager();
        for (const char* title : {"First", "Second"}) {
            const auto drawing = manager->createDrawingWithTitleParentAtIndex(QString::fromLatin1(title), nullptr, -1);
            ASSERT_TRUE(drawing);
            manager->saveDrawingOnSuccessClearEdits(drawing, true);
            itemUUID = drawing->assetUUID();
        }
        ASSERT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << error.localizedDescription.toStdString();
        planUUID = project->uuid();
        project->close();

        makePackage(path(QStringLiteral("Damaged.tavlo")));
        write(path(QStringLiteral("Damaged.tavlo/Manifest.plist")), "<plist>damaged");
        write(path(QStringLiteral("Bold.tavloStyle")), "styles");
        write(path(QStringLiteral("notes.txt")), "notes");
    }

    QString planLink() const
    {
        auto target = tavlocore::TXBaseJumpTarget::jumpTargetWithProjectURLOrganizerItemAssetUUIDFigureUUID(
            QUrl::fromLocalFile(path(kPlan)), itemUUID, QString());
        target.setProjectUUID(planUUID);
        return target.encodedAsHyperlinkURL().toString(QUrl::FullyEncoded);
    }

    QStringList items(const QStringList& written) const
    {
        QStringList result;
        for (QString item : written)
            result << item.replace(QStringLiteral("{dir}"), m_folder.path())
                          .replace(QStringLiteral("{planLink}"), planLink())
                          .replace(QStringLiteral("{planUUID}"), planUUID)
                          .replace(QStringLiteral("{item}"), itemUUID.toLower());
        return result;
    }

    QStringList openProjectNames() const
    {
        QStringList names;
        for (project::ProjectDocument* document : controller->nonRepositoryDocuments())
            names << hvcore::lastPathComponent(document->fileURL().toLocalFile());
        return names;
    }

    project::ProjectDocument* plan() const
    {
        return qobject_cast<project::ProjectDocument*>(
            controller->documentForURL(QUrl::fromLocalFile(path(kPlan))));
    }

    bool planShowsItem() const
    {
        project::ProjectDocument* document = plan();
        project::ProjectController* window = document ? document->projectController() : nullptr;
        if (!window || !window->navigationController())
            return false;
        const auto& history = window->navigationController()->primaryHistory();
        return !history.isEmpty() && history.last().organizerItemAssetUUID() == itemUUID;
    }

    app::AppDelegate delegate;
    QString itemUUID;
    QString planUUID;
};

class OpenURLsTest : public OpenURLsFixture, public testing::WithParamInterface<OpenCase> {};

TEST_P(OpenURLsTest, OpensEachItemOrSaysWhyNot)
{
    const OpenCase& openCase = GetParam();
    if (openCase.planOpenBefore) {
        ASSERT_TRUE(open(path(kPlan), true));
        ASSERT_FALSE(planShowsItem());
    }
    for (qsizetype index = 0; index < openCase.alerts.size(); ++index)
        AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);

    delegate.applicationOpenURLs(app::urlsForArguments(items(openCase.items)));
    waitForOpens();

    EXPECT_EQ(openProjectNames(), openCase.openAfter);
    EXPECT_EQ(planShowsItem(), openCase.showsItem);
    const auto& asked = AlertResponder::shared().alerts();
    ASSERT_EQ(asked.size(), openCase.alerts.size());
    for (qsizetype index = 0; index < asked.size(); ++index) {
        EXPECT_EQ(asked[index].request.messageText, openCase.alerts[index].first);
        EXPECT_TRUE(asked[index].request.informativeText.contains(openCase.alerts[index].second))
            << asked[index].request.informativeText.toStdString();
    }
    if (project::ProjectDocument* document = plan()) {
        EXPECT_TRUE(document->projectController()->window()->isVisible());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, OpenURLsTest,
    testing::Values(
        OpenCase{"Package", {"{dir}/Plan.tavlo"}, false, {kPlan}, false, {}},
        OpenCase{"PackageAsFileURL", {"file://{dir}/Plan.tavlo/"}, false, {kPlan}, false, {}},
        OpenCase{"OpenPackageComesToTheFront", {"{dir}/Plan.tavlo"}, true, {kPlan}, false, {}},
        OpenCase{"AssetInThePackageLibrary",
                 {"{dir}/Plan.tavlo/Library/Drawings/Second {item}/Second.tavloAsset"},
                 false,
                 {kPlan},
                 true,
                 {}},
        OpenCase{"AssetInALibraryFolderBesideTheProject",
                 {"{dir}/Plan.tavloLibrary/Drawings/Second{item}/Second.tavloAsset"},
                 false,
                 {kPlan},
                 true,
                 {}},
        OpenCase{"AssetFolderOfExactlyAUUIDOpensWithoutAJump",
                 {"{dir}/Plan.tavlo/Library/Drawings/{item}/Second.tavloAsset"},
                 false,
                 {kPlan},
                 false,
                 {}},
        OpenCase{"AssetOutsideALibraryIsIgnored",
                 {"{dir}/Plan/Library/Drawings/Second {item}/Second.tavloAsset"},
                 false,
                 {},
                 false,
                 {}},
        OpenCase{"AssetWhoseProjectIsGone",
                 {"{dir}/Gone.tavlo/Library/Drawings/Second {item}/Second.tavloAsset"},
                 false,
                 {},
                 false,
                 {{kCannotOpenItem, "Gone.tavlo"}}},
        OpenCase{"StyleFile",
                 {"{dir}/Bold.tavloStyle"},
                 false,
                 {},
                 false,
                 {{kCannotOpenItem, "cannot import style files yet: “"}}},
        OpenCase{"DefaultsLinks",
                 {"tavlo://defaults-write?Key=1", "tavlo://defaults-delete?Key", "tavlo://defaults-other"},
                 false,
                 {},
                 false,
                 {{kCannotOpenItem, "cannot change settings from links yet: “tavlo://defaults-write?Key=1”"},
                  {kCannotOpenItem, "defaults-delete"},
                  {kCannotOpenItem, "defaults-other"}}},
        OpenCase{"SearchLink",
                 {"tavlo://search?query=plans"},
                 false,
                 {},
                 false,
                 {{kCannotOpenItem, "cannot search from links yet: “tavlo://search?query=plans”"}}},
        OpenCase{"LinkOfAnOpenProject", {"{planLink}"}, true, {kPlan}, true, {}},
        OpenCase{"LinkOfAClosedProjectAtItsLocation", {"{planLink}"}, false, {kPlan}, true, {}},
        OpenCase{"LinkByIdentifierOfAnOpenProject",
                 {"tavlo://project?uuid={planUUID}&item={item}"},
                 true,
                 {kPlan},
                 true,
                 {}},
        OpenCase{"LinkIntoTheCurrentProject", {"tavlo://?item={item}"}, true, {kPlan}, true, {}},
        OpenCase{"LinkIntoTheCurrentProjectWithNoneOpen",
                 {"tavlo://?item={item}"},
                 false,
                 {},
                 false,
                 {{kCannotOpenLink, "no project is open"}}},
        OpenCase{"LinkOfTheWelcomeProject",
                 {"tavlo://project/welcome?item={item}"},
                 false,
                 {},
                 false,
                 // The link reaches the Welcome project's opener; this test has no
                 // Welcome archive to unpack.
                 {{"Welcome Project Unavailable", "could not unpack its Welcome project"}}},
        OpenCase{"LinkNamingNoPlaceBesideAGoodOne",
                 {"tavlo://project?colour=blue", "{dir}/Plan.tavlo"},
                 false,
                 {kPlan},
                 false,
                 {{kCannotOpenLink, "“tavlo://project?colour=blue” does not name a place"}}},
        OpenCase{"OtherSchemeBesideAGoodOne",
                 {"https://example.com/page", "{dir}/Plan.tavlo"},
                 false,
                 {kPlan},
                 false,
                 {{kCannotOpenItem, "does not know how to open “https://example.com/page”"}}},
        OpenCase{"OtherFileType",
                 {"{dir}/notes.txt"},
                 false,
                 {},
                 false,
                 {{kCannotOpenItem, "does not know how to open"}}},
        OpenCase{"MissingFilesBesideAGoodOne",
                 {"{dir}/Missing.tavlo", "{dir}/Missing.txt", "{dir}/Plan.tavlo"},
                 false,
                 {kPlan},
                 false,
                 {{kCannotOpenItem, "cannot find “"}, {kCannotOpenItem, "Missing.txt”"}}},
        // Schemes are compared as written; QUrl would fold this one to "tavlo".
        OpenCase{"SchemeInCapitalsIsNoTavloLink",
                 {"TAVLO://project{dir}/Plan.tavlo?item={item}"},
                 true,
                 {kPlan},
                 false,
                 {{kCannotOpenItem, "cannot find “"}}}),
    [](const testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

// The project document may tell first why it could not open the project.
TEST_F(OpenURLsFixture, ADamagedProjectIsNamedAndTheNextItemStillOpens)
{
    for (int answer = 0; answer < 2; ++answer)
        AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);

    delegate.applicationOpenURLs(
        {QUrl::fromLocalFile(path(QStringLiteral("Damaged.tavlo"))), QUrl::fromLocalFile(path(kPlan))});
    waitForOpens();

    EXPECT_EQ(openProjectNames(), QStringList{kPlan});
    const auto& asked = AlertResponder::shared().alerts();
    ASSERT_FALSE(asked.isEmpty());
    for (const auto& alert : asked)
        EXPECT_TRUE(alert.request.informativeText.contains(QStringLiteral("Damaged.tavlo")))
            << alert.request.informativeText.toStdString();
}

} // namespace
