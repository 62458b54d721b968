// Pictures attached in a text take their room in its lines and are drawn
// there; an attachment whose picture cannot be found takes none.
#include "tavlocore/render/TXTextLayoutCache.h"
#include "tavlocore/render/TXTextPictures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

using namespace tavlocore;

namespace {

// Ties the two helpers below together: textWithPicture puts this identifier on the attachment
// character, and filesTo returns its path for this identifier alone.
constexpr char kPictureUUID[] = "picture-uuid";

// Gives "Ab " followed by a single attachment character. The attributes sit on that character
// only, so the words in front keep the default look and their width can be compared with a layout
// of "Ab " by itself.
TXAttributedString textWithPicture(double baselineOffset = 0)
{
    TXTextAttributes attributes;
    attributes.setAttachment(QString::fromLatin1(kPictureUUID));
    // An offset of zero is left unset rather than stored as a value.
    if (baselineOffset != 0)
        attributes.setBaselineOffset(baselineOffset);
    TXAttributedString text(QStringLiteral("Ab "));
    text.appendAttributedString(TXAttributedString(QString(QChar(TXAttributedString::kAttachmentCharacter)), attributes));
    return text;
}

class TXTextPicturesTest : public ::testing::Test {
protected:
    // Runs before each test. A failed ASSERT here keeps the test body from running, so no test
    // goes on without its two files. The QFile closes as it leaves scope, which puts its bytes on
    // disk before a layout reads them.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QImage green(40, 30, QImage::Format_RGB32);
        green.fill(Qt::green);
        ASSERT_TRUE(green.save(picture()));
        QFile damaged(folder.filePath(QStringLiteral("Damaged.png")));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        // The hex escape ends at P, which is no hex digit, so the file opens with the byte 0x89
        // and the letters PNG as a real PNG does, but no image follows.
        damaged.write("\x89PNG not really");
    }

    QString picture() const { return folder.filePath(QStringLiteral("Green.png")); }
    // The lambda keeps its own copy of the path, so it stays usable after the argument is gone.
    TXAttachmentFiles filesTo(const QString& path) const
    {
        return [path](const QString& uuid) { return uuid == QLatin1String(kPictureUUID) ? path : QString(); };
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(TXTextPicturesTest, APictureTakesItsRoomAndAMissingOneNone)
{
    const TXLaidOutText words(TXAttributedString(QStringLiteral("Ab ")), {}, 1000);
    const struct {
        const char* name;
        QString path;
        bool room;
    } rows[] = {
        {"the picture", picture(), true},
        {"no file", QString(), false},
        {"a damaged file", folder.filePath(QStringLiteral("Damaged.png")), false},
        {"a file that is gone", folder.filePath(QStringLiteral("Gone.png")), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TXLaidOutText laidOut(textWithPicture(), {}, 1000, filesTo(row.path));
        if (row.room) {
            EXPECT_GE(laidOut.size().width(), words.size().width() + 40);
            EXPECT_GE(laidOut.size().height(), 30);
        } else {
            // The attachment character may still have a little width of its own; staying under
            // half the picture's 40 shows that no room was kept for a picture.
            EXPECT_LT(laidOut.size().width(), words.size().width() + 20);
            EXPECT_LT(laidOut.size().height(), 30);
        }
    }
    EXPECT_EQ(TXTextPictures::sizeOfPictureAtPath(picture()), QSizeF(40, 30));
}

TEST_F(TXTextPicturesTest, ThePictureIsDrawnAfterTheWordsAndALoweredOneSinksIntoTheDescent)
{
    const TXLaidOutText onBaseline(textWithPicture(), {}, 1000, filesTo(picture()));
    const TXLaidOutText lowered(textWithPicture(-8), {}, 1000, filesTo(picture()));
    // Lowered, the picture sinks into the line's descent: the line rises less
    // above the baseline and still holds the whole picture.
    EXPECT_LT(lowered.size().height(), onBaseline.size().height());
    EXPECT_GE(lowered.size().height(), 30);

    // Twenty pixels more each way leave a margin of ten around text drawn at (10, 10).
    QImage image(onBaseline.size().toSize() + QSize(20, 20), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    onBaseline.draw(painter, QPointF(10, 10));
    painter.end();
    int greenColumns = 0;
    int firstGreen = -1;
    // The first 10 is the drawing origin, the second climbs from the bottom edge past the descent
    // into the picture. With a height of 36 the text spans 10 to 46 and row 36 is read.
    const int row = 10 + int(onBaseline.size().height()) - 10;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, row) == QColor(Qt::green)) {
            greenColumns += 1;
            if (firstGreen < 0)
                firstGreen = x;
        }
    }
    // Only exact green counts, so a column blended at either edge drops out; 38 of 40 allows for
    // that.
    EXPECT_GE(greenColumns, 38) << "drawn at its width";
    EXPECT_GT(firstGreen, 20) << "after the words";
}

TEST_F(TXTextPicturesTest, TheCacheLaysOutAgainWhenThePictureFileChanges)
{
    TXTextLayoutCache cache;
    const TXAttributedString text = textWithPicture();
    const auto without = cache.layoutForFigure(QStringLiteral("figure"), text, {}, 1000, filesTo(QString()));
    // Same figure, text and width as before; only the path found for the attachment differs. Each
    // filesTo call makes a new lambda, so the repeated request below cannot be matched by the
    // callable being the same object.
    const auto with = cache.layoutForFigure(QStringLiteral("figure"), text, {}, 1000, filesTo(picture()));
    EXPECT_NE(without, with);
    EXPECT_GE(with->size().height(), 30);
    EXPECT_EQ(cache.layoutForFigure(QStringLiteral("figure"), text, {}, 1000, filesTo(picture())), with);
}
