#pragma once
// The installation-code (FatModNf) rules of the stock engines, the stock
// ledgers and the balances per product, each rule one table of codes and what
// they change.
#include "Mes.h"

#include <QString>
#include <optional>

namespace pcp {

// Installations whose physical balance shows no progress window.
bool semJanelaDeAndamento(int fatModNf);
// Installations told of a negative closing physical balance.
bool avisaSaldoNegativo(int fatModNf);
// Installations that move stock only with documents whose operation
// complement (COMPLNATOP) is "O" or "D".
bool soComplementoOD(int fatModNf);

enum class MotorEstoque { SaldoFisico, CustoMedio };
// The first item date ("yyyy-mm-dd") an engine counts for an installation;
// empty when every item counts.
QString primeiraDataDosItens(MotorEstoque motor, int fatModNf);

// The engine's own lock on revaluing a month at average cost.
struct BloqueioMesCusto {
    bool bloqueado = false;
    QString mensagem;  // empty: the month is passed over without a word
};
BloqueioMesCusto bloqueioMesCustoMedio(int fatModNf, const Mes& mes);

// The screen's lock on revaluing a month at average cost: the message
// ("Periodo Sem Acesso" or "Periodo sem acesso") when the month is locked for
// the installation, else empty.
QString periodoBloqueadoCustoMedio(int fatModNf, const Mes& mes);

// ---- stock ledgers ----------------------------------------------------------------------

// The two ledger screens; the installation code chooses one.
enum class ModeloFicha {
    Ficha,       // TFoFichadeEstoque: warehouse range, size as typed, "Quant 2"
    ConsFicha2,  // TfoConsFichaEstoque2: one warehouse (the colour), size from a list
};
ModeloFicha modeloFichaEstoque(int fatModNf);
// The ledger screen's lock on early months for an installation.
bool periodoBloqueadoFicha(ModeloFicha modelo, int fatModNf, const Mes& mes);

// What the five price lines of TFoFichadeEstoque show.
enum class LinhasPrecoFicha {
    Vazias,          // "Lista 1" ... "Lista 5", no values
    SoLista1,        // LISTA1, "%10.2n"
    ListasComLetra,  // LISTA2 ... LISTA6, "%10.4f" after the letters C, B, A, a and Q
    CustoEAumento,   // "Pr.Custo", "% Aumento", "Pr.vda": ULTIMOCUST, LISTA1, their ratio
    QuatroListas,    // LISTA1 ... LISTA4, "%10.2f"
};
LinhasPrecoFicha linhasPrecoFicha(int fatModNf);
// "Pedidos" counts only the open reservation orders (type "RES").
bool pedidosSoReservas(int fatModNf);

// ---- balances per product ------------------------------------------------------------------

// Whether the screen offers "Todas as Lojas" to the installation and user level.
bool todasAsLojasVisivel(int fatModNf, const QString& nivelUsuario);
// This company's rows carry its own store number, not store 1.
bool lojaPropriaNosSaldos(int fatModNf);
// The installation's own store folders: stores 1 to `quantidade` in
// <data root>/<subpasta>/LOJAnn, but `omitida` (0: none).
struct LojasFixas {
    QString subpasta;
    int quantidade = 0;
    int omitida = 0;
};
std::optional<LojasFixas> lojasFixas(int fatModNf);

}  // namespace pcp
