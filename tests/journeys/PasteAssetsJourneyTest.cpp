/*
 * Pastes what another application might have copied into a saved project, and checks the canvas,
 * the asset library and the undo stack afterwards. Each PasteCase goes through the same test,
 * which opens a project, fills the clipboard, pastes and undoes; a further test opens a locked
 * package and expects an alert and no change. openProject() has to come first, because it sets the
 * document that library() reads. The temporary folder holds the files put on the clipboard, so an
 * asset's path tells whether the project links to the original or keeps a copy.
 */
#include "JourneyFixture.h"

#include "canvas/IdeaSpaceView.h"
#include "platform/Responder.h"
#include "platform/TemporaryFolder.h"
#include "platform/UndoManager.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace tavlo::journeys {
namespace {

// Width and height differ, so a result with the two swapped would fail the size checks.
const QSize kImageSize(24, 16);

QImage sampleImage()
{
    QImage image(kImageSize, QImage::Format_ARGB32);
    image.fill(QColor(200, 40, 40));
    return image;
}

// Encoding happens in memory, so the PNGBytes case offers bytes with no file behind them that a
// project could link to.
QByteArray pngData(const QImage& image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

// What another application leaves on the clipboard.
enum class Clipboard { ImageObject, PNGBytes, ImageFileURL, TextFileURL };

struct PasteCase {
    // Shown by PrintTo and also turned into the test's name, so it has to stay unique among the
    // cases even after punctuation is replaced.
    const char* name;
    Clipboard clipboard;
    // Off: the project links to pasted files instead of copying them.
    bool embedding;
    tavlocore::TXFigureKind figureKind;
    // An expected result, not a setting: true when the library should refer to the original file
    // instead of holding a copy.
    bool alias;
};

// googletest finds this by argument-dependent lookup and prints the name in its messages instead
// of the bytes of the struct.
void PrintTo(const PasteCase& test, std::ostream* out)
{
    *out << test.name;
}

class PasteAssetsJourney : public JourneyFixture {
protected:
    QString path(const QString& relative) const { return folder.path() + QLatin1Char('/') + relative; }

    // A saved project with one idea space, open in its window with the
    // canvas as first responder. A locked package opens read-only.
    canvas::IdeaSpaceView* openProject(bool locked, bool embedding = true)
    {
        launch();
        package = path(QStringLiteral("Ideas.tavlo"));
        // The embedding choice is written into the package before the project is opened, so the
        // paste meets it as a stored project setting.
        if (!makeProjectPackage(package, [embedding](tavlocore::TXProject& made) { made.setEmbeddingByDefault(embedding); }))
            return nullptr;
        // The write permission goes only after the package has been written and before it is
        // opened, so that the document finds it locked from the start.
        if (locked)
            ::chmod(QFile::encodeName(package).constData(), 0555);
        documents().openDocumentWithContentsOfURLDisplayCompletionHandler(QUrl::fromLocalFile(package), true, {});
        settle();
        project::ProjectController* controller = frontController();
        // The front window could belong to something else if opening failed, so the path is
        // compared before its document is used.
        if (!controller || controller->projectDocument()->currentFilePath() != package)
            return nullptr;
        document = controller->projectDocument();
        activate(controller->window());
        auto* view = qobject_cast<canvas::IdeaSpaceView*>(controller->activeIdeaSpaceView());
        if (!view || !view->drawing())
            return nullptr;
        // The canvas must really be the first responder for the paste to reach it. If focus did
        // not arrive, the result is null and the test stops at its first assertion.
        view->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        return platform::firstResponder() == view ? view : nullptr;
    }

    void TearDown() override
    {
        // A directory without write permission does not let its entries be removed, so the
        // permission comes back before QTemporaryDir deletes the folder. The path is empty when a
        // test never reached openProject().
        if (!package.isEmpty())
            ::chmod(QFile::encodeName(package).constData(), 0755);
        JourneyFixture::TearDown();
    }

    // The file cases write their file into the test's folder, the same prefix the test later looks
    // for in the asset's path.
    void putOnClipboard(Clipboard kind)
    {
        auto* data = new QMimeData;
        switch (kind) {
        case Clipboard::ImageObject:
            data->setImageData(sampleImage());
            break;
        case Clipboard::PNGBytes:
            data->setData(QStringLiteral("image/png"), pngData(sampleImage()));
            break;
        case Clipboard::ImageFileURL: {
            const QString file = path(QStringLiteral("Sketch.png"));
            EXPECT_TRUE(sampleImage().save(file));
            data->setUrls({QUrl::fromLocalFile(file)});
            break;
        }
        case Clipboard::TextFileURL: {
            const QString file = path(QStringLiteral("Notes.txt"));
            QFile out(file);
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write("plans\n");
            // Closing flushes the text to disk before the paste can read the file.
            out.close();
            data->setUrls({QUrl::fromLocalFile(file)});
            break;
        }
        }
        QGuiApplication::clipboard()->setMimeData(data);
        QApplication::processEvents();
    }

    // Usable only after openProject() has succeeded; until then document is null.
    std::shared_ptr<tavlocore::TXAssetLibrary> library() const { return document->project()->assetLibrary(); }

    QTemporaryDir folder{QDir::tempPath() + QStringLiteral("/paste-XXXXXX")};
    QString package;
    project::ProjectDocument* document = nullptr;
};

// The parameter is added in a class of its own, so the read-only test can use the same fixture
// without one.
class PasteAssetsJourneyTest : public PasteAssetsJourney, public testing::WithParamInterface<PasteCase> {};

TEST_P(PasteAssetsJourneyTest, WhatAnotherApplicationCopiedBecomesOneFigureThatUndoTakesAway)
{
    const PasteCase& test = GetParam();
    canvas::IdeaSpaceView* view = openProject(false, test.embedding);
    ASSERT_TRUE(view);
    ASSERT_FALSE(document->isReadOnly());
    const auto drawing = view->drawing();
    // Figures and assets are compared with the counts before the paste, so whatever a new project
    // already contains does not matter.
    const size_t figuresBefore = drawing->figures().size();
    const int assetsBefore = library()->count();
    putOnClipboard(test.clipboard);

    ASSERT_TRUE(choose(QStringLiteral("paste:")));
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
    ASSERT_EQ(drawing->figures().size(), figuresBefore + 1);
    // Relies on the new figure being last in the drawing's list. A figure of another type gives
    // null here and fails the next assertion.
    const auto figure = std::dynamic_pointer_cast<tavlocore::TXAssetFigure>(drawing->figures().back());
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->kind(), test.figureKind);
    EXPECT_EQ(view->selectedFigures(), tavlocore::TXFigureList{figure});
    const auto asset = library()->assetWithUUID(figure->assetUUID());
    ASSERT_TRUE(asset);
    EXPECT_EQ(library()->count(), assetsBefore + 1);
    EXPECT_EQ(asset->isFileAnAlias(), test.alias);
    // An embedded asset is a file of the project's own, whatever becomes of the original.
    const QString shown = asset->fileURL();
    ASSERT_FALSE(shown.isEmpty());
    // For a linked image this is the path of Sketch.png in the test's folder. The package lies in
    // that folder too, so an embedded asset must be shown from a file outside the package as well.
    EXPECT_EQ(shown.startsWith(folder.path()), test.alias);
    if (test.figureKind == tavlocore::TXFigureKind::Image) {
        EXPECT_EQ(QImageReader(shown).size(), kImageSize);
        // One pixel becomes one canvas unit, so the 24 by 16 image gives a figure of 24 by 16.
        EXPECT_EQ(figure->bounds().size(), QSizeF(kImageSize));
    }
    EXPECT_EQ(view->undoManager()->undoActionName(), QStringLiteral("Paste"));
    EXPECT_TRUE(QDir(platform::TemporaryFolder::root()).entryList({QStringLiteral("Tavlo Paste *")}, QDir::Dirs).isEmpty())
        << "the data's file is gone once the library holds its copy";

    ASSERT_TRUE(choose(QStringLiteral("undo:")));
    EXPECT_EQ(drawing->figures().size(), figuresBefore);
    // The local pointer keeps the removed figure alive, so its asset UUID can still be looked up
    // after the undo.
    EXPECT_FALSE(library()->assetWithUUID(figure->assetUUID()));
    EXPECT_TRUE(view->selectedFigures().empty());
    // The paste was the only step, so a second one registered for the asset or the selection would
    // still be there to undo.
    EXPECT_FALSE(view->undoManager()->canUndo());
}

INSTANTIATE_TEST_SUITE_P(
    Clipboards, PasteAssetsJourneyTest,
    testing::Values(
        PasteCase{"image", Clipboard::ImageObject, true, tavlocore::TXFigureKind::Image, false},
        PasteCase{"PNG data", Clipboard::PNGBytes, true, tavlocore::TXFigureKind::Image, false},
        // Data has no file to link to, so it is embedded all the same.
        PasteCase{"image, linking project", Clipboard::ImageObject, false, tavlocore::TXFigureKind::Image, false},
        PasteCase{"image file", Clipboard::ImageFileURL, true, tavlocore::TXFigureKind::Image, false},
        PasteCase{"image file, linking project", Clipboard::ImageFileURL, false, tavlocore::TXFigureKind::Image, true},
        PasteCase{"other file", Clipboard::TextFileURL, true, tavlocore::TXFigureKind::Asset, false}),
    [](const testing::TestParamInfo<PasteCase>& info) {
        QString name = QString::fromLatin1(info.param.name);
        // Test names cannot hold spaces or punctuation. A whole run becomes one underscore:
        // "image, linking project" turns into "image_linking_project".
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        return name.toStdString();
    });

using PasteIntoReadOnlyJourneyTest = PasteAssetsJourney;

TEST_F(PasteIntoReadOnlyJourneyTest, AnImagePastedIntoAReadOnlyProjectIsRefusedWithTheAlert)
{
    canvas::IdeaSpaceView* view = openProject(true);
    ASSERT_TRUE(view);
    ASSERT_TRUE(document->isReadOnly());
    const size_t figuresBefore = view->drawing()->figures().size();
    const int assetsBefore = library()->count();
    putOnClipboard(Clipboard::ImageObject);
    // Queued ahead of the paste, so the answer is waiting when the alert comes up during the key
    // press.
    test::AlertResponder::shared().queueAlertAnswer(platform::AlertFirstButtonReturn);

    // The menu offers no paste in a read-only project; the canvas's own
    // paste key, which goes past the menu, meets the refusal.
    EXPECT_FALSE(choose(QStringLiteral("paste:")));
    EXPECT_TRUE(test::AlertResponder::shared().alerts().isEmpty());
    view->setFocus(Qt::OtherFocusReason);
    // Sent to the view itself and not to its window, so the disabled menu item has no part in it.
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    ASSERT_EQ(test::AlertResponder::shared().alerts().size(), 1);
    const auto& alert = test::AlertResponder::shared().alerts().first().request;
    EXPECT_EQ(alert.messageText, QStringLiteral("File Error"));
    EXPECT_EQ(alert.informativeText, QStringLiteral("Unable to paste assets. Is this project read-only?"));
    EXPECT_EQ(view->drawing()->figures().size(), figuresBefore);
    EXPECT_EQ(library()->count(), assetsBefore);
    EXPECT_FALSE(view->undoManager()->canUndo());
    // A refused paste must not mark the project as changed either, besides leaving figures, assets
    // and undo as they were.
    EXPECT_FALSE(document->isDocumentEdited());
}

} // namespace
} // namespace tavlo::journeys
