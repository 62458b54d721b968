#pragma once

#include <QFrame>
#include <QStringList>

class QListWidget;

namespace controls {

// The list of completions under a token field. It never takes the keyboard:
// the field keeps typing and steers it.
class HVTokenFieldCompletionList : public QFrame {
    Q_OBJECT
public:
    explicit HVTokenFieldCompletionList(QWidget* field);

    void showCompletions(const QStringList& completions, int selectedIndex);
    QStringList completions() const;
    int selectedIndex() const;
    QString selectedCompletion() const;
    // Moves the selection by `step` rows, staying within the list.
    void moveSelection(int step);

signals:
    void completionClicked(const QString& completion);

private:
    QWidget* m_field;
    QListWidget* m_list = nullptr;
};

} // namespace controls
