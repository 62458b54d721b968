// The PDF mirror: its settings kept with the project, and a publishing that
// draws the public idea spaces and replaces the mirror only when it is done.
#include "TXProjectTestSupport.h"

#include "platform/AtomicFile.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <poppler-qt6.h>

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace tavlocore;
using namespace projecttest;

namespace {

// Returns void so that ASSERT_TRUE can be used; a failure there leaves this helper but not its
// caller. The index -1 appends, which gives the tests an outline in the order of the calls.
void addIdeaSpace(TXProject& project, const QString& title, const QString& text,
                  const TXAssetPointer& parent = nullptr)
{
    TXOrganizerItemManager* organizer = project.organizerItemManager();
    const auto drawing = organizer->createDrawingWithTitleParentAtIndex(title, parent, -1);
    ASSERT_TRUE(drawing);
    auto figure = TXTextFigure::create();
    figure->setActiveText(TXAttributedString(text));
    figure->setBounds(QRectF(40, 40, 300, 40));
    drawing->topLayer()->addFigure(figure);
    // Closed again, so that publishing has to fetch the content itself and cannot rely on a
    // drawing the test holds open.
    organizer->closeDrawing(drawing);
}

// Returns the first match, which is enough here because the fixture gives its idea spaces
// different titles. The type check keeps a document with the same title from being taken for one.
TXAssetPointer ideaSpaceTitled(TXProject& project, const QString& title)
{
    for (const TXAssetPointer& asset : project.assetLibrary()->assets())
        if (asset->isTypeOfOrganizerIdeaSpace() && asset->title() == title)
            return asset;
    return nullptr;
}

// One entry per page. A file that cannot be loaded gives a single marker entry, so the failure
// message says what happened and a comparison with the expected two or more pages still fails.
QStringList pageTexts(const QString& path)
{
    const std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(path);
    if (!pdf)
        return {QStringLiteral("<no PDF>")};
    QStringList texts;
    for (int index = 0; index < pdf->numPages(); ++index) {
        std::unique_ptr<Poppler::Page> page(pdf->page(index));
        // The null rectangle asks Poppler for the text of the whole page, and simplified() evens
        // out the white space so that line breaks in the layout do not matter.
        texts.append(page ? page->text(QRectF()).simplified() : QString());
    }
    return texts;
}

// A missing file and an empty one look the same here, so a caller that compares contents first
// checks that there are some.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One progress call as publishing made it, kept so that a test can look at the order and the
// counts afterwards.
struct Call {
    QString stage;
    QString message;
    qint64 completed = 0;
    qint64 toComplete = 0;
};

// The fixture holds two public idea spaces, one with a restriction and one in the archive, with
// publishing switched on into the test's own folder. By default two pages are published, and three
// once restrictions are ignored.
class TXProjectPublishPDFTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        project = newProject(QStringLiteral("Atlas"));
        ASSERT_TRUE(project);
        TXOrganizerItemManager* organizer = project->organizerItemManager();
        addIdeaSpace(*project, QStringLiteral("Ideas"), QStringLiteral("Hello"));
        addIdeaSpace(*project, QStringLiteral("Roads"), QStringLiteral("Every road text"));
        addIdeaSpace(*project, QStringLiteral("Secret"), QStringLiteral("Every secret text"));
        // Placed under the archive asset, which keeps it out of the mirror whatever the
        // restriction setting says.
        addIdeaSpace(*project, QStringLiteral("Old"), QStringLiteral("Every archived text"), organizer->archiveAsset());
        ideaSpaceTitled(*project, QStringLiteral("Secret"))->setRestriction(kTXRestrictionNoExport);
        project->setPublishPDFEnabled(true);
        // Names a folder, not a file; the file name comes from the project, as mirror() expects.
        project->setPublishPDFLocationURL(QUrl::fromLocalFile(folder.path()));
    }

    // The hook is not tied to a project, so it is taken off here, which also covers a test that
    // returned early from a failed ASSERT.
    void TearDown() override { platform::setAtomicWriteBeforeRenameHook({}); }

    // A package of its own in the test's folder.
    std::shared_ptr<TXProject> newProject(const QString& name)
    {
        TXError error;
        auto made = TXProject::projectAtPathWithPassword(packageNamed(name), QString(), &error);
        EXPECT_TRUE(made) << text(error);
        return made;
    }
    QString packageNamed(const QString& name) const { return folder.filePath(name + QStringLiteral(".tavlo")); }

    QString mirror() const { return folder.filePath(QStringLiteral("Atlas.pdf")); }

    // Publishes, stopping at the call with that number (from 1; 0 never).
    bool publish(int stopAt = 0, TXError* error = nullptr)
    {
        // Starts the record anew, so the number of calls always belongs to the latest publishing.
        calls.clear();
        return project->publishPDFWithCallbackBlock(
            [&](const QString& stage, const QString& message, qint64 completed, qint64 toComplete, bool* stop) {
                calls.append({stage, message, completed, toComplete});
                // The call is recorded before the comparison, so the first one is seen with size
                // 1. That is why stopAt counts from 1 and why 0 can never match.
                if (calls.size() == stopAt)
                    *stop = true;
            },
            error);
    }

    // Declared before the project and therefore destroyed after it, so the project is let go
    // before its folder is deleted.
    QTemporaryDir folder;
    std::shared_ptr<TXProject> project;
    QList<Call> calls;
};

} // namespace

TEST_F(TXProjectPublishPDFTest, SettingsAreUndoableAnnouncedAndKeptWithTheProject)
{
    // A project of its own, because SetUp has already changed the settings of the fixture's
    // project and the defaults are checked here.
    const std::shared_ptr<TXProject> fresh = newProject(QStringLiteral("Fresh"));
    ASSERT_TRUE(fresh);
    TXProject& other = *fresh;
    EXPECT_FALSE(other.isPublishPDFEnabled());
    EXPECT_FALSE(other.isPublishPDFAutomatic());
    EXPECT_FALSE(other.publishPDFIncludesAssets());
    EXPECT_TRUE(other.publishPDFObeyRestrictions()) << "restricted items stay out unless the user says otherwise";
    EXPECT_TRUE(other.publishPDFLocationURL().isEmpty());
    EXPECT_TRUE(other.publishPDFFilePath().isEmpty());
    EXPECT_TRUE(other.publishPDFPreviewNeedsRegeneration()) << "a mirror never published has no previews of its own";

    int announced = 0;
    QObject observer;
    other.notificationCenter()->addObserver(&observer, kTXProjectPublishPDFChanged, nullptr,
                                            [&](const platform::Notification&) { ++announced; });
    // step() keeps the setters in separate undo steps, which lets the undo calls below take back
    // one setting at a time.
    step(other, [&] { other.setPublishPDFEnabled(true); });
    step(other, [&] { other.setPublishPDFAutomatic(true); });
    // The trailing slash is deliberate: after reopening, the location is expected without it.
    step(other, [&] { other.setPublishPDFLocationURL(QUrl::fromLocalFile(folder.path() + QStringLiteral("/"))); });
    step(other, [&] { other.setPublishPDFObeyRestrictions(false); });
    step(other, [&] { other.setPublishPDFIncludeAssets(true); });
    EXPECT_EQ(announced, 5);
    other.setPublishPDFEnabled(true);
    EXPECT_EQ(announced, 5) << "a setting set to what it is changes nothing";
    EXPECT_EQ(other.publishPDFFilePath(), folder.filePath(QStringLiteral("Fresh.pdf")));

    // Undo runs backwards through the setters: first the assets, then the restrictions. Two undos
    // bring the five announcements to seven.
    other.undoManager()->undo();
    EXPECT_FALSE(other.publishPDFIncludesAssets());
    other.undoManager()->undo();
    EXPECT_TRUE(other.publishPDFObeyRestrictions());
    EXPECT_EQ(announced, 7) << "undo tells the observers too";
    // Redoes the restrictions alone. The save below therefore holds obey = false and include
    // assets = false, which the reopened project is checked against.
    other.undoManager()->redo();

    // Marks the previews as made for the current version; the mark has to be saved with the
    // project, since the last check reads it after reopening.
    other.updatePublishPDFPreviewVersionToCurrent();
    EXPECT_FALSE(other.publishPDFPreviewNeedsRegeneration());
    ASSERT_TRUE(other.saveOnSuccessClearEdits(true));
    other.close();
    const std::shared_ptr<TXProject> again = reopen(packageNamed(QStringLiteral("Fresh")));
    ASSERT_TRUE(again);
    TXProject& reopened = *again;
    EXPECT_TRUE(reopened.isPublishPDFEnabled());
    EXPECT_TRUE(reopened.isPublishPDFAutomatic());
    EXPECT_FALSE(reopened.publishPDFObeyRestrictions());
    EXPECT_FALSE(reopened.publishPDFIncludesAssets());
    EXPECT_EQ(reopened.publishPDFLocationURL(), QUrl::fromLocalFile(folder.path()));
    EXPECT_FALSE(reopened.publishPDFPreviewNeedsRegeneration());
}

TEST_F(TXProjectPublishPDFTest, TheMirrorHoldsThePublicIdeaSpacesOnePageEach)
{
    TXError error;
    ASSERT_TRUE(publish(0, &error)) << text(error);
    const QStringList pages = pageTexts(mirror());
    // In outline order; not the restricted one, not the archived one.
    ASSERT_EQ(pages.size(), 2) << pages.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("Hello")));
    EXPECT_TRUE(pages.at(1).contains(QStringLiteral("Every road text")));
    // The document title is the project's name, not the title of an idea space.
    EXPECT_EQ(Poppler::Document::load(mirror())->info(QStringLiteral("Title")), QStringLiteral("Atlas"));

    // One step per idea space, then the file; the stages say what is done.
    ASSERT_EQ(calls.size(), 4);
    EXPECT_EQ(calls.at(0).message, QStringLiteral("Ideas"));
    EXPECT_EQ(calls.at(1).message, QStringLiteral("Roads"));
    // Two idea spaces and the file make 3 steps but 4 calls. `completed` runs 0, 1, 2, 3: a call
    // names the step about to begin along with what is already done, and the last one reports the
    // end.
    for (int index = 0; index < calls.size(); ++index) {
        EXPECT_EQ(calls.at(index).toComplete, 3);
        EXPECT_EQ(calls.at(index).completed, std::min(index, 3));
    }
    EXPECT_EQ(calls.at(2).message, QStringLiteral("Atlas.pdf"));
    EXPECT_EQ(calls.back().completed, calls.back().toComplete);

    // Without obeying restrictions the restricted idea space is published;
    // the archive never is.
    project->setPublishPDFObeyRestrictions(false);
    // Publishes over the mirror from the first half of the test, so the new page count also shows
    // that an existing file is replaced.
    ASSERT_TRUE(publish());
    const QStringList all = pageTexts(mirror());
    ASSERT_EQ(all.size(), 3);
    EXPECT_TRUE(all.join(QLatin1Char(' ')).contains(QStringLiteral("Every secret text")));
    EXPECT_FALSE(all.join(QLatin1Char(' ')).contains(QStringLiteral("archived")));
}

TEST_F(TXProjectPublishPDFTest, IncludeAssetsAddsThePagesOfPDFAndPictureDocuments)
{
    // A two-page PDF and a picture, each an organizer document.
    const QString paper = folder.filePath(QStringLiteral("Paper.pdf"));
    {
        // The inner block ends the painter and then the writer, in that order, which completes the
        // PDF before it is copied into the project.
        QPdfWriter writer(paper);
        // An unusual page size, so the check further down can tell the document's own pages from
        // those laid out for idea spaces.
        writer.setPageSize(QPageSize(QSizeF(300, 400), QPageSize::Point));
        QPainter painter(&writer);
        painter.drawText(QPointF(20, 20), QStringLiteral("first"));
        writer.newPage();
        painter.drawText(QPointF(20, 20), QStringLiteral("second"));
    }
    const QString picture = folder.filePath(QStringLiteral("Picture.png"));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));
    TXOrganizerItemManager* organizer = project->organizerItemManager();
    // Filled in the order of the loop: index 0 is the PDF and index 1 the picture.
    QStringList documents;
    for (const QString& path : {paper, picture}) {
        const TXAssetPointer document = project->assetLibrary()->addAssetOfTypeWithTitle(
            kTXAssetTypeOrganizerDocument, QFileInfo(path).completeBaseName());
        ASSERT_TRUE(document);
        // A copy leaves the source file where it is.
        ASSERT_TRUE(document->swapForFilePathFileTransferOperation(path, kTXFileTransferOperationCopy));
        // Appended behind the idea spaces, which fixes the page order: 0 and 1 are the idea
        // spaces, 2 and 3 the PDF, 4 the picture.
        ASSERT_TRUE(organizer->insertChildOrganizerAssetOfParentAssetAtIndex(document, organizer->defaultParentAsset(), -1));
        documents.append(document->uuid());
    }
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    struct Case {
        const char* what;
        bool include;
        bool pictures;
        int pages;
    };
    // The counts add up from 2 idea spaces, 2 PDF pages and 1 picture: 2, 4 and 5. In the first
    // row the picture preference is on without effect, because the project's own setting decides
    // whether assets are included at all.
    const Case cases[] = {
        {"without assets: the idea spaces", false, true, 2},
        {"with assets: the PDF's pages too", true, false, 4},
        {"with picture assets: the picture too", true, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        project->setPublishPDFIncludeAssets(c.include);
        // The choice about pictures is a user preference and not a project setting, so it is
        // written to the shared defaults and removed again at the end of the test.
        defaults.setBoolForKey(c.pictures, kTXPreferencesPublishPDFIncludeImageAssets);
        TXPublishPDFLayout handed;
        TXError error;
        // The progress callback may be left empty. The last argument receives the finished pages
        // and their layout, and here returns the bytes unchanged, so only the layout is observed.
        ASSERT_TRUE(project->publishPDFWithCallbackBlock(
            {}, &error, [&](const QByteArray& pdf, const TXPublishPDFLayout& layout) {
                handed = layout;
                return pdf;
            }))
            << text(error);
        const QStringList pages = pageTexts(mirror());
        ASSERT_EQ(pages.size(), c.pages) << pages.join(QStringLiteral(" | ")).toStdString();
        // The enrichment learns where each item's pages lie.
        EXPECT_EQ(handed.path, mirror());
        EXPECT_EQ(handed.ideaspaceAssets.size(), 2);
        // A range is a first page counted from 0 and a number of pages: {1, 1} is the second page
        // alone, and {2, 2} below is the PDF's pages 2 and 3.
        EXPECT_EQ(handed.pageRanges.value(handed.ideaspaceAssets.at(1)->uuid()), (TXPageIndexRange{1, 1}));
        // A document left out of the mirror has no entry at all, rather than an empty range.
        EXPECT_EQ(handed.pageRanges.contains(documents.at(0)), c.include);
        if (c.include) {
            EXPECT_EQ(handed.pageRanges.value(documents.at(0)), (TXPageIndexRange{2, 2}));
            // Pages of the document's own size.
            const std::unique_ptr<Poppler::Document> pdf = Poppler::Document::load(mirror());
            ASSERT_TRUE(pdf);
            for (int index : {2, 3})
                EXPECT_EQ(std::unique_ptr<Poppler::Page>(pdf->page(index))->pageSizeF(), QSizeF(300, 400));
        }
    }
    defaults.removeObjectForKey(kTXPreferencesPublishPDFIncludeImageAssets);
}

TEST_F(TXProjectPublishPDFTest, WhatTheEnrichmentGivesIsPublishedAndItsFailureIsNot)
{
    TXError error;
    ASSERT_TRUE(project->publishPDFWithCallbackBlock(
        {}, &error, [](const QByteArray& pdf, const TXPublishPDFLayout&) { return pdf + "%enriched\n"; }));
    // The mirror must end with the bytes that were added, which shows that the returned data is
    // what gets written.
    EXPECT_TRUE(bytesOf(mirror()).endsWith("%enriched\n"));
    // Empty data counts as a failed enrichment. Publishing still succeeds and falls back to the
    // pages as they were before it, so an optional extra cannot cost the user the mirror.
    ASSERT_TRUE(project->publishPDFWithCallbackBlock(
        {}, &error, [](const QByteArray&, const TXPublishPDFLayout&) { return QByteArray(); }));
    EXPECT_EQ(pageTexts(mirror()).size(), 2) << "the plain pages are published";
}

TEST_F(TXProjectPublishPDFTest, AStopOrAFailureLeavesTheOldMirror)
{
    ASSERT_TRUE(publish());
    const QByteArray old = bytesOf(mirror());
    // Without this, a mirror that was never written would compare equal to itself after the
    // failures below.
    ASSERT_FALSE(old.isEmpty());
    // The next mirror would differ: the restricted idea space joins it.
    project->setPublishPDFObeyRestrictions(false);

    struct Case {
        const char* what;
        int stopAt;
        bool failRename;
        int code;
    };
    // With the restricted idea space included, calls 1 to 3 name the idea spaces and call 4 names
    // the file, so stopping at 4 comes after all pages are drawn but before the mirror is
    // replaced. The last row lets publishing run through and fails it at the rename.
    const Case cases[] = {
        {"stopped at the first idea space", 1, false, kTXProjectErrorPublishingStopped},
        {"stopped before the file is written", 4, false, kTXProjectErrorPublishingStopped},
        {"the rename fails", 0, true, kTXProjectErrorCannotCreate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set anew for each row: a hook that returns false makes the rename fail, and an empty one
        // lets it pass, so no row inherits the hook of another.
        platform::setAtomicWriteBeforeRenameHook(c.failRename ? platform::AtomicWriteHook([](const QString&) {
            return false;
        })
                                                              : platform::AtomicWriteHook());
        TXError error;
        EXPECT_FALSE(publish(c.stopAt, &error));
        EXPECT_EQ(error.code, c.code);
        // Compared byte for byte, since the restricted page would make a replaced mirror differ.
        EXPECT_EQ(bytesOf(mirror()), old);
        // The two patterns and the Hidden filter also find temporary files, whether named after
        // the mirror with something appended or hidden behind a leading dot.
        EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.pdf*"), QStringLiteral(".*")}, QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("Atlas.pdf")})
            << "nothing is left beside the mirror";
        // The rename row has stopAt 0 and runs through its calls, so there is no stop to count up
        // to.
        if (c.stopAt) {
            EXPECT_EQ(calls.size(), c.stopAt) << "no call follows a stop";
        }
    }
}

// All three rows must be refused before the first progress call, with an error text for the user.
// Nothing is published earlier in this test, so any PDF in the folder would come from one of the
// refused runs.
TEST_F(TXProjectPublishPDFTest, NothingIsWrittenWithoutAFolderOrWhenOff)
{
    struct Case {
        const char* what;
        std::function<void(TXProject&)> change;
    };
    // The first folder is never created, so the row also shows that publishing does not make a
    // missing folder itself.
    const Case cases[] = {
        {"a folder that is gone",
         [&](TXProject& p) { p.setPublishPDFLocationURL(QUrl::fromLocalFile(folder.filePath(QStringLiteral("Gone")))); }},
        {"no folder", [](TXProject& p) { p.setPublishPDFLocationURL(QUrl()); }},
        {"the mirror switched off", [](TXProject& p) { p.setPublishPDFEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts back working settings before each change, so a refusal is due to this row alone and
        // not to the one before.
        project->setPublishPDFEnabled(true);
        project->setPublishPDFLocationURL(QUrl::fromLocalFile(folder.path()));
        c.change(*project);
        TXError error;
        EXPECT_FALSE(publish(0, &error));
        EXPECT_FALSE(error.localizedDescription.isEmpty());
        EXPECT_TRUE(calls.isEmpty());
        EXPECT_TRUE(QDir(folder.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
    }
}
