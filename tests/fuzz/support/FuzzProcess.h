#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace tavlo::fuzz {

// Once per process, before the first input: HOME, TMPDIR and the XDG folders
// point into a fresh private folder that is removed at exit, and Qt runs on
// its offscreen platform with one QApplication that lives as long as the
// process; the program's log lines are dropped. libFuzzer runs many inputs
// in one process, so a target keeps what it writes for an input in a folder
// of its own and removes it.
void prepareFuzzProcess();

// The input as bytes the target owns.
QByteArray fuzzInput(const uint8_t* data, size_t size);

// An oracle: a condition every input must meet. When it fails the run
// stops with the message, so libFuzzer keeps the input as a finding.
void fuzzCheck(bool condition, const char* message);

// What the input left for the event loop (deferred deletions, posted
// events) runs before the next input.
void finishFuzzInput();

} // namespace tavlo::fuzz
