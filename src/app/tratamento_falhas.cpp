#include "src/app/tratamento_falhas.h"

#include "src/data/conexao_perdida.h"
#include "src/platform/message_box.h"

#include <QString>
#include <stdexcept>
#include <utility>

void mostraMensagemDaFalha(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception &e) {
    showErrorMessage(QString::fromUtf8(e.what()));
  } catch (...) {
    showErrorMessage(QStringLiteral("Unknown failure"));
  }
}

namespace {

TratadorFalhas &tratadorAtual() {
  static TratadorFalhas handler = &mostraMensagemDaFalha;
  return handler;
}

}  // namespace

void trataFalha(std::exception_ptr failure) {
  // A server that restarted or a dropped network is told as such; the
  // program attaches again at the next operation.
  if (avisouConexaoPerdida(failure)) return;
  tratadorAtual()(failure);
}

TratadorFalhas defineTratadorFalhas(TratadorFalhas handler) {
  return std::exchange(tratadorAtual(), std::move(handler));
}
