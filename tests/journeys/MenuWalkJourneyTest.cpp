// The whole main menu, and the toolbar where the window has one, opened as
// a user opens it in each state of the application: no project, a project,
// a read-only project. Every item that validation enables must reach an
// object that answers its action, and no two items may share a shortcut
// (Qt would then fire neither).
#include "JourneyFixture.h"

#include "app/LaunchWindow.h"
#include "controls/text/CurrentEvent.h"
#include "platform/ActionDispatch.h"
#include "platform/ToolbarItem.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QClipboard>
#include <QFile>
#include <QKeySequence>
#include <QMap>
#include <QShortcut>
#include <QTemporaryDir>
#include <QToolBar>

namespace tavlo::journeys {
namespace {

struct Entry {
    QString where;
    QString title;
    QString action;
    bool enabled = false;
    bool hasSubmenu = false;
    bool answered = false;
    QKeySequence shortcut;
};

class MenuWalkJourneyTest : public JourneyFixture {
protected:
    void SetUp() override
    {
        JourneyFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralOpenUntitled);
    }

    void TearDown() override
    {
        if (!readOnlyLocation.isEmpty())
            QFile::setPermissions(readOnlyLocation,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        JourneyFixture::TearDown();
    }

    static Entry entryOf(platform::MenuItem* item, const QString& where)
    {
        Entry entry;
        entry.where = where;
        entry.title = QString(item->title()).remove(QLatin1Char('&'));
        entry.action = item->action();
        entry.enabled = item->isEnabled();
        entry.hasSubmenu = item->hasSubmenu();
        entry.answered = !entry.action.isEmpty() && platform::targetForAction(entry.action, item->target(), item);
        entry.shortcut = item->shortcut();
        return entry;
    }

    // Opens the menu as a user does (which validates its items), notes each
    // item, then opens its submenus in turn.
    void walk(QMenu* menu, const QString& where, QList<Entry>& entries)
    {
        menu->popup(QPoint(0, 0));
        QApplication::processEvents();
        QList<QPointer<platform::MenuItem>> items;
        for (QAction* action : menu->actions())
            if (auto* item = qobject_cast<platform::MenuItem*>(action); item && !item->isSeparator())
                items << item;
        for (const QPointer<platform::MenuItem>& item : items)
            if (item)
                entries << entryOf(item, where);
        for (const QPointer<platform::MenuItem>& item : items)
            if (item && item->submenu())
                walk(item->submenu(), where + QStringLiteral(" › ") + QString(item->title()).remove(QLatin1Char('&')),
                     entries);
        menu->hide();
        QApplication::processEvents();
    }

    // The main menu with Alt held, so that Alt-only items and the Help
    // menu's "Advanced" submenu are there too, then the toolbar's items and
    // the menus of its controls.
    QList<Entry> walkEverything(QWidget* window)
    {
        QList<Entry> entries;
        const controls::CurrentEventModifiersScope alt(Qt::AltModifier);
        for (platform::MenuItem* top : session->mainMenu().items()) {
            platform::updateMenuItem(top);
            entries << entryOf(top, QStringLiteral("menu bar"));
            walk(top->submenu(), QString(top->title()).remove(QLatin1Char('&')), entries);
        }
        for (platform::ToolbarItem* item : window->findChildren<platform::ToolbarItem*>()) {
            Entry entry;
            entry.where = QStringLiteral("toolbar");
            entry.title = item->label();
            entry.action = item->action();
            entry.enabled = item->validate();
            entry.hasSubmenu = item->menu() != nullptr;
            entry.answered = !entry.action.isEmpty() && platform::targetForAction(entry.action, item->target(), item);
            entry.shortcut = item->shortcut();
            entries << entry;
        }
        for (QToolBar* toolbar : window->findChildren<QToolBar*>())
            for (QMenu* menu : toolbar->findChildren<QMenu*>())
                walk(menu, QStringLiteral("toolbar › ") + menu->title(), entries);
        return entries;
    }

    static void expectEveryEnabledItemAnswered(const QList<Entry>& entries)
    {
        for (const Entry& entry : entries) {
            if (!entry.enabled)
                continue;
            if (entry.action.isEmpty())
                EXPECT_TRUE(entry.hasSubmenu) << "enabled and does nothing: " << entry.where.toStdString() << " › "
                                              << entry.title.toStdString();
            else
                EXPECT_TRUE(entry.answered) << "enabled without a receiver: " << entry.where.toStdString() << " › "
                                            << entry.title.toStdString() << " (" << entry.action.toStdString() << ")";
        }
    }

    // Menu items, toolbar items and the window's own shortcuts together.
    static void expectNoSharedShortcut(const QList<Entry>& entries, QWidget* window)
    {
        QMap<QString, QStringList> owners;
        for (const Entry& entry : entries)
            if (!entry.shortcut.isEmpty())
                owners[entry.shortcut.toString()] << entry.where + QStringLiteral(" › ") + entry.title;
        // The walk noted the menu and toolbar items; the window may have actions of its own.
        for (QAction* action : window->findChildren<QAction*>())
            if (!qobject_cast<platform::MenuItem*>(action) && !qobject_cast<platform::ToolbarItem*>(action))
                for (const QKeySequence& key : action->shortcuts())
                    owners[key.toString()] << QStringLiteral("window action ") + action->text();
        for (QShortcut* shortcut : window->findChildren<QShortcut*>())
            for (const QKeySequence& key : shortcut->keys())
                owners[key.toString()] << QStringLiteral("window shortcut");
        for (auto it = owners.constBegin(); it != owners.constEnd(); ++it)
            EXPECT_EQ(it.value().size(), 1) << it.key().toStdString() << " is shared by "
                                            << it.value().join(QStringLiteral(", ")).toStdString();
    }

    static const Entry* find(const QList<Entry>& entries, const char* action)
    {
        for (const Entry& entry : entries)
            if (entry.action == QLatin1String(action))
                return &entry;
        ADD_FAILURE() << "the walk met no item for " << action;
        return nullptr;
    }

    static void expectEnabled(const QList<Entry>& entries, std::initializer_list<const char*> actions, bool enabled)
    {
        for (const char* action : actions)
            if (const Entry* entry = find(entries, action))
                EXPECT_EQ(entry->enabled, enabled) << action;
    }

    QTemporaryDir folder;
    QString readOnlyLocation;
};

TEST_F(MenuWalkJourneyTest, WithoutAProjectEveryEnabledItemHasAReceiver)
{
    launch();
    ASSERT_TRUE(projects().isEmpty());
    QWidget* home = session->launchWindow();
    ASSERT_TRUE(home);
    activate(home);

    const QList<Entry> entries = walkEverything(home);
    expectEveryEnabledItemAnswered(entries);
    expectNoSharedShortcut(entries, home);
    expectEnabled(entries, {"newDocument:", "openDocument:", "applicationQuit:", "showDocumentation:",
                            "toggleContinuousSpellChecking:"},
                  true);
    expectEnabled(entries, {"saveDocument:", "performClose:", "toggleOrganizer:", "goBackwardInHistory:"}, false);
}

TEST_F(MenuWalkJourneyTest, InAProjectEveryEnabledItemHasAReceiver)
{
    launch();
    const QString location = folder.filePath(QStringLiteral("Plans.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location));
    project::ProjectDocument* document = openProject(location);
    ASSERT_TRUE(document && document->projectController());
    QWidget* window = document->projectController()->window();

    const QList<Entry> entries = walkEverything(window);
    expectEveryEnabledItemAnswered(entries);
    expectNoSharedShortcut(entries, window);
    expectEnabled(entries, {"saveDocument:", "performClose:", "toggleOrganizer:", "toggleShelf:", "newDocument:"},
                  true);

    // The canvas in focus brings its own commands into the chain.
    QWidget* canvas = document->projectController()->activeIdeaSpaceView();
    ASSERT_TRUE(canvas);
    canvas->setFocus(Qt::OtherFocusReason);
    // Paste is offered only with something on the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("walk"));
    QApplication::processEvents();
    const QList<Entry> onCanvas = walkEverything(window);
    expectEveryEnabledItemAnswered(onCanvas);
    expectEnabled(onCanvas, {"paste:", "includeNotesWhenCopyingText:"}, true);
}

TEST_F(MenuWalkJourneyTest, InAReadOnlyProjectEveryEnabledItemHasAReceiver)
{
    launch();
    const QString location = folder.filePath(QStringLiteral("Kept.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location));
    ASSERT_TRUE(QFile::setPermissions(location, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    readOnlyLocation = location;
    project::ProjectDocument* document = openProject(location);
    ASSERT_TRUE(document && document->projectController());
    ASSERT_TRUE(document->isReadOnly());
    QWidget* window = document->projectController()->window();
    QWidget* canvas = document->projectController()->activeIdeaSpaceView();
    ASSERT_TRUE(canvas);
    canvas->setFocus(Qt::OtherFocusReason);

    const QList<Entry> entries = walkEverything(window);
    expectEveryEnabledItemAnswered(entries);
    expectNoSharedShortcut(entries, window);
    expectEnabled(entries, {"saveDocument:", "renameDocument:", "revertDocumentToSaved:"}, false);
    expectEnabled(entries, {"performClose:", "showDocumentation:"}, true);
}

} // namespace
} // namespace tavlo::journeys
