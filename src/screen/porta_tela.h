#pragma once

#include "src/data/tela_embalagens.h"

// What the panel's controllers ask of the screen: the switches and editors
// the data module's rules use too, the logged-in user's financial right,
// which only the session knows, and the help, which the window opens.
class PortaTela : public TelaEmbalagens {
 public:
  virtual bool acessoFinanceiro() const = 0;
  // The current help subject, replaced whole.
  virtual void defineAssuntoAjuda(const QString &assunto) = 0;
  // The tutorial on the current subject, modal.
  virtual void abreAjuda() = 0;
};
