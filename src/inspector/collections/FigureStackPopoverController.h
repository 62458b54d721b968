/*
 * Declares a popover that shows shared values of several stacks and receives edits through
 * invokable methods. The view's construction fills the control pointers, refresh() updates the
 * controls from the module's lists, and the getters hand those same controls out.
 */
#pragma once

#include "inspector/InspectorPopoverController.h"
#include "inspector/collections/CollectionQueryBlock.h"

#include "controls/text/HVTextField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

namespace inspector {

class FigureCollectionInspectorController;

// Edits the stack collections of the Stack module's share of the selection:
// title, auto size, the gap between items, sorting, the query and the
// copying of one item's style to its siblings.
class FigureStackPopoverController : public InspectorPopoverController {
    Q_OBJECT
public:
    FigureStackPopoverController();
    ~FigureStackPopoverController() override;

    void refresh() override;

    CollectionQueryBlock* queryBlock() const { return m_queryBlock; }

    // This getter and those below return null until the view has been built.
    QCheckBox* titleVisibilityCheckbox() const { return m_titleVisibilityCheckbox; }
    QCheckBox* autoSizeCheckbox() const { return m_autoSizeCheckbox; }
    QComboBox* stackPrimarySortingPopUp() const { return m_stackPrimarySortingPopUp; }
    QComboBox* stackSecondarySortingPopUp() const { return m_stackSecondarySortingPopUp; }
    QPushButton* styleCopyToAllButton() const { return m_styleCopyToAllButton; }
    controls::HVTextField* verticalGapField() const { return m_verticalGapField; }
    QSpinBox* verticalGapStepper() const { return m_verticalGapStepper; }

    // The sender is the control that was used. The gap action is shared by the field and the
    // stepper, and the sorting action by both pop-ups, so the sender tells them apart.
    Q_INVOKABLE void takeTitleVisibilityFrom(QObject* sender);
    Q_INVOKABLE void takeAutoSizeFrom(QObject* sender);
    Q_INVOKABLE void takeVerticalGapFrom(QObject* sender);
    Q_INVOKABLE void takeStackSortingFrom(QObject* sender);
    Q_INVOKABLE void copyFigureStyleToAll(QObject* sender);

protected:
    QWidget* loadView() override;

private:
    SharedCollectionFigureList collections() const;
    SharedFigureList items() const;

    // A plain pointer, null until loadView() runs; unlike the guarded pointers below, it does not
    // clear itself.
    CollectionQueryBlock* m_queryBlock = nullptr;
    // The view's widgets can be destroyed apart from this object, and a QPointer then turns null
    // instead of dangling.
    QPointer<QCheckBox> m_titleVisibilityCheckbox;
    QPointer<QCheckBox> m_autoSizeCheckbox;
    QPointer<QComboBox> m_stackPrimarySortingPopUp;
    QPointer<QComboBox> m_stackSecondarySortingPopUp;
    QPointer<QPushButton> m_styleCopyToAllButton;
    QPointer<controls::HVTextField> m_verticalGapField;
    QPointer<QSpinBox> m_verticalGapStepper;
};

} // namespace inspector
