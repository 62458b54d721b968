// Instant documents: the create-document menu built from the repositories'
// template folders, inserting a template as an embedded file figure, and the
// user's own templates added and removed.
#include "CopyCommandsTestFixture.h"
#include "../IdeaSpaceViewFakeHost.h"

#include "support/DesktopApplications.h"

#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include "controls/text/HVTextView.h"
#include "platform/MenuItem.h"
#include "platform/Trash.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>

#include <gtest/gtest.h>

using namespace tavlocore;
using platform::MenuItem;
using transfertest::alerts;
using transfertest::CanvasFixture;

namespace {

// The panel's answer, then the turn of the event loop that lets the
// responder's queued delivery go, and with it the panel.
void finishSheets()
{
    alerts().finishSheets();
    QCoreApplication::processEvents();
}

// The leading slash lets the name be appended straight to a repository's root path, which is how
// SetUp gets both template folders.
const QString kTemplates = QStringLiteral("/External Document Templates");

// The menu as lines: "-" a separator, "Title >" a submenu followed by its
// items indented, "Title [action]" an item.
QStringList describe(const QMenu* menu, const QString& indent = QString())
{
    // Each level of submenu adds two spaces to the indent, and a submenu's own line goes in before
    // its items. A template in a titled submenu therefore reads "  Memo [insertInstantDocument:]",
    // while the same template at the top level has no leading spaces.
    QStringList lines;
    for (QAction* entry : menu->actions()) {
        if (entry->isSeparator()) {
            lines << indent + QStringLiteral("-");
            continue;
        }
        // An entry that is neither a separator nor a MenuItem leaves no line, so the expected
        // lists say nothing about such entries.
        auto* item = qobject_cast<MenuItem*>(entry);
        if (!item)
            continue;
        // The submenu is asked for before the action, so the line of a submenu never shows an
        // action, even if its item has one.
        if (item->submenu()) {
            lines << indent + item->title() + QStringLiteral(" >");
            lines << describe(item->submenu(), indent + QStringLiteral("  "));
            continue;
        }
        lines << indent + item->title() + QStringLiteral(" [") + item->action() + QStringLiteral("]");
    }
    return lines;
}

// Every item of the menu and its submenus with that action.
QList<MenuItem*> itemsWithAction(const QMenu* menu, const QString& action)
{
    // The search goes depth first and keeps the order of the menu. An item that opens a submenu is
    // searched but is not itself returned, whatever its action is.
    QList<MenuItem*> found;
    for (QAction* entry : menu->actions()) {
        auto* item = qobject_cast<MenuItem*>(entry);
        if (!item)
            continue;
        if (item->submenu())
            found << itemsWithAction(item->submenu(), action);
        else if (item->action() == action)
            found << item;
    }
    return found;
}

// Creates missing parent folders first, because the template folders may not exist yet and are
// deleted between cases. Opening for writing alone truncates, so writing a name again replaces the
// old bytes. A failed open is reported but does not stop the caller, who gets the path back either
// way. The file is closed when it goes out of scope, so the bytes are on disk by the time the
// caller uses the path.
QString writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// A file that cannot be opened gives an empty array, just as an empty file does. Comparing the
// result with known, non-empty bytes therefore also checks that the file is there.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Holds a canvas and the two template folders the menu is built from. The folders, the desktop
// applications, the user defaults and the recorded alerts live outside the fixture object, so what
// one test changes there would reach the next one if it were not put back.
class InstantDocumentsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        alerts().reset();
        // A word processor and a spreadsheet are what the desktop offers;
        // nothing opens files of unknown bytes.
        tavlo::test::installDesktopApplication(
            QStringLiteral("tavlo-test-office.desktop"), QStringLiteral("Office"),
            {QStringLiteral("application/vnd.oasis.opendocument.text"),
             QStringLiteral("application/vnd.oasis.opendocument.spreadsheet")});
        // Both folders come from the repository manager that the tests share with the canvas code,
        // so a file written here turns up in the menu as soon as the menu is refilled.
        const TXRepositoryManager& repositories = TXRepositoryManager::repositoryManager();
        personal = repositories.personalPath() + kTemplates;
        bundled = repositories.bundledPath() + kTemplates;
        // With an empty root the folder would become a path at the top of the file system. A
        // failed assertion in SetUp keeps the test body from running and writing there.
        ASSERT_FALSE(repositories.personalPath().isEmpty());
        ASSERT_FALSE(repositories.bundledPath().isEmpty());
    }

    // The preference is removed rather than set to false, so the next test starts from whatever
    // the default is. The folders go with everything in them, including files that the view copied
    // there during the test.
    void TearDown() override
    {
        QDir(personal).removeRecursively();
        QDir(bundled).removeRecursively();
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(
            canvas::IdeaSpaceView::kIgnoreBundledInstantDocumentTemplatesKey);
        alerts().reset();
    }

    // The folders are read at the time of this call, so files have to be written and the
    // preference set before it. Tests that want to see whether the view refills the menu by itself
    // ask for instantDocumentMenu() directly instead.
    QMenu* rebuiltMenu() const
    {
        canvas.view()->fillCreateDocumentMenu();
        return canvas.view()->instantDocumentMenu();
    }

    CanvasFixture canvas;
    QString personal;
    QString bundled;
};

TEST_F(InstantDocumentsTest, TheMenuListsTheTemplatesAnApplicationOpensByRepository)
{
    // The two file lists are names inside the personal and the bundled folder, and the menu is
    // given as the lines that describe() makes of it.
    struct Case {
        const char* what;
        QStringList personalFiles;
        QStringList bundledFiles;
        bool ignoreBundled;
        QStringList menu;
    };
    // In the first case three of five files remain, and "Budget 9" before "budget 10" shows two
    // rules at once: case is ignored, and digits compare as numbers, since plain text order would
    // put 10 before 9. Only the second case, where both repositories have templates, expects
    // titled submenus and "Remove Instant Document"; with the personal folder alone neither
    // appears. In the last case a file that no application opens counts as no template, and the
    // separator stays.
    const Case cases[] = {
        {"one repository: at the top, sorted by name, hidden files and files no application opens left out",
         {QStringLiteral("Letter.odt"), QStringLiteral("budget 10.ods"), QStringLiteral("Budget 9.ods"),
          QStringLiteral("Blob.bin"), QStringLiteral(".Hidden.odt")},
         {},
         false,
         {QStringLiteral("Budget 9 [insertInstantDocument:]"), QStringLiteral("budget 10 [insertInstantDocument:]"),
          QStringLiteral("Letter [insertInstantDocument:]"), QStringLiteral("-"),
          QStringLiteral("Add File as Instant Document... [addInstantDocument:]")}},
        {"two repositories: a titled submenu each, and the personal ones to remove",
         {QStringLiteral("Letter.odt")},
         {QStringLiteral("Memo.odt"), QStringLiteral("Sheet.ods")},
         false,
         {QStringLiteral("Bundled >"), QStringLiteral("  Memo [insertInstantDocument:]"),
          QStringLiteral("  Sheet [insertInstantDocument:]"), QStringLiteral("Personal >"),
          QStringLiteral("  Letter [insertInstantDocument:]"), QStringLiteral("-"),
          QStringLiteral("Add File as Instant Document... [addInstantDocument:]"),
          QStringLiteral("Remove Instant Document >"), QStringLiteral("  Letter [removeInstantDocument:]")}},
        {"the bundled templates ignored",
         {QStringLiteral("Letter.odt")},
         {QStringLiteral("Memo.odt")},
         true,
         {QStringLiteral("Letter [insertInstantDocument:]"), QStringLiteral("-"),
          QStringLiteral("Add File as Instant Document... [addInstantDocument:]")}},
        {"no templates at all",
         {},
         {QStringLiteral("Blob.bin")},
         false,
         {QStringLiteral("-"), QStringLiteral("Add File as Instant Document... [addInstantDocument:]")}},
    };
    // The cases share the same two folders, so each starts by emptying them; otherwise the
    // Letter.odt of one case would show up in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(personal).removeRecursively();
        QDir(bundled).removeRecursively();
        // The length is given because the data begins with a zero byte, where a C string would
        // already end. All files get the same bytes, so only their names can tell a document from
        // an unknown file.
        for (const QString& name : c.personalFiles)
            writeBytes(personal + QLatin1Char('/') + name, QByteArray("\x00\x01\x02", 3));
        for (const QString& name : c.bundledFiles)
            writeBytes(bundled + QLatin1Char('/') + name, QByteArray("\x00\x01\x02", 3));
        // Written for each case, false included, because the value set by the case before would
        // otherwise still hold. It has to be in place before the menu is rebuilt.
        platform::UserDefaults::standardUserDefaults().setBoolForKey(
            c.ignoreBundled, canvas::IdeaSpaceView::kIgnoreBundledInstantDocumentTemplatesKey);

        QMenu* menu = rebuiltMenu();
        ASSERT_TRUE(menu);
        // The lines are joined into one string, so a failure prints the whole menu and not just
        // the first entry that differs.
        EXPECT_EQ(describe(menu).join(u'\n').toStdString(), c.menu.join(u'\n').toStdString());
        for (MenuItem* item : itemsWithAction(menu, QStringLiteral("insertInstantDocument:")) +
                                  itemsWithAction(menu, QStringLiteral("removeInstantDocument:"))) {
            // The item carries the full path of its template, and its title is the file name
            // without the last suffix: "Budget 9.ods" becomes "Budget 9", and a name such as
            // "a.b.odt" would become "a.b".
            const QString path = item->representedObject().toString();
            EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
            EXPECT_EQ(QFileInfo(path).completeBaseName(), item->title());
            EXPECT_EQ(item->target(), nullptr) << "the items go along the responder chain";
        }
        for (MenuItem* item : itemsWithAction(menu, QStringLiteral("removeInstantDocument:")))
            EXPECT_TRUE(item->representedObject().toString().startsWith(personal));

        // The context menu's "Insert Instant Document..." holds a copy.
        QMenu copy;
        canvas.view()->copyInstantDocumentMenuIntoMenu(&copy);
        // The description goes down into submenus, so a copy with only the top level would fail in
        // the case with two repositories.
        EXPECT_EQ(describe(&copy).join(u'\n').toStdString(), c.menu.join(u'\n').toStdString());
    }
}

TEST_F(InstantDocumentsTest, ChoosingATemplateInsertsAnEmbeddedCopyNamedCreateWithItsTitleSelected)
{
    // The seventh byte is a zero. A copy that treated the contents as a C string would lose it and
    // fail the byte comparison further down.
    const QString letter = writeBytes(personal + QStringLiteral("/Letter.odt"), QByteArray("letter\x00", 7));
    QMenu* menu = rebuiltMenu();
    const QList<MenuItem*> items = itemsWithAction(menu, QStringLiteral("insertInstantDocument:"));
    ASSERT_EQ(items.size(), 1);

    // The menu item is passed as the sender, since the command takes the template's path from the
    // item's represented object.
    canvas.view()->insertInstantDocument(items.front());
    const auto figures = canvas.space.layer->figures();
    ASSERT_EQ(figures.size(), 1u);
    const auto figure = std::dynamic_pointer_cast<TXAssetFigure>(figures.front());
    ASSERT_TRUE(figure);
    const auto asset = figure->asset();
    ASSERT_TRUE(asset);
    EXPECT_FALSE(asset->isFileAnAlias());
    // Canonical paths resolve symbolic links, so a link back to the template would count as the
    // same file and fail here.
    EXPECT_NE(QFileInfo(asset->fileURL()).canonicalFilePath(), QFileInfo(letter).canonicalFilePath())
        << "a copy, so the template stays as it is";
    EXPECT_EQ(bytesOf(asset->fileURL()), bytesOf(letter));
    EXPECT_EQ(canvas.space.undo()->undoActionName(), QStringLiteral("Create"));
    EXPECT_EQ(canvas.view()->figureBeingEdited(), figure);
    controls::HVTextView* editor = canvas.view()->figureEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(figure->activeText().string(), asset->title()) << "the document's title";
    // The document's title keeps the suffix, unlike the title of the menu item, which is just
    // "Letter".
    EXPECT_EQ(asset->title(), QStringLiteral("Letter.odt"));
    EXPECT_EQ(editor->textCursor().selectedText(), asset->title()) << "all of it, ready for typing";

    // Editing ends without any typing, and then a single undo has to empty the layer. An undo step
    // left behind by the editor would make this fail.
    canvas.view()->stopEditingFigure();
    canvas.space.undo()->undo();
    EXPECT_TRUE(canvas.space.layer->figures().empty());
    EXPECT_TRUE(QFileInfo(letter).isFile());

    // A sender that carries no path does nothing.
    QObject stranger;
    canvas.view()->insertInstantDocument(&stranger);
    canvas.view()->insertInstantDocument(nullptr);
    EXPECT_TRUE(canvas.space.layer->figures().empty());
    EXPECT_TRUE(alerts().alerts().isEmpty());
}

TEST_F(InstantDocumentsTest, AReadOnlyProjectIsToldItCannotEmbedTheDocument)
{
    const QString letter = writeBytes(personal + QStringLiteral("/Letter.odt"), QByteArray("letter"));
    // The host is a local object while the canvas belongs to the fixture and outlives it, so the
    // view has to let go of the host before the test returns.
    IdeaSpaceViewFakeHost host;
    host.readOnly = true;
    canvas.view()->setHost(&host);
    // The answer is queued first because the alert comes up inside the call that follows.
    alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);
    canvas.view()->insertInstantDocumentAtPath(letter);
    canvas.view()->setHost(nullptr);
    ASSERT_EQ(alerts().alerts().size(), 1);
    EXPECT_EQ(alerts().alerts().front().request.messageText, QStringLiteral("File Error"));
    EXPECT_EQ(alerts().alerts().front().request.informativeText,
              QStringLiteral("Unable to embed document. Is this project read-only?"));
    EXPECT_EQ(alerts().alerts().front().request.style, platform::AlertStyle::Warning);
    EXPECT_TRUE(canvas.space.layer->figures().empty());
}

TEST_F(InstantDocumentsTest, AddedFilesBecomePersonalTemplatesReplacingSameNamedOnesButNeverApplications)
{
    // This older template has the same name as one of the files about to be added, so the test can
    // tell replacing from keeping.
    writeBytes(personal + QStringLiteral("/Letter.odt"), QByteArray("old letter"));
    const QString outside = transfertest::filesFolder();
    const QString newLetter = writeBytes(outside + QStringLiteral("/Letter.odt"), QByteArray("new letter"));
    const QString sheet = writeBytes(outside + QStringLiteral("/Sheet.ods"), QByteArray("sheet"));
    const QString tool = writeBytes(outside + QStringLiteral("/Tool.app"), QByteArray("program"));
    // The application stands between two documents. That Sheet.ods still arrives shows that a
    // refused file does not stop those after it. The paths and the alert's answer both have to be
    // waiting before the panel is run.
    alerts().queueChosenPaths({newLetter, tool, sheet});
    alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);

    canvas.view()->addInstantDocument(nullptr);
    // The chosen files reach the view only once the sheet has ended and its queued delivery has
    // run, so the checks on the folder come after this.
    finishSheets();

    ASSERT_EQ(alerts().panels().size(), 1);
    const platform::PanelRequest& panel = alerts().panels().front().request;
    EXPECT_EQ(panel.prompt, QStringLiteral("Add"));
    EXPECT_TRUE(panel.allowsMultipleSelection);
    EXPECT_TRUE(panel.canChooseFiles);
    EXPECT_FALSE(panel.canChooseDirectories);
    EXPECT_FALSE(panel.treatsFilePackagesAsDirectories);
    EXPECT_TRUE(alerts().panels().front().sheet);
    EXPECT_EQ(bytesOf(personal + QStringLiteral("/Letter.odt")), QByteArray("new letter"));
    EXPECT_EQ(bytesOf(personal + QStringLiteral("/Sheet.ods")), QByteArray("sheet"));
    EXPECT_FALSE(QFileInfo::exists(personal + QStringLiteral("/Tool.app")));
    ASSERT_EQ(alerts().alerts().size(), 1);
    EXPECT_EQ(alerts().alerts().front().request.style, platform::AlertStyle::Informational);
    EXPECT_EQ(alerts().alerts().front().request.messageText, QStringLiteral("File Error"));
    EXPECT_TRUE(alerts().alerts().front().request.informativeText.startsWith(
        QStringLiteral("You cannot add an application as a document template.")));
    // Read without rebuiltMenu(), so the lines are right only if the view has refilled the menu on
    // its own.
    EXPECT_EQ(describe(canvas.view()->instantDocumentMenu()),
              (QStringList{QStringLiteral("Letter [insertInstantDocument:]"),
                           QStringLiteral("Sheet [insertInstantDocument:]"), QStringLiteral("-"),
                           QStringLiteral("Add File as Instant Document... [addInstantDocument:]")}))
        << "rebuilt after adding";

    // A folder is no template, and a template chosen again stays as it is.
    QDir().mkpath(outside + QStringLiteral("/Folder.odt"));
    // The folder bears a document's suffix, so its name alone does not rule it out. For the second
    // path source and destination are the same file: removing the old template before copying
    // would destroy the only copy, which the byte check below would notice.
    canvas.view()->addInstantDocumentFiles(
        {outside + QStringLiteral("/Folder.odt"), personal + QStringLiteral("/Letter.odt")});
    EXPECT_FALSE(QFileInfo::exists(personal + QStringLiteral("/Folder.odt")));
    EXPECT_EQ(bytesOf(personal + QStringLiteral("/Letter.odt")), QByteArray("new letter"));
}

TEST_F(InstantDocumentsTest, OnlyPersonalTemplatesGoToTheTrash)
{
    const QString letter = writeBytes(personal + QStringLiteral("/Letter.odt"), QByteArray("letter"));
    const QString memo = writeBytes(bundled + QStringLiteral("/Memo.odt"), QByteArray("memo"));
    // The path begins with the text of the personal folder but leads out of it through "..". A
    // mere comparison of prefixes would take this file for a personal template.
    const QString outside = writeBytes(personal + QStringLiteral("/../Outside.odt"), QByteArray("outside"));
    QMenu* menu = rebuiltMenu();
    const QList<MenuItem*> removals = itemsWithAction(menu, QStringLiteral("removeInstantDocument:"));
    // Letter is the only removable one although Memo is listed too. Both folders need a template
    // here, because the removal submenu is expected only when both repositories are in the menu.
    ASSERT_EQ(removals.size(), 1);
    EXPECT_TRUE(canvas.view()->validateMenuItem(removals.front()));

    // Paths outside the personal template folder are left alone.
    for (const QString& path : {memo, outside, personal, QString()})
        canvas.view()->removeInstantDocumentAtPath(path);
    EXPECT_TRUE(QFileInfo(memo).isFile());
    EXPECT_TRUE(QFileInfo(outside).isFile());

    canvas.view()->removeInstantDocument(removals.front());
    EXPECT_FALSE(QFileInfo::exists(letter));
    // With Letter gone only the bundled folder has a template, so Memo moves up to the top level
    // and the removal submenu disappears.
    EXPECT_EQ(describe(canvas.view()->instantDocumentMenu()),
              (QStringList{QStringLiteral("Memo [insertInstantDocument:]"), QStringLiteral("-"),
                           QStringLiteral("Add File as Instant Document... [addInstantDocument:]")}))
        << "rebuilt after removing";
    // This file lies beside the template folder, where TearDown does not reach it.
    QFile::remove(outside);
}

} // namespace
