#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace tavlocore {
class TXAssetTag;
}

namespace canvas {

class IdeaSpaceView;

// Where a saved style or stencil goes.
enum class SaveStyleDestination { Both, Master, Personal };

// The accessory view of the Save as Style and Save as Stencil alerts: the
// name field (identifier "Required", the canvas its delegate, first to take
// the keys) above the radio buttons Personal (chosen), Master and Both, and
// for stencils a gallery-tag pop-up beside Master or Personal.
class SaveStyleAccessory : public QWidget {
public:
    SaveStyleAccessory(IdeaSpaceView& view, const QString& proposedName);

    QLineEdit* nameField() const { return m_nameField; }
    QRadioButton* radioButton(SaveStyleDestination destination) const;
    SaveStyleDestination destination() const;
    void selectDestination(SaveStyleDestination destination);

    // A pop-up whose first item "Choose Optional Tag" chooses none; no pop-up
    // for no tags.
    void addTagPopUp(SaveStyleDestination beside, const QString& toolTip,
                     const QList<std::shared_ptr<tavlocore::TXAssetTag>>& tags);
    QComboBox* tagPopUp(SaveStyleDestination beside) const;
    // The tag the pop-up beside the destination has chosen, else null.
    std::shared_ptr<tavlocore::TXAssetTag> chosenTag(SaveStyleDestination beside) const;

private:
    struct Row {
        QRadioButton* radio = nullptr;
        QWidget* row = nullptr;
        QComboBox* popUp = nullptr;
        QList<std::shared_ptr<tavlocore::TXAssetTag>> tags;
    };
    Row& rowFor(SaveStyleDestination destination);
    const Row& rowFor(SaveStyleDestination destination) const;

    QLineEdit* m_nameField = nullptr;
    Row m_both;
    Row m_master;
    Row m_personal;
};

} // namespace canvas
