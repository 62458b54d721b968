// On its first showing the gallery page selects the group and item of what
// its host works on: the style shared by the objects to style, or the
// template the active idea space came from.
#include "project/GalleryController.h"

#include "ProjectWindowTestSupport.h"
#include "support/KeptDefaults.h"
#include "project/GalleryDataItem.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXBaseShape.h"
#include "tavlocore/styles/TXStyleGroups.h"
#include "tavlocore/styles/TXStyleManager.h"
#include "tavlocore/view/TXBaseDrawingView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

using tavlo::test::KeptDefaults;

namespace {

// The standard defaults are shared by the whole process, so a value one test writes is still there
// for the next unless it is removed, as SetUp does.
platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

class StylingHost : public project::EmbeddedGalleryControllerDelegate {
public:
    project::ProjectController* projectController() const override { return controller; }
    void closeWindow() override {}
    std::optional<QList<std::shared_ptr<tavlocore::TXStyleable>>> styleableObjects() const override { return objects; }

    project::ProjectController* controller = nullptr;
    // Two kinds of nothing: no value means the host does not answer which objects are to be
    // styled, an empty list means it answers that there are none. The fallback test covers both.
    std::optional<QList<std::shared_ptr<tavlocore::TXStyleable>>> objects;
};

// For Figure this gives Figure Gallery Selected Group, Figure Gallery Zoom and Figure Repository
// Hidden, plus the key for expanded items. That last one doesn't depend on the mode, so joining
// the lists of two modes contains it twice.
QStringList modeKeys(const QString& mode)
{
    QStringList keys;
    for (const char* suffix : {" Gallery Selected Group", " Gallery Zoom", " Repository Hidden"})
        keys.append(mode + QLatin1String(suffix));
    return keys + QStringList{project::GalleryController::expandedItemsDefaultsKey(QStringLiteral("Gallery"))};
}

class GalleryPagePreselection : public window_test::ProjectWindowFixture {
protected:
    void SetUp() override
    {
        // Cleared before any window or page exists, so no group left from an earlier run can pass
        // for a preselection.
        for (const QString& key : modeKeys(QStringLiteral("Figure")) + modeKeys(QStringLiteral("Idea Space")))
            defaults().removeObjectForKey(key);
        // Points the repositories into the test's folder before the document is opened.
        // openTemplates later takes its paths from the same manager, so the templates it makes are
        // the ones the page finds.
        documents.repositories =
            tavlocore::TXRepositoryManager(path(QStringLiteral("Bundled")), path(QStringLiteral("Personal")));
        document = openDocument();
        controller = openWindow(document);
        QApplication::processEvents();
        host.controller = controller;
    }
    void TearDown() override
    {
        // A test may already have closed and dropped its page, as the fallback test does.
        // Otherwise the page is told to close while its host and window are still there, and only
        // then destroyed.
        if (page)
            page->willClose();
        page.reset();
        // A canvas lent by a test is a local of its body and is gone by now, so the controller
        // must not keep the pointer.
        controller->canvas = nullptr;
    }

    // Figure mode for the figure given (as the style popover sets it up), else idea spaces.
    project::GalleryController& show(const std::shared_ptr<tavlocore::TXBaseFigure>& figure)
    {
        // The mode is chosen before setupUI and willShow, since the preselection happens on the
        // first showing and depends on it. The reference returned is good until the page is
        // replaced or reset.
        page = std::make_unique<project::GalleryController>(&host);
        if (figure)
            page->setupForFigure(figure);
        else
            page->setShowingIdeaSpaces(true);
        page->view()->resize(700, 440);
        page->setupUI();
        page->willShow();
        QApplication::processEvents();
        return *page;
    }

    QStringList selectedUUIDs() const
    {
        QStringList uuids;
        // Translates positions in the view into uuids through the page's current items. A position
        // outside that list is skipped instead of being read past the end.
        for (const controls::IndexPath& path : page->galleryCollectionView()->selectionIndexPaths())
            if (path.item >= 0 && path.item < page->galleryDataItems().size())
                uuids.append(page->galleryDataItems().at(path.item)->uuid);
        return uuids;
    }

    // A template project of the repository, open as a document, with idea spaces of these titles.
    project::ProjectDocument* openTemplates(const QString& repository, const QStringList& titles)
    {
        const QString location = documents.repositories.ideaSpaceTemplatesPathForRepository(repository);
        // The repository's folder may not exist yet, so the parents of the project's path are made
        // before it is opened by its path relative to the test folder.
        QDir().mkpath(QFileInfo(location).path());
        project::ProjectDocument* opened = openDocument(QDir(m_folder.path()).relativeFilePath(location));
        auto* organizer = opened->organizerItemManager();
        for (const QString& title : titles) {
            auto drawing = organizer->createDrawingWithTitleParentAtIndex(title, nullptr, -1);
            organizer->closeDrawing(drawing);
        }
        return opened;
    }

    static QString uuidOfTitle(project::ProjectDocument* of, const QString& title)
    {
        // The first asset with the title wins, so titles within a project should be distinct. An
        // empty string means there was no match.
        for (const auto& asset : of->project()->assetLibrary()->assets())
            if (asset->title() == title)
                return asset->uuid();
        return QString();
    }

    // Constructed with the fixture, hence before SetUp removes these same keys. A new default used
    // by the page belongs in modeKeys, which feeds both places.
    KeptDefaults kept{modeKeys(QStringLiteral("Figure")) + modeKeys(QStringLiteral("Idea Space"))};
    project::ProjectDocument* document = nullptr;
    window_test::RecordingController* controller = nullptr;
    StylingHost host;
    // Declared after the host it points to, so it is destroyed first.
    std::unique_ptr<project::GalleryController> page;
};

TEST_F(GalleryPagePreselection, ObjectsSharingAStyleSelectItsGroupAndItem)
{
    tavlocore::TXStyleManager& styles = tavlocore::TXStyleManager::styleManager();
    const QString uuid = styles.addMasterStyleToProjectInGroupWithNameWithStyle(
        *document->project(), tavlocore::kTXStyleGroupFigure, QStringLiteral("Shared"), QVariantMap{{"fill", "red"}});
    ASSERT_FALSE(uuid.isEmpty());
    auto first = tavlocore::TXBaseShape::create();
    auto second = tavlocore::TXBaseShape::create();
    first->setStyleUUID(uuid);
    second->setStyleUUID(uuid);
    host.objects = QList<std::shared_ptr<tavlocore::TXStyleable>>{first, second};
    // The saved group is deliberately another than the expected one, so landing on the masters
    // shows that the shared style outranks it.
    defaults().setObjectForKey(QStringLiteral("[Bundled] <templates>"), QStringLiteral("Figure Gallery Selected Group"));

    project::GalleryController& shown = show(first);
    EXPECT_EQ(QStringLiteral("[Masters] <styles>"), shown.selectedKeyInSourceList());
    EXPECT_EQ(QStringList{uuid}, selectedUUIDs());

    // Only the first showing preselects: a refresh keeps the user's group.
    shown.selectSourceNode(shown.outlineViewItemForPersistentObject(QStringLiteral("[Bundled] <templates>")));
    // Both objects still share the style, so a refresh that preselected again would jump back to
    // the masters.
    shown.refresh();
    EXPECT_EQ(QStringLiteral("[Bundled] <templates>"), shown.selectedKeyInSourceList());
}

TEST_F(GalleryPagePreselection, ObjectsOfDifferentStylesFallBackToTheSavedGroup)
{
    tavlocore::TXStyleManager& styles = tavlocore::TXStyleManager::styleManager();
    const QString uuid = styles.addMasterStyleToProjectInGroupWithNameWithStyle(
        *document->project(), tavlocore::kTXStyleGroupFigure, QStringLiteral("One"), QVariantMap{{"fill", "red"}});
    auto first = tavlocore::TXBaseShape::create();
    auto second = tavlocore::TXBaseShape::create();
    // Only the first shape gets the style; the second keeps what it was created with, so the two
    // have none in common.
    first->setStyleUUID(uuid);
    struct Case {
        QList<std::shared_ptr<tavlocore::TXStyleable>> objects;
        bool answered;
    };
    // Objects of different styles, an answer with no objects, and no answer at all. Each must
    // leave the saved group in place and no item selected.
    const Case cases[] = {{{first, second}, true}, {{}, true}, {{}, false}};
    for (const Case& test : cases) {
        if (test.answered)
            host.objects = test.objects;
        else
            host.objects.reset();
        // Written again in each round, so no case depends on what the previous page left under the
        // key.
        defaults().setObjectForKey(QStringLiteral("[Bundled] <templates>"),
                                   QStringLiteral("Figure Gallery Selected Group"));
        project::GalleryController& shown = show(first);
        EXPECT_EQ(QStringLiteral("[Bundled] <templates>"), shown.selectedKeyInSourceList()) << test.objects.size();
        EXPECT_TRUE(selectedUUIDs().isEmpty());
        // show would replace the page without telling it to close, so each round closes its own.
        shown.willClose();
        page.reset();
    }
}

TEST_F(GalleryPagePreselection, TheActiveIdeaSpacesTemplateSelectsItsRepositoryAndItem)
{
    project::ProjectDocument* personal = openTemplates(documents.repositories.personalPath(), {"Agenda", "Minutes"});
    tavlocore::TXBaseDrawingView canvas;
    auto drawing = tavlocore::TXBaseDrawing::create();
    // The drawing belongs to no project; the uuid is its only tie to the Agenda template. The page
    // reaches it through the host's controller and its canvas.
    drawing->setTemplateAssetUUID(uuidOfTitle(personal, QStringLiteral("Agenda")));
    canvas.setDrawing(drawing);
    controller->canvas = &canvas;

    show(nullptr);
    // SetUp removed the saved group and the host offers no objects, so this selection comes from
    // the template.
    EXPECT_EQ(QStringLiteral("[Personal] <templates>"), page->selectedKeyInSourceList());
    EXPECT_EQ(QStringList{uuidOfTitle(personal, QStringLiteral("Agenda"))}, selectedUUIDs());
    page->willClose();

    // The master template it came from goes first.
    const QString minutes = uuidOfTitle(personal, QStringLiteral("Minutes"));
    ASSERT_FALSE(minutes.isEmpty());
    drawing->setMasterTemplateAssetUUID(minutes);
    // Drops the old page before show builds the next, so the new one has its own first showing.
    page = nullptr;
    show(nullptr);
    EXPECT_EQ(QStringLiteral("[Personal] <templates>"), page->selectedKeyInSourceList());
    // Agenda is still set as the plain template and lies in the same repository, so the group
    // alone can't tell which uuid won; the selected item does.
    EXPECT_EQ(QStringList{minutes}, selectedUUIDs());
}

} // namespace
