#pragma once

#include "tavlocore/parsing/TXOutlineItem.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace tavlocore {

// The mind-map files of other applications. Each is (or, for MindNode, may
// be) a zip archive whose document is read in memory: docs/FORMAT.md
// "Mind-map files" lists the entries and fields read.
enum class TXMindMapFileKind {
    MindManager, // .mmap: "Document.xml"
    iThoughts,   // .itmz: "mapdata.xml"
    MindNode,    // .mindnode: a package (or a zip of one) with "contents.xml", a property list
    iMindMap,    // .imx: "mapdata.xml"
};

// Reads the file at `path`, bounded by the parse limits.
bool readMindMapFile(TXMindMapFileKind kind, const QString& path, quint32 options, TXOutline& outline,
                     QString* error);
// The same from the file's bytes (a zip archive; for MindNode also the
// property list itself).
bool readMindMapData(TXMindMapFileKind kind, const QByteArray& data, quint32 options, TXOutline& outline,
                     QString* error);

// Reads a whole regular file of at most `maximum` bytes.
bool readBoundedFile(const QString& path, qint64 maximum, QByteArray& data, QString* error);

} // namespace tavlocore
