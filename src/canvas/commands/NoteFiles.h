#pragma once

#include "controls/text/rtf/RichTextDocument.h"

#include <QString>

namespace canvas {

// The note app's documents as rich text (commands/NoteTest.cpp).

// An "rtf" file or an "rtfd" folder (`package`), read within the rich text
// readers' bounds; an empty document when it cannot be read.
controls::RichTextDocument readRichTextDocument(const QString& path, bool package);

// Whether the document is one of the note app's notes: its author names
// the note app, or the file's tags hold the note app's tag.
bool isSniporaNoteDocument(const controls::RichTextDocument& document, const QString& path);

} // namespace canvas
