#pragma once

// Tables and matrices on a shown canvas: cells named "row,column" by where
// they start, read back row by row, chosen as the selection, and commands
// sent as their menu items send them. Alerts are answered by the test.
#include "TextItemsFixture.h"

#include "support/AlertResponder.h"

#include "tavlocore/collections/TXGridLayout.h"

#include "platform/ActionDispatch.h"
#include "platform/MenuItem.h"

#include <QStringList>

class GridCommandsFixture : public TextItemsFixture {
protected:
    void SetUp() override
    {
        TextItemsFixture::SetUp();
        tavlo::test::AlertResponder::shared().install();
        tavlo::test::AlertResponder::shared().reset();
    }

    void TearDown() override
    {
        EXPECT_EQ(tavlo::test::AlertResponder::shared().pendingAlertAnswers(), 0);
        TextItemsFixture::TearDown();
    }

    static tavlocore::TXGridLayout* gridLayoutOf(const std::shared_ptr<tavlocore::TXCollectionFigure>& collection)
    {
        return static_cast<tavlocore::TXGridLayout*>(collection->layout());
    }

    static void nameCells(tavlocore::TXGridLayout& layout, int rows, int columns)
    {
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column)
                layout.figureAtRowColumn(row, column)
                    ->setActiveText(tavlocore::TXAttributedString(QStringLiteral("%1,%2").arg(row).arg(column)));
        }
    }

    // The cells row by row, "_" for an empty one: "0,0 0,1 | _ _".
    static QString grid(const std::shared_ptr<tavlocore::TXCollectionFigure>& collection)
    {
        const tavlocore::TXGridLayout* layout = gridLayoutOf(collection);
        QStringList rows;
        for (int row = 0; row < layout->numberOfRows(); ++row) {
            QStringList cells;
            for (const auto& cell : layout->figuresInRow(row))
                cells << (cell->activeText().isEmpty() ? QStringLiteral("_") : cell->activeText().string());
            rows << cells.join(QLatin1Char(' '));
        }
        return rows.join(QStringLiteral(" | "));
    }

    void select(const std::shared_ptr<tavlocore::TXCollectionFigure>& collection,
                const std::vector<std::pair<int, int>>& cells)
    {
        tavlocore::TXFigureList figures;
        for (const auto& [row, column] : cells)
            figures.push_back(gridLayoutOf(collection)->figureAtRowColumn(row, column));
        view->addFiguresAsOnlySelection(figures);
    }

    // As the menu item sends it; the command makes its own undo step.
    void send(const QString& action)
    {
        platform::MenuItem item(QString(), action, QString());
        platform::sendActionFromResponder(action, nullptr, &item, view);
    }

    platform::UndoManager& undo() { return fixture.context->undo; }
};
