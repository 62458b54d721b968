#pragma once

#include "inspector/collections/TitledCollectionPopoverController.h"

#include <QCheckBox>
#include <QPointer>

namespace inspector {

// Edits the pinboards of the Pinboard module's share of the selection:
// title visibility, automatic resizing, and the copying of one item's style
// to its siblings.
class FigurePinboardPopoverController : public TitledCollectionPopoverController {
    Q_OBJECT
public:
    FigurePinboardPopoverController();
    ~FigurePinboardPopoverController() override;

    void refresh() override;

    QCheckBox* autoResizesCheckbox() const { return m_autoResizesCheckbox; }

    Q_INVOKABLE void takeAutoResizesFrom(QObject* sender);

protected:
    QWidget* loadView() override;

private:
    QPointer<QCheckBox> m_autoResizesCheckbox;
};

} // namespace inspector
