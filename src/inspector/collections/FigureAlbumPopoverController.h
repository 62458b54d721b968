#pragma once

#include "inspector/collections/TitledCollectionPopoverController.h"

#include "controls/text/HVTextField.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>

namespace inspector {

// Edits the albums of the Album module's share of the selection: title
// visibility, the arrangement, the column width (the row height for the
// rows arrangement), the gaps between cells, and the copying of one item's
// style to its siblings.
class FigureAlbumPopoverController : public TitledCollectionPopoverController {
    Q_OBJECT
public:
    FigureAlbumPopoverController();
    ~FigureAlbumPopoverController() override;

    void refresh() override;

    QLabel* columnWidthLabel() const { return m_columnWidthLabel; }
    controls::HVTextField* columnWidthField() const { return m_columnWidthField; }
    QSpinBox* columnWidthStepper() const { return m_columnWidthStepper; }
    controls::HVTextField* horizontalGapField() const { return m_horizontalGapField; }
    QSpinBox* horizontalGapStepper() const { return m_horizontalGapStepper; }
    controls::HVTextField* verticalGapField() const { return m_verticalGapField; }
    QSpinBox* verticalGapStepper() const { return m_verticalGapStepper; }
    QComboBox* arrangementPopUp() const { return m_arrangementPopUp; }

    Q_INVOKABLE void takeArrangementFrom(QObject* sender);
    Q_INVOKABLE void takeColumnWidthFrom(QObject* sender);
    Q_INVOKABLE void takeHorizontalGapFrom(QObject* sender);
    Q_INVOKABLE void takeVerticalGapFrom(QObject* sender);

protected:
    QWidget* loadView() override;

private:
    enum class Gap { Horizontal, Vertical };
    void takeGapFrom(Gap gap, QObject* sender);

    QPointer<QLabel> m_columnWidthLabel;
    QPointer<controls::HVTextField> m_columnWidthField;
    QPointer<QSpinBox> m_columnWidthStepper;
    QPointer<controls::HVTextField> m_horizontalGapField;
    QPointer<QSpinBox> m_horizontalGapStepper;
    QPointer<controls::HVTextField> m_verticalGapField;
    QPointer<QSpinBox> m_verticalGapStepper;
    QPointer<QComboBox> m_arrangementPopUp;
};

} // namespace inspector
