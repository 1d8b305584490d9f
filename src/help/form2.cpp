/*
 * A modal tutorial dialog that shows and edits the help pages stored for the current subject in
 * the Tutorial dataset, one record per page. Each showing restores the window's place from
 * Tutorial.ini, kept usable on the current screen. It then reopens the dataset on that subject's
 * pages and adds page 1 when there are none. Paging, adding a page and closing all post the page
 * being edited first, asking beforehand when its text passes kLimitePagina characters. Closing
 * then writes the window's place back and closes the dataset.
 */
#include "src/help/form2.h"

#include "src/data/dm.h"
#include "src/data/texto_sql.h"
#include "src/data_aware/db_memo.h"
#include "src/data_aware/db_text.h"
#include "src/help/ajuda.h"
#include "src/platform/beep.h"
#include "src/platform/folders.h"
#include "src/platform/message_box.h"
#include "src/platform/widget_look.h"

#include <cmath>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QColor kNavy(0, 0, 128);

const char *const kLinhasAviso[] = {
    "PROBLEMA:",
    "Foi ultrapassado o limite de",
    "1000 caracteres por página.",
    "O texto excedente não será",
    "gravado no tutorial.",
    "SOLUÇAO:",
    "Crie uma nova página e ",
    "cole nela o texto excedente.",
};

// The smallest window in which the layout still shows the page text.
constexpr int kLarguraMinima = 120;
constexpr int kAlturaMinima = 160;

// A geometry the user can work with: sizes kept between the smallest usable
// window and the screen, and a window that no screen would show put back
// where it starts the first time.
tutorial_ini::Geometria utilizavel(tutorial_ini::Geometria geometria, const QRect &tela) {
  // When the screen is smaller than the minimum, or is the empty rect used when no screen is
  // found, the upper bound is lifted to the minimum, since std::clamp needs its low bound not
  // above its high one. A width of 2000 on a screen 1366 wide becomes 1366.
  geometria.width = std::clamp(geometria.width, kLarguraMinima, std::max(kLarguraMinima, tela.width()));
  geometria.height = std::clamp(geometria.height, kAlturaMinima, std::max(kAlturaMinima, tela.height()));
  // The sizes are kept, but the position goes back to the default when the window would lie off
  // the screen. An empty screen rect intersects nothing, so it always resets the position.
  if (!QRect(geometria.left, geometria.top, geometria.width, geometria.height).intersects(tela)) {
    const tutorial_ini::Geometria inicial;
    geometria.left = inicial.left;
    geometria.top = inicial.top;
  }
  return geometria;
}

}  // namespace

TForm2::TForm2(TDM &dm, QWidget *parent) : QDialog(parent), dm_(dm) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("Manual do VELDORIN"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setAutoFillBackground(true);
  setColour(this, QPalette::Window, palette().color(QPalette::Light));  // the button-highlight colour

  DBEdit1 = new TDBText(this);
  DBEdit1->setObjectName(QStringLiteral("DBEdit1"));
  DBEdit1->setFont(fontPixels(QStringLiteral("Arial Rounded MT Bold"), 15));
  setColour(DBEdit1, QPalette::WindowText, kNavy);
  DBEdit1->setDataSource(&dm_.Tutorial.source);
  DBEdit1->setDataField(QStringLiteral("ASSUNTO"));
  DBEdit1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  // Width 0 until FormResize sizes it to the window.
  DBEdit1->setGeometry(6, 6, 0, 51);

  DBRichEdit1 = new TDBMemo(this);
  DBRichEdit1->setObjectName(QStringLiteral("DBRichEdit1"));
  DBRichEdit1->setFrameShape(QFrame::NoFrame);
  DBRichEdit1->setFont(fontPixels(QStringLiteral("Arial"), 13));
  setColour(DBRichEdit1, QPalette::Text, kNavy);
  DBRichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  DBRichEdit1->setDataSource(&dm_.Tutorial.source);
  DBRichEdit1->setDataField(QStringLiteral("TEXTO"));
  // The editor takes any length; the warning tells what a page keeps.
  DBRichEdit1->setMaxLength(0);
  DBRichEdit1->move(6, 64);
  connect(DBRichEdit1, &QPlainTextEdit::textChanged, this, [this] { DBRichEdit1Change(); });

  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  Incluirnovapgina1 = PopupMenu1->addAction(QStringLiteral("Incluir nova página"));
  Incluirnovapgina1->setObjectName(QStringLiteral("Incluirnovapgina1"));
  Excluirpginacorrente1 = PopupMenu1->addAction(QStringLiteral("Excluir página corrente"));
  Excluirpginacorrente1->setObjectName(QStringLiteral("Excluirpginacorrente1"));
  connect(Incluirnovapgina1, &QAction::triggered, this, [this] { Incluirnovapgina1Click(); });
  connect(Excluirpginacorrente1, &QAction::triggered, this, [this] { Excluirpginacorrente1Click(); });
  DBRichEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
  // The position comes in viewport coordinates, so it is mapped from the viewport.
  connect(DBRichEdit1, &QWidget::customContextMenuRequested, this,
          [this](const QPoint &onde) { PopupMenu1->exec(DBRichEdit1->viewport()->mapToGlobal(onde)); });

  BitBtn2 = new QPushButton(this);
  BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
  BitBtn2->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
  BitBtn1 = new QPushButton(this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
  // The arrows never take the focus from the editor and never act as the dialog's default button.
  for (QPushButton *seta : {BitBtn1, BitBtn2}) {
    seta->setAutoDefault(false);
    seta->setFocusPolicy(Qt::NoFocus);
  }
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

  Aviso = new QFrame(this);
  Aviso->setObjectName(QStringLiteral("Aviso"));
  // Drawn over the top left of the editor; raise keeps it on top when it is shown.
  Aviso->setGeometry(5, 4, 242, 173);
  Aviso->setAutoFillBackground(true);
  setColour(Aviso, QPalette::Window, Qt::yellow);
  auto *linhas = new QVBoxLayout(Aviso);
  QFont negrito = font();
  negrito.setBold(true);
  for (const char *linha : kLinhasAviso) {
    auto *rotulo = new QLabel(QString::fromUtf8(linha), Aviso);
    rotulo->setFont(negrito);
    setColour(rotulo, QPalette::WindowText, Qt::black);
    linhas->addWidget(rotulo);
  }
  Aviso->hide();

  resize(tutorial_ini::Geometria().width, tutorial_ini::Geometria().height);
}

// Each line break is counted as two characters: two lines of two letters count 6 against
// kLimitePagina.
QString TForm2::textoDaPagina() const {
  QString texto = DBRichEdit1->toPlainText();
  return texto.replace(u'\n', QStringLiteral("\r\n"));
}

QString TForm2::arquivoIni() const { return veldorinFolder() + QStringLiteral("Tutorial.ini"); }

void TForm2::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Modal and opening no other window: activated once per showing.
  FormActivate();
}

void TForm2::FormActivate() {
  // Falls back to the primary screen, and to an empty rect when there is no screen at all.
  QScreen *tela = screen() ? screen() : QGuiApplication::primaryScreen();
  const tutorial_ini::Geometria geometria =
      utilizavel(tutorial_ini::carrega(arquivoIni()), tela ? tela->availableGeometry() : QRect());
  move(geometria.left, geometria.top);
  resize(geometria.width, geometria.height);
  mostraPaginas(AssuntoAjuda());
}

void TForm2::mostraPaginas(const QString &assunto) {
  assunto_ = assunto;
  ds::ClientDataSet &paginas = dm_.Tutorial;
  // Closed before the command changes; the subject goes into the SQL text through literalSql.
  paginas.close();
  dm_.Tutorial.command.setText(QStringLiteral("Select Assunto, Pagina, Texto from TUTORIAL where Assunto = ") +
                               literalSql(assunto) + QStringLiteral(" order by ASSUNTO, PAGINA"));
  paginas.open();
  paginas.first();
  paginaVaziaSeNaoHa();
  habilitaSetas();
  // Puts an existing page straight into edit mode, so what is typed goes into the record and
  // guardaPagina posts it.
  if (!paginas.isEmpty()) paginas.edit();
}

void TForm2::paginaVaziaSeNaoHa() {
  ds::ClientDataSet &paginas = dm_.Tutorial;
  // Help asked for before any subject was set: pages need one, so there is
  // nothing to type into.
  const bool semAssunto = assunto_.trimmed().isEmpty();
  DBRichEdit1->setReadOnly(semAssunto);
  Incluirnovapgina1->setEnabled(!semAssunto);
  // An empty subject never gets a page; otherwise an empty result gets page 1 inserted, not yet
  // posted, for the user to fill.
  if (!paginas.isEmpty() || semAssunto) return;
  paginas.insert();
  paginas.fieldByName(u"ASSUNTO").setAsString(assunto_);
  paginas.fieldByName(u"PAGINA").setAsInteger(1);
  DBRichEdit1->setFocus();
}

void TForm2::habilitaSetas() {
  // With one page or none there is nowhere to move.
  const bool variasPaginas = dm_.Tutorial.recordCount() >= 2;
  BitBtn1->setEnabled(variasPaginas);
  BitBtn2->setEnabled(variasPaginas);
}

void TForm2::DBRichEdit1Change() {
  const int caracteres = int(textoDaPagina().size());
  DBRichEdit1->setToolTip(QString::number(caracteres));
  // Checked on each change, so the beep repeats on every keystroke past the limit, and the warning
  // hides once the text is short enough again.
  if (caracteres > kLimitePagina) {
    beep();
    Aviso->show();
    Aviso->raise();
  } else {
    Aviso->hide();
  }
}

bool TForm2::aceitaCorte() {
  // Within the limit it returns true without asking.
  return textoDaPagina().size() <= kLimitePagina ||
         askQuestion(QStringLiteral("Esta página passa de %1 caracteres e o texto excedente não será gravado.\n"
                                    "Gravar a página assim mesmo, só com os primeiros %1 caracteres?")
                         .arg(kLimitePagina));
}

bool TForm2::guardaPagina() {
  ds::ClientDataSet &paginas = dm_.Tutorial;
  if (!paginas.isEditing()) return true;
  if (!aceitaCorte()) return false;
  paginas.post();
  // Still editing after post means the post did not go through, and the caller then stays on the
  // page.
  return !paginas.isEditing();
}

void TForm2::Incluirnovapgina1Click() {
  if (!guardaPagina()) return;
  dm_.SQLQueryTutorial.close();
  // The next number is the highest stored one plus one, so pages 1, 2 and 5 lead to page 6.
  dm_.SQLQueryTutorial.setSql(QStringLiteral("Select Max(Pagina) as QdePaginas from Tutorial where ASSUNTO = ") +
                              literalSql(assunto_));
  dm_.SQLQueryTutorial.open();
  const int paginasAteAqui = dm_.SQLQueryTutorial.fieldByName(u"QdePaginas").asInteger();
  ds::ClientDataSet &paginas = dm_.Tutorial;
  paginas.last();
  paginas.insert();
  paginas.fieldByName(u"ASSUNTO").setAsString(assunto_);
  paginas.fieldByName(u"PAGINA").setAsInteger(paginasAteAqui + 1);
  // The new record is posted at once, with no text.
  paginas.post();
  dm_.SQLQueryTutorial.close();
  DBRichEdit1->setFocus();
  habilitaSetas();
}

void TForm2::Excluirpginacorrente1Click() {
  ds::ClientDataSet &paginas = dm_.Tutorial;
  if (!paginas.isEmpty() || paginas.isEditing()) paginas.deleteRecord();
  // Every page gone: an empty one takes their place, so that what is typed
  // next always has a subject and a number.
  paginaVaziaSeNaoHa();
  habilitaSetas();
}

void TForm2::BitBtn1Click() {
  // Moves only once the current page is saved or left unchanged.
  if (guardaPagina()) dm_.Tutorial.next();
}

void TForm2::BitBtn2Click() {
  if (guardaPagina()) dm_.Tutorial.prior();
}

void TForm2::resizeEvent(QResizeEvent *event) {
  QDialog::resizeEvent(event);
  FormResize();
}

void TForm2::FormResize() {
  const int largura = width();
  const int altura = height();
  // Half the width, a tie going to the even neighbour.
  const int metade = int(std::nearbyint(largura / 2.0));
  // Width 501: 250.5 rounds to 250, so the left arrow sits at x 2 and the right one at x 242, each
  // 239 wide. The editor keeps its place and gets the width less 24 and the height less 130.
  DBRichEdit1->setGeometry(DBRichEdit1->x(), DBRichEdit1->y(), largura - 24, altura - 130);
  DBEdit1->setGeometry(DBEdit1->x(), DBEdit1->y(), largura - 24, DBEdit1->height());
  BitBtn2->setGeometry(2, altura - 60, metade - 11, 21);
  BitBtn1->setGeometry(metade - 8, altura - 60, metade - 11, 21);
}

// Escape ends here, so it goes through closeEvent and FormClose instead of hiding the dialog
// directly.
void TForm2::reject() { close(); }

void TForm2::closeEvent(QCloseEvent *event) {
  if (FormClose())
    event->accept();
  else
    event->ignore();
}

bool TForm2::FormClose() {
  ds::ClientDataSet &paginas = dm_.Tutorial;
  if (paginas.isOpen() && paginas.isEditing()) {
    // Refusing to cut the page keeps the dialog open.
    if (!aceitaCorte()) return false;
    paginas.post();
    // The database refused the page and said why: the user chooses.
    if (paginas.isEditing()) {
      if (!askQuestion(QStringLiteral("A página não foi gravada. Fechar assim mesmo e perder o que foi digitado?")))
        return false;
      paginas.cancel();
    }
  }
  // A settings file that cannot be written only costs the remembered place.
  tutorial_ini::grava(arquivoIni(), {y(), x(), height(), width()});
  // Closed on every successful close; the next showing reopens it.
  paginas.close();
  return true;
}
