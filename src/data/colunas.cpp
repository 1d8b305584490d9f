/*
 * Declares each data-module dataset once, as a table name plus a typed field list. Each list is
 * built on first use into a function-local static and returned by reference, so every caller
 * shares one instance. The field order is also the column order of the SELECT text that
 * ColunasDataset builds, so the client dataset's fields and the query's columns match by position.
 * Names that the packaging panel binds to come from the componen constants; the rest are literals.
 */
#include "src/data/colunas.h"

namespace colunas {
namespace {

using ds::FieldDef;

// These wrappers turn UTF-16 literals into QString field definitions; decimals get precision 15
// and scale 8 unless a dataset passes its own, as itensAss and cotDolar do with scale 2.
FieldDef texto(const char16_t *name, int size) { return FieldDef::text(QString::fromUtf16(name), size); }
FieldDef decimal(const char16_t *name, int precision = 15, int scale = 8) {
  return FieldDef::decimal(QString::fromUtf16(name), precision, scale);
}
FieldDef dupla(const char16_t *name) { return FieldDef::floating(QString::fromUtf16(name)); }
FieldDef inteiro(const char16_t *name) { return FieldDef::integer(QString::fromUtf16(name)); }

}  // namespace

const ColunasDataset &componentes() {
  // CODIGO is the only key and the only required field. It takes text up to 20 characters, though
  // proximoCodigo writes six zero-padded digits. QDEESTOQUE and the two stock limits are floating
  // point, while costs and prices use the default 15,8 decimal.
  static const ColunasDataset colunas{
      QStringLiteral("COMPONEN"),
      {
          texto(componen::CODIGO, 20).asKey().asRequired(),
          texto(componen::COMPONENTE, 70),
          texto(u"GRUPO", 5),
          texto(u"FAMILIA", 30),
          texto(componen::UNID, 4),
          texto(u"CONTROLADA", 3),
          decimal(u"CUSTOUNITUS"),
          decimal(componen::CUSTOUNITR),
          decimal(componen::MULTIPLICADOR),
          decimal(componen::DIVISORUNID),
          decimal(u"PRECOUS"),
          decimal(componen::PRECOR),
          dupla(u"QDEESTOQUE"),
          dupla(componen::ESTOQUECRITICO),
          dupla(componen::ESTOQUEMAXIMO),
          texto(u"TRIBUTACAO", 3),
          decimal(u"ICMS"),
          texto(u"FABRICANTE", 40),
          texto(u"FORNECEDOR", 40),
          texto(u"LOTE", 30),
          decimal(u"FATORCORRECAO"),
          decimal(u"DENSIDADE"),
          texto(u"USAEXCIPIENTE", 1),
          decimal(u"DOSAGEMMIN"),
          decimal(componen::DOSAGEMMAX),
          decimal(u"DOSEMINPERC"),
          decimal(u"DOSEMAXPERC"),
          FieldDef::blob(QString::fromUtf16(componen::FICHATECNICA)),
          texto(u"EXCIPIENTE", 40),
          FieldDef::timestamp(QStringLiteral("VALIDADE")),
          texto(u"DCB", 15),
          texto(u"LISTA", 2),
          texto(u"USOCONTINUO", 1),
          decimal(u"VALIDADEPRODMANIP"),
          decimal(u"FATORDILUICAO"),
          texto(u"CORCAPSULA", 25),
          decimal(u"COMISSAO"),
          decimal(u"MEQ"),
          texto(u"GRUPOF", 1),
          inteiro(u"TEMPOMANIP"),
          decimal(u"BC"),
          texto(u"UNID_VENDA", 4),
          decimal(componen::CUSTOFIXO),
          texto(u"USAR_FORMPRECO", 1),
          texto(u"GRUPOS", 12),
          texto(u"TIPORECEITA", 5),
          texto(u"REGMSMEDICAM", 15),
          texto(u"EXCIPIENTE2", 40),
          texto(u"EXCIPIENTE3", 40),
          texto(componen::EXCIPIENTE4, 40),
          texto(u"EXCIPIENTE5", 40),
          texto(u"CLASSE", 20),
          decimal(u"DESCONTO"),
          texto(u"CONDARMAZENA", 240),
          decimal(u"ALIQIPI"),
          decimal(u"ALIQISS"),
          decimal(u"BASEICMS"),
          texto(u"SUBSTRIB", 1),
          decimal(u"LUCROST"),
          decimal(u"ICMSECF"),
          decimal(u"CST"),
          texto(u"NOMECIENTIFICO", 40),
          texto(componen::GRUPOPRECO, 60),
      },
  };
  return colunas;
}

const ColunasDataset &compNome() {
  // This is a narrow view of the same COMPONEN table. Here CODIGO is a key but is not required,
  // and UNID is 5 characters wide against 4 in componentes.
  static const ColunasDataset colunas{
      QStringLiteral("COMPONEN"),
      {
          texto(u"CODIGO", 20).asKey(),
          texto(u"COMPONENTE", 70),
          texto(u"GRUPO", 5),
          texto(u"UNID", 5),
      },
  };
  return colunas;
}

const ColunasDataset &itensAss() {
  // Rows are keyed by SUBSTANCIA and CODIGOCOMP together, and both are required; QUANTIDADE keeps
  // two decimal places instead of the default eight.
  static const ColunasDataset colunas{
      QStringLiteral("ITENSASS"),
      {
          texto(u"SUBSTANCIA", 40).asKey().asRequired(),
          texto(u"CODIGOCOMP", 13).asKey().asRequired(),
          decimal(u"QUANTIDADE", 15, 2),
          texto(u"UNIDADE", 5),
          texto(u"APLICARSOBRE", 10),
          texto(u"CODIGODOITEMASS", 13),
      },
  };
  return colunas;
}

const ColunasDataset &formaFar() {
  // A single-column list whose one field is its required key.
  static const ColunasDataset colunas{
      QStringLiteral("FORMAFAR"),
      {
          texto(u"FORMAFARMA", 15).asKey().asRequired(),
      },
  };
  return colunas;
}

// ENSAIOS joined with ESPECIFICACOES, by the quality-control panel's own text.
const ColunasDataset &ensaios() {
  // No field here is marked as key or required.
  static const ColunasDataset colunas{
      QStringLiteral("ENSAIOS"),
      {
          texto(u"CODIGOCOMP", 10),
          inteiro(u"CODIGOESPEC"),
          texto(u"ENSAIO", 100),
          texto(u"ESPECIFICACAO", 250),
      },
  };
  return colunas;
}

const ColunasDataset &usuarios() {
  // At CodificaCredencial's two letters per character, the 12-letter SENHA holds a password of at
  // most 6 characters, and the 30-letter USUARIO a name of at most 15.
  static const ColunasDataset colunas{
      QStringLiteral("USUARIOS"),
      {
          texto(u"USUARIO", 30).asKey().asRequired(),
          texto(u"CODIGO", 10),
          texto(u"SENHA", 12),
          texto(u"ACESSO", 100),
          texto(u"ARQUIVO", 8),
          texto(u"LOGADO", 1),
          texto(u"ESTACAO", 15),
          texto(u"CONSIST_INICIAL", 1),
          inteiro(u"DEFVIDEOZUB"),
      },
  };
  return colunas;
}

const ColunasDataset &estacoes() {
  // ESTACAO, the required key, is 3 characters wide, while USUARIOS.ESTACAO allows 15.
  static const ColunasDataset colunas{
      QStringLiteral("ESTACOES"),
      {
          texto(u"ESTACAO", 3).asKey().asRequired(),
          texto(u"DATBASNAM", 60),
          texto(u"TIPO", 16),
          texto(u"ATCAIXA", 60),
          texto(u"ESVAZIAR", 3),
          texto(u"EMUSO", 3),
          texto(u"CAMINHOREQUISICAO", 80),
          texto(u"CAMINHOOM", 80),
          texto(u"CAMINHOECF", 80),
          texto(u"CAMINHOSEQUENCIAL1", 80),
          texto(u"CAMINHO2", 80),
          texto(u"ROTULO1", 80),
          texto(u"ROTULO2", 80),
          texto(u"ROTULO3", 80),
          texto(u"ROTULO4", 80),
          texto(u"ROTULO5", 80),
          texto(u"ROTULO6", 80),
          texto(u"USUARIO", 60),
      },
  };
  return colunas;
}

const ColunasDataset &tutorial() {
  // Rows are keyed by ASSUNTO and PAGINA together, but only PAGINA is required.
  static const ColunasDataset colunas{
      QStringLiteral("TUTORIAL"),
      {
          texto(u"ASSUNTO", 60).asKey(),
          inteiro(u"PAGINA").asKey().asRequired(),
          texto(u"TEXTO", 1000),
      },
  };
  return colunas;
}

const ColunasDataset &fabric() {
  // CODIGO is an integer key here, unlike COMPONEN's text codes; DATACADASTRO is a timestamp.
  static const ColunasDataset colunas{
      QStringLiteral("FABRIC"),
      {
          inteiro(u"CODIGO").asKey().asRequired(),
          texto(u"NOME", 60),
          texto(u"RAZAOSOCIAL", 60),
          texto(u"CNPJ", 18),
          texto(u"INSCRICAO", 20),
          texto(u"ENDERECO", 60),
          texto(u"BAIRRO", 30),
          texto(u"CIDADE", 30),
          texto(u"UF", 2),
          texto(u"CEP", 9),
          texto(u"TEL", 20),
          texto(u"FAX", 20),
          texto(u"EMAIL", 60),
          texto(u"SITE", 60),
          texto(u"CONTATO", 40),
          texto(u"OBS", 200),
          FieldDef::timestamp(QStringLiteral("DATACADASTRO")),
      },
  };
  return colunas;
}

const ColunasDataset &cotDolar() {
  // One decimal column with two places, and no key.
  static const ColunasDataset colunas{
      QStringLiteral("COTDOLAR"),
      {
          decimal(u"COTDOLAR", 15, 2),
      },
  };
  return colunas;
}

}  // namespace colunas
