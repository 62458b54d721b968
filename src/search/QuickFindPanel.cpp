/*
 * Builds the search window and turns what the user does in it into three signals: edited text, a
 * choice and a cancel. It searches nothing and keeps only the row titles, so a listener reads
 * text() and selectedRow() when a signal comes and fills the list through setResultTitles().
 */
#include "search/QuickFindPanel.h"

#include "platform/Localization.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

namespace search {

QuickFindPanel::QuickFindPanel(QWidget* parent)
    : QWidget(parent, Qt::Tool)
{
    setWindowTitle(platform::localizedString("Quick Find"));
    m_field = new QLineEdit(this);
    m_field->setClearButtonEnabled(true);
    m_list = new QListWidget(this);
    // A click on a row must leave the focus in the field, because eventFilter() handles the keys
    // of the field alone.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_field);
    layout->addWidget(m_list);
    resize(420, 320);
    m_field->installEventFilter(this);
    // textEdited comes from the user's typing, not from setText(), so code that sets the text has
    // to start its own search.
    connect(m_field, &QLineEdit::textEdited, this, &QuickFindPanel::textEdited);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { emit chosen(); });
}

QString QuickFindPanel::text() const
{
    return m_field->text();
}

void QuickFindPanel::setText(const QString& text)
{
    m_field->setText(text);
}

void QuickFindPanel::setPlaceholderText(const QString& text)
{
    m_field->setPlaceholderText(text);
}

void QuickFindPanel::setResultTitles(const QStringList& titles)
{
    m_list->clear();
    m_list->addItems(titles);
    // Clearing leaves no current row; selecting the first lets Return choose a result straight
    // away.
    if (!titles.isEmpty())
        m_list->setCurrentRow(0);
}

QStringList QuickFindPanel::resultTitles() const
{
    QStringList titles;
    for (int row = 0; row < m_list->count(); ++row)
        titles.append(m_list->item(row)->text());
    return titles;
}

int QuickFindPanel::selectedRow() const
{
    // A row can be current without being selected, and then it counts as none.
    return m_list->currentItem() && m_list->currentItem()->isSelected() ? m_list->currentRow() : -1;
}

bool QuickFindPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_field || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit chosen();
        return true;
    case Qt::Key_Escape:
        emit cancelled();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int count = m_list->count();
        if (count == 0)
            return true;
        const int step = key->key() == Qt::Key_Up ? -1 : 1;
        // The ends do not wrap: with three rows, Down on row 2 stays at 2 and Up on row 0 stays at
        // 0. With no current row, either key goes to row 0.
        const int row = m_list->currentRow() < 0 ? 0 : qBound(0, m_list->currentRow() + step, count - 1);
        m_list->setCurrentRow(row);
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

// Only the user closes the window; the controller hides it.
void QuickFindPanel::closeEvent(QCloseEvent* event)
{
    emit cancelled();
    QWidget::closeEvent(event);
}

} // namespace search
