#pragma once

#include "app/AppDelegate.h"
#include "app/ApplicationResources.h"
#include "app/ApplicationSession.h"
#include "app/DocumentController.h"
#include "app/MainMenu.h"
#include "controls/Popover.h"
#include "hvcore/Version.h"
#include "inspector/InspectorController.h"
#include "platform/Clock.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/MenuValidation.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "project/ProjectController.h"
#include "project/ProjectDocument.h"
#include "support/AlertResponder.h"
#include "support/KeptDefaults.h"
#include "support/EventLoopWait.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QHash>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

namespace tavlo::journeys {

// A saved project package with one idea space and lockfiles on; `adjust`
// may change the project before it is saved. Answers whether it was made.
inline bool makeProjectPackage(const QString& location,
                               const std::function<void(tavlocore::TXProject&)>& adjust = {})
{
    tavlocore::TXError error;
    auto project = tavlocore::TXProject::projectAtPathWithPassword(location, QString(), &error);
    EXPECT_TRUE(project) << error.localizedDescription.toStdString();
    if (!project)
        return false;
    project->setUseLockfile(1);
    tavlocore::TXOrganizerItemManager* organizer = project->organizerItemManager();
    organizer->closeDrawing(organizer->createDrawingWithTitleParentAtIndex(QStringLiteral("Ideas"), nullptr, 0));
    if (adjust)
        adjust(*project);
    const bool saved = project->saveOnSuccessClearEdits(true, &error);
    EXPECT_TRUE(saved) << error.localizedDescription.toStdString();
    project->close();
    return saved;
}

using test::KeptDefaults;

// The real application as a launch makes it, on a manual clock, with the
// agreement accepted. Alerts are answered by the test's AlertResponder.
class JourneyFixture : public testing::Test {
protected:
    void SetUp() override
    {
        platform::Clock::setCurrent(&clock);
        app::setApplicationResourcesFolder(QStringLiteral(TAVLO_RESOURCES_PATH));
        test::AlertResponder::shared().reset();
        defaults().setObjectForKey(app::kAgreementDate, QStringLiteral("DisplayedEULA"));
        defaults().setIntegerForKey(1000, QStringLiteral("Displayed Welcome Project"));
        // --- about, agreement, what's new ---
        // What's New was seen: its window would wait for the user.
        defaults().setIntegerForKey(qint64(hvcore::majorVersion()), QStringLiteral("Max Major Version"));
        // --- end of about, agreement, what's new ---
        // --- gallery window ---
        // File › New makes a project with a blank idea space at once; the
        // journeys of the new-project gallery window ask for it themselves.
        defaults().setIntegerForKey(1, QStringLiteral("Add Tab Option"));
        // --- end of gallery window ---
    }

    void TearDown() override
    {
        session.reset();
        drain();
        test::AlertResponder::shared().reset();
        platform::Clock::setCurrent(nullptr);
    }

    static platform::UserDefaults& defaults() { return platform::UserDefaults::standardUserDefaults(); }

    void launch(const QList<QUrl>& urls = {})
    {
        session = std::make_unique<app::ApplicationSession>();
        session->launch(urls);
        settle();
    }

    // The program run again after its quit. A quit asks the application's
    // event loop to end, and every modal loop after it would end at once; a
    // new process starts from an application that is not ending.
    void relaunch(const QList<QUrl>& urls = {})
    {
        session.reset();
        drain();
        QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
        launch(urls);
    }

    app::DocumentController& documents() const { return session->documentController(); }
    app::AppDelegate& delegate() const { return session->delegate(); }

    // The documents of the user's own projects, in opening order.
    QList<project::ProjectDocument*> projects() const { return documents().nonRepositoryDocuments(); }

    project::ProjectController* frontController() const
    {
        const QList<project::ProjectDocument*> open = projects();
        return open.isEmpty() ? nullptr : open.last()->projectController();
    }

    // The visible control of the front window's inspector bar with that name.
    template <class Control>
    Control* barControl(const char* name) const
    {
        QWidget* bar = frontController()->inspectorController()->view();
        for (Control* control : bar->findChildren<Control*>(QLatin1String(name)))
            if (control->isVisible())
                return control;
        return nullptr;
    }

    // The bar's module popover while it is shown.
    controls::Popover* shownPopover() const
    {
        auto* bar = qobject_cast<inspector::InspectorController*>(frontController()->inspectorController());
        controls::Popover* popover = bar ? bar->activePopover() : nullptr;
        return popover && popover->isShown() ? popover : nullptr;
    }

    // Opens the project as File › Open would and makes its window active;
    // null when no window came up.
    project::ProjectController* openProjectWindow(const QString& location)
    {
        documents().openDocumentWithContentsOfURLDisplayCompletionHandler(
            QUrl::fromLocalFile(location), true, [](platform::Document*, bool, const platform::Error& error) {
                EXPECT_FALSE(error) << error.localizedDescription.toStdString();
            });
        settle();
        project::ProjectController* controller = frontController();
        if (controller)
            activate(controller->window());
        return controller;
    }

    // Opens the package as the file manager hands it over.
    project::ProjectDocument* openProject(const QString& location)
    {
        project::ProjectDocument* opened = nullptr;
        documents().openDocumentWithContentsOfURLDisplayCompletionHandler(
            QUrl::fromLocalFile(location), true, [&](platform::Document* document, bool, const platform::Error& error) {
                EXPECT_FALSE(error) << error.localizedDescription.toStdString();
                opened = qobject_cast<project::ProjectDocument*>(document);
            });
        settle();
        if (opened && opened->projectController())
            activate(opened->projectController()->window());
        return opened;
    }

    // Text pasted onto the front window's canvas becomes a text figure.
    void pasteText(const QString& text)
    {
        project::ProjectController* controller = frontController();
        ASSERT_TRUE(controller);
        QWidget* canvas = controller->activeIdeaSpaceView();
        ASSERT_TRUE(canvas) << "the window shows no idea space";
        activate(controller->window());
        canvas->setFocus(Qt::OtherFocusReason);
        QGuiApplication::clipboard()->setText(text);
        ASSERT_TRUE(choose(QStringLiteral("paste:"))) << "Edit › Paste is disabled";
    }

    // What the first idea space of the package on disk holds, read as
    // another program would.
    static int figuresOnDisk(const QString& location)
    {
        tavlocore::TXError error;
        auto project = tavlocore::TXProject::projectAtPathWithPasswordReadOnly(location, QString(), true, &error);
        if (!project)
            return -1;
        tavlocore::TXOrganizerItemManager* organizer = project->organizerItemManager();
        auto drawing = organizer->loadDrawingWithAsset(organizer->firstDrawingAsset());
        const int count = drawing ? int(drawing->figures().size()) : -1;
        if (drawing)
            organizer->closeDrawing(drawing);
        project->close();
        return count;
    }

    // Makes the window active, as a click on it would.
    static void activate(QWidget* window)
    {
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
    }

    // The first main-menu item, in any menu or submenu, that the test
    // accepts, validated as a menu opening does.
    platform::MenuItem* menuItemWhere(const std::function<bool(const platform::MenuItem&)>& accepts) const
    {
        for (platform::MenuItem* top : session->mainMenu().items()) {
            QMenu* menu = top->submenu();
            if (!menu)
                continue;
            // Submenus belong to the menu they sit in.
            QList<QMenu*> menus{menu};
            menus += menu->findChildren<QMenu*>();
            for (QMenu* each : menus)
                for (QAction* entry : each->actions())
                    if (auto* item = qobject_cast<platform::MenuItem*>(entry); item && accepts(*item)) {
                        platform::updateMenuItem(item);
                        return item;
                    }
        }
        return nullptr;
    }

    // The titles of the projects File › Open Recent lists as it opens.
    QStringList openRecentTitles() const
    {
        QMenu* file = session->mainMenu().submenuOfItemWithTag(app::kMainMenuFileTag);
        QMenu* recent = nullptr;
        for (QAction* entry : file ? file->actions() : QList<QAction*>())
            if (QString(entry->text()).remove(QLatin1Char('&')) == platform::localizedString("Open Recent"))
                recent = entry->menu();
        EXPECT_TRUE(recent) << "no Open Recent submenu";
        if (!recent)
            return {};
        emit recent->aboutToShow();
        QStringList titles;
        for (QAction* entry : recent->actions())
            if (auto* item = qobject_cast<platform::MenuItem*>(entry);
                item && !item->isSeparator() && item->action() == QStringLiteral("openRecentDocument:"))
                titles << item->text();
        return titles;
    }

    // File › Share, filled as it opens.
    QMenu* openedFileShareMenu() const
    {
        platform::MenuItem* share = menuItemWhere([](const platform::MenuItem& item) { return item.tag() == 149; });
        if (!share || !share->submenu())
            return nullptr;
        emit share->submenu()->aboutToShow();
        return share->submenu();
    }

    // The first item of File › Share or of its submenus, breadth first,
    // that the test accepts with the title of the submenu it sits in
    // (empty in the menu itself); each menu validated as it opens.
    platform::MenuItem* fileShareItemWhere(
        const std::function<bool(const platform::MenuItem&, const QString& submenu)>& accepts) const
    {
        QList<std::pair<QMenu*, QString>> menus;
        if (QMenu* share = openedFileShareMenu())
            menus.append({share, QString()});
        while (!menus.isEmpty()) {
            const auto [menu, title] = menus.takeFirst();
            platform::updateMenu(menu);
            for (QAction* entry : menu->actions()) {
                if (entry->menu())
                    menus.append({entry->menu(), entry->text()});
                if (auto* item = qobject_cast<platform::MenuItem*>(entry); item && accepts(*item, title))
                    return item;
            }
        }
        return nullptr;
    }

    // The item so titled in the File › Share submenu so titled, or in the
    // menu itself for an empty submenu title.
    platform::MenuItem* fileShareItem(const QString& submenu, const QString& title) const
    {
        return fileShareItemWhere([&](const platform::MenuItem& item, const QString& holder) {
            return item.title() == title && holder == submenu;
        });
    }

    // The main-menu item with that action.
    platform::MenuItem* menuItem(const QString& action) const
    {
        return menuItemWhere([&](const platform::MenuItem& item) { return item.action() == action; });
    }

    // Chooses the menu item as a user does: only when it is enabled.
    bool choose(const QString& action)
    {
        platform::MenuItem* item = menuItem(action);
        EXPECT_TRUE(item) << "no menu item for " << action.toStdString();
        if (!item || !item->isEnabled())
            return false;
        item->trigger();
        settle();
        return true;
    }

    // Moves the clock on, firing what falls due.
    void advance(double seconds)
    {
        clock.advance(qint64(seconds * 1000));
        settle();
    }

    // Lets queued work and events run; projects read on workers arrive.
    void settle()
    {
        QDeadlineTimer deadline(test::kPatientWaitMilliseconds);
        do {
            QApplication::processEvents(QEventLoop::AllEvents, 10);
            platform::RunLoop::main().runForSeconds(0.0);
        } while (session && documents().hasPendingOpens() && !deadline.hasExpired());
        QApplication::processEvents();
    }

    static void drain()
    {
        QApplication::processEvents();
        platform::RunLoop::main().runForSeconds(0.0);
        QApplication::processEvents();
    }

    platform::ManualClock clock;
    std::unique_ptr<app::ApplicationSession> session;
};

} // namespace tavlo::journeys
