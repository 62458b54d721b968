/*
 * Builds a dialog whose controls and key copy are kept in step in both directions. A key is loaded
 * into the controls by updateUIFromCustomDataKey, and each change of format or affix goes through
 * updateSample, which writes the controls back into the key and formats a sample with it. Choosing
 * a style first resets the controls that depend on it. All three ways out, confirm, cancel and
 * reject, meet in endSheet, which closes the dialog and reports the result to the completion given
 * to beginSheetForWindow.
 */
#include "inspector/meta/EditCustomKeyController.h"

#include "platform/Localization.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLocale>
#include <QVBoxLayout>

#include <climits>
#include <optional>

namespace inspector {

namespace {

using Key = tavlocore::TXCustomDataKey;

// Pairs an untranslated title with its style constant; the title is localized when the pop-up is
// filled.
struct StyleItem {
    const char* title;
    int style;
};

// The order here is the order in the pop-up. Each style travels as the item's data, so entries can
// be reordered without changing what a choice means.
const StyleItem kStyleItems[] = {
    {"Text", Key::kNumberStyleText},
    {"Decimal", Key::kNumberStyleDecimal},
    {"Currency", Key::kNumberStyleCurrency},
    {"Currency (ISO Code)", Key::kNumberStyleCurrencyISOCode},
    {"Currency (Plural)", Key::kNumberStyleCurrencyPlural},
    {"Currency (Accounting)", Key::kNumberStyleCurrencyAccounting},
    {"Percent", Key::kNumberStylePercent},
    {"Scientific", Key::kNumberStyleScientific},
    {"Spelled Out", Key::kNumberStyleSpellOut},
    {"Ordinal", Key::kNumberStyleOrdinal},
};

// The choices offered for the maximum number of decimals. The number itself is the item's data, so
// its index in the list has no meaning.
const int kDecimalsItems[] = {0, 1, 2, 3, 4, 5, 6, 8, 10};

// The four currency styles share their default decimals, grouping and sample number, so they are
// tested as one group.
bool isCurrency(int style)
{
    return style == Key::kNumberStyleCurrency || style == Key::kNumberStyleCurrencyISOCode
        || style == Key::kNumberStyleCurrencyPlural || style == Key::kNumberStyleCurrencyAccounting;
}

QString decimalPoint()
{
    return QLocale::system().decimalPoint();
}

// Gives -1 for an empty selection, which updateCustomDataKeyFromUI tells apart from a chosen tag
// by its sign.
int selectedTag(const QComboBox* popUp)
{
    return popUp->currentIndex() < 0 ? -1 : popUp->currentData().toInt();
}

// The range is checked before narrowing to int. Otherwise 4294967298 would typically wrap to 2 and
// select the wrong item. A tag out of range or not in the list clears the selection.
void selectTag(QComboBox* popUp, qint64 tag)
{
    popUp->setCurrentIndex(tag < INT_MIN || tag > INT_MAX ? -1 : popUp->findData(int(tag)));
}

} // namespace

EditCustomKeyController* EditCustomKeyController::defaultViewController(QWidget* parent)
{
    return new EditCustomKeyController(false, parent);
}

EditCustomKeyController* EditCustomKeyController::defaultViewControllerForFormats(QWidget* parent)
{
    return new EditCustomKeyController(true, parent);
}

EditCustomKeyController::EditCustomKeyController(bool layoutForFormats, QWidget* parent)
    : QDialog(parent)
    , m_layoutForFormats(layoutForFormats)
{
    setObjectName(QStringLiteral("EditCustomKeyController"));
    setWindowTitle(platform::localizedString(layoutForFormats ? "Number Format" : "Custom Data Key"));
    setWindowModality(Qt::WindowModal);

    m_nameLabel = new QLabel(platform::localizedString("Name:"), this);
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_nameField = new QLineEdit(this);
    m_nameField->setObjectName(QStringLiteral("nameField"));
    m_nameField->setMinimumWidth(220);
    m_prefixField = new QLineEdit(this);
    m_prefixField->setObjectName(QStringLiteral("prefixField"));
    m_suffixField = new QLineEdit(this);
    m_suffixField->setObjectName(QStringLiteral("suffixField"));
    m_stylePopUpButton = new QComboBox(this);
    m_stylePopUpButton->setObjectName(QStringLiteral("stylePopUpButton"));
    for (const StyleItem& item : kStyleItems)
        m_stylePopUpButton->addItem(platform::localizedString(item.title), item.style);
    m_usesGroupingSeparatorCheckbox =
        new QCheckBox(platform::localizedString("Use grouping separator"), this);
    m_usesGroupingSeparatorCheckbox->setObjectName(QStringLiteral("usesGroupingSeparatorCheckbox"));
    m_numberOfDecimalsPopUpButton = new QComboBox(this);
    m_numberOfDecimalsPopUpButton->setObjectName(QStringLiteral("numberOfDecimalsPopUpButton"));
    for (const int decimals : kDecimalsItems)
        m_numberOfDecimalsPopUpButton->addItem(QLocale().toString(decimals), decimals);
    // The sample is plain selectable text in two lines, the input above its formatted form.
    m_sampleField = new QLabel(this);
    m_sampleField->setObjectName(QStringLiteral("sampleField"));
    // A prefix such as "<b>" is shown as typed.
    m_sampleField->setTextFormat(Qt::PlainText);
    m_sampleField->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* grid = new QGridLayout;
    grid->addWidget(m_nameLabel, 0, 0, Qt::AlignRight);
    grid->addWidget(m_nameField, 0, 1);
    grid->addWidget(new QLabel(platform::localizedString("Prefix:"), this), 1, 0, Qt::AlignRight);
    grid->addWidget(m_prefixField, 1, 1);
    grid->addWidget(new QLabel(platform::localizedString("Suffix:"), this), 2, 0, Qt::AlignRight);
    grid->addWidget(m_suffixField, 2, 1);
    grid->addWidget(new QLabel(platform::localizedString("Style:"), this), 3, 0, Qt::AlignRight);
    grid->addWidget(m_stylePopUpButton, 3, 1);
    grid->addWidget(m_usesGroupingSeparatorCheckbox, 4, 1);
    grid->addWidget(new QLabel(platform::localizedString("Decimals:"), this), 5, 0, Qt::AlignRight);
    grid->addWidget(m_numberOfDecimalsPopUpButton, 5, 1);
    grid->addWidget(new QLabel(platform::localizedString("Sample:"), this), 6, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(m_sampleField, 6, 1);

    auto* buttons = new QDialogButtonBox(this);
    m_cancelButton = buttons->addButton(platform::localizedString("Cancel"), QDialogButtonBox::RejectRole);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_createButton = buttons->addButton(platform::localizedString(layoutForFormats ? "Set" : "Add"),
                                        QDialogButtonBox::AcceptRole);
    m_createButton->setObjectName(QStringLiteral("createButton"));
    // Return in one of the fields then confirms the sheet, as long as the button is enabled.
    m_createButton->setDefault(true);
    // The buttons answer through their actions, not the box's accept/reject.
    connect(m_createButton, &QPushButton::clicked, this, [this] { create(m_createButton); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancel(m_cancelButton); });
    // The activated signal comes from a user's choice and not from setCurrentIndex, so loading a
    // key into the pop-ups does not start these handlers.
    connect(m_stylePopUpButton, &QComboBox::activated, this, [this] { takeStyleFrom(m_stylePopUpButton); });
    connect(m_numberOfDecimalsPopUpButton, &QComboBox::activated, this,
            [this] { takeChangeFrom(m_numberOfDecimalsPopUpButton); });
    // For the same reason this uses clicked, which setChecked does not emit.
    connect(m_usesGroupingSeparatorCheckbox, &QCheckBox::clicked, this,
            [this] { takeChangeFrom(m_usesGroupingSeparatorCheckbox); });
    // Only typing: filling the fields from a key must not read them back half done.
    for (QLineEdit* field : {m_nameField.data(), m_prefixField.data(), m_suffixField.data()})
        connect(field, &QLineEdit::textEdited, this, [this, field] { controlTextDidChange(field); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    // The controls are filled before the size is taken, so that the sample's two lines count
    // towards the size hint.
    m_customDataKey = Key::customDataKey();
    updateUIFromCustomDataKey();

    resize(sizeHint());
    // Positions are valid only after the layout has run, and the formats layout below measures
    // them.
    layout->activate();
    if (m_layoutForFormats) {
        // The distance between the tops of two neighbouring rows is one row plus its spacing. With
        // the name field at y 12 and the prefix field at y 44, the dialog becomes 32 pixels lower.
        // It must be measured before the name row is hidden.
        const int distance = m_prefixField->y() - m_nameField->y();
        m_nameLabel->hide();
        m_nameField->hide();
        // Without the row the layout allows the lower height.
        layout->activate();
        resize(width(), height() - distance);
    }
}

void EditCustomKeyController::setCustomDataKey(const Key& key)
{
    // An equal key returns before the button is renamed, so a sheet given an unchanged empty key
    // still reads "Add" or "Set".
    if (key == m_customDataKey)
        return;
    m_customDataKey = key;
    updateUIFromCustomDataKey();
    m_createButton->setText(platform::localizedString("Update"));
}

void EditCustomKeyController::beginSheetForWindow(QWidget* window, std::function<void(int)> completion)
{
    m_completion = std::move(completion);
    // Setting a parent without flags would turn the dialog into an embedded child widget, so its
    // window flags are passed along. Reparenting also hides it, which is why open() comes later.
    if (window && parentWidget() != window)
        setParent(window, windowFlags());
    setWindowModality(Qt::WindowModal);
    open();
    (m_layoutForFormats ? m_prefixField : m_nameField)->setFocus(Qt::OtherFocusReason);
}

void EditCustomKeyController::create(QObject*)
{
    // This can be invoked without a click on the button, so the button's enabled state is enforced
    // here too.
    if (!m_createButton->isEnabled())
        return;
    // Typing a name updates only the button, so the key may still hold the old name until the
    // fields are read here.
    updateCustomDataKeyFromUI();
    endSheet(kEditCustomKeyConfirm);
}

void EditCustomKeyController::cancel(QObject*)
{
    endSheet(kEditCustomKeyCancel);
}

void EditCustomKeyController::reject()
{
    // Escape and the window's close button arrive here. Going through endSheet gives the
    // completion its cancel code, where QDialog's own reject would skip it.
    endSheet(kEditCustomKeyCancel);
}

void EditCustomKeyController::takeStyleFrom(QObject*)
{
    // The defaults of the new style must be in the controls first, because the sample is made from
    // what the controls hold.
    updateDependentControlsFromStylePopUp();
    updateSample();
}

void EditCustomKeyController::takeChangeFrom(QObject*)
{
    updateSample();
}

void EditCustomKeyController::controlTextDidChange(QObject* field)
{
    // The name is no part of the formatted value, so it affects only whether the sheet can be
    // confirmed.
    if (field == m_nameField)
        updateCreateButton();
    else if (field == m_prefixField || field == m_suffixField)
        updateSample();
}

QString EditCustomKeyController::sampleInputForNumberStyle(int style)
{
    // A text style gets a localized word, since its values need not be numbers; other styles get a
    // number.
    if (style == Key::kNumberStyleText)
        return platform::localizedString("Sample");
    return sampleNumberForNumberStyle(style);
}

QString EditCustomKeyController::sampleNumberForNumberStyle(int style)
{
    // Percent gets a fraction below one, while the spelled out and ordinal styles further down get
    // short whole numbers. The long fraction of the last case leaves enough digits to show the
    // effect of each decimals choice.
    if (style == Key::kNumberStylePercent)
        return QStringLiteral("0") + decimalPoint() + QStringLiteral("123456789123");
    if (isCurrency(style))
        return QStringLiteral("1234.567");
    if (style == Key::kNumberStyleSpellOut)
        return QStringLiteral("1234");
    if (style == Key::kNumberStyleOrdinal)
        return QStringLiteral("2");
    return QStringLiteral("1234567") + decimalPoint() + QStringLiteral("123456789123");
}

void EditCustomKeyController::updateUIFromCustomDataKey()
{
    m_nameField->setText(m_customDataKey.name());
    m_prefixField->setText(m_customDataKey.prefix());
    m_suffixField->setText(m_customDataKey.suffix());
    // The style goes first, since the next call resets grouping and decimals to its defaults, and
    // the key's own values then replace them. A decimal key with 5 decimals and no grouping passes
    // through checked and 3 before it shows unchecked and 5. In the reverse order the defaults
    // would win.
    selectTag(m_stylePopUpButton, m_customDataKey.numberStyle());
    updateDependentControlsFromStylePopUp();
    // A control that the style disables keeps its cleared state, whatever the key holds.
    if (m_usesGroupingSeparatorCheckbox->isEnabled())
        m_usesGroupingSeparatorCheckbox->setChecked(m_customDataKey.usesGroupingSeparator());
    if (m_numberOfDecimalsPopUpButton->isEnabled())
        selectTag(m_numberOfDecimalsPopUpButton, m_customDataKey.maxNumberOfDecimals());
    updateCreateButton();
    // This comes last because it writes the controls back into the key; run earlier, it would
    // overwrite values not yet shown.
    updateSample();
}

void EditCustomKeyController::updateCustomDataKeyFromUI()
{
    m_customDataKey.setName(m_nameField->text());
    m_customDataKey.setPrefix(m_prefixField->text());
    m_customDataKey.setSuffix(m_suffixField->text());
    // A style the pop-up does not list is kept rather than lost.
    if (const int style = selectedTag(m_stylePopUpButton); style >= 0)
        m_customDataKey.setNumberStyle(style);
    // A disabled checkbox was unchecked by the style, so styles without grouping store false.
    m_customDataKey.setUsesGroupingSeparator(m_usesGroupingSeparatorCheckbox->isChecked());
    const int decimals = selectedTag(m_numberOfDecimalsPopUpButton);
    // An empty selection stands for a free number of decimals, which is also what styles with a
    // disabled decimals pop-up store.
    m_customDataKey.setMaxNumberOfDecimals(decimals < 0 ? Key::kFreeNumberOfDecimals : decimals);
}

void EditCustomKeyController::updateDependentControlsFromStylePopUp()
{
    // No grouping value means the checkbox is both disabled and unchecked. No decimals value
    // becomes -1, which matches no item and so clears the pop-up.
    const auto set = [this](std::optional<bool> grouping, std::optional<int> decimals, bool decimalsEnabled) {
        m_usesGroupingSeparatorCheckbox->setEnabled(grouping.value_or(false));
        m_usesGroupingSeparatorCheckbox->setChecked(grouping.value_or(false));
        m_numberOfDecimalsPopUpButton->setEnabled(decimalsEnabled);
        selectTag(m_numberOfDecimalsPopUpButton, decimals.value_or(-1));
    };
    // Scientific is the one listed style with decimals but no grouping: the checkbox goes off and
    // the pop-up shows 10.
    const int style = selectedTag(m_stylePopUpButton);
    if (style == Key::kNumberStyleText || style == Key::kNumberStyleSpellOut || style == Key::kNumberStyleOrdinal)
        set(std::nullopt, std::nullopt, false);
    else if (style == Key::kNumberStyleDecimal)
        set(true, 3, true);
    else if (isCurrency(style))
        set(true, 2, true);
    else if (style == Key::kNumberStylePercent)
        set(true, 0, true);
    else if (style == Key::kNumberStyleScientific)
        set(std::nullopt, 10, true);
    else {
        // For a style matching none of the cases there are no known defaults, so both controls are
        // enabled and keep their current values.
        m_usesGroupingSeparatorCheckbox->setEnabled(true);
        m_numberOfDecimalsPopUpButton->setEnabled(true);
    }
}

void EditCustomKeyController::updateCreateButton()
{
    // A name of spaces alone counts as empty. The formats layout has no visible name, so its
    // button is left enabled.
    if (!m_layoutForFormats)
        m_createButton->setEnabled(!m_nameField->text().trimmed().isEmpty());
}

void EditCustomKeyController::updateSample()
{
    // The key behind customDataKey() therefore follows the controls before the sheet is confirmed,
    // and after a cancel too. The result code tells a caller whether to take it.
    updateCustomDataKeyFromUI();
    const QString input = sampleInputForNumberStyle(m_customDataKey.numberStyle());
    const QString formatted = m_customDataKey.formattedStringWithValue(input);
    m_sampleField->setText(input + QLatin1Char('\n') + formatted);
}

void EditCustomKeyController::endSheet(int result)
{
    // The completion is moved out and cleared first, so it runs at most once, and a completion
    // that starts this sheet again can store a new one. It is called after the dialog has closed,
    // and no member is touched after it.
    std::function<void(int)> completion = std::move(m_completion);
    m_completion = nullptr;
    QDialog::done(result);
    if (completion)
        completion(result);
}

} // namespace inspector
