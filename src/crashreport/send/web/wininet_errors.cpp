/*
 * Translates curl failure codes into WinInet's error codes and descriptions. internetErrorFor
 * looks the curl code up in kCodes. An unlisted code passes through with curl's own text; a listed
 * one gets the WinInet code and that code's description from kDescriptions. Certificate
 * verification failures are not settled by the table alone: certificateCode reads curl's text to
 * choose among the expired, wrong-name, revoked and unknown-authority codes. Both lookups are
 * linear searches over small constant arrays.
 */
#include "src/crashreport/send/web/wininet_errors.h"

#include <algorithm>
#include <curl/curl.h>
#include <iterator>

namespace crashnote::send::web {

namespace {

// text points at a string literal with static lifetime, so handing it out as a std::string never
// reads freed storage.
struct Description {
  int code;
  const char *text;
};

// WinInet's own words for each code.
constexpr Description kDescriptions[] = {
    {12002, "The request has timed out."},
    {12003,
     "An extended error was returned from the server. This is typically a string or buffer containing a verbose "
     "error message. Call InternetGetLastResponseInfo to retrieve the error text."},
    {12004, "An internal error has occurred."},
    {12005, "The URL is invalid."},
    {12006, "The URL scheme could not be recognized, or is not supported."},
    {12007, "The server name could not be resolved."},
    {12013,
     "The request to connect and log on to an FTP server could not be completed because the supplied user name is "
     "incorrect."},
    {12014,
     "The request to connect and log on to an FTP server could not be completed because the supplied password is "
     "incorrect."},
    {12015, "The request to connect to and log on to an FTP server failed."},
    {12016, "The requested operation is invalid."},
    {12020, "The request cannot be made via a proxy."},
    {12028, "The requested item could not be located."},
    {12029, "The attempt to connect to the server failed."},
    {12030, "The connection with the server has been terminated."},
    {12031, "The connection with the server has been reset."},
    {12033, "The request to the proxy was invalid."},
    {12037, "SSL certificate date that was received from the server is bad. The certificate is expired."},
    {12038,
     "SSL certificate common name (host name field) is incorrect\u2014for example, if you entered www.server.com and "
     "the common name on the certificate says www.different.com."},
    {12039, "The application is moving from a non-SSL to an SSL connection because of a redirect."},
    {12040, "The application is moving from an SSL to an non-SSL connection because of a redirect."},
    {12041,
     "The content is not entirely secure. Some of the content being viewed may have come from unsecured servers."},
    {12042,
     "The application is posting and attempting to change multiple lines of text on a server that is not secure."},
    {12043, "The application is posting data to a server that is not secure."},
    {12044, "The server is requesting client authentication."},
    {12045, "The function is unfamiliar with the Certificate Authority that generated the server's certificate."},
    {12052, "The data being submitted to an SSL connection is being redirected to a non-SSL connection."},
    {12055, "The SSL certificate contains errors."},
    {12111, "The FTP operation was not completed because the session was aborted."},
    {12112, "Passive mode is not available on the server."},
    {12133, "The end of the data has been reached."},
    {12150, "The requested header could not be located."},
    {12151, "The server did not return any headers."},
    {12152, "The server response could not be parsed."},
    {12153, "The supplied header is invalid."},
    {12160, "The HTTP request was not redirected."},
    {12161, "The HTTP cookie requires confirmation."},
    {12162, "The HTTP cookie was declined by the server."},
    {12163, "The Internet connection has been lost."},
    {12164, "The website or server indicated is unreachable."},
    {12165, "The designated proxy server cannot be reached."},
    {12166, "There was an error in the automatic proxy configuration script."},
    {12167, "The automatic proxy configuration script could not be downloaded."},
    {12168, "The redirection requires user confirmation."},
    {12169, "SSL certificate is invalid."},
    {12170, "SSL certificate was revoked."},
    {12171, "The function failed due to a security check."},
};

// Several curl codes may share a WinInet code, as CURLE_FAILED_INIT and CURLE_OUT_OF_MEMORY share
// 12004. Each curl code appears once, so the first match found is the only one.
struct CurlToWinInet {
  CURLcode curl;
  int winInet;
};

// The one mapping from curl's failures to WinInet's codes. A certificate
// that was not accepted is told apart by curl's text below.
constexpr CurlToWinInet kCodes[] = {
    {CURLE_FAILED_INIT, 12004},
    {CURLE_OUT_OF_MEMORY, 12004},
    {CURLE_URL_MALFORMAT, 12005},
    {CURLE_UNSUPPORTED_PROTOCOL, 12006},
    {CURLE_COULDNT_RESOLVE_PROXY, 12165},
    {CURLE_COULDNT_RESOLVE_HOST, 12007},
    {CURLE_COULDNT_CONNECT, 12029},
    {CURLE_OPERATION_TIMEDOUT, 12002},
    {CURLE_FTP_ACCEPT_TIMEOUT, 12002},
    {CURLE_WEIRD_SERVER_REPLY, 12152},
    {CURLE_REMOTE_ACCESS_DENIED, 12003},
    {CURLE_UPLOAD_FAILED, 12003},
    {CURLE_QUOTE_ERROR, 12003},
    {CURLE_REMOTE_FILE_NOT_FOUND, 12003},
    {CURLE_FTP_WEIRD_PASV_REPLY, 12112},
    {CURLE_FTP_WEIRD_227_FORMAT, 12112},
    {CURLE_FTP_CANT_GET_HOST, 12112},
    {CURLE_LOGIN_DENIED, 12015},
    {CURLE_GOT_NOTHING, 12030},
    {CURLE_PARTIAL_FILE, 12030},
    {CURLE_SEND_ERROR, 12030},
    {CURLE_RECV_ERROR, 12031},
    {CURLE_PEER_FAILED_VERIFICATION, 12045},
};

// The words are tested in a fixed order, so a text that says both "expired" and "revoked" gets
// 12037. A text with none of them falls back to 12045, the unknown-authority code.
int certificateCode(const std::string &curlText) {
  const auto says = [&](const char *words) { return curlText.find(words) != std::string::npos; };
  if (says("expired") || says("not yet valid")) return 12037;
  if (says("subject name") || says("does not match target host")) return 12038;
  if (says("revoked")) return 12170;
  return 12045;
}

}  // namespace

// Returns an empty string for a code with no entry, such as a curl code that internetErrorFor
// passed through.
std::string winInetDescription(int code) {
  const auto found = std::find_if(std::begin(kDescriptions), std::end(kDescriptions),
                                  [code](const Description &d) { return d.code == code; });
  return found == std::end(kDescriptions) ? std::string() : found->text;
}

// Example: CURLE_COULDNT_CONNECT gives {12029, "The attempt to connect to the server failed."}.
InternetError internetErrorFor(int curlCode, const std::string &curlText) {
  const auto found = std::find_if(std::begin(kCodes), std::end(kCodes),
                                  [curlCode](const CurlToWinInet &c) { return c.curl == curlCode; });
  // An unmapped failure keeps curl's own number and text, so the result's code can be a small curl
  // value instead of one in the 12000 range.
  if (found == std::end(kCodes)) return {curlCode, curlText};
  // For the peer-verification entry, its listed 12045 is not used directly; the code comes from
  // the text. For example, "certificate has expired" gives 12037.
  const int code = found->curl == CURLE_PEER_FAILED_VERIFICATION ? certificateCode(curlText) : found->winInet;
  // Once a code is mapped, the description always comes from the table and never from curl's text.
  // Every code in kCodes or returned by certificateCode has an entry there.
  return {code, winInetDescription(code)};
}

}  // namespace crashnote::send::web
