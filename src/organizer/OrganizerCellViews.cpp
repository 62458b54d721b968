/*
 * Runs the editing of titles in organizer rows and builds the cells those rows are made of. A
 * title field holds one editing flag: taking the focus sets it and remembers the text, and either
 * a commit, which sends the action, or an abort, which restores the text, clears it. The factories
 * build most cells around a box layout, while item rows place their image and title by hand
 * whenever the cell or the image side changes. The outline view passes a cancel on to the
 * organizer controller.
 */
#include "organizer/OrganizerCellViews.h"

#include "organizer/OrganizerController.h"

#include "controls/ImageView.h"
#include "platform/ActionDispatch.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QToolButton>

namespace organizer {

OrganizerTitleTextField::OrganizerTitleTextField(QWidget* parent)
    : controls::HVTextField(parent)
{
    setFrame(false);
    setStyleSheet(QStringLiteral("background: transparent;"));
    // Return commits but leaves the focus in the field. When the focus leaves later, the flag is
    // already cleared and the action is not sent again.
    connect(this, &QLineEdit::returnPressed, this, [this] { commitTitleEditing(); });
}

void OrganizerTitleTextField::setTitleActionTarget(const QString& action, QObject* target)
{
    m_titleAction = action;
    m_target = target;
}

void OrganizerTitleTextField::beginTitleEditing()
{
    // A second call during an edit must not overwrite the remembered text, or an abort would bring
    // back a half-typed title.
    if (m_editing || isReadOnly())
        return;
    m_editing = true;
    m_textBeforeEditing = text();
    if (m_delegate)
        m_delegate->willBeginEditing(this);
}

void OrganizerTitleTextField::commitTitleEditing()
{
    if (!m_editing)
        return;
    // Cleared before the action goes out: if handling it takes the focus away, the commit from
    // focusOutEvent then finds no open edit and returns.
    m_editing = false;
    if (!m_titleAction.isEmpty())
        platform::sendAction(m_titleAction, m_target, this);
}

void OrganizerTitleTextField::abortTitleEditing()
{
    if (!m_editing)
        return;
    m_editing = false;
    // The old text is back before the delegate hears of the abort, so it reads the restored title
    // from the field.
    setText(m_textBeforeEditing);
    if (m_delegate)
        m_delegate->titleEditingDidAbort(this);
}

void OrganizerTitleTextField::focusInEvent(QFocusEvent* event)
{
    controls::HVTextField::focusInEvent(event);
    // Focus coming back from a closed menu belongs to the edit that focusOutEvent left open.
    if (event->reason() != Qt::PopupFocusReason)
        beginTitleEditing();
}

void OrganizerTitleTextField::focusOutEvent(QFocusEvent* event)
{
    controls::HVTextField::focusOutEvent(event);
    // A menu or another window coming up leaves the edit open.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        commitTitleEditing();
}

OrganizerTableCellView::OrganizerTableCellView(QWidget* parent)
    : controls::TableCellView(parent)
{
}

namespace {

// Gives a cell without a parent, which the caller has to place or delete. With secondaryField set,
// the image and field arguments have no effect: the cell comes back bare, without a layout that
// would compete with layOutItemRow.
OrganizerTableCellView* makeCell(const QString& identifier, bool image, bool editableField, bool secondaryField)
{
    auto* cell = new OrganizerTableCellView;
    cell->setIdentifier(identifier);
    if (secondaryField)
        return cell;
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(3);
    if (image) {
        auto* imageView = new controls::ImageView(cell);
        imageView->setFixedSize(16, 16);
        layout->addWidget(imageView);
        cell->setImageView(imageView);
    }
    QLineEdit* field = nullptr;
    if (editableField) {
        field = new OrganizerTitleTextField(cell);
    } else {
        field = new QLineEdit(cell);
        field->setFrame(false);
        field->setReadOnly(true);
        field->setStyleSheet(QStringLiteral("background: transparent;"));
    }
    layout->addWidget(field, 1);
    cell->setTextField(field);
    return cell;
}

} // namespace

OrganizerTableCellView* OrganizerTableCellView::makeSectionsHeaderCell()
{
    auto* cell = makeCell(QStringLiteral("SectionsHeaderCellView"), false, false, false);
    QFont font = cell->textField()->font();
    font.setBold(true);
    cell->textField()->setFont(font);
    return cell;
}

OrganizerTableCellView* OrganizerTableCellView::makeSectionsCell()
{
    return makeCell(QStringLiteral("SectionsCellView"), true, true, false);
}

OrganizerTableCellView* OrganizerTableCellView::makeOrganizerHeaderCell()
{
    auto* cell = makeCell(QStringLiteral("OrganizerHeaderCellView"), false, false, false);
    QFont font = cell->textField()->font();
    font.setBold(true);
    cell->textField()->setFont(font);
    return cell;
}

OrganizerTableCellView* OrganizerTableCellView::makeOrganizerHeaderDividerCell()
{
    auto* cell = makeCell(QStringLiteral("OrganizerHeaderDividerCellView"), true, true, false);
    QFont font = cell->textField()->font();
    font.setBold(true);
    cell->textField()->setFont(font);
    return cell;
}

OrganizerTableCellView* OrganizerTableCellView::makeOrganizerCell()
{
    auto* cell = makeCell(QStringLiteral("OrganizerCellView"), false, false, true);
    auto* imageView = new controls::ImageView(cell);
    cell->setImageView(imageView);
    auto* field = new OrganizerTitleTextField(cell);
    // This pointer is what marks the cell as an item row for layOutItemRow. It must be set before
    // setImageSide below, whose layout call would otherwise return without placing anything.
    cell->m_secondaryTextField = field;
    // The title is the cell's row title field for editing.
    cell->setTextField(field);
    cell->setImageSide(16);
    return cell;
}

OrganizerTableCellView* OrganizerTableCellView::makeOrganizerFlagsCell()
{
    auto* cell = new OrganizerTableCellView;
    cell->setIdentifier(QStringLiteral("OrganizerFlagsCellView"));
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int index = 0; index < kButtonCount; ++index) {
        auto* button = new QToolButton(cell);
        button->setAutoRaise(true);
        button->setFixedSize(18, 18);
        button->setIconSize(QSize(14, 14));
        button->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(button);
        cell->m_buttons[size_t(index)] = button;
    }
    layout->addStretch(1);
    // The column is measured on the buttons' frames before the cell is shown.
    cell->resize(kButtonCount * 18, 18);
    // A layout otherwise waits for an event or for the cell to be shown. Activating it now puts
    // the seven buttons at 0, 18 and so on up to 108 within the 126 pixels.
    layout->activate();
    return cell;
}

OrganizerTableCellView* OrganizerTableCellView::makeOrganizerCountCell()
{
    auto* cell = makeCell(QStringLiteral("OrganizerCountCellView"), false, false, false);
    cell->textField()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return cell;
}

// Numbers start at 1 while the array starts at 0, so button 7 is entry 6.
QToolButton* OrganizerTableCellView::button(int number) const
{
    if (number < 1 || number > kButtonCount)
        return nullptr;
    return m_buttons[size_t(number - 1)];
}

void OrganizerTableCellView::setImageSide(int side)
{
    m_imageSide = side;
    layOutItemRow();
}

void OrganizerTableCellView::resizeEvent(QResizeEvent* event)
{
    controls::TableCellView::resizeEvent(event);
    layOutItemRow();
}

void OrganizerTableCellView::layOutItemRow()
{
    // Other cells leave their children to the box layout.
    if (!m_secondaryTextField)
        return;
    const QRect bounds = rect();
    int x = 3;
    if (controls::ImageView* image = imageView()) {
        // The image is centered vertically at the left edge. In a cell 20 high with a side of 16
        // it stands at y 2, and the title starts at x 19.
        const QRect square(0, (bounds.height() - m_imageSide) / 2, m_imageSide, m_imageSide);
        image->setGeometry(square);
        x = square.x() + square.width() + 3;
    }
    // Leaves 5 pixels free at the right and 2 above and below: a cell 200 wide with the title at
    // 19 gives it 176. In a cell narrower than 24 the difference would be negative, so it stops at
    // 0.
    m_secondaryTextField->setGeometry(x, 2, qMax(0, bounds.x() + bounds.width() - 5 - x),
                                      qMax(0, bounds.height() - 4));
}

OrganizerOutlineView::OrganizerOutlineView(OrganizerController* organizer, QWidget* parent)
    : controls::HVOutlineView(parent)
    , m_organizer(organizer)
{
}

void OrganizerOutlineView::cancelOperation(QObject* sender)
{
    // The pointer clears itself when the controller is destroyed, and the base class then handles
    // the key. Without a sender the outline names itself.
    if (m_organizer)
        m_organizer->cancel(sender ? sender : this);
    else
        controls::HVOutlineView::cancelOperation(sender);
}

} // namespace organizer
