// The small windows of the application: Tavlo › About Tavlo with its
// acknowledgements, the What's New window of a new major version at launch,
// and the shared address book the project windows use.
#include "DesktopFileOpenings.h"
#include "support/DesktopAddressRecorder.h"
#include "JourneyFixture.h"

#include "../app/ModalWindowAnswer.h"
#include "../app/PageNetwork.h"

#include "app/AboutController.h"
#include "app/Globals.h"
#include "app/HTMLPageView.h"
#include "app/WhatsNewController.h"
#include "canvas/CanvasHost.h"
#include "canvas/IdeaSpaceView.h"
#include "hvcore/Constants.h"
#include "hvcore/Version.h"
#include "platform/Contacts.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace tavlo::journeys {
namespace {

// Drives the running application through its menu commands and its launch, and checks the small
// windows and the contact store that result. Openings of files, browser addresses and page
// requests are collected by recorder objects, and each test compares what they hold after a click
// with what it expects. A recorder, a prepared setting or a contact card has to be in place before
// the step that uses it. The helpers find the visible About window, read an opened file and click
// a link at its drawn position.
app::AboutController* shownAboutWindow()
{
    // Top-level widgets include hidden ones, so visibility is tested too: after Escape the About
    // window still exists but must not count as shown.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* about = qobject_cast<app::AboutController*>(window); about && about->isVisible())
            return about;
    return nullptr;
}

QString readFile(const QString& path)
{
    // A file that can't be opened reads as an empty string, so the caller's check for some text in
    // it fails with a plain message.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Clicks the link whose text it is, where it is drawn.
void clickLink(app::HTMLPageView* view, const QString& text)
{
    const QTextCursor found = view->document()->find(text);
    // A fatal assertion leaves only this helper. The failure is recorded, but the caller goes on
    // with its next line.
    ASSERT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor inside(view->document());
    // One character past the start puts the cursor inside the link, for "grow" between the g and
    // the r. At the very start the point would lie on the border with the text before it.
    inside.setPosition(found.selectionStart() + 1);
    const QPoint point = view->cursorRect(inside).center();
    // cursorRect() answers in viewport coordinates, so the click goes to the viewport and not to
    // the view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
}

class AboutWindowsJourneyTest : public JourneyFixture {};

TEST_F(AboutWindowsJourneyTest, TavloAboutShowsTheAboutWindowWithTheAcknowledgements)
{
    launch();
    DesktopFileOpenings files;
    ASSERT_TRUE(choose(QStringLiteral("showAboutPanel:")));
    app::AboutController* about = shownAboutWindow();
    ASSERT_TRUE(about) << "Tavlo › About Tavlo shows the About window";
    EXPECT_EQ(about->title()->text(), QStringLiteral("Tavlo %1").arg(hvcore::majorVersion()));
    EXPECT_EQ(about->version()->text(), QStringLiteral("Version %1 (%2)")
                                            .arg(hvcore::applicationVersion(), hvcore::applicationBundleVersion()));
    EXPECT_TRUE(about->extras()->text().isEmpty());

    QTest::mouseClick(about->acknowledgements(), Qt::LeftButton);
    // The size is asserted first because first() may not be called on an empty list.
    ASSERT_EQ(files.opened.size(), 1);
    const QString acknowledgements = files.opened.first().toLocalFile();
    EXPECT_EQ(QFileInfo(acknowledgements).fileName(), QStringLiteral("Acknowledgments.html"));
    const QString page = readFile(acknowledgements);
    // The libraries the program links, each with its licence.
    for (const char* entry : {"Qt 6", "libical", "libzip", "libplist", "libsodium", "OpenSSL", "Poppler", "qpdf",
                              "Tesseract", "GNU Lesser General Public License v3", "Apache License 2.0", "MIT License"})
        EXPECT_TRUE(page.contains(QString::fromLatin1(entry))) << entry;

    // Openings are appended, so the agreement is the second entry, at index 1, after the
    // acknowledgements.
    QTest::mouseClick(about->licenseAgreement(), Qt::LeftButton);
    ASSERT_EQ(files.opened.size(), 2);
    EXPECT_TRUE(readFile(files.opened.at(1).toLocalFile()).contains(QStringLiteral("Tavlo License Agreement")));

    // Escape hides the window; the command shows the same one again.
    QTest::keyClick(about, Qt::Key_Escape);
    EXPECT_FALSE(about->isVisible());
    ASSERT_TRUE(choose(QStringLiteral("showAboutPanel:")));
    // Comparing the pointers shows that the command brought back the existing window instead of
    // making another.
    EXPECT_EQ(shownAboutWindow(), about);
}

TEST_F(AboutWindowsJourneyTest, ANewMajorVersionShowsWhatsNewWhoseWebLinksOpenInTheBrowser)
{
    test::PageServer server;
    server.page.body = "<html><body><h1>Tavlo, renewed</h1><p>Boards <a href=\"https://example.org/boards\">grow"
                       "</a>; write <a href=\"mailto:team@example.org\">to us</a>.</p></body></html>";
    // The factory keeps a reference to the local server, so it has to be reset before this test
    // returns and the server is gone.
    app::WhatsNewController::setNetworkAccessManagerFactory(
        [&server](QObject* parent) { return new test::PageNetwork(server, parent); });
    // With a stored version one below the running one, this launch counts as the first of a new
    // major version; a running version 3, say, would store 2.
    defaults().setIntegerForKey(qint64(hvcore::majorVersion()) - 1, QStringLiteral("Max Major Version"));
    // A value left here from before would let the last check pass without this launch having set
    // it.
    defaults().removeObjectForKey(QStringLiteral("Backup Projects Enabled"));
    test::DesktopAddressRecorder browser;
    QList<QUrl> openedByClicks;
    QString title;
    // Registered before launch(), because the window comes up during the launch steps. What the
    // later checks need is copied into locals, so they don't touch the window after it has been
    // dismissed.
    test::ModalWindowAnswer<app::WhatsNewController> user([&](app::WhatsNewController& window) {
        title = window.windowTitle();
        // The page arrives asynchronously, and its links can't be found in the document before it
        // has loaded.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.isPageRequestFinished(); }, 5000));
        EXPECT_TRUE(window.webView()->toPlainText().contains(QStringLiteral("Tavlo, renewed")));
        clickLink(window.webView(), QStringLiteral("grow"));
        clickLink(window.webView(), QStringLiteral("to us"));
        // Copied after both clicks and before the dismissal, so an address opened by a later
        // launch step would not be counted.
        openedByClicks = browser.opened;
        EXPECT_TRUE(window.isVisible()) << "the window stays with its page";
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("dismissButton")), Qt::LeftButton);
    });

    launch();
    advance(5.0);
    app::WhatsNewController::setNetworkAccessManagerFactory({});

    EXPECT_EQ(user.answered(), 1);
    EXPECT_EQ(title, QStringLiteral("What's New in Tavlo %1").arg(hvcore::majorVersion()));
    EXPECT_EQ(openedByClicks, QList<QUrl>{QUrl(QStringLiteral("https://example.org/boards"))})
        << "the web link opens outside; the mail link is cancelled";
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.requests.first().url(),
              app::Globals::majorVersionEmbeddedWhatsNewURLForMajorVersion(hvcore::majorVersion()));
    EXPECT_TRUE(defaults().boolForKey(QStringLiteral("Backup Projects Enabled"))) << "the later launch steps ran";
}

TEST_F(AboutWindowsJourneyTest, ACanvasFindsTheContactsOfTheContactsFolder)
{
    // The card is written before launch(), so it is already in the folder when the program starts.
    const QString contacts =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Tavlo/Contacts");
    ASSERT_TRUE(QDir().mkpath(contacts));
    QFile card(contacts + QStringLiteral("/ada.vcf"));
    ASSERT_TRUE(card.open(QIODevice::WriteOnly));
    // The UID is the identifier looked up below and EMAIL the single address expected back. vCard
    // lines end in CR LF.
    card.write("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ada\r\nEMAIL:ada@example.com\r\nUID:ada-1\r\nEND:VCARD\r\n");
    // Closing flushes the buffered card to disk; until then a reader could find the file empty.
    card.close();
    QTemporaryDir folder;
    const QString location = folder.filePath(QStringLiteral("Contacts.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location));
    launch();
    project::ProjectController* controller = openProjectWindow(location);
    ASSERT_TRUE(controller);
    auto* view = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
    ASSERT_TRUE(view && view->host());

    const platform::ContactStore* store = view->host()->contactStore();
    ASSERT_TRUE(store) << "the program's own address book is always open to it";
    // The canvas must hand out the very store the application shares, not a second one with equal
    // contents.
    EXPECT_EQ(store, app::Globals::shared().contactStore());
    const std::optional<platform::Contact> ada = store->unifiedContactWithIdentifier(QStringLiteral("ada-1"));
    ASSERT_TRUE(ada);
    EXPECT_EQ(ada->emailAddresses, QStringList{QStringLiteral("ada@example.com")});
    // This folder is not inside the temporary one, so the card has to be removed by hand or later
    // tests would find Ada too.
    QFile::remove(contacts + QStringLiteral("/ada.vcf"));
}

} // namespace
} // namespace tavlo::journeys
