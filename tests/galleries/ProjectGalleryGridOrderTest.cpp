// The project gallery grid's rules apart from its window: which templates a
// folder lists and in which order, the orders of tracked projects, the
// filter and which drops are projects.
#include "galleries/projectcenter/ProjectCenterProject.h"
#include "galleries/projectgallery/ProjectGalleryController.h"
#include "platform/FileSystem.h"
#include "platform/Pasteboard.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTimeZone>

using galleries::ProjectCenterProject;
using galleries::ProjectCenterProjectPtr;
using galleries::ProjectGalleryController;
using galleries::ProjectGalleryDataItem;
using galleries::ProjectGalleryDataItemPtr;

namespace {

// A package: a folder with one file in it.
void makePackage(const QString& path)
{
    // A failed ASSERT leaves just this helper, and the calling test runs on, so a later
    // expectation has to show the missing package. mkpath also makes missing parents, which lets a
    // name such as Nested/Deeper/Deepest.tavlo be built in one call.
    ASSERT_TRUE(QDir().mkpath(path));
    QFile inside(path + QStringLiteral("/Contents.plist"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
}

// Keeps the order of the listing, so one comparison with a QStringList checks both which templates
// are found and how they are sorted.
QStringList namesOf(const QList<ProjectGalleryController::TemplateFile>& files)
{
    QStringList names;
    for (const auto& file : files)
        names.append(file.name);
    return names;
}

QStringList titlesOf(const QList<ProjectCenterProjectPtr>& projects)
{
    QStringList titles;
    for (const auto& project : projects)
        titles.append(project->title());
    return titles;
}

QStringList titlesOf(const QList<ProjectGalleryDataItemPtr>& items)
{
    QStringList titles;
    for (const auto& item : items)
        titles.append(item->title);
    return titles;
}

// Nothing has to exist at the path. The status and title tests below pass paths in an empty folder
// and rely on the title coming from the file name.
ProjectCenterProjectPtr projectAt(const QString& path)
{
    return ProjectCenterProject::projectCenterProjectWithURL(QUrl::fromLocalFile(path));
}

} // namespace

TEST(ProjectGalleryGridOrder, TemplateNamesPutBlankFirstThenIgnoreCase)
{
    // Most pairs appear in both directions because a sort needs a strict order: if a is less than
    // b, b must not be less than a. Equal names, such as Blank with itself or alpha with ALPHA,
    // are less in neither direction. The special place belongs to the exact spelling Blank;
    // lower-case blank sorts as an ordinary name after Aardvark.
    const struct {
        const char* first;
        const char* second;
        bool less;
    } cases[] = {
        {"Blank", "Aardvark", true},  {"Aardvark", "Blank", false}, {"alpha", "Beta", true},
        {"Beta", "alpha", false},     {"Blank", "Blank", false},    {"blank", "Aardvark", false},
        {"Aardvark", "blank", true},  {"Zed", "Blank", false},      {"alpha", "ALPHA", false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(ProjectGalleryController::templateNameLessThan(QString::fromUtf8(test.first),
                                                                  QString::fromUtf8(test.second)),
                  test.less)
            << test.first << " < " << test.second;
}

TEST(ProjectGalleryGridOrder, ListsTemplatesOfAFolderOrOfEveryDepth)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString root = folder.path();
    // The names are made out of order and include ones that must stay out of both lists: a hidden
    // package, one inside a hidden folder, and Upper.TAVLO. The extension is matched by case here,
    // unlike in isProjectFileURL, which accepts TAVLO.
    for (const char* name : {"Beta.tavlo", "alpha.tavlo", "Aardvark.tavlo", "Blank.tavlo", ".Hidden.tavlo",
                             "Upper.TAVLO", "Nested/Deep.tavlo", "Nested/Deeper/Deepest.tavlo", ".dot/Inside.tavlo"})
        makePackage(root + QLatin1Char('/') + QString::fromUtf8(name));
    // A package's insides are no templates, whatever they are named.
    makePackage(root + QStringLiteral("/Beta.tavlo/Old.tavlo"));
    // A plain file with another extension, which neither listing may pick up.
    QFile notes(root + QStringLiteral("/Notes.txt"));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.close();
    // A link back up must not make the walk endless.
    ASSERT_TRUE(QFile::link(root, root + QStringLiteral("/Nested/Loop")));

    // Without the deep walk the packages under Nested stay out, leaving the four direct ones.
    EXPECT_EQ(namesOf(ProjectGalleryController::templateFilesInFolder(root, false)),
              (QStringList{"Blank", "Aardvark", "alpha", "Beta"}));
    // The deep walk adds Deep and Deepest. Old is absent because the walk does not enter
    // Beta.tavlo, and no name repeats although Nested/Loop leads back to the root.
    EXPECT_EQ(namesOf(ProjectGalleryController::templateFilesInFolder(root, true)),
              (QStringList{"Blank", "Aardvark", "alpha", "Beta", "Deep", "Deepest"}));
    const auto direct = ProjectGalleryController::templateFilesInFolder(root, false);
    // first() may not be called on an empty list, so the test must stop here if nothing was found.
    ASSERT_FALSE(direct.isEmpty());
    EXPECT_EQ(direct.first().path, root + QStringLiteral("/Blank.tavlo"));
    // A missing folder and an empty path both give an empty list.
    EXPECT_TRUE(ProjectGalleryController::templateFilesInFolder(root + QStringLiteral("/Missing"), true).isEmpty());
    EXPECT_TRUE(ProjectGalleryController::templateFilesInFolder(QString(), true).isEmpty());
}

TEST(ProjectGalleryGridOrder, StatusPutsEarliestTaskFirstAndUndatedLast)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A fixed UTC time keeps the result independent of the machine's clock and time zone.
    const QDateTime base(QDate(2027, 3, 10), QTime(9, 0), QTimeZone::utc());
    const QHash<QString, QDateTime> dates{
        {QStringLiteral("Late"), base.addDays(5)},
        {QStringLiteral("Soon"), base.addDays(1)},
        {QStringLiteral("Past"), base.addDays(-2)},
        {QStringLiteral("Tied"), base.addDays(1)},
    };
    QList<ProjectCenterProjectPtr> projects;
    // Soon stands before Tied and both fall on 11 March, so a sort that is not stable could swap
    // them. The undated pair is split up in the input for the same reason.
    for (const char* name : {"Undated A", "Late", "Soon", "Undated B", "Past", "Tied"})
        projects.append(projectAt(folder.path() + QLatin1Char('/') + QString::fromUtf8(name) + ".tavlo"));
    // Counts the calls of the date function. A sort that asked for dates inside its comparisons
    // would go beyond the six that six projects allow.
    int reads = 0;
    const auto significantDate = [&](const QUrl& url) {
        ++reads;
        // The file name without its extension is the key, so Soon.tavlo looks up Soon. Undated A
        // has no entry and gets an invalid QDateTime, which stands for no date.
        return dates.value(QFileInfo(url.toLocalFile()).completeBaseName());
    };
    const QList<ProjectCenterProjectPtr> sorted = ProjectGalleryController::sortedProjects(projects, 0, significantDate);
    // Equal dates keep the category's order; undated ones too, after all dated.
    EXPECT_EQ(titlesOf(sorted), (QStringList{"Past", "Soon", "Tied", "Late", "Undated A", "Undated B"}));
    EXPECT_EQ(reads, projects.size()) << "each date is read once per sort";
}

TEST(ProjectGalleryGridOrder, TitleOrderIgnoresCaseAndIsTheDefault)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QList<ProjectCenterProjectPtr> projects;
    for (const char* name : {"Beta", "gamma", "alpha", "Delta"})
        projects.append(projectAt(folder.path() + QLatin1Char('/') + QString::fromUtf8(name) + ".tavlo"));
    // An order that respects case would put Beta and Delta before alpha.
    const QStringList expected{"alpha", "Beta", "Delta", "gamma"};
    // 1 is the title order itself, while 7 and 999 are values without an order of their own and
    // must fall back to it.
    for (quint64 sortBy : {quint64(1), quint64(7), quint64(999)})
        EXPECT_EQ(titlesOf(ProjectGalleryController::sortedProjects(projects, sortBy)), expected) << sortBy;
}

TEST(ProjectGalleryGridOrder, LastModifiedPutsNewestFirstAndMissingFilesByTitleAfter)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDateTime base(QDate(2026, 6, 1), QTime(12, 0), QTimeZone::utc());
    const struct {
        const char* name;
        int daysOld; // -1: no file
    } files[] = {{"Old", 30}, {"zulu gone", -1}, {"New", 1}, {"Middle", 10}, {"Alpha gone", -1}};
    QList<ProjectCenterProjectPtr> projects;
    for (const auto& file : files) {
        const QString path = folder.path() + QLatin1Char('/') + QString::fromUtf8(file.name) + ".tavlo";
        // Projects without a file are still added to the list below, so the sort meets records
        // whose dates cannot be read.
        if (file.daysOld >= 0) {
            // A plain file: its access time can be set through Qt.
            QFile made(path);
            ASSERT_TRUE(made.open(QIODevice::WriteOnly));
            made.close();
            // Counted back from 1 June, Old gets 2 May, Middle 22 May and New 31 May.
            ASSERT_TRUE(platform::FileSystem::setModificationTime(path, base.addDays(-file.daysOld)));
        }
        projects.append(projectAt(path));
    }
    // The input has zulu gone before Alpha gone, so their swapped places show that missing files
    // are sorted by title and not left in input order.
    EXPECT_EQ(titlesOf(ProjectGalleryController::sortedProjects(projects, 2)),
              (QStringList{"New", "Middle", "Old", "Alpha gone", "zulu gone"}));

    // Last accessed: the access dates, here the other way round.
    for (const auto& file : files) {
        if (file.daysOld < 0)
            continue;
        QFile package(folder.path() + QLatin1Char('/') + QString::fromUtf8(file.name) + ".tavlo");
        ASSERT_TRUE(package.open(QIODevice::ReadOnly));
        // setFileTime needs an open file. Old becomes 100 - 30 = 70 days before the base, Middle
        // 90 and New 99, which makes Old the latest accessed and reverses the order checked above.
        ASSERT_TRUE(package.setFileTime(base.addDays(-100 + file.daysOld), QFileDevice::FileAccessTime));
    }
    EXPECT_EQ(titlesOf(ProjectGalleryController::sortedProjects(projects, 4)),
              (QStringList{"Old", "Middle", "New", "Alpha gone", "zulu gone"}));
    // Creation dates are not kept everywhere; either way every project stays.
    EXPECT_EQ(ProjectGalleryController::sortedProjects(projects, 3).size(), projects.size());
}

TEST(ProjectGalleryGridOrder, FilterIgnoresCaseDiacriticsAndSurroundingSpace)
{
    QList<ProjectGalleryDataItemPtr> items;
    // The empty title is there to show that a blank filter hides nothing at all.
    for (const char* title : {"Étude", "alpha", "Beta", "Café Plans", ""}) {
        auto item = std::make_shared<ProjectGalleryDataItem>();
        item->title = QString::fromUtf8(title);
        items.append(item);
    }
    // Case and accents are dropped on both sides, so the filter É also finds Beta. Outer spaces
    // are trimmed, which turns "  ALP  " into a match for alpha, and a filter of nothing but white
    // space lets all five items through. The items keep their order.
    const struct {
        const char* filter;
        QStringList shown;
    } cases[] = {
        {"e", {"Étude", "Beta", "Café Plans"}},
        {"É", {"Étude", "Beta", "Café Plans"}},
        {"cafe", {"Café Plans"}},
        {"  ALP  ", {"alpha"}},
        {"   ", {"Étude", "alpha", "Beta", "Café Plans", ""}},
        {"", {"Étude", "alpha", "Beta", "Café Plans", ""}},
        {"\n\t", {"Étude", "alpha", "Beta", "Café Plans", ""}},
        {"zz", {}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(titlesOf(ProjectGalleryController::dataItemsPassingFilter(items, QString::fromUtf8(test.filter))),
                  test.shown)
            << '"' << test.filter << '"';
}

TEST(ProjectGalleryGridOrder, OnlyLocalFilesWithTheProjectExtensionAreDroppedProjects)
{
    // The extension is compared without case and a trailing slash is tolerated, as folder URLs may
    // carry one. A file merely named tavlo has no extension, and the https address fails although
    // its path ends correctly, because it is not a local file.
    const struct {
        QUrl url;
        bool project;
    } cases[] = {
        {QUrl::fromLocalFile("/nowhere/Plan.tavlo"), true},
        {QUrl::fromLocalFile("/nowhere/Plan.TAVLO"), true},
        {QUrl::fromLocalFile("/nowhere/Plan.Tavlo/"), true},
        {QUrl::fromLocalFile("/nowhere/Plan.tavlox"), false},
        {QUrl::fromLocalFile("/nowhere/tavlo"), false},
        {QUrl::fromLocalFile("/nowhere/Plan.txt"), false},
        {QUrl(QStringLiteral("https://example.com/Plan.tavlo")), false},
        {QUrl(), false},
    };
    for (const auto& test : cases)
        EXPECT_EQ(ProjectGalleryController::isProjectFileURL(test.url), test.project) << test.url.toString().toStdString();

    // Every dragged item counts; the others' files are left out.
    std::vector<std::unique_ptr<QMimeData>> items;
    items.push_back(std::make_unique<QMimeData>());
    items.back()->setUrls({QUrl::fromLocalFile("/nowhere/A.tavlo"), QUrl::fromLocalFile("/nowhere/Notes.txt")});
    items.push_back(std::make_unique<QMimeData>());
    items.back()->setUrls({QUrl::fromLocalFile("/nowhere/B.TAVLO")});
    items.push_back(std::make_unique<QMimeData>());
    // This item carries a path as text and no URL, so it must add nothing to the result.
    items.back()->setText(QStringLiteral("/nowhere/C.tavlo"));
    // The drag takes over the three items, so the vector must not be used for them afterwards.
    platform::DraggedItemsMimeData drag(std::move(items));
    EXPECT_EQ(ProjectGalleryController::droppedProjectFileURLs(&drag),
              (QList<QUrl>{QUrl::fromLocalFile("/nowhere/A.tavlo"), QUrl::fromLocalFile("/nowhere/B.TAVLO")}));
    // Text that spells out a file URL is still text, and a null pasteboard gives an empty list as
    // well.
    QMimeData text;
    text.setText(QStringLiteral("file:///nowhere/A.tavlo"));
    EXPECT_TRUE(ProjectGalleryController::droppedProjectFileURLs(&text).isEmpty());
    EXPECT_TRUE(ProjectGalleryController::droppedProjectFileURLs(nullptr).isEmpty());
}
