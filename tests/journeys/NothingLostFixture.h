#pragma once

#include "JourneyFixture.h"

#include <QDir>
#include <QTemporaryDir>

namespace tavlo::journeys {

// The real application with a folder of the test's own for the packages it
// makes; the faults of losing, leaking or leaving work hanging are checked
// against it from several files, as one suite.
class NothingLostTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
    }

    // A path in the test's folder.
    QString pathOf(const QString& name) const { return QDir(folder.path()).filePath(name); }

    QTemporaryDir folder;
};

} // namespace tavlo::journeys
