/*
 * Looks up the effective user's account name in the password database, returning empty when the
 * lookup fails or the name has 50 bytes or more.
 */
#include "src/app/login/nome_usuario.h"

#include <cstring>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr std::size_t kRoomWithTerminator = 50;
}

QString NomeUsuarioWindows() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? std::size_t(size) : 16384);
  passwd entry{};
  passwd *found = nullptr;
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return {};
  if (std::strlen(found->pw_name) + 1 > kRoomWithTerminator) return {};
  return QString::fromLocal8Bit(found->pw_name);
}
