// What a new user sees first: a second project window beside the first, not
// over it; Quick Find over its window; a file shown with its kind's icon and
// its name, inserted where it can be seen; What's New offline; Help without
// a web browser; and a first launch that prints no warning.
#include "CanvasJourneyFixture.h"
#include "../app/ModalWindowAnswer.h"
#include "../app/PageNetwork.h"

#include "app/HTMLPageView.h"
#include "app/WhatsNewController.h"
#include "canvas/IdeaSpaceView.h"
#include "hvcore/Version.h"
#include "search/QuickFindController.h"
#include "tavlocore/TXGlobals.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/render/TXFigureRenderer.h"
#include "tavlocore/render/TXFileIcons.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <mutex>

namespace tavlo::journeys {
namespace {

const QColor kThemeColour(200, 0, 200);

// An icon theme of the test's own whose plain-text icon is one colour, with
// the theme settings given back afterwards.
class PlainTextIconTheme {
public:
    // The initialisers read Qt's current icon settings before the body changes them, so the
    // destructor has the earlier values to give back.
    PlainTextIconTheme()
        : m_searchPaths(QIcon::themeSearchPaths())
        , m_fallbackSearchPaths(QIcon::fallbackSearchPaths())
        , m_name(QIcon::themeName())
    {
        // The path has two fixed parts: firstsight must equal the theme name set below, and
        // 32x32/mimetypes must equal the Directories entry in the index, or Qt will not find the
        // icon.
        const QString icons = m_folder.filePath(QStringLiteral("firstsight/32x32/mimetypes"));
        QDir().mkpath(icons);
        QFile index(m_folder.filePath(QStringLiteral("firstsight/index.theme")));
        EXPECT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=firstsight\nDirectories=32x32/mimetypes\n\n"
                    "[32x32/mimetypes]\nSize=32\nType=Fixed\n");
        // Closing flushes the index to disk before Qt is told to read the theme.
        index.close();
        QImage icon(32, 32, QImage::Format_ARGB32);
        icon.fill(kThemeColour);
        EXPECT_TRUE(icon.save(icons + QStringLiteral("/text-plain.png")));
        // The search path is the folder that holds firstsight, not firstsight itself. With the
        // fallback paths emptied too, no icon from the machine's own folders can stand in for the
        // test's.
        QIcon::setThemeSearchPaths({m_folder.path()});
        QIcon::setFallbackSearchPaths({});
        QIcon::setThemeName(QStringLiteral("firstsight"));
        // The shared icons outlive this object, so they are cleared after the switch here and
        // again after the settings are given back.
        tavlocore::TXFileIcons::shared().clear();
    }
    // Members are destroyed after this body runs, so Qt has stopped looking in the temporary
    // folder by the time QTemporaryDir deletes it.
    ~PlainTextIconTheme()
    {
        QIcon::setThemeName(m_name);
        QIcon::setThemeSearchPaths(m_searchPaths);
        QIcon::setFallbackSearchPaths(m_fallbackSearchPaths);
        tavlocore::TXFileIcons::shared().clear();
    }

private:
    QTemporaryDir m_folder;
    QStringList m_searchPaths;
    QStringList m_fallbackSearchPaths;
    QString m_name;
};

// Every message the program prints while it lives.
class PrintedMessages {
public:
    // The lock covers both steps, so a message from another thread waits in record until this
    // object is registered and the earlier handler is kept. Use one object at a time: there is a
    // single registration, and the end of a second object would leave it null for the first.
    PrintedMessages()
    {
        std::lock_guard lock(mutex());
        current() = this;
        m_previous = qInstallMessageHandler(&PrintedMessages::record);
    }
    // The earlier handler goes back first. A thread already inside record then finds either the
    // live object or, once the pointer is cleared under the lock, null, and drops its message.
    ~PrintedMessages()
    {
        qInstallMessageHandler(m_previous);
        std::lock_guard lock(mutex());
        current() = nullptr;
    }

    // What a user would read as a complaint: warnings and worse, and
    // log lines that call themselves a warning. The offscreen platform the
    // tests run on says what it cannot do; a desktop's does not.
    QStringList complaints() const
    {
        // Other threads may still be appending to m_messages, so the reading takes the same lock
        // as the writing.
        std::lock_guard lock(mutex());
        QStringList found;
        for (const auto& [type, text] : m_messages) {
            // This check comes before the type check, so these lines are left out even when Qt
            // sends them as warnings.
            if (text.startsWith(QLatin1String("This plugin does not support")))
                continue;
            // Debug and info lines count through their text, and the match is case-sensitive: a
            // debug line "WARNING: x" is a complaint, "warning: x" is not.
            if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg
                || text.contains(QLatin1String("WARNING")) || text.contains(QLatin1String("ColorSampler")))
                found << text;
        }
        return found;
    }

private:
    static std::mutex& mutex()
    {
        static std::mutex lock;
        return lock;
    }
    // Returns a reference to the pointer so that the constructor and destructor can assign through
    // it. Hold mutex() around each use.
    static PrintedMessages*& current()
    {
        static PrintedMessages* messages = nullptr;
        return messages;
    }
    // Qt takes a plain function pointer, so this is static and finds its object through current().
    // The text is stored and not passed on to the earlier handler. Nothing under the lock may log,
    // because std::mutex is not recursive and the thread would block on itself.
    static void record(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        std::lock_guard lock(mutex());
        if (current())
            current()->m_messages.append({type, text});
    }

    QtMessageHandler m_previous = nullptr;
    QList<std::pair<QtMsgType, QString>> m_messages;
};

class FirstSightJourneyTest : public CanvasJourney {
protected:
    // Looks through the drawing's own list and keeps its order. Figures of another type, and asset
    // figures whose asset is null, are skipped, so pasted texts do not add to the count.
    static std::vector<std::shared_ptr<tavlocore::TXAssetFigure>> fileFigures(canvas::IdeaSpaceView* view)
    {
        std::vector<std::shared_ptr<tavlocore::TXAssetFigure>> found;
        for (const auto& figure : view->drawing()->figures())
            if (auto asset = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(figure); asset && asset->asset())
                found.push_back(asset);
        return found;
    }

    // Insert › File…, the file copied into the project.
    void insertFile(const QString& path)
    {
        // The path and the pop-up's setting are queued before the command runs, ready for the file
        // sheet it opens. An ASSERT in the lambda leaves the lambda alone, not insertFile or the
        // test.
        test::AlertResponder::shared().queueChosenPath(path, [](QWidget* accessory) {
            auto* popUp = qobject_cast<QComboBox*>(accessory);
            ASSERT_TRUE(popUp);
            popUp->setCurrentIndex(0);
        });
        ASSERT_TRUE(choose(QStringLiteral("insertFile:"))) << "Insert › File… is disabled";
        test::AlertResponder::shared().finishSheets();
        settle();
    }

    // Counts pixels whose red, green and blue each differ from the colour by less than 30; alpha
    // is ignored. For kThemeColour (200, 0, 200), a pixel (171, 29, 229) counts and (170, 0, 200)
    // does not, its red being off by exactly 30.
    static int pixelsNear(const QImage& image, const QColor& colour)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor seen = image.pixelColor(x, y);
                if (std::abs(seen.red() - colour.red()) < 30 && std::abs(seen.green() - colour.green()) < 30
                    && std::abs(seen.blue() - colour.blue()) < 30)
                    ++count;
            }
        return count;
    }
};

TEST_F(FirstSightJourneyTest, ASecondProjectWindowStandsDownAndRightOfTheFirst)
{
    launch();
    ASSERT_TRUE(newProject());
    // Taken before the second project is made, because frontController() then answers with the
    // newer window's controller.
    QWidget* first = frontController()->window();
    ASSERT_TRUE(newProject());
    QWidget* second = frontController()->window();
    ASSERT_NE(first, second);
    EXPECT_GT(second->geometry().left(), first->geometry().left());
    EXPECT_GT(second->geometry().top(), first->geometry().top());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(second->geometry())) << "the second window stays on the screen";
}

TEST_F(FirstSightJourneyTest, QuickFindOpensCentredOverItsProjectWindow)
{
    launch();
    ASSERT_TRUE(newProject());
    QWidget* window = frontController()->window();
    // A window away from the screen's middle, where the panel would go anyway.
    window->setGeometry(30, 40, 500, 400);
    settle();
    ASSERT_TRUE(choose(QStringLiteral("quickFind:"))) << "Edit › Quick Find… is disabled";
    settle();
    QWidget* panel = search::QuickFindController::shared().panel();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    // The manhattan length is the horizontal plus the vertical distance, so an offset of (3, 1)
    // passes with 4 and (3, 2) fails with 5. The small allowance takes up the rounding of centres
    // to whole pixels.
    const QPoint offset = panel->frameGeometry().center() - window->frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 4) << offset.x() << ", " << offset.y();
    // The controller is shared and outlives this test, so its panel is closed here instead of
    // being left open for the next one.
    panel->close();
    settle();
}

TEST_F(FirstSightJourneyTest, AnInsertedTextFileShowsItsKindsIconAndItsNameWhereItCanBeSeen)
{
    // Declared before launch so the theme is in place when the program starts. Its destructor
    // restores the settings even when an ASSERT ends the test early.
    const PlainTextIconTheme theme;
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    // Two figures selected at the foot of what the window shows: what goes
    // under them would go out of sight.
    pasteText(QStringLiteral("First"));
    pasteText(QStringLiteral("Second"));
    TXFigureList texts = figures(view);
    ASSERT_EQ(texts.size(), 2u);
    const QRectF visible = view->visibleRect();
    texts[0]->moveToPoint(QPointF(visible.left() + 20, visible.bottom() - 30));
    texts[1]->moveToPoint(QPointF(visible.left() + 120, visible.bottom() - 30));
    view->addFiguresAsOnlySelection(texts);
    settle();

    const QString notes = folder.filePath(QStringLiteral("notes.txt"));
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("things to do");
    // Closing writes the text out before the program copies the file.
    file.close();
    insertFile(notes);

    const auto inserted = fileFigures(view);
    // An ASSERT, since front() on an empty vector is undefined. It also stops the test here if
    // insertFile gave up early.
    ASSERT_EQ(inserted.size(), 1u);
    const auto& figure = inserted.front();
    EXPECT_EQ(figure->asset()->title(), QStringLiteral("notes.txt"));
    // The visible rectangle is read afresh, so a view that scrolled to show the new figure passes
    // as well.
    EXPECT_TRUE(view->visibleRect().contains(figure->bounds()))
        << "the figure is inside what the window shows";

    // The canvas as the user sees it shows the theme's plain-text icon.
    view->update();
    settle();
    const QImage shown = view->grab().toImage();
    // The theme's icon has 32 × 32 = 1024 pixels, so 100 leaves room for scaling and blended
    // edges.
    EXPECT_GT(pixelsNear(shown, kThemeColour), 100) << "the icon of a text file is drawn";

    // Its name is written under the icon.
    const QRectF bounds = figure->bounds();
    QImage alone(bounds.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    alone.fill(Qt::white);
    QPainter painter(&alone);
    // Moves the figure's top left corner to the image's origin: with bounds starting at (300,
    // 200), the point (310, 220) is painted at (10, 20).
    painter.translate(-bounds.topLeft());
    tavlocore::TXFigureRenderer::drawFigure(painter, *figure, {});
    painter.end();
    // Subtracting the half keeps the last row of an odd height: 75 rows give a copy that starts at
    // row 37 and has 38 rows.
    const QImage underIcon = alone.copy(0, alone.height() / 2, alone.width(), alone.height() - alone.height() / 2);
    // Dark pixels stand for letters on the white ground. The icon's own colour has a qGray of 100,
    // also under the limit of 110, which is why the upper half is cut away before counting.
    int written = 0;
    for (int y = 0; y < underIcon.height(); ++y)
        for (int x = 0; x < underIcon.width(); ++x)
            if (qGray(underIcon.pixel(x, y)) < 110)
                ++written;
    EXPECT_GT(written, 10) << "the file's name is drawn";
}

TEST_F(FirstSightJourneyTest, WhatsNewWithoutTheNetworkShowsTheNotesShippedWithTavlo)
{
    test::PageServer server;
    server.page.error = QNetworkReply::HostNotFoundError;
    // Set before launch so that the window's request goes to the test server, which fails it as a
    // machine with no network would.
    app::WhatsNewController::setNetworkAccessManagerFactory(
        [&server](QObject* parent) { return new test::PageNetwork(server, parent); });
    // Stores a major version one below the running one, so the launch counts as the first after an
    // upgrade: version 3 would find 2 here.
    defaults().setIntegerForKey(qint64(hvcore::majorVersion()) - 1, QStringLiteral("Max Major Version"));
    QString shown;
    test::ModalWindowAnswer<app::WhatsNewController> user([&](app::WhatsNewController& window) {
        // The text is read once the request has finished, since the shipped notes replace the page
        // only after it fails.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.isPageRequestFinished(); }, test::kPatientWaitMilliseconds));
        shown = window.webView()->toPlainText();
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("dismissButton")), Qt::LeftButton);
    });
    launch();
    advance(5.0);
    // The factory holds a reference to the local server, so it is taken out before the server goes
    // out of scope.
    app::WhatsNewController::setNetworkAccessManagerFactory({});

    EXPECT_EQ(user.answered(), 1);
    // One request shows that the network was tried first and not tried again after the failure.
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(shown.contains(QStringLiteral("These notes came with this copy of Tavlo"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Idea spaces")));
}

TEST_F(FirstSightJourneyTest, HelpWithoutAWebBrowserSaysSoWithTheAddressToOpen)
{
    launch();
    // No browser stands in for the desktop here: the offscreen platform
    // opens no address.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    ASSERT_TRUE(choose(QStringLiteral("showDocumentation:"))) << "Help › Tavlo Help is disabled";
    settle();
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    const platform::AlertRequest& alert = test::AlertResponder::shared().alerts().first().request;
    EXPECT_EQ(alert.messageText, QStringLiteral("Cannot Open Web Page"));
    EXPECT_TRUE(alert.informativeText.contains(tavlocore::TXGlobals::docsURL().toString()))
        << alert.informativeText.toStdString();
}

TEST_F(FirstSightJourneyTest, AFirstLaunchPrintsNoWarning)
{
    // Declared before launch so that messages printed during start-up are caught too.
    const PrintedMessages printed;
    launch();
    ASSERT_TRUE(newProject());
    advance(5.0);
    // Comparing with an empty list, not testing isEmpty(), makes a failure print the offending
    // messages.
    EXPECT_EQ(printed.complaints(), QStringList());
}

} // namespace
} // namespace tavlo::journeys
