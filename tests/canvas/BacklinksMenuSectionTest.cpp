// The backlinks and references section: who jumps to the selected figure,
// what it refers to and who refers to it, grouped by reference type; the
// clipboard's reference entry; and the confirmed removals.
#include "SectionMenuTree.h"
#include "tools/FlagTestSupport.h"
#include "transfer/CopyCommandsTestFixture.h"

#include "canvas/menus/ReferenceMenuRows.h"
#include "canvas/tools/FlagClick.h"
#include "canvas/transfer/FigureArchiveTypes.h"

#include "tavlocore/meta/TXBaseAction.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"

#include "platform/Localization.h"
#include "platform/PanelPresenter.h"
#include "platform/PropertyList.h"

#include <gtest/gtest.h>

#include <QMimeData>
#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>

using namespace tavlocore;
using namespace sectiontest;
using platform::MenuItem;
using tavlo::test::AlertResponder;

namespace {

// The two colours differ by 160 in red and in blue, far beyond the tolerance of near(), so a dot
// with the wrong type's colour cannot pass.
const QColor kZetaColor(200, 40, 40);
const QColor kAlphaColor(40, 80, 200);

// Colours as a dot shows them, allowing for rounding.
bool near(const QColor& left, const QColor& right)
{
    // Each channel may be off by two: 198 passes for 200, 197 does not. Alpha is compared too, so
    // a transparent pixel never matches an opaque colour.
    return std::abs(left.red() - right.red()) <= 2 && std::abs(left.green() - right.green()) <= 2
           && std::abs(left.blue() - right.blue()) <= 2 && std::abs(left.alpha() - right.alpha()) <= 2;
}

// On a scaled display the pixmap may hold more pixels than the 10 by 10 asked for, so the middle
// is worked out from the image's real size. The centre also lies well clear of the dot's darker
// rim.
QColor centreOfIcon(const QIcon& icon)
{
    const QImage image = icon.pixmap(QSize(10, 10)).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

// Rebuilds the jump target from the property list stored in the item. An item without a readable
// target gives an empty string, so a comparison with a figure's UUID fails cleanly instead of
// dereferencing nothing.
QString figureUUIDOfItem(const MenuItem* item)
{
    const auto target = TXBaseJumpTarget::jumpTargetWithPropertyList(item->representedObject());
    return target ? target->figureUUID() : QString();
}

// The selected figure stands on the fixture's own idea space, while the figures that link to it,
// or that it refers to, are put on a second one named Links. The menus thus have to resolve their
// rows across idea spaces of one project.
class BacklinksMenuSectionTest : public testing::Test {
protected:
    void SetUp() override
    {
        AlertResponder::shared().install();
        AlertResponder::shared().reset();
        figure = fixture.addText(QStringLiteral("Target"), QRectF(20, 20, 120, 30));
        links = addIdeaSpace(QStringLiteral("Links"));
    }
    // An answer still queued means that a confirmation the test expected was never asked for.
    void TearDown() override { EXPECT_EQ(AlertResponder::shared().pendingAlertAnswers(), 0); }

    TXProject& project() const { return *fixture.space.project; }

    std::shared_ptr<TXBaseLayer> addIdeaSpace(const QString& title)
    {
        auto [drawing, layer] = fixture.space.addIdeaSpace(title);
        // Holds on to the drawing for the life of the fixture, since the caller is given only its
        // layer.
        drawings.push_back(drawing);
        return layer;
    }

    std::shared_ptr<TXTextFigure> addText(const std::shared_ptr<TXBaseLayer>& layer, const QString& text)
    {
        auto added = TXTextFigure::create();
        fixture.space.quietly([&] {
            // The height comes from the number of figures already on the layer: the first lands at
            // y 20, the second at 60. At 30 points high they do not overlap.
            added->setBounds(QRectF(20, 20 + 40 * double(layer->figures().size()), 120, 30));
            added->setActiveText(TXAttributedString(text));
            layer->addFigure(added);
        });
        return added;
    }

    // Actions and references store a jump UUID and not the figure itself, so the project is asked
    // for the UUID that stands for a jump to this figure.
    QString jumpUUIDTo(const std::shared_ptr<TXBaseFigure>& to)
    {
        return project().jumpUUIDForJumpTarget(TXBaseJumpTarget::jumpTargetWithFigure(*to));
    }

    // Figures of the links idea space that jump to the selected figure.
    void addBacklinks(const QStringList& titles)
    {
        // Figures are added in the order given, so a test can pass unsorted titles and see whether
        // the menu sorts them.
        for (const QString& title : titles) {
            auto jumping = addText(links, title);
            fixture.space.quietly(
                [&] { jumping->setFigureAction(TXBaseAction::actionWithJumpTargetUUID(jumpUUIDTo(figure))); });
        }
    }

    TXReferenceType addType(const QString& name, const QColor& color)
    {
        TXReferenceType kept;
        fixture.space.quietly([&] {
            // Keeps what the manager returns, not the value passed in, so that tests work with the
            // type as the project holds it.
            kept = project().referenceTypeManager()->addReferenceType(
                TXReferenceType::referenceTypeWithNameColor(name, color));
        });
        return kept;
    }

    // A reference of the selected figure to a new figure with that text.
    TXReference addReferenceTo(const TXReferenceType& type, const QString& title)
    {
        // The pair is type UUID first, then jump UUID. The caller gets back the same value the
        // figure stores, which lets the removal test compare whole lists of references.
        const TXReference reference{type.uuid(), jumpUUIDTo(addText(links, title))};
        fixture.space.quietly([&] { figure->addReference(reference); });
        return reference;
    }

    // The function fills the data while it is still owned here; setContents then takes it over,
    // replacing what an earlier call put on the pasteboard.
    void putOnPasteboard(const std::function<void(QMimeData&)>& fill)
    {
        auto contents = std::make_unique<QMimeData>();
        fill(*contents);
        fixture.pasteboard.setContents(std::move(contents));
    }

    // Puts that many "Earlier" items in the menu and inserts the section behind them. The index
    // also selects the layout: above 0 the section takes its context menu form, with lists in
    // submenus, and at 0 its pop-up form. The result is the index plus the number of top-level
    // items added, so rows inside submenus do not count.
    int insertSection(QMenu& menu, int index)
    {
        fillWithPlaceholders(&menu, index);
        return fixture.view()->insertBacklinksAndReferencesToMenuAtIndex(&menu, index);
    }

    transfertest::CanvasFixture fixture;
    std::vector<std::shared_ptr<TXBaseDrawing>> drawings;
    std::shared_ptr<TXTextFigure> figure;
    std::shared_ptr<TXBaseLayer> links;
};

TEST_F(BacklinksMenuSectionTest, InTheContextMenuBacklinksAreOneSubmenuInTitleOrder)
{
    addBacklinks({QStringLiteral("c"), QStringLiteral("A"), QStringLiteral("b")});
    fixture.select({figure});

    QMenu menu;
    EXPECT_EQ(insertSection(menu, 7), 8);
    const QStringList tree = menuTree(&menu);
    EXPECT_EQ(tree.mid(7), (QStringList{"Backlinks", "  A", "  b", "  c"}));
    MenuItem* backlinks = itemAt(&menu, 7);
    // The entry exists to open its submenu, so it has no action of its own.
    EXPECT_TRUE(backlinks->action().isEmpty());
    ASSERT_TRUE(backlinks->submenu());
    for (int row = 0; row < 3; ++row) {
        MenuItem* item = itemAt(backlinks->submenu(), row);
        EXPECT_EQ(item->action(), QStringLiteral("openJumpTargetFrom:"));
        EXPECT_EQ(item->target(), fixture.view());
        EXPECT_TRUE(item->keyEquivalent().isEmpty());
        // Backlinks have no reference type and therefore no coloured dot, unlike the rows for
        // references.
        EXPECT_TRUE(item->icon().isNull());
    }
    const auto a = std::find_if(links->figures().begin(), links->figures().end(),
                                [](const auto& each) { return each->activeText().string() == QLatin1String("A"); });
    // A was added second but stands in the first row. Checking its UUID there catches a menu that
    // sorts the titles without moving their targets along.
    ASSERT_NE(a, links->figures().end());
    EXPECT_EQ(figureUUIDOfItem(itemAt(backlinks->submenu(), 0)), (*a)->uuid());
}

TEST_F(BacklinksMenuSectionTest, InThePopUpBacklinksStandInlineClosedByTwoSeparators)
{
    addBacklinks({QStringLiteral("c"), QStringLiteral("A"), QStringLiteral("b")});
    fixture.select({figure});
    // The clipboard entry needs a type to list. The first menu shows that a type alone adds no
    // row.
    addType(QStringLiteral("Source"), kAlphaColor);

    QMenu plain;
    // Six items: the title, three backlinks and two separators.
    EXPECT_EQ(insertSection(plain, 0), 6);
    EXPECT_EQ(menuTree(&plain), (QStringList{"Backlinks", "A", "b", "c", "---", "---"}));
    EXPECT_TRUE(itemAt(&plain, 0)->action().isEmpty()) << "a title, not a command";
    EXPECT_FALSE(itemAt(&plain, 0)->submenu());
    EXPECT_EQ(itemAt(&plain, 1)->action(), QStringLiteral("openJumpTargetFrom:"));

    putOnPasteboard([](QMimeData& data) { data.setUrls({QUrl(QStringLiteral("https://example.org/paper"))}); });
    QMenu withLink;
    // One more than before for the clipboard entry. Source sits in its submenu, so the tree has
    // eight lines although just seven items are at the top level.
    EXPECT_EQ(insertSection(withLink, 0), 7);
    EXPECT_EQ(menuTree(&withLink),
              (QStringList{"Backlinks", "A", "b", "c", "---", "---", "Add Link Reference As Type", "  Source"}));
}

TEST_F(BacklinksMenuSectionTest, ReferencesAreGroupedByTypeWithHeadersSeparatorsAndDots)
{
    // Zeta is created first and the references alternate between the types, so insertion order
    // cannot produce the expected menu. Plain byte order cannot either, as it puts capital Z
    // before small a, while alpha must precede Zeta and "apples" must precede "Zebra notes".
    const TXReferenceType zeta = addType(QStringLiteral("Zeta"), kZetaColor);
    const TXReferenceType alpha = addType(QStringLiteral("alpha"), kAlphaColor);
    addReferenceTo(zeta, QStringLiteral("Zebra notes"));
    addReferenceTo(alpha, QStringLiteral("minutes"));
    addReferenceTo(zeta, QStringLiteral("apples"));
    addReferenceTo(alpha, QStringLiteral("Budget"));
    addBacklinks({QStringLiteral("Plan")});
    fixture.select({figure});

    QMenu menu;
    // Two placeholders plus the Backlinks and References entries.
    EXPECT_EQ(insertSection(menu, 2), 4);
    // The same seven rows, at the same depth, appear under both Reference To and Remove Reference,
    // so one list serves for both. Each two spaces of indent stand for one submenu level.
    const QStringList grouped{"    alpha", "    Budget", "    minutes", "    ---", "    Zeta", "    apples",
                              "    Zebra notes"};
    QStringList expected{"Earlier 0", "Earlier 1", "Backlinks", "  Plan", "References", "  Reference To"};
    expected += grouped;
    expected += QStringList{"  ---", "  Remove Reference"};
    expected += grouped;
    expected += QStringList{"    ---", "    Remove All References"};
    EXPECT_EQ(menuTree(&menu), expected);

    QMenu* referenceTo = itemTitled(&menu, QStringLiteral("Reference To"))->submenu();
    EXPECT_TRUE(itemAt(referenceTo, 0)->action().isEmpty()) << "the type's name heads its group";
    // Row 0 is the alpha header, rows 1 and 2 are its references, 3 is the separator, 4 the Zeta
    // header, and rows 5 and 6 are its references.
    for (const auto& [row, colour] : {std::pair{1, kAlphaColor}, {2, kAlphaColor}, {5, kZetaColor}, {6, kZetaColor}}) {
        MenuItem* item = itemAt(referenceTo, row);
        EXPECT_EQ(item->action(), QStringLiteral("openJumpTargetFrom:"));
        EXPECT_EQ(item->target(), fixture.view());
        EXPECT_TRUE(near(centreOfIcon(item->icon()), colour)) << row;
    }
    // Copies of a QIcon share their cache key, while icons built separately get different keys
    // even if they look alike. Equal keys thus show that the dot was drawn once and reused.
    EXPECT_EQ(itemAt(referenceTo, 1)->icon().cacheKey(), itemAt(referenceTo, 2)->icon().cacheKey())
        << "one dot per group";

    QMenu* removal = itemTitled(&menu, QStringLiteral("Remove Reference"))->submenu();
    MenuItem* removeBudget = itemAt(removal, 1);
    EXPECT_EQ(removeBudget->action(), QStringLiteral("removeReference:"));
    // A removal row carries a map instead of a bare jump target, because the action needs the
    // exact reference to remove as well as the title shown in its confirmation.
    const QVariantMap row = removeBudget->representedObject().toMap();
    EXPECT_EQ(row.value(canvas::kReferenceRowTitleKey).toString(), QStringLiteral("Budget"));
    EXPECT_EQ(canvas::referenceTypeOfRow(row)->uuid(), alpha.uuid());
    EXPECT_EQ(canvas::referenceOfRow(row)->referenceTypeUUID, alpha.uuid());
    EXPECT_TRUE(canvas::jumpTargetOfRow(row).has_value());
    // The grouped rows take 0 to 6 and a separator takes 7, which puts the removal of all at 8.
    EXPECT_EQ(itemAt(removal, 8)->action(), QStringLiteral("removeAllReferences:"));
    EXPECT_EQ(itemAt(removal, 8)->target(), fixture.view());

    // The pop-up puts the same lists at its top level.
    QMenu popUp;
    EXPECT_EQ(insertSection(popUp, 0), 4);
    // The pattern keeps the lines without an indent, which are the top-level items. With
    // references present, Backlinks has its list in a submenu even in the pop-up; in the earlier
    // pop-up without references the titles stood inline.
    EXPECT_EQ(menuTree(&popUp).filter(QRegularExpression(QStringLiteral("^\\S"))),
              (QStringList{"Backlinks", "Reference To", "---", "Remove Reference"}));
}

// The names differ only in case, so they tie in the sort and the titles decide: a, b, c, d. These
// belong to the second, first, second and first type. A group ends whenever the type's UUID
// changes, so each type gets two headers here; comparing names without case would merge all four
// rows into one group.
TEST_F(BacklinksMenuSectionTest, GroupsFollowTheTypeObjectNotItsName)
{
    const TXReferenceType first = addType(QStringLiteral("alpha"), kAlphaColor);
    const TXReferenceType second = addType(QStringLiteral("Alpha"), kZetaColor);
    addReferenceTo(first, QStringLiteral("b"));
    addReferenceTo(second, QStringLiteral("a"));
    addReferenceTo(first, QStringLiteral("d"));
    addReferenceTo(second, QStringLiteral("c"));
    fixture.select({figure});

    QMenu menu;
    insertSection(menu, 1);
    EXPECT_EQ(menuTree(itemTitled(&menu, QStringLiteral("Reference To"))->submenu()),
              (QStringList{"Alpha", "a", "---", "alpha", "b", "---", "Alpha", "c", "---", "alpha", "d"}));
}

TEST_F(BacklinksMenuSectionTest, ReferencesOfOthersAreReferenceBacklinks)
{
    const TXReferenceType source = addType(QStringLiteral("Source"), kAlphaColor);
    auto referring = addText(links, QStringLiteral("Essay"));
    // The reference runs the other way: Essay refers to the selected figure, which holds no
    // reference itself. Hence the expected menu has neither a Reference To list nor a removal
    // entry.
    fixture.space.quietly([&] { referring->addReference(TXReference{source.uuid(), jumpUUIDTo(figure)}); });
    fixture.select({figure});

    QMenu menu;
    EXPECT_EQ(insertSection(menu, 1), 2);
    // The separator after the backlinks is there even though nothing follows it.
    EXPECT_EQ(menuTree(&menu), (QStringList{"Earlier 0", "References", "  Reference Backlinks", "    Source",
                                            "    Essay", "  ---"}));
    EXPECT_EQ(figureUUIDOfItem(itemTitled(&menu, QStringLiteral("Essay"))), referring->uuid());
}

// What can no longer be resolved is left out, yet still shapes the menu.
TEST_F(BacklinksMenuSectionTest, UnresolvableReferencesLeaveOnlyTheRemovalOfAll)
{
    // Created but never handed to the project's type manager, so its UUID leads to no type.
    const TXReferenceType gone = TXReferenceType::referenceTypeWithNameColor(QStringLiteral("Gone"), kZetaColor);
    const TXReferenceType kept = addType(QStringLiteral("Kept"), kAlphaColor);
    fixture.space.quietly([&] {
        // The two references fail in different ways: the first has a real target but an unknown
        // type, the second a known type but a jump UUID that leads nowhere.
        figure->addReference(TXReference{gone.uuid(), jumpUUIDTo(addText(links, QStringLiteral("x")))});
        figure->addReference(TXReference{kept.uuid(), QStringLiteral("5F3D2E4B-0000-4000-8000-00000000FFFF")});
    });
    auto referring = addText(links, QStringLiteral("Essay"));
    // Covers the opposite direction too: a reference backlink of an unknown type must be left out
    // as well.
    fixture.space.quietly([&] { referring->addReference(TXReference{gone.uuid(), jumpUUIDTo(figure)}); });
    fixture.select({figure});

    QMenu menu;
    EXPECT_EQ(insertSection(menu, 1), 2);
    // No title can be listed, yet the removal of all must remain, as it is the one way left in
    // this menu to clear references that have no row.
    EXPECT_EQ(menuTree(&menu), (QStringList{"Earlier 0", "References", "  ---", "  Remove Reference", "    ---",
                                            "    Remove All References"}));
}

TEST_F(BacklinksMenuSectionTest, TheClipboardEntryNamesWhatIsCopiedAndListsTheVisibleTypes)
{
    const TXReferenceType zeta = addType(QStringLiteral("Zeta"), kZetaColor);
    const TXReferenceType alpha = addType(QStringLiteral("alpha"), kAlphaColor);
    const TXReferenceType hidden = addType(QStringLiteral("Hidden"), kAlphaColor);
    // A hidden type still exists in the project but must be absent from each of the lists below.
    fixture.space.quietly([&] { project().referenceTypeManager()->addHiddenReferenceTypeUUID(hidden.uuid()); });
    // Serialized as a binary property list, the form in which a copied item is put on the
    // pasteboard in the cases below.
    const QByteArray target = platform::dataFromPropertyList(
        TXBaseJumpTarget::jumpTargetWithFigure(*figure).propertyList(), platform::PropertyListFormat::Binary);
    const QUrl link(QStringLiteral("https://example.org/paper"));
    const QString copiedItem = QStringLiteral("Add Reference to Copied Item As Type");
    const QString copiedLink = QStringLiteral("Add Link Reference As Type");

    // Each case fills the pasteboard and names the entry expected for it; an empty entry means
    // that none may appear. The fill functions refer to the locals above, which outlive the loop.
    const struct {
        const char* name;
        std::function<void(QMimeData&)> fill;
        QString entry;
    } cases[] = {
        {"a copied item", [&](QMimeData& d) { canvas::setPasteboardDataForType(d, target, kTXBaseJumpTargetPasteboardType); },
         copiedItem},
        {"a copied item that is also a link",
         [&](QMimeData& d) {
             // With both kinds of data present, the copied item takes precedence over the link.
             canvas::setPasteboardDataForType(d, target, kTXBaseJumpTargetPasteboardType);
             d.setUrls({link});
         },
         copiedItem},
        {"a link", [&](QMimeData& d) { d.setUrls({link}); }, copiedLink},
        {"an address as text", [&](QMimeData& d) { d.setText(link.toString()); }, copiedLink},
        {"a damaged item and a link",
         [&](QMimeData& d) {
             // Half a property list cannot be read back as a jump target, so the choice must fall
             // through to the link.
             canvas::setPasteboardDataForType(d, target.left(target.size() / 2), kTXBaseJumpTargetPasteboardType);
             d.setUrls({link});
         },
         copiedLink},
        {"a damaged item", [&](QMimeData& d) {
             // Begins like a binary property list but holds none. With no link beside it, there is
             // nothing left to offer.
             canvas::setPasteboardDataForType(d, QByteArray("bplist00garbage"), kTXBaseJumpTargetPasteboardType);
         }, QString()},
        {"plain words", [&](QMimeData& d) { d.setText(QStringLiteral("not a link")); }, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        putOnPasteboard(c.fill);
        // Two figures: no lists of their own, yet the clipboard entry stays.
        fixture.select({figure, addText(fixture.space.layer, QStringLiteral("other"))});
        QMenu menu;
        const int result = insertSection(menu, 1);
        if (c.entry.isEmpty()) {
            // With nothing to insert, the index comes back unchanged and the placeholder stays the
            // menu's sole item.
            EXPECT_EQ(result, 1);
            EXPECT_EQ(menu.actions().size(), 1);
            continue;
        }
        EXPECT_EQ(result, 2);
        EXPECT_EQ(menuTree(&menu), (QStringList{"Earlier 0", c.entry, "  alpha", "  Zeta"}));
        QMenu* types = itemAt(&menu, 1)->submenu();
        for (const auto& [row, type] : {std::pair{0, alpha}, {1, zeta}}) {
            MenuItem* item = itemAt(types, row);
            EXPECT_EQ(item->action(), QStringLiteral("addReferenceFromClipboard:"));
            EXPECT_EQ(item->target(), fixture.view());
            // The row holds the type's UUID alone, so the menu item carries no copy of what is on
            // the clipboard.
            EXPECT_EQ(item->representedObject().toString(), type.uuid());
            EXPECT_TRUE(near(centreOfIcon(item->icon()), type.color()));
        }
    }
}

TEST_F(BacklinksMenuSectionTest, RemovalsAskFirstAndNameNoUndoStep)
{
    const TXReferenceType source = addType(QStringLiteral("Source"), kAlphaColor);
    const TXReference budget = addReferenceTo(source, QStringLiteral("Budget"));
    const TXReference minutes = addReferenceTo(source, QStringLiteral("minutes"));
    const QList<TXReference> both{budget, minutes};

    // The answer is the button pressed in the confirmation, the first to remove and the second to
    // cancel; left is what the figure must still refer to afterwards.
    const struct {
        const char* name;
        const char* chosen;
        int answer;
        QList<TXReference> left;
        QString message;
    } cases[] = {
        {"one, confirmed", "Budget", platform::AlertFirstButtonReturn, {minutes},
         QStringLiteral("Please confirm you wish to remove the reference link to: Budget")},
        {"one, cancelled", "Budget", platform::AlertSecondButtonReturn, both,
         QStringLiteral("Please confirm you wish to remove the reference link to: Budget")},
        {"all, confirmed", "Remove All References", platform::AlertFirstButtonReturn, {},
         QStringLiteral("Please confirm you wish to remove all references for this figure.")},
        {"all, cancelled", "Remove All References", platform::AlertSecondButtonReturn, both,
         QStringLiteral("Please confirm you wish to remove all references for this figure.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A confirmed case takes references away, so the same two are put back, in the same order,
        // before each case.
        fixture.space.quietly([&] {
            figure->removeAllReferences();
            for (const TXReference& reference : both)
                figure->addReference(reference);
        });
        // Emptied after the references are restored, so that the undo name checked at the end can
        // come only from the removal.
        fixture.space.undo()->removeAllActions();
        fixture.select({figure});
        QMenu menu;
        insertSection(menu, 1);
        QMenu* removal = itemTitled(&menu, QStringLiteral("Remove Reference"))->submenu();
        // Searched for in the removal submenu, not in the whole menu, because a Budget row also
        // stands under Reference To, where choosing it would open the target.
        MenuItem* chosen = itemTitled(removal, QString::fromLatin1(c.chosen));
        ASSERT_TRUE(chosen);
        AlertResponder::shared().reset();
        AlertResponder::shared().queueAlertAnswer(c.answer);

        fixture.space.step([&] { chosen->trigger(); });

        ASSERT_EQ(AlertResponder::shared().alerts().size(), 1);
        const platform::AlertRequest& alert = AlertResponder::shared().alerts().front().request;
        // The alert's title and its first button share one text, which depends only on whether one
        // reference or all of them were chosen.
        const bool all = QString::fromLatin1(c.chosen).startsWith(QLatin1String("Remove All"));
        const QString title = all ? QStringLiteral("Remove All References") : QStringLiteral("Remove Reference");
        EXPECT_EQ(alert.style, platform::AlertStyle::Warning);
        EXPECT_EQ(alert.messageText, title);
        EXPECT_EQ(alert.informativeText, c.message);
        EXPECT_EQ(alert.buttonTitles(), (QStringList{title, QStringLiteral("Cancel")}));
        EXPECT_EQ(figure->references(), c.left);
        // Holds for confirmed removals as well: the reference is gone, yet the undo command shows
        // no name for it.
        EXPECT_TRUE(fixture.space.undo()->undoActionName().isEmpty());
    }

    // Only the one selected figure's references are ever removed.
    fixture.select({figure, addText(fixture.space.layer, QStringLiteral("other"))});
    // Made by hand, because the menu offers no removal row while two figures are selected.
    MenuItem removeAll(QString(), QStringLiteral("removeAllReferences:"), QString());
    AlertResponder::shared().reset();
    // No answer is queued: with two figures selected the method must return before it asks.
    fixture.view()->removeAllReferences(&removeAll);
    EXPECT_TRUE(AlertResponder::shared().alerts().isEmpty());
    // The last case above was cancelled, so both references were still there to be lost.
    EXPECT_EQ(figure->references(), both);
}

// The rim has four fifths of the disc's value in each channel: 200 becomes 160 and 40 becomes 32.
TEST(ReferenceTypeDot, ADiscInTheTypesColourWithADarkerRim)
{
    for (const qreal ratio : {1.0, 2.0, 4.0}) {
        SCOPED_TRACE(ratio);
        const QImage dot = canvas::referenceTypeDotImage(kZetaColor, ratio);
        // The pixel size grows with the ratio while the size in points stays at 10: a ratio of 2
        // gives 20 by 20 pixels.
        EXPECT_EQ(dot.size(), QSize(int(10 * ratio), int(10 * ratio)));
        EXPECT_EQ(dot.deviceIndependentSize(), QSizeF(10, 10));
        // Takes a position in points and reads the matching pixel. At a ratio of 4, the point (5,
        // 0.5) is pixel (20, 2).
        const auto at = [&](double x, double y) { return dot.pixelColor(int(x * ratio), int(y * ratio)); };
        EXPECT_TRUE(near(at(5, 5), kZetaColor));
        EXPECT_EQ(at(0, 0).alpha(), 0) << "outside the disc";
        // The rim is one point wide: whole pixels of it only at a fine ratio.
        if (ratio >= 4.0)
            EXPECT_TRUE(near(at(5, 0.5), QColor(160, 32, 32))) << "a fifth darker at the rim";
    }
}

// The references flag opens the section as a pop-up of its own.
class ReferencesFlagTest : public FlagCanvasTest {};

TEST_F(ReferencesFlagTest, TheFlagPopsUpTheSectionInTheFlagFontWhileContinuityRestsAndNothingWhenEmpty)
{
    const auto figure = addTextFigure(QRectF(200, 200, 120, 60), QStringLiteral("Paper"));
    const auto other = addTextFigure(QRectF(500, 200, 120, 60), QStringLiteral("Source text"));
    TXReferenceType type;
    quietly([&] {
        type = space->project->referenceTypeManager()->addReferenceType(
            TXReferenceType::referenceTypeWithNameColor(QStringLiteral("Source"), kAlphaColor));
        figure->addReference(TXReference{
            type.uuid(), space->project->jumpUUIDForJumpTarget(TXBaseJumpTarget::jumpTargetWithFigure(*other))});
    });
    // Another figure is selected first, so the click on the flag has a selection to replace.
    view->addFigureAsOnlySelection(other);

    click(centreOf(flagOf(figure, kTXFlagUUIDReferences)));
    QMenu* menu = shownMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(view->selectedFigures(), TXFigureList{figure}) << "the flag's figure is the selection";
    EXPECT_TRUE(menu->title().isEmpty());
    EXPECT_EQ(menu->font().pointSize(), canvas::kFlagMenuFontPointSize);
    // The figure has no backlinks, so the pop-up begins with Reference To at its top level.
    EXPECT_EQ(menuTree(menu), (QStringList{"Reference To", "  Source", "  Source text", "---", "Remove Reference",
                                           "  Source", "  Source text", "  ---", "  Remove All References"}));
    EXPECT_TRUE(view->temporarilyDisallowContinuitySupport());
    closeMenus();
    // The suspension must end with the menu; otherwise continuity support would stay off after the
    // pop-up has closed.
    EXPECT_FALSE(view->temporarilyDisallowContinuitySupport());

    const auto bare = addTextFigure(QRectF(200, 400, 120, 60), QStringLiteral("Bare"));
    view->addFigureAsOnlySelection(bare);
    // Called directly with an event, since the case of interest is a selected figure for which the
    // section comes out empty.
    view->showReferencesPopUpForSelectedFigureWithEvent(event(TXEventType::LeftMouseDown, bare->bounds().center()));
    EXPECT_FALSE(shownMenu()) << "nothing to show";
    // Leaving early must not keep the suspension in force, as no menu is there whose closing could
    // lift it.
    EXPECT_FALSE(view->temporarilyDisallowContinuitySupport());
}

} // namespace
