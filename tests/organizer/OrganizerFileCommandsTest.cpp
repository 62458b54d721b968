// The organizer's file and mail commands on a real project: what each hands
// to the window, the desktop, the file system and the mail program, what it
// tells the user, and when its menu items can be chosen.
#include "OrganizerTestSupport.h"

#include "support/AlertResponder.h"
#include "support/DesktopApplications.h"

#include "hvcore/Folders.h"
#include "hvcore/MailMessage.h"
#include "platform/FileViewer.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "platform/NotificationCenter.h"
#include "platform/PanelPresenter.h"
#include "platform/Alert.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/package/TXProjectPackage.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

using namespace organizertest;
using tavlo::test::AlertResponder;

namespace {

// Named for the mail questions, but the values are simply the first and second button. The
// embedding test uses kMail to press "Embed".
constexpr int kMail = platform::AlertFirstButtonReturn;
constexpr int kCancel = platform::AlertSecondButtonReturn;

// Gives the first menu item with this title, or null. Actions that are not MenuItems are skipped,
// and the caller must pass a menu that exists.
platform::MenuItem* itemTitled(const QMenu* menu, const QString& title)
{
    for (QAction* action : menu->actions())
        if (auto* item = qobject_cast<platform::MenuItem*>(action); item && item->title() == title)
            return item;
    return nullptr;
}

// The value after a flag of xdg-email's arguments; empty without the flag.
QString argumentAfter(const QStringList& arguments, const char* flag)
{
    // A flag that is missing and a flag that comes last without a value both give an empty string,
    // so an empty result does not tell whether the flag was there.
    const qsizetype at = arguments.indexOf(QLatin1String(flag));
    return at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
}

// The addressee, the last argument, when it is not a flag's value.
QString recipientOf(const QStringList& arguments)
{
    // Assumes that each flag starts with "--" and takes one value. With "--attach", "x" the
    // argument before the last is a flag, so "x" is its value and the result is empty. With
    // "--attach", "x", "y" the one before the last is "x", so "y" is the addressee. Fewer than two
    // arguments give no addressee.
    const qsizetype last = arguments.size() - 1;
    if (last < 1 || arguments.at(last - 1).startsWith(QLatin1String("--")))
        return QString();
    return arguments.at(last);
}

// Runs the commands against a real project while the ways out of the program are replaced: mail
// launches and revealed paths are recorded in lists, and alerts get queued answers. Tests then
// read those lists, the host and the file system.
class OrganizerFileCommandsTest : public OrganizerFixture {
protected:
    void SetUp() override
    {
        OrganizerFixture::SetUp();
        AlertResponder::shared().install();
        AlertResponder::shared().reset();
        // Records the arguments and returns true, which the controller sees as a mail program that
        // took the message. No mail program is started.
        hvcore::HVMailMessage::setLauncher([this](const QString&, const QStringList& arguments) {
            mailed.append(arguments);
            return true;
        });
        platform::setFileViewerHandler([this](const QString& path) { revealed.append(path); });
        open();
        controller->selectSectionWithUUID(fixture.notes->uuid());
    }

    void TearDown() override
    {
        // Both handlers capture this fixture. They are taken out before it is destroyed, since a
        // later call would reach a dead object.
        platform::setFileViewerHandler({});
        hvcore::HVMailMessage::setLauncher({});
        // An answer still waiting means that an alert the test expected never appeared. This has
        // to be checked before the responder is reset.
        EXPECT_EQ(AlertResponder::shared().pendingAlertAnswers(), 0);
        AlertResponder::shared().reset();
        // Removes the whole folder, so files left by one test do not change the numbering or the
        // file count in another.
        QDir(hvcore::desktopFolder()).removeRecursively();
        OrganizerFixture::TearDown();
    }

    // Writes the bytes under the temporary folder and returns the full path. The local QFile
    // closes when the function returns, so the content is on disk before a caller links, copies or
    // deletes it. Using a name again overwrites the earlier file.
    QString writeFile(const QString& name, const QByteArray& bytes = "contents")
    {
        const QString path = files.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Gives a document without a file or link, already placed under notes and ready to be
    // selected. The two helpers below build on it and differ in how they attach the file.
    TXAssetPointer addDocument(const QString& title)
    {
        const TXAssetPointer document =
            fixture.library->addAssetOfTypeWithTitle(tavlocore::kTXAssetTypeOrganizerDocument, title);
        EXPECT_TRUE(fixture.manager->insertChildOrganizerAssetOfParentAssetAtIndex(document, fixture.notes, -1));
        turn();
        return document;
    }

    // A document that only links to its file.
    TXAssetPointer linkedDocument(const QString& title, const QString& path)
    {
        const TXAssetPointer document = addDocument(title);
        EXPECT_TRUE(document->setFileAliasToURL(path));
        return document;
    }

    // A document whose file the project holds.
    TXAssetPointer embeddedDocument(const QString& title, const QString& path)
    {
        // The copy operation leaves the file at the given path where it is, so the project ends up
        // with a file of its own.
        const TXAssetPointer document = addDocument(title);
        EXPECT_TRUE(document->swapForFilePathFileTransferOperation(path, tavlocore::kTXFileTransferOperationCopy));
        return document;
    }

    // Replaces the current selection with the rows of these assets. The assets must be listed in
    // the section that is showing, because their rows are looked up there.
    void select(std::initializer_list<TXAssetPointer> assets)
    {
        QList<int> rows;
        for (const TXAssetPointer& asset : assets)
            rows.append(rowOf(asset));
        items()->selectRowIndexesByExtendingSelection(rows, false);
    }

    // The message texts in the order the alerts appeared since the last reset, so a test can check
    // the number, order and wording together.
    static QStringList alertTitles()
    {
        QStringList titles;
        for (const auto& alert : AlertResponder::shared().alerts())
            titles.append(alert.request.messageText);
        return titles;
    }

    // The main menu's way: an item that names the action, validated.
    bool enabled(const char* action, int tag = 0)
    {
        // The item has no menu around it and no target. The answer can depend only on the action
        // name, the tag and the controller's state at that moment.
        platform::MenuItem item(QStringLiteral("Item"), QString::fromLatin1(action), QString());
        item.setTag(tag);
        return controller->validateMenuItem(&item);
    }

    // The caller owns the item. In a call such as mailAsStyle(senderWithTag(0).get()), the
    // temporary lives until the end of the full statement, so the sender stays valid for the whole
    // command, alerts included.
    static std::unique_ptr<platform::MenuItem> senderWithTag(int tag)
    {
        auto item = std::make_unique<platform::MenuItem>();
        item->setTag(tag);
        return item;
    }

    // Deletes everything written through writeFile when the fixture goes away.
    QTemporaryDir files;
    QList<QStringList> mailed;
    QStringList revealed;
};

} // namespace

TEST_F(OrganizerFileCommandsTest, CopyToDesktopNumbersTakenNamesAndSkipsItemsWithoutFiles)
{
    const QString desktop = hvcore::desktopFolder();
    ASSERT_TRUE(QDir().mkpath(desktop));
    // Opening for writing creates an empty file, and the temporary closes it at the end of the
    // statement. With "Report.pdf" and "Report 2.pdf" taken, the first free name is "Report
    // 3.pdf".
    QFile(desktop + QStringLiteral("/Report.pdf")).open(QIODevice::WriteOnly);
    QFile(desktop + QStringLiteral("/Report 2.pdf")).open(QIODevice::WriteOnly);
    const TXAssetPointer report = linkedDocument(QStringLiteral("Report"), writeFile(QStringLiteral("Report.pdf"), "pdf"));
    const TXAssetPointer notes = embeddedDocument(QStringLiteral("Notes"), writeFile(QStringLiteral("Notes"), "text"));
    // The idea space stands between the two documents on purpose of order: skipping it must not
    // stop the copy before it reaches the notes.
    select({report, fixture.pie, notes});

    controller->copyToDesktop(nullptr);

    QFile third(desktop + QStringLiteral("/Report 3.pdf"));
    ASSERT_TRUE(third.open(QIODevice::ReadOnly));
    // The content proves that the linked file was copied, and not one of the empty files made
    // above.
    EXPECT_EQ(third.readAll(), QByteArray("pdf"));
    QFile second(desktop + QStringLiteral("/Notes 2"));
    EXPECT_FALSE(second.exists()) << "no Notes was on the desktop";
    QFile copied(desktop + QStringLiteral("/Notes"));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("text"));

    // Copying the same selection again has to count on from what is there now, giving "Report
    // 4.pdf" and, for the name without an extension, "Notes 2".
    controller->copyToDesktop(nullptr);
    EXPECT_TRUE(QFile::exists(desktop + QStringLiteral("/Report 4.pdf")));
    EXPECT_TRUE(QFile::exists(desktop + QStringLiteral("/Notes 2")));
    // Two files placed beforehand and two from each of the two copies make six. A file for the
    // idea space would make it more.
    EXPECT_EQ(QDir(desktop).entryList(QDir::Files).size(), 6) << "the idea space has no file";
    EXPECT_TRUE(alertTitles().isEmpty());
}

TEST_F(OrganizerFileCommandsTest, MailAsAttachmentSendsOneFileItselfSeveralAsAFolderAndNoneAsAnAlert)
{
    // Two linked files and one embedded file, so the folder sent later has to gather files from
    // outside the project as well as from inside it.
    const TXAssetPointer a = linkedDocument(QStringLiteral("A"), writeFile(QStringLiteral("a.txt"), "a"));
    const TXAssetPointer b = embeddedDocument(QStringLiteral("B"), writeFile(QStringLiteral("b.txt"), "b"));
    const TXAssetPointer c = linkedDocument(QStringLiteral("C"), writeFile(QStringLiteral("c.txt"), "c"));

    select({b});
    controller->mailAsAttachment(nullptr);
    ASSERT_EQ(mailed.size(), 1);
    // A single file is attached from where it lies, here the project's own copy, without a folder
    // or zip around it.
    EXPECT_EQ(argumentAfter(mailed.last(), "--attach"), b->fileURL());
    EXPECT_TRUE(argumentAfter(mailed.last(), "--subject").isEmpty());
    EXPECT_TRUE(argumentAfter(mailed.last(), "--body").isEmpty());

    select({a, b, c});
    controller->mailAsAttachment(nullptr);
    ASSERT_EQ(mailed.size(), 2);
    const QFileInfo zip(argumentAfter(mailed.last(), "--attach"));
    EXPECT_EQ(zip.fileName(), QStringLiteral("Files.zip")) << "mail carries the folder as a zip beside it";
    // The unzipped folder is still there beside the zip, so its content can be listed without
    // unpacking anything.
    const QDir folder(zip.absolutePath() + QStringLiteral("/Files"));
    EXPECT_TRUE(folder.absolutePath().contains(QStringLiteral("Tavlo Archive ")));
    EXPECT_EQ(folder.entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")}));

    // Idea spaces have no file to attach. The command must show one alert and start no mail, which
    // is why the count stays at two.
    select({fixture.pie, fixture.tart});
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    controller->mailAsAttachment(nullptr);
    EXPECT_EQ(mailed.size(), 2);
    EXPECT_EQ(alertTitles(), QStringList{QStringLiteral("Nothing To Mail")});
}

TEST_F(OrganizerFileCommandsTest, OpeningRevealingAndTheWebLinkGoToTheDesktopAndTheWindow)
{
    const QString path = writeFile(QStringLiteral("minutes.txt"));
    const TXAssetPointer minutes = linkedDocument(QStringLiteral("Minutes"), path);
    const TXAssetPointer site = addDocument(QStringLiteral("Site"));
    site->setURL(QUrl(QStringLiteral("https://example.com/page")));

    select({minutes});
    controller->openWithFinder(nullptr);
    controller->revealInFinder(nullptr);
    EXPECT_EQ(host.openedURLs, QList<QUrl>{QUrl::fromLocalFile(path)});
    EXPECT_EQ(revealed, QStringList{path});

    // Filled from inside the notification callback by copying the list, so it can still be
    // compared after the notification is gone.
    tavlocore::TXAssetList announced;
    struct Observer : QObject {};
    Observer observer;
    platform::NotificationCenter* center = fixture.project->notificationCenter();
    // Registered before the command runs, since the notification is expected during the call. The
    // callback holds references to locals of this test, so the observer is removed right after it.
    center->addObserver(&observer, QStringLiteral("RevealAssetsInProjectLibrary"), nullptr,
                        [&](const platform::Notification& notification) {
                            if (const auto* assets = notification.objectAs<const tavlocore::TXAssetList>())
                                announced = *assets;
                        });
    controller->revealInLibrary(nullptr);
    center->removeObserver(&observer, QStringLiteral("RevealAssetsInProjectLibrary"), nullptr);
    EXPECT_EQ(host.libraryShows, 1);
    EXPECT_EQ(announced, tavlocore::TXAssetList{minutes});

    // This document has a web address but no file. Opening it in the browser goes through the same
    // list as opening files, and revealing it must add no path and show no alert.
    select({site});
    controller->openInBrowser(nullptr);
    controller->revealInFinder(nullptr);
    EXPECT_EQ(host.openedURLs.last(), QUrl(QStringLiteral("https://example.com/page")));
    EXPECT_EQ(revealed.size(), 1) << "an item without a file shows nothing";

    // The file went away: the user is told.
    select({minutes});
    // The document keeps its link while the file behind it is gone. That is a different case from
    // having no file at all, and it has to produce an alert.
    ASSERT_TRUE(QFile::remove(path));
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    controller->revealInFinder(nullptr);
    ASSERT_EQ(alertTitles(), QStringList{QStringLiteral("File Not Found")});
    EXPECT_EQ(AlertResponder::shared().alerts().first().request.informativeText,
              QStringLiteral("Tavlo was unable to locate the requested file."));
    EXPECT_EQ(AlertResponder::shared().alerts().first().request.style, platform::AlertStyle::Warning);
}

TEST_F(OrganizerFileCommandsTest, OpenWithListsTheDesktopsApplicationsAndHandsThemTheFile)
{
    // Registers an application for plain text, so the list is certain to hold one known entry
    // whatever else the machine has installed.
    const auto editor = tavlo::test::installDesktopApplication(QStringLiteral("tavlo-organizer-editor.desktop"),
                                                               QStringLiteral("Organizer Editor"),
                                                               {QStringLiteral("text/plain")});
    const QString path = writeFile(QStringLiteral("plan.txt"), "plain text");
    const TXAssetPointer plan = linkedDocument(QStringLiteral("Plan"), path);
    select({plan});
    QMenu* menu = controller->outlineViewContextMenuForClickedRow(items(), rowOf(plan));
    ASSERT_TRUE(menu);
    platform::MenuItem* openWith = itemTitled(menu, QStringLiteral("Open With"));
    ASSERT_TRUE(openWith && openWith->submenu());
    // The submenu is empty when the menu is built. Reading the applications at this point would
    // find nothing.
    EXPECT_TRUE(openWith->submenu()->actions().isEmpty());
    // Validating the menu's "Open File with File Manager" fills the submenu.
    platform::updateMenuItem(itemTitled(menu, QStringLiteral("Open File with File Manager")));
    platform::MenuItem* application = nullptr;
    // Looks for the installed application by its identifier, because other applications for plain
    // text may be in the list too.
    for (QAction* action : openWith->submenu()->actions())
        if (auto* item = qobject_cast<platform::MenuItem*>(action); item && item->representedObject() == editor.identifier)
            application = item;
    ASSERT_TRUE(application);
    EXPECT_EQ(application->title(), QStringLiteral("Organizer Editor"));
    EXPECT_EQ(application->target(), controller.get());
    controller->openWith(application);
    // The application runs as a separate process, so the test waits for the marker file it writes.
    // That file must hold exactly the one path that was handed over.
    EXPECT_EQ(tavlo::test::waitForFileLines(editor.markerPath), QStringList{path});
}

TEST_F(OrganizerFileCommandsTest, EmbeddingAsksFirstAndNamesTheAssetWhenItFails)
{
    const QString path = writeFile(QStringLiteral("linked.txt"), "linked");
    const TXAssetPointer linked = linkedDocument(QStringLiteral("Linked Notes"), path);
    select({linked});

    // The second button must leave the document linked, so this runs first and the same document
    // can be embedded afterwards.
    AlertResponder::shared().queueAlertAnswer(kCancel);
    controller->embedWithinProject(nullptr);
    EXPECT_TRUE(linked->isFileAnAlias()) << "cancelled";
    ASSERT_EQ(alertTitles().size(), 1);
    // Copied out of the responder, so the text can be compared without holding a reference into
    // its list of alerts.
    const platform::AlertRequest question = AlertResponder::shared().alerts().first().request;
    EXPECT_EQ(question.messageText,
              QStringLiteral("Are you sure you want to embed the selected asset(s) within the project?"));
    EXPECT_EQ(question.informativeText,
              QStringLiteral("The link to the file referenced by the asset will be severed. This cannot be undone."));
    EXPECT_EQ(question.buttonTitles(), (QStringList{QStringLiteral("Embed"), QStringLiteral("Cancel")}));

    AlertResponder::shared().queueAlertAnswer(kMail);
    controller->embedWithinProject(nullptr);
    EXPECT_FALSE(linked->isFileAnAlias());
    // The document's file path now has to lead to a copy with the same bytes at a place other than
    // the original path, which is compared below.
    QFile embedded(linked->fileURL());
    ASSERT_TRUE(embedded.open(QIODevice::ReadOnly));
    EXPECT_EQ(embedded.readAll(), QByteArray("linked"));
    EXPECT_NE(QFileInfo(linked->fileURL()).absoluteFilePath(), QFileInfo(path).absoluteFilePath());

    const QString gonePath = writeFile(QStringLiteral("gone.txt"));
    const TXAssetPointer gone = linkedDocument(QStringLiteral("Gone Notes"), gonePath);
    // The file is removed after the link is made, so the document still claims a file that can no
    // longer be copied.
    ASSERT_TRUE(QFile::remove(gonePath));
    select({gone});
    AlertResponder::shared().reset();
    // Two alerts are expected, and their answers are used in order: the first confirms the
    // embedding, the second closes the message about the failure.
    AlertResponder::shared().queueAlertAnswer(kMail);
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    controller->embedWithinProject(nullptr);
    ASSERT_EQ(alertTitles().size(), 2);
    EXPECT_EQ(alertTitles().last(), QStringLiteral("Unable to embed asset."));
    EXPECT_EQ(AlertResponder::shared().alerts().last().request.informativeText,
              QStringLiteral("The file 'Gone Notes' could not be copied into this Tavlo project."));
    // After the failure the document must still be a link, not an embedded asset without a file.
    EXPECT_TRUE(gone->isFileAnAlias());
}

TEST_F(OrganizerFileCommandsTest, MailStyleAsksForANameAndAddressesTheMakerOnlyWithTagOne)
{
    const std::shared_ptr<tavlocore::TXBaseDrawing> drawing = fixture.manager->weakDrawingWithAsset(fixture.pie);
    ASSERT_TRUE(drawing);
    // A style the project no longer has: the drawing's own look goes out.
    drawing->setStyleUUID(QStringLiteral("0D0E0A0D-0000-0000-0000-000000000000"));
    // The expected titles and texts are built from the drawing's own group name, in lower case
    // within sentences, so the test holds for whichever kind of drawing the pie has.
    const QString groupName = drawing->displayableKeyForStyleGroup();
    const QString kind = groupName.toLower();
    select({fixture.pie});

    // The name field empty: "Mail" cannot be chosen; Escape cancels.
    AlertResponder::shared().queueAlertAnswer(kCancel, std::nullopt, [](QWidget* accessory) {
        // This runs while the alert is open, with the widget placed in it. The ASSERT leaves just
        // this function, not the test around it.
        auto* field = qobject_cast<QLineEdit*>(accessory);
        ASSERT_TRUE(field);
        EXPECT_EQ(field->size(), QSize(200, 24));
        field->clear();
        // The button has to follow the text while the alert is open: off once the field is
        // cleared, on again after "Mine" is typed.
        EXPECT_EQ(platform::firstButtonEnabledOfAlertHoldingWidget(field), std::optional<bool>(false));
        field->setText(QStringLiteral("Mine"));
        EXPECT_EQ(platform::firstButtonEnabledOfAlertHoldingWidget(field), std::optional<bool>(true));
    });
    controller->mailAsStyle(senderWithTag(0).get());
    EXPECT_TRUE(mailed.isEmpty()) << "cancelled";
    const platform::AlertRequest asked = AlertResponder::shared().alerts().first().request;
    EXPECT_EQ(asked.messageText, QStringLiteral("Mail %1 Style").arg(groupName));
    EXPECT_EQ(asked.informativeText,
              QStringLiteral("Please enter a name for this %1 style that you wish to share.").arg(kind));
    EXPECT_EQ(asked.buttonTitles(), (QStringList{QStringLiteral("Mail"), QStringLiteral("Cancel")}));
    // Index 1 is the second button, "Cancel", which Escape has to press.
    EXPECT_EQ(asked.effectiveKeyEquivalents().value(1), QKeySequence(Qt::Key_Escape));

    // The sender's tag picks between a message to no one in particular and one that is already
    // addressed. The body text changes with it; the subject and the attachment do not.
    struct Case {
        int tag;
        QString recipient;
        QString body;
    };
    const std::vector<Case> cases{
        {0, QString(),
         QStringLiteral("Here is a %1 style that I wanted to share with you. Simply double-click the attachment to "
                        "install it within Tavlo as a personal style.\r\rEnjoy!\r\r")
             .arg(kind)},
        {1, QStringLiteral("maker@example.com"),
         QStringLiteral("Hi Quenfar,\r\rHere is a %1 style that I wanted to share with the Tavlo community.\r\r")
             .arg(kind)},
    };
    for (const Case& each : cases) {
        QString proposed;
        // Reads the suggested name before typing over it, so both the suggestion and the entered
        // name can be checked after the command.
        AlertResponder::shared().queueAlertAnswer(kMail, std::nullopt, [&proposed](QWidget* accessory) {
            proposed = qobject_cast<QLineEdit*>(accessory)->text();
            qobject_cast<QLineEdit*>(accessory)->setText(QStringLiteral("Blue: Wide"));
        });
        controller->mailAsStyle(senderWithTag(each.tag).get());
        ASSERT_FALSE(mailed.isEmpty()) << each.tag;
        const QStringList& arguments = mailed.last();
        EXPECT_EQ(proposed, groupName) << "the unresolved style is named by its group";
        EXPECT_EQ(argumentAfter(arguments, "--subject"), QStringLiteral("Tavlo %1 style").arg(kind));
        EXPECT_EQ(argumentAfter(arguments, "--body"), each.body);
        EXPECT_EQ(recipientOf(arguments), each.recipient) << each.tag;
        const QFileInfo file(argumentAfter(arguments, "--attach"));
        // The entered name "Blue: Wide" holds a colon, which has to become a hyphen in the file
        // name: "Blue- Wide", followed by the extension.
        EXPECT_EQ(file.fileName(), QStringLiteral("Blue- Wide.tavloStyle")) << "one safe file name";
        EXPECT_GT(file.size(), 0);
    }

    // A mail program that does not take the message is told.
    hvcore::HVMailMessage::setLauncher([](const QString&, const QStringList&) { return false; });
    // Forgets the earlier alerts, so that index 0 is the question for the name and index 1 the
    // mail error, each with its own queued answer.
    AlertResponder::shared().reset();
    AlertResponder::shared().queueAlertAnswer(kMail);
    AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    controller->mailAsStyle(senderWithTag(0).get());
    EXPECT_EQ(alertTitles().value(1), QStringLiteral("Mail Error"));
}

TEST_F(OrganizerFileCommandsTest, MailTemplateSendsAProjectOfTheIdeaSpaceUnderTheEnteredName)
{
    select({fixture.pie});
    QString proposed;
    // The suggestion is kept for the check below and then replaced. "Weekly Plan" has to appear in
    // the subject, the file name and the title inside the mailed project.
    AlertResponder::shared().queueAlertAnswer(kMail, std::nullopt, [&proposed](QWidget* accessory) {
        proposed = qobject_cast<QLineEdit*>(accessory)->text();
        qobject_cast<QLineEdit*>(accessory)->setText(QStringLiteral("Weekly Plan"));
    });
    controller->mailAsTemplate(senderWithTag(1).get());
    EXPECT_EQ(proposed, QStringLiteral("Apple Pie"));
    EXPECT_EQ(AlertResponder::shared().alerts().first().request.messageText,
              QStringLiteral("Mail Idea Space Template"));
    ASSERT_EQ(mailed.size(), 1);
    const QStringList& arguments = mailed.first();
    EXPECT_EQ(argumentAfter(arguments, "--subject"), QStringLiteral("Tavlo idea space template: Weekly Plan"));
    EXPECT_EQ(recipientOf(arguments), QStringLiteral("maker@example.com"));
    EXPECT_TRUE(argumentAfter(arguments, "--body").startsWith(QStringLiteral("Hi Quenfar,\r\r")));
    // A package is a folder: mail carries it zipped beside it.
    const QString zip = argumentAfter(arguments, "--attach");
    EXPECT_EQ(QFileInfo(zip).fileName(), QStringLiteral("Weekly Plan.tavlo.zip"));
    // Drops the four characters of ".zip", which leaves the path of the package folder "Weekly
    // Plan.tavlo" next to the archive.
    const QString path = zip.chopped(4);

    tavlocore::TXError error;
    // Opens the mailed package as a real project, so the check covers what a recipient would find
    // in it and not just the name of the file.
    const auto sent = tavlocore::TXProject::projectAtPath(path, &error);
    ASSERT_TRUE(sent) << error.localizedDescription.toStdString();
    tavlocore::TXOrganizerItemManager* organizer = sent->organizerItemManager();
    QStringList ideaSpaces;
    for (const TXAssetPointer& asset :
         organizer->organizerAssetsUnderParentAssetRecursively(organizer->defaultParentAsset(), true))
        if (asset->isTypeOfOrganizerIdeaSpace())
            ideaSpaces.append(asset->title());
    // Exactly one idea space under the entered name: the other items of the source project must
    // not travel along.
    EXPECT_EQ(ideaSpaces, QStringList{QStringLiteral("Weekly Plan")});
    sent->close();
    // Renaming has to happen on the copy that is sent. The selected item in the open project stays
    // "Apple Pie".
    EXPECT_EQ(fixture.pie->title(), QStringLiteral("Apple Pie")) << "the project's own item keeps its title";
}

TEST_F(OrganizerFileCommandsTest, ProjectAndPDFMailsGoToTheWindowWithWhatMayLeaveTheProject)
{
    // The document is selected between two idea spaces. The project mail keeps it, while the PDF
    // mail has to leave it out and keep the order of the other two.
    const TXAssetPointer doc = addDocument(QStringLiteral("Doc"));
    select({fixture.pie, doc, fixture.tart});
    controller->mailAsTavloProject(nullptr);
    controller->mailAsPDF(nullptr);
    ASSERT_EQ(host.projectMails.size(), 1);
    ASSERT_EQ(host.pdfMails.size(), 1);
    // The expected list comes from the same manager call with the current selection, so this
    // checks that the command hands that list on unchanged. The next check shows that it really
    // includes the document.
    EXPECT_EQ(host.projectMails.first(),
              fixture.manager->publicOrganizerAssetsFromSelectedOrganizerAssetsWithoutRestriction(
                  controller->selectedOrganizerAssets(), 2));
    EXPECT_TRUE(host.projectMails.first().contains(doc));
    EXPECT_EQ(host.pdfMails.first(), (tavlocore::TXAssetList{fixture.pie, fixture.tart}));
}

TEST_F(OrganizerFileCommandsTest, ValidationOffersEachCommandOnlyWhereItCanAct)
{
    const TXAssetPointer linked = linkedDocument(QStringLiteral("Linked"), writeFile(QStringLiteral("l.txt")));
    const TXAssetPointer embedded = embeddedDocument(QStringLiteral("Embedded"), writeFile(QStringLiteral("e.txt")));
    const TXAssetPointer site = addDocument(QStringLiteral("Site"));
    site->setURL(QUrl(QStringLiteral("https://example.com/")));
    // The position in this array ties each action to its column in the expected lists below.
    // Inserting or moving a name means changing every row in the same way.
    const char* actions[] = {"openWithFinder:", "revealInFinder:", "revealInLibrary:",   "copyToDesktop:",
                             "mailAsAttachment:", "openInBrowser:", "embedWithinProject:", "mailAsStyle:",
                             "mailAsTemplate:",  "mailAsTavloProject:", "mailAsPDF:",     "importNoteTakerNTML:"};
    struct Case {
        const char* name;
        std::function<void()> select;
        bool readOnly;
        QList<bool> expected; // in the order of `actions`
    };
    // Rows are best read in pairs. The linked file differs between writable and read-only in one
    // column, "embedWithinProject:", and the embedded file has that column off as well, as there
    // is no link left to cut. The web link allows opening in the browser and mailing as a project,
    // and nothing else. The last column is off in all the rows.
    const std::vector<Case> cases{
        {"nothing", [&] { items()->deselectAll(nullptr); }, false,
         {false, false, false, false, false, false, false, false, false, false, false, false}},
        {"linked file", [&] { select({linked}); }, false,
         {true, true, true, true, true, false, true, false, false, true, false, false}},
        {"linked file, read-only", [&] { select({linked}); }, true,
         {true, true, true, true, true, false, false, false, false, true, false, false}},
        {"embedded file", [&] { select({embedded}); }, false,
         {true, true, true, true, true, false, false, false, false, true, false, false}},
        {"web link", [&] { select({site}); }, false,
         {false, false, false, false, false, true, false, false, false, true, false, false}},
        {"idea space then file", [&] { select({fixture.pie, embedded}); }, false,
         {false, false, false, true, true, false, false, true, true, true, true, false}},
    };
    for (const Case& each : cases) {
        // Set for each case before the selection and the checks, because validation reads the
        // state at the moment it is asked.
        host.readOnly = each.readOnly;
        each.select();
        // QList::value returns false for an index past the end, so a row that is too short would
        // silently expect its missing actions to be disabled. Keep the rows as long as the array
        // of actions.
        for (std::size_t index = 0; index < std::size(actions); ++index)
            EXPECT_EQ(enabled(actions[index]), each.expected.value(qsizetype(index)))
                << each.name << ": " << actions[index];
    }
    host.readOnly = false;
}
