// Protecting a project, changing and removing its password: one commit that
// seals every file again, interrupted at each of its steps, leaves a package
// that opens with exactly the old password or exactly the new one; the
// package keeps a verifier, never the password; a protected project's
// content index stays off the disk.
#include "TXProjectTestSupport.h"

#include "tavlocore/package/TXPackageCrypto.h"
#include "tavlocore/search/TXContentIndex.h"

#include <QFileInfo>

using namespace tavlocore;
using namespace projecttest;

namespace {

// Plain TEST_F tests below use this fixture directly, and the interruption suite derives from it,
// so both run under the same key derivation limits.
class TXProjectPasswordTest : public ::testing::Test {
protected:
    // The limits go in through a free function, not through a project, so they outlast the test
    // that set them. They have to be in place before a test body makes its first package, and
    // TearDown passes zeros so that the values from here do not carry over into other suites.
    void SetUp() override { testhooks::setKeyDerivationLimitsForNewPackages(1, 8192); }
    void TearDown() override { testhooks::setKeyDerivationLimitsForNewPackages(0, 0); }
};

// An empty string stands for no password on either side, so one type covers protecting, changing
// and clearing.
struct Change {
    const char* name;
    QString from;
    QString to;
};

// Interruption::change is an index into this table, and `name` becomes part of the generated test
// name, so it must be unique and made of characters GoogleTest accepts there.
const Change kChanges[] = {
    {"protect", QString(), QStringLiteral("new secret")},
    {"change", QStringLiteral("old secret"), QStringLiteral("new secret")},
    {"clear", QStringLiteral("old secret"), QString()},
};

// An empty `to` goes to clearPassword(), so setPassword() is not called with an empty string from
// here.
bool applyChange(TXProject& project, const QString& to)
{
    return to.isEmpty() ? project.clearPassword() : project.setPassword(to);
}

// Opens only with `password`, and whole: the idea space and its figures.
bool opensWholeWithOnly(const SavedProject& saved, const QString& password, const QString& other, std::string* detail)
{
    // The two sides are equal exactly when the package is wrong. With "new secret" expected and a
    // package that asks for nothing, false == false ends the check; with no password expected and
    // a package that asks for one, true == true does.
    if (TXProject::projectRequiresPasswordAtPath(saved.path) == password.isEmpty()) {
        *detail = password.isEmpty() ? "asks for a password" : "asks for none";
        return false;
    }
    // Skipped when no password is expected, since the package has then just been seen to ask for
    // none. After "protect" `other` is empty, so this also checks that an empty password is
    // refused.
    if (!password.isEmpty() && TXProject::canProjectBeOpenedAtPathWithPassword(saved.path, other)) {
        *detail = "opens with the other password too";
        return false;
    }
    TXError error;
    // Opened read-only because the caller runs this check twice on the same package, once for the
    // old and once for the new password, and the first look must not alter what the second one
    // finds.
    auto project = TXProject::projectAtPathWithPasswordReadOnly(saved.path, password, true, &error);
    if (!project) {
        *detail = "cannot open: " + text(error);
        return false;
    }
    if (!project->openingProblems().isEmpty()) {
        *detail = "problems: " + text(project->openingProblems().front());
        return false;
    }
    // Opening alone does not prove that the sealed content can be read, so the idea space is
    // loaded and both figures are looked up by the UUIDs that `saved` still holds from before the
    // change.
    auto drawing = project->organizerItemManager()->loadDrawingWithAsset(
        project->assetLibrary()->assetWithUUID(saved.ideaSpaceUUID));
    if (!drawing || !drawing->findFigureWithUUID(saved.shape->uuid()) || !drawing->findFigureWithUUID(saved.text->uuid())) {
        *detail = "content lost";
        return false;
    }
    return project->isPasswordProtected() == !password.isEmpty();
}

// A rehearsal without faults: it records the steps that one change reports, so that the test knows
// how many places there are to interrupt.
std::vector<TXPackageStep> stepsOfChange(const Change& change)
{
    // Made before the hook is installed, so the steps of creating and saving the project are not
    // counted.
    SavedProject saved(QStringLiteral("Steps %1").arg(QLatin1String(change.name)), change.from);
    std::vector<TXPackageStep> steps;
    packagetest::FaultHookScope hook([&](TXPackageStep step, const QString&) {
        steps.push_back(step);
        return TXPackageFault::None;
    });
    // EXPECT and not ASSERT, because GoogleTest's fatal assertions cannot be used in a function
    // that returns a value.
    EXPECT_TRUE(applyChange(*saved.project, change.to));
    return steps;
}

} // namespace

// One change and one kind of fault per test: each walks every step of its commit.
struct Interruption {
    size_t change;
    TXPackageFault fault;
};

class TXProjectPasswordInterruptionTest : public TXProjectPasswordTest,
                                          public ::testing::WithParamInterface<Interruption> {};

// For step N the change runs on a fresh package with the fault at call N. The package is then
// closed and tried from disk with both passwords, so the verdict rests on what was written and not
// on the project in memory.
TEST_P(TXProjectPasswordInterruptionTest, EveryInterruptedChangeLeavesExactlyTheOldOrTheNewPassword)
{
    const Change& change = kChanges[GetParam().change];
    const TXPackageFault fault = GetParam().fault;
    const std::vector<TXPackageStep> steps = stepsOfChange(change);
    // Guards the loop below: with an empty list of steps it would pass without having interrupted
    // anything.
    ASSERT_GT(steps.size(), 6u) << change.name;
    for (size_t index = 0; index < steps.size(); ++index) {
        SCOPED_TRACE(std::string(change.name) + " step " + std::to_string(index));
        // The change, the step and the fault are all in the name, so no run meets a package left
        // by another.
        SavedProject saved(QStringLiteral("Run %1 %2 %3").arg(QLatin1String(change.name)).arg(index).arg(int(fault)),
                           change.from);
        bool changed = false;
        {
            // Counts hook calls from 0, so index 2 puts the fault at the third call and lets the
            // others through. The braces matter: the hook is gone before the retry below, which
            // must run undisturbed.
            size_t call = 0;
            packagetest::FaultHookScope hook([&](TXPackageStep, const QString&) {
                return call++ == index ? fault : TXPackageFault::None;
            });
            changed = applyChange(*saved.project, change.to);
        }
        // A failed change must leave the open project usable under the old password. A crash gets
        // no such retry, because its package is to be judged just as it was left.
        if (fault == TXPackageFault::Fail && !changed) {
            // Nothing changed, and trying again works.
            EXPECT_EQ(saved.project->isPasswordProtected(), !change.from.isEmpty());
            EXPECT_TRUE(saved.project->userPassesPasswordCheck(change.from));
            EXPECT_TRUE(applyChange(*saved.project, change.to));
        }
        // A change that reported success must have stuck, and a failed one has been repeated by
        // now, so both expect the new password. What remains is a crash without success, which may
        // leave either one.
        const bool expectNew = changed || fault == TXPackageFault::Fail;
        saved.project->close();
        std::string oldDetail;
        std::string newDetail;
        const bool opensOld = opensWholeWithOnly(saved, change.from, change.to, &oldDetail);
        const bool opensNew = opensWholeWithOnly(saved, change.to, change.from, &newDetail);
        // Used as an exclusive or: a package that opens with neither password fails here, and so
        // does one that passes for both.
        EXPECT_NE(opensOld, opensNew) << "old: " << oldDetail << "; new: " << newDetail;
        if (expectNew) {
            EXPECT_TRUE(opensNew) << newDetail;
        }
    }
}

// Three changes with two faults each give six tests, named from protectFail to clearCrash, so a
// failure shows its change and its fault without a look at the parameters.
INSTANTIATE_TEST_SUITE_P(Changes, TXProjectPasswordInterruptionTest,
                         ::testing::ValuesIn([] {
                             std::vector<Interruption> interruptions;
                             for (size_t change = 0; change < std::size(kChanges); ++change)
                                 for (const TXPackageFault fault : {TXPackageFault::Fail, TXPackageFault::Crash})
                                     interruptions.push_back({change, fault});
                             return interruptions;
                         }()),
                         [](const ::testing::TestParamInfo<Interruption>& info) {
                             return std::string(kChanges[info.param.change].name)
                                 + (info.param.fault == TXPackageFault::Fail ? "Fail" : "Crash");
                         });

TEST_F(TXProjectPasswordTest, ThePasswordIsCheckedAgainstTheVerifierAndNeverStored)
{
    const QString password = QStringLiteral("Gr\u00fcne Tafel 42");
    SavedProject saved(QStringLiteral("Verifier"));
    ASSERT_TRUE(saved.project);
    EXPECT_FALSE(saved.project->isPasswordProtected());
    // An unprotected project accepts the empty password and no other; once a password is set, the
    // table below expects the empty one to fail.
    EXPECT_TRUE(saved.project->userPassesPasswordCheck(QString()));
    EXPECT_FALSE(saved.project->userPassesPasswordCheck(password));

    int reports = 0;
    qint64 lastTotal = 0;
    ASSERT_TRUE(saved.project->setPassword(password, [&](qint64 completed, qint64 total) {
        EXPECT_LE(completed, total);
        ++reports;
        lastTotal = total;
    }));
    EXPECT_GT(reports, 0);
    EXPECT_GT(lastTotal, 0);
    EXPECT_TRUE(saved.project->isPasswordProtected());

    const struct {
        QString candidate;
        bool passes;
    } cases[] = {
        {password, true},
        {password + QLatin1Char(' '), false},
        {password.toUpper(), false},
        {QString(), false},
        {QStringLiteral("Grune Tafel 42"), false},
    };
    for (const auto& item : cases)
        EXPECT_EQ(saved.project->userPassesPasswordCheck(item.candidate), item.passes) << item.candidate.toStdString();

    // Every try is answered the same way: no lock-out.
    for (int attempt = 0; attempt < 5; ++attempt)
        EXPECT_FALSE(saved.project->userPassesPasswordCheck(QStringLiteral("guess")));
    EXPECT_TRUE(saved.project->userPassesPasswordCheck(password));

    // Nothing in the package holds the password, in any encoding.
    const QMap<QString, QByteArray> files = snapshot(saved.path);
    // An empty snapshot would let the search below pass without looking at anything.
    ASSERT_FALSE(files.isEmpty());
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        for (const QByteArray& form : {password.toUtf8(), password.toLatin1(),
                                       QByteArray(reinterpret_cast<const char*>(password.utf16()), password.size() * 2)})
            EXPECT_FALSE(it.value().contains(form)) << it.key().toStdString();
    }

    // A later save goes under the new keys.
    saved.project->setAttributeForKey(QStringLiteral("marker"), QStringLiteral("after"));
    ASSERT_TRUE(saved.project->saveOnSuccessClearEdits(true));
    saved.project->close();
    EXPECT_FALSE(TXProject::canProjectBeOpenedAtPathWithPassword(saved.path, QString()));
    auto reopened = reopen(saved.path, password);
    ASSERT_TRUE(reopened);
    // setAttributeForKey() takes the value first and the key second, so "marker" is read back
    // under the key "after".
    EXPECT_EQ(reopened->attributeForKey(QStringLiteral("after")).toString(), QStringLiteral("marker"));
    EXPECT_TRUE(reopened->userPassesPasswordCheck(password));

    // Cleared on the reopened project, so the keys it works with come from opening the package
    // with the password and not from setPassword().
    ASSERT_TRUE(reopened->clearPassword());
    EXPECT_FALSE(reopened->isPasswordProtected());
    EXPECT_TRUE(reopened->userPassesPasswordCheck(QString()));
    reopened->close();
    EXPECT_FALSE(TXProject::projectRequiresPasswordAtPath(saved.path));
    EXPECT_TRUE(TXProject::canProjectBeOpenedAtPathWithPassword(saved.path, QString()));
}

// The index starts on disk, moves to memory when a password is set and returns to the same path
// when it is cleared. An empty indexPath() is how an index in memory shows itself.
TEST_F(TXProjectPasswordTest, ANewlyProtectedProjectKeepsItsContentIndexInMemory)
{
    SavedProject saved(QStringLiteral("Index"));
    ASSERT_TRUE(saved.project->contentIndex()->open());
    const QString onDisk = saved.project->contentIndex()->indexPath();
    ASSERT_FALSE(onDisk.isEmpty());
    // Without a real file here, its absence after setPassword() would prove nothing.
    ASSERT_TRUE(QFileInfo::exists(onDisk));

    ASSERT_TRUE(saved.project->setPassword(QStringLiteral("secret")));
    EXPECT_FALSE(QFileInfo::exists(onDisk)) << "the text that lay in the clear is gone";
    // The index is fetched and opened again after each change of protection, since a change of
    // password also changes where it may live.
    ASSERT_TRUE(saved.project->contentIndex()->open());
    EXPECT_TRUE(saved.project->contentIndex()->indexPath().isEmpty());

    ASSERT_TRUE(saved.project->clearPassword());
    ASSERT_TRUE(saved.project->contentIndex()->open());
    EXPECT_EQ(saved.project->contentIndex()->indexPath(), onDisk);
    // With the password cleared the index is a file once more, so the test takes it away itself.
    saved.project->contentIndex()->removeDatabase();
}

// Both refusals are checked twice: on the open project, which must still accept "old", and after
// closing on the package itself.
TEST_F(TXProjectPasswordTest, AReadOnlyProjectRefusesAndKeepsItsProtection)
{
    SavedProject saved(QStringLiteral("Read only"), QStringLiteral("old"));
    saved.project->close();
    auto project = reopen(saved.path, QStringLiteral("old"), true);
    ASSERT_TRUE(project);
    EXPECT_FALSE(project->setPassword(QStringLiteral("new")));
    EXPECT_FALSE(project->clearPassword());
    EXPECT_TRUE(project->userPassesPasswordCheck(QStringLiteral("old")));
    project->close();
    EXPECT_TRUE(TXProject::canProjectBeOpenedAtPathWithPassword(saved.path, QStringLiteral("old")));
}
