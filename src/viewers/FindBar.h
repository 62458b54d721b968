#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;

namespace viewers {

// The find bar above a document that has no find of its own: a search
// field with Previous, Next and Done. Return finds the next match,
// Shift+Return the previous one, Escape closes the bar.
class FindBar : public QWidget {
    Q_OBJECT
public:
    explicit FindBar(QWidget* parent = nullptr);

    QString searchString() const;
    void setSearchString(const QString& text);
    // Shows the bar and puts the cursor into its field.
    void activate();
    QLineEdit* searchField() const { return m_field; }

signals:
    void findRequested(const QString& text, bool backwards);
    void closeRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* m_field = nullptr;
};

} // namespace viewers
