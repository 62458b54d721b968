/*
 * Checks that pictures used in a text are collected into its document once per name, and that they
 * survive being written to an RTFD folder and read back.
 */
#include "controls/text/rtf/RichTextFileCodec.h"
#include "controls/text/rtf/Rtfd.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

using controls::RichTextDocument;
using controls::RichTextFileCodec;
using tavlocore::TXAttributedString;
using tavlocore::TXTextAttributes;

namespace {

// Encodes a real PNG in memory, so the test needs no picture file on disk.
QByteArray pngOfSize(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

// An attachment is a single placeholder character whose attribute holds the picture's name; the
// bytes are kept apart, under that name.
TXAttributedString attachmentNamed(const QString& name)
{
    TXTextAttributes attributes;
    attributes.setAttachment(name);
    return TXAttributedString(QString(QChar(TXAttributedString::kAttachmentCharacter)), attributes);
}

TEST(RichTextFileCodecPictures, PicturesOfTheTextGoWithItAndUnknownAttachmentsAreLeftOut)
{
    TXAttributedString text(QStringLiteral("a "));
    text.appendAttributedString(attachmentNamed(QStringLiteral("Preview 1.png")));
    text.appendAttributedString(attachmentNamed(QStringLiteral("no such asset")));
    text.appendAttributedString(attachmentNamed(QStringLiteral("Preview 1.png")));
    const QByteArray picture = pngOfSize(QSize(64, 64));

    const RichTextDocument document =
        RichTextFileCodec::documentForText(text, nullptr, {{QStringLiteral("Preview 1.png"), picture}});
    // The text has three placeholders. Two share "Preview 1.png" and the third names a picture not
    // in the map, which leaves one stored file.
    ASSERT_EQ(document.attachments.size(), 1);
    EXPECT_EQ(document.attachments.first(), picture);
    // Both uses name the one file; the unknown one keeps its character only.
    EXPECT_EQ(document.text.numberOfAttachments(), 2);

    // The temporary folder and what was written in it are removed when this object goes out of
    // scope.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = QDir(folder.path()).filePath(QStringLiteral("Report.rtfd"));
    QString error;
    ASSERT_TRUE(RichTextFileCodec::writeRichTextDocument(document, path, true, &error)) << error.toStdString();
    const controls::RichTextReadResult read = controls::Rtfd::readFolder(path);
    ASSERT_TRUE(read.ok);
    // One file for two uses must also hold on disk, not just in memory.
    EXPECT_EQ(read.document.attachments.size(), 1);
    EXPECT_TRUE(read.document.text.string().startsWith(QStringLiteral("a ")));
}

} // namespace
