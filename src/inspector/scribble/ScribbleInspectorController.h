#pragma once

#include "inspector/InspectorModuleController.h"

#include "controls/SegmentedControl.h"
#include "controls/colour/HVColorPicker.h"
#include "controls/colour/HVColorWell.h"

#include <QPointer>
#include <QPushButton>

namespace inspector {

class ScribblePopoverController;

// The bar's Scribble module, while a brush or the eraser draws into the idea
// space's scribble: the tool, the brush's colour, and a button for the
// scribble popover with the brush's size, opacity and pressure and the
// scribble's permissions.
class ScribbleInspectorController : public InspectorModuleController {
    Q_OBJECT
public:
    ScribbleInspectorController();

    QString title() const override;
    QWidget* shelfView() override;
    bool shouldDisplayInShelfForCurrentSelection() const override { return true; }
    void projectOpening() override;
    void projectClosing() override;
    void deactivate() override;
    void refresh() override;

    Q_INVOKABLE void showScribblePopover(QObject* sender);
    Q_INVOKABLE void takeBrushFrom(QObject* sender);
    Q_INVOKABLE void takeBrushColorFrom(QObject* sender);

    QPushButton* scribbleButton() const { return m_scribbleButton; }
    controls::SegmentedControl* brushSelector() const { return m_brushSelector; }
    controls::HVColorWell* brushColorWell() const { return m_brushColorWell; }
    controls::HVColorPicker* brushColorPicker() const { return m_brushColorPicker; }
    ScribblePopoverController* scribblePopoverController() const;
    ScribblePopoverController* scribbleShelfPopoverController() const;

protected:
    QWidget* loadView() override;

private:
    QList<InspectorPopoverController*> existingPopoverControllers();

    QPointer<QPushButton> m_scribbleButton;
    QPointer<controls::SegmentedControl> m_brushSelector;
    QPointer<controls::HVColorWell> m_brushColorWell;
    QPointer<controls::HVColorPicker> m_brushColorPicker;
};

} // namespace inspector
