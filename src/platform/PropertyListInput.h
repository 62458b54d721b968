#pragma once

// Checks made on property-list bytes before libplist sees them: libplist 2.2
// reads only UTF-8 XML and parses collections recursively, so deep nesting
// in outside data would exhaust the stack. Not a public API.

#include <QByteArray>
#include <QString>

namespace platform::plistinput {

// The XML text as UTF-8 without a byte-order mark or a declaration naming
// another encoding. False with an error text when it cannot be decoded.
bool xmlAsUtf8(const QByteArray& data, QByteArray* utf8, QString* error);

// Whether no <array> or <dict> lies deeper than `maxDepth`. Comments, CDATA
// and processing instructions are skipped.
bool xmlDepthWithin(const QByteArray& utf8, int maxDepth);

enum class BinaryCheck { Ok, Damaged, TooDeep, TooLarge };

// Walks the object table of a "bplist00" file without recursion: every
// offset and reference must lie inside the data, the object graph must have
// no cycle, no collection may lie deeper than `maxDepth`, every dictionary
// key must be a string without U+0000, and the tree the references span,
// counting a shared object at every place it is used, may hold at most
// `maxNodes` objects.
BinaryCheck checkBinaryStructure(const QByteArray& data, int maxDepth, quint64 maxNodes);

} // namespace platform::plistinput
