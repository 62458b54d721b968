// The Meta popover's References page on a real project window: the
// references the selected figures share, sorted; the type pop-up and the
// link field of the selected row; Add from the clipboard, Update, Delete
// (button and key) and Open, each change one named undo step.
#include "MetaPopoverFixture.h"

#include "support/DesktopAddressRecorder.h"

#include "controls/lists/TableCellView.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyList.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXReference.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/project/TXProject.h"

#include <QMimeData>
#include <QUuid>

namespace tavlo::journeys {
namespace {

using inspector::FigureMetaPopoverController;
using tavlocore::TXBaseJumpTarget;
using tavlocore::TXReference;
using tavlocore::TXReferenceType;

// The fixture's helpers follow the order a test needs: types and references go into the project
// first, then referencesFor() opens the page, then the row, button and clipboard helpers act on it
// as a user would. References are set up directly on the figures, so the undo name and undo() in a
// test concern what the popover did. The clipboard is the one piece of state shared beyond a test,
// which is why both SetUp and TearDown empty it.
class FigureMetaPopoverReferencesTest : public MetaPopoverFixture {
protected:
    void SetUp() override
    {
        // The clipboard outlives a test, and a link left on it would enable Add where
        // TheFieldsFollowTheSelectedRows expects it off, so each test starts with it empty.
        MetaPopoverFixture::SetUp();
        platform::Pasteboard::generalPasteboard().clearContents();
    }

    void TearDown() override
    {
        platform::Pasteboard::generalPasteboard().clearContents();
        MetaPopoverFixture::TearDown();
    }

    tavlocore::TXProject& project() const { return *controller->project(); }

    // Returns what the manager hands back rather than the value built here, so the UUID used in
    // references is the one the project goes by.
    TXReferenceType addType(const QString& name, const QColor& color = QColor(200, 40, 40))
    {
        return project().referenceTypeManager()->addReferenceType(
            TXReferenceType::referenceTypeWithNameColor(name, color));
    }

    static TXBaseJumpTarget webLink(const QString& address, const QString& title = QString())
    {
        TXBaseJumpTarget target = TXBaseJumpTarget::jumpTargetWithURL(QUrl(address));
        target.setTitle(title);
        return target;
    }

    // Such a target has an empty URL(), which is how the tests below find its row without relying
    // on the title it is shown under.
    static TXBaseJumpTarget figureTarget(const std::shared_ptr<tavlocore::TXBaseFigure>& figure)
    {
        return TXBaseJumpTarget::jumpTargetWithFigure(*figure);
    }

    // The reference as the figure stores it, made without an undo step.
    TXReference refer(const std::shared_ptr<tavlocore::TXBaseFigure>& figure, const TXReferenceType& type,
                      const TXBaseJumpTarget& target)
    {
        // Equal targets must resolve to the same jump UUID. Two figures referred to the same page
        // with the same type therefore hold equal references, which is what makes a reference
        // count as shared.
        const TXReference reference =
            TXReference::referenceOfTypeUUIDToJumpUUID(type.uuid(), project().jumpUUIDForJumpTarget(target));
        quietly([&] { figure->addReference(reference); });
        return reference;
    }

    // The figures selected and the popover open on its References page.
    FigureMetaPopoverController* referencesFor(const TXFigureList& figures)
    {
        // Null when the popover could not be opened. Callers have to assert on the result before
        // using it, since the other helpers dereference it unchecked.
        FigureMetaPopoverController* shown = metaPopoverFor(figures);
        if (shown)
            showMetaPage(shown, "References");
        return shown;
    }

    // What the table shows, row by row: "type | title".
    static QStringList shownRows(FigureMetaPopoverController* shown)
    {
        // Reads the text from the cell views and not from displayedReferenceItems(), so a mistake
        // in filling the cells shows up too. Cells not made yet are created on request, and one
        // without a text field gives "?", which fails the comparison instead of crashing.
        QStringList rows;
        controls::HVTableView* table = shown->referencesTable();
        for (int row = 0; row < table->numberOfRows(); ++row) {
            QStringList cells;
            for (int column = 0; column < 2; ++column) {
                auto* cell =
                    qobject_cast<controls::TableCellView*>(table->viewAtColumnRowMakeIfNecessary(column, row, true));
                cells << (cell && cell->textField() ? cell->textField()->text() : QStringLiteral("?"));
            }
            rows << cells.join(QStringLiteral(" | "));
        }
        return rows;
    }

    void clickRow(FigureMetaPopoverController* shown, int row, Qt::KeyboardModifiers modifiers = {})
    {
        controls::HVTableView* table = shown->referencesTable();
        // A failed ASSERT leaves only this helper, not the calling test: a row that does not exist
        // is reported, no click is sent, and the test goes on with its old selection.
        ASSERT_LT(row, table->numberOfRows());
        // The viewport is the widget that takes a scrolling view's mouse events. The modifier
        // decides whether the click replaces the selection (none) or adds to it (Control).
        QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers, table->rectOfRow(row).center());
        settle();
    }

    // A click on a disabled button would simply do nothing and surface later as a puzzling
    // mismatch, so the state is asserted first. It does not settle; callers do that before looking
    // at the result.
    static void click(QAbstractButton* button)
    {
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->isVisible());
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The clipboard takes over the contents. Settling here lets callers check or click Add
    // straight after copying.
    void copyMime(std::unique_ptr<QMimeData> contents)
    {
        platform::Pasteboard::generalPasteboard().setContents(std::move(contents));
        settle();
    }

    // Only the jump target type is put on the clipboard, with no text beside it, so Add has to
    // decode the property list and cannot fall back on reading a link.
    void copyJumpTarget(const TXBaseJumpTarget& target)
    {
        auto contents = std::make_unique<QMimeData>();
        platform::setPasteboardDataForType(
            *contents, platform::dataFromPropertyList(target.propertyList(), platform::PropertyListFormat::Binary),
            tavlocore::kTXBaseJumpTargetPasteboardType);
        copyMime(std::move(contents));
    }

    void copyText(const QString& text)
    {
        auto contents = std::make_unique<QMimeData>();
        contents->setText(text);
        copyMime(std::move(contents));
    }

    // The type pop-up's item with that type chosen as the user does.
    void chooseType(FigureMetaPopoverController* shown, const TXReferenceType& type)
    {
        // The item is found by the UUID kept as its data, not by its title, because a hidden
        // type's title carries a suffix. The type must already be in the pop-up, otherwise
        // findData() gives -1.
        choosePopUpItem(shown->referencesTypePopUp(), shown->referencesTypePopUp()->findData(type.uuid()));
    }

    // A figure may hold the same reference more than once, so the number of copies is returned
    // rather than a yes or no.
    int countOf(const std::shared_ptr<tavlocore::TXBaseFigure>& figure, const TXReference& reference) const
    {
        return int(figure->references().count(reference));
    }
};

// The first figure ends up with six stored references but three rows: the second copy of "Alpha |
// apple" is folded into one row, and the two that cannot be resolved, one by type and one by
// target, are left out.
TEST_F(FigureMetaPopoverReferencesTest, TheTableListsExactlyTheReferencesAllFiguresShareByTypeNameThenTitle)
{
    const TXFigureList shapes = addFigures(3);
    // "beta" is added before "Alpha", so listing types in the order they were made would fail. The
    // titles "Zed" and "apple" rule out a case-sensitive sort, which puts Z (90) before a (97).
    const TXReferenceType beta = addType(QStringLiteral("beta"));
    const TXReferenceType alpha = addType(QStringLiteral("Alpha"));
    const TXReferenceType gone = addType(QStringLiteral("Gone"));
    const TXBaseJumpTarget zed = webLink(QStringLiteral("https://example.com/zed"), QStringLiteral("Zed"));
    const TXBaseJumpTarget apple = webLink(QStringLiteral("https://example.com/apple"), QStringLiteral("apple"));
    const TXBaseJumpTarget mango = webLink(QStringLiteral("https://example.com/mango"), QStringLiteral("Mango"));

    // One figure: types differing in the case of their first letters, two
    // of one type, a reference held twice, and references the project can
    // no longer resolve.
    refer(shapes[0], beta, mango);
    refer(shapes[0], alpha, zed);
    refer(shapes[0], alpha, apple);
    refer(shapes[0], alpha, apple);
    refer(shapes[0], gone, mango);
    // A fresh UUID that was never registered with the project: the type is known here, but the
    // target leads nowhere.
    quietly([&] {
        shapes[0]->addReference(TXReference::referenceOfTypeUUIDToJumpUUID(
            alpha.uuid(), QUuid::createUuid().toString(QUuid::WithoutBraces)));
    });
    // The type goes only after a reference to it has been stored, which leaves that reference with
    // a type UUID the manager no longer knows.
    project().referenceTypeManager()->removeReferenceType(gone);

    FigureMetaPopoverController* shown = referencesFor({shapes[0]});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shownRows(shown), (QStringList{QStringLiteral("Alpha | apple"), QStringLiteral("Alpha | Zed"),
                                             QStringLiteral("beta | Mango")}));
    EXPECT_EQ(shapes[0]->references().size(), 6) << "unresolved references stay on the figure";

    // Two figures that share one of three references each list exactly it.
    refer(shapes[1], alpha, zed);
    // A near miss on purpose: the first figure has "beta" with another target and "apple" with
    // another type. Sharing needs type and target to match together, so this pair must not be
    // listed.
    refer(shapes[1], beta, apple);
    refer(shapes[1], alpha, mango);
    select({shapes[0], shapes[1]});
    ASSERT_EQ(shown->displayedReferenceItems().size(), 1);
    EXPECT_EQ(shownRows(shown), QStringList{QStringLiteral("Alpha | Zed")});
    EXPECT_EQ(shown->displayedReferenceItems().front().jumpTarget, zed);

    // A third figure with none leaves nothing shared.
    select({shapes[0], shapes[1], shapes[2]});
    EXPECT_TRUE(shownRows(shown).isEmpty());
    // An empty table stays enabled as long as there are figures to edit. It is switched off only
    // when there are none, as the next test shows with a line.
    EXPECT_TRUE(shown->referencesTable()->isEnabled());
}

TEST_F(FigureMetaPopoverReferencesTest, TheFieldsFollowTheSelectedRows)
{
    const TXFigureList shapes = addFigures(2);
    const TXReferenceType source = addType(QStringLiteral("Source"));
    // The titles begin with A and B so that these two references take rows 0 and 1, which the
    // cases below name by number. The figure's row is looked up instead.
    refer(shapes[0], source, webLink(QStringLiteral("https://example.com/a"), QStringLiteral("A web page")));
    refer(shapes[0], source, webLink(QStringLiteral("tavlo://project/elsewhere?uuid=1"), QStringLiteral("B own link")));
    refer(shapes[0], source, figureTarget(shapes[1]));
    FigureMetaPopoverController* shown = referencesFor({shapes[0]});
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->displayedReferenceItems().size(), 3);
    // The size was asserted to be 3 just above, so the fixed bound is within range. The result is
    // -1 if no row has an empty URL, and the assertion after it stops the test.
    const int figureRow = [&] {
        for (int row = 0; row < 3; ++row)
            if (shown->displayedReferenceItems().at(row).jumpTarget.URL().isEmpty())
                return row;
        return -1;
    }();
    ASSERT_GE(figureRow, 0);

    // The pop-up works without a selected row because it also picks the type that Add will use.
    EXPECT_TRUE(shown->referencesTypePopUp()->isEnabled());
    EXPECT_FALSE(shown->referencesDeleteButton()->isEnabled()) << "no row selected";
    EXPECT_FALSE(shown->referencesUpdateButton()->isEnabled());
    EXPECT_FALSE(shown->referencesOpenLinkButton()->isEnabled());
    EXPECT_FALSE(shown->referencesAddButton()->isEnabled()) << "nothing copied";
    EXPECT_TRUE(shown->referencesLinkField()->stringValue().isEmpty());

    const struct {
        const char* name;
        QList<int> rows;
        QString text;
        bool editable;
    } cases[] = {
        {"a web address", {0}, QStringLiteral("https://example.com/a"), true},
        {"a link of the program's own scheme", {1}, QStringLiteral("Tavlo link"), false},
        {"a figure of this project", {figureRow}, QStringLiteral("Tavlo link"), false},
        {"two rows", {0, 1}, QStringLiteral("<multiple references>"), false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The plain click drops whatever the previous case had selected, and the Control clicks
        // then extend the selection. For {0, 1} that is a click on row 0 followed by a Control
        // click on row 1.
        clickRow(shown, test.rows.front());
        for (qsizetype index = 1; index < test.rows.size(); ++index)
            clickRow(shown, test.rows.at(index), Qt::ControlModifier);
        const bool one = test.rows.size() == 1;
        EXPECT_EQ(shown->referencesLinkField()->stringValue(), test.text);
        EXPECT_EQ(!shown->referencesLinkField()->isReadOnly(), test.editable);
        EXPECT_TRUE(shown->referencesDeleteButton()->isEnabled());
        // Delete takes any number of rows, while Update and Open need exactly one, so the "two
        // rows" case expects both of them off.
        EXPECT_EQ(shown->referencesUpdateButton()->isEnabled(), one);
        EXPECT_EQ(shown->referencesOpenLinkButton()->isEnabled(), one);
        // Holds for two rows as well, because all three references here are of the same type.
        EXPECT_EQ(shown->selectedReferenceTypeUUID(), source.uuid());
    }

    // A copied link enables Add.
    copyText(QStringLiteral("www.example.org"));
    // Two rows are still selected from the last case, so Add depends on the clipboard and the
    // type, not on how many rows are selected. An address without a scheme is enough.
    EXPECT_TRUE(shown->referencesAddButton()->isEnabled());

    // No figures to edit (only a line selected): everything off and empty.
    auto line = tavlocore::TXLineFigure::create();
    quietly([&] {
        line->setPoints({QPointF(40, 300), QPointF(240, 300)});
        view->activeLayer()->addFigure(line);
    });
    select({line});
    // The selection is not empty, but a line does not count among the figures the popover edits.
    // The checks below mean nothing unless this holds.
    ASSERT_TRUE(shown->figures().empty());
    EXPECT_FALSE(shown->referencesTable()->isEnabled());
    EXPECT_EQ(shown->referencesTable()->numberOfRows(), 0);
    EXPECT_EQ(shown->referencesTypePopUp()->count(), 0);
    // No value at all, as distinct from an empty list, is how the popover says that there is no
    // figure to have types for.
    EXPECT_FALSE(shown->referenceTypes().has_value());
    for (QWidget* control :
         std::initializer_list<QWidget*>{shown->referencesTypePopUp(), shown->referencesAddButton(),
                                         shown->referencesUpdateButton(), shown->referencesDeleteButton(),
                                         shown->referencesOpenLinkButton(), shown->referencesLinkField()})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
}

// Hiding a type is not the same as removing it: references of a hidden type still resolve and keep
// their rows, but the type is no longer offered for new ones.
TEST_F(FigureMetaPopoverReferencesTest, WithoutVisibleTypesAddAndUpdateStayOffAndAHiddenTypeShowsForItsRow)
{
    const TXFigureList shapes = addFigures(1);
    const TXReferenceType secret = addType(QStringLiteral("Secret"));
    refer(shapes[0], secret, webLink(QStringLiteral("https://example.com/s")));
    tavlocore::TXReferenceTypeManager* manager = project().referenceTypeManager();
    // Hides every visible type and not just "Secret", so that nothing else the project may hold is
    // left to fill the pop-up, whose count is expected to be 0.
    for (const TXReferenceType& type : manager->referenceTypesWithScopeOnlyVisible(0, true))
        manager->addHiddenReferenceTypeUUID(type.uuid());
    // A valid link is copied beforehand, so Add being off below can only come from the lack of a
    // type.
    copyText(QStringLiteral("https://example.com/new"));

    FigureMetaPopoverController* shown = referencesFor({shapes[0]});
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->referencesTypePopUp()->count(), 0);
    EXPECT_FALSE(shown->referencesAddButton()->isEnabled());
    EXPECT_FALSE(shown->referencesTypePopUp()->isEnabled());
    ASSERT_EQ(shownRows(shown), QStringList{QStringLiteral("Secret | https://example.com/s")});

    clickRow(shown, 0);
    // Selecting the row brings its hidden type into the pop-up, going from 0 items to 1, so the
    // row's type can be shown. It is still no type to write with, so Add and Update stay off.
    ASSERT_EQ(shown->referencesTypePopUp()->count(), 1);
    EXPECT_EQ(shown->referencesTypePopUp()->itemText(0), QStringLiteral("Secret (Hidden)"));
    EXPECT_EQ(shown->selectedReferenceTypeUUID(), secret.uuid());
    EXPECT_FALSE(shown->referencesUpdateButton()->isEnabled());
    EXPECT_FALSE(shown->referencesAddButton()->isEnabled());

    // With a visible type the hidden one heads the pop-up while its row is selected.
    const TXReferenceType shown2 = addType(QStringLiteral("Open"));
    // The type was added through the manager directly, so the page is told to rebuild. The row has
    // to stay selected through this, or the hidden type would be missing from the two items
    // expected next.
    shown->refreshReferences();
    ASSERT_EQ(shown->referencesTypePopUp()->count(), 2);
    EXPECT_EQ(shown->referencesTypePopUp()->itemData(0).toString(), secret.uuid());
    EXPECT_EQ(shown->referencesTypePopUp()->itemData(1).toString(), shown2.uuid());
    EXPECT_TRUE(shown->referencesUpdateButton()->isEnabled());
    shown->referencesTable()->deselectAll(nullptr);
    settle();
    shown->refreshReferences();
    EXPECT_EQ(shown->referencesTypePopUp()->count(), 1) << "gone again without its row";
}

// Add writes one reference value to all selected figures, skips a figure that already holds it,
// and counts as a single undo step however many figures it touched.
TEST_F(FigureMetaPopoverReferencesTest, AddTakesTheCopiedTargetOrLinkForEveryFigureOnce)
{
    const TXFigureList shapes = addFigures(3);
    const TXReferenceType cites = addType(QStringLiteral("Cites"));
    FigureMetaPopoverController* shown = referencesFor({shapes[0], shapes[1]});
    ASSERT_TRUE(shown);
    chooseType(shown, cites);
    ASSERT_EQ(shown->selectedReferenceTypeUUID(), cites.uuid());

    // The target is the third figure, which is not selected, so it gains no reference of its own
    // in this first round.
    copyJumpTarget(figureTarget(shapes[2]));
    click(shown->referencesAddButton());
    settle();
    ASSERT_EQ(shapes[0]->references().size(), 1);
    ASSERT_EQ(shapes[1]->references().size(), 1);
    EXPECT_EQ(shapes[0]->references().front(), shapes[1]->references().front());
    EXPECT_EQ(shapes[0]->references().front().referenceTypeUUID, cites.uuid());
    // Goes back from the stored jump UUID to the target and its figure, which shows that the
    // copied target was registered with the project and not merely stored as an identifier.
    EXPECT_EQ(project().jumpTargetForJumpUUID(shapes[0]->references().front().jumpUUID)->figureUUID(),
              shapes[2]->uuid());
    ASSERT_EQ(shown->displayedReferenceItems().size(), 1);
    EXPECT_EQ(shown->referencesTable()->selectedRows(), QList<int>{0}) << "the new row is selected";
    EXPECT_EQ(undoName(), QStringLiteral("Add Reference"));

    // Again: a figure that holds it keeps the one it has; the other gets it.
    select({shapes[0], shapes[2]});
    // The clipboard and the chosen type are unchanged. The first figure stays at one reference,
    // while the third, which is the copied target itself, gets a reference to itself.
    click(shown->referencesAddButton());
    settle();
    EXPECT_EQ(shapes[0]->references().size(), 1);
    EXPECT_EQ(shapes[2]->references().size(), 1);

    // A link typed without a scheme.
    copyText(QStringLiteral("www.example.org/page"));
    click(shown->referencesAddButton());
    settle();
    ASSERT_EQ(shapes[2]->references().size(), 2);
    EXPECT_EQ(project().jumpTargetForJumpUUID(shapes[2]->references().last().jumpUUID)->URL(),
              QUrl(QStringLiteral("https://www.example.org/page")));

    undo();
    settle();
    // One undo takes the link from both figures, going from two references to one on each, and
    // leaves the earlier Add in place.
    EXPECT_EQ(shapes[2]->references().size(), 1);
    EXPECT_EQ(shapes[0]->references().size(), 1);
}

// In each clipboard case Add is enabled, since click() asserts it: the presence of the target type
// is enough to turn the button on, and the contents are judged only when it is pressed.
TEST_F(FigureMetaPopoverReferencesTest, AddRefusesWhatTheClipboardCannotGive)
{
    const TXFigureList shapes = addFigures(1);
    const TXReferenceType cites = addType(QStringLiteral("Cites"));
    FigureMetaPopoverController* shown = referencesFor({shapes[0]});
    ASSERT_TRUE(shown);
    chooseType(shown, cites);

    const auto missing = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); };
    // An empty alert text means that Add must refuse silently. Only a readable target that points
    // to nothing in the project is worth a message.
    const struct {
        const char* name;
        std::function<void()> copy;
        QString alert;
    } cases[] = {
        {"a figure the project does not have",
         [&] { copyJumpTarget(TXBaseJumpTarget::jumpTargetWithFigureUUID(missing())); },
         QStringLiteral("Figure Not Found")},
        {"an organizer item the project does not have",
         [&] { copyJumpTarget(TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(missing())); },
         QStringLiteral("Organizer Item Not Found")},
        {"damaged target data",
         [&] {
             auto contents = std::make_unique<QMimeData>();
             platform::setPasteboardDataForType(*contents, QByteArray("not a property list"),
                                                tavlocore::kTXBaseJumpTargetPasteboardType);
             copyMime(std::move(contents));
         },
         QString()},
        {"oversized target data",
         [&] {
             // One byte over the limit, the smallest size that has to be turned away.
             auto contents = std::make_unique<QMimeData>();
             platform::setPasteboardDataForType(
                 *contents, QByteArray(TXBaseJumpTarget::kMaximumPasteboardDataSize + 1, 'x'),
                 tavlocore::kTXBaseJumpTargetPasteboardType);
             copyMime(std::move(contents));
         },
         QString()},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The recorded alerts add up across cases, so they are cleared for the count below to
        // cover this case alone. The answer has to be queued before the click that raises the
        // alert.
        test::AlertResponder::shared().reset();
        if (!test.alert.isEmpty())
            test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
        test.copy();
        click(shown->referencesAddButton());
        settle();
        ASSERT_EQ(test::AlertResponder::shared().alerts().size(), test.alert.isEmpty() ? 0 : 1);
        if (!test.alert.isEmpty())
            EXPECT_EQ(test::AlertResponder::shared().alerts().front().request.messageText, test.alert);
        EXPECT_TRUE(shapes[0]->references().isEmpty()) << "nothing added";
    }

    // Text that is no link leaves Add off.
    for (const QString& text : {QStringLiteral("two words"), QStringLiteral("plain"), QString(70000, u'w')}) {
        copyText(text);
        EXPECT_FALSE(shown->referencesAddButton()->isEnabled()) << text.left(20).toStdString();
        // Calls the action directly, past the disabled button, so the method itself has to turn
        // the text down as well.
        shown->addReferenceFromClipboard(nullptr);
        EXPECT_TRUE(shapes[0]->references().isEmpty());
    }
}

// Update replaces the shared reference on every selected figure and leaves the others alone. The
// steps build on one another: first no change, then the type, then the link, then a rejected link,
// and finally one undo.
TEST_F(FigureMetaPopoverReferencesTest, UpdateChangesTheTypeOrTheLinkOfTheSelectedRowOnEveryFigure)
{
    const TXFigureList shapes = addFigures(3);
    const TXReferenceType cites = addType(QStringLiteral("Cites"));
    const TXReferenceType refutes = addType(QStringLiteral("Refutes"));
    const TXBaseJumpTarget page = webLink(QStringLiteral("https://example.com/page"), QStringLiteral("Page"));
    const TXReference shared = refer(shapes[0], cites, page);
    refer(shapes[1], cites, page);
    // Held by the second figure only and of the same type as the shared one. An update that went
    // by type instead of by the whole reference would change it too.
    const TXReference other = refer(shapes[1], cites, figureTarget(shapes[2]));
    FigureMetaPopoverController* shown = referencesFor({shapes[0], shapes[1]});
    ASSERT_TRUE(shown);
    ASSERT_EQ(shownRows(shown), QStringList{QStringLiteral("Cites | Page")});
    clickRow(shown, 0);

    // Nothing changed: nothing written, no undo step.
    const QString before = undoName();
    click(shown->referencesUpdateButton());
    settle();
    EXPECT_EQ(countOf(shapes[0], shared), 1);
    // The undo name was taken just before the click, so an Update that wrote the same values again
    // would show here as a new "Update Reference" step.
    EXPECT_EQ(undoName(), before);

    // Only the type.
    chooseType(shown, refutes);
    click(shown->referencesUpdateButton());
    settle();
    for (const auto& figure : {shapes[0], shapes[1]}) {
        EXPECT_EQ(countOf(figure, shared), 0);
        // Changing only the type keeps the jump UUID, so the expected value is the old target
        // under the new type, exactly once on each figure.
        EXPECT_EQ(countOf(figure, TXReference::referenceOfTypeUUIDToJumpUUID(refutes.uuid(), shared.jumpUUID)), 1);
    }
    EXPECT_EQ(countOf(shapes[1], other), 1) << "the other reference stays";
    EXPECT_EQ(shownRows(shown), QStringList{QStringLiteral("Refutes | Page")});
    EXPECT_EQ(shown->referencesTable()->selectedRows(), QList<int>{0}) << "the row stays selected";
    EXPECT_EQ(undoName(), QStringLiteral("Update Reference"));

    // The link, typed and confirmed with Return.
    typeIntoField(shown->referencesLinkField(), QStringLiteral("https://example.org/other"));
    settle();
    ASSERT_EQ(shapes[0]->references().size(), 1);
    EXPECT_EQ(project().jumpTargetForJumpUUID(shapes[0]->references().front().jumpUUID)->URL(),
              QUrl(QStringLiteral("https://example.org/other")));
    // The second figure also holds the unshared reference, and the updated one now stands after
    // it. That is why it is first on one figure and last on the other.
    EXPECT_EQ(shapes[0]->references().front(), shapes[1]->references().last());
    EXPECT_EQ(shown->referencesLinkField()->stringValue(), QStringLiteral("https://example.org/other"));

    // Text that makes no link: the warning, the field restored, nothing changed.
    const QList<TXReference> kept = shapes[0]->references();
    test::AlertResponder::shared().reset();
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    typeIntoField(shown->referencesLinkField(), QStringLiteral("no link here"));
    settle();
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    EXPECT_EQ(test::AlertResponder::shared().alerts().front().request.messageText, QStringLiteral("Invalid Link"));
    EXPECT_EQ(shapes[0]->references(), kept);
    EXPECT_EQ(shown->referencesLinkField()->stringValue(), QStringLiteral("https://example.org/other"));

    // The rejected text made no undo step, so a single undo reaches the link change and brings
    // back the reference with the new type and the original page.
    undo();
    settle();
    EXPECT_EQ(countOf(shapes[0], TXReference::referenceOfTypeUUIDToJumpUUID(refutes.uuid(), shared.jumpUUID)), 1);
}

// Covers the button with both answers, the Delete key, a read-only project and deleting several
// rows at once. The alert asks first in each case where something can be deleted.
TEST_F(FigureMetaPopoverReferencesTest, DeleteAsksThenRemovesEveryCopyFromEveryFigure)
{
    const TXFigureList shapes = addFigures(3);
    const TXReferenceType cites = addType(QStringLiteral("Cites"));
    QList<TXReference> references;
    // The titles are given in sorted order, so the index in this list is also the row in the
    // table: references[2] is "Two" in row 2.
    for (const char* title : {"One", "Three", "Two"})
        references << refer(shapes[0], cites, webLink(QStringLiteral("https://example.com/%1").arg(title), title));
    for (const TXReference& reference : references)
        quietly([&] { shapes[1]->addReference(reference); });
    // With this extra copy and the unshared reference below, the second figure holds five
    // references while the table shows three rows.
    quietly([&] { shapes[1]->addReference(references[2]); });
    const TXReference unshared = refer(shapes[1], cites, figureTarget(shapes[2]));
    FigureMetaPopoverController* shown = referencesFor({shapes[0], shapes[1]});
    ASSERT_TRUE(shown);
    ASSERT_EQ(shownRows(shown), (QStringList{QStringLiteral("Cites | One"), QStringLiteral("Cites | Three"),
                                             QStringLiteral("Cites | Two")}));

    // Cancel keeps everything.
    clickRow(shown, 2);
    test::AlertResponder::shared().reset();
    // The first button is Cancel and the second Delete, so this answer declines, and
    // AlertSecondButtonReturn further down confirms.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);
    click(shown->referencesDeleteButton());
    settle();
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    const platform::AlertRequest& asked = test::AlertResponder::shared().alerts().front().request;
    EXPECT_EQ(asked.messageText, QStringLiteral("Delete Selected References"));
    ASSERT_EQ(asked.buttons.size(), 2);
    EXPECT_EQ(asked.buttons[0].title, QStringLiteral("Cancel"));
    EXPECT_EQ(asked.buttons[1].title, QStringLiteral("Delete"));
    EXPECT_EQ(shown->displayedReferenceItems().size(), 3);

    // The last row, held twice by one figure, goes from both with the Delete key.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    // Row 2 is still selected after the cancelled attempt, so the key acts on it without another
    // click.
    shown->referencesTable()->setFocus();
    QTest::keyClick(shown->referencesTable(), Qt::Key_Delete);
    settle();
    EXPECT_EQ(countOf(shapes[0], references[2]), 0);
    EXPECT_EQ(countOf(shapes[1], references[2]), 0);
    EXPECT_EQ(countOf(shapes[1], unshared), 1);
    EXPECT_EQ(shownRows(shown), (QStringList{QStringLiteral("Cites | One"), QStringLiteral("Cites | Three")}));
    // Row 2 was deleted and two rows remain, so the selection falls back to row 1 rather than
    // being lost.
    EXPECT_EQ(shown->referencesTable()->selectedRows(), QList<int>{1}) << "the selection moves to the new last row";
    EXPECT_EQ(undoName(), QStringLiteral("Delete Reference"));

    // A read-only project's references can be opened, not changed: the
    // Delete key asks nothing and nothing goes.
    project().setReadOnly(true);
    // Selecting a row rules out the other reason for Delete and Update being off, so the checks
    // below are about the read-only state alone.
    clickRow(shown, 0);
    EXPECT_FALSE(shown->referencesDeleteButton()->isEnabled());
    EXPECT_FALSE(shown->referencesUpdateButton()->isEnabled());
    EXPECT_FALSE(shown->referencesTypePopUp()->isEnabled());
    EXPECT_TRUE(shown->referencesLinkField()->isReadOnly());
    EXPECT_TRUE(shown->referencesOpenLinkButton()->isEnabled());
    // The alerts were not cleared since the deletions above, so the count is compared before and
    // after the key instead of with zero.
    const qsizetype alerts = test::AlertResponder::shared().alerts().size();
    shown->referencesTable()->setFocus();
    QTest::keyClick(shown->referencesTable(), Qt::Key_Delete);
    settle();
    EXPECT_EQ(test::AlertResponder::shared().alerts().size(), alerts);
    EXPECT_EQ(shapes[0]->references().size(), 2);
    project().setReadOnly(false);

    // Every row.
    clickRow(shown, 0);
    clickRow(shown, 1, Qt::ControlModifier);
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertSecondButtonReturn);
    click(shown->referencesDeleteButton());
    settle();
    EXPECT_TRUE(shapes[0]->references().isEmpty());
    // The reference left is the unshared one, which was never listed for this selection and so
    // could not be selected for deletion.
    EXPECT_EQ(shapes[1]->references().size(), 1);
    EXPECT_TRUE(shown->referencesTable()->selectedRows().isEmpty()) << "no rows left";

    undo();
    settle();
    // Both rows went in one step, so one undo brings both back. "Two" belongs to an earlier step
    // and stays deleted, hence 2 and not 3.
    EXPECT_EQ(shapes[0]->references().size(), 2);
}

// The kind of target decides where Open leads: a figure of the project is selected on the canvas,
// and a web address is passed to the desktop.
TEST_F(FigureMetaPopoverReferencesTest, OpenGoesToTheFigureOrHandsTheAddressToTheDesktop)
{
    const TXFigureList shapes = addFigures(2);
    const TXReferenceType cites = addType(QStringLiteral("Cites"));
    refer(shapes[0], cites, figureTarget(shapes[1]));
    refer(shapes[0], cites, webLink(QStringLiteral("https://example.com/open"), QStringLiteral("Web")));
    FigureMetaPopoverController* shown = referencesFor({shapes[0]});
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->displayedReferenceItems().size(), 2);
    // The order of the two rows is not assumed. A web target has a URL and a figure target has
    // none, and with exactly two rows the other one is 1 - webRow.
    const int webRow = shown->displayedReferenceItems().at(0).jumpTarget.URL().isEmpty() ? 1 : 0;

    // Has to exist before the first click on Open, so that the address is recorded here, and it
    // stays in place for the second one.
    test::DesktopAddressRecorder desktop;
    clickRow(shown, webRow);
    click(shown->referencesOpenLinkButton());
    settle();
    EXPECT_EQ(desktop.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.com/open"))});

    clickRow(shown, 1 - webRow);
    click(shown->referencesOpenLinkButton());
    settle();
    EXPECT_EQ(view->selectedFigures(), TXFigureList{shapes[1]}) << "the canvas shows the figure referred to";
    // Still the single address from before: going to a figure hands nothing to the desktop.
    EXPECT_EQ(desktop.opened.size(), 1);
}

} // namespace
} // namespace tavlo::journeys
