// A user archives a saved project from File › Create Archive…, zipped,
// and then again: the second archive takes the next free name.
#include "journeys/JourneyFixture.h"

#include "platform/Localization.h"
#include "platform/ZipArchive.h"
#include "project/ProjectArchive.h"
#include "support/EventLoopWait.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace tavlo::journeys {

namespace {

// Drives the Create Archive command twice on one open project and checks the files it leaves in an
// output folder. The answer to the save panel is queued before the command is chosen, together
// with a callback that finds the panel's checkboxes by their localized titles. The first pass
// ticks the zip box; the second leaves the boxes alone, so it shows that the choice was
// remembered. Both stored choices are removed before and after the test, since they would
// otherwise decide how the boxes start.
QCheckBox* checkboxTitled(QWidget* accessory, const char* title)
{
    if (!accessory)
        return nullptr;
    for (QCheckBox* box : accessory->findChildren<QCheckBox*>())
        if (box->text() == platform::localizedString(title))
            return box;
    return nullptr;
}

class CreateArchiveJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
        for (const QString& key : {project::kCreateArchiveEmbedKey, project::kCreateArchiveZipKey})
            defaults().removeObjectForKey(key);
        location = folder.filePath(QStringLiteral("Plan.tavlo"));
        ASSERT_TRUE(makeProjectPackage(location));
        // The package has to exist and the settings have to be in place before the program starts
        // and opens its window.
        launch();
        controller = openProjectWindow(location);
        ASSERT_TRUE(controller);
    }

    void TearDown() override
    {
        for (const QString& key : {project::kCreateArchiveEmbedKey, project::kCreateArchiveZipKey})
            defaults().removeObjectForKey(key);
        JourneyFixture::TearDown();
    }

    // The sheet answers on the next turn; the zipping and copying then run
    // on a worker.
    void finishArchive()
    {
        // The first settle lets the sheet's answer start the worker, and the second handles what
        // the worker leaves for the main thread. Without the first, there might be no worker yet
        // to wait for.
        settle();
        project::ProjectArchive::waitForWorkers();
        settle();
    }

    QTemporaryDir folder;
    QString location;
    project::ProjectController* controller = nullptr;
};

TEST_F(CreateArchiveJourneyTest, CreateArchiveWritesTheZipAndNumbersTheNextOne)
{
    const QString out = folder.filePath(QStringLiteral("Out"));
    ASSERT_TRUE(QDir().mkpath(out));
    auto& responder = test::AlertResponder::shared();
    // Set inside the callback, so it stays false if the panel never runs it.
    bool embedStartedOff = false;
    responder.queueChosenPath(out + QStringLiteral("/Plan.tavlo"), [&](QWidget* accessory) {
        QCheckBox* embed = checkboxTitled(accessory, "Embed all aliased assets to create a standalone project");
        QCheckBox* zip = checkboxTitled(accessory, "Archive the resulting project as a .zip file");
        // A failed assertion leaves just this callback, not the test; embedStartedOff then stays
        // false and the check further down fails too.
        ASSERT_TRUE(embed && zip);
        // Covers both boxes, not just the embedding one.
        embedStartedOff = !embed->isChecked() && !zip->isChecked();
        zip->setChecked(true);
    });

    ASSERT_TRUE(choose(QStringLiteral("createArchive:")));
    finishArchive();
    // Must hold before front() is used below.
    ASSERT_EQ(responder.panels().size(), 1);
    const auto& asked = responder.panels().front();
    EXPECT_TRUE(asked.sheet);
    EXPECT_EQ(asked.sheetWindow, controller->window());
    EXPECT_EQ(asked.request.title, platform::localizedString("Create Archive"));
    EXPECT_EQ(asked.request.prompt, platform::localizedString("Create Archive"));
    EXPECT_EQ(asked.request.message,
              platform::localizedString("Create a separate copy of this project for archival purposes."));
    EXPECT_TRUE(embedStartedOff);

    const QString zipped = out + QStringLiteral("/Plan.tavlo.zip");
    ASSERT_TRUE(QFileInfo::exists(zipped));
    EXPECT_TRUE(defaults().boolForKey(project::kCreateArchiveZipKey)) << "the choice is kept";
    EXPECT_FALSE(defaults().boolForKey(project::kCreateArchiveEmbedKey));
    const QString unpacked = folder.filePath(QStringLiteral("Unpacked"));
    // Unpacked into a folder of its own, so the manifest found there can only have come from the
    // zip.
    ASSERT_TRUE(platform::ZipArchive::unzip(zipped, unpacked));
    EXPECT_TRUE(QFileInfo::exists(unpacked + QStringLiteral("/Plan.tavlo/Manifest.plist")));

    // Again, back in the window once the progress window has gone: the zip
    // box starts ticked, and the name is numbered.
    activate(controller->window());
    bool zipStartedOn = false;
    // The same path as before is chosen, and now Plan.tavlo.zip is taken. The number goes before
    // both extensions, which gives Plan 2.tavlo.zip.
    responder.queueChosenPath(out + QStringLiteral("/Plan.tavlo"), [&](QWidget* accessory) {
        QCheckBox* zip = checkboxTitled(accessory, "Archive the resulting project as a .zip file");
        // Reads the box without touching it, so the zip expected below depends on the remembered
        // choice.
        zipStartedOn = zip && zip->isChecked();
    });
    ASSERT_TRUE(choose(QStringLiteral("createArchive:")));
    finishArchive();
    EXPECT_TRUE(zipStartedOn);
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/Plan 2.tavlo.zip")));
    EXPECT_TRUE(responder.alerts().isEmpty());
    EXPECT_EQ(controller->projectDocument()->currentFilePath(), location) << "the open project stays where it was";
}

} // namespace

} // namespace tavlo::journeys
