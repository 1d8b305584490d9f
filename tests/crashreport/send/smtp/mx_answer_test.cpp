// The mail-exchanger lookup's datagrams: the query byte for byte, and the
// exchange read from answers, crafted ones included (pointer loops, names
// and records running past the end).

#include "src/crashreport/send/smtp/mx_answer.h"

#include <gtest/gtest.h>

using namespace crashnote::send::smtp;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes the left side by value, so chains such as header(1) + question() + record(...) build a
// datagram left to right.
Bytes operator+(Bytes a, const Bytes &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Encodes a name in DNS wire form: each dot-separated label is preceded by its length byte, and a
// zero byte ends the name. For example, "mx.test" gives 2 'm' 'x' 4 't' 'e' 's' 't' 0.
Bytes labels(const std::string &name) {
  Bytes out;
  std::size_t start = 0;
  while (start < name.size()) {
    std::size_t dot = name.find('.', start);
    if (dot == std::string::npos) dot = name.size();
    out.push_back(std::uint8_t(dot - start));
    out.insert(out.end(), name.begin() + std::ptrdiff_t(start), name.begin() + std::ptrdiff_t(dot));
    start = dot + 1;
  }
  out.push_back(0);
  return out;
}

// A 12-byte response header: id 0x4141, flags 0x8180, one question, the given answer count in
// big-endian order, and zero for the remaining counts.
Bytes header(std::uint16_t answers) {
  return {0x41, 0x41, 0x81, 0x80, 0, 1, std::uint8_t(answers >> 8), std::uint8_t(answers), 0, 0, 0, 0};
}

// The question for "farmacia.test" at offset 12.
Bytes question() { return labels("farmacia.test") + Bytes{0, 15, 0, 1}; }

// An answer record: owner pointing at the question's name, then the data.
Bytes record(const Bytes &exchange, std::uint16_t preference = 10, std::uint16_t type = 15) {
  // The record data is the big-endian preference followed by the exchange name. The owner is the
  // pointer 0xC0 12, which aims at the question's name; the class is 1, and the data length is
  // written big-endian after the TTL.
  const Bytes data = Bytes{std::uint8_t(preference >> 8), std::uint8_t(preference)} + exchange;
  return Bytes{0xC0, 12,   std::uint8_t(type >> 8),        std::uint8_t(type),       0, 1, 0, 0,
               0x0E, 0x10, std::uint8_t(data.size() >> 8), std::uint8_t(data.size())} +
         data;
}

std::string exchangeOf(const Bytes &answer) { return exchangeFromAnswer(answer); }

// The query uses the same id with only recursion desired (0x0100), one question, type 15 (MX) and
// class 1.
TEST(MxQuery, AsksForTheDomainsMxRecordWithRecursion) {
  const Bytes expected =
      Bytes{0x41, 0x41, 0x01, 0x00, 0, 1, 0, 0, 0, 0, 0, 0} + labels("farmacia.com.br") + Bytes{0, 15, 0, 1};
  EXPECT_EQ(mxQuery("farmacia.com.br"), expected);
}

struct Case {
  const char *what;
  Bytes answer;
  std::string exchange;
};

// Test names show the case, not its bytes.
void PrintTo(const Case &c, std::ostream *out) { *out << c.what; }

class MxAnswer : public testing::TestWithParam<Case> {};

TEST_P(MxAnswer, ReadsTheExchangeOrNothing) {
  EXPECT_EQ(exchangeOf(GetParam().answer), GetParam().exchange) << GetParam().what;
}

// The question's name is at 12 ("test" at 21), the first record at 31, its
// exchange name at 45.
const Bytes kPlain = header(1) + question() + record(labels("mx1.farmacia.test"));

// "Pointer back": the name "mx" continues at offset 21, giving "mx.test". The first record's
// exchange is the empty root name, so it is skipped, and the second record is taken despite its
// type 5. At 45 a name points to itself; in the loop case, 47 points to 49 and 49 points back to
// 45. A data length of 6 leaves the 9-byte label running past its record, which stops the search
// before the valid second record.
INSTANTIATE_TEST_SUITE_P(
    Crafted, MxAnswer,
    testing::Values(Case{"plain", kPlain, "mx1.farmacia.test"},
                    Case{"a pointer back into the question",
                         header(1) + question() + record(Bytes{2, 'm', 'x', 0xC0, 21}), "mx.test"},
                    Case{"the first non-empty exchange, whatever its preference or type",
                         header(3) + question() + record(Bytes{0}, 1) + record(labels("mx2.farmacia.test"), 50, 5) +
                             record(labels("mx3.farmacia.test"), 0),
                         "mx2.farmacia.test"},
                    Case{"no answer records", header(0) + question(), ""},
                    Case{"shorter than a header", Bytes{0x41, 0x41, 0x81}, ""},
                    Case{"a question running past the end", header(1) + Bytes{8, 'f', 'a', 'r'}, ""},
                    Case{"a pointer at itself", header(1) + question() + record(Bytes{0xC0, 45}), ""},
                    Case{"a pointer forward and back again, a loop",
                         header(1) + question() + record(Bytes{1, 'a', 0xC0, 49, 0xC0, 45}), ""},
                    Case{"a name running past its record ends the search",
                         header(2) + question() +
                             Bytes{0xC0, 12, 0, 15, 0, 1, 0, 0, 0, 60, 0, 6, 0, 10, 9, 'm', 'x', '1'} +
                             record(labels("mx2.farmacia.test")),
                         ""},
                    Case{"a record length past the end",
                         header(1) + question() + Bytes{0xC0, 12, 0, 15, 0, 1, 0, 0, 0, 60, 0xFF, 0xFF, 0, 10}, ""},
                    Case{"more records counted than there are", header(3) + question() + record(Bytes{0}), ""}));

}  // namespace
