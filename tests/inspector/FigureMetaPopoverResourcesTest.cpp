// The Meta popover's Resources page on a real project window: the rows'
// summary of the selected figures, ticks and typed percentages, the
// collections switch, sorting by the headers, the field panel, deletion
// with its alert, and contacts dropped on the table.
#include "MetaPopoverFixture.h"

#include "support/AlertResponder.h"

#include "controls/PictureTaker.h"
#include "controls/lists/HVTableCellView.h"
#include "controls/lists/TableCellView.h"
#include "controls/lists/TableColumn.h"
#include "platform/Contacts.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyList.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/meta/TXResourceInstance.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/project/TXProject.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QStandardPaths>
#include <QStyleOptionButton>

#include <optional>

namespace tavlo::journeys {
namespace {

using inspector::FigureMetaPopoverController;
using tavlocore::TXResource;
using tavlocore::TXResourceInstance;

// A figure's share of one resource: its percent, or none when unassigned.
using Share = std::optional<int>;

// Builds one contact card, each line ended by CRLF. The name and the extra text go in as they are,
// so extra has to be whole property lines with their own CRLF, or END:VCARD would run on from the
// last of them. Without a uid the card has no UID line and so names no existing resource.
QByteArray card(const QString& name, const QString& uid = QString(), const QByteArray& extra = QByteArray())
{
    QByteArray text = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:" + name.toUtf8() + "\r\n";
    if (!uid.isEmpty())
        text += "UID:" + uid.toUtf8() + "\r\n";
    return text + extra + "END:VCARD\r\n";
}

// Encodes a plain picture of one colour. The buffer writes straight into data through the pointer,
// so the bytes are there to return once save is done. The format has no alpha, which keeps the
// colour exact for a later pixel comparison.
QByteArray pngOf(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

// The helpers fall into two groups: some change or read the project behind the popover's back, the
// others act on it through mouse, keys and drag events. Rows are named by resource rather than by
// number, because sorting, adding and deleting all move them.
class FigureMetaPopoverResourcesTest : public MetaPopoverFixture {
protected:
    // The responder is shared by the whole process, so an answer left in its queue would be given
    // to an alert of a later test. It is emptied before the base fixture takes the window down.
    void TearDown() override
    {
        test::AlertResponder::shared().reset();
        MetaPopoverFixture::TearDown();
    }

    // The project's own manager, so that expectations read the stored resources and not what the
    // popover shows. It is dereferenced unchecked: a project has to be open.
    tavlocore::TXResourceManager& resources() const { return *controller->project()->resourceManager(); }

    // Returns the resource as the manager handed it back. Tests keep it for its uuid, which still
    // finds the resource after a rename or an update; its name and email are only those of the
    // moment it was added.
    TXResource addResource(const QString& name, const QString& email = QString())
    {
        TXResource added;
        quietly([&] { added = resources().addResource(TXResource::resourceWithNameEmailImage(name, email, QImage())); });
        settle();
        return added;
    }

    // None takes the assignment away, while 0 leaves the figure assigned at zero percent; the page
    // tells these two apart. Nothing is refreshed here, so a test whose popover is already open
    // calls reinspect afterwards.
    void share(const std::shared_ptr<tavlocore::TXBaseFigure>& figure, const TXResource& resource, Share percent)
    {
        quietly([&] {
            if (percent)
                figure->associateWithResourceUUIDWithInfo(resource.uuid(),
                                                          TXResourceInstance::resourceInstanceWithPercentComplete(*percent));
            else
                figure->disassociateWithResourceUUID(resource.uuid());
        });
    }

    // Reads the figure itself, not the row. An unassigned figure gives none and one assigned at
    // zero gives Share(0), so an expectation can't confuse them.
    static Share shareOf(const std::shared_ptr<tavlocore::TXBaseFigure>& figure, const TXResource& resource)
    {
        const std::optional<TXResourceInstance> instance = figure->resourceInstanceForResourceUUID(resource.uuid());
        return instance ? Share(int(instance->percentComplete())) : std::nullopt;
    }

    // Opens the popover for the figures and changes page only if another one is showing. The check
    // is an EXPECT because a function that returns a value can't use ASSERT; the result may
    // therefore be null and callers assert it before going on.
    FigureMetaPopoverController* resourcesPageFor(const TXFigureList& figures)
    {
        FigureMetaPopoverController* shown = metaPopoverFor(figures);
        EXPECT_TRUE(shown);
        if (shown && shownPageLabel(shown) != platform::localizedString("Resources"))
            showMetaPage(shown, "Resources");
        return shown;
    }

    // Needed after share() on an open popover: it inspects the same figures again, so that the
    // rows are read from their new state before a test types into them.
    void reinspect(const TXFigureList& figures)
    {
        inspect(figures);
        settle();
    }

    // Compares by uuid, since names can change. The number holds only until the rows next move, so
    // callers ask again after each step; -1 means the resource has no row.
    static int rowOf(const FigureMetaPopoverController* popover, const TXResource& resource)
    {
        const std::vector<inspector::ResourceItem>& items = popover->resourceItems();
        for (size_t row = 0; row < items.size(); ++row)
            if (items[row].resource.uuid() == resource.uuid())
                return int(row);
        return -1;
    }

    // Taken from the items behind the table in their present order, so it shows sorting and
    // deletion without building any cells.
    static QStringList rowNames(const FigureMetaPopoverController* popover)
    {
        QStringList names;
        for (const inspector::ResourceItem& item : popover->resourceItems())
            names << item.resource.name();
        return names;
    }

    // The last argument has the cell made if the table holds none for that row yet, so a row
    // needn't have been drawn. The column is found by identifier and so doesn't depend on the
    // columns' order.
    static QWidget* cellAt(FigureMetaPopoverController* popover, int row, const QString& column)
    {
        controls::HVTableView* table = popover->resourcesTable();
        return table->viewAtColumnRowMakeIfNecessary(table->columnWithIdentifier(column), row, true);
    }

    // Null when the cell or its button is of another type. Cells can be replaced when the rows are
    // refreshed, so fetch the box again after a change instead of keeping the pointer.
    static QCheckBox* checkboxAt(FigureMetaPopoverController* popover, int row)
    {
        auto* cell = qobject_cast<controls::HVTableCellView*>(cellAt(popover, row, QStringLiteral("assigned")));
        return cell ? qobject_cast<QCheckBox*>(cell->checkboxButton()) : nullptr;
    }

    static QLineEdit* fieldAt(FigureMetaPopoverController* popover, int row, const QString& column)
    {
        auto* cell = qobject_cast<controls::TableCellView*>(cellAt(popover, row, column));
        return cell ? cell->textField() : nullptr;
    }

    // Aims at the middle of the name cell, well away from the tick box, so that the click selects
    // the row and assigns nothing.
    void clickRow(FigureMetaPopoverController* popover, int row)
    {
        controls::HVTableView* table = popover->resourcesTable();
        const QRect name = table->frameOfCellAtColumnRow(table->columnWithIdentifier(QStringLiteral("name")), row);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, name.center());
        settle();
    }

    // The row selected, its cell double-clicked, the text typed and Return.
    void typeInCell(FigureMetaPopoverController* popover, int row, const QString& column, const QString& text)
    {
        // The frame is used as a point in the viewport, which is also where the mouse events go.
        // QTest's double click doesn't include the final release, so that is sent separately to
        // finish the gesture.
        controls::HVTableView* table = popover->resourcesTable();
        const QPoint point = table->frameOfCellAtColumnRow(table->columnWithIdentifier(column), row).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, point);
        QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, point);
        settle();
        QLineEdit* field = fieldAt(popover, row, column);
        ASSERT_TRUE(field);
        // The keys below are sent to the field whether it has focus or not, so this is what proves
        // that the double click really began an edit. A failed ASSERT leaves only this helper, and
        // the calling test runs on.
        ASSERT_EQ(QApplication::focusWidget(), field) << column.toStdString();
        // The old text goes first; otherwise typing 40 into a cell that shows 0 could give 040 or
        // 400.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
        settle();
    }

    // The section's position already allows for sideways scrolling. A section that starts at 120
    // and is 80 wide is clicked at 120 + 80 / 2 = 160. Whether the click sorts up or down depends
    // on the column sorted before, so the order of clicks matters to a test.
    void clickHeader(FigureMetaPopoverController* popover, const QString& column)
    {
        controls::HVTableView* table = popover->resourcesTable();
        QHeaderView* header = table->header();
        const int section = table->columnWithIdentifier(column);
        const QPoint centre(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
        settle();
    }

    // A click on the box itself, not beside it.
    void clickBox(QCheckBox* box)
    {
        ASSERT_TRUE(box);
        // A check box can be much wider than its indicator, so the style is asked where the
        // indicator lies for this very box, with its present size and state.
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
        settle();
    }

    // Replaces the text by key presses, because setText wouldn't emit textEdited as a user's
    // typing does. Return isn't pressed: the text stays in the panel until a button is pressed or
    // the test sends Return itself.
    static void typeInto(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    // The drag over the table as the table's own drag events see it; the
    // action it would take.
    static Qt::DropAction dragOver(FigureMetaPopoverController* popover, QMimeData* data)
    {
        // The enter has to come first: Qt passes moves and drops on to the widget that accepted
        // the enter, and to none if it was refused. The events start out not accepted, so a drag
        // that no one takes reads as IgnoreAction.
        QWidget* viewport = popover->resourcesTable()->viewport();
        const QPoint spot = viewport->rect().center();
        QDragEnterEvent enter(spot, Qt::CopyAction | Qt::LinkAction, data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(spot, Qt::CopyAction | Qt::LinkAction, data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(viewport, &move);
        return move.isAccepted() ? move.dropAction() : Qt::IgnoreAction;
    }

    // Whether the table took the drop.
    bool dropOn(FigureMetaPopoverController* popover, QMimeData* data)
    {
        // As in a real drag, a refused one never gets as far as a drop. True says only that the
        // drop was accepted, not that it added something: the damaged card file below is taken and
        // adds nothing.
        if (dragOver(popover, data) == Qt::IgnoreAction)
            return false;
        QWidget* viewport = popover->resourcesTable()->viewport();
        QDropEvent drop(QPointF(viewport->rect().center()), Qt::CopyAction | Qt::LinkAction, data, Qt::LeftButton,
                        {});
        QCoreApplication::sendEvent(viewport, &drop);
        settle();
        return drop.isAccepted();
    }

    // The file is closed, and so flushed, when it goes out of scope at the return; whoever gets
    // the path finds all the bytes on disk.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(temporary.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The data has no parent and belongs to the caller, who holds it in a unique_ptr until the
    // events that point to it are done.
    static QMimeData* filesDrag(const QStringList& paths)
    {
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        data->setUrls(urls);
        return data;
    }

    // Each test has a fixture of its own and with it an empty folder, which is removed with its
    // files when the fixture is destroyed.
    QTemporaryDir temporary;
};

TEST_F(FigureMetaPopoverResourcesTest, EachRowShowsWhatTheSelectedFiguresShareOfItsResource)
{
    // The box is ticked when both figures have the resource, half ticked when one has, and empty
    // when neither has. The percent shows only if the figures agree: 40 and 40 give 40, but 50 and
    // 30 give 0, as does 50 beside an unassigned figure.
    const struct {
        const char* name;
        Share first;
        Share second;
        Qt::CheckState box;
        const char* percent;
    } cases[] = {
        {"fifty and none", 50, std::nullopt, Qt::PartiallyChecked, "0"},
        {"fifty and thirty", 50, 30, Qt::Checked, "0"},
        {"forty both", 40, 40, Qt::Checked, "40"},
        {"zero both", 0, 0, Qt::Checked, "0"},
        {"neither", std::nullopt, std::nullopt, Qt::Unchecked, "0"},
    };
    const TXFigureList shapes = addFigures(2);
    QList<TXResource> made;
    for (const auto& c : cases) {
        made << addResource(QLatin1String(c.name));
        share(shapes[0], made.last(), c.first);
        share(shapes[1], made.last(), c.second);
    }
    FigureMetaPopoverController* shown = resourcesPageFor(shapes);
    ASSERT_TRUE(shown);
    // The resources were added in the order of the cases, where "zero both" comes before
    // "neither"; the rows have them the other way round, which shows that they are sorted.
    EXPECT_EQ(rowNames(shown), (QStringList{"fifty and none", "fifty and thirty", "forty both", "neither", "zero both"}))
        << "by name at first";
    for (qsizetype index = 0; index < made.size(); ++index) {
        const int row = rowOf(shown, made[index]);
        ASSERT_GE(row, 0) << cases[index].name;
        EXPECT_EQ(checkboxAt(shown, row)->checkState(), cases[index].box) << cases[index].name;
        EXPECT_EQ(fieldAt(shown, row, QStringLiteral("percentComplete"))->text(), QLatin1String(cases[index].percent))
            << cases[index].name;
    }

}

TEST_F(FigureMetaPopoverResourcesTest, ATickOnAMixedRowAssignsEveryFigureAtZeroAndAnotherTakesItOff)
{
    const TXFigureList shapes = addFigures(2);
    const TXResource ada = addResource(QStringLiteral("Ada"));
    // Only the first figure gets a share, which makes the row mixed. The first click then sets
    // both to 0, so the 50 is lost, and the second click unassigns both.
    share(shapes[0], ada, 50);
    FigureMetaPopoverController* shown = resourcesPageFor(shapes);
    ASSERT_TRUE(shown);
    QCheckBox* box = checkboxAt(shown, rowOf(shown, ada));
    ASSERT_EQ(box->checkState(), Qt::PartiallyChecked);

    clickBox(box);
    EXPECT_EQ(shareOf(shapes[0], ada), Share(0));
    EXPECT_EQ(shareOf(shapes[1], ada), Share(0));
    EXPECT_EQ(undoName(), QStringLiteral("Assign Resource"));
    // Fetched again, as the refresh after the click may have put another cell in the row.
    box = checkboxAt(shown, rowOf(shown, ada));
    EXPECT_EQ(box->checkState(), Qt::Checked);

    clickBox(box);
    EXPECT_EQ(shareOf(shapes[0], ada), std::nullopt);
    EXPECT_EQ(shareOf(shapes[1], ada), std::nullopt);
    EXPECT_EQ(undoName(), QStringLiteral("Unassign Resource"));
    EXPECT_EQ(checkboxAt(shown, rowOf(shown, ada))->checkState(), Qt::Unchecked) << "never mixed again by a click";

    // One undo brings the assignment back for both figures, so a click counts as a single step
    // however many figures it changes.
    undo();
    settle();
    EXPECT_EQ(shareOf(shapes[0], ada), Share(0));
    EXPECT_EQ(shareOf(shapes[1], ada), Share(0));
}

TEST_F(FigureMetaPopoverResourcesTest, ATypedPercentIsHeldWithinZeroAndAHundredAndOnlyANonZeroOneAssigns)
{
    // What is typed is first brought into 0 to 100: 250 becomes 100 and -5 becomes 0. A result of
    // 0 assigns nothing where no figure has the resource, but where at least one has it, all get
    // 0; thus 50 and none with 0 typed end as 0 and 0.
    const struct {
        const char* name;
        Share first;
        Share second;
        const char* typed;
        Share expected;
    } cases[] = {
        {"forty into an unassigned row", std::nullopt, std::nullopt, "40", 40},
        {"zero keeps a row unassigned", std::nullopt, std::nullopt, "0", std::nullopt},
        {"minus five keeps a row unassigned", std::nullopt, std::nullopt, "-5", std::nullopt},
        {"zero into a mixed row", 50, std::nullopt, "0", 0},
        {"past a hundred", 20, 20, "250", 100},
        {"minus five into an assigned row", 20, 30, "-5", 0},
        {"a number with a sign after it", std::nullopt, std::nullopt, "35%", 35},
    };
    const TXFigureList shapes = addFigures(2);
    FigureMetaPopoverController* shown = resourcesPageFor(shapes);
    ASSERT_TRUE(shown);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TXResource resource = addResource(QLatin1String(c.name));
        share(shapes[0], resource, c.first);
        share(shapes[1], resource, c.second);
        // The popover is open already and the shares were changed directly on the figures, so the
        // row has to be read again before the typing. Otherwise a mixed or assigned row could
        // still be taken for an unassigned one.
        reinspect(shapes);
        typeInCell(shown, rowOf(shown, resource), QStringLiteral("percentComplete"), QLatin1String(c.typed));
        EXPECT_EQ(shareOf(shapes[0], resource), c.expected);
        EXPECT_EQ(shareOf(shapes[1], resource), c.expected);
        const inspector::ResourceItem& item = shown->resourceItems().at(size_t(rowOf(shown, resource)));
        // The optionals are tested for being there, not for their number, so a share of 0 counts
        // as assigned here.
        EXPECT_EQ(item.assigned != 0, c.expected.has_value() || c.first || c.second);
        EXPECT_EQ(fieldAt(shown, rowOf(shown, resource), QStringLiteral("percentComplete"))->text(),
                  QString::number(c.expected.value_or(0)));
    }
    // Checked once after the loop, so it speaks for the last case, the one that typed 35%.
    EXPECT_EQ(undoName(), QStringLiteral("Set Resource Percent Complete"));

    // Leaving a cell without typing changes nothing, also on a mixed row.
    const TXResource mixed = addResource(QStringLiteral("mixed"));
    share(shapes[0], mixed, 50);
    reinspect(shapes);
    controls::HVTableView* table = shown->resourcesTable();
    const int row = rowOf(shown, mixed);
    clickRow(shown, row);
    // The row is mixed and shows 0 though one figure has 50. Were the untouched 0 committed when
    // the focus leaves, the figures would end at 0 and 0 in place of 50 and none.
    table->editColumnRowWithEventSelect(table->columnWithIdentifier(QStringLiteral("percentComplete")), row, nullptr,
                                        true);
    settle();
    shown->resourceNameField()->setFocus();
    settle();
    EXPECT_EQ(shareOf(shapes[0], mixed), Share(50));
    EXPECT_EQ(shareOf(shapes[1], mixed), std::nullopt);
}

TEST_F(FigureMetaPopoverResourcesTest, CollectionsTakingResourcesFromTheirChildrenAreLeftAloneAndTheSwitchSetsThem)
{
    const TXFigureList shapes = addFigures(1);
    const auto fromChildren = addList(view, {QStringLiteral("one"), QStringLiteral("two")});
    const auto ownResources = addList(view, {QStringLiteral("three")});
    // Technique 1 gives a collection its own resources and 0 takes them from its children, as the
    // checks after the switch show. The first list is left as added and serves as the one that
    // takes them from its children.
    quietly([&] { ownResources->setResourcesTechnique(1); });
    const TXResource ada = addResource(QStringLiteral("Ada"));

    FigureMetaPopoverController* shown = resourcesPageFor(shapes);
    ASSERT_TRUE(shown);
    // With no collection selected the switch is ticked but disabled, and yet the table is enabled:
    // a plain shape can always be given resources here. The tick alone doesn't lock the table.
    EXPECT_TRUE(shown->resourcesFromChildren()->isChecked());
    EXPECT_FALSE(shown->resourcesFromChildren()->isEnabled()) << "no collection selected";
    EXPECT_TRUE(shown->resourcesTable()->isEnabled());

    select({fromChildren});
    EXPECT_TRUE(shown->resourcesFromChildren()->isChecked());
    EXPECT_TRUE(shown->resourcesFromChildren()->isEnabled());
    EXPECT_FALSE(shown->resourcesTable()->isEnabled()) << "the resources come from the children";

    // A mixed selection: one collection with its own resources is enough to clear the switch and
    // enable the table. A tick then reaches the shape and that collection and passes over the one
    // that takes from its children.
    const TXFigureList all{shapes[0], fromChildren, ownResources};
    select(all);
    EXPECT_FALSE(shown->resourcesFromChildren()->isChecked()) << "a collection with its own resources";
    EXPECT_TRUE(shown->resourcesTable()->isEnabled());
    QCheckBox* box = checkboxAt(shown, rowOf(shown, ada));
    clickBox(box);
    EXPECT_EQ(shareOf(shapes[0], ada), Share(0));
    EXPECT_EQ(shareOf(ownResources, ada), Share(0));
    EXPECT_EQ(shareOf(fromChildren, ada), std::nullopt) << "taken from its children";

    clickBox(shown->resourcesFromChildren());
    EXPECT_EQ(undoName(), QStringLiteral("Set Resources Inherit From Children"));
    // The switch sets the technique on each selected figure, the plain shape included, and not
    // just on the collections.
    for (const auto& figure : all)
        EXPECT_EQ(figure->resourcesTechnique(), 0);
    EXPECT_FALSE(shown->resourcesTable()->isEnabled());
    clickBox(shown->resourcesFromChildren());
    for (const auto& figure : all)
        EXPECT_EQ(figure->resourcesTechnique(), 1);
    EXPECT_TRUE(shown->resourcesTable()->isEnabled());
}

TEST_F(FigureMetaPopoverResourcesTest, HeadersSortTheRowsAndTheSelectionAndPanelFollowTheirResource)
{
    const TXFigureList shapes = addFigures(1);
    const TXResource beta = addResource(QStringLiteral("beta"));
    const TXResource alpha = addResource(QStringLiteral("Alpha"));
    const TXResource gamma = addResource(QStringLiteral("gamma"));
    addResource(QStringLiteral("delta"));
    // Beta and Alpha are equal at 30 so that ties are tested too, and delta has no share at all
    // and sorts as the lowest. Equal rows go by name and turn round with the direction: beta,
    // Alpha when descending and Alpha, beta when ascending.
    share(shapes[0], beta, 30);
    share(shapes[0], alpha, 30);
    share(shapes[0], gamma, 80);
    FigureMetaPopoverController* shown = resourcesPageFor(shapes);
    ASSERT_TRUE(shown);
    EXPECT_EQ(rowNames(shown), (QStringList{"Alpha", "beta", "delta", "gamma"}));
    clickRow(shown, rowOf(shown, beta));
    ASSERT_EQ(shown->resourceNameField()->text(), QStringLiteral("beta"));
    // Typed but not saved, so the sorting below must neither clear the panel nor load it afresh;
    // the Update at the end depends on this text still being there.
    typeInto(shown->resourceEmailField(), QStringLiteral("beta@example.com"));

    const struct {
        const char* header;
        QStringList order;
        bool descending;
    } clicks[] = {
        {"percentComplete", {"gamma", "beta", "Alpha", "delta"}, true},
        {"percentComplete", {"delta", "Alpha", "beta", "gamma"}, false},
        {"name", {"Alpha", "beta", "delta", "gamma"}, false},
        {"name", {"gamma", "delta", "beta", "Alpha"}, true},
        {"assigned", {"gamma", "beta", "Alpha", "delta"}, true},
    };
    // A first click on the percent or the tick column sorts descending, on the name ascending, and
    // a second click on the same header turns the order round. The selected row number changes as
    // beta moves, which is why it is looked up after each click.
    for (const auto& c : clicks) {
        clickHeader(shown, QLatin1String(c.header));
        EXPECT_EQ(rowNames(shown), c.order) << c.header;
        EXPECT_EQ(shown->resourceSortColumnIdentifier(), QLatin1String(c.header));
        EXPECT_EQ(shown->resourceSortIsDescending(), c.descending) << c.header;
        EXPECT_EQ(shown->resourcesTable()->selectedRows(), QList<int>{rowOf(shown, beta)}) << c.header;
        EXPECT_EQ(shown->resourceNameField()->text(), QStringLiteral("beta")) << c.header;
    }
    // Update writes the panel into the resource it names.
    QTest::mouseClick(shown->resourceUpdateButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(resources().resourceWithUUID(beta.uuid())->email(), QStringLiteral("beta@example.com"));
    // Alpha stood beside beta in each order, so an update written by a stale row number could have
    // landed here.
    EXPECT_TRUE(resources().resourceWithUUID(alpha.uuid())->email().isEmpty());
    EXPECT_EQ(undoName(), QStringLiteral("Update Resource"));
}

TEST_F(FigureMetaPopoverResourcesTest, TheFieldPanelAddsUpdatesAndRenamesResourcesWithNamesThatAreNotBlank)
{
    const TXFigureList shapes = addFigures(1);
    FigureMetaPopoverController* shown = resourcesPageFor(shapes);
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown->resourceAddButton()->isEnabled());
    EXPECT_FALSE(shown->resourceUpdateButton()->isEnabled());
    EXPECT_FALSE(shown->resourceRemoveButton()->isEnabled());
    EXPECT_TRUE(shown->resourceAddButton()->isDefault());

    // Spaces and a tab count as blank, so the button stays disabled although the field isn't
    // empty. Around a real name they are trimmed when the resource is added.
    typeInto(shown->resourceNameField(), QStringLiteral("  \t"));
    EXPECT_FALSE(shown->resourceAddButton()->isEnabled());
    typeInto(shown->resourceNameField(), QStringLiteral("  Ada Lovelace "));
    EXPECT_TRUE(shown->resourceAddButton()->isEnabled());
    typeInto(shown->resourceEmailField(), QStringLiteral(" ada@example.com "));
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    shown->resourceImageWell()->setImage(picture);
    // Return in a field presses the button that has it.
    QTest::keyClick(shown->resourceEmailField(), Qt::Key_Return);
    settle();
    ASSERT_EQ(resources().resources().size(), 1);
    // A copy taken before the later renames. Only its uuid is used from here on to find the row;
    // names are read from the manager again.
    const TXResource ada = resources().resources().first();
    EXPECT_EQ(ada.name(), QStringLiteral("Ada Lovelace"));
    EXPECT_EQ(ada.email(), QStringLiteral("ada@example.com"));
    EXPECT_EQ(ada.image().pixelColor(4, 4), QColor(Qt::blue));
    EXPECT_EQ(shareOf(shapes[0], ada), std::nullopt) << "a new resource is assigned to nobody";
    EXPECT_EQ(undoName(), QStringLiteral("Add Resource"));
    EXPECT_TRUE(shown->resourceNameField()->text().isEmpty()) << "the panel is cleared";
    EXPECT_TRUE(shown->resourceImageWell()->image().isNull());
    EXPECT_TRUE(shown->resourcesTable()->selectedRows().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), shown->resourceNameField());

    clickRow(shown, rowOf(shown, ada));
    EXPECT_EQ(shown->resourceNameField()->text(), QStringLiteral("Ada Lovelace"));
    EXPECT_EQ(shown->resourceEmailField()->text(), QStringLiteral("ada@example.com"));
    EXPECT_FALSE(shown->resourceImageWell()->image().isNull());
    EXPECT_TRUE(shown->resourceUpdateButton()->isEnabled());
    // Selecting a row moves the default from Add to Update, so the same Return key that added a
    // resource now changes the selected one. The count staying at 1 below confirms that no second
    // resource was made.
    EXPECT_TRUE(shown->resourceUpdateButton()->isDefault());
    EXPECT_FALSE(shown->resourceAddButton()->isDefault());
    typeInto(shown->resourceNameField(), QStringLiteral(" "));
    EXPECT_FALSE(shown->resourceUpdateButton()->isEnabled());
    typeInto(shown->resourceNameField(), QStringLiteral("Ada King"));
    QTest::keyClick(shown->resourceNameField(), Qt::Key_Return);
    settle();
    EXPECT_EQ(resources().resources().size(), 1);
    EXPECT_EQ(resources().resources().first().name(), QStringLiteral("Ada King"));
    EXPECT_EQ(undoName(), QStringLiteral("Update Resource"));
    EXPECT_EQ(shown->resourcesTable()->selectedRows(), QList<int>{rowOf(shown, ada)});

    // The row's own name cell renames; a blank name leaves it.
    typeInCell(shown, rowOf(shown, ada), QStringLiteral("name"), QStringLiteral("  Countess "));
    EXPECT_EQ(resources().resources().first().name(), QStringLiteral("Countess"));
    EXPECT_EQ(undoName(), QStringLiteral("Rename Resource"));
    typeInCell(shown, rowOf(shown, ada), QStringLiteral("name"), QStringLiteral("   "));
    EXPECT_EQ(resources().resources().first().name(), QStringLiteral("Countess"));
    EXPECT_EQ(fieldAt(shown, rowOf(shown, ada), QStringLiteral("name"))->text(), QStringLiteral("Countess"));

    // A picture chosen in the taker is saved into the selected resource.
    controls::PictureTaker* taker = controls::PictureTaker::sharedPictureTaker();
    // The taker is shared and opened by a double click on the well; the test then plays the user's
    // part by giving it a picture and ending it.
    controls::HVImageView* well = shown->resourceImageWell();
    QTest::mouseDClick(well, Qt::LeftButton, {}, well->rect().center());
    QTest::mouseRelease(well, Qt::LeftButton, {}, well->rect().center());
    ASSERT_TRUE(taker->isRunning());
    EXPECT_TRUE(isMetaPopoverShown()) << "the popover stays open";
    // Another colour than the blue saved before, so the last check can't pass on the old picture.
    // Filling it again doesn't touch the earlier copies, as QImage detaches before it writes.
    picture.fill(Qt::green);
    taker->setOutputImage(picture);
    taker->endWithReturnCode(1);
    settle();
    EXPECT_EQ(resources().resources().first().image().pixelColor(4, 4), QColor(Qt::green));
}

TEST_F(FigureMetaPopoverResourcesTest, DeletingAsksFirstNamesNoUndoStepAndSelectsTheRowThatTakesThePlace)
{
    const TXFigureList shapes = addFigures(1);
    const TXResource ada = addResource(QStringLiteral("Ada"));
    const TXResource bob = addResource(QStringLiteral("Bob"));
    const TXResource cy = addResource(QStringLiteral("Cy"));
    FigureMetaPopoverController* shown = resourcesPageFor(shapes);
    ASSERT_TRUE(shown);
    test::AlertResponder& alerts = test::AlertResponder::shared();

    clickRow(shown, rowOf(shown, bob));
    // The answer is queued before the click, because the alert is answered while the click is
    // still being handled. The first button is Cancel and the second Delete, as the titles checked
    // below show.
    alerts.queueAlertAnswer(platform::AlertFirstButtonReturn);
    QTest::mouseClick(shown->resourceRemoveButton(), Qt::LeftButton);
    settle();
    ASSERT_EQ(alerts.alerts().size(), 1);
    const platform::AlertRequest& asked = alerts.alerts().last().request;
    EXPECT_EQ(asked.messageText, QStringLiteral("Delete Selected Resources"));
    EXPECT_EQ(asked.buttonTitles(), (QStringList{"Cancel", "Delete"}));
    EXPECT_EQ(asked.informativeText, QStringLiteral("Are you sure you wish to delete the selected resources? You "
                                                    "cannot undo this operation."));
    EXPECT_EQ(resources().resources().size(), 3) << "cancelled";

    // Compared with the name from just before, since adding the resources or earlier steps may
    // have left one there.
    const QString before = undoName();
    alerts.queueAlertAnswer(platform::AlertSecondButtonReturn);
    QTest::mouseClick(shown->resourceRemoveButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(rowNames(shown), (QStringList{"Ada", "Cy"}));
    EXPECT_EQ(undoName(), before) << "no undo action is named";
    // Bob was row 1 of Ada, Bob, Cy; with him gone Cy moves up into row 1, so the selected number
    // stays the same while the resource changes.
    EXPECT_EQ(shown->resourcesTable()->selectedRows(), QList<int>{1}) << "the row after takes the place";

    // The Delete key on the last row selects the new last row.
    shown->resourcesTable()->setFocus();
    // Cy is now both selected and last. No row follows it, so the selection falls back to row 0,
    // and the panel must show Ada.
    alerts.queueAlertAnswer(platform::AlertSecondButtonReturn);
    QTest::keyClick(shown->resourcesTable(), Qt::Key_Delete);
    settle();
    EXPECT_EQ(rowNames(shown), QStringList{"Ada"});
    EXPECT_EQ(shown->resourcesTable()->selectedRows(), QList<int>{0});
    EXPECT_EQ(shown->resourceNameField()->text(), QStringLiteral("Ada"));
    // All three queued answers were used, so each deletion asked, the one by key as well.
    EXPECT_EQ(alerts.pendingAlertAnswers(), 0);
    (void)ada;
    (void)cy;
}

TEST_F(FigureMetaPopoverResourcesTest, InAReadOnlyProjectThePageTakesNoChanges)
{
    const TXFigureList shapes = addFigures(1);
    const TXResource ada = addResource(QStringLiteral("Ada"));
    FigureMetaPopoverController* shown = resourcesPageFor(shapes);
    ASSERT_TRUE(shown);
    // With a row selected the Remove button is enabled, so finding it disabled later is due to the
    // read-only project and not to an empty selection.
    clickRow(shown, rowOf(shown, ada));
    ASSERT_TRUE(shown->resourceRemoveButton()->isEnabled());

    controller->project()->setReadOnly(true);
    reinspect(shapes);
    EXPECT_FALSE(shown->resourcesTable()->isEnabled());
    for (QWidget* control : std::initializer_list<QWidget*>{
             shown->resourceNameField(), shown->resourceEmailField(), shown->resourceImageWell(),
             shown->resourceAddButton(), shown->resourceUpdateButton(), shown->resourceResetButton(),
             shown->resourceRemoveButton(), shown->resourcesFromChildren()})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    std::unique_ptr<QMimeData> data(filesDrag({writeFile(QStringLiteral("one.vcf"), card(QStringLiteral("Grace")))}));
    // The table's own handler is asked directly, because Qt gives a disabled widget no drag events
    // and the refusal would then prove nothing about the handler. The info holds a bare pointer,
    // so data has to outlive it.
    controls::DraggingInfo info;
    info.draggingPasteboard = data.get();
    EXPECT_EQ(shown->resourcesTable()->draggingUpdated(info), Qt::IgnoreAction);

    // Made writable again to show that the controls come back and weren't disabled for good.
    controller->project()->setReadOnly(false);
    reinspect(shapes);
    EXPECT_TRUE(shown->resourcesTable()->isEnabled());
    EXPECT_TRUE(shown->resourceNameField()->isEnabled());
}

TEST_F(FigureMetaPopoverResourcesTest, ContactsDroppedOnTheTableBecomeResourcesAndAnythingElseIsRefused)
{
    const TXFigureList shapes = addFigures(1);
    const TXResource known = addResource(QStringLiteral("Old Name"), QStringLiteral("old@example.com"));
    FigureMetaPopoverController* shown = resourcesPageFor(shapes);
    ASSERT_TRUE(shown);

    // Twice as wide as high and larger than a face is kept, so that the size check further down
    // shows both the scaling and the kept proportions.
    const QByteArray photo = "PHOTO;ENCODING=b;TYPE=PNG:" + pngOf(QSize(1200, 600), Qt::red).toBase64() + "\r\n";
    const QString three = writeFile(QStringLiteral("team.vcf"),
                                    card(QStringLiteral("Ada")) + card(QStringLiteral("Grace"), QString(), photo)
                                        + card(QStringLiteral("Alan"), QString(), "EMAIL:alan@example.org\r\n"));
    // The extension is compared with its case, so this file is refused although its contents are a
    // sound card.
    const QString capitals = writeFile(QStringLiteral("shout.VCF"), card(QStringLiteral("Shouting")));
    const QString notes = writeFile(QStringLiteral("notes.txt"), card(QStringLiteral("Notes")));
    // The card is never ended. The drop is still accepted, as the file has the right extension,
    // but nothing is added.
    const QString damaged = writeFile(QStringLiteral("damaged.vcf"), "BEGIN:VCARD\nFN:Left open\n");

    // Contacts the address book holds, dragged from it by identifier.
    const QString book = platform::FileContactStore::defaultContactsFolder();
    // This folder lies outside the test's temporary one, so the file put there has to be removed
    // by hand below, or later tests would find its contacts.
    ASSERT_TRUE(QDir().mkpath(book));
    QFile stored(book + QStringLiteral("/friends.vcf"));
    ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
    stored.write(card(QStringLiteral("Margaret"), QStringLiteral("margaret-1")) + card(QStringLiteral("Barbara"), QStringLiteral("barbara-1")));
    // Closed before the drops, so that the cards are on disk by the time the identifiers are
    // looked up.
    stored.close();

    auto identifiers = [](const QStringList& list) {
        auto* data = new QMimeData;
        QVariantList values;
        for (const QString& identifier : list)
            values << identifier;
        platform::setPasteboardDataForType(*data, platform::dataFromPropertyList(values),
                                           QStringLiteral("ABPeopleUIDsPboardType"));
        return data;
    };
    auto vCardData = [](const QByteArray& bytes) {
        auto* data = new QMimeData;
        data->setData(QStringLiteral("text/vcard"), bytes);
        return data;
    };
    auto text = [] {
        auto* data = new QMimeData;
        data->setText(QStringLiteral("Ada"));
        return data;
    };
    // Each drag is made by a function when its case runs, so it gets fresh data of its own. The
    // lambdas capture by reference, which holds because they are run only within this test.
    const struct {
        const char* name;
        std::function<QMimeData*()> drag;
        bool taken;
        QStringList added;
    } cases[] = {
        {"a card file of three", [&] { return filesDrag({three}); }, true, {"Ada", "Grace", "Alan"}},
        {"a capital extension", [&] { return filesDrag({capitals}); }, false, {}},
        {"another file", [&] { return filesDrag({notes}); }, false, {}},
        {"a damaged card file", [&] { return filesDrag({damaged}); }, true, {}},
        {"card data", [&] { return vCardData(card(QStringLiteral("Hedy"))); }, true, {"Hedy"}},
        {"identifiers, one unknown", [&] { return identifiers({"barbara-1", "nobody", "margaret-1"}); }, true,
         {"Barbara", "Margaret"}},
        {"a card for a resource of the project",
         [&] { return vCardData(card(QStringLiteral("New Name"), known.uuid())); }, true, {}},
        {"plain text", text, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one project and the rows pile up, so each one is judged by what it added
        // to the rows before it.
        const QStringList before = rowNames(shown);
        std::unique_ptr<QMimeData> data(c.drag());
        EXPECT_EQ(dropOn(shown, data.get()), c.taken);
        QStringList added = rowNames(shown);
        for (const QString& name : before)
            added.removeOne(name);
        // The card that carries the known resource's uuid renames its row; the new name would look
        // like an added row, so it is taken out here.
        added.removeOne(QStringLiteral("New Name"));
        QStringList expected = c.added;
        // The rows stand in order of name and not in the order of the cards: Ada, Grace, Alan from
        // the file are expected as Ada, Alan, Grace.
        std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
        EXPECT_EQ(added, expected);
    }
    QFile::remove(book + QStringLiteral("/friends.vcf"));

    const std::optional<TXResource> updated = resources().resourceWithUUID(known.uuid());
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->name(), QStringLiteral("New Name")) << "the card updates the resource it names";
    // The card had no email, and the old address is gone: an update takes over the card as a whole
    // and doesn't merge it with what was there.
    EXPECT_TRUE(updated->email().isEmpty());
    EXPECT_EQ(resources().findResourceWithFullName(QStringLiteral("Alan"))->email(), QStringLiteral("alan@example.org"));
    const QImage face = resources().findResourceWithFullName(QStringLiteral("Grace"))->image();
    // The longer side is brought to 512 and the other follows: 1200 by 600 becomes 512 by 600 *
    // 512 / 1200 = 256.
    EXPECT_EQ(face.size(), QSize(512, 256)) << "a photo is kept at a face's size";
    EXPECT_EQ(face.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(undoName(), QStringLiteral("Add Resources"));
    EXPECT_TRUE(shapes[0]->resourceUUIDs().isEmpty()) << "dropped contacts are assigned to nobody";

    // Rows dragged from the table itself are refused.
    std::unique_ptr<QMimeData> own(vCardData(card(QStringLiteral("Loop"))));
    // The same kind of card data was taken in the cases above, and copying is allowed by the mask,
    // so the source being the table itself is what leads to the refusal.
    controls::DraggingInfo info;
    info.draggingPasteboard = own.get();
    info.draggingSource = shown->resourcesTable();
    info.draggingSourceOperationMask = Qt::CopyAction;
    EXPECT_EQ(shown->resourcesTable()->draggingUpdated(info), Qt::IgnoreAction);
}

} // namespace
} // namespace tavlo::journeys
