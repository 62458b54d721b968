#pragma once

#include "tavlocore/TXError.h"
#include "tavlocore/library/TXAsset.h"

#include <QString>

#include <memory>

namespace tavlocore {
class TXProject;
}

namespace project {

// Writes the scope's organizer items as a new project package at the path,
// each with its direct children other than idea spaces and folders (those
// come only when the scope holds them). The copy has no password and embeds
// the files the original only links to, so it stands alone. False when the
// items could not be brought in or the copy not saved. The project the items
// come from does not change.
bool extractSubProject(const std::shared_ptr<tavlocore::TXProject>& project, const tavlocore::TXAssetList& scope,
                       const QString& packagePath, tavlocore::TXError* error = nullptr);

} // namespace project
