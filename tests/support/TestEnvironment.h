#pragma once

#include <QString>

namespace tavlo::test {

// Points HOME, TMPDIR and the XDG folders at a fresh private folder for the
// life of the process, and removes it afterwards.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    // Hooks that need a QApplication: test answers for alerts and panels.
    void installApplicationHooks();

    static QString root();

private:
    QString m_root;
};

} // namespace tavlo::test
