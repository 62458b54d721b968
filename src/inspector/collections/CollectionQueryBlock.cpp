#include "inspector/collections/CollectionQueryBlock.h"

#include "inspector/InspectorPopoverController.h"

#include "controls/text/HVTextField.h"
#include "platform/Localization.h"
#include "platform/MenuItem.h"
#include "platform/Menus.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "platform/UndoStep.h"
#include "platform/UserDefaults.h"
#include "project/ProjectWindowParts.h"
#include "project/SavedSearches.h"
#include "project/TavloQueryAutocompleteController.h"
#include "tavlocore/collections/TXCollectionFigure.h"
#include "tavlocore/collections/TXCollectionLayout.h"
#include "tavlocore/collections/TXKanbanLayout.h"
#include "tavlocore/figures/TXTextFigure.h"
#include "tavlocore/text/TXAttributedString.h"

#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QPushButton>
#include <QStyle>

namespace inspector {

namespace {

const QString kTakeTyping = QStringLiteral("takeTypingFrom:");
const QString kTakeSavedSearch = QStringLiteral("takeSavedSearchFrom:");
const QString kIncludePrefix = QStringLiteral("include:");

tavlocore::TXKanbanLayout* kanbanLayoutOf(const tavlocore::TXCollectionFigure& collection)
{
    return dynamic_cast<tavlocore::TXKanbanLayout*>(collection.layout());
}

// Spaces and tabs only: a line end the user put in stays.
QString trimmedOfSpacesAndTabs(const QString& text)
{
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

QString textOfSender(QObject* sender, const QLineEdit* fallback)
{
    if (auto* field = qobject_cast<QLineEdit*>(sender))
        return field->text();
    return fallback ? fallback->text() : QString();
}

QFont typingMenuFont()
{
    QFont font = QApplication::font();
    font.setPointSize(11);
    return font;
}

} // namespace

CollectionQueryBlock::CollectionQueryBlock(Member member, InspectorPopoverController* popover)
    : QObject(popover)
    , m_member(member)
    , m_popover(popover)
{
}

CollectionQueryBlock::~CollectionQueryBlock()
{
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    delete m_typingMenu;
}

void CollectionQueryBlock::createControls(QWidget* parent)
{
    // The completion watches the field's events: it goes before the field
    // does, when the view deletes its children in order.
    auto* completionLifetime = new QObject(parent);
    connect(completionLifetime, &QObject::destroyed, this, [this] { m_queryAutocompleteController.reset(); });

    m_queryField = new controls::HVTextField(parent);
    m_queryField->setObjectName(QStringLiteral("queryField"));
    m_queryField->setTarget(this);
    m_queryField->setAction(QStringLiteral("takeQueryFrom:"));
    m_queryField->setPlaceholderText(platform::localizedString("Query"));
    m_queryField->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_queryFieldDefaultPlaceholder = m_queryField->placeholderText();
    m_queryField->setDelegate(this);

    m_queryRefreshButton = new QPushButton(parent);
    m_queryRefreshButton->setObjectName(QStringLiteral("queryRefreshButton"));
    const QIcon reload = parent ? parent->style()->standardIcon(QStyle::SP_BrowserReload) : QIcon();
    if (reload.isNull())
        m_queryRefreshButton->setText(platform::localizedString("Refresh"));
    else
        m_queryRefreshButton->setIcon(reload);
    m_queryRefreshButton->setToolTip(platform::localizedString("Refresh Query"));
    m_queryRefreshButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_queryRefreshButton, &QPushButton::clicked, this, [this] { refreshQuery(m_queryRefreshButton); });

    m_typingMenuButton = new QPushButton(QStringLiteral("@"), parent);
    m_typingMenuButton->setObjectName(QStringLiteral("typingMenuButton"));
    m_typingMenuButton->setToolTip(platform::localizedString("Insert Query Term"));
    m_typingMenuButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A click keeps the field in editing, so a term goes in at its caret.
    m_typingMenuButton->setFocusPolicy(Qt::TabFocus);
    connect(m_typingMenuButton, &QPushButton::clicked, this, [this] { showTypingPopupMenu(m_typingMenuButton); });

    QPointer<InspectorPopoverController> popover = m_popover;
    m_queryAutocompleteController = std::make_unique<project::TavloQueryAutocompleteController>(
        m_queryField, QStringLiteral("Search"),
        [popover]() -> std::shared_ptr<tavlocore::TXProject> { return popover ? popover->project() : nullptr; });
    platform::NotificationCenter::defaultCenter().addObserver(
        this, QLatin1String(controls::kControlTextDidChangeNotification), m_queryField.data(),
        [this](const platform::Notification& notification) {
            controlTextDidChange(static_cast<QObject*>(const_cast<void*>(notification.object)));
        });
}

void CollectionQueryBlock::setQueryFieldDefaultPlaceholder(const QString& placeholder)
{
    m_queryFieldDefaultPlaceholder = placeholder;
    if (m_queryField && queriesAllowed())
        m_queryField->setPlaceholderText(placeholder);
}

SharedCollectionFigureList CollectionQueryBlock::collections() const
{
    if (FigureCollectionInspectorController* module = collectionInspectorModuleOf(m_popover))
        if (module->filteredCollections())
            return module->filteredCollections();
    return std::make_shared<const CollectionFigureList>();
}

bool CollectionQueryBlock::isCollectionQueryEligible(
    const std::shared_ptr<tavlocore::TXCollectionFigure>& collection) const
{
    if (!collection)
        return false;
    if (collection->isEmptyExceptTitle() || !queryStringOfCollection(collection).isEmpty())
        return true;
    if (m_member != Member::Kanban)
        return false;
    // A board always holds its own columns; only cards make it hand-filled.
    const tavlocore::TXKanbanLayout* board = kanbanLayoutOf(*collection);
    return board && board->allCards().empty();
}

QString CollectionQueryBlock::queryStringOfCollection(
    const std::shared_ptr<tavlocore::TXCollectionFigure>& collection) const
{
    if (!collection)
        return {};
    if (m_member == Member::Kanban) {
        const tavlocore::TXKanbanLayout* board = kanbanLayoutOf(*collection);
        return board ? board->queryString() : QString();
    }
    return collection->queryString();
}

bool CollectionQueryBlock::queriesAllowed() const
{
    const SharedCollectionFigureList all = collections();
    return std::all_of(all->begin(), all->end(),
                       [this](const auto& collection) { return isCollectionQueryEligible(collection); });
}

void CollectionQueryBlock::checkTypingMenu()
{
    const SharedCollectionFigureList all = collections();
    if (all != m_lastSelectedFigures)
        invalidateTypingMenu();
    m_lastSelectedFigures = all;
}

QString CollectionQueryBlock::gatheredQuery() const
{
    const SharedCollectionFigureList all = collections();
    if (all->empty())
        return {};
    const QString first = queryStringOfCollection(all->front());
    for (const auto& collection : *all)
        if (queryStringOfCollection(collection) != first)
            return {};
    return first;
}

void CollectionQueryBlock::refreshEnabledState(bool allowed)
{
    const bool enabled = allowed && !collections()->empty();
    for (QWidget* control : {static_cast<QWidget*>(m_queryField), static_cast<QWidget*>(m_queryRefreshButton),
                             static_cast<QWidget*>(m_typingMenuButton)})
        if (control)
            control->setEnabled(enabled);
    if (m_queryField) {
        const QString refusal = platform::localizedString("Queries can only be specified for empty collections");
        m_queryField->setPlaceholderText(allowed ? m_queryFieldDefaultPlaceholder : refusal);
        // A narrow field cuts the placeholder short.
        m_queryField->setToolTip(allowed ? QString() : refusal);
    }
}

void CollectionQueryBlock::showQuery(const QString& query)
{
    // Setting the same text again would move the caret of a field in use.
    if (m_queryField && m_queryField->text() != query)
        m_queryField->setStringValue(query);
}

void CollectionQueryBlock::refresh()
{
    const bool allowed = queriesAllowed();
    checkTypingMenu();
    const QString query = gatheredQuery();
    refreshEnabledState(allowed);
    showQuery(query);
}

void CollectionQueryBlock::invalidateTypingMenu()
{
    // The menu may be the one whose item is being handled right now.
    if (m_typingMenu)
        m_typingMenu->deleteLater();
    m_typingMenu = nullptr;
}

void CollectionQueryBlock::takeQueryFrom(QObject* sender)
{
    const SharedCollectionFigureList all = collections();
    platform::UndoManager* undo = m_popover ? m_popover->undoManager() : nullptr;
    const QString text = textOfSender(sender, m_queryField);

    if (m_member == Member::Kanban) {
        const QString query = text.trimmed();
        // Without a board the name would fall on an unrelated step.
        if (!queriesAllowed() || all->empty())
            return;
        {
            platform::UndoStep step(undo);
            for (const auto& collection : *all) {
                tavlocore::TXKanbanLayout* board = kanbanLayoutOf(*collection);
                if (!board)
                    continue;
                const QString current = board->queryString();
                if (current == query || (current.isEmpty() && query.isEmpty()))
                    continue;
                board->setQueryString(query);
            }
        }
        // Named also when nothing changed, as the board's other settings are.
        if (undo)
            undo->setActionName(platform::localizedString("Kanban Query"));
        return;
    }

    if (!queriesAllowed() || all->empty())
        return;
    const QString query = trimmedOfSpacesAndTabs(text);
    const auto& first = all->front();
    if (query == queryStringOfCollection(first))
        return;
    platform::UndoStep step(undo, "Set Query");
    first->setQueryString(query);
}

void CollectionQueryBlock::refreshQuery(QObject*)
{
    if (!queriesAllowed())
        return;
    const SharedCollectionFigureList all = collections();
    for (const auto& collection : *all) {
        if (m_member == Member::Kanban) {
            if (tavlocore::TXKanbanLayout* board = kanbanLayoutOf(*collection))
                board->refreshBoard();
        } else {
            collection->refreshDynamicContent();
        }
    }
}

QMenu* CollectionQueryBlock::buildTypingMenu()
{
    auto* menu = new QMenu(QString(), m_typingMenuButton);
    menu->setObjectName(QStringLiteral("TypingMenu"));
    menu->setFont(typingMenuFont());

    const QList<project::SavedSearch> searches = project::SavedSearches::personalSavedSearches();
    if (!searches.isEmpty()) {
        platform::MenuItem* saved = platform::addItemWithTitleActionTarget(
            menu, platform::localizedString("Saved Queries"), QString(), nullptr);
        auto* submenu = new QMenu(QString(), menu);
        submenu->setFont(menu->font());
        for (int index = 0; index < searches.size(); ++index) {
            const project::SavedSearch& search = searches.at(index);
            const QString title = search.title.isEmpty() ? search.query : search.title;
            platform::addItemWithTitleActionTargetTagRepresentedObject(submenu, title, kTakeSavedSearch, this, index,
                                                                       search.query);
        }
        saved->setSubmenu(submenu);
        platform::addSeparatorItem(menu);
    }

    if (project::ProjectWindowServices* services = project::ProjectWindowServices::shared())
        services->addQueryTypingMenuItemsToMenuActionTargetForProject(menu, kTakeTyping, this,
                                                                      m_popover ? m_popover->project() : nullptr);
    return menu;
}

void CollectionQueryBlock::showTypingPopupMenu(QObject*)
{
    if (!m_typingMenu)
        m_typingMenu = buildTypingMenu();
    QWidget* button = m_typingMenuButton;
    m_typingMenu->popup(button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
}

const QRegularExpression& CollectionQueryBlock::commandRegex()
{
    if (!m_commandRegex)
        m_commandRegex.emplace(QStringLiteral("(\\w+):(\\w+)"),
                               QRegularExpression::CaseInsensitiveOption
                                   | QRegularExpression::DotMatchesEverythingOption
                                   | QRegularExpression::UseUnicodePropertiesOption);
    return *m_commandRegex;
}

CollectionQueryBlock::TypingEdit CollectionQueryBlock::typingEdit(const QString& current, int selectionStart,
                                                                  int selectionLength, const QString& insertion)
{
    TypingEdit edit;
    edit.start = qBound(0, selectionStart, int(current.size()));
    edit.length = qBound(0, selectionLength, int(current.size()) - edit.start);
    edit.text = insertion;

    const QRegularExpressionMatch command = commandRegex().match(insertion);
    if (command.hasMatch() && command.lastCapturedIndex() == 2) {
        const QRegularExpression sameKey(QRegularExpression::escape(command.captured(1)) + QStringLiteral(":\\w+"),
                                         commandRegex().patternOptions());
        const QRegularExpressionMatch found = sameKey.match(current);
        if (found.hasMatch()) {
            edit.start = int(found.capturedStart(0));
            edit.length = int(found.capturedLength(0));
        }
    }

    if (insertion.startsWith(kIncludePrefix)) {
        edit.start = 0;
        edit.length = 0;
        if (!current.isEmpty() && current.front() != u' ')
            edit.text = insertion + u' ';
    } else if (edit.start > 0 && current.at(edit.start - 1) != u' ') {
        // Measured at the replaced term, so a term found later in the text
        // gets no second space before it.
        edit.text = u' ' + insertion;
    }
    return edit;
}

void CollectionQueryBlock::takeTypingFrom(QObject* sender)
{
    if (!m_queryField)
        return;
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    const QString insertion = item ? item->representedObject().toString() : QString();
    const QString current = m_queryField->text();
    if (!m_queryField->hasFocus()) {
        m_queryField->setStringValue(current + insertion);
        return;
    }
    const bool selected = m_queryField->hasSelectedText();
    const int start = selected ? m_queryField->selectionStart() : m_queryField->cursorPosition();
    const int length = selected ? int(m_queryField->selectedText().size()) : 0;
    const TypingEdit edit = typingEdit(current, start, length, insertion);

    project::TavloQueryAutocompleteController* completion = m_queryAutocompleteController.get();
    if (completion)
        completion->setPauseAutocomplete(true);
    // One edit of the field's own, so the user can take it back there.
    if (edit.length > 0)
        m_queryField->setSelection(edit.start, edit.length);
    else
        m_queryField->setCursorPosition(edit.start);
    m_queryField->insert(edit.text);
    if (completion)
        completion->setPauseAutocomplete(false);
}

QString CollectionQueryBlock::titleDefaultKey() const
{
    switch (m_member) {
    case Member::Stack:
        return QStringLiteral("Stack Replace Title With Query Title");
    case Member::Kanban:
        return QStringLiteral("Kanban Replace Title With Query Title");
    case Member::Mindmap:
        return QStringLiteral("Mind Map Replace Title With Query Title");
    case Member::List:
        return QStringLiteral("List Replace Title With Query Title");
    }
    return {};
}

void CollectionQueryBlock::takeSavedSearchFrom(QObject* sender)
{
    if (!m_queryField)
        return;
    auto* item = qobject_cast<platform::MenuItem*>(sender);
    const QString title = item ? item->title() : QString();
    const QString query = item ? item->representedObject().toString() : QString();

    // The query and the new title are one step for the user.
    platform::UndoStep step(m_popover ? m_popover->undoManager() : nullptr);
    m_queryField->setStringValue(query);
    m_queryField->sendActionFrom(m_queryField);

    // A refused query leaves the title alone too.
    const SharedCollectionFigureList all = collections();
    if (query.isEmpty() || title.isEmpty() || all->empty() || !queriesAllowed())
        return;
    if (!platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(titleDefaultKey(), true))
        return;
    const auto& first = all->front();
    auto root = std::dynamic_pointer_cast<tavlocore::TXTextFigure>(first->rootFigure());
    if (!root)
        return;
    if (m_member != Member::Mindmap && !(first->layout() && first->layout()->isTitleVisible()))
        return;
    root->setActiveText(tavlocore::TXAttributedString(title, root->activeTextAttributes()));
}

QObject* CollectionQueryBlock::fieldEditorForObject(QObject* object) const
{
    return m_queryAutocompleteController ? m_queryAutocompleteController->fieldEditorForObject(object) : nullptr;
}

void CollectionQueryBlock::controlTextDidChange(QObject* notificationObject)
{
    if (m_queryAutocompleteController && notificationObject && notificationObject == m_queryField.data())
        m_queryAutocompleteController->controlTextDidChange();
}

QStringList CollectionQueryBlock::controlTextViewCompletionsForPartialWordRangeIndexOfSelectedItem(
    QObject* control, QObject* textView, const QStringList& words, tavlocore::TXTextRange range,
    int* indexOfSelectedItem) const
{
    if (!m_queryAutocompleteController || !control || control != m_queryField.data())
        return {};
    return m_queryAutocompleteController->controlTextViewCompletionsForPartialWordRangeIndexOfSelectedItem(
        control, textView, words, range, indexOfSelectedItem);
}

bool CollectionQueryBlock::textFieldShouldChangeTextInRangeReplacementString(controls::HVTextField* textField,
                                                                            tavlocore::TXTextRange range,
                                                                            const QString& replacementString)
{
    if (!m_queryAutocompleteController)
        return true;
    return m_queryAutocompleteController->textFieldShouldChangeTextInRangeReplacementString(textField, range,
                                                                                            replacementString);
}

} // namespace inspector
