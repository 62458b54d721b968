#pragma once

#include "tavlocore/figures/TXBaseFigure.h"

#include <QString>
#include <QUrl>

#include <memory>

namespace tavlocore {
class TXBaseDrawing;
class TXProject;
} // namespace tavlocore

namespace project {

// A figure stencil file: a new project of its own, made by a window-less
// document, whose one idea space (titled so, without background) holds
// copies of the figures without their tags, moved so their joint bounds
// start at the origin, with a fresh preview. The document writes the
// package at the URL, then again with the figures, and closes.
// False when the file could not be written whole (then nothing of it stays
// at the URL); `error` gets the reason, or stays empty when the document
// has told the user already.
// Draws the idea space's preview and thumbnail now, on this thread, for a
// copy that is saved or closed before a preview run would reach it.
void renderIdeaSpacePreviewNow(const std::shared_ptr<tavlocore::TXProject>& project,
                               const tavlocore::TXBaseDrawing& drawing);

bool writeFigureStencil(const std::shared_ptr<tavlocore::TXProject>& source, const tavlocore::TXFigureList& figures,
                        const QUrl& url, const QString& title, QString* error);

} // namespace project
