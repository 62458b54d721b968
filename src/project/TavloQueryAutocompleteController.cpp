#include "project/TavloQueryAutocompleteController.h"

#include "controls/text/AutocompletePopover.h"
#include "controls/text/AutocompleteTableRowView.h"
#include "controls/text/HVTextField.h"
#include "platform/UserDefaults.h"
#include "tavlocore/meta/TXCustomDataKeyManager.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/project/TXProject.h"

#include <QKeyEvent>
#include <QStringListModel>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace project {

using tavlocore::TXTextRange;

namespace {

constexpr char kTagsKind[] = "Tags";
constexpr char kResourcesKind[] = "Resources";
constexpr char kReferenceTypesKind[] = "Reference Types";
constexpr int kMostRowsShown = 10;

bool isMetaSymbol(QChar c)
{
    return c == u'#' || c == u'@' || c == u'^';
}

// The rows in the look of the text view's list: its font and the typed
// word in bold.
class CompletionRows : public QStringListModel {
public:
    using QStringListModel::QStringListModel;
    QString typedWord;

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::FontRole)
            return controls::AutocompleteTableRowView::rowFont();
        if (role == controls::AutocompleteTableRowView::kTypedWordRole)
            return typedWord;
        return QStringListModel::data(index, role);
    }
};

} // namespace

TavloQueryAutocompleteController::TavloQueryAutocompleteController(controls::HVTextField* field,
                                                                   const QString& preferencePrefix,
                                                                   ProjectProvider projectProvider)
    : m_field(field)
    , m_watchedField(field)
    , m_preferencePrefix(preferencePrefix)
    , m_projectProvider(std::move(projectProvider))
{
    m_rows = new CompletionRows(this);
    if (field) {
        m_popover = new controls::AutocompletePopover(field, m_rows, [this] { insertCompletion(); });
        field->installEventFilter(this);
    }
}

TavloQueryAutocompleteController::~TavloQueryAutocompleteController()
{
    if (m_field)
        m_field->removeEventFilter(this);
    // The list lives with the field but calls back here.
    delete m_popover.data();
}

QObject* TavloQueryAutocompleteController::fieldEditorForObject(QObject* object) const
{
    return object && object == m_field ? m_field.data() : nullptr;
}

bool TavloQueryAutocompleteController::textFieldShouldChangeTextInRangeReplacementString(
    TXTextRange range, const QString& replacementString)
{
    m_lastEditDeleted = range.length > 0 && replacementString.isEmpty();
    return true;
}

void TavloQueryAutocompleteController::controlTextDidChange()
{
    const bool deleted = m_lastEditDeleted;
    m_lastEditDeleted = false;
    if (m_paused)
        return;
    // A shown list follows the typing, deletions too, as the text view's does.
    if (deleted && !isShowingCompletions())
        return;
    complete();
}

bool TavloQueryAutocompleteController::isKindOn(const char* kind) const
{
    const QString key = QStringLiteral("%1 Autocomplete %2").arg(m_preferencePrefix, QLatin1String(kind));
    return platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(key, true);
}

TXTextRange TavloQueryAutocompleteController::partialWordRange() const
{
    if (!m_field)
        return {-1, 0};
    const QString text = m_field->text();
    const int caret = qBound(0, m_field->cursorPosition(), int(text.size()));
    int start = caret;
    while (start > 0 && !text.at(start - 1).isSpace() && !isMetaSymbol(text.at(start - 1)))
        --start;
    if (start == 0 || !isMetaSymbol(text.at(start - 1)))
        return {-1, 0};
    return {start, caret - start};
}

QStringList TavloQueryAutocompleteController::completionsForPartialWordRange(TXTextRange range,
                                                                             int* indexOfSelectedItem) const
{
    if (indexOfSelectedItem)
        *indexOfSelectedItem = 0;
    const auto project = m_projectProvider ? m_projectProvider() : nullptr;
    if (!project || !m_field || range.location < 1 || range.end() > m_field->text().size())
        return {};
    const QString text = m_field->text();
    const QChar symbol = text.at(range.location - 1);
    const QString partial = text.mid(range.location, range.length);

    // Query words end at a space, so names are offered without theirs.
    QStringList names;
    if (symbol == u'#' && isKindOn(kTagsKind)) {
        names = project->tagNamesWithSubstringPrefixedWithTagSetPrefixedWithMetaSymbolSpacesRemovedLowercased(
            partial, true, false, true, false);
        if (auto* keys = project->customDataKeyManager())
            names += keys->customDataKeyNamesWithSubstringPrefixedWithMetaSymbolSpacesRemovedLowercased(partial, false,
                                                                                                      true, false);
    } else if (symbol == u'@' && isKindOn(kResourcesKind)) {
        if (auto* resources = project->resourceManager())
            names = resources->resourceNamesWithSubstringPrefixedWithMetaSymbolSpacesRemovedLowercased(partial, false,
                                                                                                      true, false);
    } else if (symbol == u'^' && isKindOn(kReferenceTypesKind)) {
        if (auto* types = project->referenceTypeManager())
            names = types->referenceTypeNamesWithSubstringPrefixedWithMetaSymbolSpacesRemovedLowercased(partial, false,
                                                                                                      true, false);
    }
    names.removeDuplicates();
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

QStringList TavloQueryAutocompleteController::controlTextViewCompletionsForPartialWordRangeIndexOfSelectedItem(
    QObject* control, QObject*, const QStringList&, TXTextRange range, int* indexOfSelectedItem) const
{
    if (!control || control != m_field) {
        if (indexOfSelectedItem)
            *indexOfSelectedItem = -1;
        return {};
    }
    return completionsForPartialWordRange(range, indexOfSelectedItem);
}

void TavloQueryAutocompleteController::complete()
{
    if (!m_field || !m_popover)
        return;
    const TXTextRange range = partialWordRange();
    int selected = 0;
    const QStringList names = range.location < 0 ? QStringList() : completionsForPartialWordRange(range, &selected);
    if (names.isEmpty()) {
        closeCompletions();
        return;
    }
    m_completionRange = range;
    auto* rows = static_cast<CompletionRows*>(m_rows);
    rows->typedWord = m_field->text().mid(range.location, range.length);
    rows->setStringList(names);

    const QFontMetricsF metrics(controls::AutocompleteTableRowView::rowFont());
    qreal width = controls::AutocompletePopover::kColumnWidth;
    for (const QString& name : names)
        width = qMax(width, metrics.horizontalAdvance(name) + 18 + 60);
    const int shown = qMin(int(names.size()), kMostRowsShown);
    const int height = qMax(shown * (controls::AutocompletePopover::kRowHeight
                                     + controls::AutocompletePopover::kVerticalIntercellSpacing)
                                + 10,
                            47);
    QTableView* table = m_popover->tableView();
    const int row = qBound(0, selected, int(names.size()) - 1);
    table->selectRow(row);
    table->setCurrentIndex(m_rows->index(row, 0));
    m_popover->setContentSize(QSize(int(std::ceil(width)), height));
    table->scrollTo(m_rows->index(row, 0));
    m_popover->showRelativeToRectOfView(m_field->rect(), m_field);
}

bool TavloQueryAutocompleteController::isShowingCompletions() const
{
    return m_popover && m_popover->isShown();
}

QStringList TavloQueryAutocompleteController::shownCompletions() const
{
    return isShowingCompletions() ? m_rows->stringList() : QStringList();
}

void TavloQueryAutocompleteController::closeCompletions()
{
    if (m_popover && m_popover->isShown())
        m_popover->closePopover();
}

void TavloQueryAutocompleteController::moveSelection(int step)
{
    const int count = m_rows->rowCount();
    if (count == 0)
        return;
    QTableView* table = m_popover->tableView();
    const int row = qBound(0, table->currentIndex().row() + step, count - 1);
    table->selectRow(row);
    table->setCurrentIndex(m_rows->index(row, 0));
    table->scrollTo(m_rows->index(row, 0));
}

void TavloQueryAutocompleteController::insertCompletion()
{
    if (!m_field || !isShowingCompletions())
        return;
    const QModelIndex current = m_popover->tableView()->currentIndex();
    const QString chosen = current.isValid() ? m_rows->stringList().value(current.row()) : QString();
    const TXTextRange range = m_completionRange;
    closeCompletions();
    const QString text = m_field->text();
    if (chosen.isEmpty() || range.location < 1 || range.end() > text.size())
        return;
    // Typed like the user's own edit, so the delegate and formatter still vet it.
    const bool wasPaused = m_paused;
    m_paused = true;
    m_field->setSelection(range.location, range.length);
    m_field->insert(chosen);
    m_paused = wasPaused;
}

bool TavloQueryAutocompleteController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_watchedField && isShowingCompletions()) {
        if (event->type() == QEvent::FocusOut) {
            closeCompletions();
        } else if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool press = event->type() == QEvent::KeyPress;
            switch (key->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
                if (press)
                    moveSelection(key->key() == Qt::Key_Up ? -1 : 1);
                event->accept();
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Tab:
                if (press)
                    insertCompletion();
                event->accept();
                return true;
            case Qt::Key_Escape:
                if (press)
                    closeCompletions();
                event->accept();
                return true;
            default:
                break;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

TXTextRange TavloQueryAutocompleteFieldEditor::rangeForUserCompletion() const
{
    return {-1, 0};
}

} // namespace project
