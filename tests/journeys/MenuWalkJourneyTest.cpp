// The whole main menu, and the toolbar where the window has one, opened as
// a user opens it in each state of the application: no project, a project,
// a read-only project. Every item that validation enables must reach an
// object that answers its action, and no two items may share a shortcut
// (Qt would then fire neither). Choosing each enabled item must change
// something a user could see.
#include "JourneyFixture.h"
#include "MenuWalkSight.h"

#include "app/LaunchWindow.h"
#include "canvas/IdeaSpaceView.h"
#include "controls/HVZoomScrollView.h"
#include "controls/text/CurrentEvent.h"
#include "platform/ActionDispatch.h"
#include "platform/MailComposer.h"
#include "platform/NamedPasteboard.h"
#include "platform/UndoManager.h"
#include "platform/ToolbarItem.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QMap>
#include <QSet>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <functional>

namespace tavlo::journeys {
namespace {

struct Entry {
    QString where;
    QString title;
    QString action;
    bool enabled = false;
    bool hasSubmenu = false;
    bool answered = false;
    // The shown key, then a second binding if any.
    QList<QKeySequence> shortcuts;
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
        entry.shortcuts = item->shortcuts();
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
            entry.shortcuts = item->shortcuts();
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
            for (const QKeySequence& key : entry.shortcuts)
                owners[key.toString()] << entry.where + QStringLiteral(" › ") + entry.title;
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


    // Every item of the main menu, submenus filled as they open.
    QList<QPointer<platform::MenuItem>> everyMenuItem()
    {
        QList<QPointer<platform::MenuItem>> items;
        const std::function<void(QMenu*)> collect = [&](QMenu* menu) {
            menu->popup(QPoint(0, 0));
            QApplication::processEvents();
            QList<QMenu*> submenus;
            for (QAction* action : menu->actions())
                if (auto* item = qobject_cast<platform::MenuItem*>(action); item && !item->isSeparator()) {
                    items << item;
                    if (item->submenu())
                        submenus << item->submenu();
                }
            for (QMenu* submenu : submenus)
                collect(submenu);
            menu->hide();
            QApplication::processEvents();
        };
        for (platform::MenuItem* top : session->mainMenu().items())
            if (top->submenu())
                collect(top->submenu());
        return items;
    }

    // Chooses the item and lets its work and its windows come up. While it
    // works the run loop turns, as in the running program, and a window
    // that waits for an answer is answered with Cancel, as the user who
    // only looks would.
    void chooseAndLetItWork(platform::MenuItem* item)
    {
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [this] {
            // What is due now runs in the mode of the session that is up.
            clock.advance(0);
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                dismissedModals() << QString::fromLatin1(dialog->metaObject()->className());
                dialog->reject();
            }
        });
        driver.start(20);
        item->trigger();
        settle();
        QDeadlineTimer deadline(300);
        while (!deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        settle();
    }

    static QStringList& dismissedModals()
    {
        static QStringList names;
        return names;
    }

    // Chooses each enabled item of the main menu in turn, as a user does
    // (validated just before), with the window active, and names those
    // after which nothing a user could see had changed. Windows they bring
    // up are put away again, so each item starts from the walked window.
    QStringList itemsThatDoNothing(QWidget* window, const std::function<void()>& beforeEach = {})
    {
        test::AlertResponder::shared().setCancelsUnqueued(true);
        DesktopFileOpenings desktop({QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https"),
                                     QStringLiteral("mailto")});
        // A mail program that only notes that it was asked.
        const QString mail = folder.filePath(QStringLiteral("mail-program"));
        QFile script(mail);
        script.open(QIODevice::WriteOnly);
        script.write(QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1'\n").arg(folder.filePath(QStringLiteral("mails"))).toUtf8());
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        platform::setMailProgram(mail);

        QStringList dead;
        for (const QPointer<platform::MenuItem>& item : everyMenuItem()) {
            activate(window);
            if (beforeEach)
                beforeEach();
            if (!item || item->action().isEmpty() || item->submenu() || endsTheWalk(item->action()))
                continue;
            platform::updateMenuItem(item);
            if (!item->isEnabled())
                continue;
            if (isAlreadySo(*item))
                continue;
            const bool wasChecked = item->isChecked();
            const QString title = item->title();
            const QString action = item->action();
            const QSet<QWidget*> before = visibleWindows();
            const QList<platform::Document*> documentsBefore = documents().documents();
            // Something new on the clipboard, so that a copy of what it held shows.
            QApplication::clipboard()->setText(QStringLiteral("walk %1").arg(++chosen));
            const qint64 styles = platform::NamedPasteboard::pasteboardWithName(platform::kPasteboardNameFont).changeCount();
            const bool undoes = action == QLatin1String("undo:") || action == QLatin1String("redo:");
            if (!undoes)
                markUndoStacks();
            const MenuWalkSight sight = MenuWalkSight::take(documents(), desktop, orderedUndoStacks());
            chooseAndLetItWork(item);
            bool changed = !dismissedModals().isEmpty();
            dismissedModals().clear();
            if (item) {
                platform::updateMenuItem(item);
                changed = changed || item->isChecked() != wasChecked || item->title() != title;
            }
            changed = changed
                      || platform::NamedPasteboard::pasteboardWithName(platform::kPasteboardNameFont).changeCount()
                             != styles;
            const MenuWalkSight after = MenuWalkSight::take(documents(), desktop, orderedUndoStacks());
            changed = changed || !(after == sight);
            if (!changed)
                dead << QString(title).remove(QLatin1Char('&')) + QStringLiteral(" (") + action + QLatin1Char(')');
            for (QWidget* shown : visibleWindows())
                if (!before.contains(shown) && !shown->inherits("project::ProjectWindow"))
                    shown->hide();
            // A project an item made or opened is closed again.
            for (platform::Document* document : documents().documents())
                if (!documentsBefore.contains(document) && qobject_cast<project::ProjectDocument*>(document)) {
                    document->close();
                    settle();
                }
            // Each item starts from the same project: what one changed is undone.
            if (undoes)
                putBackAfter(action);
            else
                undoToMarks();
        }
        platform::setMailProgram(QString());
        test::AlertResponder::shared().setCancelsUnqueued(false);
        return dead;
    }

    // The documents' undo stacks and those of the idea spaces shown.
    QSet<platform::UndoManager*> undoStacks() const
    {
        QSet<platform::UndoManager*> stacks;
        for (platform::Document* document : documents().documents())
            if (platform::UndoManager* undo = document->undoManager())
                stacks << undo;
        for (QWidget* window : QApplication::topLevelWidgets())
            for (canvas::IdeaSpaceView* view : window->findChildren<canvas::IdeaSpaceView*>())
                if (platform::UndoManager* undo = view->undoManager())
                    stacks << undo;
        return stacks;
    }

    QList<platform::UndoManager*> orderedUndoStacks() const
    {
        QList<platform::UndoManager*> stacks = undoStacks().values();
        std::sort(stacks.begin(), stacks.end());
        return stacks;
    }

    // A step of no effect on every undo stack, so that what an item
    // changed can be undone down to it.
    void markUndoStacks()
    {
        for (platform::UndoManager* undo : undoStacks()) {
            undo->beginUndoGrouping();
            undo->registerUndoWithTarget(&undoMarkTarget, [] {});
            undo->setActionName(kWalkMark);
            undo->endUndoGrouping();
        }
    }

    void undoToMarks()
    {
        for (platform::UndoManager* undo : undoStacks()) {
            while (undo->canUndo() && undo->undoActionName() != kWalkMark) {
                undo->undo();
                settle();
            }
            // The mark itself, unless Undo took it already.
            if (undo->canUndo())
                undo->undo();
            undo->removeAllActionsWithTarget(&undoMarkTarget);
        }
        settle();
    }

    // Undo and Redo take their own step back.
    void putBackAfter(const QString& action)
    {
        for (platform::UndoManager* undo : undoStacks()) {
            if (action == QLatin1String("undo:") && undo->canRedo())
                undo->redo();
            else if (action == QLatin1String("redo:") && undo->canUndo())
                undo->undo();
        }
        settle();
    }

    static inline const QString kWalkMark = QStringLiteral("Walk Mark");

    static QSet<QWidget*> visibleWindows()
    {
        QSet<QWidget*> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && !qobject_cast<QMenu*>(window))
                windows << window;
        return windows;
    }

    // Choosing what is already so changes nothing, as it should: the value
    // that is checked, the project whose window is in front, the zoom that
    // is already actual size, and what the walked project already is.
    bool isAlreadySo(const platform::MenuItem& item) const
    {
        const QString action = item.action();
        if (item.isChecked()
            && (action.startsWith(QLatin1String("take")) || action.endsWith(QLatin1String("FromMenu:"))
                || action == QLatin1String("switchToLayer:")))
            return true;
        if (action == QLatin1String("openRecentDocument:")) {
            const QList<project::ProjectDocument*> open = projects();
            return !open.isEmpty()
                   && QString(item.title()).remove(QLatin1Char('&'))
                          == QFileInfo(open.last()->fileURL().toLocalFile()).completeBaseName();
        }
        if (action == QLatin1String("zoomToActualSize:")) {
            QWidget* window = QApplication::activeWindow();
            const auto* zoom = window ? window->findChild<controls::HVZoomScrollView*>() : nullptr;
            return zoom && qFuzzyCompare(zoom->magnification(), 1.0);
        }
        // The walk starts with every figure selected; the style on the style
        // pasteboard was copied from these figures.
        if (action == QLatin1String("selectAll:") || action == QLatin1String("pasteFont:"))
            return projects().size() == 1;
        // The two figures were pasted one below the other, left edges aligned.
        if (action == QLatin1String("alignLeftEdges:"))
            return projects().size() == 1;
        // The walked project's one idea space is its first and last item and the one shown.
        if (action == QLatin1String("selectFirstOrganizerItem:") || action == QLatin1String("selectLastOrganizerItem:"))
            return projects().size() == 1;
        return false;
    }

    // Items that end the session or close the walked window; their own
    // journeys show what they do.
    static bool endsTheWalk(const QString& action)
    {
        static const QStringList ending{QStringLiteral("applicationQuit:"), QStringLiteral("terminate:"),
                                        QStringLiteral("performClose:"), QStringLiteral("hide:")};
        return ending.contains(action);
    }

    QTemporaryDir folder;
    QString readOnlyLocation;
    int chosen = 0;
    QObject undoMarkTarget;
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

// An item that validation enables and whose action answers, but that
// changes nothing: planted in the real menu to show that the walk names
// such an item. No product class answers its action.
class DoesNothing : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void doNothing(QObject*) {}
    Q_INVOKABLE bool validateMenuItem(platform::MenuItem*) { return true; }
};

TEST_F(MenuWalkJourneyTest, AnEnabledItemThatDoesNothingFails)
{
    launch();
    QWidget* home = session->launchWindow();
    ASSERT_TRUE(home);
    DoesNothing receiver;
    platform::MenuItem* help = session->mainMenu().items().last();
    ASSERT_TRUE(help->submenu());
    auto* planted = new platform::MenuItem(QStringLiteral("Planted"), QStringLiteral("doNothing:"), QString(),
                                           help->submenu());
    planted->setTarget(&receiver);
    help->submenu()->addAction(planted);

    const QStringList dead = itemsThatDoNothing(home);
    EXPECT_TRUE(dead.contains(QStringLiteral("Planted (doNothing:)"))) << dead.join(QStringLiteral(", ")).toStdString();
    delete planted;
}

TEST_F(MenuWalkJourneyTest, WithoutAProjectEveryEnabledItemDoesSomething)
{
    launch();
    QWidget* home = session->launchWindow();
    ASSERT_TRUE(home);
    const QStringList dead = itemsThatDoNothing(home);
    EXPECT_TRUE(dead.isEmpty()) << "enabled and changing nothing: " << dead.join(QStringLiteral(", ")).toStdString();
}

TEST_F(MenuWalkJourneyTest, InAProjectEveryEnabledItemDoesSomething)
{
    launch();
    const QString location = folder.filePath(QStringLiteral("Plans.tavlo"));
    ASSERT_TRUE(makeProjectPackage(location));
    project::ProjectDocument* document = openProject(location);
    ASSERT_TRUE(document && document->projectController());
    QWidget* window = document->projectController()->window();
    // Two figures selected, so that the commands that arrange, align and
    // combine have something to act on.
    pasteText(QStringLiteral("walk"));
    pasteText(QStringLiteral("walk on"));
    ASSERT_TRUE(choose(QStringLiteral("selectAll:")));
    QPointer<QWidget> canvas = document->projectController()->activeIdeaSpaceView();
    ASSERT_TRUE(canvas);
    // Each item starts from both figures selected on the canvas in focus.
    const QStringList dead = itemsThatDoNothing(window, [&] {
        auto* view = qobject_cast<canvas::IdeaSpaceView*>(canvas.data());
        if (!view)
            return;
        if (view->isFigureEditing())
            view->stopEditingFigure();
        view->setFocus(Qt::OtherFocusReason);
        view->selectAll(nullptr);
        QApplication::processEvents();
    });
    EXPECT_TRUE(dead.isEmpty()) << "enabled and changing nothing: " << dead.join(QStringLiteral(", ")).toStdString();
}

} // namespace
} // namespace tavlo::journeys

#include "MenuWalkJourneyTest.moc"
