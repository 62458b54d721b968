#pragma once

#include "tavlocore/text/TXTextRange.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

namespace controls {
class AutocompletePopover;
class HVTextField;
} // namespace controls

namespace tavlocore {
class TXProject;
}

namespace project {

class TavloQueryAutocompleteController;

// Answers a query field's completion range: the word after its trigger.
// The field edits its own text, so this only serves that question.
class TavloQueryAutocompleteFieldEditor {
public:
    virtual ~TavloQueryAutocompleteFieldEditor() = default;
    TavloQueryAutocompleteController* autocompleteController() const { return m_autocompleteController; }
    void setAutocompleteController(TavloQueryAutocompleteController* controller)
    {
        m_autocompleteController = controller;
    }
    bool isFieldEditor() const { return m_fieldEditor; }
    void setFieldEditor(bool fieldEditor) { m_fieldEditor = fieldEditor; }

    // The word of letters and digits before the caret (to the selection's
    // end), passed through the controller; location -1 without a field.
    virtual tavlocore::TXTextRange rangeForUserCompletion() const;

private:
    // The controller may go first when its owner keeps this editor.
    QPointer<TavloQueryAutocompleteController> m_autocompleteController;
    bool m_fieldEditor = false;
};

// Completes the name being typed in a query field: tags, meta keywords and
// custom data keys after "#", resources after "@", reference types after
// "^". Each kind follows the user default "<prefix> Autocomplete <kind>".
// The field's delegate forwards its text changes, edits and questions here;
// its creator keeps it for the life of the field.
class TavloQueryAutocompleteController : public QObject {
    Q_OBJECT
public:
    using ProjectProvider = std::function<std::shared_ptr<tavlocore::TXProject>()>;

    // Makes and owns a field editor of the base class.
    TavloQueryAutocompleteController(controls::HVTextField* textField, const QString& preferencePrefix,
                                     ProjectProvider projectProvider);
    // `fieldEditor` stays its owner's and must outlive the controller; none
    // makes one as above.
    TavloQueryAutocompleteController(controls::HVTextField* textField, TavloQueryAutocompleteFieldEditor* fieldEditor,
                                     const QString& preferencePrefix, ProjectProvider projectProvider);
    ~TavloQueryAutocompleteController() override;

    controls::HVTextField* textField() const;
    QString preferencePrefix() const { return m_preferencePrefix; }
    const ProjectProvider& projectProvider() const { return m_projectProvider; }
    TavloQueryAutocompleteFieldEditor* fieldEditor() const { return m_fieldEditor; }
    bool isAutocompletePopupVisible() const { return m_autocompletePopupVisible; }
    bool suppressAutocompleteOnce() const { return m_suppressAutocompleteOnce; }
    bool pauseAutocomplete() const { return m_pauseAutocomplete; }
    // Held by the owner around its own insertions of query text.
    void setPauseAutocomplete(bool pause) { m_pauseAutocomplete = pause; }

    QString preferenceKeyForName(const QString& name) const;
    // "#", "@" and "^" while their kind is on; no other character.
    bool isAutocompleteEnabledForCharacter(QChar character) const;
    // The proposed range, or from right after the nearest enabled trigger
    // before its end when no white space comes first.
    tavlocore::TXTextRange rangeForUserCompletionInTextViewDefaultRange(QObject* textView,
                                                                        tavlocore::TXTextRange defaultRange) const;

    // The field is its own editor: the field for the field, else none.
    QObject* fieldEditorForObject(QObject* object) const;
    // Starts a completion unless paused or one is under way. True when the
    // change was handled: a completion started, the one-time suppression
    // used up, or the change was the list's own insertion.
    bool controlTextDidChange();
    // Always true; a deletion in `textField`'s text (a range replaced by
    // nothing) keeps the next text change from completing.
    bool textFieldShouldChangeTextInRangeReplacementString(QObject* textField, tavlocore::TXTextRange range,
                                                           const QString& replacementString);
    // The names for the partial word in `range` of `textView`'s text (a
    // line edit, else the controller's field); `control` and `words` are
    // not used. The index becomes -1 whenever names are offered.
    QStringList controlTextViewCompletionsForPartialWordRangeIndexOfSelectedItem(QObject* control, QObject* textView,
                                                                                const QStringList& words,
                                                                                tavlocore::TXTextRange range,
                                                                                int* indexOfSelectedItem) const;
    // The same on the controller's field.
    QStringList completionsForPartialWordRange(tavlocore::TXTextRange range, int* indexOfSelectedItem) const;

    // The list.
    controls::AutocompletePopover* completionList() const;
    bool isShowingCompletions() const;
    QStringList shownCompletions() const;
    // -1 when no name is selected.
    int indexOfSelectedCompletion() const;
    // Puts the selected name in place of the partial word.
    void insertCompletion();
    void closeCompletions();

private:
    void insertCompletionInRange(const QString& completion, tavlocore::TXTextRange range);

    QPointer<controls::HVTextField> m_textField;
    QString m_preferencePrefix;
    ProjectProvider m_projectProvider;
    std::unique_ptr<TavloQueryAutocompleteFieldEditor> m_ownFieldEditor;
    TavloQueryAutocompleteFieldEditor* m_fieldEditor = nullptr;
    bool m_autocompletePopupVisible = false;
    bool m_suppressAutocompleteOnce = false;
    bool m_pauseAutocomplete = false;
    bool m_insertingCompletion = false;
    QPointer<controls::AutocompletePopover> m_popover;
};

} // namespace project
