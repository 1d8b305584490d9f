#pragma once

// One e-mail as every e-mail delivery takes it.

#include <functional>
#include <QString>
#include <string>
#include <vector>

namespace crashnote::send {

// The name a file is attached under, from its path.
using ShownName = std::function<QString(const QString &path)>;

struct EmailMessage {
  std::string recipients;  // as configured: separated by "," or ";"
  std::string subject;
  std::string body;
  std::vector<QString> attachments;  // those that do not exist are left out
  ShownName shownName;
};

}  // namespace crashnote::send
