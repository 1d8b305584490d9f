/*
 * Reads and writes the configuration block in two layouts. The section form holds magic, version,
 * compile date, two leak bytes, 9-byte symbol entries and zlib-compressed options. After these
 * come a check word (the magic enciphered with the debug password) and then the compressed,
 * enciphered debug data up to the end. The trailer form holds version, date, uncompressed options
 * and plain debug data, each with its length, then the body size and magic as the file's last 8
 * bytes, so it is found from the end. Both readers turn any exception into Damaged.
 */
#include "src/crashreport/config/config_block.h"

#include "src/crashreport/config/block_cipher.h"
#include "src/crashreport/config/byte_stream.h"
#include "src/crashreport/config/options_codec.h"
#include "src/crashreport/config/zlib_codec.h"

namespace crashnote {

namespace {

// Together with kReporterVersion, only versions 6000..6006 are accepted after normalizing.
constexpr std::uint16_t kFirstSupportedVersion = 6000;

BlockReadResult damaged() { return {BlockStatus::Damaged, std::nullopt}; }

// Reverses packDebugData and the cipher step: decipher, decompress, then read the length-prefixed
// bytes. Anything after those bytes is ignored.
std::vector<std::uint8_t> unsealDebugData(std::span<const std::uint8_t> sealed, const std::string &password) {
  std::vector<std::uint8_t> compressed(sealed.begin(), sealed.end());
  applyBlockCipher(compressed, password);
  auto plain = zlibDecompress(compressed);
  ByteReader r(plain);
  auto bytes = r.take(r.u32());
  return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t> packDebugData(const std::vector<std::uint8_t> &debugData) {
  ByteWriter w;
  w.u32(static_cast<std::uint32_t>(debugData.size()));
  w.raw(debugData);
  return zlibCompress(w.bytes());
}

}  // namespace

bool isBlockMagic(std::uint32_t word) { return word == kBlockMagic || word == kBlockMagicOld; }

std::uint16_t normalizeBlockVersion(std::uint16_t raw) {
  // 603 becomes 6003; 6003 and anything outside 600..606 stay as they are.
  if (raw >= 600 && raw <= 606) return static_cast<std::uint16_t>(raw % 600 + 6000);
  return raw;
}

BlockReadResult readSectionBlock(std::span<const std::uint8_t> bytes, const PasswordRequest &askPassword,
                                 DebugDataReading reading) {
  try {
    ByteReader r(bytes);
    ConfigBlock block;
    block.magic = r.u32();
    // A first word that is not a magic means there is no block here, which is different from a
    // damaged one.
    if (!isBlockMagic(block.magic)) return {BlockStatus::NoBlock, std::nullopt};
    block.version = normalizeBlockVersion(r.u16());
    if (block.version > kReporterVersion || block.version < kFirstSupportedVersion)
      return {BlockStatus::UnsupportedVersion, std::nullopt};
    block.compilationDate = r.f64();
    block.leakFlags = r.u8();
    block.leakOptions = r.u8();
    std::uint32_t symbolBytes = r.u32();
    ByteReader symbols(r.take(symbolBytes));
    while (symbols.remaining() >= 9) block.symbols.push_back({symbols.u8(), symbols.u32(), symbols.u32()});
    if (symbols.remaining() != 0) return damaged();
    auto compressedOptions = r.take(r.u32());
    block.options = decodeOptions(zlibDecompress(compressedOptions));
    std::uint32_t check = r.u32();
    auto lockedDebugData = r.rest();

    // The password that turns the check word into a magic unlocks the debug data.
    std::optional<std::string> password = std::string();
    while (password && !isBlockMagic(encipherWord(check, *password)))
      password = askPassword ? askPassword() : std::nullopt;
    block.passwordValid = password.has_value();
    if (block.passwordValid && !lockedDebugData.empty()) {
      block.debugPassword = *password;
      // With OnDemand, the password is kept but the data stays packed in the file.
      if (reading == DebugDataReading::Now) block.debugData = unsealDebugData(lockedDebugData, *password);
    }
    return {BlockStatus::Ok, std::move(block)};
  } catch (const std::exception &) {
    return damaged();
  }
}

BlockReadResult readTrailerBlock(std::span<const std::uint8_t> file, DebugDataReading reading) {
  try {
    // At least the size word and the magic must be present.
    if (file.size() < 8) return {BlockStatus::NoBlock, std::nullopt};
    ByteReader tail(file.subspan(file.size() - 8));
    std::uint32_t size = tail.u32();
    std::uint32_t magic = tail.u32();
    if (!isBlockMagic(magic)) return {BlockStatus::NoBlock, std::nullopt};
    // The body cannot be larger than the bytes in front of the last 8.
    if (size > file.size() - 8) return damaged();
    ByteReader r(file.subspan(file.size() - 8 - size, size));
    ConfigBlock block;
    block.magic = magic;
    block.version = normalizeBlockVersion(r.u16());
    if (block.version > kReporterVersion || block.version < kFirstSupportedVersion)
      return {BlockStatus::UnsupportedVersion, std::nullopt};
    block.compilationDate = r.f64();
    block.options = decodeOptions(r.take(r.u32()));
    auto debugData = r.take(r.u32());
    if (reading == DebugDataReading::Now) block.debugData.assign(debugData.begin(), debugData.end());
    return {BlockStatus::Ok, std::move(block)};
  } catch (const std::exception &) {
    return damaged();
  }
}

std::vector<std::uint8_t> writeSectionBlock(const ConfigBlock &block, const std::string &password) {
  ByteWriter w;
  w.u32(block.magic);
  w.u16(block.version);
  w.f64(block.compilationDate);
  w.u8(block.leakFlags);
  w.u8(block.leakOptions);
  // The area size is written as count × 9, which the reader depends on.
  w.u32(static_cast<std::uint32_t>(block.symbols.size() * 9));
  for (const auto &s : block.symbols) {
    w.u8(s.number);
    w.u32(s.address);
    w.u32(s.reserved);
  }
  auto options = zlibCompress(encodeOptions(block.options));
  w.u32(static_cast<std::uint32_t>(options.size()));
  w.raw(options);
  // The check word is what the reader deciphers to find the right password.
  w.u32(encipherWord(block.magic, password));
  // With no debug data nothing follows the check word, and the reader leaves debugData empty.
  if (!block.debugData.empty()) {
    auto packed = packDebugData(block.debugData);
    applyBlockCipher(packed, password);
    w.raw(packed);
  }
  return std::move(w.bytes());
}

std::vector<std::uint8_t> writeTrailerBlock(const ConfigBlock &block) {
  ByteWriter body;
  body.u16(block.version);
  body.f64(block.compilationDate);
  auto options = encodeOptions(block.options);
  // The options record carries its own length so the debug data can follow it.
  body.u32(static_cast<std::uint32_t>(options.size()));
  body.raw(options);
  body.u32(static_cast<std::uint32_t>(block.debugData.size()));
  body.raw(block.debugData);
  ByteWriter w;
  w.raw(body.bytes());
  w.u32(static_cast<std::uint32_t>(body.bytes().size()));
  w.u32(block.magic);
  return std::move(w.bytes());
}

}  // namespace crashnote
