// AtualizaCustoMedio: the month is read first (MesLido), with no write lock
// held; the balance rows and the items, both in key order, are merged on
// product, size and warehouse, so every item is read once and a row is valued
// from exactly its own items. The results are then written in steps, each
// step one short transaction of whole documents or whole products.
#include "L_Estoque.h"

#include "Decimal4.h"
#include "Messages.h"
#include "MesLido.h"
#include "Transaction.h"
#include "ValorizacaoMedia.h"

#include <QElapsedTimer>
#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The new cost fields of one item.
struct AlteracaoItem {
    qint64 linha;  // the item's _rowid_
    int cabecalho; // its document, in MesLido::cabecalhos
    double vlrCusto, vlrMedio;
    bool custoNulo, medioNulo;
    qint64 primeiraDoDocumento = 0;  // the _rowid_ of its document's first item written
};

struct AlteracaoSaldo {
    qint64 linha;
    SaldoCorrente::Fechamento f;
    ChaveSaldo chave;
};

// What the valuation decided for one product: its balance rows and its cost.
struct AlteracaoProduto {
    qint64 codReduz;
    std::vector<AlteracaoSaldo> saldos;
    qint64 linha = 0;  // Estproma _rowid_; 0: nothing to write
    double custoMedio = 0;
};

// The run's writes, in steps: each step one transaction of whole groups (a
// document's items, a product's balance rows and cost) that is committed once
// it has been open about half the step's time, leaving the other half for the
// commit. Between two steps the write lock is free, the progress callback
// runs and the run may be interrupted.
class Passos {
public:
    Passos(Database& db, int passoMs, const AndamentoEstoque& andamento, const Interrupcao& interrupcao,
           ResultadoCustoMedio& resultado)
        : db_(db), passoMs_(std::max(passoMs, 0)), andamento_(andamento), interrupcao_(interrupcao),
          resultado_(resultado),
          item_(db.cached(u"UPDATE Notai SET VLR_CUSTO = ?, VLR_MEDIO = ? WHERE _rowid_ = ?"_s)),
          saldo_(db.cached(u"UPDATE Sldpr SET Medio = ?, Fisico = ?, Fisico2 = ? WHERE _rowid_ = ?"_s)),
          produto_(db.cached(u"UPDATE Estproma SET CustoMedio = ? WHERE _rowid_ = ?"_s))
    {
    }

    void item(const AlteracaoItem& a)
    {
        abre();
        a.custoNulo ? item_.bindNull(1) : item_.bindDouble(1, a.vlrCusto);
        a.medioNulo ? item_.bindNull(2) : item_.bindDouble(2, a.vlrMedio);
        item_.bindInt(3, a.linha).queue();
    }
    void produto(const AlteracaoProduto& p)
    {
        abre();
        for (const AlteracaoSaldo& s : p.saldos)
            saldo_.bindDouble(1, s.f.medio).bindDouble(2, s.f.fisico).bindDouble(3, s.f.fisico2).bindInt(4, s.linha).queue();
        if (p.linha)
            produto_.bindDouble(1, p.custoMedio).bindInt(2, p.linha).queue();
    }
    // The end of a group: the step is committed when it has had its time.
    // The progress text is made only then.
    template <typename Texto>
    void fimDoGrupo(const Texto& texto)
    {
        if (tx_ && relogio_.elapsed() * 2 >= passoMs_)
            encerra(texto());
    }
    // Between two steps, with the interruption asked for: the run stops here.
    bool parou() const { return !tx_ && interrupcao_.pedida(); }
    // The last step; the progress callback hears of the run at least once.
    void termina(const QString& texto)
    {
        if (tx_ || !avisou_)
            encerra(texto);
    }

private:
    void encerra(const QString& texto)
    {
        avisou_ = true;
        if (tx_) {
            tx_->commit();
            tx_.reset();
            ++resultado_.passos;
            resultado_.maiorPassoMs = std::max(resultado_.maiorPassoMs, relogio_.elapsed());
        }
        if (andamento_)
            andamento_(texto);
    }

    void abre()
    {
        if (tx_)
            return;
        relogio_.start();
        tx_.emplace(db_);
    }

    Database& db_;
    int passoMs_;
    const AndamentoEstoque& andamento_;
    const Interrupcao& interrupcao_;
    ResultadoCustoMedio& resultado_;
    Statement& item_;
    Statement& saldo_;
    Statement& produto_;
    std::optional<Transaction> tx_;
    QElapsedTimer relogio_;
    bool avisou_ = false;
};

// The items' writes grouped by document, the documents in the order their
// first item lies in the table, so each step writes a stretch of the table
// and each page of Notai is visited about once in the whole run. A document
// is known by its number in the month's headers, so the sort compares plain
// integers.
void ordenaPorDocumento(std::vector<AlteracaoItem>& itens, size_t documentos)
{
    std::vector<qint64> primeira(documentos, LLONG_MAX);
    for (const AlteracaoItem& a : itens)
        primeira[size_t(a.cabecalho)] = std::min(primeira[size_t(a.cabecalho)], a.linha);
    for (AlteracaoItem& a : itens)
        a.primeiraDoDocumento = primeira[size_t(a.cabecalho)];
    std::sort(itens.begin(), itens.end(), [](const AlteracaoItem& a, const AlteracaoItem& b) {
        return a.primeiraDoDocumento != b.primeiraDoDocumento ? a.primeiraDoDocumento < b.primeiraDoDocumento
                                                              : a.linha < b.linha;
    });
}

// The items first, document by document; the balances and the products'
// costs last, product by product, so a run stopped half-way leaves the
// balances as they were, and running it again finishes it. False when the
// run stopped between two steps, as asked.
bool gravaEmPassos(Passos& passos, std::vector<AlteracaoItem>& itens, size_t documentos,
                   const std::vector<AlteracaoProduto>& produtos, const QString& ultimo)
{
    ordenaPorDocumento(itens, documentos);
    for (size_t i = 0; i < itens.size(); ++i) {
        if (passos.parou())
            return false;
        passos.item(itens[i]);
        if (i + 1 == itens.size() || itens[i + 1].cabecalho != itens[i].cabecalho)
            passos.fimDoGrupo([&]() -> QString { return u"Itens: %1 de %2"_s.arg(i + 1).arg(itens.size()); });
    }
    for (const AlteracaoProduto& p : produtos) {
        if (passos.parou())
            return false;
        passos.produto(p);
        passos.fimDoGrupo([&]() -> QString { return u"Produto: "_s + QString::number(p.codReduz); });
    }
    passos.termina(ultimo);
    return true;
}

// The month valued in memory: what is to be written, nothing written.
struct Valorizacao {
    std::vector<AlteracaoItem> itens;
    std::vector<AlteracaoProduto> produtos;
};

Valorizacao valoriza(const MesLido& lido, int fat, AvisosEstoque& avisos, ResultadoCustoMedio& resultado)
{
    const QString primeiraData = primeiraDataDosItens(MotorEstoque::CustoMedio, fat);
    const bool soOD = soComplementoOD(fat);
    const std::vector<ItemLido>& itens = lido.itens;
    const std::vector<SaldoLido>& saldos = lido.saldos;
    Valorizacao v;
    v.itens.reserve(itens.size());
    auto atual = itens.cbegin();
    size_t s = 0;
    while (s < saldos.size()) {
        // One product: its rows in key order, each valued from its own items.
        const SaldoLido& primeiro = saldos[s];
        AlteracaoProduto produto{primeiro.chave.codReduz, {}};
        double custoMedio = primeiro.custoMedio;
        bool custoMudou = false;
        for (; s < saldos.size() && saldos[s].chave.codReduz == produto.codReduz; ++s) {
            const SaldoLido& saldo = saldos[s];
            SaldoCorrente corrente;
            if (saldo.temAnterior)
                corrente = {saldo.medioAnterior, saldo.fisicoAnterior, saldo.fisico2Anterior};

            // Items of a key without a balance row of the month are not valued.
            while (atual != itens.cend() && lido.compara(*atual, saldo) < 0)
                ++atual;
            for (; atual != itens.cend() && lido.compara(*atual, saldo) == 0; ++atual) {
                const ItemLido& item = *atual;
                if (item.cabecalho < 0 || lido.data(item) < primeiraData)
                    continue;
                const Cabecalho& cab = lido.cabecalhos[size_t(item.cabecalho)];
                if (!cab.existe) {
                    avisos.nota(cab.numNota, cab.tipoNota, cab.codClifor, cab.data);
                    continue;
                }
                if (soOD && !cab.complementoOD)
                    continue;
                // A history code missing from HistEst is class 0, an entry, as in
                // AtualizaSaldoFisico; it is reported once.
                if (!cab.temHistorico)
                    avisos.historico(cab.estHist, cab.numNota, cab.tipoNota, cab.codClifor, cab.data);
                ItemCusto novo{item.quantidade, item.quantidade2, item.custoInf, item.vlrCusto, item.vlrMedio};
                if (!corrente.aplica(cab.classe, novo, primeiro.ultimoCust, custoMedio))
                    continue;
                ++resultado.itens;
                const bool custoDifere = item.custoNulo || item.vlrCusto != novo.vlrCusto;
                const bool medioDifere = item.medioNulo || item.vlrMedio != novo.vlrMedio;
                if ((novo.custoMudou && custoDifere) || (novo.medioMudou && medioDifere))
                    // A cost the item keeps is written back as stored (blank stays blank).
                    v.itens.push_back({item.linha, item.cabecalho, novo.vlrCusto, novo.vlrMedio,
                                       !novo.custoMudou && item.custoNulo, !novo.medioMudou && item.medioNulo});
            }

            const SaldoCorrente::Fechamento f = corrente.fechamento();
            if (saldo.algumNulo || saldo.medio != f.medio || saldo.fisico != f.fisico || saldo.fisico2 != f.fisico2)
                produto.saldos.push_back({saldo.linha, f, saldo.chave});
            ++resultado.saldos;
            if (saldo.chave.deposito == 1 && f.medio != 0 && f.fisico != 0) {
                const double custo = Decimal4::fromDouble(f.medio / f.fisico).toDouble();
                custoMudou = custoMudou || custo != custoMedio;
                custoMedio = custo;
            }
        }
        if (primeiro.produto && custoMudou) {
            produto.linha = primeiro.produto;
            produto.custoMedio = custoMedio;
        }
        ++resultado.produtos;
        if (!produto.saldos.empty() || produto.linha)
            v.produtos.push_back(std::move(produto));
    }
    return v;
}

}  // namespace

ResultadoCustoMedio AtualizaCustoMedio(Store& store, const ContextoEstoque& contexto, const Mes& mes,
                                       qint64 CodIni, qint64 CodFim, const AndamentoEstoque& andamento,
                                       const Interrupcao& interrupcao)
{
    ResultadoCustoMedio resultado;
    const int fat = contexto.fatModNf;
    if (const BloqueioMesCusto bloqueio = bloqueioMesCustoMedio(fat, mes); bloqueio.bloqueado) {
        if (!bloqueio.mensagem.isEmpty())
            mostraMensagem(bloqueio.mensagem);
        return resultado;
    }
    Database& db = store.db();
    LongRunCache cache(db);
    const MesLido lido = leMes(db, contexto.filial, mes.anoMes(),
                               mes.anterior() ? mes.anterior()->anoMes() : QString(), CodIni, CodFim);

    // The whole month is valued first, with no lock held; then written.
    AvisosEstoque avisos;
    Valorizacao v = valoriza(lido, fat, avisos, resultado);
    std::vector<AlteracaoItem>& itensAlterados = v.itens;
    const std::vector<AlteracaoProduto>& produtos = v.produtos;
    const std::vector<SaldoLido>& saldos = lido.saldos;

    Passos passos(db, contexto.passoMs, andamento, interrupcao, resultado);
    resultado.interrompidoAPedido = !gravaEmPassos(
        passos, itensAlterados, lido.cabecalhos.size(), produtos,
        saldos.empty() ? QString() : u"Produto: "_s + QString::number(saldos.back().chave.codReduz));
    avisos.mostra();
    resultado.executado = true;
    return resultado;
}

}  // namespace pcp

namespace pcp {

std::vector<ChaveSaldo> SaldosQueMudariam(Database& db, const ContextoEstoque& contexto, const Mes& mes)
{
    if (bloqueioMesCustoMedio(contexto.fatModNf, mes).bloqueado)
        return {};
    const MesLido lido = leMes(db, contexto.filial, mes.anoMes(),
                               mes.anterior() ? mes.anterior()->anoMes() : QString(), INT_MIN, INT_MAX);
    AvisosEstoque avisos;  // said by the run itself, not by the check
    ResultadoCustoMedio resultado;
    std::vector<ChaveSaldo> out;
    for (const AlteracaoProduto& p : valoriza(lido, contexto.fatModNf, avisos, resultado).produtos)
        for (const AlteracaoSaldo& a : p.saldos)
            out.push_back(a.chave);
    return out;
}

}  // namespace pcp
