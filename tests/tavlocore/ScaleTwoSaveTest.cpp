// The first save after a big idea space was opened is like any later save:
// it writes the head and the chunk of what changed, and what it wrote reads
// back as the drawing was.
#include "TXProjectTestSupport.h"

#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXMindmapLayout.h"
#include "tavlocore/drawing/TXDrawingCodec.h"
#include "tavlocore/figures/TXLineFigure.h"
#include "tavlocore/project/TXProjectFiles.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace tavlocore;
using namespace projecttest;

namespace {

void fillBoard(TXBaseDrawing& drawing)
{
    TXFigureList figures;
    std::shared_ptr<TXBaseFigure> previous;
    for (int index = 0; index < 1500; ++index) {
        auto text = TXTextFigure::create();
        text->setBounds(QRectF((index % 50) * 120.0, (index / 50) * 60.0, 100, 40));
        text->setActiveText(TXAttributedString(QStringLiteral("Figure %1").arg(index)));
        if (previous) {
            auto line = TXLineFigure::create();
            line->setPoints({previous->bounds().center(), text->bounds().center()});
            figures.push_back(line);
        }
        figures.push_back(text);
        previous = text;
    }
    drawing.topLayer()->addFigures(figures);
}

void fillMindMap(TXBaseDrawing& drawing)
{
    auto map = TXCollectionFigure::create(QStringLiteral("Centre"), TXMindmapLayout::collectionLayout());
    drawing.topLayer()->addFigure(map);
    map->beginStructureChanges();
    std::vector<std::shared_ptr<TXBaseFigure>> tops;
    for (int index = 0; index < 1500; ++index) {
        auto item = TXTextFigure::create();
        item->setActiveText(TXAttributedString(QStringLiteral("Item %1").arg(index)));
        if (index < 10) {
            map->addChildFigure(item, nullptr);
            tops.push_back(item);
        } else {
            map->addChildFigure(item, tops[size_t(index) % tops.size()]);
        }
    }
    map->endStructureChanges();
}

// A text figure of the board, an item of the map.
std::shared_ptr<TXTextFigure> figureToEdit(const TXBaseDrawing& drawing)
{
    if (drawing.figures().front()->kind() == TXFigureKind::Collection) {
        const TXFigureList items =
            std::static_pointer_cast<TXCollectionFigure>(drawing.figures().front())->allNonRootFigures();
        return std::dynamic_pointer_cast<TXTextFigure>(items[items.size() / 2]);
    }
    return std::dynamic_pointer_cast<TXTextFigure>(drawing.figures()[1000]);
}

TEST(ScaleTwoTest, TheFirstSaveAfterAnOpenWritesOnlyTheChunkOfTheChangedFigure)
{
    const struct {
        const char* name;
        std::function<void(TXBaseDrawing&)> fill;
    } rows[] = {{"board", fillBoard}, {"mind map", fillMindMap}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = packagetest::packagePath(QStringLiteral("First save %1").arg(QString::fromLatin1(row.name)));
        QString uuid;
        {
            TXError error;
            auto project = TXProject::projectAtPathWithPassword(path, {}, &error);
            ASSERT_TRUE(project) << text(error);
            auto drawing = project->organizerItemManager()->createDrawingWithTitleParentAtIndex(QStringLiteral("Big"),
                                                                                               nullptr, -1);
            uuid = drawing->assetUUID();
            row.fill(*drawing);
            ASSERT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << text(error);
            drawing.reset();
            project->close();
        }
        auto project = reopen(path);
        ASSERT_TRUE(project);
        auto drawing = project->organizerItemManager()->loadDrawingWithAsset(project->assetLibrary()->assetWithUUID(uuid));
        ASSERT_TRUE(drawing);
        const QString chunks = projectfiles::drawingChunksFolder(uuid);
        const auto before = snapshot(path);
        int storedChunks = 0;
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            storedChunks += it.key().startsWith(chunks) ? 1 : 0;
        ASSERT_GT(storedChunks, 5);

        const auto edited = figureToEdit(*drawing);
        ASSERT_TRUE(edited);
        edited->setActiveText(TXAttributedString(QStringLiteral("Changed after the open")));
        const QByteArray expected = TXDrawingCodec::encodeDrawing(*drawing);
        TXError error;
        ASSERT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << text(error);
        QStringList chunkFiles;
        for (const QString& file : changedFiles(before, snapshot(path))) {
            if (file.startsWith(chunks))
                chunkFiles.append(file);
        }
        EXPECT_EQ(chunkFiles.size(), 1) << chunkFiles.join(u',').toStdString();

        drawing.reset();
        project->close();
        project = reopen(path);
        ASSERT_TRUE(project);
        drawing = project->organizerItemManager()->loadDrawingWithAsset(project->assetLibrary()->assetWithUUID(uuid));
        ASSERT_TRUE(drawing);
        EXPECT_TRUE(project->openingProblems().isEmpty());
        EXPECT_EQ(TXDrawingCodec::encodeDrawing(*drawing), expected);
        drawing.reset();
        project->close();
        QDir(path).removeRecursively();
    }
}

} // namespace
