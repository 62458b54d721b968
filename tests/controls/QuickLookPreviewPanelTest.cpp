/*
 * Checks the preview window and the shared controller that hands it out, using real files written
 * below the test root. Setting the files starts a load that ends later, so a test calls
 * finishLoading before it looks at the content; until then the panel shows icon and name. The
 * controller keeps the list of files even while there is no panel, and gives it to the panel it
 * makes. As a child of the window it was asked for, the panel is deleted along with that window.
 */
#include "controls/QuickLookPreviewPanel.h"
#include "controls/QuickLookPreviewPanelController.h"

#include "support/PDFTestFiles.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QToolButton>
#include <QWidget>

using controls::QuickLookPreviewPanel;
using Content = controls::QuickLookPreviewPanel::Content;

namespace {

// Writes the file and returns its URL. An existing file of that name is replaced, and the file is
// closed on return, so its bytes are there for the panel to read.
QUrl writeFile(const QString& name, const QByteArray& bytes)
{
    const QString folder = tavlo::test::TestEnvironment::root() + QStringLiteral("/preview");
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return QUrl::fromLocalFile(file.fileName());
}

QUrl writeImage(const QString& name, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString folder = tavlo::test::TestEnvironment::root() + QStringLiteral("/preview");
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    EXPECT_TRUE(image.save(path, "PNG"));
    return QUrl::fromLocalFile(path);
}

// sendEvent delivers at once and straight to the widget, so neither focus nor an active window is
// needed.
void pressKey(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

TEST(QuickLookPreviewPanel, ShowsPicturesAndTextsAsThemselvesAndOtherFilesAsIconAndName)
{
    const QByteArray markup("<b>bold?</b> & more\n");
    // 300 KiB, more than the 256 KiB the panel shows, so the expected text is a shorter run of the
    // same letter.
    QByteArray longText(300 * 1024, 'a');
    struct Case {
        const char* what;
        QUrl url;
        Content content;
        QString text;
        // A default QSize is invalid and here means that no picture is expected.
        QSize imageSize;
    };
    // The large picture is scaled by 0.4 to fit a width of 1600, so 4000 by 1000 becomes 1600 by
    // 400; the small one is not enlarged. The binary content is given with its length because it
    // holds zero bytes, which would otherwise end it early.
    const Case cases[] = {
        {"a picture", writeImage(QStringLiteral("Small.png"), QSize(40, 30)), Content::Image, {}, QSize(40, 30)},
        {"a large picture, fitted", writeImage(QStringLiteral("Large.png"), QSize(4000, 1000)), Content::Image, {},
         QSize(1600, 400)},
        {"markup stays text", writeFile(QStringLiteral("Page.txt"), markup), Content::Text,
         QString::fromUtf8(markup), {}},
        {"the start of a long text", writeFile(QStringLiteral("Long.txt"), longText), Content::Text,
         QString(256 * 1024, QLatin1Char('a')), {}},
        {"anything else", writeFile(QStringLiteral("Tool.bin"), QByteArray("\x7f" "ELF\x02\x01\x01\x00\x00", 9)), Content::Icon,
         {}, {}},
        {"a picture that does not decode", writeFile(QStringLiteral("Broken.png"), "\x89PNG\r\n\x1a\nrest"),
         Content::Icon, {}, {}},
    };
    QuickLookPreviewPanel panel;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel.setURLs({c.url});
        // Must be asked before finishLoading: the two checks here cover the state between setting
        // the files and the content arriving.
        EXPECT_TRUE(panel.isLoading());
        EXPECT_EQ(panel.content(), Content::Icon) << "icon and name until the content arrives";
        panel.finishLoading();
        EXPECT_FALSE(panel.isLoading());
        EXPECT_EQ(panel.content(), c.content);
        EXPECT_EQ(panel.shownName(), c.url.fileName());
        EXPECT_EQ(panel.windowTitle(), c.url.toString(QUrl::FullyEncoded)) << "titled with the whole URL";
        EXPECT_EQ(panel.shownText(), c.text);
        EXPECT_EQ(panel.shownImage().isNull(), !c.imageSize.isValid());
        if (c.imageSize.isValid())
            EXPECT_EQ(panel.shownImage().size(), c.imageSize);
    }
}

TEST(QuickLookPreviewPanel, StepsThroughSeveralFilesAndClosesOnEscapeOrSpace)
{
    const QList<QUrl> urls{writeFile(QStringLiteral("A.txt"), "first"), writeFile(QStringLiteral("B.txt"), "second"),
                           writeFile(QStringLiteral("C.txt"), "third")};
    QWidget owner;
    owner.show();
    // Declared after its owner and so destroyed first. The other way round, the owner would delete
    // a panel that lives on the stack.
    QuickLookPreviewPanel panel(&owner);
    panel.setURLs(urls);
    panel.show();
    panel.finishLoading();
    EXPECT_EQ(panel.shownText(), QStringLiteral("first"));

    struct Step {
        int key;
        int index;
    };
    // Starts at index 0. Left there and Right at the last file change nothing: there is no
    // wrapping round. Down moves like Right, and Up like Left.
    const Step steps[] = {{Qt::Key_Left, 0}, {Qt::Key_Right, 1}, {Qt::Key_Down, 2}, {Qt::Key_Right, 2},
                          {Qt::Key_Up, 1}};
    for (const Step& step : steps) {
        pressKey(&panel, step.key);
        panel.finishLoading();
        EXPECT_EQ(panel.currentIndex(), step.index);
        EXPECT_EQ(panel.shownName(), urls.at(step.index).fileName());
    }
    EXPECT_EQ(panel.shownText(), QStringLiteral("second"));
    // The buttons for stepping back and forward. They are looked at with isVisibleTo, which also
    // answers while the panel itself is closed, as it is further down.
    const QList<QToolButton*> buttons = panel.findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 2);
    for (QToolButton* button : buttons)
        EXPECT_TRUE(button->isVisibleTo(&panel)) << "several files show the steps";

    pressKey(&panel, Qt::Key_Escape);
    EXPECT_FALSE(panel.isVisible());
    panel.show();
    pressKey(&panel, Qt::Key_Space);
    EXPECT_FALSE(panel.isVisible());

    panel.setURLs({urls.front()});
    for (QToolButton* button : buttons)
        EXPECT_FALSE(button->isVisibleTo(&panel)) << "one file has nothing to step to";
    // An empty list shows nothing and starts no load.
    panel.setURLs({});
    EXPECT_EQ(panel.content(), Content::Nothing);
    EXPECT_FALSE(panel.isLoading());
}

TEST(QuickLookPreviewPanelController, TheOnePanelFollowsTheWindowItIsAskedFor)
{
    auto* controller = controls::QuickLookPreviewPanelController::sharedPreviewPanelController();
    EXPECT_EQ(controller, controls::QuickLookPreviewPanelController::sharedPreviewPanelController());
    const QList<QUrl> urls{writeFile(QStringLiteral("Shared.txt"), "shared")};
    // No panel exists yet. The controller keeps the files and passes them on when the panel is
    // made.
    controller->setURLs(urls);
    EXPECT_EQ(controller->panel(), nullptr) << "made only when asked for";

    QWidget first;
    QuickLookPreviewPanel* panel = controller->panelForWindow(&first);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->parentWidget(), &first);
    EXPECT_EQ(panel->urls(), urls);
    // Although it has a parent, the panel is a window of its own and not embedded in it.
    EXPECT_TRUE(panel->isWindow());

    // On the heap so that it can be destroyed in the middle of the test.
    auto second = std::make_unique<QWidget>();
    EXPECT_EQ(controller->panelForWindow(second.get()), panel) << "the same panel moves";
    EXPECT_EQ(panel->parentWidget(), second.get());
    // Checked again after the move because Qt's setParent without flags turns a window into an
    // embedded child.
    EXPECT_TRUE(panel->isWindow());
    controller->setURLs({});
    EXPECT_TRUE(panel->urls().isEmpty()) << "a panel that exists follows the files at once";

    // The panel goes with its window, and comes again when asked for.
    second.reset();
    EXPECT_EQ(controller->panel(), nullptr);
    controller->setURLs(urls);
    QuickLookPreviewPanel* again = controller->panelForWindow(&first);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->urls(), urls);
    EXPECT_EQ(again->parentWidget(), &first);
}

// A PDF shows its first page, fitted to the window's largest picture; one
// that does not open shows as a file.
TEST(QuickLookPreviewPanel, APDFShowsItsFirstPageAsAPicture)
{
    const QString folder = tavlo::test::TestEnvironment::root() + QStringLiteral("/preview");
    QDir().mkpath(folder);
    const QString pdf = folder + QStringLiteral("/Pages.pdf");
    ASSERT_TRUE(tavlo::test::writePDFFile(pdf, 2, QSizeF(300, 200)));
    QuickLookPreviewPanel panel;
    panel.setURLs({QUrl::fromLocalFile(pdf)});
    panel.finishLoading();
    ASSERT_EQ(panel.content(), Content::Image);
    const QImage page = panel.shownImage();
    // 300 by 200 points are enlarged to the full width of 1600, which gives a height of 1600 * 200
    // / 300 = 1066.7.
    EXPECT_EQ(page.width(), 1600) << "as large as fits";
    EXPECT_NEAR(page.height(), 1067, 1) << "in the page's proportions";
    const QColor middle = page.pixelColor(page.width() / 2, page.height() / 2);
    const QColor first = tavlo::test::pdfPageColour(1);
    // The differences of the three channels added up; the 24 allowed leaves room for small shifts
    // in rendering and scaling.
    const int difference = qAbs(middle.red() - first.red()) + qAbs(middle.green() - first.green())
                         + qAbs(middle.blue() - first.blue());
    EXPECT_LE(difference, 24) << middle.name().toStdString();

    panel.setURLs({writeFile(QStringLiteral("Cut.pdf"), "%PDF-1.4\ncut short")});
    panel.finishLoading();
    EXPECT_EQ(panel.content(), Content::Icon);

    // A pipe is never opened, so the worker stays free for the next file.
    const QString pipe = folder + QStringLiteral("/Pipe.pdf");
    // mkfifo fails when the path exists, which is why the pipe is removed at the end.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Opening a pipe nobody writes to would block. The PDF behind it loads afterwards, which shows
    // that the loading was not held up.
    panel.setURLs({QUrl::fromLocalFile(pipe), QUrl::fromLocalFile(pdf)});
    panel.finishLoading();
    EXPECT_EQ(panel.content(), Content::Icon);
    panel.showNext();
    panel.finishLoading();
    EXPECT_EQ(panel.content(), Content::Image);
    QFile::remove(pipe);
}

// The controller's files are the panel's items in the order given, each
// titled with its whole URL as the window steps through them.
TEST(QuickLookPreviewPanelController, TwoFilesAreTwoItemsInOrderTitledWithTheirURLs)
{
    // The space in the name is there to show that titles use the encoded URL, "First%20Notes.txt".
    const QUrl first = writeFile(QStringLiteral("First Notes.txt"), "one");
    const QUrl second = writeImage(QStringLiteral("Second.png"), QSize(20, 10));
    auto* controller = controls::QuickLookPreviewPanelController::sharedPreviewPanelController();
    controller->setURLs({first, second});
    QWidget window;
    QuickLookPreviewPanel* panel = controller->panelForWindow(&window);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->urls(), (QList<QUrl>{first, second}));
    const QString expected[] = {QStringLiteral("file://") + first.path(QUrl::FullyEncoded),
                                QStringLiteral("file://") + second.path(QUrl::FullyEncoded)};
    EXPECT_TRUE(expected[0].endsWith(QStringLiteral("/First%20Notes.txt"))) << expected[0].toStdString();
    for (int index = 0; index < 2; ++index) {
        // The title changes with the index at once, so there is no need to wait for the content.
        panel->setCurrentIndex(index);
        EXPECT_EQ(panel->windowTitle(), expected[index]);
        EXPECT_EQ(controls::QuickLookPreviewPanel::previewTitleForURL(panel->urls().at(index)), expected[index]);
    }
    // The controller outlives the test, so its files are cleared for whoever uses it next.
    controller->setURLs({});
}

} // namespace
