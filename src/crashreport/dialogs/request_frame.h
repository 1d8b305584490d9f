#pragma once

// The dialog process's standard input: a 32-bit big-endian length, then the
// encoded request.

#include <cstdio>
#include <QByteArray>

namespace crashnote::dialogs {

QByteArray frameRequest(const QByteArray &request);

// False when the input ends before the whole request has come. The request
// grows with what arrives, never ahead of it to what the length word claims.
bool readRequestFrame(std::FILE *in, QByteArray &request);

}  // namespace crashnote::dialogs
