// The repositories' reference types and custom variables in every project's
// lists, the project's calendar sync settings and text read in a stored
// string encoding.
#include "tavlocore/meta/TXCustomVariableManager.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/parsing/TXStringEncoding.h"
#include "tavlocore/repositories/TXCustomVariableRepositoryManager.h"
#include "tavlocore/repositories/TXReferenceTypeRepositoryManager.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/repositories/TXRepositoryMetaProviders.h"

#include "OwnTestFolder.h"
#include "TXProjectTestSupport.h"

#include "platform/UndoManager.h"

#include <QDir>

#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <vector>

using namespace tavlocore;

namespace {

// Member order matters: the manager is built from the two paths, and both stores are built from
// the manager. Members are initialised in the order of declaration and destroyed in reverse, so
// the manager outlives the stores that use it.
struct InstalledRepositories {
    QString bundled = QDir(tavlo::test::ownTestFolder()).filePath(QStringLiteral("Bundled"));
    QString personal = QDir(tavlo::test::ownTestFolder()).filePath(QStringLiteral("Personal"));
    TXRepositoryManager manager{bundled, personal};
    TXReferenceTypeRepositoryManager referenceTypes{manager};
    TXCustomVariableRepositoryManager customVariables{manager};

    InstalledRepositories()
    {
        // Only the personal folder is made; the bundled one is listed but stays absent.
        QDir().mkpath(personal);
        installRepositoryMetaProvidersWithStores(manager, referenceTypes, customVariables);
    }
    // The providers are static and outlast this object. They are reset in the destructor's body,
    // which runs before the members are destroyed, so no provider is left that works on stores
    // that are gone.
    ~InstalledRepositories()
    {
        TXReferenceTypeManager::setRepositoryReferenceTypesProvider(nullptr);
        TXCustomVariableManager::setRepositoryCustomVariablesProvider(nullptr);
    }
};

} // namespace

// Follows one type and one variable from the personal repository into a project's lists, changes
// them there, and checks that the change arrives in the repository's store.
TEST(TXRepositoryMetaProviders, TheProjectsListsHoldThePersonalRepositorysTypesAndVariablesWhichEditTheStore)
{
    InstalledRepositories repositories;
    TXRepositoryReferenceTypes* types = repositories.referenceTypes.referenceTypeManagerForRepository(repositories.personal);
    TXRepositoryCustomVariables* variables =
        repositories.customVariables.customVariableManagerForRepository(repositories.personal);
    ASSERT_TRUE(types && variables);
    ASSERT_TRUE(types->addReferenceType({QString(), QStringLiteral("Shared"), Qt::blue}));
    ASSERT_TRUE(types->addReferenceType({QString(), QStringLiteral("Aside"), Qt::gray}));
    // Hides the second type added, Aside. It still counts in a listing of all types but not in one
    // of the visible ones.
    types->addHiddenReferenceTypeUUID(types->referenceTypes().at(1).uuid);
    ASSERT_TRUE(variables->addCustomVariable({QString(), QStringLiteral("Team"), QStringLiteral("Blue")}));

    projecttest::SavedProject saved;
    TXReferenceTypeManager& manager = *saved.project->referenceTypeManager();
    manager.addReferenceType(TXReferenceType::referenceTypeWithNameColor(QStringLiteral("Own"), Qt::red));
    QList<TXReferenceType> personal = manager.referenceTypesWithScopeOnlyVisible(kTXMetaScopePersonalRepository, false);
    ASSERT_EQ(personal.size(), 2);
    // Own from the project and Shared from the repository make two. The project's scope below
    // holds Own alone, so repository types are listed beside the project's types and not copied
    // into them.
    EXPECT_EQ(manager.referenceTypesWithScopeOnlyVisible(kTXMetaScopeAll, true).size(), 2) << "Aside is hidden";
    EXPECT_EQ(manager.referenceTypesWithScopeOnlyVisible(kTXMetaScopeProject, false).size(), 1);

    // A listed type's setters change it in its repository's store.
    TXReferenceType shared = personal.at(1);
    // The list gives Aside before Shared, although Shared was added first. The name is checked so
    // that the changes below act on the intended type.
    ASSERT_EQ(shared.name(), QStringLiteral("Shared"));
    shared.setName(QStringLiteral("Common"));
    EXPECT_EQ(types->referenceTypeWithUUID(shared.uuid())->name, QStringLiteral("Common"));
    // The manager behind a listed repository type is an owner object for its store, not the
    // project's manager. That is how the setter above reached the store.
    auto owner = std::dynamic_pointer_cast<TXRepositoryReferenceTypeOwner>(shared.manager());
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->store(), types);
    EXPECT_FALSE(manager.isHiddenReferenceTypeUUID(shared.uuid())) << "the project's hidden list is its own";

    TXCustomVariableManager& variableManager = *saved.project->customVariableManager();
    QList<TXCustomVariable> listed = variableManager.customVariablesWithScope(kTXMetaScopePersonalRepository);
    ASSERT_EQ(listed.size(), 1);
    // Set on the element of the list returned, yet the value changes in the store, and the
    // project's dictionary gives "Green" at once without a reload.
    listed[0].setValue(QStringLiteral("Green"));
    EXPECT_EQ(variables->customVariableWithName(QStringLiteral("Team"))->value, QStringLiteral("Green"));
    EXPECT_EQ(variableManager.customVariablesDictionaryWithScope(kTXMetaScopeAll).value(QStringLiteral("Team")),
              QStringLiteral("Green"));
    EXPECT_TRUE(variableManager.customVariablesWithScope(kTXMetaScopeProject).isEmpty());
}

// The same bytes can be text in one encoding and invalid in another: 0x8e is é in Mac OS Roman,
// but on its own it is not valid UTF-8 and gives none. A leading UTF-8 byte order mark is dropped.
// The unknown number 9999 gives none even for plain letters, while empty input gives an empty
// text. The bytes that contain zeros are given with a length of 4, since a plain C string would
// end at the first zero.
TEST(TXStringEncoding, TextIsReadOnlyWhenValidInTheStoredEncoding)
{
    // Encoding number, bytes, the text or none.
    const std::vector<std::tuple<quint32, QByteArray, std::optional<QString>>> rows{
        {kTXStringEncodingMacOSRoman, QByteArray("Caf\x8e na\x95ve"), QStringLiteral("Café naïve")},
        {kTXStringEncodingUTF8, QByteArray("Caf\xc3\xa9"), QStringLiteral("Café")},
        {kTXStringEncodingUTF8, QByteArray("\xef\xbb\xbfName"), QStringLiteral("Name")},
        {kTXStringEncodingUTF8, QByteArray("Caf\x8e"), std::nullopt},
        {kTXStringEncodingISOLatin1, QByteArray("Caf\xe9"), QStringLiteral("Café")},
        {kTXStringEncodingWindowsLatin1, QByteArray("\x80"), QStringLiteral("€")},
        {kTXStringEncodingASCII, QByteArray("plain"), QStringLiteral("plain")},
        {kTXStringEncodingASCII, QByteArray("caf\xe9"), std::nullopt},
        {0x94000100, QByteArray("h\0i\0", 4), QStringLiteral("hi")},
        {9999, QByteArray("plain"), std::nullopt},
        {kTXStringEncodingMacOSRoman, QByteArray(), QString()},
    };
    // The bytes are shown as hex, as some of them are not printable in the encoding of the test's
    // output.
    for (const auto& [encoding, bytes, text] : rows)
        EXPECT_EQ(decodeTextInStringEncoding(bytes, encoding), text) << encoding << " " << bytes.toHex().toStdString();
}

// Checks the defaults on a new project, then changes settings away from them, so that the values
// found after the reload can only come from the saved file.
TEST(TXProjectCalendarSync, SettingsAreKeptWithTheirDefaultsAndUndone)
{
    projecttest::SavedProject saved;
    TXProject& project = *saved.project;
    EXPECT_FALSE(project.isSynchronizedWithCalendar());
    EXPECT_TRUE(project.startDateItemsBecomeEvents());
    EXPECT_TRUE(project.dueDateOnlyItemsBecomeToDos());
    EXPECT_EQ(project.timeIntervalForEventAlarms(), 0);

    project.setSynchronizeWithCalendar(true);
    project.setEventCalendarUID(QStringLiteral("calendar-1"));
    project.setEventCalendarName(QStringLiteral("Work"));
    // The value is negative, so its sign has to survive saving too.
    project.setTimeIntervalForTaskAlarms(-54000);
    project.setStartDateItemsBecomeEvents(false);
    ASSERT_TRUE(project.saveOnSuccessClearEdits(true));
    saved.reload();
    const std::shared_ptr<TXProject> reopened = saved.project;
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(reopened->isSynchronizedWithCalendar());
    EXPECT_EQ(reopened->eventCalendarUID(), QStringLiteral("calendar-1"));
    EXPECT_EQ(reopened->eventCalendarName(), QStringLiteral("Work"));
    EXPECT_EQ(reopened->timeIntervalForTaskAlarms(), -54000);
    EXPECT_FALSE(reopened->startDateItemsBecomeEvents());
    // The first change since the project was reopened, so a single undo takes back just this one
    // and returns the setting to false.
    reopened->setPrefixItemsWithProjectName(true);
    reopened->undoManager()->undo();
    EXPECT_FALSE(reopened->prefixItemsWithProjectName());
}
