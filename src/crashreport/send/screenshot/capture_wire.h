#pragma once

// The capture process's pipes: the request in, the picture out.
//
// Standard input: a 32-bit length and the encoded request. Standard output:
// the width and the height (32 bits each), then the pixels row by row, each
// 32 bits 0x00RRGGBB; all in the machine's own byte order, the two processes
// being on one machine. A null picture is 0 by 0 with no pixels.

#include "src/crashreport/send/screenshot/capture_request.h"
#include "src/crashreport/send/screenshot/rgb_image.h"

#include <cstdint>
#include <optional>
#include <QByteArray>

namespace crashnote::send {

// A request is a few rectangles; a longer one is damaged.
inline constexpr std::uint32_t kMaxCaptureRequestBytes = 1 << 20;
// X coordinates are 16-bit: no picture is wider or higher.
inline constexpr std::uint32_t kMaxCaptureSide = 65535;

QByteArray encodeCaptureRequest(const CaptureRequest &request);
// nullopt for damaged bytes.
std::optional<CaptureRequest> decodeCaptureRequest(const QByteArray &bytes);

}  // namespace crashnote::send
