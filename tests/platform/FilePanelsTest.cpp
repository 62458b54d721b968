/*
 * Checks the open and save panels at three levels. The panels build a request and pass it to a
 * responder, which plays the user by giving queued answers; the rules for what a request may
 * choose are tested on their own as plain path checks; and the Qt dialog is driven directly by
 * selecting a name and accepting. Throughout, folders with certain extensions count as packages,
 * meaning single items to choose and not places to enter. Answers have to be queued before the
 * panel or dialog asks for them.
 */
#include "platform/FilePackages.h"
#include "platform/FilePanels.h"
#include "platform/PackageFileDialog.h"

#include "support/AlertResponder.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

using platform::OpenPanel;
using platform::PackageFileDialog;
using platform::PanelKind;
using platform::PanelRequest;
using platform::SavePanel;
using tavlo::test::AlertResponder;

namespace {

// A folder holding a project package, a library package, a plain folder and
// two files.
class FilePanelTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // Packages and the plain folder are all directories on disk and differ only by extension.
        // The two files stay empty, so nothing here can depend on content.
        ASSERT_TRUE(QDir(root()).mkpath("Project.tavlo/Data"));
        ASSERT_TRUE(QDir(root()).mkpath("Shared.TavloLibrary"));
        ASSERT_TRUE(QDir(root()).mkpath("Folder"));
        for (const char* name : {"notes.txt", "photo.png"}) {
            QFile file(path(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    QString root() const { return folder.path(); }
    QString path(const QString& name) const { return root() + QLatin1Char('/') + name; }
    QUrl url(const QString& name) const { return QUrl::fromLocalFile(path(name)); }

    // Builds an open request that starts in the test folder. An empty list of types puts no limit
    // on the extension.
    PanelRequest openRequest(bool files, bool folders, const QStringList& types = {}) const
    {
        PanelRequest request;
        request.kind = PanelKind::Open;
        request.canChooseFiles = files;
        request.canChooseDirectories = folders;
        request.allowedFileTypes = types;
        request.directoryURL = QUrl::fromLocalFile(root());
        return request;
    }

    QTemporaryDir folder;
    AlertResponder& responder = AlertResponder::shared();
};

TEST_F(FilePanelTest, OpenPanelAnswersTheQueuedPath)
{
    OpenPanel panel;
    panel.setTitle("Import Swatches");
    // One type is given with a leading dot and one without; the request below carries both without
    // it.
    panel.setAllowedFileTypes({".txt", "md"});
    panel.setDirectoryURL(url("Folder"));
    // The answer has to be waiting before runModal(), because the responder replies while that
    // call runs and reports a failure if its queue is empty.
    responder.queueChosenPath(path("notes.txt"));
    EXPECT_EQ(panel.runModal(), platform::ModalResponseOK);
    EXPECT_EQ(panel.URLs(), QList<QUrl>{url("notes.txt")});
    EXPECT_EQ(panel.URL(), url("notes.txt"));
    // The panel was pointed at Folder, but the chosen file lies one level up, so the panel's own
    // folder moves there. The recorded request further down still holds Folder.
    EXPECT_EQ(panel.directoryURL(), QUrl::fromLocalFile(root())) << "the folder the panel showed last";

    const AlertResponder::AskedPanel& asked = responder.panels().last();
    EXPECT_EQ(asked.request.kind, PanelKind::Open);
    EXPECT_EQ(asked.request.title, "Import Swatches");
    EXPECT_EQ(asked.request.allowedFileTypes, (QStringList{"txt", "md"}));
    EXPECT_EQ(asked.request.directoryURL, url("Folder"));
    // These are the defaults, as the test sets none of them: files only, one at a time, and no
    // creating of folders.
    EXPECT_TRUE(asked.request.canChooseFiles);
    EXPECT_FALSE(asked.request.canChooseDirectories);
    EXPECT_FALSE(asked.request.allowsMultipleSelection);
    EXPECT_FALSE(asked.request.canCreateDirectories);
    EXPECT_EQ(asked.modalDepth, 1);
}

TEST_F(FilePanelTest, CancelAnswersZeroAndNoURLs)
{
    OpenPanel panel;
    responder.queueChosenPath(path("notes.txt"));
    // This first run leaves a URL in the panel, so that the cancelled run has something to clear.
    panel.runModal();
    responder.queuePanelCancel();
    EXPECT_EQ(panel.runModal(), platform::ModalResponseCancel);
    EXPECT_TRUE(panel.URLs().isEmpty());
    EXPECT_TRUE(panel.URL().isEmpty());
}

TEST_F(FilePanelTest, SeveralItemsWhenTheRequestAllowsThem)
{
    OpenPanel panel;
    // Folder needs this permission, while Project.tavlo passes as a package. The URLs keep the
    // order in which the items were chosen.
    panel.setCanChooseDirectories(true);
    panel.setAllowsMultipleSelection(true);
    responder.queueChosenPaths({path("notes.txt"), path("Folder"), path("Project.tavlo")});
    EXPECT_EQ(panel.runModal(), platform::ModalResponseOK);
    EXPECT_EQ(panel.URLs(), (QList<QUrl>{url("notes.txt"), url("Folder"), url("Project.tavlo")}));
}

TEST_F(FilePanelTest, SavePanelGivesTheNameAnAllowedExtension)
{
    // An allowed extension is kept in whatever case it was typed and need not be the first in the
    // list. A foreign one stays and gets the allowed one appended, as in report.txt.png. A
    // trailing dot is not doubled, and without types the name is left alone.
    const struct {
        QString chosen;
        QStringList types;
        QString saved;
    } cases[] = {
        {"report", {"png"}, "report.png"},
        {"report.PNG", {"png"}, "report.PNG"},
        {"report.txt", {"png"}, "report.txt.png"},
        {"report.", {"png"}, "report.png"},
        {"report.jpeg", {"jpg", "jpeg"}, "report.jpeg"},
        {"report", {}, "report"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        SavePanel panel;
        panel.setAllowedFileTypes(c.types);
        panel.setNameFieldStringValue("Untitled");
        responder.queueChosenPath(path(c.chosen));
        EXPECT_EQ(panel.runModal(), platform::ModalResponseOK);
        EXPECT_EQ(panel.URL(), url(c.saved));
        EXPECT_EQ(responder.panels().last().request.kind, PanelKind::Save);
        EXPECT_EQ(responder.panels().last().request.nameFieldStringValue, "Untitled");
        EXPECT_TRUE(responder.panels().last().request.canCreateDirectories);
    }
}

TEST_F(FilePanelTest, WithOtherTypesAllowedANameKeepsItsOwnExtension)
{
    // Unlike in the test above, a foreign extension such as .text is now kept as typed. Only a
    // name with no extension, or with just a dot, gets the allowed one.
    const struct {
        QString chosen;
        QString saved;
    } cases[] = {
        {"notes", "notes.txt"},
        {"notes.text", "notes.text"},
        {"notes.TXT", "notes.TXT"},
        {"notes.", "notes.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        SavePanel panel;
        panel.setAllowedFileTypes({"txt"});
        panel.setAllowsOtherFileTypes(true);
        responder.queueChosenPath(path(c.chosen));
        EXPECT_EQ(panel.runModal(), platform::ModalResponseOK);
        EXPECT_EQ(panel.URL(), url(c.saved));
        EXPECT_TRUE(responder.panels().last().request.allowsOtherFileTypes);
    }
}

// A checkbox of the accessory may change the types while the sheet shows:
// the choice then gets one of the new ones.
TEST_F(FilePanelTest, TypesChangedWhileTheSheetShowsDecideTheExtension)
{
    QWidget window;
    auto panel = std::make_unique<SavePanel>();
    auto* options = new QWidget;
    // Nested one level down, because the lookup has to find the panel from a control inside the
    // accessory view as well as from the view itself.
    auto* checkbox = new QWidget(options);
    panel->setAccessoryView(options);
    // With these types "Letter" would become Letter.rtfd, so the final Letter.rtf proves that the
    // later change counted.
    panel->setAllowedFileTypes({"rtfd", "rtf"});
    EXPECT_EQ(SavePanel::panelHoldingWidget(checkbox), panel.get());
    EXPECT_EQ(SavePanel::panelHoldingWidget(options), panel.get());
    EXPECT_EQ(SavePanel::panelHoldingWidget(&window), nullptr);

    // The callback gets the accessory view and acts like a control in it: it finds the panel
    // through the nested widget and narrows the types before the answer is completed.
    responder.queueChosenPath(path("Letter"), [](QWidget* accessory) {
        SavePanel::panelHoldingWidget(accessory->findChild<QWidget*>())->setAllowedFileTypes({"rtf"});
    });
    QList<int> results;
    panel->beginSheetModalForWindow(&window, [&results](int result) { results << result; });
    QCoreApplication::processEvents();
    EXPECT_EQ(results, QList<int>{platform::ModalResponseOK});
    EXPECT_EQ(panel->URL(), url("Letter.rtf"));

    // A gone panel holds nothing, even while its view lives on.
    QPointer<QWidget> view = options;
    panel.reset();
    if (view) {
        EXPECT_EQ(SavePanel::panelHoldingWidget(view), nullptr);
    }
}

TEST_F(FilePanelTest, DialogFiltersByTypesChangedWhileItShows)
{
    QWidget holder;
    auto* options = new QWidget(&holder);
    PanelRequest request;
    request.kind = PanelKind::Save;
    request.allowedFileTypes = {"rtfd"};
    request.allowsOtherFileTypes = true;
    request.directoryURL = QUrl::fromLocalFile(root());
    request.accessoryView = options;
    PackageFileDialog dialog(request);
    EXPECT_EQ(dialog.defaultSuffix(), "rtfd");
    EXPECT_EQ(dialog.nameFilters().size(), 2) << "the types, then every file";
    // Both the default suffix and the name filters have to follow the new types in a dialog that
    // already exists.
    dialog.setAllowedFileTypes({"rtf"});
    EXPECT_EQ(dialog.defaultSuffix(), "rtf");
    EXPECT_TRUE(dialog.nameFilters().first().contains("*.rtf"));
    // The check before this one would also match "*.rtfd", since that begins with "*.rtf". Only
    // the two together show that the old type is gone.
    EXPECT_FALSE(dialog.nameFilters().first().contains("rtfd"));
    // Gives the view back to its holder before the dialog is destroyed, which would otherwise
    // delete it as its own child.
    dialog.releaseAccessory();
}

TEST_F(FilePanelTest, PackagesAreChosenAsSingleItems)
{
    // The extension alone is not enough and neither is being a folder: Folder has no package
    // extension, and notes.txt is a plain file.
    EXPECT_TRUE(platform::isFilePackage(path("Project.tavlo")));
    EXPECT_TRUE(platform::isFilePackage(path("Shared.TavloLibrary")));
    EXPECT_FALSE(platform::isFilePackage(path("Folder")));
    EXPECT_FALSE(platform::isFilePackage(path("notes.txt")));
    ASSERT_TRUE(QDir(root()).mkpath("Map.mindnode"));
    EXPECT_TRUE(platform::isFilePackage(path("Map.mindnode")));

    // The same request as for plain folders apart from this flag, which turns Project.tavlo from
    // refused into choosable.
    PanelRequest treatsAsFolders = openRequest(false, true);
    treatsAsFolders.treatsFilePackagesAsDirectories = true;
    PanelRequest save;
    save.kind = PanelKind::Save;

    // When opening, the item must exist, and a package is judged like a file: by its type, and
    // only where files may be chosen. Types ignore case, so TXT admits notes.txt. When saving, the
    // item may be new or an existing package, but its parent folder must exist and the target may
    // not be a plain folder.
    const struct {
        const char* name;
        PanelRequest request;
        QString path;
        bool choosable;
    } cases[] = {
        {"package as a document", openRequest(true, false, {"tavlo"}), "Project.tavlo", true},
        {"package of another type", openRequest(true, false, {"txt"}), "Project.tavlo", false},
        {"package is no folder", openRequest(false, true), "Project.tavlo", false},
        {"package treated as folder", treatsAsFolders, "Project.tavlo", true},
        {"mind-map package to import", openRequest(true, false, {"mmap", "itmz", "mindnode", "imx"}), "Map.mindnode",
         true},
        {"mind-map package as any file", openRequest(true, false), "Map.mindnode", true},
        {"folder when folders allowed", openRequest(false, true), "Folder", true},
        {"folder when only files", openRequest(true, false), "Folder", false},
        {"file of an allowed type", openRequest(true, false, {"TXT"}), "notes.txt", true},
        {"file of another type", openRequest(true, false, {"txt"}), "photo.png", false},
        {"file when only folders", openRequest(false, true), "notes.txt", false},
        {"missing file", openRequest(true, true), "missing.txt", false},
        {"save: new name", save, "New.tavlo", true},
        {"save: replacing a package", save, "Project.tavlo", true},
        {"save: onto a folder", save, "Folder", false},
        {"save: in a missing folder", save, "Missing/New.tavlo", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::panelCanChoosePath(c.request, path(c.path)), c.choosable);
    }
}

TEST_F(FilePanelTest, SheetAnswersOnALaterTurn)
{
    QWidget window;
    auto panel = std::make_unique<SavePanel>();
    QList<int> results;
    responder.queueChosenPath(path("Export"));
    panel->setAllowedFileTypes({"pdf"});
    panel->beginSheetModalForWindow(&window, [&results](int result) { results << result; });
    // The handler must not run inside the call that starts the sheet. Callers may count on that
    // call returning first, and the answer arrives when events are next processed.
    EXPECT_TRUE(results.isEmpty());
    EXPECT_TRUE(responder.panels().last().sheet);
    EXPECT_EQ(responder.panels().last().sheetWindow, &window);
    QCoreApplication::processEvents();
    EXPECT_EQ(results, QList<int>{platform::ModalResponseOK});
    EXPECT_EQ(panel->URL(), url("Export.pdf"));
}

TEST_F(FilePanelTest, ResponderRefusesWhatThePanelCouldNotChoose)
{
    OpenPanel panel;
    // Neither of the two modal results, so a call that assigned nothing would be noticed.
    int result = -1;
    // The macro catches the failure that the responder reports and passes only if there is exactly
    // one with this text. The panel itself must still return, as if cancelled.
    EXPECT_NONFATAL_FAILURE(result = panel.runModal(), "No answer queued for the open panel");
    EXPECT_EQ(result, platform::ModalResponseCancel);

    // A default open panel takes no folders, so the responder has to refuse an answer that a user
    // could not have given.
    responder.queueChosenPath(path("Folder"));
    EXPECT_NONFATAL_FAILURE(result = panel.runModal(), "cannot choose");
    EXPECT_EQ(result, platform::ModalResponseCancel);

    // Each path could be chosen by itself. Two are refused because the panel does not allow
    // multiple selection.
    responder.queueChosenPaths({path("notes.txt"), path("photo.png")});
    EXPECT_NONFATAL_FAILURE(result = panel.runModal(), "2 paths queued");
    EXPECT_EQ(result, platform::ModalResponseCancel);
    EXPECT_TRUE(panel.URLs().isEmpty());
}

TEST_F(FilePanelTest, DialogChoosesPackagesInsteadOfEnteringThem)
{
    PackageFileDialog dialog(openRequest(true, false, {"tavlo"}));
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    dialog.selectFile(path("Project.tavlo"));
    // The dialog is never shown or run in a loop: accept() is called directly, and the outcome is
    // read from result() and answer().
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.answer().result, platform::ModalResponseOK);
    EXPECT_EQ(dialog.answer().urls, QList<QUrl>{url("Project.tavlo")});
}

TEST_F(FilePanelTest, DialogEntersPlainFoldersWhenOnlyFilesCount)
{
    PackageFileDialog dialog(openRequest(true, false));
    dialog.selectFile(path("Folder"));
    dialog.accept();
    // Accepting a plain folder only navigates into it. The dialog stays open, and until something
    // is accepted its answer reads as cancelled.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.directory().absolutePath(), path("Folder"));
    EXPECT_EQ(dialog.answer().result, platform::ModalResponseCancel);
}

TEST_F(FilePanelTest, DialogForFoldersRefusesPackages)
{
    PackageFileDialog dialog(openRequest(false, true));
    dialog.selectFile(path("Project.tavlo"));
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);

    // A refusal must leave the dialog usable, so the same one goes on to accept a plain folder.
    dialog.selectFile(path("Folder"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.answer().urls, QList<QUrl>{url("Folder")});
}

TEST_F(FilePanelTest, DialogStepsBackOutOfAnEnteredPackage)
{
    PackageFileDialog dialog(openRequest(true, false, {"tavlo"}));
    dialog.setDirectory(path("Project.tavlo"));
    // Setting the directory from code does not emit this signal, which Qt reserves for the user's
    // own navigation, so the test sends it.
    emit dialog.directoryEntered(path("Project.tavlo"));
    // Events are processed before the result is read, because a dialog may put off closing until
    // the signal has been handled.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.answer().urls, QList<QUrl>{url("Project.tavlo")});
}

TEST_F(FilePanelTest, DialogAsksBeforeReplacingAnExistingItem)
{
    // The second button is Replace and the first is Cancel. "Project" has no extension and first
    // becomes Project.tavlo, so it meets the existing package and has to raise the same question.
    const struct {
        QString name;
        int answer;
        bool accepted;
    } cases[] = {
        {"Project.tavlo", platform::AlertSecondButtonReturn, true},
        {"Project", platform::AlertSecondButtonReturn, true},
        {"Project.tavlo", platform::AlertFirstButtonReturn, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        PanelRequest request;
        request.kind = PanelKind::Save;
        request.allowedFileTypes = {"tavlo"};
        request.directoryURL = QUrl::fromLocalFile(root());
        PackageFileDialog dialog(request);
        // Queued ahead of accept(), since the question is asked and answered inside that call.
        responder.queueAlertAnswer(c.answer);
        dialog.selectFile(c.name);
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
        const platform::AlertRequest& asked = responder.alerts().last().request;
        EXPECT_TRUE(asked.messageText.contains("Project.tavlo")) << asked.messageText.toStdString();
        EXPECT_EQ(asked.buttonTitles(), (QStringList{"Cancel", "Replace"}));
        if (c.accepted) {
            EXPECT_EQ(dialog.answer().urls, QList<QUrl>{url("Project.tavlo")});
        }
    }
    EXPECT_TRUE(QFileInfo(path("Project.tavlo/Data")).isDir()) << "the dialog itself replaces nothing";
}

TEST_F(FilePanelTest, DialogSavesANewNameWithoutAsking)
{
    PanelRequest request;
    request.kind = PanelKind::Save;
    request.allowedFileTypes = {"tavlo"};
    request.directoryURL = QUrl::fromLocalFile(root());
    PackageFileDialog dialog(request);
    // Becomes Fresh.tavlo through the default extension. Nothing of that name exists, so no
    // question is expected and no answer is queued.
    dialog.selectFile("Fresh");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.answer().urls, QList<QUrl>{url("Fresh.tavlo")});
    EXPECT_TRUE(responder.alerts().isEmpty());
}

TEST_F(FilePanelTest, DialogHoldsTheAccessoryViewAndGivesItBack)
{
    // Declared outside the block, so that the view's first parent outlives the dialog and can take
    // the view back.
    QWidget holder;
    auto* options = new QWidget(&holder);
    PanelRequest request = openRequest(true, false);
    request.accessoryView = options;
    request.message = "Choose the swatch file";
    {
        PackageFileDialog dialog(request);
        EXPECT_TRUE(dialog.isAncestorOf(options));
        // Returns the view to the parent it had before the dialog borrowed it. The check after the
        // block shows that it also survives the end of the dialog.
        dialog.releaseAccessory();
        EXPECT_EQ(options->parentWidget(), &holder);
    }
    EXPECT_EQ(options->parentWidget(), &holder);
}

} // namespace
