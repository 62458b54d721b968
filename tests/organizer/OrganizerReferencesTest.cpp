// The references and backlinks of an organizer item in its context menu,
// and adding and removing references.
#include "OrganizerTestSupport.h"

#include "platform/MenuItem.h"
#include "platform/PropertyList.h"
#include "support/AlertResponder.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/meta/TXReference.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QUuid>

using namespace organizertest;
using tavlocore::TXBaseJumpTarget;
using tavlocore::TXReference;
using tavlocore::TXReferenceType;

namespace {

// Flattens one menu level to text so that a whole menu can be compared in one check: separators
// become "-", a MenuItem gives its own title, and a plain QAction gives its text. Submenus are not
// entered.
QStringList titlesOf(const QMenu* menu)
{
    QStringList titles;
    for (QAction* action : menu->actions()) {
        auto* item = qobject_cast<platform::MenuItem*>(action);
        titles.append(action->isSeparator() ? QStringLiteral("-") : (item ? item->title() : action->text()));
    }
    return titles;
}

// Looks at this menu level only and returns the first match, or null. A title that occurs twice,
// such as one target listed under two types, therefore yields the upper entry.
platform::MenuItem* itemTitled(const QMenu* menu, const QString& title)
{
    for (QAction* action : menu->actions()) {
        auto* item = qobject_cast<platform::MenuItem*>(action);
        if (item && item->title() == title)
            return item;
    }
    return nullptr;
}

// Null both when the title is absent and when the item has no submenu.
QMenu* submenuTitled(const QMenu* menu, const QString& title)
{
    platform::MenuItem* item = itemTitled(menu, title);
    return item ? item->submenu() : nullptr;
}

// Each test starts with the pie item selected in the notes section, two reference types, an empty
// clipboard and an empty undo stack. Tests then either call refer to set up links directly or fill
// the clipboard and call addAs, which takes the controller's own path.
class OrganizerReferencesTest : public OrganizerFixture {
protected:
    void SetUp() override
    {
        OrganizerFixture::SetUp();
        tavlo::test::AlertResponder::shared().install();
        // The responder is shared by the whole process, so alerts left over from another test
        // would otherwise be counted here.
        tavlo::test::AlertResponder::shared().reset();
        auto* types = fixture.project->referenceTypeManager();
        // The returned types are kept because their UUIDs are what references and menu items
        // store.
        source = types->addReferenceType(TXReferenceType::referenceTypeWithNameColor(QStringLiteral("Source"), Qt::red));
        depends =
            types->addReferenceType(TXReferenceType::referenceTypeWithNameColor(QStringLiteral("depends on"), Qt::blue));
        QGuiApplication::clipboard()->clear();
        open();
        controller->selectSectionWithUUID(fixture.notes->uuid());
        QCoreApplication::processEvents();
        selectItem(fixture.pie);
        // Must come last: the stack then holds nothing from the setup, and the undo names and
        // steps seen in a test stem from the test alone.
        fixture.project->undoManager()->removeAllActions();
    }

    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        tavlo::test::AlertResponder::shared().reset();
        OrganizerFixture::TearDown();
    }

    // Links two items without clipboard, menu or alert. A reference does not hold the target
    // itself: the project first gives a jump UUID for the target, and the reference pairs that
    // with the UUID of its type.
    void refer(const TXAssetPointer& from, const TXReferenceType& type, const TXAssetPointer& to)
    {
        const QString jump =
            fixture.project->jumpUUIDForJumpTarget(TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(to->uuid()));
        from->addReference(TXReference::referenceOfTypeUUIDToJumpUUID(type.uuid(), jump));
    }

    // Puts a jump target on the clipboard as a binary property list, under the pasteboard type
    // with the "application/x-" prefix. The clipboard takes ownership of the data object.
    static void copyJumpTarget(const TXBaseJumpTarget& target)
    {
        auto* data = new QMimeData;
        data->setData(QStringLiteral("application/x-") + tavlocore::kTXBaseJumpTargetPasteboardType,
                      platform::dataFromPropertyList(target.propertyList(), platform::PropertyListFormat::Binary));
        QGuiApplication::clipboard()->setMimeData(data);
    }

    static void copyWebLink(const QString& url, const QString& name)
    {
        auto* data = new QMimeData;
        data->setUrls({QUrl(url)});
        if (!name.isEmpty()) {
            // This format is the address, a line feed and the page name in UTF-16, so the byte
            // count is twice the number of QChars. Without a name it is left out, and the URL list
            // alone stays on the clipboard.
            const QString moz = url + QLatin1Char('\n') + name;
            data->setData(QStringLiteral("text/x-moz-url"),
                          QByteArray(reinterpret_cast<const char*>(moz.utf16()), moz.size() * 2));
        }
        QGuiApplication::clipboard()->setMimeData(data);
    }

    // Stands in for choosing a type in the submenu: the items there carry the type's UUID as
    // represented object, and so does this one. The item lives on the stack, so it is valid for
    // the length of the call.
    void addAs(const TXReferenceType& type)
    {
        platform::MenuItem item;
        item.setRepresentedObject(type.uuid());
        controller->addReferenceFromClipboard(&item);
    }

    // Message texts of the alerts shown since the last reset, oldest first.
    QStringList alertTitles() const
    {
        QStringList titles;
        for (const auto& alert : tavlo::test::AlertResponder::shared().alerts())
            titles.append(alert.request.messageText);
        return titles;
    }

    TXReferenceType source;
    TXReferenceType depends;
};

TEST_F(OrganizerReferencesTest, AnItemWithoutLinksOffersOnlyTheDisabledAddItem)
{
    QMenu menu;
    EXPECT_FALSE(controller->addJumpReferrersToMenu(&menu));
    // True although there is nothing to list: the return value tells that something was added,
    // here the disabled item with its empty submenu. The clipboard is still empty at this point.
    EXPECT_TRUE(controller->addReferencesToMenu(&menu));
    EXPECT_EQ(titlesOf(&menu), QStringList{QStringLiteral("Add Reference to Copied Item As Type")});
    platform::MenuItem* add = itemTitled(&menu, QStringLiteral("Add Reference to Copied Item As Type"));
    ASSERT_TRUE(add && add->submenu());
    EXPECT_FALSE(add->isEnabled());
    EXPECT_TRUE(add->submenu()->actions().isEmpty());

    copyJumpTarget(TXBaseJumpTarget::jumpTargetWithOrganizerItemAsset(*fixture.tart));
    // A new menu is needed, because the first one already holds its item and the add methods
    // append to what they are given.
    QMenu withClipboard;
    controller->addReferencesToMenu(&withClipboard);
    QMenu* types = submenuTitled(&withClipboard, QStringLiteral("Add Reference to Copied Item As Type"));
    ASSERT_TRUE(types);
    // Types are sorted without regard to case. "Source" was added first and would also come first
    // by character code, since S is 83 and d is 100, so neither of those orders would pass.
    EXPECT_EQ(titlesOf(types), (QStringList{QStringLiteral("depends on"), QStringLiteral("Source")}));
    EXPECT_EQ(qobject_cast<platform::MenuItem*>(types->actions().first())->representedObject().toString(),
              depends.uuid());

    // The tart's jump target is still on the clipboard, so it is the missing selection that leaves
    // the menu empty.
    items()->deselectAll(nullptr);
    QMenu nothingSelected;
    EXPECT_FALSE(controller->addReferencesToMenu(&nothingSelected));
    EXPECT_TRUE(nothingSelected.actions().isEmpty());
}

TEST_F(OrganizerReferencesTest, ReferencesAreListedByTypeWithHeadersAndRemovable)
{
    // Three references lead away from the pie and one leads to it, so the two submenus must not
    // mix them up: three targets under "Reference To" and one item under "Reference Backlinks".
    refer(fixture.pie, source, fixture.tart);
    refer(fixture.pie, source, fixture.banana);
    refer(fixture.pie, depends, fixture.orchard);
    refer(fixture.beta, source, fixture.pie);
    // With a web link on the clipboard the add item reads "Add Link Reference As Type" instead of
    // naming a copied item.
    copyWebLink(QStringLiteral("https://example.com/page"), QString());
    const QList<TXReference> before = fixture.pie->references();
    // Undo groups what one event-loop turn registers; a user's commands come
    // in turns of their own, and so do these.
    QCoreApplication::processEvents();

    QMenu menu;
    ASSERT_TRUE(controller->addReferencesToMenu(&menu));
    EXPECT_EQ(titlesOf(&menu), QStringList{QStringLiteral("References")});
    QMenu* references = submenuTitled(&menu, QStringLiteral("References"));
    ASSERT_TRUE(references);
    EXPECT_EQ(titlesOf(references),
              (QStringList{QStringLiteral("Reference To"), QStringLiteral("Reference Backlinks"), QStringLiteral("-"),
                           QStringLiteral("Add Link Reference As Type"), QStringLiteral("Remove Reference")}));
    // Each type title heads its own group, with a separator between groups. The pie has one
    // "depends on" target and two "Source" targets, which makes six entries with both headers and
    // the separator.
    EXPECT_EQ(titlesOf(submenuTitled(references, QStringLiteral("Reference To"))),
              (QStringList{QStringLiteral("depends on"), QStringLiteral("Apple Orchard"), QStringLiteral("-"),
                           QStringLiteral("Source"), QStringLiteral("Apple Tart"), QStringLiteral("Banana Bread")}));
    EXPECT_EQ(titlesOf(submenuTitled(references, QStringLiteral("Reference Backlinks"))),
              (QStringList{QStringLiteral("Source"), QStringLiteral("Beta")}));
    QMenu* removal = submenuTitled(references, QStringLiteral("Remove Reference"));
    ASSERT_TRUE(removal);
    EXPECT_EQ(titlesOf(removal).last(), QStringLiteral("Remove All References"));

    // Cancel keeps it; the first button removes that one reference.
    platform::MenuItem* tart = itemTitled(removal, QStringLiteral("Apple Tart"));
    ASSERT_TRUE(tart);
    // The answer has to be queued before the call, since the alert is raised and answered within
    // it. The first pass leaves three references, the second leaves two.
    tavlo::test::AlertResponder::shared().queueAlertAnswer(1001);
    controller->removeReference(tart);
    EXPECT_EQ(fixture.pie->references().size(), 3);
    tavlo::test::AlertResponder::shared().queueAlertAnswer(1000);
    controller->removeReference(tart);
    ASSERT_EQ(fixture.pie->references().size(), 2);
    // A reference to the responder's list and not a copy, so that asked.last() below also sees the
    // alert of the later "remove all" command.
    const auto& asked = tavlo::test::AlertResponder::shared().alerts();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.last().request.messageText, QStringLiteral("Remove Reference"));
    EXPECT_EQ(asked.last().request.informativeText,
              QStringLiteral("Please confirm you wish to remove the reference link to: Apple Tart"));
    platform::UndoManager* undo = fixture.project->undoManager();
    EXPECT_EQ(undo->undoActionName(), QStringLiteral("Remove Reference"));
    // Ends the turn, which closes the undo group of the single removal. Without it both removals
    // could fall into one step and the first undo would bring back three references instead of
    // two.
    QCoreApplication::processEvents();

    tavlo::test::AlertResponder::shared().queueAlertAnswer(1000);
    controller->removeAllReferences(nullptr);
    EXPECT_TRUE(fixture.pie->references().isEmpty());
    EXPECT_EQ(asked.last().request.informativeText,
              QStringLiteral("Please confirm you wish to remove all references for this figure."));
    EXPECT_EQ(undo->undoActionName(), QStringLiteral("Remove All References"));

    // Each removal is its own step: undo brings back both remaining
    // references, then the one removed alone.
    QCoreApplication::processEvents();
    undo->undo();
    EXPECT_EQ(fixture.pie->references().size(), 2);
    EXPECT_EQ(undo->undoActionName(), QStringLiteral("Remove Reference"));
    undo->undo();
    // The whole lists are compared, so the restored reference must also be back in its old
    // position.
    EXPECT_EQ(fixture.pie->references(), before);
    // Redo repeats the first removal alone: three references become two, not none.
    undo->redo();
    EXPECT_EQ(fixture.pie->references().size(), 2);
}

TEST_F(OrganizerReferencesTest, ACopiedItemBecomesAReferenceOfEverySelectedItemInOneStep)
{
    // The false replaces the pie selection made in SetUp; both rows are named, so the pie stays
    // selected.
    items()->selectRowIndexesByExtendingSelection({rowOf(fixture.pie), rowOf(fixture.banana)}, false);
    copyJumpTarget(TXBaseJumpTarget::jumpTargetWithOrganizerItemAsset(*fixture.tart));
    addAs(source);

    ASSERT_EQ(fixture.pie->references().size(), 1);
    // Equal lists mean that both items got the same type and the same jump UUID, so resolving the
    // pie's reference below covers the banana too.
    ASSERT_EQ(fixture.banana->references(), fixture.pie->references());
    const TXReference reference = fixture.pie->references().first();
    EXPECT_EQ(reference.referenceTypeUUID, source.uuid());
    const auto target = fixture.project->jumpTargetForJumpUUID(reference.jumpUUID);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->organizerItemAssetUUID(), fixture.tart->uuid());
    platform::UndoManager* undo = fixture.project->undoManager();
    EXPECT_EQ(undo->undoActionName(), QStringLiteral("Add Reference"));
    QCoreApplication::processEvents();
    // One undo has to empty both items, which shows that the command was registered as a single
    // step.
    undo->undo();
    EXPECT_TRUE(fixture.pie->references().isEmpty());
    EXPECT_TRUE(fixture.banana->references().isEmpty());
}

TEST_F(OrganizerReferencesTest, AWebLinkIsTitledWithItsShortenedHostAndPath)
{
    struct Case {
        const char* name;
        QString url;
        QString pageName;
        QString title;
    };
    // Host and path of 45 characters, then of 61.
    const QString host = QStringLiteral("www.example.com");
    // The host has 15 characters, so a slash and 29 letters make 45, and a slash and 45 letters
    // make 61.
    const QString path45 = QStringLiteral("/") + QString(29, u'a');
    const QString path61 = QStringLiteral("/") + QString(45, u'b');
    // The length allowed depends on a page name. With one, the 45 characters are cut to 36 plus
    // dots: the host, the slash and 20 letters. Without one, 45 characters stay whole, while 61
    // are cut to 56 plus dots: the host, the slash and 40 letters. The scheme is dropped in each
    // case, and a closing slash is kept if the address has one.
    const Case cases[] = {
        {"named, long", QStringLiteral("https://") + host + path45, QStringLiteral("Recipes"),
         QStringLiteral("Recipes (") + (host + path45).left(36) + QStringLiteral("...)")},
        {"named, short", QStringLiteral("https://example.com/"), QStringLiteral("Home"),
         QStringLiteral("Home (example.com/)")},
        {"unnamed, 45", QStringLiteral("https://") + host + path45, QString(), host + path45},
        {"unnamed, 61", QStringLiteral("https://") + host + path61, QString(),
         (host + path61).left(56) + QStringLiteral("...")},
        {"host alone", QStringLiteral("https://example.org"), QString(), QStringLiteral("example.org")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Clears the reference of the previous case, so that the one found below belongs to this
        // address.
        fixture.pie->removeAllReferences();
        copyWebLink(test.url, test.pageName);
        addAs(depends);
        ASSERT_EQ(fixture.pie->references().size(), 1);
        const auto target = fixture.project->jumpTargetForJumpUUID(fixture.pie->references().first().jumpUUID);
        ASSERT_TRUE(target);
        // Only the title is shortened; the target keeps the full address.
        EXPECT_EQ(target->URL(), QUrl(test.url));
        EXPECT_EQ(target->title(), test.title);
    }
    EXPECT_TRUE(alertTitles().isEmpty());
}

TEST_F(OrganizerReferencesTest, LinksToWhatThisProjectLacksAreRefused)
{
    const QString missing = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    struct Case {
        const char* name;
        TXBaseJumpTarget target;
        QString alert;
    };
    TXBaseJumpTarget missingItem = TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUID(missing);
    // The item part of this target exists and just the figure does not, so the lookup gets past
    // the item and has to fail on the figure.
    TXBaseJumpTarget missingFigure =
        TXBaseJumpTarget::jumpTargetWithOrganizerItemAssetUUIDFigureUUID(fixture.tart->uuid(), missing);
    const Case cases[] = {
        {"item", missingItem, QStringLiteral("Organizer Item Not Found")},
        {"figure", missingFigure, QStringLiteral("Figure Not Found")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Reset for each case, so that the list compared below holds this case's alert and no
        // earlier one.
        tavlo::test::AlertResponder::shared().reset();
        tavlo::test::AlertResponder::shared().queueAlertAnswer(1000);
        copyJumpTarget(test.target);
        addAs(source);
        EXPECT_EQ(alertTitles(), QStringList{test.alert});
        EXPECT_TRUE(fixture.pie->references().isEmpty());
    }
    // Damaged data is no jump target and no link: nothing happens.
    tavlo::test::AlertResponder::shared().reset();
    auto* damaged = new QMimeData;
    // The type is present but its bytes are no property list, and there is no URL to fall back on.
    damaged->setData(QStringLiteral("application/x-") + tavlocore::kTXBaseJumpTargetPasteboardType, "not a plist");
    QGuiApplication::clipboard()->setMimeData(damaged);
    addAs(source);
    EXPECT_TRUE(fixture.pie->references().isEmpty());
    EXPECT_TRUE(alertTitles().isEmpty());
}

TEST_F(OrganizerReferencesTest, BacklinksListFiguresLinkingToTheItemByTitle)
{
    auto drawing = fixture.manager->weakDrawingWithAsset(fixture.banana);
    ASSERT_TRUE(drawing);
    const QString jump =
        fixture.project->jumpUUIDForJumpTarget(TXBaseJumpTarget::jumpTargetWithOrganizerItemAsset(*fixture.pie));
    // Added in the order zebra, Apple, while the menu is expected to show Apple first, so the
    // order of insertion would not pass. Both figures share one jump UUID, as they link to the
    // same item.
    for (const char* text : {"zebra", "Apple"}) {
        auto figure = tavlocore::TXTextFigure::create();
        figure->setBounds(QRectF(0, 0, 100, 30));
        figure->setActiveText(tavlocore::TXAttributedString(QString::fromLatin1(text)));
        figure->setJumpUUID(jump);
        drawing->topLayer()->addFigure(figure);
    }
    QMenu menu;
    ASSERT_TRUE(controller->addJumpReferrersToMenu(&menu));
    QMenu* backlinks = submenuTitled(&menu, QStringLiteral("Backlinks"));
    ASSERT_TRUE(backlinks);
    EXPECT_EQ(titlesOf(backlinks), (QStringList{QStringLiteral("Apple"), QStringLiteral("zebra")}));
    auto* first = qobject_cast<platform::MenuItem*>(backlinks->actions().first());
    EXPECT_EQ(first->action(), QStringLiteral("openJumpTargetFrom:"));
    EXPECT_EQ(first->target(), controller.get());
    // The menu item leads to where the link sits and not to what it points at: its target names
    // the banana, whose drawing holds the figures, and not the pie.
    const auto target = TXBaseJumpTarget::jumpTargetWithPropertyList(first->representedObject());
    ASSERT_TRUE(target);
    EXPECT_EQ(target->organizerItemAssetUUID(), fixture.banana->uuid());
}

} // namespace
