// Links find their project wherever it went: open, in place, renamed (the
// project map), under another user's home, by a search of the disk, or by
// asking the user.
#include "DocumentControllerFixture.h"

#include "app/AppDelegate.h"
#include "app/ProjectIdentifierSearch.h"
#include "hvcore/Folders.h"
#include "platform/Bookmark.h"
#include "platform/ExtendedAttributes.h"
#include "platform/FilePanels.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"
#include "project/NavigationController.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

using tavlo::test::AlertResponder;
using tavlo::test::DocumentControllerTestBase;
using tavlo::test::TestProjectDocument;

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// The path is worked out afresh on each call. SetUp() and TearDown() both delete this file, so a
// test starts without a map and leaves none to the next one.
QString mapFile()
{
    return QDir(hvcore::applicationVersionSupportFolderAllowOverride(false))
        .filePath(QStringLiteral("ProjectMapping.plist"));
}

// Reads the file again on each call, so a test sees what was really written and not what the
// controller holds in memory. The keys are project identifiers and the values bookmark data.
// Contents that are no dictionary come out as an empty map.
QVariantMap mapOnDisk()
{
    return platform::readPropertyListFile(mapFile()).toMap();
}

// Plan.tavlo with one idea space the links point at.
class JumpTargetLinksFixture : public DocumentControllerTestBase {
public:
    using DocumentControllerTestBase::open;
    using FolderFixture::path;

    // Builds the project directly through the core library and closes it again, so the controller
    // has no document open and no map entry when a test begins. The test body then decides what
    // the controller gets to know.
    void SetUp() override
    {
        tavlocore::TXError error;
        auto project = tavlocore::TXProject::projectAtPathWithPassword(plan(), QString(), &error);
        ASSERT_TRUE(project) << error.localizedDescription.toStdString();
        const auto drawing =
            project->organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Ideas"), nullptr, 0);
        ASSERT_TRUE(drawing);
        project->organizerItemManager()->saveDrawingOnSuccessClearEdits(drawing, true);
        // Both identifiers are copied into the fixture before the project is closed, because
        // links, map checks and document lookups need them afterwards.
        itemUUID = drawing->assetUUID();
        ASSERT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << error.localizedDescription.toStdString();
        planUUID = project->uuid();
        project->close();
        // The project saves its identifier on the package, as a save does.
        const auto written = platform::setExtendedAttribute(plan(), QStringLiteral("com.quenfar.tavlo:identifier#S"),
                                                            planUUID.toUtf8(), nullptr, &attributeStatus);
        // False just when the write failed because the file system has no extended attributes.
        // With another failure it stays true, so a case that needs them runs and fails instead of
        // being skipped.
        attributesKept = written || attributeStatus != platform::ExtendedAttributeStatus::Unsupported;
        QFile::remove(mapFile());
    }

    // The user defaults are shared by the whole process. Folders set by the search case, or a map
    // switched off by another test, would otherwise change how links are resolved in the tests
    // that follow.
    void TearDown() override
    {
        for (const char* key : {"Project Mappings Enabled", "Project Mapping Relative Paths", "Projects Folder",
                                "Project Backups Folder"})
            defaults().removeObjectForKey(QString::fromLatin1(key));
        QFile::remove(mapFile());
    }

    QString plan() const { return path(QStringLiteral("Plan.tavlo")); }

    // The path need not exist, since it is just what the link claims. With an empty uuid the link
    // carries no project identifier, which leaves the path as the one clue to the project. The
    // item is the drawing made in SetUp().
    QUrl linkTo(const QString& projectPath, const QString& uuid) const
    {
        auto target = tavlocore::TXBaseJumpTarget::jumpTargetWithProjectURLOrganizerItemAssetUUIDFigureUUID(
            QUrl::fromLocalFile(projectPath), itemUUID, QString());
        target.setProjectUUID(uuid);
        return target.encodedAsHyperlinkURL();
    }

    // Opened and closed where it lies now, as a user would: the map has it.
    void openAndClose(const QString& location)
    {
        TestProjectDocument* document = open(location);
        // A failed assertion returns from this helper alone and the calling test goes on, so
        // callers that depend on the map check it themselves.
        ASSERT_TRUE(document);
        document->close();
        drain();
    }

    // Returns what the controller answered at once, but comes back after the outcome has settled.
    // A false result can therefore still end with the project open, as it does when the search
    // finds it later.
    bool follow(const QUrl& link)
    {
        const bool handedOn = controller->openTavloHyperlink(link);
        waitInRealTime([this] {
            // The search is fetched again at each poll because there may be none at all, or one
            // may start late. Both conditions are needed: a search that has ended may have left an
            // open still pending.
            app::ProjectIdentifierSearch* search = controller->spotlightJumpTargetQuery();
            return (!search || !search->isSearching()) && !controller->hasPendingOpens();
        });
        waitForOpens();
        return handedOn;
    }

    // The open project with Plan's identifier, where it was opened from.
    QString openedFrom() const
    {
        project::ProjectDocument* document = controller->documentForUUID(planUUID);
        return document ? QDir::cleanPath(document->fileURL().toLocalFile()) : QString();
    }

    bool showsItem() const { return windowShowsItem(controller->documentForUUID(planUUID), itemUUID); }

    app::AppDelegate delegate;
    QString itemUUID;
    QString planUUID;
    platform::ExtendedAttributeStatus attributeStatus = platform::ExtendedAttributeStatus::Ok;
    bool attributesKept = true;
};

struct LinkCase {
    // Becomes the last part of the test's name, so it has to be unique within the suite and made
    // of letters, digits or underscores.
    const char* name;
    // Moves things about and answers the link and where the project should
    // open from.
    std::function<std::pair<QUrl, QString>(JumpTargetLinksFixture&)> arrange;
    // Whether the target was handed on at once (not after a search).
    bool handedOnAtOnce;
    // Set for a case that relies on the identifier stored on the package. It is skipped where the
    // file system cannot keep one.
    bool needsAttributes = false;
};

// GoogleTest prints a failing parameter through this operator. Without it the report would show
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const LinkCase& linkCase)
{
    return out << linkCase.name;
}

class JumpTargetLinksTest : public JumpTargetLinksFixture, public testing::WithParamInterface<LinkCase> {};

TEST_P(JumpTargetLinksTest, TheLinkOpensItsProjectAndShowsTheItem)
{
    const LinkCase& linkCase = GetParam();
    // Checked before arrange runs, so a skipped case has moved no files and changed no defaults.
    if (linkCase.needsAttributes && !attributesKept)
        GTEST_SKIP() << "this file system keeps no extended attributes";
    const auto [link, expected] = linkCase.arrange(*this);

    EXPECT_EQ(follow(link), linkCase.handedOnAtOnce);

    // Both sides are cleaned, so that a doubled or trailing slash does not count as a difference.
    EXPECT_EQ(openedFrom(), QDir::cleanPath(expected));
    EXPECT_TRUE(showsItem());
    // Finding the project has to be silent: an alert or a panel would mean that the user was asked
    // although the project could be found.
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
    EXPECT_TRUE(AlertResponder::shared().panels().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Situations, JumpTargetLinksTest,
    testing::Values(
        LinkCase{"OpenAlready",
                 [](JumpTargetLinksFixture& test) {
                     test.open(test.plan());
                     return std::pair(test.linkTo(test.plan(), test.planUUID), test.plan());
                 },
                 true},
        LinkCase{"OpenUnderAnotherName",
                 [](JumpTargetLinksFixture& test) {
                     // The link keeps the old path, where nothing lies any more, so comparing
                     // paths with the open document would fail. The identifier is what the two
                     // still share.
                     const QString moved = test.path(QStringLiteral("Moved.tavlo"));
                     QDir().rename(test.plan(), moved);
                     test.open(moved);
                     return std::pair(test.linkTo(test.plan(), test.planUUID), moved);
                 },
                 true},
        LinkCase{"ClosedInPlace",
                 [](JumpTargetLinksFixture& test) {
                     // The controller has not opened the project in this case and the map is
                     // absent, so the path in the link has to be enough.
                     return std::pair(test.linkTo(test.plan(), test.planUUID), test.plan());
                 },
                 true},
        LinkCase{"RenamedSinceItWasMapped",
                 [](JumpTargetLinksFixture& test) {
                     // Opening it first puts it in the map. The rename stays within the same
                     // folder, which the map can follow, so the link is handed on without a
                     // search.
                     test.openAndClose(test.plan());
                     const QString renamed = test.path(QStringLiteral("Plan 2026.tavlo"));
                     QDir().rename(test.plan(), renamed);
                     return std::pair(test.linkTo(test.plan(), test.planUUID), renamed);
                 },
                 true},
        LinkCase{"UnderAnotherComputersUsersFolder",
                 [](JumpTargetLinksFixture& test) {
                     // The link has no identifier, so neither the map nor the search can help.
                     // What follows the user's folder, Documents/Plan.tavlo, is looked for under
                     // this user's home instead.
                     const QString mine = QDir::homePath() + QStringLiteral("/Documents/Plan.tavlo");
                     QDir().mkpath(QDir::homePath() + QStringLiteral("/Documents"));
                     QDir().rename(test.plan(), mine);
                     return std::pair(test.linkTo(QStringLiteral("/Users/robin/Documents/Plan.tavlo"), QString()),
                                      mine);
                 },
                 true},
        LinkCase{"UnderAnotherUsersHome",
                 [](JumpTargetLinksFixture& test) {
                     // The same translation for homes that lie under /home, here with the project
                     // directly in the home folder and no folder in between.
                     const QString mine = QDir::homePath() + QStringLiteral("/Plan.tavlo");
                     QDir().rename(test.plan(), mine);
                     return std::pair(test.linkTo(QStringLiteral("/home/robin/Plan.tavlo"), QString()), mine);
                 },
                 true},
        // Moved to another folder: the map cannot follow, the search finds
        // it by its identifier in any case, and never the copies in the
        // trash or among the backups, though they come first.
        LinkCase{"FoundOnlyByTheSearch",
                 [](JumpTargetLinksFixture& test) {
                     // The backups folder lies inside the projects folder, so searching the
                     // projects folder comes across the backup copy too and has to pass over it.
                     // The answer arrives after follow() has its result, hence the false below.
                     const QString projects = test.path(QStringLiteral("Projects"));
                     const QString backups = projects + QStringLiteral("/Backups");
                     const QString trash = QDir::homePath() + QStringLiteral("/.local/share/Trash/files");
                     for (const QString& folder : {backups, trash, projects + QStringLiteral("/Work")})
                         QDir().mkpath(folder);
                     defaults().setObjectForKey(projects, QStringLiteral("Projects Folder"));
                     defaults().setObjectForKey(backups, QStringLiteral("Project Backups Folder"));
                     for (const QString& copy : {backups + QStringLiteral("/Plan.tavlo"),
                                                 trash + QStringLiteral("/Plan.tavlo")}) {
                         // An empty folder with the identifier on it is enough to match the
                         // search. If one were taken, openedFrom() would not give the path under
                         // Work.
                         QDir().mkpath(copy);
                         platform::setExtendedAttribute(copy, QStringLiteral("com.quenfar.tavlo:identifier#S"),
                                                        test.planUUID.toUtf8());
                     }
                     const QString moved = projects + QStringLiteral("/Work/Plan.tavlo");
                     // The rename carries along the attribute written in SetUp(), which is what
                     // the search goes by.
                     QDir().rename(test.plan(), moved);
                     // The link names a folder that does not exist and has the identifier in lower
                     // case, so an exact comparison of identifiers could miss the project.
                     return std::pair(test.linkTo(test.path(QStringLiteral("Gone/Plan.tavlo")), test.planUUID.toLower()),
                                      moved);
                 },
                 false, true}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

TEST_F(JumpTargetLinksFixture, AStaleBookmarkIsRenewedInTheMap)
{
    openAndClose(plan());
    ASSERT_TRUE(mapOnDisk().contains(planUUID)) << "a loaded project is mapped";
    const QString renamed = path(QStringLiteral("Renamed.tavlo"));
    ASSERT_TRUE(QDir().rename(plan(), renamed));

    // The result is of no interest here. Following the link makes the controller resolve the old
    // bookmark, notice the new name and write a new one.
    follow(linkTo(plan(), planUUID));

    // Starts as true, so the check below fails unless the call really reports a fresh bookmark.
    bool stale = true;
    EXPECT_EQ(platform::resolveBookmarkData(mapOnDisk().value(planUUID).toByteArray(), &stale), renamed);
    EXPECT_FALSE(stale);
}

TEST_F(JumpTargetLinksFixture, TheUserIsAskedWhenTheProjectIsFoundNowhere)
{
    const QString gone = path(QStringLiteral("Gone/Plan.tavlo"));
    const QString moved = path(QStringLiteral("Elsewhere.tavlo"));
    // Nothing has opened the project yet, so the map has no entry that could lead to the new name.
    ASSERT_TRUE(QDir().rename(plan(), moved));
    // A link without folders names the project by its title.
    const struct {
        QUrl link;
        QString message;
        bool choose;
        QString startFolder;
    } cases[] = {
        {linkTo(gone, planUUID), QStringLiteral("Find the project previously located at \"%1\".")
                                     .arg(QDir::cleanPath(gone).mid(1)),
         false, path(QString()).chopped(1)},
        {linkTo(QStringLiteral("/Plan.tavlo"), QString()), QStringLiteral("Find the project titled \"Plan.tavlo\"."),
         true, QDir::homePath()},
    };
    // The order matters. The first round cancels, so the project is still closed and unmapped when
    // the second round starts, and the second round's choice is what the checks after the loop
    // look at. The expected start folder is the test's folder for the first link, because Gone
    // does not exist, and the home folder for the link without folders.
    for (const auto& each : cases) {
        // Clears the panels recorded in the round before, so that the count of one below belongs
        // to this link.
        AlertResponder::shared().reset();
        if (each.choose)
            AlertResponder::shared().queueChosenPath(moved);
        else
            AlertResponder::shared().queuePanelCancel();

        // False even when the user picks the project: the result says whether the target was
        // handed on without asking.
        EXPECT_FALSE(follow(each.link));

        ASSERT_EQ(AlertResponder::shared().panels().size(), 1);
        const platform::PanelRequest& panel = AlertResponder::shared().panels().first().request;
        EXPECT_EQ(panel.title, QStringLiteral("Unable To Find Project"));
        EXPECT_EQ(panel.prompt, QStringLiteral("Open"));
        EXPECT_EQ(panel.message, each.message);
        EXPECT_EQ(panel.allowedFileTypes, QStringList{QStringLiteral("tavlo")});
        EXPECT_FALSE(panel.allowsMultipleSelection);
        EXPECT_EQ(panel.directoryURL.toLocalFile(), each.startFolder) << "as near the last place as exists";
        EXPECT_EQ(openedFrom(), each.choose ? moved : QString());
    }
    EXPECT_TRUE(showsItem());
    EXPECT_TRUE(mapOnDisk().contains(planUUID)) << "a project found by the user is mapped from then on";
}

TEST_F(JumpTargetLinksFixture, WithTheMapDisabledItIsNeitherReadNorWritten)
{
    openAndClose(plan());
    // The raw bytes are kept, so even a rewrite that changes just the order or layout would show.
    // An unreadable file gives an empty array, which the assertion below catches before two empty
    // results could pass as equal.
    const QByteArray before = [] {
        QFile file(mapFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_FALSE(before.isEmpty());
    // Switched off after the first open, so the map holds an entry that would lead to the renamed
    // project if it were read.
    defaults().setBoolForKey(false, QStringLiteral("Project Mappings Enabled"));
    const QString renamed = path(QStringLiteral("Renamed.tavlo"));
    ASSERT_TRUE(QDir().rename(plan(), renamed));
    AlertResponder::shared().queuePanelCancel();

    follow(linkTo(plan(), planUUID));
    // Loading a project is what normally writes to the map, so this open tests the writing while
    // the link above tests the reading.
    openAndClose(renamed);

    QFile file(mapFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(AlertResponder::shared().panels().size(), 1) << "the map was not asked";
}

TEST_F(JumpTargetLinksFixture, ADamagedMapIsLoggedAndStartsEmpty)
{
    QStringList logLines;
    platform::setLogSink([&](const QString& line) { logLines << line; });
    // The folder may not exist yet, as no project has been mapped in this test.
    QDir().mkpath(QFileInfo(mapFile()).path());
    write(mapFile(), "<plist>damaged");

    openAndClose(plan());
    // The sink refers to the local logLines, so it has to be gone before the test returns. A
    // failed assertion inside openAndClose() does not skip this line.
    platform::setLogSink({});

    EXPECT_TRUE(std::any_of(logLines.cbegin(), logLines.cend(),
                            [](const QString& line) { return line.contains(QStringLiteral("damaged")); }));
    // Exactly one key: the damaged contents are dropped, and they do not keep the new project from
    // being mapped.
    EXPECT_EQ(mapOnDisk().keys(), QStringList{planUUID});
}

TEST_F(JumpTargetLinksFixture, ADamagedOrOverlongLinkOpensNothing)
{
    // The first link names no project. The second has a valid identifier, but its padding alone is
    // as long as the longest link allowed, so the whole is over the limit and is refused although
    // the project could be found.
    const QUrl links[] = {
        QUrl(QStringLiteral("tavlo://project?colour=blue")),
        QUrl(QStringLiteral("tavlo://project%1?uuid=%2")
                 .arg(QString(tavlocore::TXBaseJumpTarget::kMaximumHyperlinkLength, QLatin1Char('a')), planUUID)),
    };
    for (const QUrl& link : links) {
        AlertResponder::shared().reset();
        AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
        EXPECT_FALSE(follow(link));
        EXPECT_EQ(AlertResponder::shared().alerts().size(), 1);
    }
    EXPECT_TRUE(controller->nonRepositoryDocuments().isEmpty());
}

} // namespace
