#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace controls {

class ProgressIndicator;

// The progress window: a title line, a message line, a bar and a Cancel
// button. Always a window of its own, which can take key status.
class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    bool canBecomeKeyWindow() const { return true; }

    QLabel* titleText() const { return m_titleText; }
    QLabel* messageText() const { return m_messageText; }
    ProgressIndicator* progressIndicator() const { return m_progressIndicator; }
    QPushButton* cancelButton() const { return m_cancelButton; }

private:
    QLabel* m_titleText = nullptr;
    QLabel* m_messageText = nullptr;
    ProgressIndicator* m_progressIndicator = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

} // namespace controls
