/*
 * Splits the web address option into scheme, user, password, host, port and path by peeling pieces
 * off the end and the front of one string. It also builds the upload and tracker addresses, which
 * take port, user and password from their own options. readWebAddress first makes the text end in
 * "/", so takePort and the final host split always have a separator to work against.
 */
#include "src/crashreport/send/web/web_address.h"

#include "src/crashreport/processing/environment.h"

#include <algorithm>
#include <cctype>

namespace crashnote::send::web {

namespace {

bool isAddressPart(std::string_view part) {
  // An empty part passes, since all_of over nothing is true; that lets an empty host be split off.
  return std::all_of(part.begin(), part.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.'; });
}

std::string_view trimmed(std::string_view text) {
  const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Moves the part of `rest` before `separator` into `part` when it is made of
// address letters only; the separator goes with it.
void splitOff(std::string &rest, std::string_view separator, std::string &part) {
  const std::size_t at = rest.find(separator);
  if (at == std::string::npos) return;
  const std::string_view before = std::string_view(rest).substr(0, at);
  // A piece holding "/" or other characters stays in place: in "h/a:b/" the ":" is not taken as
  // the user separator, because "h/a" is no address part.
  if (!isAddressPart(before)) return;
  part = std::string(before);
  rest.erase(0, at + separator.size());
}

// A trailing ":digits/" is the port; it is removed, the "/" stays.
void takePort(std::string &rest, std::uint32_t &port) {
  // Precondition: rest is not empty, because readWebAddress appends "/" first, so size() - 1 does
  // not underflow.
  const std::size_t digitsEnd = rest.size() - 1;  // rest ends with "/"
  std::size_t digitsStart = digitsEnd;
  while (digitsStart > 0 && std::isdigit(static_cast<unsigned char>(rest[digitsStart - 1]))) --digitsStart;
  if (digitsStart == digitsEnd || digitsStart == 0 || rest[digitsStart - 1] != ':') return;
  const std::string digits = rest.substr(digitsStart, digitsEnd - digitsStart);
  // More digits than a port has cannot name one; the value saturates.
  port = digits.size() > 9 ? UINT32_MAX : static_cast<std::uint32_t>(std::stoul(digits));
  // Erases the ":" together with the digits, so "h:8080/" becomes "h/".
  rest.erase(digitsStart - 1, digits.size() + 1);
}

}  // namespace

std::uint32_t WebAddress::portOrDefault() const {
  if (port != 0) return port;
  // Any scheme other than "https", including an empty one, gets 80.
  return scheme == "https" ? 443 : 80;
}

WebAddress readWebAddress(std::string_view text) {
  WebAddress address;
  std::string rest(trimmed(text));
  // An empty text becomes "/", which yields an address whose parts are all empty.
  if (rest.empty() || rest.back() != '/') rest += '/';
  takePort(rest, address.port);
  splitOff(rest, "://", address.scheme);
  splitOff(rest, ":", address.user);
  splitOff(rest, "@", address.password);
  splitOff(rest, "/", address.host);
  if (!rest.empty()) rest.pop_back();  // the final "/"
  address.path = rest;
  return address;
}

WebAddress uploadAddress(const OptionValues &options) {
  WebAddress address = readWebAddress(expandEnvironment(options.webAddress));
  // These options overwrite whatever the address text held, even when they are empty. A webPort of
  // 0 then falls back through portOrDefault.
  address.port = options.webPort;
  address.user = expandEnvironment(options.webUser);
  address.password = expandEnvironment(options.webPassword);
  return address;
}

WebAddress trackerAddress(const OptionValues &options) {
  std::string text(trimmed(expandEnvironment(options.webAddress)));
  if (options.webPort != 0) text += ":" + std::to_string(options.webPort);
  WebAddress address = readWebAddress(text);
  const std::string user = expandEnvironment(options.webUser);
  const std::string password = expandEnvironment(options.webPassword);
  // Setting either one replaces both, so a set user with an empty password clears the password the
  // address held.
  if (!user.empty() || !password.empty()) {
    address.user = user;
    address.password = password;
  }
  return address;
}

}  // namespace crashnote::send::web
