/*
 * Expands %NAME% references in option texts and maintains the report variables in two places. A
 * private table under a mutex holds each value whole, and expansion reads it first. The process
 * environment holds copies cut to a size that still lets child processes start.
 * reserveReportEnvironment must run before setReportEnvironment can export anything, since
 * exporting only replaces names already present. startableEnvironment then filters the live
 * environment for the processes the reporter starts.
 */
#include "src/crashreport/processing/environment.h"

#include "src/crashreport/config/option_secrets.h"

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>

extern char **environ;

namespace crashnote {

namespace {

// Including "name=" and the terminating zero.
constexpr std::size_t kLongestStartableString = 128 * 1024 - 1;

constexpr const char *kVariableNames[] = {"_MainModuleName",   "_MainModuleDesc",   "_MainModuleVer",
                                          "_ExceptModuleName", "_ExceptModuleDesc", "_ExceptModuleVer",
                                          "_ExceptMsg",        "_BugReport",        "_LineBreak"};

std::mutex tableMutex;
// Keys are the variable names without percent signs; values are never cut, unlike their exported
// copies.
std::map<std::string, std::string> table;  // the report's variables, whole

// Returns a copy taken under the lock, so the caller never holds a reference into the table while
// another thread writes it.
std::optional<std::string> reportVariable(const std::string &name) {
  std::lock_guard lock(tableMutex);
  auto found = table.find(name);
  if (found == table.end()) return std::nullopt;
  return found->second;
}

// Replaces a value that is already there; never adds a name.
void replaceExported(const char *name, const std::string &value) {
  // getenv returning null means the name was never reserved, so nothing is added and the
  // environment array is not grown.
  if (std::getenv(name)) ::setenv(name, exportedValue(value).c_str(), 1);
}

// Calls `plain` with each run of text and `reference` with each name
// enclosed in two percent signs ("%%" is a name that is empty).
void scanReferences(const std::string &text, const std::function<void(std::string_view)> &plain,
                    const std::function<void(const std::string &)> &reference) {
  std::size_t pos = 0;
  // Example: "a%X%b%" gives plain "a", reference "X", then no closing sign after the last '%', so
  // "b%" passes as plain text.
  while (pos < text.size()) {
    auto open = text.find('%', pos);
    auto close = open == std::string::npos ? std::string::npos : text.find('%', open + 1);
    if (close == std::string::npos) {
      plain(std::string_view(text).substr(pos));
      break;
    }
    plain(std::string_view(text).substr(pos, open - pos));
    reference(text.substr(open + 1, close - open - 1));
    pos = close + 1;
  }
}

}  // namespace

std::string expandEnvironment(const std::string &text) {
  std::string out;
  scanReferences(
      text, [&](std::string_view run) { out += run; },
      [&](const std::string &name) {
        // An empty name comes from "%%", which expands to a single '%'.
        if (name.empty()) {
          out += '%';
        } else if (auto own = reportVariable(name)) {
          out += *own;
        } else if (const char *value = std::getenv(name.c_str())) {
          out += value;
        }
        // Unset variables expand to nothing.
      });
  return out;
}

void reserveReportEnvironment() {
  // The zero overwrite flag leaves any value the program already set untouched.
  for (const char *name : kVariableNames)
    if (!std::getenv(name)) ::setenv(name, "", 0);
}

void setReportEnvironment(const ReportEnvironment &v) {
  const std::pair<const char *, const std::string *> vars[] = {
      {"_MainModuleName", &v.mainModuleName},
      {"_MainModuleDesc", &v.mainModuleDesc},
      {"_MainModuleVer", &v.mainModuleVer},
      {"_ExceptModuleName", &v.exceptModuleName},
      {"_ExceptModuleDesc", &v.exceptModuleDesc},
      {"_ExceptModuleVer", &v.exceptModuleVer},
      {"_ExceptMsg", &v.exceptMsg},
      {"_BugReport", &v.bugReport},
  };
  {
    std::lock_guard lock(tableMutex);
    // The table is filled before the exports so that expansions running during or after the export
    // already see the whole values.
    for (auto [name, value] : vars) table[name] = *value;
    table["_LineBreak"] = "\r\n";
  }
  for (auto [name, value] : vars) replaceExported(name, *value);
  replaceExported("_LineBreak", "\r\n");
}

std::string exportedValue(const std::string &value) {
  if (value.size() <= kExportedValueLimit) return value;
  // The cut leaves room for the marker, so the result never exceeds kExportedValueLimit.
  std::size_t cut = kExportedValueLimit - std::strlen(kCutMarker);
  // Never in the middle of a UTF-8 character.
  while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
  return value.substr(0, cut) + kCutMarker;
}

std::vector<char *> startableEnvironment(const OptionValues &options) {
  // A password option may name the variable that holds it, or hold its value.
  std::set<std::string, std::less<>> secretNames{"_BugReport"};
  std::set<std::string, std::less<>> secretValues;
  for (const std::string *secret : secretFields(options)) {
    if (secret->empty()) continue;
    secretValues.insert(*secret);
    // Both the literal option text and its expansion are withheld, since a password may be stored
    // either way.
    secretValues.insert(expandEnvironment(*secret));
    scanReferences(
        *secret, [](std::string_view) {}, [&](const std::string &name) { secretNames.insert(name); });
  }
  // A secret made only of unset references expands to an empty string; removing it keeps every
  // variable with an empty value startable.
  secretValues.erase(std::string());
  std::vector<char *> startable;
  for (char **entry = environ; entry && *entry; ++entry) {
    const std::string_view string(*entry);
    const std::size_t equals = string.find('=');
    // Entries without '=' are dropped along with overlong ones, withheld names and values equal to
    // a secret.
    if (string.size() > kLongestStartableString || equals == std::string_view::npos ||
        secretNames.contains(string.substr(0, equals)) || secretValues.contains(string.substr(equals + 1)))
      continue;
    // The vector points at the environment's own strings rather than copies.
    startable.push_back(*entry);
  }
  // The closing null makes the vector usable as an envp array.
  startable.push_back(nullptr);
  return startable;
}

}  // namespace crashnote
