#include "MesLido.h"

#include <QHash>
#include <algorithm>
#include <climits>
#include <string>
#include <string_view>
#include <unordered_map>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The balance rows with the previous month's row of the same key and the
// product. A key held twice (a blank size stored as NULL and as '') gives its
// first written row first; the later ones are passed over.
const QString kSaldos = uR"(
SELECT s._rowid_, s.Cod_Reduz, s.Tamanho, s.Cod_Deposi, s.Medio, s.Fisico, s.Fisico2,
       p._rowid_, p.Medio, p.Fisico, p.Fisico2, e._rowid_, e.ULTIMOCUST, e.CustoMedio
  FROM Sldpr s
  LEFT JOIN Sldpr p ON p.Filial = s.Filial AND p.Ano_Mes = ? AND p.Cod_Reduz = s.Cod_Reduz
       AND coalesce(p.Tamanho, '') = coalesce(s.Tamanho, '') AND p.Cod_Deposi = s.Cod_Deposi
  LEFT JOIN Estproma e ON e.Filial = s.Filial AND e.Cod_Reduz = s.Cod_Reduz
 WHERE s.Filial = ? AND s.Ano_Mes = ? AND s.Cod_Reduz BETWEEN ? AND ?
 ORDER BY s.Cod_Reduz, coalesce(s.Tamanho, ''), s.Cod_Deposi, s._rowid_, p._rowid_)"_s;

// The month's items of the range in AnoMes order, read from the index alone:
// their _rowid_ give the order in which they are valued. The second column
// tells an item whose size is stored as ''.
const QString kOrdemItens = uR"(
SELECT i._rowid_, i.TAMANHO = ''
  FROM Notai i
 WHERE i.Filial = ? AND i.ANO_MES = ? AND i.Cod_Reduz BETWEEN ? AND ?
 ORDER BY i.Filial, i.ANO_MES, i.Cod_Reduz, i.TAMANHO, i.Cod_Deposi,
          i.DT_ENTRADA, i.Num_Nota, i.Tipo_Nota, i.Cod_Clifor, i.Num_Item)"_s;

// The same order with both blank sizes as one, for a month that holds ''.
const QString kOrdemItensTamanhoVazio = uR"(
SELECT i._rowid_, 0
  FROM Notai i
 WHERE i.Filial = ? AND i.ANO_MES = ? AND i.Cod_Reduz BETWEEN ? AND ?
 ORDER BY i.Cod_Reduz, coalesce(i.TAMANHO, ''), i.Cod_Deposi,
          i.DT_ENTRADA, i.Num_Nota, i.Tipo_Nota, i.Cod_Clifor, i.Num_Item)"_s;

// The fields the valuation needs of the items, fetched in table order: a
// stretch of rows at once when the month's items lie close together, or one
// row at a time (still ascending) when they are scattered.
#define PCP_CAMPOS_ITEM                                                                    \
    "i._rowid_, i.Cod_Reduz, i.TAMANHO, i.Cod_Deposi, i.DT_ENTRADA, i.QUANTIDADE, "        \
    "i.Quantidade2, i.CUSTO_INF, i.VLR_CUSTO, i.VLR_MEDIO, i.Num_Nota, i.Tipo_Nota, "      \
    "i.Cod_Clifor"
const QString kTrechoItens = QStringLiteral(
    "SELECT " PCP_CAMPOS_ITEM " FROM Notai i WHERE i._rowid_ BETWEEN ? AND ? ORDER BY i._rowid_");
const QString kUmItem = QStringLiteral("SELECT " PCP_CAMPOS_ITEM " FROM Notai i WHERE i._rowid_ = ?");
#undef PCP_CAMPOS_ITEM

// The headers of the documents dated within the month's items' dates, read
// in one statement: a month over the network is not a round trip per
// document, and a branch's headers are read once at most. The key columns
// come back to tell which header is which.
const QString kCabecalhosDoPeriodo = uR"(
SELECT n.Num_Nota, n.Tipo_Nota, n.Cod_Clifor, n.DT_ENTRADA, n.Est_Hist, n.COMPLNATOP, h._rowid_, h.Param_Hist
  FROM Notas n LEFT JOIN HistEst h ON h.Est_Hist = n.Est_Hist
 WHERE n.Filial = ? AND n.DT_ENTRADA BETWEEN ? AND ?)"_s;

// A read transaction for the duration of the reading, unless one is open.
class Leitura {
public:
    explicit Leitura(Database& db) : db_(db), propria_(!db.inTransaction())
    {
        if (propria_)
            db_.exec(u"BEGIN"_s);
    }
    ~Leitura()
    {
        if (propria_ && db_.inTransaction()) {
            try {
                db_.exec(u"COMMIT"_s);
            } catch (const DbError&) {
                // nothing was written; the next statement starts afresh
            }
        }
    }
    Leitura(const Leitura&) = delete;
    Leitura& operator=(const Leitura&) = delete;

private:
    Database& db_;
    bool propria_;
};

// A document's key as its items give it; the date is its number in the
// month's dates.
struct ChaveNota {
    qint64 numNota, tipoNota, codClifor;
    int data;
    bool operator==(const ChaveNota& o) const
    {
        return numNota == o.numNota && tipoNota == o.tipoNota && codClifor == o.codClifor &&
               data == o.data;
    }
};

size_t qHash(const ChaveNota& k, size_t seed = 0)
{
    return qHashMulti(seed, k.numNota, k.tipoNota, k.codClifor, k.data);
}

// The distinct texts of a column, numbered as they come; a text is known by
// its bytes, and only a new one is made into a text. A blank and an empty
// text are one.
class TextosDaColuna {
public:
    explicit TextosDaColuna(QStringList& textos) : textos_(textos) {}
    int de(const Statement& st, int coluna)
    {
        const QByteArrayView v = st.utf8View(coluna);
        const std::string_view bytes(v.data(), size_t(v.size()));
        if (ultimo_ >= 0 && bytes == ultimosBytes_)
            return ultimo_;
        ultimosBytes_.assign(bytes);
        auto it = numeros_.find(ultimosBytes_);
        if (it == numeros_.end()) {
            it = numeros_.emplace(ultimosBytes_, int(textos_.size())).first;
            textos_ << QString::fromUtf8(v);
        }
        ultimo_ = it->second;
        return ultimo_;
    }
    // The number of a text met before; -1 for one never met.
    int numero(QByteArrayView v) const
    {
        const auto it = numeros_.find(std::string(v.data(), size_t(v.size())));
        return it == numeros_.end() ? -1 : it->second;
    }

private:
    QStringList& textos_;
    std::unordered_map<std::string, int> numeros_;
    std::string ultimosBytes_;
    int ultimo_ = -1;
};

// Each header is read once and kept; the items refer to it by its number.
class CabecalhosLidos {
public:
    CabecalhosLidos(Database& db, int filial, MesLido& mes, const TextosDaColuna& datas)
        : db_(db), filial_(filial), mes_(mes), cabecalhos_(mes.cabecalhos), datas_(datas)
    {
    }
    // The number of the document's header; it is read later, with others, by le().
    int busca(const ChaveNota& k)
    {
        // The items of one document usually lie together in table order.
        if (ultimo_ >= 0 && ultimaChave_ == k)
            return ultimo_;
        auto it = lidos_.constFind(k);
        if (it == lidos_.cend()) {
            Cabecalho c;
            c.numNota = k.numNota;
            c.tipoNota = k.tipoNota;
            c.codClifor = k.codClifor;
            c.data = mes_.datas[k.data];
            cabecalhos_.push_back(c);
            it = lidos_.insert(k, int(cabecalhos_.size() - 1));
        }
        ultimaChave_ = k;
        ultimo_ = *it;
        return ultimo_;
    }
    // Reads every header asked for; one that is not found stays missing.
    void le()
    {
        // a document with no date has no header to be found by its key; every
        // date of the month's items is a date of one of the headers asked for
        QString primeira, ultima;
        for (const QString& data : mes_.datas) {
            if (data.isEmpty())
                continue;
            if (primeira.isEmpty() || data < primeira)
                primeira = data;
            if (ultima.isEmpty() || data > ultima)
                ultima = data;
        }
        if (primeira.isEmpty())
            return;
        Statement& consulta = db_.cached(kCabecalhosDoPeriodo);
        consulta.bindInt(1, filial_).bindText(2, primeira).bindText(3, ultima);
        while (consulta.next()) {
            const int data = datas_.numero(consulta.utf8View(3));
            if (data < 0)
                continue;
            const auto it = lidos_.constFind({consulta.intValue(0), consulta.intValue(1), consulta.intValue(2), data});
            if (it == lidos_.cend())
                continue;
            Cabecalho& c = cabecalhos_[size_t(*it)];
            if (c.existe)
                continue;  // a key held twice: the first row found
            c.existe = true;
            c.estHist = consulta.intValue(4);
            const QString complemento = consulta.textValue(5);
            c.complementoOD = complemento == u"O"_s || complemento == u"D"_s;
            c.temHistorico = !consulta.isNull(6);
            c.classe = int(consulta.intValue(7));
        }
    }

private:
    Database& db_;
    int filial_;
    MesLido& mes_;
    std::vector<Cabecalho>& cabecalhos_;
    const TextosDaColuna& datas_;
    QHash<ChaveNota, int> lidos_;
    ChaveNota ultimaChave_{0, 0, 0, -1};
    int ultimo_ = -1;
};

// A blank number sorts first, as in the indexes.
qint64 inteiroOuMinimo(const Statement& st, int coluna)
{
    return st.isNull(coluna) ? LLONG_MIN : st.intValue(coluna);
}

// The month's items' _rowid_ in valuation order.
std::vector<qint64> ordemDosItens(Database& db, const QVariantList& faixa)
{
    std::vector<qint64> linhas;
    bool tamanhoVazio = false;
    {
        Statement& ordem = db.cached(kOrdemItens);
        ordem.bindList(faixa);
        while (ordem.next()) {
            linhas.push_back(ordem.intValue(0));
            tamanhoVazio = tamanhoVazio || ordem.intValue(1) == 1;
        }
    }
    if (tamanhoVazio) {
        linhas.clear();
        Statement& ordem = db.cached(kOrdemItensTamanhoVazio);
        ordem.bindList(faixa);
        while (ordem.next())
            linhas.push_back(ordem.intValue(0));
    }
    return linhas;
}

// The items in valuation order, each with its header. The index gives the
// order (a sequential read of the index alone); the fields are then read in
// table order, so no row of Notai is fetched at random, and kept in that
// order; the items are put in valuation order at the end, in one pass that
// writes them in sequence (a million items written each at its own place as
// they are read cost more than reading them).
void leItens(Database& db, int filial, const QVariantList& faixa, MesLido& mes)
{
    const std::vector<qint64> ordem = ordemDosItens(db, faixa);
    if (ordem.empty())
        return;

    TextosDaColuna tamanho(mes.tamanhos), data(mes.datas);
    CabecalhosLidos cabecalhos(db, filial, mes, data);
    std::vector<ItemLido> lidos;  // in table order
    lidos.reserve(ordem.size());
    std::vector<qint32> daTabela(ordem.size(), -1);  // valuation order -> lidos
    auto le = [&](const Statement& st, qint32 lugar) {
        daTabela[size_t(lugar)] = qint32(lidos.size());
        ItemLido& it = lidos.emplace_back();
        it.linha = st.intValue(0);
        it.codReduz = inteiroOuMinimo(st, 1);
        it.tamanho = tamanho.de(st, 2);
        it.deposito = inteiroOuMinimo(st, 3);
        it.data = data.de(st, 4);
        it.quantidade = st.doubleValue(5);
        it.quantidade2 = st.doubleValue(6);
        it.custoInf = st.doubleValue(7);
        it.vlrCusto = st.doubleValue(8);
        it.vlrMedio = st.doubleValue(9);
        it.custoNulo = st.isNull(8);
        it.medioNulo = st.isNull(9);
        // Looked up here, in table order, where the headers lie in the order
        // their documents were written.
        it.cabecalho = cabecalhos.busca({st.intValue(10), st.intValue(11), st.intValue(12), it.data});
    };

    const auto [menor, maior] = std::minmax_element(ordem.cbegin(), ordem.cend());
    const qint64 primeira = *menor, ultima = *maior;
    if (ultima - primeira < 4 * qint64(ordem.size())) {
        // One pass over the stretch of the table that holds the items, each
        // row's place found by its distance from the first.
        std::vector<qint32> lugar(size_t(ultima - primeira + 1), -1);
        for (size_t i = 0; i < ordem.size(); ++i)
            lugar[size_t(ordem[i] - primeira)] = qint32(i);
        Statement& trecho = db.cached(kTrechoItens);
        trecho.bindInt(1, primeira).bindInt(2, ultima);
        while (trecho.next()) {
            const qint32 l = lugar[size_t(trecho.intValue(0) - primeira)];
            if (l >= 0)
                le(trecho, l);
        }
        trecho.reset();
    } else {
        std::vector<std::pair<qint64, qint32>> lugares;
        lugares.reserve(ordem.size());
        for (size_t i = 0; i < ordem.size(); ++i)
            lugares.emplace_back(ordem[i], qint32(i));
        std::sort(lugares.begin(), lugares.end());
        Statement& um = db.cached(kUmItem);
        for (const auto& [linha, l] : lugares) {
            um.bindInt(1, linha);
            if (um.next()) {
                le(um, l);
                um.reset();
            }
        }
    }
    // a row gone since the order was read stays an item without a header
    mes.itens.reserve(ordem.size());
    for (const qint32 t : daTabela)
        mes.itens.push_back(t < 0 ? ItemLido{} : lidos[size_t(t)]);
    cabecalhos.le();
}

void leSaldos(Database& db, const QString& anoMesAnterior, const QVariantList& faixa, MesLido& mes)
{
    Statement& st = db.cached(kSaldos);
    st.bind(1, anoMesAnterior);
    for (int i = 0; i < faixa.size(); ++i)
        st.bind(i + 2, faixa[i]);
    qint64 ultimaLinha = 0;
    while (st.next()) {
        SaldoLido s;
        s.linha = st.intValue(0);
        s.chave = {inteiroOuMinimo(st, 1), st.textValue(2), inteiroOuMinimo(st, 3)};
        // A row met again with a second previous row, or a second row of one key.
        if (s.linha == ultimaLinha || (!mes.saldos.empty() && mes.saldos.back().chave.compara(s.chave) == 0))
            continue;
        ultimaLinha = s.linha;
        s.medio = st.doubleValue(4);
        s.fisico = st.doubleValue(5);
        s.fisico2 = st.doubleValue(6);
        s.algumNulo = st.isNull(4) || st.isNull(5) || st.isNull(6);
        s.temAnterior = !st.isNull(7);
        s.medioAnterior = st.doubleValue(8);
        s.fisicoAnterior = st.doubleValue(9);
        s.fisico2Anterior = st.doubleValue(10);
        s.produto = st.isNull(11) ? 0 : st.intValue(11);
        s.ultimoCust = st.doubleValue(12);
        s.custoMedio = st.doubleValue(13);
        mes.saldos.push_back(std::move(s));
    }
}

}  // namespace

int ChaveSaldo::compara(const ChaveSaldo& o) const
{
    if (codReduz != o.codReduz)
        return codReduz < o.codReduz ? -1 : 1;
    if (tamanho != o.tamanho) {
        const QList<uint> a = tamanho.toUcs4(), b = o.tamanho.toUcs4();
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end()) ? -1 : 1;
    }
    if (deposito != o.deposito)
        return deposito < o.deposito ? -1 : 1;
    return 0;
}

MesLido leMes(Database& db, int filial, const QString& anoMes, const QString& anoMesAnterior,
              qint64 codIni, qint64 codFim)
{
    MesLido mes;
    Leitura leitura(db);
    const QVariantList faixa{filial, anoMes, codIni, codFim};
    leSaldos(db, anoMesAnterior, faixa, mes);
    leItens(db, filial, faixa, mes);
    // the balance rows' sizes by the items' numbers for them
    QHash<QString, int> tamanhos;
    for (int i = 0; i < mes.tamanhos.size(); ++i)
        tamanhos.insert(mes.tamanhos[i], i);
    for (SaldoLido& s : mes.saldos)
        s.tamanho = tamanhos.value(s.chave.tamanho, -1);
    return mes;
}

}  // namespace pcp
