// A project saved, closed and then moved by the user elsewhere in the home
// folder is found again by its identifier, not its trashed or backed-up
// copies, and opens from where it now lies.

#include "JourneyFixture.h"

#include "app/ProjectIdentifierSearch.h"
#include "platform/ExtendedAttributes.h"
#include "platform/Trash.h"
#include "support/EventLoopWait.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QTest>

namespace tavlo::journeys {
namespace {

// Works on real folders under the home folder, because the search looks there. SetUp sets the
// preferences before the test calls launch(), and TearDown deletes whatever folders the test made,
// so the tests need a home folder that is theirs to clear.
class ProjectSearchJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        // No untitled project may open at launch: the test takes projects().first() to be its own
        // and expects the list to be empty after closing.
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
        defaults().setBoolForKey(false, QStringLiteral("Preview Update On Project Open"));
    }

    void TearDown() override
    {
        defaults().removeObjectForKey(QStringLiteral("Preview Update On Project Open"));
        // The backups folder is set on the class, not on one project, so it would outlast this
        // test and point at a folder deleted just below.
        tavlocore::TXProject::setProjectBackupsURL(QUrl());
        JourneyFixture::TearDown();
        // A folder that was never made counts as removed, so this also works after a test that
        // stopped or skipped early.
        for (const QString& made : {home(QStringLiteral("Work")), home(QStringLiteral("Archive")),
                                    home(QStringLiteral("Backups")), home(QStringLiteral(".local/share/Trash"))})
            QDir(made).removeRecursively();
    }

    static QString home(const QString& relative) { return QDir::homePath() + QLatin1Char('/') + relative; }

    // A package made outside the application carrying the identifier, as an
    // older copy of the project would.
    static bool tagAsCopy(const QString& package, const QString& uuid)
    {
        // The copy is an empty folder with the attribute, so its identifier is all that ties it to
        // the project. The attribute is set only if the folder could be made.
        return QDir().mkpath(package)
            && platform::setExtendedAttribute(package, project::kProjectIdentifierAttribute, uuid.toUtf8());
    }
};

TEST_F(ProjectSearchJourneyTest, AMovedProjectIsFoundByItsIdentifierAndOpensFromItsNewPlace)
{
    launch();
    const QString location = home(QStringLiteral("Work/Plans.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location));
    project::ProjectController* controller = openProjectWindow(location);
    ASSERT_TRUE(controller);
    const QString uuid = projects().first()->project()->uuid();

    // An edit saved with Ctrl+S leaves the identifier on the package.
    QWidget* canvas = controller->activeIdeaSpaceView();
    ASSERT_TRUE(canvas);
    canvas->setFocus(Qt::OtherFocusReason);
    QGuiApplication::clipboard()->setText(QStringLiteral("where did it go"));
    ASSERT_TRUE(choose(QStringLiteral("paste:")));
    QTest::keyClick(controller->window(), Qt::Key_S, Qt::ControlModifier);
    settle();
    platform::ExtendedAttributeStatus status = platform::ExtendedAttributeStatus::Ok;
    const std::optional<QByteArray> written =
        platform::extendedAttribute(location, project::kProjectIdentifierAttribute, nullptr, &status);
    // This must come before the comparison: without attribute support nothing was written, and the
    // test would fail on a file system that can't store the identifier at all.
    if (status == platform::ExtendedAttributeStatus::Unsupported)
        GTEST_SKIP() << "the file system keeps no extended attributes";
    ASSERT_EQ(written.value_or(QByteArray()), uuid.toUtf8());
    ASSERT_TRUE(choose(QStringLiteral("performClose:")));
    ASSERT_TRUE(projects().isEmpty());

    // The user moves it away and leaves copies where no project should be
    // taken from.
    ASSERT_TRUE(QDir().mkpath(home(QStringLiteral("Archive/2026"))));
    const QString moved = home(QStringLiteral("Archive/2026/Plans.tavlo"));
    // The rename does not create missing parents, hence the mkpath of Archive/2026 but not of the
    // package itself.
    ASSERT_TRUE(QDir().rename(location, moved));
    tavlocore::TXProject::setProjectBackupsURL(QUrl::fromLocalFile(home(QStringLiteral("Backups"))));
    ASSERT_TRUE(tagAsCopy(home(QStringLiteral("Backups/Plans.tavlo")), uuid));
    // Work still exists, since only the package inside it was moved. The copy is tagged first, so
    // that what lands in the trash carries the identifier.
    ASSERT_TRUE(tagAsCopy(home(QStringLiteral("Work/Old Plans.tavlo")), uuid));
    ASSERT_TRUE(platform::trashItem(home(QStringLiteral("Work/Old Plans.tavlo"))));

    app::ProjectIdentifierSearch search;
    // A list rather than a single path, so that a second result arriving with the first makes the
    // comparison below fail.
    QStringList found;
    QObject::connect(&search, &app::ProjectIdentifierSearch::searchFinished,
                     [&](const QString& identifier, const QString& path) {
                         EXPECT_EQ(identifier, uuid.toLower());
                         found << path;
                     });
    const QList<QUrl> recent = documents().recentProjectURLs().value_or(QList<QUrl>());
    // The search gets the identifier in lower case while the packages carry it as the project
    // gives it; where the two differ, the match must not depend on case.
    search.startSearchForIdentifier(uuid.toLower(), app::ProjectSearchScope::standardScope(recent));
    ASSERT_TRUE(test::runEventLoopUntil([&] { return !found.isEmpty(); }));
    ASSERT_EQ(found, QStringList{moved});

    ASSERT_TRUE(openProjectWindow(found.first()));
    ASSERT_EQ(projects().size(), 1);
    EXPECT_EQ(projects().first()->project()->uuid(), uuid);
    EXPECT_EQ(projects().first()->fileURL().toLocalFile(), moved);
}

} // namespace
} // namespace tavlo::journeys
