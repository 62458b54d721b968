/*
 * Turns figures into an HTML fragment, choosing for each between a paragraph, nested lists and a
 * table, and joins the pieces with newlines in the order given. Figure text passes through one
 * helper that escapes it before any tag is put around it. Figures that yield no HTML are left out,
 * so they add no blank lines.
 */
#include "canvas/transfer/SelectionHtml.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXGridLayout.h"

#include <QStringList>

namespace canvas {

using namespace tavlocore;

namespace {

QString escapedText(const std::shared_ptr<TXBaseFigure>& figure)
{
    // A missing figure counts as empty text, so a grid position without one still gets its cell
    // and the columns after it stay aligned.
    if (!figure)
        return {};
    QString escaped = figure->activeText().string().trimmed().toHtmlEscaped();
    // Line breaks become tags only after the escaping; the other way round the break tag itself
    // would be escaped and show as text.
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return escaped;
}

void appendList(const std::vector<std::shared_ptr<TXCollectionNode>>& nodes, QString& html)
{
    // Ends the recursion at leaf nodes and keeps empty list elements out of the output.
    if (nodes.empty())
        return;
    html += QStringLiteral("<ul>");
    for (const auto& node : nodes) {
        html += QStringLiteral("<li>") + escapedText(node->figure);
        // The children go inside the parent's still open item, which is what nests the lists.
        appendList(node->children, html);
        html += QStringLiteral("</li>");
    }
    html += QStringLiteral("</ul>");
}

QString tableHtml(const TXGridLayout& grid)
{
    QString html = QStringLiteral("<table>");
    for (int row = 0; row < grid.numberOfRows(); ++row) {
        html += QStringLiteral("<tr>");
        for (int column = 0; column < grid.numberOfColumns(); ++column)
            html += QStringLiteral("<td>%1</td>").arg(escapedText(grid.figureAtRowColumn(row, column)));
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

QString collectionHtml(const TXCollectionFigure& collection)
{
    const TXCollectionNode& root = collection.figureHierarchy();
    QString html;
    if (const QString title = escapedText(root.figure); !title.isEmpty())
        html += QStringLiteral("<p>%1</p>").arg(title);
    // Cells are read from the grid by row and column, and returning here keeps the root's children
    // from being listed as well.
    if (const auto* grid = dynamic_cast<const TXGridLayout*>(collection.layout()))
        return html + tableHtml(*grid);
    appendList(root.children, html);
    return html;
}

} // namespace

QString htmlForFigures(const TXFigureList& figures)
{
    QStringList parts;
    for (const auto& figure : figures) {
        QString html;
        if (const auto* collection = dynamic_cast<const TXCollectionFigure*>(figure.get()))
            html = collectionHtml(*collection);
        else if (const QString text = escapedText(figure); !text.isEmpty())
            html = QStringLiteral("<p>%1</p>").arg(text);
        if (!html.isEmpty())
            parts.append(html);
    }
    return parts.join(QLatin1Char('\n'));
}

} // namespace canvas
