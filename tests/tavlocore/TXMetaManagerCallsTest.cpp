// What the project's meta managers answer: one milestone per query name,
// resources found again by every name form their lists give, custom data
// formatted through ICU in each number style, reference types and custom
// variables of the project merged with the repositories' by scope.
#include "TXManagerTestSupport.h"

#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/meta/TXCustomVariableManager.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/meta/TXResourceInstance.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/meta/TXTimestampManager.h"

#include "platform/PropertyList.h"

#include <QDir>
#include <QFile>

using namespace tavlocore;
using namespace projecttest;
using namespace managertest;

namespace {

// Fixed in UTC, so addDays() moves by whole days whatever time zone or daylight saving the machine
// has.
const QDateTime kMonday(QDate(2032, 3, 1), QTime(0, 0), Qt::UTC);

// Milestones

TEST(TXTimestampManager, MetaStringsAreWordsAQueryCanName)
{
    // Spaces and most punctuation fall away, while letters outside ASCII, the hyphen and the
    // underscore stay. A leading digit gets an "M" in front: "2032 Launch" becomes "M2032Launch".
    // A name with nothing usable left gives an empty word, which is no name for a query.
    const std::vector<std::pair<QString, QString>> rows{
        {QStringLiteral("Kick off"), QStringLiteral("Kickoff")},
        {QStringLiteral("Q3: Review!"), QStringLiteral("Q3Review")},
        {QStringLiteral("Über-Plan_2"), QStringLiteral("Über-Plan_2")},
        {QStringLiteral("2032 Launch"), QStringLiteral("M2032Launch")},
        {QStringLiteral(" ?! "), QString()},
    };
    for (const auto& [name, metaString] : rows)
        EXPECT_EQ(TXTimestamp::metaStringOf(name), metaString) << name.toStdString();
}

// The meta string is the key that tells milestones apart, compared without regard to case. Adding
// a second milestone with the same key updates the one in the list instead of standing beside it,
// and addTimestamp() returns what the list holds afterwards.
TEST(TXTimestampManager, OneMilestonePerQueryNameAndTheKeptOneIsAnswered)
{
    SavedProject saved;
    TXTimestampManager& manager = *saved.project->timestampManager();
    const TXTimestamp first = manager.addTimestamp(TXTimestamp::timestampWithNameDate(QStringLiteral("Kick off"), kMonday));
    EXPECT_EQ(first.metaString(), QStringLiteral("Kickoff"));
    // "kickoff" and "Kick off" come to the same query name apart from case, so the list keeps one
    // entry, now dated two days later. Without this rule a query naming the milestone could mean
    // two dates.
    const TXTimestamp kept =
        manager.addTimestamp(TXTimestamp::timestampWithNameDate(QStringLiteral("kickoff"), kMonday.addDays(2)));
    ASSERT_EQ(manager.timestamps().size(), 1);
    EXPECT_EQ(kept, manager.timestamps().first());
    EXPECT_EQ(kept.date(), kMonday.addDays(2));
    EXPECT_EQ(manager.timestampWithMetaString(QStringLiteral("KICKOFF"))->date(), kMonday.addDays(2));

    // A name of spaces alone has no query name, and a null date is no point in time. Both are
    // answered with an invalid timestamp, and the count checked afterwards shows that neither
    // entered the list.
    for (const TXTimestamp& refused : {TXTimestamp::timestampWithNameDate(QStringLiteral("  "), kMonday),
                                       TXTimestamp::timestampWithNameDate(QStringLiteral("Late"), QDateTime())}) {
        EXPECT_FALSE(manager.addTimestamp(refused).isValid());
    }
    EXPECT_EQ(manager.timestamps().size(), 1);
    manager.removeTimestamp(kept);
    EXPECT_TRUE(manager.timestamps().isEmpty());
}

// Resources

TEST(TXResourceInstance, PercentagesStayWithinZeroAndAHundred)
{
    // Values outside the range are clamped, not wrapped: -5 becomes 0 and 400 becomes 100. In the
    // last row quint32(-5) is 4294967291, which is positive once widened to qint64 and so ends at
    // 100, unlike the plain -5 in the first row.
    const std::vector<std::pair<qint64, quint32>> rows{
        {-5, 0}, {0, 0}, {40, 40}, {100, 100}, {400, 100}, {qint64(quint32(-5)), 100}};
    for (const auto& [typed, kept] : rows)
        EXPECT_EQ(TXResourceInstance::resourceInstanceWithPercentComplete(typed).percentComplete(), kept) << typed;
}

// Adding is decided by UUID, not by name: a known UUID means an update in place. updateResource()
// in turn only accepts a UUID that the manager already has and never adds one.
TEST(TXResourceManager, AResourceWhoseUUIDIsKnownUpdatesTheOneThere)
{
    SavedProject saved;
    TXResourceManager& manager = *saved.project->resourceManager();
    TXResource contact = TXResource::resource();
    contact.setUUID(QStringLiteral("contact-identifier"));
    contact.setName(QStringLiteral("Jane Doe"));
    manager.addResource(contact);
    contact.setName(QStringLiteral("Jane Roe"));
    contact.setEmail(QStringLiteral("jane@example.org"));
    // The name differs from the first call but the UUID is the same, so there is still one
    // resource, and it takes over both the new name and the email address.
    const TXResource kept = manager.addResource(contact);
    ASSERT_EQ(manager.resources().size(), 1);
    EXPECT_EQ(kept.name(), QStringLiteral("Jane Roe"));
    EXPECT_EQ(manager.resources().first().email(), QStringLiteral("jane@example.org"));
    EXPECT_FALSE(manager.updateResource(TXResource::resource())) << "an unknown resource is not updated";
}

// Names listed by the manager end up in text and are later looked up again, so
// findResourceWithFullName() has to accept each form the lists can produce: with or without the
// symbol, with or without spaces, in either case.
TEST(TXResourceManager, EveryNameFormIsFoundAgain)
{
    SavedProject saved;
    TXResourceManager& manager = *saved.project->resourceManager();
    const TXResource jane = manager.addResource(TXResource::resourceWithNameEmailImage(QStringLiteral("Jane Doe"), {}, {}));
    const TXResource lee = manager.addResource(TXResource::resourceWithNameEmailImage(QStringLiteral("Lee, Ann"), {}, {}));
    manager.addResource(TXResource::resourceWithNameEmailImage(QStringLiteral("Bob"), {}, {}));
    // The meta string loses the comma as well as the space. The list form with spaces removed
    // keeps the comma, so the lookup has two different short forms of this name to recognise.
    EXPECT_EQ(lee.metaString(), QStringLiteral("LeeAnn"));

    // The three flags give eight forms. The empty substring matches every resource, so each round
    // should list all three names.
    for (const bool prefixed : {false, true}) {
        for (const bool spacesRemoved : {false, true}) {
            for (const bool lowercased : {false, true}) {
                const QStringList names =
                    manager.resourceNamesWithSubstringPrefixedWithMetaSymbolSpacesRemovedLowercased(
                        QString(), prefixed, spacesRemoved, lowercased);
                // Has to stop the test when it fails, because first() on an empty list is not
                // allowed.
                ASSERT_EQ(names.size(), 3);
                EXPECT_EQ(names.first().startsWith(QLatin1Char('@')), prefixed);
                for (const QString& name : names)
                    EXPECT_TRUE(manager.findResourceWithFullName(name)) << name.toStdString();
            }
        }
    }
    // The short form in lower case and the meta string without its comma both lead to the right
    // person. "@jane" is only the beginning of a name and finds nothing: the lookup wants the full
    // name, unlike the substring search below.
    EXPECT_EQ(manager.findResourceWithFullName(QStringLiteral("@janedoe"))->uuid(), jane.uuid());
    EXPECT_EQ(manager.findResourceWithFullName(QStringLiteral("@LeeAnn"))->uuid(), lee.uuid());
    EXPECT_FALSE(manager.findResourceWithFullName(QStringLiteral("@jane")));

    // The search ignores case and also looks at the name without its spaces: "janed" matches "Jane
    // Doe" across the gap. "E" is in "Jane Doe" and "Lee, Ann" but not in "Bob". No match gives an
    // empty list.
    const std::vector<std::pair<QString, QStringList>> substrings{
        {QStringLiteral("doe"), {QStringLiteral("Jane Doe")}},
        {QStringLiteral("janed"), {QStringLiteral("Jane Doe")}},
        {QStringLiteral("E"), {QStringLiteral("Jane Doe"), QStringLiteral("Lee, Ann")}},
        {QStringLiteral("zed"), {}},
    };
    for (const auto& [substring, expected] : substrings) {
        EXPECT_EQ(manager.resourceNamesWithSubstringPrefixedWithMetaSymbolSpacesRemovedLowercased(substring, false,
                                                                                                  false, false),
                  expected)
            << substring.toStdString();
    }
    // The answer follows the order of the UUIDs passed in, not that of the manager, and skips the
    // unknown one without leaving a gap. Removing spaces leaves the comma, hence "@lee,ann".
    EXPECT_EQ(manager.resourceNamesForUUIDsPrefixedWithMetaSymbolSpacesRemovedLowercased(
                  {lee.uuid(), QStringLiteral("gone"), jane.uuid()}, true, true, true),
              QStringList({QStringLiteral("@lee,ann"), QStringLiteral("@janedoe")}));
}

// Custom data keys

struct FormatRow {
    int style;
    bool grouping;
    // Either a fixed count or kFreeNumberOfDecimals, which leaves the number of decimals to the
    // value and the style.
    qint64 decimals;
    QVariant value;
    QString shown; // null: no display form
};

// Each row sets up a new key, so no setting carries over from one style to the next. Prefix and
// suffix are put round the finished number, outside any sign, symbol or bracket that the style
// adds.
TEST(TXCustomDataKey, ValuesAreFormattedInEachNumberStyle)
{
    const qint64 free = TXCustomDataKey::kFreeNumberOfDecimals;
    // ICU separates the currency code from the amount with a no-break space. An ordinary space
    // looks the same in a failure message but does not compare equal.
    const QChar space(0x00A0);
    // A fixed count of decimals both pads and rounds: with 2, 1234.5 gives 1,234.50 and 1234.567
    // gives 1,234.57. With the free count in style 1, 1234.5678 stops at three decimals, 1234.568.
    // Text that reads as a number is formatted like one. Text that does not, or a null value,
    // gives a null string in that style, without even the prefix and suffix.
    const std::vector<FormatRow> rows{
        {0, false, free, QStringLiteral("red"), QStringLiteral("~red kg")},
        {0, false, free, 12.5, QStringLiteral("~12.5 kg")},
        {1, true, 2, 1234.5, QStringLiteral("~1,234.50 kg")},
        {1, false, free, QStringLiteral("1234.5678"), QStringLiteral("~1234.568 kg")},
        {2, true, 2, 1234.567, QStringLiteral("~$1,234.57 kg")},
        {3, false, 0, 0.25, QStringLiteral("~25% kg")},
        {4, false, 3, 1234, QStringLiteral("~1.234E3 kg")},
        {5, false, free, 1234, QStringLiteral("~one thousand two hundred thirty-four kg")},
        {6, false, free, 2, QStringLiteral("~2nd kg")},
        {8, true, 2, 1234.567, QStringLiteral("~USD") + space + QStringLiteral("1,234.57 kg")},
        {9, true, 2, 1234.567, QStringLiteral("~1,234.57 US dollars kg")},
        {10, true, 2, -5, QStringLiteral("~($5.00) kg")},
        {1, false, free, QStringLiteral("not a number"), QString()},
        {1, false, free, QVariant(), QString()},
    };
    for (const FormatRow& row : rows) {
        TXCustomDataKey key = TXCustomDataKey::customDataKey();
        key.setPrefix(QStringLiteral("~"));
        key.setSuffix(QStringLiteral(" kg"));
        key.setNumberStyle(row.style);
        key.setUsesGroupingSeparator(row.grouping);
        key.setMaxNumberOfDecimals(row.decimals);
        // The locale is passed in, so separators, currency and spelled-out words do not depend on
        // the machine's settings.
        const QString shown = key.formattedStringWithValueInLocale(row.value, QStringLiteral("en_US"));
        EXPECT_EQ(shown, row.shown) << "style " << row.style << " value " << row.value.toString().toStdString();
        // Qt's comparison treats a null and an empty string as equal, so the check above cannot
        // tell "no display form" from an empty text. This one can.
        EXPECT_EQ(shown.isNull(), row.shown.isNull());
    }
    // The unformatted form needs no key: a number is written plainly, without grouping, and text
    // comes back as it was.
    EXPECT_EQ(TXCustomDataKey::unformattedStringWithValue(1234.5), QStringLiteral("1234.5"));
    EXPECT_EQ(TXCustomDataKey::unformattedStringWithValue(QStringLiteral("as typed")), QStringLiteral("as typed"));
}

// A key survives the way through its property list, and one bad field is enough to refuse the
// whole representation rather than fall back to a default for it.
TEST(TXCustomDataKey, PropertyListsReadBackAndWrongTypesAreRefused)
{
    TXCustomDataKey key = TXCustomDataKey::customDataKey();
    key.setName(QStringLiteral("Budget"));
    key.setSuffix(QStringLiteral(" €"));
    key.setNumberStyle(TXCustomDataKey::kNumberStyleCurrencyAccounting);
    key.setMaxNumberOfDecimals(2);
    const QVariantMap plist = key.propertyListRepresentation();
    EXPECT_EQ(TXCustomDataKey::customDataKeyWithPropertyListRepresentation(plist), key);

    // Wrong in type or in value: a name that is a number, a style given as text, a flag given as
    // an integer, a fractional count of decimals, but also a well-typed style 11, one past the
    // last style formatted above, and a prefix of 5000 characters.
    const std::vector<std::pair<QString, QVariant>> wrong{
        {QStringLiteral("UUID"), QStringLiteral("not a uuid")},
        {QStringLiteral("Name"), qint64(3)},
        {QStringLiteral("Number Style"), qint64(11)},
        {QStringLiteral("Number Style"), QStringLiteral("2")},
        {QStringLiteral("Uses Grouping Separator"), qint64(1)},
        {QStringLiteral("Number Of Decimals"), 2.5},
        {QStringLiteral("Prefix"), QString(5000, QLatin1Char('x'))},
    };
    for (const auto& [field, value] : wrong) {
        // Starts from the valid list each time, so the one replaced field is the only possible
        // reason for the refusal.
        QVariantMap damaged = plist;
        damaged.insert(field, value);
        EXPECT_FALSE(TXCustomDataKey::customDataKeyWithPropertyListRepresentation(damaged)) << field.toStdString();
    }
    EXPECT_FALSE(TXCustomDataKey::customDataKeyWithPropertyListRepresentation(QVariantList()));
}

// Lists the names in the manager's own order, so one comparison checks both which keys exist and
// how they are ordered.
QStringList keyNames(const TXCustomDataKeyManager& manager)
{
    QStringList names;
    for (const TXCustomDataKey& key : manager.customDataKeys())
        names.append(key.name());
    return names;
}

// The tests rely on customDataKey() giving each key a UUID of its own; otherwise a second add
// would update the first key.
TXCustomDataKey namedKey(const QString& name)
{
    TXCustomDataKey key = TXCustomDataKey::customDataKey();
    key.setName(name);
    return key;
}

// The order of the keys is part of the project: new keys go to the end, and moving or removing
// keys inside a step is taken back by a single undo.
TEST(TXCustomDataKeyManager, KeysKeepTheProjectsOrderAndMoveAndSortAsOneStep)
{
    SavedProject saved;
    TXCustomDataKeyManager& manager = *saved.project->customDataKeyManager();
    // Filled in the order of adding, so below uuids[0] is delta, uuids[1] Alpha, uuids[2] charlie
    // and uuids[3] Bravo.
    QStringList uuids;
    for (const QString& name : {QStringLiteral("delta"), QStringLiteral("Alpha"), QStringLiteral("charlie"),
                                QStringLiteral("Bravo")})
        uuids.append(manager.addCustomDataKey(namedKey(name)).uuid());
    EXPECT_EQ(manager.sortedCustomDataKeyUUIDs(), uuids);
    // Puts the given UUIDs into the project's order, whatever order they came in, and drops those
    // it does not know.
    EXPECT_EQ(manager.sortCustomDataKeyUUIDs({uuids[3], QStringLiteral("gone"), uuids[1]}),
              QStringList({uuids[1], uuids[3]}));

    // The index counts places in the list before the move, so 4 means behind the last of four
    // keys. Moved keys keep the project's order among themselves: Bravo and Alpha arrive as Alpha,
    // Bravo. In the third row delta and charlie go to index 2; delta stood before that place, so
    // after taking both out they are inserted at 1, between Alpha and Bravo.
    const std::vector<std::tuple<QStringList, int, QStringList>> moves{
        {{uuids[3], uuids[1]}, 0, {"Alpha", "Bravo", "delta", "charlie"}},
        {{uuids[0]}, 4, {"Alpha", "charlie", "Bravo", "delta"}},
        {{uuids[0], uuids[2]}, 2, {"Alpha", "delta", "charlie", "Bravo"}},
    };
    for (const auto& [moved, index, expected] : moves) {
        step(*saved.project, [&] { manager.moveCustomDataKeyUUIDsToIndex(moved, index); });
        EXPECT_EQ(keyNames(manager), expected);
        // Also brings back the starting order on which the next row's expected names are based.
        saved.project->undoManager()->undo();
        EXPECT_EQ(keyNames(manager), QStringList({"delta", "Alpha", "charlie", "Bravo"}));
    }
    // Only the places change. The keys keep their UUIDs, so uuids[0] still means delta in the
    // removal below.
    manager.sortCustomDataKeysByName();
    EXPECT_EQ(keyNames(manager), QStringList({"Alpha", "Bravo", "charlie", "delta"}));

    manager.addCustomDataKey(namedKey(QStringLiteral("Unit Price")));
    // The flag governs spaces alone: "unitprice" matches "Unit Price" only when they are ignored,
    // while case makes no difference with either setting.
    EXPECT_TRUE(manager.customDataKeyWithNameIgnoreSpaces(QStringLiteral("unitprice"), true));
    EXPECT_FALSE(manager.customDataKeyWithNameIgnoreSpaces(QStringLiteral("unitprice"), false));
    EXPECT_TRUE(manager.customDataKeyWithNameIgnoreSpaces(QStringLiteral("UNIT PRICE"), false));
    EXPECT_EQ(manager.customDataKeyNamesWithSubstringPrefixedWithMetaSymbolSpacesRemovedLowercased(
                  QStringLiteral("price"), true, true, true),
              QStringList({QStringLiteral("#unitprice")}));
    // Shows that the key is there first, so that not finding it afterwards can only come from the
    // removal.
    ASSERT_TRUE(manager.customDataKeyWithUUID(uuids[0]));
    step(*saved.project, [&] { manager.removeCustomDataKeyWithUUID(uuids[0]); });
    EXPECT_FALSE(manager.customDataKeyWithUUID(uuids[0]));
    EXPECT_FALSE(keyNames(manager).contains(QStringLiteral("delta")));
    saved.project->undoManager()->undo();
    EXPECT_TRUE(manager.customDataKeyWithUUID(uuids[0])) << "removing is one undo step";
}

// Keys can be taken over from an exported key file or straight from another saved project. Both
// ways match by UUID, append what is new, and leave the manager as it was when the source cannot
// be used.
TEST(TXCustomDataKeyManager, KeysTravelThroughFilesAndOtherProjects)
{
    SavedProject source(QStringLiteral("Source"));
    TXCustomDataKey price = namedKey(QStringLiteral("Price"));
    price.setNumberStyle(TXCustomDataKey::kNumberStyleCurrency);
    // Continues with the key the manager returned, because its UUID is what the target project is
    // compared against below.
    price = source.project->customDataKeyManager()->addCustomDataKey(price);
    source.project->customDataKeyManager()->addCustomDataKey(namedKey(QStringLiteral("Owner")));
    const QString file = QDir::tempPath() + QStringLiteral("/keys.plist");
    ASSERT_TRUE(source.project->customDataKeyManager()->exportToURL(QUrl::fromLocalFile(file)));
    // importFromProjectAtURL() further down reads the project from its path, so the keys have to
    // be saved there first.
    ASSERT_TRUE(source.project->saveOnSuccessClearEdits(true));

    SavedProject target(QStringLiteral("Target"));
    TXCustomDataKeyManager& manager = *target.project->customDataKeyManager();
    // Carries the UUID of the exported key under another name. The import has to rename this one
    // to "Price" and append only "Owner", which leaves two keys instead of three.
    TXCustomDataKey older = price;
    older.setName(QStringLiteral("Old price"));
    manager.addCustomDataKey(older);
    ASSERT_TRUE(manager.importFromURL(QUrl::fromLocalFile(file)));
    EXPECT_EQ(keyNames(manager), QStringList({"Price", "Owner"})) << "a known UUID updates its key";
    EXPECT_EQ(manager.customDataKeyWithUUID(price.uuid())->numberStyle(), TXCustomDataKey::kNumberStyleCurrency);

    SavedProject other(QStringLiteral("Other"));
    ASSERT_TRUE(other.project->customDataKeyManager()->importFromProjectAtURL(QUrl::fromLocalFile(source.path)));
    EXPECT_EQ(keyNames(*other.project->customDataKeyManager()), QStringList({"Price", "Owner"}));

    // Files that are no key files, or damaged ones, change nothing.
    const QString damaged = QDir::tempPath() + QStringLiteral("/damaged.plist");
    const QString bomb = QDir::tempPath() + QStringLiteral("/large.plist");
    // A readable property list, but its "Format" entry is not that of a key file, so being able to
    // parse it is not enough.
    ASSERT_TRUE(platform::writePropertyListFile(damaged, QVariantMap{{QStringLiteral("Format"), QStringLiteral("x")}}));
    {
        // The inner block closes the file before the import opens it, so all bytes are written by
        // then. The size is one byte over the limit, the smallest that has to be refused.
        QFile large(bomb);
        ASSERT_TRUE(large.open(QIODevice::WriteOnly));
        large.write(QByteArray(TXCustomDataKeyManager::kMaximumKeyFileSize + 1, ' '));
    }
    const QStringList before = keyNames(manager);
    for (const QString& path : {damaged, bomb, QDir::tempPath() + QStringLiteral("/missing.plist")}) {
        // New for each path, so that a description left from the previous failure cannot pass for
        // this one's.
        TXError error;
        EXPECT_FALSE(manager.importFromURL(QUrl::fromLocalFile(path), &error)) << path.toStdString();
        EXPECT_FALSE(error.localizedDescription.isEmpty());
    }
    TXError error;
    // The same file offered as a project fails too. The comparison that follows covers all four
    // failed imports at once.
    EXPECT_FALSE(manager.importFromProjectAtURL(QUrl::fromLocalFile(damaged), &error));
    EXPECT_EQ(keyNames(manager), before);
}

// Keys of a protected project are not handed to another one: the import fails as a whole and the
// receiving project stays empty.
TEST(TXCustomDataKeyManager, AProtectedProjectGivesNoKeys)
{
    SavedProject sealed(QStringLiteral("Sealed"), QStringLiteral("secret"));
    sealed.project->customDataKeyManager()->addCustomDataKey(namedKey(QStringLiteral("Secret")));
    // With a saved file that does contain a key, the refusal cannot be put down to a missing file
    // or an empty project.
    ASSERT_TRUE(sealed.project->saveOnSuccessClearEdits(true));
    SavedProject other(QStringLiteral("Other"));
    TXError error;
    EXPECT_FALSE(other.project->customDataKeyManager()->importFromProjectAtURL(QUrl::fromLocalFile(sealed.path), &error));
    EXPECT_TRUE(other.project->customDataKeyManager()->customDataKeys().isEmpty());
}

// Reference types and custom variables with the repositories'

struct RepositoryScope {
    explicit RepositoryScope(QList<TXRepositoryReferenceType> types, QList<TXRepositoryCustomVariable> variables)
    {
        // Captured by value, because the parameters are gone when the constructor returns while
        // the providers are called later.
        TXReferenceTypeManager::setRepositoryReferenceTypesProvider([types] { return types; });
        TXCustomVariableManager::setRepositoryCustomVariablesProvider([variables] { return variables; });
    }
    ~RepositoryScope()
    {
        TXReferenceTypeManager::setRepositoryReferenceTypesProvider(nullptr);
        TXCustomVariableManager::setRepositoryCustomVariablesProvider(nullptr);
    }
};

// Keeps the order of the list, so comparisons also check how the manager sorted it.
QStringList typeNames(const QList<TXReferenceType>& types)
{
    QStringList names;
    for (const TXReferenceType& type : types)
        names.append(type.name());
    return names;
}

// The project sees its own types and those of the repositories as one list sorted by name without
// regard to case. A type can be hidden by its repository's entry or by the project, which notes
// the UUID.
TEST(TXReferenceTypeManager, ScopesMergeTheProjectsTypesWithTheRepositoriesByName)
{
    const TXReferenceType personal = TXReferenceType::referenceTypeWithNameColor(QStringLiteral("Mine"), Qt::red);
    const TXReferenceType builtIn = TXReferenceType::referenceTypeWithNameColor(QStringLiteral("built in"), Qt::blue);
    const TXReferenceType hidden = TXReferenceType::referenceTypeWithNameColor(QStringLiteral("Hidden"), Qt::gray);
    // The last value of an entry marks it as hidden in its repository, here only the third one.
    RepositoryScope repositories({{personal, kTXMetaScopePersonalRepository, false},
                                  {builtIn, kTXMetaScopeBuiltInRepository, false},
                                  {hidden, kTXMetaScopeExternalRepository, true}},
                                 {});
    SavedProject saved;
    TXReferenceTypeManager& manager = *saved.project->referenceTypeManager();
    const TXReferenceType own = manager.addReferenceType(TXReferenceType::referenceTypeWithNameColor(QStringLiteral("Source"), Qt::green));
    const TXReferenceType secret = manager.addReferenceType(TXReferenceType::referenceTypeWithNameColor(QStringLiteral("Aside"), Qt::black));
    // One hidden UUID belongs to the project's own type, the other to a repository's: the project
    // can hide a type it does not own.
    manager.addHiddenReferenceTypeUUID(secret.uuid());
    manager.addHiddenReferenceTypeUUID(personal.uuid());

    // Scope 0 takes in everything, 16 only the project, 8 only the personal repository and 6 both
    // the built-in and the external one. Asking for visible types drops Aside and Mine, hidden by
    // the project, and Hidden, hidden by its entry, so five names shrink to two.
    const std::vector<std::tuple<int, bool, QStringList>> rows{
        {0, false, {"Aside", "built in", "Hidden", "Mine", "Source"}},
        {0, true, {"built in", "Source"}},
        {16, false, {"Aside", "Source"}},
        {8, false, {"Mine"}},
        {6, false, {"built in", "Hidden"}},
        {6, true, {"built in"}},
    };
    for (const auto& [scope, onlyVisible, names] : rows)
        EXPECT_EQ(typeNames(manager.referenceTypesWithScopeOnlyVisible(scope, onlyVisible)), names) << scope;

    EXPECT_TRUE(manager.referenceTypeWithUUIDIncludeRepositories(builtIn.uuid(), true));
    EXPECT_FALSE(manager.referenceTypeWithUUIDIncludeRepositories(builtIn.uuid(), false));
    // A type found in the project refers back to its manager. The cast to the owner base makes
    // both sides the same pointer type before the addresses are compared.
    EXPECT_EQ(manager.referenceTypeWithUUIDIncludeRepositories(own.uuid(), false)->manager().get(),
              static_cast<TXReferenceTypeOwner*>(&manager));
    // "Mine" contains "in" as well, but the project hides it, so only visible types are offered.
    // Repository types are included, here without the space and with this manager's symbol.
    EXPECT_EQ(manager.referenceTypeNamesWithSubstringPrefixedWithMetaSymbolSpacesRemovedLowercased(
                  QStringLiteral("IN"), true, true, true),
              QStringList({QStringLiteral("^builtin")}));

    manager.removeReferenceType(secret);
    EXPECT_FALSE(manager.isHiddenReferenceTypeUUID(secret.uuid())) << "a removed type is no longer hidden";
    // A copy still stands for the same type in the manager, so renaming it changes what the next
    // lookup finds, with no update call.
    TXReferenceType renamed = own;
    renamed.setName(QStringLiteral("Origin"));
    EXPECT_EQ(manager.referenceTypeWithUUIDIncludeRepositories(own.uuid(), false)->name(), QStringLiteral("Origin"));
}

// Where names collide, the dictionary takes the project's value first, then the personal
// repository's, then the built-in one's.
TEST(TXCustomVariableManager, TheProjectsVariableWinsOverTheRepositoriesOfTheSameName)
{
    // "Client" is in two repositories to bring about a collision, "Year" in one only, so it has to
    // come through the merge untouched.
    RepositoryScope repositories(
        {},
        {{TXCustomVariable::customVariableWithNameValue(QStringLiteral("Client"), QStringLiteral("Personal")),
          kTXMetaScopePersonalRepository},
         {TXCustomVariable::customVariableWithNameValue(QStringLiteral("Client"), QStringLiteral("Built in")),
          kTXMetaScopeBuiltInRepository},
         {TXCustomVariable::customVariableWithNameValue(QStringLiteral("Year"), QStringLiteral("2032")),
          kTXMetaScopeBuiltInRepository}});
    SavedProject saved;
    TXCustomVariableManager& manager = *saved.project->customVariableManager();
    const QVariantMap repositoriesOnly{{QStringLiteral("Client"), QStringLiteral("Personal")},
                                       {QStringLiteral("Year"), QStringLiteral("2032")}};
    // Before the project has a variable of its own, the personal "Client" already wins over the
    // built-in one.
    EXPECT_EQ(manager.customVariablesDictionaryWithScope(0), repositoriesOnly);
    manager.addCustomVariable(TXCustomVariable::customVariableWithNameValue(QStringLiteral("Client"), QStringLiteral("Acme")));
    // Precedence applies only among the sources in scope: with 6 neither the project nor the
    // personal repository takes part, so the built-in "Client", otherwise covered, shows up.
    const std::vector<std::pair<int, QVariantMap>> rows{
        {0, {{QStringLiteral("Client"), QStringLiteral("Acme")}, {QStringLiteral("Year"), QStringLiteral("2032")}}},
        {16, {{QStringLiteral("Client"), QStringLiteral("Acme")}}},
        {8, {{QStringLiteral("Client"), QStringLiteral("Personal")}}},
        {6, {{QStringLiteral("Client"), QStringLiteral("Built in")}, {QStringLiteral("Year"), QStringLiteral("2032")}}},
    };
    for (const auto& [scope, dictionary] : rows)
        EXPECT_EQ(manager.customVariablesDictionaryWithScope(scope), dictionary) << scope;
    // The list does not merge by name as the dictionary does: three repository variables and the
    // project's one make four, with "Client" in it three times.
    EXPECT_EQ(manager.customVariablesWithScope(0).size(), 4);
    EXPECT_EQ(manager.customVariableWithName(QStringLiteral("Client"))->value(), QStringLiteral("Acme"));
    EXPECT_FALSE(manager.customVariableWithName(QStringLiteral("client"))) << "names are exact";
    EXPECT_FALSE(manager.customVariableWithName(QStringLiteral("Year"))) << "only the project's own";
}

} // namespace
