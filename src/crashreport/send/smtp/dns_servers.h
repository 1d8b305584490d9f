#pragma once

// The DNS servers the mail-exchanger lookup asks, in order: those of
// /etc/resolv.conf, then one fixed public server. Tests replace the whole
// list, in the process with replaceDnsServers or in a child process with
// CRASHNOTE_DNS_SERVERS="127.0.0.1:PORT[,...]", so that nothing reaches a
// public server.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace crashnote::send::smtp {

struct DnsServer {
  std::string host;
  std::uint16_t port = 53;
  bool operator==(const DnsServer &) const = default;
};

std::vector<DnsServer> dnsServers();

// Replaces the list (system's and fallback) until reset with nullopt.
void replaceDnsServers(std::optional<std::vector<DnsServer>> servers);

}  // namespace crashnote::send::smtp
