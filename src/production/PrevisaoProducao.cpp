/*
 * Computes the values a forecast-line save builds on. These are the item's remaining balance
 * (Pdcpi less its PrevProd lines), the next line number past both PrevProd and BxPrvPrd, and the
 * hours a quantity needs in four-decimal arithmetic. They also cover the overlap test and the
 * re-chaining of a rail's later lines over the shifts. The functions shown here only read the
 * tables or compute from their arguments; none of them writes.
 */
#include "PrevisaoProducao.h"

#include "Database.h"
#include "Formats.h"
#include "ProducaoTables.h"

#include <cmath>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

bool filialQuorvela(const QString& nomeFilial) { return nomeFilial.contains(u"QUORVELA"_s); }

Decimal4 saldoDoItem(Database& db, const ChaveItem& item, int excetoSeqPrev)
{
    const QVariantList chave{item.filial, item.sistema, item.codCliFor, item.numPdcp, item.numItem};
    Statement pedido = db.prepare(
        u"SELECT QUANTIDADE FROM Pdcpi WHERE Filial = ? AND SISTEMA = ? AND Cod_Clifor = ? "
        "AND Num_Pdcp = ? AND Num_Item = ?"_s);
    pedido.bindList(chave);
    Decimal4 saldo = Decimal4::fromDouble(pedido.next() ? pedido.doubleValue(0) : 0);
    pedido.reset();
    Statement linhas = db.prepare(
        u"SELECT Quantidade FROM PrevProd WHERE Filial = ? AND Sistema = ? AND Cod_CliFor = ? "
        "AND Num_PdCp = ? AND Sequencia = ? AND Seq_Prev <> ?"_s);
    linhas.bindList(QVariantList(chave) << excetoSeqPrev);
    while (linhas.next())
        saldo -= Decimal4::fromDouble(linhas.doubleValue(0));
    return saldo;
}

int proximaSeqPrev(Database& db, const ChaveItem& item)
{
    const QString doItem =
        u" WHERE Filial = ? AND Sistema = ? AND Cod_CliFor = ? AND Num_PdCp = ? AND Sequencia = ?"_s;
    const QVariantList chave{item.filial, item.sistema, item.codCliFor, item.numPdcp, item.numItem};
    return int(db.prepare(u"SELECT MAX(n) + 1 FROM (SELECT COALESCE(MAX(Seq_Prev), 0) AS n FROM PrevProd"_s + doItem
                          + u" UNION ALL SELECT COALESCE(MAX(Seq_Prev), 0) FROM BxPrvPrd"_s + doItem + u") m"_s)
                   .bindList(chave + chave)
                   .scalar()
                   .toLongLong());
}

std::optional<Decimal4> horasNecessarias(double quantidade, double qtdHora)
{
    // The negated comparisons also refuse NaN, which a plain "<= 0" test would let through.
    if (!(quantidade > 0) || !(qtdHora > 0))
        return std::nullopt;
    try {
        const Decimal4 porHora = Decimal4::fromDouble(qtdHora);
        if (porHora == Decimal4())
            return std::nullopt;  // below the fourth decimal: no production to divide by
        return Decimal4::fromDouble(quantidade) / porHora;
    } catch (const std::overflow_error&) {
        return std::nullopt;  // more than the arithmetic holds (a number still being typed)
    }
}

Decimal4 qtdHoraMostrada(double qtdHora) { return Decimal4::fromDouble(std::round(qtdHora * 1000.0) / 1000.0); }

QString horasEMinutos(Decimal4 horas)
{
    // Adding half a Scale rounds to the nearest minute; 2.5 hours gives 150 minutes, shown as 2 +
    // 30/100 = 2,30.
    qint64 minutos = (horas.raw() * 60 + Decimal4::Scale / 2) / Decimal4::Scale;
    const double valor = double(minutos / 60) + double(minutos % 60) / 100.0;
    return formatText(u"%10.2n"_s, {valor});
}

bool sobrepoe(const QList<LinhaTrilho>& linhas, const QDateTime& inicio)
{
    // Both comparisons are strict, so a line ending exactly at `inicio` or starting at it counts
    // as no overlap.
    for (const LinhaTrilho& l : linhas)
        if (l.ini < inicio && l.fim > inicio)
            return true;
    return false;
}

Encadeamento encadeia(const QList<Turno>& turnos, QList<LinhaTrilho> posteriores, QDateTime fimAnterior)
{
    Encadeamento e;
    // The list is a by-value copy, so the placed times are written into it. Each line starts where
    // the previous one ended, which closes any gap on the rail. When the shifts can't hold a line,
    // the lines already placed are returned with `faltam` set.
    for (LinhaTrilho& l : posteriores) {
        const Caminhada c = caminhaTurnos(turnos, fimAnterior, l.horas);
        if (!c.fim) {
            e.faltam = c.faltam;
            return e;
        }
        l.ini = fimAnterior;
        l.fim = arredondaMinuto(*c.fim);
        fimAnterior = l.fim;
        e.linhas.push_back(l);
    }
    return e;
}

}  // namespace pcp
