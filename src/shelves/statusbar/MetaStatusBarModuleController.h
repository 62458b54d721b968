#pragma once

#include "controls/text/AutocompletePopover.h"
#include "controls/text/HVTextField.h"
#include "controls/text/HVTextFieldDelegate.h"
#include "project/StatusBarModuleController.h"
#include "shelves/statusbar/MetaStatusBarTokens.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/text/TXTextRange.h"

#include <QPointer>
#include <QStringList>

#include <memory>

namespace shelves {

// Answers the meta field's completion range: the word before the caret,
// without the "#", "@" or "^" that starts it, so the list completes the
// name alone.
class MetaStatusBarModuleFieldEditor {
public:
    explicit MetaStatusBarModuleFieldEditor(controls::HVTextField* field);

    bool isFieldEditor() const { return m_fieldEditor; }
    void setFieldEditor(bool fieldEditor) { m_fieldEditor = fieldEditor; }

    // The name being typed before the caret (to the selection's end) with
    // the symbol in front of it; location -1 without a field.
    tavlocore::TXTextRange defaultRangeForUserCompletion() const;
    tavlocore::TXTextRange rangeForUserCompletion() const;
    // One character in from the start when the range's text starts with a
    // meta symbol.
    static tavlocore::TXTextRange rangeWithoutMetaSymbol(const QString& text, tavlocore::TXTextRange range);

private:
    QPointer<controls::HVTextField> m_field;
    bool m_fieldEditor = false;
};

// The status bar's "Meta" module: what the selected figures share as one
// editable line of tokens ("#urgent 50% 3/5-3/9"). Ending the edit applies
// what changed to the figures the line was made for, as one undo step.
class MetaStatusBarModuleController : public project::StatusBarModuleController,
                                      public controls::HVTextFieldDelegate {
    Q_OBJECT
public:
    explicit MetaStatusBarModuleController(project::StatusBarController* statusBarController);
    ~MetaStatusBarModuleController() override;

    QString identifier() const override { return QStringLiteral("Meta"); }
    QString title() const override;
    bool becomeFirstResponder() override;
    // The designed width, not the one the bar last gave the view: a line
    // that the bar once widened would otherwise never fit a narrower bar.
    double preferredWidth() override;
    void refresh() override;
    void projectClosing() override;

    controls::HVTextField* metaField() const { return m_metaField; }
    MetaStatusBarModuleFieldEditor* fieldEditor() const { return m_fieldEditor.get(); }
    QObject* fieldEditorForObject(QObject* object) const;
    int currentYear() const { return m_dates ? m_dates->currentYear() : 0; }

    // The field's text read as tokens.
    MetaStatusBarTokens tokenize() const;
    QDateTime parsePotentialDateFromToken(const QString& token) const;
    // Applies the edited line to the figures; the sender is not used.
    void saveChanges(QObject* sender);

    // The field's callbacks.
    void controlTextDidChange();
    void controlTextDidEndEditing();
    // Names for the partial word in `range` of the field's text; none is
    // preselected.
    QStringList controlTextViewCompletionsForPartialWordRangeIndexOfSelectedItem(QObject* control, QObject* textView,
                                                                                const QStringList& words,
                                                                                tavlocore::TXTextRange range,
                                                                                int* indexOfSelectedItem) const;
    controls::AutocompletePopover* completionList() const { return m_completionList; }

    const tavlocore::TXFigureList& figures() const { return m_figures; }
    QString metaTextBeforeChanges() const { return m_metaTextBeforeChanges; }
    bool hasUnsavedChanges() const { return m_hasUnsavedChanges; }

protected:
    QWidget* makeView() override;
    void viewDidLoad() override;

private:
    MetaStatusBarSettings settings() const;
    MetaStatusBarTokens tokenizeText(const QString& text) const;
    MetaStatusBarLine lineForFigures(const tavlocore::TXFigureList& figures, const MetaStatusBarSettings& settings) const;
    void insertCompletion(const QString& completion, tavlocore::TXTextRange range);

    QPointer<controls::HVTextField> m_metaField;
    std::unique_ptr<MetaStatusBarModuleFieldEditor> m_fieldEditor;
    QPointer<controls::AutocompletePopover> m_completionList;
    std::unique_ptr<MetaStatusBarDates> m_dates;
    // The locale's reading of dates, for an unset "Status Bar Meta MonthDay".
    bool m_localeMonthDay = true;
    tavlocore::TXFigureList m_figures;
    QString m_metaTextBeforeChanges;
    MetaStatusBarTokens m_tokensBeforeChanges;
    bool m_isAutocompletePopupVisible = false;
    bool m_hasUnsavedChanges = false;
};

} // namespace shelves
