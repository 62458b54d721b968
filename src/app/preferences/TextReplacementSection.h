#pragma once

#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

namespace app::preferences {

// The settings' text replacement table: what is typed, and the text that
// replaces it while Edit › Substitutions › Text Replacement is on. Every
// edit is stored at once.
class TextReplacementSection : public QWidget {
    Q_OBJECT
public:
    explicit TextReplacementSection(QWidget* parent = nullptr);

    QTableWidget* table() const { return m_table; }
    QPushButton* addButton() const { return m_addButton; }
    QPushButton* removeButton() const { return m_removeButton; }

    // Shows the table as the user default holds it.
    void load();

private:
    void store();
    void addRow();
    void removeSelectedRows();
    void enableRemoveButton();

    QPointer<QTableWidget> m_table;
    QPointer<QPushButton> m_addButton;
    QPointer<QPushButton> m_removeButton;
    bool m_loading = false;
};

} // namespace app::preferences
