/*
 * Builds the classic send dialog as a fixed-width column of widgets chosen by the request's flags
 * and options, then turns the user's input into a DialogOutcome. The constructor and its helpers
 * addBand and addButtons create the terminate box, steps box and e-mail box only when their rule
 * or flag allows; otherwise those pointers stay null. Every way out (send, close, custom button,
 * details link) first runs takeInput. takeInput copies the boxes into outcome_ and keeps the
 * dialog open when the typed address is refused. The e-mail address is read from, and written back
 * to, the settings file named by the request.
 */
#include "src/crashreport/dialogs/classic_dialog.h"

#include "src/crashreport/dialogs/dialog_rules.h"
#include "src/crashreport/dialogs/dialog_settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace crashnote::dialogs {

namespace {
constexpr int kWidth = 419;
constexpr int kBandHeight = 51;
constexpr int kStepsLines = 4;

// Creates a parentless word-wrapping label; the layout it is added to reparents it into the
// dialog.
QLabel *wrappedLabel(const QString &text, const QFont &font) {
  auto *label = new QLabel(text);
  label->setWordWrap(true);
  label->setFont(font);
  return label;
}
}  // namespace

// sendingPossible_ is computed once here and decides both which widgets are built and whether
// reject clears outcome_.send.
ClassicDialog::ClassicDialog(const DialogRequest &request, DialogOutcome outcome, CustomButtonHandler customButton)
    : request_(request),
      outcome_(std::move(outcome)),
      customButton_(std::move(customButton)),
      fonts_(dialogFonts()),
      sendingPossible_(sendingPossible(request)) {
  setObjectName(QStringLiteral("CN_MS_Dialog"));
  setWindowTitle(messageText(request, msgDialogCaption));
  setFont(fonts_.text);
  setFixedWidth(kWidth);

  auto *layout = new QVBoxLayout(this);
  addBand(layout);
  // shownMessage turns control characters other than CR and LF into spaces before display.
  layout->addWidget(wrappedLabel(shownMessage(request), fonts_.text));

  if (terminateOffered(request)) {
    // A terminateChoice of 1 gets the terminate text; any other nonzero choice gets the restart
    // text.
    terminateBox_ =
        new QCheckBox(messageText(request, terminateEndsProgram(request) ? msgClassicTerminate : msgClassicRestart));
    terminateBox_->setObjectName(QStringLiteral("terminateBox"));
    layout->addWidget(terminateBox_);
  }
  if (sendingPossible_) {
    layout->addWidget(wrappedLabel(messageText(request, msgClassicPlease), fonts_.bold));
    layout->addWidget(wrappedLabel(messageText(request, msgClassicDetails), fonts_.text));
  }
  // The link is a plain label, not a button; its clicks reach eventFilter through the filter
  // installed below, which recognises it by the object name "detailsLink".
  if (hasFlag(request, dialogFlag::details)) {
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(messageText(request, msgClassicToSee)));
    auto *link = new QLabel(messageText(request, msgClassicClickHere));
    link->setObjectName(QStringLiteral("detailsLink"));
    link->setFont(fonts_.link);
    link->setStyleSheet(QStringLiteral("color: #0000C0;"));
    link->setCursor(Qt::PointingHandCursor);
    link->installEventFilter(this);
    row->addWidget(link);
    row->addStretch();
    layout->addLayout(row);
  }
  if (request.options.reportFlags & reportFlagAskSteps) {
    layout->addWidget(wrappedLabel(messageText(request, msgClassicHowToReproduce), fonts_.text));
    stepsBox_ = new QPlainTextEdit;
    stepsBox_->setObjectName(QStringLiteral("stepsBox"));
    stepsBox_->setFont(fonts_.fixed);
    // The box is sized for kStepsLines lines plus 10 pixels. With a line spacing of 14 that is 4 ×
    // 14 + 10 = 66 pixels.
    stepsBox_->setFixedHeight(QFontMetrics(fonts_.fixed).lineSpacing() * kStepsLines + 10);
    layout->addWidget(stepsBox_);
  }
  if (sendingPossible_) {
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(messageText(request, msgClassicEmail) + QLatin1Char(' ')));
    // The box is prefilled with the address stored in the settings file.
    emailBox_ = new QLineEdit(readDialogSettings(QString::fromStdString(request.settingsPath)).email);
    emailBox_->setObjectName(QStringLiteral("emailBox"));
    row->addWidget(emailBox_, 1);
    layout->addLayout(row);
  }
  addButtons(layout);
}

// Top band: the bold apology text stretched beside a 32×32 critical icon, inside a white bordered
// box of fixed height kBandHeight.
void ClassicDialog::addBand(QVBoxLayout *layout) {
  auto *band = new QFrame;
  band->setObjectName(QStringLiteral("band"));
  band->setFixedHeight(kBandHeight);
  band->setFrameShape(QFrame::Box);
  band->setStyleSheet(QStringLiteral("QFrame#band { background: white; border: 1px solid black; }"));
  auto *row = new QHBoxLayout(band);
  row->addWidget(wrappedLabel(messageText(request_, msgClassicError), fonts_.bold), 1);
  auto *icon = new QLabel;
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
  row->addWidget(icon);
  layout->addWidget(band);
}

void ClassicDialog::addButtons(QVBoxLayout *layout) {
  auto *row = new QHBoxLayout;
  if (hasFlag(request_, dialogFlag::customButton)) {
    auto *custom = new QPushButton(messageText(request_, msgCustomButton));
    custom->setObjectName(QStringLiteral("customButton"));
    // Without auto-default, focusing the custom button does not make it the button that Enter
    // presses.
    custom->setAutoDefault(false);
    connect(custom, &QPushButton::clicked, this, &ClassicDialog::onCustomButton);
    row->addWidget(custom);
  }
  row->addStretch();
  QPushButton *send = nullptr;
  if (sendingPossible_) {
    send = new QPushButton(messageText(request_, msgClassicSend));
    send->setObjectName(QStringLiteral("sendButton"));
    send->setDefault(true);
    connect(send, &QPushButton::clicked, this, &ClassicDialog::onSend);
    row->addWidget(send);
  }
  // The close button reads "don't send" only when sending is possible and the preset outcome
  // already chose to send; otherwise it is a plain OK.
  const bool dontSend = sendingPossible_ && outcome_.send;
  auto *closeButton = new QPushButton(messageText(request_, dontSend ? msgClassicDontSend : msgOkButton));
  closeButton->setObjectName(QStringLiteral("closeButton"));
  // Closing goes through the overridden reject, so the close button, Escape and the window's close
  // box all take the same path.
  connect(closeButton, &QPushButton::clicked, this, &ClassicDialog::reject);
  row->addWidget(closeButton);
  // Without a send button, the close button becomes the default and takes the focus, so Enter
  // closes the dialog.
  if (!send) {
    closeButton->setDefault(true);
    closeButton->setFocus();
  }
  layout->addLayout(row);
}

void ClassicDialog::onSend() {
  outcome_.send = true;
  // If takeInput refuses the address, the dialog stays open.
  if (takeInput()) accept();
}

void ClassicDialog::reject() {
  // Declining clears send only when the dialog offered sending; otherwise the preset value passes
  // through untouched.
  if (sendingPossible_) outcome_.send = false;
  if (takeInput()) QDialog::reject();
}

void ClassicDialog::onCustomButton() {
  // The handler runs first. Only if it asks to close and the input is accepted does the dialog
  // close, through QDialog::reject, so the override does not clear outcome_.send.
  if (customButton_ && customButton_() && takeInput()) QDialog::reject();
}

bool ClassicDialog::eventFilter(QObject *watched, QEvent *event) {
  // Only a button release inside the link's rectangle counts as a click, so pressing on the link
  // and dragging off does nothing. The release is consumed either way.
  if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == QLatin1String("detailsLink")) {
    auto *release = static_cast<QMouseEvent *>(event);
    if (static_cast<QWidget *>(watched)->rect().contains(release->position().toPoint()) && takeInput()) {
      detailsRequested_ = true;
      // Calling QDialog::reject directly skips the override, so send keeps its value; the caller
      // tells this exit apart by detailsRequested().
      QDialog::reject();
    }
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

bool ClassicDialog::takeInput() {
  if (emailBox_) {
    const QString email = emailBox_->text().trimmed();
    // isValidEmail only looks for an '@' and a '.'. An accepted address goes into the outcome and
    // is saved to the settings file at once.
    if (isValidEmail(email)) {
      outcome_.email = email.toStdString();
      const QString path = QString::fromStdString(request_.settingsPath);
      DialogSettings settings = readDialogSettings(path);
      settings.email = email;
      writeDialogSettings(path, settings);
    } else if (!email.isEmpty()) {
      QMessageBox::critical(this, messageText(request_, msgError), messageText(request_, msgInvalidEmail));
      emailBox_->setFocus();
      return false;
    }
  }
  if (stepsBox_) outcome_.steps = stepsBox_->toPlainText().trimmed().toStdString();
  // The box can only set terminate; a terminate already true in the outcome is never cleared by an
  // unchecked box.
  if (terminateBox_ && !outcome_.terminate) outcome_.terminate = terminateBox_->isChecked();
  return true;
}

}  // namespace crashnote::dialogs
