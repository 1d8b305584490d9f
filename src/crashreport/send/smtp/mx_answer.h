#pragma once

// The DNS datagrams of the mail-exchanger lookup: the MX query for a domain
// and the exchange name read from an answer.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace crashnote::send::smtp {

// Identifier 0x4141, recursion desired, one question: type MX, class IN.
std::vector<std::uint8_t> mxQuery(const std::string &domain);

// The first non-empty exchange name of the answer records; empty when there
// is none. Never reads outside the datagram: a compression pointer that
// does not lead backwards ends its name (read as empty), and a name or
// record running past the end ends the search.
std::string exchangeFromAnswer(std::span<const std::uint8_t> answer);

}  // namespace crashnote::send::smtp
