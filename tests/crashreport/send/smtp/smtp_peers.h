#pragma once

// The peers of the SMTP tests: an aiosmtpd server of a chosen behaviour
// (smtp_server.py), dnsmasq serving MX records, and a CA made for the run
// with the server's certificate.

#include "tests/crashreport/send/smtp/peer_process.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace crashnote::test {

// One message as the server took it.
struct ReceivedMessage {
  std::string data;      // the DATA text, dot-stuffing removed
  std::string envelope;  // JSON: from, to, peer_port, login, tls, greeting
};

class SmtpServer {
 public:
  // mode: plain, auth, starttls (needs the certificate), rcpt451, continuation, silent.
  explicit SmtpServer(const std::string &mode, const std::filesystem::path &certificate = {},
                      const std::filesystem::path &key = {}, double slowDataSeconds = 0);
  ~SmtpServer();
  int port() const { return port_; }
  std::vector<ReceivedMessage> messages() const;
  std::string output() const { return process_->output(); }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<PeerProcess> process_;
  int port_ = 0;
};

class DnsServer {
 public:
  // dnsmasq on 127.0.0.1, authoritative for ".test", with the given
  // --mx-host values ("domain,exchanger,preference").
  explicit DnsServer(const std::vector<std::string> &mxHosts);
  int port() const { return port_; }
  bool running() const { return running_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<PeerProcess> process_;
  int port_ = 0;
  bool running_ = false;
};

// A CA of the run and a certificate it signed for "localhost" and
// 127.0.0.1 (or for the name given).
class TestCertificates {
 public:
  explicit TestCertificates(const std::string &serverName = "localhost");
  ~TestCertificates();
  std::filesystem::path caFile() const { return folder_ / "ca.pem"; }
  std::filesystem::path certificate() const { return folder_ / "server.pem"; }
  std::filesystem::path key() const { return folder_ / "server.key"; }
  bool made() const { return made_; }

 private:
  std::filesystem::path folder_;
  bool made_ = false;
};

std::filesystem::path newTemporaryFolder(const std::string &prefix);
std::string fileText(const std::filesystem::path &path);

}  // namespace crashnote::test
