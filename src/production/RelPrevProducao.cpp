/*
 * Prints the production forecast report. One query, with the chosen status filter spliced in,
 * yields the forecast lines ordered by rail and client. A Relatorio walks those lines, writing
 * each one, its optional postings and the breaks between rails and clients. Per-client, per-rail
 * and overall totals live in the object's fields, grow as lines are written, and are flushed at
 * the breaks and at the end. The QUORVELA and ZANDORIVEL branch names switch the client and rail
 * subtotals on.
 */
#include "RelPrevProducao.h"

#include "Database.h"
#include "Formats.h"
#include "ListagemTexto.h"

#include <cmath>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// A line with its item, client, product and rail; a line whose start date
// is blank is selected, and printed, by the date of its planned start.
const QString kLinhas = uR"(SELECT p.Cod_Trilho, p.Cod_CliFor, p.Num_PdCp, p.Sequencia, p.Seq_Prev, p.Quantidade,
    p.Qtd_Saldo, p.Data_Inicio, p.Data_Fim, i.PRECO_UNIT, i.DT_ENTPREV, c.FANTASIA, e.NOME1, t.Descricao,
    p.Sistema, p.Ini_Prev
  FROM PrevProd p
  LEFT JOIN Pdcpi i ON i.Filial = p.Filial AND i.SISTEMA = p.Sistema AND i.Num_Pdcp = p.Num_PdCp
    AND i.Cod_Clifor = p.Cod_CliFor AND i.Num_Item = p.Sequencia
  LEFT JOIN Clifor c ON c.Filial = p.Filial AND c.Cod_Clifor = p.Cod_CliFor
  LEFT JOIN Estproma e ON e.Filial = i.Filial AND e.Cod_Reduz = i.Cod_Reduz
  LEFT JOIN Trilho t ON t.Filial = p.Filial AND t.Cod_Trilho = p.Cod_Trilho
  WHERE p.Filial = ? AND p.Cod_Trilho BETWEEN ? AND ?
    AND (p.Data_Inicio BETWEEN ? AND ? OR (p.Data_Inicio IS NULL AND p.Ini_Prev >= ? AND p.Ini_Prev < ?))
    %1
  ORDER BY p.Cod_Trilho, p.Cod_CliFor, p.Num_PdCp, p.Sequencia, p.Seq_Prev)"_s;

const QString kBaixas = uR"(SELECT Qtd_Produz, Data_Prod FROM BxPrvPrd
  WHERE Filial = ? AND Sistema = ? AND Cod_CliFor = ? AND Num_PdCp = ? AND Sequencia = ?
    AND Seq_Prev = ?
  ORDER BY Seq_Baixa)"_s;

// Cuts toward zero, so 12.75 becomes 12 and -3.5 becomes -3; planned and open quantities are shown
// and totalled this way.
qint64 inteiro(double v) { return qint64(std::trunc(v)); }
QString d9(qint64 v) { return formatText(u"%9d"_s, {v}); }
// The width goes into the format: n2(v, 10) uses "%10.2n", a number with two decimals
// right-aligned in ten characters.
QString n2(double v, int largura) { return formatText(u"%%1.2n"_s.arg(largura), {v}); }
QString data(const QVariant& v)
{
    // Keeps only the first ten characters, which are the ISO date part of a stored date or
    // timestamp, and turns them into dd/MM/yyyy. A null gives an empty text, which escreve then
    // leaves blank.
    return v.isNull() ? QString() : QDate::fromString(v.toString().left(10), Qt::ISODate).toString(u"dd/MM/yyyy"_s);
}

struct Totais {
    qint64 previsto = 0, saldo = 0;
    double valor = 0;
};

class Relatorio {
public:
    Relatorio(RelatorioTexto& r, Database& db, const FiltroRelPrevisao& f)
        : l_(r, u"RELATORIO DE PREVISOES DE PRODUCAO:  "_s + f.dataIniDigitada + u" A "_s + f.dataFimDigitada
                    + u" - "_s + textoImprimir(f.imprimir)),
          db_(db), f_(f),
          quorvela_(f.nomeFilial.contains(u"QUORVELA"_s)),
          zandorivel_(f.nomeFilial.contains(u"ZANDORIVEL"_s))
    {
        l_.setTitulos({{{4, u"PEDIDO"_s}, {11, u"IT"_s}, {14, u"SQ"_s}, {17, u"CLIENTE"_s}, {41, u"DESCRICAO"_s},
                        {77, f.valor ? u"QUANT.     SALDO  VLR.UN.  VLR.TOTAL INICIO     PREV.ENTR."_s
                                     : u"QUANT.     SALDO                     INICIO     PREV.ENTR."_s}},
                       {{1, QString(kLarguraRelPrevisao, u'-')}}});
    }

    int imprime()
    {
        // Open lines have a positive balance, and produced lines have had some posting, so their
        // balance differs from their quantity. Todas adds no condition and leaves the %1 slot
        // empty.
        const QString filtro = f_.imprimir == ImprimirPrevisao::EmAberto     ? u"AND p.Qtd_Saldo > 0"_s
                               : f_.imprimir == ImprimirPrevisao::Produzidas ? u"AND p.Qtd_Saldo <> p.Quantidade"_s
                                                                             : QString();
        Statement st = db_.prepare(kLinhas.arg(filtro));
        // The date range is bound twice. It is bound as text for Data_Inicio, and, for lines
        // without a start date, as a half-open range on Ini_Prev ending the day after dataFim. A
        // planned start at any time on the last day is therefore still included.
        st.bindList({f_.filial, f_.trilhoIni, f_.trilhoFim, f_.dataIni.toString(Qt::ISODate),
                     f_.dataFim.toString(Qt::ISODate), f_.dataIni.toString(Qt::ISODate),
                     f_.dataFim.addDays(1).toString(Qt::ISODate)});
        Statement baixas = db_.prepare(kBaixas);
        int linhas = 0;
        // 9999 stands for no rail yet, so a first row with any other code opens a rail header.
        qint64 trilho = 9999;
        std::optional<qint64> cliente;
        while (st.next()) {
            l_.proxima();
            if (!cliente)
                cliente = st.intValue(1);
            // A client change flushes the client totals and draws a rule before the row, in every
            // installation. The rail check comes after this, so a row that changes both gets the
            // rule first and then the new rail's header.
            if (st.intValue(1) != *cliente) {
                totaisCliente();
                l_.escreve(4, QString(131, u'-'));
                l_.proxima();
                cliente = st.intValue(1);
            }
            if (st.intValue(0) != trilho) {
                totaisTrilho();
                if (linhas > 0)
                    l_.proxima();
                l_.escreve(1, u"TRILHO: "_s + st.textValue(13));  // never empty
                trilho = st.intValue(0);
                l_.proxima();
            }
            linha(st);
            if (f_.baixas)
                imprimeBaixas(baixas, st);
            ++linhas;
        }
        if (linhas == 0)
            return 0;
        if (quorvela_ && cliente_.previsto > 0) {
            l_.proxima();
            totaisCliente();
        }
        l_.proxima();
        l_.escreve({{57, u"TOTAL GERAL --->"_s}, {84, d9(geral_.saldo)}});
        if (f_.valor)
            l_.escreve(103, n2(geral_.valor, 10));
        if (zandorivel_ && trilho_ > 0) {
            l_.proxima();
            l_.escreve({{62, u"TOTAIS --->"_s}, {74, d9(trilho_)}});
        }
        return linhas;
    }

private:
    void totaisCliente()
    {
        if (quorvela_ && cliente_.previsto > 0) {
            l_.escreve({{62, u"TOTAIS --->"_s}, {74, d9(cliente_.previsto)}, {84, d9(cliente_.saldo)}});
            if (f_.valor)
                l_.escreve(103, n2(cliente_.valor, 10));
            l_.proxima();
            cliente_ = {};
        }
    }
    void totaisTrilho()
    {
        if (zandorivel_ && trilho_ > 0) {
            l_.escreve({{62, u"TOTAIS --->"_s}, {74, d9(trilho_)}});
            l_.proxima();
            trilho_ = 0;
        }
    }
    // An empty text would take a cell of the page as a control sequence
    // does and pull the rest of the line left: a missing name or date
    // leaves its columns blank instead.
    void escreve(const TextosLinha& textos)
    {
        for (const auto& [coluna, texto] : textos)
            if (!texto.isEmpty())
                l_.escreve(coluna, texto);
    }
    void linha(const Statement& st)
    {
        // Quantities are truncated before they are printed and summed, so the totals add the whole
        // numbers shown. The value is the unit price times the truncated balance.
        const qint64 quantidade = inteiro(st.doubleValue(5)), saldo = inteiro(st.doubleValue(6));
        const double preco = st.doubleValue(9);
        escreve({{4, st.textValue(2)}, {11, st.textValue(3)}, {14, st.textValue(4)},
                    {17, st.textValue(11).left(23)}, {41, st.textValue(12).left(32)}, {74, d9(quantidade)},
                    {84, d9(saldo)}});
        if (f_.valor)
            l_.escreve({{94, n2(preco, 8)}, {103, n2(preco * double(saldo), 10)}});
        // A line with no start date prints its planned start (Ini_Prev) instead. The last column
        // holds the line's end date for QUORVELA and the item's expected delivery date for the
        // others.
        escreve({{114, data(st.isNull(7) ? st.value(15) : st.value(7))},
                    {125, data(quorvela_ ? st.value(8) : st.value(10))}});
        cliente_.previsto += quantidade;
        cliente_.saldo += saldo;
        geral_.saldo += saldo;
        cliente_.valor += preco * double(saldo);
        geral_.valor += preco * double(saldo);
        trilho_ += quantidade;
    }
    void imprimeBaixas(Statement& baixas, const Statement& st)
    {
        // The postings are found by the line's key: the branch, then Sistema, client, order, item
        // and forecast sequence, taken from the line's columns 14 and 1 to 4.
        baixas.bindList({f_.filial, st.value(14), st.value(1), st.value(2), st.value(3), st.value(4)});
        bool primeira = true;
        while (baixas.next()) {
            // The heading is written only before the first posting, so a line without postings
            // adds no lines.
            if (primeira) {
                l_.proxima();
                l_.escreve(14, u"=> BAIXAS: "_s);
                primeira = false;
            }
            escreve({{26, d9(inteiro(baixas.doubleValue(0)))}, {38, data(baixas.value(1))}});
            l_.proxima();
        }
    }

    ListagemTexto l_;
    Database& db_;
    const FiltroRelPrevisao& f_;
    const bool quorvela_, zandorivel_;
    Totais cliente_, geral_;
    qint64 trilho_ = 0;
};

}  // namespace

QString textoImprimir(ImprimirPrevisao i)
{
    switch (i) {
    case ImprimirPrevisao::EmAberto: return u"Em Aberto"_s;
    case ImprimirPrevisao::Produzidas: return u"Produzidas"_s;
    case ImprimirPrevisao::Todas: break;
    }
    return u"Todas"_s;
}

int relatorioPrevisaoProducao(RelatorioTexto& r, Database& db, const FiltroRelPrevisao& f)
{
    return Relatorio(r, db, f).imprime();
}

}  // namespace pcp
