/*
 * Maps an installation code to the rules that differ between installations. Fixed tables pair sets
 * of codes with a value, and each public function looks the given code up in its table through
 * codigoEm, regraDoCodigo or valorDoCodigo. Together they answer the engine's first item date, the
 * months closed to the average-cost valuation, the periods the screens refuse, the ledger's model,
 * first month and price lines, and what the balance screens show.
 */
#include "RegrasInstalacao.h"

#include "CodigosInstalacao.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

using Codigos = CodigosInstalacao;

constexpr Codigos kSemJanela{135, 144, 167};
constexpr Codigos kAvisaNegativo{73, 83, 221, 304};
constexpr Codigos kComplementoOD{144};

struct DataInicial {
    Codigos codigos;
    MotorEstoque motor;
    const char16_t* data;
};
// Keyed by engine as well as code: 131 has a first date only for SaldoFisico, so
// primeiraDataDosItens(CustoMedio, 131) returns an empty text.
const DataInicial kDatasIniciais[] = {
    {{131}, MotorEstoque::SaldoFisico, u"2003-12-31"},
    {{101}, MotorEstoque::CustoMedio, u"2002-03-19"},
};

// Months up to and including `ate` ("yyyymm") are not revalued by the engine.
struct MesesFechados {
    Codigos codigos;
    const char16_t* ate;
    const char16_t* mensagem;  // empty: passed over without a word
};
// An empty message still closes the months: code 74 keeps 200312 and earlier closed, blocked with
// no text.
const MesesFechados kMesesFechados[] = {
    {{121}, u"200412", u"Periodo indisponível"},
    {{74, 131}, u"200312", u""},
};

// The screen refuses the months whose first day is on or before (or, without
// `inclusive`, before) the limit.
struct PeriodoSemAcesso {
    Codigos codigos;
    QDate limite;
    bool inclusive;
    const char16_t* mensagem;
};
// A code may sit in several entries and in other tables (131 also closes months above); only the
// first entry whose limit refuses the month gives the message.
const PeriodoSemAcesso kPeriodosSemAcesso[] = {
    {{131}, QDate(2007, 12, 31), true, u"Periodo Sem Acesso"},
    {{160}, QDate(2008, 1, 1), true, u"Periodo Sem Acesso"},
    {{176}, QDate(2007, 3, 31), true, u"Periodo Sem Acesso"},
    {{121}, QDate(2004, 12, 31), true, u"Periodo Sem Acesso"},
    {{126}, QDate(2004, 7, 1), false, u"Periodo Sem Acesso"},
    {{112, 177}, QDate(2004, 1, 1), false, u"Periodo Sem Acesso"},
    {{51}, QDate(2004, 3, 1), false, u"Periodo Sem Acesso"},
    {{73, 83, 221, 304}, QDate(2000, 11, 30), true, u"Periodo sem acesso"},
    {{62}, QDate(2001, 4, 30), true, u"Periodo sem acesso"},
    {{74}, QDate(2002, 11, 30), true, u"Periodo sem acesso"},
};

// ---- stock ledgers
const ValorPorCodigo<ModeloFicha> kModelosFicha[] = {
    {{51, 132, 142, 148, 167, 277}, ModeloFicha::ConsFicha2},
};
// The ledger screen shows no month before the limit.
struct InicioDaFicha {
    ModeloFicha modelo;
    Codigos codigos;
    QDate limite;
};
const InicioDaFicha kIniciosDaFicha[] = {
    {ModeloFicha::ConsFicha2, {51}, QDate(2004, 1, 1)},
    {ModeloFicha::Ficha, {112, 177}, QDate(2004, 1, 1)},
    {ModeloFicha::Ficha, {160}, QDate(2008, 1, 1)},
};
const ValorPorCodigo<LinhasPrecoFicha> kLinhasPrecoFicha[] = {
    {{8}, LinhasPrecoFicha::SoLista1},
    {{10, 126}, LinhasPrecoFicha::ListasComLetra},
    {{113}, LinhasPrecoFicha::CustoEAumento},
    {{191}, LinhasPrecoFicha::QuatroListas},
};
constexpr Codigos kPedidosSoReservas{10};

// ---- balances per product
// "Todas as Lojas"; `soNivelPleno`: only for the levels "ADM" and "SUP".
struct TodasAsLojas {
    Codigos codigos;
    bool soNivelPleno;
};
const TodasAsLojas kTodasAsLojas[] = {
    {{167, 207}, false},
    {{51}, true},
};
constexpr Codigos kLojaPropriaNosSaldos{51, 167, 207};
const ValorPorCodigo<LojasFixas> kLojasFixas[] = {
    {{51}, {u"ARDENO"_s, 7, 0}},
    {{167}, {u"ARDENO/LOJAS"_s, 7, 5}},
};

}  // namespace

bool semJanelaDeAndamento(int fat) { return codigoEm(fat, kSemJanela); }
bool avisaSaldoNegativo(int fat) { return codigoEm(fat, kAvisaNegativo); }
bool soComplementoOD(int fat) { return codigoEm(fat, kComplementoOD); }

QString primeiraDataDosItens(MotorEstoque motor, int fat)
{
    for (const DataInicial& d : kDatasIniciais)
        if (d.motor == motor && codigoEm(fat, d.codigos))
            return QString::fromUtf16(d.data);
    return {};
}

BloqueioMesCusto bloqueioMesCustoMedio(int fat, const Mes& mes)
{
    const MesesFechados* r = regraDoCodigo(kMesesFechados, fat);
    // Fixed-width "yyyymm" texts compare as their months. For code 121, "200412" is not greater
    // than "200412", so December 2004 is blocked with its message, while "200501" gets the empty
    // result.
    if (!r || mes.anoMes() > QString::fromUtf16(r->ate))
        return {};
    return {true, QString::fromUtf16(r->mensagem)};
}

QString periodoBloqueadoCustoMedio(int fat, const Mes& mes)
{
    const QDate inicio = mes.primeiroDia();
    for (const PeriodoSemAcesso& b : kPeriodosSemAcesso) {
        if (!codigoEm(fat, b.codigos))
            continue;
        // For 126 (not inclusive, limit 2004-07-01), July 2004 starts on the limit and is open,
        // while June is refused. For 121 (inclusive, limit 2004-12-31), December 2004 starts on
        // 2004-12-01 and is refused.
        if (b.inclusive ? inicio <= b.limite : inicio < b.limite)
            return QString::fromUtf16(b.mensagem);
    }
    return {};
}

// ---- stock ledgers ----------------------------------------------------------------------

ModeloFicha modeloFichaEstoque(int fat) { return valorDoCodigo(kModelosFicha, fat, ModeloFicha::Ficha); }

bool periodoBloqueadoFicha(ModeloFicha modelo, int fat, const Mes& mes)
{
    // The first entry with this model and code decides. A pair with no entry leaves every month
    // open. ConsFicha2 for 51 hides the months before January 2004.
    for (const InicioDaFicha& i : kIniciosDaFicha)
        if (i.modelo == modelo && codigoEm(fat, i.codigos))
            return mes.primeiroDia() < i.limite;
    return false;
}

LinhasPrecoFicha linhasPrecoFicha(int fat) { return valorDoCodigo(kLinhasPrecoFicha, fat, LinhasPrecoFicha::Vazias); }
bool pedidosSoReservas(int fat) { return codigoEm(fat, kPedidosSoReservas); }

// ---- balances per product ------------------------------------------------------------------

bool todasAsLojasVisivel(int fat, const QString& nivelUsuario)
{
    const TodasAsLojas* r = regraDoCodigo(kTodasAsLojas, fat);
    // Code 51 shows it only to the levels "ADM" and "SUP", 167 and 207 to every level, and any
    // other code to none.
    return r && (!r->soNivelPleno || nivelUsuario == u"ADM"_s || nivelUsuario == u"SUP"_s);
}

bool lojaPropriaNosSaldos(int fat) { return codigoEm(fat, kLojaPropriaNosSaldos); }
std::optional<LojasFixas> lojasFixas(int fat) { return valorDoCodigo(kLojasFixas, fat); }

}  // namespace pcp
