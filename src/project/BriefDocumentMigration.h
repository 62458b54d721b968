#pragma once

#include <QString>

namespace tavlocore {
class TXProject;
}

namespace project {

// Older packages may hold a brief document: its questions and answers
// become the first top-level organizer document ("<title>.rtf") and the
// brief's own package is deleted. For the upgrade of a project on opening;
// `password` is the project's, which also sealed the brief's answers.
void embedBriefDocumentOfPackage(tavlocore::TXProject& project, const QString& packagePath, const QString& password);

} // namespace project
