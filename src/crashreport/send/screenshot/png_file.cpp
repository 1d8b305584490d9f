/*
 * Encodes an indexed picture as a PNG file in memory, and writes a screenshot through that
 * encoding. pngBytes checks the sizes first. It then emits the signature, an IHDR chunk, a PLTE
 * chunk padded to 256 entries, the rows through IdatStream, and IEND. appendChunk frames every
 * chunk with its length and CRC. IdatStream keeps one deflate stream for the whole picture, so
 * rows must be added in order and only the last one may be marked last.
 */
#include "src/crashreport/send/screenshot/png_file.h"

#include "src/crashreport/report/log/own_file.h"

#include <algorithm>
#include <QIODevice>
#include <vector>
#include <zlib.h>

namespace crashnote::send {

namespace {

// PNG numbers are stored most significant byte first, and each shift keeps one byte: 13 becomes 00
// 00 00 0D.
void appendBigEndian(QByteArray &bytes, std::uint32_t value) {
  bytes.append(static_cast<char>(value >> 24));
  bytes.append(static_cast<char>(value >> 16));
  bytes.append(static_cast<char>(value >> 8));
  bytes.append(static_cast<char>(value));
}

// A chunk is its data length, four type letters, the data, and a CRC-32 over the type and data but
// not the length. The array's fifth char is the literal's terminator and is never written.
void appendChunk(QByteArray &file, const char (&type)[5], const unsigned char *data, std::size_t size) {
  appendBigEndian(file, static_cast<std::uint32_t>(size));
  file.append(type, 4);
  file.append(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  uLong crc = crc32(0, reinterpret_cast<const Bytef *>(type), 4);
  // An empty chunk such as IEND gets a CRC over its type alone, and crc32 is never handed its null
  // data pointer.
  if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
  appendBigEndian(file, static_cast<std::uint32_t>(crc));
}

// Multiplying in size_t keeps width * height from overflowing int.
bool holdsAllPixels(int width, int height, std::size_t pixels) {
  return width > 0 && height > 0 && pixels == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

// Compresses the rows into one zlib stream and hands it out as IDAT chunks,
// a new chunk whenever one is full.
class IdatStream {
 public:
  // The buffer holds exactly one chunk's worth of compressed bytes, so each full buffer becomes an
  // IDAT chunk of maxIdatData bytes.
  explicit IdatStream(QByteArray &file) : file_(file), buffer_(maxIdatData) {
    // When initialisation fails, ready_ stays false, add always returns false, and pngBytes
    // returns an empty array.
    ready_ = deflateInit(&stream_, Z_BEST_COMPRESSION) == Z_OK;
    restartBuffer();
  }
  ~IdatStream() {
    if (ready_) deflateEnd(&stream_);
  }
  IdatStream(const IdatStream &) = delete;
  IdatStream &operator=(const IdatStream &) = delete;

  // Pass last as true only for the final row. Z_FINISH then ends the stream, and the partly filled
  // buffer goes out as the last chunk.
  bool add(const unsigned char *data, std::size_t size, bool last) {
    if (!ready_) return false;
    stream_.next_in = const_cast<Bytef *>(data);
    stream_.avail_in = static_cast<uInt>(size);
    const int flush = last ? Z_FINISH : Z_NO_FLUSH;
    for (;;) {
      const int result = deflate(&stream_, flush);
      if (result == Z_STREAM_ERROR) return false;
      // Deflate stops whenever the output buffer is full. That buffer is written out and deflate
      // is called again until it has taken all the input.
      const bool full = stream_.avail_out == 0;
      if (full) {
        appendChunk(file_, "IDAT", buffer_.data(), buffer_.size());
        restartBuffer();
      }
      // Z_STREAM_END only follows Z_FINISH. A buffer that just filled has already been written and
      // restarted, which leaves held at zero.
      if (result == Z_STREAM_END) {
        const std::size_t held = buffer_.size() - stream_.avail_out;
        if (held > 0) appendChunk(file_, "IDAT", buffer_.data(), held);
        return true;
      }
      // Without a full buffer, deflate has taken all the input.
      if (!full) return !last;
    }
  }

 private:
  void restartBuffer() {
    stream_.next_out = buffer_.data();
    stream_.avail_out = static_cast<uInt>(buffer_.size());
  }

  QByteArray &file_;
  std::vector<unsigned char> buffer_;
  z_stream stream_{};
  bool ready_ = false;
};

}  // namespace

// A size mismatch, more than 256 colours or a compression failure gives an empty array, never a
// partial file.
QByteArray pngBytes(const IndexedImage &image) {
  if (!holdsAllPixels(image.width, image.height, image.indices.size()) ||
      image.palette.size() > static_cast<std::size_t>(maxPaletteColours))
    return {};
  QByteArray file("\x89PNG\r\n\x1A\n", 8);

  QByteArray header;
  appendBigEndian(header, static_cast<std::uint32_t>(image.width));
  appendBigEndian(header, static_cast<std::uint32_t>(image.height));
  // bit depth 8, palette colours, deflate, no filter choice, no interlace
  header.append("\x08\x03\x00\x00\x00", 5);
  appendChunk(file, "IHDR", reinterpret_cast<const unsigned char *>(header.constData()), header.size());

  // Unused entries stay zero (black), so PLTE always has 768 bytes.
  std::vector<unsigned char> palette(3 * maxPaletteColours, 0);
  for (std::size_t i = 0; i < image.palette.size(); ++i) {
    palette[3 * i] = static_cast<unsigned char>(image.palette[i] >> 16);
    palette[3 * i + 1] = static_cast<unsigned char>(image.palette[i] >> 8);
    palette[3 * i + 2] = static_cast<unsigned char>(image.palette[i]);
  }
  appendChunk(file, "PLTE", palette.data(), palette.size());

  IdatStream idat(file);
  const auto width = static_cast<std::size_t>(image.width);
  // A 3-pixel row becomes 4 bytes: a zero filter byte, then 3 indices.
  std::vector<unsigned char> row(width + 1, 0);  // filter type 0 in front
  for (int y = 0; y < image.height; ++y) {
    std::copy_n(image.indices.begin() + static_cast<std::ptrdiff_t>(y * width), width, row.begin() + 1);
    if (!idat.add(row.data(), row.size(), y == image.height - 1)) return {};
  }
  appendChunk(file, "IEND", nullptr, 0);
  return file;
}

bool writePng(const RgbImage &image, const QString &path) {
  const QByteArray bytes = pngBytes(reduceToPalette(image));
  if (bytes.isEmpty()) return false;
  // The lambda tells replaceOwnFile whether every byte was written.
  return report::replaceOwnFile(path, [&](QIODevice &file) { return file.write(bytes) == bytes.size(); });
}

}  // namespace crashnote::send
