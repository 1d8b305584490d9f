#pragma once

#include <functional>
#include <QMessageBox>
#include <QObject>
#include <QStringList>
#include <QTimer>

// Answers every message box that opens while it lives, as a user would, and
// keeps what each one said. Tests never leave a box waiting.
class MessageBoxAnswerer : public QObject {
  Q_OBJECT
 public:
  explicit MessageBoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok);

  // From now on a box is answered only once ready(box) says so; until then
  // it stays open and its message loop runs.
  void answerWhen(std::function<bool(QMessageBox *)> ready) { ready_ = std::move(ready); }
  // A box asking Sim or Não gets this answer instead.
  void answerQuestionsWith(QMessageBox::StandardButton answer) { questionAnswer_ = answer; }

  QStringList texts;
  QStringList titles;
  QList<QMessageBox::Icon> icons;

 private:
  void answerOpenBox();
  QMessageBox::StandardButton answer_;
  QMessageBox::StandardButton questionAnswer_ = QMessageBox::NoButton;
  std::function<bool(QMessageBox *)> ready_;
  QTimer timer_;
};
