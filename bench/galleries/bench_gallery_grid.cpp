// The template and stencil gallery's grid, in a page shown offscreen, over a
// personal repository whose templates project holds 1,000 idea spaces with
// stored previews, spread over 10 collections of 100, and whose stencils
// project holds 1,000 stencils of one text figure each.
//
//   group selected          a collection (100) or the whole templates group
//                           (1,000) picked in the source list, its list
//                           answered by the gallery cache (a hit: each group
//                           was shown once before), the items built and
//                           sorted by title, the grid reloaded and painted
//   sorted by title / date  the whole group sorted again by the menu's sort
//                           items, rebuilt and painted
//   search keystroke        one more letter of "Template 12" typed into the
//                           search field over the whole group, the grid
//                           filtered and painted
//   reload's counters       the source list rebuilt with the counts of every
//                           group (12 lookups, all cache hits)
//   stencil lookup          the stencils that are not a single collection,
//                           as the Insert popover filters them: the first
//                           lookup reads each drawing once; later ones are
//                           answered from the cache
//
// Printed in ms, the median of 15 runs and the worst; one 60 Hz frame is
// 16 ms. The stencil rows' goal for later lookups is 1 ms.
#include "../BenchmarkMain.h"
#include "../BenchmarkTiming.h"
#include "GalleryPageBenchHost.h"

#include "controls/lists/HVCollectionView.h"
#include "controls/text/HVSearchField.h"
#include "platform/DocumentControllerBase.h"
#include "platform/MenuItem.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "project/GalleryAssetLibraryCache.h"
#include "project/GalleryController.h"
#include "project/GallerySourceNode.h"
#include "project/ProjectDocument.h"
#include "project/ProjectDocumentServices.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/drawing/TXBaseLayer.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/repositories/TXRepositoryManager.h"
#include "tavlocore/tags/TXAssetTag.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cstdio>

using namespace tavlocore;

namespace {

// Change this together with the multipliers in makeTemplates. 7919 shares no factor with 1000, so
// the titles there are a shuffle of 0 to 999 with no repeats. A count divisible by 7919 would lose
// that.
constexpr int kTemplates = 1000;
// Must divide kTemplates exactly: main checks that the chosen collection shows kTemplates /
// kCollections items, here 100, and stops if it doesn't.
constexpr int kCollections = 10;
constexpr int kStencils = 1000;
constexpr int kRuns = 15;
constexpr double kFrame = 16.0;

// One object plays both roles the project code asks for: the controller that documents are added
// to and the services that hand out repositories. The answers are fixed, so no document counts as
// a repository document and no template is found by UUID.
class BenchServices : public platform::DocumentControllerBase, public project::ProjectDocumentServices {
public:
    bool isRepositoryDocument(const platform::Document*) const override { return false; }
    bool closingRepositories() const override { return false; }
    std::shared_ptr<TXAsset> findIdeaSpaceTemplateAssetWithUUID(const QString&) const override { return nullptr; }
    TXRepositoryManager& repositoryManager() const override { return repositories; }
    void refreshWidgetDataForProjectAtPath(const QString&) override {}

    // Mutable because repositoryManager() is const yet returns a reference that can be changed. It
    // starts with empty paths, and main assigns the real manager before anything asks it for a
    // path.
    mutable TXRepositoryManager repositories{QString(), QString()};
};

// Drains Qt's event queue and the platform run loop in turn, because work run from one may queue
// more in the other. Six turns is a fixed bound, not a wait for idleness, so a longer chain of
// queued work would need more.
void settle()
{
    for (int turn = 0; turn < 6; ++turn) {
        QCoreApplication::processEvents();
        platform::RunLoop::main().runForSeconds(0.0);
    }
}

// Makes a distinct picture for neighbouring indexes, so cells don't all share one image. For n =
// 10 the background hue is 370 % 360 = 10, the bar starts at x = 30 and its hue is 530 % 360 =
// 170. The bar's right edge is at most 20 + 99 + 120 = 239, inside the 256 pixels.
QByteArray previewPNG(int n)
{
    QImage image(256, 192, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromHsv((n * 37) % 360, 90, 240));
    QPainter painter(&image);
    painter.fillRect(QRect(20 + n % 100, 30, 120, 40), QColor::fromHsv((n * 53) % 360, 160, 180));
    // The painter has to let go of the image before it is encoded; otherwise save() would read an
    // image still being painted on.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Templates: numbered titles in no particular order, added over a year,
// each in one collection, each with its preview.
bool makeTemplates(const QString& location)
{
    TXError error;
    auto project = TXProject::projectAtPathWithPassword(location, QString(), &error);
    if (!project)
        return false;
    auto library = project->assetLibrary();
    TXOrganizerItemManager* organizer = project->organizerItemManager();
    QList<TXAssetTagPointer> collections;
    for (int c = 0; c < kCollections; ++c)
        collections << library->addTagWithNameWithCustomKeyValue(QStringLiteral("Planning %1").arg(c),
                                                                  kTXAssetTagCollectionKey, true);
    const QDateTime base(QDate(2026, 12, 1), QTime(12, 0), QTimeZone::utc());
    for (int n = 0; n < kTemplates; ++n) {
        // Gives 0, 919, 838 and so on for n = 0, 1, 2, so creation order doesn't match title order
        // and sorting by title has real work to do.
        const int number = (n * 7919) % kTemplates;
        const auto drawing =
            organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Template %1").arg(number), nullptr, -1);
        // A layer is added just where the new drawing has none, since the figure below is added
        // through topLayer() without another check.
        if (!drawing->topLayer())
            drawing->addLayer(TXBaseLayer::defaultLayer());
        auto figure = TXTextFigure::create();
        figure->setBounds(QRectF(40, 40, 300, 40));
        drawing->topLayer()->addFigure(figure);
        organizer->saveDrawingOnSuccessClearEdits(drawing, true);
        // The asset is looked up by the drawing's UUID after the drawing was saved. The date,
        // collection and preview below are set on this asset, so the drawing can be closed first,
        // which keeps no more than one drawing open at a time in this loop.
        const auto asset = library->assetWithUUID(drawing->assetUUID());
        organizer->closeDrawing(drawing);
        // Whole days back from the base date: n = 1 gives 104729 % 365 = 339 days, which is 27
        // December 2025. With 1000 templates over 365 days, each date is shared by two or three of
        // them, so the date sort also meets ties. The product is computed as int and would
        // overflow from n = 20506 on.
        asset->setAddedDate(base.addSecs(-qint64((n * 104729) % 365) * 86400));
        // Deals the templates out in turn: "Planning 3" gets n = 3, 13, up to 993, which makes
        // 100.
        library->associateAssetWithTag(asset, collections[n % kCollections]);
        asset->storePreviewImages(previewPNG(n), QByteArray(), asset->previewChangeCount());
    }
    // The result of the save is kept so that the project is closed either way and the caller still
    // learns of a failure.
    const bool saved = project->saveOnSuccessClearEdits(true, &error);
    project->close();
    return saved;
}

// Builds its project as makeTemplates does, but without tags, dates or previews. Each drawing
// holds one TXTextFigure and no collection, which is what the class filters at the end of main are
// run against.
bool makeStencils(const QString& location)
{
    TXError error;
    auto project = TXProject::projectAtPathWithPassword(location, QString(), &error);
    if (!project)
        return false;
    TXOrganizerItemManager* organizer = project->organizerItemManager();
    for (int n = 0; n < kStencils; ++n) {
        const auto drawing =
            organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Stencil %1").arg(n), nullptr, -1);
        if (!drawing->topLayer())
            drawing->addLayer(TXBaseLayer::defaultLayer());
        auto figure = TXTextFigure::create();
        figure->setBounds(QRectF(20, 20, 160, 40));
        figure->setActiveText(TXAttributedString(QStringLiteral("Label %1").arg(n)));
        drawing->topLayer()->addFigure(figure);
        organizer->saveDrawingOnSuccessClearEdits(drawing, true);
        organizer->closeDrawing(drawing);
    }
    const bool saved = project->saveOnSuccessClearEdits(true, &error);
    project->close();
    return saved;
}

// Opens a project the make functions have closed again. Until it opens, the document belongs to
// this function and is deleted on failure, with null returned; once opened it is handed to the
// services, and main doesn't delete it.
project::ProjectDocument* openDocument(BenchServices& services, const QString& location)
{
    auto* document = new project::ProjectDocument;
    platform::Error error;
    if (!document->initWithContentsOfURLOfType(QUrl::fromLocalFile(location), project::kProjectDocumentType, &error)) {
        std::fprintf(stderr, "cannot open %s: %s\n", qPrintable(location), qPrintable(error.localizedDescription));
        delete document;
        return nullptr;
    }
    services.addDocument(document);
    return document;
}

// Runs the work kRuns times and times nothing else. The prepare step comes before each run,
// outside the clock, to put the page back in a state from which the work is a real change. An
// empty prepare is allowed and skipped.
MedianAndWorst timed(const std::function<void()>& prepare, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        if (prepare)
            prepare();
        times.push_back(milliseconds(work));
    }
    return medianAndWorst(std::move(times));
}

// The last column judges the worst run first. With a goal of 16, a median of 12 and a worst of 20
// print "median only", and a median of 17 prints "no".
void printRow(const char* what, qsizetype items, const MedianAndWorst& figures, double goal)
{
    std::printf("| %s | %lld | %.3f | %.3f | %s |\n", what, static_cast<long long>(items), figures.median,
                figures.worst, figures.worst <= goal ? "yes" : (figures.median <= goal ? "median only" : "no"));
}

// Returns the first node that matches both title and key part, or null, also when the tree has not
// been built. The key part keeps a node of another kind with the same title from being taken for
// the collection.
project::GallerySourceNode* nodeWithTitle(project::GalleryController& page, const QString& title,
                                          const QString& keyPart)
{
    if (!page.galleryGroupTree())
        return nullptr;
    for (project::GallerySourceNode* node : page.galleryGroupTree()->allChildrenRecursively())
        if (node->title == title && node->key().contains(keyPart))
            return node;
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the QApplication, whose constructor settles the platform plugin.
    offscreenUnlessPlatformChosen();
    PrivateSettingsFolders settings;
    QApplication application(argc, argv);
    // Declared before the services, so it is destroyed after them and the projects' files outlast
    // the objects that use them.
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;

    BenchServices services;
    const QString personal = folder.filePath(QStringLiteral("Personal"));
    const QString bundled = folder.filePath(QStringLiteral("Bundled"));
    // Replaces the manager with empty paths. The template and stencil paths below are asked of it,
    // so this must come first.
    services.repositories = TXRepositoryManager(bundled, personal);
    const QString templatesPath = services.repositories.ideaSpaceTemplatesPathForRepository(personal);
    const QString stencilsPath = services.repositories.stencilsPathForRepository(personal);
    QDir().mkpath(personal);
    if (!makeTemplates(templatesPath) || !makeStencils(stencilsPath)) {
        std::fprintf(stderr, "cannot make the repository projects\n");
        return 1;
    }
    project::ProjectDocument* templates = openDocument(services, templatesPath);
    project::ProjectDocument* stencils = openDocument(services, stencilsPath);
    if (!templates || !stencils)
        return 1;

    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    // A stored sort choice would otherwise decide the order the page starts with.
    defaults.removeObjectForKey(QStringLiteral("Gallery Idea Space Templates Sort By"));

    // The page keeps working with this host, so the host is declared first and the page is reset
    // before main ends.
    tavlo::bench::GalleryPageBenchHost host;
    auto page = std::make_unique<project::GalleryController>(&host);
    page->setShowingIdeaSpaces(true);
    QWidget* view = page->view();
    view->resize(1000, 700);
    view->show();
    page->setupUI();
    page->willShow();
    settle();

    const QString personalTitle = services.repositories.titleForRepository(personal);
    // The key is built from the repository's own title, so it must match the form the source list
    // uses. If it doesn't, the result is null and the check below ends the run.
    project::GallerySourceNode* whole = page->outlineViewItemForPersistentObject(
        QStringLiteral("[%1] <templates>").arg(personalTitle));
    project::GallerySourceNode* collection = nodeWithTitle(*page, QStringLiteral("Planning 3"), QStringLiteral("{tag="));
    if (!whole || !collection) {
        std::fprintf(stderr, "the source list has no templates group or collection\n");
        return 1;
    }
    page->galleryGroupOutlineView()->expandItem(whole);
    // Each group once, so the cache holds its list and the previews are decoded.
    page->selectSourceNode(collection);
    settle();
    const qsizetype inCollection = page->galleryDataItems().size();
    page->selectSourceNode(whole);
    settle();
    // Guards the figures: with fewer items in either group, the rows below would report times for
    // less work than their item counts claim.
    if (inCollection != kTemplates / kCollections || page->galleryDataItems().size() != kTemplates) {
        std::fprintf(stderr, "the groups show %lld and %lld items\n", static_cast<long long>(inCollection),
                     static_cast<long long>(page->galleryDataItems().size()));
        return 1;
    }

    std::printf("| gallery grid | items | median ms | worst ms | within %.0f ms |\n", kFrame);
    std::printf("|---|---|---|---|---|\n");

    // The selection alternates, so every run is a real change of group.
    printRow("collection selected (cache hit), drawn", 100,
             timed([&] { page->selectSourceNode(whole); },
                   [&] {
                       page->selectSourceNode(collection);
                       // repaint() paints at once, inside the timing, whereas update() would leave
                       // the painting to a later event.
                       view->repaint();
                   }),
             kFrame);
    printRow("whole group selected (cache hit), drawn", kTemplates,
             timed([&] { page->selectSourceNode(collection); },
                   [&] {
                       page->selectSourceNode(whole);
                       view->repaint();
                   }),
             kFrame);

    // The page takes its sort order from a menu item, so two bare items carry the tags: 0 for
    // title, 1 for date added.
    platform::MenuItem byTitle;
    byTitle.setTag(0);
    platform::MenuItem byDate;
    byDate.setTag(1);
    // Each run first sorts the other way, untimed, so the timed call never asks for the order
    // already in place.
    printRow("sorted by date added, drawn", kTemplates, timed([&] { page->setSortMethod(&byTitle); }, [&] {
                 page->setSortMethod(&byDate);
                 view->repaint();
             }),
             kFrame);
    printRow("sorted by title, drawn", kTemplates, timed([&] { page->setSortMethod(&byDate); }, [&] {
                 page->setSortMethod(&byTitle);
                 view->repaint();
             }),
             kFrame);

    // Keystrokes: each run types the next letter; the field is cleared
    // between words outside the timing.
    const QString word = QStringLiteral("Template 12");
    controls::HVSearchField* search = page->gallerySearchField();
    std::vector<double> keys;
    qsizetype lastShown = 0;
    // Three passes over the 11 letters of the word give 33 timings. Without a search field the
    // loop doesn't run, the row is left out and the closing line reports 0 shown.
    for (int run = 0; run < 3 && search; ++run) {
        search->setText(QString());
        page->applySearchFilter();
        for (qsizetype length = 1; length <= word.size(); ++length) {
            keys.push_back(milliseconds([&] {
                // Holds back the field's signals until the end of this block, so a handler of the
                // text change can't filter as well and the one explicit applySearchFilter() is
                // what gets timed.
                const QSignalBlocker quiet(search);
                search->setText(word.left(length));
                page->applySearchFilter();
                view->repaint();
            }));
            // Eleven of the titles begin with the full word: "Template 12" and "Template 120" to
            // "Template 129".
            lastShown = page->galleryDataItems().size();
        }
    }
    // Sorted because the row below reads the median from the middle, entry 16 of 33, and the worst
    // from the end.
    std::sort(keys.begin(), keys.end());
    if (!keys.empty())
        printRow("search keystroke, filtered and drawn", kTemplates, {keys[keys.size() / 2], keys.back()}, kFrame);
    std::printf("(the last keystroke, \"%s\", leaves %lld shown)\n", qPrintable(word), static_cast<long long>(lastShown));
    // Clears the search so that the source list is rebuilt below with no filter left on the page.
    if (search) {
        search->setText(QString());
        page->applySearchFilter();
    }

    printRow("reload's counters (source list rebuilt)", kCollections + 2,
             timed({}, [&] { page->reloadSourceList(); }), kFrame);
    // The page is told it is closing before it is destroyed, and the work this queues is run now
    // so it doesn't fall into the stencil timings. The view, search field and source nodes came
    // from the page and must not be used from here on.
    page->willClose();
    page.reset();
    settle();

    // Stencils, filtered as the Insert popover's text page lists them.
    project::GalleryAssetLibraryCache& cache = project::GalleryAssetLibraryCache::sharedGalleryCache();
    const auto library = stencils->project()->assetLibrary();
    const auto textFigures = project::GalleryFigureClass::of<TXTextFigure>(QStringLiteral("TXTextFigure"));
    const auto collections = project::GalleryFigureClass::of<TXCollectionFigure>(QStringLiteral("TXCollectionFigure"));
    TXAssetList listed;
    // Timed once and by itself, since a second call would already be answered from the cache. The
    // later lookups repeat exactly these arguments; a different filter would be a different
    // question to the cache.
    const double first = milliseconds([&] {
        listed = cache.ideaspaceAssetsInLibrary(library, nullptr, nullptr, TXTagFilter::none(), textFigures, {},
                                                collections);
    });
    const MedianAndWorst later = timed({}, [&] {
        listed = cache.ideaspaceAssetsInLibrary(library, nullptr, nullptr, TXTagFilter::none(), textFigures, {},
                                                collections);
    });
    std::printf("\n| stencil lookup | stencils listed | ms |\n|---|---|---|\n");
    std::printf("| first filtered lookup (each drawing read once) | %lld | %.3f |\n",
                static_cast<long long>(listed.size()), first);
    // Four decimals show tenths of a microsecond, as a cache hit may be too short for three.
    std::printf("| later lookups, median / worst (goal under 1 ms) | %lld | %.4f / %.4f %s |\n",
                static_cast<long long>(listed.size()), later.median, later.worst, later.worst < 1.0 ? "yes" : "no");
    std::fflush(stdout);
    // A missed goal shows in the tables alone; the exit code is 1 just for a failed setup.
    return 0;
}
