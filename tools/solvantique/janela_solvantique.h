#pragma once

#include "tools/solvantique/ensaios_do_item.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace fb {
class Connection;
}

namespace solvantique {

// The window of Solvantique.exe for one packaging item: its description and
// tests, and a test ("Ensaio") with its required result ("Especificação") to
// add, typed or chosen among the results already stored.
class JanelaSolvantique : public QWidget {
  Q_OBJECT
 public:
  JanelaSolvantique(fb::Connection &conexao, QString codigo, QWidget *parent = nullptr);

  void adicionaClick();

  QLabel *descricao;
  QTableWidget *ensaiosDoItem;
  QLineEdit *editEnsaio;
  QLineEdit *editEspecificacao;
  QTableWidget *cadastradas;
  QPushButton *botaoAdicionar;
  QPushButton *botaoFechar;
  QLabel *situacao;

 private:
  void releEnsaiosDoItem();
  void releCadastradas();
  void filtraCadastradas();
  void escolheCadastrada(int linha);

  fb::Connection &conexao_;
  QString codigo_;
  QList<Especificacao> cadastradas_;
};

}  // namespace solvantique
