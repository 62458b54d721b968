// Export › Tavlo Project… never takes an open project's package, and
// replaces another package only with a complete copy; mail as PDF tells why
// no PDF was written and then mails nothing; the share picker's temporary
// files go when a share fails, and at quit once handed on.
#include "journeys/NothingLostFixture.h"
#include "journeys/OutputJourneySupport.h"

#include "canvas/IdeaSpaceView.h"
#include "controls/lists/HVOutlineView.h"
#include "hvcore/Folders.h"
#include "organizer/HVTreeNode.h"
#include "organizer/OrganizerController.h"
#include "platform/MailComposer.h"
#include "platform/UndoManager.h"
#include "project/SharePickerDialog.h"
#include "project/SharingInfo.h"
#include "support/DesktopApplications.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/package/TXPackageFaults.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

namespace tavlo::journeys {

namespace {

// Every file of a package with its bytes, by its path inside.
QMap<QString, QByteArray> contentsOf(const QString& package)
{
    // The bytes themselves are kept, not hashes, and folders are not entered, so an empty folder
    // makes no difference here.
    QMap<QString, QByteArray> contents;
    QDirIterator files(package, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        contents.insert(QDir(package).relativeFilePath(path), file.open(QIODevice::ReadOnly) ? file.readAll() : "?");
    }
    return contents;
}

QStringList ideaSpaceTitlesOf(const QString& package)
{
    // A package that does not open gives an empty list, which equals none of the title lists the
    // tests expect. Titles keep the order in which the organizer answers them.
    const auto project = tavlocore::TXProject::projectAtPathWithPasswordReadOnly(package, QString(), true);
    if (!project)
        return {};
    QStringList titles;
    for (const auto& asset :
         project->organizerItemManager()->publicDrawingAssetsUnderParentAssetWithoutRestriction(nullptr, 0))
        titles << asset->title();
    project->close();
    return titles;
}

// Names in the folder that an export may have left beside its target.
QStringList stagingLeftIn(const QString& folder)
{
    // The names begin with a dot, so without QDir::Hidden the list would stay empty even when
    // something was left behind.
    return QDir(folder).entryList({QStringLiteral(".tavlo-export-*")}, QDir::AllEntries | QDir::Hidden);
}

QString trashFolder()
{
    // The desktop's trash for the user's home, which keeps the items under "files" and a record of
    // each under "info".
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash");
}

QStringList trashedNames()
{
    return QDir(trashFolder() + QStringLiteral("/files")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Takes what the test put in the trash out again.
void emptyTrashOf(const QString& name)
{
    // An item in the trash consists of two parts: the package folder under "files" and its
    // ".trashinfo" under "info". Both have to go, or the trash keeps a record of something that is
    // no longer there.
    QDir(trashFolder() + QStringLiteral("/files/") + name).removeRecursively();
    QFile::remove(trashFolder() + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"));
}

// Uninstalls the disk's fault hook however a test ends.
struct PackageFaultScope {
    // There is one hook for the whole process. The destructor puts in an empty one rather than the
    // one before it, so these scopes must not be nested: the inner one's end would also switch off
    // the outer one.
    explicit PackageFaultScope(tavlocore::testhooks::TXPackageFaultHook hook)
    {
        tavlocore::testhooks::setPackageFaultHook(std::move(hook));
    }
    ~PackageFaultScope() { tavlocore::testhooks::setPackageFaultHook({}); }
};

// What the alerts asked said, "title: text" each.
QStringList alertTexts()
{
    // An alert with the message "Error" and the text "Tavlo was unable to…" becomes "Error: Tavlo
    // was unable to…", which is the form the tests compare with.
    QStringList texts;
    for (const test::AlertResponder::AskedAlert& alert : test::AlertResponder::shared().alerts())
        texts.append(alert.request.messageText + QStringLiteral(": ") + alert.request.informativeText);
    return texts;
}

QStringList linesOf(const QString& path)
{
    // A file that does not exist reads as no lines. Skipping empty parts drops the piece after the
    // last line break, but would also drop an empty argument.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A script in the folder standing in for the desktop's xdg-email: it writes
// down the arguments it got, one a line, into the answered file and exits
// with the code.
QString installMailProgram(const QString& folder, int exitCode)
{
    const QString script = QDir(folder).filePath(QStringLiteral("xdg-email"));
    const QString record = QDir(folder).filePath(QStringLiteral("mail arguments"));
    // A record from an earlier round is removed, so that a record found later proves that the
    // program was run since this call.
    QFile::remove(record);
    QFile file(script);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The shell's printf repeats its format for each argument, so "--attach" and the path after it
    // end up on two lines. The record's path is quoted because its name contains a space.
    file.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nexit %2\n").arg(record).arg(exitCode).toUtf8());
    // Closing writes out the buffered text, and Linux refuses to run a file that is still open for
    // writing.
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    // This holds for the whole process until it is set again; Surroundings clears it when the test
    // ends.
    platform::setMailProgram(script);
    return record;
}

QString attachmentIn(const QStringList& mailArguments)
{
    // The path is the argument right after the option. Without the option, or with nothing
    // following it, the answer is a null string.
    const qsizetype option = mailArguments.indexOf(QStringLiteral("--attach"));
    return option < 0 ? QString() : mailArguments.value(option + 1);
}

// The project Atlas.tavlo with the idea spaces Ideas, Roads and Rivers.
bool makeAtlas(const QString& location)
{
    return makeProjectPackage(location, [](tavlocore::TXProject& project) {
        addIdeaSpaceWithText(project, QStringLiteral("Roads"), QStringLiteral("Every road text"));
        addIdeaSpaceWithText(project, QStringLiteral("Rivers"), QStringLiteral("Every river text"));
    });
}

// The application's support files in the test's folder and no mail program
// but the test's own, for as long as the application runs.
class Surroundings {
public:
    // Build this before launch(), so that the session starts with the support folder and the
    // preference already in place.
    Surroundings(const QString& support, std::unique_ptr<app::ApplicationSession>& session)
        : m_session(session)
    {
        hvcore::setApplicationSupportFolderOverride(support);
        platform::UserDefaults::standardUserDefaults().setBoolForKey(false,
                                                                     tavlocore::kTXPreferencesGeneralOpenUntitled);
    }
    ~Surroundings()
    {
        // The order matters: the session ends first and its pending events are handled while the
        // overrides still hold. Were they lifted earlier, what the application does on its way out
        // would reach the real support folder and mail program.
        m_session.reset();
        QApplication::processEvents();
        platform::setMailProgram(QString());
        hvcore::setApplicationSupportFolderOverride(QString());
    }

private:
    // A reference to the fixture's own pointer, so the destructor can end a session that launch()
    // started after this object was built. As a local of the test body, this object goes before
    // the fixture does.
    std::unique_ptr<app::ApplicationSession>& m_session;
};

tavlocore::TXAssetPointer ideaSpaceTitled(project::ProjectController* window, const QString& title)
{
    // The first idea space with the title wins, and none gives null.
    for (const tavlocore::TXAssetPointer& asset : window->project()->assetLibrary()->assets())
        if (asset->isTypeOfOrganizerIdeaSpace() && asset->title() == title)
            return asset;
    return nullptr;
}

// Clicks the idea space's row in the window's organizer.
void clickIdeaSpace(project::ProjectController* window, const QString& title)
{
    organizer::OrganizerController* organizer = window->organizer();
    controls::HVOutlineView* items = organizer->organizerOutlineView();
    organizer::HVTreeNode* node = organizer->organizerNodeForAsset(ideaSpaceTitled(window, title));
    // An idea space without a node gets row -1, so the assertion below reports it by title instead
    // of clicking somewhere else.
    const int row = node ? items->rowForItem(node) : -1;
    ASSERT_GE(row, 0) << title.toStdString() << " is not listed";
    // Qt's scrolling views take their mouse events through the viewport, so the click is sent
    // there and not to the view itself.
    QTest::mouseClick(items->viewport(), Qt::LeftButton, {}, items->rectOfRow(row).center());
}

// A text figure selected on the window's canvas, to share as a picture.
void selectATextFigure(project::ProjectController* window)
{
    auto* view = qobject_cast<canvas::IdeaSpaceView*>(window->activeIdeaSpaceView());
    ASSERT_TRUE(view);
    auto figure = tavlocore::TXTextFigure::create();
    // Registration is off while the figure is set up and added, so the preparation leaves no undo
    // step. Each disabling needs its enabling, or later edits in the window would not be recorded
    // either.
    view->undoManager()->disableUndoRegistration();
    figure->setupWithDefaultStyle();
    figure->setBounds(QRectF(100, 100, 160, 40));
    figure->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Pack the tent")));
    view->activeLayer()->addFigure(figure);
    view->undoManager()->enableUndoRegistration();
    view->addFigureAsOnlySelection(figure);
}

// Chooses the picker's row so titled; whether the share did its work.
bool share(project::SharePickerDialog* picker, const QString& title)
{
    // The spy has to be in place before the choice is made, because a share may finish while
    // choose() is still running.
    QSignalSpy finished(picker, &project::SharePickerDialog::shareFinished);
    const int row = int(picker->choiceTitles().indexOf(title));
    EXPECT_GE(row, 0) << title.toStdString();
    picker->choose(row);
    // QSignalSpy::wait() waits for a further signal. If the share has already finished, waiting
    // would only run into the timeout, so the spy is checked first.
    if (finished.isEmpty() && !finished.wait(test::kPatientWaitMilliseconds))
        return false;
    return finished.takeFirst().at(0).toBool();
}

} // namespace

TEST_F(NothingLostTest, ExportAsProjectNeverTakesAnOpenPackage)
{
    const Surroundings surroundings(pathOf(QStringLiteral("Support")), session);
    const QString atlas = pathOf(QStringLiteral("Atlas.tavlo"));
    const QString beta = pathOf(QStringLiteral("Beta.tavlo"));
    ASSERT_TRUE(makeAtlas(atlas));
    ASSERT_TRUE(makeProjectPackage(beta));
    launch();
    project::ProjectController* window = openProjectWindow(atlas);
    project::ProjectController* other = openProjectWindow(beta);
    ASSERT_TRUE(window && other && other != window);
    activate(window->window());
    clickIdeaSpace(window, QStringLiteral("Roads"));
    // The wait is in seconds and slightly longer than the double-click time: 400 ms gives 0.4 +
    // 0.1 = 0.5. After that, a further click no longer counts as the second half of a double
    // click.
    advance(QApplication::doubleClickInterval() / 1000.0 + 0.1);

    struct Case {
        const char* what;
        QString target;
        QString named;
    };
    // In the second case the target does not exist itself but lies inside Atlas.tavlo, so the
    // alert has to name the package around it and not "Inner.tavlo".
    const Case cases[] = {
        {"the window's own package, as the panel proposes", atlas, QStringLiteral("Atlas.tavlo")},
        {"a folder inside the window's package", atlas + QStringLiteral("/Inner.tavlo"), QStringLiteral("Atlas.tavlo")},
        {"a package open in another window", beta, QStringLiteral("Beta.tavlo")},
    };
    const QStringList trashBefore = trashedNames();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::AlertResponder::shared().reset();
        // Taken anew for each case, so a difference belongs to the export just tried.
        const QMap<QString, QByteArray> atlasBefore = contentsOf(atlas);
        const QMap<QString, QByteArray> betaBefore = contentsOf(beta);
        ASSERT_FALSE(atlasBefore.isEmpty());
        activate(window->window());
        platform::MenuItem* item = fileShareItem(QStringLiteral("Export Idea Space As"), QStringLiteral("Tavlo Project..."));
        ASSERT_TRUE(item && item->isEnabled());
        // Both answers are queued before the item is triggered: the path for the panel that asks
        // where to export, then the button for the error that follows.
        test::AlertResponder::shared().queueChosenPath(c.target);
        test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
        item->trigger();
        settle();

        const QStringList told = alertTexts();
        ASSERT_EQ(told.size(), 1) << told.join(" | ").toStdString();
        EXPECT_TRUE(told.front().startsWith(QStringLiteral("Error: Tavlo was unable to export the project.")))
            << told.front().toStdString();
        EXPECT_TRUE(told.front().contains(QStringLiteral("“%1” is an open project").arg(c.named)))
            << told.front().toStdString();
        EXPECT_EQ(contentsOf(atlas), atlasBefore) << "the open package is as it was";
        EXPECT_EQ(contentsOf(beta), betaBefore) << "the other open package is as it was";
        EXPECT_EQ(trashedNames(), trashBefore) << "nothing went to the trash";
        // Both documents still point at their own packages, so the refused export did not move
        // either window to another file.
        EXPECT_EQ(window->projectDocument()->currentFilePath(), atlas);
        EXPECT_EQ(other->projectDocument()->currentFilePath(), beta);
        EXPECT_TRUE(stagingLeftIn(folder.path()).isEmpty());
    }
    EXPECT_EQ(ideaSpaceTitlesOf(atlas), (QStringList{"Ideas", "Roads", "Rivers"}))
        << "the window's package still holds its own project";
}

TEST_F(NothingLostTest, ExportAsProjectReplacesAnotherPackageOnlyWithACompleteCopy)
{
    const Surroundings surroundings(pathOf(QStringLiteral("Support")), session);
    const QString atlas = pathOf(QStringLiteral("Atlas.tavlo"));
    const QString old = pathOf(QStringLiteral("Old.tavlo"));
    ASSERT_TRUE(makeAtlas(atlas));
    ASSERT_TRUE(makeProjectPackage(old, [](tavlocore::TXProject& project) {
        addIdeaSpaceWithText(project, QStringLiteral("Old notes"), QStringLiteral("Kept until replaced"));
    }));
    // Old.tavlo is not opened in a window in this test, so these bytes can be compared until the
    // export replaces it.
    const QMap<QString, QByteArray> oldContents = contentsOf(old);
    const QStringList trashBefore = trashedNames();
    launch();
    project::ProjectController* window = openProjectWindow(atlas);
    ASSERT_TRUE(window);
    clickIdeaSpace(window, QStringLiteral("Roads"));
    advance(QApplication::doubleClickInterval() / 1000.0 + 0.1);
    // Queues the target anew on each call, as each export asks for it again. An alert's answer is
    // left to the caller, because only the failing export expects an alert.
    const auto exportOntoOld = [&] {
        activate(window->window());
        platform::MenuItem* item = fileShareItem(QStringLiteral("Export Idea Space As"), QStringLiteral("Tavlo Project..."));
        ASSERT_TRUE(item && item->isEnabled());
        test::AlertResponder::shared().queueChosenPath(old);
        item->trigger();
        settle();
    };

    // A disk that fails every write of the copy.
    {
        // Only the step that writes a file fails; the other steps are let through. The block takes
        // the hook away again before the results are checked.
        PackageFaultScope failing([](tavlocore::TXPackageStep step, const QString&) {
            return step == tavlocore::TXPackageStep::WriteFile ? tavlocore::TXPackageFault::Fail
                                                               : tavlocore::TXPackageFault::None;
        });
        test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
        exportOntoOld();
    }
    const QString generic = QStringLiteral("Error: Tavlo was unable to export the project.\n\n");
    const QStringList told = alertTexts();
    ASSERT_EQ(told.size(), 1) << told.join(" | ").toStdString();
    // The general sentence alone is not enough. The text has to be longer, so that something about
    // the cause follows the blank line.
    EXPECT_TRUE(told.front().startsWith(generic) && told.front().size() > generic.size())
        << "with the write's own error: " << told.front().toStdString();
    EXPECT_EQ(contentsOf(old), oldContents) << "a failed write leaves the old package";
    EXPECT_EQ(trashedNames(), trashBefore) << "nothing went to the trash";
    EXPECT_TRUE(stagingLeftIn(folder.path()).isEmpty());

    // Each write of the copy finds the old package still in place.
    test::AlertResponder::shared().reset();
    // The hook compares the whole old package at each write and counts the writes that no longer
    // find it unchanged. The total is counted too, because zero bad writes would prove nothing if
    // the hook had never been called.
    int writes = 0;
    int writesWithoutTheOld = 0;
    {
        PackageFaultScope watching([&](tavlocore::TXPackageStep step, const QString&) {
            if (step == tavlocore::TXPackageStep::WriteFile) {
                ++writes;
                if (contentsOf(old) != oldContents)
                    ++writesWithoutTheOld;
            }
            return tavlocore::TXPackageFault::None;
        });
        exportOntoOld();
    }
    EXPECT_TRUE(alertTexts().isEmpty()) << alertTexts().join(" | ").toStdString();
    EXPECT_GT(writes, 0);
    EXPECT_EQ(writesWithoutTheOld, 0) << "the old package goes only once the copy is complete";
    // Only the idea space selected in the organizer was exported, so Ideas and Rivers are not in
    // the copy.
    EXPECT_EQ(ideaSpaceTitlesOf(old), QStringList{"Roads"});
    EXPECT_TRUE(stagingLeftIn(folder.path()).isEmpty());
    // The names from before are taken out one by one, so what remains is what this export put in
    // the trash, whatever name it got there and whatever the trash already held.
    QStringList trashed = trashedNames();
    for (const QString& name : trashBefore)
        trashed.removeOne(name);
    ASSERT_EQ(trashed.size(), 1) << trashed.join(", ").toStdString();
    EXPECT_EQ(contentsOf(trashFolder() + QStringLiteral("/files/") + trashed.front()), oldContents)
        << "the old package is in the trash";
    emptyTrashOf(trashed.front());
}

TEST_F(NothingLostTest, ExportMailAsPDFThatCannotWriteItsPDFSaysWhyAndMailsNothing)
{
    const Surroundings surroundings(pathOf(QStringLiteral("Support")), session);
    const QString atlas = pathOf(QStringLiteral("Atlas.tavlo"));
    ASSERT_TRUE(makeAtlas(atlas));
    launch();
    project::ProjectController* window = openProjectWindow(atlas);
    ASSERT_TRUE(window);
    // File names on the usual Linux file systems may have 255 bytes. The title alone would fit
    // with 253, but with ".pdf" it comes to 257.
    const QString longTitle(253, QLatin1Char('x'));
    ideaSpaceTitled(window, QStringLiteral("Rivers"))->setTitle(longTitle);
    // A plain file used as the temporary folder: creating anything beneath it fails with "Not a
    // directory".
    const QString blocker = pathOf(QStringLiteral("Blocker"));
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a file, not a folder");
    }
    const QByteArray temporary = qgetenv("TMPDIR");

    struct Case {
        const char* what;
        QString ideaSpace;
        // Where temporary folders are made; empty keeps the test's own.
        QString temporaryFolder;
        const char* reason;
    };
    const Case cases[] = {
        {"no folder can be made for the PDF", QStringLiteral("Roads"), blocker, "Not a directory"},
        {"a PDF name the disk cannot take", longTitle, QString(), "Cannot write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::AlertResponder::shared().reset();
        const QString record = installMailProgram(folder.path(), 0);
        activate(window->window());
        clickIdeaSpace(window, c.ideaSpace);
        advance(QApplication::doubleClickInterval() / 1000.0 + 0.1);
        platform::MenuItem* mail = fileShareItem(QStringLiteral("Mail Idea Space As"), QStringLiteral("PDF..."));
        ASSERT_TRUE(mail && mail->isEnabled());
        test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
        // The variable holds for the whole process, so it is changed only around the export
        // itself.
        if (!c.temporaryFolder.isEmpty())
            qputenv("TMPDIR", c.temporaryFolder.toLocal8Bit());
        mail->trigger();
        settle();
        // Put back before the checks, because a failed ASSERT leaves the test at once and later
        // code would otherwise inherit the blocked folder. In the second case this writes the same
        // value again.
        qputenv("TMPDIR", temporary);

        const QStringList told = alertTexts();
        ASSERT_EQ(told.size(), 1) << told.join(" | ").toStdString();
        EXPECT_TRUE(told.front().startsWith(QStringLiteral("Error: Tavlo was unable to mail the document.\n\n")))
            << told.front().toStdString();
        EXPECT_TRUE(told.front().contains(QLatin1String(c.reason))) << told.front().toStdString();
        EXPECT_FALSE(QFileInfo::exists(record)) << "no mail handed on: " << linesOf(record).join(' ').toStdString();
        EXPECT_TRUE(project::recentSharesOf(window->sharingInfo()).isEmpty()) << "no success remembered";
    }
}

TEST_F(NothingLostTest, ExportShareThatFailedLeavesNoTemporaryFolder)
{
    const Surroundings surroundings(pathOf(QStringLiteral("Support")), session);
    const QString atlas = pathOf(QStringLiteral("Atlas.tavlo"));
    ASSERT_TRUE(makeAtlas(atlas));
    launch();
    project::ProjectController* window = openProjectWindow(atlas);
    ASSERT_TRUE(window);
    selectATextFigure(window);
    settle();
    // With exit code 1 the script still writes down its arguments before it fails, so the test
    // learns which file was to be attached although the share did not succeed.
    const QString record = installMailProgram(folder.path(), 1);
    platform::MenuItem* item = fileShareItemWhere([](const platform::MenuItem& each, const QString&) {
        return each.title() == QStringLiteral("Share As Image Via Share Sheet");
    });
    ASSERT_TRUE(item && item->isEnabled());
    item->trigger();
    settle();
    auto* picker = window->window()->findChild<project::SharePickerDialog*>();
    ASSERT_TRUE(picker);

    QStringList folders;
    // The same picker is used twice, so it has to remain usable after a failure, and the second
    // attempt has to make a folder of its own.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        // Without this, a second attempt that never reached the mail program would be read from
        // the first one's record.
        QFile::remove(record);
        EXPECT_FALSE(share(picker, QStringLiteral("Email")));
        const QString attached = attachmentIn(linesOf(record));
        ASSERT_FALSE(attached.isEmpty()) << linesOf(record).join(' ').toStdString();
        folders.append(QFileInfo(attached).absolutePath());
        // The folder itself is checked, not just the picture in it, so an empty folder left behind
        // fails as well.
        EXPECT_FALSE(QFileInfo::exists(folders.last())) << "nothing was handed on, so nothing is kept";
    }
    EXPECT_NE(folders.first(), folders.last());
    picker->reject();
    settle();
}

TEST_F(NothingLostTest, ExportShareHandedOnKeepsItsFileUntilQuit)
{
    const Surroundings surroundings(pathOf(QStringLiteral("Support")), session);
    // Registered for PNG pictures before the application starts, so that the picker can offer it
    // under the name "Share Viewer".
    const auto viewer = test::installDesktopApplication(QStringLiteral("tavlo-test-share-viewer.desktop"),
                                                        QStringLiteral("Share Viewer"), {QStringLiteral("image/png")});
    // A marker left by an earlier run would add lines and spoil the count of one opened file.
    QFile::remove(viewer.markerPath);
    const QString atlas = pathOf(QStringLiteral("Atlas.tavlo"));
    ASSERT_TRUE(makeAtlas(atlas));
    launch();
    project::ProjectController* window = openProjectWindow(atlas);
    ASSERT_TRUE(window);
    selectATextFigure(window);
    settle();
    const QString record = installMailProgram(folder.path(), 0);
    // Answers null instead of asserting, because gtest's ASSERT macros cannot be used in a
    // function that returns a value. The callers assert on the result.
    const auto openPicker = [&]() -> project::SharePickerDialog* {
        activate(window->window());
        platform::MenuItem* item = fileShareItemWhere([](const platform::MenuItem& each, const QString&) {
            return each.title() == QStringLiteral("Share As Image Via Share Sheet");
        });
        if (!item || !item->isEnabled())
            return nullptr;
        item->trigger();
        settle();
        return window->window()->findChild<project::SharePickerDialog*>();
    };

    project::SharePickerDialog* picker = openPicker();
    ASSERT_TRUE(picker);
    ASSERT_TRUE(share(picker, QStringLiteral("Email")));
    const QString mailed = attachmentIn(linesOf(record));
    // The picker is looked up by type among the window's children, so the first share is left to
    // settle before the second picker is opened and looked up.
    settle();
    picker = openPicker();
    ASSERT_TRUE(picker);
    ASSERT_TRUE(share(picker, QStringLiteral("Share Viewer")));
    // The viewer is a program of its own and writes its marker some time after the share has
    // finished, so the test has to wait for the line.
    const QStringList opened = test::waitForFileLines(viewer.markerPath);
    ASSERT_EQ(opened.size(), 1);
    settle();

    const QStringList handedOn{mailed, opened.front()};
    for (const QString& file : handedOn) {
        ASSERT_FALSE(file.isEmpty());
        EXPECT_TRUE(QFileInfo::exists(file)) << "the receiving program reads it after the hand-off: "
                                             << file.toStdString();
    }
    // From here on only the stored paths are used; the window and picker pointers may no longer be
    // valid after quitting.
    ASSERT_TRUE(choose(QStringLiteral("applicationQuit:")));
    // The folder around each file has to be gone, which covers the file as well.
    for (const QString& file : handedOn)
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(file).absolutePath())) << "gone at quit: " << file.toStdString();
    QFile::remove(viewer.markerPath);
}

} // namespace tavlo::journeys
