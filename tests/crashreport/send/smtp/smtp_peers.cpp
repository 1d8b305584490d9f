/*
 * Starts the peers that the SMTP tests talk to and collects what they leave behind. SmtpServer
 * runs the Python server script with a mode and a folder of its own, takes its port from the first
 * output line holding "PORT ", and reads back the numbered files the script writes there.
 * DnsServer runs dnsmasq in the foreground on a port picked beforehand, and counts it as running
 * once its log reports the start. TestCertificates makes a CA and a server certificate it signed
 * with the openssl command. SmtpServer and TestCertificates remove their folders in their
 * destructors, and SmtpServer stops its process before that.
 */
#include "tests/crashreport/send/smtp/smtp_peers.h"

#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <unistd.h>

namespace crashnote::test {

std::filesystem::path newTemporaryFolder(const std::string &prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  // mkdtemp replaces the six X characters in place, so it needs a writable copy of the pattern.
  return ::mkdtemp(pattern.data());
}

std::string fileText(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  // The file is read in binary mode so the CRLF line ends stay intact. A file that is missing
  // gives an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

SmtpServer::SmtpServer(const std::string &mode, const std::filesystem::path &certificate,
                       const std::filesystem::path &key, double slowDataSeconds)
    : folder_(newTemporaryFolder("crashnote_smtp_")) {
  std::vector<std::string> arguments{CRASHNOTE_PYTHON3, CRASHNOTE_SMTP_SERVER_SCRIPT, mode, folder_.string()};
  // The certificate and key options are passed only when a certificate is given.
  if (!certificate.empty()) arguments.insert(arguments.end(), {"--cert", certificate.string(), "--key", key.string()});
  if (slowDataSeconds > 0) arguments.insert(arguments.end(), {"--slow-data", std::to_string(slowDataSeconds)});
  process_ = std::make_unique<PeerProcess>(arguments);
  // For example, "PORT 40123" gives 40123. When no such line comes within the default wait, port_
  // stays 0, which the tests check before going on.
  const std::string line = process_->waitForLine("PORT ");
  if (line.starts_with("PORT ")) port_ = std::atoi(line.c_str() + 5);
}

SmtpServer::~SmtpServer() {
  // The process is stopped first so the server writes nothing more into the folder being removed.
  process_.reset();
  std::filesystem::remove_all(folder_);
}

std::vector<ReceivedMessage> SmtpServer::messages() const {
  std::vector<ReceivedMessage> received;
  // Messages are read from 1 upward and stop at the first number without a .json file.
  for (int n = 1; std::filesystem::exists(folder_ / (std::to_string(n) + ".json")); ++n)
    received.push_back(
        {fileText(folder_ / (std::to_string(n) + ".eml")), fileText(folder_ / (std::to_string(n) + ".json"))});
  return received;
}

DnsServer::DnsServer(const std::vector<std::string> &mxHosts) : folder_(newTemporaryFolder("crashnote_dns_")) {
  port_ = freeLoopbackPort();
  // dnsmasq is told to run as the current user, or as nobody when the user has no passwd entry.
  const passwd *user = ::getpwuid(::geteuid());
  std::vector<std::string> arguments{"/usr/sbin/dnsmasq",
                                     "--port=" + std::to_string(port_),
                                     "--listen-address=127.0.0.1",
                                     "--bind-interfaces",
                                     "--no-resolv",
                                     "--no-hosts",
                                     "--conf-file=/dev/null",
                                     "--local=/test/",
                                     "--user=" + std::string(user ? user->pw_name : "nobody"),
                                     "--pid-file=" + (folder_ / "dnsmasq.pid").string(),
                                     "--keep-in-foreground",
                                     "--log-facility=-"};
  for (const std::string &mx : mxHosts) arguments.push_back("--mx-host=" + mx);
  process_ = std::make_unique<PeerProcess>(arguments);
  // running_ is true only when a line holding "]: started" appears in the output within the
  // default wait.
  running_ = !process_->waitForLine("]: started").empty();
}

TestCertificates::TestCertificates(const std::string &serverName) : folder_(newTemporaryFolder("crashnote_ca_")) {
  const std::string f = folder_.string();
  const std::string commands =
      "cd '" + f +
      "' && openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 2 -subj '/CN=CrashNote Test CA' "
      "-addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign 2>/dev/null "
      "&& openssl req -newkey rsa:2048 -nodes -keyout server.key -out server.csr -subj '/CN=" +
      serverName + "' 2>/dev/null && printf 'subjectAltName=DNS:" + serverName +
      ",IP:127.0.0.1\\n' > san.ext && openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial "
      "-out server.pem -days 2 -extfile san.ext 2>/dev/null";
  made_ = std::system(commands.c_str()) == 0;
}

TestCertificates::~TestCertificates() { std::filesystem::remove_all(folder_); }

}  // namespace crashnote::test
