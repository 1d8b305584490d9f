#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QKeyEvent;
class QMenu;
class PortaTela;
class TDM;
class TPainelComponentes;
class TPainelFormaFar;

// The forms picker of the forms editor `DBEdit3`: it opens when the focus
// enters the editor, on a double-click and from the editor's menu; each form
// picked in the list is appended to the item's `GRUPOPRECO`.
class TSeletorFormas : public QObject {
  Q_OBJECT
 public:
  TSeletorFormas(TPainelComponentes &painel, TDM &dm, PortaTela &tela, QObject *parent);

  QMenu *PopupMenu3;
  QAction *RelaodeFormasFarmacuticas1;

  void DBEdit3Enter();
  void DBEdit3DblClick();
  void RelaodeFormasFarmacuticas1Click();
  // Enter picks, Esc closes; true when the key was swallowed.
  bool DBGrid1KeyPress(QKeyEvent *key);
  void DBGrid1DblClick();
  void DBGrid1Exit();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  void abrePicker();
  void escolheForma();
  void fechaPicker();

  QWidget *DBEdit3_;
  TPainelFormaFar *PainelFormaFar_;
  // The data module goes before the window at the program's end; the
  // widgets' last events then find no lists to work on.
  QPointer<TDM> dm_;
  // Set while the picker moves the focus itself, so that its own focus
  // handlers stay out of the way.
  bool movendoFoco_ = false;
};
