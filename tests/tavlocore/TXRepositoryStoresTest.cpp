// The reference types and custom variables that repositories keep.
#include "tavlocore/repositories/TXCustomVariableRepositoryManager.h"
#include "tavlocore/repositories/TXReferenceTypeRepositoryManager.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include "OwnTestFolder.h"

#include "platform/NotificationCenter.h"
#include "platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

using namespace tavlocore;

namespace {

using ReferenceType = TXRepositoryReferenceTypes::ReferenceType;
using CustomVariable = TXRepositoryCustomVariables::CustomVariable;

// These differ only in the last digit. They serve as UUIDs of reference types and, further down,
// of custom variables.
const QString kTypeA = QStringLiteral("0F0E0D0C-0B0A-4908-8706-050403020101");
const QString kTypeB = QStringLiteral("0F0E0D0C-0B0A-4908-8706-050403020102");

// The three folders are declared before the manager that is built from them, as members are
// initialised in that order. No folder is made here; the write helpers make one when they need it,
// so a test decides which repositories exist on disk.
struct Repositories {
    QString bundled = QDir(tavlo::test::ownTestFolder()).filePath(QStringLiteral("Bundled"));
    QString personal = QDir(tavlo::test::ownTestFolder()).filePath(QStringLiteral("Personal"));
    QString external = QDir(tavlo::test::ownTestFolder()).filePath(QStringLiteral("External"));
    TXRepositoryManager manager{bundled, personal, {external}};

    void write(const QString& repository, const QString& name, const QVariantMap& contents) const
    {
        QDir().mkpath(repository);
        ASSERT_TRUE(platform::writePropertyListFile(QDir(repository).filePath(name), contents));
    }
    // Writes the bytes as they are, for contents that writing through the property list functions
    // could not produce, such as a file that does not parse.
    void writeBytes(const QString& repository, const QString& name, const QByteArray& bytes) const
    {
        QDir().mkpath(repository);
        QFile file(QDir(repository).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

// Wraps the entries in the envelope of a reference types file: format name, version and list. With
// a valid envelope, what a test puts in the list decides how the file is read.
QVariantMap referenceTypesFile(const QVariantList& types)
{
    return {{QStringLiteral("Format"), QStringLiteral("com.quenfar.tavlo.reference-types")},
            {QStringLiteral("Version"), 1},
            {QStringLiteral("Reference Types"), types}};
}

// Keeps the order of the listing, so the comparisons check order as well as content; the store
// that each type comes from is left out.
QStringList namesOf(const QList<std::pair<TXRepositoryReferenceTypes*, ReferenceType>>& types)
{
    QStringList names;
    for (const auto& [store, type] : types)
        names.append(type.name);
    return names;
}

} // namespace

// Changes and saves the personal repository through one manager and reads it back through another.
// The inner block destroys the first manager, so what the second one holds has to come from the
// file.
TEST(TXRepositoryStores, PersonalReferenceTypesAndTheirHidingAreSavedAndReadBack)
{
    Repositories repositories;
    int notified = 0;
    // The address of the counter identifies the observer. It has to be removed before the test
    // ends, since the lambda refers to a local variable.
    platform::NotificationCenter::defaultCenter().addObserver(&notified, kReferenceTypeManagerChanged, nullptr,
                                                              [&](const platform::Notification&) { ++notified; });
    {
        TXReferenceTypeRepositoryManager manager(repositories.manager);
        TXRepositoryReferenceTypes* personal = manager.referenceTypeManagerForRepository(repositories.personal);
        ASSERT_TRUE(personal);
        EXPECT_FALSE(personal->isReadOnly());
        EXPECT_TRUE(personal->addReferenceType({kTypeA, QStringLiteral("Source"), QColor(Qt::red)}));
        EXPECT_TRUE(personal->addReferenceType({QString(), QStringLiteral("New"), QColor()}));
        // The UUID is already in the list, so this replaces Source where it stands. Three
        // additions therefore leave two types, with Cites first.
        EXPECT_TRUE(personal->addReferenceType({kTypeA, QStringLiteral("Cites"), QColor(Qt::blue)}));
        EXPECT_TRUE(personal->addHiddenReferenceTypeUUID(kTypeB));
        EXPECT_TRUE(personal->isEdited());
        ASSERT_TRUE(personal->saveOnSuccessClearEdits(true));
        EXPECT_FALSE(personal->isEdited());
    }
    // Four changes and one save together give a single notification.
    EXPECT_EQ(notified, 1);
    platform::NotificationCenter::defaultCenter().removeObserver(&notified);

    TXReferenceTypeRepositoryManager manager(repositories.manager);
    // A trailing slash still names the same repository.
    TXRepositoryReferenceTypes* personal = manager.referenceTypeManagerForRepository(repositories.personal + QLatin1Char('/'));
    ASSERT_TRUE(personal);
    ASSERT_EQ(personal->referenceTypes().size(), 2);
    EXPECT_EQ(personal->referenceTypes()[0], (ReferenceType{kTypeA, QStringLiteral("Cites"), QColor(Qt::blue)}));
    EXPECT_FALSE(QUuid::fromString(personal->referenceTypes()[1].uuid).isNull()) << "a new type gets a UUID";
    EXPECT_TRUE(personal->isHiddenReferenceTypeUUID(kTypeB));
    EXPECT_TRUE(personal->removeReferenceTypeWithUUID(kTypeA));
    // A second removal finds nothing and says so by returning false.
    EXPECT_FALSE(personal->removeReferenceTypeWithUUID(kTypeA));
    EXPECT_TRUE(personal->removeHiddenReferenceTypeUUID(kTypeB));
    EXPECT_FALSE(manager.referenceTypeManagerForRepository(QDir(repositories.personal).filePath(QStringLiteral("x"))))
        << "not a repository";
}

// Sets up one repository of each kind: a readable bundled one, a damaged external one and a
// personal one that starts without a file. It then checks what may be changed in them and what the
// combined listing holds.
TEST(TXRepositoryStores, OtherRepositoriesAreReadAsTheyAreAndListedByScope)
{
    Repositories repositories;
    repositories.write(repositories.bundled, QStringLiteral("Reference Types.plist"),
                       referenceTypesFile({QVariantMap{{QStringLiteral("UUID"), kTypeA}, {QStringLiteral("Name"), QStringLiteral("Built In")}},
                                           QVariantMap{{QStringLiteral("UUID"), kTypeB}, {QStringLiteral("Name"), QStringLiteral("Also Built In")}}}));
    repositories.writeBytes(repositories.external, QStringLiteral("Reference Types.plist"), "damaged");
    TXReferenceTypeRepositoryManager manager(repositories.manager);
    TXRepositoryReferenceTypes* bundled = manager.referenceTypeManagerForRepository(repositories.bundled);
    ASSERT_TRUE(bundled);
    EXPECT_TRUE(bundled->isReadOnly());
    EXPECT_EQ(bundled->scope(), quint32(kTXRepositoryScopeBundled));
    // A read-only store refuses the change by its return value, and saving is refused as well.
    EXPECT_FALSE(bundled->addReferenceType({QString(), QStringLiteral("Mine"), QColor()}));
    EXPECT_FALSE(bundled->saveOnSuccessClearEdits(true));
    TXRepositoryReferenceTypes* external = manager.referenceTypeManagerForRepository(repositories.external);
    ASSERT_TRUE(external);
    // A file that cannot be read gives a store with an error and no types, not a null pointer.
    // Unlike a damaged personal file, it stays where it is.
    EXPECT_FALSE(external->lastError().isEmpty());
    EXPECT_TRUE(external->referenceTypes().isEmpty());
    EXPECT_TRUE(QFile::exists(QDir(repositories.external).filePath(QStringLiteral("Reference Types.plist"))))
        << "another's repository is left alone";

    TXRepositoryReferenceTypes* personal = manager.referenceTypeManagerForRepository(repositories.personal);
    personal->addReferenceType({QString(), QStringLiteral("Personal"), QColor()});
    // Hides a type of the bundled repository from the personal store. The visible listing has to
    // apply this across repositories, as the bundled store cannot be changed.
    personal->addHiddenReferenceTypeUUID(kTypeB);
    struct Case {
        quint32 scope;
        bool onlyVisible;
        QStringList names;
    };
    // Scope 0 lists all repositories, and scopes can be combined with a bitwise or. With hidden
    // types left out, "Also Built In" disappears, since its UUID was hidden above. The external
    // repository adds nothing because its file is damaged, and 16 matches none of the
    // repositories.
    const Case cases[] = {
        {0, false, {QStringLiteral("Built In"), QStringLiteral("Also Built In"), QStringLiteral("Personal")}},
        {0, true, {QStringLiteral("Built In"), QStringLiteral("Personal")}},
        {kTXRepositoryScopePersonal, false, {QStringLiteral("Personal")}},
        {kTXRepositoryScopeBundled | kTXRepositoryScopeExternal, true, {QStringLiteral("Built In")}},
        {16, false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(namesOf(manager.referenceTypesWithScopeOnlyVisible(c.scope, c.onlyVisible)), c.names) << c.scope;
}

TEST(TXRepositoryStores, CustomVariablesAreSavedReadBackAndListedByScope)
{
    Repositories repositories;
    // A bundled file with a single variable, which has to be counted beside the personal ones
    // below.
    repositories.write(repositories.bundled, QStringLiteral("Custom Variables.plist"),
                       {{QStringLiteral("Format"), QStringLiteral("com.quenfar.tavlo.custom-variables")},
                        {QStringLiteral("Version"), 1},
                        {QStringLiteral("Custom Variables"),
                         QVariantList{QVariantMap{{QStringLiteral("UUID"), kTypeA},
                                                  {QStringLiteral("Name"), QStringLiteral("company")},
                                                  {QStringLiteral("Value"), QStringLiteral("Built")}}}}});
    {
        TXCustomVariableRepositoryManager manager(repositories.manager);
        TXRepositoryCustomVariables* personal = manager.customVariableManagerForRepository(repositories.personal);
        ASSERT_TRUE(personal);
        // A variable without a name is accepted and saved. It counts in the list but is left out
        // of the dictionary, which is keyed by name.
        EXPECT_TRUE(personal->addCustomVariable({QString(), QString(), QString()})) << "named later";
        EXPECT_TRUE(personal->addCustomVariable({kTypeB, QStringLiteral("author"), QStringLiteral("Ada")}));
        // The same UUID again replaces the value "Ada" with "Grace" instead of adding a second
        // author.
        EXPECT_TRUE(personal->addCustomVariable({kTypeB, QStringLiteral("author"), QStringLiteral("Grace")}));
        ASSERT_TRUE(personal->saveOnSuccessClearEdits(true));
    }
    TXCustomVariableRepositoryManager manager(repositories.manager);
    TXRepositoryCustomVariables* personal = manager.customVariableManagerForRepository(repositories.personal);
    // The nameless variable and author; with the bundled one, scope 0 below gives three.
    ASSERT_EQ(personal->customVariables().size(), 2);
    EXPECT_EQ(personal->customVariableWithName(QStringLiteral("author"))->value, QStringLiteral("Grace"));
    // An unknown name gives an empty result, so a caller has to check it before reading the value.
    EXPECT_FALSE(personal->customVariableWithName(QStringLiteral("nobody")));
    EXPECT_EQ(personal->customVariablesDictionary(), (QVariantMap{{QStringLiteral("author"), QStringLiteral("Grace")}}));
    EXPECT_EQ(manager.customVariablesWithScope(0).size(), 3);
    EXPECT_EQ(manager.customVariablesWithScope(kTXRepositoryScopeBundled).first().value, QStringLiteral("Built"));
    EXPECT_TRUE(personal->removeCustomVariableWithUUID(kTypeB));
    // The bundled store is read-only, so even an empty variable, which the personal store would
    // take, is refused.
    EXPECT_FALSE(manager.customVariableManagerForRepository(repositories.bundled)->addCustomVariable({}));
}

// Covers the personal repository, where a damaged file is renamed rather than left in place. The
// data stays on disk under another name, and the store can begin again with an empty list.
TEST(TXRepositoryStores, DamagedPersonalFilesAreSetAsideAndStartEmpty)
{
    Repositories repositories;
    struct Case {
        const char* file;
        QByteArray bytes;
    };
    // Both files are valid property lists with the right format and version, and fail only further
    // in: one has an entry with a malformed UUID, the other a string in place of the list. A
    // single bad entry thus condemns the whole file here, while a project summary merely drops
    // such an entry.
    const Case cases[] = {
        {"Reference Types.plist", platform::dataFromPropertyList(referenceTypesFile({QVariantMap{{QStringLiteral("UUID"), QStringLiteral("nope")}}}))},
        {"Custom Variables.plist", platform::dataFromPropertyList(QVariantMap{
                                       {QStringLiteral("Format"), QStringLiteral("com.quenfar.tavlo.custom-variables")},
                                       {QStringLiteral("Version"), 1},
                                       {QStringLiteral("Custom Variables"), QStringLiteral("not a list")}})},
    };
    // The files have to be in place before the stores below are asked for.
    for (const Case& c : cases)
        repositories.writeBytes(repositories.personal, QString::fromUtf8(c.file), c.bytes);
    TXReferenceTypeRepositoryManager types(repositories.manager);
    TXCustomVariableRepositoryManager variables(repositories.manager);
    EXPECT_TRUE(types.referenceTypeManagerForRepository(repositories.personal)->referenceTypes().isEmpty());
    EXPECT_FALSE(types.referenceTypeManagerForRepository(repositories.personal)->lastError().isEmpty());
    EXPECT_TRUE(variables.customVariableManagerForRepository(repositories.personal)->customVariables().isEmpty());
    for (const Case& c : cases) {
        EXPECT_FALSE(QFile::exists(QDir(repositories.personal).filePath(QString::fromUtf8(c.file)))) << c.file;
        // The pattern matches the old name followed by ".damaged-" and some ending. Exactly one
        // match means the file was set aside once, although its store is asked for more than once.
        EXPECT_EQ(QDir(repositories.personal).entryList({QString::fromUtf8(c.file) + QStringLiteral(".damaged-*")}).size(), 1)
            << c.file;
    }
    // The original name is free again, so the emptied store can be saved.
    EXPECT_TRUE(types.referenceTypeManagerForRepository(repositories.personal)->saveOnSuccessClearEdits(true));
}
