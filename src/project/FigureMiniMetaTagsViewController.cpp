#include "project/FigureMiniMetaTagsViewController.h"

#include "canvas/IdeaSpaceView.h"
#include "canvas/tools/GestureUndoGroup.h"
#include "controls/HVRatingView.h"
#include "controls/text/HVTokenField.h"
#include "tavlocore/figures/TXAssetFigure.h"
#include "tavlocore/library/TXAsset.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTag.h"
#include "tavlocore/tags/TXAssetTagSet.h"
#include "tavlocore/tags/TXAssetTagSetManager.h"

#include "platform/Localization.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QWidget>

#include <algorithm>
#include <functional>

namespace project {

using namespace tavlocore;

namespace {

TXAssetPointer assetOfFigure(const std::shared_ptr<TXBaseFigure>& figure)
{
    const auto assetFigure = std::dynamic_pointer_cast<TXAssetFigure>(figure);
    return assetFigure ? assetFigure->asset() : nullptr;
}

QSet<QString> setOf(const QStringList& list)
{
    return QSet<QString>(list.cbegin(), list.cend());
}

// The tag the project or the global sets know by the identifier.
TXAssetTagPointer tagWithUUID(const TXProject* project, const QString& uuid)
{
    if (project) {
        if (auto tag = project->findTagWithUUID(uuid))
            return tag;
    }
    return TXAssetTagSetManager::sharedTagSetManager().tagWithUUID(uuid);
}

// The tag a typed name names; a name of no tag makes one: in the tag set
// its prefix names, else a keyword of the project.
TXAssetTagPointer tagForTypedName(TXProject& project, const QString& name)
{
    if (auto tag = project.findTagWithFullName(name))
        return tag;
    QString tagName;
    if (const auto set = project.findTagSetWithinFullNameResultingTagName(name, &tagName); set && !tagName.isEmpty()) {
        auto tag = TXAssetTag::assetTagWithNameImage(tagName);
        set->addTag(tag);
        project.saveTagSet(set);
        return tag;
    }
    const auto library = project.assetLibrary();
    return library ? library->addTagWithName(name) : nullptr;
}

// The identifiers after the edit: those removed go; each tag given joins,
// in a single-choice set in place of the set's other tags.
QSet<QString> editedTagUUIDs(QSet<QString> uuids, const QSet<QString>& removed, const QList<TXAssetTagPointer>& given)
{
    uuids -= removed;
    for (const auto& tag : given) {
        const auto set = tag->tagSet();
        if (set && set->onlyOneTagCanBeSet())
            uuids = set->filterTagUUIDsAfterAddingTagUUID(uuids, tag->uuid());
        else
            uuids.insert(tag->uuid());
    }
    return uuids;
}

// One value of the figures, or `mixed` when they differ.
int gatheredValue(const TXFigureList& figures, const std::function<int(const TXBaseFigure&)>& value, int mixed)
{
    if (figures.empty())
        return mixed;
    const int first = value(*figures.front());
    for (const auto& figure : figures) {
        if (value(*figure) != first)
            return mixed;
    }
    return first;
}

} // namespace

FigureMiniMetaTagsViewController::FigureMiniMetaTagsViewController(QObject* parent)
    : FigureMiniMetaViewController(parent)
{
    auto* content = new QWidget;
    auto* form = new QFormLayout(content);
    form->setContentsMargins(0, 0, 0, 0);

    m_tagsCommonTokenField = new controls::HVTokenField;
    m_tagsCommonTokenField->setMinimumWidth(220);
    m_tagsCommonTokenField->setPlaceholderText(platform::localizedString("Tags"));
    form->addRow(platform::localizedString("Tags:"), m_tagsCommonTokenField);
    connect(m_tagsCommonTokenField, &QLineEdit::editingFinished, this, [this] {
        if (m_tagsCommonTokenField->isModified())
            takeTagsFrom(m_tagsCommonTokenField);
    });

    m_showCheckboxesCheckbox = new QCheckBox(platform::localizedString("Checkbox"));
    form->addRow(QString(), m_showCheckboxesCheckbox);
    connect(m_showCheckboxesCheckbox, &QCheckBox::clicked, this,
            [this] { takeShowCheckboxesFrom(m_showCheckboxesCheckbox); });

    m_percentCompleteField = new QSpinBox;
    m_percentCompleteField->setRange(0, 100);
    m_percentCompleteField->setSuffix(QStringLiteral("%"));
    // One step per entry, not per typed digit.
    m_percentCompleteField->setKeyboardTracking(false);
    form->addRow(platform::localizedString("Complete:"), m_percentCompleteField);
    connect(m_percentCompleteField, &QSpinBox::valueChanged, this,
            [this] { takePercentCompleteFrom(m_percentCompleteField); });

    auto* priorityRow = new QWidget;
    auto* priorityLayout = new QHBoxLayout(priorityRow);
    priorityLayout->setContentsMargins(0, 0, 0, 0);
    m_prioritySlider = new QSlider(Qt::Horizontal);
    m_prioritySlider->setRange(0, 5);
    m_prioritySlider->setPageStep(1);
    m_prioritySlider->setTracking(false);
    m_priorityField = new QLabel;
    m_priorityField->setMinimumWidth(60);
    priorityLayout->addWidget(m_prioritySlider);
    priorityLayout->addWidget(m_priorityField);
    form->addRow(platform::localizedString("Priority:"), priorityRow);
    connect(m_prioritySlider, &QSlider::valueChanged, this, [this] { takePriorityFrom(m_prioritySlider); });

    m_ratingView = new controls::HVRatingView;
    m_ratingView->setTarget(this);
    m_ratingView->setAction(QStringLiteral("takeRatingFrom:"));
    form->addRow(platform::localizedString("Rating:"), m_ratingView);

    setContentView(content);
    popoverOfController()->setActivatesOnShow(true);
}

FigureMiniMetaTagsViewController* FigureMiniMetaTagsViewController::defaultViewController(QObject* parent)
{
    return new FigureMiniMetaTagsViewController(parent);
}

void FigureMiniMetaTagsViewController::showTagsForView(canvas::IdeaSpaceView* view)
{
    showForView(view);
}

void FigureMiniMetaTagsViewController::popoverWillShow(controls::Popover&)
{
    // Typing starts in the tags.
    m_tagsCommonTokenField->setFocus(Qt::OtherFocusReason);
}

TXFigureList FigureMiniMetaTagsViewController::taggableFigures() const
{
    TXFigureList taggable;
    for (const auto& figure : figures()) {
        if (assetOfFigure(figure) && !figure->isRestrictionEnabledIncludeInherited(kTXRestrictionLocked, true))
            taggable.push_back(figure);
    }
    return taggable;
}

void FigureMiniMetaTagsViewController::refreshTags()
{
    refreshTagsTokens();
    refreshPercentComplete();
    refreshPriorityAndRating();
}

void FigureMiniMetaTagsViewController::refreshTagsTokens()
{
    m_tagsAllHaveTagUUIDs.clear();
    bool first = true;
    for (const auto& figure : figures()) {
        const auto asset = assetOfFigure(figure);
        if (!asset)
            continue;
        const QSet<QString> uuids = setOf(asset->tagUUIDs());
        m_tagsAllHaveTagUUIDs = first ? uuids : m_tagsAllHaveTagUUIDs & uuids;
        first = false;
    }
    const auto view = ideaSpaceView();
    const auto owner = view ? view->project() : nullptr;
    QStringList names;
    for (const QString& uuid : m_tagsAllHaveTagUUIDs) {
        if (const auto tag = tagWithUUID(owner.get(), uuid))
            names.append(tag->metaString());
    }
    names.sort(Qt::CaseInsensitive);
    m_tagsCommonTokenField->setObjectValue(QVariantList(names.cbegin(), names.cend()));
    m_tagsCommonTokenField->setEnabled(!taggableFigures().empty());
}

void FigureMiniMetaTagsViewController::refreshPercentComplete()
{
    const TXFigureList& all = figures();
    const bool writable = !editableFigures().empty();
    const QSignalBlocker checkboxQuiet(m_showCheckboxesCheckbox);
    const QSignalBlocker fieldQuiet(m_percentCompleteField);
    m_showCheckboxesCheckbox->setEnabled(!all.empty() && writable);
    m_showCheckboxesCheckbox->setChecked(
        gatheredValue(all, [](const TXBaseFigure& figure) { return figure.isCheckmarkVisible() ? 1 : 0; }, 0) == 1);
    m_percentCompleteField->setEnabled(m_showCheckboxesCheckbox->isEnabled());
    m_percentCompleteField->setValue(
        gatheredValue(all, [](const TXBaseFigure& figure) { return figure.percentComplete(); }, 0));
}

void FigureMiniMetaTagsViewController::refreshPriorityAndRating()
{
    const TXFigureList writable = editableFigures();
    const int priority = gatheredValue(writable, [](const TXBaseFigure& figure) { return figure.priority(); }, 0);
    const int rating = gatheredValue(writable, [](const TXBaseFigure& figure) { return figure.rating(); }, -1);
    const QSignalBlocker sliderQuiet(m_prioritySlider);
    m_prioritySlider->setEnabled(!writable.empty());
    m_prioritySlider->setValue(priority);
    m_priorityField->setText(TXBaseFigure::priorityStringForPriority(priority));
    m_ratingView->setEnabled(!writable.empty());
    m_ratingView->setIntValue(rating);
}

void FigureMiniMetaTagsViewController::takeTagsFrom(QObject*)
{
    const auto view = ideaSpaceView();
    const auto owner = view ? view->project() : nullptr;
    const TXFigureList taggable = taggableFigures();
    const auto library = owner ? owner->assetLibrary() : nullptr;
    if (!owner || !library || taggable.empty())
        return;
    QList<TXAssetTagPointer> given;
    QSet<QString> givenUUIDs;
    for (const QVariant& token : m_tagsCommonTokenField->objectValue()) {
        const QString name = token.toString().trimmed();
        const auto tag = name.isEmpty() ? nullptr : tagForTypedName(*owner, name);
        if (tag && !givenUUIDs.contains(tag->uuid())) {
            given.append(tag);
            givenUUIDs.insert(tag->uuid());
        }
    }
    const QSet<QString> removed = m_tagsAllHaveTagUUIDs - givenUUIDs;
    canvas::GestureUndoGroup step;
    step.begin(view->undoManager());
    // The flags draw the figure's own tags and the searches read its
    // asset's, so both change together.
    for (const auto& figure : taggable) {
        const auto asset = assetOfFigure(figure);
        library->setAssetWithTagUUIDs(asset, editedTagUUIDs(setOf(asset->tagUUIDs()), removed, given));
        figure->setTagUUIDs(editedTagUUIDs(figure->tagUUIDs(), removed, given));
    }
    step.end();
    refreshTags();
}

void FigureMiniMetaTagsViewController::takeShowCheckboxesFrom(QObject*)
{
    const TXFigureList writable = editableFigures();
    const auto view = ideaSpaceView();
    if (writable.empty() || !view)
        return;
    const bool visible = m_showCheckboxesCheckbox->isChecked();
    canvas::GestureUndoGroup step;
    step.begin(view->undoManager());
    for (const auto& figure : writable)
        figure->setCheckmarkVisible(visible);
    step.end(platform::localizedString("Set Show Checkmarks"));
    refreshPercentComplete();
}

void FigureMiniMetaTagsViewController::takePercentCompleteFrom(QObject*)
{
    const auto view = ideaSpaceView();
    if (figures().empty() || !view)
        return;
    const int percent = m_percentCompleteField->value();
    canvas::GestureUndoGroup step;
    step.begin(view->undoManager());
    for (const auto& figure : editableFigures())
        figure->setPercentComplete(percent);
    step.end(platform::localizedString("Set Percent Complete"));
    refreshPercentComplete();
}

void FigureMiniMetaTagsViewController::takePriorityFrom(QObject*)
{
    const TXFigureList writable = editableFigures();
    const auto view = ideaSpaceView();
    if (writable.empty() || !view)
        return;
    const int priority = m_prioritySlider->value();
    canvas::GestureUndoGroup step;
    step.begin(view->undoManager());
    for (const auto& figure : writable)
        figure->setPriority(priority);
    step.end(platform::localizedString("Set Priority"));
    m_priorityField->setText(TXBaseFigure::priorityStringForPriority(priority));
}

void FigureMiniMetaTagsViewController::takeRatingFrom(QObject*)
{
    const TXFigureList writable = editableFigures();
    const auto view = ideaSpaceView();
    if (writable.empty() || !view)
        return;
    const int rating = m_ratingView->intValue();
    canvas::GestureUndoGroup step;
    step.begin(view->undoManager());
    for (const auto& figure : writable)
        figure->setRating(rating);
    step.end(platform::localizedString("Set Rating"));
}

} // namespace project
