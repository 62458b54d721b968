#pragma once

namespace hvcore {

// Asks before assets linked to outside files are copied into the project;
// true when the user chose "Embed".
bool confirmEmbeddingWithinProject();

} // namespace hvcore
