#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tavlo::test {

// Acts on the window of type W once it is up, as the user would: a modal
// run that shows it goes on in its own loop until the answer ends it.
template <class W>
class ModalWindowAnswer {
public:
    explicit ModalWindowAnswer(std::function<void(W& window)> answer)
        : m_answer(std::move(answer))
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answerWhenUp(); });
        m_timer.start();
    }

    int answered() const { return m_answered; }

private:
    void answerWhenUp()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<W*>(widget);
            if (!window || !window->isVisible())
                continue;
            m_timer.stop();
            ++m_answered;
            m_answer(*window);
            return;
        }
    }

    std::function<void(W&)> m_answer;
    QTimer m_timer;
    int m_answered = 0;
};

} // namespace tavlo::test
