#pragma once

#include <QString>

#include <functional>

namespace project {

// Writes a package at `path`; false with the reason in `error`.
using PackageWriter = std::function<bool(const QString& path, QString* error)>;

// Writes the package into a hidden folder beside `target` and moves it in
// only once it is complete: what was at the target goes to the trash just
// before, so a failed write leaves it as it was. The hidden folder goes
// either way. False with the reason.
bool writePackageReplacingTarget(const QString& target, const PackageWriter& write, QString* error = nullptr);

} // namespace project
