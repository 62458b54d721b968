#pragma once

#include "inspector/InspectorPopoverController.h"

#include "controls/SegmentedControl.h"
#include "controls/colour/HVColorPicker.h"
#include "controls/colour/HVColorWell.h"
#include "controls/text/HVTextField.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QStringList>
#include <QTabWidget>

namespace inspector {

// The Scribble popover: on "Brush" the tool and the brush's colour, size,
// opacity and pressure (the window's brushes, so no undo), on "Permissions"
// the scribble's lock and its print, export and present permissions, each
// change a named undo step. The bar popover, the torn-off panel and the
// shelf each have an instance.
class ScribblePopoverController : public InspectorPopoverController {
    Q_OBJECT
public:
    ScribblePopoverController();

    void willClose() override;
    // refreshBrush, refreshBrushOptions, refreshRestrictions, in this order.
    void refresh() override;
    void refreshBrush();
    void refreshBrushOptions();
    void refreshRestrictions();

    Q_INVOKABLE void takeMainTabSwitchFrom(QObject* sender);
    void selectMainTabSegment(int segment);
    QString selectedTabLabel() const;

    Q_INVOKABLE void takeBrushFrom(QObject* sender);
    Q_INVOKABLE void takeBrushColorFrom(QObject* sender);
    Q_INVOKABLE void takeBrushSizeFrom(QObject* sender);
    Q_INVOKABLE void takeBrushOpacityFrom(QObject* sender);
    Q_INVOKABLE void resetBrush(QObject* sender);
    Q_INVOKABLE void takeColorPressureSensitiveFrom(QObject* sender);
    Q_INVOKABLE void takeSizePressureSensitiveFrom(QObject* sender);
    Q_INVOKABLE void takeLockRestrictionFrom(QObject* sender);
    Q_INVOKABLE void takePrintRestrictionFrom(QObject* sender);
    Q_INVOKABLE void takeExportRestrictionFrom(QObject* sender);
    Q_INVOKABLE void takePresentRestrictionFrom(QObject* sender);

    controls::SegmentedControl* mainTabSegments() const { return m_mainTabSegments; }
    QTabWidget* mainTabView() const { return m_mainTabView; }
    controls::HVColorPicker* brushColorPicker() const { return m_brushColorPicker; }
    controls::SegmentedControl* brushSelector() const { return m_brushSelector; }
    controls::HVColorWell* brushColorWell() const { return m_brushColorWell; }
    QSlider* brushSizeSlider() const { return m_brushSizeSlider; }
    controls::HVTextField* brushSizeField() const { return m_brushSizeField; }
    QSlider* brushOpacitySlider() const { return m_brushOpacitySlider; }
    controls::HVTextField* brushOpacityField() const { return m_brushOpacityField; }
    QPushButton* resetBrushButton() const { return m_resetBrushButton; }
    QCheckBox* colorPressureSensitiveCheckbox() const { return m_colorPressureSensitiveCheckbox; }
    QCheckBox* sizePressureSensitiveCheckbox() const { return m_sizePressureSensitiveCheckbox; }
    QCheckBox* restrictionsLockedCheckbox() const { return m_restrictionsLockedCheckbox; }
    QCheckBox* restrictionsPrintCheckbox() const { return m_restrictionsPrintCheckbox; }
    QCheckBox* restrictionsExportCheckbox() const { return m_restrictionsExportCheckbox; }
    QCheckBox* restrictionsPresentCheckbox() const { return m_restrictionsPresentCheckbox; }

protected:
    QWidget* loadView() override;

private:
    QWidget* makeBrushPage();
    QWidget* makePermissionsPage();
    // Sets or clears the flag on every inspected scribble by the box, as
    // one step under the name.
    void takeRestrictionFrom(QObject* sender, quint32 flag, const char* undoName);

    QStringList m_mainTabLabels;
    QPointer<controls::SegmentedControl> m_mainTabSegments;
    QPointer<QTabWidget> m_mainTabView;
    QPointer<controls::HVColorPicker> m_brushColorPicker;
    QPointer<controls::SegmentedControl> m_brushSelector;
    QPointer<controls::HVColorWell> m_brushColorWell;
    QPointer<QSlider> m_brushSizeSlider;
    QPointer<controls::HVTextField> m_brushSizeField;
    QPointer<QSlider> m_brushOpacitySlider;
    QPointer<controls::HVTextField> m_brushOpacityField;
    QPointer<QPushButton> m_resetBrushButton;
    QPointer<QCheckBox> m_colorPressureSensitiveCheckbox;
    QPointer<QCheckBox> m_sizePressureSensitiveCheckbox;
    QPointer<QCheckBox> m_restrictionsLockedCheckbox;
    QPointer<QCheckBox> m_restrictionsPrintCheckbox;
    QPointer<QCheckBox> m_restrictionsExportCheckbox;
    QPointer<QCheckBox> m_restrictionsPresentCheckbox;
};

} // namespace inspector
