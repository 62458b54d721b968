/*
 * Checks how documents track edits, saves, names and windows, and how a controller opens, finds
 * and forgets them. TextDocument stands at the file end: it reads a file into memory, only records
 * writes, and can be told to fail or to allow reading off the main thread. TextController creates
 * these documents for a single type and hands its own concurrency setting to each. The controller
 * tests go through the completion handlers, which answer during the call for ordinary reads and
 * only once the main loop runs for concurrent ones.
 */
#include "platform/Document.h"

#include "platform/DocumentControllerBase.h"
#include "platform/RunLoop.h"
#include "platform/WindowController.h"
#include "support/FolderFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <atomic>

using platform::Document;
using platform::DocumentChangeType;
using platform::DocumentControllerBase;
using platform::Error;
using platform::SaveOperationType;
using platform::WindowController;

namespace {

// A document whose contents are one text file.
class TextDocument : public Document {
public:
    // Reads the whole file at once and notes which thread did it, because the controller may call
    // this from a worker. A file that cannot be opened gives error code 7 and leaves the text as
    // it was.
    bool readFromURLOfType(const QUrl& url, const QString&, Error* error) override
    {
        readOnMain = QThread::currentThread() == QCoreApplication::instance()->thread();
        QFile file(url.toLocalFile());
        if (!file.open(QIODevice::ReadOnly)) {
            *error = Error::make(QStringLiteral("test"), 7, QStringLiteral("missing"));
            return false;
        }
        text = file.readAll();
        return true;
    }
    bool canConcurrentlyReadDocumentsOfType(const QString&) const override { return concurrent; }
    // Nothing reaches the disk. The attempt is recorded before the failure switch is looked at, so
    // a refused write is listed too, and the caller sees code 9.
    bool writeSafelyToURLOfTypeForSaveOperation(const QUrl& url, const QString&, SaveOperationType operation,
                                                Error* error) override
    {
        writes.append({url, operation});
        if (failWrites) {
            *error = Error::make(QStringLiteral("test"), 9, QStringLiteral("disk full"));
            return false;
        }
        return true;
    }

    bool concurrent = false;
    bool failWrites = false;
    bool readOnMain = false;
    QByteArray text;
    QList<std::pair<QUrl, SaveOperationType>> writes;
};

class TextController : public DocumentControllerBase {
public:
    // Ties the one type to the one extension: a .txt file resolves to public.text, while a .png
    // file finds no type here.
    TextController() { setDocumentTypes({QStringLiteral("public.text")}, {QStringLiteral("txt")}); }
    // Returns a new document for the one known type and null for others. The concurrency setting
    // is copied at this moment, so a test has to set it on the controller before it opens
    // anything.
    Document* makeDocumentInstanceOfType(const QString& type) override
    {
        if (type != QStringLiteral("public.text"))
            return nullptr;
        auto* document = new TextDocument;
        document->concurrent = concurrent;
        // Counts the documents created, not the successful opens, which lets a test prove that a
        // second request for the same file built no second document.
        ++made;
        return document;
    }
    // Kept small so that the recent list test overflows it with only four different names.
    int maximumRecentDocumentCount() const override { return 3; }

    bool concurrent = false;
    int made = 0;
};

TEST(DocumentTest, ChangeCountFollowsTheChangeTypes)
{
    // Being edited and having unautosaved changes are expected separately, because an autosave
    // settles the second and leaves the first.
    struct Case {
        const char* name;
        QList<DocumentChangeType> changes;
        bool edited;
        bool unautosaved;
    };
    // Done and undone cancel out, and so do undone and redone, even when the undo comes first with
    // no edit before it. ChangeCleared wipes both edits in the last case, not just one of them.
    const QList<Case> cases = {
        {"nothing", {}, false, false},
        {"done", {DocumentChangeType::ChangeDone}, true, true},
        {"done then undone", {DocumentChangeType::ChangeDone, DocumentChangeType::ChangeUndone}, false, false},
        {"undone then redone", {DocumentChangeType::ChangeUndone, DocumentChangeType::ChangeRedone}, false, false},
        {"autosaved keeps the edit", {DocumentChangeType::ChangeDone, DocumentChangeType::ChangeAutosaved}, true,
         false},
        {"cleared", {DocumentChangeType::ChangeDone, DocumentChangeType::ChangeDone, DocumentChangeType::ChangeCleared},
         false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A new document for each case, so that no count carries over from the case before.
        Document document;
        for (DocumentChangeType change : test.changes)
            document.updateChangeCount(change);
        EXPECT_EQ(document.isDocumentEdited(), test.edited);
        EXPECT_EQ(document.hasUnautosavedChanges(), test.unautosaved);
    }
}

TEST(DocumentTest, EditedSignalOnlyOnTransitions)
{
    Document document;
    QList<bool> states;
    QObject::connect(&document, &Document::editedStateChanged, [&](bool edited) { states.append(edited); });
    document.updateChangeCount(DocumentChangeType::ChangeDone);
    document.updateChangeCount(DocumentChangeType::ChangeDone);
    document.updateChangeCount(DocumentChangeType::ChangeCleared);
    // Three changes give two signals: the first edit turns the state on, the second finds it
    // already on and stays silent, and clearing turns it off.
    EXPECT_EQ(states, (QList<bool>{true, false}));
}

using DocumentFileTest = tavlo::test::FolderFixture;

TEST_F(DocumentFileTest, DisplayNameComesFromTheFileName)
{
    // The name goes through three stages: "Untitled" with nothing set, then the name given by
    // hand, then the file name, which wins over the given one. Only the last extension is dropped,
    // so Notes.v2.tavlo shows as Notes.v2.
    Document document;
    EXPECT_EQ(document.displayName(), QStringLiteral("Untitled"));
    document.setDisplayName(QStringLiteral("Draft"));
    EXPECT_EQ(document.displayName(), QStringLiteral("Draft"));
    document.setFileURL(QUrl::fromLocalFile(path(QStringLiteral("Notes.v2.tavlo"))));
    EXPECT_EQ(document.displayName(), QStringLiteral("Notes.v2"));
}

TEST_F(DocumentFileTest, SaveOperationsKeepLocationAndChangeCountInStep)
{
    struct Case {
        SaveOperationType operation;
        bool takesLocation;
        bool edited;
        bool unautosaved;
    };
    // Save and SaveAs move the document to the target and settle both flags. SaveTo writes a copy
    // and leaves the document as it was. Autosave settles only the unautosaved flag, and
    // AutosaveInPlace settles both but does not take over the location.
    const QList<Case> cases = {
        {SaveOperationType::Save, true, false, false},
        {SaveOperationType::SaveAs, true, false, false},
        {SaveOperationType::SaveTo, false, true, true},
        {SaveOperationType::Autosave, false, true, false},
        {SaveOperationType::AutosaveInPlace, false, false, false},
    };
    // The two locations differ so that a change of fileURL() can be seen even for the operations
    // that normally write back to the same place.
    const QUrl original = QUrl::fromLocalFile(path(QStringLiteral("a.txt")));
    const QUrl target = QUrl::fromLocalFile(path(QStringLiteral("b.txt")));
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.operation));
        TextDocument document;
        document.setFileURL(original);
        document.updateChangeCount(DocumentChangeType::ChangeDone);
        // Starts out as an error. If the handler were not called before the save returns, this
        // value would remain and the check below would fail.
        Error result = Error::make(QStringLiteral("unset"), 1, {});
        document.saveToURLOfTypeForSaveOperationCompletionHandler(target, QStringLiteral("public.text"),
                                                                  test.operation,
                                                                  [&](const Error& error) { result = error; });
        EXPECT_FALSE(result);
        EXPECT_EQ(document.fileURL(), test.takesLocation ? target : original);
        EXPECT_EQ(document.isDocumentEdited(), test.edited);
        EXPECT_EQ(document.hasUnautosavedChanges(), test.unautosaved);
        if (test.operation == SaveOperationType::Autosave) {
            // An autosave keeps its location apart from the file URL, which still points to the
            // original.
            EXPECT_EQ(document.autosavedContentsFileURL(), target);
        }
    }
}

TEST_F(DocumentFileTest, FailedSaveReportsTheErrorAndKeepsTheChanges)
{
    TextDocument document;
    document.setFileURL(QUrl::fromLocalFile(path(QStringLiteral("a.txt"))));
    document.updateChangeCount(DocumentChangeType::ChangeDone);
    // From here the write is refused with code 9. The code has to reach the handler unchanged, and
    // the edit must still count as unsaved.
    document.failWrites = true;
    Error result;
    document.saveToURLOfTypeForSaveOperationCompletionHandler(document.fileURL(), {}, SaveOperationType::Save,
                                                              [&](const Error& error) { result = error; });
    EXPECT_EQ(result.code, 9);
    EXPECT_TRUE(document.isDocumentEdited());

    // The base cannot write at all: never a silent success.
    Document plain;
    plain.saveToURLOfTypeForSaveOperationCompletionHandler(QUrl::fromLocalFile(path(QStringLiteral("c.txt"))), {},
                                                           SaveOperationType::Save,
                                                           [&](const Error& error) { result = error; });
    EXPECT_TRUE(result.isError());
    // A save without any location has to report an error as well, instead of returning quietly.
    plain.saveToURLOfTypeForSaveOperationCompletionHandler({}, {}, SaveOperationType::Save,
                                                           [&](const Error& error) { result = error; });
    EXPECT_TRUE(result.isError());
}

TEST(DocumentTest, WindowControllersBelongToTheDocument)
{
    auto* document = new Document;
    // These guarded pointers become null when their object is destroyed, so they can be tested
    // after the document is gone.
    QPointer<WindowController> controller = new WindowController;
    QPointer<QWidget> window = new QWidget;
    controller->setWindow(window);
    document->addWindowController(controller);
    EXPECT_EQ(controller->document(), document);
    document->showWindows();
    EXPECT_TRUE(window->isVisible());

    // Deleting the document takes its window controller along, and with it the window. No events
    // run before the checks, so a deletion merely posted for later would fail them. Code that
    // holds either object must not delete it again or use it afterwards.
    delete document;
    EXPECT_TRUE(controller.isNull());
    EXPECT_TRUE(window.isNull());
}

class DocumentControllerBaseTest : public tavlo::test::FolderFixture {
protected:
    // Creates the file first and then returns its URL, so a test can open the result directly.
    QUrl file(const QString& name, const QByteArray& content = "text")
    {
        write(path(name), content);
        return QUrl::fromLocalFile(path(name));
    }

    // Constructed anew for each test and before the test body, which makes it the first controller
    // alive and therefore the shared one.
    TextController controller;
};

TEST_F(DocumentControllerBaseTest, TheFirstControllerIsTheSharedOne)
{
    EXPECT_EQ(DocumentControllerBase::sharedDocumentController(), &controller);
    {
        // A second controller neither takes the shared place while it lives nor empties it when it
        // is destroyed at the end of the block.
        TextController second;
        EXPECT_EQ(DocumentControllerBase::sharedDocumentController(), &controller);
    }
    EXPECT_EQ(DocumentControllerBase::sharedDocumentController(), &controller);
}

TEST_F(DocumentControllerBaseTest, OpensOnceAndFindsTheDocumentByLocation)
{
    const QUrl url = file(QStringLiteral("a.txt"), "alpha");
    Document* opened = nullptr;
    // Starts at the opposite of the expected answer, so the check shows that the handler really
    // set it.
    bool wasOpen = true;
    // The read is not concurrent here, so the handler has run by the time the call returns and its
    // variables can be checked at once.
    controller.openDocumentWithContentsOfURLDisplayCompletionHandler(url, false,
                                                                     [&](Document* document, bool alreadyOpen, const Error&) {
                                                                         opened = document;
                                                                         wasOpen = alreadyOpen;
                                                                     });
    ASSERT_NE(opened, nullptr);
    EXPECT_FALSE(wasOpen);
    // The cast holds because TextController creates no other kind of document.
    EXPECT_EQ(static_cast<TextDocument*>(opened)->text, QByteArray("alpha"));
    EXPECT_FALSE(opened->isDocumentEdited());
    EXPECT_EQ(controller.documents(), QList<Document*>{opened});

    // The same file under another spelling of its path.
    const QUrl other = QUrl::fromLocalFile(path(QStringLiteral("sub/../a.txt")));
    // The path sub/../a.txt reduces to a.txt, so the lookup has to compare normalized locations
    // and not the URLs as written.
    EXPECT_EQ(controller.documentForURL(other), opened);
    Document* again = nullptr;
    controller.openDocumentWithContentsOfURLDisplayCompletionHandler(other, false,
                                                                     [&](Document* document, bool alreadyOpen, const Error&) {
                                                                         again = document;
                                                                         wasOpen = alreadyOpen;
                                                                     });
    EXPECT_EQ(again, opened);
    EXPECT_TRUE(wasOpen);
    // Still one: the second open was answered with the document already in the list, without
    // creating another.
    EXPECT_EQ(controller.made, 1);
}

TEST_F(DocumentControllerBaseTest, FailedOpensAddNothing)
{
    struct Case {
        const char* name;
        QUrl url;
    };
    // The two cases fail for different reasons: missing.txt has a known extension but no file
    // behind it, while b.png exists but has an extension the controller does not list.
    const QList<Case> cases = {
        {"missing file", QUrl::fromLocalFile(path(QStringLiteral("missing.txt")))},
        {"unknown type", file(QStringLiteral("b.png"))},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Error failure;
        bool called = false;
        // Display is requested here, so the failing path also has to cope with having no document
        // to show.
        controller.openDocumentWithContentsOfURLDisplayCompletionHandler(test.url, true,
                                                                         [&](Document* document, bool, const Error& error) {
                                                                             called = true;
                                                                             EXPECT_EQ(document, nullptr);
                                                                             failure = error;
                                                                         });
        EXPECT_TRUE(called);
        EXPECT_TRUE(failure.isError());
        EXPECT_TRUE(controller.documents().isEmpty());
    }
}

TEST_F(DocumentControllerBaseTest, ConcurrentReadsRunOffTheMainThreadAndOpenOnce)
{
    controller.concurrent = true;
    const QUrl url = file(QStringLiteral("a.txt"));
    QList<std::pair<Document*, bool>> answers;
    // The second request comes in before the first has been answered. It must join the read under
    // way, since a separate one would leave two documents for the same file.
    for (int index = 0; index < 2; ++index)
        controller.openDocumentWithContentsOfURLDisplayCompletionHandler(
            url, false, [&](Document* document, bool alreadyOpen, const Error&) {
                answers.append({document, alreadyOpen});
            });
    // Even a finished read is not reported yet: answers come back through the main loop, which has
    // not run since the requests.
    EXPECT_TRUE(answers.isEmpty());
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return answers.size() == 2; }, 30.0));
    ASSERT_NE(answers.at(0).first, nullptr);
    EXPECT_EQ(answers.at(0).first, answers.at(1).first);
    // Answers follow the order of the requests. The first caller is told that the document is new,
    // the second that it was already open, though both get the same pointer.
    EXPECT_FALSE(answers.at(0).second);
    EXPECT_TRUE(answers.at(1).second);
    EXPECT_FALSE(static_cast<TextDocument*>(answers.at(0).first)->readOnMain);
    EXPECT_EQ(controller.made, 1);
    EXPECT_EQ(controller.documents().size(), 1);
}

TEST_F(DocumentControllerBaseTest, ClosedDocumentsLeaveTheList)
{
    Document* document = controller.openUntitledDocumentAndDisplay(false, nullptr);
    ASSERT_NE(document, nullptr);
    QPointer<Document> guard(document);
    document->close();
    EXPECT_TRUE(controller.documents().isEmpty());
    // Closing takes the document off the list at once, but a deferred deletion waits for an event
    // loop. None runs here, so the pending deletions are delivered by hand before the guard is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(DocumentControllerBaseTest, DocumentForWindowFindsTheOwnerOfAWidget)
{
    Document* document = controller.openUntitledDocumentAndDisplay(false, nullptr);
    auto* windowController = new WindowController;
    auto* window = new QWidget;
    auto* child = new QWidget(window);
    windowController->setWindow(window);
    document->addWindowController(windowController);
    EXPECT_EQ(controller.documentForWindow(window), document);
    // Any widget inside the window leads to the document, not just the window itself. A widget of
    // no document and a null pointer both give null.
    EXPECT_EQ(controller.documentForWindow(child), document);
    QWidget stranger;
    EXPECT_EQ(controller.documentForWindow(&stranger), nullptr);
    EXPECT_EQ(controller.documentForWindow(nullptr), nullptr);
}

TEST_F(DocumentControllerBaseTest, SystemRecentListIsMostRecentFirstWithoutDuplicatesWithinTheLimit)
{
    auto url = [this](const char* name) { return QUrl::fromLocalFile(path(QString::fromLatin1(name))); };
    // With a limit of three the list goes c, b, a after the first three names. The second a.txt
    // moves to the front, giving a, c, b, and d.txt then pushes out b, leaving d, a, c.
    for (const char* name : {"a.txt", "b.txt", "c.txt", "a.txt", "d.txt"})
        controller.noteNewRecentDocumentURL(url(name));
    EXPECT_EQ(controller.recentDocumentURLs(), (QList<QUrl>{url("d.txt"), url("a.txt"), url("c.txt")}));
    controller.clearRecentDocuments(nullptr);
    EXPECT_TRUE(controller.recentDocumentURLs().isEmpty());
}

} // namespace
