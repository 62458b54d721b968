#pragma once

#include "tavlocore/library/TXAsset.h"

#include <QString>

#include <functional>
#include <memory>

namespace tavlocore {
class TXProject;
}

namespace project {

// Finds an idea-space template by its UUID in the repositories.
using TemplateFinder = std::function<tavlocore::TXAssetPointer(const QString& uuid)>;

// Gives a new project its first idea space: a copy of the default template
// of new idea spaces, else one titled `title` in the default style, else a
// blank one so titled. A template or style that cannot be had falls back
// to the blank one.
void addFirstIdeaSpace(const std::shared_ptr<tavlocore::TXProject>& project, const QString& title,
                       const TemplateFinder& findTemplate);

} // namespace project
