/*
 * Builds the dialog that asks for the steps to reproduce. It holds a prompt, a fixed-font box
 * prefilled with earlier input and a default OK button that accepts; steps() reads the box back,
 * trimmed.
 */
#include "src/crashreport/dialogs/steps_request_dialog.h"

#include "src/crashreport/dialogs/dialog_fonts.h"
#include "src/crashreport/dialogs/dialog_rules.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace crashnote::dialogs {

StepsRequestDialog::StepsRequestDialog(const DialogRequest &request, const QString &prefill)
    : stepsBox_(new QPlainTextEdit(prefill)) {
  const DialogFonts fonts = dialogFonts();
  setObjectName(QStringLiteral("CN_REQUEST"));
  setWindowTitle(messageText(request, msgRequestCaption));
  setFont(fonts.text);
  auto *layout = new QVBoxLayout(this);
  // The prompt is not wrapped: the window grows to fit it.
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  layout->addWidget(new QLabel(messageText(request, msgRequestPrompt)));
  stepsBox_->setObjectName(QStringLiteral("stepsBox"));
  stepsBox_->setFont(fonts.fixed);
  layout->addWidget(stepsBox_, 1);
  auto *ok = new QPushButton(messageText(request, msgRequestOk));
  ok->setObjectName(QStringLiteral("okButton"));
  ok->setDefault(true);
  // There is no cancel button, but closing the window or pressing Escape rejects the dialog as
  // usual for QDialog.
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok, 0, Qt::AlignRight);
  // The focus goes to the box so the user can start typing at once.
  stepsBox_->setFocus();
}

// Trimming makes a box holding only whitespace empty, and withRequestSection treats empty steps as
// no section.
QString StepsRequestDialog::steps() const { return stepsBox_->toPlainText().trimmed(); }

}  // namespace crashnote::dialogs
