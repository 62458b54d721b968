#include "hvcore/HVSystem.h"

#include <gtest/gtest.h>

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
    const QString host = HVSystem::computerSharingName();
    if (host.size() >= 6) {
        EXPECT_FALSE(description.contains(host)) << "the description leaves out who and where";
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
