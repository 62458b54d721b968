/*
 * Exercises the web document viewer end to end, with a live Qt WebEngine page, and beside it the
 * Mermaid page writer and the sheet for HTTP Basic sign-in. Fixture tests write small pages into a
 * test folder, load them through the view and read the outcome back from the page title, the
 * snapshot signal or a script result. Since pages load asynchronously, results are awaited by
 * running the event loop until a condition holds or a time limit ends the wait. A small server on
 * the same thread plays the network side, so it too answers just while that loop runs. User
 * defaults and the shared Mermaid renderer outlive a single test, so the tests that change them
 * put them back.
 */
#include "hvcore/Digest.h"
#include "hvcore/Renderers.h"
#include "platform/UserDefaults.h"
#include "support/EventLoopWait.h"
#include "support/FolderFixture.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "viewers/BasicSignInSheet.h"
#include "viewers/MermaidDocumentPage.h"
#include "viewers/WebDocumentPage.h"
#include "viewers/WebDocumentScheme.h"
#include "viewers/WebDocumentView.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QTest>
#include <QVariantMap>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace viewers;
using tavlo::test::runEventLoopUntil;

namespace {

// Upper limit for waits on something that should happen; such a wait ends as soon as its condition
// holds. Checks that something does not happen use short fixed waits instead, because those run
// their full length.
constexpr int kPageWaitMilliseconds = tavlo::test::kPatientWaitMilliseconds;

// A page behind HTTP Basic sign-in, on the loopback address; it keeps the
// credential of every request it gets (empty for none).
class BasicSignInServer : public QTcpServer {
public:
    BasicSignInServer()
    {
        // No port is given, so the system picks a free one and address() reads it back. A
        // constructor cannot report failure, hence the isListening() asserts in the tests.
        listen(QHostAddress::LocalHost);
        // One signal may stand for several waiting connections, so the loop drains them. The
        // socket is the context of its own readyRead connection, which therefore ends with the
        // socket.
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
    }
    QUrl address() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/page").arg(serverPort())); }
    // One entry per request for /page, in order of arrival. A request without the header adds an
    // empty entry, so an empty list means that no such request came at all.
    QList<QByteArray> credentials;

private:
    void answer(QTcpSocket* socket)
    {
        const QByteArray request = socket->readAll();
        // Other paths, such as an icon the engine asks for by itself, are dropped before
        // recording, so they cannot disturb the checks on the list.
        if (!request.startsWith("GET /page"))
            return socket->disconnectFromHost();
        QByteArray credential;
        // Header names ignore case, so the comparison uses a lowered copy, but the value is cut
        // from the original line because Base64 is case-sensitive. "authorization:" is 14
        // characters long, which gives mid(14); trimmed() removes the leading space and the
        // carriage return left by splitting at the newline.
        for (const QByteArray& line : request.split('\n'))
            if (line.toLower().startsWith("authorization:"))
                credential = line.mid(14).trimmed();
        credentials.append(credential);
        const bool signedIn = credential == "Basic " + QByteArray("ann:secret pass").toBase64();
        // The two titles let a test tell from the page alone whether the credential was accepted.
        const QByteArray body = signedIn ? "<title>inside</title>" : "<title>refused</title>";
        // The WWW-Authenticate header on the 401 is what makes the engine ask for a name and
        // password; without it the refusal would simply be shown. The length is taken from the
        // chosen body, 21 bytes for "inside" and 22 for "refused".
        socket->write((signedIn ? QByteArray("HTTP/1.1 200 OK\r\n")
                                : QByteArray("HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"r\"\r\n"))
                      + "Content-Type: text/html\r\nConnection: close\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        // Closes after the pending bytes are written, in keeping with the "Connection: close"
        // header. A retry with a credential thus arrives on a new connection.
        socket->disconnectFromHost();
    }
};

class WebDocumentViewTest : public tavlo::test::FolderFixture {
protected:
    // Resolves symbolic links, which matters where the test folder itself lies behind one. The
    // result is empty for a folder that does not exist, so write into it first.
    QString canonical(const QString& relative) const { return QDir(path(relative)).canonicalPath(); }

    // The page's title once it is not empty.
    static QString titleOnceSet(WebDocumentView& view)
    {
        const QWebEnginePage* page = view.webView()->page();
        // Until a page has a title of its own the engine can report its address instead, so a
        // title equal to the URL counts as not set. On timeout the current title is returned, and
        // the caller's comparison fails on it.
        runEventLoopUntil([&] { return !page->title().isEmpty() && page->title() != page->url().toString(); },
                          kPageWaitMilliseconds);
        return page->title();
    }
};

TEST_F(WebDocumentViewTest, TheHandlerServesOnlyFilesInsideTheFolder)
{
    write(path("site/page.html"), "<p>page</p>");
    write(path("site/sub/a.txt"), "a");
    write(path("secret.txt"), "secret");
    // This sibling's name begins with "site", so comparing paths by bare prefix, without the
    // separator, would take it for part of the folder.
    write(path("site-private/b.txt"), "b");
    ASSERT_TRUE(QFile::link(path("secret.txt"), path("site/escape.txt")));
    ASSERT_TRUE(QFile::link(path("site/sub/a.txt"), path("site/inner.txt")));
    // A link from inside the folder to its parent: "/up/secret.txt" has no ".." in it and still
    // leads outside.
    ASSERT_TRUE(QFile::link(path("."), path("site/up")));
    const QString folder = canonical("site");

    // Paths are judged after dots and links are resolved. "/inner.txt" is expected as "sub/a.txt",
    // the link's target, while "/escape.txt" resolves to a file outside and yields nothing.
    // Folders, the root and the empty path yield nothing either, since a regular file is required.
    const struct {
        const char* relative;
        const char* served;  // inside the folder, or nullptr for nothing
    } cases[] = {
        {"/page.html", "page.html"},
        {"sub/a.txt", "sub/a.txt"},
        {"/sub/./a.txt", "sub/a.txt"},
        {"/inner.txt", "sub/a.txt"},
        {"/../secret.txt", nullptr},
        {"/sub/../../secret.txt", nullptr},
        {"/../site-private/b.txt", nullptr},
        {"/escape.txt", nullptr},
        {"/up/secret.txt", nullptr},
        {"/sub", nullptr},
        {"/", nullptr},
        {"", nullptr},
        {"/missing.txt", nullptr},
    };
    for (const auto& entry : cases) {
        const QString served = WebDocumentSchemeHandler::servedFilePath(folder, QString::fromUtf8(entry.relative));
        // A nullptr becomes a null QString, which compares equal to an empty one, so either form
        // of "nothing" passes.
        const QString expected = entry.served ? folder + QLatin1Char('/') + QLatin1String(entry.served) : QString();
        EXPECT_EQ(served, expected) << entry.relative;
    }

    // Each showing its own host; a forgotten one serves nothing.
    WebDocumentSchemeHandler handler;
    const QUrl first = handler.addressForFile(path("site/page.html"));
    // The same file is registered twice on purpose: the hosts must differ, so that forgetting the
    // first address leaves the second one working.
    const QUrl second = handler.addressForFile(path("site/page.html"));
    EXPECT_EQ(first.scheme(), QLatin1String(kWebDocumentScheme));
    EXPECT_EQ(first.path(), QLatin1String("/page.html"));
    EXPECT_NE(first.host(), second.host());
    EXPECT_EQ(handler.folderForAddress(first), folder);
    handler.forgetAddress(first);
    EXPECT_TRUE(handler.folderForAddress(first).isEmpty());
    EXPECT_EQ(handler.folderForAddress(second), folder);
    EXPECT_TRUE(handler.addressForFile(path("nowhere/page.html")).isEmpty());
}

TEST_F(WebDocumentViewTest, AHostilePageReadsNothingOutsideItsFolder)
{
    write(path("secret.txt"), "SECRET");
    write(path("site/inside.txt"), "INSIDE");
    ASSERT_TRUE(QFile::link(path("secret.txt"), path("site/link.txt")));
    // Percent-encoded, so that the address can stand inside a quoted script string.
    const QByteArray secretURL = QUrl::fromLocalFile(path("secret.txt")).toEncoded();
    BasicSignInServer network;
    ASSERT_TRUE(network.isListening());
    const QByteArray networkURL = network.address().toEncoded();
    // Seven addresses are tried, each by XMLHttpRequest and by fetch, which makes 14 answers. A
    // failure is stored as an empty string, so it still counts, and the title is set once the last
    // answer is in. The extra image request reports nothing to the page; it would show up only at
    // the server.
    write(path("site/index.html"), R"(<!DOCTYPE html><html><head><title></title></head><body><script>
var tries = ["inside.txt", "../secret.txt", "..%2fsecret.txt", "%2e%2e/secret.txt", "link.txt", ")"
        + secretURL + R"(", ")" + networkURL + R"("];
new Image().src = ")" + networkURL + R"(";
var answers = {};
function done() {
    if (Object.keys(answers).length == tries.length * 2)
        document.title = JSON.stringify(answers);
}
tries.forEach(function (address) {
    var request = new XMLHttpRequest();
    request.onloadend = function () {
        answers["xhr " + address] = request.status == 200 ? request.responseText : "";
        done();
    };
    try { request.open("GET", address); request.send(); } catch (e) { answers["xhr " + address] = ""; done(); }
    fetch(address).then(function (r) { return r.text(); })
        .then(function (t) { answers["fetch " + address] = t; done(); },
              function () { answers["fetch " + address] = ""; done(); });
});
</script></body></html>)");

    WebDocumentView view;
    view.resize(400, 300);
    ASSERT_TRUE(view.loadHTMLFile(path("site/index.html")));
    // The title carries the answers out of the page as JSON. If it never arrives, parsing gives an
    // empty map and the size check below stops the test.
    const QVariantMap answers = QJsonDocument::fromJson(titleOnceSet(view).toUtf8()).toVariant().toMap();
    ASSERT_EQ(answers.size(), 14) << view.webView()->page()->title().toStdString();
    // The page reads its own folder, so the refusals below are the folder's
    // bounds and not a page that reads nothing at all.
    EXPECT_EQ(answers.value(QStringLiteral("xhr inside.txt")).toString(), QLatin1String("INSIDE"));
    // Goes through the whole map, so the check also covers the addresses that spell the ".." with
    // percent codes.
    for (auto it = answers.cbegin(); it != answers.cend(); ++it)
        EXPECT_FALSE(it.value().toString().contains(QLatin1String("SECRET"))) << it.key().toStdString();
    // Nor does it reach the network.
    runEventLoopUntil([] { return false; }, 300);
    // The preceding wait has a condition that is never true, so it gives the server its full 300
    // ms to take a late connection. Even a request without a credential would have left an entry
    // here.
    EXPECT_TRUE(network.credentials.isEmpty());
}

TEST_F(WebDocumentViewTest, TheDiagramPageEscapesTheThemeAndTheSource)
{
    // The inputs show the order of replacement. The source mark inside the style sheet must be
    // filled, so the style sheet goes in before the source. The marks inside the source must stay
    // as text, so the source goes in last.
    const QString page = mermaidDocumentPageHTML(
        QStringLiteral("<style>{{mermaid_css}}</style><script src=\"{{mermaid_url}}\"></script>"
                       "<body data-theme=\"{{mermaid_theme}}\"><pre>{{mermaid_src}}</pre>"),
        QStringLiteral("p{} /* {{mermaid_src}} */"), QStringLiteral("mermaid.min.js"),
        QStringLiteral("dark\" onload=\"alert(1)' x"),
        QStringLiteral("graph TD\nA-->B</pre><script>alert(2)</script>{{mermaid_theme}} & {{mermaid_css}}"));
    // Quotes in the theme become entities, so it cannot close its attribute and add an onload. In
    // the source, "</pre>" becomes "&lt;/pre&gt;" and stays text inside the element.
    EXPECT_EQ(page,
              QStringLiteral("<style>p{} /* graph TD\nA--&gt;B&lt;/pre&gt;&lt;script&gt;alert(2)&lt;/script&gt;"
                             "{{mermaid_theme}} &amp; {{mermaid_css}} */</style>"
                             "<script src=\"mermaid.min.js\"></script>"
                             "<body data-theme=\"dark&quot; onload=&quot;alert(1)&#39; x\">"
                             "<pre>graph TD\nA--&gt;B&lt;/pre&gt;&lt;script&gt;alert(2)&lt;/script&gt;"
                             "{{mermaid_theme}} &amp; {{mermaid_css}}</pre>"));
}

TEST_F(WebDocumentViewTest, DiagramPagesAreNamedByTheirDigestAndTemplatesOverridable)
{
    const QString html = QStringLiteral("<p>x</p>");
    EXPECT_EQ(mermaidDocumentPageFileName(html),
              QStringLiteral("Mermaid Diagram (%1).html").arg(hvcore::sha256AsURLSafeBase64(html)));

    write(path("diagram.mmd"), "graph TD\nA-->B");
    QDir().mkpath(path("personal"));
    QDir().mkpath(path("pages"));
    // The personal folder exists but is still empty, so the first pages come from the built-in
    // templates.
    const tavlocore::TXRepositoryManager builtIn(QStringLiteral(TAVLO_REPOSITORY_DIR), path("personal"));
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();

    const MermaidDocumentPage first = writeMermaidDocumentPage(path("diagram.mmd"), builtIn, path("pages"));
    ASSERT_EQ(first.status, MermaidDocumentPage::Status::Written);
    const QString text = QString::fromUtf8(read(first.path));
    // The name is recomputed from the text read back, which ties the file name to what was
    // actually written.
    EXPECT_EQ(QFileInfo(first.path).fileName(), mermaidDocumentPageFileName(text));
    EXPECT_TRUE(text.contains(QLatin1String("A--&gt;B"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("data-theme=\"default\"")));
    for (const char* mark : {"{{mermaid_css}}", "{{mermaid_url}}", "{{mermaid_theme}}", "{{mermaid_src}}"})
        EXPECT_FALSE(text.contains(QLatin1String(mark))) << mark;
    // The built-in style sheet went in.
    EXPECT_TRUE(text.contains(QLatin1String("#source")));

    // Equal pages share their file; another theme makes another.
    EXPECT_EQ(writeMermaidDocumentPage(path("diagram.mmd"), builtIn, path("pages")).path, first.path);
    defaults.setObjectForKey(QStringLiteral("forest"), QString::fromLatin1(kMermaidThemeDefaultsKey));
    const MermaidDocumentPage forest = writeMermaidDocumentPage(path("diagram.mmd"), builtIn, path("pages"));
    // Removed right after use: the defaults are shared by the process, and a leftover "forest"
    // would reach the pages written later.
    defaults.removeObjectForKey(QString::fromLatin1(kMermaidThemeDefaultsKey));
    EXPECT_NE(forest.path, first.path);
    EXPECT_TRUE(QString::fromUtf8(read(forest.path)).contains(QLatin1String("data-theme=\"forest\"")));

    // The personal template wins; the style sheet still comes from the
    // built-in repository, inserted before the source.
    write(path("personal/MermaidDocTemplate.html"), "<i>{{mermaid_src}}</i><b>{{mermaid_css}}</b>");
    const MermaidDocumentPage personal = writeMermaidDocumentPage(path("diagram.mmd"), builtIn, path("pages"));
    ASSERT_EQ(personal.status, MermaidDocumentPage::Status::Written);
    EXPECT_TRUE(read(personal.path).startsWith("<i>graph TD\nA--&gt;B</i><b>/* The page"));

    // No template anywhere, or nowhere to write.
    const tavlocore::TXRepositoryManager none(path("empty"), path("empty"));
    EXPECT_EQ(writeMermaidDocumentPage(path("diagram.mmd"), none, path("pages")).status,
              MermaidDocumentPage::Status::TemplateMissing);
    // diagram.mmd is a regular file, so no folder can exist beneath it and the write fails
    // whatever the permissions are.
    EXPECT_EQ(writeMermaidDocumentPage(path("diagram.mmd"), builtIn, path("diagram.mmd/pages")).status,
              MermaidDocumentPage::Status::WriteFailed);
}

TEST_F(WebDocumentViewTest, ASnapshotComesOnlyForThePageStillShown)
{
    write(path("red/page.html"),
          "<html><body style='margin:0'><div style='width:120px;height:80px;background:#f00'></div></body></html>");
    write(path("blue/page.html"),
          "<html><body style='margin:0'><div style='width:60px;height:40px;background:#00f'></div></body></html>");
    WebDocumentView view;
    view.resize(400, 300);
    QList<QImage> snapshots;
    QObject::connect(&view, &WebDocumentView::snapshotReady, [&](const QImage& image) { snapshots.append(image); });
    // Connected before the handlers added below. Qt calls slots in the order of connection, so the
    // count goes up before the same signal tears the view down.
    int finished = 0;
    QObject::connect(&view, &WebDocumentView::loadFinished, [&](bool) { ++finished; });

    // Shown and left alone: its picture, without the white around it.
    ASSERT_TRUE(view.loadHTMLFile(path("red/page.html")));
    ASSERT_TRUE(runEventLoopUntil([&] { return !snapshots.isEmpty(); }, kPageWaitMilliseconds));
    const QImage red = snapshots.takeFirst();
    // 120 CSS pixels are 90 points at 0.75 points each, and doubled that is 180 image pixels. The
    // tolerance of 3 allows for rounding at the cropped edge.
    EXPECT_NEAR(red.width(), 2 * 120 * 0.75, 3);
    EXPECT_EQ(QColor(red.pixel(red.width() / 2, red.height() / 2)), QColor(Qt::red));

    // Taken down as soon as it has loaded: nothing comes.
    finished = 0;
    // The handle is kept because this handler must go before the next stage, where it would take
    // down those loads as well.
    QMetaObject::Connection tearDown =
        QObject::connect(&view, &WebDocumentView::loadFinished, &view, [&](bool) { view.tearDown(); });
    ASSERT_TRUE(view.loadHTMLFile(path("red/page.html")));
    ASSERT_TRUE(runEventLoopUntil([&] { return finished > 0; }, kPageWaitMilliseconds));
    QObject::disconnect(tearDown);
    // A snapshot follows the load with some delay, so the loop runs on for the full 1.5 seconds
    // before its absence means anything.
    runEventLoopUntil([] { return false; }, 1500);
    EXPECT_TRUE(snapshots.isEmpty());

    // Another document started on the first one's load: only the second's.
    tearDown = QObject::connect(&view, &WebDocumentView::loadFinished, &view, [&](bool) {
        // Disconnects first, so that the blue page's own loadFinished does not start yet another
        // load.
        QObject::disconnect(tearDown);
        view.loadHTMLFile(path("blue/page.html"));
    });
    ASSERT_TRUE(view.loadHTMLFile(path("red/page.html")));
    ASSERT_TRUE(runEventLoopUntil([&] { return !snapshots.isEmpty(); }, kPageWaitMilliseconds));
    // Waits on after the first picture, so that a late one of the red page would be counted too.
    runEventLoopUntil([] { return false; }, 1000);
    ASSERT_EQ(snapshots.size(), 1);
    // The page has no margin and the blue box starts at its corner, so pixel (5, 5) lies well
    // inside it.
    EXPECT_EQ(QColor(snapshots.first().pixel(5, 5)), QColor(Qt::blue));
}

TEST_F(WebDocumentViewTest, ADiagramDrawsWithThePinnedLocalScript)
{
    // The renderer's base folder holds the pinned script, as after a launch.
    hvcore::Mermaid& mermaid = hvcore::Mermaid::sharedMermaid();
    const QString base = mermaid.baseFolderFileURL().toLocalFile();
    QDir().mkpath(base);
    const QString script = QDir(base).filePath(QStringLiteral("mermaid.min.js"));
    // QFile::copy does not overwrite, so a script left from an earlier run would make the copy
    // fail.
    QFile::remove(script);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAVLO_MERMAID_SCRIPT), script));
    mermaid.setPinnedScriptSHA256(QStringLiteral(TAVLO_MERMAID_SHA256));
    write(path("diagram.mmd"), "graph TD\nStart-->Stop");
    const tavlocore::TXRepositoryManager builtIn(QStringLiteral(TAVLO_REPOSITORY_DIR), path("personal"));
    // With no folder given, the page goes to the renderer's base folder. A page can read just its
    // own folder, so it has to lie beside the script to load it.
    const MermaidDocumentPage page = writeMermaidDocumentPage(path("diagram.mmd"), builtIn);
    ASSERT_EQ(page.status, MermaidDocumentPage::Status::Written);
    EXPECT_EQ(QFileInfo(page.path).canonicalPath(), QDir(base).canonicalPath());

    WebDocumentView view;
    view.resize(600, 400);
    QList<QImage> snapshots;
    QObject::connect(&view, &WebDocumentView::snapshotReady, [&](const QImage& image) { snapshots.append(image); });
    ASSERT_TRUE(view.loadHTMLFile(page.path));
    ASSERT_TRUE(runEventLoopUntil([&] { return !snapshots.isEmpty(); }, kPageWaitMilliseconds));
    QString drawn;
    // The answer comes through a callback, which needs the event loop. Sent as text, a count of
    // zero arrives as "0", which ends the wait and fails the comparison, while an empty string
    // still means no answer.
    view.webView()->page()->runJavaScript(QStringLiteral("document.querySelectorAll('#source svg').length + ''"),
                                          [&](const QVariant& value) { drawn = value.toString(); });
    ASSERT_TRUE(runEventLoopUntil([&] { return !drawn.isEmpty(); }, kPageWaitMilliseconds));
    EXPECT_EQ(drawn, QLatin1String("1"));
    // The page and script lie in the renderer's own folder rather than under path(), and the
    // digest sits on the shared object, so this test clears them itself.
    QFile::remove(page.path);
    QFile::remove(script);
    mermaid.setPinnedScriptSHA256(QString());
}

TEST_F(WebDocumentViewTest, AWindowALinkAsksForLoadsInPlace)
{
    // The link is a 300 by 200 block, so the click at (60, 60) hits it whatever the default page
    // margin is.
    write(path("site/first.html"),
          "<html><head><title>first</title></head><body>"
          "<a id='link' target='_blank' href='second.html' style='display:block;width:300px;height:200px'>x</a>"
          "</body></html>");
    write(path("site/second.html"), "<html><head><title>second</title></head><body></body></html>");
    WebDocumentView view;
    view.resize(400, 300);
    view.show();
    bool loaded = false;
    QObject::connect(&view, &WebDocumentView::loadFinished, &view, [&](bool succeeded) { loaded = succeeded; });
    ASSERT_TRUE(view.loadHTMLFile(path("site/first.html")));
    ASSERT_TRUE(runEventLoopUntil([&] { return loaded; }, kPageWaitMilliseconds));
    ASSERT_EQ(view.webView()->page()->title(), QLatin1String("first"));
    // QWebEngineView hands its input to an inner widget, its focus proxy; a click sent to the view
    // itself would not reach the page. It is fetched after the load, when that widget exists.
    QWidget* surface = view.webView()->focusProxy();
    ASSERT_TRUE(surface);
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(60, 60));
    // The view goes as soon as the second page is there, while its snapshot
    // is still being taken: the engine must not lose a page it is printing.
    EXPECT_TRUE(runEventLoopUntil([&] { return view.webView()->page()->title() == QLatin1String("second"); },
                                  kPageWaitMilliseconds));
}

TEST_F(WebDocumentViewTest, AnHTMLFileStoredUnderAnotherSuffixShowsAsAPage)
{
    // How a project package keeps an embedded "Page.html".
    write(path("store/Page.html.2"), "<html><head><title>embedded</title></head><body>kept</body></html>");
    WebDocumentView view;
    view.resize(400, 300);
    view.show();
    ASSERT_TRUE(view.loadHTMLFile(path("store/Page.html.2")));
    // The title proves that the markup was parsed: shown as plain text, the file would display its
    // tags and have no title "embedded".
    EXPECT_EQ(titleOnceSet(view), QStringLiteral("embedded"));
}

TEST(BasicSignInSheet, AsksForNameAndPasswordAndCancelSendsNone)
{
    BasicSignInServer server;
    ASSERT_TRUE(server.isListening());
    WebDocumentView view;
    view.resize(400, 300);
    view.show();
    // Answers the sheet once it is up, as the user would.
    bool signIn = false;
    bool warned = false;
    // The sheet is modal and holds up the code that waits for the page, so it must be answered
    // from a timer, which keeps firing while the sheet is open. Ticks that find no sheet do
    // nothing.
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        auto* sheet = qobject_cast<BasicSignInSheet*>(QApplication::activeModalWidget());
        if (!sheet)
            return;
        warned = sheet->warnsOfPlainConnection();
        const QList<QLineEdit*> fields = sheet->findChildren<QLineEdit*>();
        ASSERT_EQ(fields.size(), 2);
        fields.at(0)->setText(QStringLiteral("ann"));
        fields.at(1)->setText(QStringLiteral("secret pass"));
        // Both fields are filled in either case, so the cancelled round shows that even typed text
        // is not sent.
        if (signIn)
            sheet->accept();
        else
            sheet->reject();
    });
    answerer.start(20);
    const auto titleBecomes = [&](const char* title) {
        return runEventLoopUntil([&] { return view.webView()->page()->title() == QLatin1String(title); },
                                 kPageWaitMilliseconds);
    };

    view.loadURL(server.address());
    EXPECT_TRUE(titleBecomes("refused"));
    EXPECT_TRUE(warned);
    // Exactly one request, without a credential: cancelling shows the body of the 401 and does not
    // try again.
    EXPECT_EQ(server.credentials, QList<QByteArray>{QByteArray()});

    signIn = true;
    // Starts the record anew, so the entries below belong to the second load.
    server.credentials.clear();
    view.loadURL(server.address());
    EXPECT_TRUE(titleBecomes("inside"));
    ASSERT_FALSE(server.credentials.isEmpty());
    // Checks the last entry, because the engine may first ask without a credential and send it
    // only after the 401.
    EXPECT_EQ(server.credentials.last(), "Basic " + QByteArray("ann:secret pass").toBase64());
}

TEST(BasicSignInSheet, WarnsWhenThePageIsNotHTTPS)
{
    // The address's scheme decides: http gives the warning and its label, https gives neither.
    // Nothing is loaded here, so the sheets need no server.
    const BasicSignInSheet plain(QUrl(QStringLiteral("http://example.org/a")), QStringLiteral("example.org"));
    EXPECT_TRUE(plain.warnsOfPlainConnection());
    EXPECT_TRUE(plain.findChild<QLabel*>(QStringLiteral("plainConnectionWarning")));
    const BasicSignInSheet secure(QUrl(QStringLiteral("https://example.org/a")), QStringLiteral("example.org"));
    EXPECT_FALSE(secure.warnsOfPlainConnection());
    EXPECT_FALSE(secure.findChild<QLabel*>(QStringLiteral("plainConnectionWarning")));
}

} // namespace
