#pragma once
// The rails' timeline: what the planning board of a branch shows for a
// period. The rails, every forecast line that runs in the period (also one
// that began before it or ends after it) with what has been produced of it,
// and the working shifts of the period. Each table is read by one statement.
#include "Turnos.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace pcp {

class Database;

struct TrilhoLinhaTempo {
    qint64 codigo = 0;
    QString descricao;
    // False for a code the forecast lines name but the register no longer
    // has (a rail deleted after its lines were planned).
    bool cadastrado = true;
};

struct PrevisaoLinhaTempo {
    qint64 codTrilho = 0;
    qint64 numPdcp = 0;
    qint64 codCliFor = 0;
    QString nomeCliente;
    int sequencia = 0;  // the order item
    int seqPrev = 0;
    QString produto;    // the item's description
    double quantidade = 0;
    double saldo = 0;
    QDateTime inicio;  // as the shift walk handles them (UTC wall clock)
    QDateTime fim;     // invalid when never computed: the line shows as a moment

    // (Quantidade - Qtd_Saldo) / Quantidade, within 0..1.
    double parteProduzida() const;
    QDateTime termino() const { return fim.isValid() && fim > inicio ? fim : inicio; }
};

struct DadosLinhaTempo {
    QDate desde, ate;
    QList<TrilhoLinhaTempo> trilhos;       // by code
    QList<PrevisaoLinhaTempo> previsoes;   // by rail and start
    QList<Turno> turnos;                   // by date and start

    // The period as instants: from `desde` 00:00 to the midnight after `ate`.
    QDateTime inicio() const;
    QDateTime fim() const;
};

// The rails of the branch (only `trilho` when given), the forecast lines of
// those rails that run within [desde, ate] and the shifts of the period. A
// line ending exactly at the period's first midnight is not in it. A rail
// code the lines name that the register lacks gets a row of its own
// ("Trilho 7"), so no planned line is hidden. Nothing when `ate` is before
// `desde`.
DadosLinhaTempo leLinhaTempo(Database& db, int filial, const QDate& desde, const QDate& ate,
                             std::optional<qint64> trilho = std::nullopt);

// The branch's rails by description, for the rail choice.
QList<TrilhoLinhaTempo> trilhosPorDescricao(Database& db, int filial);

// The planner's default view: from the Monday of the week of `hoje` to the
// Sunday of the week after (this week, with what is running now, and the
// next one, which is being planned).
std::pair<QDate, QDate> periodoPadrao(const QDate& hoje);

// Why the period cannot be shown ("" when it can).
QString problemaDoPeriodo(const std::optional<QDate>& desde, const std::optional<QDate>& ate);
inline constexpr int kMaximoDiasLinhaTempo = 366;

// What a bar says: "Ped 1234 · 500,000".
QString rotuloDaPrevisao(const PrevisaoLinhaTempo& p);
// The details of a line, one per text line, for its tooltip.
QString detalhesDaPrevisao(const PrevisaoLinhaTempo& p);
// "seg 03/06": the weekday and the date of a day of the axis.
QString rotuloDoDia(const QDate& dia);

}  // namespace pcp
