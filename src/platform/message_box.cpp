/*
 * Shows modal message boxes, parented to the active window and captioned with programTitle; each
 * one blocks until the user closes it.
 */
#include "src/platform/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

QString programTitle() { return QStringLiteral("Cadastro de Embalagens"); }

namespace {
void show(QMessageBox::Icon icon, const QString &text) {
  // When no window is active, the box has no parent.
  QMessageBox box(icon, programTitle(), text, QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}
}  // namespace

void showMessage(const QString &text) { show(QMessageBox::NoIcon, text); }

void showErrorMessage(const QString &text) { show(QMessageBox::Critical, text); }

bool askQuestion(const QString &text) {
  QMessageBox box(QMessageBox::Question, programTitle(), text, QMessageBox::Yes | QMessageBox::No,
                  QApplication::activeWindow());
  box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
  box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
  // No is the default button, so pressing Enter alone answers No.
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}
