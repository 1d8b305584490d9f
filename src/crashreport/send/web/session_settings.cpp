/*
 * Builds the Internet session settings from the options: the proxy host, user and password get
 * their environment references expanded, the port is taken as it is, and the CA file comes from
 * testCaFile().
 */
#include "src/crashreport/send/web/session_settings.h"

#include "src/crashreport/processing/environment.h"
#include "src/crashreport/send/trusted_certificates.h"

namespace crashnote::send::web {

SessionSettings sessionSettingsFor(const OptionValues &options) {
  SessionSettings settings;
  settings.proxy = {expandEnvironment(options.proxyHost), options.proxyPort, expandEnvironment(options.proxyUser),
                    expandEnvironment(options.proxyPassword)};
  settings.caFile = testCaFile();
  return settings;
}

}  // namespace crashnote::send::web
