#pragma once

#include <QApplication>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>

// Presses a button of the reporter's window when it opens ("closeButton",
// "sendButton"), as the user would, and keeps the window's name.
class ReporterWindowButton : public QObject {
 public:
  explicit ReporterWindowButton(const QString &button) {
    connect(&timer_, &QTimer::timeout, this, [this, button] {
      QWidget *window = QApplication::activeModalWidget();
      auto *pressed = window ? window->findChild<QPushButton *>(button) : nullptr;
      if (!pressed || !pressed->isVisible()) return;
      shown << window->objectName();
      pressed->click();
    });
    timer_.start(10);
  }
  QStringList shown;

 private:
  QTimer timer_;
};
