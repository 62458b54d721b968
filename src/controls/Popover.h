#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>

#include <memory>

class QWidget;

namespace controls {

class Popover;

// What a popover tells its owner as it opens and closes.
class PopoverDelegate {
public:
    virtual ~PopoverDelegate() = default;
    // Before the popover appears; not again when it is moved while shown.
    virtual void popoverWillShow(Popover& popover) = 0;
    virtual void popoverWillClose(Popover& popover) = 0;
};

// A small frameless window beside a rectangle of a view, above that view's
// window. It appears without animation and closes when told to, or, when
// transient, on a click outside it.
class Popover : public QObject {
    Q_OBJECT
public:
    explicit Popover(QObject* parent = nullptr);
    ~Popover() override;

    // --- popover behavior ---
    enum class Behavior : int {
        // Closes only when told to.
        ApplicationDefined = 0,
        // A mouse press outside closes it too; a press on the view it is
        // shown beside is left to that view, which usually toggles it.
        Transient = 1,
    };
    Behavior behavior() const { return m_behavior; }
    void setBehavior(Behavior behavior);
    // --- end of popover behavior ---

    // The popover's own window, which holds the content view.
    QWidget* window() const;
    // Takes ownership; replaces the content view shown before.
    void setContentView(QWidget* view);
    QWidget* contentView() const { return m_contentView; }
    void setDelegate(PopoverDelegate* delegate) { m_delegate = delegate; }
    // Whether showing makes the popover the active window, so that typing
    // goes into it.
    void setActivatesOnShow(bool activates) { m_activatesOnShow = activates; }

    // Shows (or moves) the popover next to the rectangle, in the view's
    // coordinates, on the preferred edge; it is kept on the view's screen.
    void showRelativeToRectOfViewPreferredEdge(const QRectF& rect, QWidget* view, Qt::Edge edge);
    // Below the button when one is given and visible, else at the pointer
    // kept inside the window; nothing without either.
    void showBelowButtonOrAtPointerInWindow(QWidget* button, QWidget* window);
    bool isShown() const;
    // The view it was last shown beside; null once that view is gone.
    QWidget* positioningView() const { return m_positioningView; }
    // Where it was last shown, in the positioning view's coordinates.
    QRectF positioningRect() const { return m_positioningRect; }
    Qt::Edge preferredEdge() const { return m_preferredEdge; }

    // Closes a shown popover; the delegate hears of it first. The window it
    // was shown over becomes active again when the popover was.
    void close();
    Q_INVOKABLE void performClose(QObject* sender);

private:
    void place();
    // --- popover behavior members ---
    bool eventFilter(QObject* watched, QEvent* event) override;
    void followBehavior();
    Behavior m_behavior = Behavior::ApplicationDefined;
    bool m_watchingClicks = false;
    // --- end of popover behavior members ---

    std::unique_ptr<QWidget> m_window;
    QPointer<QWidget> m_contentView;
    QPointer<QWidget> m_positioningView;
    QRectF m_positioningRect;
    Qt::Edge m_preferredEdge = Qt::BottomEdge;
    PopoverDelegate* m_delegate = nullptr;
    bool m_activatesOnShow = false;
};

// Keeps a popover application-defined while a dialog of its content runs,
// and gives it its own behaviour back afterwards, however the dialog ends.
class PopoverApplicationDefinedScope {
public:
    explicit PopoverApplicationDefinedScope(Popover* popover)
        : m_popover(popover)
    {
        if (m_popover) {
            m_previous = m_popover->behavior();
            m_popover->setBehavior(Popover::Behavior::ApplicationDefined);
        }
    }
    ~PopoverApplicationDefinedScope()
    {
        if (m_popover)
            m_popover->setBehavior(m_previous);
    }
    PopoverApplicationDefinedScope(const PopoverApplicationDefinedScope&) = delete;
    PopoverApplicationDefinedScope& operator=(const PopoverApplicationDefinedScope&) = delete;

private:
    QPointer<Popover> m_popover;
    Popover::Behavior m_previous = Popover::Behavior::ApplicationDefined;
};

} // namespace controls
