#pragma once

#include <QKeySequence>
#include <QString>

namespace platform {

// A key equivalent as menu items and buttons spell it: one character ("s",
// "\r", "\x1b", or a function-key character such as U+F700 for the up arrow)
// with a modifier mask in which Ctrl stands for Command, Alt for Option and
// Meta for Control. An upper-case letter implies Shift. An empty or unknown
// key gives an empty sequence.
QKeySequence keySequenceForKeyEquivalent(const QString& key, Qt::KeyboardModifiers mask);

} // namespace platform
