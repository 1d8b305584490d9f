#pragma once

// The web address option read into its parts. The address is written as
// scheme, "://", host and an optional path; a part that holds anything but
// letters, digits, "-" and "." is not taken apart and stays in the path.

#include "src/crashreport/config/option_values.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace crashnote::send::web {

struct WebAddress {
  std::string scheme;
  std::string user;
  std::string password;
  std::string host;
  std::uint32_t port = 0;  // 0: the scheme's default
  std::string path;        // after the host's "/", without the final "/"

  // The port to connect to: the given one, else 443 for "https" and 80.
  std::uint32_t portOrDefault() const;

  bool operator==(const WebAddress &) const = default;
};

// The address taken apart: a trailing ":digits/" is the port; then the
// scheme before "://", a user before ":", a password before "@" and the host
// before "/" are split off in that order; the rest is the path.
WebAddress readWebAddress(std::string_view text);

// The uploads' address: scheme, host and path from the web address option;
// port, user and password from their own options.
WebAddress uploadAddress(const OptionValues &options);

// The trackers' address: the web address with the web port appended when it
// is not 0, read as above. The web user and password replace what the
// address holds when either is set; they are taken as they are, since a
// password with a character outside the address's letters would otherwise
// be read as part of the host or the path.
WebAddress trackerAddress(const OptionValues &options);

}  // namespace crashnote::send::web
