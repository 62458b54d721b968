#pragma once

#include "inspector/InspectorPopoverController.h"
#include "inspector/collections/FigureCollectionInspectorController.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>

namespace inspector {

// What the album and pinboard popovers have in common: collections whose
// items can show their titles, the title check box, and the copying of one
// selected item's style to its siblings. Everything is read from the
// module's lists of the last refresh; nothing is kept here. Each action is
// one undo step over all the collections, and one that changes nothing
// names no step.
class TitledCollectionPopoverController : public InspectorPopoverController {
    Q_OBJECT
public:
    using InspectorPopoverController::InspectorPopoverController;

    QCheckBox* titleVisibilityCheckbox() const { return m_titleVisibilityCheckbox; }
    QPushButton* styleCopyToAllButton() const { return m_styleCopyToAllButton; }

    Q_INVOKABLE void takeTitleVisibilityFrom(QObject* sender);
    Q_INVOKABLE void copyFigureStyleToAll(QObject* sender);

protected:
    // Empty while the popover belongs to no collection module.
    CollectionFigureList collections() const;
    tavlocore::TXFigureList items() const;
    static bool isOn(QObject* sender);

    QCheckBox* makeTitleVisibilityCheckbox(QWidget* parent);
    QPushButton* makeStyleCopyToAllButton(QWidget* parent);
    // Enabled while some collection is inspected; a mixed value comes as off.
    void showTitleVisibility(bool enabled, bool visible);
    // Only one selected item, not its collection's title, has siblings to
    // take its style.
    void refreshStyleCopyToAllButton();

private:
    QPointer<QCheckBox> m_titleVisibilityCheckbox;
    QPointer<QPushButton> m_styleCopyToAllButton;
};

} // namespace inspector
