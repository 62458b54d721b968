/*
 * Builds the contents of a save alert, with a name, a destination and optional gallery tags, and
 * wraps them in the alert. The constructor creates the three rows; addTagPopUp() may then extend a
 * row, and must run before chosenTag() can return a tag for it. The choice is not stored
 * separately: choice() and chosenTag() read the widgets when called. saveRepositoryAlert() comes
 * last, since it reads the name field to set the initial state of Save.
 */
#include "controls/saving/SaveRepositoryAccessory.h"

#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/tags/TXAssetTag.h"

#include "platform/Localization.h"
#include "platform/Responder.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

namespace controls {

namespace {

// A radio button's styled title; a click on it chooses the button.
class RadioTitle : public QLabel {
public:
    RadioTitle(const QString& html, QRadioButton* radio, QWidget* parent)
        : QLabel(html, parent)
        , m_radio(radio)
    {
        // Our own fixed titles, never text from outside.
        setTextFormat(Qt::RichText);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // click() emits clicked just as a press on the button itself does, so the ChoiceTaken
        // callback runs for the title too; setChecked would not trigger it.
        if (event->button() == Qt::LeftButton && m_radio->isEnabled())
            m_radio->click();
        QLabel::mouseReleaseEvent(event);
    }

private:
    QRadioButton* m_radio;
};

} // namespace

SaveRepositoryAccessory::SaveRepositoryAccessory(const QString& proposedName, TextDidChange textDidChange,
                                                 ChoiceTaken choiceTaken)
{
    // Transparent: the alert's own background shows through.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);

    m_nameField = new QLineEdit(proposedName, this);
    m_nameField->setObjectName(QStringLiteral("Required"));
    m_nameField->setFixedSize(500, 24);
    column->addWidget(m_nameField);
    column->addSpacing(10);
    setFocusProxy(m_nameField);
    // The proposed name is already in the field, so the callback hears only later changes,
    // including those made in code.
    if (textDidChange) {
        QObject::connect(m_nameField, &QLineEdit::textChanged, this,
                         [textDidChange, field = m_nameField] { textDidChange(field); });
    }

    // Each radio button sits in its own row widget, and Qt makes buttons exclusive by themselves
    // only among siblings. The group is what unchecks the others across rows.
    auto* group = new QButtonGroup(this);
    // The order here is the order on screen. Each html text is also the key for its localized
    // version.
    const struct {
        Row* row;
        const char* identifier;
        const char* html;
    } rows[] = {
        {&m_personal, "Personal", "<b>Personal</b> - for use in this project and other projects"},
        {&m_master, "Master", "<b>Master</b> - for use only in this project, changes are broadcast to instances"},
        {&m_both, "Both",
         "<b>Both</b> - a dynamic master for this project <i>and</i> a copy in personal for use in other projects"},
    };
    for (const auto& each : rows) {
        each.row->row = new QWidget(this);
        auto* line = new QHBoxLayout(each.row->row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(2);
        each.row->radio = new QRadioButton(each.row->row);
        each.row->radio->setObjectName(QString::fromLatin1(each.identifier));
        group->addButton(each.row->radio);
        line->addWidget(each.row->radio);
        line->addWidget(new RadioTitle(platform::localizedString(each.html), each.row->radio, each.row->row));
        line->addSpacing(5);
        line->addStretch();
        // clicked is not emitted by setChecked, so neither the preselection below nor
        // selectChoice() reaches this callback.
        if (choiceTaken) {
            QObject::connect(each.row->radio, &QRadioButton::clicked, this,
                             [choiceTaken, radio = each.row->radio] { choiceTaken(radio); });
        }
        column->addWidget(each.row->row);
    }
    m_personal.radio->setChecked(true);
}

// Personal leaves the switch and shares the final return, so a value outside the enumeration also
// gets a valid row.
SaveRepositoryAccessory::Row& SaveRepositoryAccessory::rowFor(SaveRepositoryChoice choice)
{
    switch (choice) {
    case SaveRepositoryChoice::Both: return m_both;
    case SaveRepositoryChoice::Master: return m_master;
    case SaveRepositoryChoice::Personal: break;
    }
    return m_personal;
}

const SaveRepositoryAccessory::Row& SaveRepositoryAccessory::rowFor(SaveRepositoryChoice choice) const
{
    // The other overload changes nothing itself, and its result is handed out as const again.
    return const_cast<SaveRepositoryAccessory*>(this)->rowFor(choice);
}

QRadioButton* SaveRepositoryAccessory::radioButton(SaveRepositoryChoice choice) const
{
    return rowFor(choice).radio;
}

SaveRepositoryChoice SaveRepositoryAccessory::choice() const
{
    // Personal is the fallback, so it is also the answer if no button is checked.
    if (m_both.radio->isChecked())
        return SaveRepositoryChoice::Both;
    if (m_master.radio->isChecked())
        return SaveRepositoryChoice::Master;
    return SaveRepositoryChoice::Personal;
}

void SaveRepositoryAccessory::selectChoice(SaveRepositoryChoice choice)
{
    rowFor(choice).radio->setChecked(true);
}

void SaveRepositoryAccessory::addTagPopUp(SaveRepositoryChoice beside, const QString& toolTip,
                                          const QList<std::shared_ptr<tavlocore::TXAssetTag>>& tags)
{
    Row& row = rowFor(beside);
    // The first pop-up of a row wins: a second call changes neither its items nor its tags.
    if (tags.isEmpty() || row.popUp)
        return;
    row.popUp = new QComboBox(row.row);
    row.popUp->setToolTip(toolTip);
    QFont small = row.popUp->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    row.popUp->setFont(small);
    // This item carries no data, which is how chosenTag() tells it from a tag.
    row.popUp->addItem(platform::localizedString("Choose Optional Tag"));
    // Each item stores its position in the tag list, one less than its position in the pop-up: the
    // first tag is item 1 with data 0.
    for (int index = 0; index < tags.size(); ++index)
        row.popUp->addItem(tags.at(index)->name(), index);
    row.popUp->setFixedWidth(150);
    row.tags = tags;
    // Before the stretch that closes the row.
    auto* line = static_cast<QHBoxLayout*>(row.row->layout());
    // The row holds button, title, spacing and stretch, so count() is 4 and the pop-up goes in at
    // 3. The cast relies on the constructor giving each row a QHBoxLayout.
    line->insertWidget(line->count() - 1, row.popUp);
}

QComboBox* SaveRepositoryAccessory::tagPopUp(SaveRepositoryChoice beside) const
{
    return rowFor(beside).popUp;
}

std::shared_ptr<tavlocore::TXAssetTag> SaveRepositoryAccessory::chosenTag(SaveRepositoryChoice beside) const
{
    const Row& row = rowFor(beside);
    if (!row.popUp)
        return nullptr;
    bool ok = false;
    // For the item without data the conversion fails and ok is false, so the result is null
    // instead of the tag at 0.
    const int index = row.popUp->currentData().toInt(&ok);
    return ok && index >= 0 && index < row.tags.size() ? row.tags.at(index) : nullptr;
}

QList<std::shared_ptr<tavlocore::TXAssetTag>> galleryTagsOfLibrary(const tavlocore::TXAssetLibrary* library)
{
    // The empty list for a null library makes addTagPopUp() add nothing, so callers can pass the
    // result straight on.
    return library ? library->tagsWithValueForCustomKey(true, tavlocore::kTXAssetTagCollectionKey)
                   : QList<std::shared_ptr<tavlocore::TXAssetTag>>();
}

platform::Alert saveRepositoryAlert(const QString& message, const QString& informativeText,
                                    const QString& helpAnchor, SaveRepositoryAccessory* accessory)
{
    platform::Alert alert;
    alert.setMessageText(message);
    alert.setInformativeText(informativeText);
    // Save must be added before Cancel, because setFirstButtonEnabled() below addresses it by
    // position.
    const int save = alert.addButtonWithTitle(platform::localizedString("Save"));
    const int cancel = alert.addButtonWithTitle(platform::localizedString("Cancel"));
    alert.setKeyEquivalentForButton(save, QKeySequence(Qt::Key_Return));
    alert.setKeyEquivalentForButton(cancel, QKeySequence(Qt::Key_Escape));
    if (!helpAnchor.isEmpty()) {
        alert.setShowsHelp(true);
        alert.setHelpAnchor(helpAnchor);
        alert.setDelegate(platform::applicationDelegate());
    }
    alert.setAccessoryView(accessory);
    // The accessory must not be null here. This sets just the starting state: later edits reach
    // the owner through TextDidChange, and enabling Save again is up to that callback. A name of
    // spaces counts as text.
    alert.setFirstButtonEnabled(!accessory->nameField()->text().isEmpty());
    return alert;
}

} // namespace controls
