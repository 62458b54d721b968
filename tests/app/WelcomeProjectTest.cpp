// The Welcome project: the user's copy of the shipped archive, made once per
// major version (or afresh with Alt), opened in a window at the place asked.
#include "app/AppDelegate.h"
#include "app/ApplicationResources.h"
#include "app/DocumentController.h"
#include "controls/text/CurrentEvent.h"
#include "hvcore/Folders.h"
#include "hvcore/Version.h"
#include "organizer/OrganizerController.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"
#include "platform/ZipArchive.h"
#include "project/NavigationController.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "support/AlertResponder.h"
#include "support/EventLoopWait.h"
#include "support/FolderFixture.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>

namespace {

using tavlo::test::AlertResponder;

// After a successful copy this key holds ten times the major version, so a major version of 3
// would be stored as 30. It stays unset when the archive could not be unpacked, and the failure
// test checks exactly that.
const QString kDisplayedKey = QStringLiteral("Displayed Welcome Project");

// Drives the delegate's opening routine against a document controller of its own and then looks at
// what is left behind: the copy on disk, the open document, the stored default, the alerts and the
// log lines. Each test starts from the shipped archive unless it calls makeArchive, which puts
// another resources folder in its place.
class WelcomeProjectTest : public tavlo::test::FolderFixture {
protected:
    void SetUp() override
    {
        // The path comes from a build definition. It has to be set before the first opening,
        // because the archive is looked up in this folder.
        app::setApplicationResourcesFolder(QStringLiteral(TAVLO_RESOURCES_PATH));
        AlertResponder::shared().reset();
        // The sink captures this fixture, so it must be taken out again before the fixture is
        // destroyed; TearDown does that.
        platform::setLogSink([this](const QString& line) { logLines << line; });
    }

    // Order matters here. Documents close and their events run while the log sink and the
    // resources folder are still in place; only then are those two reset, and the alerts are
    // judged last so that one raised while closing is counted too.
    void TearDown() override
    {
        documents.closeAllDocumentsForTermination();
        drain();
        platform::setLogSink({});
        app::setApplicationResourcesFolder(QString());
        // A test that expects an alert checks it and then calls reset itself. Whatever is still
        // recorded at this point was not expected, and it fails the test.
        EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty()) << "an alert was asked";
        AlertResponder::shared().reset();
    }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    // Two passes, so that work set off by the first one, such as events posted while a window
    // closes, also gets its turn.
    static void drain()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    void openWelcome(const QString& section = QString(),
                     const std::optional<tavlocore::TXBaseJumpTarget>& target = std::nullopt)
    {
        // The third argument, a search text, is left empty by all of these tests; they reach a
        // place by section name or by jump target.
        delegate.openWelcomeToTavloJumpToSectionNamedOrJumpTargetSearchFor(section, target, QString());
        QDeadlineTimer deadline(tavlo::test::kPatientWaitMilliseconds);
        // Opening goes on after the delegate's call has returned, so the loop runs events in
        // slices of at most 20 milliseconds until no open is pending. Running out of time is not
        // reported here; the caller's own checks then fail because no document is found.
        while (documents.hasPendingOpens() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        drain();
    }

    // Asked of the delegate on each call, so the helpers follow whatever name it uses. The first
    // test compares that name with one put together by hand.
    QString copy() const { return delegate.welcomeToTavloUserCopyFileName(); }

    // Null when no document is open for the copy's address or when the open one is not a project
    // document. Callers that go on to use the result assert it first or rely on an opening that
    // has just succeeded.
    project::ProjectDocument* welcomeDocument() const
    {
        return qobject_cast<project::ProjectDocument*>(documents.documentForURL(QUrl::fromLocalFile(copy())));
    }

    // A missing document, window, organizer or selection gives an empty title. A comparison with a
    // section name then fails with a readable message instead of following a null pointer.
    QString selectedSectionTitle() const
    {
        project::ProjectDocument* document = welcomeDocument();
        project::ProjectController* window = document ? document->projectController() : nullptr;
        const auto section = window && window->organizer() ? window->organizer()->currentlySelectedSectionAsset()
                                                          : nullptr;
        return section ? section->title() : QString();
    }

    // A Welcome archive of our own in a resources folder of the test's:
    // sections with one idea space each, named after them.
    QString makeArchive(const QStringList& sections, const QString& packageName = QStringLiteral("Welcome to Tavlo.tavlo"))
    {
        // The package is built under Making, apart from Resources, so the folder handed to the
        // application holds the zip file and not the loose package.
        const QString package = path(QStringLiteral("Making/") + packageName);
        tavlocore::TXError error;
        auto project = tavlocore::TXProject::projectAtPathWithPassword(package, QString(), &error);
        // EXPECT with a return by hand, since the ASSERT macros return without a value and cannot
        // be used in a function that returns a string.
        EXPECT_TRUE(project) << error.localizedDescription.toStdString();
        if (!project)
            return {};
        tavlocore::TXOrganizerItemManager* organizer = project->organizerItemManager();
        // The project already comes with one default section. It takes the first name, and the
        // loop below starts at 1: three names rename one section and create two.
        organizer->defaultParentAsset()->setTitle(sections.value(0));
        for (qsizetype index = 1; index < sections.size(); ++index)
            organizer->createSectionWithTitleParentAtIndex(sections[index], nullptr, -1);
        // Sections whose titles are not in the list are passed over. Each new drawing is handed
        // straight to closeDrawing, as nothing here edits it.
        for (const auto& section : organizer->sectionAssetsUnderSectionRecursively(nullptr, false))
            if (sections.contains(section->title()))
                organizer->closeDrawing(
                    organizer->createDrawingWithTitleParentAtIndex(section->title() + QStringLiteral(" ideas"), section, 0));
        // Saving and closing come before zipping, because the archive is made from the package as
        // it lies on disk.
        EXPECT_TRUE(project->saveOnSuccessClearEdits(true, &error));
        project->close();
        const QString resources = path(QStringLiteral("Resources"));
        QDir().mkpath(resources);
        EXPECT_TRUE(platform::ZipArchive::zipItem(package, resources + QStringLiteral("/Welcome to Tavlo.zip"), true));
        // Takes the place of the shipped folder set in SetUp for the rest of the test; TearDown
        // clears it.
        app::setApplicationResourcesFolder(resources);
        return resources;
    }

    // Needs the Welcome document to be open and the section to hold at least one item, because
    // neither is checked before use. Archives from makeArchive meet the second condition, as each
    // named section gets one idea space. An unknown title gives an empty string.
    QString itemUUIDInSection(const QString& title) const
    {
        const auto project = welcomeDocument()->project();
        tavlocore::TXOrganizerItemManager* organizer = project->organizerItemManager();
        for (const auto& section : organizer->sectionAssetsUnderSectionRecursively(nullptr, false))
            if (section->title() == title)
                return organizer->organizerAssetsUnderParentAsset(section).value(0)->uuid();
        return {};
    }

    // Members are destroyed in reverse order, so the delegate goes before the document controller.
    // The log lines go first of all, which is one more reason why the sink must already be gone by
    // then.
    app::DocumentController documents;
    app::AppDelegate delegate;
    QStringList logLines;
};

TEST_F(WelcomeProjectTest, TheFirstOpeningCopiesTheShippedProjectAndShowsItsIdeaSpaces)
{
    EXPECT_EQ(copy(), hvcore::applicationVersionSupportFolder()
                          + QStringLiteral("/Welcome to Tavlo %1.tavlo").arg(hvcore::majorVersion()));
    // Without this check a copy left by something else would be opened as it is, and the test
    // would pass without any unpacking.
    ASSERT_FALSE(QFileInfo::exists(copy()));

    openWelcome();

    // A project package is a folder, so a plain file at this path would be wrong as well.
    ASSERT_TRUE(QFileInfo(copy()).isDir());
    EXPECT_FALSE(QFileInfo::exists(hvcore::applicationVersionSupportFolder() + QStringLiteral("/Welcome to Tavlo.tavlo")))
        << "the unpacked package moved to its place";
    project::ProjectDocument* document = welcomeDocument();
    ASSERT_TRUE(document);
    ASSERT_TRUE(document->projectController());
    EXPECT_TRUE(document->projectController()->window()->isVisible());
    // The cast comes before the multiplication, which is therefore done in 64 bits, the type that
    // integerForKey is compared in.
    EXPECT_EQ(defaults().integerForKey(kDisplayedKey), 10 * qint64(hvcore::majorVersion()));
    EXPECT_EQ(selectedSectionTitle(), QStringLiteral("Getting Started"));

    // Every idea space introduces something with text, shapes and lines.
    tavlocore::TXOrganizerItemManager* organizer = document->project()->organizerItemManager();
    const auto items = organizer->organizerAssetsUnderParentAsset(organizer->defaultParentAsset());
    EXPECT_GE(items.size(), 3);
    // Lines are counted over all idea spaces together, while texts are counted anew for each one.
    // An idea space without a line is therefore fine, but one with a single text is not.
    int lines = 0;
    for (const auto& item : items) {
        SCOPED_TRACE(item->title().toStdString());
        ASSERT_TRUE(item->isTypeOfOrganizerIdeaSpace());
        const auto drawing = organizer->loadDrawingWithAsset(item);
        ASSERT_TRUE(drawing);
        int texts = 0;
        for (const auto& figure : drawing->figures()) {
            // Text figures without any text are left out, so empty boxes cannot make up the
            // required two.
            if (figure->kind() == tavlocore::TXFigureKind::Text && figure->activeText().containsText()) {
                ++texts;
                EXPECT_TRUE(drawing->bounds().contains(figure->bounds())) << "a figure lies off its idea space";
            }
            // The comparison adds 1 for a line and 0 for any other kind of figure.
            lines += figure->kind() == tavlocore::TXFigureKind::Line;
        }
        EXPECT_GE(texts, 2);
    }
    EXPECT_GE(lines, 2);
}

TEST_F(WelcomeProjectTest, AnExistingCopyOpensAsItIsAndAltMakesItAfresh)
{
    openWelcome();
    // A file inside the package folder shows which copy is there: it survives when the folder is
    // reused and disappears when the folder is replaced.
    const QString marker = copy() + QStringLiteral("/user-marker");
    // The document is closed before the marker is written, so the next opening has to read the
    // copy from disk and does not just bring an open window forward.
    documents.closeAllDocumentsForTermination();
    drain();
    write(marker, "kept");

    openWelcome();
    EXPECT_TRUE(QFileInfo::exists(marker)) << "without Alt the user's copy stays";
    ASSERT_TRUE(welcomeDocument());

    // Alt while the copy is open: its window closes first, then the fresh
    // copy opens in its place.
    QPointer<project::ProjectDocument> before = welcomeDocument();
    {
        // Alt counts as held until the end of this block. That covers the delegate's call and the
        // whole wait inside openWelcome.
        controls::CurrentEventModifiersScope alt(Qt::AltModifier);
        openWelcome();
    }
    EXPECT_FALSE(QFileInfo::exists(marker)) << "Alt replaces the user's copy";
    // The old document may already be deleted, which empties the QPointer, or may still exist in
    // its closed state. Both are accepted.
    EXPECT_TRUE(!before || before->isClosed());
    project::ProjectDocument* fresh = welcomeDocument();
    ASSERT_TRUE(fresh);
    // Holds in either case: if the old document is gone this compares with null, and fresh was
    // just asserted not to be null.
    EXPECT_NE(fresh, before.data());
    EXPECT_FALSE(fresh->isClosed());
    EXPECT_TRUE(fresh->projectController()->window()->isVisible());
    // One document in all, so the old one is not left in the controller beside the new one.
    EXPECT_EQ(documents.nonRepositoryDocuments().size(), 1);
}

// The parameter chooses the kind of failure and is also the index into kFailureNames, so the
// switch, the array and the Values list must stay in step.
class WelcomeProjectFailureTest : public WelcomeProjectTest, public testing::WithParamInterface<int> {
protected:
    // The same folder that makeArchive uses, so all three cases put their archive, or the lack of
    // one, in the same place.
    QString resources() { return path(QStringLiteral("Resources")); }
};

TEST_P(WelcomeProjectFailureTest, AnArchiveThatCannotBeUsedIsLoggedAndTriedAgainAtTheNextLaunch)
{
    // What goes wrong, and the start of the line that says so.
    switch (GetParam()) {
    case 0: // No archive beside the program.
        QDir().mkpath(resources());
        app::setApplicationResourcesFolder(resources());
        break;
    case 1: // Not a zip archive.
        write(resources() + QStringLiteral("/Welcome to Tavlo.zip"), "not a zip archive");
        app::setApplicationResourcesFolder(resources());
        break;
    case 2: // A zip archive without the package.
        // This archive unpacks without trouble but holds a package of another name. The failure
        // therefore comes one step later, when the package is moved to the user's copy.
        makeArchive({QStringLiteral("Other")}, QStringLiteral("Something Else.tavlo"));
        break;
    }
    const QString expected = GetParam() == 2 ? QStringLiteral("Error renaming \"") : QStringLiteral("Unable to unzip ");
    // The answer must be queued beforehand, because the alert is asked while openWelcome is still
    // running.
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);

    openWelcome();

    // The user learns that nothing opens; the log says why.
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(AlertResponder::shared().alerts().first().request.messageText,
              QStringLiteral("Welcome Project Unavailable"));
    AlertResponder::shared().reset();
    EXPECT_FALSE(QFileInfo::exists(copy()));
    EXPECT_TRUE(documents.nonRepositoryDocuments().isEmpty());
    // The unset key is what the test's name means by trying again: no trace is left that the
    // project was ever shown.
    EXPECT_FALSE(defaults().objectForKey(kDisplayedKey).isValid());
    const bool logged = std::any_of(logLines.begin(), logLines.end(),
                                    [&](const QString& line) { return line.startsWith(expected); });
    EXPECT_TRUE(logged) << logLines.join(u'\n').toStdString();
    if (GetParam() == 2) {
        // Both places, abbreviated with a tilde.
        const QString line = *std::find_if(logLines.begin(), logLines.end(),
                                           [&](const QString& entry) { return entry.startsWith(expected); });
        EXPECT_TRUE(line.contains(QStringLiteral("\"~/"))) << line.toStdString();
        EXPECT_TRUE(line.contains(QStringLiteral("Welcome to Tavlo %1.tavlo\"").arg(hvcore::majorVersion())))
            << line.toStdString();
    }
}

// Indexed by the test parameter, so the order is that of the switch above.
const char* const kFailureNames[] = {"Missing", "NotAZip", "WithoutThePackage"};

INSTANTIATE_TEST_SUITE_P(Archives, WelcomeProjectFailureTest, testing::Values(0, 1, 2),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(kFailureNames[info.param]);
                         });

// The copy's folder already exists here, so it is opened as it stands and not unpacked again. The
// default is stored all the same, in contrast to the failures above, where no copy was put in
// place.
TEST_F(WelcomeProjectTest, ACopyThatCannotBeOpenedIsNotOfferedAgain)
{
    // A damaged copy where the user's copy belongs.
    write(copy() + QStringLiteral("/Manifest.plist"), "<plist>damaged");
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);

    openWelcome();

    EXPECT_EQ(defaults().integerForKey(kDisplayedKey), 10 * qint64(hvcore::majorVersion()));
    EXPECT_FALSE(welcomeDocument());
    ASSERT_EQ(AlertResponder::shared().alerts().size(), 1) << "the user is told it cannot be opened";
    EXPECT_EQ(AlertResponder::shared().alerts().first().request.messageText, QStringLiteral("Error Opening Project"));
    AlertResponder::shared().reset();
}

TEST_F(WelcomeProjectTest, OpensAtTheTargetElseTheNamedSectionElseTheFirst)
{
    makeArchive({QStringLiteral("Getting Started"), QStringLiteral("Journal Ideas"), QStringLiteral("Templates")});
    // A null section or target section means that this argument is not passed. The last field is
    // the section that must be selected afterwards.
    const struct {
        const char* name;
        const char* section;
        const char* targetSection;
        const char* shownSection;
    } cases[] = {
        {"none", nullptr, nullptr, "Getting Started"},
        {"section", "Templates", nullptr, "Templates"},
        {"target wins over the section", "Templates", "Journal Ideas", "Journal Ideas"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A window showing another section first, so that each case moves it.
        openWelcome(QStringLiteral("Journal Ideas"));
        std::optional<tavlocore::TXBaseJumpTarget> target;
        QString item;
        if (c.targetSection) {
            // The item's identifier is read from the document that is open now, as it is not known
            // before the archive has been made and opened.
            item = itemUUIDInSection(QString::fromUtf8(c.targetSection));
            target = tavlocore::TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(item);
            // The window is showing Journal Ideas, which is also where the target lies. Moving
            // away first means that the final check cannot pass without a real jump.
            openWelcome(QStringLiteral("Getting Started"));
        }
        openWelcome(c.section ? QString::fromUtf8(c.section) : QString(), target);
        EXPECT_EQ(selectedSectionTitle(), QString::fromUtf8(c.shownSection));
        if (target) {
            const auto& history = welcomeDocument()->projectController()->navigationController()->primaryHistory();
            ASSERT_FALSE(history.isEmpty());
            // The section title alone would not show that the jump reached the item. The newest
            // history entry names the idea space itself.
            EXPECT_EQ(history.last().organizerItemAssetUUID(), item);
        }
    }
}

} // namespace
