// The row views of both outlines.
#include "organizer/OrganizerController.h"

#include "organizer/OrganizerCellViews.h"
#include "organizer/OrganizerDates.h"
#include "organizer/OrganizerHost.h"
#include "organizer/OrganizerIcons.h"
#include "organizer/OrganizerKeys.h"
#include "organizer/OrganizerLabels.h"

#include "controls/ImageView.h"
#include "controls/lists/HVOutlineView.h"
#include "controls/lists/TableColumn.h"
#include "hvcore/TintedImages.h"
#include "platform/Localization.h"
#include "tavlocore/library/TXAssetLibrary.h"
#include "tavlocore/organizer/TXOrganizerItemManager.h"
#include "tavlocore/project/TXProject.h"

#include <QApplication>
#include <QPalette>
#include <QToolButton>

namespace organizer {

namespace {

// A null asset and an asset without the attribute both give 0. flagsRowView reads 0 as no label,
// while the icon lists use the same number directly as an index, so entry 0 is their unlabelled
// picture.
int labelIndexOf(const tavlocore::TXAssetPointer& asset)
{
    return asset ? int(asset->unsignedAttributeForKeyWithDefault(tavlocore::kTXAssetAttributeIdeaspaceImageIndex, 0))
                 : 0;
}

// An index outside the list yields a null QImage instead of an assertion, so a label number beyond
// the loaded pictures costs only the icon.
QImage imageAt(const QList<QImage>& images, int index)
{
    return index >= 0 && index < images.size() ? images.at(index) : QImage();
}

// "%@" placeholders filled in order; the arguments are never read as format.
QString formatWithObjects(const QString& format, const QStringList& arguments)
{
    // With "%@ - %@" and the arguments "May 3" and "Trip" the result is "May 3 - Trip". Only the
    // format is scanned, so a "%@" inside a title is copied as it stands.
    QString result;
    qsizetype next = 0;
    for (qsizetype index = 0; index < format.size(); ++index) {
        if (format.at(index) == QLatin1Char('%') && index + 1 < format.size() && format.at(index + 1) == QLatin1Char('@')) {
            // QStringList::value gives an empty string past the end, so a format with more
            // placeholders than arguments leaves the extra ones blank.
            result += arguments.value(next++);
            ++index;
        } else {
            result += format.at(index);
        }
    }
    return result;
}

// HVTextField is given its text through its own setter; a plain QLineEdit takes the ordinary one.
void setPlainText(QLineEdit* field, const QString& text)
{
    if (auto* hv = qobject_cast<controls::HVTextField*>(field))
        hv->setStringValue(text);
    else
        field->setText(text);
    // QLineEdit leaves the cursor at the end after setText, which scrolls a long title to its
    // tail. Moving it to 0 keeps the beginning visible.
    field->setCursorPosition(0);
}

} // namespace

// The theme colour of the element wins. Without a project controller or a theme entry the
// application palette decides: the disabled text colour for blended fields, the normal text colour
// for others.
void OrganizerController::applyTextColor(QLineEdit* field, const QString& element, bool blendWithTertiary) const
{
    if (!field)
        return;
    std::optional<QColor> color =
        m_projectController ? m_projectController->themeColorForElement(element) : std::nullopt;
    const QColor tertiary = QApplication::palette().color(QPalette::Disabled, QPalette::Text);
    auto* hv = qobject_cast<controls::HVTextField*>(field);
    QPalette palette = field->palette();
    if (color) {
        QColor shown = *color;
        // Each channel, alpha included, is the mean of the theme colour and the disabled text
        // colour: a red of 0.2 against 0.6 gives 0.4.
        if (blendWithTertiary)
            shown = QColor::fromRgbF((shown.redF() + tertiary.redF()) / 2, (shown.greenF() + tertiary.greenF()) / 2,
                                     (shown.blueF() + tertiary.blueF()) / 2, (shown.alphaF() + tertiary.alphaF()) / 2);
        if (hv)
            hv->setBaseTextColor(shown);
        palette.setColor(QPalette::Text, shown);
    } else {
        // The text field receives an invalid colour rather than the fallback, which travels only
        // through the palette set below.
        if (hv)
            hv->setBaseTextColor(QColor());
        palette.setColor(QPalette::Text, blendWithTertiary ? tertiary : QApplication::palette().color(QPalette::Text));
    }
    field->setPalette(palette);
}

// Both outlines share this entry point, so the view is told apart first and the column second. A
// null result means that the cell has no view; an item without a node, an unknown outline and an
// unknown column all end there.
QWidget* OrganizerController::outlineViewViewForTableColumnItem(controls::OutlineView* outlineView,
                                                                controls::TableColumn* column,
                                                                controls::OutlineItem item)
{
    HVTreeNode* node = nodeForItem(item);
    if (!node)
        return nullptr;
    if (outlineView == m_sectionsOutlineView)
        return sectionRowView(node);
    if (outlineView != m_organizerOutlineView)
        return nullptr;
    // A call without a column asks for a view that spans the whole row. Only direct children of
    // the tree root have one, the organizer header.
    if (!column) {
        if (node->parent() == m_organizerTree.get())
            return organizerHeaderRowView();
        return nullptr;
    }
    const QString identifier = column->identifier();
    if (identifier == kTitleColumn) {
        if (node->asset() && node->asset()->isTypeOfOrganizerFolderDivider())
            return dividerRowView(node);
        return itemRowView(node);
    }
    if (identifier == kFlagsColumn)
        return flagsRowView(node);
    if (identifier == kCountColumn)
        return countRowView(node);
    return nullptr;
}

// Direct children of the tree root are headings and carry a fixed text. Deeper nodes stand for a
// section asset and get icon, theme colour, title and edit state.
QWidget* OrganizerController::sectionRowView(HVTreeNode* node)
{
    if (node->parent() == m_sectionsTree.get()) {
        auto* header = qobject_cast<OrganizerTableCellView*>(
            m_sectionsOutlineView->makeViewWithIdentifier(QStringLiteral("SectionsHeaderCellView")));
        if (header)
            setPlainText(header->textField(), platform::localizedString("Sections"));
        return header;
    }
    auto* cell = qobject_cast<OrganizerTableCellView*>(
        m_sectionsOutlineView->makeViewWithIdentifier(QStringLiteral("SectionsCellView")));
    if (!cell)
        return nullptr;
    const tavlocore::TXAssetPointer section = node->asset();
    QLineEdit* field = cell->textField();
    field->setFont(m_sectionsTitleFont);
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    QImage icon;
    // The special sections are recognised by comparing with the manager's own assets, not by title
    // or type. Without a section or a manager the icon stays null.
    if (section && manager) {
        // The trash shows its state: red while it has children, light grey when empty.
        if (section == manager->trashAsset()) {
            icon = organizerIconImage(OrganizerIcon::Trash);
            icon = section->hasChildren() ? hvcore::tintedImageWithColor(icon, QColor(200, 0, 0))
                                          : imageWithHighlightedColor(icon, QColor::fromRgbF(0.8f, 0.8f, 0.8f));
        } else if (section == manager->archiveAsset()) {
            icon = imageWithHighlightedColor(organizerIconImage(OrganizerIcon::Archive), QColor::fromRgbF(0.8f, 0.8f, 0.8f));
        } else if (section == manager->recoveredAsset()) {
            icon = imageWithHighlightedColor(organizerIconImage(OrganizerIcon::Recovered), QColor(200, 0, 0));
        } else if (section == manager->journalAsset()) {
            icon = imageAt(m_coloredJournalImages, labelIndexOf(section));
        } else {
            icon = imageAt(m_coloredSectionImages, labelIndexOf(section));
        }
    }
    // The image is set even when null, so a cell that served another section does not keep that
    // section's icon.
    if (cell->imageView())
        cell->imageView()->setImage(icon);
    applyTextColor(field, QStringLiteral("text.Organizer.Sections"));
    const QString title = section ? section->title() : QString();
    setPlainText(field, title.isEmpty() ? platform::localizedString("Untitled") : title);
    // Special sections and sections in the trash can't be renamed. A row without an asset is
    // read-only as well, as there is nothing to take the new title.
    const bool editable = section && !section->isTypeOfOrganizerSpecialSection() && !isItemInTrash({node});
    field->setReadOnly(!editable);
    if (auto* titleField = qobject_cast<OrganizerTitleTextField*>(field))
        titleField->setTitleActionTarget(QStringLiteral("takeSectionTitleFrom"), this);
    return cell;
}

QWidget* OrganizerController::organizerHeaderRowView()
{
    auto* header = qobject_cast<OrganizerTableCellView*>(
        m_organizerOutlineView->makeViewWithIdentifier(QStringLiteral("OrganizerHeaderCellView")));
    if (!header)
        return nullptr;
    QString title;
    if (isFilterActive()) {
        title = platform::localizedString("Filter Results");
    } else {
        // The default section is recognised by its localized title and shown as "Organizer". A
        // missing section leaves the title empty and ends up as "Untitled", like a section without
        // a name.
        title = m_currentSectionAsset ? m_currentSectionAsset->title() : QString();
        if (title == platform::localizedString("Default Section"))
            title = platform::localizedString("Organizer");
        else if (title.isEmpty())
            title = platform::localizedString("Untitled");
    }
    setPlainText(header->textField(), title);
    header->textField()->setReadOnly(true);
    return header;
}

// Dividers share the title action of item rows, so an edit in either arrives at
// takeOrganizerTitleFrom. An empty divider title stays empty here, without the "Untitled" that
// other rows fall back to.
QWidget* OrganizerController::dividerRowView(HVTreeNode* node)
{
    auto* cell = qobject_cast<OrganizerTableCellView*>(
        m_organizerOutlineView->makeViewWithIdentifier(QStringLiteral("OrganizerHeaderDividerCellView")));
    if (!cell)
        return nullptr;
    const tavlocore::TXAssetPointer divider = node->asset();
    setPlainText(cell->textField(), divider ? divider->title() : QString());
    cell->textField()->setReadOnly(false);
    if (auto* field = qobject_cast<OrganizerTitleTextField*>(cell->textField()))
        field->setTitleActionTarget(QStringLiteral("takeOrganizerTitleFrom"), this);
    if (cell->imageView())
        cell->imageView()->setImage(imageAt(m_coloredDividerImages, labelIndexOf(divider)));
    return cell;
}

// Heights need to be asked row by row only when the two outlines differ. With equal row heights
// outlineViewHeightOfRowByItem returns the same number for each row, so the per-row query can be
// skipped. Both outlines must exist.
bool OrganizerController::respondsToOutlineViewHeightOfRowByItem() const
{
    return m_sectionsOutlineView && m_organizerOutlineView
        && m_sectionsOutlineView->rowHeight() != m_organizerOutlineView->rowHeight();
}

// Group rows take the height of the sections outline in either view, so headings match across
// both. With 24 there and 40 in the organizer, an organizer heading is 24 high and its items 40.
// The sections outline is used unchecked for group rows.
int OrganizerController::outlineViewHeightOfRowByItem(controls::OutlineView* outlineView, controls::OutlineItem item)
{
    if (outlineViewIsGroupItem(outlineView, item))
        return m_sectionsOutlineView->rowHeight();
    return outlineView->rowHeight();
}

QString OrganizerController::titleForOrganizerNode(const HVTreeNode* node) const
{
    const tavlocore::TXAssetPointer rowAsset = node ? node->asset() : nullptr;
    if (!rowAsset)
        return platform::localizedString("Untitled");
    // An alias is shown through its target; when the target can't be found, the alias stands for
    // itself.
    tavlocore::TXAssetPointer shown = rowAsset;
    if (rowAsset->isTypeOfOrganizerAlias() && rowAsset->aliasTargetAsset())
        shown = rowAsset->aliasTargetAsset();
    QString title;
    // Journal titles are built from the added date of the shown asset and not from its stored
    // title. An active filter is tested before the folder type, so its format applies to folders
    // too. Otherwise folders use the year or the month format, the month one also when there is no
    // manager.
    if (isJournalActive()) {
        tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
        QString format = m_journalIdeaSpaceDateFormat;
        if (isFilterActive())
            format = m_journalFilteredIdeaSpaceDateFormat;
        else if (shown->isTypeOfOrganizerFolder())
            format = manager && manager->isJournalYearAsset(shown) ? m_journalYearDateFormat : m_journalMonthDateFormat;
        title = formatDateWithStyleOrFormat(shown->addedDate(), format);
        // Only idea spaces add a custom title to the date. The default format puts the date first
        // and the custom title after a dash; the stored setting may arrange them differently.
        if (shown->isTypeOfOrganizerIdeaSpace() && !shown->journalCustomTitle().isEmpty())
            title = formatWithObjects(
                defaults().stringForKeyWithDefault(QStringLiteral("Journal Title Format"), QStringLiteral("%@ - %@")),
                {title, shown->journalCustomTitle()});
    } else {
        // Outside the journal the row's own title counts, so an alias shows its own name even when
        // it differs from the target's.
        title = rowAsset->title();
    }
    return title.isEmpty() ? platform::localizedString("Untitled") : title;
}

// The order of the tests matters: the first that applies decides, and the trash is consulted last.
bool OrganizerController::isOrganizerNodeEditable(const HVTreeNode* node) const
{
    const tavlocore::TXAssetPointer rowAsset = node ? node->asset() : nullptr;
    if (!rowAsset)
        return false;
    tavlocore::TXAssetPointer shown = rowAsset;
    if (rowAsset->isTypeOfOrganizerAlias() && rowAsset->aliasTargetAsset())
        shown = rowAsset->aliasTargetAsset();
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    const bool journal = isJournalActive();
    // An idea space in the journal view is editable, because its custom title can change while the
    // date part is derived. This must come before the next test, which refuses journal assets.
    if (journal && shown->isTypeOfOrganizerIdeaSpace())
        return true;
    // Reached for journal assets that are not idea spaces in the journal view, for example one
    // shown by an alias in another section.
    if (manager && manager->isAssetInJournal(shown))
        return false;
    if (journal && shown->isTypeOfOrganizerFolder())
        return false;
    // The cast only satisfies the parameter type of isItemInTrash, which takes a list of non-const
    // nodes.
    return !isItemInTrash({const_cast<HVTreeNode*>(node)});
}

// The picture is found in steps: a project preview first, then the coloured icon for the asset's
// kind and label. The row asset matters only for the alias badge; all else comes from the shown
// asset.
QImage OrganizerController::itemImage(const tavlocore::TXAssetPointer& rowAsset,
                                      const tavlocore::TXAssetPointer& shownAsset, int side) const
{
    const auto current = project();
    QImage image;
    // Above 16 pixels any asset may have a preview. At 16 or below only documents ask for one, and
    // folders and dividers go straight to their icons.
    if (current && side > 16)
        image = current->previewForOrganizerAssetOfSize(shownAsset, QSize(side, side));
    if (image.isNull() && current && shownAsset->isTypeOfOrganizerDocument())
        image = current->previewForOrganizerAssetOfSize(shownAsset, QSize(side, side));
    if (image.isNull()) {
        const int label = labelIndexOf(shownAsset);
        if (shownAsset->isTypeOfOrganizerFolderDivider())
            image = imageAt(m_coloredDividerImages, label);
        else if (shownAsset->isTypeOfOrganizerFolder())
            image = imageAt(m_coloredFolderImages, label);
        else
            image = imageAt(m_coloredIdeaSpaceImages, label);
    }
    if (image.isNull())
        return image;

    const bool showAlias = (shownAsset->isFileAnAlias() || rowAsset->isTypeOfOrganizerAlias())
        && defaults().boolForKeyWithDefault(QStringLiteral("Organizer Show Alias Overlay Icon"), true);
    // Drawings carry no master template yet, so only the alias badge applies.
    if (!showAlias)
        return image;
    // Scaling comes before the badge, so the badge is drawn at the final size. The badge goes onto
    // this separate image, and the icon lists that other rows draw from stay unbadged.
    QImage badged = image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    drawAliasBadge(badged);
    return badged;
}

QWidget* OrganizerController::itemRowView(HVTreeNode* node)
{
    auto* cell = qobject_cast<OrganizerTableCellView*>(
        m_organizerOutlineView->makeViewWithIdentifier(QStringLiteral("OrganizerCellView")));
    const tavlocore::TXAssetPointer rowAsset = node->asset();
    // Without an asset the cell is returned as it came; without a cell this returns null.
    if (!cell || !rowAsset)
        return cell;
    tavlocore::TXAssetPointer shown = rowAsset;
    if (rowAsset->isTypeOfOrganizerAlias() && rowAsset->aliasTargetAsset())
        shown = rowAsset->aliasTargetAsset();
    const int side = organizerImageSide();
    // The cell asks the same height rule as the outline, so both agree on the size of the row.
    cell->resize(cell->width(), outlineViewHeightOfRowByItem(m_organizerOutlineView, node));
    cell->setImageSide(side);
    const QImage image = itemImage(rowAsset, shown, side);
    if (!image.isNull() && cell->imageView())
        cell->imageView()->setImage(image);
    QLineEdit* field = cell->secondaryTextField();
    // The alias font follows the row asset, not the target, so an alias remains recognisable by
    // its title.
    field->setFont(rowAsset->isTypeOfOrganizerAlias() ? m_organizerTitleAliasFont : m_organizerTitleFont);
    applyTextColor(field, QStringLiteral("text.Organizer.Items"));
    setPlainText(field, titleForOrganizerNode(node));
    // The tool tip reads the text back from the field, so the title must be set first. Smaller
    // size hints clear it, which also removes one left from an earlier row.
    field->setToolTip(previewSizeHint() >= 6 ? field->text() : QString());
    const bool editable = isOrganizerNodeEditable(node);
    field->setReadOnly(!editable);
    if (auto* titleField = qobject_cast<OrganizerTitleTextField*>(field)) {
        titleField->setTitleActionTarget(QStringLiteral("takeOrganizerTitleFrom"), this);
        if (editable)
            titleField->setEditingDelegate(this);
    }
    return cell;
}

// Buttons are filled from number 1 without gaps, in the order label, note, tags, and the rest are
// hidden. An asset with a label, a note and one tag uses buttons 1 to 3, and the last loop starts
// at 4.
QWidget* OrganizerController::flagsRowView(HVTreeNode* node)
{
    auto* cell = qobject_cast<OrganizerTableCellView*>(
        m_organizerOutlineView->makeViewWithIdentifier(QStringLiteral("OrganizerFlagsCellView")));
    const tavlocore::TXAssetPointer asset = node->asset();
    if (!cell)
        return nullptr;
    int next = 1;
    // Buttons are reused: each click goes to what the button shows now.
    auto useButton = [&](const QImage& image, const QString& toolTip, void (OrganizerController::*click)(QObject*),
                         const QVariant& representedObject = {}) {
        // The counter moves on even if the cell has no such button, so one flag is dropped and the
        // later ones keep their places.
        QToolButton* button = cell->button(next++);
        if (!button)
            return;
        button->setIcon(QIcon(QPixmap::fromImage(image)));
        button->setToolTip(toolTip);
        // The label and note flags pass an empty value, which removes a tag identifier left on the
        // button by an earlier row.
        button->setProperty("representedObject", representedObject);
        // Without this, a reused button would run its old handler along with the new one. It
        // reaches the lambda below because that is connected with this controller as its context.
        disconnect(button, &QToolButton::clicked, this, nullptr);
        if (click)
            connect(button, &QToolButton::clicked, this, [this, button, click] { (this->*click)(button); });
        button->show();
    };
    const int label = labelIndexOf(asset);
    if (label != 0) {
        // Label numbers start at 1 and the swatches at 0, so label 3 takes swatch 2. A label
        // without a swatch still gets its button, with an empty icon.
        const QImage swatch = label - 1 < m_labelColorSwatches.size() ? m_labelColorSwatches.at(label - 1) : QImage();
        useButton(swatch, organizerLabelTextForIndex(label, project().get()), &OrganizerController::showLabelsMenu);
    }
    if (asset && asset->hasNote())
        useButton(organizerIconImage(OrganizerIcon::Note), platform::localizedString("Has note"), nullptr);
    // Tags with a picture, by their qualified names; the tags menu of the
    // tag's set opens from its button.
    for (const tavlocore::TXAssetTagPointer& tag : flagTagsOfAsset(asset)) {
        // Label and note have taken their places already, so tags share what is left and the
        // surplus is not shown.
        if (next > OrganizerTableCellView::kButtonCount)
            break;
        useButton(tag->resultingImage().scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation),
                  tag->metaString(), &OrganizerController::showTagsMenu, tag->uuid());
    }
    // Clearing goes beyond hiding: icon, tool tip, tag identifier and click handler of the earlier
    // row are all dropped.
    for (; next <= OrganizerTableCellView::kButtonCount; ++next) {
        if (QToolButton* button = cell->button(next)) {
            button->setIcon(QIcon());
            button->setToolTip(QString());
            button->setProperty("representedObject", QVariant());
            disconnect(button, &QToolButton::clicked, this, nullptr);
            button->hide();
        }
    }
    return cell;
}

// Shows the position of the asset within the current section, in the blended text colour.
QWidget* OrganizerController::countRowView(HVTreeNode* node)
{
    auto* cell = qobject_cast<OrganizerTableCellView*>(
        m_organizerOutlineView->makeViewWithIdentifier(QStringLiteral("OrganizerCountCellView")));
    if (!cell)
        return nullptr;
    applyTextColor(cell->textField(), QStringLiteral("text.Organizer.Items"), true);
    QString text;
    tavlocore::TXOrganizerItemManager* manager = organizerItemManager();
    if (manager && m_currentSectionAsset && node->asset()) {
        // The index is zero-based and the display starts at 1, so the first asset reads "1". An
        // asset that is not in the list gives -1 and a blank cell. The list is requested and
        // searched again for each row drawn.
        const qsizetype index = manager->organizerAssetsUnderParentAsset(m_currentSectionAsset).indexOf(node->asset());
        if (index >= 0)
            text = QString::number(index + 1);
    }
    setPlainText(cell->textField(), text);
    return cell;
}

// Lets a control inside a row act on that row. The lookup goes through the control's direct
// parent, so the control must sit immediately in the row's view.
void OrganizerController::makeRowWithControlSelected(QWidget* control)
{
    const int row = control ? m_organizerOutlineView->rowForView(control->parentWidget()) : -1;
    // The row replaces the present selection. If no row is found the selection stays as it is, but
    // the outline still takes the focus.
    if (row != -1)
        m_organizerOutlineView->selectRowIndexesByExtendingSelection({row}, false);
    m_organizerOutlineView->setFocus(Qt::OtherFocusReason);
}

} // namespace organizer
