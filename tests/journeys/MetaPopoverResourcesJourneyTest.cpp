// A user selects two figures, opens the bar's Meta button on its Resources
// page, adds a resource in the field panel, ticks it for both figures and
// types its percent complete; then drops a card file holding two contacts
// on the table. Edit › Undo names and takes back each step.
#include "inspector/MetaPopoverFixture.h"

#include "controls/lists/HVTableCellView.h"
#include "controls/lists/TableCellView.h"
#include "platform/MenuItem.h"
#include "tavlocore/meta/TXResourceInstance.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/project/TXProject.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QStyleOptionButton>
#include <QTemporaryDir>

namespace tavlo::journeys {
namespace {

// Works on the Resources table by row and column identifier, and checks each step both in the
// table and in the project's resource manager or the figures. The undo helper here takes a step
// name and hides the fixture's undo without arguments.
class MetaPopoverResourcesJourneyTest : public MetaPopoverFixture {
protected:
    void shiftClick(const QPointF& point)
    {
        QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, at(view, point));
        settle();
    }

    // Edit › Undo, once its title names the step.
    void undo(const char* step)
    {
        // A wrong title leaves this helper before anything is undone. The test itself goes on, so
        // the state checks after the call fail too.
        ASSERT_EQ(editMenuUndoTitle(), undoTitle(step));
        ASSERT_TRUE(chooseItem(menuItem(QStringLiteral("undo:"))));
        settle();
    }

    static QWidget* cellAt(inspector::FigureMetaPopoverController* popover, int row, const char* column)
    {
        controls::HVTableView* table = popover->resourcesTable();
        // Passing true has the table make the cell view if it has none yet. Looking the column up
        // by identifier keeps the tests independent of column order.
        return table->viewAtColumnRowMakeIfNecessary(table->columnWithIdentifier(QLatin1String(column)), row, true);
    }

    static QPoint centreOfCell(inspector::FigureMetaPopoverController* popover, int row, const char* column)
    {
        controls::HVTableView* table = popover->resourcesTable();
        // The point is meant for mouse events sent to the table's viewport, not to the table
        // itself.
        return table->frameOfCellAtColumnRow(table->columnWithIdentifier(QLatin1String(column)), row).center();
    }

    // No value means the resource is not assigned to the figure, while 0 means it is assigned with
    // nothing done yet. The undo checks at the end rely on this difference.
    std::optional<int> percentOf(const std::shared_ptr<tavlocore::TXBaseFigure>& figure, const QString& uuid) const
    {
        const auto instance = figure->resourceInstanceForResourceUUID(uuid);
        return instance ? std::optional<int>(int(instance->percentComplete())) : std::nullopt;
    }
};

TEST_F(MetaPopoverResourcesJourneyTest, AResourceIsAddedTickedAndGivenAPercentAndCardsDroppedOnTheTableJoinIt)
{
    const TXFigureList shapes = addFigures(2);
    tavlocore::TXResourceManager& resources = *controller->project()->resourceManager();

    // Both figures selected on the canvas, the Meta button, the Resources segment.
    click(view, shapes[0]->bounds().center());
    shiftClick(shapes[1]->bounds().center());
    ASSERT_EQ(view->selectedFigures().size(), 2u);
    inspector::FigureMetaPopoverController* shown = openMetaPopover();
    ASSERT_TRUE(shown);
    showMetaPage(shown, "Resources");
    controls::HVTableView* table = shown->resourcesTable();
    ASSERT_EQ(table->numberOfRows(), 0);

    // A resource typed into the panel and added.
    ASSERT_FALSE(shown->resourceAddButton()->isEnabled());
    QTest::mouseClick(shown->resourceNameField(), Qt::LeftButton);
    QTest::keyClicks(shown->resourceNameField(), QStringLiteral("Ada Lovelace"));
    QTest::mouseClick(shown->resourceEmailField(), Qt::LeftButton);
    QTest::keyClicks(shown->resourceEmailField(), QStringLiteral("ada@example.com"));
    ASSERT_TRUE(shown->resourceAddButton()->isEnabled());
    QTest::mouseClick(shown->resourceAddButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(resources.resources().size(), 1);
    // The UUID is kept because it identifies the resource on the figures whatever row it has in
    // the table.
    const QString ada = resources.resources().first().uuid();
    ASSERT_EQ(table->numberOfRows(), 1);
    EXPECT_EQ(qobject_cast<controls::TableCellView*>(cellAt(shown, 0, "name"))->textField()->text(),
              QStringLiteral("Ada Lovelace"));

    // Ticked for both figures.
    auto* assigned = qobject_cast<controls::HVTableCellView*>(cellAt(shown, 0, "assigned"));
    ASSERT_TRUE(assigned);
    auto* box = qobject_cast<QCheckBox*>(assigned->checkboxButton());
    ASSERT_TRUE(box);
    QStyleOptionButton option;
    // The style is asked where the indicator sits, so the click lands on the square itself even
    // when the check box widget is wider.
    option.initFrom(box);
    QTest::mouseClick(box, Qt::LeftButton, {},
                      box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center());
    settle();
    // Ticking creates an instance at 0 percent on each figure; an unassigned figure would give no
    // value and fail the comparison.
    EXPECT_EQ(percentOf(shapes[0], ada), 0);
    EXPECT_EQ(percentOf(shapes[1], ada), 0);

    // Its percent typed into the row's cell.
    const QPoint percentCell = centreOfCell(shown, 0, "percentComplete");
    // The click, the double click and the release follow one another as in a user's double click,
    // which opens the cell for editing.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, percentCell);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, percentCell);
    QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, percentCell);
    settle();
    QLineEdit* percent = qobject_cast<controls::TableCellView*>(cellAt(shown, 0, "percentComplete"))->textField();
    // The keys below are sent straight to this field, so the focus check is what proves that the
    // double click really started editing.
    ASSERT_EQ(QApplication::focusWidget(), percent);
    // Selecting the old text first makes 60 replace it; otherwise the digits would be added to
    // what the cell already holds.
    QTest::keyClick(percent, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(percent, QStringLiteral("60"));
    QTest::keyClick(percent, Qt::Key_Return);
    settle();
    EXPECT_EQ(percentOf(shapes[0], ada), 60);
    EXPECT_EQ(percentOf(shapes[1], ada), 60);

    // A card file of two contacts dropped on the table.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString cards = folder.filePath(QStringLiteral("Team.vcf"));
    QFile file(cards);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The two cards cover different forms. The first has only the structured name, family before
    // given, so Hopper;Grace has to become Grace Hopper. The second has only a formatted name and
    // no email.
    file.write("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Hopper;Grace;;;\r\nEMAIL:grace@example.org\r\nEND:VCARD\r\n"
               "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Alan Turing\r\nEND:VCARD\r\n");
    // Closing flushes the text to disk, so the table reads a complete file when the drop arrives.
    file.close();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(cards)});
    const QPoint spot = table->viewport()->rect().center();
    // The drag is played by hand as enter, move and drop, in the order Qt delivers them. The
    // events only point to the mime data, which therefore has to outlive all three.
    QDragEnterEvent enter(spot, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(table->viewport(), &enter);
    QDragMoveEvent move(spot, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(table->viewport(), &move);
    // Checked before the drop because sendEvent would deliver the drop even where a real drag had
    // been refused.
    ASSERT_TRUE(move.isAccepted());
    EXPECT_EQ(move.dropAction(), Qt::CopyAction);
    QDropEvent drop(QPointF(spot), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(table->viewport(), &drop);
    settle();
    ASSERT_TRUE(drop.isAccepted());
    ASSERT_EQ(table->numberOfRows(), 3);
    QStringList names;
    for (const inspector::ResourceItem& item : shown->resourceItems())
        names << item.resource.name();
    // The rows are ordered by full name. The file lists Grace first, and ordering by surname would
    // give Hopper, Lovelace, Turing, so neither of those orders would pass.
    EXPECT_EQ(names, (QStringList{"Ada Lovelace", "Alan Turing", "Grace Hopper"}));
    EXPECT_EQ(resources.findResourceWithFullName(QStringLiteral("Grace Hopper"))->email(),
              QStringLiteral("grace@example.org"));

    // Edit › Undo names each step and takes it back.
    undo("Add Resources");
    // Both contacts came in with one drop and leave with one undo, taking the list from three back
    // to one.
    EXPECT_EQ(resources.resources().size(), 1);
    EXPECT_EQ(table->numberOfRows(), 1) << "the table follows the resource list";
    undo("Set Resource Percent Complete");
    // Only the typed percent is undone: the figure is back at 0 but still has the resource
    // assigned.
    EXPECT_EQ(percentOf(shapes[0], ada), 0);
    undo("Assign Resource");
    EXPECT_EQ(percentOf(shapes[0], ada), std::nullopt);
    EXPECT_EQ(percentOf(shapes[1], ada), std::nullopt);
    settle();
    ASSERT_EQ(shown->resourceItems().size(), 1u);
    EXPECT_EQ(shown->resourceItems().front().assigned, 0) << "the page shows the figures as they are again";
    // Steps come off in reverse order, so the resource added first goes last, once no figure uses
    // it any more.
    undo("Add Resource");
    EXPECT_TRUE(resources.resources().isEmpty());
    EXPECT_EQ(table->numberOfRows(), 0);
}

} // namespace
} // namespace tavlo::journeys
