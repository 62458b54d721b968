#pragma once

#include "tavlocore/meta/TXCustomDataKey.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <functional>

namespace inspector {

// How the custom data key sheet ends.
inline constexpr int kEditCustomKeyConfirm = 1000;
inline constexpr int kEditCustomKeyCancel = 1002;

// The sheet that creates or edits one custom data key: its name, the prefix
// and suffix around a value and how numbers are formatted, with a sample.
// It edits a copy, so a caller's key is never changed by it. The
// formats-only variant has no name row and edits only the formatting.
class EditCustomKeyController : public QDialog {
    Q_OBJECT
public:
    // A new sheet on a new empty key, not yet shown.
    static EditCustomKeyController* defaultViewController(QWidget* parent = nullptr);
    static EditCustomKeyController* defaultViewControllerForFormats(QWidget* parent = nullptr);
    EditCustomKeyController(bool layoutForFormats, QWidget* parent = nullptr);

    bool layoutForFormats() const { return m_layoutForFormats; }
    const tavlocore::TXCustomDataKey& customDataKey() const { return m_customDataKey; }
    // The same key changes nothing; another is copied, shown, and the
    // confirm button reads "Update".
    void setCustomDataKey(const tavlocore::TXCustomDataKey& key);

    // Window-modal on `window`; the completion gets 1000 or 1002.
    void beginSheetForWindow(QWidget* window, std::function<void(int)> completion);

    Q_INVOKABLE void create(QObject* sender);
    Q_INVOKABLE void cancel(QObject* sender);
    Q_INVOKABLE void takeStyleFrom(QObject* sender);
    Q_INVOKABLE void takeChangeFrom(QObject* sender);
    void controlTextDidChange(QObject* field);

    QLabel* nameLabel() const { return m_nameLabel; }
    QLineEdit* nameField() const { return m_nameField; }
    QLineEdit* prefixField() const { return m_prefixField; }
    QLineEdit* suffixField() const { return m_suffixField; }
    QComboBox* stylePopUpButton() const { return m_stylePopUpButton; }
    QComboBox* numberOfDecimalsPopUpButton() const { return m_numberOfDecimalsPopUpButton; }
    QCheckBox* usesGroupingSeparatorCheckbox() const { return m_usesGroupingSeparatorCheckbox; }
    QPushButton* createButton() const { return m_createButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QLabel* sampleField() const { return m_sampleField; }

    // What the sample formats for a number style.
    static QString sampleInputForNumberStyle(int style);
    // The number a style's sample shows: text styles get the decimal one.
    static QString sampleNumberForNumberStyle(int style);

protected:
    void reject() override;

private:
    void updateUIFromCustomDataKey();
    void updateCustomDataKeyFromUI();
    void updateDependentControlsFromStylePopUp();
    void updateCreateButton();
    void updateSample();
    void endSheet(int result);

    bool m_layoutForFormats = false;
    tavlocore::TXCustomDataKey m_customDataKey;
    QPointer<QLabel> m_nameLabel;
    QPointer<QLineEdit> m_nameField;
    QPointer<QLineEdit> m_prefixField;
    QPointer<QLineEdit> m_suffixField;
    QPointer<QComboBox> m_stylePopUpButton;
    QPointer<QComboBox> m_numberOfDecimalsPopUpButton;
    QPointer<QCheckBox> m_usesGroupingSeparatorCheckbox;
    QPointer<QPushButton> m_createButton;
    QPointer<QPushButton> m_cancelButton;
    QPointer<QLabel> m_sampleField;
    std::function<void(int)> m_completion;
};

} // namespace inspector
