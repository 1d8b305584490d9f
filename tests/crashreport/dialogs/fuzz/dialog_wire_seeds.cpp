// Writes real messages between the reporter and its dialog process as seeds
// for the wire's fuzz target, each behind the byte that picks its direction:
//   crashnote_dialog_wire_seeds <folder>

#include "src/crashreport/dialogs/dialog_wire.h"
#include "src/crashreport/dialogs/request_frame.h"

#include <cstdio>
#include <QDir>
#include <QFile>

using namespace crashnote::dialogs;

namespace {

// The seed is the direction byte followed by the message. Anything short of size + 1 bytes written
// counts as a failure, which is reported on standard error.
bool writeSeed(const QDir &folder, const QString &name, char direction, const QByteArray &bytes) {
  QFile file(folder.filePath(name));
  if (!file.open(QIODevice::WriteOnly) || file.write(direction + bytes) != bytes.size() + 1) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(file.fileName()), qPrintable(file.errorString()));
    return false;
  }
  return true;
}

// The request fills filters, message texts, report text and flags, so that seeds reach decoding
// paths beyond the empty defaults. A prefill is set only for a steps request.
WireRequest request(DialogOperation operation, std::uint8_t kind) {
  WireRequest wire;
  wire.operation = operation;
  DialogRequest &r = wire.request;
  r.kind = kind;
  r.options.filters.push_back({true, "EDatabaseError", "Tente de novo.", 0, 1, 2, 0});
  r.options.messageTexts[crashnote::msgInvalidEmail] = "E-mail inválido.";
  r.reportText = QStringLiteral("CrashNote 6.0.6\r\nException:\r\n------\r\n  2.7 ID: 1A2B\r\n");
  r.message = "Acesso inválido ao endereço 00000000.";
  r.exceptionCount = 3;
  r.send = true;
  r.settingsPath = "/tmp/CrashNote.ini";
  if (operation == DialogOperation::StepsRequest) wire.prefill = "Abri a tela de itens.";
  return wire;
}

}  // namespace

int main(int argc, char **argv) {
  // A usage problem returns 2, which is kept apart from the 1 for a failed write.
  if (argc != 2 || !QDir().mkpath(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  // Unlike the default outcome written as `plain_outcome`, this one sets flags and both text
  // fields.
  const DialogOutcome chosen{true, true, false, true, std::string("ana@loja.com.br"), std::string("Cliquei em Salvar."),
                             true};
  // Requests are framed, as the wire fuzz target reads them through `readRequestFrame` after an
  // even byte. Outcomes are raw, as it decodes them after an odd byte. Because of `&&`, the first
  // failed write stops the rest.
  const bool written = writeSeed(folder, "classic_request", 0,
                                 frameRequest(encodeRequest(request(DialogOperation::Dialog, ClassicKind)))) &&
                       writeSeed(folder, "steps_request", 0,
                                 frameRequest(encodeRequest(request(DialogOperation::StepsRequest, DetailedKind)))) &&
                       writeSeed(folder, "plain_outcome", 1, encodeOutcome(DialogOutcome())) &&
                       writeSeed(folder, "full_outcome", 1, encodeOutcome(chosen));
  return written ? 0 : 1;
}
