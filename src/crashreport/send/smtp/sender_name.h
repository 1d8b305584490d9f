#pragma once

#include <string>

namespace crashnote::send::smtp {

// The name shown for a sender address without one: the user's full name
// from the password database (the first comma field of GECOS), else the
// logon name.
std::string senderDisplayName();

// The host name EHLO and HELO give, at most 250 characters.
std::string localHostName();

}  // namespace crashnote::send::smtp
