/*
 * Starts a tracker fixture server in a private temporary folder and reads back what it records
 * there. The constructor writes the starting entries to entries.json, creates a state subfolder
 * and launches the server with the kind, the kind's page folder, the state folder and the entries
 * file. It adds the TLS folder when asked, then the caller's arguments. The readers only parse
 * files under state (requests.json, entries.json, body-N.bin), so each call sees what the server
 * has written so far. settings() and webAddress() build the loopback address the dialogues reach
 * it with, and the free helpers build stored-entry JSON and flatten recorded form fields.
 */
#include "tests/crashreport/send/trackers/fixture_tracker.h"

#include <QDir>
#include <QJsonDocument>

namespace crashnote::test {

namespace {

// Reads the whole file and returns its top-level JSON array. Through QJsonDocument's own
// behaviour, invalid JSON or a top-level object gives an empty array.
QJsonArray jsonArray(const QString &path) {
  return QJsonDocument::fromJson(QByteArray::fromStdString(readWholeFile(path))).array();
}

}  // namespace

FixtureTracker::FixtureTracker(const std::string &kind, const QStringList &arguments, const std::string &entries,
                               bool tls)
    : kind_(kind), tls_(tls) {
  // The state folder must exist before launch, because its path is the server's third argument and
  // every later read comes from inside it.
  QDir(folder_.path()).mkpath("state");
  writeWholeFile(folder_.filePath("entries.json"), entries);
  // The arguments go in this order: kind, the page folder (the compile-time
  // CRASHNOTE_TRACKER_PAGES root plus the kind, so "mantis" gives "<pages>/mantis"), the state
  // folder, then --entries with the file written just above.
  QStringList all{QString::fromStdString(kind),
                  QStringLiteral(CRASHNOTE_TRACKER_PAGES "/") + QString::fromStdString(kind), folder_.filePath("state"),
                  "--entries", folder_.filePath("entries.json")};
  // With TLS the server is given the temporary folder itself, and caFile() later looks for ca.pem
  // in that same folder.
  if (tls) all << "--tls-dir" << folder_.path();
  // The caller's arguments follow the fixed ones. server_ is optional so the server is only built
  // here, once the folder and entries file are in place.
  server_.emplace(QStringLiteral(CRASHNOTE_TRACKER_FIXTURE), all + arguments);
}

// The address carries no port; callers pass port() separately, as the delivery test does through
// webPort.
std::string FixtureTracker::webAddress() const { return (tls_ ? "https://127.0.0.1/" : "http://127.0.0.1/") + kind_; }

send::trackers::ConnectionSettings FixtureTracker::settings() const {
  send::trackers::ConnectionSettings settings;
  settings.address.scheme = tls_ ? "https" : "http";
  settings.address.host = "127.0.0.1";
  // port() asks the running server, so this relies on the constructor having emplaced server_.
  settings.address.port = std::uint32_t(port());
  settings.address.path = kind_;
  // The CA file is set only over TLS; plain HTTP settings leave caFile as default.
  if (tls_) settings.session.caFile = caFile();
  return settings;
}

std::string FixtureTracker::caFile() const { return folder_.filePath("ca.pem").toStdString(); }

QJsonArray FixtureTracker::requests() const { return jsonArray(folder_.filePath("state/requests.json")); }

QJsonArray FixtureTracker::entries() const { return jsonArray(folder_.filePath("state/entries.json")); }

// n is the zero-based request index matching requests().at(n), so body(0) reads body-0.bin, the
// first request's body.
std::string FixtureTracker::body(int n) const {
  return readWholeFile(folder_.filePath(QStringLiteral("state/body-%1.bin").arg(n)));
}

std::string FixtureTracker::attachedFile(int n) const {
  // Re-reads requests.json to get request n's recorded content type, then returns the second
  // member of what firstFormFile finds in that request's raw body.
  return firstFormFile(requests().at(n)["content_type"].toString().toStdString(), body(n)).second;
}

// Returns a one-element JSON array with the title spliced in. Only "mantis" and "bugzilla" are
// matched, so any other kind gets the FogBugz-shaped entry. Mantis marks closed as status "90"
// against "50", while the others use a boolean "closed". The fields are strings, as a page would
// show them, so posted-back values can be compared with them directly.
std::string storedEntry(const std::string &kind, const std::string &title, bool closed) {
  if (kind == "mantis")
    return R"([{"id": 7, "summary": ")" + title +
           R"(", "category": "2", "severity": "60", "reproducibility": "30", "reporter_id": "5",
              "view_state": "50", "handler_id": "6", "priority": "40", "resolution": "10", "status": ")" +
           (closed ? "90" : "50") + R"(", "description": "Line one\nLine \"two\" & <three>",
              "additional_information": "Seen at 10:00"}])";
  if (kind == "bugzilla")
    return R"([{"id": 12, "summary": ")" + title +
           R"(", "product": "Register", "component": "Screens", "rep_platform": "PC", "op_sys": "Linux",
              "version": "1.0", "priority": "P1", "bug_severity": "critical", "target_milestone": "2.0",
              "resolution": "", "delta_ts": "2026-12-01 10:00:00", "longdesclength": "3", "alias": "",
              "newcc": "", "cc": "ana@farmacia.example", "qa_contact": "qa@farmacia.example",
              "bug_file_loc": "http://", "status_whiteboard": "crash", "keywords": "", "requestee_type-6": "",
              "dependson": "", "blocked": "", "dup_id": "", "assigned_to": "bruno@farmacia.example", "closed": )" +
           (closed ? "true" : "false") + "}]";
  return R"([{"id": 305, "summary": ")" + title +
         R"(", "ixProject": "1", "ixArea": "2", "ixPersonAssignedTo": "5", "ixCategory": "1", "ixFixFor": "2",
            "ixPriority": "3", "dtTimeStamp": "2026-12-01T10:00:00Z", "ixBugEventLatest": "9",
            "ixPersonLastOwner": "5", "ixDiscussTopic": "0", "ixScreenshot": "0", "sDueDate": "", "sDueTime": "",
            "hrsCurrEstNew": "2", "hrsElapsedNew": "0", "closed": )" +
         (closed ? "true" : "false") + "}]";
}

// Each recorded field is a two-element [name, value] array, and the result keeps the recorded
// order. For example, ["bug_id","7"] becomes "bug_id=7".
QStringList fieldLines(const QJsonObject &request) {
  QStringList lines;
  for (const QJsonValue &field : request["fields"].toArray())
    lines << field.toArray()[0].toString() + "=" + field.toArray()[1].toString();
  return lines;
}

// Returns the first match only, so later fields of the same name are ignored. std::nullopt (no
// such field) is kept distinct from an empty value.
std::optional<QString> fieldValue(const QJsonObject &request, const QString &name) {
  for (const QJsonValue &field : request["fields"].toArray())
    if (field.toArray()[0].toString() == name) return field.toArray()[1].toString();
  return std::nullopt;
}

// Repeats are kept, one entry per request, so FogBugz's four posts give four "default.asp".
QStringList pagesOf(const QJsonArray &requests) {
  QStringList pages;
  for (const QJsonValue &request : requests) pages << request["page"].toString();
  return pages;
}

}  // namespace crashnote::test
