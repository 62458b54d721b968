/*
 * Shows completion strings in a small window directly below a given widget and tracks which row is
 * selected. Each call to showCompletions replaces the rows, picks one, then sizes and places the
 * window. After that the owner moves the selection and reads the choice back, while a mouse click
 * is reported through a signal. Rows and selection live in the inner QListWidget alone, so there
 * is no second copy to keep in step.
 */
#include "controls/text/HVTokenFieldCompletionList.h"

#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace controls {

namespace {
constexpr int kMostVisibleRows = 8;
}

HVTokenFieldCompletionList::HVTokenFieldCompletionList(QWidget* field)
    : QFrame(field, Qt::ToolTip | Qt::FramelessWindowHint)
    , m_field(field)
{
    setFrameShape(QFrame::Box);
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    m_list = new QListWidget(this);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_list);
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit completionClicked(item->text()); });
}

void HVTokenFieldCompletionList::showCompletions(const QStringList& completions, int selectedIndex)
{
    m_list->clear();
    m_list->addItems(completions);
    if (selectedIndex >= 0 && selectedIndex < completions.size())
        m_list->setCurrentRow(selectedIndex);
    else
        m_list->setCurrentRow(-1);
    const QFontMetrics metrics(m_list->font());
    int width = m_field->width();
    for (const QString& completion : completions)
        width = std::max(width, metrics.horizontalAdvance(completion) + 4 * metrics.averageCharWidth());
    // Past eight rows the window stops growing and the list scrolls. Without rows sizeHintForRow
    // gives -1, so the font height stands in below.
    const int rows = std::min<int>(int(completions.size()), kMostVisibleRows);
    const int rowHeight = std::max(m_list->sizeHintForRow(0), metrics.height());
    resize(width, rows * rowHeight + 2 * m_list->frameWidth() + 2);
    move(m_field->mapToGlobal(QPoint(0, m_field->height())));
    show();
}

QStringList HVTokenFieldCompletionList::completions() const
{
    QStringList all;
    for (int row = 0; row < m_list->count(); ++row)
        all.append(m_list->item(row)->text());
    return all;
}

int HVTokenFieldCompletionList::selectedIndex() const
{
    return m_list->currentItem() && m_list->currentItem()->isSelected() ? m_list->currentRow() : -1;
}

QString HVTokenFieldCompletionList::selectedCompletion() const
{
    const int row = selectedIndex();
    return row >= 0 ? m_list->item(row)->text() : QString();
}

void HVTokenFieldCompletionList::moveSelection(int step)
{
    if (m_list->count() == 0)
        return;
    const int current = selectedIndex();
    // With nothing selected, a step down enters at the first row and a step up at the last.
    // Otherwise the ends hold: in five rows, row 4 plus 1 is clamped back to 4.
    const int row = current < 0 ? (step > 0 ? 0 : m_list->count() - 1)
                                : std::clamp(current + step, 0, m_list->count() - 1);
    m_list->setCurrentRow(row);
}

} // namespace controls
