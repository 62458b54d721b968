// A user swaps the picture behind an image figure from the context menu and
// from Format › Figure File, takes it back with Undo and again with Redo,
// then shrinks the picture in the image sheet of the real window.
#include "CanvasJourneyFixture.h"

#include "canvas/commands/EditImageController.h"
#include "tavlocore/library/TXAsset.h"

#include "support/AlertResponder.h"

#include <QBuffer>
#include <QComboBox>
#include <QImageReader>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace tavlo::journeys {
namespace {

class SwapAndResampleJourneyTest : public CanvasJourney {
protected:
    // Chooses the item of the context menu's "File" submenu, as the user
    // opens the submenu and picks the item.
    bool chooseInFileSubmenu(QMenu* menu, const char* title)
    {
        QPointer<QMenu> context(menu);
        for (QAction* action : menu->actions()) {
            if (action->menu() && action->text() == platform::localizedString("File")) {
                QMenu* file = action->menu();
                emit file->aboutToShow();
                const bool chosen = chooseInMenu(file, title);
                // Closing the submenu may have taken the menu with it.
                if (context)
                    context->close();
                settle();
                return chosen;
            }
        }
        menu->close();
        return false;
    }
};

QByteArray pngOfSize(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // 72 DPI: a point a pixel.
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(SwapAndResampleJourneyTest, SwapUndoRedoAndResampleThroughTheMenus)
{
    auto& answers = test::AlertResponder::shared();
    answers.reset();
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const QByteArray original = pngOfSize(QSize(120, 90), Qt::red);
    const auto figure = pasteFile(view, QStringLiteral("Sketch.png"), original);
    ASSERT_TRUE(figure);
    const auto asset = figure->asset();
    ASSERT_TRUE(asset);
    const QPointF centre = figure->bounds().center();

    // The context menu's "Swap File...", with the file panel's answer.
    const QString replacement = folder.filePath(QStringLiteral("Photo.png"));
    const QByteArray photo = pngOfSize(QSize(60, 40), Qt::blue);
    {
        QFile out(replacement);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(photo);
    }
    answers.queueChosenPath(replacement, [](QWidget* accessory) {
        auto* popUp = accessory ? accessory->findChild<QComboBox*>() : nullptr;
        ASSERT_TRUE(popUp);
        popUp->setCurrentIndex(0);
    });
    QMenu* menu = rightClick(view, centre);
    ASSERT_TRUE(menu);
    ASSERT_TRUE(chooseInFileSubmenu(menu, "Swap File..."));
    EXPECT_EQ(asset->fileName(), QStringLiteral("Photo.png"));
    EXPECT_EQ(bytesOf(asset->fileURL()), photo);
    EXPECT_EQ(undoName(view), QStringLiteral("Swap File"));

    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(asset->fileName(), QStringLiteral("Sketch.png"));
    EXPECT_EQ(bytesOf(asset->fileURL()), original);
    ASSERT_TRUE(choose(QStringLiteral("redo:")));
    EXPECT_EQ(asset->fileName(), QStringLiteral("Photo.png"));
    ASSERT_TRUE(choose(QStringLiteral("undo:")));

    // The main menu's item does the same; with nothing selected it is off.
    view->clearSelection();
    platform::MenuItem* swap = menuItem(QStringLiteral("swapFile:"));
    ASSERT_TRUE(swap);
    platform::updateMenuItem(swap);
    EXPECT_FALSE(swap->isEnabled());
    view->addFigureAsOnlySelection(figure);
    answers.queueChosenPath(replacement);
    ASSERT_TRUE(choose(QStringLiteral("swapFile:")));
    EXPECT_EQ(asset->fileName(), QStringLiteral("Photo.png"));
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(asset->fileName(), QStringLiteral("Sketch.png"));

    // The image sheet: half the width, typed; OK after the preview.
    menu = rightClick(view, centre);
    ASSERT_TRUE(menu);
    ASSERT_TRUE(chooseInFileSubmenu(menu, "Resample Image..."));
    auto* sheet = view->window()->findChild<canvas::EditImageController*>();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->widthField()->text(), QStringLiteral("120"));
    sheet->widthField()->selectAll();
    QTest::keyClicks(sheet->widthField(), QStringLiteral("60"));
    EXPECT_EQ(sheet->heightField()->text(), QStringLiteral("45"));
    EXPECT_FALSE(sheet->okButton()->isEnabled());
    advance(0.5);
    ASSERT_TRUE(sheet->okButton()->isEnabled());
    QTest::mouseClick(sheet->okButton(), Qt::LeftButton);
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(view->window()->findChild<canvas::EditImageController*>());
    EXPECT_EQ(QImageReader(asset->fileURL()).size(), QSize(60, 45));
    EXPECT_EQ(undoName(view), QStringLiteral("Resample Image"));
    // A desktop gives the window back its activation when the sheet goes;
    // the offscreen platform does not.
    activate(view->window());
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(bytesOf(asset->fileURL()), original);
    answers.reset();
}

TEST_F(SwapAndResampleJourneyTest, ANewSyncFileOnImportOnlyKeepsTheFiguresText)
{
    auto& answers = test::AlertResponder::shared();
    answers.reset();
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    auto text = tavlocore::TXTextFigure::create();
    view->undoManager()->disableUndoRegistration();
    text->setupWithDefaultStyle();
    text->setBounds(QRectF(100, 100, 200, 40));
    text->setActiveText(tavlocore::TXAttributedString(QStringLiteral("Groceries")));
    view->activeLayer()->addFigure(text);
    view->undoManager()->enableUndoRegistration();
    view->addFigureAsOnlySelection(text);
    settle();

    const QString file = folder.filePath(QStringLiteral("Groceries.md"));
    answers.queueChosenPath(file, [](QWidget* accessory) {
        auto* popUp = accessory ? accessory->findChild<QComboBox*>() : nullptr;
        ASSERT_TRUE(popUp);
        popUp->setCurrentIndex(popUp->findData(2));
    });
    ASSERT_TRUE(choose(QStringLiteral("connectToNewSyncFile:")));
    ASSERT_EQ(answers.panels().size(), 1);
    EXPECT_EQ(answers.panels().front().request.nameFieldStringValue, QStringLiteral("Groceries"));
    EXPECT_EQ(text->activeText().string(), QStringLiteral("Groceries"));
    EXPECT_EQ(bytesOf(file), QByteArray("Groceries"));
    EXPECT_EQ(text->syncFileDirection(), 2);

    // Now connected, the connect items give way to the sync file's own.
    platform::MenuItem* connect = menuItem(QStringLiteral("connectToNewSyncFile:"));
    ASSERT_TRUE(connect);
    platform::updateMenuItem(connect);
    EXPECT_FALSE(connect->isEnabled());
    platform::MenuItem* disconnect = menuItem(QStringLiteral("disconnectSyncFile:"));
    ASSERT_TRUE(disconnect);
    platform::updateMenuItem(disconnect);
    EXPECT_TRUE(disconnect->isEnabled());
    answers.reset();
}

} // namespace
} // namespace tavlo::journeys
