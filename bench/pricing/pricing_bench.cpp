// "Recalcular todos os preços" on the register's own window over a demo
// folder with 2 000 and with 20 000 packaging items, against the same prices
// written by as many raw updates through the client layer, with the
// database's forced writes on (as the demo is delivered) and off (the disk's
// flush per commit taken out). Each item is still stored by itself, so the
// ratio to the raw updates stays flat when the work grows linearly. Every
// stored price is made stale first, so that every item is really written.
// Each side is timed a few times and its best time kept, as the machine's
// other work comes and goes.
//   pricing_bench [packaging items...]   (default: 2000 20000)
#include "src/app/aplicacao.h"
#include "src/app/inicializacao.h"
#include "src/config/configuracao.h"
#include "src/crashreport/crashnote.h"
#include "src/firebird/connection.h"
#include "src/firebird/database_error.h"
#include "src/firebird/transaction.h"
#include "src/screen/painel_componentes.h"
#include "tools/demo/demo_folder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <stdexcept>

namespace {

constexpr int kComponentsPerPackaging = 2;
constexpr int kPrecoVencido = -1;  // no cost and multiplier give it
constexpr int kRepeticoes = 3;

struct Preco {
  fb::Value codigo;
  fb::Value preco;
};

double segundosDe(const std::function<void()> &trabalho) {
  QElapsedTimer relogio;
  relogio.start();
  trabalho();
  return double(relogio.nsecsElapsed()) / 1e9;
}

QList<Preco> precosGravados(fb::Connection &conexao) {
  fb::Transaction leitura(conexao);
  const fb::ResultSet resposta =
      leitura.select(QStringLiteral("select CODIGO, PRECOR from COMPONEN where GRUPO = 'EMB' order by CODIGO"));
  leitura.commit();
  QList<Preco> precos;
  for (const QList<fb::Value> &linha : resposta.rows) precos.append({linha[0], linha[1]});
  return precos;
}

// The program's window, logged in, recalculating every packaging price.
double recalculaPelaTela(const QString &pasta) {
  QFile ini(pasta + QStringLiteral("VELDORIN.INI"));
  if (!ini.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write VELDORIN.INI");
  ini.write(configuracao::kRotuloIpServidor + QByteArray("\r\n"));
  ini.close();
  const auto objetos = criaObjetosDoPrograma(pasta);
  TFormCadCaps &form = objetos->FormCadCaps;
  form.show();
  if (!QTest::qWaitFor([&] { return form.ativacaoFeita(); })) throw std::runtime_error("the window never activated");
  form.sessao.AcessoFinanceiro = true;
  form.passaParaLogado();
  const int itens = objetos->DM.Componentes.recordCount();
  // The question before the recalculation is answered yes at once.
  QTimer sim;
  QObject::connect(&sim, &QTimer::timeout, [] {
    if (auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
      if (QAbstractButton *botao = caixa->button(QMessageBox::Yes)) botao->click();
  });
  sim.start(1);
  const double segundos = segundosDe([&] { form.PainelComponentes->Recalculartodosospreos1->trigger(); });
  if (objetos->DM.Componentes.recordNumber() != itens || objetos->DM.Componentes.changeCount() != 0)
    throw std::runtime_error("the recalculation did not reach the last item");
  return segundos;
}

// The same prices, one committed update each, through the client layer.
double atualizacoesDiretas(fb::Connection &conexao, const QList<Preco> &precos) {
  return segundosDe([&] {
    for (const Preco &p : precos) {
      fb::Transaction escrita(conexao);
      if (escrita.execute(QStringLiteral("update COMPONEN set PRECOR = ? where CODIGO = ?"), {p.preco, p.codigo}) != 1)
        throw std::runtime_error("a raw update changed no row");
      escrita.commit();
    }
  });
}

}  // namespace

int main(int argc, char **argv) {
  crashnote::startUp();  // the window carries the crash reporter
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Aplicacao app(argc, argv);
  QList<int> tamanhos;
  for (int i = 1; i < argc; ++i) tamanhos << std::atoi(argv[i]);
  if (tamanhos.isEmpty()) tamanhos = {2000, 20000};
  try {
    for (const int embalagens : tamanhos) {
      for (const bool escritaForcada : {true, false}) {
        QTemporaryDir dir;
        const QString pasta = dir.path() + u'/';
        qputenv("VELDORIN_DIR", pasta.toLocal8Bit());
        demo::createDemoFolder(pasta, demo::DemoSize{embalagens * kComponentsPerPackaging, embalagens});
        fb::Connection conexao;
        conexao.parameters().database = demo::centralDatabasePath(pasta);
        conexao.parameters().forcedWrites = escritaForcada;
        conexao.open();

        std::printf("forced writes %s\n", escritaForcada ? "on" : "off");
        double tela = std::numeric_limits<double>::max(), direto = tela;
        QList<Preco> precos;
        for (int vez = 0; vez < kRepeticoes; ++vez) {
          conexao.executeDirect(
              QStringLiteral("update COMPONEN set PRECOR = %1 where GRUPO = 'EMB'").arg(kPrecoVencido));
          tela = std::min(tela, recalculaPelaTela(pasta));
          precos = precosGravados(conexao);
          for (const Preco &p : precos)
            if (p.preco.toString(u'.') == QString::number(kPrecoVencido))
              throw std::runtime_error("the recalculation left a price unstored");
          direto = std::min(direto, atualizacoesDiretas(conexao, precos));
        }
        std::printf("  %lld packaging items, best of %d runs\n", static_cast<long long>(precos.size()), kRepeticoes);
        std::printf("  \"Recalcular todos os precos\" (post and apply per item)  %8.2f s\n", tela);
        std::printf("  %lld raw updates of the same prices (one commit each)  %8.2f s\n",
                    static_cast<long long>(precos.size()), direto);
        std::printf("  ratio %.2fx  (goal <= 3x)\n", tela / direto);
      }
    }
  } catch (const EDatabaseError &error) {
    std::fprintf(stderr, "pricing_bench: %s\n", qPrintable(error.message()));
    return 1;
  } catch (const std::exception &error) {
    std::fprintf(stderr, "pricing_bench: %s\n", error.what());
    return 1;
  }
  return 0;
}
