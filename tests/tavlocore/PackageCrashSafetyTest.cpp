// A save is interrupted at every step it takes, by an I/O error and by a
// simulated power cut; reopening must always give the old or the new
// project, whole, and the next writable open must leave no stray files.
#include "PackageTestSupport.h"

#include "tavlocore/package/TXPackageCrypto.h"

#include <QFileInfo>

#include <functional>

using namespace tavlocore;
using namespace packagetest;

namespace {

const QString kThumbnail = kTXPackageQuickLookThumbnailName;

// One kind of save: the package it starts from, the change, and what must be on disk afterwards.
// An empty password means an unprotected package, and an empty thumbnailAfter means the thumbnail
// is gone.
struct Scenario {
    const char* name;
    QString oldPassword;
    QString newPassword;
    Contents before;
    QByteArray thumbnailBefore;
    std::function<void(TXPackageTransaction&)> change;
    Contents after;
    QByteArray thumbnailAfter;
    bool version100Before = false; // the old package keeps its whole table in Manifest.plist
};

// Small files beside one of 5000 bytes. With the edits below, one file stays as it is, two are
// replaced, one is removed and one is added.
const Contents kBefore{
    {QStringLiteral("Library/A.tavloAsset/Asset.cbor"), QByteArrayLiteral("asset A")},
    {QStringLiteral("Library/A.tavloAsset/Drawing.cbor"), QByteArray(5000, 'a')},
    {QStringLiteral("Library/B.tavloAsset/Asset.cbor"), QByteArrayLiteral("asset B")},
    {QStringLiteral("Outline.cbor"), QByteArrayLiteral("outline 1")},
};

Contents edited()
{
    // Starts from a copy of kBefore, so A's Asset.cbor is carried over unchanged and a save that
    // dropped it would be noticed.
    Contents contents = kBefore;
    contents.insert(QStringLiteral("Library/A.tavloAsset/Drawing.cbor"), QByteArray(6000, 'b'));
    contents.remove(QStringLiteral("Library/B.tavloAsset/Asset.cbor"));
    contents.insert(QStringLiteral("Library/C.tavloAsset/Asset.cbor"), QByteArrayLiteral("asset C"));
    contents.insert(QStringLiteral("Outline.cbor"), QByteArrayLiteral("outline 2"));
    return contents;
}

void applyEdits(TXPackageTransaction& transaction)
{
    // The bytes come from edited(), so what is saved and what is expected cannot drift apart. The
    // thumbnail is a plain file outside that table; its text must match the "thumbnail 2" given in
    // the scenarios.
    const Contents contents = edited();
    transaction.writeFile(QStringLiteral("Library/A.tavloAsset/Drawing.cbor"), contents.value(QStringLiteral("Library/A.tavloAsset/Drawing.cbor")));
    transaction.removeFile(QStringLiteral("Library/B.tavloAsset/Asset.cbor"));
    transaction.writeFile(QStringLiteral("Library/C.tavloAsset/Asset.cbor"), contents.value(QStringLiteral("Library/C.tavloAsset/Asset.cbor")));
    transaction.writeFile(QStringLiteral("Outline.cbor"), contents.value(QStringLiteral("Outline.cbor")));
    transaction.writePlainFile(kThumbnail, QByteArrayLiteral("thumbnail 2"));
}

std::vector<Scenario> scenarios()
{
    // The name is more than a label: inspect compares it with "MoveLibraryOut" to decide whether
    // the new project uses an external library. Renaming that scenario here alone would make its
    // finished saves look mixed.
    return {
        {"EditRemoveAdd", {}, {}, kBefore, "thumbnail 1", applyEdits, edited(), "thumbnail 2"},
        {"EditEncrypted", QStringLiteral("pw"), QStringLiteral("pw"), kBefore, "thumbnail 1", applyEdits, edited(), "thumbnail 2"},
        {"MoveLibraryOut", {}, {}, kBefore, "thumbnail 1",
         [](TXPackageTransaction& transaction) { transaction.setExternalLibrary(true); }, kBefore, "thumbnail 1"},
        {"SetPassword", {}, QStringLiteral("new pw"), kBefore, "thumbnail 1",
         [](TXPackageTransaction& transaction) {
             transaction.setPassword(QStringLiteral("new pw"));
             // The removal belongs to the same save as the password, so thumbnailAfter is empty
             // for this scenario.
             transaction.removePlainFile(kThumbnail);
         },
         kBefore, QByteArray()},
        {"ChangePassword", QStringLiteral("pw"), QStringLiteral("new pw"), kBefore, "thumbnail 1",
         [](TXPackageTransaction& transaction) { transaction.setPassword(QStringLiteral("new pw")); }, kBefore,
         "thumbnail 1"},
        {"RemovePassword", QStringLiteral("pw"), {}, kBefore, "thumbnail 1",
         [](TXPackageTransaction& transaction) { transaction.setPassword({}); }, kBefore, "thumbnail 1"},
        {"EditVersion100", {}, {}, kBefore, "thumbnail 1", applyEdits, edited(), "thumbnail 2", true},
    };
}

// GoogleTest finds this by argument type, so it must stay in Scenario's namespace. Failures then
// show the name instead of raw bytes.
void PrintTo(const Scenario& scenario, std::ostream* out)
{
    *out << scenario.name;
}

class PackageCrashSafety : public ::testing::TestWithParam<Scenario> {
protected:
    // Many key derivations per run: the cheapest limits keep the loop quick.
    void SetUp() override { testhooks::setKeyDerivationLimitsForNewPackages(1, 8192); }
    // The limits are set through a free function and outlast the fixture, so they are set again
    // after each test.
    void TearDown() override { testhooks::setKeyDerivationLimitsForNewPackages(0, 0); }

    // A fresh package in the "before" state.
    QString prepare(int run)
    {
        const Scenario& scenario = GetParam();
        // Each run number gives a path of its own, so no run starts from what another left behind.
        const QString path = packagePath(QStringLiteral("Run%1").arg(run));
        auto store = makePackage(path, scenario.before, scenario.oldPassword);
        EXPECT_TRUE(store);
        TXPackageTransaction transaction(*store);
        transaction.writePlainFile(kThumbnail, scenario.thumbnailBefore);
        EXPECT_TRUE(transaction.commit());
        // Comes after the last commit here, so no save follows that could write the manifest anew.
        if (scenario.version100Before)
            EXPECT_TRUE(tavlo::test::rewriteAsSingleFileManifest(path));
        return path;
    }

    // Runs the change with `hook` installed; answers commit's result.
    bool change(const QString& path, const testhooks::TXPackageFaultHook& hook)
    {
        auto store = TXPackageStore::open(path, GetParam().oldPassword, false);
        EXPECT_TRUE(store);
        if (!store)
            return false;
        TXPackageTransaction transaction(*store);
        GetParam().change(transaction);
        // Installed only once the store is open and the edits are recorded, so the steps counted
        // are those of commit. The same number then means the same step in each run of a scenario.
        FaultHookScope scope(hook);
        // The transaction and the store go out of scope on return, so inspect opens the package
        // afresh from disk.
        return transaction.commit();
    }

    // Whether the package on disk is the whole old or the whole new project.
    enum class Found { Old, New, Neither };
    Found inspect(const QString& path, const std::string& where)
    {
        const Scenario& scenario = GetParam();
        const bool protectedNow = TXPackageStore::requiresPassword(path);
        // The new password is tried first. In ChangePassword a save cut short early refuses "new
        // pw", and the fallback below takes "pw"; in RemovePassword the new one is empty, so the
        // old one is used at once.
        QString password = protectedNow ? (scenario.newPassword.isEmpty() ? scenario.oldPassword : scenario.newPassword)
                                        : QString();
        // A changed password tells the old package from the new one.
        if (protectedNow && !TXPackageStore::canBeOpened(path, password))
            password = scenario.oldPassword;
        TXError error;
        // The writable open also sweeps away what the interrupted save left.
        auto store = TXPackageStore::open(path, password, false, &error);
        EXPECT_TRUE(store) << where << ": " << error.localizedDescription.toStdString();
        if (!store)
            return Found::Neither;
        EXPECT_TRUE(store->problems().isEmpty()) << where;
        const Contents contents = readAll(*store);
        // A missing thumbnail reads as empty bytes, which is how SetPassword describes its result.
        const QByteArray thumbnail = store->readPlainFile(kThumbnail).value_or(QByteArray());
        // A plain file is whole, though it may run one save ahead.
        EXPECT_TRUE(thumbnail == scenario.thumbnailBefore || thumbnail == scenario.thumbnailAfter) << where;
        expectNoStrayFiles(*store, where);

        // Contents alone do not settle it: moving the library or changing a password leaves them
        // equal before and after. The protection, the password that opened the package and the
        // place of the library must all fit as well. For MoveLibraryOut only the last of these
        // tells new from old.
        const bool isNew = contents == scenario.after && protectedNow == !scenario.newPassword.isEmpty()
            && (!protectedNow || password == scenario.newPassword)
            && store->usesExternalLibrary() == (std::string(scenario.name) == "MoveLibraryOut");
        const bool isOld = contents == scenario.before && protectedNow == !scenario.oldPassword.isEmpty()
            && (!protectedNow || password == scenario.oldPassword) && !store->usesExternalLibrary();
        if (isNew)
            return Found::New;
        if (isOld)
            return Found::Old;
        // Reached when the parts disagree, for example when new contents open only with the old
        // password.
        ADD_FAILURE() << where << ": a mix of old and new";
        return Found::Neither;
    }

    void expectNoStrayFiles(const TXPackageStore& store, const std::string& where)
    {
        // Collects the relative paths the store itself accounts for: the manifest, its pages, the
        // thumbnail if there is one, and each stored file. The comparison is for equality, so a
        // missing file fails as surely as an extra one.
        QSet<QString> expected{kTXPackageManifestFileName};
        // The one added to the length skips the slash: with a package at "/p/Run1", seven
        // characters, mid(8) turns "/p/Run1/x" into "x".
        for (const QString& page : store.manifestPagePaths())
            expected.insert(page.mid(store.path().size() + 1));
        if (store.readPlainFile(kThumbnail))
            expected.insert(kThumbnail);
        QSet<QString> expectedInLibrary;
        for (const QString& name : store.fileNames()) {
            const QString physical = store.physicalPathOfFile(name);
            // The slash matters: without it a sibling whose name merely begins with the package's
            // name would count as inside.
            if (physical.startsWith(store.path() + QLatin1Char('/')))
                expected.insert(physical.mid(store.path().size() + 1));
            else
                expectedInLibrary.insert(QFileInfo(physical).absoluteFilePath().mid(TXPackageStore::externalLibraryPath(store.path()).size() + 1));
        }
        EXPECT_EQ(filesUnder(store.path()), expected) << where;
        // A folder beside the package is only swept while the package uses
        // it: one left by an interrupted move may belong to a renamed project.
        if (store.usesExternalLibrary()) {
            EXPECT_EQ(filesUnder(TXPackageStore::externalLibraryPath(store.path())), expectedInLibrary) << where;
        }
        // Nothing beside the package but its own library folder.
        const QStringList beside = QDir(projectsFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // Only names beginning with a dot are refused, since visible neighbours such as the
        // reference package may lie in the same folder.
        for (const QString& entry : beside)
            EXPECT_FALSE(entry.startsWith(QLatin1Char('.'))) << where << ": " << entry.toStdString();
    }
};

} // namespace

TEST_P(PackageCrashSafety, EveryInterruptedStepLeavesTheOldOrTheNewProject)
{
    // The steps a clean run takes, in order.
    std::vector<std::pair<TXPackageStep, QString>> steps;
    const QString reference = prepare(0);
    // The hook answers None each time, so this run only records the steps and their order. The
    // loop below replays them by number, which relies on a commit taking the same steps each time.
    ASSERT_TRUE(change(reference, [&](TXPackageStep step, const QString& path) {
        steps.emplace_back(step, path);
        return TXPackageFault::None;
    }));
    ASSERT_EQ(inspect(reference, "clean run"), Found::New);
    // Guards against a hook that is hardly called, which would let the loop below pass while
    // testing next to nothing.
    ASSERT_GE(steps.size(), 6u);
    // Renaming the manifest is the point where the new project takes over. A fault at an earlier
    // step must leave the old project, and one at a later step the new.
    const auto commitPoint = std::find_if(steps.begin(), steps.end(), [](const auto& step) {
        return step.first == TXPackageStep::RenameManifest;
    });
    ASSERT_NE(commitPoint, steps.end());
    const size_t commitIndex = static_cast<size_t>(commitPoint - steps.begin());

    // Run 0 was the reference. With ten recorded steps the two kinds of fault would make runs 1 to
    // 20.
    int run = 1;
    for (const TXPackageFault fault : {TXPackageFault::Fail, TXPackageFault::Crash}) {
        for (size_t index = 0; index < steps.size(); ++index) {
            // The label gives the step's number, its kind and its path. The path was recorded in
            // the reference run, so it may name that package instead of this one.
            const std::string where = std::string(fault == TXPackageFault::Fail ? "fail" : "crash") + " at step "
                + std::to_string(index) + " (" + std::to_string(static_cast<int>(steps[index].first)) + " "
                + steps[index].second.toStdString() + ")";
            const QString path = prepare(run);
            size_t seen = 0;
            const bool committed = change(path, [&](TXPackageStep, const QString&) {
                // For index 2 the first two calls get None, the third gets the fault and any later
                // call gets None again, so work done after the fault goes undisturbed.
                return seen++ == index ? fault : TXPackageFault::None;
            });
            const Found found = inspect(path, where);
            // A fault at the commit step itself may leave either project, so neither is demanded
            // there; inspect still refuses a mix. After that step commit's answer is not checked,
            // only that the new project is on disk.
            if (index < commitIndex) {
                EXPECT_FALSE(committed) << where;
                EXPECT_EQ(found, Found::Old) << where;
            } else if (index > commitIndex) {
                EXPECT_EQ(found, Found::New) << where;
            }
            // After a failed commit the same save goes through on a retry.
            if (fault == TXPackageFault::Fail && !committed && found == Found::Old) {
                // The retry opens the package again with the old password, which is why it needs
                // the old project to have been found. The empty hook injects nothing.
                EXPECT_TRUE(change(path, {})) << where;
                EXPECT_EQ(inspect(path, where + ", retried"), Found::New);
            }
            QDir(path).removeRecursively();
            // The library folder lies beside the package, so removing the package alone would
            // leave it behind.
            QDir(TXPackageStore::externalLibraryPath(path)).removeRecursively();
            ++run;
        }
    }
}

// GoogleTest allows only letters, digits and underscores in these names, and each must be unique;
// the scenario names fit as they are.
INSTANTIATE_TEST_SUITE_P(Scenarios, PackageCrashSafety, ::testing::ValuesIn(scenarios()),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });
