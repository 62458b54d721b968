/*
 * Runs the copy and cut commands on a small canvas and checks what reaches the pasteboard, what
 * stays in the drawing and what undo brings back. A test selects figures, calls a command, and
 * then reads the pasteboard's data by type. Selection, pasteboard, undo stack and user defaults
 * are shared state that the commands read or change, so the selection and any preference must be
 * set before the call. Where a command should write nothing, the pasteboard's change count is
 * taken before it and compared afterwards, which would also show a rewrite of equal data.
 */
#include "CopyCommandsTestFixture.h"
#include "../IdeaSpaceViewFakeHost.h"

#include "canvas/transfer/FigureArchive.h"
#include "canvas/transfer/FigureImageMimeData.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXListLayout.h"
#include "tavlocore/collections/TXTableLayout.h"

#include "platform/MenuItem.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"

#include <QImage>
#include <QtMath>
#include <QUrl>

using namespace tavlocore;
using namespace transfertest;

namespace {

// Each test starts with a text figure and, below it, a filled shape without text. Between them
// lies open background, from y 70 where the text ends to y 120 where the shape begins, and the
// image tests sample it.
class CopyCommandsTest : public ::testing::Test {
protected:
    CopyCommandsTest()
    {
        first = canvas.addText(QStringLiteral("First idea"), QRectF(40, 40, 120, 30));
        auto shape = TXBaseShape::create();
        shape->setBounds(QRectF(60, 120, 50, 40));
        shape->setFillStyle(1);
        shape->setFillColor(QColor(200, 30, 30));
        second = canvas.space.add(shape);
        // Drops whatever adding the figures recorded. Tests that expect a single undo step, or
        // none, rely on the stack being empty here.
        canvas.space.undo()->removeAllActions();
    }

    // Looks the data up at each call, because a copy replaces what the pasteboard holds. It
    // dereferences without a check, so something must have been put there first.
    const QMimeData& contents() const { return *canvas.pasteboard.contents(); }

    // Declared first and so destroyed last: the two figure pointers below are released while the
    // canvas still exists.
    CanvasFixture canvas;
    std::shared_ptr<TXTextFigure> first;
    std::shared_ptr<TXBaseShape> second;
};

} // namespace

TEST_F(CopyCommandsTest, CopyWritesTheArchiveWithTextAndImages)
{
    canvas.select({first, second});
    canvas.commands->copy(nullptr);
    ASSERT_NE(canvas.pasteboard.contents(), nullptr);
    EXPECT_TRUE(canvas::pasteboardHasType(contents(), canvas::kFigureArchivePasteboardType));
    // The shape has no text and adds no empty line, so the plain text is just the one string.
    EXPECT_EQ(contents().text(), QStringLiteral("First idea"));
    const QImage image = QImage::fromData(contents().data(QStringLiteral("image/png")), "PNG");
    ASSERT_FALSE(image.isNull());
    // The picture spans both figures, and the text figure alone is 120 wide, so a narrower image
    // would have cut something off.
    EXPECT_GE(image.width(), 120);
    EXPECT_TRUE(contents().data(QStringLiteral("application/pdf")).startsWith("%PDF"));
    // This marker is what tells a cut from a copy on the pasteboard; the cut test below expects it
    // to be present.
    EXPECT_FALSE(canvas::pasteboardHasType(contents(), canvas::kQuenfarPasteboardCutIndicator));

    canvas.commands->copyFiguresOnly(nullptr);
    EXPECT_TRUE(canvas::pasteboardHasType(contents(), canvas::kFigureArchivePasteboardType));
    // The full copy before this did offer both pictures, so finding neither now shows that the new
    // contents replaced the old ones and were not merged into them.
    EXPECT_FALSE(contents().hasFormat(QStringLiteral("image/png")));
    EXPECT_FALSE(contents().hasFormat(QStringLiteral("application/pdf")));
    EXPECT_EQ(canvas.space.drawing->figures().size(), 2u);
}

TEST_F(CopyCommandsTest, ThePicturesAreDrawnOnlyWhenAskedAndShowTheFiguresAsCopied)
{
    canvas.select({first, second});
    canvas.commands->copy(nullptr);
    // The plain QMimeData interface cannot tell whether a picture was drawn. The cast reaches the
    // counter, and gives null if the copy used another class.
    const auto* copied = qobject_cast<const canvas::FigureImageMimeData*>(canvas.pasteboard.contents());
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->formats().contains(QStringLiteral("image/png")));
    EXPECT_TRUE(copied->formats().contains(QStringLiteral("application/pdf")));
    EXPECT_EQ(copied->drawnPictureCount(), 0) << "offering the pictures draws nothing";

    // Changed after the copy: the picture still shows the red square.
    second->setFillColor(QColor(30, 30, 200));
    const QImage image = QImage::fromData(copied->data(QStringLiteral("image/png")), "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(copied->drawnPictureCount(), 1);
    // The picture's origin is the top left of the joined drawing bounds, so taking that point away
    // turns a canvas position into a pixel. The shape's centre is (60 + 25, 120 + 20), that is
    // (85, 140) on the canvas.
    const QPointF inside = second->bounds().center() - first->drawingBounds().united(second->drawingBounds()).topLeft();
    // This pixel was drawn after the shape turned blue. Red proves that the data keeps the figures
    // as they were at the copy and does not look at the live ones.
    EXPECT_EQ(image.pixelColor(inside.toPoint()), QColor(200, 30, 30));
    copied->data(QStringLiteral("image/png"));
    EXPECT_EQ(copied->drawnPictureCount(), 1) << "a picture is drawn once";
    EXPECT_TRUE(copied->data(QStringLiteral("application/pdf")).startsWith("%PDF"));
    // The PDF is drawn separately from the PNG, which brings the count from 1 to 2.
    EXPECT_EQ(copied->drawnPictureCount(), 2);

    // A cut removes the figures; the pictures still show them.
    canvas.select({first, second});
    canvas.commands->cut(nullptr);
    ASSERT_TRUE(canvas.space.drawing->figures().empty());
    // The cut has put new data on the pasteboard, so it is fetched again through contents();
    // copied may point to an object that is gone.
    EXPECT_FALSE(QImage::fromData(contents().data(QStringLiteral("image/png")), "PNG").isNull());
}

TEST_F(CopyCommandsTest, ACopyAsThatWritesNothingSaysWhyInTheStatusBar)
{
    IdeaSpaceViewFakeHost host;
    // The host is a local that goes away before the canvas does, so the view is given null again
    // at the end of the test.
    canvas.view()->setHost(&host);
    // A text figure that was never given text makes a selection that is not empty but has nothing
    // to write, which calls for a different message from no selection.
    auto empty = TXTextFigure::create();
    empty->setBounds(QRectF(500, 500, 80, 30));
    canvas.space.add(empty);
    struct Case {
        const char* name;
        void (canvas::CanvasTransferCommands::*command)(QObject*);
        TXFigureList selection;
        const char* message;
    };
    const char* const none = "Nothing was copied: no figure is selected.";
    const Case cases[] = {
        {"png, nothing selected", &canvas::CanvasTransferCommands::copyAsPNG, {}, none},
        {"pdf, nothing selected", &canvas::CanvasTransferCommands::copyAsPDF, {}, none},
        {"text, nothing selected", &canvas::CanvasTransferCommands::copyAsText, {}, none},
        {"text of a figure without", &canvas::CanvasTransferCommands::copyAsText, {empty},
         "Nothing was copied: the selection holds no text."},
        {"link, nothing selected", &canvas::CanvasTransferCommands::copyAsMarkdownHyperlink, {}, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.statusMessages.clear();
        // Setting the selection in every row, even to nothing, keeps the rows independent. The
        // last row needs no selection, but the one before it selected a figure.
        canvas.view()->addFiguresAsOnlySelection(c.selection);
        const qint64 count = canvas.pasteboard.changeCount();
        (canvas.commands.get()->*c.command)(nullptr);
        EXPECT_EQ(canvas.pasteboard.changeCount(), count);
        // Comparing the whole list also checks that the message was sent exactly once, which works
        // because the list is cleared at the top of each pass.
        EXPECT_EQ(host.statusMessages, QStringList{QString::fromLatin1(c.message)});
    }
    // One that writes says nothing.
    host.statusMessages.clear();
    // The counterpart to the table: a status message on every copy would pass all the rows above
    // and fail here.
    canvas.select({first});
    canvas.commands->copyAsPNG(nullptr);
    EXPECT_TRUE(host.statusMessages.isEmpty());
    canvas.view()->setHost(nullptr);
}

TEST_F(CopyCommandsTest, NothingSelectedLeavesThePasteboardAlone)
{
    // Known text is put there first, so that emptying the pasteboard would show as well as
    // overwriting it. The count is taken after this write, which may itself change it.
    auto previous = std::make_unique<QMimeData>();
    previous->setText(QStringLiteral("keep me"));
    canvas.pasteboard.setContents(std::move(previous));
    const qint64 count = canvas.pasteboard.changeCount();
    using Command = void (canvas::CanvasTransferCommands::*)(QObject*);
    for (Command command : {&canvas::CanvasTransferCommands::copy, &canvas::CanvasTransferCommands::cut,
                            &canvas::CanvasTransferCommands::copyAsPNG, &canvas::CanvasTransferCommands::copyAsJPG,
                            &canvas::CanvasTransferCommands::copyAsPDF, &canvas::CanvasTransferCommands::copyAsText}) {
        (canvas.commands.get()->*command)(nullptr);
        EXPECT_EQ(canvas.pasteboard.changeCount(), count);
        EXPECT_EQ(contents().text(), QStringLiteral("keep me"));
    }
    EXPECT_EQ(canvas.space.drawing->figures().size(), 2u);
    // Cut is among the commands just run, and with nothing selected it must not leave an empty
    // step on the undo stack.
    EXPECT_FALSE(canvas.space.undo()->canUndo());
}

TEST_F(CopyCommandsTest, CutIsOneUndoStepAndUndoRestoresFiguresAndSelection)
{
    canvas.select({first, second});
    canvas.commands->cut(nullptr);
    EXPECT_TRUE(canvas.space.drawing->figures().empty());
    EXPECT_TRUE(canvas.view()->selectedFigures().empty());
    EXPECT_TRUE(canvas::pasteboardHasType(contents(), canvas::kFigureArchivePasteboardType));
    EXPECT_TRUE(canvas::pasteboardHasType(contents(), canvas::kQuenfarPasteboardCutIndicator));
    EXPECT_EQ(canvas.space.undo()->undoActionName(), QStringLiteral("Cut"));

    canvas.space.undo()->undo();
    // The lists are compared in order, so undo has to put each figure back in its former place and
    // not merely somewhere in the drawing.
    EXPECT_EQ(canvas.space.topLevelUUIDs(), (QStringList{first->uuid(), second->uuid()}));
    EXPECT_EQ(canvas.view()->selectedFigures().size(), 2u);
    EXPECT_FALSE(canvas.space.undo()->canUndo()) << "the cut was a single step";
    // Redo must remove both figures again in one go, just as undo brought them back in one.
    canvas.space.undo()->redo();
    EXPECT_TRUE(canvas.space.drawing->figures().empty());
}

TEST_F(CopyCommandsTest, CutLeavesLockedFiguresOnTheCanvas)
{
    // The locked shape is part of the selection, so the cut itself has to pass over it while still
    // removing the text figure.
    second->setRestriction(kTXRestrictionLocked);
    canvas.select({first, second});
    canvas.commands->cut(nullptr);
    EXPECT_EQ(canvas.space.topLevelUUIDs(), QStringList{second->uuid()});
}

TEST_F(CopyCommandsTest, ImageCopiesLabelTheirBytesWithTheirOwnType)
{
    // The type is the key under which the bytes are looked up, and the format is the decoder they
    // must satisfy. JPEG bytes stored as image/png would therefore not get through.
    struct Case {
        void (canvas::CanvasTransferCommands::*command)(QObject*);
        QString type;
        const char* format;
        bool transparent;
    };
    // JPEG has no alpha channel, so its background has to be filled in, while PNG can leave it
    // clear.
    const Case cases[] = {
        {&canvas::CanvasTransferCommands::copyAsPNG, QStringLiteral("image/png"), "PNG", true},
        {&canvas::CanvasTransferCommands::copyAsJPG, QStringLiteral("image/jpeg"), "JPEG", false},
    };
    // Between the two figures the background shows.
    canvas.select({first, second});
    // (150, 100) is below the text, which ends at y 70, and to the right of the shape, which ends
    // at x 110.
    const QPoint gap = (QPointF(150, 100) - first->drawingBounds().united(second->drawingBounds()).topLeft()).toPoint();
    for (const Case& c : cases) {
        (canvas.commands.get()->*c.command)(nullptr);
        const QByteArray bytes = contents().data(c.type);
        ASSERT_FALSE(bytes.isEmpty()) << c.format;
        // The full list of formats is compared, since these commands offer one type alone, unlike
        // copy, which adds the archive and text.
        EXPECT_EQ(contents().formats(), QStringList{c.type}) << c.format;
        EXPECT_FALSE(canvas::pasteboardHasType(contents(), canvas::kFigureArchivePasteboardType));
        const QImage image = QImage::fromData(bytes, c.format);
        ASSERT_FALSE(image.isNull());
        // Both checks are needed to pin alpha to exactly 0 or 255. For the JPEG row an alpha of
        // 128 would pass the first check, as it is not 0, and fail the second.
        EXPECT_EQ(image.pixelColor(gap).alpha() == 0, c.transparent) << c.format;
        EXPECT_EQ(image.pixelColor(gap).alpha() == 255, !c.transparent) << c.format;
    }
    canvas.commands->copyAsPDF(nullptr);
    EXPECT_TRUE(contents().data(QStringLiteral("application/pdf")).startsWith("%PDF"));
    EXPECT_EQ(contents().formats(), QStringList{QStringLiteral("application/pdf")});
}

TEST_F(CopyCommandsTest, CopyAsTIFFWritesATransparentTIFFOfTheSelection)
{
    canvas.select({first, second});
    const QRectF area = first->drawingBounds().united(second->drawingBounds());
    canvas.commands->copyAsTIFF(nullptr);
    EXPECT_EQ(contents().formats(), QStringList{QStringLiteral("image/tiff")});
    const QImage image = QImage::fromData(contents().data(QStringLiteral("image/tiff")), "TIFF");
    ASSERT_FALSE(image.isNull());
    // Sizes are rounded up so that a part pixel at the edge is kept: a width of 120.5 would need
    // 121 pixels. It also fixes the scale at one pixel per canvas unit, which the sample points
    // below depend on.
    EXPECT_EQ(image.size(), QSize(qCeil(area.width()), qCeil(area.height())));
    const QPoint gap = (QPointF(150, 100) - area.topLeft()).toPoint();
    // (85, 140) is the centre of the shape, well inside its fill, whereas the gap point touches
    // neither figure.
    const QPoint inShape = (QPointF(85, 140) - area.topLeft()).toPoint();
    EXPECT_EQ(image.pixelColor(gap).alpha(), 0);
    EXPECT_EQ(image.pixelColor(inShape).alpha(), 255);
}

TEST_F(CopyCommandsTest, CopyAsTextWritesOnlyTheText)
{
    // The newest figure is selected first, yet its text is expected last, so the output does not
    // follow the order of selection. The shape between them adds no line.
    auto third = canvas.addText(QStringLiteral("Second idea"), QRectF(300, 40, 100, 30));
    canvas.select({third, second, first});
    canvas.commands->copyAsText(nullptr);
    EXPECT_EQ(contents().formats(), QStringList{QStringLiteral("text/plain")});
    EXPECT_EQ(contents().text(), QStringLiteral("First idea\nSecond idea"));
}

TEST_F(CopyCommandsTest, TogglesStoreTheOppositeOfTheMenuItemState)
{
    using Toggle = void (canvas::CanvasTransferCommands::*)(QObject*);
    const std::pair<Toggle, const char*> toggles[] = {
        {&canvas::CanvasTransferCommands::includeNotesWhenCopyingText, "Copy Text Include Note"},
        {&canvas::CanvasTransferCommands::includeMetaWhenCopyingText, "Copy Text Include Meta"},
        {&canvas::CanvasTransferCommands::includeImagesWhenCopyingRichText, "Copy Rich Text Include Images"},
        {&canvas::CanvasTransferCommands::includeNotesWhenPrintingText, "Print Text Include Note"},
    };
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    // Each key is driven to true and then back to false. A command that stored a fixed value, or
    // wrote to another command's key, would fail one of the two checks.
    for (const auto& [toggle, key] : toggles) {
        platform::MenuItem item;
        item.setState(platform::ControlStateValueOff);
        (canvas.commands.get()->*toggle)(&item);
        EXPECT_TRUE(defaults.boolForKey(QString::fromLatin1(key))) << key;
        item.setState(platform::ControlStateValueOn);
        (canvas.commands.get()->*toggle)(&item);
        EXPECT_FALSE(defaults.boolForKey(QString::fromLatin1(key))) << key;
    }
}

TEST_F(CopyCommandsTest, JumpTargetLinksTheFigureOrTheIdeaSpace)
{
    // With nothing selected the target stands for the idea space as a whole, and its figure UUID
    // is then empty.
    for (const TXFigureList& selection : {TXFigureList{}, TXFigureList{second, first}}) {
        canvas.view()->addFiguresAsOnlySelection(selection);
        canvas.commands->copyAsJumpTarget(nullptr);
        ASSERT_NE(canvas.pasteboard.contents(), nullptr);
        // Reads the data back through the same property list form that a receiver would use, so
        // the test checks the stored fields and not the raw bytes.
        const auto target = TXBaseJumpTarget::jumpTargetWithPropertyList(platform::propertyListFromData(
            canvas::pasteboardDataForType(contents(), kTXBaseJumpTargetPasteboardType)));
        ASSERT_TRUE(target.has_value());
        // The target holds its identifiers in capitals, hence toUpper() on each expected value.
        EXPECT_EQ(target->organizerItemAssetUUID(), canvas.space.drawing->assetUUID().toUpper());
        // Of two selected figures just the front one is named. Asking the view for it leaves the
        // order of the selection to the view.
        EXPECT_EQ(target->figureUUID(),
                  selection.empty() ? QString() : canvas.view()->selectedFigures().front()->uuid().toUpper());
        EXPECT_EQ(target->projectUUID(), canvas.space.project->uuid().toUpper());
        EXPECT_EQ(contents().formats().size(), 1);
    }
}

TEST_F(CopyCommandsTest, ExternalHyperlinkWithOrWithoutTitle)
{
    canvas.select({first});
    canvas.commands->copyAsExternalHyperlink(nullptr);
    const QString link = contents().text();
    EXPECT_TRUE(link.startsWith(QStringLiteral("tavlo:"))) << link.toStdString();
    // The link goes out both as plain text and as a URL, and the two must agree.
    EXPECT_EQ(contents().urls(), QList<QUrl>{QUrl(link)});
    EXPECT_FALSE(canvas::pasteboardStringForType(contents(), QStringLiteral("public.url-name")).isEmpty());
    // The property list holds two lists, and the first contains the links. One selected figure
    // gives a list of one.
    const QVariantList both = platform::propertyListFromData(canvas::pasteboardDataForType(
                                                                 contents(), QStringLiteral("WebURLsWithTitlesPboardType")))
                                  .toList();
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[0].toList(), QVariantList{link});

    platform::UserDefaults::standardUserDefaults().setBoolForKey(false, QStringLiteral("Copy As Hyperlink Includes Title"));
    canvas.commands->copyAsExternalHyperlink(nullptr);
    // With the title preference off, both types read above must be gone. The exact list shows that
    // just the bare link is left in its two forms.
    EXPECT_EQ(contents().formats(), (QStringList{QStringLiteral("text/plain"), QStringLiteral("text/uri-list")}));

    // Two link commands run against one count, so a write by either of them makes the check fail.
    canvas.view()->clearSelection();
    const qint64 count = canvas.pasteboard.changeCount();
    canvas.commands->copyAsExternalHyperlink(nullptr);
    canvas.commands->copyAsMarkdownHyperlink(nullptr);
    EXPECT_EQ(canvas.pasteboard.changeCount(), count) << "no figure, no link";
}

TEST(CopyCommandsMarkdownLink, TitleBracketsEscapedOnlyWhenTheKeysAreSet)
{
    // This test builds its own canvas, because the brackets have to be in the idea space's title
    // from the start.
    CanvasFixture canvas(QStringLiteral("[Draft] Ideas"));
    // The shape has no text of its own, and the link's title is that of the idea space.
    auto figure = canvas.addShape(QRectF(10, 10, 20, 20));
    canvas.select({figure});
    canvas.commands->copyAsMarkdownHyperlink(nullptr);
    const QString plain = canvas.pasteboard.contents()->text();
    EXPECT_TRUE(plain.startsWith(QStringLiteral("[[Draft] Ideas](tavlo:"))) << plain.toStdString();
    EXPECT_TRUE(plain.endsWith(QLatin1Char(')')));

    auto& defaults = platform::UserDefaults::standardUserDefaults();
    // Each key holds the replacement text and is not a switch. In C++ source "\\[" stands for two
    // characters, a backslash and a bracket, which then take the place of the plain bracket.
    defaults.setObjectForKey(QStringLiteral("\\["), QStringLiteral("Markdown URL Title Escape Left Bracket"));
    defaults.setObjectForKey(QStringLiteral("\\]"), QStringLiteral("Markdown URL Title Escape Right Bracket"));
    canvas.commands->copyAsMarkdownHyperlink(nullptr);
    const QString escaped = canvas.pasteboard.contents()->text();
    EXPECT_TRUE(escaped.startsWith(QStringLiteral("[\\[Draft\\] Ideas](tavlo:"))) << escaped.toStdString();
    // Escaping may change the title but not the address. Both strings are cut at "](tavlo:" and
    // the rest compared; a search for "]" alone would stop inside the title, at the end of
    // [Draft].
    EXPECT_EQ(escaped.mid(escaped.indexOf(QStringLiteral("](tavlo:"))), plain.mid(plain.indexOf(QStringLiteral("](tavlo:"))));
}

TEST_F(CopyCommandsTest, CutOfACollectionItemComesBackIntoItsCollection)
{
    auto collection = TXCollectionFigure::create();
    auto item = TXTextFigure::create();
    item->setActiveText(TXAttributedString(QStringLiteral("Item")));
    canvas.space.quietly([&] {
        canvas.space.layer->addFigure(collection);
        collection->addChildFigure(item, nullptr);
    });
    canvas.select({item});
    canvas.commands->cut(nullptr);
    // The item sits inside the collection and not directly on the layer, so the cut has to detach
    // it from its parent and leave the collection standing.
    EXPECT_FALSE(collection->isFigureInHierarchy(item));
    EXPECT_EQ(contents().text(), QStringLiteral("Item"));
    canvas.space.undo()->undo();
    // Undo has to hand the item back to the collection, at its top level, rather than place it
    // loose on the canvas.
    EXPECT_EQ(collection->childrenOfFigure(nullptr), TXFigureList{item});
}

TEST_F(CopyCommandsTest, CopiedHtmlHoldsAListAsNestedListsAndEscapesText)
{
    auto list = TXCollectionFigure::create(QString(), TXListLayout::collectionLayout());
    auto parent = TXTextFigure::create();
    auto child = TXTextFigure::create();
    auto sibling = TXTextFigure::create();
    canvas.space.quietly([&] {
        parent->setActiveText(TXAttributedString(QStringLiteral("Parent")));
        child->setActiveText(TXAttributedString(QStringLiteral("Use <b> & more")));
        sibling->setActiveText(TXAttributedString(QStringLiteral("Sibling")));
        canvas.space.layer->addFigure(list);
        // A null parent puts an item at the top level. Passing parent on the next line nests child
        // below it.
        list->addChildFigure(parent, nullptr);
        list->addChildFigure(child, parent);
        list->addChildFigure(sibling, nullptr);
    });
    canvas.select({list});
    canvas.commands->copy(nullptr);
    // The inner list opens before its parent's item is closed, as HTML nesting requires. The three
    // special characters in the child's text turn into entities, so they cannot be read as tags.
    EXPECT_EQ(contents().html(), QStringLiteral("<ul><li>Parent<ul><li>Use &lt;b&gt; &amp; more</li></ul></li>"
                                                "<li>Sibling</li></ul>"));

    // A figure outside any collection becomes a plain paragraph, with no list around it.
    canvas.select({first});
    canvas.commands->copy(nullptr);
    EXPECT_EQ(contents().html(), QStringLiteral("<p>First idea</p>"));
}

TEST_F(CopyCommandsTest, CopiedHtmlHoldsATableRowByRow)
{
    auto table = TXCollectionFigure::create(QString(), TXTableLayout::collectionLayout());
    // The static cast relies on the table having just been created with a TXTableLayout.
    auto* grid = static_cast<TXTableLayout*>(table->layout());
    canvas.space.quietly([&] {
        canvas.space.layer->addFigure(table);
        table->setupWithDefaultContent();
        // The size is set before the loop, because the loop writes into cells that must already
        // exist.
        grid->setNumberOfBodyRowsBodyColumns(2, 2);
        // Each cell is given its own row and column as text, so swapped axes would show: "0,1" has
        // to stand in the first row, second place.
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 2; ++column)
                grid->figureAtRowColumn(row, column)->setActiveText(
                    TXAttributedString(QStringLiteral("%1,%2").arg(row).arg(column)));
        }
    });
    canvas.select({table});
    canvas.commands->copy(nullptr);
    EXPECT_EQ(contents().html(),
              QStringLiteral("<table><tr><td>0,0</td><td>0,1</td></tr><tr><td>1,0</td><td>1,1</td></tr></table>"));
}

TEST_F(CopyCommandsTest, MenuValidation)
{
    auto& defaults = platform::UserDefaults::standardUserDefaults();
    // One preference is switched on and the notes one is left alone, so the two toggle rows below
    // expect a different check mark.
    defaults.setBoolForKey(true, QStringLiteral("Copy Text Include Meta"));
    struct Case {
        const char* action;
        int tag;
        bool enabled;
        int state;
    };
    // These rows depend on the starting state: no selection, an empty pasteboard and an empty undo
    // stack. They have to run before the select and cut further down.
    const Case cases[] = {
        {"copy:", 0, false, platform::ControlStateValueOff},
        {"paste:", 0, false, platform::ControlStateValueOff}, // nothing on the pasteboard
        {"copy:", 999, false, platform::ControlStateValueOff},
        {"includeMetaWhenCopyingText:", 0, true, platform::ControlStateValueOn},
        {"includeNotesWhenCopyingText:", 0, true, platform::ControlStateValueOff},
        {"undo:", 0, false, platform::ControlStateValueOff},
        {"redo:", 0, false, platform::ControlStateValueOff},
    };
    for (const Case& c : cases) {
        // Validation writes to the item as well as answering, so each row gets a new one and no
        // state carries over.
        platform::MenuItem item;
        item.setAction(QString::fromLatin1(c.action));
        item.setTag(c.tag);
        EXPECT_EQ(canvas.commands->validateMenuItem(&item), c.enabled) << c.action;
        EXPECT_EQ(item.state(), c.state) << c.action;
    }

    canvas.select({first});
    platform::MenuItem copy(QStringLiteral("Copy"), QStringLiteral("copy:"), QString());
    EXPECT_TRUE(canvas.commands->validateMenuItem(&copy)) << "as the view answers: something to copy";
    // The cut supplies the step that the undo item needs; the selection and the earlier validation
    // record none.
    canvas.commands->cut(nullptr);
    platform::MenuItem undo(QStringLiteral("Undo"), QStringLiteral("undo:"), QString());
    platform::MenuItem redo(QStringLiteral("Redo"), QStringLiteral("redo:"), QString());
    EXPECT_TRUE(canvas.commands->validateMenuItem(&undo));
    // Validation has rewritten the title that the item was created with, adding the name of the
    // step on top of the stack.
    EXPECT_EQ(undo.title(), QStringLiteral("Undo Cut")) << "the title names the step";
    EXPECT_FALSE(canvas.commands->validateMenuItem(&redo)) << "nothing to redo";
    canvas.space.undo()->undo();
    // The same item was refused a moment ago. Undoing the cut moved its step to the redo side, so
    // it is now enabled and takes its name from that step.
    EXPECT_TRUE(canvas.commands->validateMenuItem(&redo));
    EXPECT_EQ(redo.title(), QStringLiteral("Redo Cut"));
}
