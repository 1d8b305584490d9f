#pragma once

// The request and outcome as bytes, for the dialog process.

#include "src/crashreport/dialogs/dialog_request.h"

#include <QByteArray>

namespace crashnote::dialogs {

// SendOutcome: the box after sending; the request's `send` tells whether it succeeded.
// DeliveryError: a delivery's failure, the request's `message`, while the send window is open.
// BugClosed: a bug tracker found the report's bug closed.
enum class DialogOperation : std::uint8_t { Dialog, StepsRequest, SendOutcome, DeliveryError, BugClosed };

struct WireRequest {
  DialogOperation operation = DialogOperation::Dialog;
  DialogRequest request;
  std::string prefill;  // the steps typed so far, for the steps request
};

QByteArray encodeRequest(const WireRequest &request);
// Throws std::runtime_error on damaged bytes.
WireRequest decodeRequest(const QByteArray &bytes);

QByteArray encodeOutcome(const DialogOutcome &outcome);
// Throws std::runtime_error on damaged bytes.
DialogOutcome decodeOutcome(const QByteArray &bytes);

}  // namespace crashnote::dialogs
