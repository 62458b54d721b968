// The project's managers of milestones, resources, custom data keys,
// reference types and custom variables: each keeps a versioned file of its
// own, rewritten only when it changed; every edit is one undo step that
// marks the project edited and posts the manager's notification; a damaged
// file costs only its manager, and what a newer version wrote survives.
#include "TXManagerTestSupport.h"

#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/meta/TXCustomVariableManager.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/meta/TXTimestampManager.h"

#include "platform/NotificationCenter.h"

#include <QCborArray>

using namespace tavlocore;
using namespace projecttest;
using namespace managertest;

namespace {

// Runs the same checks over several managers by way of a table of ManagerCase rows. Each row
// brings functions that make a first change, make a second one and render the manager's state as
// text, so the test bodies can compare strings without naming a concrete manager. Tests that go
// through the disk save, close and reopen the project, some of them rewriting the stored file
// while it is closed. The date is fixed and in UTC, so its text does not depend on the machine's
// time zone.
const QDateTime kKickoff(QDate(2032, 3, 1), QTime(9, 30), Qt::UTC);

// One manager's row in the table. The tests take empty contents as "nothing held", so contents
// must return an empty string for a new project and a different string after fill and after edit.
struct ManagerCase {
    // Also becomes the suffix of the test name, so it must be unique and consist of letters and
    // digits.
    const char* name;
    QString fileName;
    QString notification;
    // Tells which centre the test has to observe: the process-wide default one when true, the
    // project's own when false.
    bool onDefaultCentre;
    // A first change through the manager's calls, and a second one that
    // changes the first item.
    std::function<void(TXProject&)> fill;
    // Needs fill to have run on the same project or on the file it was loaded from, as several
    // rows take the first item or look one up by name without checking.
    std::function<void(TXProject&)> edit;
    // What the manager holds, as text; empty when it holds nothing.
    std::function<QString(TXProject&)> contents;
};

// GoogleTest finds this through the namespace of ManagerCase and uses it in failure messages;
// without it the row would be printed as raw bytes.
void PrintTo(const ManagerCase& row, std::ostream* os)
{
    *os << row.name;
}

// The width of 4 shows up in the contents of the resources row, which tells that a picture came
// back from the file.
QImage smallPicture()
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    return image;
}

// The rows are built on the first call and kept, so the returned reference stays valid for the
// parameter list and for the test that walks through all managers.
const std::vector<ManagerCase>& managerCases()
{
    static const std::vector<ManagerCase> cases{
        {"Milestones", QStringLiteral("Milestones.cbor"), kTimestampManagerChanged, false,
         [](TXProject& p) {
             p.timestampManager()->addTimestamp(TXTimestamp::timestampWithNameDate(QStringLiteral("Kick off"), kKickoff));
         },
         [](TXProject& p) {
             p.timestampManager()->addTimestamp(
                 TXTimestamp::timestampWithNameDate(QStringLiteral("Kick off"), kKickoff.addDays(7)));
         },
         [](TXProject& p) {
             // Items are joined as name@date, here "Kick off@2032-03-01T09:30:00Z" after fill.
             QStringList texts;
             for (const TXTimestamp& t : p.timestampManager()->timestamps())
                 texts.append(t.name() + QLatin1Char('@') + t.date().toString(Qt::ISODate));
             return texts.join(QLatin1Char(';'));
         }},
        {"Resources", QStringLiteral("Resources.cbor"), kResourceManagerChanged, false,
         [](TXProject& p) {
             p.resourceManager()->addResource(TXResource::resourceWithNameEmailImage(
                 QStringLiteral("Jane Doe"), QStringLiteral("jane@example.org"), smallPicture()));
         },
         [](TXProject& p) {
             TXResource resource = p.resourceManager()->resources().first();
             resource.setName(QStringLiteral("Jane Roe"));
             // The changed resource has to be handed back to the manager, unlike the reference
             // type and variable rows, which set the value on the object they were given.
             p.resourceManager()->updateResource(resource);
         },
         [](TXProject& p) {
             QStringList texts;
             for (const TXResource& r : p.resourceManager()->resources())
                 texts.append(QStringLiteral("%1|%2|%3").arg(r.name(), r.email()).arg(r.image().size().width()));
             return texts.join(QLatin1Char(';'));
         }},
        {"CustomDataKeys", QStringLiteral("CustomDataKeys.cbor"), kCustomDataKeyManagerChanged, false,
         [](TXProject& p) {
             // Sets each field that contents prints, so a field lost on the way through the file
             // changes the text. The grouping flag appears as 1 or 0.
             TXCustomDataKey key = TXCustomDataKey::customDataKey();
             key.setName(QStringLiteral("Unit Price"));
             key.setPrefix(QStringLiteral("~"));
             key.setNumberStyle(TXCustomDataKey::kNumberStyleCurrency);
             key.setUsesGroupingSeparator(true);
             key.setMaxNumberOfDecimals(2);
             p.customDataKeyManager()->addCustomDataKey(key);
         },
         [](TXProject& p) {
             TXCustomDataKey key = p.customDataKeyManager()->customDataKeys().first();
             key.setName(QStringLiteral("Price"));
             p.customDataKeyManager()->updateCustomDataKey(key);
         },
         [](TXProject& p) {
             QStringList texts;
             for (const TXCustomDataKey& k : p.customDataKeyManager()->customDataKeys())
                 texts.append(QStringLiteral("%1|%2|%3|%4|%5")
                                  .arg(k.name(), k.prefix())
                                  .arg(k.numberStyle())
                                  .arg(k.usesGroupingSeparator())
                                  .arg(k.maxNumberOfDecimals()));
             return texts.join(QLatin1Char(';'));
         }},
        {"ReferenceTypes", QStringLiteral("ReferenceTypes.cbor"), kReferenceTypeManagerChanged, true,
         [](TXProject& p) {
             const TXReferenceType type =
                 p.referenceTypeManager()->addReferenceType(TXReferenceType::referenceTypeWithNameColor(
                     QStringLiteral("Source"), QColor(QStringLiteral("#3cb44b"))));
             // Hiding the type is a second manager call within the same fill, so one undo step has
             // to cover both.
             p.referenceTypeManager()->addHiddenReferenceTypeUUID(type.uuid());
         },
         [](TXProject& p) {
             // Through the type the manager handed out.
             TXReferenceType type = p.referenceTypeManager()->referenceTypesWithScopeOnlyVisible(0, false).first();
             type.setName(QStringLiteral("Origin"));
         },
         [](TXProject& p) {
             QStringList texts;
             // The false asks for hidden types as well; fill hides the type it adds, so a list of
             // visible ones would leave it out. After fill the text is "Source|#3cb44b|1".
             for (const TXReferenceType& t : p.referenceTypeManager()->referenceTypesWithScopeOnlyVisible(0, false))
                 texts.append(QStringLiteral("%1|%2|%3")
                                  .arg(t.name(), t.color().name())
                                  .arg(p.referenceTypeManager()->isHiddenReferenceTypeUUID(t.uuid())));
             return texts.join(QLatin1Char(';'));
         }},
        {"CustomVariables", QStringLiteral("CustomVariables.cbor"), kCustomVariableManagerChanged, false,
         [](TXProject& p) {
             p.customVariableManager()->addCustomVariable(
                 TXCustomVariable::customVariableWithNameValue(QStringLiteral("Client"), QStringLiteral("Acme")));
         },
         [](TXProject& p) {
             // The lookup result is dereferenced at once, so the variable added by fill must
             // exist. Setting the value on this local object is expected to reach the manager.
             TXCustomVariable variable = *p.customVariableManager()->customVariableWithName(QStringLiteral("Client"));
             variable.setValue(QStringLiteral("Globex"));
         },
         [](TXProject& p) {
             QStringList texts;
             for (const TXCustomVariable& v : p.customVariableManager()->customVariablesWithScope(kTXMetaScopeProject))
                 texts.append(v.name() + QLatin1Char('=') + v.value());
             return texts.join(QLatin1Char(';'));
         }},
    };
    return cases;
}

// Holds no state of its own and only binds the row; each test makes its own SavedProject, so no
// edits carry over between tests.
class TXProjectManagers : public ::testing::TestWithParam<ManagerCase> { };

TEST_P(TXProjectManagers, AnEditRewritesOnlyItsManagersFileAndReadsBack)
{
    const ManagerCase& row = GetParam();
    SavedProject saved;
    // Taken before the first change, so that the comparison after the save shows just what this
    // manager's edit caused.
    const QMap<QString, QByteArray> before = snapshot(saved.path);
    row.fill(*saved.project);
    const QString filled = row.contents(*saved.project);
    ASSERT_FALSE(filled.isEmpty());
    EXPECT_TRUE(saved.project->isEdited());
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
    // The dot after the file name keeps a longer name with the same beginning from matching. An
    // empty list would pass this loop too; the comparison after reopening is what shows that the
    // change was written.
    for (const QString& name : changedStoredFiles(before, snapshot(saved.path))) {
        EXPECT_TRUE(name.startsWith(row.fileName + QLatin1Char('.')))
            << name.toStdString() << " was rewritten too";
    }
    saved.project->close();

    auto reopened = reopen(saved.path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(row.contents(*reopened), filled);
    EXPECT_TRUE(reopened->openingProblems().isEmpty());
    reopened->close();
}

// Fill and edit are run as separate steps, so two undos must lead back through the filled state to
// an empty manager, and two redos forward to the edited one.
TEST_P(TXProjectManagers, EachEditIsOneUndoStepThatIsAnnounced)
{
    const ManagerCase& row = GetParam();
    SavedProject saved;
    TXProject& project = *saved.project;
    platform::NotificationCenter* centre =
        row.onDefaultCentre ? &platform::NotificationCenter::defaultCenter() : project.notificationCenter();
    int posts = 0;
    // The test object serves as the observer's key for the removal at the end. The lambda refers
    // to the local counter, so it must not stay registered beyond this test, above all on the
    // default centre, which lives on.
    centre->addObserver(this, row.notification, nullptr, [&](const platform::Notification&) { ++posts; });

    step(project, [&] { row.fill(project); });
    const QString filled = row.contents(project);
    // Only "more than none" is asked for, since a fill may consist of several calls and post more
    // than once.
    EXPECT_GT(posts, 0);
    step(project, [&] { row.edit(project); });
    const QString edited = row.contents(project);
    EXPECT_NE(edited, filled);

    project.undoManager()->undo();
    EXPECT_EQ(row.contents(project), filled);
    project.undoManager()->undo();
    EXPECT_TRUE(row.contents(project).isEmpty());
    project.undoManager()->redo();
    project.undoManager()->redo();
    EXPECT_EQ(row.contents(project), edited);
    // Counted after the redos, so that only a post from the undo below can raise the number.
    const int before = posts;
    project.undoManager()->undo();
    EXPECT_GT(posts, before) << "undo is announced too";
    centre->removeObserver(this);
}

// All managers are filled first, so that each of the others has something to lose when one file is
// damaged.
TEST_P(TXProjectManagers, ADamagedFileLosesOnlyItsManager)
{
    const ManagerCase& row = GetParam();
    SavedProject saved;
    QMap<QString, QString> others;
    for (const ManagerCase& other : managerCases())
        other.fill(*saved.project);
    // A second loop, so the expected texts are taken once all fills are done and include any
    // effect one fill has on another manager.
    for (const ManagerCase& other : managerCases())
        others.insert(other.name, other.contents(*saved.project));
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
    saved.project->close();
    // Written only after the project is closed, so the damaged bytes are what the reopening reads.
    writeStoredFile(saved.path, row.fileName, QByteArrayLiteral("\xd9\xd9\xf7\xbf garbage"));

    auto reopened = reopen(saved.path);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(row.contents(*reopened).isEmpty());
    // Exactly one problem for one damaged file. It is an ASSERT because first() on the next line
    // needs a list that is not empty.
    ASSERT_EQ(reopened->openingProblems().size(), 1);
    EXPECT_EQ(reopened->openingProblems().first().domain, kTXProjectErrorDomain);
    for (const ManagerCase& other : managerCases()) {
        // Wrapped so that the characters are compared; two plain char pointers would be compared
        // by address.
        if (QLatin1String(other.name) != QLatin1String(row.name)) {
            EXPECT_EQ(other.contents(*reopened), others.value(other.name)) << other.name;
        }
    }
    EXPECT_TRUE(reopened->assetLibrary()->assetWithUUID(saved.ideaSpaceUUID));
    // The manager works again and its next save repairs the file.
    row.fill(*reopened);
    EXPECT_FALSE(row.contents(*reopened).isEmpty());
    reopened->close();
}

// Adds unknown entries at three depths of the stored header, edits the same manager through this
// version and looks for all three in the file written afterwards.
TEST_P(TXProjectManagers, EntriesANewerVersionAddedSurviveAnEdit)
{
    const ManagerCase& row = GetParam();
    SavedProject saved;
    row.fill(*saved.project);
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
    saved.project->close();

    // A newer writer adds a header entry, a contents entry and an entry in
    // every item, and still lets this version read the file.
    QCborMap header = fileHeader(*readStoredFile(saved.path, row.fileName));
    header.insert(QStringLiteral("futureHeader"), 1);
    // Only the version is raised. The readerVersion entry stays as it was, which is what lets this
    // version go on reading the file; the next test raises that one instead.
    header.insert(QStringLiteral("version"), 7);
    for (auto it = header.begin(); it != header.end(); ++it) {
        if (!it.value().isMap())
            continue;
        // toMap() returns a copy, so the additions count only once the body is assigned back at
        // the end of the loop. The items of each list are handled the same way.
        QCborMap body = it.value().toMap();
        body.insert(QStringLiteral("futureContents"), QStringLiteral("kept"));
        for (auto list = body.begin(); list != body.end(); ++list) {
            if (!list.value().isArray())
                continue;
            QCborArray items;
            for (const QCborValue& item : list.value().toArray()) {
                if (!item.isMap()) {
                    // Items that are not maps cannot take an entry and are passed on as they are,
                    // so the list keeps its length and order.
                    items.append(item);
                    continue;
                }
                QCborMap entry = item.toMap();
                entry.insert(QStringLiteral("futureItem"), true);
                items.append(entry);
            }
            list.value() = items;
        }
        it.value() = body;
    }
    writeStoredFile(saved.path, row.fileName, fileWithHeader(header));

    auto reopened = reopen(saved.path);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(reopened->openingProblems().isEmpty());
    // Without an edit the manager's file would not be rewritten, and finding the entries again
    // would prove nothing about saving.
    row.edit(*reopened);
    ASSERT_TRUE(reopened->saveOnSuccessClearEdits(true));
    reopened->close();
    // CBOR keeps text strings as plain UTF-8, so once the header is read and encoded again the
    // entry names can be searched for as bytes.
    const QByteArray written = fileWithHeader(fileHeader(*readStoredFile(saved.path, row.fileName)));
    EXPECT_TRUE(written.contains("futureHeader"));
    EXPECT_TRUE(written.contains("futureContents"));
    EXPECT_TRUE(written.contains("futureItem")) << "the edited item keeps its unknown entries";
}

TEST_P(TXProjectManagers, AFileOnlyANewerVersionCanReadIsKeptAsItIs)
{
    const ManagerCase& row = GetParam();
    SavedProject saved;
    row.fill(*saved.project);
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
    saved.project->close();
    QCborMap header = fileHeader(*readStoredFile(saved.path, row.fileName));
    // 99 is meant to lie above what this version can read. The rest of the header stays intact, so
    // this entry alone causes the refusal.
    header.insert(QStringLiteral("readerVersion"), 99);
    const QByteArray newer = fileWithHeader(header);
    writeStoredFile(saved.path, row.fileName, newer);

    auto reopened = reopen(saved.path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->openingProblems().size(), 1);
    EXPECT_TRUE(row.contents(*reopened).isEmpty());
    // The manager ignores the change in memory already, not just when saving, so the user never
    // sees an edit that could not be kept.
    row.fill(*reopened);
    EXPECT_TRUE(row.contents(*reopened).isEmpty()) << "no edit may overwrite what it cannot read";
    // An unrelated change gives the save something to write, which shows that a real save passes
    // over the unreadable file.
    reopened->setAttributeForKey(QStringLiteral("x"), QStringLiteral("another change"));
    ASSERT_TRUE(reopened->saveOnSuccessClearEdits(true));
    reopened->close();
    // Compared byte for byte, so even reading the file and writing it back in another encoding
    // would fail here.
    EXPECT_EQ(readStoredFile(saved.path, row.fileName), newer);
}

TEST_P(TXProjectManagers, AReadOnlyProjectRefusesEdits)
{
    const ManagerCase& row = GetParam();
    SavedProject saved;
    saved.project->close();
    // The true opens the project read-only; the writable one was closed before.
    auto readOnly = reopen(saved.path, {}, true);
    ASSERT_TRUE(readOnly);
    row.fill(*readOnly);
    // The refusal already shows in the manager's contents, without a save being tried, and the
    // project must not count as edited either.
    EXPECT_TRUE(row.contents(*readOnly).isEmpty());
    EXPECT_FALSE(readOnly->isEdited());
    readOnly->close();
}

// The last argument names each instance after its row, as in
// "AReadOnlyProjectRefusesEdits/Milestones"; otherwise the instances would just be numbered from
// 0.
INSTANTIATE_TEST_SUITE_P(Managers, TXProjectManagers, ::testing::ValuesIn(managerCases()),
                         [](const ::testing::TestParamInfo<ManagerCase>& info) { return info.param.name; });

} // namespace
