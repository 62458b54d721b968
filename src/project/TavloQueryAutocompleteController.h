#pragma once

#include "tavlocore/text/TXTextRange.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QStringListModel;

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
    // The word before the caret, widened to start right after an enabled trigger.
    tavlocore::TXTextRange rangeForUserCompletion() const;

private:
    TavloQueryAutocompleteController* m_autocompleteController = nullptr;
};

// Completes the name being typed in a query field: tags and custom data
// keys after "#", resources after "@", reference types after "^". Each kind
// follows the user default "<prefix> Autocomplete <kind>". The field's
// delegate forwards its text changes and edits here; its creator keeps it
// for the life of the field.
class TavloQueryAutocompleteController : public QObject {
    Q_OBJECT
public:
    using ProjectProvider = std::function<std::shared_ptr<tavlocore::TXProject>()>;

    TavloQueryAutocompleteController(controls::HVTextField* field, const QString& preferencePrefix,
                                     ProjectProvider projectProvider);
    ~TavloQueryAutocompleteController() override;

    // The field is its own editor.
    QObject* fieldEditorForObject(QObject* object) const;
    void controlTextDidChange();
    // Notes a deletion so the change it makes starts no completion.
    bool textFieldShouldChangeTextInRangeReplacementString(tavlocore::TXTextRange range,
                                                           const QString& replacementString);
    // Names for the partial word in `range` of the field's text.
    QStringList completionsForPartialWordRange(tavlocore::TXTextRange range, int* indexOfSelectedItem) const;
    // The same for the field's delegate: nothing for any other control.
    QStringList controlTextViewCompletionsForPartialWordRangeIndexOfSelectedItem(QObject* control, QObject* textView,
                                                                                const QStringList& words,
                                                                                tavlocore::TXTextRange range,
                                                                                int* indexOfSelectedItem) const;

    bool isAutocompletePaused() const { return m_paused; }
    void setPauseAutocomplete(bool paused) { m_paused = paused; }

    bool isShowingCompletions() const;
    QStringList shownCompletions() const;
    // Replaces the partial word with the selected completion.
    void insertCompletion();
    void closeCompletions();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The word before the caret after its symbol; invalid (location -1) when
    // the caret stands in no completable word.
    tavlocore::TXTextRange partialWordRange() const;
    void complete();
    void moveSelection(int step);
    bool isKindOn(const char* kind) const;

    QPointer<controls::HVTextField> m_field;
    // Compared as a plain object: events still come while the field is torn down.
    QPointer<QObject> m_watchedField;
    QString m_preferencePrefix;
    ProjectProvider m_projectProvider;
    bool m_paused = false;
    bool m_lastEditDeleted = false;
    tavlocore::TXTextRange m_completionRange{-1, 0};
    QStringListModel* m_rows = nullptr;
    QPointer<controls::AutocompletePopover> m_popover;
};

} // namespace project
