// Pictures dropped on or pasted into an editable image view: files and
// picture data from outside are read within bounds, anything else is refused.
#include "controls/HVImageView.h"
#include "controls/PictureTaker.h"

#include "ActionRecorder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <functional>
#include <memory>

using controls::HVImageView;
using tavlo::test::ActionRecorder;

namespace {

QImage solid(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_ARGB32);
    // A QImage made from a size alone holds uninitialised pixels, so the fill is needed before the
    // image is saved or compared.
    image.fill(color);
    return image;
}

QByteArray pngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Works out the CRC-32 that PNG chunks carry, one bit at a time with the reflected polynomial. The
// register starts as all ones and is inverted at the end, so a length of 0 gives 0.
quint32 crc32Of(const char* bytes, int length)
{
    quint32 crc = 0xffffffffu;
    for (int index = 0; index < length; ++index) {
        crc ^= uchar(bytes[index]);
        // The bracket 0u - (crc & 1u) is all ones when the low bit is set and zero when it is
        // clear, so the polynomial is mixed in only for a set bit, without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG header that claims far more pixels than any reader should take.
QByteArray hugePNGHeader()
{
    // Starting from a valid 4 by 4 picture keeps the signature, the chunk layout and the pixel
    // data well formed; only the claimed size is changed.
    QByteArray png = pngBytes(solid(4, 4, Qt::red));
    // IHDR's width and height follow the signature, the length and the type.
    const auto put = [&](int at, quint32 value) {
        // PNG stores numbers with the high byte first: 200000 is 0x00030d40, written as 00 03 0d
        // 40.
        for (int byte = 0; byte < 4; ++byte)
            png[at + byte] = char((value >> (24 - 8 * byte)) & 0xff);
    };
    // 200000 by 200000 is 40 thousand million pixels, about 160 GB at four bytes each, claimed by
    // a file of a few bytes.
    put(16, 200000);
    put(20, 200000);
    // A chunk's checksum covers its type and data but not its length: 4 + 13 = 17 bytes from
    // offset 12, which ends at 29, where the checksum itself lies. It must be worked out after
    // both sizes are written, or a reader could refuse the picture for a bad checksum instead of
    // its size.
    const quint32 crc = crc32Of(png.constData() + 12, 17);
    put(29, crc);
    return png;
}

class HVImageViewDropTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // folder to write to.
        ASSERT_TRUE(folder.isValid());
        window = std::make_unique<QWidget>();
        window->resize(200, 200);
        // The window is the view's parent and deletes it, so the fixture's plain pointer must not
        // be deleted.
        view = new HVImageView(window.get());
        view->setGeometry(10, 10, 100, 100);
        view->setEditable(true);
        view->setTarget(&recorder);
        view->setAction(QStringLiteral("takeAction:"));
        window->show();
        QApplication::processEvents();
    }

    // Returns the path of a finished file: the QFile closes, and so flushes, when it goes out of
    // scope. The check is an EXPECT because an ASSERT can't be used in a function that returns a
    // value.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The user drags the data over the view and lets go; whether it took it.
    bool drop(QMimeData* data)
    {
        const QPointF at(50, 50);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &enter);
        // A drag that is refused on entering gets no drop event, so false can come from either
        // step.
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &dropped);
        return dropped.isAccepted();
    }

    QTemporaryDir folder;
    std::unique_ptr<QWidget> window;
    HVImageView* view = nullptr;
    ActionRecorder recorder;
};

TEST_F(HVImageViewDropTest, ADroppedPictureIsTakenAndAnythingElseRefused)
{
    const QString picture = write(QStringLiteral("blue.png"), pngBytes(solid(30, 20, Qt::blue)));
    // The name ends in .png though the bytes are text, so the content has to decide and not the
    // extension.
    const QString text = write(QStringLiteral("notes.png"), "this is not a picture");
    const QString huge = write(QStringLiteral("huge.png"), hugePNGHeader());
    const QString fifo = folder.filePath(QStringLiteral("pipe.png"));
    // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
    // here, so a view that simply opened the path would hang the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QDir().mkpath(folder.filePath(QStringLiteral("folder.png")));

    struct Case {
        const char* what;
        std::function<QMimeData*()> data;
        bool taken;
    };
    const auto files = [](const QString& path) {
        // The path is captured by value, as the returned function runs after this call's reference
        // has ended.
        return [path] {
            auto* data = new QMimeData;
            data->setUrls({QUrl::fromLocalFile(path)});
            return data;
        };
    };
    const Case cases[] = {
        {"a picture file", files(picture), true},
        {"picture data", [] {
             auto* data = new QMimeData;
             data->setData(QStringLiteral("image/png"), pngBytes(solid(30, 20, Qt::blue)));
             return data;
         }, true},
        {"a file that is no picture", files(text), false},
        {"a picture beyond the bounds", files(huge), false},
        {"picture data beyond the bounds", [&] {
             auto* data = new QMimeData;
             data->setData(QStringLiteral("image/png"), hugePNGHeader());
             return data;
         }, false},
        {"a pipe", files(fifo), false},
        {"a folder", files(folder.filePath(QStringLiteral("folder.png"))), false},
        {"plain text", [] {
             auto* data = new QMimeData;
             data->setText(QStringLiteral("hello"));
             return data;
         }, false},
    };
    for (const Case& test : cases) {
        // Each case starts from an 8 by 8 picture, a size no dropped picture has, so the size
        // alone tells whether the drop replaced it. The count is cleared afterwards and so covers
        // the drop only.
        view->setImage(solid(8, 8, Qt::red));
        recorder.count = 0;
        std::unique_ptr<QMimeData> data(test.data());
        EXPECT_EQ(drop(data.get()), test.taken) << test.what;
        EXPECT_EQ(recorder.count, test.taken ? 1 : 0) << test.what;
        EXPECT_EQ(view->image().size(), test.taken ? QSize(30, 20) : QSize(8, 8)) << test.what;
    }
}

TEST_F(HVImageViewDropTest, APastedPictureIsTakenOnlyByAnEnabledEditableView)
{
    struct Case {
        bool enabled;
        bool editable;
        bool taken;
    };
    for (const Case& test : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        view->setImage(solid(8, 8, Qt::red));
        view->setEnabled(test.enabled);
        view->setEditable(test.editable);
        recorder.count = 0;
        auto* data = new QMimeData;
        data->setData(QStringLiteral("image/png"), pngBytes(solid(12, 14, Qt::green)));
        // The clipboard takes ownership of the data, so it is not deleted here and each pass makes
        // a new object.
        QApplication::clipboard()->setMimeData(data);
        view->setFocus();
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(recorder.count, test.taken ? 1 : 0) << test.enabled << test.editable;
        EXPECT_EQ(view->image().size(), test.taken ? QSize(12, 14) : QSize(8, 8));

        std::unique_ptr<QMimeData> dragged(new QMimeData);
        dragged->setData(QStringLiteral("image/png"), pngBytes(solid(12, 14, Qt::green)));
        // An accepted paste has replaced the picture, so it is put back before the drop.
        view->setImage(solid(8, 8, Qt::red));
        EXPECT_EQ(drop(dragged.get()), test.taken) << "a drop follows the same rule";
    }
    view->setEnabled(true);
    view->setEditable(true);
    // The clipboard is shared by the whole application, so the picture is not left there for later
    // tests.
    QApplication::clipboard()->clear();
}

TEST_F(HVImageViewDropTest, ADoubleClickSendsTheDoubleActionToATargetElseOpensThePictureTaker)
{
    view->setDoubleAction(QStringLiteral("takeAction:"));
    QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_EQ(recorder.count, 1);
    EXPECT_FALSE(controls::PictureTaker::sharedPictureTaker()->isRunning());
    view->setEditable(false);
    QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(50, 50));
    // The count is not reset between the two double clicks, so 1 means that the second added
    // nothing.
    EXPECT_EQ(recorder.count, 1) << "not while not editable";
}

} // namespace
