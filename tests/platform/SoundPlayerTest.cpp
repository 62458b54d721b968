/*
 * Checks how a sound name is resolved, by catching each request in a handler instead of playing
 * it. A bundled file wins, another plain name passes through as a theme event, and a malformed
 * name yields no request at all.
 */
#include "platform/SoundPlayer.h"

#include <gtest/gtest.h>

#include <vector>

using platform::SoundPlayer;
using platform::SoundRequest;

namespace {

// Records what would have gone to the sound server.
class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SoundPlayer::setHandler([this](const SoundRequest& request) { played.push_back(request); });
    }
    // The handler captures the fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { SoundPlayer::setHandler({}); }

    std::vector<SoundRequest> played;
};

} // namespace

TEST_F(SoundPlayerTest, ABundledSoundComesBeforeTheThemeEventOfTheSameName)
{
    EXPECT_TRUE(SoundPlayer::shared().playSoundNamed(QStringLiteral("TestChime")));
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].name, QStringLiteral("TestChime"));
    EXPECT_EQ(played[0].file, QStringLiteral(":/sounds/TestChime.wav"));
}

TEST_F(SoundPlayerTest, ANameWithoutABundledSoundIsAThemeEvent)
{
    EXPECT_TRUE(SoundPlayer::shared().playSoundNamed(QStringLiteral("complete")));
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].name, QStringLiteral("complete"));
    // An empty file is what tells a theme event from a bundled sound.
    EXPECT_TRUE(played[0].file.isEmpty());
}

TEST_F(SoundPlayerTest, NamesThatAreNoSoundNamesPlayNothing)
{
    for (const QString& name : {QString(), QStringLiteral(""), QStringLiteral("  "), QStringLiteral("../TestChime"),
                                QStringLiteral("sub/TestChime"), QStringLiteral(".."), QStringLiteral(".")}) {
        EXPECT_FALSE(SoundPlayer::shared().playSoundNamed(name)) << name.toStdString();
        // The lookup has to refuse these names too, so "../TestChime" cannot reach the bundled
        // file by a path.
        EXPECT_TRUE(SoundPlayer::bundledSoundResource(name).isEmpty()) << name.toStdString();
    }
    EXPECT_TRUE(played.empty());
}
