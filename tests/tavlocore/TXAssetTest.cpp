/*
 * Exercises a TXAsset through its public calls: setters, kind predicates, aliases, inherited
 * restrictions and file links. A shared table pairs each listed setter with the property name it
 * must report and a predicate that sees its effect; two tests run the whole table, one for
 * notification, undo and redo, the other for calls that must leave no trace. Tests that undo a
 * change make it inside project.step and then drive the undo stack in project.context, which also
 * holds the change list, the notification center and the read-only flag. Assets from
 * TXAsset::create belong to no library and serve where only the asset's own values matter.
 */
#include "LibraryTestSupport.h"

#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseFigure.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace tavlocore;
using librarytest::NotificationLog;
using librarytest::Project;

namespace {

// One row of the setter table. On a fresh organizer folder titled "Old", changed must be false
// before change runs, true after it and false again after undo, so a row that sets a value the
// folder already has would fail. Rows may share a property: "label" and "pinned" are separate keys
// that both report kTXAssetPropertyAttributes.
struct SetterCase {
    const char* name;
    QString property;
    std::function<void(TXAsset&)> change;
    std::function<bool(const TXAsset&)> changed;
};

// Builds an equal value on each call, so the "note" row compares text and attributes by value and
// not by identity.
TXAttributedString boldNote()
{
    TXTextAttributes bold;
    bold.setBold(true);
    return TXAttributedString(QStringLiteral("Remember this"), bold);
}

// To cover another setter, add a row here; both table-driven tests pick it up. The bookmark row
// uses colour index 0 on purpose: a bookmark with index 0 must still be told apart from no
// bookmark. The url row sets "x y" and expects "x%20y", because QUrl encodes the space when it
// parses the string.
const std::vector<SetterCase>& setterCases()
{
    // Built on the first call and then shared by both tests. The lambdas capture nothing, so a row
    // carries no state from one project to the next.
    static const std::vector<SetterCase> cases = {
        {"title", kTXAssetPropertyTitle, [](TXAsset& a) { a.setTitle(QStringLiteral("New")); },
         [](const TXAsset& a) { return a.title() == QLatin1String("New"); }},
        {"type", kTXAssetPropertyType, [](TXAsset& a) { a.setType(kTXAssetTypeOrganizerDocument); },
         [](const TXAsset& a) { return a.isTypeOfOrganizerDocument(); }},
        {"subType", kTXAssetPropertySubType,
         [](TXAsset& a) { a.setSubType(kTXAssetSubTypeOrganizerFolderDivider); },
         [](const TXAsset& a) { return a.subType() == kTXAssetSubTypeOrganizerFolderDivider; }},
        {"note", kTXAssetPropertyNote, [](TXAsset& a) { a.setNote(boldNote()); },
         [](const TXAsset& a) { return a.note() == boldNote() && a.hasNote(); }},
        {"tags", kTXAssetPropertyTagUUIDs, [](TXAsset& a) { a.associateWithTagUUID(QStringLiteral("T1")); },
         [](const TXAsset& a) { return a.isAssociatedWithTagUUID(QStringLiteral("T1")); }},
        {"references", kTXAssetPropertyReferences,
         [](TXAsset& a) { a.addReference(TXReference{QStringLiteral("R"), QStringLiteral("J")}); },
         [](const TXAsset& a) { return a.references().size() == 1; }},
        {"addedDate", kTXAssetPropertyAddedDate,
         [](TXAsset& a) { a.setAddedDate(QDateTime(QDate(2020, 2, 3), QTime(4, 5), Qt::UTC)); },
         [](const TXAsset& a) { return a.addedDate() == QDateTime(QDate(2020, 2, 3), QTime(4, 5), Qt::UTC); }},
        {"label", kTXAssetPropertyAttributes,
         [](TXAsset& a) { a.setUnsignedAttributeForKey(3, kTXAssetAttributeIdeaspaceImageIndex); },
         [](const TXAsset& a) { return a.unsignedAttributeForKeyWithDefault(kTXAssetAttributeIdeaspaceImageIndex, 0) == 3; }},
        {"pinned", kTXAssetPropertyAttributes, [](TXAsset& a) { a.setBoolAttributeForKey(true, kTXAssetAttributePinned); },
         [](const TXAsset& a) { return a.boolAttributeForKeyWithDefault(kTXAssetAttributePinned, false); }},
        {"restriction", kTXAssetPropertyRestrictions, [](TXAsset& a) { a.setRestriction(kTXRestrictionNoExport); },
         [](const TXAsset& a) { return a.isRestrictionEnabledIncludeInherited(kTXRestrictionNoExport, false); }},
        {"bookmark", kTXAssetPropertyBookmarkColorIndex, [](TXAsset& a) { a.setBookmarkColorIndex(0); },
         [](const TXAsset& a) { return a.isBookmark() && a.bookmarkColorIndex() == 0; }},
        {"canBeShared", kTXAssetPropertyCanBeShared, [](TXAsset& a) { a.setCanBeShared(false); },
         [](const TXAsset& a) { return !a.canBeShared(); }},
        {"dontAutoRemove", kTXAssetPropertyDontAutoRemoveIfOrphaned,
         [](TXAsset& a) { a.setDontAutoRemoveIfOrphaned(true); },
         [](const TXAsset& a) { return a.dontAutoRemoveIfOrphaned(); }},
        {"journalTitle", kTXAssetPropertyJournalCustomTitle,
         [](TXAsset& a) { a.setJournalCustomTitle(QStringLiteral("Trip")); },
         [](const TXAsset& a) { return a.journalCustomTitle() == QLatin1String("Trip"); }},
        {"url", kTXAssetPropertyURL, [](TXAsset& a) { a.setURL(QUrl(QStringLiteral("https://example.org/x y"))); },
         [](const TXAsset& a) { return a.URL() == QUrl(QStringLiteral("https://example.org/x%20y")); }},
        {"file", kTXAssetPropertyFile, [](TXAsset& a) { a.setFile(TXAssetFile{QStringLiteral("a.png"), false, {}, {}}); },
         [](const TXAsset& a) { return a.hasFile() && a.fileName() == QLatin1String("a.png"); }},
    };
    return cases;
}

} // namespace

// Each row runs as one undo step that must send one notification, list the asset once as changed,
// and survive a full undo and redo.
TEST(TXAssetTest, SettersUndoRedoAndReportTheirProperty)
{
    for (const SetterCase& c : setterCases()) {
        SCOPED_TRACE(c.name);
        // A new project for each row keeps undo actions, changes and notifications of earlier rows
        // out of the counts below.
        Project project;
        const TXAssetPointer asset = project.library->addAssetOfTypeWithTitle(kTXAssetTypeOrganizerFolder,
                                                                              QStringLiteral("Old"));
        // The full record, not just the changed property, is kept so that undo can be checked for
        // side effects on other fields.
        const TXAssetRecord before = asset->record();
        // Whatever adding the asset recorded is dropped here. Otherwise the exact comparison of
        // the change list could see more than the setter's own entry, and undo could have more
        // than the setter to revert.
        project.context->undo.removeAllActions();
        project.context->changes.clear();
        // Listening starts after the asset was added, so the log counts notifications from the
        // setter alone.
        NotificationLog log(project.context->center, {kTXAssetModified});

        project.step([&] { c.change(*asset); });
        EXPECT_TRUE(c.changed(*asset));
        // An ASSERT, because the next lines read entries[0]; with an EXPECT the test would go on
        // and index an empty vector.
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(log.entries[0].object, asset.get());
        EXPECT_EQ(log.entries[0].userInfo.value(kTXAssetModifiedPropertyKey).toString(), c.property);
        // The change list must hold the uuid once and nothing else, so a setter that also touched
        // a second asset would show up here.
        EXPECT_EQ(project.context->changes, QStringList{asset->uuid()});

        project.context->undo.undo();
        EXPECT_FALSE(c.changed(*asset));
        TXAssetRecord restored = asset->record();
        // The modification date may differ after an undo, so it is copied over and thereby left
        // out of the comparison. The remaining fields must match the earlier record.
        restored.lastModifiedDate = before.lastModifiedDate;
        EXPECT_TRUE(restored == before);

        project.context->undo.redo();
        // Redo is checked through the predicate alone; neither the log nor the change list is
        // looked at again after the first change.
        EXPECT_TRUE(c.changed(*asset));
    }
}

// Two ways for a setter to do nothing: the value is already there, or the project is read-only.
TEST(TXAssetTest, UnchangedValuesAndReadOnlyProjectsChangeNothing)
{
    for (const SetterCase& c : setterCases()) {
        SCOPED_TRACE(c.name);
        Project project;
        const TXAssetPointer asset = project.library->addAssetOfTypeWithTitle(kTXAssetTypeOrganizerFolder,
                                                                              QStringLiteral("Old"));
        // The first call puts the value in place. The same call further down then sets an equal
        // value, which must neither notify nor register an undo action.
        project.step([&] { c.change(*asset); });
        // The first call left an undo action behind. Without this line canUndo would be true
        // whatever the second call did.
        project.context->undo.removeAllActions();
        NotificationLog log(project.context->center, {kTXAssetModified});
        project.step([&] { c.change(*asset); });
        EXPECT_TRUE(log.entries.empty()) << "setting the same value again";
        EXPECT_FALSE(project.context->undo.canUndo());

        Project readOnly;
        // The asset is added while the project is still writable and the flag is switched on
        // afterwards, so the setter alone meets the read-only state.
        const TXAssetPointer locked = readOnly.library->addAssetOfTypeWithTitle(kTXAssetTypeOrganizerFolder,
                                                                                QStringLiteral("Old"));
        readOnly.context->readOnly = true;
        // Called directly and not through step, so the refusal has to come from the setter itself.
        c.change(*locked);
        EXPECT_FALSE(c.changed(*locked));
    }
}

// With no library there is no project context to record an undo or a change, yet the setter must
// still take effect.
TEST(TXAssetTest, AssetOutsideALibraryChangesWithoutUndo)
{
    const TXAssetPointer asset = TXAsset::create(kTXAssetTypeFigureImage);
    asset->setTitle(QStringLiteral("Loose"));
    EXPECT_EQ(asset->title(), QLatin1String("Loose"));
    // Equal to its own upper-case form means the uuid holds no lower-case letters, which matters
    // wherever uuids are compared as plain strings.
    EXPECT_EQ(asset->uuid(), asset->uuid().toUpper());
    EXPECT_FALSE(asset->library());
}

// journalDisplayTitle prefers the custom title and falls back to the stored title while none is
// set. Setting the custom title must not overwrite the stored one, as the last check shows.
TEST(TXAssetTest, AJournalEntryIsKnownByItsCustomTitleWhenItHasOne)
{
    const TXAssetPointer entry = TXAsset::create(kTXAssetTypeOrganizerIdeaSpace);
    entry->setSubType(kTXAssetSubTypeOrganizerIdeaSpaceJournal);
    entry->setTitle(QStringLiteral("Sunday, 27 December 2026"));
    EXPECT_EQ(entry->journalDisplayTitle(), QStringLiteral("Sunday, 27 December 2026"));
    entry->setJournalCustomTitle(QStringLiteral("Standup"));
    EXPECT_EQ(entry->journalDisplayTitle(), QStringLiteral("Standup"));
    EXPECT_EQ(entry->title(), QStringLiteral("Sunday, 27 December 2026")) << "the stored title stays";
}

// refreshJournalAssetTitle writes the day of the added date into the stored title, for journal
// entries only.
TEST(TXAssetTest, AJournalEntryTakesItsDayAsItsTitle)
{
    // Given in the system's zone because the title names the local day. In a zone five hours
    // behind UTC, 21:15 on the 27th is 02:15 on the 28th in UTC, so a title taken from the UTC
    // date would be a day off.
    const QDateTime evening(QDate(2026, 12, 27), QTime(21, 15), QTimeZone::systemTimeZone());
    const TXAssetPointer entry = TXAsset::create(kTXAssetTypeOrganizerIdeaSpace);
    entry->setSubType(kTXAssetSubTypeOrganizerIdeaSpaceJournal);
    entry->setAddedDate(evening);
    entry->setJournalCustomTitle(QStringLiteral("Standup"));
    // A custom title does not stop the refresh: the stored title becomes the date while the
    // display title stays "Standup".
    entry->refreshJournalAssetTitle();
    // The expected text goes through the default QLocale as well, so the test holds in whatever
    // language it runs.
    EXPECT_EQ(entry->title(), QLocale().toString(QDate(2026, 12, 27), QLocale::LongFormat));
    EXPECT_EQ(entry->journalDisplayTitle(), QStringLiteral("Standup"));

    // An idea space without the journal subtype keeps its title, although it has an added date
    // too.
    const TXAssetPointer ideaSpace = TXAsset::create(kTXAssetTypeOrganizerIdeaSpace);
    ideaSpace->setTitle(QStringLiteral("Plans"));
    ideaSpace->setAddedDate(evening);
    ideaSpace->refreshJournalAssetTitle();
    EXPECT_EQ(ideaSpace->title(), QStringLiteral("Plans"));
}

// Pins the answers of all the kind predicates for each type and subtype, so that widening one
// predicate by mistake shows up in the rows of the other types.
TEST(TXAssetTest, KindTests)
{
    // The flags follow the order of the checks in the loop. They overlap by design: a special
    // section is also a section, a divider is also a folder, and a journal is also an idea space.
    // The root and the sections are organizer items but not content items, and a figure answers
    // false to everything.
    struct Case {
        QString type;
        QString subType;
        bool section, special, root, item, content, folder, divider, ideaSpace, journal, document, alias;
    };
    const Case cases[] = {
        {kTXAssetTypeOrganizerRoot, {}, false, false, true, true, false, false, false, false, false, false, false},
        {kTXAssetTypeOrganizerSection, {}, true, false, false, true, false, false, false, false, false, false, false},
        {kTXAssetTypeOrganizerSpecialSection, {}, true, true, false, true, false, false, false, false, false, false, false},
        {kTXAssetTypeOrganizerFolder, {}, false, false, false, true, true, true, false, false, false, false, false},
        {kTXAssetTypeOrganizerFolder, kTXAssetSubTypeOrganizerFolderDivider, false, false, false, true, true, true, true,
         false, false, false, false},
        {kTXAssetTypeOrganizerIdeaSpace, {}, false, false, false, true, true, false, false, true, false, false, false},
        {kTXAssetTypeOrganizerIdeaSpace, kTXAssetSubTypeOrganizerIdeaSpaceJournal, false, false, false, true, true, false,
         false, true, true, false, false},
        {kTXAssetTypeOrganizerDocument, {}, false, false, false, true, true, false, false, false, false, true, false},
        {kTXAssetTypeOrganizerAlias, {}, false, false, false, true, true, false, false, false, false, false, true},
        {kTXAssetTypeFigureImage, {}, false, false, false, false, false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Type and subtype together name the row, since folder and idea space each appear twice.
        SCOPED_TRACE((c.type + QLatin1Char('/') + c.subType).toStdString());
        const TXAssetPointer asset = TXAsset::create(c.type);
        // Rows without a subtype pass a null string, which must leave the asset a plain one of its
        // type.
        asset->setSubType(c.subType);
        EXPECT_EQ(asset->isTypeOfOrganizerSection(), c.section);
        EXPECT_EQ(asset->isTypeOfOrganizerSpecialSection(), c.special);
        EXPECT_EQ(asset->isOrganizerRoot(), c.root);
        EXPECT_EQ(asset->isTypeOfOrganizerItem(), c.item);
        EXPECT_EQ(asset->isTypeOfOrganizerContentItem(), c.content);
        EXPECT_EQ(asset->isTypeOfOrganizerFolder(), c.folder);
        EXPECT_EQ(asset->isTypeOfOrganizerFolderDivider(), c.divider);
        EXPECT_EQ(asset->isTypeOfOrganizerIdeaSpace(), c.ideaSpace);
        EXPECT_EQ(asset->isTypeOfOrganizerIdeaSpaceJournal(), c.journal);
        EXPECT_EQ(asset->isTypeOfOrganizerDocument(), c.document);
        EXPECT_EQ(asset->isTypeOfOrganizerAlias(), c.alias);
    }
}

// The name decides, whatever the case of its letters, and only by its last extension:
// "FLOW.MERMAID" counts, "flow.mermaid.txt" does not. A bare "mermaid" has no extension and does
// not count either.
TEST(TXAssetTest, MermaidDiagramsAreFilesOfTheirExtension)
{
    const struct {
        const char* fileName;
        bool mermaid;
    } cases[] = {
        {"Mermaid Diagram.mermaid", true}, {"FLOW.MERMAID", true},     {"flow.mmd", false},
        {"flow.mermaid.txt", false},       {"mermaid", false},         {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        const TXAssetPointer asset = TXAsset::create(kTXAssetTypeFigureDocument);
        // For the empty name no file is set at all, so that row covers an asset without a file and
        // not a file without a name.
        if (*c.fileName)
            asset->setFile(TXAssetFile{QString::fromUtf8(c.fileName), false, {}, {}});
        EXPECT_EQ(asset->isMermaid(), c.mermaid);
    }
}

// An alias given another alias as its target must end up at the real item, so chains never build
// up and following a target takes one step.
TEST(TXAssetTest, AliasTargetsNeverAnAlias)
{
    Project project;
    const auto target = project.library->addAssetOfTypeWithTitle(kTXAssetTypeOrganizerIdeaSpace, QStringLiteral("T"));
    const auto first = project.library->addAssetOfTypeWithTitle(kTXAssetTypeOrganizerAlias, QStringLiteral("A1"));
    const auto second = project.library->addAssetOfTypeWithTitle(kTXAssetTypeOrganizerAlias, QStringLiteral("A2"));
    first->setAliasTargetAssetUUID(target->uuid());
    // first is itself an alias of T, so second must report T and not A1.
    second->setAliasTargetAssetUUID(first->uuid());
    EXPECT_EQ(second->aliasTargetAssetUUID(), target->uuid());
    EXPECT_EQ(second->aliasTargetAsset(), target);
    // Pointing first at itself would make a loop, so the call must leave the earlier target T in
    // place.
    first->setAliasTargetAssetUUID(first->uuid());
    EXPECT_EQ(first->aliasTargetAssetUUID(), target->uuid()) << "an alias of itself is refused";
}

// The tree is section, then folder F, then drawing D. The restriction is set on F alone and read
// from D.
TEST(TXAssetTest, RestrictionsAreInheritedFromOrganizerAncestors)
{
    Project project;
    const auto section = project.manager->defaultParentAsset();
    const auto folder = project.manager->createFolderWithTitleParentAtIndex(QStringLiteral("F"), section, -1);
    const auto drawing = project.manager->createDrawingWithTitleParentAtIndex(QStringLiteral("D"), folder, -1);
    // The drawing is found again through the library by its asset uuid, because restrictions are
    // asked of the library asset.
    const auto item = project.library->assetWithUUID(drawing->assetUUID());
    folder->setRestriction(kTXRestrictionNoPresent);
    EXPECT_TRUE(item->isRestrictionEnabledIncludeInherited(kTXRestrictionNoPresent, true));
    // With the second argument false only the item's own restrictions count, and it has none.
    EXPECT_FALSE(item->isRestrictionEnabledIncludeInherited(kTXRestrictionNoPresent, false));
    // A different restriction stays off, so inheritance works for each restriction separately.
    EXPECT_FALSE(item->isRestrictionEnabledIncludeInherited(kTXRestrictionNoPrint, true));
    // Clearing the folder must be enough; the item needs no call of its own to lose the inherited
    // restriction.
    folder->clearRestriction(kTXRestrictionNoPresent);
    EXPECT_FALSE(item->isRestrictionEnabledIncludeInherited(kTXRestrictionNoPresent, true));
}

// Follows one file alias through its life: resolved, broken when the file vanishes, pointed at
// another file, removed, and restored by undo. The order matters, since each stage starts from the
// state the one before left.
TEST(TXAssetTest, BrokenFileAliasesAreRepairedOrDeleted)
{
    Project project;
    const QString folder = tavlo::test::TestEnvironment::root() + QStringLiteral("/aliases");
    QDir().mkpath(folder);
    const QString original = folder + QStringLiteral("/report.pdf");
    const QString replacement = folder + QStringLiteral("/final.pdf");
    // Both files must exist on disk, as an alias is later moved to the second. Each QFile closes
    // when it leaves the loop body, so the content is written out before an alias is made.
    for (const QString& path : {original, replacement}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("pdf");
    }
    const auto asset = project.library->addAssetFromPathFileTransferOperation(original, kTXFileTransferOperationAlias);
    // Nothing below works on a null asset, so the test stops here if the import fails.
    ASSERT_TRUE(asset);
    EXPECT_TRUE(asset->isFileAnAlias());
    EXPECT_FALSE(asset->needsUserAssistanceToResolve());
    EXPECT_EQ(asset->fileURL(), original);

    ASSERT_TRUE(QFile::remove(original));
    // No call tells the asset that its file has gone; the question itself has to find out.
    EXPECT_TRUE(asset->needsUserAssistanceToResolve());
    EXPECT_EQ(asset->fileURL(), original) << "the last known location";

    // Moving the alias also changes the reported file name, from report.pdf to final.pdf.
    EXPECT_TRUE(asset->setFileAliasToURL(replacement));
    EXPECT_FALSE(asset->needsUserAssistanceToResolve());
    EXPECT_EQ(asset->fileName(), QLatin1String("final.pdf"));
    // A path where no file exists is refused with false, so an alias cannot be repaired into
    // another broken one.
    EXPECT_FALSE(asset->setFileAliasToURL(folder + QStringLiteral("/missing.pdf")));

    // Run as a step so that the undo below reverts the removal as a whole.
    project.step([&] { asset->deleteAlias(); });
    EXPECT_FALSE(asset->isFileAnAlias());
    EXPECT_FALSE(asset->hasFile());
    EXPECT_TRUE(project.library->assetWithUUID(asset->uuid())) << "the asset itself remains";
    project.context->undo.undo();
    EXPECT_TRUE(asset->isFileAnAlias());
}
