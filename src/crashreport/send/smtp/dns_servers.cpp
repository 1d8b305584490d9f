/*
 * Chooses the DNS servers for the mail-exchanger lookup: a list set in the process wins, then the
 * environment variable's list, then the resolv.conf name servers followed by the fixed fallback.
 * The in-process list is guarded by a mutex, so it can be set and read from different threads.
 */
#include "src/crashreport/send/smtp/dns_servers.h"

#include "src/crashreport/report/system/read_text_file.h"
#include "src/crashreport/report/system/system_sources.h"

#include <cstdlib>
#include <mutex>
#include <sstream>

namespace crashnote::send::smtp {

namespace {

// Quad9's public resolver, asked when the system's servers gave nothing.
const DnsServer kFallbackServer{"9.9.9.9", 53};
const QString kResolvConf = QStringLiteral("/etc/resolv.conf");
constexpr const char *kServersVariable = "CRASHNOTE_DNS_SERVERS";

std::mutex replacedMutex;
// Holds a value only between a replaceDnsServers call with a list and one with nullopt.
std::optional<std::vector<DnsServer>> replaced;

std::string trimmed(const std::string &text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The "nameserver" lines of /etc/resolv.conf; only IPv4 ones, as the
// lookup's sockets are IPv4 sockets.
std::vector<DnsServer> systemServers() {
  std::vector<DnsServer> servers;
  for (const QString &address : report::dnsServersFromResolvConf(report::readTextFile(kResolvConf))) {
    const std::string host = trimmed(address.toStdString());
    // The unspecified address and any address with a colon, that is IPv6, are skipped.
    if (host == "0.0.0.0" || host.find(':') != std::string::npos) continue;
    servers.push_back({host, 53});
  }
  return servers;
}

// "host[:port]" entries separated by ",".
std::vector<DnsServer> serverList(const std::string &text) {
  std::vector<DnsServer> servers;
  std::istringstream entries(text);
  for (std::string entry; std::getline(entries, entry, ',');) {
    entry = trimmed(entry);
    if (entry.empty() || entry == "0.0.0.0") continue;
    DnsServer server{entry, 53};
    if (const std::size_t colon = entry.rfind(':'); colon != std::string::npos) {
      server.host = entry.substr(0, colon);
      server.port = std::uint16_t(std::strtoul(entry.c_str() + colon + 1, nullptr, 10));
    }
    servers.push_back(server);
  }
  return servers;
}

}  // namespace

std::vector<DnsServer> dnsServers() {
  {
    std::lock_guard lock(replacedMutex);
    // The lock is released before the environment and the file are read.
    if (replaced) return *replaced;
  }
  // The variable's list stands alone: no fallback is added, and an empty value gives no servers at
  // all.
  if (const char *forTests = std::getenv(kServersVariable)) return serverList(forTests);
  std::vector<DnsServer> servers = systemServers();
  servers.push_back(kFallbackServer);
  return servers;
}

void replaceDnsServers(std::optional<std::vector<DnsServer>> servers) {
  std::lock_guard lock(replacedMutex);
  replaced = std::move(servers);
}

}  // namespace crashnote::send::smtp
