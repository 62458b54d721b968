// A user selects two figures, opens the bar's Meta button on its Custom Data
// page, adds a key through the actions menu's sheet, double-clicks the new
// key's value and types one for both figures, and takes it back with
// Edit › Undo.
#include "inspector/MetaPopoverFixture.h"

#include "controls/lists/HVTableView.h"
#include "inspector/meta/CustomDataTableDataSource.h"
#include "platform/MenuItem.h"
#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/project/TXProject.h"

namespace tavlo::journeys {
namespace {

using inspector::CustomDataTableDataSource;

class MetaPopoverCustomDataJourneyTest : public MetaPopoverFixture {
protected:
    void shiftClick(const QPointF& point)
    {
        QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, at(view, point));
        settle();
    }

    void doubleClickCell(controls::HVTableView* table, const QString& column, int row)
    {
        const QPoint point = table->frameOfCellAtColumnRow(table->columnWithIdentifier(column), row).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, point);
        QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, point);
        settle();
    }
};

TEST_F(MetaPopoverCustomDataJourneyTest, AKeyAddedInTheSheetTakesAValueForBothFiguresAndUndoTakesItBack)
{
    const TXFigureList shapes = addFigures(2);
    tavlocore::TXCustomDataKeyManager* keys = controller->project()->customDataKeyManager();
    ASSERT_TRUE(keys->sortedCustomDataKeyUUIDs().isEmpty());

    // Both figures selected on the canvas, the Meta button, the Custom Data segment.
    click(view, shapes[0]->bounds().center());
    shiftClick(shapes[1]->bounds().center());
    ASSERT_EQ(view->selectedFigures().size(), 2u);
    inspector::FigureMetaPopoverController* shown = openMetaPopover();
    ASSERT_TRUE(shown);
    showMetaPage(shown, "Custom Data");
    controls::HVTableView* table = shown->customDataTable();
    EXPECT_EQ(table->numberOfRows(), 0);

    // "Add Key..." from the actions menu; the sheet is filled in and confirmed.
    QTest::mouseClick(shown->customDataActionsButton(), Qt::LeftButton);
    settle();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu) << "the actions menu is open";
    ASSERT_TRUE(chooseInMenu(menu, "Add Key..."));
    inspector::EditCustomKeyController* sheet = shown->customDataKeySheet();
    ASSERT_TRUE(sheet);
    EXPECT_FALSE(sheet->createButton()->isEnabled()) << "a key needs a name";
    QTest::keyClicks(sheet->nameField(), QStringLiteral("Budget"));
    choosePopUpItem(sheet->stylePopUpButton(),
                    sheet->stylePopUpButton()->findData(int(tavlocore::TXCustomDataKey::kNumberStyleDecimal)));
    QTest::keyClicks(sheet->suffixField(), QStringLiteral(" EUR"));
    QTest::mouseClick(sheet->createButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(keys->sortedCustomDataKeyUUIDs().size(), 1);
    const QString budget = keys->sortedCustomDataKeyUUIDs().first();
    ASSERT_EQ(table->numberOfRows(), 1);

    // A double click on the value, a number typed, Return.
    activate(table->window());
    doubleClickCell(table, CustomDataTableDataSource::kValueColumn, 0);
    ASSERT_EQ(table->editedRow(), 0);
    auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(field);
    QTest::keyClicks(field, QStringLiteral("1200"));
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    for (const auto& shape : shapes)
        EXPECT_EQ(shape->valueForCustomDataKeyUUID(budget), QVariant(1200.0));
    EXPECT_EQ(shown->customDataFormattedValueForKeyUUID(budget),
              keys->customDataKeyWithUUID(budget)->formattedStringWithValue(1200.0));
    EXPECT_TRUE(shown->customDataFormattedValueForKeyUUID(budget).endsWith(QStringLiteral(" EUR")));

    // Value changes name no step: Edit › Undo reads plainly and takes the value off both.
    EXPECT_EQ(editMenuUndoTitle(), platform::localizedString("Undo"));
    undo();
    for (const auto& shape : shapes)
        EXPECT_FALSE(shape->valueForCustomDataKeyUUID(budget).isValid());
    EXPECT_EQ(keys->sortedCustomDataKeyUUIDs(), QStringList{budget}) << "the key is a step of its own";
    EXPECT_FALSE(shown->customDataRawValueForKeyUUID(budget)) << "the page shows the figures as they are again";
}

} // namespace
} // namespace tavlo::journeys
