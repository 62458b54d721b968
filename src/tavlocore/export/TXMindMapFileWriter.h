#pragma once

#include "tavlocore/parsing/TXMindMapFileReader.h"
#include "tavlocore/parsing/TXOutlineItem.h"

#include <QByteArray>
#include <QString>

namespace tavlocore {

// The mind-map files the collection parser reads, from an outline: the
// title is the central topic (an empty one when the outline has none), the
// items its branches, with notes, tags, links and check boxes
// (docs/FORMAT.md "Mind-map files").

// The file's bytes: a zip archive, or for MindNode the package's
// "contents.xml".
QByteArray mindMapDataForOutline(TXMindMapFileKind kind, const TXOutline& outline, QString* error);
// Writes the file (for MindNode the package folder) so that an existing one
// is replaced only by a complete new one.
bool writeMindMapFile(TXMindMapFileKind kind, const TXOutline& outline, const QString& path, QString* error);

} // namespace tavlocore
