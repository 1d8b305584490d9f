/*
 * Turns database failures that mean a lost server link into a message for the user, and leaves
 * every other failure to the caller.
 */
#include "src/data/conexao_perdida.h"

#include "src/firebird/database_error.h"
#include "src/platform/message_box.h"

void avisaConexaoPerdida(const EDatabaseError &failure) {
  showErrorMessage(
      QStringLiteral("A conexão com o servidor de banco de dados foi perdida.\n"
                     "Verifique a rede e o servidor e repita a operação: o programa se conecta de novo assim que o "
                     "servidor voltar, e o que foi digitado continua na tela.\n\nErro: ") +
      failure.message());
}

bool avisouConexaoPerdida(std::exception_ptr failure) {
  try {
    // Rethrowing is how the exception_ptr's type is tested. Anything that is not an
    // EDatabaseError, or not a lost link, returns false with no message.
    std::rethrow_exception(failure);
  } catch (const EDatabaseError &databaseFailure) {
    if (!databaseFailure.connectionLost()) return false;
    avisaConexaoPerdida(databaseFailure);
    return true;
  } catch (...) {
    return false;
  }
}
