/*
 * Describes one table column, whose setters for title, width and visibility report to the table
 * while the other setters just store their value.
 */
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace controls {

class TableViewBase;

// A column of a table or outline; the table it is added to owns it.
class TableColumn : public QObject {
    Q_OBJECT
public:
    explicit TableColumn(const QString& identifier, QObject* parent = nullptr);

    QString identifier() const { return m_identifier; }
    void setIdentifier(const QString& identifier) { m_identifier = identifier; }

    QString title() const { return m_title; }
    void setTitle(const QString& title);

    int width() const { return m_width; }
    void setWidth(int width);

    bool isEditable() const { return m_editable; }
    void setEditable(bool editable) { m_editable = editable; }

    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);

    TableViewBase* tableView() const { return m_tableView; }

private:
    // The table writes m_tableView when it adds or removes the column, and m_width when the header
    // resizes the section.
    friend class TableViewBase;

    QString m_identifier;
    QString m_title;
    int m_width = 100;
    bool m_editable = true;
    bool m_hidden = false;
    // Null until the column is added and again after removal.
    QPointer<TableViewBase> m_tableView;
};

} // namespace controls
