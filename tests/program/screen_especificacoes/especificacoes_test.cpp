// The quality-control panel on an embedded database in the shared mode of the
// demo, so that another process (the suite's Solvantique.exe, another
// workstation) works on the same file while the panel is open.
#include "src/app/tratamento_falhas.h"
#include "src/config/configuracao.h"
#include "src/data_aware/db_text.h"
#include "src/platform/delphi_colour.h"
#include "src/screen/especificacoes/painel_especificacoes.h"
#include "tests/program/screen_search/tela_embalagens_logada.h"
#include "tools/demo/demo_engine_root.h"

#include <functional>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QTimer>

namespace {

const QColor kCreme(0xFF, 0xFB, 0xF0);
const QString kMensagemAusente =
    QStringLiteral("Atenção: \"Solvantique.exe\" não encontrado, favor entrar em contato com a ZUB Sistemas");

// The client takes its root once per process, before anything attaches.
void usaMotorCompartilhado() {
  static QTemporaryDir raiz;
  if (!qEnvironmentVariableIsEmpty("FIREBIRD")) return;
  demo::createEngineRoot(raiz.path());
  qputenv("FIREBIRD", QFile::encodeName(raiz.path() + QStringLiteral("/firebird/")));
}

}  // namespace

class Especificacoes : public TelaEmbalagensLogada {
 protected:
  void SetUp() override {
    usaMotorCompartilhado();
    TelaEmbalagensLogada::SetUp();
  }

  TPainelEspecificacoes &p() { return *painel().PainelEspecificacoes; }
  QStringList ensaiosNaGrade() { return linhasDaGrade(*p().DBGrid2, 0); }

  void especificacao(int numero, const QString &ensaio, const QString &especificacao) {
    sql(QStringLiteral("insert into ESPECIFICACOES values (%1, '%2', '%3')").arg(numero).arg(ensaio, especificacao));
  }
  void liga(const QString &codigo, int numero) {
    sql(QStringLiteral("insert into ENSAIOS values ('%1', %2)").arg(QString(codigo).replace(u'\'', "''")).arg(numero));
  }
  QStringList ligacoes() {
    return consulta(QStringLiteral("select CODIGOCOMP || '/' || CODIGOESPEC as LINHA from ENSAIOS order by 1"));
  }
  QStringList numerosCadastrados() {
    return consulta(QStringLiteral("select CODIGOESPEC as LINHA from ESPECIFICACOES order by 1"));
  }

  // Another process of the suite, attached to the same database file at the same time.
  void outroProcesso(const QStringList &comandos) {
    QProcess processo;
    processo.start(QStringLiteral(OTHER_WORKSTATION_PROGRAM), QStringList{folder.centralDatabase()} + comandos);
    ASSERT_TRUE(processo.waitForFinished(30000));
    ASSERT_EQ(processo.exitCode(), 0) << processo.readAllStandardError().toStdString();
  }

  // The test's stand-in for Solvantique.exe in `pasta`; returns the file where it records its arguments.
  static QString instalaRegistrador(const QString &pasta) {
    const QString destino = pasta + QStringLiteral("Solvantique.exe");
    EXPECT_TRUE(QFile::copy(QStringLiteral(REGISTRA_ARGUMENTOS_PROGRAM), destino));
    return pasta + QStringLiteral("argumentos.txt");
  }
  static QStringList registrado(const QString &arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }

  QColor corDoPainel() { return p().palette().color(QPalette::Window); }
};

TEST_F(Especificacoes, OpensOnTheItemsTestsByNameAndVoltarPutsTheScreenBack) {
  componente(QStringLiteral("000001"), QStringLiteral("Frasco"));
  componente(QStringLiteral("000002"), QStringLiteral("Pote"));
  especificacao(1, QStringLiteral("Odor"), QStringLiteral("Inodoro"));
  especificacao(2, QStringLiteral("Aspecto"), QStringLiteral("Limpo, sem partículas"));
  especificacao(3, QStringLiteral("Cor"), QStringLiteral("Âmbar"));
  liga(QStringLiteral("000001"), 1);
  liga(QStringLiteral("000001"), 2);
  liga(QStringLiteral("000002"), 3);
  iniciaComRespostas();
  form().Timer1->stop();

  painel().BitBtn6->click();
  ASSERT_TRUE(p().isVisible());
  EXPECT_EQ(p().geometry(), QRect(15, 78, 745, 447));
  EXPECT_EQ(corDoPainel(), kCreme);
  EXPECT_EQ(p().findChild<QLabel *>(QStringLiteral("Panel4"))->text(),
            QStringLiteral("Especificações para Controle de Qualidade"));
  EXPECT_EQ(p().DBText4->text(), QStringLiteral("Frasco"));
  EXPECT_EQ(p().BitBtn8->text(), QStringLiteral("Adicionar"));
  EXPECT_EQ(p().BitBtn7->text(), QStringLiteral("Voltar"));
  EXPECT_EQ(p().ExcluirEspecificacao->text(), QStringLiteral("Excluir esta especificação"));
  QStringList titulos;
  QList<int> larguras;
  for (int coluna = 0; coluna < p().DBGrid2->model()->columnCount(); ++coluna) {
    titulos << p().DBGrid2->model()->headerData(coluna, Qt::Horizontal).toString();
    larguras << p().DBGrid2->columnWidth(coluna);
  }
  EXPECT_EQ(titulos, QStringList({"Ensaio", "Especificação"}));
  EXPECT_EQ(larguras, QList<int>({180, 498}));
  EXPECT_EQ(ensaiosNaGrade(), QStringList({"Aspecto", "Odor"}));
  EXPECT_EQ(linhasDaGrade(*p().DBGrid2, 1), QStringList({"Limpo, sem partículas", "Inodoro"}));
  EXPECT_TRUE(botoesPrincipaisDesabilitados());
  EXPECT_TRUE(painel().DBNavigator1->isEnabled());
  EXPECT_TRUE(form().Timer1->isActive());

  // The grid is read-only: its own deletion key takes nothing away, and asks nothing.
  p().DBGrid2->setFocus();
  QTest::keyClick(p().DBGrid2, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(dm().Ensaios.recordCount(), 2);
  EXPECT_TRUE(caixas->texts.isEmpty());

  p().BitBtn7->click();
  EXPECT_FALSE(p().isVisible());
  EXPECT_TRUE(botoesPrincipaisHabilitados());
  EXPECT_FALSE(form().Timer1->isActive());
  EXPECT_FALSE(dm().Ensaios.isOpen());
  EXPECT_EQ(ligacoes(), QStringList({"000001/1", "000001/2", "000002/3"}));
}

TEST_F(Especificacoes, TheListFillsWhenAnotherProcessAddsTestsUnderTheCode) {
  componente(QStringLiteral("000001"), QStringLiteral("Frasco"));
  iniciaComRespostas();
  painel().BitBtn6->click();
  ASSERT_EQ(dm().Ensaios.recordCount(), 0);

  ASSERT_NO_FATAL_FAILURE(
      outroProcesso({QStringLiteral("insert into ESPECIFICACOES values (7, 'Peso médio', '12 g ± 5%')"),
                     QStringLiteral("insert into ENSAIOS values ('000001', 7)"),
                     QStringLiteral("insert into ENSAIOS values ('000002', 7)")}));
  // The refresh timer picks the rows up; no action of the user.
  ASSERT_TRUE(QTest::qWaitFor([&] { return dm().Ensaios.recordCount() == 1; }, 20000));
  EXPECT_EQ(ensaiosNaGrade(), QStringList({"Peso médio"}));
  EXPECT_EQ(linhasDaGrade(*p().DBGrid2, 1), QStringList({"12 g ± 5%"}));
}

TEST_F(Especificacoes, RemovingTakesOnlyThisItemsLinkAndAnEmptyListRemovesNothing) {
  // A code with a quote in it must neither fail nor change the statements.
  const QString codigo = QStringLiteral("7'1");
  sql(QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO) values ('7''1', 'Bisnaga', 'EMB')"));
  componente(QStringLiteral("000002"), QStringLiteral("Pote"));
  especificacao(1, QStringLiteral("Aspecto"), QStringLiteral("Limpo"));
  especificacao(2, QStringLiteral("Cor"), QStringLiteral("Branca"));
  liga(codigo, 1);
  liga(codigo, 2);
  liga(QStringLiteral("000002"), 1);
  iniciaComRespostas();
  QList<std::exception_ptr> falhas;
  const TratadorFalhas anterior = defineTratadorFalhas([&](std::exception_ptr falha) { falhas << falha; });

  painel().BitBtn6->click();
  ASSERT_EQ(ensaiosNaGrade(), QStringList({"Aspecto", "Cor"}));
  ASSERT_TRUE(dm().Ensaios.locate(u"ENSAIO", QStringLiteral("Aspecto")));
  p().ExcluirEspecificacao->trigger();
  EXPECT_EQ(ensaiosNaGrade(), QStringList({"Cor"}));
  EXPECT_EQ(ligacoes(), QStringList({"000002/1", "7'1/2"}));
  EXPECT_EQ(numerosCadastrados(), QStringList({"1", "2"}));

  p().ExcluirEspecificacao->trigger();
  EXPECT_TRUE(ensaiosNaGrade().isEmpty());
  // Nothing under the cursor: nothing runs and nothing fails.
  p().ExcluirEspecificacao->trigger();
  EXPECT_EQ(ligacoes(), QStringList({"000002/1"}));
  EXPECT_TRUE(falhas.isEmpty());
  EXPECT_TRUE(caixas->texts.isEmpty());
  defineTratadorFalhas(anterior);
}

TEST_F(Especificacoes, AdicionarWithoutAProgramToStartFlashesGreyAndSaysSo) {
  struct Caso {
    const char *nome;
    std::function<void(const QString &)> prepara;  // given the program's path
    QString mensagem;
  };
  const QString naoIniciado = QStringLiteral(
      "Atenção: não foi possível iniciar \"Solvantique.exe\", favor entrar em contato com a ZUB Sistemas");
  const Caso casos[] = {
      {"absent", [](const QString &) {}, kMensagemAusente},
      {"a folder of that name", [](const QString &caminho) { QDir().mkpath(caminho); }, kMensagemAusente},
      {"a file that cannot run",
       [](const QString &caminho) {
         QFile arquivo(caminho);
         ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
         arquivo.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
       },
       naoIniciado},
  };
  componente(QStringLiteral("000001"), QStringLiteral("Frasco"));
  iniciaComRespostas();
  painel().BitBtn6->click();
  int numero = 0;
  for (const Caso &caso : casos) {
    SCOPED_TRACE(caso.nome);
    const QString pasta = folder.path() + QStringLiteral("caso%1/").arg(++numero);
    QDir().mkpath(pasta);
    caso.prepara(pasta + QStringLiteral("Solvantique.exe"));
    form().config.PastaPrograma = pasta;
    caixas->texts.clear();
    // The colour timer runs from the start; "Adicionar" switches it on when it does not.
    form().Timer3->stop();

    p().BitBtn8->click();
    EXPECT_EQ(caixas->texts, QStringList({caso.mensagem}));
    EXPECT_EQ(corDoPainel(), colourFromCode(configuracao::clBtnFace));
    EXPECT_TRUE(form().Timer3->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return corDoPainel() == kCreme; }, 10000));
    EXPECT_TRUE(p().isVisible());
  }
}

TEST_F(Especificacoes, AdicionarStartsTheProgramForTheItemUnderTheCursorWhileTheListStays) {
  componente(QStringLiteral("000001"), QStringLiteral("Frasco"));
  componente(QStringLiteral("000002"), QStringLiteral("Pote"));
  especificacao(1, QStringLiteral("Aspecto"), QStringLiteral("Limpo"));
  liga(QStringLiteral("000001"), 1);
  liga(QStringLiteral("000002"), 1);
  const QString registro = instalaRegistrador(folder.path());
  iniciaComRespostas();
  painel().BitBtn6->click();
  ASSERT_EQ(ensaiosNaGrade(), QStringList({"Aspecto"}));

  // The navigator is not among the disabled buttons: the cursor moves, the list stays.
  componentes().next();
  ASSERT_EQ(codigoAtual(), QStringLiteral("000002"));
  EXPECT_EQ(p().DBText4->text(), QStringLiteral("Pote"));
  dm().Ensaios.refresh();
  EXPECT_EQ(dm().Ensaios.fieldByName(u"CODIGOCOMP").asString(), QStringLiteral("000001"));

  p().BitBtn8->click();
  EXPECT_TRUE(caixas->texts.isEmpty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !registrado(registro).isEmpty(); }, 20000));
  EXPECT_EQ(registrado(registro), QStringList({"1", "000002"}));

  // A removal takes the link of the list's row, not of the item under the cursor.
  p().ExcluirEspecificacao->trigger();
  EXPECT_EQ(ligacoes(), QStringList({"000002/1"}));
}

// The command line of the suite is at most 255 characters: at the limit the
// program starts, past it nothing starts and the user is told.
TEST_F(Especificacoes, AProgramFolderPastTheCommandLineLimitStartsNothing) {
  componente(QStringLiteral("000001"), QStringLiteral("Frasco"));
  iniciaComRespostas();
  painel().BitBtn6->click();
  const int semPasta = int(QStringLiteral("Solvantique.exe 000001").size());
  for (const int comprimento : {255, 256}) {
    SCOPED_TRACE(comprimento);
    // Folders of the test's own under the program's folder, to the length asked for:
    // a first one that takes the odd characters, then folders of 50.
    const int falta = comprimento - semPasta - int(folder.path().size());
    QString pasta = folder.path() + u'L' + QString(falta % 50 + 48, u'p') + u'/';
    while (pasta.size() + semPasta < comprimento) pasta += QString(49, u'q') + u'/';
    ASSERT_EQ(pasta.size() + semPasta, comprimento);
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString registro = instalaRegistrador(pasta);
    form().config.PastaPrograma = pasta;
    caixas->texts.clear();

    p().BitBtn8->click();
    if (comprimento <= 255) {
      EXPECT_TRUE(caixas->texts.isEmpty());
      EXPECT_TRUE(QTest::qWaitFor([&] { return registrado(registro) == QStringList({"1", "000001"}); }, 20000));
    } else {
      ASSERT_EQ(caixas->texts.size(), 1);
      EXPECT_TRUE(caixas->texts[0].contains(QStringLiteral("longo demais"))) << caixas->texts[0].toStdString();
      // Had it started, the program would have written by the time the box was answered and a refresh ran.
      QTest::qWait(1000);
      EXPECT_FALSE(QFile::exists(registro));
    }
  }
}
