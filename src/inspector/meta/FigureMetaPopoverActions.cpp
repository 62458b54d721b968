// The Actions page: what opening a figure does, written to every selected
// figure as one named step.
#include "inspector/meta/FigureMetaPopoverController.h"

#include "inspector/FigureShapePopoverSupport.h"

#include "canvas/commands/NamedUndoStep.h"
#include "canvas/transfer/PasteboardLinks.h"
#include "controls/text/SmartURL.h"
#include "hvcore/PathHelpers.h"
#include "hvcore/TextHelpers.h"
#include "platform/ActionDispatch.h"
#include "platform/FilePanels.h"
#include "platform/Localization.h"
#include "platform/Pasteboard.h"
#include "platform/UserDefaults.h"
#include "project/ProjectDocument.h"
#include "tavlocore/figures/TXBaseFigure.h"
#include "tavlocore/meta/TXBaseAction.h"
#include "tavlocore/project/TXProject.h"

#include <QClipboard>
#include <QDir>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <span>

namespace inspector {

using tavlocore::TXBaseAction;

namespace {

// Means that the figure has no action at all, which is kept as an empty optional. It differs from
// kTypeNone, which is a real action that does nothing.
constexpr int kNoActionTag = -1;
const QString kAutoRelativeHyperlinksKey = QStringLiteral("Auto Relative Hyperlinks");

// The tag is stored as the item's data and read back as a number; the title is the key for the
// localized text.
struct TaggedTitle {
    int tag;
    const char* title;
};

// The order here is only the order in the menu, because items are found by tag and not by
// position. Each tag also picks the details page, so a new kind needs a page at the matching index
// in makeActionsPage.
constexpr TaggedTitle kActionTypes[] = {
    {kNoActionTag, "No Action"},
    {TXBaseAction::kTypeNone, "Do Nothing"},
    {TXBaseAction::kTypeNavigation, "Navigate"},
    {TXBaseAction::kTypeWeb, "Open Web Link"},
    {TXBaseAction::kTypeEmail, "Send E-mail"},
    {TXBaseAction::kTypeFile, "Open File"},
    {TXBaseAction::kTypeJump, "Jump to Figure or Idea Space"},
    {TXBaseAction::kTypeAppleScript, "Run AppleScript"},
};

// These tags are handed to actionWithDirection unchanged and compared with an action's direction
// on refresh, so they are stored values and must not be renumbered.
constexpr TaggedTitle kDirections[] = {
    {0, "First Organizer Item"}, {1, "Last Organizer Item"}, {2, "Previous Organizer Item"},
    {3, "Next Organizer Item"},  {4, "Back in History"},     {5, "Forward in History"},
};

QComboBox* makeTaggedPopUp(QWidget* parent, const char* objectName, std::span<const TaggedTitle> items)
{
    auto* popUp = new QComboBox(parent);
    popUp->setObjectName(QLatin1String(objectName));
    for (const TaggedTitle& item : items)
        popUp->addItem(platform::localizedString(item.title), item.tag);
    return popUp;
}

// The fallback covers a missing pop-up and one with nothing selected. Callers pass the tag that
// then makes sense, such as 0 for the direction.
int selectedTag(const QComboBox* popUp, int fallback)
{
    return popUp && popUp->currentIndex() >= 0 ? popUp->currentData().toInt() : fallback;
}

void selectTag(QComboBox* popUp, int tag)
{
    // Filling the pop-up from a figure must not count as a choice by the user, or showing an
    // action would save it again.
    const QSignalBlocker quiet(popUp);
    // An unknown tag gives index -1, which clears the selection; selectedTag then answers with its
    // fallback.
    popUp->setCurrentIndex(popUp->findData(tag));
}

QString trimmedText(const QLineEdit* field)
{
    return field ? field->text().trimmed() : QString();
}

// Saves when the user leaves a field (Return, Tab or a click away) after
// changing it; leaving it untouched writes nothing.
void saveWhenEdited(QLineEdit* field, InspectorPopoverController* popover)
{
    // The popover is the context object, so the connection ends with it and the captured pointer
    // is not used afterwards.
    QObject::connect(field, &QLineEdit::editingFinished, popover, [field, popover] {
        // Only typing sets this flag, and setText clears it. Text that refreshActions fills in is
        // therefore not saved when the user just passes through the field.
        if (!field->isModified())
            return;
        // Cleared before the save, since Return and the later loss of focus can both end the
        // editing. The second one then finds nothing to write.
        field->setModified(false);
        platform::sendAction(QStringLiteral("saveAction:"), popover, field);
    });
}

QWidget* makeEmptyPage()
{
    return new QWidget;
}

// The form comes back through the reference, so one variable in makeActionsPage can serve several
// pages in turn. The page owns its layout.
QWidget* makeFormPage(QFormLayout*& form)
{
    auto* page = new QWidget;
    form = new QFormLayout(page);
    form->setContentsMargins(0, 0, 0, 0);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return page;
}

// The URL typed into the link field, or an empty one when none can be made.
QUrl webURLOfText(const QString& typed, const tavlocore::TXProject* project)
{
    // The smart conversion goes first; the plain encoding below is tried only when it gives
    // nothing for text that is not empty.
    QUrl url = controls::smartURLWithString(typed);
    if (url.isEmpty() && !typed.isEmpty()) {
        // An address typed without a scheme is kept as written; opening it
        // gives it the preferred one.
        const QUrl encoded = QUrl::fromEncoded(QUrl::toPercentEncoding(typed, "!$&'()*+,-./:;=?@_~"), QUrl::StrictMode);
        if (encoded.isValid() && !encoded.isEmpty())
            url = encoded;
    }
    // An empty result tells saveAction to leave the figures alone.
    if (url.isEmpty())
        return url;
    // A link that points into the open project can be stored relative to it, unless the user
    // default turns this off; it counts as on when unset. The match compares the end of the
    // project's location with the path in the link, so a location of "/work/Plan" matches a link
    // path of "Plan".
    const std::optional<tavlocore::TXBaseJumpTarget> link = tavlocore::TXBaseJumpTarget::jumpTargetFromHyperlink(url);
    if (link && project && project->location().endsWith(link->projectPath())
        && platform::UserDefaults::standardUserDefaults().boolForKeyWithDefault(kAutoRelativeHyperlinksKey, true)) {
        // When no relative form can be made, the absolute URL below is used instead.
        if (const QUrl relative = link->encodedAsRelativeHyperlinkURL(); !relative.isEmpty())
            return relative;
    }
    return url;
}

} // namespace

// Builds all the widgets of the page in one go. Details pages must be added in the order of the
// action types, because showActionPage uses the type as the index: empty, navigation, web, e-mail,
// file, jump, script.
QWidget* FigureMetaPopoverController::makeActionsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("actionsPage"));
    m_actionsPage = page;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(figurepopover::makeRowLabel(page, "Action:"));
    m_actionTypePopUp = makeTaggedPopUp(page, "actionTypePopUp", kActionTypes);
    // Choosing a kind goes through takeActionTypeFrom and not straight to saveAction, so that the
    // matching page shows even when there is nothing to save yet.
    figurepopover::connectAction(m_actionTypePopUp, this, "takeActionTypeFrom:");
    typeRow->addWidget(m_actionTypePopUp, 1);
    layout->addLayout(typeRow);

    m_detailsTabView = new QStackedWidget(page);
    m_detailsTabView->setObjectName(QStringLiteral("detailsTabView"));
    layout->addWidget(m_detailsTabView);

    // The page index is the kind; page 0 also stands for no action.
    m_detailsTabView->addWidget(makeEmptyPage());

    QFormLayout* form = nullptr;
    QWidget* navigation = makeFormPage(form);
    m_directionPopUp = makeTaggedPopUp(navigation, "directionPopUp", kDirections);
    figurepopover::connectAction(m_directionPopUp, this, "saveAction:");
    form->addRow(platform::localizedString("Go to:"), m_directionPopUp);
    m_detailsTabView->addWidget(navigation);

    // Each field made here saves by itself once edited, so the pages need no button for applying
    // the text.
    const auto field = [this](QWidget* parent, const char* objectName, const char* placeholder) {
        auto* made = new controls::HVTextField(parent);
        made->setObjectName(QLatin1String(objectName));
        if (placeholder)
            made->setPlaceholderText(platform::localizedString(placeholder));
        saveWhenEdited(made, this);
        return made;
    };
    // From here on the variable points to the web page's form; rows for the navigation page have
    // to be added before this line.
    QWidget* web = makeFormPage(form);
    m_urlField = field(web, "urlField", "https://example.com");
    m_webLinkTitleField = field(web, "webLinkTitleField", "Optional");
    form->addRow(platform::localizedString("URL:"), m_urlField);
    form->addRow(platform::localizedString("Title:"), m_webLinkTitleField);
    m_detailsTabView->addWidget(web);

    QWidget* email = makeFormPage(form);
    m_emailToField = field(email, "emailToField", "name@example.com");
    m_emailSubjectField = field(email, "emailSubjectField", nullptr);
    form->addRow(platform::localizedString("To:"), m_emailToField);
    form->addRow(platform::localizedString("Subject:"), m_emailSubjectField);
    m_detailsTabView->addWidget(email);

    auto* file = new QWidget;
    auto* fileRow = new QHBoxLayout(file);
    fileRow->setContentsMargins(0, 0, 0, 0);
    // Only displays the choice. The URL itself lives in m_actionFileURL, as the shown path may be
    // abbreviated and is not read back.
    m_filePathField = new QLineEdit(file);
    m_filePathField->setObjectName(QStringLiteral("filePathField"));
    m_filePathField->setReadOnly(true);
    fileRow->addWidget(m_filePathField, 1);
    m_chooseFileButton = new QPushButton(platform::localizedString("Choose..."), file);
    m_chooseFileButton->setObjectName(QStringLiteral("chooseFileButton"));
    figurepopover::connectAction(m_chooseFileButton, this, "chooseFile:");
    fileRow->addWidget(m_chooseFileButton);
    m_detailsTabView->addWidget(file);

    auto* jump = new QWidget;
    auto* jumpRow = new QHBoxLayout(jump);
    jumpRow->setContentsMargins(0, 0, 0, 0);
    m_ideaSpacePreviewImage = new controls::ImageView(jump);
    m_ideaSpacePreviewImage->setObjectName(QStringLiteral("ideaSpacePreviewImage"));
    m_ideaSpacePreviewImage->setFixedSize(48, 48);
    jumpRow->addWidget(m_ideaSpacePreviewImage);
    auto* jumpColumn = new QVBoxLayout;
    m_targetInfoField = new QLabel(jump);
    m_targetInfoField->setObjectName(QStringLiteral("targetInfoField"));
    m_targetInfoField->setWordWrap(true);
    jumpColumn->addWidget(m_targetInfoField);
    m_retrieveFromClipboardButton = new QPushButton(platform::localizedString("Retrieve from Clipboard"), jump);
    m_retrieveFromClipboardButton->setObjectName(QStringLiteral("retrieveFromClipboardButton"));
    figurepopover::connectAction(m_retrieveFromClipboardButton, this, "retrieveInfoFromClibpoard:");
    jumpColumn->addWidget(m_retrieveFromClipboardButton, 0, Qt::AlignLeft);
    jumpRow->addLayout(jumpColumn, 1);
    m_detailsTabView->addWidget(jump);

    auto* script = new QWidget;
    auto* scriptButtons = new QHBoxLayout(script);
    scriptButtons->setContentsMargins(0, 0, 0, 0);
    // Takes the member by reference and fills it in, so that refreshScriptButtons can enable each
    // button later.
    const auto button = [&](QPointer<QPushButton>& kept, const char* objectName, const char* title,
                            const char* action) {
        kept = new QPushButton(platform::localizedString(title), script);
        kept->setObjectName(QLatin1String(objectName));
        figurepopover::connectAction(kept, this, action);
        scriptButtons->addWidget(kept);
    };
    button(m_editCodeButton, "editCodeButton", "Edit", "editCode:");
    button(m_testCodeButton, "testCodeButton", "Test", "testCode:");
    button(m_saveCodeButton, "saveCodeButton", "Save", "saveCode:");
    scriptButtons->addStretch(1);
    m_detailsTabView->addWidget(script);

    m_showActionsAdornmentCheckbox = new QCheckBox(platform::localizedString("Show action adornment"), page);
    m_showActionsAdornmentCheckbox->setObjectName(QStringLiteral("showActionsAdornmentCheckbox"));
    figurepopover::connectAction(m_showActionsAdornmentCheckbox, this, "takeShowActionsFrom:");
    layout->addWidget(m_showActionsAdornmentCheckbox);
    layout->addStretch(1);

    // A copy made while the page shows can be taken at once.
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        connect(clipboard, &QClipboard::dataChanged, this, [this] {
            const auto all = figures();
            refreshRetrieveFromClipboardButton(all.empty() ? nullptr : all.front().get());
        });
    return page;
}

void FigureMetaPopoverController::showActionPage(int tag)
{
    // Any tag without a page falls back to the empty page: with seven pages, -1 and 7 both show
    // page 0, while 6 shows the script buttons.
    if (m_detailsTabView)
        m_detailsTabView->setCurrentIndex(tag >= 0 && tag < m_detailsTabView->count() ? tag : 0);
}

void FigureMetaPopoverController::showActionFile(const QUrl& file)
{
    // A local file in the home folder shows with a tilde, as in "~/notes.txt". Any other URL shows
    // in its display form.
    m_filePathField->setText(file.isLocalFile() ? hvcore::stringByAbbreviatingWithTildeInPath(file.toLocalFile())
                                                : file.toDisplayString());
}

void FigureMetaPopoverController::refreshRetrieveFromClipboardButton(const tavlocore::TXBaseFigure* first)
{
    // The clipboard is read at each call, since another application may have changed it. The
    // button needs a figure to write to as well as a jump target to take.
    const QMimeData* contents = platform::Pasteboard::generalPasteboard().contents();
    m_retrieveFromClipboardButton->setEnabled(first && contents && canvas::jumpTargetOnPasteboard(*contents));
}

void FigureMetaPopoverController::refreshScriptButtons(const tavlocore::TXBaseFigure* first)
{
    // Each button needs something different: editing needs just a figure, saving needs a script
    // file noted for that figure's UUID, and testing needs source text. Callers must set the
    // source text before calling this.
    m_editCodeButton->setEnabled(first);
    m_saveCodeButton->setEnabled(first && m_appleScriptFileURLForFigureUUIDs.contains(first->uuid()));
    m_testCodeButton->setEnabled(first && hvcore::containsText(m_appleScriptSourceCode));
}

void FigureMetaPopoverController::refreshShowActionsCheckbox(const tavlocore::TXBaseFigure* first)
{
    const std::optional<TXBaseAction> action = first ? first->figureAction() : std::nullopt;
    // Neither a missing action nor one that does nothing has an adornment to show, so the checkbox
    // is then off and disabled. When this is true there is a figure, which lets the line below use
    // the pointer.
    const bool shows = action && action->type() != TXBaseAction::kTypeNone;
    const QSignalBlocker quiet(m_showActionsAdornmentCheckbox);
    m_showActionsAdornmentCheckbox->setEnabled(shows);
    m_showActionsAdornmentCheckbox->setChecked(shows && first->areActionsVisible());
}

void FigureMetaPopoverController::refreshActions()
{
    // The page's widgets are made together, so this one check tells whether any of them exist yet.
    if (!m_actionTypePopUp)
        return;
    const auto all = figures();
    const std::shared_ptr<tavlocore::TXBaseFigure> first = all.empty() ? nullptr : all.front();
    // With several figures selected the page shows the first one's action, while saving writes to
    // all of them.
    const std::optional<TXBaseAction> action = first ? first->figureAction() : std::nullopt;
    // A read-only project keeps its figures' actions as they are.
    const project::ProjectDocument* document = projectDocument();
    const auto openProject = project();
    // Either the document or the project can be read-only, and one is enough to disable the whole
    // page.
    m_actionsPage->setEnabled(!(document && document->isReadOnly()) && !(openProject && openProject->isReadOnly()));
    // This and the checkbox are brought up to date before the early return below, because the
    // clipboard and the adornment can change while the action stays the same.
    refreshRetrieveFromClipboardButton(first.get());
    refreshShowActionsCheckbox(first.get());
    // With the same figure and an equal action the fields stay as they are. A refresh from
    // elsewhere would otherwise wipe half-typed text, a kind picked but not yet saved, or an
    // edited script.
    if (m_shownAction && m_shownAction->figure.lock() == first && m_shownAction->action == action) {
        refreshScriptButtons(first.get());
        return;
    }
    m_shownAction = ShownAction{first, action};

    // Everything left from the previous figure is cleared first, as the switch below fills in only
    // what belongs to the new kind. A leftover file or jump target could otherwise be saved into
    // another figure.
    m_jumpTarget.reset();
    m_actionFileURL = QUrl();
    m_appleScriptSourceCode = QString();
    selectTag(m_directionPopUp, 0);
    for (QLineEdit* field : {static_cast<QLineEdit*>(m_urlField), static_cast<QLineEdit*>(m_webLinkTitleField),
                             static_cast<QLineEdit*>(m_emailToField), static_cast<QLineEdit*>(m_emailSubjectField),
                             static_cast<QLineEdit*>(m_filePathField)})
        field->setText(QString());
    m_targetInfoField->setText(platform::localizedString("First, copy a figure or idea space..."));
    m_ideaSpacePreviewImage->setImage(QImage());
    m_actionTypePopUp->setEnabled(first != nullptr);
    // Set without a signal, so the page has to be turned by hand on the next line.
    selectTag(m_actionTypePopUp, action ? action->type() : kNoActionTag);
    showActionPage(action ? action->type() : 0);
    if (action) {
        switch (action->type()) {
        case TXBaseAction::kTypeNavigation:
            selectTag(m_directionPopUp, action->direction());
            break;
        case TXBaseAction::kTypeWeb:
            // Percent escapes are decoded for reading, so "%20" shows as a space. Saving encodes
            // the text again through webURLOfText.
            m_urlField->setText(QUrl::fromPercentEncoding(action->webURL().toEncoded()));
            m_webLinkTitleField->setText(action->webLinkTitle());
            break;
        case TXBaseAction::kTypeEmail:
            m_emailToField->setText(action->emailTo());
            m_emailSubjectField->setText(action->emailSubject());
            break;
        case TXBaseAction::kTypeFile:
            m_actionFileURL = action->fileURL();
            showActionFile(m_actionFileURL);
            break;
        case TXBaseAction::kTypeJump:
            // The action holds only a UUID, and the project knows the target behind it. Without a
            // project or a matching entry, the hint to copy something stays in place.
            if (const auto currentProject = project())
                m_jumpTarget = currentProject->jumpTargetForJumpUUID(action->jumpTargetUUID());
            if (m_jumpTarget)
                describeJumpTarget(*m_jumpTarget);
            break;
        case TXBaseAction::kTypeAppleScript:
            // The page has no field for the script; this member holds the text that saveAction
            // writes.
            m_appleScriptSourceCode = action->appleScript();
            break;
        default:
            break;
        }
    }
    // Comes last because the test button depends on the source text set just above.
    refreshScriptButtons(first.get());
}

void FigureMetaPopoverController::takeActionTypeFrom(QObject* sender)
{
    // The page turns before the save. After picking "Open File" with no file chosen, saveAction
    // returns without writing, but the user already sees the button for choosing one.
    showActionPage(selectedTag(qobject_cast<QComboBox*>(sender), kNoActionTag));
    saveAction(sender);
}

void FigureMetaPopoverController::saveAction(QObject*)
{
    const auto all = figures();
    if (all.empty() || !m_actionTypePopUp)
        return;
    // Left empty for "No Action", and writing the empty optional takes the action away from the
    // figures.
    std::optional<TXBaseAction> action;
    bool skip = false;
    switch (selectedTag(m_actionTypePopUp, kNoActionTag)) {
    case kNoActionTag:
        break;
    case TXBaseAction::kTypeNone:
        action = TXBaseAction::actionNone();
        break;
    case TXBaseAction::kTypeNavigation:
        action = TXBaseAction::actionWithDirection(selectedTag(m_directionPopUp, 0));
        break;
    case TXBaseAction::kTypeWeb: {
        const QUrl url = webURLOfText(trimmedText(m_urlField), project().get());
        const QString title = trimmedText(m_webLinkTitleField);
        // The figures keep what they have when no address can be made.
        skip = url.isEmpty();
        // With an empty URL this action is built but not written. The refresh at the end then
        // finds the figure's action unchanged and keeps the typed text for correction.
        action = title.isEmpty() ? TXBaseAction::actionWithWebURL(url) : TXBaseAction::actionWithWebURLTitle(url, title);
        break;
    }
    case TXBaseAction::kTypeEmail:
        action = TXBaseAction::actionWithEmailToSubject(trimmedText(m_emailToField), trimmedText(m_emailSubjectField));
        break;
    case TXBaseAction::kTypeFile:
        // No file has been chosen yet. Returning here also leaves out the refresh, so the pop-up
        // and the page stay on the new kind.
        if (m_actionFileURL.isEmpty())
            return;
        action = TXBaseAction::actionWithFileURL(m_actionFileURL);
        break;
    case TXBaseAction::kTypeJump: {
        const auto currentProject = project();
        // The project turns the target into a UUID, and the action stores just that. Without a
        // project or a target the text is empty and nothing is written.
        const QString jumpUUID =
            currentProject && m_jumpTarget ? currentProject->jumpUUIDForJumpTarget(*m_jumpTarget) : QString();
        if (jumpUUID.isEmpty())
            return;
        action = TXBaseAction::actionWithJumpTargetUUID(jumpUUID);
        break;
    }
    case TXBaseAction::kTypeAppleScript:
        action = TXBaseAction::actionWithAppleScript(m_appleScriptSourceCode);
        break;
    default:
        return;
    }
    // All figures change inside one step, so a single undo brings back the previous action of
    // each.
    canvas::asOneStep(undoManager(), "Save Action", [&] {
        if (skip)
            return;
        for (const auto& figure : all)
            figure->setFigureAction(action);
    });
    // The page shows what was written.
    refreshActions();
}

void FigureMetaPopoverController::takeShowActionsFrom(QObject* sender)
{
    const auto all = figures();
    auto* checkbox = qobject_cast<QCheckBox*>(sender);
    if (all.empty() || !checkbox)
        return;
    // The checkbox already has its new state when the action arrives, so the value is taken over
    // as it is and not inverted.
    const bool visible = checkbox->isChecked();
    canvas::asOneStep(undoManager(), "Set Show Actions", [&] {
        for (const auto& figure : all)
            figure->setActionsVisible(visible);
    });
}

void FigureMetaPopoverController::chooseFile(QObject*)
{
    // Asked before the panel opens, so the user does not pick a file that no figure could take.
    if (figures().empty())
        return;
    // Our popovers close only when told, so the panel leaves this one open.
    platform::OpenPanel panel;
    panel.setCanChooseFiles(true);
    panel.setCanChooseDirectories(false);
    panel.setAllowsMultipleSelection(false);
    panel.setPrompt(platform::localizedString("Choose"));
    panel.setDirectoryURL(QUrl::fromLocalFile(QDir::homePath()));
    // Cancelling keeps the earlier file and the figures' actions unchanged.
    if (panel.runModal() != platform::ModalResponseOK || panel.URLs().size() != 1)
        return;
    // Has to be set before saveAction, which builds the file action from this member and ignores
    // its sender. The kind comes from the pop-up, which already stands on the file entry when this
    // page shows.
    m_actionFileURL = panel.URLs().front();
    showActionFile(m_actionFileURL);
    saveAction(nullptr);
}

} // namespace inspector
