#pragma once

#include "src/screen/porta_tela.h"

#include <functional>
#include <QObject>

class QTimer;
class QWidget;
class TDM;
class TPainelComponentes;

// What the window hands to the screen: the session's financial right, the
// settings' program folder, and the window's two timers.
struct RecursosJanela {
  std::function<bool()> acessoFinanceiro;
  std::function<QString()> pastaPrograma;
  QTimer *Timer1;
  QTimer *Timer3;
};

// The packaging screen put together: the packaging panel inside the window
// and, once the data module exists, every controller of the panel. It is the
// screen that the data module's packaging rules switch and read.
class MontagemTela : public QObject, public PortaTela {
 public:
  MontagemTela(QWidget &janela, RecursosJanela recursos);

  TPainelComponentes &painel() const { return *painel_; }

  // Binds the panel to the packaging items and creates the controllers.
  void ligaAosDados(TDM &dm);

  void DesabilitaBotoes() override;
  void HabilitaBotoes() override;
  void BloqueiaCampos() override;
  void LiberaCampos() override;

  bool painelComponentesVisivel() const override;
  QString textoDescricao() const override;
  void defineTextoDescricao(const QString &texto) override;
  bool descricaoAcessivel() const override;
  void focaDescricao() override;
  void liberaEdicaoDescricao() override;
  QString textoCodigo() const override;

  bool acessoFinanceiro() const override { return recursos_.acessoFinanceiro(); }
  QString pastaPrograma() const override { return recursos_.pastaPrograma(); }
  QTimer &Timer1() override { return *recursos_.Timer1; }
  QTimer &Timer3() override { return *recursos_.Timer3; }

  // What the window's help does; until it is given, help does nothing.
  struct Ajuda {
    std::function<void(const QString &)> defineAssunto;
    std::function<void()> abre;
  };
  void defineAjuda(Ajuda ajuda) { ajuda_ = std::move(ajuda); }
  void defineAssuntoAjuda(const QString &assunto) override;
  void abreAjuda() override;

 private:
  void comutaBotoes(bool habilitados);
  void comutaCampos(bool habilitados);

  TPainelComponentes *painel_;
  RecursosJanela recursos_;
  Ajuda ajuda_;
};
