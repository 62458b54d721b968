/*
 * Opens text, RTF, RTFD, image and unknown files in the viewer widgets and checks what they show,
 * accept and refuse. The fixture writes its input into a temporary folder. The editing tests type
 * or paste into the view, write the result out and read it back with the RTF readers, so they
 * check the written data and not just the view's own state. Files whose content does not match
 * their extension cover the refusals.
 */
#include "controls/text/rtf/RtfReader.h"
#include "controls/text/rtf/RtfWriter.h"
#include "controls/text/rtf/Rtfd.h"
#include "viewers/DocumentFileTypes.h"
#include "viewers/FilePreviewView.h"
#include "viewers/ImageDocumentView.h"
#include "viewers/TextDocumentView.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

namespace {

using viewers::TextDocumentFormat;
using viewers::TextDocumentView;

// Edit › Paste with the data on the clipboard.
void paste(TextDocumentView& view, QMimeData* data)
{
    // The clipboard takes ownership of the data, so callers allocate it with new and do not delete
    // it.
    QGuiApplication::clipboard()->setMimeData(data);
    view.paste(nullptr);
}

class DocumentViewsTest : public testing::Test {
protected:
    // The QFile closes when the function ends, so the bytes are on disk by the time the caller has
    // the path.
    QString write(const QString& name, const QByteArray& data)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
        return path;
    }
    QString rtf(const QString& name, const QString& text)
    {
        controls::RichTextDocument document;
        document.text = tavlocore::TXAttributedString(text);
        return write(name, controls::RtfWriter::write(document));
    }

    // Qt replaces the X's with random characters and deletes the folder with the fixture.
    // GoogleTest builds a new fixture for each test, so file names can repeat between tests.
    QTemporaryDir folder{QDir::tempPath() + QStringLiteral("/viewers-XXXXXX")};
};

TEST_F(DocumentViewsTest, TextViewReadsEachFormatAndRefusesWhatIsNotItsFormat)
{
    controls::RichTextDocument packaged;
    packaged.text = tavlocore::TXAttributedString(QStringLiteral("In a package"));
    const QString rtfd = folder.filePath(QStringLiteral("Packaged.rtfd"));
    // An RTFD is a folder and not a single file, so the write helper cannot make it.
    ASSERT_TRUE(controls::Rtfd::writeFolder(packaged, rtfd));

    struct Case {
        QString path;
        bool opens;
        TextDocumentFormat format;
        QString text;
    };
    // The binary row passes its length of 4 because the bytes contain a zero, at which a plain C
    // string would end. The Markdown row expects its "#" back, so that file is shown as source.
    // The format and text of rows that do not open are not compared.
    const Case cases[] = {
        {rtf(QStringLiteral("Rich.rtf"), QStringLiteral("Rich words")), true, TextDocumentFormat::RTF,
         QStringLiteral("Rich words")},
        {rtfd, true, TextDocumentFormat::RTFD, QStringLiteral("In a package")},
        {write(QStringLiteral("Plain.txt"), "plain \xC3\xA9t\xC3\xA9"), true, TextDocumentFormat::Plain,
         QStringLiteral("plain été")},
        {write(QStringLiteral("Notes.md"), "# Title\n"), true, TextDocumentFormat::Plain, QStringLiteral("# Title\n")},
        {write(QStringLiteral("Binary.txt"), QByteArray("\xFF\xFE\x00\x01", 4)), false, TextDocumentFormat::Plain, {}},
        {write(QStringLiteral("Fake.rtf"), "no rich text here"), false, TextDocumentFormat::RTF, {}},
    };
    for (const Case& c : cases) {
        TextDocumentView view;
        EXPECT_EQ(view.openFile(c.path), c.opens) << c.path.toStdString();
        if (!c.opens)
            continue;
        EXPECT_EQ(view.format(), c.format) << c.path.toStdString();
        EXPECT_EQ(view.string(), c.text) << c.path.toStdString();
        // Filling the view while loading must not count as an edit.
        EXPECT_FALSE(view.isEdited()) << c.path.toStdString();
    }
}

TEST_F(DocumentViewsTest, AnEditIsUnsavedUntilTheWriteAndTheWriteKeepsTheFormat)
{
    const QString path = rtf(QStringLiteral("Letter.rtf"), QStringLiteral("Dear"));
    TextDocumentView view;
    ASSERT_TRUE(view.openFile(path));
    view.show();
    view.moveCursor(QTextCursor::End);
    // The cursor was moved to the end, so the typed text lands after "Dear".
    QTest::keyClicks(&view, QStringLiteral(" friend"));
    EXPECT_TRUE(view.isEdited());
    ASSERT_TRUE(view.writeToPath(path, view.format()));
    // Clearing the edited state is a call of its own, made here after the write has succeeded.
    view.markSaved();
    EXPECT_FALSE(view.isEdited());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Parsing the file as RTF shows that the write kept the format; plain text would be refused.
    const controls::RichTextReadResult read = controls::RtfReader::read(file.readAll());
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.document.text.string(), QStringLiteral("Dear friend"));
}

TEST_F(DocumentViewsTest, APastedPictureBecomesAnAttachmentThatAnRTFDKeeps)
{
    const QString path = rtf(QStringLiteral("Pictured.rtf"), QStringLiteral("Look: "));
    TextDocumentView view;
    ASSERT_TRUE(view.openFile(path));
    EXPECT_FALSE(view.hasAttachments());
    view.moveCursor(QTextCursor::End);
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    auto* pasted = new QMimeData;
    pasted->setImageData(image);
    paste(view, pasted);
    EXPECT_TRUE(view.hasAttachments());
    EXPECT_TRUE(view.isEdited());

    const QString rtfd = folder.filePath(QStringLiteral("Pictured.rtfd"));
    ASSERT_TRUE(view.writeToPath(rtfd, TextDocumentFormat::RTFD));
    const controls::RichTextReadResult read = controls::Rtfd::readFolder(rtfd);
    ASSERT_TRUE(read.ok);
    // The text's attachment marks and the stored attachments are counted apart: one of each means
    // that the mark has its data.
    EXPECT_EQ(read.document.text.numberOfAttachments(), 1);
    EXPECT_EQ(read.document.attachments.size(), 1);
    // Plain RTF carries the same picture inside itself.
    const controls::RichTextReadResult embedded = controls::RtfReader::read(view.dataForFormat(TextDocumentFormat::RTF));
    EXPECT_EQ(embedded.document.text.numberOfAttachments(), 1);
}

TEST_F(DocumentViewsTest, PlainTextTakesNoPictures)
{
    TextDocumentView view;
    ASSERT_TRUE(view.openFile(write(QStringLiteral("Plain.txt"), "words")));
    auto* pasted = new QMimeData;
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The clipboard offers a picture and a text together. A plain document must pass over the
    // picture and still take the text, giving "words" + " more".
    pasted->setImageData(image);
    pasted->setText(QStringLiteral(" more"));
    view.moveCursor(QTextCursor::End);
    paste(view, pasted);
    EXPECT_FALSE(view.hasAttachments());
    EXPECT_EQ(view.string(), QStringLiteral("words more"));
}

TEST_F(DocumentViewsTest, ImagesLoadAndOtherFilesDoNot)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString png = folder.filePath(QStringLiteral("Picture.png"));
    ASSERT_TRUE(picture.save(png));
    viewers::ImageDocumentView view;
    ASSERT_TRUE(view.openFile(png));
    EXPECT_EQ(view.image().size(), QSize(40, 30));
    EXPECT_TRUE(viewers::isImageFile(png));

    // The name says PNG but the bytes are no image, so both the view and isImageFile have to judge
    // by content.
    const QString fake = write(QStringLiteral("Fake.png"), "not a picture");
    viewers::ImageDocumentView other;
    EXPECT_FALSE(other.openFile(fake));
    EXPECT_FALSE(viewers::isImageFile(fake));
}

TEST_F(DocumentViewsTest, ThePreviewNamesTheFileItsKindAndSize)
{
    const QString path = write(QStringLiteral("Data.xyz"), QByteArray(2048, 'x'));
    viewers::FilePreviewView preview;
    preview.setFile(path);
    EXPECT_EQ(preview.nameText(), QStringLiteral("Data.xyz"));
    EXPECT_FALSE(preview.kindText().isEmpty());
    // 2048 bytes contain a "2" whether the size is written in bytes or in kilobytes, so the check
    // does not depend on the unit.
    EXPECT_TRUE(preview.sizeText().contains(QLatin1String("2")));
}

TEST(DocumentFileTypesTest, ExtensionListsCompareEntriesAsTheyStand)
{
    EXPECT_EQ(viewers::extensionList(QStringLiteral("DOC,docx")), (QStringList{"doc", "docx"}));
    // Entries are lowercased and split at commas but not trimmed: the second one keeps its leading
    // space and so does not equal "txt".
    EXPECT_EQ(viewers::extensionList(QStringLiteral("doc, txt")), (QStringList{"doc", " txt"}));
    EXPECT_TRUE(viewers::extensionList(QString()).isEmpty());
}

} // namespace
