/*
 * Drives an editable image view together with the picture taker it opens, by mouse events and by
 * direct calls. A test typically opens the picker, gives it an output image and ends it with
 * return code 1 to accept or 0 to cancel, then checks the view's pixels and how many actions
 * reached the recorder. The picture taker is one shared object, so a run left open by one test
 * would be seen by the next, and the fixture ends it.
 */
#include "controls/HVImageView.h"
#include "controls/PictureTaker.h"
#include "support/AlertResponder.h"
#include "support/TestEnvironment.h"

#include "ActionRecorder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTest>

#include <memory>

using controls::HVFlippedImageView;
using controls::HVImageView;
using controls::PictureTaker;
using tavlo::test::ActionRecorder;

namespace {

// One flat colour, so reading the pixel at (0, 0) is enough to tell which image a view or the
// picker holds.
QImage solidImage(QColor color)
{
    QImage image(QSize(8, 8), QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

class ImageViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(200, 200);
        // The window is the view's Qt parent and deletes it; the plain pointer is valid as long as
        // the window lives.
        view = new HVImageView(window.get());
        view->setGeometry(10, 10, 100, 100);
        view->setImage(solidImage(Qt::red));
        view->setEditable(true);
        view->setTarget(&recorder);
        view->setAction(QStringLiteral("takeAction:"));
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // Runs before the members are destroyed, so a picker shown as a sheet is ended while its
        // parent window still exists. Code 0 cancels, which leaves the view's image alone.
        PictureTaker* taker = PictureTaker::sharedPictureTaker();
        if (taker->isRunning())
            taker->endWithReturnCode(0);
    }

    PictureTaker* taker() { return PictureTaker::sharedPictureTaker(); }

    std::unique_ptr<QWidget> window;
    HVImageView* view = nullptr;
    ActionRecorder recorder;
};

TEST_F(ImageViewTest, ADoubleClickOpensThePictureTakerWithTheImage)
{
    // Not being a sheet is the default, which is why the panel below is a window without a parent.
    EXPECT_FALSE(view->displayPictureTakerAsSheet());
    QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(50, 50));
    ASSERT_TRUE(taker()->isRunning());
    EXPECT_EQ(taker()->inputImage(), view->image());
    EXPECT_EQ(taker()->valueForKey(QString::fromLatin1(controls::PictureTakerShowEffectsKey)), QVariant(true));
    EXPECT_TRUE(taker()->panel()->isWindow());
    EXPECT_EQ(taker()->panel()->parentWidget(), nullptr);

    // Setting the output image does not finish the run. The code 1 that follows makes the view
    // take the green image and send its action once.
    taker()->setOutputImage(solidImage(Qt::green));
    taker()->endWithReturnCode(1);
    EXPECT_EQ(view->image().pixel(0, 0), QColor(Qt::green).rgb());
    EXPECT_EQ(recorder.count, 1);
}

TEST_F(ImageViewTest, AsASheetThePickerIsWindowModalOnTheViewsWindow)
{
    view->setDisplayPictureTakerAsSheet(true);
    view->openPictureTaker(nullptr);
    ASSERT_TRUE(taker()->isRunning());
    // The sheet is a child of the view's window and blocks that window. The test leaves it
    // running, and TearDown ends it.
    EXPECT_EQ(taker()->panel()->parentWidget(), window.get());
    EXPECT_EQ(taker()->panel()->windowModality(), Qt::WindowModal);
}

TEST_F(ImageViewTest, CancellingLeavesTheImageAndSendsNothing)
{
    view->openPictureTaker(nullptr);
    // The output is green and the view red, so an image taken over despite the cancel would show
    // in the pixel.
    taker()->setOutputImage(solidImage(Qt::green));
    taker()->endWithReturnCode(0);
    EXPECT_EQ(view->image().pixel(0, 0), QColor(Qt::red).rgb());
    EXPECT_EQ(recorder.count, 0);
}

TEST_F(ImageViewTest, WithoutATargetTheNewImageIsTakenButNoActionSent)
{
    // The action name stays set; with no target the image still changes but the recorder hears
    // nothing.
    view->setTarget(nullptr);
    view->openPictureTaker(nullptr);
    taker()->setOutputImage(solidImage(Qt::green));
    taker()->endWithReturnCode(1);
    EXPECT_EQ(view->image().pixel(0, 0), QColor(Qt::green).rgb());
    EXPECT_EQ(recorder.count, 0);
}

TEST_F(ImageViewTest, ADoubleActionGoesToTheTargetInstead)
{
    // The plain action has the same name, so a count of 1 also shows that the two are not both
    // sent for one double click.
    view->setDoubleAction(QStringLiteral("takeAction:"));
    QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_FALSE(taker()->isRunning());
    EXPECT_EQ(recorder.count, 1);
}

TEST_F(ImageViewTest, OnlyADoubleClickOnAnEnabledEditableViewOpensThePicker)
{
    // Each row takes away one of the three conditions and keeps the other two, so each is shown to
    // be needed by itself.
    const struct {
        const char* name;
        bool enabled, editable, doubleClick;
    } cases[] = {
        {"single click", true, true, false},
        {"disabled", false, true, true},
        {"not editable", true, false, true},
    };
    for (const auto& c : cases) {
        // Both flags are set anew for each row, or the view disabled in the second row would still
        // be disabled in the third and hide what that row tests.
        view->setEnabled(c.enabled);
        view->setEditable(c.editable);
        if (c.doubleClick)
            QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(50, 50));
        else
            QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(50, 50));
        EXPECT_FALSE(taker()->isRunning()) << c.name;
    }
    EXPECT_EQ(recorder.count, 0);
}

TEST_F(ImageViewTest, ThePickerTakesAChosenImageFileAndKeepsItsImageForABadOne)
{
    const QString folder = tavlo::test::TestEnvironment::root() + QStringLiteral("/home");
    const QString good = folder + QStringLiteral("/picture.png");
    ASSERT_TRUE(solidImage(Qt::blue).save(good));
    const QString bad = folder + QStringLiteral("/broken.png");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Starts like a PNG and has the matching file name, but no image data follows, so it fails
    // when decoded.
    file.write("\x89PNG not really");
    // Closing writes out the buffered bytes before the picker reads the file.
    file.close();

    view->openPictureTaker(nullptr);
    auto& responder = tavlo::test::AlertResponder::shared();
    // The path has to be queued before chooseImage runs, since the result is checked as soon as
    // that call returns.
    responder.queueChosenPath(bad);
    taker()->chooseImage(nullptr);
    // Red is the image the view passed in. The output starts out as the input, and a file that
    // fails to load does not replace it.
    EXPECT_EQ(taker()->outputImage().pixel(0, 0), QColor(Qt::red).rgb());
    responder.queueChosenPath(good);
    taker()->chooseImage(nullptr);
    EXPECT_EQ(taker()->outputImage().pixel(0, 0), QColor(Qt::blue).rgb());
    taker()->endWithReturnCode(1);
    EXPECT_EQ(view->image().pixel(0, 0), QColor(Qt::blue).rgb());
}

TEST(FlippedImageViewTest, IsFlipped)
{
    HVFlippedImageView flipped;
    HVImageView plain;
    EXPECT_TRUE(flipped.isFlipped());
    EXPECT_FALSE(plain.isFlipped());
}

} // namespace
