/*
 * Carries out the project window's view commands: it shows and hides the toolbar, inspector and
 * status bar, changes ruler and page-break settings, starts presentations, routes find requests
 * and moves the focus. The bar toggles read the current state from the widgets and then call the
 * matching show or hide method. The inspector's state is applied to its split item and then stored
 * in the user defaults, while the status bar's is stored first and applied from there. Ruler and
 * page-break changes are stored and then announced through the notification center. Secondary view
 * commands are passed to the content controller as named actions.
 */
#include "project/ProjectController.h"

#include "controls/lists/HVOutlineView.h"
#include "organizer/OrganizerController.h"
#include "platform/ActionDispatch.h"
#include "platform/MenuItem.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "project/FigureHelpers.h"
#include "project/InspectorRefreshParts.h"
#include "project/ProjectWindow.h"
#include "project/ProjectWindowKeys.h"
#include "project/ProjectWindowParts.h"
#include "project/ShelfController.h"
#include "project/StatusBarController.h"
#include "project/SubContentController.h"
#include "project/TextObjects.h"
#include "tavlocore/preferences/TXPreferences.h"

#include <QApplication>
#include <QToolBar>

namespace project {

namespace {

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

} // namespace

// Toolbar.

void ProjectController::showToolbar(QObject*)
{
    if (!isToolbarVisible())
        for (QToolBar* toolbar : window()->findChildren<QToolBar*>())
            toolbar->show();
}

void ProjectController::hideToolbar(QObject*)
{
    // The visibility test also covers a missing window: it is false then, so window() is not
    // dereferenced.
    if (isToolbarVisible())
        for (QToolBar* toolbar : window()->findChildren<QToolBar*>())
            toolbar->hide();
}

void ProjectController::toggleToolbar(QObject* sender)
{
    if (isToolbarVisible())
        hideToolbar(sender);
    else
        showToolbar(sender);
}

bool ProjectController::isToolbarVisible() const
{
    if (!window())
        return false;
    // isHidden gives the toolbar's own state, where isVisible would also be false while the window
    // itself is off screen. One unhidden toolbar is enough: with one of two showing the result is
    // true, and a toggle then hides both.
    for (const QToolBar* toolbar : window()->findChildren<QToolBar*>())
        if (!toolbar->isHidden())
            return true;
    return false;
}

// Inspector bar.

void ProjectController::showInspectorBar(QObject*)
{
    if (!isInspectorBarVisible()) {
        setSplitItemCollapsed(m_inspectorItem, false);
        refreshInspectorWithInspectableController(static_cast<QObject*>(nullptr));
    }
    // Stored even when the bar was already visible, so the preference always ends up matching the
    // command.
    defaults().setBoolForKey(true, kProjectWindowInspectorBarVisibleKey);
}

void ProjectController::hideInspectorBar(QObject*)
{
    if (isInspectorBarVisible())
        setSplitItemCollapsed(m_inspectorItem, true);
    defaults().setBoolForKey(false, kProjectWindowInspectorBarVisibleKey);
}

void ProjectController::toggleInspectorBar(QObject* sender)
{
    if (isInspectorBarVisible())
        hideInspectorBar(sender);
    else
        showInspectorBar(sender);
}

bool ProjectController::isInspectorBarVisible() const
{
    // Without an inspector item the bar counts as hidden, so a toggle takes the show path.
    return m_inspectorItem && !m_inspectorItem->isHidden();
}

// Status bar.

void ProjectController::showStatusBar(QObject*)
{
    // The preference has to be written before the sync, which reads it back; in the other order
    // the bar would take on the former value.
    defaults().setBoolForKey(true, tavlocore::kTXPreferencesGeneralStatusBarVisible);
    syncStatusBarVisibility();
}

void ProjectController::hideStatusBar(QObject*)
{
    defaults().setBoolForKey(false, tavlocore::kTXPreferencesGeneralStatusBarVisible);
    syncStatusBarVisibility();
}

void ProjectController::toggleStatusBar(QObject* sender)
{
    if (isStatusBarVisible())
        hideStatusBar(sender);
    else
        showStatusBar(sender);
}

bool ProjectController::isStatusBarVisible() const
{
    return m_statusBarItem && !m_statusBarItem->isHidden();
}

void ProjectController::syncStatusBarVisibility()
{
    // The stored value is "visible" and the split item wants "collapsed", hence the negation. With
    // nothing stored the default true gives collapsed = false, so the bar shows.
    if (m_statusBarItem)
        setSplitItemCollapsed(m_statusBarItem,
                              !defaults().boolForKeyWithDefault(tavlocore::kTXPreferencesGeneralStatusBarVisible, true));
}

void ProjectController::focusOnStatusBar(QObject* sender)
{
    // Focusing a hidden bar brings it back first, and through showStatusBar also stores it as
    // visible.
    showStatusBar(sender);
    m_statusBarController->becomeFirstResponder();
}

void ProjectController::toggleStatusBarModule(QObject* sender)
{
    if (auto* item = qobject_cast<platform::MenuItem*>(sender))
        m_statusBarController->toggleStatusBarModuleWithIdentifier(item->representedObject().toString());
}

void ProjectController::toggleFigureHelperModule(QObject* sender)
{
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    // Stays empty for a sender that is not a menu item as well as for an identifier without a
    // helper; both end the command.
    const std::optional<FigureHelperModuleClass> helper =
        item ? figureHelperModuleClassWithIdentifier(item->representedObject().toString()) : std::nullopt;
    if (!helper)
        return;
    helper->setEnabled(!helper->isEnabled());
    refreshInspectorWithInspectableController(static_cast<QObject*>(nullptr));
}

// Rulers, page breaks and presentation.

void ProjectController::takeRulerUnitsFrom(QObject* sender)
{
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    if (!item)
        return;
    // The item's title is itself the stored value, so retitling the menu item changes what is
    // written to the defaults.
    const QString unit = item->title();
    defaults().setObjectForKey(unit, QStringLiteral("Ruler Units"));
    if (defaults().boolForKeyWithDefault(QStringLiteral("Ruler Units Also Change Editing Units"), false))
        defaults().setObjectForKey(unit, QStringLiteral("Editing Units"));
    // Posted after both defaults are written, so an observer that reads them on this notification
    // gets the new unit.
    platform::NotificationCenter::defaultCenter().postNotificationName(QStringLiteral("Ideaspace Update Rulers"));
}

void ProjectController::showPageBreaks(QObject*)
{
    // Flips the stored value on each call: a second call turns the page breaks off again.
    defaults().setBoolForKey(!defaults().boolForKey(kProjectWindowShowPageBreaksKey), kProjectWindowShowPageBreaksKey);
    platform::NotificationCenter::defaultCenter().postNotificationName(kProjectWindowAllNeedRefreshNotification, this);
}

void ProjectController::showPresentation(QObject*)
{
    beginPresentationInWindow(false);
}

void ProjectController::showPresentationInWindow(QObject*)
{
    beginPresentationInWindow(true);
}

// The canvas is asked by method name, so it need not offer these methods. indexOfMethod wants the
// signature with its parentheses and invokeMethod the bare name, so "stopEditingFigure()" loses
// its last two characters. The direct connection makes each call finish before the presentation
// starts.
void ProjectController::beginPresentationInWindow(bool inWindow)
{
    // Figure editing stops in each canvas before the presentation takes over.
    if (QWidget* canvas = activeIdeaSpaceView())
        for (const char* method : {"stopEditingFigure()", "stopPlayingVideoFigure()", "stopViewingAllFigures()"})
            if (canvas->metaObject()->indexOfMethod(method) >= 0)
                QMetaObject::invokeMethod(canvas, QByteArray(method).chopped(2).constData(), Qt::DirectConnection);
    if (auto* services = ProjectWindowServices::shared())
        services->startPresentationWithProjectControllerInWindow(this, inWindow);
}

// Find.

void ProjectController::find(QObject* sender)
{
    QWidget* focus = QApplication::focusWidget();
    QWidget* canvas = activeIdeaSpaceView();
    if (canvas) {
        // Only a text object that has the focus and is a direct child of the canvas gets the find
        // action. Focus anywhere else, even deeper inside the canvas, leads to the project search.
        if (focus && isTextObject(focus) && focus->parentWidget() == canvas)
            platform::sendAction(QStringLiteral("performFindPanelAction:"), focus, sender);
        else
            showSearchConditionally(sender);
        return;
    }
    // Without a canvas the routes are tried in order: the pane's text view, then a pane that
    // answers the text finder action, then the project search.
    SubContentController* pane = m_contentController ? m_contentController->activeSubContentController() : nullptr;
    QWidget* view = pane ? pane->actualContentView() : nullptr;
    if (view && isTextObject(view))
        platform::sendAction(QStringLiteral("performFindPanelAction:"), view, sender);
    else if (pane && platform::respondsToAction(pane, QStringLiteral("performTextFinderAction:")))
        platform::sendAction(QStringLiteral("performTextFinderAction:"), pane, sender);
    else
        showSearchConditionally(sender);
}

void ProjectController::quickFind(QObject*)
{
    if (auto* services = ProjectWindowServices::shared())
        services->showQuickFindPanelForProjectController(this);
}

QString ProjectController::sleuthPhraseFromText(const QString& text, qint64 maxWords, qint64 maxLength)
{
    QString joined = text;
    joined.remove(QLatin1Char('\n'));
    const QStringList words = joined.split(QLatin1Char(' '));
    // The word limit comes first and its result is not measured again: "one two three four" with
    // maxWords 3 gives "one two three" whatever maxLength is. A negative maxWords turns the limit
    // off, while 0 gives an empty phrase.
    if (maxWords >= 0 && words.size() > maxWords)
        return words.mid(0, maxWords).join(QLatin1Char(' '));
    if (maxLength > 0 && joined.size() > maxLength)
        return joined.left(maxLength - 1);
    return joined;
}

void ProjectController::findInSleuthShelf(QObject* sender)
{
    // Text selected in the focused widget wins and is used in full; the word and length limits
    // apply only to a figure's text.
    QString phrase = selectedTextOfTextObject(QApplication::focusWidget());
    if (phrase.isEmpty()) {
        // The single selected figure's text, when the canvas offers it.
        QWidget* canvas = activeIdeaSpaceView();
        // Read as a dynamic property, so a canvas without it gives an empty string and the phrase
        // stays empty.
        const QString text = canvas ? canvas->property("singleSelectedFigureText").toString() : QString();
        if (!text.isEmpty())
            phrase = sleuthPhraseFromText(
                text, defaults().integerForKeyWithDefault(QStringLiteral("Search in Sleuth Max Words"), 3),
                defaults().integerForKeyWithDefault(QStringLiteral("Search in Sleuth Max Length"), 30));
    }
    if (!isLibraryVisible())
        showLibrary(sender);
    // The module is selected before the search begins. An empty phrase is passed on too, so the
    // command opens the shelf even with nothing selected.
    if (auto* library = qobject_cast<LibraryShelfController*>(m_shelfController->controllerWithName(kLibraryShelfName))) {
        library->selectLibraryModuleWithUniqueName(kSleuthLibraryName);
        library->beginSleuthSearchWithPhrase(phrase);
    }
}

// Secondary view and focus.

void ProjectController::toggleSecondaryView(QObject* sender)
{
    platform::sendAction(QStringLiteral("toggleSecondaryView:"), m_contentController, sender);
}

void ProjectController::toggleSecondaryViewOrientation(QObject* sender)
{
    platform::sendAction(QStringLiteral("toggleSecondaryViewOrientation:"), m_contentController, sender);
}

void ProjectController::switchActiveView(QObject* sender)
{
    platform::sendAction(QStringLiteral("switchActiveView:"), m_contentController, sender);
}

void ProjectController::focusOnOrganizer(QObject*)
{
    if (QWidget* outline = m_organizerController ? qobject_cast<QWidget*>(m_organizerController->organizerOutlineView())
                                                 : nullptr)
        outline->setFocus(Qt::OtherFocusReason);
}

void ProjectController::focusOnContent(QObject*)
{
    if (QWidget* pane = m_contentController ? m_contentController->activeSubContentView() : nullptr)
        pane->setFocus(Qt::OtherFocusReason);
}

} // namespace project
