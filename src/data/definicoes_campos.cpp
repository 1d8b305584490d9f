/*
 * Supplies the typed field lists of the data modules' datasets. Each function builds a new QList
 * on every call from Latin-1 name literals. The lists repeat the field definitions of the colunas
 * datasets without their table names. A column changed in one place must therefore be changed in
 * the other for the two descriptions to keep agreeing.
 */
#include "src/data/definicoes_campos.h"

namespace campos {
namespace {

using ds::FieldDef;

// Names are read byte for byte as Latin-1, which suits the plain ASCII column names used here;
// decimals default to 15 digits with 8 after the point.
FieldDef texto(const char *name, int size) { return FieldDef::text(QLatin1String(name), size); }
FieldDef decimal(const char *name, int precision = 15, int scale = 8) {
  return FieldDef::decimal(QLatin1String(name), precision, scale);
}
FieldDef dupla(const char *name) { return FieldDef::floating(QLatin1String(name)); }
FieldDef inteiro(const char *name) { return FieldDef::integer(QLatin1String(name)); }

}  // namespace

// A fresh list on every call, led by CODIGO, the one required key. FICHATECNICA is the only blob
// and VALIDADE the only timestamp. The three stock fields are floating point, and TEMPOMANIP is
// the only integer.
QList<FieldDef> componentes() {
  return {texto("CODIGO", 20).asKey().asRequired(),
          texto("COMPONENTE", 70),
          texto("GRUPO", 5),
          texto("FAMILIA", 30),
          texto("UNID", 4),
          texto("CONTROLADA", 3),
          decimal("CUSTOUNITUS"),
          decimal("CUSTOUNITR"),
          decimal("MULTIPLICADOR"),
          decimal("DIVISORUNID"),
          decimal("PRECOUS"),
          decimal("PRECOR"),
          dupla("QDEESTOQUE"),
          dupla("ESTOQUECRITICO"),
          dupla("ESTOQUEMAXIMO"),
          texto("TRIBUTACAO", 3),
          decimal("ICMS"),
          texto("FABRICANTE", 40),
          texto("FORNECEDOR", 40),
          texto("LOTE", 30),
          decimal("FATORCORRECAO"),
          decimal("DENSIDADE"),
          texto("USAEXCIPIENTE", 1),
          decimal("DOSAGEMMIN"),
          decimal("DOSAGEMMAX"),
          decimal("DOSEMINPERC"),
          decimal("DOSEMAXPERC"),
          FieldDef::blob(QStringLiteral("FICHATECNICA")),
          texto("EXCIPIENTE", 40),
          FieldDef::timestamp(QStringLiteral("VALIDADE")),
          texto("DCB", 15),
          texto("LISTA", 2),
          texto("USOCONTINUO", 1),
          decimal("VALIDADEPRODMANIP"),
          decimal("FATORDILUICAO"),
          texto("CORCAPSULA", 25),
          decimal("COMISSAO"),
          decimal("MEQ"),
          texto("GRUPOF", 1),
          inteiro("TEMPOMANIP"),
          decimal("BC"),
          texto("UNID_VENDA", 4),
          decimal("CUSTOFIXO"),
          texto("USAR_FORMPRECO", 1),
          texto("GRUPOS", 12),
          texto("TIPORECEITA", 5),
          texto("REGMSMEDICAM", 15),
          texto("EXCIPIENTE2", 40),
          texto("EXCIPIENTE3", 40),
          texto("EXCIPIENTE4", 40),
          texto("EXCIPIENTE5", 40),
          texto("CLASSE", 20),
          decimal("DESCONTO"),
          texto("CONDARMAZENA", 240),
          decimal("ALIQIPI"),
          decimal("ALIQISS"),
          decimal("BASEICMS"),
          texto("SUBSTRIB", 1),
          decimal("LUCROST"),
          decimal("ICMSECF"),
          decimal("CST"),
          texto("NOMECIENTIFICO", 40),
          texto("GRUPOPRECO", 60)};
}

// CODIGO is a key but not required, and UNID is 5 wide here against 4 in componentes().
QList<FieldDef> compNome() {
  return {texto("CODIGO", 20).asKey(), texto("COMPONENTE", 70), texto("GRUPO", 5), texto("UNID", 5)};
}

// The key is the pair SUBSTANCIA and CODIGOCOMP, both required; QUANTIDADE is narrowed to two
// decimal places.
QList<FieldDef> itensAss() {
  return {texto("SUBSTANCIA", 40).asKey().asRequired(),
          texto("CODIGOCOMP", 13).asKey().asRequired(),
          decimal("QUANTIDADE", 15, 2),
          texto("UNIDADE", 5),
          texto("APLICARSOBRE", 10),
          texto("CODIGODOITEMASS", 13)};
}

// One field, which is both key and required.
QList<FieldDef> formaFar() { return {texto("FORMAFARMA", 15).asKey().asRequired()}; }

// Four plain fields with no key and nothing required.
QList<FieldDef> ensaios() {
  return {texto("CODIGOCOMP", 10), inteiro("CODIGOESPEC"), texto("ENSAIO", 100), texto("ESPECIFICACAO", 250)};
}

// USUARIO is the required key; DEFVIDEOZUB is the only non-text field.
QList<FieldDef> usuarios() {
  return {texto("USUARIO", 30).asKey().asRequired(),
          texto("CODIGO", 10),
          texto("SENHA", 12),
          texto("ACESSO", 100),
          texto("ARQUIVO", 8),
          texto("LOGADO", 1),
          texto("ESTACAO", 15),
          texto("CONSIST_INICIAL", 1),
          inteiro("DEFVIDEOZUB")};
}

// ESTACAO, 3 characters, is the required key; every other field is text.
QList<FieldDef> estacoes() {
  return {texto("ESTACAO", 3).asKey().asRequired(),
          texto("DATBASNAM", 60),
          texto("TIPO", 16),
          texto("ATCAIXA", 60),
          texto("ESVAZIAR", 3),
          texto("EMUSO", 3),
          texto("CAMINHOREQUISICAO", 80),
          texto("CAMINHOOM", 80),
          texto("CAMINHOECF", 80),
          texto("CAMINHOSEQUENCIAL1", 80),
          texto("CAMINHO2", 80),
          texto("ROTULO1", 80),
          texto("ROTULO2", 80),
          texto("ROTULO3", 80),
          texto("ROTULO4", 80),
          texto("ROTULO5", 80),
          texto("ROTULO6", 80),
          texto("USUARIO", 60)};
}

// A two-field key in which only PAGINA is required.
QList<FieldDef> tutorial() {
  return {texto("ASSUNTO", 60).asKey(), inteiro("PAGINA").asKey().asRequired(), texto("TEXTO", 1000)};
}

// An integer CODIGO is the required key, and DATACADASTRO is the only timestamp.
QList<FieldDef> fabric() {
  return {inteiro("CODIGO").asKey().asRequired(),
          texto("NOME", 60),
          texto("RAZAOSOCIAL", 60),
          texto("CNPJ", 18),
          texto("INSCRICAO", 20),
          texto("ENDERECO", 60),
          texto("BAIRRO", 30),
          texto("CIDADE", 30),
          texto("UF", 2),
          texto("CEP", 9),
          texto("TEL", 20),
          texto("FAX", 20),
          texto("EMAIL", 60),
          texto("SITE", 60),
          texto("CONTATO", 40),
          texto("OBS", 200),
          FieldDef::timestamp(QStringLiteral("DATACADASTRO"))};
}

// A single two-place decimal with no key.
QList<FieldDef> cotDolar() { return {decimal("COTDOLAR", 15, 2)}; }

}  // namespace campos
