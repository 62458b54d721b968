/*
 * Puts live viewers, PDF views and web pages, over figures on a canvas and checks when they open,
 * where they stand, what they post and when they go. The fixture makes figures backed by assets,
 * the view starts and stops viewing them, and a log observing the default notification centre
 * records the names and objects in order. Web pages come from a small server in the same process,
 * so waiting has to keep the event loop running. Viewing is stopped before the shared PDF
 * documents are closed, which the fixture does after every test.
 */
#include "transfer/CopyCommandsTestFixture.h"

#include "DesktopHandOffs.h"

#include "support/PDFTestFiles.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/viewing/LiveViewers.h"

#include "controls/ClipView.h"
#include "controls/HVZoomScrollView.h"
#include "hvcore/WebParts.h"
#include "platform/NotificationCenter.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetTypes.h"
#include "tavlocore/render/TXPDFDocuments.h"
#include "tavlocore/view/TXBaseDrawingView.h"
#include "viewers/PDFDocumentView.h"

#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace tavlocore;
using canvas::LivePDFViewer;
using canvas::LiveWebViewer;

namespace {

// An upper bound for slow machines. The waits that poll a condition end as soon as it holds, so a
// passing test rarely comes near it.
constexpr int kWebTimeoutMilliseconds = 60000;

// A web server on 127.0.0.1 answering each path with its page.
class LocalPages {
public:
    LocalPages()
    {
        // Port 0 lets the system pick a free port, so tests running side by side do not collide.
        // url() has to read the port back from the server.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { serve(); });
    }

    // May be called while the server runs, since pages are looked up when a request arrives.
    // Putting a path again replaces its page.
    void put(const QString& path, const QByteArray& html) { m_pages.insert(path, html); }
    // The path is appended directly after the port, so it needs its leading slash, and it must
    // match the key given to put() exactly.
    QUrl url(const QString& path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    QStringList requested() const { return m_requested; }

private:
    void serve()
    {
        // One signal can stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            // A request may arrive in pieces. The buffer is shared with the lambda and so lives as
            // long as the connection to this socket's signal does.
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                // The blank line that ends the headers has not come yet; the next readyRead
                // carries on with the same buffer.
                if (end < 0)
                    return;
                // For "GET /first HTTP/1.1" the parts between spaces are "GET", "/first" and so
                // on, and the second one is the path. value() gives an empty path rather than
                // failing when there is no second part.
                const QString path = QString::fromLatin1(buffer->left(end).split(' ').value(1));
                // Emptied before answering, so that later data on this socket cannot match the
                // same request a second time.
                buffer->clear();
                m_requested << path;
                // A browser may ask for things no test provided, such as an icon. Those get a
                // short 404 answer instead of leaving the page waiting.
                const bool known = m_pages.contains(path);
                const QByteArray body = known ? m_pages.value(path) : QByteArrayLiteral("missing");
                socket->write((known ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n")
                              + QByteArrayLiteral("Content-Type: text/html\r\nConnection: close\r\nContent-Length: ")
                              + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                // Closes after the written bytes have gone out, which matches the "Connection:
                // close" header. The socket then deletes itself once disconnected.
                socket->disconnectFromHost();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    QTcpServer m_server;
    QHash<QString, QByteArray> m_pages;
    QStringList m_requested;
};

// A PDF whose trailer asks for a password the test never gives.
QByteArray lockedPDF()
{
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    // Notes where the object begins before writing it. The number is taken after that, so the
    // first object is 1 and its offset sits at index 0.
    const auto object = [&](const QByteArray& body) {
        offsets << pdf.size();
        pdf += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    // The order of these four calls fixes the object numbers that the bodies and the trailer refer
    // to: 1 the catalog, 2 the page tree, 3 the page and 4 the encryption dictionary.
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 300] >>");
    // Both entries have to be 32 bytes long for this revision of the standard handler; written in
    // hex they take 64 digits each.
    const QByteArray key(32, 'x');
    object("<< /Filter /Standard /V 1 /R 2 /P -4 /O <" + key.toHex() + "> /U <" + key.toHex() + "> >>");
    const qsizetype xref = pdf.size();
    // The table has one entry more than there are objects, because entry 0 heads the list of free
    // ones. Four objects give "0 5", and the trailer's size is 5 as well.
    pdf += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    // A PDF reader finds entries by position, so each must be exactly 20 bytes: ten digits padded
    // with zeros, the generation, the letter, and a space with a newline as the two-character line
    // end.
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1)
        + " /Root 1 0 R /Encrypt 4 0 R /ID [<0123456789abcdef0123456789abcdef><0123456789abcdef0123456789abcdef>] >>\n"
        + "startxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// What the default centre posted of the viewing names, with their objects.
class ViewingLog {
public:
    ViewingLog()
    {
        // Observed with a null object, so posts from any sender are logged, whether they carry a
        // figure or a viewer.
        for (const QString& name :
             {kBaseDrawingViewStartViewingFigure, kBaseDrawingViewWillStopViewingFigure,
              kBaseDrawingViewStopViewingFigure, kBaseDrawingViewWebViewDidStartProvisionalLoadForFrame,
              kBaseDrawingViewWebViewDidFinishProvisionalLoadForFrame, QStringLiteral("PageUp"),
              QStringLiteral("PageDown")})
            centre().addObserver(this, name, nullptr, [this](const platform::Notification& notification) {
                names << notification.name;
                objects << notification.object;
                // Called during the post itself, which lets a test look at the view's state in the
                // middle of stopping.
                if (onPost)
                    onPost(notification);
            });
    }
    // The observers capture this log, so they must be gone before it is.
    ~ViewingLog() { centre().removeObserver(this); }

    static platform::NotificationCenter& centre() { return platform::NotificationCenter::defaultCenter(); }
    void clear()
    {
        names.clear();
        objects.clear();
    }
    // A page's loads are announced whenever the web engine gets to them. Tests that check the
    // order of starting and stopping leave them out, or the result would depend on timing.
    QStringList namesExceptLoads() const
    {
        QStringList kept;
        for (const QString& name : names)
            if (!name.contains(QLatin1String("ProvisionalLoad")))
                kept << name;
        return kept;
    }

    QStringList names;
    // Runs parallel to `names`: the same index belongs to the same post. The pointers are compared
    // as addresses and not followed, so they may outlive what they point to.
    QList<const void*> objects;
    std::function<void(const platform::Notification&)> onPost;
};

class LiveViewingTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The viewers go first, since they show documents held by the shared store. That store
        // belongs to the whole process, so it is emptied here and not left to the next test.
        view()->stopViewingAllFigures();
        TXPDFDocuments::shared().closeAll();
    }

    canvas::IdeaSpaceView* view() const { return fixture.view(); }

    std::shared_ptr<TXAssetFigure> pdfFigure(const QString& path, int shown, const QRectF& bounds)
    {
        // Linked, so the large files stay where they are.
        TXAssetPointer asset;
        fixture.space.quietly(
            [&] { asset = fixture.space.library()->addAssetFromPathFileTransferOperation(path, 1); });
        // A failed import shows up here, before the figure asks the asset for its UUID.
        EXPECT_TRUE(asset);
        auto figure = TXAssetFigure::create();
        fixture.space.quietly([&] {
            figure->setAssetUUID(asset->uuid());
            figure->setDisplayingAs(kTXDisplayingAsPreview);
            figure->setBounds(bounds);
            // Pages are counted from 1 here, while the viewer's page index counts from 0: page 3
            // opens at index 2.
            figure->setDisplayPage(shown);
        });
        return fixture.space.add(figure);
    }

    // Writes a fresh PDF whose pages have the size of the figure, then hands it to the overload
    // above. The counter gives every file its own name, so one test can hold several documents.
    std::shared_ptr<TXAssetFigure> pdfFigure(int pages, int shown, const QRectF& bounds = QRectF(100, 80, 200, 300))
    {
        const QString path = folder.filePath(QStringLiteral("Document%1.pdf").arg(++m_files));
        EXPECT_TRUE(tavlo::test::writePDFFile(path, pages, bounds.size()));
        return pdfFigure(path, shown, bounds);
    }

    // The default mode is the one that shows a live page. Tests pass another mode to get a figure
    // that has an address but must not open it.
    std::shared_ptr<TXAssetFigure> webFigure(const QUrl& url, int mode = kTXDisplayingAsLiveWebPage,
                                             const QRectF& bounds = QRectF(120, 60, 320, 240))
    {
        auto figure = TXAssetFigure::create();
        fixture.space.quietly([&] {
            const auto asset =
                fixture.space.library()->addAssetOfTypeWithTitle(kTXAssetTypeFigureWebURL, QStringLiteral("Page"));
            asset->setURL(url);
            figure->setAssetUUID(asset->uuid());
            figure->setDisplayingAs(mode);
            figure->setBounds(bounds);
        });
        return fixture.space.add(figure);
    }

    // Where the viewer should stand: the figure's frame at the zoom, in the
    // clip view's pixels.
    QRect expectedInClip(const std::shared_ptr<TXBaseFigure>& figure) const
    {
        // The exact rectangle can have fractions after a zoom. toAlignedRect() rounds outwards, so
        // the expected area covers the whole figure.
        const QRect inView = view()->convertRectToWidget(figure->bounds()).toAlignedRect();
        // The view is itself a widget inside the clip view, and its position shifts the result
        // into the clip view's coordinates. The viewer's geometry gets the same shift below, so
        // the two can be compared.
        return inView.translated(view()->pos());
    }

    QRect viewerInClip(const std::shared_ptr<TXBaseFigure>& figure) const
    {
        QWidget* viewer = view()->viewerForFigure(figure);
        // Without a viewer this is a null rectangle, which differs from the frame of any figure
        // used here, so a missing viewer fails the comparison.
        return viewer ? viewer->geometry().translated(view()->pos()) : QRect();
    }

    // Delivers the key straight to the canvas view and returns when it has been handled. No window
    // has to be active, but a viewer that holds the focus is bypassed.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(view(), &event);
    }

    // Declared first and so destroyed last: the files outlive the canvas and its viewers.
    QTemporaryDir folder;
    transfertest::CanvasFixture fixture;
    ViewingLog log;

private:
    int m_files = 0;
};

TEST_F(LiveViewingTest, APDFFigureOpensOnItsPageAndStopsWithBothNotifications)
{
    const auto pdf = pdfFigure(5, 3);
    ASSERT_TRUE(view()->startViewingFigure(pdf));

    viewers::PDFDocumentView* viewer = LivePDFViewer::pdfViewOf(view()->viewerForFigure(pdf));
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(view()->isViewingFigure(pdf));
    EXPECT_EQ(viewer->parentWidget(), view());
    EXPECT_TRUE(viewer->isVisible());
    // The figure displays page 3, which is index 2.
    EXPECT_EQ(viewer->currentPageIndex(), 2);
    EXPECT_EQ(viewer->displayMode(), 0);
    EXPECT_EQ(log.names, QStringList{kBaseDrawingViewStartViewingFigure});
    // Start and stop notifications carry the figure, not the viewer widget.
    EXPECT_EQ(log.objects.value(0), static_cast<const void*>(pdf.get()));
    EXPECT_EQ(view()->viewedFigures(), TXFigureList{pdf});

    // Starting again keeps the one viewer and tells nothing new.
    EXPECT_TRUE(view()->startViewingFigure(pdf));
    EXPECT_EQ(LivePDFViewer::pdfViewOf(view()->viewerForFigure(pdf)), viewer);
    EXPECT_EQ(log.names.size(), 1);

    // The viewer is still there while its figure is about to stop.
    bool viewerAtWillStop = false;
    // When the first of the two notifications arrives the viewer must still be found, so that
    // observers can read its state. It is gone from the lookup only after stopping.
    log.onPost = [&](const platform::Notification& notification) {
        if (notification.name == kBaseDrawingViewWillStopViewingFigure)
            viewerAtWillStop = view()->viewerForFigure(pdf) == viewer;
    };
    log.clear();
    // Turns null by itself when the widget is deleted, which makes the deletion visible without
    // touching a dead pointer.
    QPointer<QWidget> gone(viewer);
    view()->stopViewingFigure(pdf);
    EXPECT_TRUE(viewerAtWillStop);
    EXPECT_EQ(log.names, (QStringList{kBaseDrawingViewWillStopViewingFigure, kBaseDrawingViewStopViewingFigure}));
    EXPECT_EQ(log.objects, (QList<const void*>{pdf.get(), pdf.get()}));
    EXPECT_EQ(view()->viewerForFigure(pdf), nullptr);
    // The viewer leaves the lookup at once, but the widget may be deleted later from the event
    // loop, so this check keeps processing events until it happens.
    QTRY_VERIFY(gone.isNull());

    // Stopping what is not viewed tells nothing.
    log.clear();
    view()->stopViewingFigure(pdf);
    // Null has to be accepted and ignored just like a figure that is not being viewed.
    view()->stopViewingFigure(nullptr);
    EXPECT_TRUE(log.names.isEmpty());
}

TEST_F(LiveViewingTest, QuickZoomRefusesToStart)
{
    const auto pdf = pdfFigure(2, 1);
    // While the quick zoom lasts a start is refused outright and posts nothing. It is not put off
    // either: the figure has to be started again afterwards.
    view()->startQuickZoomOut();
    EXPECT_FALSE(view()->startViewingFigure(pdf));
    EXPECT_EQ(view()->viewerForFigure(pdf), nullptr);
    EXPECT_TRUE(log.names.isEmpty());
    view()->stopQuickZoom();
    EXPECT_TRUE(view()->startViewingFigure(pdf));
}

TEST_F(LiveViewingTest, TheViewerCoversItsFigureThroughZoomsScrollsAndMoves)
{
    const auto pdf = pdfFigure(2, 1, QRectF(300, 200, 200, 300));
    ASSERT_TRUE(view()->startViewingFigure(pdf));
    EXPECT_EQ(viewerInClip(pdf), expectedInClip(pdf));

    controls::HVZoomScrollView* scroll = fixture.shown.scrollView;
    // The figure is 200 by 300, so at 2.0 its viewer must be 400 by 600 pixels. These literal
    // sizes matter because the expected frame is computed with the view's own conversion, and an
    // error there would show on both sides.
    scroll->setMagnificationCenteredAtPoint(2.0, QPointF(400, 350));
    ASSERT_DOUBLE_EQ(view()->scaleFactor(), 2.0);
    EXPECT_EQ(viewerInClip(pdf).size(), QSize(400, 600));
    EXPECT_EQ(viewerInClip(pdf), expectedInClip(pdf));

    // Scrolls by 37 and 23 without a zoom, so position is tested apart from size.
    view()->clipView()->setBoundsOrigin(view()->clipView()->bounds().topLeft() + QPointF(37, 23));
    EXPECT_EQ(viewerInClip(pdf), expectedInClip(pdf));

    // At 0.5 the same figure takes 100 by 150 pixels.
    scroll->setMagnificationCenteredAtPoint(0.5, QPointF(400, 350));
    EXPECT_EQ(viewerInClip(pdf).size(), QSize(100, 150));
    EXPECT_EQ(viewerInClip(pdf), expectedInClip(pdf));

    // The zoom is still 0.5, so the new 160 by 240 bounds give 80 by 120. No zoom or scroll
    // follows, so the change of the figure alone must move the viewer.
    fixture.space.quietly([&] { pdf->setBounds(QRectF(120, 90, 160, 240)); });
    EXPECT_EQ(viewerInClip(pdf), expectedInClip(pdf));
    EXPECT_EQ(viewerInClip(pdf).size(), QSize(80, 120));
}

TEST_F(LiveViewingTest, AHiddenLayerHidesItsFiguresViewer)
{
    const auto pdf = pdfFigure(2, 1);
    ASSERT_TRUE(view()->startViewingFigure(pdf));
    QWidget* viewer = view()->viewerForFigure(pdf);
    ASSERT_TRUE(viewer && pdf->layer());
    // isHidden() reads the widget's own state, so the check does not depend on whether the window
    // around it is on screen.
    EXPECT_FALSE(viewer->isHidden());
    fixture.space.quietly([&] { pdf->layer()->setHidden(true); });
    EXPECT_TRUE(viewer->isHidden());
    fixture.space.quietly([&] { pdf->layer()->setHidden(false); });
    EXPECT_FALSE(viewer->isHidden());
    // Hiding the layer hides the viewer without ending the viewing, which is why showing the layer
    // again brings back the same widget.
    EXPECT_TRUE(view()->isViewingFigure(pdf));
}

TEST_F(LiveViewingTest, ViewingStopsWhenTheFigureLeavesOrTheDrawingChanges)
{
    const auto removed = pdfFigure(2, 1);
    ASSERT_TRUE(view()->startViewingFigure(removed));
    log.clear();
    // Nobody calls stopViewingFigure here. Leaving the layer has to end viewing by itself, with
    // the same two notifications in the same order.
    fixture.space.quietly([&] { fixture.space.layer->removeFigure(removed); });
    EXPECT_EQ(log.names, (QStringList{kBaseDrawingViewWillStopViewingFigure, kBaseDrawingViewStopViewingFigure}));
    EXPECT_EQ(view()->viewerForFigure(removed), nullptr);

    // Shown as an icon it shows no PDF page any more.
    const auto iconified = pdfFigure(2, 1);
    ASSERT_TRUE(view()->startViewingFigure(iconified));
    log.clear();
    fixture.space.quietly([&] { iconified->setDisplayingAs(kTXDisplayingAsIcon); });
    EXPECT_EQ(log.names, (QStringList{kBaseDrawingViewWillStopViewingFigure, kBaseDrawingViewStopViewingFigure}));
    EXPECT_FALSE(view()->isViewingFigure(iconified));

    const auto kept = pdfFigure(2, 1);
    ASSERT_TRUE(view()->startViewingFigure(kept));
    log.clear();
    // Comes last because the view is left without a drawing, and the earlier cases need one.
    view()->setDrawing(nullptr);
    EXPECT_EQ(log.names, (QStringList{kBaseDrawingViewWillStopViewingFigure, kBaseDrawingViewStopViewingFigure}));
    EXPECT_TRUE(view()->viewedFigures().empty());
}

TEST_F(LiveViewingTest, PDFsTheSharedDocumentsCannotOpenAreRefused)
{
    const QString oversized = folder.filePath(QStringLiteral("Oversized.pdf"));
    ASSERT_TRUE(tavlo::test::writePDFFile(oversized, 1));
    {
        // Sparse: the file system holds no more than the PDF.
        QFile file(oversized);
        // One byte over the limit is enough to be refused. The file still begins with a valid PDF,
        // so its size is the one thing wrong with it.
        ASSERT_TRUE(file.resize(TXPDFDocuments::kMaximumFileBytes + 1));
    }
    const QString locked = folder.filePath(QStringLiteral("Locked.pdf"));
    const QString damaged = folder.filePath(QStringLiteral("Damaged.pdf"));
    // Both files are written byte for byte, since the PDF helper makes only readable ones.
    for (const auto& [path, bytes] : {std::pair{locked, lockedPDF()},
                                      std::pair{damaged, QByteArray("%PDF-1.4\nthis is no PDF at all\n")}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // This has to be a proper file at first, because the asset and the figure are made from it. It
    // is deleted just before viewing starts.
    const QString missing = folder.filePath(QStringLiteral("Missing.pdf"));
    ASSERT_TRUE(tavlo::test::writePDFFile(missing, 1));

    const struct {
        const char* what;
        QString path;
    } cases[] = {{"larger than 512 MiB", oversized},
                 {"locked with a password", locked},
                 {"unparsable", damaged},
                 {"gone", missing}};
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.what);
        const auto figure = pdfFigure(refused.path, 1, QRectF(10, 10, 100, 150));
        // The figure itself does count as a PDF preview, so the refusal below comes from opening
        // the document and not from the kind of figure.
        ASSERT_TRUE(figure->isPDFDocumentDrawingPreview());
        if (refused.path == missing)
            QFile::remove(missing);
        EXPECT_FALSE(view()->startViewingFigure(figure));
        EXPECT_EQ(view()->viewerForFigure(figure), nullptr);
        // The viewer's own factory refuses too, independently of the canvas.
        EXPECT_EQ(LivePDFViewer::create(refused.path, 1), nullptr);
    }
    EXPECT_TRUE(log.names.isEmpty());
    // A refused start must not leave a half-made viewer behind as a child of the view.
    EXPECT_TRUE(view()->findChildren<viewers::PDFDocumentView*>().isEmpty());
}

TEST_F(LiveViewingTest, FiguresThatShowNothingLiveAreRefused)
{
    const auto icon = pdfFigure(2, 1);
    fixture.space.quietly([&] { icon->setDisplayingAs(kTXDisplayingAsIcon); });
    // The address would be loadable, so it is the preview mode that refuses it. Nothing is
    // requested from it.
    const auto preview = webFigure(QUrl(QStringLiteral("http://127.0.0.1:9/")), kTXDisplayingAsPreview);
    const auto shape = fixture.addShape(QRectF(10, 10, 50, 50));
    for (const std::shared_ptr<TXBaseFigure>& figure : TXFigureList{icon, preview, shape})
        EXPECT_FALSE(view()->startViewingFigure(figure));
    EXPECT_TRUE(log.names.isEmpty());
}

TEST_F(LiveViewingTest, AltPageUpAndDownOnASelectedPDFFigurePostThePaging)
{
    const auto pdf = pdfFigure(4, 2);
    const auto shape = fixture.addShape(QRectF(400, 400, 50, 50));
    fixture.select({pdf});
    // The figure is selected but not viewed: paging is posted for the selection and needs no live
    // viewer.
    press(Qt::Key_PageDown, Qt::AltModifier);
    press(Qt::Key_PageUp, Qt::AltModifier);
    EXPECT_EQ(log.names, (QStringList{QStringLiteral("PageDown"), QStringLiteral("PageUp")}));
    EXPECT_EQ(log.objects, (QList<const void*>{pdf.get(), pdf.get()}));

    // Without Alt, or with another figure, or two, the keys page nothing.
    log.clear();
    press(Qt::Key_PageDown);
    fixture.select({shape});
    press(Qt::Key_PageDown, Qt::AltModifier);
    // With two figures selected nothing is posted, even though one of them is the PDF figure.
    fixture.select({pdf, shape});
    press(Qt::Key_PageUp, Qt::AltModifier);
    EXPECT_TRUE(log.names.isEmpty());
}

TEST_F(LiveViewingTest, EscapePostsWillStopAndStop)
{
    const auto pdf = pdfFigure(2, 1);
    fixture.select({pdf});
    ASSERT_TRUE(view()->startViewingFigure(pdf));
    log.clear();
    press(Qt::Key_Escape);
    EXPECT_EQ(log.names, (QStringList{kBaseDrawingViewWillStopViewingFigure, kBaseDrawingViewStopViewingFigure}));
    EXPECT_FALSE(view()->isViewingFigure(pdf));
    // Escape ends the viewing and nothing more; the figure stays selected.
    EXPECT_TRUE(view()->isFigureSelected(pdf));
}

// A loaded page takes the keys itself; Escape still ends viewing.
TEST_F(LiveViewingTest, EscapeInsideALivePageStopsViewingToo)
{
    LocalPages pages;
    // The focused input field makes the page want the keyboard, so Escape has to get past a page
    // that is really taking keys.
    pages.put(QStringLiteral("/first"), "<html><body><input autofocus></body></html>");
    const auto web = webFigure(pages.url(QStringLiteral("/first")));
    fixture.select({web});
    ASSERT_TRUE(view()->startViewingFigure(web));
    QWidget* viewer = view()->viewerForFigure(web);
    ASSERT_TRUE(viewer);
    QTRY_VERIFY_WITH_TIMEOUT(log.names.contains(kBaseDrawingViewWebViewDidFinishProvisionalLoadForFrame),
                             kWebTimeoutMilliseconds);
    // Keyboard focus exists only in an active window, so the window is shown and activated before
    // the focus is set.
    QWidget* window = view()->window();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // A web view passes its focus on to an inner widget. Where such a proxy exists it is the one
    // that receives keys.
    QWidget* keys = viewer->focusProxy() ? viewer->focusProxy() : viewer;
    keys->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(viewer->isAncestorOf(QApplication::focusWidget()) || viewer->hasFocus(),
                             kWebTimeoutMilliseconds);
    log.clear();
    // Sent to the widget that holds the focus, unlike press(), which would go to the canvas
    // directly and miss the path tested here.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // The key may travel through the page before the canvas learns of it, so the end of viewing is
    // waited for.
    QTRY_VERIFY_WITH_TIMEOUT(!view()->isViewingFigure(web), kWebTimeoutMilliseconds);
    EXPECT_EQ(log.namesExceptLoads(),
              (QStringList{kBaseDrawingViewWillStopViewingFigure, kBaseDrawingViewStopViewingFigure}));
}

TEST_F(LiveViewingTest, AServedPageLoadsLiveAndGoesBack)
{
    LocalPages pages;
    pages.put(QStringLiteral("/first"), "<html><body><h1>First</h1></body></html>");
    pages.put(QStringLiteral("/second"), "<html><body><h1>Second</h1></body></html>");
    const auto web = webFigure(pages.url(QStringLiteral("/first")));
    fixture.select({web});

    ASSERT_TRUE(view()->startViewingFigure(web));
    QWidget* viewer = view()->viewerForFigure(web);
    ASSERT_NE(viewer, nullptr);
    // Compared by class name, which spares this file the web engine's header.
    EXPECT_TRUE(viewer->inherits("QWebEngineView"));
    EXPECT_EQ(viewerInClip(web), expectedInClip(web));
    EXPECT_EQ(log.namesExceptLoads().value(0), kBaseDrawingViewStartViewingFigure);
    hvcore::LiveWebView* controller = LiveWebViewer::controllerOf(viewer);
    ASSERT_NE(controller, nullptr);
    // A widget that is no live web viewer gives a null controller.
    EXPECT_EQ(LiveWebViewer::controllerOf(fixture.shown.scrollView), nullptr);

    // Load notifications carry the viewer widget, where start and stop carry the figure. Counting
    // by name and object together leaves out loads of any other viewer.
    const auto loadsOf = [&](const QString& name) {
        int count = 0;
        for (qsizetype i = 0; i < log.names.size(); ++i)
            count += log.names.at(i) == name && log.objects.at(i) == static_cast<const void*>(viewer);
        return count;
    };
    QTRY_VERIFY_WITH_TIMEOUT(loadsOf(kBaseDrawingViewWebViewDidFinishProvisionalLoadForFrame) >= 1,
                             kWebTimeoutMilliseconds);
    EXPECT_GE(loadsOf(kBaseDrawingViewWebViewDidStartProvisionalLoadForFrame), 1);
    EXPECT_EQ(controller->url(), pages.url(QStringLiteral("/first")));
    // The first page is the start of the history, so there is nothing to go back to until a second
    // one has loaded.
    EXPECT_FALSE(controller->canGoBack());

    // Created before the load begins, so that a quick answer cannot slip by. wait() sees just the
    // signals that arrive while it runs, which is why the recorded list is consulted as well.
    QSignalSpy finished(controller, &hvcore::LiveWebView::loadFinished);
    ASSERT_TRUE(controller->load(pages.url(QStringLiteral("/second"))));
    ASSERT_TRUE(finished.wait(kWebTimeoutMilliseconds) || !finished.isEmpty());
    // The address and the history can lag behind the finished signal, so both are polled before
    // going back.
    QTRY_COMPARE_WITH_TIMEOUT(controller->url(), pages.url(QStringLiteral("/second")), kWebTimeoutMilliseconds);
    QTRY_VERIFY_WITH_TIMEOUT(controller->canGoBack(), kWebTimeoutMilliseconds);
    controller->goBack();
    QTRY_COMPARE_WITH_TIMEOUT(controller->url(), pages.url(QStringLiteral("/first")), kWebTimeoutMilliseconds);
    EXPECT_TRUE(pages.requested().contains(QStringLiteral("/second")));

    // The page follows a zoom like any viewer.
    fixture.shown.scrollView->setMagnificationCenteredAtPoint(1.5, QPointF(200, 200));
    EXPECT_EQ(viewerInClip(web), expectedInClip(web));

    log.clear();
    press(Qt::Key_Escape);
    EXPECT_EQ(log.namesExceptLoads(),
              (QStringList{kBaseDrawingViewWillStopViewingFigure, kBaseDrawingViewStopViewingFigure}));
    EXPECT_EQ(view()->viewerForFigure(web), nullptr);
}

TEST_F(LiveViewingTest, OnlyHttpAndHttpsAddressesLoad)
{
    // Local files, the program's own schemes, ftp, script and inline data are all refused, and so
    // is an http address without a host.
    for (const char* address : {"file:///etc/hosts", "tavlo://idea-space/1", "tavlo-doc://page/", "ftp://127.0.0.1/",
                                "javascript:alert(1)", "data:text/html,<p>x</p>", "http://"}) {
        SCOPED_TRACE(address);
        const QUrl url(QString::fromLatin1(address));
        EXPECT_FALSE(hvcore::LiveWebView::isLoadableURL(url));
        // The canvas must refuse the figure as well, so the rule does not depend on the caller
        // asking isLoadableURL() first.
        EXPECT_FALSE(view()->startViewingFigure(webFigure(url)));
    }
    EXPECT_TRUE(log.names.isEmpty());

    // A served page that sends itself elsewhere stays where it is, and
    // hands nothing on to other programs.
    DesktopHandOffs desktop({QStringLiteral("tavlo"), QStringLiteral("mailto"), QStringLiteral("file")});
    LocalPages pages;
    // Once loaded, the page clicks a link to a local file, then tries the program's scheme after
    // 50 ms and a mail address after 150 ms. The title change at 300 ms comes after the last
    // attempt.
    pages.put(QStringLiteral("/away"),
              "<html><body><a id='local' href='file:///etc/hosts'>local</a><script>"
              "window.addEventListener('load', function() {"
              "  document.getElementById('local').click();"
              "  setTimeout(function() { location.href = 'tavlo://idea-space/1'; }, 50);"
              "  setTimeout(function() { location.href = 'mailto:someone@example.org'; }, 150);"
              "  setTimeout(function() { document.title = 'tried'; }, 300);"
              "});</script></body></html>");
    const auto web = webFigure(pages.url(QStringLiteral("/away")));
    ASSERT_TRUE(view()->startViewingFigure(web));
    hvcore::LiveWebView* controller = LiveWebViewer::controllerOf(view()->viewerForFigure(web));
    ASSERT_NE(controller, nullptr);
    // The controller applies the rule to direct calls too, so a viewer that is already open cannot
    // be steered to such an address.
    EXPECT_FALSE(controller->load(QUrl(QStringLiteral("file:///etc/hosts"))));
    EXPECT_FALSE(controller->load(QUrl(QStringLiteral("tavlo://idea-space/1"))));
    QTRY_VERIFY_WITH_TIMEOUT(!log.names.filter(QStringLiteral("DidFinish")).isEmpty(), kWebTimeoutMilliseconds);
    // A refused navigation gives this test no signal to wait for, so a fixed time is used. 800 ms
    // leaves room for the page's timers, the last of which runs 300 ms after loading.
    QTest::qWait(800);
    EXPECT_EQ(controller->url(), pages.url(QStringLiteral("/away")));

    // A click of the user's own on a link to the program's addresses.
    pages.put(QStringLiteral("/link"), "<html><body style='margin:0'><a href='tavlo://idea-space/1' "
                                       "style='display:block;width:100%;height:400px'>open</a></body></html>");
    QSignalSpy finished(controller, &hvcore::LiveWebView::loadFinished);
    ASSERT_TRUE(controller->load(pages.url(QStringLiteral("/link"))));
    ASSERT_TRUE(finished.wait(kWebTimeoutMilliseconds) || !finished.isEmpty());
    QWidget* viewer = view()->viewerForFigure(web);
    // Mouse events, like keys, have to go to the inner widget when the viewer has a focus proxy.
    QWidget* input = viewer->focusProxy() ? viewer->focusProxy() : viewer;
    // Gives the page time to be laid out after loading; a click that came too early could miss the
    // link and the test would prove nothing.
    QTest::qWait(300);
    // The link is a block of full width and 400 pixels height on a page without margin, and the
    // figure is 320 by 240, so this point lies on it.
    QTest::mouseClick(input, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    QTest::qWait(800);
    EXPECT_EQ(controller->url(), pages.url(QStringLiteral("/link")));
    // Covers both the page's own attempts and the click: none of the addresses was handed to the
    // desktop. On failure the first one is printed.
    EXPECT_TRUE(desktop.opened.isEmpty()) << desktop.opened.value(0).toString().toStdString();
}

} // namespace
