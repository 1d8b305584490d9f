#pragma once

// What every reporter window does: the paint check, auto-close restarted by
// input, keeping in front of the program's other windows, centring on the
// active window's screen and giving the foreground back afterwards.

#include <QDialog>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QTimer>

namespace crashnote::dialogs {

struct BehaviourOptions {
  std::uint32_t autoCloseSeconds = 0;  // 0 never
  bool alwaysOnTop = false;
};

class WindowBehaviour : public QObject {
 public:
  WindowBehaviour(QDialog *dialog, BehaviourOptions options);
  ~WindowBehaviour() override;

  // True when the window closed itself because it was never painted.
  bool notPainted() const { return notPainted_; }

  // The work area of the screen that shows the active window.
  static QRect activeWorkArea();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void checkPainted();
  void tickAutoClose();
  void keepInFront();

  QDialog *dialog_;
  BehaviourOptions options_;
  QPointer<QWidget> previousActive_;
  QSet<QWidget *> openBefore_;
  QTimer paintCheck_;
  QTimer autoClose_;
  QTimer front_;
  QElapsedTimer sinceShown_;
  bool painted_ = false;
  bool notPainted_ = false;
  std::uint32_t idleSeconds_ = 0;
};

}  // namespace crashnote::dialogs
