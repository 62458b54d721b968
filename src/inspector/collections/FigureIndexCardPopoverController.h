#pragma once

#include "inspector/InspectorPopoverController.h"
#include "inspector/collections/FigureCollectionInspectorController.h"

#include <QCheckBox>
#include <QColor>
#include <QPointer>

namespace controls {
class HVColorWell;
}

namespace tavlocore {
class TXIndexCardLayout;
}

namespace inspector {

// Edits the index cards of the Index Card module's share of the selection:
// whether they grow with their items, and the colours of the title line and
// the body lines, the clear colour standing for a line not drawn.
class FigureIndexCardPopoverController : public InspectorPopoverController {
    Q_OBJECT
public:
    FigureIndexCardPopoverController();
    ~FigureIndexCardPopoverController() override;

    void refresh() override;

    QCheckBox* autoResizesCheckbox() const { return m_autoResizesCheckbox; }
    controls::HVColorWell* titleLineColorWell() const { return m_titleLineColorWell; }
    controls::HVColorWell* bodyLineColorWell() const { return m_bodyLineColorWell; }

    Q_INVOKABLE void takeAutoResizesFrom(QObject* sender);
    Q_INVOKABLE void takeTitleLineColorFrom(QObject* sender);
    Q_INVOKABLE void takeBodyLineColorFrom(QObject* sender);

    // What a well shows for a line: its colour while it is drawn, else clear.
    static QColor shownLineColor(bool visible, const QColor& color);

protected:
    QWidget* loadView() override;

private:
    enum class Line { Title, Body };

    // The inspected cards that have an index card layout, in the module's order.
    CollectionFigureList cards() const;
    void takeLineColorFrom(Line line, QObject* sender);

    QPointer<QCheckBox> m_autoResizesCheckbox;
    QPointer<controls::HVColorWell> m_titleLineColorWell;
    QPointer<controls::HVColorWell> m_bodyLineColorWell;
};

} // namespace inspector
