// Grab Web Archive on a real project's canvas, with pages served from this
// machine: each format becomes a file of the project and a new figure; a
// cancelled capture adds nothing.
#include "IdeaSpaceViewFakeHost.h"
#include "transfer/CopyCommandsTestFixture.h"

#include "controls/ProgressController.h"
#include "controls/ProgressWindow.h"
#include "hvcore/web/WebPageCapture.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/preferences/TXPreferences.h"

#include "platform/MenuItem.h"
#include "platform/PanelPresenter.h"
#include "platform/UndoManager.h"
#include "platform/UserDefaults.h"
#include "support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <poppler-qt6.h>

#include <QDeadlineTimer>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <functional>

using namespace tavlocore;
using namespace transfertest;

namespace {

// The tall block makes the paged PDF run over several sheets. The title holds a colon and a slash,
// which turn into hyphens in the expected file names: "Travel: Notes/2024" gives "Travel-
// Notes-2024".
const QByteArray kTallPage = "<html><head><title>Travel: Notes/2024</title></head><body><h1>Trip</h1>"
                             "<div style=\"height:3000px\">days</div><p>End</p></body></html>";
// Without a body margin the black block starts right at the printed margin, so its left edge
// measures that margin. The colour adjustment keeps the background in print, where browsers may
// otherwise leave it out.
const QByteArray kBlockPage = "<html><head><title>Block</title></head><body style=\"margin:0\">"
                              "<div style=\"background:#000;height:300px;-webkit-print-color-adjust:exact\">"
                              "</div></body></html>";

// Serves the pages from 127.0.0.1; "/slow" is never answered.
class PageServer {
public:
    PageServer()
    {
        // No port is given, so the system picks a free one and url() reads it back.
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            // One signal can stand for several waiting connections, so the loop takes them until
            // none is left.
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
    }

    QUrl url(const QString& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }

    // Filled once a request's headers are complete and before it is answered, so "/slow" is listed
    // as well. Tests use it to see what was asked for and what was not.
    QStringList paths;
    QStringList userAgents;

private:
    void answer(QTcpSocket* socket)
    {
        // A request can arrive in pieces, so the bytes are gathered for each socket until the
        // empty line that ends the headers.
        QByteArray& request = m_requests[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> lines = request.split('\n');
        // The path is the second word of the request line: "GET /tall HTTP/1.1" gives "/tall".
        // With no second word, value() gives an empty array, which ends in a 404.
        const QString path = QString::fromLatin1(lines.front().split(' ').value(1));
        // The name with its colon is 11 characters long, so mid(11) is the value; trimming takes
        // off the space before it and the carriage return that splitting at the line feed leaves
        // behind.
        for (const QByteArray& line : lines)
            if (line.toLower().startsWith("user-agent:"))
                userAgents.append(QString::fromLatin1(line.mid(11).trimmed()));
        paths.append(path);
        request.clear();
        // The socket stays open without an answer, which holds the page in its loading state until
        // the capture is cancelled.
        if (path == QLatin1String("/slow"))
            return;
        // An unknown path leaves the body empty, and the empty body is what selects the 404 status
        // below.
        const QByteArray body = path == QLatin1String("/tall")    ? kTallPage
            : path == QLatin1String("/block") || path == QLatin1String("/two") ? kBlockPage
                                                                                : QByteArray();
        const QByteArray status = body.isEmpty() ? "404 Not Found" : "200 OK";
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/html\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // Qt closes the socket only after the bytes still waiting have been written, so the answer
        // is not cut short.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_requests;
};

bool waitUntil(const std::function<bool()>& done, int milliseconds = tavlo::test::kPatientWaitMilliseconds)
{
    // Waiting runs the event loop, which the server above also needs for its answers; a blocking
    // sleep would stop it. The condition is asked repeatedly and once more after the deadline, so
    // it must be cheap and change nothing.
    QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(20);
    return done();
}

// "/Type /Page" is also the beginning of "/Type /Pages", the mark of a page tree node, so those
// are taken off: three pages under one node give 4 - 1 = 3. It finds only marks that stand
// uncompressed in the file with exactly one space.
int pageCount(const QByteArray& pdf)
{
    return int(pdf.count("/Type /Page") - pdf.count("/Type /Pages"));
}

class WebArchiveCaptureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The alert recorder and the defaults are shared between tests, so what an earlier test
        // left in the recorder is dropped before this one starts.
        alerts().install();
        alerts().reset();
        canvas.view()->setHost(&host);
        defaults().setObjectForKey(QStringLiteral("TavloTest/1.0"), kTXPreferencesGeneralWebViewUserAgent);
    }

    void TearDown() override
    {
        // A test that failed halfway may leave a capture running; it is ended while the canvas and
        // its host still exist.
        if (canvas.view()->isGrabbingWebArchive())
            canvas.view()->doneGrabWebArchive();
        // Takes back the settings that the tests or a capture stored, so that the next test begins
        // without a format, margin or user agent from this one.
        for (const QString& key : {canvas::kGrabWebArchiveFormatKey, canvas::kGrabWebArchivePDFMarginKey,
                                   kTXPreferencesGeneralWebViewUserAgent})
            defaults().removeObjectForKey(key);
        // A queued answer that is still here means that an expected alert did not appear.
        EXPECT_EQ(alerts().pendingAlertAnswers(), 0);
    }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    std::shared_ptr<TXAssetFigure> webLinkFigure(const QUrl& url, double x = 10)
    {
        TXAssetPointer asset;
        auto figure = TXAssetFigure::create();
        // The link between the two is the UUID: the asset is made in the library first, then the
        // figure is told its UUID.
        canvas.space.quietly([&] {
            asset = canvas.space.library()->addAssetOfTypeWithTitle(kTXAssetTypeFigureWebURL, QStringLiteral("Web View"));
            asset->setURL(url);
            figure->setAssetUUID(asset->uuid());
            figure->setBounds(QRectF(x, 10, 200, 150));
        });
        return canvas.space.add(figure);
    }

    // The figure the capture added, once it has ended.
    std::shared_ptr<TXAssetFigure> capture(int format)
    {
        // The tag picks the format: 0 is a PDF in pages, 1 a PDF of one long page, 2 a web
        // archive. The title is the same for all three and plays no part in the checks.
        platform::MenuItem item(QStringLiteral("As PDF"), QStringLiteral("takeGrabWebArchiveFrom:"), QString());
        item.setTag(format);
        const std::size_t before = canvas.space.layer->figures().size();
        EXPECT_TRUE(canvas.view()->validateMenuItem(&item));
        canvas.view()->takeGrabWebArchiveFrom(&item);
        // The call returns while the capture is still running; the rest happens in the event loop
        // during the wait below.
        EXPECT_TRUE(canvas.view()->isGrabbingWebArchive());
        EXPECT_TRUE(waitUntil([this] { return !canvas.view()->isGrabbingWebArchive(); }));
        const auto& figures = canvas.space.layer->figures();
        // The new figure is the last of the layer. Null means that the count did not grow by
        // exactly one or that the last figure shows no asset, and the failing-page test relies on
        // it.
        return figures.size() == before + 1 ? std::dynamic_pointer_cast<TXAssetFigure>(figures.back()) : nullptr;
    }

    bool validatesGrab()
    {
        platform::MenuItem item(QStringLiteral("Grab"), QStringLiteral("grabWebArchive:"), QString());
        return canvas.view()->validateMenuItem(&item);
    }

    // The window outlives its canvas.
    IdeaSpaceViewFakeHost host;
    CanvasFixture canvas{QStringLiteral("Capture")};
    PageServer server;
};

} // namespace

TEST_F(WebArchiveCaptureTest, EachFormatBecomesAFileOfTheProjectShownByANewSelectedFigure)
{
    struct Case {
        int format;
        const char* fileName;
        QString type;
        std::function<void(const QByteArray&)> check;
    };
    const Case cases[] = {
        {0, "Travel- Notes-2024.pdf", kTXAssetTypeFigureDocument,
         [](const QByteArray& pdf) {
             EXPECT_TRUE(pdf.startsWith("%PDF"));
             EXPECT_GT(pageCount(pdf), 1) << "the tall page over several sheets";
         }},
        {1, "Travel- Notes-2024.pdf", kTXAssetTypeFigureDocument,
         [](const QByteArray& pdf) {
             EXPECT_TRUE(pdf.startsWith("%PDF"));
             EXPECT_EQ(pageCount(pdf), 1) << "the whole page on one";
         }},
        {2, "Travel- Notes-2024.mhtml", kTXAssetTypeFigureWebArchive,
         [](const QByteArray& archive) {
             EXPECT_TRUE(archive.contains("Content-Type: multipart/related"));
             EXPECT_TRUE(archive.contains("Trip"));
         }},
    };
    const auto link = webLinkFigure(server.url(QStringLiteral("/tall")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName + std::to_string(c.format));
        // A finished capture leaves its own figure selected, so the link has to be selected again
        // for each format.
        canvas.select({link});
        const auto added = capture(c.format);
        ASSERT_TRUE(added);
        // The format chosen from the menu is remembered under this key.
        EXPECT_EQ(defaults().integerForKey(canvas::kGrabWebArchiveFormatKey), c.format);
        EXPECT_EQ(canvas.view()->selectedFigures(), TXFigureList{added});
        const auto asset = added->asset();
        ASSERT_TRUE(asset);
        EXPECT_EQ(asset->fileName(), QString::fromLatin1(c.fileName));
        EXPECT_EQ(asset->type(), c.type);
        EXPECT_FALSE(asset->isFileAnAlias()) << "copied into the project";
        // The file is read before the undo below takes the asset out of the library.
        c.check(fileBytes(asset->fileURL()));
        EXPECT_EQ(asset->previewImage().size(), c.format == 2 ? QSize(512, 512) : QSize(0, 0))
            << "only the web archive gets the page's picture";
        EXPECT_TRUE(alerts().alerts().isEmpty());

        EXPECT_EQ(canvas.space.undo()->undoActionName(), QStringLiteral("Add Figures"));
        // Undoing also prepares the next round, which starts with the link as the layer's only
        // figure.
        canvas.space.undo()->undo();
        EXPECT_FALSE(canvas.space.library()->assetWithUUID(asset->uuid())) << "one step takes both back";
        EXPECT_EQ(canvas.space.layer->figures().size(), 1u);
    }
    EXPECT_EQ(server.userAgents.value(0), QStringLiteral("TavloTest/1.0"));
}

TEST_F(WebArchiveCaptureTest, PagedPDFsKeepTheMarginSettingAndThirtySixPointsWithoutOne)
{
    struct Case {
        double setting;
        double margin;
    };
    // A setting of 0 stands for no margin chosen and gives 36 points; any other value in the table
    // is used as it is.
    const Case cases[] = {{0, 36}, {18, 18}};
    const auto link = webLinkFigure(server.url(QStringLiteral("/block")));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        defaults().setDoubleForKey(c.setting, canvas::kGrabWebArchivePDFMarginKey);
        canvas.select({link});
        const auto added = capture(0);
        ASSERT_TRUE(added && added->asset());
        const auto document = Poppler::Document::loadFromData(fileBytes(added->asset()->fileURL()));
        ASSERT_TRUE(document);
        const auto page = document->page(0);
        ASSERT_TRUE(page);
        // At 72 dots per inch one pixel is one point, so a column number can be compared with the
        // margin directly.
        const QImage image = page->renderToImage(72, 72);
        // Picks a row that surely crosses the block. On a page 842 points high with a margin of 36
        // it is 42 + 36 = 78; the block, 300 CSS pixels or 225 points at full scale, reaches from
        // 36 to 261.
        const int row = image.height() / 20 + int(c.margin);
        int left = -1;
        // The first pixel darker than middle grey is the block's left edge. Without one, left
        // stays -1, which is too far from both margins to pass.
        for (int x = 0; x < image.width() && left < 0; ++x)
            if (qGray(image.pixel(x, row)) < 128)
                left = x;
        EXPECT_NEAR(left, c.margin, 2.0);
    }
}

TEST_F(WebArchiveCaptureTest, CancelEndsALoadingCaptureAtOnceAndAddsNothing)
{
    canvas.select({webLinkFigure(server.url(QStringLiteral("/slow")))});
    // Taken after the link was made, so that the link's own asset is part of the expected list.
    const QStringList assetsBefore = canvas.space.assetUUIDs();
    canvas.view()->grabWebArchive(nullptr);
    controls::ProgressController* progress = canvas.view()->webArchiveProgressController();
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->title(), QStringLiteral("Creating Web Archive"));
    EXPECT_EQ(progress->message(), QStringLiteral("Downloading page..."));
    EXPECT_EQ(progress->stepsToComplete(), 10u);
    // Cancelling only after the server has seen the request makes sure that a load is really under
    // way.
    ASSERT_TRUE(waitUntil([this] { return server.paths.contains(QStringLiteral("/slow")); }));

    canvas.view()->grabWebArchive(nullptr);
    EXPECT_EQ(canvas.view()->webArchiveProgressController(), progress) << "a second capture is refused";
    EXPECT_FALSE(validatesGrab());

    // The window may be deleted when the capture ends; the guarded pointer then becomes null,
    // which the check below accepts just like a hidden window.
    QPointer<controls::ProgressWindow> window = progress->window();
    ASSERT_TRUE(window->isVisible());
    QTest::mouseClick(progress->cancelButton(), Qt::LeftButton);
    // The wait is cut to two seconds because the page will not finish by itself: the end has to
    // come from the cancel button.
    EXPECT_TRUE(waitUntil([this] { return !canvas.view()->isGrabbingWebArchive(); }, 2000))
        << "the page never reports again, yet the capture ends";
    EXPECT_TRUE(!window || !window->isVisible());
    // Leaves time for a late signal from the page to add something before the counts are compared.
    QTest::qWait(200);
    EXPECT_EQ(canvas.space.assetUUIDs(), assetsBefore);
    EXPECT_EQ(canvas.space.layer->figures().size(), 1u);
    EXPECT_TRUE(validatesGrab()) << "a new capture may start";
}

TEST_F(WebArchiveCaptureTest, CancelWhileThePageIsBeingWrittenAddsNothingEither)
{
    for (const int format : {0, 1, 2}) {
        SCOPED_TRACE(format);
        canvas.select({webLinkFigure(server.url(QStringLiteral("/tall")))});
        const QStringList assetsBefore = canvas.space.assetUUIDs();
        // Without a menu item as sender the format comes from this setting, so the loop stores it
        // in place of choosing a tag.
        defaults().setIntegerForKey(format, canvas::kGrabWebArchiveFormatKey);
        canvas.view()->grabWebArchive(nullptr);
        controls::ProgressController* progress = canvas.view()->webArchiveProgressController();
        ASSERT_TRUE(progress);
        // The progress controller carries the page as a plain QObject in its state data, so the
        // test can listen to the very page being captured.
        auto* page = qobject_cast<hvcore::WebPageCapture*>(progress->stateData().value<QObject*>());
        ASSERT_TRUE(page);
        // Pressed once the page has loaded and its writing has begun.
        QObject::connect(page, &hvcore::WebPageCapture::estimatedProgressChanged, page, [page, progress] {
            // The click is queued, so it runs from the event loop after this signal has been
            // handled and not in the middle of the page's own work.
            if (page->estimatedProgress() == 1.0)
                QMetaObject::invokeMethod(progress->cancelButton(), "click", Qt::QueuedConnection);
        });
        ASSERT_TRUE(waitUntil([this] { return !canvas.view()->isGrabbingWebArchive(); }));
        // A file or figure written after the cancel would turn up in this half second.
        QTest::qWait(500);
        EXPECT_EQ(canvas.space.assetUUIDs(), assetsBefore);
        EXPECT_TRUE(alerts().alerts().isEmpty());
    }
}

TEST_F(WebArchiveCaptureTest, OnlyTheFirstWebLinkOfTheSelectionIsCapturedAndPDFAddressesNotAtAll)
{
    // The address alone rules the figure out, as the server has no such page and would answer 404.
    const auto pdf = webLinkFigure(server.url(QStringLiteral("/paper.pdf")));
    canvas.select({pdf});
    EXPECT_FALSE(validatesGrab());
    canvas.view()->grabWebArchive(nullptr);
    EXPECT_FALSE(canvas.view()->isGrabbingWebArchive()) << "no window, no progress, no file";

    const auto first = webLinkFigure(server.url(QStringLiteral("/two")), 300);
    const auto second = webLinkFigure(server.url(QStringLiteral("/tall")), 600);
    // The plain shape comes first in the selection to show that figures without a web link are
    // passed over when the first link is looked for.
    canvas.select({canvas.addShape(QRectF(0, 400, 20, 20)), first, second});
    EXPECT_TRUE(validatesGrab());
    ASSERT_TRUE(capture(1));
    EXPECT_TRUE(server.paths.contains(QStringLiteral("/two")));
    EXPECT_FALSE(server.paths.contains(QStringLiteral("/tall")));

    host.readOnly = true;
    // The capture above selected its new figure, so the link is selected again; only the read-only
    // host can then be the reason for the refusal.
    canvas.select({first});
    EXPECT_FALSE(validatesGrab());
}

TEST_F(WebArchiveCaptureTest, APageThatDoesNotLoadIsToldAsTheFormatsError)
{
    // On the heap so that it can be closed early: its port then has no listener and the connection
    // is refused.
    PageServer* gone = new PageServer;
    // The address must be taken before the server goes, since url() asks the listening socket for
    // its port.
    const QUrl unreachable = gone->url(QStringLiteral("/tall"));
    delete gone;
    canvas.select({webLinkFigure(unreachable)});
    const QStringList assetsBefore = canvas.space.assetUUIDs();
    // Queued beforehand because the alert comes up while capture() is still waiting; TearDown
    // checks that the answer was used.
    alerts().queueAlertAnswer(platform::AlertFirstButtonReturn);
    EXPECT_FALSE(capture(2));
    ASSERT_EQ(alerts().alerts().size(), 1);
    EXPECT_EQ(alerts().alerts().front().request.messageText, QStringLiteral("Error"));
    EXPECT_EQ(alerts().alerts().front().request.informativeText,
              QStringLiteral("Tavlo was unable to create the requested web archive."));
    EXPECT_EQ(canvas.space.assetUUIDs(), assetsBefore);
}
