#pragma once

// The classic send dialog ("CN_MS_Dialog"): the apology, the message, the
// terminate offer, the send texts, the link to the details, the steps and
// e-mail boxes and the button row.

#include "src/crashreport/dialogs/dialog_fonts.h"
#include "src/crashreport/dialogs/dialog_request.h"

#include <QDialog>

class QCheckBox;
class QVBoxLayout;
class QLineEdit;
class QPlainTextEdit;

namespace crashnote::dialogs {

class ClassicDialog : public QDialog {
 public:
  ClassicDialog(const DialogRequest &request, DialogOutcome outcome, CustomButtonHandler customButton = {});

  const DialogOutcome &outcome() const { return outcome_; }
  // The user followed the "click here" link to the detailed dialog.
  bool detailsRequested() const { return detailsRequested_; }

  void reject() override;

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void addBand(QVBoxLayout *layout);
  void addButtons(QVBoxLayout *layout);
  void onSend();
  void onCustomButton();
  // Takes the boxes into the outcome; false when the e-mail address is refused.
  bool takeInput();

  const DialogRequest &request_;
  DialogOutcome outcome_;
  CustomButtonHandler customButton_;
  DialogFonts fonts_;
  bool sendingPossible_;
  bool detailsRequested_ = false;
  QCheckBox *terminateBox_ = nullptr;
  QPlainTextEdit *stepsBox_ = nullptr;
  QLineEdit *emailBox_ = nullptr;
};

}  // namespace crashnote::dialogs
