// The Instant Document page with a plain host: which repository it shows
// and remembers, which template files it lists and in what order, the
// Insert button, and what choosing inserts on the canvas.
#include "journeys/CanvasJourneyFixture.h"

#include "InsertPageTestHost.h"

#include "galleries/InsertPageClasses.h"
#include "galleries/InstantDocumentController.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/transfer/InstantDocumentTemplates.h"
#include "controls/lists/TableCellView.h"
#include "platform/OpenWithApplications.h"
#include "project/EmbeddedGalleryControllerClasses.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include "support/DesktopApplications.h"
#include "support/EventLoopWait.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

namespace tavlo::journeys {
namespace {

using galleries::InstantDocumentController;

// Taken from the controller, so the tests seed and read the very entry of the defaults that the
// page uses.
const QString kRememberedKey = InstantDocumentController::kLastInstantDocumentRepositoryKey;

// The desktop as the test makes it: no application of this machine, one
// that opens plain text, which GIO itself reports.
void installTextEditor()
{
    // The desktop entry and GIO's view of its folders last for the whole process, so the work is
    // done in the first SetUp() and skipped afterwards.
    static bool installed = false;
    if (installed)
        return;
    // GIO reads the folders once per process; when this is its first use,
    // it sees the machine's type database and none of its applications.
    // The rest of the process keeps the usual folders.
    if (!std::getenv("XDG_DATA_DIRS")) {
        // This folder holds a link to the type database and nothing else: GIO can still tell the
        // type of a file, but finds no application entries here.
        const QString system = test::TestEnvironment::root() + QStringLiteral("/system-data");
        QDir().mkpath(system);
        QFile::link(QStringLiteral("/usr/share/mime"), system + QStringLiteral("/mime"));
        ::setenv("XDG_DATA_DIRS", QFile::encodeName(system).constData(), 1);
        // The result is dropped on purpose. The call makes GIO read XDG_DATA_DIRS now, before the
        // variable is unset again below.
        platform::applicationsForMimeTypes({QStringLiteral("text/plain")});
        ::unsetenv("XDG_DATA_DIRS");
    }
    test::installDesktopApplication(QStringLiteral("tavlo-test-text-editor.desktop"), QStringLiteral("Text Editor"),
                                    {QStringLiteral("text/plain")});
    // A folder GIO read before tells it of the new entry on the event loop.
    test::runEventLoopUntil([] { return !platform::applicationsForMimeTypes({QStringLiteral("text/plain")}).isEmpty(); },
                            10000);
    // Set even when the wait above ran out without finding the editor; SetUp() then asserts that
    // plain text has an application.
    installed = true;
}

// Gives a test an emptied template folder in the personal repository, a plain host and an Insert
// button. The test writes its template files and seeds the remembered repository first and calls
// openPage() after that, because opening is when the page takes in both.
class InstantDocumentControllerTest : public CanvasJourney {
protected:
    void SetUp() override
    {
        CanvasJourney::SetUp();
        installTextEditor();
        // Both sides of the filter are checked before a test relies on it: plain text must have an
        // application and unknown bytes must have none. Otherwise the listings would depend on
        // what this machine has installed.
        ASSERT_FALSE(platform::applicationsForMimeTypes({QStringLiteral("text/plain")}).isEmpty());
        ASSERT_TRUE(platform::applicationsForMimeTypes({QStringLiteral("application/octet-stream")}).isEmpty());
        // openPage() makes the page from its class name, so the insert page classes are registered
        // before a test body runs.
        galleries::registerInsertPageClasses();
        templates = repositories().personalPath() + QLatin1Char('/')
                  + canvas::IdeaSpaceView::kInstantDocumentTemplatesFolderName;
        // Removed and made anew, so that files left by an earlier run cannot slip into the
        // expected lists.
        QDir(templates).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(templates));
        // The button has no parent widget; the fixture owns it and TearDown() deletes it, while
        // the host merely points to it.
        chooseButton = new QPushButton(QStringLiteral("Insert"));
        host.choose = chooseButton;
    }

    void TearDown() override
    {
        // The page goes before the button, since it switches that button on and off. A null page
        // is fine here: deleting null does nothing, and some tests have already deleted theirs and
        // cleared the pointer.
        delete page;
        page = nullptr;
        delete chooseButton;
        QDir(templates).removeRecursively();
        CanvasJourney::TearDown();
    }

    static const tavlocore::TXRepositoryManager& repositories()
    {
        return tavlocore::TXRepositoryManager::repositoryManager();
    }

    // Makes missing parent folders first, so a test may name a file in a folder that is not there
    // yet. ASSERT_TRUE leaves this helper alone, not the calling test, which goes on with the
    // failure recorded.
    static void write(const QString& path, const QByteArray& content = "some text\n")
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QString templatePath(const QString& name) const { return templates + QLatin1Char('/') + name; }

    // The page as the Insert popover makes it, set up and shown.
    void openPage()
    {
        // The cast gives null both when the name yields no controller and when it yields one of
        // another class; the assertion below catches either.
        auto* made = project::embeddedGalleryControllerWithClassName(QStringLiteral("InstantDocumentController"), &host);
        page = qobject_cast<InstantDocumentController*>(made);
        ASSERT_TRUE(page);
        page->view()->resize(320, 300);
        // Set up, shown, told that it will show, and then settled, so that a test can read the
        // pop-up, the table and the button as soon as this returns.
        page->setupUI();
        page->view()->show();
        page->willShow();
        settle();
    }

    void showPersonalRepository()
    {
        QComboBox* popUp = page->repositoriesPopUp();
        // The entry is found by the path kept as its data, not by its title. findData() gives -1
        // when no entry has that path.
        const int index = popUp->findData(repositories().personalPath());
        ASSERT_GE(index, 0);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user. The signal is therefore emitted by hand on the next line, so the page sees what a
        // real pick would give it.
        popUp->setCurrentIndex(index);
        emit popUp->activated(index);
    }

    // A page without a list and a page with an empty list look the same here; a test that must
    // tell them apart asks instantDocumentFilePaths() itself.
    QStringList listed() const { return page->instantDocumentFilePaths().value_or(QStringList()); }

    QStringList shownNames() const
    {
        QStringList names;
        controls::HVTableView* table = page->instantDocumentTableView();
        for (int row = 0; row < table->numberOfRows(); ++row) {
            auto* cell = qobject_cast<controls::TableCellView*>(table->viewAtColumnRowMakeIfNecessary(0, row, true));
            names << (cell && cell->textField() ? cell->textField()->text() : QStringLiteral("<none>"));
        }
        return names;
    }

    test::InsertPageTestHost host;
    QPushButton* chooseButton = nullptr;
    // Owned by the fixture. openPage() overwrites the pointer, so a test that opens a second page
    // deletes the first one before.
    InstantDocumentController* page = nullptr;
    QString templates;
    KeptDefaults kept{{kRememberedKey}};
};

TEST_F(InstantDocumentControllerTest, AFirstVisitShowsTheBuiltInRepositoryAndRemembersIt)
{
    defaults().removeObjectForKey(kRememberedKey);
    openPage();
    QComboBox* popUp = page->repositoriesPopUp();
    // The manager's own list is the yardstick: the pop-up must have the same repositories in the
    // same order, the path as data and the title as text.
    const QStringList paths = repositories().allRepositoryPathsIncludingExternal(true);
    ASSERT_EQ(popUp->count(), paths.size());
    for (int index = 0; index < paths.size(); ++index) {
        EXPECT_EQ(popUp->itemData(index).toString(), paths.at(index));
        EXPECT_EQ(popUp->itemText(index), repositories().titleForRepository(paths.at(index)));
    }
    EXPECT_EQ(popUp->currentData().toString(), repositories().bundledPath());
    // The fallback is stored as soon as the page opens, although nobody has picked anything.
    EXPECT_EQ(defaults().stringForKey(kRememberedKey), repositories().bundledPath());
    EXPECT_FALSE(chooseButton->isEnabled());
}

TEST_F(InstantDocumentControllerTest, TheRememberedRepositoryIsShownWhileItIsOneOfTheRepositories)
{
    const QString elsewhere = QDir::tempPath() + QStringLiteral("/not-a-repository");
    // The folder gets a template of its own, so that a page taking the stored path at its word
    // would be caught listing it.
    write(elsewhere + QStringLiteral("/External Document Templates/Stray.txt"));
    const struct {
        const char* what;
        QString stored;
        // Expected both in the pop-up and in the defaults afterwards: a stored path that is not
        // itself a repository is replaced, not just passed over. The personal path followed by
        // "/Styles" lies inside a repository and still gives the built-in one.
        QString shown;
    } cases[] = {
        {"the personal repository", repositories().personalPath(), repositories().personalPath()},
        {"a folder no repository has", elsewhere, repositories().bundledPath()},
        {"a path below a repository", repositories().personalPath() + QStringLiteral("/Styles"),
         repositories().bundledPath()},
        {"white space", QStringLiteral("  "), repositories().bundledPath()},
    };
    write(templatePath(QStringLiteral("Letter.txt")));
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        defaults().setObjectForKey(row.stored, kRememberedKey);
        openPage();
        EXPECT_EQ(page->repositoriesPopUp()->currentData().toString(), row.shown);
        EXPECT_EQ(defaults().stringForKey(kRememberedKey), row.shown);
        EXPECT_FALSE(listed().contains(elsewhere + QStringLiteral("/External Document Templates/Stray.txt")));
        // The next row needs a page that reads the defaults afresh.
        delete page;
        page = nullptr;
    }
    // This folder lies outside the template folder, so TearDown() would leave it behind.
    QDir(elsewhere).removeRecursively();
}

TEST_F(InstantDocumentControllerTest, ListsTheFilesAnApplicationOpensByTheirNames)
{
    // The names tell orderings apart. Compared character by character, "Doc 10" would come before
    // "Doc 2" and the capital D before the small a; the expected order is agenda, Doc 2, Doc 10,
    // with numbers read as numbers and case ignored.
    write(templatePath(QStringLiteral("Doc 10.txt")));
    write(templatePath(QStringLiteral("Doc 2.txt")));
    write(templatePath(QStringLiteral("agenda.txt")));
    // The length is passed because the bytes start with a zero, where a plain C string would end.
    // Neither suffix nor content points to plain text.
    write(templatePath(QStringLiteral("Drawing.unknownkind")), QByteArray("\x00\x01\x02\x03\xff", 5));
    write(templatePath(QStringLiteral(".Hidden.txt")));
    // A folder with a template's suffix: the name alone must not make it an entry.
    ASSERT_TRUE(QDir().mkpath(templatePath(QStringLiteral("Folder.txt"))));
    // Starts on the other repository, so that picking the personal one is a real change, which has
    // to fill the list and store the new path.
    defaults().setObjectForKey(repositories().bundledPath(), kRememberedKey);
    openPage();
    EXPECT_TRUE(listed().isEmpty()) << "the built-in repository has no templates";

    showPersonalRepository();
    EXPECT_EQ(defaults().stringForKey(kRememberedKey), repositories().personalPath());
    EXPECT_EQ(listed(), QStringList({templatePath(QStringLiteral("agenda.txt")), templatePath(QStringLiteral("Doc 2.txt")),
                                     templatePath(QStringLiteral("Doc 10.txt"))}));
    // The table drops the suffix that the paths keep.
    EXPECT_EQ(shownNames(), QStringList({QStringLiteral("agenda"), QStringLiteral("Doc 2"), QStringLiteral("Doc 10")}));

    // Leaving the page lets go of the list; the next visit reads the folder again.
    page->willClose();
    EXPECT_FALSE(page->instantDocumentFilePaths().has_value());
    EXPECT_EQ(page->instantDocumentTableView()->numberOfRows(), 0);
    delete page;
    page = nullptr;
    // Written between the two visits. It has to appear in second place, after agenda and before
    // Doc 2, and the page has to return to the repository picked on the first visit.
    write(templatePath(QStringLiteral("Doc 1.txt")));
    openPage();
    EXPECT_EQ(page->repositoriesPopUp()->currentData().toString(), repositories().personalPath());
    EXPECT_EQ(listed().size(), 4);
    EXPECT_EQ(listed().value(0), templatePath(QStringLiteral("agenda.txt")));
    EXPECT_EQ(listed().value(1), templatePath(QStringLiteral("Doc 1.txt")));
}

TEST_F(InstantDocumentControllerTest, ALinkIsListedOnlyWhenItLeadsToAFileOfTheFolder)
{
    // Removes itself when the test ends; the links that lead into it then dangle until TearDown()
    // clears the template folder.
    QTemporaryDir outside(QDir::tempPath() + QStringLiteral("/outside-XXXXXX"));
    ASSERT_TRUE(outside.isValid());
    write(outside.filePath(QStringLiteral("Secret.txt")));
    write(templatePath(QStringLiteral("Memo.txt")));
    // The links are all named like text templates, so only their destination can decide. Those to
    // the outside file, to a folder and to nothing are left out; the one to Memo.txt in the same
    // folder stays.
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("Secret.txt")), templatePath(QStringLiteral("Outside.txt"))));
    // A relative link is resolved from the folder it lies in, so the target is worked out from the
    // template folder.
    ASSERT_TRUE(QFile::link(QDir(templates).relativeFilePath(outside.filePath(QStringLiteral("Secret.txt"))),
                            templatePath(QStringLiteral("Relative.txt"))));
    ASSERT_TRUE(QFile::link(templatePath(QStringLiteral("Memo.txt")), templatePath(QStringLiteral("Memo Link.txt"))));
    ASSERT_TRUE(QFile::link(outside.path(), templatePath(QStringLiteral("Folder Link.txt"))));
    // Gone.txt is never written, so this link leads nowhere.
    ASSERT_TRUE(QFile::link(templatePath(QStringLiteral("Gone.txt")), templatePath(QStringLiteral("Dangling.txt"))));
    defaults().setObjectForKey(repositories().personalPath(), kRememberedKey);
    openPage();
    // The link comes first because names are compared with their suffix: after "Memo" the space
    // sorts before the full stop. Without suffixes the shorter "Memo" would lead.
    EXPECT_EQ(listed(),
              QStringList({templatePath(QStringLiteral("Memo Link.txt")), templatePath(QStringLiteral("Memo.txt"))}));
}

TEST_F(InstantDocumentControllerTest, AtMostAThousandTemplatesAreListedTheFirstByName)
{
    // One file more than the limit, so exactly one has to be dropped.
    for (int number = 1; number <= canvas::kMaximumInstantDocumentTemplateCount + 1; ++number)
        write(templatePath(QStringLiteral("Doc %1.txt").arg(number)), "x");
    defaults().setObjectForKey(repositories().personalPath(), kRememberedKey);
    openPage();
    const QStringList paths = listed();
    ASSERT_EQ(paths.size(), canvas::kMaximumInstantDocumentTemplateCount);
    EXPECT_EQ(paths.front(), templatePath(QStringLiteral("Doc 1.txt")));
    // Doc 1001 is the one left out, so the cut comes after sorting by number. In a plain character
    // sort Doc 999 would be last and would be dropped instead.
    EXPECT_EQ(paths.back(), templatePath(QStringLiteral("Doc 1000.txt")));
}

TEST_F(InstantDocumentControllerTest, InsertIsEnabledForExactlyOneSelectedRow)
{
    write(templatePath(QStringLiteral("Letter.txt")));
    write(templatePath(QStringLiteral("Memo.txt")));
    defaults().setObjectForKey(repositories().personalPath(), kRememberedKey);
    // Switched on by hand, so that the disabled state seen after opening must be the page's doing.
    chooseButton->setEnabled(true);
    openPage();
    controls::HVTableView* table = page->instantDocumentTableView();
    ASSERT_EQ(table->numberOfRows(), 2);
    EXPECT_FALSE(chooseButton->isEnabled()) << "nothing is selected when the page comes up";
    const struct {
        QList<int> rows;
        bool enabled;
    } cases[] = {{{0}, true}, {{0, 1}, false}, {{1}, true}, {{}, false}};
    // The cases run in sequence on one table. Each selection replaces the one before, and the
    // button goes on, off, on, off, so every step is a change the page has to react to.
    for (const auto& row : cases) {
        table->selectRowIndexesByExtendingSelection(row.rows, false);
        EXPECT_EQ(chooseButton->isEnabled(), row.enabled) << row.rows.size() << " rows";
    }

    // A host without a choose button still gets a working page.
    delete page;
    page = nullptr;
    // Cleared before the new page is made, so that both opening and selecting run without a
    // button.
    host.choose = nullptr;
    openPage();
    page->instantDocumentTableView()->selectRowIndexesByExtendingSelection({0}, false);
    EXPECT_EQ(page->instantDocumentTableView()->numberOfSelectedRows(), 1);
}

// Adds a canvas to insert on: the host's controller is that of a newly made project. Two templates
// are listed, Blank Letter.txt as row 0 and Memo.txt as row 1, and the tests address them by those
// numbers.
class InstantDocumentChoosingTest : public InstantDocumentControllerTest {
protected:
    void SetUp() override
    {
        InstantDocumentControllerTest::SetUp();
        write(templatePath(QStringLiteral("Blank Letter.txt")), "Dear,\n");
        write(templatePath(QStringLiteral("Memo.txt")));
        defaults().setObjectForKey(repositories().personalPath(), kRememberedKey);
        launch();
        canvasView = newProject();
        // A fatal failure in SetUp() keeps GoogleTest from running the body, so the tests use
        // canvasView and both rows without checking again.
        ASSERT_TRUE(canvasView);
        host.controller = frontController();
        openPage();
        ASSERT_EQ(page->instantDocumentTableView()->numberOfRows(), 2);
    }

    // Collects the figures that hold a file; an asset figure without an asset is not counted.
    std::vector<std::shared_ptr<tavlocore::TXAssetFigure>> fileFigures() const
    {
        std::vector<std::shared_ptr<tavlocore::TXAssetFigure>> found;
        for (const auto& figure : canvasView->drawing()->figures())
            if (auto asset = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(figure); asset && asset->asset())
                found.push_back(asset);
        return found;
    }

    canvas::IdeaSpaceView* canvasView = nullptr;
};

TEST_F(InstantDocumentChoosingTest, OneSelectedTemplateBecomesAFileFigureAndTheHostCloses)
{
    page->instantDocumentTableView()->selectRowIndexesByExtendingSelection({0}, false);
    page->choose(chooseButton);
    settle();
    // Editing is ended before the figures and the undo name are looked at, so both are read in
    // their final state.
    canvasView->stopEditingFigure();
    const auto figures = fileFigures();
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures.front()->asset()->title(), QStringLiteral("Blank Letter.txt"));
    // The figure must not merely point back to the file in the template folder.
    EXPECT_FALSE(figures.front()->asset()->isFileAnAlias());
    EXPECT_EQ(canvasView->undoManager()->undoActionName(), QStringLiteral("Create"));
    EXPECT_EQ(host.closings, 1);
}

TEST_F(InstantDocumentChoosingTest, ADoubleClickOnARowChoosesIt)
{
    controls::HVTableView* table = page->instantDocumentTableView();
    const QPoint second = table->rectOfRow(1).center();
    // A real double click arrives as a click followed by a double click at the same spot, so both
    // are sent, in the coordinates of the table's viewport.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, second);
    settle();
    canvasView->stopEditingFigure();
    const auto figures = fileFigures();
    ASSERT_EQ(figures.size(), 1u);
    EXPECT_EQ(figures.front()->asset()->title(), QStringLiteral("Memo.txt"));
    // The number of closings is left open here; the strict part is the single figure above, which
    // shows that the two clicks did not insert twice.
    EXPECT_GE(host.closings, 1);
}

TEST_F(InstantDocumentChoosingTest, TwoSelectedRowsInsertNothingButTheHostCloses)
{
    page->instantDocumentTableView()->selectRowIndexesByExtendingSelection({0, 1}, false);
    EXPECT_FALSE(chooseButton->isEnabled());
    // Called directly although the button is disabled: the page has to check the selection itself.
    // The sender may be null.
    page->choose(nullptr);
    settle();
    EXPECT_TRUE(fileFigures().empty());
    EXPECT_EQ(host.closings, 1);

    // Without a canvas the page inserts nothing either, and the host closes.
    host.controller = nullptr;
    // One row is selected, which would insert a figure if the page still used the controller it
    // was opened with. It has to ask the host at the time of choosing.
    page->instantDocumentTableView()->selectRowIndexesByExtendingSelection({0}, false);
    page->choose(nullptr);
    EXPECT_TRUE(fileFigures().empty());
    // The count goes on from the first half of the test, one closing for each call of choose().
    EXPECT_EQ(host.closings, 2);
}

} // namespace
} // namespace tavlo::journeys
