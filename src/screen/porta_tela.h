#pragma once

#include "src/data/tela_embalagens.h"

// What the panel's controllers ask of the screen: the switches and editors
// the data module's rules use too, and the logged-in user's financial right,
// which only the session knows.
class PortaTela : public TelaEmbalagens {
 public:
  virtual bool acessoFinanceiro() const = 0;
};
