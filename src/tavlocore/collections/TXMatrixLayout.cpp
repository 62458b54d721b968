#include "tavlocore/collections/TXMatrixLayout.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCollectionTextItem.h"
#include "tavlocore/collections/TXLayoutSettings.h"
#include "tavlocore/figures/TXTextFigure.h"

#include <algorithm>
#include <cmath>

namespace tavlocore {

namespace {
namespace key {
inline constexpr int kColumns = 3;
inline constexpr int kRowVerticalGap = 4;
inline constexpr int kColumnHorizontalGap = 5;
inline constexpr int kMinimumCellWidth = 6;
inline constexpr int kMinimumCellHeight = 7;
inline constexpr int kPlaceholderStyle = 8;
} // namespace key

double boundedGap(double gap)
{
    return gap < 0 ? -1.0 : qMin(gap, 10000.0);
}
} // namespace

std::shared_ptr<TXMatrixLayout> TXMatrixLayout::collectionLayout()
{
    return std::make_shared<TXMatrixLayout>();
}

TXMatrixLayout::TXMatrixLayout()
{
    initializeTitleVisible(false);
    initializeNumberOfColumns(2);
}

std::shared_ptr<TXCollectionLayout> TXMatrixLayout::clone() const
{
    return std::make_shared<TXMatrixLayout>(*this);
}

bool TXMatrixLayout::isPlaceholder(const TXBaseFigure& figure)
{
    return figure.boolAttributeForKeyWithDefault(kTXMatrixPlaceholderAttribute, false) && figure.activeText().isEmpty();
}

std::shared_ptr<TXBaseFigure> TXMatrixLayout::makeEmptyCell(int, int) const
{
    // An empty text item, so that the user can type into the cell.
    auto placeholder = makeCollectionTextItem(QString());
    placeholder->setAttributeForKey(true, kTXMatrixPlaceholderAttribute);
    placeholder->setDashedPattern(QStringLiteral("4 4"));
    placeholder->setPenColor(QColor(0xB0, 0xB0, 0xB0));
    placeholder->setFillColor(QColor(Qt::transparent));
    if (!m_placeholderStyle.isEmpty())
        placeholder->setAttributesWithStyle(m_placeholderStyle);
    placeholder->setBounds(QRectF(QPointF(0, 0), m_minimumCellSize));
    return placeholder;
}

void TXMatrixLayout::setupWithDefaultContent()
{
    auto owner = collection();
    if (!owner)
        return;
    owner->beginStructureChanges();
    setNumberOfColumnsResizeCollection(2, true);
    while (numberOfRows() < 2 && insertRowAtIndex(numberOfRows())) {
    }
    owner->endStructureChanges();
}

void TXMatrixLayout::setRowVerticalGap(double gap)
{
    if (std::isfinite(gap))
        changeValue(m_rowVerticalGap, boundedGap(gap), &TXMatrixLayout::setRowVerticalGap);
}

void TXMatrixLayout::setColumnHorizontalGap(double gap)
{
    if (std::isfinite(gap))
        changeValue(m_columnHorizontalGap, boundedGap(gap), &TXMatrixLayout::setColumnHorizontalGap);
}

void TXMatrixLayout::setMinimumCellSize(const QSizeF& size)
{
    if (!std::isfinite(size.width()) || !std::isfinite(size.height()))
        return;
    changeValue(m_minimumCellSize, QSizeF(qBound(8.0, size.width(), 100000.0), qBound(8.0, size.height(), 100000.0)),
                &TXMatrixLayout::setMinimumCellSize);
}

void TXMatrixLayout::setPlaceholderStyle(const QVariantMap& style)
{
    auto owner = collection();
    if (owner)
        owner->beginStructureChanges();
    changeValue(m_placeholderStyle, style, &TXMatrixLayout::setPlaceholderStyle);
    if (owner && !style.isEmpty()) {
        for (const auto& cell : owner->childrenOfFigure(nullptr)) {
            if (isPlaceholder(*cell))
                cell->setAttributesWithStyle(style);
        }
    }
    if (owner)
        owner->endStructureChanges();
}

void TXMatrixLayout::removeFiguresAtIndexesToNodeReplaceWithPlaceholders(const QList<int>& indexes,
                                                                        const std::shared_ptr<TXBaseFigure>&,
                                                                        bool replace)
{
    auto owner = collection();
    if (!owner || !owner->canMutateStructureForOperation(kTXStructureOperationRemoval))
        return;
    QList<int> sorted = indexes;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    const TXFigureList cells = owner->childrenOfFigure(nullptr);
    owner->beginStructureChanges();
    // From the last index down, so that the earlier ones stay put.
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        if (*it < 0 || *it >= int(cells.size()))
            continue;
        const auto& cell = cells[size_t(*it)];
        if (replace) {
            if (isPlaceholder(*cell))
                continue;
            owner->insertFigureUnderFigureAtIndex(makeEmptyCell(*it / numberOfColumns(), *it % numberOfColumns()),
                                                  nullptr, *it);
        }
        owner->removeFigureFromHierarchy(cell);
    }
    fillLastRow();
    owner->endStructureChanges();
}

TXFigureList TXMatrixLayout::placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
    const TXFigureList& figures, const TXFigureHierarchyTree* tree, const TXPositionsInfo* positions,
    const std::shared_ptr<TXBaseFigure>& node, int index, const QPointF& location,
    const TXFigureList& currentlySelectedFigures, bool adoptStyle, int layoutHint)
{
    auto owner = collection();
    if (!owner || layoutHint != kTXLayoutHintCollectionIntoComposition)
        return TXGridLayout::placeNewChildFiguresWithHierarchyTreeWithPositionsInfoToNodeAtIndexToLocation(
            figures, tree, positions, node, index, location, currentlySelectedFigures, adoptStyle, layoutHint);
    TXFigureList placed;
    if (!owner->canMutateStructureForOperation(kTXStructureOperationTextCreation))
        return placed;
    owner->beginStructureChanges();
    for (const auto& figure : figures) {
        if (!figure)
            continue;
        const TXFigureList cells = owner->childrenOfFigure(nullptr);
        const auto free = std::find_if(cells.begin(), cells.end(), [](const auto& cell) { return isPlaceholder(*cell); });
        int cell = int(free - cells.begin());
        if (free == cells.end()) {
            insertRowAtIndex(numberOfRows());
            cell = (numberOfRows() - 1) * numberOfColumns();
        }
        putFigureAtCell(figure, cell / numberOfColumns(), cell % numberOfColumns());
        if (owner->isFigureInHierarchy(figure))
            placed.push_back(figure);
    }
    owner->endStructureChanges();
    return placed;
}

void TXMatrixLayout::writeSettings(QCborMap& settings) const
{
    const TXMatrixLayout defaults;
    layoutsettings::putInteger(settings, key::kColumns, numberOfColumns(), 2);
    layoutsettings::putNumber(settings, key::kRowVerticalGap, m_rowVerticalGap, defaults.m_rowVerticalGap);
    layoutsettings::putNumber(settings, key::kColumnHorizontalGap, m_columnHorizontalGap,
                              defaults.m_columnHorizontalGap);
    layoutsettings::putNumber(settings, key::kMinimumCellWidth, m_minimumCellSize.width(),
                              defaults.m_minimumCellSize.width());
    layoutsettings::putNumber(settings, key::kMinimumCellHeight, m_minimumCellSize.height(),
                              defaults.m_minimumCellSize.height());
    if (!m_placeholderStyle.isEmpty())
        settings.insert(key::kPlaceholderStyle, QCborValue::fromVariant(m_placeholderStyle));
}

void TXMatrixLayout::readSettings(const QCborMap& settings)
{
    const TXMatrixLayout defaults;
    initializeNumberOfColumns(layoutsettings::readInteger(settings, key::kColumns, 2, 1, kMaximumColumns));
    m_rowVerticalGap =
        boundedGap(layoutsettings::readNumber(settings, key::kRowVerticalGap, defaults.m_rowVerticalGap, -1, 10000));
    m_columnHorizontalGap = boundedGap(
        layoutsettings::readNumber(settings, key::kColumnHorizontalGap, defaults.m_columnHorizontalGap, -1, 10000));
    m_minimumCellSize = QSizeF(
        layoutsettings::readNumber(settings, key::kMinimumCellWidth, defaults.m_minimumCellSize.width(), 8, 100000),
        layoutsettings::readNumber(settings, key::kMinimumCellHeight, defaults.m_minimumCellSize.height(), 8, 100000));
    const QCborValue style = settings.value(key::kPlaceholderStyle);
    m_placeholderStyle = style.isMap() ? style.toVariant().toMap() : QVariantMap();
}

TXGridGeometry TXMatrixLayout::gridGeometry(const TXCollectionFigure& collection) const
{
    QPointF origin = collection.bounds().topLeft() + QPointF(margin(), margin());
    if (isTitleVisible())
        origin.ry() += collection.rootFigure()->bounds().height() + margin();
    Sizing sizing;
    sizing.gapX = qMax(0.0, m_columnHorizontalGap);
    sizing.gapY = qMax(0.0, m_rowVerticalGap);
    sizing.minimumCell = m_minimumCellSize;
    // Placeholders take their cell's size; they do not widen it.
    const auto& cells = collection.figureHierarchy().children;
    const int columns = numberOfColumns();
    TXGridGeometry geometry;
    std::vector<double> widths(size_t(columns), m_minimumCellSize.width());
    const int rows = int((cells.size() + size_t(columns) - 1) / size_t(columns));
    std::vector<double> heights(size_t(rows), m_minimumCellSize.height());
    for (size_t i = 0; i < cells.size(); ++i) {
        if (isPlaceholder(*cells[i]->figure))
            continue;
        const QSizeF size = cells[i]->figure->bounds().size();
        widths[i % size_t(columns)] = std::max(widths[i % size_t(columns)], size.width());
        heights[i / size_t(columns)] = std::max(heights[i / size_t(columns)], size.height());
    }
    sizing.width = [&widths](int column) { return widths[size_t(column)]; };
    sizing.height = [&heights](int row) { return heights[size_t(row)]; };
    return measureGrid(collection, origin, sizing);
}

QRectF TXMatrixLayout::frameInCell(const TXBaseFigure& item, int, const QRectF& cell) const
{
    return isPlaceholder(item) ? cell : QRectF(cell.topLeft(), item.bounds().size());
}

} // namespace tavlocore
