/*
 * Runs the search shelf: the field's text becomes a query on the project, and the query's figures
 * become rows, titles, a tinted icon and a copyable archive. Typing passes through the completion
 * and then a delay, which Return, the clear button and an emptied field skip. These routes end in
 * performSearchNow, which replaces m_query, the state that the result and title methods read, and
 * hands it to the outline and the project. makeView must come before viewDidLoad, which wires the
 * widgets to their helpers; activate and deactivate add and remove the observers behind the typing
 * menu.
 */
#include "shelves/search/SearchShelfController.h"

#include "canvas/transfer/FigureArchive.h"
#include "canvas/transfer/FigureArchiveTypes.h"
#include "canvas/transfer/FigureArchiveWriter.h"
#include "canvas/transfer/PasteboardUUIDList.h"
#include "controls/lists/HVOutlineView.h"
#include "controls/lists/TableColumn.h"
#include "controls/text/CurrentEvent.h"
#include "controls/text/HVTextField.h"
#include "hvcore/TintedImages.h"
#include "organizer/OrganizerController.h"
#include "organizer/OrganizerDates.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/Pasteboard.h"
#include "platform/PropertyList.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "project/NavigationURLOpener.h"
#include "project/ProjectController.h"
#include "project/ProjectToolbarImages.h"
#include "project/TavloQueryAutocompleteController.h"
#include "shelves/search/SearchFieldEditor.h"
#include "shelves/search/SearchResultPreviewImages.h"
#include "shelves/search/SearchResultsExportMenu.h"
#include "shelves/search/SearchResultsOutline.h"
#include "shelves/search/SearchTextField.h"
#include "tavlocore/TXGlobals.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/drawing/TXBaseDrawing.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/links/TXBaseJumpTarget.h"
#include "tavlocore/meta/TXReferenceTypeManager.h"
#include "tavlocore/meta/TXResourceManager.h"
#include "tavlocore/meta/TXTimestampManager.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/query/TXQuery.h"
#include "tavlocore/query/TXQueryPattern.h"
#include "tavlocore/search/TXSearchCriteria.h"
#include "tavlocore/tags/TXAssetTagSetManager.h"
#include "tavlocore/text/TXStringSearch.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>
#include <QVBoxLayout>

namespace shelves {

namespace {

// Delayed calls are queued under a target and a name like this one. Cancelling has to use the same
// pair, so scheduling and cancelling share the constant.
const QString kPerformSearchNow = QStringLiteral("performSearchNow");
const QString kSetFocusOnTextSearchField = QStringLiteral("setFocusOnTextSearchField");
// A match at 25 or later moves the window, which then starts 24 characters before the match. The
// first window thus starts at 1, so the leading dots stand for at least one dropped character.
constexpr int kMatchWindowStart = 25;
constexpr int kMatchWindowLead = 24;
constexpr int kMatchWindowLength = 180;
const QChar kReturnSymbol(0x23CE);

platform::UserDefaults& defaults()
{
    return platform::UserDefaults::standardUserDefaults();
}

// Every kind of line end becomes one return symbol.
QString withReturnSymbols(QString text)
{
    // The pair goes first; replaced one by one, its two characters would give two symbols for a
    // single line end.
    text.replace(QStringLiteral("\r\n"), QString(kReturnSymbol));
    for (const QChar end : {QChar(u'\n'), QChar(u'\r'), QChar(0x2028), QChar(0x2029), QChar(0x0B), QChar(0x0C)})
        text.replace(end, kReturnSymbol);
    return text;
}

// For section and item titles, where a line end should read as a space instead of a visible
// symbol. Here too the pair is replaced first, so it leaves one space and not two.
QString oneLine(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (const QChar end : {QChar(u'\n'), QChar(u'\r'), QChar(0x2028), QChar(0x2029)})
        text.replace(end, QLatin1Char(' '));
    return text;
}

// False for an empty text as well as for one made up of white space.
bool containsText(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return !c.isSpace(); });
}

// A collection is titled by its root figure: the searchable title when the root is an asset
// figure, otherwise its plain text. Without a root the result is empty, and the caller puts its
// own placeholder there.
QString collectionTitle(const tavlocore::TXCollectionFigure& collection)
{
    const std::shared_ptr<tavlocore::TXBaseFigure> root = collection.rootFigure();
    if (const auto* text = dynamic_cast<const tavlocore::TXAssetFigure*>(root.get()))
        return text->searchableTitle();
    return root ? root->activeProcessedPlainText() : QString();
}

QToolButton* makeButton(QWidget* parent, const QString& name, const QString& text, const QString& toolTip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(toolTip);
    button->setAutoRaise(true);
    // A click leaves the field in editing, so a term goes in at its caret.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

// The preview cache is made here and not in viewDidLoad, so previewImageForAssetOfSize can use it
// before there is a view.
SearchShelfController::SearchShelfController(project::ShelfController* shelfController)
    : project::SearchShelfController(shelfController)
    , m_previewImageCache(std::make_unique<SearchResultPreviewImages>())
{
}

// The observer callbacks hold this as a plain pointer, so their registrations are removed before
// the members they use are destroyed.
SearchShelfController::~SearchShelfController()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // The text observer was registered under the delegate's address, so removing this alone would
    // leave it in place.
    if (m_searchTextFieldDelegate)
        platform::NotificationCenter::defaultCenter().removeObserver(m_searchTextFieldDelegate.get());
    if (const std::shared_ptr<tavlocore::TXProject> owner = project())
        if (platform::NotificationCenter* centre = owner->notificationCenter())
            centre->removeObserver(this);
    // The field is cleared only of this shelf's own delegate; one that somebody else has set since
    // stays.
    if (m_searchTextField && m_searchTextField->delegate() == m_searchTextFieldDelegate.get())
        m_searchTextField->setDelegate(nullptr);
    // The completion watches the field: it goes first.
    m_queryAutocompleteController.reset();
    // The view may outlast this controller, so the outline's data source lets go of it before
    // being destroyed.
    if (m_resultsOutline)
        m_resultsOutline->detach();
}

QString SearchShelfController::title() const
{
    return platform::localizedString("Search");
}

// The tint depends on there being a query, not on its having results: a search that finds nothing
// still colours the icon. performSearchNow refreshes the icon after changing m_query for this
// reason.
QIcon SearchShelfController::rawIcon() const
{
    const QIcon symbol = project::toolbarImageNamed(QStringLiteral("magnifyingglass"));
    if (!m_query)
        return symbol;
    // While a search is on, the symbol says so in the accent colour.
    const QColor accent = QApplication::palette().color(QPalette::Highlight);
    return project::imageWithHighlightedColor(hvcore::tintedImageWithColor(symbol, accent), accent);
}

QColor SearchShelfController::color() const
{
    return QColor::fromRgb(149, 124, 97);
}

// Can be called repeatedly: old registrations are removed before new ones are added, so one change
// does not invalidate the menu several times. The project's own changes come through its centre,
// the other two names through the default centre.
void SearchShelfController::activate()
{
    // The typing menu lists the project's tags, resources, milestones and reference types.
    const auto invalidate = [this](const platform::Notification&) { invalidateTypingMenu(); };
    if (const std::shared_ptr<tavlocore::TXProject> owner = project()) {
        if (platform::NotificationCenter* centre = owner->notificationCenter()) {
            // This clears the shelf's registrations with the project's centre as a whole, while
            // the default centre below is cleared name by name, leaving other registrations there
            // alone.
            centre->removeObserver(this);
            for (const QString& name :
                 {tavlocore::kTXAssetLibraryChangedTags, tavlocore::kResourceManagerChanged,
                  tavlocore::kTimestampManagerChanged})
                centre->addObserver(static_cast<const void*>(this), name, nullptr, invalidate);
        }
    }
    platform::NotificationCenter& centre = platform::NotificationCenter::defaultCenter();
    for (const QString& name : {tavlocore::kReferenceTypeManagerChanged, tavlocore::kTXAssetTagSetManagerModified}) {
        centre.removeObserver(this, name, nullptr);
        centre.addObserver(static_cast<const void*>(this), name, nullptr, invalidate);
    }
    // With a search still on, the focus stays where it is, so coming back to the results does not
    // pull the caret into the field.
    if (!m_query)
        setFocusOnTextSearchField();
    refreshButtons();
}

// Undoes activate and drops a search still waiting for its typing delay. The query, its rows and
// the field's text stay, so the shelf shows the same results when it is activated again.
void SearchShelfController::deactivate()
{
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTargetSelectorObject(this, kPerformSearchNow, {});
    if (const std::shared_ptr<tavlocore::TXProject> owner = project())
        if (platform::NotificationCenter* centre = owner->notificationCenter())
            centre->removeObserver(this);
    platform::NotificationCenter& centre = platform::NotificationCenter::defaultCenter();
    for (const QString& name : {tavlocore::kReferenceTypeManagerChanged, tavlocore::kTXAssetTagSetManagerModified})
        centre.removeObserver(this, name, nullptr);
}

// Builds the widgets and connects the buttons, but leaves the outline without data and the field
// without a delegate; viewDidLoad adds those. The widgets belong to the returned view through
// their Qt parents.
QWidget* SearchShelfController::makeView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->setSpacing(4);

    // The field has a row of its own, so a narrow shelf still shows the query.
    auto* field = new SearchTextField(view);
    field->setObjectName(QStringLiteral("searchTextField"));
    field->setPlaceholderText(platform::localizedString("Search"));
    field->setClearButtonEnabled(false);
    m_searchTextField = field;
    layout->addWidget(field);
    auto* row = new QHBoxLayout;
    row->setSpacing(2);

    m_typingMenuButton = makeButton(view, QStringLiteral("typingMenuButton"), QStringLiteral("@"),
                                    platform::localizedString("Insert Query Term"));
    // Passing this as the context lets Qt drop the connection when the controller is destroyed, so
    // the lambda cannot run on a dead object. The other buttons are connected in the same way.
    connect(m_typingMenuButton, &QToolButton::clicked, this, [this] { showTypingPopupMenu(m_typingMenuButton); });
    m_clearButton = makeButton(view, QStringLiteral("clearButton"), QString(QChar(0x2715)),
                               platform::localizedString("Clear Search"));
    connect(m_clearButton, &QToolButton::clicked, this, [this] { clearSearchField(m_clearButton); });
    m_saveButton = makeButton(view, QStringLiteral("saveButton"), platform::localizedString("Save Query..."),
                              platform::localizedString("Save Query..."));
    connect(m_saveButton, &QToolButton::clicked, this, [this] { save(m_saveButton); });
    m_exportMenuButton = makeButton(view, QStringLiteral("exportMenuButton"), QString(QChar(0x21EA)),
                                    platform::localizedString("Copy or Export Results"));
    connect(m_exportMenuButton, &QToolButton::clicked, this, [this] { showExportMenu(m_exportMenuButton); });
    m_helpButton = makeButton(view, QStringLiteral("helpButton"), QStringLiteral("?"),
                              platform::localizedString("Help"));
    connect(m_helpButton, &QToolButton::clicked, this, [this] { help(m_helpButton); });
    row->addWidget(m_typingMenuButton);
    row->addWidget(m_clearButton);
    row->addStretch(1);
    for (QToolButton* button : {m_saveButton.data(), m_exportMenuButton.data(), m_helpButton.data()})
        row->addWidget(button);
    layout->addLayout(row);

    auto* outline = new controls::HVOutlineView(view);
    outline->setObjectName(QStringLiteral("resultsOutlineView"));
    outline->setHeaderHidden(true);
    outline->setAllowsMultipleSelection(false);
    // One column without a visible header, stretched to the full width, makes the outline look
    // like a plain list.
    outline->addTableColumn(new controls::TableColumn(QStringLiteral("Titles")));
    outline->header()->setStretchLastSection(true);
    outline->setFrameShape(QFrame::NoFrame);
    m_resultsOutlineView = outline;
    layout->addWidget(outline, 1);
    return view;
}

// Creates the helpers in order of need: the completion takes the field and its editor, the outline
// source takes the outline, and the export menu takes its button. All of them come from makeView.
void SearchShelfController::viewDidLoad()
{
    project::SearchShelfController::viewDidLoad();
    // Leaving here keeps the helpers null, which is why other methods test them before use.
    if (!m_searchTextField || !m_resultsOutlineView)
        return;
    m_searchTextField->setStringValue(QString());

    m_fieldEditor = std::make_unique<SearchFieldEditor>();
    m_fieldEditor->setFieldEditor(true);
    QPointer<SearchShelfController> self(this);
    // The completion asks for the project whenever it needs it instead of keeping one. The guarded
    // pointer makes the answer null once the controller is gone.
    m_queryAutocompleteController = std::make_unique<project::TavloQueryAutocompleteController>(
        m_searchTextField, m_fieldEditor.get(), QStringLiteral("Search"),
        [self]() -> std::shared_ptr<tavlocore::TXProject> { return self ? self->project() : nullptr; });

    loadSavedSearches();
    m_journalIdeaSpaceDateFormat =
        defaults().stringForKeyWithDefault(QStringLiteral("Journal Entry Date Format"), QStringLiteral("EEE, MMMM d"));

    // The row heights are measured before the outline gets its delegate, because the delegate is
    // what answers the outline's questions about height.
    m_resultsOutline = std::make_unique<SearchResultsOutline>(this, m_resultsOutlineView);
    m_resultsOutline->registerCellViews();
    m_resultsOutlineView->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_resultsOutlineView->setDataSource(m_resultsOutline.get());
    m_resultsOutlineView->setDelegate(m_resultsOutline.get());

    m_searchTextFieldDelegate = std::make_unique<SearchTextFieldDelegate>(this);
    m_searchTextField->setDelegate(m_searchTextFieldDelegate.get());
    // Posted for typing and for the completion's own insertions alike.
    platform::NotificationCenter::defaultCenter().addObserver(
        static_cast<const void*>(m_searchTextFieldDelegate.get()),
        QLatin1String(controls::kControlTextDidChangeNotification), m_searchTextField.data(),
        [this](const platform::Notification&) { controlTextDidChange(); });

    m_exportMenuTarget = std::make_unique<SearchResultsExportMenuTarget>(this);
    m_exportMenu = m_exportMenuTarget->makeExportMenu(m_exportMenuButton);
    refreshButtons();
}

// Searching

void SearchShelfController::performSearchWithText(const QString& text)
{
    // The field is filled first, because performSearchNow takes the query text from there and not
    // from an argument. The search then runs without the typing delay.
    if (m_searchTextField)
        m_searchTextField->setStringValue(text.isNull() ? QString(QLatin1String("")) : text);
    performSearchNow();
}

void SearchShelfController::beginSearch(QObject*)
{
    performSearchNow();
}

// Delays the search while the user is typing. A new change replaces the waiting call, so with the
// default of one second, changes at 0, 0.4 and 0.7 seconds lead to one search at 1.7. A timeout of
// zero or less searches on each change.
void SearchShelfController::performSearch()
{
    const double timeout = defaults().floatForKeyWithDefault(QStringLiteral("Search Typing Timeout"), 1.0f);
    if (timeout <= 0) {
        performSearchNow();
        return;
    }
    if (m_searchTextField && !m_searchTextField->text().isEmpty()) {
        platform::RunLoop::main().cancelAndPerformSelector(this, kPerformSearchNow, timeout,
                                                           [this] { performSearchNow(); });
        return;
    }
    // An emptied field ends the search at once.
    performSearchNow();
}

// Replaces the query and brings whatever shows it up to date. It also serves to end a search: with
// blank text, or a project that is missing or closed, m_query stays null, and the same steps below
// clear the rows, the project's active query and the icon.
void SearchShelfController::performSearchNow()
{
    // A delayed search may still be waiting when Return or the clear button gets here; left in the
    // queue, it would run the same search again.
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTargetSelectorObject(this, kPerformSearchNow, {});
    // Read again for each search, so the journal titles follow a format changed since the view was
    // loaded.
    m_journalIdeaSpaceDateFormat =
        defaults().stringForKeyWithDefault(QStringLiteral("Journal Entry Date Format"), QStringLiteral("EEE, MMMM d"));
    refreshButtons();
    const QString text = m_searchTextField ? m_searchTextField->text().trimmed() : QString();
    // Dropped before the conditions are tested, so a search that cannot run does not leave the old
    // results standing.
    m_query = nullptr;
    const std::shared_ptr<tavlocore::TXProject> owner = project();
    if (!text.isEmpty() && owner && !owner->isClosed()) {
        std::shared_ptr<tavlocore::TXQuery> query = tavlocore::TXQuery::queryProject(owner);
        if (project::ProjectController* controller = projectController()) {
            if (organizer::OrganizerController* organizer = controller->organizer()) {
                // The selected item and section have to be set before findFiguresWithQuery runs,
                // so that the query has them while it searches.
                query->setCurrentOrganizerAsset(organizer->currentlySelectedOrganizerAsset());
                query->setCurrentSectionAsset(organizer->currentlySelectedSectionAsset());
            }
        }
        m_query = query;
        m_query->findFiguresWithQuery(text);
    }
    // m_query is already the new one here, so titles asked for from now on are cut and marked by
    // the same query that gives the rows.
    if (m_resultsOutline)
        m_resultsOutline->reloadWithQuery(m_query);
    // Passed on even when null, which tells the project that no search is active.
    if (owner)
        owner->setActiveSearchQuery(m_query);
    if (project::ProjectController* controller = projectController())
        controller->refreshDueToSearch();
    // Comes after the change of m_query, because rawIcon picks the tint from it.
    refreshShelfIcon();
}

// Acts only when a query exists. Text whose delayed search has not run yet is left in the field;
// clearSearchField empties it in either case.
void SearchShelfController::cancelSearch()
{
    if (m_query)
        performSearchWithText(QString());
}

void SearchShelfController::clearSearchField(QObject*)
{
    if (m_searchTextField)
        m_searchTextField->setStringValue(QString());
    performSearchNow();
}

void SearchShelfController::setFocusOnTextSearchField()
{
    // The focus is set in a later pass of the run loop, when the field may have become visible or
    // may be gone. The guarded pointer and the visibility test cover both.
    QPointer<controls::HVTextField> field = m_searchTextField;
    platform::RunLoop::main().performAfterDelay(this, kSetFocusOnTextSearchField, 0, [field] {
        if (field && field->isVisible())
            field->setFocus(Qt::OtherFocusReason);
    });
}

// The field's delegate

void SearchShelfController::controlTextDidChange()
{
    // When the completion answers false, the change goes no further: the buttons are not refreshed
    // and no search is scheduled.
    if (m_queryAutocompleteController && !m_queryAutocompleteController->controlTextDidChange())
        return;
    refreshButtons();
    performSearch();
}

// Returns true for a command dealt with here and false for the rest, including commands from
// another field.
bool SearchShelfController::controlTextViewDoCommandBySelector(controls::HVTextField* control, QObject*,
                                                               const QString& selector)
{
    if (!control || control != m_searchTextField.data())
        return false;
    // Return searches at once, and performSearchNow cancels the delayed search that the typing had
    // queued.
    if (selector == QLatin1String("insertNewline:")) {
        beginSearch(control);
        return true;
    }
    // Escape works in two steps: the first press ends this shelf's search, and a press with no
    // query left goes on to the project controller.
    if (selector == QLatin1String("cancelOperation:")) {
        if (m_query)
            cancelSearch();
        else if (project::ProjectController* controller = projectController())
            controller->cancelSearch();
        return true;
    }
    return false;
}

QStringList SearchShelfController::controlTextViewCompletionsForPartialWordRangeIndexOfSelectedItem(
    QObject* control, QObject* textView, const QStringList& words, tavlocore::TXTextRange range,
    int* indexOfSelectedItem) const
{
    if (!m_queryAutocompleteController)
        return {};
    return m_queryAutocompleteController->controlTextViewCompletionsForPartialWordRangeIndexOfSelectedItem(
        control, textView, words, range, indexOfSelectedItem);
}

// Watches changes without refusing one: the result is true in each case. With "plan" in the field,
// a change to the range at 0 of length 4 resets the saved search, while one at 2 of length 1 does
// not. In an empty field, the first insertion at 0 of length 0 counts as a full replacement too.
bool SearchShelfController::textFieldShouldChangeTextInRangeReplacementString(controls::HVTextField* textField,
                                                                             tavlocore::TXTextRange range,
                                                                             const QString& replacementString)
{
    if (m_queryAutocompleteController)
        m_queryAutocompleteController->textFieldShouldChangeTextInRangeReplacementString(textField, range,
                                                                                        replacementString);
    // The whole text replaced is no longer the saved query it showed.
    if (textField && range.location == 0 && range.length == int(textField->text().size()))
        setActiveSavedSearchIndex(-1);
    return true;
}

QObject* SearchShelfController::fieldEditorForObject(QObject* object) const
{
    // Null tells the caller that this shelf has no editor for the object.
    if (!object || object != m_searchTextField.data())
        return nullptr;
    // The field is its own editor.
    return m_queryAutocompleteController ? m_queryAutocompleteController->fieldEditorForObject(object) : object;
}

// Results

std::vector<std::shared_ptr<tavlocore::TXBaseFigure>> SearchShelfController::resultingFigures() const
{
    return m_query ? m_query->resultingFigures() : std::vector<std::shared_ptr<tavlocore::TXBaseFigure>>();
}

bool SearchShelfController::hasResults() const
{
    return m_query && !m_query->resultingFigures().empty();
}

// The list of strings has precedence; the single string stands in only when the list is empty. The
// result is empty when the query has neither.
QStringList SearchShelfController::searchTextQueryStrings() const
{
    if (!m_query)
        return {};
    const QStringList strings = m_query->resultingTextStrings();
    if (!strings.isEmpty())
        return strings;
    const QString first = m_query->resultingTextString();
    if (!first.isEmpty())
        return {first};
    return strings;
}

// Finds the earliest match of the query's expression or of one of its terms. A location of -1
// means none. With the expression matching at 12 and terms at 5 and 30, the result is the range at
// 5.
tavlocore::TXTextRange SearchShelfController::firstSearchMatchRangeInTitle(const QString& title) const
{
    const tavlocore::TXTextRange none{-1, 0};
    if (!m_query)
        return none;
    tavlocore::TXTextRange candidate = none;
    const QString regex = m_query->resultingTextRegExString();
    if (!regex.isEmpty()) {
        // The default of 9 is 8 + 1, so both bits tested below are set and both options are on.
        const qint64 options = defaults().integerForKeyWithDefault(QStringLiteral("Find RegEx Options"), 9);
        // Only the query engine's matcher runs user patterns; one it refuses gives no candidate.
        const auto pattern = tavlocore::TXQueryPattern::patternWithOptionsError(
            regex, {bool(options & 1), bool(options & 8)}, 1, nullptr);
        if (pattern) {
            // Matches of no length are passed over: a pattern such as "x*" matches emptily at the
            // start of a title, which would hide the real hits of the terms.
            if (const auto match = pattern->firstMatchIn(title); match && match->second > 0)
                candidate = {int(match->first), int(match->second)};
        }
    }
    for (const QString& term : searchTextQueryStrings()) {
        if (term.isEmpty())
            continue;
        const tavlocore::TXTextRange found = tavlocore::rangeOfStringIgnoringCaseAndDiacritics(title, term);
        // The comparison is strict, so when two matches start at the same place the one found
        // first is kept, and the expression comes before the terms.
        if (found.location >= 0 && (candidate.location < 0 || found.location < candidate.location))
            candidate = found;
    }
    return candidate;
}

// Brings a late match into sight in a narrow row. A match at 40 gives "..." and up to 180
// characters from 16 on. A match at 24 or earlier, or none at all (-1), leaves the title whole.
QString SearchShelfController::searchDisplayTitleForTitle(const QString& title) const
{
    const tavlocore::TXTextRange match = firstSearchMatchRangeInTitle(title);
    if (match.location < kMatchWindowStart)
        return title;
    return QStringLiteral("...") + title.mid(match.location - kMatchWindowLead, kMatchWindowLength);
}

// Gives a text of the query's own choosing, and only when the query searches for no strings and no
// expression but names a display key path. An empty result sends the caller back to the figure's
// title.
QString SearchShelfController::searchDisplayTextForResultObject(const tavlocore::TXBaseFigure& figure) const
{
    if (!m_query || !m_query->resultingTextStrings().isEmpty() || !m_query->resultingTextRegExString().isEmpty()
        || m_query->resultingDisplayTextKeyPath().isEmpty())
        return {};
    const QString text = m_query->resultingDisplayTextForFigure(figure);
    return text.isEmpty() ? QString() : text;
}

// The place of a result is the organizer item it stands for, or else the asset of the drawing it
// lies on. Null when the project is missing or closed, or when the figure has no drawing.
std::shared_ptr<tavlocore::TXAsset>
SearchShelfController::organizerAssetOfResult(const tavlocore::TXBaseFigure& figure) const
{
    const std::shared_ptr<tavlocore::TXProject> owner = project();
    const std::shared_ptr<tavlocore::TXAssetLibrary> library =
        owner && !owner->isClosed() ? owner->assetLibrary() : nullptr;
    if (!library)
        return nullptr;
    if (const auto* assetFigure = dynamic_cast<const tavlocore::TXAssetFigure*>(&figure)) {
        const std::shared_ptr<tavlocore::TXAsset> asset = library->assetWithUUID(assetFigure->assetUUID());
        // An asset figure for something other than an organizer item falls through to its drawing.
        if (asset && asset->isTypeOfOrganizerItem())
            return asset;
    }
    const std::shared_ptr<tavlocore::TXBaseDrawing> drawing = figure.drawing();
    return drawing ? library->assetWithUUID(drawing->assetUUID()) : nullptr;
}

// Builds a row's title in a fixed order: text, return symbols, placeholder, window around the
// match, and last the location. Added after the cut, the location does not fall outside the
// window.
QString SearchShelfController::searchDisplayTitleForResultObject(const tavlocore::TXBaseFigure& figure) const
{
    QString text = searchDisplayTextForResultObject(figure);
    if (text.isEmpty()) {
        // Figures of other kinds keep an empty text here and end up with the placeholder.
        if (const auto* collection = dynamic_cast<const tavlocore::TXCollectionFigure*>(&figure))
            text = collectionTitle(*collection);
        else if (const auto* assetFigure = dynamic_cast<const tavlocore::TXAssetFigure*>(&figure))
            text = assetFigure->searchableTitle();
    }
    // Done before the match is looked for: a two-character line end shrinks to one symbol, so
    // positions taken earlier would no longer fit the text shown.
    text = withReturnSymbols(text);
    if (text.isEmpty())
        text = platform::localizedString("<no title>");
    text = searchDisplayTitleForTitle(text);
    // Grouped by place, the group's header already names it.
    if (m_query && m_query->resultingGroupBy() == 1)
        return text;
    const std::shared_ptr<tavlocore::TXAsset> place = organizerAssetOfResult(figure);
    if (!place)
        return text;
    const auto* assetFigure = dynamic_cast<const tavlocore::TXAssetFigure*>(&figure);
    // A result that is the place itself does not repeat its name. With several sections, a figure
    // on "Sketches" in "Work" ends in "[Work/Sketches]", and the item "Sketches" itself ends in
    // "[Work/]". With a single section the item gets no brackets.
    const bool isItem = assetFigure && assetFigure->assetUUID() == place->uuid();
    const QString location = titleWithSectionForIdeaSpaceAsset(place, !isItem);
    if (!location.isEmpty())
        text += QStringLiteral(" [%1]").arg(location);
    return text;
}

// Puts the section's title and a slash in front, then the item's title if asked for. Line ends
// become spaces, so the result fits on one line. It is empty for a null asset, and can be just the
// section part.
QString SearchShelfController::titleWithSectionForIdeaSpaceAsset(const std::shared_ptr<tavlocore::TXAsset>& asset,
                                                                 bool includeIdeaSpaceTitle) const
{
    QString title;
    if (!asset)
        return title;
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    // With one section its name would tell nothing apart, so it is left out.
    if (manager && manager->hasMultipleSections()) {
        const tavlocore::TXAssetPointer section = manager->sectionContainingOrganizerAsset(asset);
        if (section && !section->title().isEmpty())
            title += oneLine(section->title()) + QLatin1Char('/');
    }
    if (includeIdeaSpaceTitle) {
        QString own = asset->title();
        // A journal is named by the day it was added. A custom title is joined to that date
        // through a format the user can change; by default "Trip" follows the date and " - ".
        if (asset->isTypeOfOrganizerIdeaSpaceJournal()) {
            own = organizer::formatDateWithStyleOrFormat(asset->addedDate(), m_journalIdeaSpaceDateFormat);
            if (!asset->journalCustomTitle().isEmpty())
                own = platform::fillFormatPlaceholders(
                    defaults().stringForKeyWithDefault(QStringLiteral("Journal Title Format"),
                                                       QStringLiteral("%@ - %@")),
                    {own, asset->journalCustomTitle()});
        }
        // A blank title adds nothing, which can leave the section and its slash on their own.
        if (containsText(own))
            title += oneLine(own);
    }
    return title;
}

void SearchShelfController::gotoJumpTarget(const tavlocore::TXBaseJumpTarget& target)
{
    // Option (Alt) opens the jump in the secondary view.
    const bool primary = !(controls::currentEventModifiers() & Qt::AltModifier);
    // The modifiers were read above from the current event, so this has to be called while the
    // click or key press is being handled.
    if (project::ProjectController* controller = projectController())
        controller->gotoJumpTargetInPrimaryView(target, primary);
}

// Commands

void SearchShelfController::showExportMenu(QObject*)
{
    // The menu exists only after viewDidLoad has run to its end.
    if (!m_exportMenu)
        return;
    QWidget* button = m_exportMenuButton;
    // Opens under the button's lower left corner, or at the mouse pointer when there is no button.
    m_exportMenu->popup(button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
}

void SearchShelfController::help(QObject*)
{
    // No slash is added between the two parts, so the path of docsURL has to end with one.
    QUrl url = tavlocore::TXGlobals::docsURL();
    url.setPath(url.path() + QStringLiteral("search/"));
    project::NavigationURLOpener().openURL(url);
}

// Puts the results on the pasteboard as a figure archive, with companion types that tell a paste
// where they came from and how to treat them. Nothing is written without figures or a project, so
// the pasteboard keeps what it had.
void SearchShelfController::copyResultsAsFigures(QObject*)
{
    const std::vector<std::shared_ptr<tavlocore::TXBaseFigure>> figures = resultingFigures();
    const std::shared_ptr<tavlocore::TXProject> owner = project();
    if (figures.empty() || !owner)
        return;
    // Not every figure can be a principal one. The archive still carries them all, while this list
    // names those that can; an empty list is not written.
    QVariantList principals;
    for (const auto& figure : figures) {
        if (figure->canBePrincipalFigure())
            principals.append(figure->uuid());
    }
    canvas::FigureArchiveSource source;
    source.figures = figures;
    source.project = owner;
    const canvas::FigureArchive archive = canvas::FigureArchiveWriter::archiveForSource(source);

    auto contents = std::make_unique<QMimeData>();
    platform::setPasteboardDataForType(*contents, canvas::FigureArchiveCodec::encode(archive),
                                       canvas::kFigureArchivePasteboardType);
    // A marker: the paste places the figures afresh.
    platform::addPasteboardMarker(*contents, canvas::kResetOriginsIndicatorPasteboardType);
    platform::setPasteboardStringForType(*contents, owner->location(), canvas::kProjectPathPasteboardType);
    if (!principals.isEmpty())
        platform::setPasteboardDataForType(
            *contents, platform::dataFromPropertyList(principals, platform::PropertyListFormat::Binary),
            canvas::kPrincipalFigureUUIDsPasteboardType);
    // The types are gathered in one object and set together, so a reader does not meet an archive
    // without its markers. The move hands over ownership, and contents must not be used
    // afterwards.
    platform::Pasteboard::generalPasteboard().setContents(std::move(contents));
}

// Turns a placeholder from a search into date conditions on one lvalue. A string names an open
// range around today; a date gives a closed range between that day and today. today is passed in,
// so both bounds rest on the same day even around midnight.
void SearchShelfController::addPlaceholderDateToCriteriaLvalue(const QVariant& placeholder,
                                                               tavlocore::TXSearchCriteria& criteria, int lvalue,
                                                               const QDate& today)
{
    using namespace tavlocore;
    // No value means no condition, so the criteria stay as they were.
    if (!placeholder.isValid() || placeholder.isNull())
        return;
    const QDate tomorrow = today.addDays(1);
    if (placeholder.typeId() == QMetaType::QString) {
        const QString name = placeholder.toString();
        if (name == QLatin1String("todayAndInThePast"))
            criteria.addExpressionWithLValueOperationRValue(lvalue, kTXSearchCriteriaOperationOnOrBefore, today);
        else if (name == QLatin1String("inThePast"))
            criteria.addExpressionWithLValueOperationRValue(lvalue, kTXSearchCriteriaOperationBefore, today);
        else if (name == QLatin1String("todayAndInTheFuture"))
            criteria.addExpressionWithLValueOperationRValue(lvalue, kTXSearchCriteriaOperationOnOrAfter, today);
        // Strings end here whether or not the name was known. An unknown name adds no condition,
        // and a date written as text is not parsed.
        return;
    }
    QDate date;
    // A date with a time is moved to local time before its day is taken, because today is a plain
    // calendar day; late evening in UTC can already be tomorrow here.
    if (placeholder.typeId() == QMetaType::QDate)
        date = placeholder.toDate();
    else if (placeholder.typeId() == QMetaType::QDateTime)
        date = placeholder.toDateTime().toLocalTime().date();
    if (!date.isValid())
        return;
    // With today the 10th, a placeholder of the 7th gives on or after the 7th and before the 11th.
    // Today itself also takes this branch and covers just the one day. The 15th gives on or before
    // the 15th and on or after the 10th.
    if (date <= today) {
        // From that day through today.
        criteria.addExpressionWithLValueOperationRValue(lvalue, kTXSearchCriteriaOperationOnOrAfter, date);
        criteria.addExpressionWithLValueOperationRValue(lvalue, kTXSearchCriteriaOperationBefore, tomorrow);
    } else {
        // From today through that day.
        criteria.addExpressionWithLValueOperationRValue(lvalue, kTXSearchCriteriaOperationOnOrBefore, date);
        criteria.addExpressionWithLValueOperationRValue(lvalue, kTXSearchCriteriaOperationOnOrAfter, today);
    }
}

QImage SearchShelfController::previewImageForAssetOfSize(const std::shared_ptr<tavlocore::TXAsset>& asset, QSize size)
{
    return m_previewImageCache->previewImageForAssetOfSize(asset, size);
}

} // namespace shelves
