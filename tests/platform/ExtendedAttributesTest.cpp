/*
 * Checks that extended attributes are stored under their name with "user." in front, come back
 * byte for byte, and report absence differently from failure. The tests work on a folder in a
 * temporary directory and are skipped where the file system does not support such attributes. One
 * of them reads through the system call itself, so that writing and reading cannot agree on a
 * wrong name.
 */
#include "platform/ExtendedAttributes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/xattr.h>

using platform::ExtendedAttributeStatus;

namespace {

const QString kIdentifier = QStringLiteral("com.quenfar.tavlo:identifier#S");

class ExtendedAttributesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Despite its extension this is a folder, so the attributes are set on a directory and not
        // on a regular file.
        m_file = m_folder.path() + "/Plan.tavlo";
        QDir().mkpath(m_file);
        ExtendedAttributeStatus status;
        // Only an unsupported file system skips the tests. Any other failure of the probe lets
        // them run and fail by themselves.
        if (!platform::setExtendedAttribute(m_file, "probe", "1", nullptr, &status)
            && status == ExtendedAttributeStatus::Unsupported)
            GTEST_SKIP() << "the test folder's file system keeps no user attributes";
        platform::removeExtendedAttribute(m_file, "probe");
    }

    QTemporaryDir m_folder{QDir::tempPath() + "/xattr-XXXXXX"};
    QString m_file;
};

TEST(ExtendedAttributeName, IsTheMacNameInTheUserNamespace)
{
    EXPECT_EQ(platform::extendedAttributeName(kIdentifier), "user.com.quenfar.tavlo:identifier#S");
    EXPECT_EQ(platform::extendedAttributeName("com.apple.metadata:kMDItemIdentifier"),
              "user.com.apple.metadata:kMDItemIdentifier");
}

TEST_F(ExtendedAttributesTest, StoresUnderTheLinuxNameAndReadsBack)
{
    QString error;
    ASSERT_TRUE(platform::setExtendedAttribute(m_file, kIdentifier, "5F0C-UUID", &error)) << error.toStdString();

    // The system call adds no terminator. The zeroed buffer supplies one after the nine bytes,
    // which the string comparison needs.
    char raw[64] = {};
    EXPECT_EQ(::getxattr(QFile::encodeName(m_file).constData(), "user.com.quenfar.tavlo:identifier#S", raw,
                         sizeof raw),
              9);
    EXPECT_STREQ(raw, "5F0C-UUID");

    ExtendedAttributeStatus status = ExtendedAttributeStatus::Failed;
    EXPECT_EQ(platform::extendedAttribute(m_file, kIdentifier, &error, &status), QByteArray("5F0C-UUID"));
    EXPECT_EQ(status, ExtendedAttributeStatus::Ok);
}

TEST_F(ExtendedAttributesTest, ValuesKeepEveryByte)
{
    // The explicit length keeps the zero bytes, where a plain C string would end at the first. The
    // empty value must come back as present but empty, not as absent.
    const QByteArray values[] = {QByteArray(), QByteArray("a\0b\0", 4), QByteArray(4000, '\xff')};
    for (const QByteArray& value : values) {
        SCOPED_TRACE(value.size());
        ASSERT_TRUE(platform::setExtendedAttribute(m_file, kIdentifier, value));
        EXPECT_EQ(platform::extendedAttribute(m_file, kIdentifier), value);
    }
}

TEST_F(ExtendedAttributesTest, AbsentAttributesAndFilesAreReportedApart)
{
    ExtendedAttributeStatus status = ExtendedAttributeStatus::Ok;
    QString error;
    EXPECT_EQ(platform::extendedAttribute(m_file, kIdentifier, &error, &status), std::nullopt);
    EXPECT_EQ(status, ExtendedAttributeStatus::NotFound);
    EXPECT_FALSE(platform::removeExtendedAttribute(m_file, kIdentifier, &error, &status));
    EXPECT_EQ(status, ExtendedAttributeStatus::NotFound);

    ASSERT_TRUE(platform::setExtendedAttribute(m_file, kIdentifier, "x"));
    EXPECT_TRUE(platform::removeExtendedAttribute(m_file, kIdentifier, &error, &status));
    EXPECT_EQ(status, ExtendedAttributeStatus::Ok);
    EXPECT_EQ(platform::extendedAttribute(m_file, kIdentifier), std::nullopt);

    const QString missing = m_folder.path() + "/missing";
    // A missing file counts as Failed, since NotFound is kept for an existing file without the
    // attribute. The message has to name the path.
    EXPECT_FALSE(platform::setExtendedAttribute(missing, kIdentifier, "x", &error, &status));
    EXPECT_EQ(status, ExtendedAttributeStatus::Failed);
    EXPECT_TRUE(error.contains(missing)) << error.toStdString();

    EXPECT_FALSE(platform::setExtendedAttribute(m_file, QString(), "x", &error, &status));
    EXPECT_EQ(status, ExtendedAttributeStatus::Failed);
}

} // namespace
