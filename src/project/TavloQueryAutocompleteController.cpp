/*
 * Offers names while a query is typed into a text field, after one of the signs #, @ and ^. A text
 * change reaches controlTextDidChange, which asks the popover to complete; the popover calls back
 * for the range, for the names and, once one is taken, for the insertion. The range runs from
 * behind the nearest enabled sign, and the character just before it selects the source of names.
 * Flags keep the list from reopening through its own insertion or right after a deletion.
 */
#include "project/TavloQueryAutocompleteController.h"

#include "controls/text/AutocompletePopover.h"
#include "controls/text/HVTextField.h"
#include "controls/text/HVTextView.h"
#include "platform/UserDefaults.h"
#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/project/TXProject.h"

#include <QLineEdit>

#include <algorithm>
#include <array>

namespace project {

using tavlocore::TXTextRange;

namespace {

// Offered after "#" in this order before sorting.
constexpr std::array<const char*, 15> kMetaKeywords{
    "meta/noted",   "meta/rated",     "meta/prioritized", "meta/tagged",  "meta/customdata",
    "meta/action",  "meta/highlighted", "meta/unchecked", "meta/checked", "meta/notchecked",
    "meta/syncfile", "meta/original", "meta/instance",    "meta/labeled", "meta/pinned"};

// No range comes in two forms: a negative location, as rangeForUserCompletion returns without a
// field, and the text controls' own constant.
bool isNotFound(TXTextRange range)
{
    return range.location < 0 || range.location == controls::kTextNotFound;
}

} // namespace

// Finds the word before the cursor and lets the controller stretch it back to a sign. For
// "#meta/ra" with the cursor at the end the word is "ra", {6, 2}, and the controller makes it {1,
// 7}, so the slash does not cut the name short.
TXTextRange TavloQueryAutocompleteFieldEditor::rangeForUserCompletion() const
{
    TavloQueryAutocompleteController* controller = m_autocompleteController;
    controls::HVTextField* field = controller ? controller->textField() : nullptr;
    if (!field)
        return {-1, 0};
    const QString text = field->text();
    // Both ends are clamped to the text, which keeps the index below in bounds. A selection is
    // completed up to its end, and the walk to the left begins at its start.
    const int end = qBound(0, field->hasSelectedText() ? field->selectionEnd() : field->cursorPosition(),
                           int(text.size()));
    int start = qBound(0, field->hasSelectedText() ? field->selectionStart() : end, end);
    // Stops at the first character that is neither letter nor digit, signs and slashes included.
    while (start > 0 && text.at(start - 1).isLetterOrNumber())
        --start;
    return controller->rangeForUserCompletionInTextViewDefaultRange(field, TXTextRange{start, end - start});
}

TavloQueryAutocompleteController::TavloQueryAutocompleteController(controls::HVTextField* textField,
                                                                   const QString& preferencePrefix,
                                                                   ProjectProvider projectProvider)
    : TavloQueryAutocompleteController(textField, nullptr, preferencePrefix, std::move(projectProvider))
{
}

TavloQueryAutocompleteController::TavloQueryAutocompleteController(controls::HVTextField* textField,
                                                                   TavloQueryAutocompleteFieldEditor* fieldEditor,
                                                                   const QString& preferencePrefix,
                                                                   ProjectProvider projectProvider)
    : m_textField(textField)
    , m_preferencePrefix(preferencePrefix)
    , m_projectProvider(std::move(projectProvider))
    , m_fieldEditor(fieldEditor)
{
    // A passed editor is not owned here, and the range callback uses it unchecked, so it has to
    // stay alive as long as the popover can ask for a range.
    if (!m_fieldEditor) {
        m_ownFieldEditor = std::make_unique<TavloQueryAutocompleteFieldEditor>();
        m_fieldEditor = m_ownFieldEditor.get();
    }
    m_fieldEditor->setFieldEditor(true);
    m_fieldEditor->setAutocompleteController(this);
    // Without a field there is nothing to attach a list to; m_popover stays null, which the
    // functions using it check.
    if (!textField)
        return;
    controls::AutocompletePopover::FieldCompletion completion;
    completion.rangeForUserCompletion = [this] { return m_fieldEditor->rangeForUserCompletion(); };
    completion.completions = [this](TXTextRange range, int* indexOfSelectedItem) {
        return controlTextViewCompletionsForPartialWordRangeIndexOfSelectedItem(m_textField, m_textField, {}, range,
                                                                                indexOfSelectedItem);
    };
    completion.insertCompletion = [this](const QString& name, TXTextRange range) {
        insertCompletionInRange(name, range);
    };
    m_popover = new controls::AutocompletePopover(textField, std::move(completion));
}

TavloQueryAutocompleteController::~TavloQueryAutocompleteController()
{
    // The list lives with the field but calls back here.
    delete m_popover.data();
}

controls::HVTextField* TavloQueryAutocompleteController::textField() const
{
    return m_textField;
}

controls::AutocompletePopover* TavloQueryAutocompleteController::completionList() const
{
    return m_popover;
}

// A prefix "Query" with the name "Tags" gives "Query Autocomplete Tags", so each prefix has its
// own switches. The result is a stored key: a change in wording loses the settings saved under it.
QString TavloQueryAutocompleteController::preferenceKeyForName(const QString& name) const
{
    return QStringLiteral("%1 Autocomplete %2").arg(m_preferencePrefix, name);
}

// Answers both whether a character is a sign at all and whether its completion is switched on. A
// sign with no stored setting counts as on; one switched off is treated like ordinary text, so the
// search for a sign walks past it.
bool TavloQueryAutocompleteController::isAutocompleteEnabledForCharacter(QChar character) const
{
    QString name;
    if (character == u'#')
        name = QStringLiteral("Tags");
    else if (character == u'@')
        name = QStringLiteral("Resources");
    else if (character == u'^')
        name = QStringLiteral("Reference Types");
    else
        return false;
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(preferenceKeyForName(name), true);
}

// Moves the start back to just behind the nearest enabled sign and keeps the end. A space met
// first means the word belongs to no sign: in "#a b" the range {3, 1} of "b" comes back unchanged.
TXTextRange TavloQueryAutocompleteController::rangeForUserCompletionInTextViewDefaultRange(
    QObject* textView, TXTextRange defaultRange) const
{
    const auto* lineEdit = qobject_cast<const QLineEdit*>(textView);
    if (!lineEdit)
        lineEdit = m_textField;
    const QString text = lineEdit ? lineEdit->text() : QString();
    // Added in 64 bits, so that a large location and length cannot overflow and slip under the
    // text size.
    if (isNotFound(defaultRange) || defaultRange.length < 0
        || qint64(defaultRange.location) + defaultRange.length > text.size())
        return defaultRange;
    // Starts at the last character of the range, or for an empty range at the one before it. A
    // lone "#" with {1, 0} thus finds its sign at once and keeps the empty range, which offers
    // names before anything is typed.
    for (int index = defaultRange.location + defaultRange.length - 1; index >= 0; --index) {
        const QChar character = text.at(index);
        if (character.isSpace())
            return defaultRange;
        if (isAutocompleteEnabledForCharacter(character))
            return TXTextRange{index + 1, defaultRange.end() - (index + 1)};
    }
    return defaultRange;
}

QObject* TavloQueryAutocompleteController::fieldEditorForObject(QObject* object) const
{
    // The field acts as its own editor, so it is returned for itself; any other object, or null,
    // gives null.
    return object && object == m_textField ? m_textField.data() : nullptr;
}

// Returns false when completion is paused or a complete call is already running, and true
// otherwise, even if no list was opened. The early returns come before the one-time suppression is
// used up, so it still applies to the next ordinary change.
bool TavloQueryAutocompleteController::controlTextDidChange()
{
    if (m_pauseAutocomplete || m_autocompletePopupVisible)
        return false;
    // The list's own insertion would only offer the name just taken.
    if (m_insertingCompletion)
        return true;
    // A deletion set this flag; it is spent on one change, so the next typed character opens the
    // list again.
    if (m_suppressAutocompleteOnce) {
        m_suppressAutocompleteOnce = false;
        return true;
    }
    // Covers just the duration of the complete call: a text change arriving from within it returns
    // at the first test instead of starting a second round.
    m_autocompletePopupVisible = true;
    if (m_popover)
        m_popover->complete();
    m_autocompletePopupVisible = false;
    return true;
}

bool TavloQueryAutocompleteController::textFieldShouldChangeTextInRangeReplacementString(
    QObject* textField, TXTextRange range, const QString& replacementString)
{
    if (textField && textField == m_textField)
        m_suppressAutocompleteOnce = range.length > 0 && replacementString.isEmpty();
    return true;
}

// Needs a range that starts directly behind the sign, as
// rangeForUserCompletionInTextViewDefaultRange returns it. An early return gives no names and
// leaves indexOfSelectedItem unwritten.
QStringList TavloQueryAutocompleteController::controlTextViewCompletionsForPartialWordRangeIndexOfSelectedItem(
    QObject*, QObject* textView, const QStringList&, TXTextRange range, int* indexOfSelectedItem) const
{
    const auto* lineEdit = qobject_cast<const QLineEdit*>(textView);
    if (!lineEdit)
        lineEdit = m_textField;
    const QString text = lineEdit ? lineEdit->text() : QString();
    if (isNotFound(range) || range.length < 0 || qint64(range.location) + range.length > text.size())
        return {};
    const QString partial = text.mid(range.location, range.length);
    const QString lowercasePartial = partial.toLower();

    const std::shared_ptr<tavlocore::TXProject> project = m_projectProvider ? m_projectProvider() : nullptr;
    // At location 0 there is no character before the range that could be a sign, and reading it
    // below would go out of bounds.
    if (!project || range.location == 0)
        return {};
    const QChar trigger = text.at(range.location - 1);
    if (!isAutocompleteEnabledForCharacter(trigger))
        return {};

    QStringList names;
    if (trigger == u'#') {
        names = project
                    ->tagNamesWithSubstringPrefixedWithTagSetPrefixedWithMetaSymbolSpacesRemovedLowercasedIncludeTagSetsWithSlash(
                        partial, true, false, true, false, true);
        // A bare "#" lists tags and custom data keys alone; the keywords join once something is
        // typed. They match anywhere in the name, so "check" finds meta/unchecked, meta/checked
        // and meta/notchecked.
        if (!lowercasePartial.isEmpty()) {
            for (const char* keyword : kMetaKeywords) {
                const QString name = QLatin1String(keyword);
                if (name.toLower().contains(lowercasePartial))
                    names.append(name);
            }
        }
        if (auto* keys = project->customDataKeyManager())
            names += keys->customDataKeyNamesWithSubstringPrefixedWithMetaSymbolSpacesRemovedLowercased(partial, false,
                                                                                                      true, false);
        if (names.isEmpty())
            return {};
        // Three sources were appended one after another, so they are merged by name here. Names
        // that differ only in case keep the order tags, keywords, custom data keys. The other
        // signs have one source each and keep its order.
        std::stable_sort(names.begin(), names.end(),
                         [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    } else if (trigger == u'@') {
        if (auto* resources = project->resourceManager())
            names = resources->resourceNamesWithSubstringPrefixedWithMetaSymbolSpacesRemovedLowercased(partial, false,
                                                                                                      true, false);
    } else if (trigger == u'^') {
        if (auto* types = project->referenceTypeManager())
            names = types->referenceTypeNamesWithSubstringPrefixedWithMetaSymbolSpacesRemovedLowercased(partial, false,
                                                                                                      true, false);
    }
    // No name is preselected.
    if (indexOfSelectedItem)
        *indexOfSelectedItem = -1;
    return names;
}

QStringList TavloQueryAutocompleteController::completionsForPartialWordRange(TXTextRange range,
                                                                             int* indexOfSelectedItem) const
{
    return controlTextViewCompletionsForPartialWordRangeIndexOfSelectedItem(m_textField, m_textField, {}, range,
                                                                            indexOfSelectedItem);
}

bool TavloQueryAutocompleteController::isShowingCompletions() const
{
    // Asks the popover itself, since m_autocompletePopupVisible is already false again once
    // complete has returned.
    return m_popover && m_popover->isShown();
}

QStringList TavloQueryAutocompleteController::shownCompletions() const
{
    // The check also ensures that m_popover is not null before it is used.
    return isShowingCompletions() ? m_popover->completions() : QStringList();
}

int TavloQueryAutocompleteController::indexOfSelectedCompletion() const
{
    return isShowingCompletions() ? m_popover->indexOfSelectedItem() : -1;
}

void TavloQueryAutocompleteController::insertCompletion()
{
    if (isShowingCompletions())
        m_popover->insertSelectedCompletion();
}

void TavloQueryAutocompleteController::closeCompletions()
{
    if (isShowingCompletions())
        m_popover->closePopover();
}

void TavloQueryAutocompleteController::insertCompletionInRange(const QString& completion, TXTextRange range)
{
    if (!m_textField)
        return;
    // Typed like the user's own edit, so the delegate and formatter still vet it.
    m_insertingCompletion = true;
    // The selection makes insert replace the typed part: in "#pro", {1, 3} with "project" gives
    // "#project", and the sign stays.
    m_textField->setSelection(range.location, range.length);
    m_textField->insert(completion);
    // QLineEdit emits its change signals before insert returns, so the flag has done its work by
    // now.
    m_insertingCompletion = false;
}

} // namespace project
