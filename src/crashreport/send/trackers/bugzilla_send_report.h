#pragma once

// Filing a report in Bugzilla through its web pages.

#include "src/crashreport/send/trackers/send_report.h"

namespace crashnote::send::trackers {

class THTTPBugzillaSendReport : public THTTPSendReport {
 public:
  using THTTPSendReport::THTTPSendReport;

 protected:
  int dialogue() override;

 private:
  int create();
  int update();
};

}  // namespace crashnote::send::trackers
