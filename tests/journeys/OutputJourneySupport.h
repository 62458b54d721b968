#pragma once

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <poppler-qt6.h>

#include <QString>

#include <memory>

namespace tavlo::journeys {

// An idea space holding one text figure, saved back to the project.
inline void addIdeaSpaceWithText(tavlocore::TXProject& project, const QString& title, const QString& text)
{
    tavlocore::TXOrganizerItemManager* organizer = project.organizerItemManager();
    const auto drawing = organizer->createDrawingWithTitleParentAtIndex(title, nullptr, -1);
    auto figure = tavlocore::TXTextFigure::create();
    figure->setActiveText(tavlocore::TXAttributedString(text));
    figure->setBounds(QRectF(40, 40, 300, 40));
    drawing->layers().front()->addFigure(figure);
    organizer->closeDrawing(drawing);
}

// The text of every page of a PDF, as a reader extracts it, each page's
// followed by a line feed; empty when the file is no PDF.
inline QString textOfPDF(const QString& path, int* pages = nullptr)
{
    const std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(path);
    if (pages)
        *pages = pdf ? pdf->numPages() : 0;
    if (!pdf)
        return {};
    QString text;
    for (int index = 0; index < pdf->numPages(); ++index)
        if (const std::unique_ptr<Poppler::Page> page(pdf->page(index)); page)
            text += page->text(QRectF()) + QLatin1Char('\n');
    return text;
}

} // namespace tavlo::journeys
