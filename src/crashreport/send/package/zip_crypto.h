#pragma once

// The traditional PKWARE encryption of ZIP entries. The system's minizip
// reads zlib's CRC table through pointers to 64-bit entries and so writes
// entries that no reader can decrypt; the reporter encrypts them itself.

#include <cstdint>
#include <string>

namespace crashnote::send {

// `stored` (the entry's deflated data) behind the 12-byte encryption header,
// all encrypted with `password`. The header ends with the two high bytes of
// `crc`, the CRC-32 of the entry's uncompressed data, which readers use to
// check the password.
std::string encryptZipEntry(const std::string &stored, const std::string &password, std::uint32_t crc);

}  // namespace crashnote::send
