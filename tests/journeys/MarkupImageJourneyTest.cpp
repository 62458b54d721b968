// A user marks up a picture: Markup Image... hands a copy to the image
// editor chosen (and remembered), each save there replaces the figure's
// picture as one undoable step, and a save that is no picture is refused.
#include "CanvasJourneyFixture.h"

#include "canvas/commands/ImageMarkup.h"
#include "tavlocore/library/TXAsset.h"

#include "support/AlertResponder.h"
#include "support/DesktopApplications.h"

#include <QBuffer>
#include <QComboBox>
#include <QImageReader>
#include <QPointer>

namespace tavlo::journeys {
namespace {

QByteArray pictureBytes(const QColor& colour, const char* format)
{
    QImage image(QSize(40, 30), QImage::Format_RGB32);
    image.fill(colour);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return data;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The colour in the middle of the picture the figure shows.
QColor shownColour(const tavlocore::TXAssetFigure& figure)
{
    const auto asset = figure.asset();
    const QImage image = asset ? QImage(asset->fileURL()) : QImage();
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

bool near(const QColor& a, const QColor& b)
{
    return a.isValid() && std::abs(a.red() - b.red()) < 16 && std::abs(a.green() - b.green()) < 16
        && std::abs(a.blue() - b.blue()) < 16;
}

// Writes as editors save: beside the file, then renamed over it.
void saveByRename(const QString& path, const QByteArray& data)
{
    const QString part = path + QStringLiteral(".part");
    QFile out(part);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(data);
    out.close();
    QFile::remove(path);
    ASSERT_TRUE(QFile::rename(part, path));
}

void saveInPlace(const QString& path, const QByteArray& data)
{
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(data);
}

class MarkupImageJourneyTest : public CanvasJourney {
protected:
    void SetUp() override
    {
        CanvasJourney::SetUp();
        test::AlertResponder::shared().reset();
        defaults().removeObjectForKey(canvas::kMarkupImageApplicationKey);
        const QStringList types = {QStringLiteral("image/png"), QStringLiteral("image/jpeg")};
        other = test::installDesktopApplication(QStringLiteral("tavlo-test-other-editor.desktop"),
                                                QStringLiteral("Another Editor"), types);
        editor = test::installDesktopApplication(QStringLiteral("tavlo-test-picture-editor.desktop"),
                                                 QStringLiteral("Picture Editor"), types);
    }
    void TearDown() override
    {
        test::AlertResponder::shared().reset();
        defaults().removeObjectForKey(canvas::kMarkupImageApplicationKey);
        CanvasJourney::TearDown();
    }

    // Chooses "Markup Image..." in the context menu's "File" submenu and
    // answers the alert with the editor (checking which one it offered,
    // unless told none); the path the editor was given.
    QString markUpFromContextMenu(canvas::IdeaSpaceView* view, const tavlocore::TXAssetFigure& figure,
                                  const QString& expectedPreselection)
    {
        QFile::remove(editor.markerPath);
        QString preselected;
        test::AlertResponder::shared().queueAlertAnswer(
            platform::AlertFirstButtonReturn, std::nullopt, [&](QWidget* accessory) {
                auto* popUp = accessory ? accessory->findChild<QComboBox*>() : nullptr;
                if (!popUp)
                    return;
                preselected = popUp->currentData().toString();
                popUp->setCurrentIndex(popUp->findData(editor.identifier));
            });
        QMenu* menu = rightClick(view, figure.bounds().center());
        EXPECT_TRUE(menu);
        if (!menu)
            return {};
        QPointer<QMenu> context(menu);
        platform::MenuItem* file = titled(menu, platform::localizedString("File"));
        EXPECT_TRUE(file && file->menu());
        if (!file || !file->menu())
            return {};
        emit file->menu()->aboutToShow();
        const bool chosen = chooseInMenu(file->menu(), "Markup Image...");
        if (context)
            context->close();
        settle();
        EXPECT_TRUE(chosen);
        if (!expectedPreselection.isEmpty())
            EXPECT_EQ(preselected, expectedPreselection);
        const QStringList given = test::waitForFileLines(editor.markerPath);
        return given.size() == 1 ? given.front() : QString();
    }

    // Lets the editor's save settle and be read back until `done` holds.
    bool takenBack(const std::function<bool()>& done)
    {
        return test::runEventLoopUntil([&] {
            advance(0.6);
            return done();
        });
    }

    test::DesktopApplication other;
    test::DesktopApplication editor;
};

TEST_F(MarkupImageJourneyTest, TheEditorsSaveReplacesThePictureOnceAndUndoBringsTheOldOneBack)
{
    auto& answers = test::AlertResponder::shared();
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const QByteArray original = pictureBytes(Qt::red, "PNG");
    const auto figure = pasteFile(view, QStringLiteral("Sketch.png"), original);
    ASSERT_TRUE(figure);
    const auto asset = figure->asset();
    ASSERT_TRUE(asset);
    const QString originalFile = asset->fileURL();

    // Format › Figure File › Markup Image... wants one picture selected.
    platform::MenuItem* item = menuItem(QStringLiteral("showImageMarkup"));
    ASSERT_TRUE(item);
    platform::updateMenuItem(item);
    EXPECT_TRUE(item->isEnabled());
    view->clearSelection();
    platform::updateMenuItem(item);
    EXPECT_FALSE(item->isEnabled());
    view->addFigureAsOnlySelection(figure);

    // Nothing was chosen before, so the first editor is offered.
    const QString copy = markUpFromContextMenu(view, *figure, other.identifier);
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_NE(copy, originalFile) << "the editor works on a copy";
    EXPECT_EQ(QFileInfo(copy).fileName(), QStringLiteral("Sketch.png"));
    EXPECT_EQ(bytesOf(copy), original);
    EXPECT_EQ(defaults().stringForKey(canvas::kMarkupImageApplicationKey), editor.identifier);

    // The editor draws and saves by renaming its new file over the copy.
    saveByRename(copy, pictureBytes(Qt::blue, "PNG"));
    ASSERT_TRUE(takenBack([&] { return near(shownColour(*figure), Qt::blue); }));
    EXPECT_EQ(undoName(view), QStringLiteral("Markup Image"));
    EXPECT_EQ(asset->fileName(), QStringLiteral("Sketch.png"));

    activate(view->window());
    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_TRUE(near(shownColour(*figure), Qt::red));
    EXPECT_EQ(bytesOf(asset->fileURL()), original);

    // A save that is no picture: told, and the figure keeps its picture.
    answers.queueAlertAnswer(platform::AlertFirstButtonReturn);
    saveInPlace(copy, QByteArrayLiteral("\x89PNG\r\n\x1a\n damaged by the editor"));
    ASSERT_TRUE(takenBack([&] { return answers.pendingAlertAnswers() == 0; }));
    ASSERT_FALSE(answers.alerts().isEmpty());
    EXPECT_EQ(answers.alerts().back().request.messageText, platform::localizedString("Markup Image"));
    EXPECT_EQ(bytesOf(asset->fileURL()), original);
    EXPECT_NE(undoName(view), QStringLiteral("Markup Image"));

    // The copy gone: nothing changes, nothing is asked.
    const qsizetype asked = answers.alerts().size();
    QFile::remove(copy);
    advance(1.0);
    advance(1.0);
    EXPECT_EQ(answers.alerts().size(), asked);
    EXPECT_EQ(bytesOf(asset->fileURL()), original);

    // The next markup offers the editor chosen last.
    const QString again = markUpFromContextMenu(view, *figure, editor.identifier);
    EXPECT_FALSE(again.isEmpty());
}

TEST_F(MarkupImageJourneyTest, AJPEGComesBackAsAJPEGWhateverTheEditorSaved)
{
    launch();
    canvas::IdeaSpaceView* view = newProject();
    ASSERT_TRUE(view);
    const auto figure = pasteFile(view, QStringLiteral("Photo.jpg"), pictureBytes(Qt::red, "JPEG"));
    ASSERT_TRUE(figure);
    const auto asset = figure->asset();
    ASSERT_TRUE(asset);
    const QString copy = markUpFromContextMenu(view, *figure, QString());
    ASSERT_FALSE(copy.isEmpty());

    saveInPlace(copy, pictureBytes(Qt::blue, "PNG"));
    ASSERT_TRUE(takenBack([&] { return near(shownColour(*figure), Qt::blue); }));
    EXPECT_EQ(asset->fileName(), QStringLiteral("Photo.jpg"));
    EXPECT_EQ(QImageReader(asset->fileURL()).format(), QByteArray("jpeg"));
    EXPECT_EQ(undoName(view), QStringLiteral("Markup Image"));
}

} // namespace
} // namespace tavlo::journeys
