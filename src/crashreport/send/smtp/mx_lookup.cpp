/*
 * Resolves the mail exchanger by asking each configured DNS server in turn over UDP, with up to
 * three attempts per server, and returns the first exchange name any answer holds.
 */
#include "src/crashreport/send/smtp/mx_lookup.h"

#include "src/crashreport/exceptions/exceptions.h"
#include "src/crashreport/send/smtp/client_socket.h"
#include "src/crashreport/send/smtp/dns_servers.h"
#include "src/crashreport/send/smtp/mx_answer.h"

namespace crashnote::send::smtp {

namespace {

constexpr int kAttemptsPerServer = 3;

std::string askServer(const DnsServer &server, const std::string &domain, int timeoutMs) {
  const std::vector<std::uint8_t> query = mxQuery(domain);
  for (int attempt = 0; attempt < kAttemptsPerServer; ++attempt) {
    // Each attempt waits a third of the time-out, rounded, plus 100 ms more per attempt: 3000 ms
    // gives 1050, 1150 and 1250 ms.
    const int attemptTimeout = (timeoutMs + 150) / 3 + 100 * attempt;
    TCrashNoteClientSocket socket(server.host, server.port, SocketKind::datagram, attemptTimeout);
    socket.connect();
    socket.sendText(std::string(query.begin(), query.end()));
    // A time-out gives an empty answer, which parses to no name and leads to the next attempt.
    const std::string answer = socket.receive(attemptTimeout);
    const std::string exchange =
        exchangeFromAnswer(std::span(reinterpret_cast<const std::uint8_t *>(answer.data()), answer.size()));
    if (!exchange.empty()) return exchange;
  }
  return {};
}

}  // namespace

std::string resolveMailExchanger(const std::string &address, int timeoutMs) {
  const std::size_t at = address.find('@');
  // Without an "@" the domain is empty and the question asks for the root.
  const std::string domain = at == std::string::npos ? std::string() : address.substr(at + 1);
  for (const DnsServer &server : dnsServers()) {
    std::string exchange;
    try {
      // A socket error inside askServer ends that server's remaining attempts too.
      exchange = askServer(server, domain, timeoutMs);
    } catch (const ECrashNoteSocketError &) {
      // A server that cannot be reached leaves the next one to ask.
    }
    if (!exchange.empty()) return exchange;
  }
  throw ECrashNoteSocketError("Cannot resolve the \"" + domain + "\" MX record.");
}

}  // namespace crashnote::send::smtp
