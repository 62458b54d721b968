// Recognising the text of a picture in an open project, as the info
// popover's rescan asks it (on the asset library's queue): the text lands
// on the asset, undoably, and is searched; closing the window with scans
// still queued does not wait for them.
#include "JourneyFixture.h"

#include "platform/SerialQueue.h"
#include "platform/UndoManager.h"
#include "project/ProjectController.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/preferences/TXPreferences.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/query/TXQueryText.h"
#include "tavlocore/search/TXTextRecognizer.h"

#include <QElapsedTimer>
#include <QFont>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>

namespace tavlo::journeys {
namespace {

// Sets the preferences before the test launches the application and keeps the folder that holds
// both the picture and the project package. The folder is a member, so it is deleted with its
// contents only after TearDown has run.
class TextRecognitionJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the body can rely on the
        // folder.
        ASSERT_TRUE(folder.isValid());
        // The test expects no project to be open once its own window has closed, so launch must
        // not add an untitled one.
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
        defaults().setBoolForKey(false, QStringLiteral("Preview Update On Project Open"));
    }

    void TearDown() override
    {
        defaults().removeObjectForKey(QStringLiteral("Preview Update On Project Open"));
        JourneyFixture::TearDown();
    }

    QTemporaryDir folder;
};

TEST_F(TextRecognitionJourneyTest, ARescanStoresTheTextAndAClosedWindowStopsTheRest)
{
    if (tavlocore::TXTextRecognizer::installedLanguageCodes().isEmpty())
        GTEST_SKIP() << "no traineddata installed";
    QImage picture(1400, 300, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is saved below.
        QPainter painter(&picture);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(96);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("HELLO TAVLO"));
    }
    const QString png = folder.filePath(QStringLiteral("Scan.png"));
    ASSERT_TRUE(picture.save(png));
    const QString location = folder.filePath(QStringLiteral("Scans.tavlo"));
    QStringList uuids;
    ASSERT_TRUE(makeProjectPackage(location, [&](tavlocore::TXProject& project) {
        // Twelve assets make the queue long enough to be still busy when the window closes.
        // Copying leaves Scan.png in place for the next round, and the identifiers are collected
        // for lookup after the project is reopened.
        for (int index = 0; index < 12; ++index)
            uuids << project.assetLibrary()
                         ->addAssetFromPathFileTransferOperation(png, tavlocore::kTXFileTransferOperationCopy)
                         ->uuid();
    }));
    launch();
    project::ProjectController* controller = openProjectWindow(location);
    ASSERT_TRUE(controller);
    const auto library = controller->project()->assetLibrary();
    const tavlocore::TXAssetPointer first = library->assetWithUUID(uuids.first());
    ASSERT_TRUE(first);

    // The asset pointer is captured by value, so the task does not depend on this scope's
    // variable.
    library->ocrSerialQueue().async([first] { first->scanForExtractedText(); });
    QElapsedTimer waited;
    waited.start();
    // Settling keeps events running while the scan works on its queue; the time limit turns a scan
    // that never delivers into a failed comparison instead of a hang.
    while (first->ocr().isEmpty() && waited.elapsed() < test::kPatientWaitMilliseconds)
        settle();
    // simplified() folds line breaks and trailing white space into single spaces, so
    // "Hello\nTavlo\n" passes too.
    EXPECT_EQ(first->ocr().simplified().toUpper(), QStringLiteral("HELLO TAVLO"));
    EXPECT_TRUE(tavlocore::TXQueryText::searchableText(*first).contains(QStringLiteral("tavlo")));
    EXPECT_TRUE(controller->project()->undoManager()->canUndo());
    controller->project()->undoManager()->undo();
    EXPECT_TRUE(first->ocr().isEmpty()) << "the recognised text is undone like any edit";

    // The rest are queued; the window closes without recognising them all,
    // and nothing recognised after the close reaches the pictures.
    QList<tavlocore::TXAssetPointer> queued;
    // All twelve are queued, the first included, since the undo has just emptied its text.
    for (const QString& uuid : std::as_const(uuids)) {
        const tavlocore::TXAssetPointer asset = library->assetWithUUID(uuid);
        queued << asset;
        library->ocrSerialQueue().async([asset] { asset->scanForExtractedText(); });
    }
    ASSERT_TRUE(choose(QStringLiteral("performClose:")));
    settle();
    EXPECT_TRUE(projects().isEmpty());
    // Gives results that were still on their way a chance to arrive before they are counted.
    settle();
    const auto recognised = std::count_if(queued.cbegin(), queued.cend(),
                                          [](const tavlocore::TXAssetPointer& asset) { return !asset->ocr().isEmpty(); });
    // Scans finished before the close may count, so 3 of 12 passes and only the full 12 fails.
    EXPECT_LT(recognised, queued.size());
}

} // namespace
} // namespace tavlo::journeys
