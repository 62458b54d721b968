// The tag editor's outline: the sets with their tags, what each row is, its
// box over the host's items, its kind's symbol and its name.
#include "inspector/meta/TagEditor.h"

#include "controls/ImageView.h"
#include "controls/lists/HVTableCellView.h"
#include "controls/lists/TableColumn.h"
#include "hvcore/TintedImages.h"
#include "platform/Localization.h"
#include "tavlocore/project/TXProject.h"
#include "tavlocore/tags/TXAssetTagSetManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QSignalBlocker>

namespace inspector {

namespace {

// Each identifier is used twice: registerTagsCellFactories registers a factory under it, and
// outlineViewViewForTableColumnItem asks the outline for a cell by it. Both sides must use the
// same constant. Set titles and tag titles have separate ones because their fields report edits to
// different methods.
const QString kChecksCell = QStringLiteral("ChecksCellView");
const QString kImagesCell = QStringLiteral("ImagesCellView");
const QString kTitlesGroupCell = QStringLiteral("TitlesGroupCellView");
const QString kTitlesCell = QStringLiteral("TitlesCellView");
// In logical points. symbolImage draws 32 pixels and marks them with a ratio of 2, so 32 / 2 fills
// the 16-point image view exactly.
constexpr int kSymbolSide = 16;

// A set's kind as the outline shows it: its symbol and what it is.
struct TagSetKindLook {
    // Base name of an SVG in the resources; symbolImage adds the folder and the suffix.
    const char* symbol;
    // Untranslated text. fillImagesCell passes it through localizedString before it becomes the
    // tooltip and the accessible description.
    const char* description;
    // Whether the row's colour well is visible; the keyword sets and extracted sets go without
    // one.
    bool showsColor;
};

// The first test that holds decides, so the order matters: the two unnamed keyword sets come
// before the named kinds, and extracted is looked at only when the set is not a project set.
TagSetKindLook lookOfTagSet(const tavlocore::TXAssetTagSet& set, bool extracted)
{
    if (set.isLocalUnnamedTagSet())
        return {"InspectorTagBriefcaseTemplate", "Project keyword tags", false};
    if (set.isGlobalUnnamedTagSet())
        return {"InspectorTagGlobeTemplate", "Global keyword tags", false};
    if (set.isProjectTagSet())
        return {"InspectorTagBriefcaseTemplate", "Project tag set", true};
    if (extracted)
        return {"InspectorTagLockTemplate", "Extracted tag set", false};
    // What is left is a named set that is neither the project's nor extracted.
    return {"InspectorTagGlobeTemplate", "Global tag set", true};
}

QImage symbolImage(const char* name, const QColor& color)
{
    // Drawn at twice the size, sharp on dense screens too.
    QImage image = QIcon(QStringLiteral(":/inspector/%1.svg").arg(QLatin1String(name)))
                       .pixmap(QSize(kSymbolSide * 2, kSymbolSide * 2))
                       .toImage();
    // Without the ratio the image would count as 32 points wide, twice the side of the view it
    // goes into.
    image.setDevicePixelRatio(2);
    return hvcore::tintedImageWithColor(image, color);
}

// Shared by both title factories. The caller still has to connect the field's editingFinished to
// the method for its kind of row.
controls::TableCellView* makeTitleCell(const QString& identifier)
{
    controls::TableCellView* cell = controls::TableCellView::makeTextCell(identifier);
    cell->textField()->setObjectName(QStringLiteral("titleField"));
    return cell;
}

} // namespace

// Cells

void TagEditor::registerTagsCellFactories()
{
    // The factories only build and wire the cells; the fill methods put in what a row shows.
    // m_tagsOutline must exist before this is called, as it is used here without a test.
    m_tagsOutline->registerViewFactoryForIdentifier(
        [this] {
            auto* cell = new controls::HVTableCellView;
            cell->setIdentifier(kChecksCell);
            auto* layout = new QHBoxLayout(cell);
            layout->setContentsMargins(0, 0, 0, 0);
            auto* checkbox = new QCheckBox(cell);
            checkbox->setObjectName(QStringLiteral("checkboxButton"));
            layout->addWidget(checkbox, 0, Qt::AlignCenter);
            cell->setCheckboxButton(checkbox);
            // clicked comes from the user's click and not from setCheckState, so filling the cell
            // does not toggle tags. The box itself is passed along because one method serves the
            // boxes of all rows.
            connect(checkbox, &QCheckBox::clicked, this, [this, checkbox] { toggleTag(checkbox); });
            return cell;
        },
        kChecksCell);
    m_tagsOutline->registerViewFactoryForIdentifier(
        [this] {
            auto* cell = new controls::HVTableCellView;
            cell->setIdentifier(kImagesCell);
            auto* layout = new QHBoxLayout(cell);
            layout->setContentsMargins(2, 0, 2, 0);
            layout->setSpacing(2);
            auto* image = new controls::ImageView(cell);
            image->setObjectName(QStringLiteral("imageView"));
            image->setFixedSize(kSymbolSide, kSymbolSide);
            layout->addWidget(image);
            cell->setImageView(image);
            auto* well = new controls::HVColorWell(cell);
            well->setObjectName(QStringLiteral("tagSetColorWell"));
            // Clearing gives a colour with alpha 0, which takeTagSetColorFrom stores as no colour
            // at all.
            well->setAllowClearColor(true);
            well->setThinBordered(true);
            well->setFixedSize(20, 14);
            well->setToolTip(platform::localizedString("Tag set colour"));
            well->setTarget(this);
            // The action is named by a string, so the compiler will not notice if
            // takeTagSetColorFrom is renamed; change both together.
            well->setAction(QStringLiteral("takeTagSetColorFrom:"));
            layout->addWidget(well);
            layout->addStretch(1);
            cell->setColorWell(well);
            return cell;
        },
        kImagesCell);
    m_tagsOutline->registerViewFactoryForIdentifier(
        [this] {
            controls::TableCellView* cell = makeTitleCell(kTitlesGroupCell);
            QLineEdit* field = cell->textField();
            // Return emits editingFinished even when the text is unchanged, so takeTagSetNameFrom
            // compares the names before it saves anything.
            connect(field, &QLineEdit::editingFinished, this, [this, field] { takeTagSetNameFrom(field); });
            return cell;
        },
        kTitlesGroupCell);
    m_tagsOutline->registerViewFactoryForIdentifier(
        [this] {
            controls::TableCellView* cell = makeTitleCell(kTitlesCell);
            QLineEdit* field = cell->textField();
            // A tag's name takes another path than a set's: depending on the tag, it is saved
            // through the asset library or with its set.
            connect(field, &QLineEdit::editingFinished, this, [this, field] { takeTagNameFrom(field); });
            return cell;
        },
        kTitlesCell);
}

// Leads from the control that sent an action back to its row's item, so the cells need not
// remember what they show. Gives null for a sender that is no widget or that the outline finds in
// no row; callers must expect that.
controls::OutlineItem TagEditor::itemOfCellControl(const QObject* control) const
{
    auto* widget = qobject_cast<const QWidget*>(control);
    if (!m_tagsOutline || !widget)
        return nullptr;
    const int row = m_tagsOutline->rowForView(widget);
    return row >= 0 ? m_tagsOutline->itemAtRow(row) : nullptr;
}

// Only sets are hidden in the project. A tag has no state of its own and takes that of the set
// above it in the outline. Without a project nothing counts as hidden.
bool TagEditor::isItemInHiddenTagSet(controls::OutlineItem item) const
{
    const std::shared_ptr<tavlocore::TXProject> owner = project();
    if (!owner)
        return false;
    if (const tavlocore::TXAssetTagSetPointer set = tagSetOfItem(item))
        return owner->isTagSetHidden(set);
    if (tagOfItem(item) && m_tagsOutline)
        if (const tavlocore::TXAssetTagSetPointer parent = tagSetOfItem(m_tagsOutline->parentForItem(item)))
            return owner->isTagSetHidden(parent);
    return false;
}

// Asks the host once and keeps the answer, since each visible box needs it. Entry n holds the tag
// UUIDs of the host's item n. The cache has to be reset when the items or their tags change, and a
// reset ends the life of the reference returned here.
const QList<QSet<QString>>& TagEditor::itemsTagUUIDs() const
{
    if (!m_itemsTagUUIDs) {
        QList<QSet<QString>> all;
        const int count = m_host.tagEditorItemCount();
        all.reserve(count);
        for (int index = 0; index < count; ++index)
            all.append(m_host.tagEditorTagUUIDsOfItem(index));
        m_itemsTagUUIDs = std::move(all);
    }
    return *m_itemsTagUUIDs;
}

// Compares every tag of the row with every item of the host. A set with tags A and B over one item
// carrying only A meets true, then false, and is partially checked. Tag A over two items, one of
// them carrying it, is checked: a tag's box has two states, and Qt would make it tristate if given
// the partial one.
Qt::CheckState TagEditor::checkStateForItem(controls::OutlineItem item) const
{
    QStringList uuids;
    if (const tavlocore::TXAssetTagSetPointer set = tagSetOfItem(item))
        uuids = set->tagUUIDs();
    else if (const tavlocore::TXAssetTagPointer tag = tagOfItem(item))
        uuids.append(tag->uuid());
    // Empty until the first pair of item and tag is seen, which tells "nothing compared yet" from
    // "off".
    std::optional<bool> decided;
    for (const QSet<QString>& carried : itemsTagUUIDs()) {
        for (const QString& uuid : uuids) {
            const bool on = carried.contains(uuid);
            // The first pair sets the mark; the first later pair that differs ends the search.
            if (!decided)
                decided = on;
            else if (*decided != on)
                return tagSetOfItem(item) ? Qt::PartiallyChecked : Qt::Checked;
        }
    }
    // With no items, or for a set without tags, no pair was compared and the box stays unchecked.
    return decided.value_or(false) ? Qt::Checked : Qt::Unchecked;
}

void TagEditor::fillChecksCell(QWidget* cell, controls::OutlineItem item)
{
    auto* hv = qobject_cast<controls::HVTableCellView*>(cell);
    auto* checkbox = hv ? qobject_cast<QCheckBox*>(hv->checkboxButton()) : nullptr;
    if (!checkbox)
        return;
    // Changing the state from code emits signals as well; here it must not pass for an edit.
    const QSignalBlocker quiet(checkbox);
    // Sets alone can be partly on. Written on each fill, so a cell filled again for another kind
    // of row does not keep the old mode.
    checkbox->setTristate(bool(tagSetOfItem(item)));
    checkbox->setCheckState(checkStateForItem(item));
    // Without items a box has nothing to put a tag on.
    checkbox->setEnabled(!itemsTagUUIDs().isEmpty());
}

// Serves both kinds of row: a tag shows its own image and no well, a set shows its kind's symbol
// and, where the kind allows, its colour.
void TagEditor::fillImagesCell(QWidget* cell, controls::OutlineItem item)
{
    auto* hv = qobject_cast<controls::HVTableCellView*>(cell);
    if (!hv)
        return;
    controls::ImageView* image = hv->imageView();
    controls::HVColorWell* well = hv->colorWell();
    // Cleared first, so a cell filled a second time keeps no symbol, tooltip or description from
    // the row it showed before. A tag row sets only the image afterwards.
    if (image) {
        image->setImage(QImage());
        image->setToolTip(QString());
        image->setAccessibleDescription(QString());
    }
    if (const tavlocore::TXAssetTagPointer tag = tagOfItem(item)) {
        if (image)
            image->setImage(tag->resultingImage());
        if (well)
            well->setVisible(false);
        return;
    }
    const tavlocore::TXAssetTagSetPointer set = tagSetOfItem(item);
    if (!set)
        return;
    const TagSetKindLook look = lookOfTagSet(*set, isItemExtractedTagOrTagSet(item));
    if (image) {
        const QString description = platform::localizedString(look.description);
        // Tinted with the cell's own text colour, so the symbol follows a light or dark palette.
        image->setImage(symbolImage(look.symbol, cell->palette().color(QPalette::WindowText)));
        image->setToolTip(description);
        image->setAccessibleDescription(description);
    }
    if (well) {
        well->setVisible(look.showsColor);
        // An invalid colour means the set has none. The well shows that as transparent, and
        // takeTagSetColorFrom turns alpha 0 back into an invalid colour, so "no colour" survives
        // the round trip.
        if (look.showsColor)
            well->setColor(set->color().isValid() ? set->color() : QColor(Qt::transparent));
    }
}

void TagEditor::fillTitlesCell(QWidget* cell, controls::OutlineItem item)
{
    auto* text = qobject_cast<controls::TableCellView*>(cell);
    QLineEdit* field = text ? text->textField() : nullptr;
    if (!field)
        return;
    const QSignalBlocker quiet(field);
    const tavlocore::TXAssetTagSetPointer set = tagSetOfItem(item);
    const tavlocore::TXAssetTagPointer tag = set ? nullptr : tagOfItem(item);
    field->setText(set ? set->name() : tag ? tag->name() : QString());
    field->setModified(false);
    // A name too long for the column then shows its beginning rather than its end.
    field->setCursorPosition(0);
    const bool extracted = isItemExtractedTagOrTagSet(item);
    QFont font = field->font();
    // Italics mark extracted sets but not the tags in them. Set either way, so a refilled cell
    // loses them again.
    font.setItalic(set && extracted);
    field->setFont(font);
    const bool hidden = isItemInHiddenTagSet(item);
    // The keyword sets' names are not theirs to change.
    field->setReadOnly(hidden || extracted || (set && set->isUnnamedTagSet()));
    QPalette palette = field->palette();
    // Read from the application's palette and not the field's, whose text colour an earlier fill
    // may have greyed. The field is read-only rather than disabled, so the grey has to be set by
    // hand.
    palette.setColor(QPalette::Text, QApplication::palette().color(hidden ? QPalette::Disabled : QPalette::Active,
                                                                   QPalette::Text));
    field->setPalette(palette);
}

// The outline's data source and delegate

int TagEditor::outlineViewNumberOfChildrenOfItem(controls::OutlineView* outlineView, controls::OutlineItem item)
{
    if (!outlineView || outlineView != m_tagsOutline)
        return 0;
    if (!item)
        return int(tagSets().size());
    const tavlocore::TXAssetTagSetPointer set = tagSetOfItem(item);
    return set ? int(set->tags().size()) : 0;
}

// Checks the index against the current lists, as they may have shrunk since the outline counted
// them. With three sets, 0 to 2 give an item and 3 gives null.
controls::OutlineItem TagEditor::outlineViewChildOfItem(controls::OutlineView* outlineView, int index,
                                                        controls::OutlineItem item)
{
    if (!outlineView || outlineView != m_tagsOutline || index < 0)
        return nullptr;
    if (!item)
        return index < tagSets().size() ? itemOf(tagSets().at(index)) : nullptr;
    const tavlocore::TXAssetTagSetPointer set = tagSetOfItem(item);
    if (!set || index >= set->tags().size())
        return nullptr;
    const tavlocore::TXAssetTagPointer& tag = set->tags().at(index);
    // A tag added since the last load is kept like the others.
    m_tagsByItem.insert(itemOf(tag), tag);
    return itemOf(tag);
}

// Every set can be expanded, even one without tags.
bool TagEditor::outlineViewIsItemExpandable(controls::OutlineView* outlineView, controls::OutlineItem item)
{
    return outlineView && outlineView == m_tagsOutline && tagSetOfItem(item);
}

// Any column other than the checks and images columns gets the title cell. The fill methods accept
// a null cell, as qobject_cast passes null through and they then return.
QWidget* TagEditor::outlineViewViewForTableColumnItem(controls::OutlineView* outlineView,
                                                      controls::TableColumn* column, controls::OutlineItem item)
{
    if (!outlineView || outlineView != m_tagsOutline || !column)
        return nullptr;
    const bool isSet = bool(tagSetOfItem(item));
    if (!isSet && !tagOfItem(item))
        return nullptr;
    QWidget* cell = nullptr;
    if (column->identifier() == kChecksColumn) {
        cell = m_tagsOutline->makeViewWithIdentifier(kChecksCell);
        fillChecksCell(cell, item);
    } else if (column->identifier() == kImagesColumn) {
        cell = m_tagsOutline->makeViewWithIdentifier(kImagesCell);
        fillImagesCell(cell, item);
    } else {
        // The choice also decides where an edit goes, since each factory connected its field to
        // its own method.
        cell = m_tagsOutline->makeViewWithIdentifier(isSet ? kTitlesGroupCell : kTitlesCell);
        fillTitlesCell(cell, item);
    }
    return cell;
}

void TagEditor::outlineViewSelectionDidChange(controls::OutlineView* outlineView)
{
    if (outlineView && outlineView == m_tagsOutline)
        refreshSelectedTagProperties();
}

// What the rows are

tavlocore::TXAssetTagSetPointer TagEditor::selectedTagSet() const
{
    if (!m_tagsOutline)
        return nullptr;
    const int row = m_tagsOutline->selectedRow();
    if (row < 0)
        return nullptr;
    controls::OutlineItem item = m_tagsOutline->itemAtRow(row);
    if (const tavlocore::TXAssetTagSetPointer set = tagSetOfItem(item))
        return set;
    const tavlocore::TXAssetTagPointer tag = tagOfItem(item);
    return tag ? tagSetContainingIdenticalTag(tag) : nullptr;
}

// Goes through the loaded sets in order and takes the first match. An empty UUID matches nothing.
tavlocore::TXAssetTagPointer TagEditor::tagWithUUID(const QString& uuid) const
{
    if (uuid.isEmpty())
        return nullptr;
    for (const tavlocore::TXAssetTagSetPointer& set : tagSets())
        if (tavlocore::TXAssetTagPointer tag = set->tagWithUUID(uuid))
            return tag;
    return nullptr;
}

// Searches the loaded sets instead of asking the tag for its own, so a tag whose set is not among
// them yields null.
tavlocore::TXAssetTagSetPointer TagEditor::tagSetContainingIdenticalTag(const tavlocore::TXAssetTagPointer& tag) const
{
    if (!tag)
        return nullptr;
    for (const tavlocore::TXAssetTagSetPointer& set : tagSets())
        if (set->containsTag(tag))
            return set;
    return nullptr;
}

// A set counts as extracted when the project lists it among its extracted sets. A tag is matched
// by UUID, so a different object with the same UUID counts too. Without a project nothing is
// extracted.
bool TagEditor::isItemExtractedTagOrTagSet(controls::OutlineItem item) const
{
    const std::shared_ptr<tavlocore::TXProject> owner = project();
    if (!owner)
        return false;
    if (const tavlocore::TXAssetTagSetPointer set = tagSetOfItem(item))
        return owner->extractedTagSets().contains(set);
    if (const tavlocore::TXAssetTagPointer tag = tagOfItem(item))
        return bool(tavlocore::TXAssetTagSetManager::tagSetWithTagUUIDAmongTagSets(tag->uuid(),
                                                                                    owner->extractedTagSets()));
    return false;
}

// True for the project's keyword set and for the tags in it. The tag's own set is asked here, and
// a tag without one is not local.
bool TagEditor::isItemLocalTagOrTagSet(controls::OutlineItem item) const
{
    if (const tavlocore::TXAssetTagSetPointer set = tagSetOfItem(item))
        return set->isLocalUnnamedTagSet();
    if (const tavlocore::TXAssetTagPointer tag = tagOfItem(item)) {
        const tavlocore::TXAssetTagSetPointer owner = tag->tagSet();
        return owner && owner->isLocalUnnamedTagSet();
    }
    return false;
}

// The counterpart of isItemLocalTagOrTagSet for the global keyword set; an item of a named set is
// neither.
bool TagEditor::isItemGlobalTagOrTagSet(controls::OutlineItem item) const
{
    if (const tavlocore::TXAssetTagSetPointer set = tagSetOfItem(item))
        return set->isGlobalUnnamedTagSet();
    if (const tavlocore::TXAssetTagPointer tag = tagOfItem(item)) {
        const tavlocore::TXAssetTagSetPointer owner = tag->tagSet();
        return owner && owner->isGlobalUnnamedTagSet();
    }
    return false;
}

// An empty list stands in for a missing outline, so callers can count and loop without a test.
QList<controls::OutlineItem> TagEditor::selectedItems() const
{
    return m_tagsOutline ? m_tagsOutline->selectedItems() : QList<controls::OutlineItem>();
}

// Gathers flags over all selected rows; a flag is set once one row has the trait. Selecting the
// project's keyword set and one of its tags gives count 2 with localKeyword and keywordSet set,
// while namedTagSet stays false.
TagEditor::SelectionClasses TagEditor::classifySelectedRows() const
{
    SelectionClasses classes;
    for (controls::OutlineItem item : selectedItems()) {
        ++classes.count;
        const bool extracted = isItemExtractedTagOrTagSet(item);
        const bool local = isItemLocalTagOrTagSet(item);
        const bool global = isItemGlobalTagOrTagSet(item);
        classes.localKeyword |= local;
        classes.globalKeyword |= global;
        if (const tavlocore::TXAssetTagSetPointer set = tagSetOfItem(item)) {
            // Extracted sets and extracted tags are kept apart because the delete button refuses
            // only the tags.
            classes.extractedTagSet |= extracted;
            if (set->isUnnamedTagSet())
                classes.keywordSet = true;
            else
                classes.namedTagSet = true;
        } else if (tagOfItem(item)) {
            classes.extractedTag |= extracted;
        }
    }
    return classes;
}

} // namespace inspector
