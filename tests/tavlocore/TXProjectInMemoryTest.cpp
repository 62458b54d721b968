// Scratch projects without a package, and file figures standing in for
// another kind's default style.
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXImageFigure.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace tavlocore;

// Checks two unrelated things without a shared fixture. The first test fills a project from
// projectInMemory with a drawing and a text figure, then expects every save to be refused and the
// temporary folder, made the current directory beforehand, to stay empty. The second takes three
// figure kinds through setting and clearing an override fragment and compares the style key
// before, during and after.
TEST(TXProjectInMemory, HoldsIdeaSpacesAndNeverReachesADisk)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A save that took the empty location for a relative one would land here.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));

    const auto project = TXProject::projectInMemory();
    ASSERT_TRUE(project);
    EXPECT_TRUE(project->location().isEmpty());
    EXPECT_FALSE(project->uuid().isEmpty());
    // A fixed uuid would pass the check above, so a second scratch project has to differ from the
    // first.
    EXPECT_NE(TXProject::projectInMemory()->uuid(), project->uuid());
    ASSERT_TRUE(project->assetLibrary());
    TXOrganizerItemManager* organizer = project->organizerItemManager();
    ASSERT_TRUE(organizer);
    EXPECT_TRUE(organizer->masterIdeaspacesRootAsset());
    EXPECT_TRUE(organizer->masterStencilsRootAsset());

    const auto drawing = organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Sample"), nullptr, -1);
    ASSERT_TRUE(drawing);
    // topLayer() is dereferenced just below, so a drawing that comes without a layer gets one
    // first.
    if (!drawing->topLayer())
        drawing->addLayer(TXBaseLayer::defaultLayer());
    const auto text = TXTextFigure::create();
    drawing->topLayer()->addFigure(text);
    EXPECT_EQ(drawing->figures().size(), 1u);

    TXError error;
    EXPECT_FALSE(project->saveOnSuccessClearEdits(true, &error));
    EXPECT_EQ(error.code, kTXProjectErrorCannotCreate);
    // Hidden is listed as well, since a leftover dot file would otherwise go unnoticed.
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());

    project->close();
    EXPECT_FALSE(project->saveOnSuccessClearEdits(true, &error));
    // The current directory belongs to the whole process, so it is put back for later tests and
    // before the folder is removed.
    EXPECT_TRUE(QDir::setCurrent(previous));
}

TEST(TXAssetFigureKeyFragment, AnOverrideStandsInForTheKindsOwnUntilCleared)
{
    struct Case {
        std::shared_ptr<TXAssetFigure> figure;
        QString own;
    };
    for (const Case& row : {Case{TXAssetFigure::create(), QStringLiteral("File")},
                            Case{TXTextFigure::create(), QStringLiteral("Text")},
                            Case{TXImageFigure::create(), QStringLiteral("Image")}}) {
        // The row is const, but constness of a shared_ptr does not reach the figure, so its
        // setters can be called.
        TXAssetFigure& figure = *row.figure;
        EXPECT_EQ(figure.keyFragmentForSpecificStyle(), row.own);
        const QString ownKey = figure.keyForSpecificStyle();
        EXPECT_EQ(ownKey, QStringLiteral("Figure Attributes ") + row.own);

        figure.setOverrideKeyFragmentForSpecificStyle(QStringLiteral("PDF"));
        EXPECT_EQ(figure.keyFragmentForSpecificStyle(), QStringLiteral("PDF"));
        EXPECT_EQ(figure.keyForSpecificStyle(), QStringLiteral("Figure Attributes PDF"));
        // Through the base, as the style lookups reach it.
        const TXBaseFigure& base = figure;
        EXPECT_EQ(base.keyForSpecificStyle(), QStringLiteral("Figure Attributes PDF"));

        // A null string ends the override: the text figure, for one, goes from "Figure Attributes
        // PDF" back to "Figure Attributes Text".
        figure.setOverrideKeyFragmentForSpecificStyle(QString());
        EXPECT_EQ(figure.keyFragmentForSpecificStyle(), row.own);
        EXPECT_EQ(figure.keyForSpecificStyle(), ownKey);
    }
}
