#pragma once

// The Internet session that the options ask for: their proxy, and the
// certificates a test trusts instead of the system's.

#include "src/crashreport/config/option_values.h"
#include "src/crashreport/send/web/internet_session.h"

namespace crashnote::send::web {

SessionSettings sessionSettingsFor(const OptionValues &options);

}  // namespace crashnote::send::web
