/*
 * Shows and edits the tags, checkbox, percent complete, priority and rating of the figures
 * selected on a canvas. The tag field holds the UUIDs of tags common to the selected asset figures
 * and asks this controller, its delegate, for names, completions and edits. Chips are compared
 * with the set last shown to learn which tags the user took off, so that set must be renewed
 * whenever the chips are. Tag changes reported by the project or the shared tag sets lead to a
 * queued refresh instead of an immediate one. cleanup drops all of this state before another
 * selection is shown.
 */
#include "project/FigureMiniMetaTagsViewController.h"

#include "project/FigureMetaPercentSteps.h"
#include "project/InfoFieldCombiner.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/commands/NamedUndoStep.h"
#include "canvas/tools/FlagClick.h"
#include "controls/Appearance.h"
#include "controls/HVRatingView.h"
#include "controls/text/HVTextField.h"
#include "controls/text/HVTokenField.h"
#include "controls/text/NumberFormatter.h"
#include "platform/ActionDispatch.h"
#include "platform/Localization.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSetManager.h"
#include "tavlocore/tags/TXTagAssignment.h"
#include "tavlocore/tasks/TXTaskDates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QWidget>

#include <algorithm>

namespace project {

using namespace tavlocore;

namespace {

// Top of the slider's range, which starts at 0; the label beside the slider is also measured with
// this priority's text.
constexpr int kMaximumPriority = 5;
// Key under which the delayed tag refresh is queued, so that a newer request can replace one still
// waiting.
const QString kRefreshTagsSelector = QStringLiteral("refreshTags");

// Sets the object name and hands the same pointer back with its type kept, so a control can be
// made, named and stored in one expression.
template <class Control>
Control* named(Control* control, const char* objectName)
{
    control->setObjectName(QLatin1String(objectName));
    return control;
}

} // namespace

FigureMiniMetaTagsViewController::FigureMiniMetaTagsViewController(QObject* parent)
    : FigureMiniMetaViewController(parent)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("FigureMiniMetaTagsViewController"));
    auto* form = new QFormLayout(content);
    form->setContentsMargins(0, 0, 0, 0);

    m_tagsCommonTokenField = named(new controls::HVTokenField(content), "tagsCommonTokenField");
    m_tagsCommonTokenField->setMinimumWidth(220);
    m_tagsCommonTokenField->setPlaceholderText(platform::localizedString("Tags"));
    m_tagsCommonTokenField->setDelegate(this);
    form->addRow(platform::localizedString("Tags:"), m_tagsCommonTokenField);

    m_showCheckboxesCheckbox =
        named(new QCheckBox(platform::localizedString("Show checkbox"), content), "showCheckboxesCheckbox");
    form->addRow(platform::localizedString("Task:"), m_showCheckboxesCheckbox);
    // The clicked signal comes from the user's click and not from setChecked, so showing a state
    // does not write it to the figures.
    connect(m_showCheckboxesCheckbox, &QCheckBox::clicked, this,
            [this] { platform::sendAction(QStringLiteral("takeShowCheckboxesFrom:"), this, m_showCheckboxesCheckbox); });

    auto* percentRow = new QHBoxLayout;
    percentRow->setSpacing(2);
    m_percentCompleteField = named(new controls::HVTextField(content), "percentCompleteField");
    auto numbers = std::make_shared<controls::NumberFormatter>();
    numbers->setNumberStyle(controls::NumberFormatter::Style::Decimal);
    numbers->setMaximumFractionDigits(0);
    numbers->setUsesGroupingSeparator(false);
    // These bounds match the stepper's range below; the two controls edit one number and have to
    // change together.
    numbers->setMinimum(0.0);
    numbers->setMaximum(100.0);
    m_percentCompleteField->setFormatter(numbers);
    m_percentCompleteField->setFixedWidth(44);
    m_percentCompleteField->setTarget(this);
    m_percentCompleteField->setAction(QStringLiteral("takePercentCompleteFrom:"));
    m_percentCompleteStepper = named(new QSpinBox(content), "percentCompleteStepper");
    m_percentCompleteStepper->setRange(0, 100);
    // Only its arrows: the field beside it shows the number.
    m_percentCompleteStepper->findChild<QLineEdit*>()->hide();
    m_percentCompleteStepper->setFixedSize(19, 22);
    m_percentCompleteStepper->setFocusPolicy(Qt::TabFocus);
    // With tracking off, valueChanged does not fire for each digit typed. Entering 75 would
    // otherwise set 7 first and leave an undo step for it.
    m_percentCompleteStepper->setKeyboardTracking(false);
    // Unlike the pop-up's activated signal, valueChanged also fires when code sets a new value.
    connect(m_percentCompleteStepper, &QSpinBox::valueChanged, this, [this] {
        platform::sendAction(QStringLiteral("takePercentCompleteFrom:"), this, m_percentCompleteStepper);
    });
    m_percentCompletePopUp = named(new QComboBox(content), "percentCompletePopUp");
    m_percentCompletePopUp->setModel(new QStandardItemModel(m_percentCompletePopUp));
    // Fires on a user's choice even if the item was already the current one, so the same entry can
    // be chosen twice in a row.
    connect(m_percentCompletePopUp, &QComboBox::activated, this, [this] {
        platform::sendAction(QStringLiteral("takePercentCompleteFrom:"), this, m_percentCompletePopUp);
    });
    percentRow->addWidget(m_percentCompleteField);
    percentRow->addWidget(m_percentCompleteStepper);
    percentRow->addSpacing(4);
    percentRow->addWidget(m_percentCompletePopUp);
    percentRow->addStretch(1);
    form->addRow(platform::localizedString("Complete:"), percentRow);

    auto* priorityRow = new QHBoxLayout;
    m_prioritySlider = named(new QSlider(Qt::Horizontal, content), "prioritySlider");
    m_prioritySlider->setRange(0, kMaximumPriority);
    // Qt's usual page step is 10, which on this range would jump from 0 straight to 5.
    m_prioritySlider->setPageStep(1);
    m_prioritySlider->setTickPosition(QSlider::TicksBelow);
    // A drag sets the priority once, where it ends.
    m_prioritySlider->setTracking(false);
    m_priorityField = named(new QLabel(content), "priorityField");
    // Leaves room for the top priority's text and two wide letters more, so the slider keeps its
    // length while the text changes.
    m_priorityField->setMinimumWidth(m_priorityField->fontMetrics().horizontalAdvance(
        TXBaseFigure::priorityStringForPriority(kMaximumPriority) + QStringLiteral("MM")));
    priorityRow->addWidget(m_prioritySlider, 1);
    priorityRow->addWidget(m_priorityField);
    form->addRow(platform::localizedString("Priority:"), priorityRow);
    connect(m_prioritySlider, &QSlider::valueChanged, this,
            [this] { platform::sendAction(QStringLiteral("takePriorityFrom:"), this, m_prioritySlider); });

    m_ratingView = named(new controls::HVRatingView(content), "ratingView");
    m_ratingView->setTarget(this);
    m_ratingView->setAction(QStringLiteral("takeRatingFrom:"));
    form->addRow(platform::localizedString("Rating:"), m_ratingView);

    setContentView(content);
    // Typing goes into the popover as it shows.
    popoverOfController()->setActivatesOnShow(true);
}

FigureMiniMetaTagsViewController::~FigureMiniMetaTagsViewController()
{
    // The notification centers hold functions that capture this object, so they have to let go of
    // it before it is gone.
    listenForTagNotifications(false);
    // The field keeps a plain pointer to its delegate and may outlive this body, as the base class
    // is destroyed later.
    m_tagsCommonTokenField->setDelegate(nullptr);
}

FigureMiniMetaTagsViewController* FigureMiniMetaTagsViewController::defaultViewController(QObject* parent)
{
    return new FigureMiniMetaTagsViewController(parent);
}

void FigureMiniMetaTagsViewController::showTagsForView(canvas::IdeaSpaceView* view)
{
    showForView(view);
}

std::shared_ptr<TXProject> FigureMiniMetaTagsViewController::project() const
{
    const canvas::IdeaSpaceView* view = ideaSpaceView();
    // Null without a view; callers test for it, since the popover can be asked for tags when no
    // canvas is set.
    return view ? view->project() : nullptr;
}

std::shared_ptr<TXAssetLibrary> FigureMiniMetaTagsViewController::assetLibrary() const
{
    const auto shown = project();
    return shown ? shown->assetLibrary() : nullptr;
}

void FigureMiniMetaTagsViewController::popoverWillShow(controls::Popover& shown)
{
    FigureMiniMetaViewController::popoverWillShow(shown);
    // Light or dark as the window of the canvas is.
    if (const canvas::IdeaSpaceView* view = ideaSpaceView()) {
        const QWidget* canvasWindow = view->window();
        // The canvas window's palette decides between dark and light, and the same palette is then
        // given to the popover's window so that both agree.
        const bool dark = controls::isDarkPalette(canvasWindow->palette());
        QWidget* window = shown.window();
        window->setProperty("appearance", dark ? QStringLiteral("dark") : QStringLiteral("aqua"));
        window->setPalette(canvasWindow->palette());
    }
    // Typing starts in the tags.
    m_tagsCommonTokenField->setFocus(Qt::OtherFocusReason);
}

void FigureMiniMetaTagsViewController::popoverWillClose(controls::Popover& closing)
{
    // What was typed or taken out still counts: the field's edit ends here,
    // while the figures are known.
    if (m_tagsCommonTokenField->isModified() && !figures().empty()) {
        // Text still being typed becomes a chip first. Only then can the end of editing compare
        // the final chips with those shown, and it clears the modified mark as well.
        m_tagsCommonTokenField->tokenizeText();
        controlTextShouldEndEditing(m_tagsCommonTokenField);
    }
    FigureMiniMetaViewController::popoverWillClose(closing);
}

void FigureMiniMetaTagsViewController::cleanup()
{
    listenForTagNotifications(false);
    // A refresh still queued for the old figures would otherwise run after another selection has
    // taken their place.
    platform::RunLoop::main().cancelPreviousPerformRequestsWithTarget(this);
    m_tagSets.clear();
    // Makes the next refreshTags load the tag sets and start listening again, this time to the
    // project then shown.
    m_tagSetsLoaded = false;
    m_tagsAllHaveTagUUIDs.clear();
    m_tagsSomeHaveTagUUIDs.clear();
    m_tokenTagUUIDsShown.clear();
    FigureMiniMetaViewController::cleanup();
    // No chip of these figures may come back to another selection's edit.
    m_tagsCommonTokenField->setObjectValue({});
}

// --- tags ---

void FigureMiniMetaTagsViewController::refreshTags()
{
    // Loading comes before listening on purpose: updateTags queues a refresh once listening is on,
    // and the tokens are refreshed right below anyway.
    if (!m_tagSetsLoaded) {
        updateTags();
        listenForTagNotifications(true);
    }
    refreshTagsTokens();
    refreshPercentComplete();
    refreshPriorityAndRating();
}

void FigureMiniMetaTagsViewController::updateTags()
{
    loadTags();
    // A tag renamed, made or deleted shows in the tokens; not at once, since
    // the change may come from inside an edit of the field.
    if (m_listening)
        scheduleRefreshTags();
}

void FigureMiniMetaTagsViewController::loadTags()
{
    const auto shown = project();
    // Without a project the list is empty but still counts as loaded, until cleanup resets it.
    m_tagSets = shown ? shown->allVisibleTagSets() : TXAssetTagSetList();
    m_tagSetsLoaded = true;
}

void FigureMiniMetaTagsViewController::listenForTagNotifications(bool listen)
{
    // Asking twice for the same state does nothing, so observers are not added a second time and
    // cleanup followed by the destructor does no harm.
    if (listen == m_listening)
        return;
    platform::NotificationCenter& defaults = platform::NotificationCenter::defaultCenter();
    if (!listen) {
        // Removal goes to the project that was listened to, which need not be the one the canvas
        // shows now. It is held weakly, so a project already gone is simply passed over.
        if (const auto listened = m_listenedProject.lock())
            listened->notificationCenter()->removeObserver(this, kTXAssetLibraryChangedTags, nullptr);
        defaults.removeObserver(this, kTXAssetTagSetManagerModified, nullptr);
        m_listenedProject.reset();
        m_listening = false;
        return;
    }
    const auto shown = project();
    // With no project, listening stays off and a later call can try again.
    if (!shown)
        return;
    m_listening = true;
    m_listenedProject = shown;
    // The observer is known by this object's address, the same key that the removals above pass.
    shown->notificationCenter()->addObserver(static_cast<const void*>(this), kTXAssetLibraryChangedTags, nullptr,
                                             [this](const platform::Notification&) { updateTags(); });
    defaults.addObserver(static_cast<const void*>(this), kTXAssetTagSetManagerModified, nullptr,
                         [this](const platform::Notification&) { updateTags(); });
}

void FigureMiniMetaTagsViewController::scheduleRefreshTags()
{
    // Several tag changes in a row end in one refresh, because each request cancels the one before
    // it. The figures are tested when the refresh runs, not when it is queued, as the selection
    // may have been cleared meanwhile.
    platform::RunLoop::main().cancelAndPerformSelector(this, kRefreshTagsSelector, 0, [this] {
        if (!figures().empty())
            refreshTags();
    });
}

TXAssetTagPointer FigureMiniMetaTagsViewController::tagWithUUID(const QString& uuid) const
{
    // An empty UUID names no tag, so the stores are not searched for it.
    if (uuid.isEmpty())
        return nullptr;
    if (const auto library = assetLibrary()) {
        if (auto tag = library->findTagWithUUID(uuid))
            return tag;
    }
    // The library knows only the keywords; a tag of one of the project's
    // sets is as much the figures' tag.
    if (const auto shown = project()) {
        if (auto tag = shown->findTagWithUUID(uuid))
            return tag;
    }
    // Last resort after library and project: the tag sets shared between projects. Null here means
    // that no store knows the UUID, and callers treat such a token as plain text or skip it.
    return TXAssetTagSetManager::sharedTagSetManager().tagWithUUID(uuid);
}

TXFigureList FigureMiniMetaTagsViewController::assetFigures() const
{
    TXFigureList found;
    for (const auto& figure : figures()) {
        // Other kinds of figures carry no tags here and are left out. Locked asset figures stay
        // in, as their tags are shown even though they cannot be edited.
        if (dynamic_cast<const TXAssetFigure*>(figure.get()))
            found.push_back(figure);
    }
    return found;
}

TXFigureList FigureMiniMetaTagsViewController::taggableFigures() const
{
    TXFigureList taggable;
    for (const auto& figure : assetFigures()) {
        // A lock inherited from a figure higher up counts like the figure's own. Tag edits go
        // through this list, while assetFigures serves for showing.
        if (!figure->isRestrictionEnabledIncludeInherited(kTXRestrictionLocked, true))
            taggable.push_back(figure);
    }
    return taggable;
}

void FigureMiniMetaTagsViewController::refreshTagsTokens()
{
    // One set of UUIDs per asset figure. For two figures with {A, B} and {A}, only A is common to
    // both, so A gets a chip and B gets none.
    QList<QSet<QString>> carried;
    for (const auto& figure : assetFigures())
        carried.append(TXAssetFigure::figureTagUUIDsOf(*figure));
    const TXCarriedTags tags = carriedTagsOf(carried);
    m_tagsAllHaveTagUUIDs = tags.allHave;
    m_tagsSomeHaveTagUUIDs = tags.someHave;

    QList<TXAssetTagPointer> tokenTags;
    for (const QString& uuid : std::as_const(m_tagsAllHaveTagUUIDs)) {
        // A UUID that no store resolves gets no chip, though it stays in the all-have set.
        if (auto tag = tagWithUUID(uuid))
            tokenTags.append(tag);
    }
    // The UUIDs come from a hash set without a fixed order; sorting by the text on the chip keeps
    // chips from changing places between refreshes.
    std::sort(tokenTags.begin(), tokenTags.end(), [](const TXAssetTagPointer& a, const TXAssetTagPointer& b) {
        return a->metaString().compare(b->metaString(), Qt::CaseInsensitive) < 0;
    });
    // Built together with the chips, since a later edit counts a tag as taken off when it is in
    // this set but no longer in the field. A tag missing here could never be removed by an edit.
    m_tokenTagUUIDsShown.clear();
    QVariantList tokens;
    for (const TXAssetTagPointer& tag : std::as_const(tokenTags)) {
        m_tokenTagUUIDsShown.insert(tag->uuid());
        tokens.append(tag->uuid());
    }
    // The text being typed stays: a refresh comes while the user types.
    const QString typing = m_tagsCommonTokenField->text();
    m_tagsCommonTokenField->setObjectValue(tokens);
    if (!typing.isEmpty()) {
        m_tagsCommonTokenField->setText(typing);
        // popoverWillClose ends the edit only of a modified field, so restored text has to carry
        // the mark or it would be lost on closing.
        m_tagsCommonTokenField->setModified(true);
    }
    // One unlocked asset figure is enough to allow typing.
    m_tagsCommonTokenField->setEnabled(!taggableFigures().empty());
}

bool FigureMiniMetaTagsViewController::isOwnField(const controls::HVTokenField* field) const
{
    // The delegate calls below answer for this one field; another field, or null, gets a neutral
    // reply.
    return field && field == m_tagsCommonTokenField;
}

// Calls the function with each unlocked asset figure's own tag set and stores the result where it
// differs. Taking C off figures with {A, C} and {A} writes {A} to the first, leaves the second
// alone and returns true. False means nothing was changed, so callers can spare the refresh.
bool FigureMiniMetaTagsViewController::changeFigureTags(
    const std::function<QSet<QString>(const QSet<QString>&)>& change)
{
    const canvas::IdeaSpaceView* view = ideaSpaceView();
    const TXFigureList taggable = taggableFigures();
    if (!view || taggable.empty())
        return false;
    bool changed = false;
    // Token edits stand unnamed, as in the Meta popover.
    platform::UndoStep step(view->undoManager());
    for (const auto& figure : taggable) {
        // Cannot be null: taggableFigures lets only asset figures through.
        auto* assetFigure = dynamic_cast<TXAssetFigure*>(figure.get());
        const QSet<QString> current = assetFigure->figureTagUUIDs();
        const QSet<QString> edited = change(current);
        if (edited == current)
            continue;
        assetFigure->setFigureTagUUIDs(edited);
        changed = true;
    }
    return changed;
}

QSet<QString> FigureMiniMetaTagsViewController::tokenTagUUIDsIn(const controls::HVTokenField* field) const
{
    QSet<QString> uuids;
    for (const QVariant& token : field->objectValue()) {
        // Tokens are either UUIDs or text still without a tag; the latter resolve to nothing and
        // are skipped.
        if (const auto tag = tagWithUUID(token.toString()))
            uuids.insert(tag->uuid());
    }
    return uuids;
}

QStringList FigureMiniMetaTagsViewController::tokenFieldCompletionsForSubstring(controls::HVTokenField* field,
                                                                                const QString& substring, int,
                                                                                int* selectedIndex)
{
    const auto shown = project();
    if (!isOwnField(field) || !shown)
        return {};
    QStringList completions =
        shown->tagNamesWithSubstringPrefixedWithTagSetPrefixedWithMetaSymbolSpacesRemovedLowercased(substring, true,
                                                                                                    false, true, false);
    // Tags already present as chips are not offered again. The match is on the chip's display
    // text, so completions and chips have to be written in the same form.
    for (const QVariant& token : field->objectValue())
        completions.removeAll(field->displayStringForObject(token));
    // Points at no entry of the list, so no completion is picked in advance.
    if (selectedIndex)
        *selectedIndex = -1;
    return completions;
}

QVariant FigureMiniMetaTagsViewController::tokenFieldRepresentedObjectForEditingString(controls::HVTokenField* field,
                                                                                       const QString& editingString)
{
    const auto shown = project();
    if (!isOwnField(field) || !shown)
        return editingString;
    // A full tag name turns into that tag's UUID. Other text is passed on as typed, and
    // tokenFieldShouldAddObjectsAtIndex makes a tag of it later.
    if (const auto tag = shown->findTagWithFullName(editingString))
        return tag->uuid();
    return editingString;
}

QString FigureMiniMetaTagsViewController::tokenFieldDisplayStringForRepresentedObject(controls::HVTokenField* field,
                                                                                      const QVariant& object)
{
    if (!isOwnField(field))
        return {};
    const auto tag = tagWithUUID(object.toString());
    // The chip carries the meta string, also used to sort the chips; an object without a known tag
    // has an empty one.
    return tag ? tag->metaString() : QString();
}

QString FigureMiniMetaTagsViewController::tokenFieldEditingStringForRepresentedObject(controls::HVTokenField* field,
                                                                                      const QVariant& object)
{
    if (!isOwnField(field))
        return {};
    const auto tag = tagWithUUID(object.toString());
    // While a chip is edited it shows the tag's name instead of the meta string.
    return tag ? tag->name() : QString();
}

QVariantList FigureMiniMetaTagsViewController::tokenFieldShouldAddObjectsAtIndex(controls::HVTokenField* field,
                                                                                const QVariantList& objects, int)
{
    const auto shown = project();
    // With nothing to tag, the tokens go back untouched and no new tag is made.
    if (!isOwnField(field) || !shown || taggableFigures().empty())
        return objects;
    // Splits what was entered into tags already known and text that needs a new tag.
    TXAssetTagList tokenTags;
    QStringList typed;
    for (const QVariant& token : objects) {
        if (auto tag = tagWithUUID(token.toString()))
            tokenTags.append(tag);
        else
            typed.append(token.toString());
    }
    const TXAssetTagList newTags = makeTagsFromTypedTexts(*shown, typed);
    // Chips taken out before go too: the refresh that follows would bring
    // them back before the edit ends.
    const QSet<QString> removed = tagUUIDsRemovedByTokenEdit(m_tokenTagUUIDsShown, tokenTagUUIDsIn(field));
    // If A and B were shown, chip B was deleted and a new C typed, a figure with {A, B, D} loses B
    // and gains C, giving {A, C, D}. D, which was not common to all, survives because each figure
    // starts from its own set.
    changeFigureTags([&](const QSet<QString>& current) {
        return tagUUIDsAfterAddingTokenTags(QSet<QString>(current).subtract(removed), tokenTags, newTags);
    });
    // Queued, since the field is still in the middle of adding. The refresh then replaces typed
    // text by the UUID of its tag.
    scheduleRefreshTags();
    return objects;
}

bool FigureMiniMetaTagsViewController::controlTextShouldEndEditing(controls::HVTokenField* field)
{
    if (!isOwnField(field))
        return true;
    // A common tag without a token (one no store knows) is never taken off.
    const QSet<QString> removed = tagUUIDsRemovedByTokenEdit(m_tokenTagUUIDsShown, tokenTagUUIDsIn(field));
    // Clears the mark so that closing the popover does not end the same edit again.
    field->setModified(false);
    if (removed.isEmpty())
        return true;
    // With A and B shown and only A left in the field, B is taken off each unlocked asset figure
    // that has it. The answer is true on all paths, so leaving the field is not held up.
    if (changeFigureTags([&](const QSet<QString>& current) { return QSet<QString>(current).subtract(removed); }))
        scheduleRefreshTags();
    return true;
}

// --- percent complete, priority and rating ---

void FigureMiniMetaTagsViewController::refreshPercentComplete()
{
    // Percent and checkbox are read from the whole selection, locked figures included; only the
    // enabled state asks for editable ones.
    const TXFigureList& all = figures();
    InfoFieldCombiner<bool> hasChildren;
    InfoFieldCombiner<bool> checkboxVisible;
    InfoFieldCombiner<int> percent;
    InfoFieldCombiner<bool> toFromChildren;
    InfoFieldCombiner<bool> fromResources;
    for (const auto& figure : all) {
        const TXBaseFigure& walked = *figure;
        hasChildren.offerMade([&] { return TXTaskDates::hasChildTasks(walked); });
        checkboxVisible.offerMade([&] { return walked.isCheckmarkVisible(); });
        percent.offerMade([&] { return walked.percentComplete(); });
        toFromChildren.offerMade([&] { return walked.isPercentCompleteToFromChildren(); });
        fromResources.offerMade([&] { return walked.isPercentCompleteFromResources(); });
        // Once all five are mixed, further figures cannot change the result, which spares the walk
        // through a large selection.
        if (hasChildren.isMixed() && checkboxVisible.isMixed() && percent.isMixed() && toFromChildren.isMixed()
            && fromResources.isMixed())
            break;
    }

    const bool writable = !editableFigures().empty();
    const bool checkboxEnabled = !all.empty() && writable;
    // Percent is closed to editing when it comes from resources, or when a figure with child tasks
    // exchanges it with them. Children alone do not close it, nor does the exchange setting on a
    // figure without children.
    const bool percentEnabled = checkboxEnabled && !fromResources.shown(true, false)
        && (!hasChildren.shown(true, false) || !toFromChildren.shown(true, false));
    m_showCheckboxesCheckbox->setEnabled(checkboxEnabled);
    m_percentCompleteField->setEnabled(percentEnabled);
    m_percentCompleteStepper->setEnabled(percentEnabled);
    m_percentCompletePopUp->setEnabled(percentEnabled);

    {
        const QSignalBlocker quiet(m_showCheckboxesCheckbox);
        // Figures that disagree show an unchecked box, as does an empty selection.
        m_showCheckboxesCheckbox->setChecked(checkboxVisible.shown(false, false));
    }
    // Mixed percentages are passed as no value, so that they are not mistaken for a real 0.
    showPercentComplete(m_percentCompleteField, m_percentCompleteStepper, m_percentCompletePopUp,
                        percent.isMixed() ? std::nullopt : std::optional<int>(percent.shown(0, 0)));
}

void FigureMiniMetaTagsViewController::refreshPriorityAndRating()
{
    // Priority and rating are read from the editable figures alone, so a locked figure does not
    // affect what is shown.
    const TXFigureList writable = editableFigures();
    InfoFieldCombiner<int> priority;
    InfoFieldCombiner<int> rating;
    for (const auto& figure : writable) {
        priority.offerMade([&] { return figure->priority(); });
        rating.offerMade([&] { return figure->rating(); });
        if (priority.isMixed() && rating.isMixed())
            break;
    }
    const int shownPriority = priority.shown(0, 0);
    {
        // Needed because setValue would fire valueChanged and so takePriorityFrom. Priorities 2
        // and 4 are shown as 0, and without the blocker that 0 would be written to both figures.
        const QSignalBlocker quiet(m_prioritySlider);
        m_prioritySlider->setEnabled(!writable.empty());
        m_prioritySlider->setValue(shownPriority);
    }
    m_priorityField->setText(TXBaseFigure::priorityStringForPriority(shownPriority));
    m_ratingView->setEnabled(!writable.empty());
    // Figures with different ratings give -1, which keeps them apart from a shared rating of 0.
    m_ratingView->setIntValue(rating.shown(-1, -1));
}

void FigureMiniMetaTagsViewController::takeShowCheckboxesFrom(QObject* sender)
{
    const TXFigureList writable = editableFigures();
    const canvas::IdeaSpaceView* view = ideaSpaceView();
    if (writable.empty() || !view)
        return;
    // A sender that is no checkbox counts as on, and so does a partly checked box.
    const auto* box = qobject_cast<QCheckBox*>(sender);
    // Only off is NO.
    const bool visible = !box || box->checkState() != Qt::Unchecked;
    canvas::asOneStep(view->undoManager(), "Set Show Checkmarks", [&] {
        for (const auto& figure : writable)
            figure->setCheckmarkVisible(visible);
    });
}

void FigureMiniMetaTagsViewController::takePercentCompleteFrom(QObject* sender)
{
    // A choice that the helper handles itself ends here, before any undo step, and the refresh
    // puts the percent controls back in order.
    if (takePercentStepFrom(sender, m_percentCompletePopUp)) {
        refreshPercentComplete();
        return;
    }
    const canvas::IdeaSpaceView* view = ideaSpaceView();
    if (figures().empty() || !view)
        return;
    // No request means that the sender gave no usable percentage; the figures and the undo history
    // stay as they were.
    const std::optional<PercentRequest> request = percentRequestFrom(sender, m_percentCompleteStepper);
    if (!request)
        return;
    // Starts as the value asked for and is replaced by what setPercentComplete returns, so the
    // controls show the outcome instead of the request.
    int lastValue = request->target;
    // Locked figures take nothing, yet the step is named as for the others.
    canvas::asOneStep(view->undoManager(), "Set Percent Complete",
                      [&] { lastValue = setPercentComplete(editableFigures(), *request); });
    showTakenPercent(sender, m_percentCompleteField, m_percentCompleteStepper, lastValue);
}

void FigureMiniMetaTagsViewController::takePriorityFrom(QObject* sender)
{
    const TXFigureList writable = editableFigures();
    const canvas::IdeaSpaceView* view = ideaSpaceView();
    const auto* slider = qobject_cast<QSlider*>(sender);
    // Checked before the step is opened, so an action that cannot be carried out leaves no empty
    // entry in the undo history.
    if (writable.empty() || !view || !slider)
        return;
    const int priority = slider->value();
    canvas::asOneStep(view->undoManager(), "Set Priority", [&] {
        for (const auto& figure : writable)
            figure->setPriority(priority);
    });
    // No refresh follows, so the label beside the slider is brought up to date here.
    m_priorityField->setText(TXBaseFigure::priorityStringForPriority(priority));
}

void FigureMiniMetaTagsViewController::takeRatingFrom(QObject* sender)
{
    const TXFigureList writable = editableFigures();
    const canvas::IdeaSpaceView* view = ideaSpaceView();
    const auto* rating = qobject_cast<controls::HVRatingView*>(sender);
    if (writable.empty() || !view || !rating)
        return;
    // Read once, so all the figures get the same rating; the view already shows it and needs no
    // update afterwards.
    const int stars = rating->intValue();
    canvas::asOneStep(view->undoManager(), "Set Rating", [&] {
        for (const auto& figure : writable)
            figure->setRating(stars);
    });
}

} // namespace project
