#pragma once

#include "inspector/collections/FigureCollectionInspectorController.h"

class QEvent;

namespace inspector {

// The application's notification of every modifier press and release; its
// object is the QKeyEvent.
inline constexpr char kMindmapFlagsChangedNotification[] = "Application NSEventTypeFlagsChanged";

// The mind map module, with buttons that insert a child or a sibling text
// figure into the map; Alt turns the sibling button to insert before.
class FigureMindmapInspectorController : public FigureCollectionInspectorController {
    Q_OBJECT
public:
    FigureMindmapInspectorController();
    ~FigureMindmapInspectorController() override;

    Q_INVOKABLE void showMindmapPopover(QObject* sender) { showPopover(sender); }
    Q_INVOKABLE void insertChild(QObject* sender);
    Q_INVOKABLE void insertSibling(QObject* sender);
    // The flags-changed event, or none (Alt then counts as released).
    void applicationKeyFlagsChanged(const QEvent* event);

    QPushButton* insertChildButton() const { return m_insertChildButton; }
    QPushButton* insertSiblingButton() const { return m_insertSiblingButton; }

protected:
    void addOwnControls(QWidget* view, int x) override;
    void refreshOwnControls() override;

private:
    QPointer<QPushButton> m_insertChildButton;
    QPointer<QPushButton> m_insertSiblingButton;
};

} // namespace inspector
