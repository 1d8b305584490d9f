#pragma once

// The options that are secrets: the passwords for SMTP, the proxy, the web,
// the bug tracker and the package. They stay inside the reporter's process;
// whatever leaves it (shared memory, the dialog process) goes without them.

#include "src/crashreport/config/option_values.h"

#include <array>
#include <string>

namespace crashnote {

// The password fields, in a fixed order; const or not as the options are.
template <typename Options>
auto secretFields(Options &options) {
  return std::array{&options.smtpPassword, &options.proxyPassword, &options.webPassword, &options.trackerPassword,
                    &options.zipPassword};
}

// The options with every password emptied.
OptionValues withoutSecrets(OptionValues options);

// Gives `options` the passwords of `source`.
void takeSecretsFrom(OptionValues &options, const OptionValues &source);

}  // namespace crashnote
