#pragma once

#include "inspector/collections/FigureCollectionInspectorController.h"

#include <QIcon>

class QEvent;

namespace inspector {

// The application's notification of every modifier press and release; its
// object is the QKeyEvent.
inline constexpr char kCollectionFlagsChangedNotification[] = "Application NSEventTypeFlagsChanged";

// Whether the modifier is down once the flags-changed event has taken
// effect: the key's own press or release decides, whatever the event's
// flags say before the change. No event counts as up.
bool isModifierDownAfterFlagsChanged(const QEvent* event, Qt::Key key, Qt::KeyboardModifier modifier);

// A bar button's template image from the module images, in the label colour.
QIcon templateIcon(const QString& name);
// An image button of the bar's size at `x` in the module's view.
QPushButton* makeImageButton(QWidget* view, const QString& objectName, int x);

// A collection module with buttons that insert a child or a sibling text
// figure beside the one selected item; Alt turns the sibling button to
// insert before it.
class FigureInsertingCollectionInspectorController : public FigureCollectionInspectorController {
    Q_OBJECT
public:
    // The buttons' template images (resource names) and tool tips (English).
    struct InsertButtonLooks {
        QString childImage;
        const char* childToolTip;
        QString siblingImage;
        const char* siblingToolTip;
        QString previousSiblingImage;
        const char* previousSiblingToolTip;
    };

    FigureInsertingCollectionInspectorController(Kind kind, const QString& className, InsertButtonLooks looks);
    ~FigureInsertingCollectionInspectorController() override;

    Q_INVOKABLE void insertChild(QObject* sender);
    // Alt at the click decides, whatever the button shows.
    Q_INVOKABLE void insertSibling(QObject* sender);
    // The flags-changed event, or none (Alt then counts as released).
    void applicationKeyFlagsChanged(const QEvent* event);

    QPushButton* insertChildButton() const { return m_insertChildButton; }
    QPushButton* insertSiblingButton() const { return m_insertSiblingButton; }

protected:
    void addOwnControls(QWidget* view, int x) override;
    void refreshOwnControls() override;

private:
    InsertButtonLooks m_looks;
    QPointer<QPushButton> m_insertChildButton;
    QPointer<QPushButton> m_insertSiblingButton;
};

} // namespace inspector
