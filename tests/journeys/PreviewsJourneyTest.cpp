// A user saves a shape as a stencil from its context menu, both as a
// personal and as a master stencil, and each stencil comes with a picture of
// its idea space; then a web link's page, served from this machine, is
// grabbed as a web archive, and the new asset has a picture of the page.
#include "CanvasJourneyFixture.h"

#include "app/DocumentController.h"
#include "project/ProjectDocument.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTcpServer>
#include <QTcpSocket>

namespace tavlo::journeys {
namespace {

// A white page with a black band across its top.
const QByteArray kBandPage = "<html><head><title>Band</title></head><body style=\"margin:0;background:#fff\">"
                             "<div style=\"background:#000;height:300px\"></div></body></html>";

// Answers each request with the same page, whatever its path. It works on the test's own event
// loop, so a page loads only while the test processes events, as waitUntil does.
class BandPageServer {
public:
    BandPageServer()
    {
        // No port is given, so the system picks a free one and url() reads it back. Test processes
        // running side by side do not collide.
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            // One signal can stand for several waiting connections, so the loop takes them until
            // none is left.
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    // The request is read and dropped, as the answer does not depend on it.
                    socket->readAll();
                    // The length is taken from the page itself, so the page can be edited without
                    // touching the header.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: "
                                  + QByteArray::number(kBandPage.size()) + "\r\nConnection: close\r\n\r\n" + kBandPage);
                    // Pending data is still written before the socket closes, and the close
                    // matches the "Connection: close" header.
                    socket->disconnectFromHost();
                });
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/band").arg(m_server.serverPort())); }

private:
    QTcpServer m_server;
};

// Dark and light both: a picture of the page, not of nothing.
struct Shades {
    int dark = 0;
    int light = 0;
};

// Looks at every fourth pixel in both directions, so a 512 by 512 picture gives 128 x 128 = 16384
// samples. Greys from 60 to 200 count as neither, which leaves out blurred edges. Alpha is
// ignored, so a fully transparent black pixel counts as dark. A null picture gives zero for both.
Shades shadesOf(const QImage& picture)
{
    Shades shades;
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); y += 4)
        for (int x = 0; x < pixels.width(); x += 4) {
            const int gray = qGray(pixels.pixel(x, y));
            shades.dark += gray < 60 ? 1 : 0;
            shades.light += gray > 200 ? 1 : 0;
        }
    return shades;
}

// More than one colour: something is drawn on it.
bool showsSomething(const QImage& picture)
{
    // Compares each pixel, alpha included, with the top left one and stops at the first
    // difference. No pixels are skipped, because a thin outline could slip through a coarser grid.
    // A null picture has no pixels and gives false.
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (pixels.pixel(x, y) != pixels.pixel(0, 0))
                return true;
    return false;
}

class PreviewsJourneyTest : public CanvasJourney {
protected:
    void TearDown() override
    {
        CanvasJourney::TearDown();
        // The personal repository outlives the test's own folder.
        if (!personalStencils.isEmpty())
            QDir(personalStencils).removeRecursively();
    }

    // Keeps the event loop turning while it waits, which the page server and the grab both need.
    // The condition is tested once more at the end, so one that comes true just at the deadline
    // still counts.
    bool waitUntil(const std::function<bool()>& done)
    {
        QDeadlineTimer deadline(test::kPatientWaitMilliseconds);
        while (!done() && !deadline.hasExpired()) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
            QTest::qWait(10);
        }
        return done();
    }

    // Gives the first asset listed under the parent with exactly this title, or null, which the
    // caller has to check.
    static tavlocore::TXAssetPointer stencilTitled(tavlocore::TXProject& project, const tavlocore::TXAssetPointer& parent,
                                                   const QString& title)
    {
        for (const tavlocore::TXAssetPointer& asset : project.organizerItemManager()->organizerAssetsUnderParentAsset(parent))
            if (asset->title() == title)
                return asset;
        return nullptr;
    }

    // Filled only when the test makes the personal stencils itself. Empty means they were there
    // before, and TearDown then leaves them alone.
    QString personalStencils;
};

TEST_F(PreviewsJourneyTest, AStencilSavedFromTheCanvasHasAPictureOfItsIdeaSpace)
{
    launch();
    const tavlocore::TXRepositoryManager& repositories = tavlocore::TXRepositoryManager::repositoryManager();
    const QString path = repositories.stencilsPathForRepository(repositories.personalPath());
    ASSERT_FALSE(path.isEmpty());
    if (!QFileInfo::exists(path)) {
        // Noted before the package is made, so that a package left half written by a failure is
        // removed as well.
        personalStencils = path;
        ASSERT_TRUE(makeProjectPackage(path));
    }
    // The package has to exist before the repositories are loaded, or there would be no personal
    // stencils document to find.
    documents().loadAllProjectRepositories();
    settle();
    project::ProjectDocument* personalDocument = documents().personalStencilsDocument();
    ASSERT_TRUE(personalDocument && personalDocument->project());

    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto figure = drawShape(view, QRectF(200, 160, 160, 90));
    ASSERT_TRUE(figure);
    // Queued before the menu is used, because the alert is answered while the command runs. "Both"
    // makes a single save produce the personal and the master stencil.
    test::AlertResponder::shared().queueAlertAnswer(1000, std::nullopt, [](QWidget* accessory) {
        accessory->findChild<QLineEdit*>(QStringLiteral("Required"))->setText(QStringLiteral("Badge"));
        accessory->findChild<QRadioButton*>(QStringLiteral("Both"))->click();
    });
    QMenu* menu = rightClick(view, figure->realizedBounds().center());
    ASSERT_TRUE(menu);
    ASSERT_TRUE(chooseInMenu(menu, "Save as Figure Stencil..."));

    const std::shared_ptr<tavlocore::TXProject> personal = personalDocument->project();
    const std::shared_ptr<tavlocore::TXProject> shown = view->project();
    struct Case {
        const char* where;
        tavlocore::TXAssetPointer stencil;
    };
    // Built after the save, since neither stencil exists earlier. The personal one is found by its
    // title, the master through the UUID the drawn figure now carries. Either may be null, which
    // the loop checks first.
    const Case cases[] = {
        {"personal", stencilTitled(*personal, personal->organizerItemManager()->defaultParentAsset(),
                                   QStringLiteral("Badge"))},
        {"master", shown->assetLibrary()->assetWithUUID(figure->masterAssetUUID())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        ASSERT_TRUE(c.stencil);
        EXPECT_EQ(c.stencil->title(), QStringLiteral("Badge"));
        // Checked before the picture is fetched, so the save itself must have left it up to date.
        EXPECT_FALSE(c.stencil->doesPreviewImageFileNeedUpdating()) << "the picture shows the stencil as saved";
        const QImage picture = c.stencil->previewImage();
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(showsSomething(picture)) << "the shape is drawn, not an empty picture";
    }
    EXPECT_EQ(test::AlertResponder::shared().alerts().size(), 1) << "only the name and destination were asked";
}

TEST_F(PreviewsJourneyTest, AGrabbedWebArchiveHasAPictureOfThePage)
{
    // Declared first and so destroyed last, which keeps the page available for the whole test.
    BandPageServer server;
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto link = view->insertWebViewFigureForURLSizeSpecificDomainHint(server.url(), QSizeF(200, 150), {});
    ASSERT_TRUE(link);
    settle();
    // Counted once the link has settled, so the archive is the one figure added after this.
    const std::size_t before = figures(view).size();
    // Choosing an entry may delete the menu. The guarded pointer turns null in that case, and the
    // close below is skipped.
    QPointer<QMenu> menu = rightClick(view, link->bounds().center());
    ASSERT_TRUE(menu);
    QMenu* grab = nullptr;
    // Menu texts may contain "&" to mark a shortcut letter, so it is removed from a copy before
    // the comparison.
    for (QAction* action : menu->actions())
        if (action->menu() && action->text().remove(QLatin1Char('&')) == platform::localizedString("Grab Web Archive"))
            grab = action->menu();
    ASSERT_TRUE(grab) << "the web link's context menu offers the grab";
    ASSERT_TRUE(chooseInMenu(grab, "As Web Archive"));
    if (menu)
        menu->close();
    // The grab runs on after the menu command returns. Waiting for the flag to drop relies on it
    // being raised by the time the command returns.
    ASSERT_TRUE(waitUntil([view] { return !view->isGrabbingWebArchive(); }));
    ASSERT_EQ(figures(view).size(), before + 1);
    // The newest figure is expected at the end of the list. The cast gives null for another kind
    // of figure, and the next check catches that.
    const auto added = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(figures(view).back());
    ASSERT_TRUE(added && added->asset());
    EXPECT_EQ(added->asset()->type(), tavlocore::kTXAssetTypeFigureWebArchive);

    const QImage picture = added->asset()->previewImage();
    ASSERT_FALSE(picture.isNull()) << "the page's picture came with the archive";
    EXPECT_EQ(picture.size(), QSize(512, 512));
    const Shades shades = shadesOf(picture);
    EXPECT_GT(shades.dark, 0) << "the band";
    // An all-black picture would pass the check for dark samples but fail here, while a blank
    // white one fails the check before.
    EXPECT_GT(shades.light, shades.dark) << "the page below it";
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
}

} // namespace
} // namespace tavlo::journeys
