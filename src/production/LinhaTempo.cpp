/*
 * Reads what the rails' timeline shows for a branch and period, and builds its texts. leLinhaTempo
 * checks the period, then reads the rails, the forecast lines and the shifts, each with one
 * statement, and last adds rows for rail codes the lines name but the register lacks, which needs
 * both earlier reads. The line and shift reads bind the period as instants from
 * DadosLinhaTempo::inicio and fim. The remaining functions give the default period, the period's
 * validation, a bar's label, a tooltip and a day's axis label.
 */
#include "LinhaTempo.h"

#include "Database.h"
#include "Formats.h"
#include "TableDef.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

const FieldDef kCampoData{u"Data"_s, FieldType::Date, 0, {}, false};
const FieldDef kCampoHora{u"Hora_Ini"_s, FieldType::Time, 0, {}, false};
const FieldDef kCampoDataHora{u"Ini_Prev"_s, FieldType::DateTime, 0, {}, false};

// A line runs in the period when it starts before the period's end and
// either ends after its start or starts within it (a line without end).
const QString kPrevisoes = uR"(SELECT p.Cod_Trilho, p.Num_PdCp, p.Cod_CliFor, c.Nome, p.Sequencia, p.Seq_Prev,
  i.DESCR_PROD, p.Quantidade, p.Qtd_Saldo, p.Ini_Prev, p.Fim_Prev
FROM PrevProd p
LEFT JOIN Pdcpi i ON i.Filial = p.Filial AND i.SISTEMA = p.Sistema AND i.Num_Pdcp = p.Num_PdCp
  AND i.Cod_Clifor = p.Cod_CliFor AND i.Num_Item = p.Sequencia
LEFT JOIN Clifor c ON c.Filial = p.Filial AND c.Cod_Clifor = p.Cod_CliFor
WHERE p.Filial = ? AND p.Ini_Prev IS NOT NULL AND p.Ini_Prev < ? AND (p.Fim_Prev > ? OR p.Ini_Prev >= ?)%1
ORDER BY p.Cod_Trilho, p.Ini_Prev, p.Num_PdCp, p.Sequencia, p.Seq_Prev)"_s;

// Three decimals, as quantities appear on bars and tooltips.
QString quantidade(double valor) { return formatMask(u"#,###,##0.000"_s, valor); }
// An invalid instant gives an empty text, so the tooltip's line keeps only its label.
QString momento(const QDateTime& t) { return t.isValid() ? t.toString(u"dd/MM/yyyy HH:mm"_s) : QString(); }

QList<TrilhoLinhaTempo> leTrilhos(Database& db, int filial, std::optional<qint64> trilho, const QString& ordem)
{
    // `ordem` is pasted into the SQL, not bound; the rail filter and its second placeholder exist
    // only when a rail is given.
    Statement st = db.prepare(u"SELECT Cod_Trilho, Descricao FROM Trilho WHERE Filial = ?%1 ORDER BY %2"_s.arg(
        trilho ? u" AND Cod_Trilho = ?"_s : QString(), ordem));
    st.bindInt(1, filial);
    if (trilho)
        st.bindInt(2, *trilho);
    QList<TrilhoLinhaTempo> r;
    while (st.next())
        r.push_back({st.intValue(0), st.textValue(1).trimmed(), true});
    return r;
}

QList<PrevisaoLinhaTempo> lePrevisoes(Database& db, int filial, const DadosLinhaTempo& d, std::optional<qint64> trilho)
{
    // Binds: 1 the branch, 2 the period's end, 3 and 4 its start, for the two alternatives, 5 the
    // rail; for 03/06 to 16/06, a line must start before 17/06 00:00 and end after 03/06 00:00 or
    // start on or after it.
    Statement st = db.prepare(kPrevisoes.arg(trilho ? u" AND p.Cod_Trilho = ?"_s : QString()));
    const QVariant inicio = toStorage(kCampoDataHora, d.inicio());
    st.bindInt(1, filial).bind(2, toStorage(kCampoDataHora, d.fim())).bind(3, inicio).bind(4, inicio);
    if (trilho)
        st.bindInt(5, *trilho);
    QList<PrevisaoLinhaTempo> r;
    while (st.next()) {
        PrevisaoLinhaTempo p;
        p.codTrilho = st.intValue(0);
        p.numPdcp = st.intValue(1);
        p.codCliFor = st.intValue(2);
        p.nomeCliente = st.textValue(3).trimmed();
        p.sequencia = int(st.intValue(4));
        p.seqPrev = int(st.intValue(5));
        p.produto = st.textValue(6).trimmed();
        p.quantidade = st.doubleValue(7);
        p.saldo = st.doubleValue(8);
        p.inicio = dataHoraGravada(st.value(9));
        // A NULL end stays invalid, so termino falls back to the start.
        p.fim = st.isNull(10) ? QDateTime() : dataHoraGravada(st.value(10));
        // A row whose start does not convert is left out.
        if (p.inicio.isValid())
            r.push_back(p);
    }
    return r;
}

// The shifts that touch the period: those of its dates and a shift of the
// day before that runs past midnight into it.
QList<Turno> leTurnosDoPeriodo(Database& db, int filial, const DadosLinhaTempo& d)
{
    Statement st = db.prepare(
        u"SELECT Data, Hora_Ini, Hora_Fim FROM CALENDAR WHERE Filial = ? AND Data >= ? AND Data <= ? "
        "ORDER BY Data, Hora_Ini, Hora_Fim"_s);
    // Read from the day before `desde`, and that day's shift is kept only when its termino lies
    // after the period's first midnight.
    st.bindInt(1, filial).bind(2, toStorage(kCampoData, d.desde.addDays(-1))).bind(3, toStorage(kCampoData, d.ate));
    QList<Turno> r;
    while (st.next()) {
        const Turno t{fromStorage(kCampoData, st.value(0)).toDate(), fromStorage(kCampoHora, st.value(1)).toTime(),
                      fromStorage(kCampoHora, st.value(2)).toTime()};
        if (t.data.isValid() && t.ini.isValid() && t.fim.isValid() && t.termino() > d.inicio())
            r.push_back(t);
    }
    return r;
}

// A row for every rail code the lines name that the register lacks.
void acrescentaTrilhosSemCadastro(DadosLinhaTempo& d)
{
    // The check runs against the growing list, so a missing code gets one row however many lines
    // name it.
    for (const PrevisaoLinhaTempo& p : std::as_const(d.previsoes)) {
        const bool existe = std::any_of(d.trilhos.cbegin(), d.trilhos.cend(),
                                        [&](const TrilhoLinhaTempo& t) { return t.codigo == p.codTrilho; });
        if (!existe)
            d.trilhos.push_back({p.codTrilho, u"Trilho %1"_s.arg(p.codTrilho), false});
    }
    // Puts the added rows into code order with the registered ones.
    std::stable_sort(d.trilhos.begin(), d.trilhos.end(),
                     [](const TrilhoLinhaTempo& a, const TrilhoLinhaTempo& b) { return a.codigo < b.codigo; });
}

}  // namespace

double PrevisaoLinhaTempo::parteProduzida() const
{
    // A quantity of zero, below zero or NaN gives 0; quantity 500 with balance 200 gives 0.6, and
    // a balance above the quantity is clamped to 0.
    if (!(quantidade > 0))
        return 0;
    return std::clamp((quantidade - saldo) / quantidade, 0.0, 1.0);
}

QDateTime DadosLinhaTempo::inicio() const { return dataHora(desde, QTime(0, 0)); }
// The end is exclusive: `ate` 16/06 gives 17/06 00:00.
QDateTime DadosLinhaTempo::fim() const { return dataHora(ate.addDays(1), QTime(0, 0)); }

DadosLinhaTempo leLinhaTempo(Database& db, int filial, const QDate& desde, const QDate& ate,
                             std::optional<qint64> trilho)
{
    DadosLinhaTempo d;
    d.desde = desde;
    d.ate = ate;
    // An invalid or inverted period returns only its dates, with every list empty.
    if (!desde.isValid() || !ate.isValid() || ate < desde)
        return d;
    d.trilhos = leTrilhos(db, filial, trilho, u"Cod_Trilho"_s);
    d.previsoes = lePrevisoes(db, filial, d, trilho);
    d.turnos = leTurnosDoPeriodo(db, filial, d);
    acrescentaTrilhosSemCadastro(d);
    return d;
}

QList<TrilhoLinhaTempo> trilhosPorDescricao(Database& db, int filial)
{
    return leTrilhos(db, filial, std::nullopt, u"Descricao, Cod_Trilho"_s);
}

std::pair<QDate, QDate> periodoPadrao(const QDate& hoje)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday: Wednesday 05/06 goes back 2 days to Monday
    // 03/06, and the period ends Sunday 16/06.
    const QDate segunda = hoje.addDays(1 - hoje.dayOfWeek());
    return {segunda, segunda.addDays(13)};
}

QString problemaDoPeriodo(const std::optional<QDate>& desde, const std::optional<QDate>& ate)
{
    if (!desde || !desde->isValid())
        return u"Informe a data inicial do período."_s;
    if (!ate || !ate->isValid())
        return u"Informe a data final do período."_s;
    if (*ate < *desde)
        return u"A data final do período é anterior à inicial."_s;
    // Days are counted inclusively, a single day being 1, so 366 is accepted and 367 refused.
    if (desde->daysTo(*ate) + 1 > kMaximoDiasLinhaTempo)
        return u"O período pode ter no máximo %1 dias."_s.arg(kMaximoDiasLinhaTempo);
    return {};
}

QString rotuloDaPrevisao(const PrevisaoLinhaTempo& p)
{
    return u"Ped %1 · %2"_s.arg(p.numPdcp).arg(quantidade(p.quantidade));
}

QString detalhesDaPrevisao(const PrevisaoLinhaTempo& p)
{
    QStringList t;
    t << u"Pedido %1 · item %2 · previsão %3"_s.arg(p.numPdcp).arg(p.sequencia).arg(p.seqPrev);
    t << (p.nomeCliente.isEmpty() ? u"Cliente: %1"_s.arg(p.codCliFor)
                                  : u"Cliente: %1 - %2"_s.arg(p.codCliFor).arg(p.nomeCliente));
    if (!p.produto.isEmpty())
        t << u"Produto: "_s + p.produto;
    t << u"Início: "_s + momento(p.inicio);
    t << u"Fim: "_s + (p.fim.isValid() ? momento(p.fim) : u"não calculado"_s);
    t << u"Quantidade: "_s + quantidade(p.quantidade);
    t << u"Saldo: "_s + quantidade(p.saldo);
    t << u"Produzido: "_s + formatMask(u"##0.0"_s, p.parteProduzida() * 100) + u'%';
    return t.join(u'\n');
}

QString rotuloDoDia(const QDate& dia)
{
    static const QString dias[] = {u"seg"_s, u"ter"_s, u"qua"_s, u"qui"_s, u"sex"_s, u"sáb"_s, u"dom"_s};
    // The table starts at Monday to match dayOfWeek 1 to 7.
    return dias[dia.dayOfWeek() - 1] + u' ' + dia.toString(u"dd/MM"_s);
}

}  // namespace pcp
