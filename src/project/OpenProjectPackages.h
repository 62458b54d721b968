#pragma once

#include <QString>
#include <QStringList>

namespace project {

// The packages of every open document, untitled ones at their autosave
// place. Main thread only.
QStringList openProjectPackagePaths();

// The package among `packages` that writing or trashing at `target` would
// change: the target is the package, lies inside it or holds it. Links are
// followed, so another name for the same place counts too. Empty when none;
// safe on any thread.
QString openPackageAtTarget(const QString& target, const QStringList& packages);

} // namespace project
