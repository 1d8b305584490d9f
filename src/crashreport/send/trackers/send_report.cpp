/*
 * Runs a dialogue on a fresh connection for each send and keeps the last response for the caller.
 * The last page's form is parsed on first use and dropped before each request, so form() and
 * page() read the page that the previous sendAndCheck brought. A FormFiller holds that parsed page
 * and the connection's fields, so it lasts only until the next request.
 */
#include "src/crashreport/send/trackers/send_report.h"

namespace crashnote::send::trackers {

THTTPSendReport::THTTPSendReport(const ConnectionSettings &settings, TrackerInput input)
    : settings_(settings),
      input_(std::move(input)),
      connectionClass_([](const ConnectionSettings &s) { return std::make_unique<THTTPConnectionBase>(s); }) {}

THTTPSendReport::~THTTPSendReport() = default;

int THTTPSendReport::send() {
  // The connection is made anew on each send, by the class that setConnectionClass chose.
  connection_ = connectionClass_(settings_);
  int result = trUnknown;
  try {
    connection_->open();
    result = dialogue();
    lastResponse_ = connection_->response();
    connection_->close();
  } catch (const ConnectionFailure &failure) {
    lastResponse_ = connection_->response();
    lastResponse_.errorText = failure.what();
    result = trUnknown;
  }
  connection_.reset();
  return result;
}

void THTTPSendReport::prepare(std::string page, RequestMethod method) { connection_->prepare(std::move(page), method); }

const PageForm &THTTPSendReport::page() {
  if (!page_) page_.emplace(connection_->response().page);
  return *page_;
}

void THTTPSendReport::field(std::string name, std::string value) {
  connection_->addField(std::move(name), std::move(value));
}

FormFiller THTTPSendReport::form() { return FormFiller(page(), connection_->fields()); }

void THTTPSendReport::attachReport(const std::string &fieldName) {
  if (!input_.attachment.isEmpty()) connection_->addFile(fieldName, input_.attachment);
}

bool THTTPSendReport::sendAndCheck(std::initializer_list<PageCheck> anyOf) {
  // The cached form is dropped first, so that no form of an earlier page is read after this
  // request.
  page_.reset();
  if (!connection_->send()) return false;
  const THTTPResponse &response = connection_->response();
  for (const PageCheck &check : anyOf)
    if (pageMatches(response.documentName, response.body, check)) return true;
  return false;
}

bool THTTPSendReport::pageContains(std::string_view text) const {
  return connection_->response().body.find(text) != std::string::npos;
}

bool THTTPSendReport::pageLinks(std::string_view marker) const {
  return containsNoCase(connection_->response().body, marker);
}

// The marker is looked for in the blanked body, the same text the checks see.
std::string THTTPSendReport::numberAfter(std::string_view marker) const {
  return valueAfterMarker(connection_->response().body, marker);
}

}  // namespace crashnote::send::trackers
