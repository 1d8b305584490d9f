/*
 * Frames a request as a four-byte big-endian length followed by its bytes, and reads one such
 * frame back from a stdio stream.
 */
#include "src/crashreport/dialogs/request_frame.h"

#include <algorithm>
#include <QtEndian>

namespace crashnote::dialogs {

QByteArray frameRequest(const QByteArray &request) {
  char size[4];
  qToBigEndian<quint32>(quint32(request.size()), size);
  return QByteArray(size, 4) + request;
}

bool readRequestFrame(std::FILE *in, QByteArray &request) {
  char size[4];
  request.clear();
  // A stream that ends before the four length bytes gives an empty request and false.
  if (std::fread(size, 1, 4, in) != 4) return false;
  const std::size_t expected = qFromBigEndian<quint32>(size);
  char chunk[65536];
  // Reading in 64 KiB chunks grows the buffer only by what arrived. A short read keeps the partial
  // bytes and returns false; a zero length gives an empty request and true.
  while (std::size_t(request.size()) < expected) {
    const std::size_t wanted = std::min(sizeof chunk, expected - std::size_t(request.size()));
    const std::size_t got = std::fread(chunk, 1, wanted, in);
    request.append(chunk, qsizetype(got));
    if (got < wanted) return false;
  }
  return true;
}

}  // namespace crashnote::dialogs
