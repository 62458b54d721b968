#include "controls/text/AutocompletePopover.h"

#include "controls/text/AutocompleteTableRowView.h"
#include "controls/text/HVTextView.h"
#include "controls/text/HVTextViewDelegate.h"

#include <QHeaderView>
#include <QTableView>

namespace controls {

AutocompleteListModel::AutocompleteListModel(HVTextView* textView)
    : QAbstractTableModel(textView), m_textView(textView)
{
}

int AutocompleteListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_textView->autocompleteMatchItems().size());
}

int AutocompleteListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant AutocompleteListModel::data(const QModelIndex& index, int role) const
{
    const QVariantList items = m_textView->autocompleteMatchItems();
    HVTextViewDelegate* delegate = m_textView->delegate();
    if (!index.isValid() || index.row() >= items.size() || !delegate)
        return {};
    const QVariant& item = items.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return delegate->respondsToTextViewStringForCompletionItem()
            ? delegate->textViewStringForCompletionItem(m_textView, item)
            : QString();
    case Qt::DecorationRole:
        if (delegate->respondsToTextViewImageForCompletionItem())
            return delegate->textViewImageForCompletionItem(m_textView, item);
        return {};
    case Qt::FontRole:
        return AutocompleteTableRowView::rowFont();
    case AutocompleteTableRowView::kTypedWordRole:
        return m_textView->autocompleteSubstring();
    default:
        return {};
    }
}

void AutocompleteListModel::reload()
{
    beginResetModel();
    endResetModel();
}

AutocompletePopover::AutocompletePopover(HVTextView* textView)
    : QFrame(textView, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    , m_textView(textView)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::StyledPanel);

    m_model = new AutocompleteListModel(textView);
    setUpTableView(m_model);
    connect(m_tableView, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_textView)
            m_textView->insertCompletion();
    });
}

AutocompletePopover::AutocompletePopover(QWidget* owner, QAbstractItemModel* rows, std::function<void()> choose)
    : QFrame(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::StyledPanel);
    setUpTableView(rows);
    connect(m_tableView, &QAbstractItemView::doubleClicked, this, [choose = std::move(choose)] {
        if (choose)
            choose();
    });
}

void AutocompletePopover::setUpTableView(QAbstractItemModel* rows)
{
    m_tableView = new QTableView(this);
    m_tableView->setModel(rows);
    m_tableView->setItemDelegate(new AutocompleteTableRowView(m_tableView));
    m_tableView->horizontalHeader()->hide();
    m_tableView->verticalHeader()->hide();
    m_tableView->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_tableView->verticalHeader()->setMinimumSectionSize(1);
    m_tableView->verticalHeader()->setDefaultSectionSize(kRowHeight + kVerticalIntercellSpacing);
    m_tableView->setShowGrid(false);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setFocusPolicy(Qt::NoFocus);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->viewport()->setAutoFillBackground(false);
}

void AutocompletePopover::setContentSize(const QSize& size)
{
    m_contentSize = size;
    m_tableView->setGeometry(0, 0, size.width(), size.height());
    resize(size);
}

void AutocompletePopover::showRelativeToRectOfView(const QRect& rect, QWidget* view)
{
    m_positioningRect = rect;
    move(view->mapToGlobal(QPoint(rect.left(), rect.bottom() + 1)));
    show();
    raise();
}

void AutocompletePopover::closePopover()
{
    hide();
}

} // namespace controls
