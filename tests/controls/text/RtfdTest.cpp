/*
 * A rich text document with its attachments is stored in two forms here, a folder on disk and one
 * flat block of bytes. The fixture gives every test the same small document: text with one
 * placeholder, and bytes filed under the name that the placeholder carries. That name ties text
 * and data together and has to match on both sides after reading. Some tests write and read this
 * document, others change it first, and others lay out hostile or damaged input by hand to see
 * what the reader still returns.
 */
#include "controls/text/rtf/Rtfd.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <sys/stat.h>

using controls::RichTextDocument;
using controls::Rtfd;
using tavlocore::TXAttributedString;
using tavlocore::TXTextAttributes;

namespace {

class RtfdTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = QDir(tavlo::test::TestEnvironment::root()).filePath("rtfd");
        QDir().mkpath(folder);
        TXTextAttributes attachment;
        attachment.setAttachment("picture.png");
        document.text = TXAttributedString("before ");
        document.text.appendAttributedString(TXAttributedString(QString(QChar::ObjectReplacementCharacter), attachment));
        document.text.appendAttributedString(TXAttributedString(" after"));
        document.attachments.insert("picture.png", QByteArray("not really a picture"));
    }

    QString path(const QString& name) const { return QDir(folder).filePath(name); }

    // A failed ASSERT returns from this helper only, so the calling test carries on. The file is
    // closed, and its data flushed, when the QFile goes out of scope.
    static void writeFile(const QString& path, const QByteArray& data)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

    QString folder;
    RichTextDocument document;
};

// Builds one flat entry: name length, name, data length, data, with both lengths as 4 big-endian
// bytes. For a.png holding A that is 4 + 5 + 4 + 1 = 14 bytes. A declaredLength of 0 or more
// replaces the true data length, to make entries that lie about their size.
QByteArray entry(const QByteArray& name, const QByteArray& data, qint64 declaredLength = -1)
{
    char length[4];
    QByteArray out;
    qToBigEndian<quint32>(quint32(name.size()), length);
    out.append(length, 4);
    out.append(name);
    qToBigEndian<quint32>(quint32(declaredLength >= 0 ? declaredLength : data.size()), length);
    out.append(length, 4);
    out.append(data);
    return out;
}

// The explicit 14 counts 13 letters and the final byte, and leaves out the literal's terminating
// null.
const QByteArray kMagic("TavloFlatRTFD\x01", 14);

} // namespace

TEST_F(RtfdTest, FolderRoundTripKeepsTextAndAttachments)
{
    const QString target = path("Note.rtfd");
    QString error;
    ASSERT_TRUE(Rtfd::writeFolder(document, target, &error)) << error.toStdString();
    EXPECT_TRUE(QFile::exists(QDir(target).filePath("TXT.rtf")));
    EXPECT_TRUE(QFile::exists(QDir(target).filePath("picture.png")));
    // The struct keyword is needed because the function stat hides the type of the same name.
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
    EXPECT_NE(info.st_mode & S_IRGRP, 0u) << "not left private like a temporary folder";

    const auto result = Rtfd::readFolder(target);
    ASSERT_TRUE(result.ok);
    EXPECT_TRUE(result.problems.isEmpty()) << result.problems.join(u'|').toStdString();
    EXPECT_EQ(result.document.text.string(), document.text.string());
    EXPECT_EQ(result.document.text.attributesAtIndex(7).attachment(), "picture.png");
    EXPECT_EQ(result.document.attachments.value("picture.png"), document.attachments.value("picture.png"));
}

TEST_F(RtfdTest, ReplacingAFolderLeavesOnlyTheNewOne)
{
    const QString target = path("Note.rtfd");
    ASSERT_TRUE(Rtfd::writeFolder(document, target));
    // The document knows nothing of this file, so it survives if the new version is merged into
    // the old folder instead of replacing it.
    writeFile(QDir(target).filePath("stale.txt"), "old");
    document.text = TXAttributedString("second version");
    document.attachments.clear();
    ASSERT_TRUE(Rtfd::writeFolder(document, target));
    EXPECT_EQ(Rtfd::readFolder(target).document.text.string(), "second version");
    EXPECT_FALSE(QFile::exists(QDir(target).filePath("stale.txt")));
    // Hidden entries are listed too, so a temporary or backup folder left beside the target would
    // show. The parent folder must hold nothing else for this to pass.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Note.rtfd"});
}

TEST_F(RtfdTest, UnsafeAttachmentNamesAreRenamedOnWrite)
{
    TXTextAttributes attachment;
    attachment.setAttachment("../escape.png");
    document.text = TXAttributedString(QString(QChar::ObjectReplacementCharacter), attachment);
    document.attachments = {{"../escape.png", "data"}};
    const QString target = path("Safe.rtfd");
    ASSERT_TRUE(Rtfd::writeFolder(document, target));
    // Used as it stands, the name would climb out of Safe.rtfd and land exactly here.
    EXPECT_FALSE(QFile::exists(path("escape.png")));
    const auto result = Rtfd::readFolder(target);
    const QString stored = result.document.text.attributesAtIndex(0).attachment();
    EXPECT_TRUE(Rtfd::isValidAttachmentName(stored)) << stored.toStdString();
    EXPECT_EQ(result.document.attachments.value(stored), "data");
}

TEST_F(RtfdTest, ReadingRefusesPathsLinksAndOversizedFiles)
{
    const QString target = path("Hostile.rtfd");
    QDir().mkpath(target);
    writeFile(path("secret.txt"), "secret");
    // The link itself lies inside the folder under a harmless name, but its target lies outside,
    // so checking the name alone would not stop it.
    QFile::link(path("secret.txt"), QDir(target).filePath("link.png"));
    writeFile(QDir(target).filePath("big.png"), QByteArray(2048, 'x'));
    writeFile(QDir(target).filePath("TXT.rtf"),
              "{\\rtf1 {{\\NeXTGraphic ../secret.txt}\\'ac}{{\\NeXTGraphic link.png}\\'ac}"
              "{{\\NeXTGraphic big.png}\\'ac}{{\\NeXTGraphic absent.png}\\'ac}}");
    controls::RtfdReadLimits limits;
    limits.maxFileBytes = 1024;
    const auto result = Rtfd::readFolder(target, limits);
    ASSERT_TRUE(result.ok);
    // Each of the four references keeps its placeholder in the text and reports one problem,
    // though none yields data.
    EXPECT_EQ(result.document.text.length(), 4);
    EXPECT_TRUE(result.document.attachments.isEmpty());
    EXPECT_EQ(result.problems.size(), 4) << result.problems.join(u'|').toStdString();

    EXPECT_FALSE(Rtfd::readFolder(path("nowhere.rtfd")).ok);
    QDir().mkpath(path("Empty.rtfd"));
    EXPECT_FALSE(Rtfd::readFolder(path("Empty.rtfd")).ok);
}

TEST_F(RtfdTest, FlatFormRoundTrip)
{
    const auto result = Rtfd::unflatten(Rtfd::flatten(document));
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.document.text.string(), document.text.string());
    EXPECT_EQ(result.document.attachments, document.attachments);
}

TEST_F(RtfdTest, DamagedFlatDataGivesWhatItHolds)
{
    const QByteArray rtf = "{\\rtf1 x{{\\NeXTGraphic a.png}\\'ac}y}";
    // A result is ok when the TXT.rtf entry can be read as RTF; a bad entry after it costs just
    // that entry. For example, a.png claiming 1,000,000 bytes with one present is dropped while
    // the text stays. The name length of four 0xff bytes is 4294967295, or -1 if taken as a signed
    // 32-bit number, and must be refused either way.
    const struct {
        const char* name;
        QByteArray data;
        bool ok;
        int attachments;
    } cases[] = {
        {"NoMagic", "garbage", false, 0},
        {"OnlyMagic", kMagic, false, 0},
        {"Complete", kMagic + entry("TXT.rtf", rtf) + entry("a.png", "A"), true, 1},
        {"LengthBeyondTheData", kMagic + entry("TXT.rtf", rtf) + entry("a.png", "A", 1'000'000), true, 0},
        {"CutInsideALength", kMagic + entry("TXT.rtf", rtf) + QByteArray("\0\0", 2), true, 0},
        {"PathAsName", kMagic + entry("TXT.rtf", rtf) + entry("../a.png", "A"), true, 0},
        {"HugeNameLength", kMagic + QByteArray("\xff\xff\xff\xff", 4) + "TXT.rtf", false, 0},
        {"TextNotRtf", kMagic + entry("TXT.rtf", "plain"), false, 0},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const auto result = Rtfd::unflatten(test.data);
        EXPECT_EQ(result.ok, test.ok);
        EXPECT_EQ(result.document.attachments.size(), test.attachments);
        // The placeholder stays between x and y even in the cases where its attachment was lost.
        if (test.ok) {
            EXPECT_EQ(result.document.text.string(), QString("x") + QChar::ObjectReplacementCharacter + "y");
        }
    }
}
