/*
 * Shows the replacement list as a two-column table and writes it back as a whole after a change.
 * load copies the setting into the table; an edited cell raises itemChanged, which runs store.
 * m_loading is true while code rather than the user changes the table, and keeps those changes
 * from being stored. Removing rows raises no itemChanged, so removeSelectedRows calls store
 * itself.
 */
#include "app/preferences/TextReplacementSection.h"

#include "app/preferences/PreferencesSectionParts.h"
#include "controls/text/TextSubstitutions.h"
#include "platform/Localization.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace app::preferences {

namespace {

// The column numbers have to match the order of the header labels set in the constructor.
constexpr int kReplaceColumn = 0;
constexpr int kWithColumn = 1;

} // namespace

TextReplacementSection::TextReplacementSection(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("textReplacementSection"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(makeSeparator(this, QStringLiteral("textReplacementSeparator")));
    layout->addWidget(
        makeHeading(this, QStringLiteral("textReplacementHeading"), platform::localizedString("Text Replacement")));

    m_table = new QTableWidget(0, 2, this);
    m_table->setObjectName(QStringLiteral("textReplacementTable"));
    m_table->setHorizontalHeaderLabels({platform::localizedString("Replace"), platform::localizedString("With")});
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->resizeSection(kReplaceColumn, 160);
    m_table->verticalHeader()->hide();
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setMinimumHeight(110);
    connect(m_table, &QTableWidget::itemChanged, this, [this] {
        if (!m_loading)
            store();
    });
    // Connected before the remove button exists, which enableRemoveButton allows for with its null
    // check.
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &TextReplacementSection::enableRemoveButton);
    layout->addWidget(m_table, 1);

    auto* buttons = new QHBoxLayout;
    m_addButton = makeButton(this, QStringLiteral("textReplacementAddButton"), QStringLiteral("+"));
    m_addButton->setToolTip(platform::localizedString("Add Replacement"));
    connect(m_addButton, &QPushButton::clicked, this, &TextReplacementSection::addRow);
    buttons->addWidget(m_addButton);
    m_removeButton = makeButton(this, QStringLiteral("textReplacementRemoveButton"), QStringLiteral("\u2212"));
    m_removeButton->setToolTip(platform::localizedString("Remove Replacement"));
    connect(m_removeButton, &QPushButton::clicked, this, &TextReplacementSection::removeSelectedRows);
    buttons->addWidget(m_removeButton);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    // Comes last because load also sets the remove button's first state, for which the button must
    // exist.
    load();
}

void TextReplacementSection::load()
{
    // setItem raises itemChanged. Without the flag, loading two entries would store the table
    // after the first cell, when it holds one Replace text and nothing else.
    const QScopedValueRollback loading(m_loading, true);
    const QList<controls::TextReplacement> entries = controls::textReplacementTable();
    m_table->setRowCount(int(entries.size()));
    for (int row = 0; row < entries.size(); ++row) {
        m_table->setItem(row, kReplaceColumn, new QTableWidgetItem(entries.at(row).replace));
        m_table->setItem(row, kWithColumn, new QTableWidgetItem(entries.at(row).with));
    }
    enableRemoveButton();
}

// Rebuilds the list from the rows in their order. A cell without an item counts as empty text.
// Duplicates are kept, and so is an entry whose With text is empty.
void TextReplacementSection::store()
{
    QList<controls::TextReplacement> entries;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QTableWidgetItem* replace = m_table->item(row, kReplaceColumn);
        const QTableWidgetItem* with = m_table->item(row, kWithColumn);
        entries.append(controls::TextReplacement{replace ? replace->text() : QString(), with ? with->text() : QString()});
    }
    // A row still without its text stays in the table, not in the setting.
    entries.removeIf([](const controls::TextReplacement& entry) { return entry.replace.isEmpty(); });
    controls::setTextReplacementTable(entries);
}

// Appends an empty row and opens its first cell for typing. Nothing is stored yet; that happens
// when the typed text raises itemChanged.
void TextReplacementSection::addRow()
{
    const int row = m_table->rowCount();
    {
        const QScopedValueRollback loading(m_loading, true);
        m_table->insertRow(row);
        // The cells need real items, since editItem below works on an item and a new row has none.
        m_table->setItem(row, kReplaceColumn, new QTableWidgetItem);
        m_table->setItem(row, kWithColumn, new QTableWidgetItem);
    }
    m_table->setCurrentCell(row, kReplaceColumn);
    m_table->editItem(m_table->item(row, kReplaceColumn));
}

void TextReplacementSection::removeSelectedRows()
{
    QSet<int> unique;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows())
        unique.insert(index.row());
    QList<int> rows(unique.begin(), unique.end());
    if (rows.isEmpty())
        return;
    // Rows are removed from the bottom up so the remaining numbers stay right. With rows 1 and 3
    // selected, removing 1 first would move row 3 to 2, and the next call would take the wrong
    // row.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    {
        const QScopedValueRollback loading(m_loading, true);
        for (const int row : std::as_const(rows))
            m_table->removeRow(row);
    }
    store();
    enableRemoveButton();
}

void TextReplacementSection::enableRemoveButton()
{
    if (m_removeButton)
        m_removeButton->setEnabled(m_table && !m_table->selectionModel()->selectedRows().isEmpty());
}

} // namespace app::preferences
