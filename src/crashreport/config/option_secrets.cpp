/*
 * Clears or copies the password fields through secretFields, whose fixed order lets
 * takeSecretsFrom pair each source pointer with the same field of the target.
 */
#include "src/crashreport/config/option_secrets.h"

namespace crashnote {

OptionValues withoutSecrets(OptionValues options) {
  for (std::string *field : secretFields(options)) field->clear();
  return options;
}

void takeSecretsFrom(OptionValues &options, const OptionValues &source) {
  const auto from = secretFields(source);
  const auto to = secretFields(options);
  for (std::size_t i = 0; i < from.size(); ++i) *to[i] = *from[i];
}

}  // namespace crashnote
