#include "src/crashreport/send/package/zip_package.h"

#include "src/crashreport/report/log/own_file.h"
#include "src/crashreport/send/package/zip_crypto.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <minizip/zip.h>
#include <QFile>
#include <QStringDecoder>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace crashnote::send {

namespace {

constexpr int kCompressionLevel = 9;
constexpr int kMemoryLevel = 8;
// General purpose flag bits: bit 0, the entry is encrypted; bit 11, its
// name is UTF-8.
constexpr uLong kEncryptedFlag = 0x1;
constexpr uLong kUtf8NameFlag = 0x800;
// zlib and minizip take lengths of 32 bits; larger data goes in pieces.
constexpr std::size_t kChunk = 1u << 30;

struct FileContent {
  std::string data;
  std::time_t lastWrite = 0;
};

// Plain files only: a pipe put in the list would block the reading forever.
bool readWhole(const std::string &path, FileContent &content) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (ok) {
    content.lastWrite = info.st_mtime;
    content.data.clear();
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) content.data.append(buffer, static_cast<std::size_t>(n));
    ok = n == 0;
  }
  ::close(fd);
  return ok;
}

// ZIP dates run from 1980 to 2107; a time outside is held at the nearest end.
tm_zip zipDate(std::time_t time) {
  std::tm local{};
  ::localtime_r(&time, &local);
  const int year = local.tm_year + 1900;
  if (year < 1980) return tm_zip{0, 0, 0, 1, 0, 1980};
  if (year > 2107) return tm_zip{58, 59, 23, 31, 11, 2107};
  return tm_zip{static_cast<uInt>(local.tm_sec),  static_cast<uInt>(local.tm_min), static_cast<uInt>(local.tm_hour),
                static_cast<uInt>(local.tm_mday), static_cast<uInt>(local.tm_mon), static_cast<uInt>(year)};
}

std::string nameWithoutFolder(const std::string &path) { return path.substr(path.rfind('/') + 1); }

bool isPlainAscii(const std::string &text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isUtf8(const std::string &text) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  [[maybe_unused]] const QString decoded = decoder(QByteArrayView(text.data(), qsizetype(text.size())));
  return !decoder.hasError();
}

std::uint32_t crcOf(const std::string &data) {
  uLong crc = ::crc32(0, nullptr, 0);
  for (std::size_t at = 0; at < data.size(); at += kChunk)
    crc = ::crc32(crc, reinterpret_cast<const Bytef *>(data.data() + at),
                  static_cast<uInt>(std::min(kChunk, data.size() - at)));
  return static_cast<std::uint32_t>(crc);
}

// Raw deflate (no zlib header), as ZIP entries hold it.
bool deflateRaw(const std::string &data, std::string &stored) {
  z_stream stream{};
  if (deflateInit2(&stream, kCompressionLevel, Z_DEFLATED, -MAX_WBITS, kMemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
    return false;
  stored.clear();
  char buffer[65536];
  int result = Z_OK;
  std::size_t at = 0;
  bool last = false;
  while (!last && result != Z_STREAM_ERROR) {
    const std::size_t input = std::min(kChunk, data.size() - at);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data() + at));
    stream.avail_in = static_cast<uInt>(input);
    at += input;
    last = at == data.size();
    do {
      stream.next_out = reinterpret_cast<Bytef *>(buffer);
      stream.avail_out = sizeof buffer;
      result = ::deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
      stored.append(buffer, sizeof buffer - stream.avail_out);
    } while (stream.avail_out == 0 && result != Z_STREAM_ERROR);
  }
  ::deflateEnd(&stream);
  return result == Z_STREAM_END;
}

// The entry's data is deflated (and encrypted) here and handed to minizip as
// it is to be stored: minizip's own encryption is unusable (see zip_crypto.h).
bool addEntry(zipFile zip, const std::string &path, const std::string &password) {
  FileContent content;
  // A file that went away or cannot be read is left out, as an unwritten
  // temporary file would be.
  if (!readWhole(path, content)) return true;
  const std::uint32_t crc = crcOf(content.data);
  std::string stored;
  if (!deflateRaw(content.data, stored)) return false;
  if (!password.empty()) stored = encryptZipEntry(stored, password, crc);
  zip_fileinfo info{};
  info.tmz_date = zipDate(content.lastWrite);
  const std::string name = nameWithoutFolder(path);
  // Names on this system are bytes; UTF-8 ones are marked so that other
  // systems show them right.
  uLong flags = !isPlainAscii(name) && isUtf8(name) ? kUtf8NameFlag : 0;
  if (!password.empty()) flags |= kEncryptedFlag;
  if (zipOpenNewFileInZip4(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, kCompressionLevel, 1,
                           -MAX_WBITS, kMemoryLevel, Z_DEFAULT_STRATEGY, nullptr, 0, 0, flags) != ZIP_OK)
    return false;
  bool ok = true;
  for (std::size_t at = 0; ok && at < stored.size(); at += kChunk)
    ok = zipWriteInFileInZip(zip, stored.data() + at, static_cast<unsigned>(std::min(kChunk, stored.size() - at))) ==
         ZIP_OK;
  return zipCloseFileInZipRaw(zip, content.data.size(), crc) == ZIP_OK && ok;
}

// minizip's own opening would follow a link planted at the package's place
// or write into a file someone else holds open; this one only ever makes a
// new file, for this user alone.
voidpf ZCALLBACK openNewFile(voidpf created, const void *name, int mode) {
  if (!(mode & ZLIB_FILEFUNC_MODE_CREATE)) return nullptr;
  const int fd =
      ::open(static_cast<const char *>(name), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return nullptr;
  *static_cast<bool *>(created) = true;
  FILE *stream = ::fdopen(fd, "w+b");
  if (!stream) ::close(fd);
  return stream;
}

}  // namespace

bool writeZipPackage(const std::string &packagePath, const std::vector<std::string> &files,
                     const std::string &zipPassword) {
  const QString place = QFile::decodeName(QByteArray::fromStdString(packagePath));
  switch (report::ownFileState(place)) {
    case report::OwnFileState::Missing: break;
    case report::OwnFileState::Writable:
      if (!report::removeOwnFile(place)) return false;
      break;
    default: return false;
  }
  if (files.empty()) return false;

  bool created = false;
  zlib_filefunc64_def io{};
  fill_fopen64_filefunc(&io);
  io.zopen64_file = openNewFile;
  io.opaque = &created;
  zipFile zip = zipOpen2_64(packagePath.c_str(), APPEND_STATUS_CREATE, nullptr, &io);
  if (!zip) {
    // Only a file made here is removed: a failed exclusive creation means
    // the place was taken by someone else meanwhile.
    if (created) ::unlink(packagePath.c_str());
    return false;
  }
  bool ok = true;
  for (const std::string &file : files) ok = ok && addEntry(zip, file, zipPassword);
  ok = zipClose(zip, nullptr) == ZIP_OK && ok;
  // A cut package is worse than none.
  if (!ok) ::unlink(packagePath.c_str());
  return ok;
}

bool packAttachments(std::vector<std::string> &attachments, const std::string &packagePath,
                     const std::string &zipPassword) {
  const bool written = writeZipPackage(packagePath, attachments, zipPassword);
  attachments.clear();
  const QString place = QFile::decodeName(QByteArray::fromStdString(packagePath));
  if (written || report::ownFileState(place) == report::OwnFileState::Missing) attachments.push_back(packagePath);
  return written;
}

}  // namespace crashnote::send
