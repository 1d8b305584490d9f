#pragma once

#include "src/help/tutorial_ini.h"

#include <QDialog>

class QAction;
class QFrame;
class QMenu;
class QPushButton;
class TDBMemo;
class TDBText;
class TDM;

// The tutorial window: the pages of the current help subject, to read, page
// through, edit, add and delete. The one made at start-up stays hidden: each
// request for help makes a fresh one (abreTutorial).
class TForm2 : public QDialog {
  Q_OBJECT
 public:
  // Characters a page stores.
  static constexpr int kLimitePagina = 1000;

  TForm2(TDM &dm, QWidget *parent = nullptr);

  TDBText *DBEdit1;  // the subject, read only
  TDBMemo *DBRichEdit1;
  QPushButton *BitBtn1;  // next page
  QPushButton *BitBtn2;  // previous page
  QFrame *Aviso;
  QMenu *PopupMenu1;
  QAction *Incluirnovapgina1;
  QAction *Excluirpginacorrente1;

  // The page text as it is stored: line breaks as CR LF.
  QString textoDaPagina() const;

 protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;
  // Esc closes through closeEvent, so that the page is stored.
  void reject() override;

 private:
  void FormActivate();
  // False when the window must stay: a page that could not be stored and
  // that the user keeps.
  bool FormClose();
  void FormResize();
  void DBRichEdit1Change();
  void Incluirnovapgina1Click();
  void Excluirpginacorrente1Click();
  void BitBtn1Click();
  void BitBtn2Click();

  void mostraPaginas(const QString &assunto);
  // A subject without pages gets an empty one, stored when the window closes.
  void paginaVaziaSeNaoHa();
  void habilitaSetas();
  // True when the page fits, or the user agreed to store only its first
  // kLimitePagina characters.
  bool aceitaCorte();
  // Stores the page being typed; false when it is still being typed: a text
  // over the limit the user did not agree to cut, or a page the database
  // refused (its reason already shown).
  bool guardaPagina();
  QString arquivoIni() const;

  TDM &dm_;
  QString assunto_;
};
