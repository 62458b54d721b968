// The selection's Markdown export as a user reaches it: the project
// window's Share menu and the main menu's File › Export Figures As.
#include "CanvasJourneyFixture.h"

#include "hvcore/Folders.h"
#include "project/SharingInfo.h"
#include "support/AlertResponder.h"

#include <QFile>
#include <QMenu>

namespace tavlo::journeys {
namespace {

// Exports a selected two-item list as Markdown by two menu routes and expects the same file text
// and the same remembered share from both. Each test starts from the shared helper that builds and
// selects the list, queues a path for the save panel, picks the item and reads the file back. The
// alert responder is one shared object, so it is reset before each test and checked for unused
// answers after it.
class SelectionTextExportJourneyTest : public CanvasJourney {
protected:
    void SetUp() override
    {
        CanvasJourney::SetUp();
        // Comes before launch(), so the remembered shares live in the test's folder and none from
        // elsewhere can stand at the front of the list.
        hvcore::setApplicationSupportFolderOverride(folder.filePath(QStringLiteral("Support")));
        test::AlertResponder::shared().reset();
    }

    void TearDown() override
    {
        // A path still queued means that an export never opened its panel. Checking it here covers
        // each test of the class.
        EXPECT_EQ(test::AlertResponder::shared().pendingPanelAnswers(), 0);
        CanvasJourney::TearDown();
        hvcore::setApplicationSupportFolderOverride(QString());
    }

    // A list of two items on a new project's canvas, selected as a whole.
    canvas::IdeaSpaceView* projectWithSelectedList()
    {
        launch();
        canvas::IdeaSpaceView* view = newProject();
        // GoogleTest's ASSERT macros need a function returning void, so failure is passed on as
        // null and the caller asserts.
        if (!view)
            return nullptr;
        const auto list = addList(view, {QStringLiteral("Pack"), QStringLiteral("Drive")});
        view->addFigureAsOnlySelection(list);
        settle();
        return view;
    }

    QString fileText(const QString& path) const
    {
        QFile file(path);
        // A file that cannot be opened reads as empty text, so the checks on its contents fail in
        // the ordinary way.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    void expectRememberedMarkdownShare()
    {
        // The latest share stands at the front, so only the first entry is looked at.
        const QVariantList recents = project::recentSharesOf(frontController()->sharingInfo());
        ASSERT_FALSE(recents.isEmpty());
        const QVariantMap recent = recents.front().toMap();
        EXPECT_EQ(recent.value(project::kRecentShareSelectorKey).toString(), QStringLiteral("exportAsMarkdown:"));
        // The remembered title has to make sense without its submenu: "Markdown..." under "Export
        // Figure As" is stored as "Export Figure As Markdown", without the dots.
        EXPECT_EQ(recent.value(project::kRecentShareTitleKey).toString(), QStringLiteral("Export Figure As Markdown"));
    }
};

TEST_F(SelectionTextExportJourneyTest, AListGoesToMarkdownFromTheShareMenuAndIsRemembered)
{
    canvas::IdeaSpaceView* view = projectWithSelectedList();
    ASSERT_TRUE(view);
    QString submenu;
    platform::MenuItem* markdown = fileShareItemWhere([&](const platform::MenuItem& item, const QString& holder) {
        // Overwritten for each item visited, so it names the holder of the match only as long as
        // the search stops there.
        submenu = holder;
        return item.action() == QLatin1String("exportAsMarkdown:");
    });
    ASSERT_TRUE(markdown);
    // Singular, because the list is one figure. With two figures selected the submenu reads
    // "Export Figures As".
    EXPECT_EQ(submenu, QStringLiteral("Export Figure As"));
    EXPECT_EQ(markdown->title(), QStringLiteral("Markdown..."));
    const QString chosen = folder.filePath(QStringLiteral("Trip.md"));
    test::AlertResponder::shared().queueChosenPath(chosen);
    ASSERT_TRUE(chooseItem(markdown));

    // The panel has been answered by now, but the responder keeps its request, so the title,
    // prompt and file types can be checked afterwards.
    const auto& asked = test::AlertResponder::shared().panels().last().request;
    EXPECT_EQ(asked.title, QStringLiteral("Export Markdown"));
    EXPECT_EQ(asked.prompt, QStringLiteral("Export"));
    EXPECT_EQ(asked.allowedFileTypes, (QStringList{QStringLiteral("md"), QStringLiteral("markdown")}));
    const QString text = fileText(chosen);
    // The line breaks are part of the check: each item must end its own line.
    EXPECT_TRUE(text.contains(QStringLiteral("- Pack\n")) && text.contains(QStringLiteral("- Drive\n")))
        << text.toStdString();
    expectRememberedMarkdownShare();
}

TEST_F(SelectionTextExportJourneyTest, TheMainMenusItemExportsTheSame)
{
    canvas::IdeaSpaceView* view = projectWithSelectedList();
    ASSERT_TRUE(view);
    platform::MenuItem* markdown = menuItemWhere([](const platform::MenuItem& item) {
        // The Share menu holds an item with this action too. Having no target is what marks the
        // one in the main menu.
        return item.action() == QLatin1String("exportAsMarkdown:") && !item.target();
    });
    ASSERT_TRUE(markdown);
    ASSERT_TRUE(markdown->isEnabled());
    const QString chosen = folder.filePath(QStringLiteral("Trip.md"));
    test::AlertResponder::shared().queueChosenPath(chosen);
    ASSERT_TRUE(chooseItem(markdown));
    const QString text = fileText(chosen);
    EXPECT_TRUE(text.contains(QStringLiteral("- Pack\n")) && text.contains(QStringLiteral("- Drive\n")))
        << text.toStdString();
    expectRememberedMarkdownShare();

    // With nothing selected there is nothing to export.
    view->clearSelection();
    settle();
    // The menu is not opened here, so the item is brought up to date by hand before its state is
    // read.
    platform::updateMenuItem(markdown);
    EXPECT_FALSE(markdown->isEnabled());
}

} // namespace
} // namespace tavlo::journeys
