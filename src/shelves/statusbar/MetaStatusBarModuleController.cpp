/*
 * Shows the meta data of the selected figures as one editable line in the status bar and writes
 * the user's edits back to them. A refresh collects the values the figures share, prints them as
 * tokens, and parses that same line again as the baseline. Typing only marks the line as changed;
 * when the edit ends, the new text is parsed and compared with the baseline, and just the
 * differences are applied to the unlocked figures as one undo step. The flag for unsaved changes
 * ties this together: it holds back refreshes while the user types and must be cleared before a
 * refresh can show new values. While typing, a completion list offers names after a "#" or "@".
 */
#include "shelves/statusbar/MetaStatusBarModuleController.h"

#include "canvas/IdeaSpaceView.h"
#include "controls/text/AutocompletePopover.h"
#include "controls/text/HVTextField.h"
#include "platform/Localization.h"
#include "platform/UndoStep.h"
#include "project/ProjectController.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/meta/TXCustomDataKey.h"
#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/meta/TXResourceInstance.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"
#include "tavlocore/tags/TXAssetTagSetManager.h"

#include <QApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QLocale>
#include <QSet>
#include <QWidget>

#include <algorithm>

namespace shelves {

using tavlocore::TXAssetFigure;
using tavlocore::TXBaseFigure;
using tavlocore::TXFigureList;
using tavlocore::TXTextRange;

namespace {

// The view as the status bar first lays it out.
constexpr int kInitialWidth = 200;
constexpr int kInitialHeight = 22;
// The same code is compared with the techniques of start dates, due dates and resources.
constexpr int kManualTechnique = 1;
constexpr int kDueStartPlusDurationTechnique = 3;

// One value that every figure gives alike; none as soon as one gives none
// or another.
template <typename T>
class SharedValue {
public:
    // Lets the caller skip working out a figure's value once the outcome is settled.
    bool wanted() const { return m_open; }
    // Giving 3 and 3 keeps 3; giving 3 and 5, or 3 and nothing, closes it for good.
    void take(const std::optional<T>& value)
    {
        // A closed value must not open again: after 3 and 5, another 5 would otherwise find
        // nothing held and pass as shared by all.
        if (!m_open)
            return;
        if (!value || (m_value && !(*m_value == *value))) {
            m_open = false;
            m_value.reset();
            return;
        }
        m_value = value;
    }
    std::optional<T> value() const { return m_open ? m_value : std::nullopt; }

private:
    bool m_open = true;
    std::optional<T> m_value;
};

// Zero counts as a value only when the checkmark shows. Progress worked out from children or
// resources is reported as none, because the save could not set it on this figure.
std::optional<int> progressOf(const TXBaseFigure& figure)
{
    const int percent = figure.percentComplete();
    if (!figure.isCheckmarkVisible() && percent == 0)
        return std::nullopt;
    if ((figure.isPercentCompleteToFromChildren() && figure.hasChildren()) || figure.isPercentCompleteFromResources())
        return std::nullopt;
    return percent;
}

// Whether the save may set the figure's own progress.
bool takesOwnProgress(const TXBaseFigure& figure)
{
    // The same conditions as in progressOf. They have to change together, or the line would show a
    // progress that the save then refuses to write.
    return !(figure.isPercentCompleteToFromChildren() && figure.hasChildren())
        && !figure.isPercentCompleteFromResources();
}

// A start date that results from another technique counts as none, so a single such figure in the
// selection keeps the start date out of the line.
std::optional<QDateTime> manualStartDateOf(const TXBaseFigure& figure)
{
    if (!figure.useStartDate() || figure.startDateResultingTechnique() != kManualTechnique)
        return std::nullopt;
    const QDateTime date = figure.startDate();
    return date.isValid() ? std::optional<QDateTime>(date) : std::nullopt;
}

std::optional<QDateTime> manualDueDateOf(const TXBaseFigure& figure)
{
    if (!figure.useDueDate() || figure.dueDateResultingTechnique() != kManualTechnique)
        return std::nullopt;
    const QDateTime date = figure.dueDate();
    return date.isValid() ? std::optional<QDateTime>(date) : std::nullopt;
}

// For priority and duration, where zero stands for "not set" and must not be shown as a shared
// value.
template <typename T>
std::optional<T> nonZero(T value)
{
    return value != 0 ? std::optional<T>(value) : std::nullopt;
}

// An unset optional means that no figure has been looked at, an empty set that nothing is common.
// Starting from an empty set instead would leave each intersection empty.
void intersect(std::optional<QSet<QString>>& common, const QSet<QString>& uuids)
{
    if (!common)
        common = uuids;
    else
        common->intersect(uuids);
}

QStringList sortedPlainly(QStringList names)
{
    // Plain comparison of the strings, without regard to the locale. The names come from hash
    // sets, whose order can vary, so without sorting the line could change between refreshes of
    // the same figures.
    std::sort(names.begin(), names.end());
    return names;
}

template <typename Map>
QSet<QString> keySet(const Map& map)
{
    QSet<QString> keys;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        keys.insert(it.key());
    return keys;
}

// The set a tag belongs to, also for a tag of a shared set.
tavlocore::TXAssetTagSetPointer tagSetOf(const tavlocore::TXAssetTag& tag)
{
    // A tag that does not know its set is looked up by UUID among the shared sets. The result can
    // still be null, and the caller checks for that.
    if (auto set = tag.tagSet())
        return set;
    return tavlocore::TXAssetTagSetManager::sharedTagSetManager().tagSetWithTagUUID(tag.uuid());
}

bool isMetaSymbol(QChar character)
{
    return character == u'#' || character == u'@' || character == u'^';
}

// The characters of a name the list completes: a tag's set prefix included.
bool isNameCharacter(QChar character)
{
    // Combining marks belong to the name, so that an accented letter stored as a letter plus its
    // mark does not end the word.
    return character.isLetterOrNumber() || character == u'_' || character == u'/' || character.isMark();
}

} // namespace

// Field editor

MetaStatusBarModuleFieldEditor::MetaStatusBarModuleFieldEditor(controls::HVTextField* field)
    : m_field(field)
{
}

// Walks back from the caret over the characters of a name and then over one symbol before them. In
// "10% #urg" with the caret at the end (8), the start moves to 5 and then to 4, which gives
// location 4 and length 4. Text to the right of the caret is not included; with a selection, its
// end takes the caret's place.
TXTextRange MetaStatusBarModuleFieldEditor::defaultRangeForUserCompletion() const
{
    if (!m_field)
        return {-1, 0};
    const QString text = m_field->text();
    const int end = qBound(0, m_field->hasSelectedText() ? m_field->selectionEnd() : m_field->cursorPosition(),
                           int(text.size()));
    int start = qBound(0, m_field->hasSelectedText() ? m_field->selectionStart() : end, end);
    while (start > 0 && isNameCharacter(text.at(start - 1)))
        --start;
    if (start > 0 && isMetaSymbol(text.at(start - 1)))
        --start;
    return TXTextRange{start, end - start};
}

TXTextRange MetaStatusBarModuleFieldEditor::rangeForUserCompletion() const
{
    return rangeWithoutMetaSymbol(m_field ? m_field->text() : QString(), defaultRangeForUserCompletion());
}

// Moves the start past a leading symbol, so that accepting a completion replaces the name and
// leaves the symbol standing: location 4, length 4 becomes location 5, length 3. A symbol on its
// own gives an empty range right behind it, which is still valid for completion.
TXTextRange MetaStatusBarModuleFieldEditor::rangeWithoutMetaSymbol(const QString& text, TXTextRange range)
{
    // Ranges that are empty or do not fit the text are handed back unchanged. The sum is made in
    // 64 bits so that it cannot overflow.
    if (range.location < 0 || range.length <= 0 || qint64(range.location) + range.length > text.size())
        return range;
    if (!isMetaSymbol(text.at(range.location)))
        return range;
    return TXTextRange{range.location + 1, range.length - 1};
}

// Module

MetaStatusBarModuleController::MetaStatusBarModuleController(project::StatusBarController* statusBarController)
    : project::StatusBarModuleController(statusBarController)
{
}

MetaStatusBarModuleController::~MetaStatusBarModuleController()
{
    // The list lives with the field but calls back here.
    delete m_completionList.data();
    // The field may have been given another delegate in the meantime, so only our own registration
    // is withdrawn.
    if (m_metaField && m_metaField->delegate() == this)
        m_metaField->setDelegate(nullptr);
}

QString MetaStatusBarModuleController::title() const
{
    return platform::localizedString("Meta");
}

double MetaStatusBarModuleController::preferredWidth()
{
    return kInitialWidth;
}

// The field is a child of the view, and the view is returned without a parent, so its owner is the
// caller. The field is remembered here because viewDidLoad connects it.
QWidget* MetaStatusBarModuleController::makeView()
{
    auto* view = new QWidget;
    view->resize(kInitialWidth, kInitialHeight);
    auto* layout = new QHBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* field = new controls::HVTextField(view);
    field->setObjectName(QStringLiteral("metaField"));
    field->setFrame(false);
    layout->addWidget(field);
    m_metaField = field;
    return view;
}

void MetaStatusBarModuleController::viewDidLoad()
{
    const QString localeName = QLocale().name();
    // Until this is set, parsing gives no tokens and refresh does nothing.
    m_dates = std::make_unique<MetaStatusBarDates>(QDate::currentDate().year(), localeName);
    m_localeMonthDay = MetaStatusBarSettings::localePrefersMonthDay(localeName);
    if (!m_metaField)
        return;
    m_fieldEditor = std::make_unique<MetaStatusBarModuleFieldEditor>(m_metaField);
    m_fieldEditor->setFieldEditor(true);
    m_metaField->setDelegate(this);

    // The three callbacks capture this controller, which is why the destructor deletes the list
    // before anything else. The first finds the word to complete, the second lists the names for
    // it, and the third puts the chosen one into the field.
    controls::AutocompletePopover::FieldCompletion completion;
    completion.rangeForUserCompletion = [this] {
        return m_fieldEditor ? m_fieldEditor->rangeForUserCompletion() : TXTextRange{-1, 0};
    };
    completion.completions = [this](TXTextRange range, int* indexOfSelectedItem) {
        return controlTextViewCompletionsForPartialWordRangeIndexOfSelectedItem(m_metaField, m_metaField, {}, range,
                                                                                indexOfSelectedItem);
    };
    completion.insertCompletion = [this](const QString& name, TXTextRange range) { insertCompletion(name, range); };
    m_completionList = new controls::AutocompletePopover(m_metaField, std::move(completion));

    // This signal is not sent for setText, so the line written by a refresh does not count as an
    // edit.
    connect(m_metaField, &QLineEdit::textEdited, this, [this] { controlTextDidChange(); });
    connect(m_metaField, &QLineEdit::editingFinished, this, [this] { controlTextDidEndEditing(); });
}

QObject* MetaStatusBarModuleController::fieldEditorForObject(QObject* object) const
{
    // The field edits its own text.
    return object && object == m_metaField.data() ? m_metaField.data() : nullptr;
}

bool MetaStatusBarModuleController::becomeFirstResponder()
{
    // Called for its effect: the field does not exist until the view has been made.
    view();
    if (!m_metaField)
        return false;
    m_metaField->setFocus(Qt::OtherFocusReason);
    return true;
}

// Read anew at each call, so a changed preference takes effect at the next refresh or parse
// without any notification.
MetaStatusBarSettings MetaStatusBarModuleController::settings() const
{
    return MetaStatusBarSettings::fromUserDefaults(m_localeMonthDay);
}

MetaStatusBarTokens MetaStatusBarModuleController::tokenizeText(const QString& text) const
{
    if (!m_dates)
        return {};
    const MetaStatusBarSettings current = settings();
    // The local pointer keeps the project alive while the tokenizer works with the bare one.
    // Without an open project the tokenizer is given null.
    const std::shared_ptr<tavlocore::TXProject> open = project();
    return MetaStatusBarTokenizer(current, *m_dates, open.get()).tokenize(text);
}

MetaStatusBarTokens MetaStatusBarModuleController::tokenize() const
{
    return tokenizeText(m_metaField ? m_metaField->text() : QString());
}

QDateTime MetaStatusBarModuleController::parsePotentialDateFromToken(const QString& token) const
{
    return m_dates ? m_dates->parsePotentialDateFromToken(token, settings().monthDay) : QDateTime();
}

// Refresh

void MetaStatusBarModuleController::refresh()
{
    // The user's typing stays until the edit ends.
    if (m_hasUnsavedChanges)
        return;
    view();
    if (!m_metaField || !m_dates)
        return;
    // The list works on a range of the old text, which is about to be replaced.
    if (m_completionList && m_completionList->isShown())
        m_completionList->closePopover();
    // Without an active idea space view the selection counts as empty, which leads to an empty,
    // disabled line.
    auto* ideaSpaceView = qobject_cast<canvas::IdeaSpaceView*>(activeIdeaSpaceView());
    m_figures = ideaSpaceView ? tavlocore::flattenFigures(ideaSpaceView->selectedFigures()) : TXFigureList();
    const std::shared_ptr<tavlocore::TXProject> open = project();
    // One unlocked figure is enough to allow editing. Locked ones still take part in the line's
    // shared values, and the save leaves them out.
    const bool editable = open && !open->isReadOnly()
        && !TXBaseFigure::filterFiguresWithoutRestrictionIncludeInherited(m_figures, tavlocore::kTXRestrictionLocked,
                                                                          false)
                .empty();

    const QString line = lineForFigures(m_figures, settings()).text();
    // A field in focus keeps it: the new line replaces the text under the caret.
    m_metaField->setText(line);
    m_metaField->setEnabled(editable);
    // The baseline is parsed from the printed line and not taken from the figures. Whatever the
    // short form drops is then missing on both sides of the later comparison, so a token that the
    // user leaves alone does not look changed.
    m_tokensBeforeChanges = tokenizeText(line);
    m_metaTextBeforeChanges = line;
}

// Collects all shared values in one pass over the figures and prints them afterwards. Without
// figures, a project or the date helper, the line is empty.
MetaStatusBarLine MetaStatusBarModuleController::lineForFigures(const TXFigureList& figures,
                                                                const MetaStatusBarSettings& settings) const
{
    MetaStatusBarLine line;
    const std::shared_ptr<tavlocore::TXProject> open = project();
    if (figures.empty() || !open || !m_dates)
        return line;
    const tavlocore::TXCustomDataKeyManager* keys = open->customDataKeyManager();
    const QStringList keyUUIDs = keys ? keys->sortedCustomDataKeyUUIDs() : QStringList();

    SharedValue<int> progress;
    SharedValue<int> priority;
    SharedValue<int> rating;
    SharedValue<QDateTime> start;
    SharedValue<QDateTime> due;
    SharedValue<qint32> duration;
    SharedValue<int> units;
    // Runs parallel to keyUUIDs: the same index names the key and its shared value, here and when
    // the tokens are printed.
    std::vector<SharedValue<QVariant>> values(size_t(keyUUIDs.size()));
    // Only what the figures have in common is shown: {a, b} and {b, c} leave {b}. For tags, a
    // figure that is not an asset figure is passed over and does not empty the set.
    std::optional<QSet<QString>> tags;
    std::optional<QSet<QString>> resources;
    for (const auto& figure : figures) {
        if (progress.wanted())
            progress.take(progressOf(*figure));
        if (priority.wanted())
            priority.take(nonZero(figure->priority()));
        if (rating.wanted())
            rating.take(figure->rating() > 0 ? std::optional<int>(figure->rating()) : std::nullopt);
        if (start.wanted())
            start.take(manualStartDateOf(*figure));
        if (due.wanted())
            due.take(manualDueDateOf(*figure));
        if (duration.wanted())
            duration.take(nonZero(figure->taskDuration()));
        if (units.wanted())
            units.take(figure->taskDurationUnits());
        for (qsizetype index = 0; index < keyUUIDs.size(); ++index) {
            SharedValue<QVariant>& value = values[size_t(index)];
            if (!value.wanted())
                continue;
            // An invalid variant means that the figure has no value for this key, which ends the
            // sharing just as a different value would.
            const QVariant held = figure->valueForCustomDataKeyUUID(keyUUIDs.at(index));
            value.take(held.isValid() ? std::optional<QVariant>(held) : std::nullopt);
        }
        // Text figures without a file carry tags all the same.
        if (!tags || !tags->isEmpty())
            if (const auto* assetFigure = dynamic_cast<const TXAssetFigure*>(figure.get()))
                intersect(tags, assetFigure->figureTagUUIDs());
        // Once nothing is left in common, further figures cannot bring anything back, so their
        // resources are not read.
        if (!resources || !resources->isEmpty()) {
            const QStringList held = figure->resourceUUIDs();
            intersect(resources, QSet<QString>(held.cbegin(), held.cend()));
        }
    }

    if (const auto value = progress.value())
        line.misc.append(metatokens::progressToken(*value, settings));
    if (const auto value = priority.value())
        line.misc.append(metatokens::priorityToken(*value, settings));
    if (const auto value = rating.value())
        line.misc.append(metatokens::ratingToken(*value, settings));

    const QString startText = start.value() ? m_dates->shortText(*start.value()) : QString();
    const QString dueText = due.value() ? m_dates->shortText(*due.value()) : QString();
    if (const QString dates = metatokens::datesToken(startText, dueText); !dates.isEmpty())
        line.dates.append(dates);
    // Number and units must both be shared. Two figures with duration 2 but different units agree
    // on the number only, and showing it would be wrong for one of them.
    if (duration.value() && units.value())
        if (const QString token = metatokens::durationToken(*duration.value(), *units.value(), settings);
            !token.isEmpty())
            line.dates.append(token);

    if (tags && !tags->isEmpty())
        line.tags = sortedPlainly(open->tagNamesForUUIDsPrefixedWithTagSetPrefixedWithMetaSymbolSpacesRemovedLowercased(
            QStringList(tags->cbegin(), tags->cend()), true, true, true, false));
    if (const tavlocore::TXResourceManager* manager = open->resourceManager(); manager && resources && !resources->isEmpty())
        line.resources = sortedPlainly(manager->resourceNamesForUUIDsPrefixedWithMetaSymbolSpacesRemovedLowercased(
            QStringList(resources->cbegin(), resources->cend()), true, true, false));

    QStringList custom;
    for (qsizetype index = 0; index < keyUUIDs.size(); ++index) {
        const std::optional<QVariant> value = values[size_t(index)].value();
        // The key is looked up only when there is a shared value, and the entry is skipped if the
        // manager does not return a key for the UUID.
        const auto key = value && keys ? keys->customDataKeyWithUUID(keyUUIDs.at(index)) : std::nullopt;
        if (!key)
            continue;
        const QString token =
            metatokens::customDataToken(key->name(), tavlocore::TXCustomDataKey::unformattedStringWithValue(*value));
        if (!token.isEmpty())
            custom.append(token);
    }
    // Sorted by the finished tokens, so the order follows the key names as they are printed and
    // not the manager's key order.
    line.customData = sortedPlainly(custom);
    return line;
}

// Editing

void MetaStatusBarModuleController::controlTextDidChange()
{
    // Set while a completion is being inserted or the list is being opened, so that text changes
    // caused by the list do not ask for the list again. A change ignored here is not marked as
    // unsaved; insertCompletion does that itself.
    if (m_isAutocompletePopupVisible)
        return;
    m_isAutocompletePopupVisible = true;
    if (m_completionList)
        m_completionList->complete();
    m_isAutocompletePopupVisible = false;
    m_hasUnsavedChanges = true;
}

void MetaStatusBarModuleController::controlTextDidEndEditing()
{
    // Some window systems hand the completion list the activation as it
    // shows; that is no leaving of the field.
    if (m_completionList && QApplication::activeWindow() == m_completionList.data())
        return;
    // Can be reached more than once for the same edit, for instance by Return and then by the loss
    // of focus. The second call finds no unsaved changes and does nothing.
    saveChanges(nullptr);
}

void MetaStatusBarModuleController::insertCompletion(const QString& completion, TXTextRange range)
{
    if (!m_metaField)
        return;
    // Typed like the user's own edit, but it asks for no list of its own.
    m_isAutocompletePopupVisible = true;
    // Inserting replaces the selection, so only the partial name is exchanged: "#urg" with
    // location 1 and length 3 becomes "#urgent", and the symbol stays.
    m_metaField->setSelection(range.location, range.length);
    m_metaField->insert(completion);
    m_isAutocompletePopupVisible = false;
    m_hasUnsavedChanges = true;
}

QStringList MetaStatusBarModuleController::controlTextViewCompletionsForPartialWordRangeIndexOfSelectedItem(
    QObject*, QObject* textView, const QStringList&, TXTextRange range, int* indexOfSelectedItem) const
{
    // No entry is preselected.
    if (indexOfSelectedItem)
        *indexOfSelectedItem = -1;
    const auto* lineEdit = qobject_cast<const QLineEdit*>(textView);
    if (!lineEdit)
        lineEdit = m_metaField;
    const QString text = lineEdit ? lineEdit->text() : QString();
    // The character before the range decides what is listed, so a range at location 0 has no
    // symbol to go by. The test also catches the -1 that stands for "no range".
    if (range.location <= 0 || range.length < 0 || qint64(range.location) + range.length > text.size())
        return {};
    const std::shared_ptr<tavlocore::TXProject> open = project();
    if (!open)
        return {};
    const QString partial = text.mid(range.location, range.length);
    const QChar symbol = text.at(range.location - 1);
    QStringList names;
    // Tags and custom data keys share this symbol and are merged into one list. The stable sort
    // ignores case and keeps a tag ahead of a key of the same name. With any other symbol than
    // this one and "@", the list stays empty.
    if (symbol == u'#') {
        names = open->tagNamesWithSubstringPrefixedWithTagSetPrefixedWithMetaSymbolSpacesRemovedLowercased(
            partial, true, false, true, false);
        if (const tavlocore::TXCustomDataKeyManager* keys = open->customDataKeyManager())
            names += keys->customDataKeyNamesWithSubstringPrefixedWithMetaSymbolSpacesRemovedLowercased(partial, false,
                                                                                                      true, false);
        std::stable_sort(names.begin(), names.end(),
                         [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    } else if (symbol == u'@') {
        if (const tavlocore::TXResourceManager* resources = open->resourceManager())
            names = resources->resourceNamesWithSubstringPrefixedWithMetaSymbolSpacesRemovedLowercased(partial, false,
                                                                                                      true, false);
    }
    return names;
}

// Saving

void MetaStatusBarModuleController::saveChanges(QObject*)
{
    // Without this test, leaving the field after merely looking at it would go through the whole
    // save.
    if (!m_hasUnsavedChanges)
        return;
    // Has to be cleared before refresh is called further down, since refresh returns at once while
    // the flag is set.
    m_hasUnsavedChanges = false;
    if (!m_metaField || m_metaField->text() == m_metaTextBeforeChanges)
        return;
    const std::shared_ptr<tavlocore::TXProject> open = project();
    TXFigureList editable;
    for (const auto& figure :
         TXBaseFigure::filterFiguresWithoutRestrictionIncludeInherited(m_figures, tavlocore::kTXRestrictionLocked, false))
        // A figure removed while the user typed is no longer the user's to change.
        if (figure->isInDrawing())
            editable.push_back(figure);
    // Nothing can be written, so the refresh drops the typed text and shows the current values
    // again.
    if (!open || open->isReadOnly() || editable.empty()) {
        refresh();
        return;
    }

    // Refers to the member that refresh replaces, so it must not be used after the refresh at the
    // end. The second set of tokens is a copy that can be changed, because the tags and resources
    // made below are added to it.
    const MetaStatusBarTokens& before = m_tokensBeforeChanges;
    MetaStatusBarTokens after = tokenizeText(m_metaField->text());
    platform::UndoManager* undo = editable.front()->undoManager();
    if (!undo)
        undo = open->undoManager();
    {
        // The braces limit the life of this step: the new tags and resources and all changes to
        // the figures fall within it, and the refresh comes after it has ended.
        const platform::UndoStep step(undo, "Set Meta Data");

        // Names the shown line held already were there before the user typed:
        // only the typed ones are made.
        for (const QString& name : after.newTagNames) {
            if (before.newTagNames.contains(name))
                continue;
            tavlocore::TXAssetTagPointer made;
            QString rest;
            // A name that contains the name of a tag set makes a tag in that set, called by the
            // remaining part; any other name goes to the asset library. The set is saved after the
            // tag was added to it.
            if (const auto set = open->findTagSetWithinFullNameResultingTagName(name, &rest)) {
                made = tavlocore::TXAssetTag::assetTagWithNameImage(rest);
                if (made) {
                    set->addTag(made);
                    open->saveTagSet(set);
                }
            } else if (const auto library = open->assetLibrary()) {
                made = library->addTagWithName(name);
            }
            // A tag its set refused names nothing.
            if (made && open->findTagWithUUID(made->uuid()))
                after.tags.insert(made->uuid(), made);
        }
        if (tavlocore::TXResourceManager* manager = open->resourceManager()) {
            for (const QString& name : after.newResourceNames) {
                if (before.newResourceNames.contains(name))
                    continue;
                const tavlocore::TXResource made = manager->addResource(
                    tavlocore::TXResource::resourceWithNameEmailImage(name, QString(), QImage()));
                // Only a resource that the manager can find again is treated as part of the line,
                // so no figure is tied to one that was not taken in.
                if (manager->resourceWithUUID(made.uuid()))
                    after.resources.insert(made.uuid(), made);
            }
        }

        // The differences are worked out after the new tags and resources were made, so that those
        // count as added. Going from tags a, b to b, c adds c, removes a and does not touch b.
        // Tags that only some of the figures have were not on the line, so they are in neither set
        // and are kept.
        const QSet<QString> beforeTags = keySet(before.tags);
        const QSet<QString> afterTags = keySet(after.tags);
        const QSet<QString> tagsAdded = afterTags - beforeTags;
        const QSet<QString> tagsRemoved = beforeTags - afterTags;
        const QSet<QString> resourcesAdded = keySet(after.resources) - keySet(before.resources);
        const QSet<QString> resourcesRemoved = keySet(before.resources) - keySet(after.resources);
        // A value is written when its key is new to the line or its text changed.
        QMap<QString, QString> valuesChanged;
        for (auto it = after.customDataKeys.cbegin(); it != after.customDataKeys.cend(); ++it)
            if (!before.customDataKeys.contains(it.key()) || before.customDataKeys.value(it.key()) != it.value())
                valuesChanged.insert(it.key(), it.value());
        const QSet<QString> keysRemoved = keySet(before.customDataKeys) - keySet(after.customDataKeys);

        for (const auto& figure : editable) {
            if (auto* assetFigure = dynamic_cast<TXAssetFigure*>(figure.get());
                assetFigure && (!tagsAdded.isEmpty() || !tagsRemoved.isEmpty())) {
                const QSet<QString> current = assetFigure->figureTagUUIDs();
                // A figure is left alone when nothing was added and it holds none of the removed
                // tags, which avoids a needless write.
                if (!tagsAdded.isEmpty() || current.intersects(tagsRemoved)) {
                    QSet<QString> result = current - tagsRemoved;
                    // Missing as the figure stands: a later tag of a one-tag
                    // set must not take back an earlier one it replaced.
                    QList<tavlocore::TXAssetTagPointer> missing;
                    for (const auto& tag : after.tags)
                        if (tag && !result.contains(tag->uuid()))
                            missing.append(tag);
                    for (const auto& tag : missing) {
                        const auto set = tagSetOf(*tag);
                        // In a set that allows one tag, all its tags are taken out before the new
                        // one goes in: with "red" present and "blue" added, only "blue" stays. The
                        // insertion has to come second, because the new tag is one of those taken
                        // out.
                        if (set && set->onlyOneTagCanBeSet())
                            for (const QString& sibling : set->tagUUIDs())
                                result.remove(sibling);
                        result.insert(tag->uuid());
                    }
                    assetFigure->setFigureTagUUIDs(result);
                }
            }

            // The map goes from key UUID to text, while the setter takes the value first and the
            // key second.
            for (auto it = valuesChanged.cbegin(); it != valuesChanged.cend(); ++it)
                figure->setValueForCustomDataKeyUUID(it.value(), it.key());
            for (const QString& key : keysRemoved)
                if (figure->valueForCustomDataKeyUUID(key).isValid())
                    figure->removeValueForCustomDataKeyUUID(key);

            // Resources are changed only on figures whose own assignment counts; where they result
            // from another technique, the edit passes the figure by. The list is read once, before
            // any change, so both loops test against the state before the edit.
            if (figure->resourcesResultingTechnique() == kManualTechnique) {
                const QStringList held = figure->resourceUUIDs();
                for (const QString& uuid : resourcesAdded)
                    if (!held.contains(uuid))
                        figure->associateWithResourceUUIDWithInfo(
                            uuid, tavlocore::TXResourceInstance::resourceInstanceWithPercentComplete(0));
                for (const QString& uuid : resourcesRemoved)
                    if (held.contains(uuid))
                        figure->disassociateWithResourceUUID(uuid);
            }

            // Three cases: a new or changed number is written, a removed one resets the progress
            // to 0, and a number missing before and after changes nothing. So figures at 20 and 50
            // percent, which show no progress on the line, keep their own values when only a tag
            // is edited.
            if (takesOwnProgress(*figure)) {
                if (after.progress && after.progress != before.progress)
                    figure->setPercentComplete(*after.progress);
                else if (before.progress && !after.progress)
                    figure->setPercentComplete(0);
            }
            // Same pattern as for progress, and 0 is the value that the refresh reads as "no
            // priority".
            if (after.priority && after.priority != before.priority)
                figure->setPriority(*after.priority);
            else if (before.priority && !after.priority)
                figure->setPriority(0);
            if (after.rating && after.rating != before.rating)
                figure->setRating(*after.rating);
            else if (before.rating && !after.rating)
                figure->setRating(0);

            // The technique is set to manual together with the date, as the refresh shows only
            // manual dates. Removing the date from the line just switches its use off and does not
            // overwrite the stored date.
            if (after.startDate.isValid() && after.startDate != before.startDate) {
                figure->setUseStartDate(true);
                figure->setStartDateTechnique(kManualTechnique);
                figure->setStartDate(after.startDate);
            } else if (before.startDate.isValid() && !after.startDate.isValid()) {
                figure->setUseStartDate(false);
            }
            if (after.dueDate.isValid() && after.dueDate != before.dueDate) {
                figure->setUseDueDate(true);
                figure->setDueDateTechnique(kManualTechnique);
                figure->setDueDate(after.dueDate);
            } else if (before.dueDate.isValid() && !after.dueDate.isValid()) {
                figure->setUseDueDate(false);
            }

            // Compared with the figure itself and not with the baseline, so figures that already
            // have the typed duration and units are not written again.
            if (after.taskDuration && after.taskDurationUnits
                && (*after.taskDuration != figure->taskDuration()
                    || *after.taskDurationUnits != figure->taskDurationUnits())) {
                // With a start date in use, the due date is made to follow from start and
                // duration, unless it is manual. This has to come after the date changes above: a
                // due date typed in the same edit is manual by now and is therefore kept.
                if (figure->useStartDate() && figure->startDate().isValid()
                    && figure->dueDateTechnique() != kManualTechnique)
                    figure->setDueDateTechnique(kDueStartPlusDurationTechnique);
                figure->setTaskDuration(*after.taskDuration);
                figure->setTaskDurationUnits(*after.taskDurationUnits);
            } else if (before.taskDuration && !after.taskDuration) {
                figure->setTaskDuration(0);
            }
        }
    }
    // Reads the figures again, so the line shows what they really took on, and sets the baseline
    // for the next edit. Then the focus goes back to the content.
    refresh();
    if (project::ProjectController* controller = projectController())
        controller->focusOnContent(nullptr);
}

// Lets go of everything that belongs to the project. Clearing the flag drops an unfinished edit,
// so an end of editing that arrives later does not try to save it, and the field stays disabled
// until a refresh finds something editable.
void MetaStatusBarModuleController::projectClosing()
{
    if (m_completionList && m_completionList->isShown())
        m_completionList->closePopover();
    m_hasUnsavedChanges = false;
    m_figures.clear();
    m_tokensBeforeChanges = {};
    m_metaTextBeforeChanges.clear();
    if (m_metaField) {
        m_metaField->setText(QString());
        m_metaField->setEnabled(false);
    }
}

} // namespace shelves
