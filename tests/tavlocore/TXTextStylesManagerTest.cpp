// The project's text styles: their file, undo, menus, damaged files, and a
// style change reaching every text that uses it.
#include "TXProjectTestSupport.h"

#include "tavlocore/styles/TXTextStyle.h"
#include "tavlocore/styles/TXTextStylesManager.h"

#include "platform/PropertyList.h"

#include <QSet>

using namespace tavlocore;
using namespace projecttest;

namespace {

using K = TXTextAttributeKey;

// Sets no weight and no paragraph style, so a style built from it says nothing about either.
TXTextAttributes font(const QString& family, double size)
{
    TXTextAttributes attributes;
    attributes.setFontFamily(family);
    attributes.setFontSize(size);
    return attributes;
}

// Everything the manager holds, comparable.
QVariantMap contentsOf(const TXTextStylesManager& manager)
{
    // Comparing property lists compares values, not record objects. That matters after reopening,
    // when the same styles are held by new objects. The last member is left empty, so keys the
    // manager does not know play no part.
    return TXTextStylesManager::textStylesPropertyList(
        {manager.paragraphStyles(), manager.characterStyles(), manager.defaultParagraphStyleUUID(), {}});
}

// The record belongs to no manager yet, and a test has to add it. It already has a UUID of its own
// from create().
TXParagraphStylePointer paragraphStyle(const QString& name, const TXTextAttributes& attributes)
{
    auto style = TXTextParagraphStyleDefinition::create();
    style->setName(name);
    style->setAttributes(attributes);
    return style;
}

TEST(TXTextStylesManager, EveryChangeIsOneUndoStepAndSurvivesReopening)
{
    SavedProject saved;
    // Asks the project anew on each call, because reload() replaces the project. A manager pointer
    // kept across the loop would belong to the old one.
    auto manager = [&] { return saved.project->textStylesManager(); };
    TXParagraphStylePointer body = paragraphStyle(QStringLiteral("Body"), font(QStringLiteral("Times"), 11));
    TXParagraphStylePointer quote = paragraphStyle(QStringLiteral("Quote"), font(QStringLiteral("Georgia"), 13));
    auto emphasis = TXTextCharacterStyleDefinition::create();
    emphasis->setName(QStringLiteral("Emphasis"));
    // Both styles go in before the loop, since the changes below rename, update and delete them.
    // The character style is left out because adding it is the first change.
    step(*saved.project, [&] {
        manager()->addParagraphStyle(body);
        manager()->addParagraphStyle(quote);
    });

    // The functions capture by reference. The loop puts fresh records into body, quote and
    // emphasis after each reopening, and the later changes must act on those.
    struct Change {
        const char* what;
        std::function<void()> change;
    };
    const TXAttributedString source(QStringLiteral("Big"), font(QStringLiteral("Futura"), 40));
    // The order matters, as each change starts from what the one before it left: quote must be the
    // default before deleting it can clear the default, and emphasis must be added before it can
    // be deleted.
    const Change changes[] = {
        {"add a character style", [&] { manager()->addCharacterStyle(emphasis); }},
        {"rename", [&] { manager()->renameParagraphStyleNewName(body, QStringLiteral("Body Text")); }},
        {"rename through the record", [&] { quote->setName(QStringLiteral("Citation")); }},
        {"update from text", [&] { manager()->updateParagraphStyleFromTextRange(body, source, TXTextRange{0, 3}); }},
        {"set the default", [&] { manager()->setDefaultParagraphStyleUUID(quote->uuid()); }},
        {"delete the default", [&] { manager()->deleteParagraphStyleWithUUID(quote->uuid()); }},
        {"delete a character style", [&] { manager()->deleteCharacterStyleWithUUID(emphasis->uuid()); }},
    };
    for (const Change& c : changes) {
        const QVariantMap before = contentsOf(*manager());
        // Saving clears the edited state, so the isEdited() check below can be met only by the
        // change itself.
        ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
        step(*saved.project, c.change);
        const QVariantMap after = contentsOf(*manager());
        // Guards the checks that follow: a change that did nothing would pass the undo and redo
        // comparisons without proving anything.
        EXPECT_NE(after, before) << c.what;
        EXPECT_TRUE(saved.project->isEdited()) << c.what;
        // A single undo has to bring everything back. Deleting the default shows why: both the
        // style and the default UUID must return together.
        saved.project->undoManager()->undo();
        EXPECT_EQ(contentsOf(*manager()), before) << c.what;
        saved.project->undoManager()->redo();
        EXPECT_EQ(contentsOf(*manager()), after) << c.what;
        // Saved after the redo, so the file should hold the changed state that the reopened
        // project is compared with.
        ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
        saved.reload();
        ASSERT_TRUE(saved.project);
        EXPECT_EQ(contentsOf(*manager()), after) << c.what << ": reopened";
        EXPECT_TRUE(saved.project->openingProblems().isEmpty());
        // The records of the reopened project are new objects.
        body = manager()->paragraphStyleForUUID(body->uuid());
        // After the sixth change quote no longer exists in the project. The old record is then
        // kept, because its UUID is still asked for in the next round and a null pointer could not
        // give it.
        if (manager()->paragraphStyleForUUID(quote->uuid()))
            quote = manager()->paragraphStyleForUUID(quote->uuid());
        if (manager()->characterStyleForUUID(emphasis->uuid()))
            emphasis = manager()->characterStyleForUUID(emphasis->uuid());
    }
    EXPECT_TRUE(manager()->defaultParagraphStyleUUID().isEmpty()) << "a deleted default is no longer the default";
    // The family comes from the "update from text" change, which took it from the Futura text. It
    // has lasted through the reopenings since.
    EXPECT_EQ(manager()->paragraphStyleForUUID(body->uuid())->attributes().fontFamily(), QStringLiteral("Futura"));
}

TEST(TXTextStylesManager, AStyleIsAddedUnderItsOwnUUIDOnce)
{
    SavedProject saved;
    TXTextStylesManager& manager = *saved.project->textStylesManager();
    auto style = paragraphStyle(QStringLiteral("Body"), {});
    const QString uuid = style->uuid();
    // The UUID is read before adding, so the lookup below proves that the manager took the record
    // under the UUID it came with.
    EXPECT_TRUE(manager.addParagraphStyle(style));
    EXPECT_FALSE(style->setUuid(QStringLiteral("OTHER"))) << "a style in a manager keeps its UUID";
    EXPECT_EQ(manager.paragraphStyleForUUID(uuid), style);
    // The twin is in no manager, so it can still be given the UUID in use. Adding it must fail
    // because of the UUID, though the record is a different object.
    auto twin = paragraphStyle(QStringLiteral("Twin"), {});
    twin->setUuid(uuid);
    EXPECT_FALSE(manager.addParagraphStyle(twin));
    // The same record a second time is refused as well, and the count of 1 shows that neither
    // failed call left anything behind.
    EXPECT_FALSE(manager.addParagraphStyle(style));
    EXPECT_EQ(manager.paragraphStyles().size(), 1u);
    auto character = TXTextCharacterStyleDefinition::create();
    character->setUuid(uuid);
    EXPECT_TRUE(manager.addCharacterStyle(character)) << "the two kinds are apart";
}

TEST(TXTextStylesManager, AReadOnlyProjectKeepsItsStyles)
{
    SavedProject saved;
    TXTextStylesManager& manager = *saved.project->textStylesManager();
    auto style = paragraphStyle(QStringLiteral("Body"), font(QStringLiteral("Times"), 11));
    // Added while the project can still be changed; afterwards there would be no style to test on.
    manager.addParagraphStyle(style);
    saved.project->setReadOnly(true);
    // Taken after the switch to read-only, so whatever differs later is due to the attempts below.
    const QVariantMap before = contentsOf(manager);
    // The first two attempts go through the record, the others through the manager. Both ways have
    // to be refused, since a record in a manager can be changed without calling the manager.
    style->setName(QStringLiteral("Changed"));
    style->setAttributes(font(QStringLiteral("Futura"), 30));
    manager.setDefaultParagraphStyleUUID(style->uuid());
    manager.deleteParagraphStyleWithUUID(style->uuid());
    EXPECT_FALSE(manager.addParagraphStyle(paragraphStyle(QStringLiteral("New"), {})));
    EXPECT_EQ(contentsOf(manager), before);
}

TEST(TXTextStylesManager, MenuEntriesShowNoStyleTheStylesTheDefaultAndTheSelection)
{
    SavedProject saved;
    TXTextStylesManager& manager = *saved.project->textStylesManager();
    auto body = paragraphStyle(QStringLiteral("Body"), {});
    // An empty name is allowed. It has to show up in the menu as "Untitled" instead of as a blank
    // entry.
    auto unnamed = paragraphStyle(QString(), {});
    manager.addParagraphStyle(body);
    manager.addParagraphStyle(unnamed);
    manager.setDefaultParagraphStyleUUID(body->uuid());

    using E = TXTextStyleMenuEntry;
    // The first entry stands for having no style and carries an empty UUID. The styles follow in
    // the order they were added, and the default one is marked in its title alone: its state is On
    // because it is selected, not because it is the default.
    const auto selected = manager.paragraphStyleMenuEntriesSelectedUUIDMixedUUIDs(body->uuid(), {});
    const QList<E> expectSelected = {{QStringLiteral("None"), QString(), E::Off},
                                     {QStringLiteral("Body (default)"), body->uuid(), E::On},
                                     {QStringLiteral("Untitled"), unnamed->uuid(), E::Off}};
    EXPECT_EQ(selected, expectSelected);
    // An empty string among the mixed UUIDs stands for text without a style, so it must mark the
    // "None" entry. Body is the default but not in the list, and stays Off.
    const auto mixed = manager.paragraphStyleMenuEntriesSelectedUUIDMixedUUIDs({}, {QString(), unnamed->uuid()});
    EXPECT_EQ(mixed[0].state, E::Mixed) << "no style is one of the mixed ones";
    EXPECT_EQ(mixed[1].state, E::Off);
    EXPECT_EQ(mixed[2].state, E::Mixed);
    // No character style was added, so the one entry left is "None".
    EXPECT_EQ(manager.characterStyleMenuEntriesSelectedUUIDMixedUUIDs(QString(), {}).size(), 1);
}

TEST(TXTextStylesManager, OutsideListsAreReadOnlyAsFarAsTheyAreStyles)
{
    const QVariantMap good = QVariantMap{{QStringLiteral("uuid"), QStringLiteral("A")},
                                         {QStringLiteral("name"), QStringLiteral("Body")},
                                         {QStringLiteral("attributes"), QVariantMap{{QStringLiteral("fontSize"), 12.0}}}};
    // Same UUID "A" under another name, so the name tells which of the two was kept.
    QVariantMap twin = good;
    twin.insert(QStringLiteral("name"), QStringLiteral("Twin"));
    // Of the five paragraph entries one survives: the others repeat a UUID, are no record, have no
    // UUID, or have one 500 characters long. The faults lie at different depths, in an entry, in a
    // whole list and in the default, and none of them may cost the good record.
    const QVariantMap list{
        {TXTextStylesManager::paragraphStylesKey(),
         QVariantList{good, twin, QStringLiteral("no record"), QVariantMap{{QStringLiteral("name"), QStringLiteral("x")}},
                      QVariantMap{{QStringLiteral("uuid"), QString(500, u'A')}}}},
        {TXTextStylesManager::characterStylesKey(), QStringLiteral("not a list")},
        {TXTextStylesManager::defaultParagraphStyleUUIDKey(), QStringLiteral("UNKNOWN")},
        {QStringLiteral("Newer Key"), 7},
    };
    TXTextStylesContents contents;
    TXError error;
    // Reading still succeeds, because the outermost value is a map. Damage further in just leaves
    // things out.
    ASSERT_TRUE(TXTextStylesManager::readTextStylesPropertyList(list, &contents, &error));
    ASSERT_EQ(contents.paragraphStyles.size(), 1u);
    EXPECT_EQ(contents.paragraphStyles[0]->name(), QStringLiteral("Body")) << "the first of two with one UUID";
    EXPECT_EQ(contents.paragraphStyles[0]->attributes().fontSize(), 12);
    EXPECT_TRUE(contents.characterStyles.empty());
    EXPECT_TRUE(contents.defaultParagraphStyleUUID.isEmpty()) << "a default that names no style is dropped";
    // Unknown keys are handed back to the caller, so they can be written out again instead of
    // being lost.
    EXPECT_EQ(contents.otherKeys.value(QStringLiteral("Newer Key")), QVariant(7));
    // Here the outermost value itself is a list. That is the case which fails, and it has to come
    // with a message.
    EXPECT_FALSE(TXTextStylesManager::readTextStylesPropertyList(QVariantList{}, &contents, &error));
    EXPECT_FALSE(error.localizedDescription.isEmpty());
}

TEST(TXTextStylesManager, ADamagedFileLosesOnlyTheTextStyles)
{
    // Three kinds of damage: bytes that are no property list, a valid property list of the wrong
    // shape, and a file of 17 MiB. All three must end the same way.
    const QByteArray damages[] = {
        QByteArray("not a property list"),
        platform::dataFromPropertyList(QVariantList{QStringLiteral("a list")}),
        QByteArray(17 * 1024 * 1024, 'x'),
    };
    for (const QByteArray& damage : damages) {
        SavedProject saved(QStringLiteral("Damaged"));
        // A style is saved first, so an empty list after reopening shows that the damaged file was
        // really the one read.
        saved.project->textStylesManager()->addParagraphStyle(paragraphStyle(QStringLiteral("Body"), {}));
        ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
        // Path and UUID are copied now, because they are needed after the project is closed.
        const QString path = saved.path;
        const QString ideaSpace = saved.ideaSpaceUUID;
        saved.project->close();
        {
            // The damage is written straight into the package, past the styles manager, which
            // would not write such data. The inner block ends the transaction and the store before
            // the package is opened again.
            auto store = TXPackageStore::open(path, {}, false);
            ASSERT_TRUE(store);
            TXPackageTransaction transaction(*store);
            ASSERT_TRUE(transaction.writeFile(TXTextStylesManager::textStylesDataFileName(), damage));
            ASSERT_TRUE(transaction.commit());
        }
        auto reopened = reopen(path);
        ASSERT_TRUE(reopened);
        EXPECT_TRUE(reopened->textStylesManager()->paragraphStyles().empty());
        // Exactly one problem is expected: the loss must be reported, and the rest of the project
        // must open without complaint.
        ASSERT_EQ(reopened->openingProblems().size(), 1);
        EXPECT_TRUE(reopened->assetLibrary()->assetWithUUID(ideaSpace));
        reopened->close();
        // Each round makes its own package, so it is removed here, after the project that used it
        // is closed.
        QDir(path).removeRecursively();
    }
}

// A project of idea spaces whose texts use the styles "Body" and
// "Emphasis", saved and reopened so that no idea space is in memory.
struct StyledProject {
    // Each text is "plain centred emph big": plain from 0, centred 6 to 13, emphasised 14 to 18
    // and bigger 19 to 21, the spaces included. The tests read indexes 0, 8, 15 and 20, one in
    // each run.
    StyledProject()
    {
        TXProject& project = *saved.project;
        body = paragraphStyle(QStringLiteral("Body"), font(QStringLiteral("Times"), 11));
        emphasis = TXTextCharacterStyleDefinition::create();
        TXTextAttributes italic;
        italic.setItalic(true);
        emphasis->setAttributes(italic);
        project.textStylesManager()->addParagraphStyle(body);
        project.textStylesManager()->addCharacterStyle(emphasis);

        // Matches the look of Body exactly and carries its UUID. The centred and bigger runs below
        // differ from it without recording an override, so a refresh has to find those differences
        // by comparing.
        TXTextAttributes plain = font(QStringLiteral("Times"), 11);
        plain.setParagraphStyleUUID(body->uuid());
        TXTextAttributes centred = plain;
        TXParagraphStyle paragraph;
        paragraph.alignment = kTXTextAlignmentCenter;
        centred.setParagraphStyle(paragraph);
        TXTextAttributes emphasised = plain;
        emphasised.setItalic(true);
        emphasised.setCharacterStyleUUID(emphasis->uuid());
        // Built on the emphasised run, so it has both styles plus a size of its own. It shows
        // whether a change of either style leaves the 30 alone.
        TXTextAttributes bigger = emphasised;
        bigger.setFontSize(30);

        for (int i = 0; i < 3; ++i) {
            auto drawing = project.organizerItemManager()->createDrawingWithTitleParentAtIndex(
                QStringLiteral("Styled %1").arg(i), nullptr, -1);
            styledSpaces.append(drawing->assetUUID());
            auto text = TXTextFigure::create();
            text->setBounds(QRectF(0, 0, 200, 100));
            TXAttributedString string(QStringLiteral("plain centred emph big"), plain);
            string.setAttributesInRange(centred, TXTextRange{6, 8});
            string.setAttributesInRange(emphasised, TXTextRange{14, 5});
            string.setAttributesInRange(bigger, TXTextRange{19, 3});
            text->setActiveText(string);
            drawing->topLayer()->addFigure(text);
            texts.append(text->uuid());
            // A figure without text has no runs that could carry the style, so the UUID sits in
            // its default attributes. A refresh has to look there too.
            auto empty = TXTextFigure::create();
            empty->setDefaultActiveTextAttributes(plain);
            drawing->topLayer()->addFigure(empty);
            emptyTexts.append(empty->uuid());
        }
        auto other = project.organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Other"),
                                                                                        nullptr, -1);
        // Looks the same as Body text but names no style. Its idea space must therefore be left
        // alone: the UUID decides, not the look.
        auto unstyled = TXTextFigure::create();
        unstyled->setActiveText(TXAttributedString(QStringLiteral("no style"), font(QStringLiteral("Times"), 11)));
        other->topLayer()->addFigure(unstyled);
        otherSpace = other->assetUUID();
        saved.ideaSpace()->setNote(TXAttributedString(QStringLiteral("a note"), plain));
        // EXPECT is used because a fatal ASSERT returns from the function, which GoogleTest does
        // not allow in a constructor.
        EXPECT_TRUE(project.saveOnSuccessClearEdits(true));
        saved.reload();
        closeDrawings();
        // The records made above belong to the project before the reload. Fetching them again by
        // UUID makes later changes reach the reopened project.
        body = saved.project->textStylesManager()->paragraphStyleForUUID(body->uuid());
        emphasis = saved.project->textStylesManager()->characterStyleForUUID(emphasis->uuid());
    }

    // Closes the drawing that the saved project holds and lets go of the pointer, so it does not
    // keep the idea space loaded. With no drawing held it does nothing, so it can be called
    // repeatedly.
    void closeDrawings()
    {
        if (saved.drawing)
            saved.project->organizerItemManager()->closeDrawing(saved.drawing);
        saved.drawing.reset();
    }

    // Goes by asset UUID, so a test can tell which idea spaces an operation has read without
    // loading one by asking.
    QSet<QString> loadedSpaces() const
    {
        QSet<QString> loaded;
        for (const auto& drawing : saved.project->organizerItemManager()->loadedDrawings())
            loaded.insert(drawing->assetUUID());
        return loaded;
    }

    // Looks the figure up by UUID each time, because the drawing may have left memory or come back
    // as a new object. The text is returned by value and stays usable after the drawing is gone.
    TXAttributedString textOf(int index)
    {
        auto asset = saved.project->assetLibrary()->assetWithUUID(styledSpaces[index]);
        auto drawing = saved.project->organizerItemManager()->weakDrawingWithAsset(asset);
        return drawing->findFigureWithUUID(texts[index])->activeText();
    }

    // The cast is not checked at run time. It holds because emptyTexts is filled with the UUIDs of
    // text figures made in the constructor.
    TXTextAttributes emptyDefaultsOf(int index)
    {
        auto asset = saved.project->assetLibrary()->assetWithUUID(styledSpaces[index]);
        auto drawing = saved.project->organizerItemManager()->weakDrawingWithAsset(asset);
        return std::static_pointer_cast<TXAssetFigure>(drawing->findFigureWithUUID(emptyTexts[index]))
            ->defaultActiveTextAttributes();
    }

    SavedProject saved;
    TXParagraphStylePointer body;
    TXCharacterStylePointer emphasis;
    // This list and the next two run in parallel: index i names one drawing, its text and its
    // empty figure. UUIDs are kept instead of pointers so that they outlast a reload.
    QStringList styledSpaces;
    QStringList texts;
    QStringList emptyTexts;
    QString otherSpace;
};

TEST(TXTextStylesManager, AParagraphStyleChangeReachesEveryTextUsingItAsOneUndoStep)
{
    StyledProject styled;
    TXProject& project = *styled.saved.project;
    // With nothing loaded at the start, an idea space found loaded after the step must have been
    // read because of it.
    ASSERT_TRUE(styled.loadedSpaces().isEmpty());
    const TXAttributedString before = styled.textOf(1);
    styled.closeDrawings();

    // Changing the record and refreshing the texts share one step, so a single undo later has to
    // take back both.
    step(project, [&] {
        styled.body->setAttributes(font(QStringLiteral("Palatino"), 14));
        project.textStylesManager()->refreshParagraphStyleUUID(styled.body->uuid());
    });
    // Checked against the UUID of the one drawing that textOf() never asks for, so the test's own
    // reading cannot disturb the result.
    EXPECT_FALSE(styled.loadedSpaces().contains(styled.otherSpace)) << "an idea space without the style is not read";

    for (int i = 0; i < styled.styledSpaces.size(); ++i) {
        const TXAttributedString text = styled.textOf(i);
        EXPECT_EQ(text.attributesAtIndex(0).fontFamily(), QStringLiteral("Palatino")) << i;
        EXPECT_EQ(text.attributesAtIndex(0).fontSize(), 14) << i;
        const TXTextAttributes centred = text.attributesAtIndex(8);
        EXPECT_EQ(centred.fontFamily(), QStringLiteral("Palatino"));
        EXPECT_EQ(centred.paragraphStyle().alignment, kTXTextAlignmentCenter) << "centred by hand stays";
        // The run began without a recorded override. Its centring differed from the old style, so
        // the refresh has to record the field while keeping it.
        EXPECT_EQ(centred.paragraphOverrideKeys(), QStringList{QStringLiteral("Paragraph.alignment")});
        EXPECT_TRUE(text.attributesAtIndex(15).isItalic()) << "the character style stays";
        EXPECT_EQ(text.attributesAtIndex(15).fontSize(), 14);
        EXPECT_EQ(text.attributesAtIndex(20).fontSize(), 30) << "a size set by hand stays";
        EXPECT_EQ(styled.emptyDefaultsOf(i).fontFamily(), QStringLiteral("Palatino"))
            << "an empty text's default attributes follow too";
    }
    // The note of an idea space is text as well, though it is no figure, and uses the same style.
    EXPECT_EQ(styled.saved.ideaSpace()->note().attributesAtIndex(0).fontFamily(), QStringLiteral("Palatino"));

    // Saved, the idea spaces may leave memory; the step still undoes them.
    ASSERT_TRUE(project.saveOnSuccessClearEdits(true));
    project.undoManager()->undo();
    // Compares the whole text, so the override keys that the refresh recorded must be gone again
    // along with the new look.
    EXPECT_EQ(styled.textOf(1), before);
    EXPECT_EQ(styled.textOf(0).attributesAtIndex(0).fontFamily(), QStringLiteral("Times"));
    EXPECT_EQ(styled.body->attributes().fontFamily(), QStringLiteral("Times"));
    EXPECT_EQ(styled.saved.ideaSpace()->note().attributesAtIndex(0).fontFamily(), QStringLiteral("Times"));
    project.undoManager()->redo();
    // Looks at another idea space than the checks after the undo, so that the redo is seen to
    // reach more than one of them.
    EXPECT_EQ(styled.textOf(2).attributesAtIndex(0).fontFamily(), QStringLiteral("Palatino"));

    ASSERT_TRUE(project.saveOnSuccessClearEdits(true));
    // Reopening drops everything held in memory, so this last check reads what was written to the
    // file.
    styled.saved.reload();
    styled.closeDrawings();
    EXPECT_EQ(styled.textOf(0).attributesAtIndex(0).fontFamily(), QStringLiteral("Palatino")) << "saved";
}

TEST(TXTextStylesManager, ARefreshUndoneIsRedoneFromWhereTheTextsAre)
{
    StyledProject styled;
    TXProject& project = *styled.saved.project;
    // Unlike the test before, the record and the texts change in two separate steps. The undo
    // below takes back the refresh alone: the style stays at Palatino 14 while the texts return to
    // Times 11.
    step(project, [&] { styled.body->setAttributes(font(QStringLiteral("Palatino"), 14)); });
    step(project, [&] { project.textStylesManager()->refreshParagraphStyleUUID(styled.body->uuid()); });
    project.undoManager()->undo();
    EXPECT_EQ(styled.textOf(0).attributesAtIndex(0).fontFamily(), QStringLiteral("Times"));
    // This refresh must still measure the texts against Times 11. Measured against Palatino 14,
    // both family and size would look set by hand, and the texts would keep them.
    step(project, [&] { project.textStylesManager()->refreshParagraphStyleUUID(styled.body->uuid()); });
    EXPECT_EQ(styled.textOf(0).attributesAtIndex(0).fontFamily(), QStringLiteral("Palatino"));
    EXPECT_TRUE(styled.textOf(0).attributesAtIndex(0).characterOverrideKeys().isEmpty())
        << "the old look is not taken for a change by hand";
}

TEST(TXTextStylesManager, ACharacterStyleChangeKeepsWhatWasSetByHand)
{
    StyledProject styled;
    TXProject& project = *styled.saved.project;
    TXTextAttributes strong;
    strong.setBold(true);
    // The style goes from italic to bold, so the refresh has to remove one attribute and bring in
    // another in the same runs.
    step(project, [&] {
        styled.emphasis->setAttributes(strong);
        project.textStylesManager()->refreshCharacterStyleUUID(styled.emphasis->uuid());
    });
    const TXAttributedString text = styled.textOf(0);
    EXPECT_TRUE(text.attributesAtIndex(15).isBold());
    EXPECT_FALSE(text.attributesAtIndex(15).isItalic()) << "what the style gave before goes";
    // The character style sets no size, so 11 still comes from the paragraph style below it.
    EXPECT_EQ(text.attributesAtIndex(15).fontSize(), 11);
    EXPECT_TRUE(text.attributesAtIndex(20).isBold());
    // The old look at this place was Times 11 in italic. Only the 30 differs from it, so the size
    // stays while italic and bold follow the style.
    EXPECT_EQ(text.attributesAtIndex(20).fontSize(), 30) << "a size set by hand stays";
    EXPECT_FALSE(text.attributesAtIndex(0).isBold()) << "text without the style is left alone";
}

} // namespace
