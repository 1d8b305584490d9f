/*
 * Reads the user's full name, or else the logon name, and this machine's host name.
 */
#include "src/crashreport/send/smtp/sender_name.h"

#include "src/crashreport/report/system/system_sources.h"

#include <unistd.h>

namespace crashnote::send::smtp {

std::string senderDisplayName() {
  report::SystemValues user;
  report::readUserValues(user);
  return (user.fullName.isEmpty() ? user.logonName : user.fullName).toStdString();
}

std::string localHostName() {
  // The last byte is never written, so the name stays terminated when cut short.
  char name[251] = {};
  ::gethostname(name, sizeof name - 1);
  return name;
}

}  // namespace crashnote::send::smtp
