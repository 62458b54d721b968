/*
 * Declares a small inspector module with a fill and a pen colour well: loadView() supplies its
 * view, refresh() updates it, and each well has its own action method.
 */
#pragma once

#include "inspector/InspectorModuleController.h"

#include "controls/colour/HVColorWell.h"

#include <QPointer>

namespace inspector {

// Two colour wells in the bar for the selected figures: pen and fill.
class FigureShapeMiniInspectorController : public InspectorModuleController {
    Q_OBJECT
public:
    FigureShapeMiniInspectorController();

    QString title() const override;
    void refresh() override;

    Q_INVOKABLE void takeFillColorFrom(QObject* sender);
    Q_INVOKABLE void takePenColorFrom(QObject* sender);

    controls::HVColorWell* fillColorWell() const { return m_fillColorWell; }
    controls::HVColorWell* penColorWell() const { return m_penColorWell; }

protected:
    QWidget* loadView() override;

private:
    // Guarded and non-owning: null until assigned and null again once the widget is destroyed, so
    // the getters can return null.
    QPointer<controls::HVColorWell> m_fillColorWell;
    QPointer<controls::HVColorWell> m_penColorWell;
};

} // namespace inspector
