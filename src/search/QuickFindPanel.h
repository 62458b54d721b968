#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;

namespace search {

// The floating window of Quick Find: one search field over the list of
// results. Return chooses the selected row, Escape (or closing the window)
// cancels, the arrow keys move through the rows from the field, and a
// double click chooses a row.
class QuickFindPanel : public QWidget {
    Q_OBJECT
public:
    explicit QuickFindPanel(QWidget* parent = nullptr);

    QLineEdit* searchField() const { return m_field; }
    QListWidget* resultList() const { return m_list; }

    QString text() const;
    void setText(const QString& text);
    void setPlaceholderText(const QString& text);
    // The rows' titles; the first one is selected.
    void setResultTitles(const QStringList& titles);
    QStringList resultTitles() const;
    // -1 for none.
    int selectedRow() const;

signals:
    void textEdited(const QString& text);
    void chosen();
    void cancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* m_field = nullptr;
    QListWidget* m_list = nullptr;
};

} // namespace search
