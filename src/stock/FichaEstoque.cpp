/*
 * Builds the stock ledger of one product and month from stored rows, and supplies the ledger
 * screens' side data. LeFichaEstoque first sums the previous month's Sldpr rows as the opening
 * balance. It then reads the month's Notai items joined to their header, history and, when that
 * table exists, Clifor. Both passes apply the same size and warehouse filter, and a running
 * physical balance is kept. The remaining functions each read the product, its sizes, the colours,
 * the price lines or the open order quantities with one query, and paginate the lines
 * kLinhasPorPagina at a time.
 */
#include "FichaEstoque.h"

#include "Database.h"
#include "Formats.h"

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Returns true to drop a row. A non-empty size must match exactly. The warehouse range applies
// only when both ends are non-zero and includes both ends: with range 2..4, warehouse 5 is dropped
// and 4 is kept.
bool foraDosFiltros(const FiltroFicha& f, const QString& tamanho, int deposito)
{
    if (!f.tamanho.isEmpty() && tamanho != f.tamanho)
        return true;
    if (f.depositoIni != 0 && f.depositoFim != 0 && (deposito < f.depositoIni || deposito > f.depositoFim))
        return true;
    return false;
}

// Rounds to four decimals with std::round, which rounds halves away from zero: 1.23456 becomes
// 1.2346.
double arredonda4(double v)
{
    return std::round(v * 10000.0) / 10000.0;
}

}  // namespace

QString textoNotaSemCabecalho(const LinhaFicha& l)
{
    // Gives the number and type joined by a hyphen, then the client or supplier code, then the
    // date as day/month/year.
    return u"Nota nao cadastrada: %1-%2 %3 %4"_s.arg(l.numNota).arg(l.tipoNota).arg(l.codClifor)
        .arg(l.data.toString(u"dd/MM/yyyy"_s));
}

QString telaFichaEstoque(int fatModNf)
{
    return modeloFichaEstoque(fatModNf) == ModeloFicha::ConsFicha2 ? u"TfoConsFichaEstoque2"_s
                                                                   : u"TFoFichadeEstoque"_s;
}

FiltroFicha filtroDepositos(FiltroFicha filtro, const QString& ini, const QString& fim)
{
    // Text that is not a number, empty text included, gives 0 through toInt.
    filtro.depositoIni = ini.trimmed().toInt();
    filtro.depositoFim = fim.trimmed().toInt();
    // With only the first warehouse typed, the end 0 becomes the first, so "3" to "" filters
    // warehouse 3 alone. With only the last typed, the start stays 0 and the filter is off.
    if (filtro.depositoFim < filtro.depositoIni)
        filtro.depositoFim = filtro.depositoIni;
    return filtro;
}

FichaEstoque LeFichaEstoque(Store& store, const ContextoEstoque& contexto, const Mes& mes, qint64 codReduz,
                            const FiltroFicha& filtro)
{
    Database& db = store.db();
    FichaEstoque ficha;
    // Column 1 of the opening query is Fisico2 and column 0 is Fisico.
    const int colFisico = filtro.quant2 ? 1 : 0;

    // Opening balance: the previous month's closing rows of the product.
    if (const std::optional<Mes> anterior = mes.anterior()) {
        Statement st = db.prepare(
            u"SELECT Fisico, Fisico2, Medio, coalesce(Tamanho, ''), Cod_Deposi FROM Sldpr "
            "WHERE Filial = ? AND Ano_Mes = ? AND Cod_Reduz = ?"_s);
        st.bindList({contexto.filial, anterior->anoMes(), codReduz});
        while (st.next()) {
            if (foraDosFiltros(filtro, st.textValue(3), int(st.intValue(4))))
                continue;
            ficha.quantidadeAnterior += st.doubleValue(colFisico);
            ficha.valorAnterior += st.doubleValue(2);
        }
    }
    // This is the opening cost per unit. When either sum is zero, the raw value is kept instead,
    // so 0 units worth 100 give 100.
    double custoEmVigor = ficha.valorAnterior != 0 && ficha.quantidadeAnterior != 0
                              ? ficha.valorAnterior / ficha.quantidadeAnterior
                              : ficha.valorAnterior;

    // The items in the order the month is valued (the AnoMes index), with
    // their header, history class and client or supplier.
    const bool temClifor = db.tableExists(u"Clifor"_s);
    // Without a Clifor table, the name column selects NULL and the join is left out of the query.
    const QString nome = temClifor ? u"c.NOME"_s : u"NULL"_s;
    const QString juntaClifor =
        temClifor ? u"LEFT JOIN Clifor c ON c.Filial = i.Filial AND c.Cod_Clifor = i.Cod_Clifor "_s : QString();
    // The order puts size and warehouse before date, so the running balance goes through each size
    // and warehouse group in turn rather than by date alone.
    Statement st = db.prepare(
        u"SELECT i.DT_ENTRADA, i.Num_Nota, i.Tipo_Nota, i.Cod_Clifor, i.QUANTIDADE, i.Quantidade2, "
        "i.VLR_MEDIO, i.BT_ICMS, i.BI_ICMS, i.BO_ICMS, coalesce(i.TAMANHO, ''), i.Cod_Deposi, "
        "n.Num_Nota, n.Est_Hist, h.Param_Hist, %1 "
        "FROM Notai i "
        "LEFT JOIN Notas n ON n.Filial = i.Filial AND n.Num_Nota = i.Num_Nota AND n.Tipo_Nota = i.Tipo_Nota "
        "AND n.Cod_Clifor = i.Cod_Clifor AND n.DT_ENTRADA = i.DT_ENTRADA "
        "LEFT JOIN HistEst h ON h.Est_Hist = n.Est_Hist "
        "%2"
        "WHERE i.Filial = ? AND i.ANO_MES = ? AND i.Cod_Reduz = ? "
        "ORDER BY coalesce(i.TAMANHO, ''), i.Cod_Deposi, i.DT_ENTRADA, i.Num_Nota, i.Tipo_Nota, "
        "i.Cod_Clifor, i.Num_Item"_s.arg(nome, juntaClifor));
    st.bindList({contexto.filial, mes.anoMes(), codReduz});
    double saldo = ficha.quantidadeAnterior;
    while (st.next()) {
        if (foraDosFiltros(filtro, st.textValue(10), int(st.intValue(11))))
            continue;
        LinhaFicha l;
        // Only the first ten characters are parsed, so a stored date-time still gives its date.
        l.data = QDate::fromString(st.textValue(0).left(10), Qt::ISODate);
        l.numNota = st.intValue(1);
        l.tipoNota = int(st.intValue(2));
        l.codClifor = st.intValue(3);
        const double quantidade = st.doubleValue(4);
        l.quantidade = filtro.quant2 ? st.doubleValue(5) : quantidade;
        l.custoMedio = st.doubleValue(6);
        // The unit price is BT_ICMS + BI_ICMS + BO_ICMS divided by QUANTIDADE, even when
        // Quantidade2 is shown. For example, 10 + 0 + 2.5 over 5 gives 2.5. A zero quantity gives
        // 0.
        l.precoUnitario =
            quantidade == 0 ? 0 : arredonda4((st.doubleValue(7) + st.doubleValue(8) + st.doubleValue(9)) / quantidade);
        // Column 12 is null only when the LEFT JOIN found no header.
        l.semCabecalho = st.isNull(12);
        l.hist = int(st.intValue(13));
        l.nome = st.textValue(15);
        if (l.semCabecalho) {
            // Without its header the item's movement class is unknown: it is
            // listed and reported, and the balance is left as it was.
            ficha.notasSemCabecalho << textoNotaSemCabecalho(l);
        } else {
            // A history missing from HistEst counts as an entry, as in the engine.
            const int classe = st.isNull(14) ? 0 : int(st.intValue(14));
            // A class below 50 adds, above 50 subtracts, and exactly 50 moves nothing.
            if (classe < 50)
                saldo += l.quantidade;
            else if (classe > 50)
                saldo -= l.quantidade;
        }
        // Only the stored line value is rounded; the running sum itself keeps full precision.
        l.saldo = arredonda4(saldo);
        // Every listed line's VLR_MEDIO replaces the cost in force, headerless lines included, so
        // the closing value uses the last line's average.
        custoEmVigor = l.custoMedio;
        ficha.linhas.push_back(l);
    }
    ficha.quantidadeFinal = arredonda4(saldo);
    // With no lines, the opening per-unit cost applies. For example, 10 units worth 50 give 10 × 5
    // = 50.
    ficha.valorFinal = arredonda4(saldo * custoEmVigor);
    return ficha;
}

std::optional<ProdutoFicha> produtoDaFicha(Store& store, int filial, qint64 codigo)
{
    Statement st = store.db().prepare(
        u"SELECT REFERENCIA, NOME1 FROM Estproma WHERE Filial = ? AND Cod_Reduz = ?"_s);
    st.bindList({filial, codigo});
    if (!st.next())
        return std::nullopt;
    ProdutoFicha p{codigo, st.textValue(0).trimmed(), st.textValue(1).trimmed()};
    // Only the first matching row is read before the statement is reset.
    st.reset();
    return p;
}

QStringList tamanhosDoProduto(Store& store, int filial, qint64 codigo)
{
    QStringList tamanhos;
    // A database without a Tamanho table gives an empty list.
    if (!store.db().tableExists(u"Tamanho"_s))
        return tamanhos;
    Statement st = store.db().prepare(
        u"SELECT TAMANHO FROM Tamanho WHERE Filial = ? AND Cod_Reduz = ? ORDER BY TAMANHO"_s);
    st.bindList({filial, codigo});
    while (st.next())
        tamanhos << st.textValue(0);
    return tamanhos;
}

QStringList coresDaFicha(Store& store)
{
    QStringList cores;
    if (!store.db().tableExists(u"Cores"_s))
        return cores;
    Statement st = store.db().prepare(u"SELECT Codigo, Descricao FROM Cores ORDER BY Codigo"_s);
    while (st.next())
        cores << u"%1 - %2"_s.arg(st.intValue(0), 3, 10, QChar(u'0')).arg(st.textValue(1));
    return cores;
}

LinhasDePreco linhasDePreco(Store& store, int filial, qint64 codigo, int fatModNf)
{
    LinhasDePreco r;
    r.rotulos = {u"Lista 1"_s, u"Lista 2"_s, u"Lista 3"_s, u"Lista 4"_s, u"Lista 5"_s};
    // There are five empty texts, so every slot exists even when the product is not found.
    r.textos = QStringList(5);
    const LinhasPrecoFicha modelo = linhasPrecoFicha(fatModNf);
    // Captions are set before the product is read, so a code with no product still returns the
    // installation's captions with empty texts.
    if (modelo == LinhasPrecoFicha::CustoEAumento)
        r.rotulos = {u"Pr.Custo"_s, u"% Aumento"_s, u"Pr.vda"_s, QString(), QString()};
    Statement st = store.db().prepare(
        u"SELECT ULTIMOCUST, LISTA1, LISTA2, LISTA3, LISTA4, LISTA5, LISTA6 FROM Estproma "
        "WHERE Filial = ? AND Cod_Reduz = ?"_s);
    st.bindList({filial, codigo});
    if (!st.next())
        return r;
    auto texto = [&](const QString& formato, int coluna) {
        return formatText(formato, {st.doubleValue(coluna)}).trimmed();
    };
    switch (modelo) {
    case LinhasPrecoFicha::Vazias:
        break;
    case LinhasPrecoFicha::SoLista1:
        r.textos[0] = texto(u"%10.2n"_s, 1);
        break;
    case LinhasPrecoFicha::ListasComLetra: {
        const QString letras = u"CBAaQ"_s;
        // LISTA2 to LISTA6 each get one letter as a prefix, in order: C for LISTA2 through Q for
        // LISTA6.
        for (int i = 0; i < 5; ++i)
            r.textos[i] = letras[i] + texto(u"%10.4f"_s, 2 + i);
        break;
    }
    case LinhasPrecoFicha::CustoEAumento: {
        const double custo = st.doubleValue(0), lista = st.doubleValue(1);
        r.textos[0] = texto(u"%10.4f"_s, 0);
        r.textos[1] = texto(u"%10.4f"_s, 1);
        // The third text is ULTIMOCUST divided by LISTA1, shown only when both are non-zero. For
        // example, 12 over 10 gives 1.2000.
        if (custo != 0 && lista != 0)
            r.textos[2] = formatText(u"%10.4f"_s, {custo / lista}).trimmed();
        break;
    }
    case LinhasPrecoFicha::QuatroListas:
        for (int i = 0; i < 4; ++i)
            r.textos[i] = texto(u"%10.2f"_s, 1 + i);
        break;
    }
    st.reset();
    return r;
}

PedidosEmAberto pedidosEmAberto(Store& store, const ContextoEstoque& contexto, qint64 codigo)
{
    PedidosEmAberto r;
    Database& db = store.db();
    if (!db.tableExists(u"Pdcpi"_s) || !db.tableExists(u"Pdcps"_s))
        return r;
    Statement st = db.prepare(
        u"SELECT i.SISTEMA, s.Tipo, coalesce(i.QUANTIDADE, 0) - coalesce(i.QT_ENTREGE, 0) - "
        "coalesce(i.QT_CANCELA, 0) FROM Pdcpi i LEFT JOIN Pdcps s ON s.Filial = i.Filial AND "
        "s.SISTEMA = i.SISTEMA AND s.Num_PdCp = i.Num_Pdcp AND s.Cod_Clifor = i.Cod_Clifor "
        "WHERE i.Filial = ? AND i.Cod_Reduz = ? AND i.SISTEMA IN ('0', '1')"_s);
    st.bindList({contexto.filial, codigo});
    while (st.next()) {
        // A negative open quantity, as when more was delivered than ordered, counts as 0.
        const double aberto = std::max(0.0, st.doubleValue(2));
        const QString tipo = st.textValue(1).trimmed();
        // Lines with SISTEMA "1" go only to compras.
        if (st.textValue(0) == u"1"_s) {
            r.compras += aberto;
            continue;
        }
        // A VAL line counts in vales and, unless the installation counts only reservations, in
        // pedidos as well. Under that rule, only RES lines reach pedidos.
        if (tipo == u"VAL"_s)
            r.vales += aberto;
        if (!pedidosSoReservas(contexto.fatModNf) || tipo == u"RES"_s)
            r.pedidos += aberto;
    }
    return r;
}

QList<LinhaFicha> paginaFicha(const FichaEstoque& ficha, int pagina)
{
    if (pagina < 0)
        return {};
    return ficha.linhas.mid(qsizetype(pagina) * kLinhasPorPagina, kLinhasPorPagina);
}

int paginasFicha(const FichaEstoque& ficha)
{
    // Rounds up: 23 lines make 3 pages, and no lines make 0.
    return int((ficha.linhas.size() + kLinhasPorPagina - 1) / kLinhasPorPagina);
}

}  // namespace pcp
