#pragma once

#include "support/TestEnvironment.h"

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

namespace tavlo::test {

// A folder of the running test alone, inside the process's private root, so
// that tests run together in one process never see each other's files.
inline QString ownTestFolder()
{
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    const QString name = info ? QString::fromUtf8(info->test_suite_name()) + QLatin1Char('.')
            + QString::fromUtf8(info->name())
                              : QStringLiteral("outside-tests");
    const QString folder = QDir(TestEnvironment::root()).filePath(name);
    QDir().mkpath(folder);
    return folder;
}

} // namespace tavlo::test
