/*
 * Builds and parses DNS datagrams for the MX lookup: mxQuery writes a twelve-byte header and one
 * question, and exchangeFromAnswer skips the question, walks the answer records and reads an
 * exchange name from each record's data. skipName only steps over names, while readName collects
 * labels and follows compression pointers; both read 16-bit big-endian fields through get16, whose
 * callers check first that both bytes are present.
 */
#include "src/crashreport/send/smtp/mx_answer.h"

#include <optional>

namespace crashnote::send::smtp {

namespace {

constexpr std::size_t kHeaderSize = 12;
constexpr std::uint16_t kQueryId = 0x4141;
constexpr std::uint16_t kRecursionDesired = 0x0100;
constexpr std::uint16_t kTypeMx = 15;
constexpr std::uint16_t kClassIn = 1;

void put16(std::vector<std::uint8_t> &out, std::uint16_t value) {
  out.push_back(std::uint8_t(value >> 8));
  out.push_back(std::uint8_t(value));
}

std::uint16_t get16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return std::uint16_t(bytes[at] << 8 | bytes[at + 1]);
}

// The two top bits set mark a compression pointer; its other 14 bits are an offset into the
// datagram.
bool isPointer(std::uint8_t length) { return (length & 0xC0) == 0xC0; }

// Where the name starting at `at` ends (the byte after it); nothing when it
// runs past the end.
std::optional<std::size_t> skipName(std::span<const std::uint8_t> bytes, std::size_t at) {
  while (at < bytes.size()) {
    const std::uint8_t length = bytes[at];
    // A pointer is always a name's last two bytes, so the name ends after it without following it.
    if (isPointer(length)) return at + 2 <= bytes.size() ? std::optional(at + 2) : std::nullopt;
    if (length == 0) return at + 1;
    at += 1 + length;
  }
  return std::nullopt;
}

struct Name {
  std::string text;
  bool pastEnd = false;
};

// Labels joined with ".", pointers followed. Each pointer must lead before
// the one followed last, so the walk ends; one that does not ends the name
// as empty.
Name readName(std::span<const std::uint8_t> bytes, std::size_t at) {
  Name name;
  // Each pointer must lead below the last place jumped to: a name at 60 may point to 12, but 12
  // may not then point to 40, so every jump goes strictly lower and the walk stops.
  std::size_t lowest = at;
  while (true) {
    if (at >= bytes.size()) return {{}, true};
    const std::uint8_t length = bytes[at];
    if (length == 0) break;
    if (isPointer(length)) {
      if (at + 2 > bytes.size()) return {{}, true};
      const std::size_t target = get16(bytes, at) & 0x3FFF;
      // An empty name with pastEnd false lets the caller move on to the next record.
      if (target >= lowest) return {};
      lowest = target;
      at = target;
      continue;
    }
    if ((length & 0xC0) != 0) return {};  // reserved label kinds
    if (at + 1 + length > bytes.size()) return {{}, true};
    name.text.append(reinterpret_cast<const char *>(bytes.data() + at + 1), length);
    name.text += '.';
    at += 1 + length;
  }
  if (name.text.ends_with('.')) name.text.pop_back();
  return name;
}

}  // namespace

std::vector<std::uint8_t> mxQuery(const std::string &domain) {
  std::vector<std::uint8_t> query;
  put16(query, kQueryId);
  put16(query, kRecursionDesired);
  // One question; the answer, authority and additional counts are zero.
  put16(query, 1);
  put16(query, 0);
  put16(query, 0);
  put16(query, 0);
  std::size_t start = 0;
  // Empty labels from doubled, leading or trailing dots are left out, so "example.com." and
  // "example.com" give the same question, and an empty domain asks for the root.
  while (start <= domain.size()) {
    std::size_t dot = domain.find('.', start);
    if (dot == std::string::npos) dot = domain.size();
    // A label holds at most 63 bytes; a longer one cannot be asked for.
    const std::size_t length = std::min<std::size_t>(dot - start, 63);
    if (length > 0) {
      query.push_back(std::uint8_t(length));
      query.insert(query.end(), domain.begin() + std::ptrdiff_t(start),
                   domain.begin() + std::ptrdiff_t(start + length));
    }
    // After a shortened label the rest of it is skipped, as start jumps past the next dot.
    start = dot + 1;
  }
  query.push_back(0);
  put16(query, kTypeMx);
  put16(query, kClassIn);
  return query;
}

std::string exchangeFromAnswer(std::span<const std::uint8_t> answer) {
  if (answer.size() < kHeaderSize) return {};
  // The answer count sits at offset 6 of the header.
  const std::uint16_t answers = get16(answer, 6);
  const std::optional<std::size_t> questionEnd = skipName(answer, kHeaderSize);
  if (!questionEnd) return {};
  // The question's type and class, two bytes each, follow its name.
  std::size_t at = *questionEnd + 4;
  for (std::uint16_t i = 0; i < answers; ++i) {
    const std::optional<std::size_t> ownerEnd = skipName(answer, at);
    // Owner, type, class, TTL, data length.
    if (!ownerEnd || *ownerEnd + 10 > answer.size()) return {};
    // Type, class and TTL take eight of the ten bytes after the owner name; the data length is the
    // last two.
    const std::size_t dataLength = get16(answer, *ownerEnd + 8);
    const std::size_t data = *ownerEnd + 10;
    if (data + dataLength > answer.size() || dataLength < 2) return {};
    // MX data starts with a two-byte preference and then the name, read only up to this record's
    // end; the order of the records decides which name is returned, not the preference.
    const Name exchange = readName(answer.first(data + dataLength), data + 2);
    if (exchange.pastEnd) return {};
    if (!exchange.text.empty()) return exchange.text;
    at = data + dataLength;
  }
  return {};
}

}  // namespace crashnote::send::smtp
