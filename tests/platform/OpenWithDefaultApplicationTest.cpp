/*
 * Asks for the desktop's default application of a MIME type, first for an empty and an unclaimed
 * type, then for one whose default the test has just installed.
 */
#include "platform/OpenWithApplications.h"

#include "support/DefaultDesktopApplications.h"

#include <gtest/gtest.h>

namespace {

TEST(OpenWithDefaultApplicationTest, TheDesktopsDefaultForATypeIsNamedWithItsEntry)
{
    EXPECT_FALSE(platform::defaultApplicationForMimeType(QString()));
    EXPECT_FALSE(platform::defaultApplicationForMimeType(QStringLiteral("application/x-tavlo-test-nothing")));

    const tavlo::test::DesktopApplication editor = tavlo::test::installDefaultDesktopApplication(
        QStringLiteral("tavlo-test-default-editor.desktop"), QStringLiteral("Default Editor"),
        QStringLiteral("text/x-tavlo-test-notes"));
    // Without an installed default the checks below would blame the lookup, so the test ends here.
    ASSERT_FALSE(editor.identifier.isEmpty()) << "the desktop never took the test's default";
    const auto found = platform::defaultApplicationForMimeType(QStringLiteral("text/x-tavlo-test-notes"));
    // The result is dereferenced next, so an empty one must end the test.
    ASSERT_TRUE(found);
    EXPECT_EQ(found->identifier, editor.identifier);
    EXPECT_EQ(found->displayName, QStringLiteral("Default Editor"));
    EXPECT_FALSE(found->icon.isNull());
}

} // namespace
