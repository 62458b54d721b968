/*
 * Gives a collection module two buttons that insert text figures through the active canvas view.
 * addOwnControls() builds them and registers an observer for modifier key events; each event
 * passes through applicationKeyFlagsChanged(), which picks the sibling button's icon and tool tip
 * and then updates what is enabled. The look of the button and the effect of a click are worked
 * out separately: insertSibling() asks the keyboard itself.
 */
#include "inspector/collections/FigureInsertingCollectionInspectorController.h"

#include "canvas/IdeaSpaceView.h"
#include "hvcore/TintedImages.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "tavlocore/collections/TXCollectionFigure.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>

namespace inspector {

namespace {

constexpr int kImageSide = 16;

} // namespace

// The palette is read at the time of the call, so an icon made earlier keeps its colour until it
// is made anew.
QIcon templateIcon(const QString& name)
{
    // Drawn at twice the size, for sharp images on dense screens too.
    return hvcore::tintedImageWithColor(QIcon(QStringLiteral(":/inspector/%1.svg").arg(name)),
                                        QApplication::palette().color(QPalette::ButtonText),
                                        QSize(kImageSide * 2, kImageSide * 2));
}

QPushButton* makeImageButton(QWidget* view, const QString& objectName, int x)
{
    auto* button = new QPushButton(view);
    button->setObjectName(objectName);
    button->setIconSize(QSize(kImageSide, kImageSide));
    button->setGeometry(x, 2, 30, 22);
    // The button can be reached with Tab, but a click leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

bool isModifierDownAfterFlagsChanged(const QEvent* event, Qt::Key key, Qt::KeyboardModifier modifier)
{
    // This test is what makes the cast below valid; an event of another type counts as up.
    if (!event || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return false;
    const auto* keyEvent = static_cast<const QKeyEvent*>(event);
    // The event's type outranks its flags here: a release of Alt gives false even if the flags
    // still contain Alt.
    if (keyEvent->key() == key)
        return keyEvent->type() == QEvent::KeyPress;
    // Another key's event leaves this modifier as it was, so the flags hold: Shift pressed while
    // Alt is down gives true for Alt.
    return keyEvent->modifiers().testFlag(modifier);
}

FigureInsertingCollectionInspectorController::FigureInsertingCollectionInspectorController(Kind kind,
                                                                                           const QString& className,
                                                                                           InsertButtonLooks looks)
    : FigureCollectionInspectorController(kind, className)
    , m_looks(std::move(looks))
{
}

FigureInsertingCollectionInspectorController::~FigureInsertingCollectionInspectorController()
{
    // The observer's callback captures this, so it must not outlive the object.
    platform::NotificationCenter::defaultCenter().removeObserver(static_cast<const void*>(this));
}

void FigureInsertingCollectionInspectorController::insertChild(QObject* sender)
{
    if (canvas::IdeaSpaceView* view = activeIdeaSpaceView())
        view->createChildTextFigure(sender);
}

void FigureInsertingCollectionInspectorController::insertSibling(QObject* sender)
{
    canvas::IdeaSpaceView* view = activeIdeaSpaceView();
    if (!view)
        return;
    // Asks the window system for the keys held now, not for those of the last event delivered.
    if (QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier))
        view->createPreviousTextFigure(sender);
    else
        view->createNextTextFigure(sender);
}

void FigureInsertingCollectionInspectorController::applicationKeyFlagsChanged(const QEvent* event)
{
    // The observer can be called after the view has deleted the button; the QPointer is null then.
    if (!m_insertSiblingButton)
        return;
    if (isModifierDownAfterFlagsChanged(event, Qt::Key_Alt, Qt::AltModifier)) {
        m_insertSiblingButton->setIcon(templateIcon(m_looks.previousSiblingImage));
        m_insertSiblingButton->setToolTip(platform::localizedString(m_looks.previousSiblingToolTip));
    } else {
        m_insertSiblingButton->setIcon(templateIcon(m_looks.siblingImage));
        m_insertSiblingButton->setToolTip(platform::localizedString(m_looks.siblingToolTip));
    }
    refreshOwnControls();
}

void FigureInsertingCollectionInspectorController::addOwnControls(QWidget* view, int x)
{
    m_insertChildButton = makeImageButton(view, QStringLiteral("insertChildButton"), x + 7);
    m_insertChildButton->setIcon(templateIcon(m_looks.childImage));
    m_insertChildButton->setToolTip(platform::localizedString(m_looks.childToolTip));
    connect(m_insertChildButton, &QPushButton::clicked, this, [this] { insertChild(m_insertChildButton); });

    // right() is the last pixel inside the button: with x = 0 the child button covers 7 to 36 and
    // this one starts at 44.
    m_insertSiblingButton =
        makeImageButton(view, QStringLiteral("insertSiblingButton"), m_insertChildButton->geometry().right() + 8);
    connect(m_insertSiblingButton, &QPushButton::clicked, this, [this] { insertSibling(m_insertSiblingButton); });

    // Gives the sibling button its first icon and tool tip, with Alt taken as up. Both buttons
    // have to exist by now, or refreshOwnControls() would return without setting their state.
    applicationKeyFlagsChanged(nullptr);
    platform::NotificationCenter::defaultCenter().addObserver(
        this, QLatin1String(kCollectionFlagsChangedNotification), nullptr,
        [this](const platform::Notification& notification) {
            applicationKeyFlagsChanged(notification.objectAs<const QEvent>());
        });
}

void FigureInsertingCollectionInspectorController::refreshOwnControls()
{
    if (!m_insertChildButton || !m_insertSiblingButton)
        return;
    const auto& items = *filteredCollectionItems();
    const auto& collections = *filteredCollections();
    // Evaluated first in the sibling test below, so items.front() is reached only when there is an
    // item. The root question goes to the first collection alone.
    const bool single = items.size() == 1;
    m_insertChildButton->setEnabled(single);
    // A root has no siblings.
    m_insertSiblingButton->setEnabled(single && !collections.empty()
                                      && !collections.front()->isRootFigure(items.front()));
}

} // namespace inspector
