#pragma once

// The base of the tracker dialogues: a sequence of requests on one
// connection, each followed by a check of the page it brought, the first
// failure ending the dialogue with its result code.

#include "src/crashreport/send/trackers/form_helpers.h"
#include "src/crashreport/send/trackers/tracker_connection.h"
#include "src/crashreport/send/trackers/tracker_values.h"

#include <functional>
#include <memory>
#include <optional>
#include <QString>

namespace crashnote::send::trackers {

// What a dialogue ends with.
enum TrackerResult : int {
  trDone = 0,  // created or updated, or the count is at its limit
  trClosed,    // the entry exists and is closed
  trUnknown,
  trLogin,
  trSelection,
  trSearch,
  trInsert,
  trModify,
};

struct TrackerInput {
  TrackerValues values;
  TrackerOptions options;
  QString attachment;  // empty: none
};

class THTTPSendReport {
 public:
  using ConnectionClass = std::function<std::unique_ptr<THTTPConnectionBase>(const ConnectionSettings &)>;

  THTTPSendReport(const ConnectionSettings &settings, TrackerInput input);
  virtual ~THTTPSendReport();
  THTTPSendReport(const THTTPSendReport &) = delete;
  THTTPSendReport &operator=(const THTTPSendReport &) = delete;

  // THTTPConnectionBase unless set.
  void setConnectionClass(ConnectionClass connectionClass) { connectionClass_ = std::move(connectionClass); }
  // Opens the connection, runs the dialogue and closes it again.
  virtual int send();
  const THTTPResponse &lastResponse() const { return lastResponse_; }

 protected:
  virtual int dialogue() = 0;

  const TrackerInput &input() const { return input_; }
  void notify(TrackerStatus status) { connection_->statusNotification(status, 0); }
  // A new request; the fields are then added from the last page.
  void prepare(std::string page, RequestMethod method);
  // A fixed field of the prepared request.
  void field(std::string name, std::string value);
  // The fields copied from the last page.
  FormFiller form();
  void attachReport(const std::string &fieldName);
  // The prepared request went through and its page passes one of the checks.
  bool sendAndCheck(std::initializer_list<PageCheck> anyOf);
  bool pageContains(std::string_view text) const;
  // The link to a known entry is looked for as its number is read: in the
  // lower-cased page.
  bool pageLinks(std::string_view marker) const;
  std::string numberAfter(std::string_view marker) const;
  const PageForm &page();

 private:
  ConnectionSettings settings_;
  TrackerInput input_;
  ConnectionClass connectionClass_;
  std::unique_ptr<THTTPConnectionBase> connection_;
  std::optional<PageForm> page_;
  THTTPResponse lastResponse_;
};

}  // namespace crashnote::send::trackers
