/*
 * Runs a modal alert with a one-line text field and turns the outcome into a single string. The
 * field is filled and watched before the alert runs, and its text is read only after the Mail
 * button ended it; any other result gives a null string.
 */
#include "controls/text/MailNameAlert.h"

#include "controls/text/HVTextField.h"
#include "hvcore/TextHelpers.h"
#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"

#include <QLineEdit>

namespace controls {

QString runMailNameAlert(const QString& message, const QString& informativeText, const QString& proposedName,
                         QObject* context, const std::function<void(const platform::Notification&)>& textDidChange)
{
    platform::Alert alert;
    alert.setMessageText(message);
    alert.setInformativeText(informativeText);
    const int mail = alert.addButtonWithTitle(platform::localizedString("Mail"));
    const int cancel = alert.addButtonWithTitle(platform::localizedString("Cancel"));
    alert.setKeyEquivalentForButton(mail, QKeySequence(Qt::Key_Return));
    alert.setKeyEquivalentForButton(cancel, QKeySequence(Qt::Key_Escape));
    auto* field = new QLineEdit(proposedName);
    field->setObjectName(QStringLiteral("Required"));
    field->setFixedSize(200, 24);
    // With `context` as the receiver, destroying it ends the connection; the lambda keeps its own
    // copy of the callback.
    QObject::connect(field, &QLineEdit::textChanged, context, [textDidChange, field] {
        textDidChange(platform::Notification{QString::fromLatin1(kControlTextDidChangeNotification),
                                             static_cast<QObject*>(field), {}});
    });
    alert.setAccessoryView(field);
    // The proposed name was set before the connection existed and so sent no notification, which
    // is why the button's starting state is set here.
    alert.setFirstButtonEnabled(hvcore::containsText(proposedName));
    field->setFocus();
    if (alert.runModal() != mail)
        return QString();
    return field->text();
}

} // namespace controls
