/*
 * Registers fourteen production screens with the application's screen registry. Each entry pairs a
 * lookup key, a factory built by instantiating onCompanyStore with the screen's class, and the
 * title shown for it. Each key spells the name of the class it is created with, though several
 * classes come from headers whose names differ from them.
 */
#include "ProductionScreens.h"

#include "ScreenRegistry.h"
#include "TfoAtualizaSaldoLoteMP.h"
#include "TfoAtualizaSaldoPrevisoProducao.h"
#include "TfoBaixaEstoqueMatPrima.h"
#include "TfoLinhaTempoTrilhos.h"
#include "TfoNecessidadesMateriaPrima.h"
#include "TfoBaixaProducao.h"
#include "TfoConsPedidoProducao.h"
#include "TfoMovOrdemServico.h"
#include "TfoMovProgTempos.h"
#include "TfoRastreabilidadeLote.h"
#include "TfoRelPrevProducao.h"
#include "uCadCalendario.h"
#include "uCadPrevProducao.h"
#include "uCadTrilhos.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

// Registration adds entries only; no screen is constructed here. The registry later uses a key to
// find the factory. The calls are independent of each other, and each differs only in key, class
// and title.
void registerProductionScreens(ScreenRegistry& registry)
{
    registry.add(u"TfoBaixaEstoqueMatPrima"_s, onCompanyStore<TfoBaixaEstoqueMatPrima>,
                 u"Baixa Estoque Materia Prima"_s);
    registry.add(u"TfoCadTrilhos"_s, onCompanyStore<TfoCadTrilhos>, u"Trilhos"_s);
    registry.add(u"TfoCadCalendario"_s, onCompanyStore<TfoCadCalendario>, u"Calendário"_s);
    registry.add(u"TfoCadPrevProducao"_s, onCompanyStore<TfoCadPrevProducao>, u"Previsão de Produção"_s);
    registry.add(u"TfoLinhaTempoTrilhos"_s, onCompanyStore<TfoLinhaTempoTrilhos>, u"Linha do Tempo dos Trilhos"_s);
    registry.add(u"TfoNecessidadesMateriaPrima"_s, onCompanyStore<TfoNecessidadesMateriaPrima>,
                 u"Necessidades de Matéria-Prima"_s);
    registry.add(u"TfoBaixaProducao"_s, onCompanyStore<TfoBaixaProducao>, u"Baixa previsão de produção"_s);
    registry.add(u"TfoAtualizaSaldoPrevisoProducao"_s, onCompanyStore<TfoAtualizaSaldoPrevisoProducao>,
                 u"Atualiza saldo previsão de produção"_s);
    registry.add(u"TfoConsPedidoProducao"_s, onCompanyStore<TfoConsPedidoProducao>,
                 u"Consulta pedidos para produção"_s);
    registry.add(u"TfoMovOrdemServico"_s, onCompanyStore<TfoMovOrdemServico>, u"Cadastro de Ordens de Serviço"_s);
    registry.add(u"TfoMovProgTempos"_s, onCompanyStore<TfoMovProgTempos>,
                 u"Programação de Tempos de Produção"_s);
    registry.add(u"TfoRelPrevProducao"_s, onCompanyStore<TfoRelPrevProducao>,
                 u"Relatório de Previsões de Produção"_s);
    registry.add(u"TfoRastreabilidadeLote"_s, onCompanyStore<TfoRastreabilidadeLote>, u"Rastreabilidade de Lote"_s);
    registry.add(u"TfoAtualizaSaldoLoteMP"_s, onCompanyStore<TfoAtualizaSaldoLoteMP>, u"Atualizar Saldo Lotes MP"_s);
}

}  // namespace pcp
