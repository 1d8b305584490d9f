#pragma once

#include "src/dataset/dataset_chain.h"
#include "src/dataset/query.h"
#include "src/firebird/connection.h"

#include <optional>
#include <QObject>
#include <utility>

class EDatabaseError;
class TelaEmbalagens;

// The packaging list: every item of the group "EMB", by description.
const QString &textoSelectComponentes();

// The main data module: the central connection `sqlcon1`, the tutorial
// connection `SQLConnection1`, and every dataset the program opens, each a
// chain of command, provider, client dataset and data source.
class TDM : public QObject {
  Q_OBJECT
 public:
  explicit TDM(QObject *parent = nullptr);

  // Opens the central connection at the configured server address.
  void DataModuleCreate(const QString &ipServidor);
  // The screen that the packaging rules switch and read; needed before any
  // packaging item is inserted, changed or stored.
  void defineTela(TelaEmbalagens *tela) { tela_ = tela; }

  // The largest code of the whole component table, or 0 when there is none
  // or it is not a number.
  int UltimoCodigo();

  // The packaging rules, attached to the events of `Componentes`.
  void ComponentesBeforeInsert();
  void ComponentesAfterInsert();
  void ComponentesBeforeEdit();
  void ComponentesBeforePost();
  void ComponentesPostError(const EDatabaseError &failure);
  void ComponentesAfterPost();
  void ComponentesAfterCancel();
  void ComponentesBeforeDelete();
  void ComponentesAfterDelete();
  void ComponentesAfterScroll();
  void ComponentesBeforeClose();
  // The storing rules of the associated items and of the tutorial pages.
  void ItensAssAfterInsert();
  void ItensAssAfterPost();
  void ItensAssAfterDelete();
  void TutorialAfterPost();
  void TutorialAfterDelete();

  // While one lives, a stored packaging item leaves the list as it is in
  // memory instead of re-reading it, the associated items do not follow the
  // cursor and the bound controls are not told of every move: the price
  // recalculation stores item after item, then re-reads and moves once at
  // the end, which brings the associated items and the controls along.
  class GravacaoEmSerie {
   public:
    explicit GravacaoEmSerie(TDM &dm) : dm_(dm) {
      ++dm_.gravacoesEmSerie_;
      dm_.Componentes.disableControls();
    }
    ~GravacaoEmSerie() {
      --dm_.gravacoesEmSerie_;
      dm_.Componentes.enableControls();
    }
    GravacaoEmSerie(const GravacaoEmSerie &) = delete;
    GravacaoEmSerie &operator=(const GravacaoEmSerie &) = delete;

   private:
    TDM &dm_;
  };

  fb::Connection sqlcon1;
  fb::Connection SQLConnection1;  // the tutorial database, opened when first needed

  ds::DatasetChain Componentes{{"SQLDS_Componen", "DSP_Componen", "Componentes", "DS_Componentes"}, sqlcon1};

  ds::DatasetChain CompNome{{"SQLDS_CompNome", "DSP_CompNome", "CompNome", "DS_CompNome"}, sqlcon1};

  ds::DatasetChain ItensAss{{"SQLDS_ItensAss", "DSP_ItensAss", "ItensAss", "DS_ItensAss"}, sqlcon1};

  ds::DatasetChain FormaFar{{"SQLDSFormaFar", "DSP_FormaFar", "FormaFar", "DS_FormaFar"}, sqlcon1};

  ds::DatasetChain Ensaios{
      {"SQLDS_Ensaios", "DSP_Ensaios", "Ensaios", "DS_Ensaios"}, sqlcon1, ds::UpdateMode::ByAllColumns};

  ds::DatasetChain CDS_SQLDataSet1{
      {"SQLDataSet1", "DSP_SQLDataSet1", "CDS_SQLDataSet1", "DS_SQLDataSet1"}, sqlcon1, ds::UpdateMode::ByAllColumns};

  ds::DatasetChain Usuarios{{"SQLDS_Usuarios", "DSP_Usuarios", "Usuarios", "DS_Usuarios"}, sqlcon1};

  ds::DatasetChain Estacoes{{"SQLDS_Estacoes", "DSP_Estacoes", "Estacoes", nullptr}, sqlcon1};

  ds::DatasetChain Tutorial{{"SQLDS_Tutorial", "DSP_Tutorial", "Tutorial", "DS_Tutorial"}, SQLConnection1};

  ds::Query SQLQuery1{QStringLiteral("SQLQuery1"), sqlcon1};
  ds::Query SQLQueryTutorial{QStringLiteral("SQLQueryTutorial"), SQLConnection1};

 private:
  void ligaEventos();
  TelaEmbalagens &tela() const;
  // Main buttons off, every field editor on, the description ready for typing.
  void mostraLayoutEdicao();
  // The code of a new item: six digits, one more than the largest; none when
  // the six digits are used up.
  std::optional<QString> proximoCodigo();
  bool codigoEmUso(const QString &codigo);
  // The description stored under `codigo`; empty when there is none.
  QString descricaoGravada(const QString &codigo);
  // Gives a new item that the database refused because another workstation
  // stored its code first the next free code, or takes it as stored when the
  // row under its code is the item itself; false when that was not the refusal.
  bool renumeraInclusaoRecusada();
  void gravaComponentes();

  TelaEmbalagens *tela_ = nullptr;
  int gravacoesEmSerie_ = 0;
  // The code a new item had and the one it was stored with, when another
  // workstation took the first meanwhile; told to the user.
  std::optional<std::pair<QString, QString>> renumeracao_;
};
