#pragma once

#include <string>

namespace crashnote::test {

// What creating a component says in a program file without the reporter's
// configuration block, word for word.
inline std::string missingBlockMessage(const std::string &programFileName) {
  return "\r\nCannot use a 'TCrashNote' component in module \"" + programFileName +
         "\", without activate CrashNote.\r\nTo activate CrashNote use the new IDE \"Project/CrashNote Options...\" "
         "menu.";
}

}  // namespace crashnote::test
