#pragma once

// The request for the steps to reproduce ("CN_REQUEST").

#include "src/crashreport/dialogs/dialog_request.h"

#include <QDialog>

class QPlainTextEdit;

namespace crashnote::dialogs {

class StepsRequestDialog : public QDialog {
 public:
  // prefill: what the user already typed in the classic dialog.
  StepsRequestDialog(const DialogRequest &request, const QString &prefill);

  // The text typed, trimmed.
  QString steps() const;

 private:
  QPlainTextEdit *stepsBox_;
};

}  // namespace crashnote::dialogs
