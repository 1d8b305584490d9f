// Fuzz target: any bytes as a log file.
#include "src/crashreport/report/log/log_entries.h"
#include "src/crashreport/report/log/log_items.h"
#include "src/crashreport/report/log/log_stream.h"
#include "src/crashreport/report/log/xml_export.h"
#include "tests/fuzz/fuzz_input_file.h"

#include <cstdint>
#include <cstdlib>

using namespace crashnote::report;

namespace {

// The entries of the bytes as a file read a few bytes at a time, so that
// runs of line breaks fall across the reads.
QStringList streamedEntries(const std::uint8_t *data, std::size_t size) {
  const QString path = fuzzInputFile(QStringLiteral("fuzz.cnl"), data, size);
  QStringList entries;
  LogEntryStream stream(path, qsizetype(1 + size % 7));
  while (std::optional<QString> entry = stream.next()) entries += *entry;
  return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
  const QStringList entries = splitLogText(text);
  // Reading the file piece by piece gives what reading it whole gives.
  if (streamedEntries(data, size) != entries) std::abort();
  // Writing the entries back and reading them again changes nothing.
  if (splitLogText(joinLogEntries(entries)) != entries) std::abort();
  for (const QString &entry : entries) {
    if (!entry.contains(QStringLiteral("-\r\n|"))) std::abort();
    readLogItem(entry, QStringLiteral("2.7"));
    readLogItem(entry, QStringLiteral("1.3"));
    countRepeat(entry, QStringLiteral("Count"));
  }
  logToXml(entries);
  return 0;
}
