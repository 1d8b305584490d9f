#pragma once

// One web site session of a tracker dialogue on the reporter's web client:
// requests on pages below the tracker's base path, with the login's cookies
// kept for the session, redirects followed by hand, and the last response
// kept for the dialogue's checks and form helpers.

#include "src/crashreport/send/trackers/form_helpers.h"
#include "src/crashreport/send/web/internet_session.h"
#include "src/crashreport/send/web/web_address.h"

#include <memory>
#include <QString>
#include <stdexcept>
#include <string>
#include <vector>

namespace crashnote::send::trackers {

// The status notifications of a connection, in their numbering.
enum TrackerStatus : int {
  tsConnecting = 0,
  tsConnected,
  tsLogin,
  tsChoosingProject,
  tsSearching,
  tsModifying,
  tsTransfer,  // with the percentage done
  tsRequestDone,
  tsClosing,
  tsClosed,
};

enum class RequestMethod { Get, PostForm, PostMultipart };

struct THTTPResponse {
  long statusCode = 0;
  std::string statusText;
  std::string rawHeaders;
  std::string page;          // the body as it came, which the form helpers read
  std::string body;          // with every character below 32 made a blank
  std::string documentName;  // the file name of the last page's path
  int errorCode = 0;
  std::string errorText;

  void clear() { *this = THTTPResponse(); }
};

// What a connection is made from: the tracker's address (with the web port
// and credentials) and the session's proxy, certificates and time-outs.
struct ConnectionSettings {
  web::WebAddress address;
  web::SessionSettings session;
};

// Thrown when the connection cannot be opened or closed.
class ConnectionFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class THTTPConnectionBase {
 public:
  explicit THTTPConnectionBase(const ConnectionSettings &settings);
  virtual ~THTTPConnectionBase();
  THTTPConnectionBase(const THTTPConnectionBase &) = delete;
  THTTPConnectionBase &operator=(const THTTPConnectionBase &) = delete;

  virtual void open();
  virtual void close();
  virtual void statusNotification(int kind, int value);

  // A page below the base path (it may hold a query), with no fields and
  // no files yet.
  void prepare(std::string page, RequestMethod method);
  FormFields &fields() { return fields_; }
  void addField(std::string name, std::string value);
  void addFile(std::string name, QString path);
  // False when a call of the web client failed; its code and text are then
  // in the response.
  bool send();
  const THTTPResponse &response() const { return response_; }

  // Redirects followed for one request at most; the answer after them ends
  // the request as it is.
  static constexpr int kMostRedirects = 10;
  static constexpr std::size_t kChunkSize = 4096;

 private:
  struct File {
    std::string name;
    QString path;
  };
  std::string pageUrl() const;
  web::Request requestFor(const std::string &url, web::RequestBody *&body, std::unique_ptr<web::RequestBody> &owner);
  void keep(const web::Response &answer, const std::string &url);

  ConnectionSettings settings_;
  std::string origin_;    // scheme, host and port
  std::string basePath_;  // ends with "/"
  std::unique_ptr<web::InternetSession> session_;
  std::string page_;
  RequestMethod method_ = RequestMethod::Get;
  FormFields fields_;
  std::vector<File> files_;
  std::string absoluteUrl_;  // a redirect's target, instead of the page
  THTTPResponse response_;
};

// Every byte but "0"-"9", "A"-"Z" and "a"-"z" as "%" and two upper-case
// hexadecimal digits.
std::string encodeFormValue(std::string_view value);

}  // namespace crashnote::send::trackers
