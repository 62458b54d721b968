/*
 * Checks the command that a mail message builds for the desktop's mail program, without starting
 * that program. The fixture swaps in a launcher that records the program and its arguments and
 * answers with a flag, so a case fills a message, calls createMessage and reads the record.
 * createMessage returns whether the hand-over worked and can put the reason into an optional error
 * string. The arguments start with --utf8, followed by the subject, the body and the attachment as
 * far as they are set.
 */
#include "hvcore/MailMessage.h"

#include "platform/ZipArchive.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using hvcore::HVMailMessage;

namespace {

// The desktop's mail program, as the message is handed to it.
class MailMessageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The launcher is shared by the whole class and captures this fixture, so TearDown must
        // put an empty one back before the recorded lists are destroyed.
        HVMailMessage::setLauncher([this](const QString& program, const QStringList& arguments) {
            programs.append(program);
            argumentLists.append(arguments);
            return starts;
        });
    }
    void TearDown() override { HVMailMessage::setLauncher({}); }

    // Creates the parent folders first, so a nested name such as Archive/Files/a.txt works. The
    // file is closed as the function returns, so the bytes are on disk before a message looks for
    // them.
    QString writeFile(const QString& relative, const QByteArray& bytes) const
    {
        const QString path = folder.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // QTemporaryDir replaces the six X characters with random ones, which gives each test its own
    // folder under the test root.
    QTemporaryDir folder{tavlo::test::TestEnvironment::root() + QStringLiteral("/mail-XXXXXX")};
    QStringList programs;
    QList<QStringList> argumentLists;
    // The launcher's answer: false plays a mail program that could not be started.
    bool starts = true;
};

} // namespace

TEST_F(MailMessageTest, AFileIsAttachedAsItIsThroughAnArgumentList)
{
    // A name a shell would take apart.
    const QString file = writeFile(QStringLiteral("Notes; rm -rf ~ $(x).txt"), "notes");
    auto message = HVMailMessage::mailMessage();
    message->setAttachment(file);
    QString error;
    ASSERT_TRUE(message->createMessage(&error)) << error.toStdString();
    EXPECT_EQ(programs, QStringList{QStringLiteral("xdg-email")});
    ASSERT_EQ(argumentLists.size(), 1);
    // The path has to arrive as one element, with no quotes or escapes added. Parts that were not
    // set leave no empty option behind.
    EXPECT_EQ(argumentLists.front(), (QStringList{QStringLiteral("--utf8"), QStringLiteral("--attach"), file}));
}

TEST_F(MailMessageTest, AFolderGoesAsAZipArchiveBesideIt)
{
    writeFile(QStringLiteral("Archive/Files/a.txt"), "first");
    writeFile(QStringLiteral("Archive/Files/a 2.txt"), "second");
    auto message = HVMailMessage::mailMessage();
    // A folder can't be attached as it is, so createMessage packs it first and passes on the
    // archive's path in its place: Archive/Files becomes Archive/Files.zip.
    message->setAttachment(folder.filePath(QStringLiteral("Archive/Files")));
    ASSERT_TRUE(message->createMessage());
    const QString zip = folder.filePath(QStringLiteral("Archive/Files.zip"));
    ASSERT_EQ(argumentLists.size(), 1);
    EXPECT_EQ(argumentLists.front().last(), zip);

    const QString unpacked = folder.filePath(QStringLiteral("unpacked"));
    ASSERT_TRUE(platform::ZipArchive::unzip(zip, unpacked));
    // The archive holds the folder itself as its top entry, so the files come out under
    // unpacked/Files and not directly in unpacked.
    QFile first(unpacked + QStringLiteral("/Files/a.txt"));
    QFile second(unpacked + QStringLiteral("/Files/a 2.txt"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), QByteArray("first"));
    EXPECT_EQ(second.readAll(), QByteArray("second"));
}

TEST_F(MailMessageTest, FailuresAreToldNotPassedOffAsSuccess)
{
    auto missing = HVMailMessage::mailMessage();
    missing->setAttachment(folder.filePath(QStringLiteral("gone.pdf")));
    QString error;
    EXPECT_FALSE(missing->createMessage(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(programs.isEmpty()) << "nothing is handed on without its attachment";

    // This time the attachment exists and the hand-over itself fails. The error must name the
    // program, so the user learns what could not be started.
    starts = false;
    auto message = HVMailMessage::mailMessage();
    message->setAttachment(writeFile(QStringLiteral("here.pdf"), "pdf"));
    error.clear();
    EXPECT_FALSE(message->createMessage(&error));
    EXPECT_TRUE(error.contains(QLatin1String("xdg-email")));
}

// The order of the arguments is part of the contract. Texts with spaces stay single elements, each
// right after its own option.
TEST_F(MailMessageTest, SubjectAndBodyComeBeforeTheAttachment)
{
    const QString file = writeFile(QStringLiteral("Atlas.pdf"), "pdf");
    auto message = HVMailMessage::mailMessage();
    message->setSubject(QStringLiteral("Tavlo idea space to review: Atlas"));
    message->setBody(QStringLiteral("Thank you."));
    message->setAttachment(file);
    ASSERT_TRUE(message->createMessage());
    ASSERT_EQ(argumentLists.size(), 1);
    EXPECT_EQ(argumentLists.front(),
              (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"),
                           QStringLiteral("Tavlo idea space to review: Atlas"), QStringLiteral("--body"),
                           QStringLiteral("Thank you."), QStringLiteral("--attach"), file}));
}

TEST_F(MailMessageTest, ARecipientComesLastAndOneThatReadsAsAnOptionIsLeftOut)
{
    auto message = HVMailMessage::mailMessage();
    message->setSubject(QStringLiteral("Styles"));
    // The recipient has no option in front of it and stands bare at the end of the list.
    message->setRecipient(QStringLiteral("feedback@quenfar.example"));
    ASSERT_TRUE(message->createMessage());
    EXPECT_EQ(argumentLists.last(), (QStringList{QStringLiteral("--utf8"), QStringLiteral("--subject"),
                                                 QStringLiteral("Styles"), QStringLiteral("feedback@quenfar.example")}));
    // A bare argument that starts with dashes would be read by the mail program as an option, here
    // one that attaches a file. It is dropped, and the message still goes out without a recipient.
    // The same message is used twice, so last() now means the second launch.
    message->setRecipient(QStringLiteral("--attach=/etc/passwd"));
    ASSERT_TRUE(message->createMessage());
    EXPECT_FALSE(argumentLists.last().contains(QStringLiteral("--attach=/etc/passwd")));
}
