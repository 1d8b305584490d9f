/*
 * Builds the fixed-layout login panel and turns key, focus and context-menu events of its two
 * boxes into its own actions. An event filter on the name and password boxes refuses characters
 * Windows-1252 cannot hold with a beep, moves Enter in the name box to the password box, and turns
 * Enter in the password box or a click on OK into confirmacaoPedida. Leaving the name box
 * upper-cases it, and a context menu on either box emits the help subject. The panel starts
 * hidden; the window shows it.
 */
#include "src/app/login/painel_login.h"

#include "src/platform/ascii_case.h"
#include "src/platform/beep.h"
#include "src/platform/password_character.h"
#include "src/platform/widget_look.h"
#include "src/platform/win1252.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Every text of the panel uses this 13-pixel bold Arial.
QFont arialBold13() { return fontPixels(QStringLiteral("Arial"), 13, true); }

bool ehEnter(const QKeyEvent *key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

// A character that Windows-1252 cannot hold is refused where it is typed.
bool recusaCaractere(const QKeyEvent *key) {
  // Only printable characters are checked, so keys such as Enter, Tab or Backspace, whose text is
  // empty or non-printable, pass.
  for (QChar c : key->text())
    if (c.isPrint() && !win1252::canEncode(c)) return true;
  return false;
}

}  // namespace

const QString TPainelLogin::kAssuntoIdentificacao = QStringLiteral("IDENTIFICAÇÃO DO USUÁRIO");

TPainelLogin::TPainelLogin(QWidget *parent) : QFrame(parent) {
  setObjectName(QStringLiteral("PainelLogin"));
  framePanel(this, QFrame::Raised);
  // The same geometry the window sets again when it shows the panel.
  setGeometry(152, 109, 331, 130);

  titleBar(this, QStringLiteral("Panel48"), QStringLiteral("Identificação do Usuário"), arialBold13(),
           QRect(0, 0, width(), 26));

  auto *moldura = new QFrame(this);
  moldura->setObjectName(QStringLiteral("Bevel10"));
  moldura->setFrameShape(QFrame::Box);
  moldura->setFrameShadow(QFrame::Sunken);
  moldura->setGeometry(10, 33, 234, 89);

  auto *rotuloNome = new QLabel(QStringLiteral("Nome"), this);
  rotuloNome->setObjectName(QStringLiteral("Label216"));
  rotuloNome->setFont(arialBold13());
  rotuloNome->adjustSize();
  rotuloNome->move(18, 51);
  auto *rotuloSenha = new QLabel(QStringLiteral("Senha"), this);
  rotuloSenha->setObjectName(QStringLiteral("Label217"));
  rotuloSenha->setFont(arialBold13());
  rotuloSenha->adjustSize();
  rotuloSenha->move(17, 82);

  EditNome = new QLineEdit(this);
  EditNome->setObjectName(QStringLiteral("EditNome"));
  EditNome->setGeometry(63, 48, 166, 24);
  EditNome->setFont(arialBold13());
  EditNome->installEventFilter(this);

  EditSenhaU = new QLineEdit(this);
  EditSenhaU->setObjectName(QStringLiteral("EditSenhaU"));
  EditSenhaU->setGeometry(63, 80, 73, 24);
  EditSenhaU->setFont(arialBold13());
  setPasswordCharacter(EditSenhaU, u'#');
  EditSenhaU->installEventFilter(this);

  BotOkSenha = new QPushButton(QStringLiteral("OK"), this);
  BotOkSenha->setObjectName(QStringLiteral("BotOkSenha"));
  BotOkSenha->setGeometry(250, 47, 69, 25);
  BotOkSenha->setFont(arialBold13());
  setColour(BotOkSenha, QPalette::ButtonText, QColor(0, 0, 128));
  connect(BotOkSenha, &QPushButton::clicked, this, &TPainelLogin::BotOkSenhaClick);

  BotCancSenha = new QPushButton(QStringLiteral("Cancela"), this);
  BotCancSenha->setObjectName(QStringLiteral("BotCancSenha"));
  BotCancSenha->setGeometry(250, 76, 69, 25);
  BotCancSenha->setFont(arialBold13());
  setColour(BotCancSenha, QPalette::ButtonText, Qt::red);

  setTabOrder(EditNome, EditSenhaU);
  setTabOrder(EditSenhaU, BotOkSenha);
  setTabOrder(BotOkSenha, BotCancSenha);
  hide();
}

bool TPainelLogin::EditNomeKeyPress(QKeyEvent *key) {
  if (!ehEnter(key)) return false;
  // TabFocusReason makes focus arrive as if by Tab, and returning true keeps Enter from reaching
  // the box.
  EditSenhaU->setFocus(Qt::TabFocusReason);  // the next control in tab order
  return true;
}

void TPainelLogin::EditNomeExit() { EditNome->setText(maiusculasAZ(EditNome->text())); }

bool TPainelLogin::EditSenhaUKeyPress(QKeyEvent *key) {
  // Keys other than Enter return false through the filter, so the box handles them as usual.
  if (!ehEnter(key)) return false;
  emit confirmacaoPedida();
  return true;
}

void TPainelLogin::BotOkSenhaClick() { emit confirmacaoPedida(); }

void TPainelLogin::EditNomeContextPopup() { emit assuntoAjudaDefinido(kAssuntoIdentificacao); }

void TPainelLogin::EditSenhaUContextPopup() { emit assuntoAjudaDefinido(kAssuntoIdentificacao); }

bool TPainelLogin::eventFilter(QObject *watched, QEvent *event) {
  // Events of any other watched object go to the base filter untouched.
  if (watched != EditNome && watched != EditSenhaU) return QFrame::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto *key = static_cast<QKeyEvent *>(event);
      if (recusaCaractere(key)) {
        beep();
        // Consuming the key keeps the character out of the box.
        return true;
      }
      return watched == EditNome ? EditNomeKeyPress(key) : EditSenhaUKeyPress(key);
    }
    case QEvent::FocusOut: {
      // Leaving for another control of the window; a message box, another
      // window or the box's own context menu is no exit.
      const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
      // ActiveWindowFocusReason covers message boxes and other windows, PopupFocusReason the
      // context menu; only other reasons upper-case the name.
      if (watched == EditNome && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        EditNomeExit();
      break;
    }
    case QEvent::ContextMenu:
      // Before the box's standard edit menu appears.
      if (watched == EditNome)
        EditNomeContextPopup();
      else
        EditSenhaUContextPopup();
      break;
    default: break;
  }
  // Focus-out and context-menu events are still passed on, so the box loses focus and shows its
  // menu normally.
  return QFrame::eventFilter(watched, event);
}
