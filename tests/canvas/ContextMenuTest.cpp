/*
 * Checks the menu that a right click on the canvas builds: which items appear for an empty canvas,
 * a selection, a read-only project or a particular pasteboard, and in what order. A menu is turned
 * into indented text and compared as a whole, as a prefix, or by the lines that hold a certain
 * word. The fixtures give the view a fake host, a private pasteboard and transfer commands, and
 * undo this along with the stored settings afterwards. A menu reflects the state at the moment it
 * is built, so tests set up the selection, settings and pasteboard before asking for it.
 */
#include "IdeaSpaceViewFakeHost.h"
#include "tools/ToolTestSupport.h"
#include "transfer/TransferTestSupport.h"

#include "canvas/menus/ContextMenu.h"
#include "canvas/menus/FigureContextMenu.h"
#include "canvas/menus/LayerMenuSection.h"
#include "canvas/tools/FlagClick.h"
#include "canvas/transfer/CanvasTransferCommands.h"
#include "canvas/transfer/FigureArchiveTypes.h"
#include "platform/Pasteboard.h"

#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/preferences/TXPreferences.h"

#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/UserDefaults.h"

#include <QFontDatabase>
#include <QMenu>
#include <QMimeData>

using namespace tavlocore;

namespace {

// One line per item, submenus indented under their item: the title, then
// [action], @view when aimed at the canvas, #tag, (on), and <key> with its
// modifiers; "-" for a separator.
void dumpInto(const QMenu* menu, const canvas::IdeaSpaceView* view, int depth, QStringList& lines)
{
    // Walks the actions in menu order and calls itself for submenus, adding two spaces of indent
    // per level. A nested separator thus reads "  -" and can be told from a top-level "-".
    for (QAction* action : menu->actions()) {
        const QString indent(depth * 2, QLatin1Char(' '));
        if (action->isSeparator()) {
            lines << indent + QStringLiteral("-");
            continue;
        }
        // An action that is no MenuItem is written with a "?" instead of being dropped, so it
        // shows up as a difference in the comparison.
        auto* item = qobject_cast<platform::MenuItem*>(action);
        if (!item) {
            lines << indent + QStringLiteral("?") + action->text();
            continue;
        }
        QString line = indent + item->title();
        if (!item->action().isEmpty())
            line += QStringLiteral(" [%1]").arg(item->action());
        // The target is tested for null first; otherwise an item without a target would be marked
        // when the view passed in is null as well.
        if (item->target() && item->target() == view)
            line += QStringLiteral(" @view");
        // Tag 0 is left out, so a line without "#" means tag 0, as for the left alignment, not
        // that the tag went unchecked.
        if (item->tag() != 0)
            line += QStringLiteral(" #%1").arg(item->tag());
        if (item->state() == platform::ControlStateValueOn)
            line += QStringLiteral(" (on)");
        // The modifiers are written in the fixed order Alt, Shift, Ctrl, so the same key gives the
        // same text: the digit 2 with Alt reads "<Alt+2>". Modifiers of an item without a key are
        // not shown.
        if (!item->keyEquivalent().isEmpty()) {
            QString modifiers;
            if (item->keyEquivalentModifierMask() & Qt::AltModifier)
                modifiers += QStringLiteral("Alt+");
            if (item->keyEquivalentModifierMask() & Qt::ShiftModifier)
                modifiers += QStringLiteral("Shift+");
            if (item->keyEquivalentModifierMask() & Qt::ControlModifier)
                modifiers += QStringLiteral("Ctrl+");
            line += QStringLiteral(" <%1%2>").arg(modifiers, item->keyEquivalent());
        }
        lines << line;
        if (item->submenu())
            dumpInto(item->submenu(), view, depth + 1, lines);
    }
}

std::string dump(const QMenu* menu, const canvas::IdeaSpaceView* view)
{
    // A null menu and an empty one both give a single line break, so a test that expects no menu
    // at all compares the pointer instead.
    QStringList lines;
    if (menu)
        dumpInto(menu, view, 0, lines);
    return lines.join(QLatin1Char('\n')).toStdString() + "\n";
}

std::string lines(std::initializer_list<const char*> expected)
{
    // Ends each line with a line break, as dump() does, so the pieces can be joined or compared
    // with the beginning of a dump. An empty list gives an empty string.
    std::string result;
    for (const char* line : expected)
        result += std::string(line) + "\n";
    return result;
}

// The lines of the menu that hold `needle`, without the rest.
QStringList linesContaining(const std::string& dumped, const QString& needle)
{
    // Searches the whole line, including the action name and the marks, so a selector such as
    // "takeFigurePriorityFrom:" works as the needle. Trimming removes the indent, so expected
    // texts do not depend on the depth.
    QStringList result;
    for (const QString& line : QString::fromStdString(dumped).split(QLatin1Char('\n'))) {
        if (line.contains(needle))
            result << line.trimmed();
    }
    return result;
}

// Looks at one level only and gives the first match, or null. To reach a nested item, call it
// again with the submenu of the item found.
platform::MenuItem* itemTitled(const QMenu* menu, const QString& title)
{
    for (QAction* action : menu->actions()) {
        auto* item = qobject_cast<platform::MenuItem*>(action);
        if (item && item->title() == title)
            return item;
    }
    return nullptr;
}

// Adds to the tool fixture what the menu asks about: a host that can be read-only, a pasteboard
// and the transfer commands.
class ContextMenuTest : public CanvasToolTest {
protected:
    void SetUp() override
    {
        // The base class comes first, because the view and the model used below come from it.
        CanvasToolTest::SetUp();
        view->setHost(&host);
        commands = new canvas::CanvasTransferCommands(view, view);
        // A private pasteboard keeps the paste items independent of whatever the desktop's
        // clipboard holds.
        commands->setGeneralPasteboard(&pasteboard);
        view->setTransferCommands(commands);
        // The title is part of the expected menus; the second layer is named "Front" to match.
        model.context->quietly([&] { model.layer->setName(QStringLiteral("Back")); });
        view->setActiveLayer(model.layer);
    }

    void TearDown() override
    {
        // The host and pasteboard belong to this class and are destroyed before the members of the
        // base class, so the view is detached from them first.
        view->setTransferCommands(nullptr);
        view->setHost(nullptr);
        platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
        // The defaults outlast a test, so the keys stored by the tests are removed here, where it
        // also happens after a failed assertion. A test that stores a new key needs it added to
        // this list.
        for (const QString& key : {canvas::kMoveFiguresOptionMeansStayKey, canvas::kPercentCompleteStepsKey,
                                   QStringLiteral("Context Menu Select All"), QStringLiteral("Context Menu Meta"),
                                   tavlocore::kTXPreferencesShortcutToggleCheckboxVisibility,
                                   tavlocore::kTXPreferencesShortcutToggleCheckboxValue})
            defaults.removeObjectForKey(key);
        CanvasToolTest::TearDown();
    }

    std::shared_ptr<TXBaseLayer> addFrontLayer()
    {
        // Added after the fixture's layer, yet listed ahead of "Back" in the layer menus. A second
        // layer is also what makes the layer section appear.
        auto front = TXBaseLayer::layerWithIdentifierName(QString(), QStringLiteral("Front"));
        model.context->quietly([&] { model.drawing->addLayer(front); });
        return front;
    }

    std::shared_ptr<TXBaseShape> addShape(const QRectF& bounds, const std::shared_ptr<TXBaseLayer>& layer = nullptr)
    {
        // A null layer means the model's own layer. The shape is not selected; tests do that
        // themselves.
        auto shape = TXBaseShape::create();
        shape->setBounds(bounds);
        model.context->quietly([&] { (layer ? layer : model.layer)->addFigure(shape); });
        return shape;
    }

    // The menu of a right click at the canvas point.
    std::unique_ptr<QMenu> menuAt(const QPointF& point, Qt::KeyboardModifiers modifiers = {})
    {
        // The caller owns the menu. The result is null when the view offers none, which tests
        // compare directly.
        return std::unique_ptr<QMenu>(view->menuForEvent(event(TXEventType::RightMouseDown, point, modifiers)));
    }

    void putTextOnPasteboard(const QString& text)
    {
        auto data = std::make_unique<QMimeData>();
        data->setText(text);
        pasteboard.setContents(std::move(data));
    }

    // Read from the model, so expected titles do not repeat a wording that belongs to the style
    // group.
    QString styleKey() const { return model.drawing->displayableKeyForStyleGroup(); }

    std::string emptySelectionStyleLines() const
    {
        // The style section that opens the menu when nothing is selected, with its closing
        // separator. One arg() call fills all three %1 places.
        const QString key = styleKey();
        return lines({}) + QStringLiteral("Apply %1 Style... [showStyleGalleryForSelection:]\n"
                                          "Save as %1 Style... [saveAsIdeaSpaceStyle:]\n"
                                          "Save as %1 Template... [saveAsIdeaSpaceTemplate:]\n-\n")
                               .arg(key)
                               .toStdString();
    }

    IdeaSpaceViewFakeHost host;
    platform::PrivatePasteboard pasteboard;
    canvas::CanvasTransferCommands* commands = nullptr;
};

TEST_F(ContextMenuTest, AHiddenActiveLayerGivesNoMenuEvenWithASelection)
{
    // The click falls on the selected shape, so the hidden layer is the one reason left for having
    // no menu.
    const auto shape = addShape(QRectF(40, 40, 60, 60));
    view->addFigureAsOnlySelection(shape);
    model.context->quietly([&] { model.layer->setHidden(true); });

    EXPECT_EQ(menuAt(QPointF(60, 60)), nullptr);
}

TEST_F(ContextMenuTest, AScribbleSelectionOffersOnlyItsConversion)
{
    // With two layers a normal menu would begin with the layer switch; its absence shows that the
    // scribble selection replaces the whole menu.
    addFrontLayer();
    view->setSelectedScribbleRect(QRectF(10, 10, 30, 20));

    const auto menu = menuAt(QPointF(20, 20));

    EXPECT_EQ(dump(menu.get(), view), lines({"Convert Selection To Image Figure [convertBetweenScribbleAndFigure:]"}));
}

TEST_F(ContextMenuTest, TheEmptyCanvasOfOneLayerOffersStylesSelectAllAndReveal)
{
    // Nothing lies at (300, 300), and neither a figure nor a scribble is selected.
    const auto menu = menuAt(QPointF(300, 300));

    EXPECT_EQ(dump(menu.get(), view), emptySelectionStyleLines() + lines({
                                                                        "Select All [selectAll:]",
                                                                        "-",
                                                                        "Insert Instant Document...",
                                                                        "  -",
                                                                        "  Add File as Instant Document... [addInstantDocument:]",
                                                                        "-",
                                                                        "Reveal in Organizer [revealIdeaSpaceInOrganizer:]",
                                                                    }))
        << "one layer: no layer items and no leading separator; an empty pasteboard: no paste items";
}

TEST_F(ContextMenuTest, TwoLayersHeadTheMenuWithTheSwitchAndMarkTheLayerUnderTheClick)
{
    const auto front = addFrontLayer();
    // Both shapes reach from 280 to 330 and so cover the click at (300, 300). "Front" gets the
    // note about figures under the click, while "Back", although it has one there too, is marked
    // as the active layer instead.
    addShape(QRectF(280, 280, 50, 50), front);
    addShape(QRectF(280, 280, 50, 50));

    const auto menu = menuAt(QPointF(300, 300));
    const std::string dumped = dump(menu.get(), view);

    const std::string head = lines({"Switch to Layer", "  Front (has figures directly under click) [switchToLayer:] @view",
                                    "  Back [switchToLayer:] @view (on)", "-"});
    // Compares just the beginning of the menu, so changes to later sections do not break this
    // test.
    EXPECT_EQ(dumped.substr(0, head.size()), head) << dumped;
    EXPECT_TRUE(linesContaining(dumped, QStringLiteral("Move Selected")).isEmpty()) << "nothing selected";
}

TEST_F(ContextMenuTest, TheMoveItemStaysOrSwitchesByAltAgainstTheDefault)
{
    addFrontLayer();
    const auto shape = addShape(QRectF(40, 40, 60, 60));
    view->addFigureAsOnlySelection(shape);
    struct Case {
        bool optionMeansStay;
        Qt::KeyboardModifiers modifiers;
        const char* expected;
    };
    // The figures stay on the current layer's view when Alt and the stored option agree: Alt held
    // with the option true, or no Alt with it false. Otherwise the canvas switches along. The
    // layer items carry the choice in their tag, 1 for staying and 0 for switching, so the title
    // and the tag must change together.
    const Case cases[] = {
        {true, {}, "Move Selected Figures and Switch\n  Front [moveSelectedFiguresToLayer:] @view\n"
                   "  Back [moveSelectedFiguresToLayer:] @view (on)"},
        {true, Qt::AltModifier, "Move Selected Figures and Stay\n  Front [moveSelectedFiguresToLayer:] @view #1\n"
                                "  Back [moveSelectedFiguresToLayer:] @view #1 (on)"},
        {false, {}, "Move Selected Figures and Stay\n  Front [moveSelectedFiguresToLayer:] @view #1\n"
                    "  Back [moveSelectedFiguresToLayer:] @view #1 (on)"},
        {false, Qt::AltModifier, "Move Selected Figures and Switch\n  Front [moveSelectedFiguresToLayer:] @view\n"
                                 "  Back [moveSelectedFiguresToLayer:] @view (on)"},
    };
    for (const Case& c : cases) {
        platform::UserDefaults::standardUserDefaults().setBoolForKey(c.optionMeansStay,
                                                                     canvas::kMoveFiguresOptionMeansStayKey);
        const auto menu = menuAt(QPointF(60, 60), c.modifiers);
        const std::string dumped = dump(menu.get(), view);
        // The separator is included, so an additional item at the end of the section would fail
        // the comparison.
        const std::string expected = std::string(c.expected) + "\n-\n";
        // The section follows the layer switch, so it is searched for; the check for npos comes
        // before substr(), which would throw on it.
        const auto start = dumped.find("Move Selected");
        ASSERT_NE(start, std::string::npos) << dumped;
        EXPECT_EQ(dumped.substr(start, expected.size()), expected)
            << "stay default " << c.optionMeansStay << ", Alt " << bool(c.modifiers);
    }
}

TEST_F(ContextMenuTest, AReadOnlyProjectOffersTheLayersAndRevealOnlyInTheDefaultFont)
{
    addFrontLayer();
    host.readOnly = true;
    // Text that could be pasted is present on purpose: the paste items are missing because of the
    // read-only project, not because of an empty pasteboard.
    putTextOnPasteboard(QStringLiteral("pasteable"));

    const auto menu = menuAt(QPointF(300, 300));

    EXPECT_EQ(dump(menu.get(), view), lines({"Switch to Layer", "  Front [switchToLayer:] @view",
                                             "  Back [switchToLayer:] @view (on)", "-",
                                             "Reveal in Organizer [revealIdeaSpaceInOrganizer:]"}));
    // This menu is read-only too, but it has no figure section, so it still gets the 12 point
    // size.
    EXPECT_EQ(menu->font().pointSizeF(), 12.0) << "only the read-only figure menu keeps the default font";
}

TEST_F(ContextMenuTest, APasteablePasteboardAddsThePasteItemsBeforeSelectAll)
{
    // Plain text is enough for the whole set of paste items, including those for Markdown and
    // links.
    putTextOnPasteboard(QStringLiteral("words"));

    const auto menu = menuAt(QPointF(300, 300));

    EXPECT_EQ(dump(menu.get(), view),
              emptySelectionStyleLines() + lines({
                                               "Paste [paste:]",
                                               "Paste As",
                                               "  Plain Text [pasteAsPlainText:]",
                                               "  Rich Text [pasteAsRichText:]",
                                               "  List [pasteAsList:]",
                                               "  Mind Map [pasteAsMindmap:]",
                                               "  Table [pasteAsTable:]",
                                               "  Mermaid Diagram [pasteAsMermaid:]",
                                               "  -",
                                               "  Idea Space Link [pasteAsIdeaSpaceLink:]",
                                               "  Markdown Link [pasteURLAsMarkdownText:]",
                                               "  Jump Anchor [pasteJumpTarget:]",
                                               "Paste Markdown As",
                                               "  Text [pasteMarkdownAsText:]",
                                               "  List [pasteMarkdownAsList:]",
                                               "  Mind Map [pasteMarkdownAsMindmap:]",
                                               "  Table [pasteMarkdownAsTable:]",
                                               "Select All [selectAll:]",
                                               "-",
                                               "Insert Instant Document...",
                                               "  -",
                                               "  Add File as Instant Document... [addInstantDocument:]",
                                               "-",
                                               "Reveal in Organizer [revealIdeaSpaceInOrganizer:]",
                                           }));
    // The general system font at 12 points is expected. The complete font is compared, and a
    // submenu is checked as well, since it is a menu of its own.
    QFont expected = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    expected.setPointSizeF(12.0);
    EXPECT_EQ(menu->font(), expected);
    EXPECT_EQ(itemTitled(menu.get(), QStringLiteral("Paste As"))->submenu()->font(), expected) << "submenus too";
}

TEST_F(ContextMenuTest, PasteabilityFollowsThePasteboardTypes)
{
    struct Case {
        const char* format;
        bool pasteable;
    };
    // The types are tried one at a time with the same content "x", which is neither a picture nor
    // a list of addresses. The answer must therefore come from the type alone.
    for (const Case c : {Case{"text/plain", true}, Case{"text/uri-list", true}, Case{"image/png", true},
                         Case{"application/x-unknown-program-data", false}}) {
        auto data = std::make_unique<QMimeData>();
        data->setData(QString::fromLatin1(c.format), QByteArray("x"));
        pasteboard.setContents(std::move(data));
        EXPECT_EQ(canvas::isPasteboardPasteable(pasteboard.contents()), c.pasteable) << c.format;
    }
    // The program's own types are written through setPasteboardDataForType(), the function for
    // types that are not given as plain MIME names here.
    for (const QString& type : {canvas::kFigureArchivePasteboardType, kTXBaseJumpTargetPasteboardType}) {
        auto data = std::make_unique<QMimeData>();
        canvas::setPasteboardDataForType(*data, QByteArray("x"), type);
        EXPECT_TRUE(canvas::isPasteboardPasteable(data.get())) << type.toStdString();
    }
    // An absent pasteboard content counts as not pasteable and must not crash.
    EXPECT_FALSE(canvas::isPasteboardPasteable(nullptr));
}

TEST_F(ContextMenuTest, AShapeGetsStylesArrangementAndEditingItems)
{
    const auto shape = addShape(QRectF(40, 40, 60, 60));
    // Selecting the shape changes the style items: they now save the selection with
    // saveSelectedAsStyle: and saveSelectedAsStencil:, where the empty canvas saves the idea
    // space.
    view->addFigureAsOnlySelection(shape);
    const QString key = shape->displayableKeyForStyleGroup();

    const auto menu = menuAt(QPointF(60, 60));

    // The whole menu is compared. With one layer there is no layer section, and without the
    // setting "Context Menu Select All" the menu ends with the copy items. Under Align,
    // "Horizontally" and "Vertically" are headings without an action, while under Distribute they
    // are commands.
    const std::string expected =
        QStringLiteral("Apply %1 Style... [showStyleGalleryForSelection:]\n"
                       "Save as %1 Style... [saveSelectedAsStyle:]\n"
                       "Save as %1 Stencil... [saveSelectedAsStencil:]\n-\n")
            .arg(key)
            .toStdString() +
        lines({
            "Arrange",
            "  Bring Forward [bringForward:]",
            "  Send Backward [sendBackward:]",
            "  Bring to Front [bringToFront:]",
            "  Send to Back [sendToBack:]",
            "Align",
            "  Horizontally",
            "  Left [alignLeftEdges:]",
            "  Center [alignVerticalCenters:]",
            "  Right [alignRightEdges:]",
            "  -",
            "  Vertically",
            "  Top [alignTopEdges:]",
            "  Middle [alignHorizontalCenters:]",
            "  Bottom [alignBottomEdges:]",
            "Distribute",
            "  Horizontally [distributeHorizontally:]",
            "  Vertically [distributeVertically:]",
            "-",
            "Cut [cut:]",
            "Copy [copy:]",
            "Copy As",
            "  Plain Text [copyAsText:]",
            "  Rich Text [copyAsRTF:]",
            "  Markdown [copyAsMarkdown:]",
            "  -",
            "  PDF [copyAsPDF:]",
            "  JPEG [copyAsJPG:]",
            "  PNG [copyAsPNG:]",
            "  -",
            "  Link [copyAsExternalHyperlink:]",
            "  Markdown Link [copyAsMarkdownHyperlink:]",
            "  Jump Target [copyAsJumpTarget:]",
            "  Parent Figure Only [copyWithNoChildren:]",
            "  Figures Only [copyFiguresOnly:]",
        });
    EXPECT_EQ(dump(menu.get(), view), expected);
}

TEST_F(ContextMenuTest, SelectAllAndThePasteItemsJoinTheFigureMenuWhenAsked)
{
    const auto shape = addShape(QRectF(40, 40, 60, 60));
    view->addFigureAsOnlySelection(shape);
    // Needed together with the setting below: the setting brings the paste items and Select All
    // into the figure menu, and the text makes the paste items available.
    putTextOnPasteboard(QStringLiteral("words"));
    platform::UserDefaults::standardUserDefaults().setBoolForKey(true, QStringLiteral("Context Menu Select All"));

    const auto menu = menuAt(QPointF(60, 60));
    const std::string dumped = dump(menu.get(), view);

    // The line break in the needle picks the heading itself, which has no action after its title.
    // The next search starts from there, so it cannot match an earlier part of the menu.
    const auto pasteAs = dumped.find("Paste As\n");
    ASSERT_NE(pasteAs, std::string::npos) << dumped;
    // With a selected figure the submenu gains two items that set an action on that figure, placed
    // ahead of the link item known from the empty canvas.
    const std::string figureForm = lines({"  -", "  Jump Action for Selected Figure [pasteAsJumpActionForSelectedFigure:]",
                                          "  Link Action for Selected Figure [pasteAsURLActionForSelectedFigure:]",
                                          "  Idea Space Link [pasteAsIdeaSpaceLink:]"});
    EXPECT_NE(dumped.find(figureForm, pasteAs), std::string::npos) << dumped;
    // Cuts as many characters from the end as the expected text has, which proves that Select All
    // is the last item.
    const std::string end = lines({"-", "Select All [selectAll:]"});
    EXPECT_EQ(dumped.substr(dumped.size() - end.size()), end);
}

TEST_F(ContextMenuTest, AMixedSelectionLosesTheAssetSectionsButKeepsTheRest)
{
    const auto shape = addShape(QRectF(40, 40, 60, 60));
    const auto text = addTextFigure(QRectF(200, 40, 80, 30), QStringLiteral("Note"));
    // Two kinds of figures, so the sections that need a single kind have to go. The style items
    // use the key "Complex" for such a mixture.
    view->addFiguresAsOnlySelection({shape, text});

    // The temporary menu lives until the end of the statement, long enough to be turned into text.
    const std::string mixed = dump(menuAt(QPointF(60, 60)).get(), view);

    for (const char* absent : {"Tags", "Meta", "Text Options", "Attach File...", "Connect To Sync File"})
        EXPECT_TRUE(linesContaining(mixed, QString::fromLatin1(absent)).isEmpty()) << absent << "\n" << mixed;
    for (const char* present : {"Arrange", "Cut [cut:]", "Copy [copy:]", "Save as Complex Stencil... [saveSelectedAsStencil:]"})
        EXPECT_FALSE(linesContaining(mixed, QString::fromLatin1(present)).isEmpty()) << present << "\n" << mixed;

    // The counter check: the text figure alone brings the text options and tags back, so it was
    // the mixture that removed them above.
    view->addFigureAsOnlySelection(text);
    const std::string single = dump(menuAt(QPointF(220, 50)).get(), view);
    EXPECT_FALSE(linesContaining(single, QStringLiteral("Text Options")).isEmpty()) << single;
    EXPECT_FALSE(linesContaining(single, QStringLiteral("Tags #487")).isEmpty()) << single;
}

TEST_F(ContextMenuTest, ATextFigureOffersItsTextOptionsAndMeta)
{
    const auto text = addTextFigure(QRectF(200, 40, 80, 30), QStringLiteral("Note"));
    view->addFigureAsOnlySelection(text);

    const auto menu = menuAt(QPointF(220, 50));
    const std::string dumped = dump(menu.get(), view);

    // The tags are the alignment values, and the menu order differs from them: Left 0, Center 2,
    // Right 1, Justified 3. Left and Top are on with tag 0 and so show no "#".
    const std::string textItems = lines({
        "Text Options",
        "  Left [takeHorizontalAlignmentFrom:] (on)",
        "  Center [takeHorizontalAlignmentFrom:] #2",
        "  Right [takeHorizontalAlignmentFrom:] #1",
        "  Justified [takeHorizontalAlignmentFrom:] #3",
        "  -",
        "  Top [takeVerticalAlignmentFrom:] (on)",
        "  Middle [takeVerticalAlignmentFrom:] #1",
        "  Bottom [takeVerticalAlignmentFrom:] #2",
        "  -",
        "  Text Block with Minimum Height [toggleMinHeight:]",
        "  Freeform Size [toggleFreeformSizing:] (on)",
        "Attach File... [attachFile:]",
        "Create Linked Idea Space... [createLinkedIdeaSpace:]",
        "-",
        "Tags #487",
        "Meta",
    });
    EXPECT_EQ(dumped.substr(0, textItems.size()), textItems) << dumped;

    // The title is found at the top level; the assertion guards the use of the submenu in the next
    // check.
    platform::MenuItem* tags = itemTitled(menu.get(), QStringLiteral("Tags"));
    ASSERT_TRUE(tags && tags->submenu());
    EXPECT_TRUE(tags->submenu()->actions().isEmpty()) << "filled only as it opens";

    // Turning this setting off removes both the tags and the Meta submenu. The percent steps are
    // looked for as well, because they sit inside that submenu. The menu has to be built anew to
    // see the change.
    platform::UserDefaults::standardUserDefaults().setBoolForKey(false, QStringLiteral("Context Menu Meta"));
    const std::string withoutMeta = dump(menuAt(QPointF(220, 50)).get(), view);
    EXPECT_TRUE(linesContaining(withoutMeta, QStringLiteral("Tags")).isEmpty());
    EXPECT_TRUE(linesContaining(withoutMeta, QStringLiteral("Percent Complete Steps")).isEmpty());
}

TEST_F(ContextMenuTest, LinePointItemsFollowWhereTheClickIs)
{
    auto line = TXLineFigure::create();
    model.context->quietly([&] {
        // A straight horizontal line from x = 100 to 300 with its one midpoint, index 1, at (200,
        // 100).
        line->setPoints({QPointF(100, 100), QPointF(200, 100), QPointF(300, 100)});
        model.layer->addFigure(line);
    });
    view->addFigureAsOnlySelection(line);
    struct Case {
        QPointF click;
        const char* expected;
    };
    // The clicks are a few units off the line on purpose. (150, 104) lies between two points and
    // offers an insertion, (201, 102) is near the midpoint and offers its removal, and (299, 101)
    // is near an end point, which can be neither removed nor split. Removing all midpoints stays
    // possible in the three cases because the line has one.
    const Case cases[] = {
        {QPointF(150, 104), "Insert Midpoint [insertMidpoint:]\nRemove all Midpoints [removeAllMidpoints:]\n-\n"},
        {QPointF(201, 102), "Remove Midpoint [removeMidpoint:]\nRemove all Midpoints [removeAllMidpoints:]\n-\n"},
        {QPointF(299, 101), "Remove all Midpoints [removeAllMidpoints:]\n-\n"},
    };
    for (const Case& c : cases) {
        const auto menu = menuAt(c.click);
        const std::string dumped = dump(menu.get(), view);
        // The line is straight, so only the two other types are offered, with the type as the tag
        // that setLineType: reads.
        const std::string expected =
            std::string(c.expected) + "Curved Line [setLineType:] #1\nOrthogonal Line [setLineType:] #2\n-\n";
        EXPECT_EQ(dumped.substr(0, expected.size()), expected) << dumped;
        // The item exists in the first case alone. It carries the click moved onto the line, (150,
        // 104) becoming "{150, 100}", in the text form that insertMidpoint: reads.
        if (platform::MenuItem* insert = itemTitled(menu.get(), QStringLiteral("Insert Midpoint"))) {
            EXPECT_EQ(insert->representedObject().toString(), QStringLiteral("{150, 100}"));
        }
        // The index travels as an unsigned int, the type that the midpoint command is given in its
        // own tests, so the type is checked along with the value.
        if (platform::MenuItem* remove = itemTitled(menu.get(), QStringLiteral("Remove Midpoint"))) {
            EXPECT_EQ(remove->representedObject().typeId(), QMetaType::UInt);
            EXPECT_EQ(remove->representedObject().toUInt(), 1u);
        }
    }
}

TEST_F(ContextMenuTest, PercentCompleteItemsFollowTheStepsWithTheirDigitKeys)
{
    const auto text = addTextFigure(QRectF(200, 40, 80, 30), QStringLiteral("Note"));
    model.context->quietly([&] { text->setPercentComplete(40); });
    view->addFigureAsOnlySelection(text);
    struct Case {
        qint64 stored;
        const char* expected;
    };
    // The key is the tens digit and goes to the first item of that ten: 25% has "2" at a step of
    // 25, but none at a step of 5, where 20% already took it. 100% gets "0" as well as 0%. The
    // figure stands at 40%, so no item is on at a step of 25, which skips that value.
    const Case cases[] = {
        {10, "0% <0> | 10% <1> | 20% <2> | 30% <3> | 40% (on) <4> | 50% <5> | 60% <6> | 70% <7> | 80% <8> | 90% <9> | "
             "100% <0>"},
        {5, "0% <0> | 5% | 10% <1> | 15% | 20% <2> | 25% | 30% <3> | 35% | 40% (on) <4> | 45% | 50% <5> | 55% | 60% <6> | "
            "65% | 70% <7> | 75% | 80% <8> | 85% | 90% <9> | 95% | 100% <0>"},
        {20, "0% <0> | 20% <2> | 40% (on) <4> | 60% <6> | 80% <8> | 100% <0>"},
        {25, "0% <0> | 25% <2> | 50% <5> | 75% <7> | 100% <0>"},
    };
    // Builds a new menu on each call, so the step stored just before is used. Text is returned
    // instead of items because the menu is destroyed on leaving.
    const auto percentItems = [&] {
        const auto menu = menuAt(QPointF(220, 50));
        platform::MenuItem* meta = itemTitled(menu.get(), QStringLiteral("Meta"));
        QStringList items;
        if (!meta || !meta->submenu())
            return items;
        for (QAction* action : meta->submenu()->actions()) {
            auto* item = qobject_cast<platform::MenuItem*>(action);
            // The Meta submenu holds other groups too; the action picks out the percent items.
            if (!item || item->action() != QStringLiteral("takeFigurePercentCompleteFrom:"))
                continue;
            EXPECT_EQ(item->keyEquivalentModifierMask(), Qt::NoModifier);
            // The tag is the value that will be set, so it must agree with the title: "40%"
            // without its last character is 40.
            EXPECT_EQ(item->tag(), item->title().chopped(1).toInt()) << item->title().toStdString();
            QString entry = item->title();
            if (item->state() == platform::ControlStateValueOn)
                entry += QStringLiteral(" (on)");
            if (!item->keyEquivalent().isEmpty())
                entry += QStringLiteral(" <%1>").arg(item->keyEquivalent());
            items << entry;
        }
        return items;
    };
    for (const Case& c : cases) {
        platform::UserDefaults::standardUserDefaults().setIntegerForKey(c.stored, canvas::kPercentCompleteStepsKey);
        EXPECT_EQ(percentItems().join(QStringLiteral(" | ")).toStdString(), c.expected) << "step " << c.stored;
    }

    // A stored step below 1 would never pass 100; it counts as 1.
    platform::UserDefaults::standardUserDefaults().setIntegerForKey(0, canvas::kPercentCompleteStepsKey);
    // From 0 to 100 by ones gives 101 items, so the index in the list equals the percentage.
    const QStringList byOne = percentItems();
    // Stops the test on a wrong count before at(99) could reach beyond the list.
    ASSERT_EQ(byOne.size(), 101);
    EXPECT_EQ(byOne.at(1), QStringLiteral("1%"));
    // With a step of 1 the digit still goes to the first item of its ten, so 10% has "1" while 1%
    // and 99% have no key.
    EXPECT_EQ(byOne.at(10), QStringLiteral("10% <1>"));
    EXPECT_EQ(byOne.at(99), QStringLiteral("99%"));
}

TEST_F(ContextMenuTest, TheMetaSubmenuChecksTheFigureValuesWithTheirKeys)
{
    const auto text = addTextFigure(QRectF(200, 40, 80, 30), QStringLiteral("Note"));
    // Values other than the defaults of the menu's first entries, so that the mark must move to
    // the right item: priority 2, rating 3 and a visible checkmark.
    model.context->quietly([&] {
        text->setPriority(2);
        text->setRating(3);
        text->setCheckmarkVisible(true);
    });
    view->addFigureAsOnlySelection(text);
    platform::UserDefaults::standardUserDefaults().setIntegerForKey(25, canvas::kPercentCompleteStepsKey);
    // No checkmark keys, whatever an earlier test registered.
    for (const QString& key : {tavlocore::kTXPreferencesShortcutToggleCheckboxVisibility,
                               tavlocore::kTXPreferencesShortcutToggleCheckboxValue})
        platform::UserDefaults::standardUserDefaults().setObjectForKey(QString(), key);

    const auto menu = menuAt(QPointF(220, 50));
    platform::MenuItem* meta = itemTitled(menu.get(), QStringLiteral("Meta"));
    ASSERT_TRUE(meta && meta->submenu());
    // Dumps the submenu alone, so similar words elsewhere in the menu cannot match.
    const std::string dumped = dump(meta->submenu(), view);

    // The checkmark is visible, so the first item offers to hide it.
    EXPECT_EQ(linesContaining(dumped, QStringLiteral("Checkmark")).join(QLatin1Char('|')).toStdString(),
              "Hide Checkmark [toggleCheckmarkVisibility:] @view|Toggle Checkmark [toggleCheckmark:] @view");
    // The stored step of 25 is marked, and the tags hold the steps themselves.
    EXPECT_EQ(linesContaining(dumped, QStringLiteral("takePercentCompleteStepsFrom:")).join(QLatin1Char('|')).toStdString(),
              "5's [takePercentCompleteStepsFrom:] @view #5|10's [takePercentCompleteStepsFrom:] @view #10|"
              "20's [takePercentCompleteStepsFrom:] @view #20|25's [takePercentCompleteStepsFrom:] @view #25 (on)");
    const QStringList priorities = linesContaining(dumped, QStringLiteral("takeFigurePriorityFrom:"));
    // Values 0 to 5, listed in order, so the index is the value: entry 2 is the figure's priority.
    // Entry 0 has tag 0 and therefore shows no "#".
    ASSERT_EQ(priorities.size(), 6);
    EXPECT_TRUE(priorities.at(2).endsWith(QStringLiteral("@view #2 (on) <Alt+2>"))) << priorities.at(2).toStdString();
    EXPECT_TRUE(priorities.at(0).endsWith(QStringLiteral("@view <Alt+0>"))) << priorities.at(0).toStdString();
    // Priorities use Alt with the digit, ratings use Shift, and the percent items use the plain
    // digit, so the same digits serve three groups without clashing.
    const QStringList ratings = linesContaining(dumped, QStringLiteral("takeFigureRatingFrom:"));
    ASSERT_EQ(ratings.size(), 6);
    EXPECT_EQ(ratings.at(0), platform::localizedString("Unrated") + QStringLiteral(" [takeFigureRatingFrom:] @view <Shift+0>"));
    EXPECT_TRUE(ratings.at(3).endsWith(QStringLiteral("@view #3 (on) <Shift+3>"))) << ratings.at(3).toStdString();
}

TEST_F(ContextMenuTest, TheSyncFileSubmenuNamesTheFileAndOffersItsDirections)
{
    struct Case {
        QUrl file;
        bool fileBacked;
        int direction;
        const char* expected;
    };
    // A direction is the tag of its item: 0 for both ways, 1 for export, 2 for import. The local
    // file gets the two items for opening it; the web address and the empty URL do not. The row
    // with fileBacked true offers export as its one direction. The titles use the file name
    // without its extension, and leave the name out when there is no URL.
    const Case cases[] = {
        {QUrl::fromLocalFile(QStringLiteral("/home/someone/Plan.md")), false, 2, // only named, never written
         "Open \"Plan\" with File Manager [openSyncFileWithFinder:]\nOpen \"Plan\" With #445\n-\n"
         "Reveal \"Plan\" in File Manager... [revealSyncFileInFinder:]\n-\nBidirectional [changeSyncFileDirection:]\n"
         "Export Only [changeSyncFileDirection:] #1\nImport Only [changeSyncFileDirection:] #2 (on)\n-\n"
         "Disconnect \"Plan\"... [disconnectSyncFile:]\n"},
        {QUrl(QStringLiteral("https://example.com/Notes.md")), true, 1,
         "Reveal \"Notes\" in File Manager... [revealSyncFileInFinder:]\n-\nExport Only [changeSyncFileDirection:] #1 (on)\n-\n"
         "Disconnect \"Notes\"... [disconnectSyncFile:]\n"},
        {QUrl(), false, 0,
         "Reveal in File Manager... [revealSyncFileInFinder:]\n-\nBidirectional [changeSyncFileDirection:] (on)\n"
         "Export Only [changeSyncFileDirection:] #1\nImport Only [changeSyncFileDirection:] #2\n-\n"
         "Disconnect... [disconnectSyncFile:]\n"},
    };
    for (const Case& c : cases) {
        // The function is called directly with a new menu for each row, so the items of one row do
        // not mix with the next, and no connected file is needed.
        QMenu menu;
        canvas::fillSyncFileSubmenu(&menu, *view, c.file, c.fileBacked, c.direction);
        EXPECT_EQ(dump(&menu, view), c.expected) << c.file.toString().toStdString();
    }
}

// A picture in a project of its own, shown in the canvas.
class ContextMenuAssetTest : public ContextMenuTest {
protected:
    void SetUp() override
    {
        // The base fixture has to exist before its view can be given another drawing.
        ContextMenuTest::SetUp();
        asset = space.addFileAsset(transfertest::writeImageFile(QStringLiteral("Photo.png"), Qt::red));
        picture = TXImageFigure::create();
        space.quietly([&] {
            // The picture refers to the file by the UUID of the asset, so the asset is added to
            // the project first.
            picture->setAssetUUID(asset->uuid());
            picture->setBounds(QRectF(40, 40, 120, 90));
        });
        space.add(picture);
        // The drawing is replaced before the layer and the selection are set, because both belong
        // to the new drawing.
        view->setDrawing(space.drawing);
        view->setActiveLayer(space.layer);
        view->addFigureAsOnlySelection(picture);
    }

    // The menu below the layer section (a project's idea space has two layers here).
    std::string figureMenuAt(const QPointF& point)
    {
        // The menu is kept in the fixture, so a test can go on to inspect its items after the text
        // is returned.
        menu = menuAt(point);
        const std::string dumped = dump(menu.get(), view);
        // The first top-level separator ends the layer section; the indented "  -" of a submenu
        // does not match because of its spaces. Adding 3 skips the line break, the dash and the
        // next line break, so "Switch to Layer\n...\n-\nFile\n" becomes "File\n". A menu without
        // that heading is returned whole.
        const auto end = dumped.find("\n-\n");
        return dumped.rfind("Switch to Layer", 0) == 0 && end != std::string::npos ? dumped.substr(end + 3) : dumped;
    }

    transfertest::ProjectSpace space{QStringLiteral("Pictures")};
    // Holds the latest menu from figureMenuAt(); the next call destroys it, and with it any items
    // taken from it.
    std::unique_ptr<QMenu> menu;
    TXAssetPointer asset;
    std::shared_ptr<TXImageFigure> picture;
};

TEST_F(ContextMenuAssetTest, AReadOnlyProjectEndsAfterTheFileItemsInTheDefaultFont)
{
    // Set before the menu is built. The whole text below the layer section is compared, so any
    // editing item that slipped in would fail the test, and the closing separator is expected as
    // well.
    host.readOnly = true;

    EXPECT_EQ(figureMenuAt(QPointF(80, 80)), lines({
                                          "File",
                                          "  Open File with File Manager [openWithFinder:]",
                                          "  Open With #444",
                                          "  -",
                                          "  Reveal in File Manager [revealInFinder:]",
                                          "  Reveal in Library [revealInLibrary:]",
                                          "  -",
                                          "  Copy to Desktop [copyToDesktop:]",
                                          "  Mail as Attachment... [mailAsAttachment:]",
                                          "-",
                                      }));
    // Qt sets this attribute when a widget is given a font of its own, so its absence shows that
    // the menu's font was left alone.
    EXPECT_FALSE(menu->testAttribute(Qt::WA_SetFont)) << "the read-only figure menu keeps the default font";
}

TEST_F(ContextMenuAssetTest, AWritablePictureOffersItsDisplayOptionsAndFileCommands)
{
    const std::string dumped = figureMenuAt(QPointF(80, 80));

    // In a writable project the File submenu begins with resampling, which the read-only menu
    // above leaves out.
    const std::string head = lines({"Show Caption [togglePreviewCaption:]", "Show as Icon [showAsIcon:]", "-", "File",
                                    "  Resample Image... [showResampleImageSheet]", "  -",
                                    "  Open File with File Manager [openWithFinder:]", "  Open With #444"});
    EXPECT_EQ(dumped.substr(0, head.size()), head) << dumped;
    for (const char* present : {"Duplicate [duplicate:]", "Swap File... [swapFile:]", "Tags #487", "Meta"})
        EXPECT_FALSE(linesContaining(dumped, QString::fromLatin1(present)).isEmpty()) << present << "\n" << dumped;
    EXPECT_TRUE(linesContaining(dumped, QStringLiteral("Markup Image")).isEmpty()) << "no image editor is installed here";
    EXPECT_TRUE(linesContaining(dumped, QStringLiteral("Embed within Project")).isEmpty()) << "an embedded file";

    // The item lies two levels deep, so the search is done once in the menu and once in the File
    // submenu, with assertions that keep a missing submenu from being dereferenced.
    platform::MenuItem* file = itemTitled(menu.get(), QStringLiteral("File"));
    ASSERT_TRUE(file && file->submenu());
    platform::MenuItem* openWith = itemTitled(file->submenu(), platform::localizedString("Open With"));
    ASSERT_TRUE(openWith && openWith->submenu());
    EXPECT_TRUE(openWith->submenu()->actions().isEmpty()) << "filled only as it opens";
}

TEST(ContextMenuLinkTest, ALinkIsOpenedByTheTitleOfItsScheme)
{
    struct Case {
        const char* scheme;
        const char* title;
    };
    // http and https share a title, and schemes without one of their own, here file and ftp, get
    // the general "Open Link". The titles are C strings, so the comparison is by content and not
    // by pointer.
    for (const Case c : {Case{"tavlo", "Reveal in Tavlo"}, Case{"message", "Reveal in Mail"},
                         Case{"https", "Open Link in Browser"}, Case{"http", "Open Link in Browser"},
                         Case{"file", "Open Link"}, Case{"ftp", "Open Link"}})
        EXPECT_STREQ(canvas::linkTitleForScheme(QString::fromLatin1(c.scheme)), c.title) << c.scheme;
}

} // namespace
