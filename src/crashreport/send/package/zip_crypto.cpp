/*
 * Encrypts a deflated ZIP entry with a three-key stream cipher keyed by the password. ZipCipher
 * starts from fixed keys and feeds each password byte through update. It then XORs each byte with
 * a keystream byte taken from keys_[2] and advances the keys with the plain byte. encryptZipEntry
 * first runs a 12-byte header through the cipher, ten random bytes and then two CRC bytes, and
 * then the stored data through the same state, so the order of bytes must match the reader's.
 */
#include "src/crashreport/send/package/zip_crypto.h"

#include <array>
#include <random>
#include <zlib.h>

namespace crashnote::send {

namespace {

constexpr std::size_t kHeaderSize = 12;

class ZipCipher {
 public:
  explicit ZipCipher(const std::string &password) {
    for (const char c : password) update(static_cast<std::uint8_t>(c));
  }

  std::uint8_t encrypt(std::uint8_t plain) {
    // Only the low 16 bits of keys_[2] shape the keystream byte.
    const std::uint32_t temp = (keys_[2] & 0xFFFF) | 2;
    const auto cipher = static_cast<std::uint8_t>(plain ^ (((temp * (temp ^ 1)) >> 8) & 0xFF));
    // The keys advance with the plain byte, not the cipher byte, so a reader that decrypts first
    // and then updates stays in step.
    update(plain);
    return cipher;
  }

 private:
  // One step of the CRC-32 without the usual inversions.
  static std::uint32_t crcStep(std::uint32_t crc, std::uint8_t byte) {
    // Fetched once; the entries are read as z_crc_t, at their real width.
    static const z_crc_t *const table = ::get_crc_table();
    return static_cast<std::uint32_t>(table[(crc ^ byte) & 0xFF]) ^ (crc >> 8);
  }

  void update(std::uint8_t plain) {
    keys_[0] = crcStep(keys_[0], plain);
    keys_[1] = (keys_[1] + (keys_[0] & 0xFF)) * 134775813u + 1;
    keys_[2] = crcStep(keys_[2], static_cast<std::uint8_t>(keys_[1] >> 24));
  }

  std::array<std::uint32_t, 3> keys_ = {0x12345678u, 0x23456789u, 0x34567890u};
};

}  // namespace

std::string encryptZipEntry(const std::string &stored, const std::string &password, std::uint32_t crc) {
  std::array<std::uint8_t, kHeaderSize> header{};
  std::random_device random;
  for (std::size_t i = 0; i < kHeaderSize - 2; ++i) header[i] = static_cast<std::uint8_t>(random());
  // A reader decrypts the header and compares these two bytes with its CRC to check the password.
  header[kHeaderSize - 2] = static_cast<std::uint8_t>(crc >> 16);
  header[kHeaderSize - 1] = static_cast<std::uint8_t>(crc >> 24);

  ZipCipher cipher(password);
  std::string encrypted;
  // The result is 12 bytes longer than its input: 100 stored bytes give 112.
  encrypted.reserve(kHeaderSize + stored.size());
  for (const std::uint8_t plain : header) encrypted.push_back(static_cast<char>(cipher.encrypt(plain)));
  for (const char plain : stored)
    encrypted.push_back(static_cast<char>(cipher.encrypt(static_cast<std::uint8_t>(plain))));
  return encrypted;
}

}  // namespace crashnote::send
