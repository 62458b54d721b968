#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>

namespace tavlo::test {

// A home of its own for a program a test starts: HOME, the XDG folders and
// TMPDIR inside a temporary folder, Qt offscreen and no display, so the
// program touches nothing of the test's or a user's.
class ProgramHome {
public:
    ProgramHome();

    bool isValid() const { return m_valid; }
    QString filePath(const QString& relative) const { return m_home.filePath(relative); }
    // The folder the variable names, e.g. "XDG_CONFIG_HOME".
    QString folder(const char* variable) const { return environment.value(QString::fromLatin1(variable)); }
    // Replaces the program's user defaults.
    bool writeDefaults(const QVariantMap& defaults) const;

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();

private:
    QTemporaryDir m_home;
    bool m_valid = false;
};

// The number of a process that has ended: no process runs under it now.
qint64 endedProcessIdentifier();

} // namespace tavlo::test
