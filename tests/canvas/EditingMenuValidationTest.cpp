/*
 * Checks what the idea space view answers when an editing menu item asks whether it is enabled,
 * how it is titled and which check state it shows. Nearly all tests follow one path: they put
 * figures, a selection, an open edit or pasteboard contents into the shared canvas fixture, then
 * hand a table of expected rows to a helper that builds throwaway items and asks the view about
 * them. Each question takes a new snapshot of the view, so the situation has to be complete before
 * the rows are checked. Situations build up within a test, and later rows often rest on figures
 * and settings left by earlier ones. The last test goes through the general validation entry
 * instead, because the read-only gate is met there.
 */
#include "transfer/CopyCommandsTestFixture.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/menus/MenuValidationSnapshot.h"
#include "canvas/tools/BrushTool.h"
#include "canvas/transfer/FigureArchiveTypes.h"
#include "canvas/transfer/PasteboardUUIDList.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCompositionLayout.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/figures/TXGroupFigure.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/view/TXEvent.h"

#include "platform/MenuItem.h"
#include "platform/PropertyList.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QImage>
#include <QMimeData>
#include <QUuid>

#include <optional>

using namespace tavlocore;
using platform::MenuItem;

namespace {

// The three check states as plain ints, so that rows and answers can hold them in the same field
// as kUntouched. That value has to differ from all three, or a state left alone could not be told
// from one that was set.
constexpr int kOn = platform::ControlStateValueOn;
constexpr int kOff = platform::ControlStateValueOff;
constexpr int kMixed = platform::ControlStateValueMixed;
// A state no row sets: the item's own until validation changes it.
constexpr int kUntouched = 7;
// Items are built with this title, so getting it back means validation wrote none. An expected
// title in a row must therefore not be this text.
const QString kUntouchedTitle = QStringLiteral("As Built");

// What validation did to one item. An `enabled` without a value means that the view did not answer
// for this action at all, which is different from answering false.
struct Answer {
    std::optional<bool> enabled;
    QString title;
    int state = kUntouched;
};

// Expected answers; an empty title or the untouched state means "as built".
struct Row {
    // The row only borrows its strings. Literals are fine, but a composed title must stay in a
    // named std::string until expectRows returns.
    const char* action;
    // Compared as an optional, so a row that expects false also fails when the view gives no
    // answer.
    std::optional<bool> enabled;
    const char* title = nullptr;
    int state = kUntouched;
    // Set on the item before validation, for actions where one command serves several choices.
    // takeMindmapLineStyleFrom: with tag 0 and with tag 2 are two different menu items.
    int tag = 0;
};

// GoogleTest builds a new object of this class for each test, so figures, selection and pasteboard
// do not carry over between tests. The standard user defaults are shared by the process and do
// carry over, which is why SetUp clears a key there.
class EditingMenuValidationTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The view gets a plain pointer while the fixture keeps the commands, so they have to stay
        // in the fixture for as long as the view may use them.
        view()->setTransferCommands(fixture.commands.get());
        // The tabloid test sets this key to true and leaves it set. Without the removal, its first
        // titles would depend on what ran earlier, since the key adds the Return hint to "Text
        // After Selected".
        defaults().removeObjectForKey(QStringLiteral("Composition Return Creates New Figure"));
    }

    canvas::IdeaSpaceView* view() const { return fixture.view(); }
    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    // Validates a fresh item of the action standing in `menu` (none: in no
    // menu), once starting on and once off, so that a state the rows leave
    // alone shows as untouched.
    Answer validate(const char* action, int tag = 0, QMenu* menu = nullptr) const
    {
        Answer answer;
        // Index 0 holds the result of the pass that started on, index 1 that of the pass that
        // started off.
        int states[2] = {kOff, kOff};
        for (int start : {kOn, kOff}) {
            auto* item = new MenuItem(kUntouchedTitle, QString::fromLatin1(action), QString(), menu);
            if (menu)
                menu->addAction(item);
            item->setTag(tag);
            item->setState(start);
            // The snapshot is taken anew for each item, so a change of selection, pasteboard or
            // edit made just before the call is seen.
            answer.enabled = view()->validateEditingMenuItem(item, canvas::MenuValidationSnapshot::take(*view()));
            answer.title = item->title();
            states[start == kOn ? 0 : 1] = item->state();
            // Deleting the action also takes it out of its menu, so the same menu can serve many
            // rows without filling up.
            delete item;
        }
        // Only a state that survives both passes counts as untouched. Validation that sets on
        // gives {on, on} and reports on; one that sets off gives {off, off} and reports off; one
        // that leaves the item alone gives {on, off} and reports 7. With a single pass starting
        // off, "set to off" and "left alone" would look the same.
        answer.state = states[0] == kOn && states[1] == kOff ? kUntouched : states[1];
        return answer;
    }

    // Checks the rows one after another with expectations that do not stop the test, so one run
    // reports every row that differs. `situation` goes into the failure message, because the same
    // action often appears in several tables of one test.
    void expectRows(std::initializer_list<Row> rows, QMenu* menu = nullptr, const char* situation = "") const
    {
        for (const Row& row : rows) {
            const Answer answer = validate(row.action, row.tag, menu);
            // Read as UTF-8 because some expected titles contain key symbols such as the Return
            // arrow, which Latin-1 lacks. Action names are plain ASCII, so validate can read them
            // as Latin-1.
            const QString expectedTitle = row.title ? QString::fromUtf8(row.title) : kUntouchedTitle;
            EXPECT_EQ(answer.enabled, row.enabled) << situation << ": " << row.action;
            EXPECT_EQ(answer.title, expectedTitle) << situation << ": " << row.action;
            EXPECT_EQ(answer.state, row.state) << situation << ": " << row.action;
        }
    }

    // Shapes are 40 wide, so x values of 10 and 80 give two that do not overlap, at 10 to 50 and
    // 80 to 120. Each call adds another figure, and a later one lies in front of an earlier one.
    std::shared_ptr<TXBaseShape> shape(double x = 10) const { return fixture.addShape(QRectF(x, 10, 40, 30)); }

    // Builds a collection on the fixture's layer with one text item per name, in the order given.
    // Tests rely on that order when they take front() or back() of childrenOfFigure(nullptr). An
    // empty name list gives a collection without items.
    std::shared_ptr<TXCollectionFigure> collection(std::shared_ptr<TXCollectionLayout> layout,
                                                   std::initializer_list<const char*> names) const
    {
        auto figure = TXCollectionFigure::create(QString(), std::move(layout));
        fixture.space.quietly([&] {
            fixture.space.layer->addFigure(figure);
            figure->moveToPoint(QPointF(100, 100));
            for (const char* name : names) {
                auto item = TXTextFigure::create();
                item->setFreeFormSizing(true);
                item->setBounds(QRectF(0, 0, 90, 24));
                item->setActiveText(TXAttributedString(QString::fromLatin1(name)));
                // A null parent puts the item at the top level of the collection, not below
                // another item. These are the items that childrenOfFigure(nullptr) returns later;
                // the title is a separate figure, reached through rootFigure().
                figure->addChildFigure(item, nullptr);
            }
        });
        return figure;
    }

    // Takes over the data and replaces what the pasteboard held, so each call describes the whole
    // offer and nothing of an earlier one remains.
    void setPasteboard(std::unique_ptr<QMimeData> data) { fixture.pasteboard.setContents(std::move(data)); }

    static QByteArray uuidList(const QVariantList& uuids)
    {
        return platform::dataFromPropertyList(uuids, platform::PropertyListFormat::XML);
    }

    transfertest::CanvasFixture fixture;
};

// A menu of the main menu's bar, and a menu popped up on its own.
struct MenuPlaces {
    MenuPlaces() { barMenu = bar.addMenu(QStringLiteral("Insert")); }
    QMenuBar bar;
    QMenu* barMenu = nullptr;
    QMenu context;
};

TEST_F(EditingMenuValidationTest, WithNothingSelectedOnlyTheSelectionFreeCommandsAreOffered)
{
    // Several disabled rows still expect kOff. The lock commands and underline: must clear their
    // check mark even when they are not offered, otherwise an item could keep the mark of an
    // earlier selection.
    expectRows({
        {"indent:", true},
        {"outdent:", true},
        {"group:", false},
        {"alignLeftEdges:", false},
        {"distributeHorizontally:", false},
        {"resizeToSmallestWidth:", false},
        {"cut:", false},
        {"delete:", false},
        {"duplicate:", false},
        {"clearAllMeta:", false},
        {"lock:", false, nullptr, kOff},
        {"lockEditing:", false, nullptr, kOff},
        {"lockPosition:", false, nullptr, kOff},
        {"unlock:", false},
        {"createTextFigure:", true, "Text"},
        {"insertSpaceAbove:", true, "Space at Top of Idea Space"},
        {"insertSpaceDirectlyRight:", true, "Space to Right of Idea Space"},
        {"createMindmap:", true},
        {"collectIntoList:", false},
        {"expandCollection:", false},
        {"addReferenceFromClipboard:", false},
        {"editJump:", false},
        {"paste:", false},
        {"pasteAsPlainText:", false},
        {"follow:", false, "Follow First Selected"},
        {"showStyleGalleryForSelection:", true, "Apply Idea Space Style..."},
        {"underline:", false, nullptr, kOff},
        {"toggleMarkdownDashedListSupport:", true, nullptr, kOff},
        {"insertDateTime:", true},
        {"grabWebArchive:", false},
    });
    // No value here, not false: the view leaves these actions unanswered, so a caller can tell
    // "not mine" from "not now".
    EXPECT_EQ(validate("exportAsPDF:").enabled, std::nullopt) << "families before the read-only gate are not these";
    EXPECT_EQ(validate("noSuchCommand:").enabled, std::nullopt);
}

TEST_F(EditingMenuValidationTest, GroupingAlignmentAndSpaceFollowTheSelection)
{
    // One shape is enough to align but not to distribute, resize or group. indent: is offered with
    // an empty selection and withdrawn as soon as a loose shape is selected.
    const auto first = shape(10);
    fixture.select({first});
    expectRows({
                   {"group:", false},
                   {"alignLeftEdges:", true},
                   {"distributeVertically:", false},
                   {"resizeToLargestWidth:", false},
                   {"createTextFigure:", true, "Text Under Selected"},
                   {"insertSpaceBelow:", true, "Space Below Selected Figures"},
                   {"insertSpaceDirectlyLeft:", true, "Space Directly Left of Selected Figures"},
                   {"indent:", false},
                   {"collectIntoStack:", true},
                   {"convertIntoIndexCard:", true},
                   {"showStyleGalleryForSelection:", true, "Apply Figure Style..."},
               },
               nullptr, "one shape");

    const auto second = shape(80);
    fixture.select({first, second});
    // With both shapes selected there is nothing left to move in front of or behind, so the
    // ordering commands are off although the selection is not empty.
    expectRows({
                   {"group:", true},
                   {"distributeVertically:", true},
                   {"resizeToLargestWidth:", true},
                   {"bringToFront:", false},
                   {"sendToBack:", false},
                   {"ungroup:", false},
               },
               nullptr, "two shapes");

    // The second shape was added last and is already in front, so only the two backward moves
    // remain.
    fixture.select({second});
    expectRows({{"bringToFront:", false}, {"bringForward:", false}, {"sendBackward:", true}, {"sendToBack:", true}},
               nullptr, "the front one");
}

TEST_F(EditingMenuValidationTest, AScribbleSelectionAloneCutsDeletesDuplicatesAndConverts)
{
    // No figure is selected here; the rectangle alone enables these commands. clearAllMeta: stays
    // off, since it has no figure to work on.
    view()->setSelectedScribbleRect(QRectF(5, 5, 30, 20));
    expectRows({
        {"cut:", true},
        {"delete:", true},
        {"duplicate:", true},
        {"clearAllMeta:", false},
        {"convertBetweenScribbleAndFigure:", true, "Convert Selection To Image Figure"},
    });

    // An empty rectangle ends the scribble selection. It has to go before the shape is selected,
    // so that the next title can only come from the figure.
    view()->setSelectedScribbleRect(QRectF());
    fixture.select({shape()});
    expectRows({{"convertBetweenScribbleAndFigure:", true, "Convert Selection To Scribble"}}, nullptr, "a shape");

    // With the brush active and no scribble rectangle the item is off, and its title names the
    // direction from scribble to figure again.
    view()->setActiveTool(std::make_shared<canvas::BrushTool>());
    expectRows({{"convertBetweenScribbleAndFigure:", false, "Convert Selection To Image Figure"}}, nullptr,
               "the brush without a scribble selection");
}

TEST_F(EditingMenuValidationTest, PasteItemsReadWhatThePasteboardOffers)
{
    auto text = std::make_unique<QMimeData>();
    // A web address offered only as plain text, without a URL entry. The URL commands must
    // recognise it from the text itself.
    text->setText(QStringLiteral("https://example.org/page"));
    setPasteboard(std::move(text));
    expectRows({
                   {"paste:", true},
                   {"pasteMarkdownAsList:", true},
                   {"pasteAsRichText:", true},
                   {"pasteURLAsMarkdownText:", true},
                   {"pasteAsURLActionForSelectedFigure:", false},
                   {"pasteJumpTarget:", false},
               },
               nullptr, "a web address as text");

    fixture.select({shape()});
    // The address on the pasteboard has not changed; selecting a figure is what enables the URL
    // action. The jump action stays off because the pasteboard holds no jump target.
    expectRows({{"pasteAsURLActionForSelectedFigure:", true}, {"pasteAsJumpActionForSelectedFigure:", false}},
               nullptr, "with a figure selected");

    auto files = std::make_unique<QMimeData>();
    files->setUrls({QUrl::fromLocalFile(transfertest::writeFile(QStringLiteral("notes.txt"), "notes"))});
    setPasteboard(std::move(files));
    expectRows({{"paste:", true}, {"pasteAttachment:", false}}, nullptr, "a file");

    // The same file is still on the pasteboard. pasteAttachment: turns from false to true only
    // because the selection is now one text figure.
    fixture.select({fixture.addText(QStringLiteral("Caption"), QRectF(200, 200, 80, 30))});
    expectRows({{"pasteAttachment:", true}}, nullptr, "a file over one text figure");

    auto picture = std::make_unique<QMimeData>();
    QImage image(4, 4, QImage::Format_ARGB32);
    // QImage leaves the pixels of a new image uninitialised, so they are filled before the image
    // is handed on.
    image.fill(Qt::red);
    picture->setImageData(image);
    setPasteboard(std::move(picture));
    expectRows({{"paste:", true}, {"pasteAsPlainText:", false}, {"pasteAsRichText:", false}}, nullptr,
               "a picture without a file");
}

TEST_F(EditingMenuValidationTest, TheSyncedInstanceItemCountsThePrincipalsAndNeedsThisProject)
{
    const QString here = fixture.space.project->location();
    const QString one = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const QString two = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // Each case pairs a project path with a list of principals. The title follows the number of
    // readable principals, plural for two and singular for one or none, while enabling also needs
    // the path of this project. The foreign list is therefore off but still titled in the plural.
    const struct {
        const char* situation;
        QString projectPath;
        QByteArray principals;
        bool enabled;
        const char* title;
    } cases[] = {
        {"two from another project", QStringLiteral("/elsewhere/Other.tavlo"), uuidList({one, two}), false,
         "Synced Figure Instances"},
        {"two from this project", here, uuidList({one, two}), true, "Synced Figure Instances"},
        {"one from this project", here, uuidList({one}), true, "Synced Figure Instance"},
        {"damaged bytes", here, QByteArray("<plist><array><string>"), false, "Synced Figure Instance"},
        {"not a UUID", here, uuidList({one, QStringLiteral("rm -rf /")}), false, "Synced Figure Instance"},
        {"not a list", here, platform::dataFromPropertyList(QVariantMap{{QStringLiteral("a"), one}}), false,
         "Synced Figure Instance"},
        {"oversized", here, QByteArray(canvas::kMaxPasteboardUUIDListBytes + 1, ' ') + uuidList({one, two}), false,
         "Synced Figure Instance"},
        {"no list at all", here, QByteArray(), false, "Synced Figure Instance"},
    };
    for (const auto& c : cases) {
        auto data = std::make_unique<QMimeData>();
        canvas::setPasteboardStringForType(*data, c.projectPath, canvas::kProjectPathPasteboardType);
        // For the last case the type is left out altogether, which tests a missing list and not an
        // empty one.
        if (!c.principals.isEmpty())
            canvas::setPasteboardDataForType(*data, c.principals, canvas::kPrincipalFigureUUIDsPasteboardType);
        setPasteboard(std::move(data));
        const Answer answer = validate("pasteAsFigureInstance:");
        EXPECT_EQ(answer.enabled, c.enabled) << c.situation;
        EXPECT_EQ(answer.title, QString::fromLatin1(c.title)) << c.situation;
    }
}

TEST_F(EditingMenuValidationTest, ASyncedCollectionPastesOnlyFromOneHierarchicalSourceOfThisProject)
{
    const auto map = collection(TXMindmapLayout::collectionLayout(), {"One", "Two"});
    // Replaces the pasteboard with a project path and a list of source UUIDs, the two values that
    // the synced paste commands are judged by here.
    const auto paste = [&](const QString& path, const QVariantList& uuids) {
        auto data = std::make_unique<QMimeData>();
        canvas::setPasteboardStringForType(*data, path, canvas::kProjectPathPasteboardType);
        canvas::setPasteboardDataForType(*data, uuidList(uuids), canvas::kSyncedCollectionSourceUUIDsPasteboardType);
        setPasteboard(std::move(data));
    };
    const QString here = fixture.space.project->location();
    paste(here, {map->uuid()});
    expectRows({{"pasteAsSyncedList:", true}, {"pasteAsSyncedMindmap:", true}, {"pasteAsSyncedStack:", true}},
               nullptr, "the map of this project");
    paste(QStringLiteral("/elsewhere/Other.tavlo"), {map->uuid()});
    expectRows({{"pasteAsSyncedList:", false}}, nullptr, "another project");
    // The same UUID twice counts as two sources; duplicates are not folded into one.
    paste(here, {map->uuid(), map->uuid()});
    expectRows({{"pasteAsSyncedList:", false}}, nullptr, "two sources");
    // Project and number of sources are right this time, so the layout of the source alone turns
    // the item off.
    const auto table = collection(TXCompositionLayout::collectionLayout(), {});
    paste(here, {table->uuid()});
    expectRows({{"pasteAsSyncedMindmap:", false}}, nullptr, "a tabloid cannot be a source");
}

TEST_F(EditingMenuValidationTest, LinkPastesNeedATargetTheyCanReadAndReferencesAType)
{
    const QString typeUUID = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    // Does not go through validate because the reference type travels in the represented object,
    // which the rows cannot carry. It reads the view when called, so pasteboard and selection must
    // be set first.
    const auto validateReference = [&](const QString& type) {
        MenuItem item(kUntouchedTitle, QStringLiteral("addReferenceFromClipboard:"), QString());
        item.setRepresentedObject(type);
        return view()->validateEditingMenuItem(&item, canvas::MenuValidationSnapshot::take(*view()));
    };
    const auto figure = shape();
    TXBaseJumpTarget target = TXBaseJumpTarget::jumpTargetWithFigure(*figure);
    const QByteArray good = platform::dataFromPropertyList(target.propertyList(), platform::PropertyListFormat::Binary);
    const struct {
        const char* situation;
        QByteArray data;
        bool selected;
        bool readable;
    } cases[] = {
        {"a readable target", good, true, true},
        {"a damaged target", good.left(good.size() / 2), true, false},
        {"a readable target, nothing selected", good, false, true},
    };
    for (const auto& c : cases) {
        auto data = std::make_unique<QMimeData>();
        canvas::setPasteboardDataForType(*data, c.data, kTXBaseJumpTargetPasteboardType);
        setPasteboard(std::move(data));
        fixture.select(c.selected ? TXFigureList{figure} : TXFigureList{});
        // Reading the target is enough for the first two commands. The jump action and the
        // reference also need a selected figure, so in the third case the first two are on and the
        // others off.
        expectRows({{"pasteJumpTarget:", c.readable},
                    {"pasteAsIdeaSpaceLink:", c.readable},
                    {"pasteAsJumpActionForSelectedFigure:", c.readable && c.selected}},
                   nullptr, c.situation);
        EXPECT_EQ(validateReference(typeUUID), c.readable && c.selected) << c.situation;
        EXPECT_EQ(validateReference(QString()), false) << c.situation << ": no reference type";
    }

    const QString path = transfertest::writeFile(QStringLiteral("sheet.txt"), "rows");
    const auto embedded = fixture.space.addFileAsset(path);
    TXAssetPointer alias;
    // Both assets come from the same file on disk, so the rows below differ only in how the file
    // was added to the library.
    fixture.space.quietly([&] { alias = fixture.space.library()->addAssetFromPathFileTransferOperation(path, 1); });
    for (const auto& [asset, enabled] : {std::pair{embedded, true}, {alias, false}}) {
        auto file = TXAssetFigure::create();
        file->setAssetUUID(asset->uuid());
        file->setBounds(QRectF(300, 300, 64, 64));
        fixture.space.add(file);
        fixture.select({file});
        expectRows({{"duplicateUnderlyingAsset:", enabled}}, nullptr, enabled ? "an embedded file" : "an alias");
    }
}

TEST_F(EditingMenuValidationTest, PositionLocksCountOnlyTheFigureItselfWhileEditingLocksAreInherited)
{
    const auto member = fixture.addShape(QRectF(10, 10, 40, 30));
    auto group = TXGroupFigure::create();
    // The member leaves the layer before it enters the group, so it is not held by both. Both
    // restrictions are set on the group and none on the member, which lets the rows tell inherited
    // locks from own ones.
    fixture.space.quietly([&] {
        fixture.space.layer->removeFigure(member);
        group->insertMemberAtIndex(member, 0);
        fixture.space.layer->addFigure(group);
        group->setRestrictions(kTXRestrictionPositionLocked | kTXRestrictionEditingLocked);
    });
    fixture.select({member});
    // The group's editing lock counts for the member: lockEditing: is checked and off. Its
    // position lock does not: lockPosition: is unchecked and on. lock: stays unchecked because the
    // member is not locked in both ways, and unlock: is on because of the lock it inherits.
    expectRows({
        {"lockPosition:", true, nullptr, kOff},
        {"lockEditing:", false, nullptr, kOn},
        {"lock:", true, nullptr, kOff},
        {"unlock:", true},
    });

    const auto free = shape(200);
    fixture.space.quietly([&] { free->setRestrictions(kTXRestrictionEditingLocked); });
    const auto plain = shape(300);
    // One figure has the editing lock and the other has not, which gives the mixed state. Neither
    // has a position lock, so that item is plainly off.
    fixture.select({free, plain});
    expectRows({{"lockEditing:", true, nullptr, kMixed}, {"lockPosition:", true, nullptr, kOff}}, nullptr,
               "an editing-locked figure beside a plain one");
}

TEST_F(EditingMenuValidationTest, TextCreationInABarMenuIsTitledByTheCollectionAndTheEditKeys)
{
    MenuPlaces places;
    const auto map = collection(TXMindmapLayout::collectionLayout(), {"One", "Two"});
    const auto second = map->childrenOfFigure(nullptr).back();
    fixture.select({second});
    // Key hints such as the Return arrow appear in a title only while an item is being edited. The
    // assertion ends the test here if editing does not start, since the rows below would then fail
    // for the wrong reason.
    ASSERT_TRUE(view()->startEditingFigureWithEvent(second, TXEvent()));
    expectRows({
                   {"createTextFigure:", true, "Text Next Sibling ( \u21A9 )"},
                   {"createPreviousTextFigure:", true, "Text Previous Sibling ( \u21E7\u21A9 )"},
                   {"createChildTextFigure:", true, "Text Child ( \u21E5 )"},
                   {"createParentTextFigure:", true, "Text Parent ( \u21E7\u21E5 )"},
               },
               places.barMenu, "a mind map item being edited, main menu");
    // In the context menu the same commands are enabled but keep the titles they were built with;
    // only the bar menu gets the titles that follow the collection.
    expectRows({
                   {"createPreviousTextFigure:", true},
                   {"createChildTextFigure:", true},
                   {"createParentTextFigure:", true},
               },
               &places.context, "the same in the context menu");
    view()->stopEditingFigure();

    // Selecting again keeps the next rows independent of whatever selection the end of the edit
    // leaves behind. The titles stay the same as before, without the key hints.
    fixture.select({second});
    expectRows({{"createTextFigure:", true, "Text Next Sibling"}, {"createParentTextFigure:", true, "Text Parent"}},
               places.barMenu, "a mind map item, not edited");

    const auto tabloid = collection(TXCompositionLayout::collectionLayout(), {"Story"});
    const auto story = tabloid->childrenOfFigure(nullptr).front();
    ASSERT_TRUE(view()->startEditingFigureWithEvent(story, TXEvent()));
    // A tabloid has rows and columns instead of siblings and parents, and its titles carry no key
    // hints although an item is being edited.
    expectRows({
                   {"createTextFigure:", true, "Text After Selected"},
                   {"createPreviousTextFigure:", true, "Text Before Selected"},
                   {"createChildTextFigure:", true, "Text In New Row"},
                   {"createParentTextFigure:", true, "Text In New Column"},
               },
               places.barMenu, "a tabloid story being edited");
    // Return creates a figure in a tabloid only when this default is set, so the hint appears with
    // it. SetUp removes the key again before the next test.
    defaults().setBoolForKey(true, QStringLiteral("Composition Return Creates New Figure"));
    expectRows({{"createTextFigure:", true, "Text After Selected ( \u21A9 )"}}, places.barMenu,
               "a tabloid whose Return makes a new figure");
    view()->stopEditingFigure();

    fixture.select({});
    expectRows({{"createPreviousTextFigure:", false, "Text Over Selected"},
                {"createChildTextFigure:", false, "Text Child"},
                {"createParentTextFigure:", false}},
               places.barMenu, "nothing selected");
}

TEST_F(EditingMenuValidationTest, TheFirstItemHasNoPreviousSiblingAndTheTitleNoParent)
{
    MenuPlaces places;
    const auto list = collection(TXMindmapLayout::collectionLayout(), {"First", "Second"});
    // The title of the collection is selected, not one of its items. It has no sibling and no
    // parent, so new text can only become its child, and createTextFigure: says so.
    fixture.select({list->rootFigure()});
    expectRows({{"createTextFigure:", true, "Text Child"},
                {"createPreviousTextFigure:", false, "Text Previous Sibling"},
                {"createParentTextFigure:", false, "Text Parent"}},
               places.barMenu, "the title");
    fixture.select({list->childrenOfFigure(nullptr).front()});
    // Text can be created before the first item, so that command is on. Indenting is off, as no
    // item stands above it to become its parent; outdenting is off because it is already at the
    // top level.
    expectRows({{"createPreviousTextFigure:", true, "Text Previous Sibling"},
                {"indent:", false},
                {"outdent:", false},
                {"moveSelectedFiguresBelowSiblings:", true},
                {"group:", false},
                {"alignTopEdges:", false}},
               places.barMenu, "the first item");
    // The second item has "First" above it and can move below that one, so indent: is on. It is at
    // the top level too, so outdent: stays off.
    fixture.select({list->childrenOfFigure(nullptr).back()});
    expectRows({{"indent:", true}, {"outdent:", false}}, nullptr, "the second item");
}

TEST_F(EditingMenuValidationTest, CollectionCommandsReadTheSelectedCollections)
{
    const auto map = collection(TXMindmapLayout::collectionLayout(), {"One"});
    fixture.select({map});
    // Converting to the kind the collection already has is off. For the style commands the tag
    // names the choice and the check mark shows the current one, so all of them are enabled and
    // just the one in use is on.
    expectRows({
        {"convertIntoList:", true},
        {"convertIntoMindmap:", false},
        {"convertIntoStack:", true},
        {"convertIntoIndexCard:", false},
        {"takeMindmapLineStyleFrom:", true, nullptr, kOn, 0},
        {"takeMindmapLineStyleFrom:", true, nullptr, kOff, 2},
        {"takeMindmapArrangementStyleFrom:", true, nullptr, kOn, kTXMindmapArrangementRight},
        {"resetLayout:", true},
        {"collectIntoList:", false},
        {"uncollect:", true},
        {"expandCollection:", true},
        {"collapseCollection:", true},
    });
    fixture.space.quietly([&] { map->setRestrictions(kTXRestrictionPositionLocked); });
    expectRows({{"uncollect:", false}}, nullptr, "a position-locked collection");
}

TEST_F(EditingMenuValidationTest, TheStyleGalleryNeedsUnlockedFiguresOfOneGroup)
{
    const auto first = shape(10);
    const auto second = shape(80);
    fixture.select({first, second});
    expectRows({{"showStyleGalleryForSelection:", true, "Apply Figure Style..."}}, nullptr, "two shapes");

    fixture.space.quietly([&] {
        first->setRestrictions(kTXRestrictionLocked);
        second->setRestrictions(kTXRestrictionLocked);
    });
    fixture.select({first, second});
    // Disabled, but the title still names the kind of the selected figures.
    expectRows({{"showStyleGalleryForSelection:", false, "Apply Figure Style..."}}, nullptr, "all locked");

    const auto text = fixture.addText(QStringLiteral("Words"), QRectF(200, 200, 80, 30));
    fixture.select({text});
    // The expected name comes from the figure itself, so the test checks that the title follows
    // the figure's style group without fixing the wording of that group.
    const QString expected = QStringLiteral("Apply %1 Style...").arg(text->displayableKeyForStyleGroup());
    EXPECT_EQ(validate("showStyleGalleryForSelection:").title, expected);
}

TEST_F(EditingMenuValidationTest, DefaultStyleItemsNameTheFigureKindTheyKeep)
{
    expectRows({
                   {"setDefaultStyle:", false, "Set Default Figure Style"},
                   {"resetDefaultStyle:", false, "Reset Default Figure Style"},
                   {"applyDefaultStyle:", false, "Apply Default Style for Figure"},
               },
               nullptr, "nothing selected");

    const auto text = fixture.addText(QStringLiteral("Words"), QRectF(200, 200, 80, 30));
    // A figure without a specific style key could not give the titles expected below, so the test
    // ends here instead of failing on each of them.
    ASSERT_FALSE(text->keyForSpecificStyle().isEmpty());
    const std::string key = text->displayableKeyForSpecificStyle().toStdString();
    fixture.select({text});
    // Kept in named strings because the rows hold only pointers into them.
    const std::string set = "Set Default Style for " + key + " Figure";
    const std::string reset = "Reset Default Style for " + key + " Figure";
    const std::string apply = "Apply Default Style for " + key + " Figure";
    // Resetting is off until a default has been saved for this kind, as there is nothing to take
    // back yet. The row after saveStyleAsDefault shows it turning on.
    expectRows({
                   {"setDefaultStyle:", true, set.c_str()},
                   {"resetDefaultStyle:", false, reset.c_str()},
                   {"applyDefaultStyle:", true, apply.c_str()},
               },
               nullptr, "one text figure");
    text->saveStyleAsDefault();
    expectRows({{"resetDefaultStyle:", true, reset.c_str()}}, nullptr, "after saving its look as the default");
    // Takes the saved default back, so the figures made from here on do not start from it.
    text->resetDefaultStyle();

    const auto map = collection(TXMindmapLayout::collectionLayout(), {"One"});
    fixture.select({map->childrenOfFigure(nullptr).front()});
    // For an item of a collection the set command falls back to the general title, while the apply
    // command still names the kind of the item. Both are off.
    expectRows({{"setDefaultStyle:", false, "Set Default Figure Style"}, {"applyDefaultStyle:", false, apply.c_str()}},
               nullptr, "an item of a collection");
}

TEST_F(EditingMenuValidationTest, DisplayDefaultsReadTheStoredChoiceOfTheFigureKind)
{
    // Tag 0 is the icon and tag 1 the preview; for tag 5 the title is left as built. With nothing
    // selected no kind is known, so the titles name none and the check state is not touched.
    expectRows({{"takeDefaultDisplayingAs:", false, "By Default Show As Icon", kUntouched, 0},
                {"takeDefaultDisplayingAs:", false, "By Default Show As Preview", kUntouched, 1},
                {"takeDefaultDisplayingAs:", false, nullptr, kUntouched, 5}},
               nullptr, "nothing selected");

    auto image = TXImageFigure::create();
    image->setBounds(QRectF(10, 10, 60, 40));
    fixture.space.add(image);
    fixture.select({image});
    const QString key = image->displayableKeyForSpecificStyleUsingDisplayingAs(false);
    const std::string icon = "By Default Show " + key.toStdString() + " As Icon";
    const std::string preview = "By Default Show " + key.toStdString() + " As Preview";
    // Nothing has been stored for this kind yet, so the mark stands on the kind's own default, the
    // preview.
    expectRows({{"takeDefaultDisplayingAs:", true, icon.c_str(), kOff, 0},
                {"takeDefaultDisplayingAs:", true, preview.c_str(), kOn, 1},
                {"takeDefaultDisplayingAs:", true, nullptr, kOff, 5}},
               nullptr, "an image, by its kind's default");
    // The choice is stored per kind, under a key that contains the kind's displayable name. The
    // value is the same number as the item's tag, so storing 0 moves the mark to the icon item.
    defaults().setIntegerForKey(0, QStringLiteral("Displaying %1 As").arg(key));
    expectRows({{"takeDefaultDisplayingAs:", true, icon.c_str(), kOn, 0}}, nullptr, "stored as an icon");

    const auto text = fixture.addText(QStringLiteral("Words"), QRectF(200, 200, 80, 30));
    fixture.select({text});
    EXPECT_EQ(validate("takeDefaultDisplayingAs:", 1).enabled, false) << "a text figure shows no preview";
}

TEST_F(EditingMenuValidationTest, TextTraitsAreOnOnlyWhenEveryFigureHasThem)
{
    TXTextAttributes bold;
    bold.setBold(true);
    const auto strong = fixture.addText(QString(), QRectF(10, 10, 80, 30));
    fixture.space.quietly([&] { strong->setActiveText(TXAttributedString(QStringLiteral("Loud"), bold)); });
    const auto plain = fixture.addText(QStringLiteral("Quiet"), QRectF(10, 100, 80, 30));

    fixture.select({strong});
    expectRows({{"bold:", true, nullptr, kOn}, {"italic:", true, nullptr, kOff}, {"underline:", true, nullptr, kOff}},
               nullptr, "one bold text");
    // One bold and one plain text give off, not mixed. This differs from the lock commands, which
    // show a mixed state for a divided selection.
    fixture.select({strong, plain});
    expectRows({{"bold:", true, nullptr, kOff}, {"strikethrough:", true, nullptr, kOff}}, nullptr,
               "bold and plain");
    fixture.select({shape(300)});
    expectRows({{"bold:", false, nullptr, kOff}, {"underline:", false, nullptr, kOff}}, nullptr,
               "a shape is no asset figure");

    // The test's own selection is emptied first, so the command is not enabled by the figures
    // selected above but by the open edit.
    fixture.select({});
    ASSERT_TRUE(view()->startEditingFigureWithEvent(plain, TXEvent()));
    EXPECT_EQ(validate("strikethrough:").enabled, true) << "always while text is edited";
    view()->stopEditingFigure();
}

TEST_F(EditingMenuValidationTest, MarkdownFormattingNeedsTheOneEditedFigureAndDashedListsTheProject)
{
    const auto text = fixture.addText(QStringLiteral("- item"), QRectF(10, 10, 80, 30));
    const auto other = fixture.addText(QStringLiteral("other"), QRectF(10, 100, 80, 30));
    fixture.select({text});
    expectRows({{"highlightSelectedText:", false}, {"applyParagraphStyleFromMenu:", true}}, nullptr, "not edited");

    ASSERT_TRUE(view()->startEditingFigureWithEvent(text, TXEvent()));
    // The table command needs only the open edit, while the dashed list also needs the project to
    // support such lists. The toggle stays enabled in both cases and shows the project's setting
    // as its check mark.
    expectRows({{"formatSelectedTextAsMarkdownTable:", true},
                {"formatSelectedTextAsMarkdownDashedList:", false},
                {"toggleMarkdownDashedListSupport:", true, nullptr, kOff}},
               nullptr, "edited, dashed lists off");
    fixture.space.project->setMarkdownDashedListSupported(true);
    expectRows({{"formatSelectedTextAsMarkdownDashedList:", true}, {"toggleMarkdownDashedListSupport:", true, nullptr, kOn}},
               nullptr, "edited, dashed lists on");
    // The edit is still open at this point; a second selected figure is enough to withhold the
    // command.
    fixture.select({text, other});
    expectRows({{"formatSelectedTextAsMarkdownBulletedList:", false}}, nullptr, "two figures, one edited");
    view()->stopEditingFigure();
}

TEST_F(EditingMenuValidationTest, BundleItemsNeedOneBundleAmongTheSelection)
{
    const auto first = shape(10);
    const auto second = shape(80);
    const auto third = shape(160);
    const QString bundle = TXBaseFigure::newUUID();
    fixture.space.quietly([&] {
        first->setFigureBundleUUID(bundle);
        second->setFigureBundleUUID(bundle);
        // The third figure gets a bundle of its own, so that a selection can span two bundles as
        // well as lie within one.
        third->setFigureBundleUUID(TXBaseFigure::newUUID());
    });
    fixture.select({first, second});
    expectRows({{"selectFiguresInBundle:", true}, {"toggleDisableFigureBundleForSelectedFigures:", true, nullptr, kOff}},
               nullptr, "one bundle");
    // Switching a bundle off means entering its UUID in the drawing's set. The check mark of the
    // toggle stands for "disabled", so it goes on.
    fixture.space.drawing->disabledBundleUUIDs().insert(bundle);
    expectRows({{"toggleDisableFigureBundleForSelectedFigures:", true, nullptr, kOn}}, nullptr, "switched off");
    fixture.select({first, third});
    // With two bundles there is no single state to show, so the item is off and its check mark is
    // left as it was. A figure without a bundle is also refused, but there the mark is cleared.
    expectRows({{"selectFiguresInBundle:", false}, {"toggleDisableFigureBundleForSelectedFigures:", false}},
               nullptr, "two bundles leave the state alone");
    fixture.select({shape(240)});
    expectRows({{"toggleDisableFigureBundleForSelectedFigures:", false, nullptr, kOff}}, nullptr, "no bundle");
}

// The read-only gate lies before these families: nothing of them is offered,
// the date and the selection-free commands included.
TEST_F(EditingMenuValidationTest, AReadOnlyProjectOffersNoneOfTheEditingCommands)
{
    fixture.select({shape()});
    const char* actions[] = {"cut:", "delete:", "insertDateTime:", "createTextFigure:", "createMindmap:",
                             "showStyleGalleryForSelection:", "lock:"};
    for (const char* action : actions) {
        MenuItem item(kUntouchedTitle, QString::fromLatin1(action), QString());
        // Establishes first that each action is enabled for this selection. The refusals below can
        // then come only from the project being read-only.
        EXPECT_TRUE(view()->validateMenuItem(&item)) << action << " on a writable project";
    }
    fixture.space.project->setReadOnly(true);
    for (const char* action : actions) {
        MenuItem item(kUntouchedTitle, QString::fromLatin1(action), QString());
        EXPECT_FALSE(view()->validateMenuItem(&item)) << action << " on a read-only project";
        // The gate answers before any command sets a title, so the item keeps the one it was built
        // with.
        EXPECT_EQ(item.title(), kUntouchedTitle) << action;
    }
    // Makes the project writable again before the fixture is torn down. The loops above use
    // expectations that do not end the test, so this line is reached even when one of them fails.
    fixture.space.project->setReadOnly(false);
}

} // namespace
