#pragma once

#include "inspector/InspectorModuleController.h"

#include <QPointer>
#include <QPushButton>

namespace inspector {

// The bar module of generated tables of contents. Unlike its collection
// kin it takes only the selected figures themselves, keeps them in the
// base's filtered objects, and has no shelf page.
class FigureTableOfContentsInspectorController : public InspectorModuleController {
    Q_OBJECT
public:
    FigureTableOfContentsInspectorController();

    QString title() const override;
    void projectOpening() override;
    void projectClosing() override;
    void refresh() override;

    // The selected objects that are tables of contents, in order.
    static QVariantList tablesOfContentsIn(const QVariantList& selectedObjects);

    QPushButton* tableOfContentsButton() const { return m_tableOfContentsButton; }
    InspectorPopoverController* tableOfContentsPopoverController() const;

    Q_INVOKABLE void showTableOfContentsPopover(QObject* sender);

protected:
    QWidget* loadView() override;

private:
    QPointer<QPushButton> m_tableOfContentsButton;
};

} // namespace inspector
