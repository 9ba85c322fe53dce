/*
 * Answers the product register's per-installation questions from tables keyed by FatModNf codes. A
 * yes/no rule is a set of codes checked with codigoEm. A rule carrying a value is a ValorPorCodigo
 * table, read through regraDoCodigo or through valorDoCodigo. regraDoCodigo gives the matching
 * entry, or null when there is none. valorDoCodigo falls back to the default it is handed. Most
 * public functions read one table; rotuloLista1 and lista1TravadaNaAlteracao combine two rules.
 */
#include "RegrasCadastroProduto.h"

#include "CodigosInstalacao.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// ---- opening the register
constexpr CodigosInstalacao kSoLeitura{8};
// Code 7 opens the register window in the top left corner.
constexpr CodigosInstalacao kJanelaNoCanto{7};
constexpr CodigosInstalacao kListaPrecoBloqueada{102};

// The installations whose register deletes in a company of their own.
const ValorPorCodigo<const char16_t*> kEmpresaQueExclui[] = {
    {{83}, u"LISTAS DE PRECO"},
};

// Head office only; `tambemNaMatriz`: users below "ADM" and "SUP" of the head
// office too.
struct SoNaMatriz {
    // The codes where the register is head-office only.
    CodigosInstalacao codigos;
    // When true, the head office itself is closed too, to users below full level.
    bool tambemNaMatriz;
};
// Codes 51 and 167 also restrict head-office users below full level. Code 124 keeps out only the
// branches.
const SoNaMatriz kSoNaMatriz[] = {
    {{51, 167}, true},
    {{124}, false},
};

// ---- fields
const ValorPorCodigo<const char16_t*> kRotulosLocalizacao[] = {
    {{51}, u"Modelo"},
    {{86, 239}, u"Cod. Barras"},
};
const ValorPorCodigo<const char16_t*> kRotulosComprimento[] = {
    {{224}, u"Altura"},
};
// Code 8 cuts NOME1 to 35 characters.
const ValorPorCodigo<int> kTamanhosNome1[] = {
    {{8}, 35},
};
constexpr CodigosInstalacao kFisicoNaPrincipal{7};
constexpr CodigosInstalacao kTipoVisivel{130};
constexpr CodigosInstalacao kUnidadeEancom{90};
// The branches whose name holds the word keep a tool per product.
const ValorPorCodigo<const char16_t*> kFerramentaNaFilial[] = {
    {{95}, u"QUORVELA"},
};
constexpr CodigosInstalacao kMarcaSegueNivel5{51, 112, 142, 148, 160, 167, 177, 182, 201, 213};
constexpr CodigosInstalacao kReferenciaCopiaRefFornec{167, 182};
constexpr CodigosInstalacao kReferenciaFechada{51};
constexpr CodigosInstalacao kObservacaoPorFornecedor{95};
constexpr CodigosInstalacao kNcmPedeAcesso{10, 121, 126};

// ---- pages
constexpr CodigosInstalacao kPaginaPesquisa{95};
constexpr CodigosInstalacao kCalculadoraPrecos{132, 86, 239, 277};
constexpr CodigosInstalacao kListaPrecoOcultaNaAlteracao{177, 193};
// The store number of the installation's retail store.
const ValorPorCodigo<int> kLojaDeVarejo[] = {
    {{97}, 4},
};
// The user level kept away from prices.
const ValorPorCodigo<const char16_t*> kNivelSemPrecos[] = {
    {{170}, u"USU"},
};

// ---- change and save
constexpr CodigosInstalacao kAlteracaoPedeAcesso{86, 95, 160, 239};
constexpr CodigosInstalacao kLista1Travada{160};
constexpr CodigosInstalacao kFisicoDeTodosDepositos{176};
constexpr CodigosInstalacao kInclusaoEmBranco{75};
// A code found in neither list asks the access on every save, through acessoGravacao's default.
const ValorPorCodigo<AcessoGravacao> kAcessosGravacao[] = {
    {{51, 112, 53, 135, 8, 167, 177, 182, 201}, AcessoGravacao::SoNaAlteracao},
    {{132, 277}, AcessoGravacao::SoUsuarioComum},
};

// The tables hold UTF-16 literals; this turns one into a QString so it can be compared with the
// caller's text.
QString texto(const char16_t* t) { return QString::fromUtf16(t); }

}  // namespace

// ---- opening the register ---------------------------------------------------------------

bool abreSoParaLeitura(int fat) { return codigoEm(fat, kSoLeitura); }
bool janelaNoCanto(int fat) { return codigoEm(fat, kJanelaNoCanto); }

bool exclusaoLiberadaNaEmpresa(int fat, const QString& nomeEmpresa)
{
    // With no rule, Excluir is never freed by company name. With code 83, only a company named
    // exactly "LISTAS DE PRECO" qualifies, and case counts.
    const auto* r = regraDoCodigo(kEmpresaQueExclui, fat);
    return r && nomeEmpresa == texto(r->valor);
}

bool cadastroSoNaMatriz(int fat, bool empresaMatriz, bool nivelPleno)
{
    const SoNaMatriz* r = regraDoCodigo(kSoNaMatriz, fat);
    if (!r)
        return false;
    // Trace: with no rule, false. With a rule, a branch that is not the head office gives true. At
    // the head office the result is true only under code 51 or 167 for a user below full level;
    // code 124 at the head office gives false.
    return !empresaMatriz || (r->tambemNaMatriz && !nivelPleno);
}

bool listaPrecoBloqueada(int fat) { return codigoEm(fat, kListaPrecoBloqueada); }

// ---- the fields of "Principal" and "Secundário" -------------------------------------------

QString rotuloLocalizacao(int fat) { return texto(valorDoCodigo(kRotulosLocalizacao, fat, u"Localização")); }
// Code 224 captions the field "Altura"; every other code keeps "Comprimento".
QString rotuloComprimento(int fat) { return texto(valorDoCodigo(kRotulosComprimento, fat, u"Comprimento")); }
// Code 97 with store 4 gives "Varejo"; any other pair gives "Lista 1".
QString rotuloLista1(int fat, int loja) { return lojaDeVarejo(fat, loja) ? u"Varejo"_s : u"Lista 1"_s; }

std::optional<int> tamanhoNome1(int fat)
{
    // An empty optional means NOME1 keeps its whole field length.
    if (const auto* r = regraDoCodigo(kTamanhosNome1, fat))
        return r->valor;
    return std::nullopt;
}

bool fisicoNaPrincipal(int fat) { return codigoEm(fat, kFisicoNaPrincipal); }
bool tipoVisivel(int fat) { return codigoEm(fat, kTipoVisivel); }
bool unidadeEancomVisivel(int fat) { return codigoEm(fat, kUnidadeEancom); }

bool ferramentaVisivel(int fat, const QString& nomeFilial)
{
    const auto* r = regraDoCodigo(kFerramentaNaFilial, fat);
    // The branch name is upper-cased before the search, so a branch name in lower case still
    // matches the table's upper-case word. No rule gives false.
    return r && nomeFilial.toUpper().contains(texto(r->valor));
}

bool marcaSegueNivel5(int fat) { return codigoEm(fat, kMarcaSegueNivel5); }
bool referenciaCopiaRefFornec(int fat) { return codigoEm(fat, kReferenciaCopiaRefFornec); }
// This rule is negated: every installation can type Referencia except code 51.
bool referenciaDigitavel(int fat) { return !codigoEm(fat, kReferenciaFechada); }
bool observacaoPorFornecedor(int fat) { return codigoEm(fat, kObservacaoPorFornecedor); }
bool ncmPedeAcesso(int fat) { return codigoEm(fat, kNcmPedeAcesso); }

// ---- pages ---------------------------------------------------------------------------------

bool paginaPesquisaVisivel(int fat) { return codigoEm(fat, kPaginaPesquisa); }
bool temCalculadoraPrecos(int fat) { return codigoEm(fat, kCalculadoraPrecos); }
bool listaPrecoOcultaNaAlteracao(int fat) { return codigoEm(fat, kListaPrecoOcultaNaAlteracao); }

bool lojaDeVarejo(int fat, int lojaEmpresa)
{
    const auto* r = regraDoCodigo(kLojaDeVarejo, fat);
    // Both the installation code and the company's store number must match: code 97 with store 3
    // is not retail.
    return r && lojaEmpresa == r->valor;
}

bool usuarioSemPrecos(int fat, const QString& nivelUsuario)
{
    const auto* r = regraDoCodigo(kNivelSemPrecos, fat);
    // The level is compared as exact text: under code 170, "USU" matches but "usu" does not.
    return r && nivelUsuario == texto(r->valor);
}

// ---- change and save ------------------------------------------------------------------------

bool alteracaoPedeAcesso(int fat) { return codigoEm(fat, kAlteracaoPedeAcesso); }

bool lista1TravadaNaAlteracao(int fat, const QString& nivelUsuario)
{
    // Code 160 locks list 1 for every user. Code 170 locks it only for users of level "USU",
    // through usuarioSemPrecos.
    return codigoEm(fat, kLista1Travada) || usuarioSemPrecos(fat, nivelUsuario);
}

bool fisicoDeTodosDepositos(int fat) { return codigoEm(fat, kFisicoDeTodosDepositos); }
// This rule is negated: new products repeat the last saved one everywhere except under code 75,
// where they start blank.
bool inclusaoRepeteUltimo(int fat) { return !codigoEm(fat, kInclusaoEmBranco); }
// Codes outside kAcessosGravacao get Sempre.
AcessoGravacao acessoGravacao(int fat) { return valorDoCodigo(kAcessosGravacao, fat, AcessoGravacao::Sempre); }

}  // namespace pcp
