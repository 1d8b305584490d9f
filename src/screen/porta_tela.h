#pragma once

#include "src/data/tela_embalagens.h"

#include <QString>

class QTimer;

// What the panel's controllers ask of the screen: the switches and editors
// the data module's rules use too, and what only the window knows: the
// logged-in user's financial right, the program's folder, its timers and
// its help.
class PortaTela : public TelaEmbalagens {
 public:
  virtual bool acessoFinanceiro() const = 0;
  // The folder of the program file, with a final '/'.
  virtual QString pastaPrograma() const = 0;
  // The refresh of the quality-control list and the colour reset of its panel.
  virtual QTimer &Timer1() = 0;
  virtual QTimer &Timer3() = 0;
  // The current help subject, replaced whole.
  virtual void defineAssuntoAjuda(const QString &assunto) = 0;
  // The tutorial on the current subject, modal.
  virtual void abreAjuda() = 0;
};
