#pragma once

#include "tavlocore/figures/TXBaseFigure.h"

#include <QString>

#include <memory>

namespace tavlocore {
class TXBaseDrawing;
class TXProject;
class TXProjectPackage;
} // namespace tavlocore

namespace canvas {

// What every stencil of figures is made of, wherever it is kept (the
// personal stencils, the project's masters, a project file of its own).

// The first line of a single collection's root text; empty otherwise.
QString proposedStencilNameForFigures(const tavlocore::TXFigureList& figures);

// The figures of `source` copied into `target` through a package, tags
// left behind when asked; null when the copy fails. After it the package's
// figures are the copies, loose, for the caller to place.
std::shared_ptr<tavlocore::TXProjectPackage> importedFigureCopies(const std::shared_ptr<tavlocore::TXProject>& source,
                                                                  const tavlocore::TXFigureList& figures,
                                                                  const std::shared_ptr<tavlocore::TXProject>& target,
                                                                  bool withoutTags = false);

// No background (a clear fill), and the copies, moved as one block so their joint bounds
// start at the origin (whole coordinates), in the top layer.
void fillStencilWithCopies(tavlocore::TXBaseDrawing& stencil, const tavlocore::TXFigureList& copies);

} // namespace canvas
