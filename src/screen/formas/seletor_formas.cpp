/*
 * Shows the forms list beside the forms editor and appends each picked form to the item's
 * GRUPOPRECO. One event filter watches the editor, the list and the list's viewport. Focus
 * entering the editor, a double-click on it, or its menu opens the list. In the list, Enter or a
 * double-click picks, Esc goes back to the editor, and leaving the list closes it and refocuses
 * the editor. movendoFoco_ is raised while the picker moves the focus itself, so those focus
 * events do not reopen or close the list again.
 */
#include "src/screen/formas/seletor_formas.h"

#include "src/data/dm.h"
#include "src/data_aware/db_edit.h"
#include "src/data_aware/db_grid.h"
#include "src/screen/formas/painel_forma_far.h"
#include "src/screen/painel_componentes.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

// Both the main Return key and the keypad Enter count.
bool ehEnter(const QKeyEvent *key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }
bool ehEsc(const QKeyEvent *key) { return key->key() == Qt::Key_Escape; }

// Focus that comes and goes with the window or a menu is no enter or exit of a control.
bool mudancaDeControle(const QEvent *event) {
  // The cast holds because this is called only for FocusIn and FocusOut events.
  const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

TSeletorFormas::TSeletorFormas(TPainelComponentes &painel, TDM &dm, PortaTela &, QObject *parent)
    : QObject(parent), DBEdit3_(painel.editorFormas()), PainelFormaFar_(painel.seletorFormas()), dm_(&dm) {
  // The menu is parented to the editor, so it is destroyed with the editor.
  PopupMenu3 = new QMenu(DBEdit3_);
  PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
  RelaodeFormasFarmacuticas1 = PopupMenu3->addAction(QStringLiteral("Relação de Formas Farmacêuticas"));
  RelaodeFormasFarmacuticas1->setObjectName(QStringLiteral("RelaodeFormasFarmacuticas1"));
  connect(RelaodeFormasFarmacuticas1, &QAction::triggered, this, &TSeletorFormas::RelaodeFormasFarmacuticas1Click);

  PainelFormaFar_->DBGrid1->setDataSource(&dm_->FormaFar.source);
  DBEdit3_->installEventFilter(this);
  PainelFormaFar_->DBGrid1->installEventFilter(this);
  // Mouse events of a scrolled view reach its viewport, so the double-click is caught there.
  PainelFormaFar_->DBGrid1->viewport()->installEventFilter(this);
}

bool TSeletorFormas::eventFilter(QObject *watched, QEvent *event) {
  // Once the data module is gone, dm_ is null and every event passes on untouched.
  if (!dm_) return false;
  if (watched == DBEdit3_) {
    switch (event->type()) {
      case QEvent::FocusIn:
        // Returning false lets the editor still take the focus.
        if (mudancaDeControle(event) && !movendoFoco_) DBEdit3Enter();
        return false;
      // The double-click is consumed, so the editor does not also handle it.
      case QEvent::MouseButtonDblClick: DBEdit3DblClick(); return true;
      case QEvent::ContextMenu: PopupMenu3->popup(static_cast<QContextMenuEvent *>(event)->globalPos()); return true;
      default: return false;
    }
  }
  if (watched == PainelFormaFar_->DBGrid1->viewport()) {
    if (event->type() != QEvent::MouseButtonDblClick) return false;
    DBGrid1DblClick();
    return true;
  }
  // Only DBGrid1 itself reaches this point; the editor and the viewport were handled above.
  switch (event->type()) {
    case QEvent::ShortcutOverride: {
      // Enter and Esc belong to the list, not to the window's shortcuts.
      auto *key = static_cast<QKeyEvent *>(event);
      if (ehEnter(key) || ehEsc(key)) event->accept();
      return false;
    }
    // A true result from DBGrid1KeyPress keeps the key from the grid.
    case QEvent::KeyPress: return DBGrid1KeyPress(static_cast<QKeyEvent *>(event));
    case QEvent::FocusOut:
      if (mudancaDeControle(event) && !movendoFoco_) DBGrid1Exit();
      return false;
    default: return false;
  }
}

void TSeletorFormas::DBEdit3Enter() { abrePicker(); }

void TSeletorFormas::DBEdit3DblClick() {
  abrePicker();
  // The focus goes to the list, so Enter and Esc reach DBGrid1KeyPress at once.
  PainelFormaFar_->DBGrid1->setFocus();
}

void TSeletorFormas::RelaodeFormasFarmacuticas1Click() { DBEdit3DblClick(); }

void TSeletorFormas::abrePicker() {
  // The list is opened before the panel is shown, so the grid has rows when it appears.
  dm_->FormaFar.open();
  PainelFormaFar_->setGeometry(378, 80, 183, 316);
  PainelFormaFar_->show();
  PainelFormaFar_->raise();
}

bool TSeletorFormas::DBGrid1KeyPress(QKeyEvent *key) {
  if (ehEnter(key)) {
    escolheForma();
    return true;
  }
  if (ehEsc(key)) {
    // Back in the forms editor, without opening the list again.
    QScopedValueRollback guarda(movendoFoco_, true);
    if (DBEdit3_->isEnabled() && DBEdit3_->isVisible()) DBEdit3_->setFocus();
    fechaPicker();
    return true;
  }
  return false;
}

void TSeletorFormas::DBGrid1DblClick() { escolheForma(); }

void TSeletorFormas::escolheForma() {
  // An empty list has no form to pick; a pick would only add a separator.
  if (dm_->FormaFar.isEmpty()) return;
  const QString forma = dm_->FormaFar.fieldByName(u"FORMAFARMA").asString();
  // The item is put into edit mode but not posted here, so the new value stays pending in
  // Componentes.
  dm_->Componentes.edit();
  ds::Field &lista = dm_->Componentes.fieldByName(u"GRUPOPRECO");
  // A list holding "A" plus the pick "B" gives "A, B", and an empty list gives "B"; a form already
  // in the list is appended again.
  lista.setAsString(lista.asString().isEmpty() ? forma : lista.asString() + QStringLiteral(", ") + forma);
}

void TSeletorFormas::DBGrid1Exit() {
  {
    // Only the hide is guarded, because hiding the focused list moves the focus.
    QScopedValueRollback guarda(movendoFoco_, true);
    fechaPicker();
  }
  // Once the focus has settled where it was going; entering the editor opens the picker again.
  QTimer::singleShot(0, DBEdit3_, [this] {
    // The flag is already reset here, so after a click elsewhere the focus comes back to the
    // editor and the list opens again; the editor as context object drops the call if it is
    // destroyed.
    if (DBEdit3_->isEnabled() && DBEdit3_->isVisible()) DBEdit3_->setFocus(Qt::OtherFocusReason);
  });
}

void TSeletorFormas::fechaPicker() {
  PainelFormaFar_->hide();
  // The forms dataset is closed with the panel and reopened by abrePicker.
  dm_->FormaFar.close();
}
