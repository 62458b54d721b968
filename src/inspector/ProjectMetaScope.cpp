/*
 * Links a scope pop-up's selection to what a table lists: each item carries its tag as item data,
 * one function reads the tag back, and others turn it into scope bits or an editing permission.
 */
#include "inspector/ProjectMetaScope.h"

#include "platform/Localization.h"
#include "tavlocore/meta/TXMetaScopes.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>

namespace inspector {

QComboBox* makeProjectMetaScopePopup(QWidget* parent)
{
    auto* popup = new QComboBox(parent);
    popup->addItem(platform::localizedString("This Project"), 0);
    popup->addItem(platform::localizedString("All Projects"), 1);
    popup->addItem(platform::localizedString("Other Sources"), 2);
    popup->setCurrentIndex(0);
    return popup;
}

int selectedProjectMetaScopeTag(const QComboBox* popup)
{
    if (!popup || popup->currentIndex() < 0)
        return -1;
    // Without the flag, item data that is not a number would read as 0, which is the tag of "This
    // Project".
    bool ok = false;
    const int tag = popup->currentData().toInt(&ok);
    return ok ? tag : -1;
}

// Tag 2 joins two scopes in one value. Tags without a case, -1 for no selection among them, list
// the project scope.
int projectMetaScopeForTag(int tag)
{
    switch (tag) {
    case 1: return tavlocore::kTXMetaScopePersonalRepository;
    case 2: return tavlocore::kTXMetaScopeBuiltInRepository | tavlocore::kTXMetaScopeExternalRepository;
    default: return tavlocore::kTXMetaScopeProject;
    }
}

bool isEditableProjectMetaScopeTag(int tag)
{
    return tag == 0 || tag == 1;
}

void setProjectMetaFieldEditable(QLineEdit* field, bool editable)
{
    if (!field)
        return;
    field->setReadOnly(!editable);
    // The field stays enabled and only borrows the disabled text colour, so its text can still be
    // selected and copied.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text,
                     QGuiApplication::palette().color(editable ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    field->setPalette(palette);
}

} // namespace inspector
