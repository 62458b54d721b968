#include "shelves/search/SearchShelfController.h"

namespace shelves {

void SearchShelfController::copyResultsAsRTF(QObject*) {}

void SearchShelfController::exportResultsAsRTF(QObject*) {}

void SearchShelfController::copyResultsAsMarkdown(QObject*) {}

void SearchShelfController::exportResultsAsMarkdown(QObject*) {}

void SearchShelfController::exportResultsAsMarkdownWithAssets(QObject*) {}

QStringList SearchShelfController::tagNamesForFigure(const tavlocore::TXBaseFigure&, bool) const
{
    return {};
}

QStringList SearchShelfController::resourceNamesForFigure(const tavlocore::TXBaseFigure&, bool) const
{
    return {};
}

} // namespace shelves
