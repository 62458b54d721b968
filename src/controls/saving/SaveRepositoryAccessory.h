#pragma once

#include "platform/Alert.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace tavlocore {
class TXAssetLibrary;
class TXAssetTag;
} // namespace tavlocore

namespace controls {

// Where a saved style, template or stencil goes.
enum class SaveRepositoryChoice { Both, Master, Personal };

// The accessory view of the save alerts of styles, templates and stencils:
// the name field (identifier "Required", first to take the keys) above the
// radio buttons Personal (chosen), Master and Both, and optionally a
// gallery-tag pop-up beside Master or Personal. The owner hears of edits to
// the name and clicks on the radio buttons through the two callbacks.
class SaveRepositoryAccessory : public QWidget {
public:
    using TextDidChange = std::function<void(QLineEdit* field)>;
    using ChoiceTaken = std::function<void(QRadioButton* radio)>;

    SaveRepositoryAccessory(const QString& proposedName, TextDidChange textDidChange, ChoiceTaken choiceTaken);

    QLineEdit* nameField() const { return m_nameField; }
    QRadioButton* radioButton(SaveRepositoryChoice choice) const;
    SaveRepositoryChoice choice() const;
    void selectChoice(SaveRepositoryChoice choice);

    // A pop-up whose first item "Choose Optional Tag" chooses none; no pop-up
    // for no tags.
    void addTagPopUp(SaveRepositoryChoice beside, const QString& toolTip,
                     const QList<std::shared_ptr<tavlocore::TXAssetTag>>& tags);
    QComboBox* tagPopUp(SaveRepositoryChoice beside) const;
    // The tag the pop-up beside the choice has chosen, else null.
    std::shared_ptr<tavlocore::TXAssetTag> chosenTag(SaveRepositoryChoice beside) const;

private:
    struct Row {
        QRadioButton* radio = nullptr;
        QWidget* row = nullptr;
        QComboBox* popUp = nullptr;
        QList<std::shared_ptr<tavlocore::TXAssetTag>> tags;
    };
    Row& rowFor(SaveRepositoryChoice choice);
    const Row& rowFor(SaveRepositoryChoice choice) const;

    QLineEdit* m_nameField = nullptr;
    Row m_both;
    Row m_master;
    Row m_personal;
};

// The gallery tags of a library (true under kTXAssetTagCollectionKey);
// none without a library.
QList<std::shared_ptr<tavlocore::TXAssetTag>> galleryTagsOfLibrary(const tavlocore::TXAssetLibrary* library);

// The alert around the accessory (which it takes): "Save" (Return) and
// "Cancel" (Escape) below the texts; a help button answered by the
// application delegate when a help anchor is given. Save starts enabled
// only with a proposed name.
platform::Alert saveRepositoryAlert(const QString& message, const QString& informativeText,
                                    const QString& helpAnchor, SaveRepositoryAccessory* accessory);

} // namespace controls
