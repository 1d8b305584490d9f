/*
 * Splits the recipients option at every comma or semicolon, trims each piece and keeps only the
 * non-empty ones, so "a@x; ,b@y" gives two addresses.
 */
#include "src/crashreport/send/recipient_list.h"

#include <QRegularExpression>
#include <QString>

namespace crashnote::send {

std::vector<std::string> recipientList(const std::string &recipients) {
  std::vector<std::string> list;
  for (const QString &piece : QString::fromStdString(recipients).split(QRegularExpression(QStringLiteral("[,;]")))) {
    const QString address = piece.trimmed();
    if (!address.isEmpty()) list.push_back(address.toStdString());
  }
  return list;
}

}  // namespace crashnote::send
