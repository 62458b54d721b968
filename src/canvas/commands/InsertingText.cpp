#include "canvas/IdeaSpaceView.h"

#include "controls/text/TextObjects.h"
#include "platform/ActionDispatch.h"
#include "platform/Responder.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QWidget>

namespace canvas {

namespace {

// Judgment: a search engine's home page that works without an account.
const QUrl kDefaultWebViewStartPage(QStringLiteral("https://duckduckgo.com/"));

// The focused widget of the key window, which may be another window than the canvas's.
QWidget* keyWindowFirstResponder()
{
    QWidget* window = QApplication::activeWindow();
    return window ? window->focusWidget() : nullptr;
}

void sendToApplicationDelegate(const QString& action, QObject* sender)
{
    if (QObject* delegate = platform::applicationDelegate())
        platform::sendAction(action, delegate, sender);
}

} // namespace

void IdeaSpaceView::insertDateTime(QObject* sender)
{
    insertTextWithApplicationAction(QStringLiteral("insertDateTime:"), sender);
}

void IdeaSpaceView::insertDate(QObject* sender)
{
    insertTextWithApplicationAction(QStringLiteral("insertDate:"), sender);
}

void IdeaSpaceView::insertTime(QObject* sender)
{
    insertTextWithApplicationAction(QStringLiteral("insertTime:"), sender);
}

void IdeaSpaceView::insertVariable(QObject* sender)
{
    insertTextWithApplicationAction(QStringLiteral("insertVariable:"), sender);
}

void IdeaSpaceView::insertCustomVariable(QObject* sender)
{
    insertTextWithApplicationAction(QStringLiteral("insertCustomVariable:"), sender);
}

void IdeaSpaceView::insertTextWithApplicationAction(const QString& action, QObject* sender)
{
    if (controls::isTextObject(keyWindowFirstResponder())) {
        sendToApplicationDelegate(action, sender);
        return;
    }
    createTextFigure(nullptr);
    if (!isFigureEditing())
        return;
    // The new figure's editor is the key window's first responder now.
    sendToApplicationDelegate(action, sender);
    stopEditingFigure();
}

void IdeaSpaceView::insertWebView(QObject*)
{
    const QUrl stored(platform::UserDefaults::standardUserDefaults().stringForKeyWithDefault(
        kInsertWebViewStartPageKey, kDefaultWebViewStartPage.toString()));
    // Only a secure page is opened by itself.
    const QUrl page = stored.isValid() && stored.scheme() == QLatin1String("https") && !stored.host().isEmpty()
        ? stored
        : kDefaultWebViewStartPage;
    insertWebViewFigureForURLSizeSpecificDomainHint(page, QSizeF(), QString());
}

} // namespace canvas
