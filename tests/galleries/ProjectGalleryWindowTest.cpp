// The project gallery window's rules apart from a running application: the
// grip's resizing, the names a new template folder may take, the keys of the
// settings per mode, which template stands for a blank project, and the
// picture cache.
#include "galleries/projectgallery/ProjectGalleryCache.h"
#include "galleries/projectgallery/ProjectGalleryContentView.h"
#include "galleries/projectgallery/ProjectGalleryController.h"
#include "tavlocore/repositories/TXRepositoryManager.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using galleries::ProjectGalleryCache;
using galleries::ProjectGalleryContentView;
using galleries::ProjectGalleryController;

namespace {

// One drag of the grip: how far it moved from the start and the size that must result. The name is
// streamed into each failure message, since the checks run in a loop and would otherwise not tell
// which row failed.
struct GripCase {
    const char* name;
    QPoint delta;
    QSize expectedSize;
};

// A 600 by 400 window at (100, 200) with limits 400 by 300 and 900 by 700.
const QRect kStart(100, 200, 600, 400);
const QSize kMinimum(400, 300);
const QSize kMaximum(900, 700);

} // namespace

TEST(ProjectGalleryWindowTest, GripResizesFromTheLowerRightAndKeepsTheTopEdgeWithinTheLimits)
{
    // Each axis is limited on its own, so hitting a limit in one direction must not hold back the
    // other. For (-300, 10) the width falls to 300 and is raised to the minimum of 400, while the
    // height still grows from 400 to 410.
    const GripCase cases[] = {
        {"still", QPoint(0, 0), QSize(600, 400)},
        {"wider and taller", QPoint(50, 30), QSize(650, 430)},
        {"narrower and shorter", QPoint(-50, -30), QSize(550, 370)},
        {"past the minimum", QPoint(-500, -500), QSize(400, 300)},
        {"past the maximum", QPoint(1000, 1000), QSize(900, 700)},
        {"only the width past the minimum", QPoint(-300, 10), QSize(400, 410)},
        {"only the height past the maximum", QPoint(10, 400), QSize(610, 700)},
    };
    for (const GripCase& grip : cases) {
        // The delta counts from the frame at the start of the drag. Every row passes kStart again,
        // so the rows do not build on one another.
        const QRect frame = ProjectGalleryContentView::resizedFrame(kStart, grip.delta, kMinimum, kMaximum);
        EXPECT_EQ(frame.size(), grip.expectedSize) << grip.name;
        // The size alone would not reveal a frame that grew upwards or to the left, so the fixed
        // corner is checked separately. This matters most when a limit cuts the delta short.
        EXPECT_EQ(frame.top(), kStart.top()) << grip.name << ": the top edge moved";
        EXPECT_EQ(frame.left(), kStart.left()) << grip.name << ": the left edge moved";
    }
}

TEST(ProjectGalleryWindowTest, GripIsTheSixteenPointSquareAtTheLowerRight)
{
    ProjectGalleryContentView view;
    view.resize(300, 200);
    // The square ends flush with the view's corner: 300 - 16 = 284 across and 200 - 16 = 184 down.
    EXPECT_EQ(view.resizeRect(), QRect(284, 184, 16, 16));
    // The point (299, 199) is the last pixel inside the view. The next check uses x = 283, one
    // column left of the square.
    EXPECT_TRUE(view.resizeRect().contains(QPoint(299, 199)));
    EXPECT_FALSE(view.resizeRect().contains(QPoint(283, 199)));
}

TEST(ProjectGalleryWindowTest, FolderNamesAreOnePathComponent)
{
    // Only the exact names "." and ".." are refused for their dots, so "..." and ".templates" pass
    // as ordinary names. A slash refuses the name wherever it stands, even at the end, and a name
    // of nothing but spaces counts as empty.
    const struct {
        const char* name;
        bool acceptable;
    } cases[] = {
        {"Work", true},
        {"Client Templates", true},
        {"...", true},
        {".templates", true},
        {"", false},
        {"   ", false},
        {".", false},
        {"..", false},
        {"a/b", false},
        {"/", false},
        {"../Elsewhere", false},
        {"Trailing/", false},
    };
    for (const auto& folder : cases)
        EXPECT_EQ(ProjectGalleryController::isAcceptableFolderName(QString::fromUtf8(folder.name)), folder.acceptable)
            << '"' << folder.name << '"';
}

TEST(ProjectGalleryWindowTest, EachModeKeepsItsOwnSettingsKeys)
{
    // The %@ in the pattern is filled with the mode: true gives Create and false gives Open. These
    // strings name stored settings, so changing them would cut existing users off from saved
    // values.
    EXPECT_EQ(ProjectGalleryController::settingsKey(QStringLiteral("ProjectGallery %@ Sort By"), true),
              QStringLiteral("ProjectGallery Create Sort By"));
    EXPECT_EQ(ProjectGalleryController::settingsKey(QStringLiteral("ProjectGallery %@ Sort By"), false),
              QStringLiteral("ProjectGallery Open Sort By"));
    EXPECT_EQ(ProjectGalleryController::settingsKey(QStringLiteral("ProjectGallery %@ Selected Group"), false),
              QStringLiteral("ProjectGallery Open Selected Group"));
    EXPECT_EQ(ProjectGalleryController::sourceListAutosaveName(true), QStringLiteral("ProjectGallery Create"));
    EXPECT_EQ(ProjectGalleryController::sourceListAutosaveName(false), QStringLiteral("ProjectGallery Open"));
}

TEST(ProjectGalleryWindowTest, OnlyTheBuiltInBlankTemplateStandsForABlankProject)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString bundled = folder.filePath(QStringLiteral("Bundled"));
    const QString personal = folder.filePath(QStringLiteral("Personal"));
    const tavlocore::TXRepositoryManager repositories(bundled, personal);
    // The test writes no template files, so the paths alone have to decide. A subfolder of the
    // bundled templates is accepted, but the file name must match exactly, including case.
    // "Bundled 2" begins with the same characters as "Bundled", so a plain string prefix
    // comparison would wrongly accept it.
    const struct {
        QString path;
        bool blank;
    } cases[] = {
        {bundled + QStringLiteral("/Project Templates/Blank.tavlo"), true},
        {bundled + QStringLiteral("/Project Templates/Basics/Blank.tavlo"), true},
        {bundled + QStringLiteral("/Project Templates/Blank Slate.tavlo"), false},
        {bundled + QStringLiteral("/Project Templates/blank.tavlo"), false},
        {personal + QStringLiteral("/Project Templates/Blank.tavlo"), false},
        {folder.filePath(QStringLiteral("Bundled 2/Project Templates/Blank.tavlo")), false},
        {QString(), false},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(ProjectGalleryController::isBuiltInBlankTemplate(entry.path, repositories), entry.blank)
            << entry.path.toStdString();
}

TEST(ProjectGalleryWindowTest, CacheKeepsPicturesByURLAndANullPictureRemovesOne)
{
    // The cache is shared by the whole process, so an entry left here would be seen by later
    // tests. The null picture at the end also clears up the entry made here.
    ProjectGalleryCache& cache = ProjectGalleryCache::sharedProjectGalleryCache();
    const QUrl first = QUrl::fromLocalFile(QStringLiteral("/nowhere/First.tavlo"));
    const QUrl second = QUrl::fromLocalFile(QStringLiteral("/nowhere/Second.tavlo"));
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);

    cache.setImageForFileURL(picture, first);
    EXPECT_EQ(cache.imageForFileURL(first), picture);
    EXPECT_TRUE(cache.imageForFileURL(second).isNull());

    cache.setImageForFileURL(QImage(), first);
    EXPECT_TRUE(cache.imageForFileURL(first).isNull());
    // Looking up a missing entry and looking up a stored null picture both give a null image.
    // Asking the container itself shows that the key is gone.
    EXPECT_FALSE(cache.imageCache().contains(first));
}
