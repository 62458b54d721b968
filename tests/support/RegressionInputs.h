#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace tavlo::test {

// An input from tests/fuzz/regressions: one that once broke a reader.
inline QByteArray regressionInput(const char* name)
{
    QFile file(QStringLiteral(TAVLO_FUZZ_REGRESSIONS "/") + QString::fromLatin1(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

inline QString regressionInputPath(const char* name)
{
    return QStringLiteral(TAVLO_FUZZ_REGRESSIONS "/") + QString::fromLatin1(name);
}

} // namespace tavlo::test
