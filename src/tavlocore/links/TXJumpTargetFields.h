#pragma once

#include <QString>

#include <optional>

// Checks shared by the setters and the two decoders of TXBaseJumpTarget.
namespace tavlocore::jumptargetfields {

// Canonical 8-4-4-4-12 hexadecimal text, answered in upper case.
std::optional<QString> canonicalUUID(const QString& text);

// What a setter keeps as a project path: absolute, or the Welcome path.
bool isProjectPath(const QString& path);

// What an outside link may name: the Welcome path, or an absolute path of a
// project package without "." or ".." steps, empty steps or NUL.
bool isLinkableProjectPath(const QString& path);

// Decimal digits only (no sign, no blanks), at most nine of them.
std::optional<int> parseCount(const QString& text);

} // namespace tavlocore::jumptargetfields
