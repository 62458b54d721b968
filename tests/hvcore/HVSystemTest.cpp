#include "hvcore/HVSystem.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace {

using hvcore::HVSystem;

TEST(HVSystem, DescriptionNamesSystemMemoryAndQt)
{
    const QString description = HVSystem::systemDescription();
    const QStringList lines = description.split('\n');
    ASSERT_EQ(lines.size(), 5) << description.toStdString();
    EXPECT_EQ(lines[0], hvcore::currentOSVersion());
    EXPECT_TRUE(lines[1].contains(QSysInfo::kernelVersion()));
    EXPECT_TRUE(lines[2].contains("processors"));
    EXPECT_EQ(lines[3], QString("%1 MB memory").arg(HVSystem::memoryInMegabytes()));
    EXPECT_EQ(lines[4], QString("Qt ") + qVersion());
    // The description leaves out who and where: neither the computer's nor
    // the user's name is one of its words (a short name may well be part of
    // a longer one).
    const QStringList words = description.split(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")),
                                                Qt::SkipEmptyParts);
    for (const QString& name : {HVSystem::computerSharingName(), HVSystem::userShortName()}) {
        ASSERT_FALSE(name.isEmpty());
        EXPECT_FALSE(words.contains(name)) << name.toStdString();
    }
}

TEST(HVSystem, UserMemoryAndComputer)
{
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(HVSystem::userShortName(), QString::fromLocal8Bit(user->pw_name));
    EXPECT_GT(HVSystem::memoryInMegabytes(), 0u);
    EXPECT_EQ(HVSystem::computerSharingName(), QSysInfo::machineHostName());
    EXPECT_FALSE(hvcore::currentOSVersion().isEmpty());
}

} // namespace
