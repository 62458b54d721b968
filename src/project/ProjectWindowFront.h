#pragma once

namespace project {

class ProjectController;
class ProjectDocument;

// A project window of the document in front (its active one when it has
// several), made first when the document has none: a project opened without
// display, a hidden repository project. Null when no window could be made.
ProjectController* bringProjectWindowToFront(ProjectDocument* document);

} // namespace project
