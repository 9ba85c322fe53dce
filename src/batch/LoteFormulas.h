#pragma once
// The formula maintenance runs without a window:
//
//   pcp-lote --empresa DIR --filial N corrige-formulas [--lista6] [--densidade] [--mostra-zerados]
//   pcp-lote --empresa DIR --filial N substitui-componente --de N --para N
//   pcp-lote --empresa DIR --filial N relatorio-amostras --de D --ate D --data-dolar D [--pdf F|--texto F]
//
// The same domain functions as their screens (CorrecaoFormulas.h,
// SubstituicaoComponente.h). A record another workstation holds is skipped
// and named, and the run then ends with status 1.
#include "Interrupcao.h"
#include "Opcoes.h"
#include "RelatorioDeLote.h"

#include <functional>

namespace pcp {

class Store;

using AndamentoLote = std::function<void(const QString& texto, bool ultimo)>;

// The two codes of the substitution; throws Recusa.
std::pair<qint64, qint64> codigosDaSubstituicao(const LinhaLote& l);

int loteCorrigeFormulas(Store& store, int filial, const LinhaLote& l, const AndamentoLote& andamento,
                        const Interrupcao& interrupcao);
int loteSubstituiComponente(Store& store, qint64 de, qint64 para, const AndamentoLote& andamento);

// The batch form of "Relação de amostras para cias".
RelatorioDeLote relatorioAmostrasDeLote();

}  // namespace pcp
