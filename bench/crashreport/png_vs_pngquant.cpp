// The screenshot's PNG encoding side by side with `pngquant 256` on the same
// picture (by default a 1920x1080 desktop): the time of the whole job, PNG
// in and PNG out, as a process of each, in alternating rounds; the time of
// our encoding alone; both file sizes; and the mean colour error of each
// (mean over pixels of the Euclidean RGB distance between the picture and
// the file read back).
//
//   crashnote_png_benchmark [picture.png [rounds]]
//   crashnote_png_benchmark --encode <in.png> <out.png>   one job, for the timing
#include "bench/crashreport/process_timing.h"
#include "src/crashreport/send/screenshot/png_file.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <vector>

using namespace crashnote::send;

using crashnote::bench::median;
using crashnote::bench::timedRun;

namespace {

RgbImage rgbImageOf(const QImage &loaded) {
  const QImage image = loaded.convertToFormat(QImage::Format_RGB32);
  RgbImage picture{image.width(), image.height(), {}};
  picture.pixels.reserve(static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    const auto *row = reinterpret_cast<const std::uint32_t *>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) picture.pixels.push_back(row[x] & 0xFFFFFF);
  }
  return picture;
}

double meanColourError(const RgbImage &original, const QString &path) {
  const RgbImage decoded = rgbImageOf(QImage(path));
  if (decoded.width != original.width || decoded.height != original.height) return NAN;
  double total = 0;
  for (std::size_t i = 0; i < original.pixels.size(); ++i) {
    const auto channel = [](std::uint32_t colour, int shift) { return static_cast<double>((colour >> shift) & 0xFF); };
    double square = 0;
    for (const int shift : {16, 8, 0}) {
      const double difference = channel(original.pixels[i], shift) - channel(decoded.pixels[i], shift);
      square += difference * difference;
    }
    total += std::sqrt(square);
  }
  return total / static_cast<double>(original.pixels.size());
}

}  // namespace

int main(int argc, char **argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = application.arguments();
  if (arguments.size() == 4 && arguments[1] == "--encode") {
    const QImage image(arguments[2]);
    return !image.isNull() && writePng(rgbImageOf(image), arguments[3]) ? 0 : 1;
  }

  const QString source = arguments.size() > 1 ? arguments[1] : QStringLiteral(CRASHNOTE_BENCH_DESKTOP);
  const int rounds = arguments.size() > 2 ? std::max(1, arguments[2].toInt()) : 7;
  const QImage image(source);
  if (image.isNull()) {
    std::fprintf(stderr, "Cannot read %s\n", qPrintable(source));
    return 1;
  }
  const RgbImage picture = rgbImageOf(image);
  QTemporaryDir folder;
  const QString ours = folder.filePath("Screenshot.png");
  const QString theirs = folder.filePath("pngquant.png");

  std::vector<double> encodeTimes, ourJobs, theirJobs, ratios;
  for (int round = 0; round <= rounds; ++round) {  // round 0 warms up
    QElapsedTimer timer;
    timer.start();
    if (!writePng(picture, ours)) return 1;
    const double encode = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    const double ourJob = timedRun(application.applicationFilePath(), {"--encode", source, ours});
    const double theirJob = timedRun("pngquant", {"256", "--force", "--output", theirs, source});
    if (ourJob < 0 || theirJob < 0) return 1;
    if (round == 0) continue;
    encodeTimes.push_back(encode);
    ourJobs.push_back(ourJob);
    theirJobs.push_back(theirJob);
    ratios.push_back(ourJob / theirJob);
  }

  const double ourSize = static_cast<double>(QFileInfo(ours).size());
  const double theirSize = static_cast<double>(QFileInfo(theirs).size());
  std::printf("picture: %s, %dx%d, %d rounds after one warm-up (medians)\n", qPrintable(source), picture.width,
              picture.height, rounds);
  std::printf("%-28s %12s %12s %8s\n", "", "ours", "pngquant", "ratio");
  std::printf("%-28s %12.1f %12.1f %8.2f\n", "whole job, ms", median(ourJobs), median(theirJobs), median(ratios));
  std::printf("%-28s %12.1f\n", "encoding in memory, ms", median(encodeTimes));
  std::printf("%-28s %12.0f %12.0f %8.2f\n", "file size, bytes", ourSize, theirSize, ourSize / theirSize);
  std::printf("%-28s %12.2f %12.2f\n", "mean colour error", meanColourError(picture, ours),
              meanColourError(picture, theirs));
  std::printf("targets: time ratio <= 1: %s; size ratio <= 1.2: %s\n", median(ratios) <= 1 ? "met" : "NOT met",
              ourSize <= 1.2 * theirSize ? "met" : "NOT met");
  return 0;
}
