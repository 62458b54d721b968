#pragma once

#include "support/DesktopApplications.h"

#include <QString>

namespace tavlo::test {

// A desktop entry as installDesktopApplication makes it, also the desktop's
// default application for the type (in the test's own mimeapps.list).
// Answers once the desktop gives it as the default; an empty identifier
// when it never did.
DesktopApplication installDefaultDesktopApplication(const QString& identifier, const QString& name,
                                                    const QString& mimeType);

} // namespace tavlo::test
