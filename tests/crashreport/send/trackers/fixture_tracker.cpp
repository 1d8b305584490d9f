#include "tests/crashreport/send/trackers/fixture_tracker.h"

#include <QDir>
#include <QJsonDocument>

namespace crashnote::test {

namespace {

QJsonArray jsonArray(const QString &path) {
  return QJsonDocument::fromJson(QByteArray::fromStdString(readWholeFile(path))).array();
}

}  // namespace

FixtureTracker::FixtureTracker(const std::string &kind, const QStringList &arguments, const std::string &entries,
                               bool tls)
    : kind_(kind), tls_(tls) {
  QDir(folder_.path()).mkpath("state");
  writeWholeFile(folder_.filePath("entries.json"), entries);
  QStringList all{QString::fromStdString(kind),
                  QStringLiteral(CRASHNOTE_TRACKER_PAGES "/") + QString::fromStdString(kind), folder_.filePath("state"),
                  "--entries", folder_.filePath("entries.json")};
  if (tls) all << "--tls-dir" << folder_.path();
  server_.emplace(QStringLiteral(CRASHNOTE_TRACKER_FIXTURE), all + arguments);
}

std::string FixtureTracker::webAddress() const { return (tls_ ? "https://127.0.0.1/" : "http://127.0.0.1/") + kind_; }

send::trackers::ConnectionSettings FixtureTracker::settings() const {
  send::trackers::ConnectionSettings settings;
  settings.address.scheme = tls_ ? "https" : "http";
  settings.address.host = "127.0.0.1";
  settings.address.port = std::uint32_t(port());
  settings.address.path = kind_;
  if (tls_) settings.session.caFile = caFile();
  return settings;
}

std::string FixtureTracker::caFile() const { return folder_.filePath("ca.pem").toStdString(); }

QJsonArray FixtureTracker::requests() const { return jsonArray(folder_.filePath("state/requests.json")); }

QJsonArray FixtureTracker::entries() const { return jsonArray(folder_.filePath("state/entries.json")); }

std::string FixtureTracker::body(int n) const {
  return readWholeFile(folder_.filePath(QStringLiteral("state/body-%1.bin").arg(n)));
}

std::string FixtureTracker::attachedFile(int n) const {
  const QString contentType = requests().at(n)["content_type"].toString();
  const qsizetype boundary = contentType.indexOf(QStringLiteral("boundary="));
  if (boundary < 0) return {};
  const std::string delimiter = "\r\n--" + contentType.mid(boundary + 9).remove('"').toStdString();
  const std::string whole = body(n);
  const std::size_t name = whole.find("filename=\"");
  const std::size_t start = whole.find("\r\n\r\n", name);
  const std::size_t end = whole.find(delimiter, start);
  if (name == std::string::npos || start == std::string::npos || end == std::string::npos) return {};
  return whole.substr(start + 4, end - start - 4);
}

QStringList fieldLines(const QJsonObject &request) {
  QStringList lines;
  for (const QJsonValue &field : request["fields"].toArray())
    lines << field.toArray()[0].toString() + "=" + field.toArray()[1].toString();
  return lines;
}

std::optional<QString> fieldValue(const QJsonObject &request, const QString &name) {
  for (const QJsonValue &field : request["fields"].toArray())
    if (field.toArray()[0].toString() == name) return field.toArray()[1].toString();
  return std::nullopt;
}

QStringList pagesOf(const QJsonArray &requests) {
  QStringList pages;
  for (const QJsonValue &request : requests) pages << request["page"].toString();
  return pages;
}

}  // namespace crashnote::test
