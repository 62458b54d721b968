// The Idea Space popover's picture collection listing a folder of 1,000
// picture files. Timed: choosing the folder again (the listing and the
// collection's reload), with the collection hidden as it is while another
// page shows. Printed in ms: mean and worst, one 60 Hz frame being
// 16.7 ms; beside them the files listed, the pictures decoded by the
// listing (none) and, once the collection shows, those decoded for the
// items in view.
#include "../BenchmarkMain.h"
#include "TextCardBoard.h"

#include "inspector/IdeaSpaceBackgroundImageDataItem.h"
#include "inspector/IdeaSpaceBackgroundInspectorController.h"
#include "inspector/IdeaSpaceBackgroundPopoverController.h"
#include "platform/UserDefaults.h"
#include "tavlocore/drawing/TXBaseDrawing.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int kFiles = 1000;

struct PictureFolder {
    PictureFolder()
    {
        QImage tile(24, 24, QImage::Format_ARGB32);
        tile.fill(QColor(90, 140, 200));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        tile.save(&buffer, "PNG");
        for (int index = 0; index < kFiles; ++index) {
            QFile file(folder.filePath(QStringLiteral("Picture %1.png").arg(index, 4, 10, QLatin1Char('0'))));
            if (file.open(QIODevice::WriteOnly))
                file.write(png);
        }
        platform::UserDefaults::standardUserDefaults().setObjectForKey(
            folder.path(), QLatin1String(inspector::kCustomFolderPathDefault));
        drawing = tavlocore::TXBaseDrawing::createWithDefaultLayer();
        module.setFilteredObjects({QVariant::fromValue(drawing)});
        popover.setInspectorModuleController(&module);
        popover.view()->resize(420, 620);
        popover.refresh();
        // The custom folder, the item before "Choose Custom Folder...".
        QComboBox* popUp = popover.collectionPopUp();
        popUp->setCurrentIndex(popUp->count() - 2);
    }

    int decoded() const
    {
        int count = 0;
        for (const auto& item : popover.ideaSpaceBackgroundImageDataItems())
            count += !item->thumbnailImage().isNull() || !item->image().isNull();
        return count;
    }

    QTemporaryDir folder;
    std::shared_ptr<tavlocore::TXBaseDrawing> drawing;
    inspector::IdeaSpaceBackgroundInspectorController module;
    inspector::IdeaSpaceBackgroundPopoverController popover;
};

PictureFolder* theFolder = nullptr;

void BM_BackgroundImageFolderListing(benchmark::State& state)
{
    if (!theFolder || !theFolder->popover.collectionPopUp()) {
        state.SkipWithError("no popover");
        return;
    }
    inspector::IdeaSpaceBackgroundPopoverController& popover = theFolder->popover;
    timeTurns(state, {}, [&] { popover.takeCollectionFrom(popover.collectionPopUp()); });
    state.counters["files"] = double(popover.ideaSpaceBackgroundImageDataItems().size());
    state.counters["decoded_by_listing"] = theFolder->decoded();
    // Shown on its page, only the items in view are decoded.
    popover.mainTabView()->setCurrentIndex(1);
    popover.view()->show();
    QCoreApplication::processEvents();
    state.counters["decoded_when_shown"] = theFolder->decoded();
    popover.view()->hide();
    popover.mainTabView()->setCurrentIndex(0);
    popover.takeCollectionFrom(popover.collectionPopUp());
}

} // namespace

BENCHMARK(BM_BackgroundImageFolderListing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

int main(int argc, char** argv)
{
    const PrivateSettingsFolders settings;
    return runBenchmarksSharing<QApplication>(argc, argv, theFolder);
}
