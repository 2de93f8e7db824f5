#pragma once
// Plays the user of modal windows in offscreen tests. While a ScriptedUser is
// alive it watches for the application's modal window (a QMessageBox, a
// QDialog, the simulator's input box ...) and answers each one that comes up
// with the next answer of its script, in order. An answer that does not fit
// the window (say, a message-box button for an input box) waits for the
// next one.
//
//   ScriptedUser user({ScriptedUser::Click(QMessageBox::Yes), ScriptedUser::Accept()});
//   ScriptedUser user({ScriptedUser::PressEnter()});  // the box's default answers
//   window.Save();                 // the modal boxes open and are answered
//   EXPECT_EQ(user.Done(), 2u);
//
// Every answer must close its window (or turn it invisible): a visible modal
// window is taken for the next stop. An answer may run the events while it
// looks at its window (until the window manager has shown it, say): it is
// not asked again about that window from inside itself meanwhile.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

#include "support/box_text.h"

namespace kelvrin::testing {

class ScriptedUser : public QObject {
 public:
  // Answers the modal window and returns true, or returns false when the
  // window is not the one it expects (it is then asked again later).
  using Answer = std::function<bool(QWidget& modal)>;

  explicit ScriptedUser(std::vector<Answer> answers) : answers_(std::move(answers)) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Act(); });
    timer_.start();
  }
  // How many answers were given so far.
  size_t Done() const { return next_; }

  // Calls `answer` on a modal window of class W.
  template <typename W>
  static Answer On(std::function<void(W&)> answer) {
    return [answer = std::move(answer)](QWidget& modal) {
      W* w = qobject_cast<W*>(&modal);
      if (!w) return false;
      answer(*w);
      return true;
    };
  }
  // Clicks a standard button of a message box.
  static Answer Click(QMessageBox::StandardButton button) {
    return On<QMessageBox>([button](QMessageBox& box) {
      if (QAbstractButton* b = box.button(button)) b->click();
      else box.reject();
    });
  }
  // Clicks Yes of a message box, its text noted in `texts`. A box without
  // Yes (an error the command met, in place of the question) fails the
  // test and is closed, so that the test goes on to say what followed.
  static Answer ClickYes(QStringList& texts) {
    return On<QMessageBox>([&texts](QMessageBox& box) {
      texts << box.text();
      if (QAbstractButton* yes = box.button(QMessageBox::Yes)) {
        yes->click();
      } else {
        ADD_FAILURE() << "a box without Yes: " << qPrintable(box.text());
        box.reject();
      }
    });
  }
  // Presses Enter in a message box, as a user answers it by the keyboard:
  // the button that has the focus, the box's default, answers. The box's
  // text goes into `texts` when given.
  static Answer PressEnter(QStringList* texts = nullptr) {
    return On<QMessageBox>([texts](QMessageBox& box) {
      if (texts) texts->push_back(BoxText(box));
      QWidget* focus = box.focusWidget();
      QTest::keyClick(focus ? focus : &box, Qt::Key_Return);
    });
  }
  // Accepts or rejects any dialog (message boxes included).
  static Answer Accept() {
    return On<QDialog>([](QDialog& d) { d.accept(); });
  }
  static Answer Reject() {
    return On<QDialog>([](QDialog& d) { d.reject(); });
  }

 private:
  void Act() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || next_ >= answers_.size() || modal == answering_) return;
    const QPointer<QWidget> outer = answering_;
    answering_ = modal;
    const bool answered = answers_[next_](*modal);
    answering_ = outer;
    if (answered) ++next_;
  }

  std::vector<Answer> answers_;
  size_t next_ = 0;
  // The window an answer is being given to, while it runs.
  QPointer<QWidget> answering_;
  QTimer timer_;
};

}  // namespace kelvrin::testing
