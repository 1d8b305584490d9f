#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QMenu;
class QWidget;
class TDM;

// The context help of the main window: which control sets which help subject
// and when, and the menu "Ajuda" that opens the tutorial on it.
class AjudaContexto : public QObject {
  Q_OBJECT
 public:
  // The subjects, as the tutorial pages are stored under them.
  static const QString kAssuntoTelaPrincipal;
  // Every subject that the main window's own controls set.
  static QStringList assuntos();

  // Wires the controls of `janela` found by their object names; a control
  // that is not there (yet) is left out.
  AjudaContexto(QWidget &janela, TDM &dm);

  QMenu *PopupMenu1;  // the one item "Ajuda" (`ManualdeOperao1`)

  // Opens a fresh tutorial window on the current subject.
  void ManualdeOperao1Click();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  // `quando`: the events that set the subject (right-click, focus entry, mouse movement).
  void liga(QWidget *controle, const QString &assunto, int quando);
  void ofereceMenu(QWidget *controle);
  bool dentroDoPainel(const QWidget *controle) const;

  QWidget &janela_;
  TDM &dm_;
  QWidget *painel_ = nullptr;  // PainelComponentes: its subject on focus entry from outside
  QPointer<QWidget> ultimoFoco_;
  QHash<QObject *, std::pair<QString, int>> assuntos_;
};
