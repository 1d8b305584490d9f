/*
 * Turns the dialog request and outcome into bytes with QDataStream and back, so the dialog process
 * can receive a request and return the user's choices. The stream carries no field names: each
 * encoder's order and value widths must match its decoder exactly, and a new field goes in at the
 * same place on both sides. Decoders read every field first and then check the stream status,
 * throwing std::runtime_error for short or damaged bytes. Options cross in the options codec's
 * byte form with their secrets removed.
 */
#include "src/crashreport/dialogs/dialog_wire.h"

#include "src/crashreport/config/option_secrets.h"
#include "src/crashreport/config/options_codec.h"

#include <QDataStream>
#include <QIODevice>
#include <stdexcept>

namespace crashnote::dialogs {

namespace {

// A plain byte copy, so text that is not UTF-8 or holds NUL bytes arrives unchanged.
QByteArray bytesOf(const std::string &text) { return QByteArray(text.data(), qsizetype(text.size())); }
std::string textOf(const QByteArray &bytes) { return bytes.toStdString(); }

void writeOptional(QDataStream &out, const std::optional<std::string> &text) {
  // The flag and a byte array are always written, empty when absent, so the reader always takes
  // two fields.
  out << bool(text) << bytesOf(text.value_or(std::string()));
}

std::optional<std::string> readOptional(QDataStream &in) {
  bool present = false;
  QByteArray text;
  in >> present >> text;
  // The flag keeps an absent value apart from an empty string.
  return present ? std::optional<std::string>(textOf(text)) : std::nullopt;
}

void check(const QDataStream &in) {
  // QDataStream keeps a failed status after a read past the end, so one check after all reads
  // covers every field.
  if (in.status() != QDataStream::Ok) throw std::runtime_error("damaged dialog data");
}

}  // namespace

QByteArray encodeRequest(const WireRequest &wire) {
  const DialogRequest &r = wire.request;
  // The dialog process shows no password: none crosses to it.
  const std::vector<std::uint8_t> options = encodeOptions(withoutSecrets(r.options));
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  // The operation and kind go as quint8 and the count as quint32; decodeRequest reads the same
  // widths in the same order.
  out << quint8(wire.operation) << quint8(r.kind)
      << QByteArray(reinterpret_cast<const char *>(options.data()), qsizetype(options.size())) << r.reportText.toUtf8()
      << bytesOf(r.message) << quint32(r.exceptionCount) << r.duplicate << r.send << r.screenshot
      << bytesOf(r.settingsPath) << bytesOf(wire.prefill);
  return bytes;
}

WireRequest decodeRequest(const QByteArray &bytes) {
  QDataStream in(bytes);
  WireRequest wire;
  DialogRequest &r = wire.request;
  quint8 operation = 0, kind = 0;
  quint32 count = 0;
  QByteArray options, report, message, settings, prefill;
  in >> operation >> kind >> options >> report >> message >> count >> r.duplicate >> r.send >> r.screenshot >>
      settings >> prefill;
  // Checked before decodeOptions, so option bytes from a truncated buffer are never parsed.
  check(in);
  // The value is not range-checked; an unknown operation reaches runOperation's default branch.
  wire.operation = DialogOperation(operation);
  r.kind = kind;
  r.options = decodeOptions(
      std::span(reinterpret_cast<const std::uint8_t *>(options.constData()), std::size_t(options.size())));
  r.reportText = QString::fromUtf8(report);
  r.message = textOf(message);
  r.exceptionCount = count;
  r.settingsPath = textOf(settings);
  wire.prefill = textOf(prefill);
  return wire;
}

QByteArray encodeOutcome(const DialogOutcome &o) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  out << o.send << o.screenshot << o.copy << o.terminate << o.detailedShown;
  writeOptional(out, o.email);
  writeOptional(out, o.steps);
  return bytes;
}

DialogOutcome decodeOutcome(const QByteArray &bytes) {
  QDataStream in(bytes);
  DialogOutcome o;
  in >> o.send >> o.screenshot >> o.copy >> o.terminate >> o.detailedShown;
  o.email = readOptional(in);
  o.steps = readOptional(in);
  // The check follows the optional fields, so a truncated email or steps field also throws.
  check(in);
  return o;
}

}  // namespace crashnote::dialogs
