#pragma once
// The installation-code (FatModNf) rules of the product register, each rule
// one table of codes and what they change (RegrasCadastroProduto.cpp).
#include <QString>
#include <optional>

namespace pcp {

// ---- opening the register ---------------------------------------------------------------

// Without access code 23 the register still opens, for reading only.
bool abreSoParaLeitura(int fatModNf);
// The window opens in the top left corner of the screen.
bool janelaNoCanto(int fatModNf);
// "Excluir" shows in the company of that name even where the company's
// parameter does not allow deleting products.
bool exclusaoLiberadaNaEmpresa(int fatModNf, const QString& nomeEmpresa);
// Products are inserted and changed only in the head office: any branch that
// is not the head office, and in some installations the head office too for
// users below the levels "ADM" and "SUP" (`nivelPleno`).
bool cadastroSoNaMatriz(int fatModNf, bool empresaMatriz, bool nivelPleno);
// The price lists of the register can never be typed in ("listas bloqueadas").
bool listaPrecoBloqueada(int fatModNf);

// ---- the fields of "Principal" and "Secundário" -------------------------------------------

// The captions of LOCALIZA, Comprimento and LISTA1.
QString rotuloLocalizacao(int fatModNf);
QString rotuloComprimento(int fatModNf);
QString rotuloLista1(int fatModNf, int lojaEmpresa);
// The length NOME1 is cut to, where it is shorter than the field.
std::optional<int> tamanhoNome1(int fatModNf);
// The boxes shown only in some installations: the month's physical stock on
// "Principal", the type, the EANCOM unit, and the tool list (in the branches
// whose name holds the installation's word).
bool fisicoNaPrincipal(int fatModNf);
bool tipoVisivel(int fatModNf);
bool unidadeEancomVisivel(int fatModNf);
bool ferramentaVisivel(int fatModNf, const QString& nomeFilial);
// Choosing level 5 writes its description into MARCA.
bool marcaSegueNivel5(int fatModNf);
// Leaving "Ref.Fornec." copies it into "Referencia".
bool referenciaCopiaRefFornec(int fatModNf);
// Whether "Referencia" can be typed in at all.
bool referenciaDigitavel(int fatModNf);
// A double click on a supplier keeps an observation for the product and supplier.
bool observacaoPorFornecedor(int fatModNf);
// Entering the fiscal classification asks access code 128; a refusal moves on.
bool ncmPedeAcesso(int fatModNf);

// ---- pages ---------------------------------------------------------------------------------

bool paginaPesquisaVisivel(int fatModNf);
// The purchase-price calculator: the page "Preços" and its Precos table.
bool temCalculadoraPrecos(int fatModNf);
// "Lista de Preço" is hidden while a product is changed.
bool listaPrecoOcultaNaAlteracao(int fatModNf);
// The retail store of an installation: "Lista 1" is "Varejo", and only
// "Principal" and the pages of its own show.
bool lojaDeVarejo(int fatModNf, int lojaEmpresa);
// Users of that level see no "Estatísticos", see "Lista de Preço" only when
// consulting, and cannot change price list 1.
bool usuarioSemPrecos(int fatModNf, const QString& nivelUsuario);

// ---- change and save ------------------------------------------------------------------------

// Every "Alterar" asks access code 142.
bool alteracaoPedeAcesso(int fatModNf);
// Price list 1 on "Principal" cannot be changed once the product is saved.
bool lista1TravadaNaAlteracao(int fatModNf, const QString& nivelUsuario);
// The physical stock shown while changing adds up every warehouse, not only warehouse 1.
bool fisicoDeTodosDepositos(int fatModNf);
// A new product starts with the classification, brand, name and NCM of the
// last product saved while the register is open.
bool inclusaoRepeteUltimo(int fatModNf);

// When "Gravar" asks access code 58.
enum class AcessoGravacao {
    Sempre,           // every save, the product named in the access log
    SoNaAlteracao,    // saving a change, not a new product
    SoUsuarioComum,   // users of level "USU"
};
AcessoGravacao acessoGravacao(int fatModNf);

}  // namespace pcp
