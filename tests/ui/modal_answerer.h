// Answers the modal dialogs a test opens, one answer per dialog in order: a
// 10 ms timer looks for the active modal widget, so the blocking exec() in
// the code under test returns.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>
#include <utility>

namespace zem::testing {

class ModalAnswerer {
public:
    using Answer = std::function<void(QWidget*)>;

    ModalAnswerer() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        timer_.start();
    }

    void then(Answer answer) { answers_.push_back(std::move(answer)); }
    int answered() const { return answered_; }
    bool allAnswered() const { return answers_.empty(); }

private:
    void tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            last_ = nullptr;
            return;
        }
        if (modal == last_ || answers_.empty()) {
            return;  // the answer is still closing it, or nothing is left to say
        }
        last_ = modal;
        Answer answer = std::move(answers_.front());
        answers_.pop_front();
        ++answered_;
        QPointer<QWidget> answeredWidget = modal;
        answer(modal);
        if (answeredWidget.isNull() || !answeredWidget->isVisible()) {
            last_ = nullptr;  // closed at once: the same dialog may open again before the next tick
        }
    }

    QTimer timer_;
    std::deque<Answer> answers_;
    QPointer<QWidget> last_;
    int answered_ = 0;
};

}  // namespace zem::testing
