#pragma once

#include "inspector/InspectorModuleController.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>

namespace inspector {

class StylePopoverController;

// The bar's style module for figures and idea spaces: a pop-up of the
// named styles of the selection's style group, a stepper through them, and
// a button for the style popover.
class StyleInspectorController : public InspectorModuleController {
    Q_OBJECT
public:
    StyleInspectorController();

    QString title() const override;
    void projectOpening() override;
    void projectClosing() override;
    void refresh() override;

    Q_INVOKABLE void showStylePopover(QObject* sender);
    // The sender is the pop-up (its chosen item) or a menu item (its
    // represented object); each carries a style UUID.
    Q_INVOKABLE void takeStyleFrom(QObject* sender);
    Q_INVOKABLE void takeStyleFromStepper(QObject* sender);

    QPushButton* styleButton() const { return m_styleButton; }
    QComboBox* stylesPopup() const { return m_stylesPopup; }
    QSpinBox* stylesStepper() const { return m_stylesStepper; }
    StylePopoverController* stylePopoverController() const;
    // The group all filtered objects share; empty when they differ.
    QString styleGroupKey() const { return m_styleGroupKey; }

protected:
    QWidget* loadView() override;

private:
    QPointer<QPushButton> m_styleButton;
    QPointer<QComboBox> m_stylesPopup;
    QPointer<QSpinBox> m_stylesStepper;
    QString m_styleGroupKey;
};

} // namespace inspector
