#pragma once

#include "src/screen/itens_assoc/painel_itens.h"
#include "src/screen/itens_assoc/painel_op_comp_itens.h"
#include "tests/program/screen_search/tela_embalagens_logada.h"

// The logged-in program on a small register: packaging items, items of other
// groups, synonyms, and the associated-items panel of the first packaging item.
class ItensLogados : public TelaEmbalagensLogada {
 protected:
  static constexpr char16_t kItem[] = u"000001";  // "Frasco ambar 100 ml", the first by description

  void SetUp() override {
    TelaEmbalagensLogada::SetUp();
    for (const char *linha : {
             "'000001', 'Frasco ambar 100 ml', 'EMB', 'un'",
             "'000002', 'Pote branco 50 g', 'EMB', 'un'",
             "'000003', 'Tampa rosca 28 mm', 'EMB', 'un'",
             "'000004', 'Tampa rosca 28 mm com lacre', 'EMB', 'un'",
             "'000010', 'Copo dosador 10 ml', 'ACE', 'cx'",
             "'000011', 'Copo d''agua 200 ml', 'ACE', 'pc'",
             "'000012', 'Etiqueta adesiva branca 40 x 25 mm lotes', 'ACE', 'rl'",
             "'000013', 'Filtro 50% algodao', 'ACE', 'un'",
         })
      sql(QStringLiteral("insert into COMPONEN (CODIGO, COMPONENTE, GRUPO, UNID) values (%1)").arg(linha));
    sql(QStringLiteral("insert into SINONIMO (APELIDO, CODIGO) values ('Lacre', '000003')"));
    sql(QStringLiteral("insert into SINONIMO (APELIDO, CODIGO) values ('Rolha', '000099')"));
    sql(QStringLiteral("insert into SINONIMO (APELIDO, CODIGO) values ('Tampa d''agua', '000011')"));
  }

  TPainelItens &itens() { return *painel().PainelItens; }
  TPainelOpCompItens &opcoes() { return *painel().PainelOpCompItens; }
  TDBGrid *grade() { return itens().GradeItens; }
  TDBGrid *gradeOpcoes() { return opcoes().GradeOpCompItens; }
  ds::ClientDataSet &lista() { return dm().ItensAss; }

  void abreItens() {
    ASSERT_TRUE(painel().BitBtn1->isEnabled());
    painel().BitBtn1->click();
    ASSERT_TRUE(itens().isVisible());
    ASSERT_EQ(foco(), grade());
  }
  // Types into the cell under the selection, as the user does: the first key opens it.
  void digitaNaCelula(const QString &texto) {
    ASSERT_NO_FATAL_FAILURE(reativa());
    ASSERT_TRUE(foco() == grade() || (foco() && foco()->parent() == grade()->viewport()));
    digita(texto);
  }
  // A complete associated item, which the purge of "&OK" leaves alone.
  void itemGravado(const QString &substancia, const QString &codigoComp) {
    sql(QStringLiteral("insert into ITENSASS (SUBSTANCIA, CODIGOCOMP, UNIDADE) values ('%1', '%2', 'un')")
            .arg(substancia, codigoComp));
  }
  // A quantity as the user types it, with the workstation's decimal separator.
  QString quantidade(const char *comPonto) {
    return QString::fromLatin1(comPonto).replace(u'.', lista().decimalSeparator());
  }
  int colunaSelecionada() { return grade()->currentIndex().column(); }
  QString opcaoEscolhida() {
    return dm().CompNome.isOpen() ? dm().CompNome.fieldByName(u"COMPONENTE").asString() : QString();
  }

  // The stored associated items of a packaging item: description|unit|code|quantity.
  QStringList gravados(const QString &codigoComp = QString::fromUtf16(kItem)) {
    return consulta(
        QStringLiteral("select SUBSTANCIA || '|' || coalesce(UNIDADE, '') || '|' || "
                       "coalesce(CODIGODOITEMASS, '') || '|' || coalesce(cast(QUANTIDADE as varchar(20)), '') as LINHA "
                       "from ITENSASS where CODIGOCOMP = '%1' order by SUBSTANCIA")
            .arg(codigoComp));
  }
  QStringList descricoesNaGrade() { return linhasDaGrade(*grade(), 0); }
};
