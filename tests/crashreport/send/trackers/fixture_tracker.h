#pragma once

// A fixture tracker of tracker_fixture.py on 127.0.0.1: its requests and
// entries as it recorded them, and the settings a dialogue reaches it with.

#include "src/crashreport/send/trackers/send_report.h"
#include "tests/crashreport/send/web/fixture_servers.h"

#include <optional>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

namespace crashnote::test {

class FixtureTracker {
 public:
  // kind: "mantis", "bugzilla" or "fogbugz"; entries: a JSON array of the
  // entries it starts with; with tls it serves HTTPS (its CA in caFile()).
  FixtureTracker(const std::string &kind, const QStringList &arguments = {}, const std::string &entries = "[]",
                 bool tls = false);

  int port() const { return server_->port(); }
  // The web address option that reaches it, as "http://127.0.0.1/mantis".
  std::string webAddress() const;
  send::trackers::ConnectionSettings settings() const;
  std::string caFile() const;

  // Every request, in order: method, page, query, fields ([name, value]),
  // files, cookie (the login's came along), authorization, agent, via,
  // content_type.
  QJsonArray requests() const;
  QJsonArray entries() const;
  // The raw body of request n.
  std::string body(int n) const;
  // The bytes of the first file request n carried (multipart form);
  // empty when it carried none.
  std::string attachedFile(int n) const;

 private:
  std::string kind_;
  bool tls_;
  QTemporaryDir folder_;
  std::optional<FixtureServer> server_;
};

// The entries JSON of a tracker of that kind holding one entry with this
// title, open or closed, its other fields set as a user would have left them.
std::string storedEntry(const std::string &kind, const std::string &title, bool closed = false);

// The fields of a recorded request as name=value lines in their order.
QStringList fieldLines(const QJsonObject &request);
// The value of the first field of that name.
std::optional<QString> fieldValue(const QJsonObject &request, const QString &name);
// The pages of the recorded requests, in order.
QStringList pagesOf(const QJsonArray &requests);

}  // namespace crashnote::test
