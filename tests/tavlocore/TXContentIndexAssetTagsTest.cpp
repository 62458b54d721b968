// A figure's tags hold its asset's: when only the asset's tags change, the
// content index no longer answers for the idea spaces that show it from
// what it kept, and indexes them again.
#include "FigureQueryTestSupport.h"

#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/search/TXContentIndex.h"

#include "platform/RunLoop.h"

#include <QImage>

using namespace figurequerytest;

namespace {

const QString kName = QStringLiteral("Asset Tags Index");

// Two idea spaces: one shows a picture, the other a text only.
struct PictureProject {
    PictureProject()
    {
        QDir(packagetest::packagePath(kName)).removeRecursively();
        const QString source = packagetest::projectsFolder() + QStringLiteral("/index-picture.png");
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::red);
        image.save(source);
        TXError error;
        project = TXProject::projectAtPathWithPassword(packagetest::packagePath(kName), {}, &error);
        EXPECT_TRUE(project) << projecttest::text(error);
        if (!project)
            return;
        TXOrganizerItemManager* organizer = project->organizerItemManager();
        auto shows = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Shows"), nullptr, -1);
        auto other = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Other"), nullptr, -1);
        showsUUID = shows->assetUUID();
        otherUUID = other->assetUUID();
        picture = project->assetLibrary()->addAssetFromPathFileTransferOperation(source, kTXFileTransferOperationCopy);
        EXPECT_TRUE(picture);
        auto figure = TXAssetFigure::create();
        figure->setBounds(QRectF(10, 10, 40, 40));
        shows->topLayer()->addFigure(figure);
        figure->setAssetUUID(picture ? picture->uuid() : QString());
        figureUUID = figure->uuid();
        auto text = TXTextFigure::create();
        text->setBounds(QRectF(10, 10, 100, 30));
        text->setActiveText(TXAttributedString(QStringLiteral("Plain")));
        other->topLayer()->addFigure(text);
        EXPECT_TRUE(project->saveOnSuccessClearEdits(true, &error)) << projecttest::text(error);
        QFile::remove(source);
    }

    ~PictureProject()
    {
        if (project)
            project->close();
        QDir(packagetest::packagePath(kName)).removeRecursively();
    }

    bool waitForIndex() const
    {
        return platform::RunLoop::main().runUntil([this] { return project->contentIndex()->isIdle(); }, 30);
    }

    // Closed and opened again: no idea space is loaded, the index answers.
    void reload()
    {
        EXPECT_TRUE(waitForIndex());
        const QString pictureUUID = picture ? picture->uuid() : QString();
        picture.reset();
        project->close();
        project = projecttest::reopen(packagetest::packagePath(kName));
        if (project)
            picture = project->assetLibrary()->assetWithUUID(pictureUUID);
    }

    void tagPicture(const QSet<QString>& tags)
    {
        projecttest::step(*project, [&] { project->assetLibrary()->setAssetWithTagUUIDs(picture, tags); });
    }

    QStringList found(const QString& text)
    {
        auto query = fixtureQuery(project, true);
        TXError error;
        EXPECT_TRUE(query->findFiguresWithQuery(text, &error)) << error.localizedDescription.toStdString();
        return identities(query->resultingFigures());
    }

    std::shared_ptr<TXProject> project;
    TXAssetPointer picture;
    QString showsUUID, otherUUID, figureUUID;
};

} // namespace

TEST(TXContentIndexAssetTags, AChangeOfAnAssetsTagsIsFoundBeforeAndAfterTheSave)
{
    PictureProject shown;
    shown.reload();
    ASSERT_TRUE(shown.project && shown.picture);
    ASSERT_TRUE(shown.waitForIndex());
    TXContentIndex* index = shown.project->contentIndex();
    ASSERT_TRUE(index->isIdeaSpaceCurrent(shown.showsUUID));
    ASSERT_TRUE(index->isIdeaSpaceCurrent(shown.otherUUID));
    EXPECT_TRUE(shown.found(QStringLiteral("#urgent")).isEmpty());

    // Unsaved, the tag is found at once; only the idea space showing the
    // picture is read again.
    shown.tagPicture({kUrgent});
    EXPECT_FALSE(index->isIdeaSpaceCurrent(shown.showsUUID));
    EXPECT_TRUE(index->isIdeaSpaceCurrent(shown.otherUUID));
    EXPECT_EQ(shown.found(QStringLiteral("#urgent")), QStringList{shown.figureUUID});
    ASSERT_TRUE(shown.waitForIndex());
    EXPECT_TRUE(index->isIdeaSpaceCurrent(shown.showsUUID)) << "indexed again in the background";
    EXPECT_EQ(shown.found(QStringLiteral("#urgent")), QStringList{shown.figureUUID});

    // Taken off again by undo, the index follows too.
    shown.project->undoManager()->undo();
    EXPECT_TRUE(shown.found(QStringLiteral("#urgent")).isEmpty());
    shown.project->undoManager()->redo();
    EXPECT_EQ(shown.found(QStringLiteral("#urgent")), QStringList{shown.figureUUID});

    // Saved and opened again, the index answers with the new tag.
    ASSERT_TRUE(shown.project->saveOnSuccessClearEdits(true));
    shown.reload();
    ASSERT_TRUE(shown.project);
    ASSERT_TRUE(shown.waitForIndex());
    EXPECT_TRUE(shown.project->contentIndex()->isIdeaSpaceCurrent(shown.showsUUID));
    EXPECT_EQ(shown.found(QStringLiteral("#urgent")), QStringList{shown.figureUUID});
}

TEST(TXContentIndexAssetTags, AChangeBeforeTheIndexOpensStillCounts)
{
    PictureProject shown;
    shown.reload();
    ASSERT_TRUE(shown.project && shown.picture);
    // The index of this session is opened only by the query after the change.
    shown.tagPicture({kActive});
    EXPECT_EQ(shown.found(QStringLiteral("#active")), QStringList{shown.figureUUID});
    ASSERT_TRUE(shown.waitForIndex());
    EXPECT_EQ(shown.found(QStringLiteral("#active")), QStringList{shown.figureUUID});
}
