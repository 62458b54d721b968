#pragma once

#include <QString>

namespace project {

class ContentController;

// The document panes of a window hold edits that belong to files of the
// project; the project save writes them first.
bool contentHasEditedDocumentPanes(const ContentController* content);
// False at the first pane that cannot write its file, with that file's path.
bool saveEditedDocumentPanes(ContentController* content, QString* failedPath);

} // namespace project
