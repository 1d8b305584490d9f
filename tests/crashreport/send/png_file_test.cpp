/*
 * Checks writePng, which stores an RGB picture as an 8-bit palette PNG. reduceToPalette gives the
 * palette and one index per pixel. The file must hold IHDR, a full 256-entry PLTE, one or more
 * IDAT chunks carrying a single zlib stream of unfiltered rows, and IEND. Each picture is checked
 * by parsing the bytes here against reduceToPalette and with pngcheck, then by decoding it with
 * Pillow through a Python script. Pictures with at most 256 colours must come back exactly, larger
 * ones only as their palette mapping, and a picture whose pixels do not fit its size writes no
 * file.
 */
#include "src/crashreport/send/screenshot/png_file.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <random>
#include <zlib.h>

using namespace crashnote::send;

namespace {

struct Chunk {
  std::string type;
  QByteArray data;
  bool crcMatches;
};

std::uint32_t bigEndian(const QByteArray &bytes, qsizetype at) {
  // Reads four bytes from at as an unsigned big-endian number, the byte order PNG uses for
  // lengths, sizes and CRCs; at + 3 must lie inside the array.
  const auto byte = [&](qsizetype i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
  return byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
}

// Three bytes, red first, packed as 0xRRGGBB to compare with palette entries.
std::uint32_t rgbAt(const QByteArray &bytes, qsizetype at) {
  const auto byte = [&](qsizetype i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
  return byte(0) << 16 | byte(1) << 8 | byte(2);
}

// The chunks after the signature; a chunk running past the end stops the list.
std::vector<Chunk> chunksOf(const QByteArray &file) {
  std::vector<Chunk> chunks;
  // Each chunk is a 4-byte length, a 4-byte type, its data and a 4-byte CRC, so it takes 12 bytes
  // besides the data; reading starts after the 8-byte signature.
  for (qsizetype at = 8; at + 12 <= file.size();) {
    const qsizetype size = bigEndian(file, at);
    if (at + 12 + size > file.size()) break;
    const QByteArray typeAndData = file.mid(at + 4, 4 + size);
    // The CRC covers type and data but not the length, as PNG defines it.
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef *>(typeAndData.constData()), static_cast<uInt>(typeAndData.size())));
    chunks.push_back({typeAndData.left(4).toStdString(), typeAndData.mid(4), crc == bigEndian(file, at + 8 + size)});
    at += 12 + size;
  }
  return chunks;
}

QByteArray inflated(const QByteArray &stream, std::size_t expectedSize) {
  // One byte more than expected, so a stream that inflates to more either fails for lack of room
  // or returns a size the caller sees as wrong; a failure gives an empty array.
  QByteArray rows(static_cast<qsizetype>(expectedSize) + 1, '\0');
  uLongf size = static_cast<uLongf>(rows.size());
  if (uncompress(reinterpret_cast<Bytef *>(rows.data()), &size, reinterpret_cast<const Bytef *>(stream.constData()),
                 static_cast<uLong>(stream.size())) != Z_OK)
    return {};
  rows.resize(static_cast<qsizetype>(size));
  return rows;
}

struct PictureCase {
  const char *name;
  RgbImage picture;
  // At most 256 colours: decoded, the file gives the picture back.
  bool exact;
  // Whether the compressed rows are expected to span more than one IDAT chunk.
  bool severalIdat;
};

// gtest prints a parameter with this, so failures name the picture.
void PrintTo(const PictureCase &c, std::ostream *out) { *out << c.name; }

RgbImage drawn(int width, int height, const std::function<std::uint32_t(int, int)> &colourAt) {
  RgbImage picture{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) picture.pixels.push_back(colourAt(x, y));
  return picture;
}

std::vector<PictureCase> pictureCases() {
  // A fixed seed gives the same noise on every run, and the shared pointer lets copies of the
  // lambda draw from one generator.
  auto random = std::make_shared<std::mt19937>(11);
  return {
      {"Small", drawn(7, 5, [](int x, int y) { return (x + y) % 3 == 0 ? 0xFF2040u : 0x10F0A0u * (y % 2); }), true,
       false},
      {"TwoHundredFiftySixColours",
       drawn(64, 64,
             [](int x, int y) {
               // v runs over 0 to 255 across each 256 pixels, so the picture has exactly 256
               // colours, the most a palette holds.
               const int v = (x + y * 64) % 256;
               return static_cast<std::uint32_t>(v << 16 | (255 - v) << 8 | (v * 7) % 256);
             }),
       true, false},
      {"Gradient",
       drawn(400, 300,
             [](int x, int y) {
               // Red follows x and green follows y, giving far more than 256 colours, so the
               // palette can only approximate them.
               return static_cast<std::uint32_t>((x * 255 / 399) << 16 | (y * 255 / 299) << 8 | (x + y) % 256);
             }),
       false, false},
      {"Noise", drawn(900, 700, [random](int, int) { return static_cast<std::uint32_t>((*random)() & 0xFFFFFF); }),
       false, true},
  };
}

class PngFile : public testing::TestWithParam<PictureCase> {
 protected:
  QTemporaryDir folder;
};

TEST_P(PngFile, LayoutChunksAndPixels) {
  const PictureCase &c = GetParam();
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath("Screenshot.png");
  ASSERT_TRUE(writePng(c.picture, path));
  // Only owner read and write; Qt reports the User bits alongside the Owner bits when the current
  // user owns the file.
  EXPECT_EQ(QFileInfo(path).permissions() & 0x7777,
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

  QProcess pngcheck;
  pngcheck.start("pngcheck", {"-v", path});
  ASSERT_TRUE(pngcheck.waitForFinished(60000));
  const QString verdict = QString::fromUtf8(pngcheck.readAllStandardOutput());
  EXPECT_EQ(pngcheck.exitCode(), 0) << verdict.toStdString();
  EXPECT_TRUE(verdict.contains("No errors detected")) << verdict.toStdString();

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  ASSERT_EQ(bytes.left(8), QByteArray("\x89PNG\r\n\x1A\n", 8));
  const std::vector<Chunk> chunks = chunksOf(bytes);
  ASSERT_GE(chunks.size(), 4u);
  qsizetype end = 8;
  for (const Chunk &chunk : chunks) {
    EXPECT_TRUE(chunk.crcMatches) << chunk.type;
    end += 12 + chunk.data.size();
  }
  // The chunks must end exactly at the file's end, leaving no trailing bytes.
  EXPECT_EQ(end, bytes.size()) << "bytes after the last whole chunk";

  ASSERT_EQ(chunks.front().type, "IHDR");
  const QByteArray &header = chunks.front().data;
  ASSERT_EQ(header.size(), 13);
  EXPECT_EQ(bigEndian(header, 0), static_cast<std::uint32_t>(c.picture.width));
  EXPECT_EQ(bigEndian(header, 4), static_cast<std::uint32_t>(c.picture.height));
  EXPECT_EQ(header.mid(8), QByteArray("\x08\x03\x00\x00\x00", 5))
      << "depth, colour type, compression, filter, interlace";

  const IndexedImage reduced = reduceToPalette(c.picture);
  ASSERT_EQ(chunks[1].type, "PLTE");
  // 768 bytes is 256 entries of three; entries past the reduced palette's size must be zero.
  ASSERT_EQ(chunks[1].data.size(), 768);
  for (int entry = 0; entry < 256; ++entry) {
    const std::uint32_t wanted = entry < static_cast<int>(reduced.palette.size()) ? reduced.palette[entry] : 0;
    EXPECT_EQ(rgbAt(chunks[1].data, 3 * entry), wanted) << "entry " << entry;
  }

  ASSERT_EQ(chunks.back().type, "IEND");
  EXPECT_TRUE(chunks.back().data.isEmpty());
  QByteArray stream;
  std::size_t idatChunks = 0;
  // Everything between PLTE and the final IEND must be IDAT.
  for (std::size_t i = 2; i + 1 < chunks.size(); ++i) {
    ASSERT_EQ(chunks[i].type, "IDAT") << "chunk " << i;
    EXPECT_LE(chunks[i].data.size(), 262143);
    EXPECT_FALSE(chunks[i].data.isEmpty());
    stream += chunks[i].data;
    ++idatChunks;
  }
  // Noise at 900 by 700 is the only case expected to need more than one IDAT chunk.
  EXPECT_EQ(idatChunks > 1, c.severalIdat);
  // zlib header of deflate at its strongest level
  ASSERT_GE(stream.size(), 2);
  // The top two bits of the zlib header's second byte are its level field, and 3 is the maximum.
  EXPECT_EQ(static_cast<unsigned char>(stream[1]) >> 6, 3);

  const auto width = static_cast<std::size_t>(c.picture.width);
  // Each row is one filter byte followed by one index per pixel; for the 7 by 5 picture that is 35
  // + 5 = 40 bytes.
  const QByteArray rows = inflated(stream, c.picture.pixels.size() + c.picture.height);
  ASSERT_EQ(static_cast<std::size_t>(rows.size()), c.picture.pixels.size() + c.picture.height)
      << "one stream of all rows";
  for (int y = 0; y < c.picture.height; ++y) {
    const auto row = static_cast<qsizetype>(y * (width + 1));
    // Filter type 0 stores the row as is, so the bytes after the filter byte are the palette
    // indices themselves.
    ASSERT_EQ(rows[row], '\0') << "filter of row " << y;
    ASSERT_EQ(0, std::memcmp(rows.constData() + row + 1, reduced.indices.data() + y * width, width)) << "row " << y;
  }
}

TEST_P(PngFile, PillowReadsThePaletteMapping) {
  const PictureCase &c = GetParam();
  const QString path = folder.filePath("Screenshot.png");
  ASSERT_TRUE(writePng(c.picture, path));
  QProcess python;
  python.start(CRASHNOTE_PYTHON3, {CRASHNOTE_PNG_PIXELS_SCRIPT, path, folder.filePath("pixels.rgb")});
  ASSERT_TRUE(python.waitForFinished(60000));
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  // The script is expected to print Pillow's palette mode P, the palette size, then width and
  // height.
  EXPECT_EQ(python.readAllStandardOutput().trimmed().toStdString(),
            "P 256 " + std::to_string(c.picture.width) + " " + std::to_string(c.picture.height));

  QFile decoded(folder.filePath("pixels.rgb"));
  ASSERT_TRUE(decoded.open(QIODevice::ReadOnly));
  const QByteArray rgb = decoded.readAll();
  ASSERT_EQ(static_cast<std::size_t>(rgb.size()), 3 * c.picture.pixels.size());
  const IndexedImage reduced = reduceToPalette(c.picture);
  for (std::size_t i = 0; i < c.picture.pixels.size(); ++i) {
    const std::uint32_t read = rgbAt(rgb, static_cast<qsizetype>(3 * i));
    // Every pixel decodes to the palette colour its index names; exact pictures must also match
    // the source pixel with its top byte masked off.
    ASSERT_EQ(read, reduced.palette[reduced.indices[i]]) << "pixel " << i;
    if (c.exact) {
      ASSERT_EQ(read, c.picture.pixels[i] & 0xFFFFFF) << "pixel " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngFile, testing::ValuesIn(pictureCases()),
                         [](const testing::TestParamInfo<PictureCase> &info) { return info.param.name; });

TEST(PngWriting, PictureWithoutItsPixelsWritesNothing) {
  QTemporaryDir folder;
  const struct {
    const char *name;
    RgbImage picture;
  } cases[] = {
      {"empty", {0, 0, {}}},
      {"no rows", {4, 0, {}}},
      {"negative width", {-2, -3, std::vector<std::uint32_t>(6)}},
      {"fewer pixels than its size", {4, 4, std::vector<std::uint32_t>(15)}},
      {"more pixels than its size", {4, 4, std::vector<std::uint32_t>(17)}},
  };
  // Each picture has no pixels or a pixel count other than width times height, and writePng must
  // fail without leaving a file; the negative one has 6 pixels, matching -2 times -3, so the count
  // alone does not decide it.
  for (const auto &c : cases) {
    const QString path = folder.filePath("Screenshot.png");
    EXPECT_FALSE(writePng(c.picture, path)) << c.name;
    EXPECT_FALSE(QFileInfo::exists(path)) << c.name;
  }
}

}  // namespace
