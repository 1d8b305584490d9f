/*
 * Keeps one module's option values, reports changes through an optional callback, and saves or
 * loads the values as a length-prefixed record. Every setter goes through update, which wraps the
 * change in a beginUpdate/endUpdate pair, so changed fires once, when the outermost group closes.
 * A caller can wrap several setters in its own pair to get a single notice for all of them.
 */
#include "src/crashreport/config/module_options.h"

#include "src/crashreport/config/byte_stream.h"
#include "src/crashreport/config/options_codec.h"
#include "src/crashreport/exceptions/exceptions.h"

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <vector>

namespace crashnote {

void TCrashNoteModuleOptions::changed() {
  if (onChange_) onChange_();
}

void TCrashNoteModuleOptions::endUpdate() {
  // An unmatched endUpdate at depth 0 does nothing, so it cannot drive the depth negative and
  // block later notices.
  if (updateDepth_ > 0 && --updateDepth_ == 0) changed();
}

void TCrashNoteModuleOptions::setActive(bool on) {
  update([on](OptionValues &v) { v.active = on; });
}

void TCrashNoteModuleOptions::setFreezeDetection(bool on) {
  update([on](OptionValues &v) { v.freezeDetection = on; });
}

void TCrashNoteModuleOptions::assign(const TCrashNoteModuleOptions *source) {
  if (!source) throw EConvertError("Impossible to assign nil as TCrashNoteModuleOptions.");
  // Self-assignment returns before update, so no change is announced.
  if (source == this) return;
  update([source](OptionValues &v) { v = source->values_; });
}

void TCrashNoteModuleOptions::reset() {
  update([](OptionValues &v) { v = OptionValues{}; });
}

void TCrashNoteModuleOptions::saveToStream(std::ostream &out) const {
  ByteWriter w;
  auto record = encodeOptions(values_);
  // ByteWriter writes a 4-byte length ahead of the record, and loadFromStream reads that length
  // back first.
  w.u32(static_cast<std::uint32_t>(record.size()));
  w.raw(record);
  out.write(reinterpret_cast<const char *>(w.bytes().data()), static_cast<std::streamsize>(w.bytes().size()));
  if (!out) throw EInOutError("Cannot write the options.");
}

void TCrashNoteModuleOptions::loadFromStream(std::istream &in) {
  unsigned char sizeBytes[4];
  if (!in.read(reinterpret_cast<char *>(sizeBytes), 4)) throw EReadError("Cannot read the options.");
  const std::uint32_t size = ByteReader(sizeBytes).u32();
  // The record grows with what arrives: a damaged size word must not
  // reserve gigabytes before the stream turns out short.
  constexpr std::size_t kPiece = 64 * 1024;
  std::vector<std::uint8_t> record;
  while (record.size() < size) {
    const std::size_t at = record.size();
    record.resize(at + std::min<std::size_t>(kPiece, size - at));
    if (!in.read(reinterpret_cast<char *>(record.data() + at), std::streamsize(record.size() - at)))
      throw EReadError("Cannot read the options.");
  }
  // Decoding into a local first leaves the current values untouched if reading or decoding throws,
  // and any std::exception from decodeOptions surfaces as EReadError. Only a complete record
  // reaches update.
  OptionValues loaded;
  try {
    loaded = decodeOptions(record);
  } catch (const std::exception &) {
    throw EReadError("Cannot read the options.");
  }
  update([&loaded](OptionValues &v) { v = std::move(loaded); });
}

void TCrashNoteModuleOptions::saveToFile(const std::string &path) const {
  // The options hold the passwords: a file made here is the user's alone
  // before anything is written into it.
  if (const int made = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600); made >= 0) ::close(made);
  // The open above sets the mode only when it creates the file. An existing file keeps its mode
  // and is truncated here.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw EFCreateError("Cannot create file \"" + path + "\".");
  saveToStream(out);
}

void TCrashNoteModuleOptions::loadFromFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw EFOpenError("Cannot open file \"" + path + "\".");
  loadFromStream(in);
}

}  // namespace crashnote
