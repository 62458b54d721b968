// The editor of user defaults that have no control in the settings window.
#include "app/AppDelegate.h"

#include "platform/Alert.h"
#include "platform/Localization.h"
#include "platform/UserDefaults.h"

#include <QJsonDocument>
#include <QLineEdit>
#include <QMetaType>
#include <QVBoxLayout>
#include <QWidget>

#include <limits>

namespace app {

namespace {

const QString kHelpAnchor = QStringLiteral("advanced-settings");
constexpr int kFieldWidth = 300;
constexpr int kFieldHeight = 24;

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Tab and Shift-Tab go from one field to the other and never leave the pair.
class KeyAndValueFields : public QWidget {
public:
    // Adding the fields to a layout installed on this widget makes it their parent, so the pair
    // owns both line edits from here on and the two pointers it keeps stay good for its lifetime.
    KeyAndValueFields(QLineEdit* keyField, QLineEdit* valueField)
        : m_keyField(keyField)
        , m_valueField(valueField)
    {
        auto* stack = new QVBoxLayout(this);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->addWidget(keyField);
        stack->addWidget(valueField);
        setFixedSize(kFieldWidth, 2 * kFieldHeight + stack->spacing());
        setFocusProxy(keyField);
    }

protected:
    // A line edit passes Tab up to its parent, so this override sees it for both fields. The
    // direction can be ignored, because with two fields the next and the previous are the same
    // one; when neither has the focus, the key field gets it. Returning true tells Qt that the
    // focus has moved, so it looks no further.
    bool focusNextPrevChild(bool) override
    {
        (m_keyField->hasFocus() ? m_valueField : m_keyField)->setFocus(Qt::TabFocusReason);
        return true;
    }

private:
    QLineEdit* m_keyField;
    QLineEdit* m_valueField;
};

QLineEdit* settingField(const char* placeholder, const QString& text)
{
    auto* field = new QLineEdit(text);
    field->setPlaceholderText(platform::localizedString(placeholder));
    field->setFixedSize(kFieldWidth, kFieldHeight);
    return field;
}

// Empty text passes, as no character fails the test. A sign does not, so "-5" is kept as text.
bool isNumberText(const QString& text)
{
    for (const QChar character : text)
        if ((character < u'0' || character > u'9') && character != u'.')
            return false;
    return true;
}

// The leading digits, with at most one ".", read as a number; what follows
// a second "." is left out, as a number read from the start of a text is.
double leadingDecimal(const QString& text)
{
    // In "1.2.3" the second point is at index 3, which leaves "1.2", read below as "1.20". Without
    // any point the inner search gives -1, the outer one starts at 0 and finds nothing, and the
    // whole text is used.
    const qsizetype secondPoint = text.indexOf(u'.', text.indexOf(u'.') + 1);
    const QString number = secondPoint < 0 ? text : text.left(secondPoint);
    // A "0" after it lets "." and "5." read as numbers too.
    bool ok = false;
    const double value = (number + u'0').toDouble(&ok);
    return ok ? value : 0.0;
}

// Expects text that isNumberText() accepted and that has no point. Empty text gives 0, and a
// number beyond the 64-bit range becomes the largest one.
qint64 saturatedInteger(const QString& digits)
{
    if (digits.isEmpty())
        return 0;
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    // Only too many digits can fail here.
    return ok ? value : std::numeric_limits<qint64>::max();
}

// The text alone decides the stored type. The point has to be tested before the plain number,
// since isNumberText() accepts both: "Yes" is stored as true, "1.5" as a double, "42" as an
// integer, empty text as the integer 0, and other text as it was typed.
void storeTypedValue(const QString& key, const QString& text)
{
    const QString folded = text.toLower();
    if (folded == u"yes" || folded == u"true")
        defaults().setBoolForKey(true, key);
    else if (folded == u"no" || folded == u"false")
        defaults().setBoolForKey(false, key);
    else if (isNumberText(text) && text.contains(u'.'))
        defaults().setDoubleForKey(leadingDecimal(text), key);
    else if (isNumberText(text))
        defaults().setIntegerForKey(saturatedInteger(text), key);
    else
        defaults().setObjectForKey(text, key);
}

QString currentValueText(const QVariant& value)
{
    // Tested first because a boolean also converts to a string and would then show as "true"
    // instead of "yes".
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("yes") : QStringLiteral("no");
    if (value.canConvert<QString>())
        return value.toString();
    // Lists and dictionaries have no text of their own.
    return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
}

} // namespace

void AppDelegate::changeAdvancedPreference(QObject*)
{
    changeAdvancedPreferenceKeyValueSilently(QString(), QString(), false);
}

// When silent, the value is stored at once and nothing is shown. Otherwise a dialog asks first,
// and a confirmed choice comes back through the silent branch, so both ways store values by the
// same rules.
void AppDelegate::changeAdvancedPreferenceKeyValueSilently(const QString& key, const QString& value, bool silently)
{
    if (silently) {
        if (!key.isEmpty())
            storeTypedValue(key, value);
        return;
    }

    using platform::localizedString;
    // An invalid variant means that the key has no value, which selects the "Set" wording below.
    const QVariant current = key.isEmpty() ? QVariant() : defaults().objectForKey(key);
    QString title = localizedString("Change Advanced Setting");
    QString message;
    QString firstButton = localizedString("Change");
    QString thirdButton = localizedString("Restore Default");
    if (key.isEmpty()) {
        message = localizedString("Change an advanced setting to a specific value, or restore its default setting. "
                                  "Click the ? button to learn more.");
    } else if (current.isValid()) {
        message = localizedString("Change the \"%1\" setting from \"%2\" to the given value. Or you can restore its "
                                  "default setting, if you wish.")
                      .arg(key, currentValueText(current));
    } else {
        title = localizedString("Set Advanced Setting");
        message =
            localizedString("Set the \"%1\" setting to the given value (it is not currently overridden).").arg(key);
        firstButton = localizedString("Set");
        // Without a current value there is no override to remove, so the third button gets no
        // title.
        thirdButton.clear();
    }
    platform::Alert alert = platform::Alert::alertWithMessageTextFirstButtonSecondButtonThirdButtonInformativeText(
        title, firstButton, localizedString("Cancel"), thirdButton, message);
    alert.setShowsHelp(true);
    alert.setHelpAnchor(kHelpAnchor);
    alert.setDelegate(this);
    alert.setKeyEquivalentForButton(platform::AlertFirstButtonReturn, QKeySequence(Qt::Key_Return));
    alert.setKeyEquivalentForButton(platform::AlertSecondButtonReturn, QKeySequence(Qt::Key_Escape));

    QLineEdit* valueField = settingField("Value", value);
    QLineEdit* keyField = nullptr;
    // A given key is fixed and only its value can be edited; without one, both are asked for.
    if (key.isEmpty()) {
        keyField = settingField("Key", QString());
        alert.setAccessoryView(new KeyAndValueFields(keyField, valueField));
    } else {
        alert.setAccessoryView(valueField);
    }

    const int choice = alert.runModal();
    if (choice == platform::AlertSecondButtonReturn)
        return;
    const QString chosenKey = keyField ? keyField->text() : key;
    const QString chosenValue = valueField->text();
    if (choice == platform::AlertThirdButtonReturn) {
        // An empty key is passed over here, as it is in the silent branch for the first button.
        if (!chosenKey.isEmpty())
            defaults().removeObjectForKey(chosenKey);
        return;
    }
    changeAdvancedPreferenceKeyValueSilently(chosenKey, chosenValue, true);
}

} // namespace app
