#pragma once
// The stock registers the demo's documents name: the movement histories of
// every class the engine knows, the operations, the warehouses, and the
// company itself as the partner of its internal documents.
#include <QDate>

namespace pcp {
class Store;

namespace demo {
// The company itself: the partner of its internal documents and the
// "Fornecedor" of its raw-material write-offs.
inline constexpr int kPropria = 900;

// The histories by what they do.
namespace Hist {
inline constexpr int Compra = 1, DevolucaoVenda = 2, EntradaProducao = 3, AjusteEntrada = 4,
                     TransferenciaEntrada = 5, AmostraGratis = 49, Complemento = 50, Venda = 51,
                     BaixaMateriaPrima = 52, EntregaFutura = 53, Consignacao = 54, ConsumoEmbalagem = 56,
                     TransferenciaSaida = 57, AjusteSaida = 58, DevolucaoCompra = 59,
                     BaixaOrdemServico = 73;
}  // namespace Hist
}  // namespace demo

// Writes them for branch `filial`, whose row (document, city) the company's
// own partner copies; the partner registered on `cadastroPropria`.
void preencheCadastrosEstoqueDemo(Store& store, int filial, QDate cadastroPropria);

}  // namespace pcp
