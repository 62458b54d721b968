// A user pastes a file into a project and works on it from File › Figure
// Files: opens it, shows it in the file manager and the library, copies it
// to the desktop and mails it. Then a web link figure's page, served from
// this machine, is grabbed from the figure's context menu, and a second
// grab is cancelled in its progress window.
#include "CanvasJourneyFixture.h"

#include "controls/ProgressController.h"
#include "controls/ProgressWindow.h"
#include "hvcore/Folders.h"
#include "hvcore/MailMessage.h"
#include "project/NavigationController.h"
#include "support/DesktopApplications.h"
#include "support/EventLoopWait.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>

namespace tavlo::journeys {
namespace {

// Answers every request with one small page, except "/slow", which waits.
class OnePageServer {
public:
    // No port is given, so the system picks a free one, and url() reads it back. Listening on the
    // local host keeps the server out of reach of other machines.
    OnePageServer()
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            // One signal may stand for several waiting connections, so they are taken until none
            // is left.
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    // The blank after the path is part of the match, so a path such as "/slower"
                    // would still get the page.
                    const bool slow = request.startsWith("GET /slow ");
                    requests += slow ? 1 : 0;
                    // The socket is left open without a reply, which keeps the client waiting
                    // until it gives up or is cancelled.
                    if (slow)
                        return;
                    const QByteArray body =
                        "<html><head><title>Harbour Walk</title></head><body><p>Boats</p></body></html>";
                    // The length is counted from the body and the connection is closed after it,
                    // so the client can tell that the page is complete.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: "
                                  + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
        });
    }
    QUrl url(const char* path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QLatin1String(path)));
    }
    // Counts the requests for "/slow" only; the ordinary page does not raise it.
    int requests = 0;

private:
    QTcpServer m_server;
};

// Whatever would leave the program is caught here: mail commands go to `mailed` and addresses to
// be opened go to `opened`, both in the order they were asked for.
class FileCommandsJourneyTest : public CanvasJourney {
protected:
    void SetUp() override
    {
        CanvasJourney::SetUp();
        // The launcher reports success without starting a mail program. It holds a pointer to this
        // fixture and is set for the whole process, so TearDown has to take it away.
        hvcore::HVMailMessage::setLauncher([this](const QString&, const QStringList& arguments) {
            mailed.append(arguments);
            return true;
        });
    }

    void TearDown() override
    {
        hvcore::HVMailMessage::setLauncher({});
        // Clears away the copies a test put on the desktop, so the next test finds no
        // "minutes.txt" to number its own copy against.
        QDir(hvcore::desktopFolder()).removeRecursively();
        CanvasJourney::TearDown();
    }

    // The desktop stands outside the program: what it is asked to open is recorded.
    void recordDesktopOpens(project::ProjectController* controller)
    {
        // The opener belongs to one project window, so this is called for each controller whose
        // commands are to be recorded, and before the first of them. Returning true tells the
        // caller that the address was opened.
        controller->navigationController()->setURLOpener(project::NavigationURLOpener([this](const QUrl& url) {
            opened.append(url);
            return true;
        }));
    }

    bool waitUntil(const std::function<bool()>& done, int milliseconds = test::kPatientWaitMilliseconds)
    {
        // Events are processed between looks at the condition. The little server lives on this
        // same thread, so a plain sleep would stop it from answering. The condition is tried once
        // more at the end, so that one fulfilled just at the deadline still counts.
        QDeadlineTimer deadline(milliseconds);
        while (!done() && !deadline.hasExpired()) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            QTest::qWait(10);
        }
        return done();
    }

    static QMenu* submenuTitled(QMenu* menu, const char* title)
    {
        // The ampersand that marks a keyboard shortcut is taken out before comparing, so "&Grab"
        // matches "Grab". text() returns a copy, so the action keeps its own.
        for (QAction* action : menu->actions())
            if (action->menu() && action->text().remove(QLatin1Char('&')) == platform::localizedString(title))
                return action->menu();
        return nullptr;
    }

    QList<QStringList> mailed;
    QList<QUrl> opened;
};

TEST_F(FileCommandsJourneyTest, ThePastedFileOpensShowsIsCopiedAndMailedFromTheFileMenu)
{
    // Installed before the launch, as an application that declares plain text as its type. It
    // notes the files it is given in the marker file read further down.
    const auto editor = tavlo::test::installDesktopApplication(QStringLiteral("tavlo-test-editor.desktop"),
                                                               QStringLiteral("Plain Editor"), {QStringLiteral("text/plain")});
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    project::ProjectController* controller = frontController();
    recordDesktopOpens(controller);
    const auto figure = pasteFile(view, QStringLiteral("minutes.txt"), "Present: all");
    ASSERT_TRUE(figure && figure->asset());
    const QString file = figure->asset()->fileURL();
    ASSERT_FALSE(file.isEmpty());
    EXPECT_FALSE(menuItem(QStringLiteral("embedWithinProject:"))->isEnabled()) << "the file is the project's own";
    EXPECT_FALSE(menuItem(QStringLiteral("fixBrokenAssetAliases"))->isEnabled());
    EXPECT_FALSE(menuItem(QStringLiteral("takeGrabWebArchiveFrom:"))->isEnabled()) << "no web link is selected";

    ASSERT_TRUE(choose(QStringLiteral("openWithFinder:")));
    // The whole list is compared, so opening the file twice would fail as well.
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(file)});

    // File › Figure Files › Open With, filled as it opens.
    platform::MenuItem* openWith = menuItemWhere(
        [](const platform::MenuItem& item) { return item.tag() == canvas::kMenuOpenWithItemTag && item.hasSubmenu(); });
    ASSERT_TRUE(openWith && openWith->isEnabled());
    platform::MenuItem* application = nullptr;
    // The entry is recognised by the application's identifier and not by its title.
    for (QAction* action : openWith->submenu()->actions())
        if (auto* item = qobject_cast<platform::MenuItem*>(action); item && item->representedObject() == editor.identifier)
            application = item;
    ASSERT_TRUE(application);
    // The item is brought up to date first, so that its enabled state is current when it is read.
    platform::updateMenuItem(application);
    ASSERT_TRUE(application->isEnabled());
    application->trigger();
    settle();
    // The editor runs as a program of its own and may take a moment to write, so its marker file
    // is waited for.
    EXPECT_EQ(tavlo::test::waitForFileLines(editor.markerPath), QStringList{file});

    ASSERT_TRUE(choose(QStringLiteral("revealInFinder:")));
    // value(1) yields an empty address if nothing more was opened, so a missing second entry fails
    // the comparison and does not crash.
    EXPECT_EQ(opened.value(1), QUrl::fromLocalFile(QFileInfo(file).absolutePath()))
        << "without a file manager on the bus its folder opens";

    ASSERT_TRUE(choose(QStringLiteral("revealInLibrary:")));
    EXPECT_TRUE(controller->isLibraryVisible());

    QDir().mkpath(hvcore::desktopFolder());
    // Copied twice on purpose: the second copy must not replace the first and becomes "minutes
    // 2.txt".
    ASSERT_TRUE(choose(QStringLiteral("copyToDesktop:")));
    ASSERT_TRUE(choose(QStringLiteral("copyToDesktop:")));
    EXPECT_TRUE(QFile::exists(hvcore::desktopFolder() + QStringLiteral("/minutes.txt")));
    EXPECT_TRUE(QFile::exists(hvcore::desktopFolder() + QStringLiteral("/minutes 2.txt")));

    ASSERT_TRUE(choose(QStringLiteral("mailAsAttachment:")));
    ASSERT_EQ(mailed.size(), 1);
    // The attachment is the last argument of the mail command.
    EXPECT_EQ(mailed.front().last(), file);

    // With nothing selected there is no file to act on, so the command must go grey.
    view->selectNone(nullptr);
    settle();
    EXPECT_FALSE(menuItem(QStringLiteral("openWithFinder:"))->isEnabled());
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
}

TEST_F(FileCommandsJourneyTest, AWebLinksPageIsGrabbedFromItsContextMenuAndASecondGrabIsCancelled)
{
    // Made before the link is inserted, because the link's address contains the port, and kept to
    // the end of the test so that both grabs can reach it.
    OnePageServer server;
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto link = view->insertWebViewFigureForURLSizeSpecificDomainHint(server.url("/harbour"), QSizeF(200, 150), {});
    ASSERT_TRUE(link);
    settle();
    const QPointF inside = link->bounds().center();
    const std::size_t before = figures(view).size();

    // Choosing an item may close and delete the menu. The guarded pointer turns null in that case,
    // which is why it is tested before close() below.
    QPointer<QMenu> menu = rightClick(view, inside);
    ASSERT_TRUE(menu);
    QMenu* grab = submenuTitled(menu, "Grab Web Archive");
    ASSERT_TRUE(grab) << "the web link's context menu offers the grab";
    ASSERT_TRUE(chooseInMenu(grab, "As Web Archive"));
    if (menu)
        menu->close();
    settle();
    // The grab goes on after the command has returned, so the flag is first seen set and then
    // waited for until it clears.
    EXPECT_TRUE(view->isGrabbingWebArchive());
    ASSERT_TRUE(waitUntil([view] { return !view->isGrabbingWebArchive(); }));
    ASSERT_EQ(figures(view).size(), before + 1);
    const auto added = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(figures(view).back());
    ASSERT_TRUE(added && added->asset());
    // The file is named after the page's title, "Harbour Walk", and not after the "/harbour" of
    // its address.
    EXPECT_EQ(added->asset()->fileName(), QStringLiteral("Harbour Walk.mhtml"));
    EXPECT_EQ(added->asset()->type(), tavlocore::kTXAssetTypeFigureWebArchive);
    EXPECT_EQ(view->selectedFigures(), TXFigureList{added});
    EXPECT_EQ(undoName(view), platform::localizedString("Add Figures"));

    // A page that never finishes, cancelled in the progress window.
    link->asset()->setURL(server.url("/slow"));
    // Back in the project window, as a click on it brings it.
    activate(frontController()->window());
    view->setFocus(Qt::OtherFocusReason);
    // The first grab left its new figure selected, so the link has to be selected again for the
    // command to have a web page to work on.
    view->addFigureAsOnlySelection(link);
    settle();
    // The library is remembered by identifier and in order, so an asset that was swapped for
    // another would show as well as an added one.
    const QStringList assets = [&] {
        QStringList uuids;
        for (const auto& asset : view->project()->assetLibrary()->assets())
            uuids.append(asset->uuid());
        return uuids;
    }();
    // Several menu items share this action and differ by tag; tag 0 is the one for PDF.
    platform::MenuItem* asPDF = menuItemWhere([](const platform::MenuItem& item) {
        return item.action() == QLatin1String("takeGrabWebArchiveFrom:") && item.tag() == 0;
    });
    ASSERT_TRUE(asPDF && asPDF->isEnabled());
    asPDF->trigger();
    // The cancel has to meet a load that is under way, so the test first waits until the request
    // has reached the server.
    ASSERT_TRUE(waitUntil([&server] { return server.requests > 0; }));
    controls::ProgressController* progress = view->webArchiveProgressController();
    ASSERT_TRUE(progress);
    // The link is still selected here, so the running capture is what turns the command off.
    EXPECT_FALSE(menuItem(QStringLiteral("takeGrabWebArchiveFrom:"))->isEnabled()) << "one capture at a time";
    QTest::mouseClick(progress->cancelButton(), Qt::LeftButton);
    // The server never finishes this page, so the flag has to clear through the cancel, and within
    // 5000 milliseconds.
    ASSERT_TRUE(waitUntil([view] { return !view->isGrabbingWebArchive(); }, 5000));
    settle();
    QStringList after;
    for (const auto& asset : view->project()->assetLibrary()->assets())
        after.append(asset->uuid());
    EXPECT_EQ(after, assets) << "a cancelled grab adds nothing";
    // The one extra figure is the archive from the first grab.
    EXPECT_EQ(figures(view).size(), before + 1);
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
}

} // namespace
} // namespace tavlo::journeys
