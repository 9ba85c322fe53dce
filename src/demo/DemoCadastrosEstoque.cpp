/*
 * Writes one company's stock registers: the movement histories, the fiscal operations that point
 * at them, the warehouses, and the company itself as partner kPropria. Histories go in first
 * because each operation's Est_Hist names one of them. The partner copies document, city and state
 * from the Filial row of the given branch, which must already exist.
 */
#include "DemoCadastrosEstoque.h"

#include "ConstrutorParceiro.h"
#include "DbError.h"
#include "Store.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

using namespace demo;

void run(Database& db, const QString& sql, const QVariantList& params = {})
{
    db.prepare(sql).bindList(params).run();
}

// One HistEst row; a transferencia of 0 is stored as NULL, otherwise it names the history on the
// other side, as 5 and 57 name each other.
struct Historico {
    int codigo;
    int classe;  // Param_Hist
    const char16_t* descricao;
    const char16_t* atualizaCadastro;
    int transferencia;  // the paired history of a transfer
};

// Every movement class the engine knows: entries at their own cost (1), at
// the running average (2), quantity only (49), neutral (50) and exits.
const Historico kHistoricos[] = {
    {1, 1, u"COMPRA", u"S", 0},
    {2, 2, u"DEVOLUCAO DE VENDA", u"N", 0},
    {3, 1, u"ENTRADA DE PRODUCAO", u"N", 0},
    {4, 2, u"AJUSTE DE INVENTARIO - ENTRADA", u"N", 0},
    {5, 2, u"TRANSFERENCIA - ENTRADA", u"N", 57},
    {49, 49, u"AMOSTRA GRATIS RECEBIDA", u"N", 0},
    {50, 50, u"COMPLEMENTO DE PRECO", u"N", 0},
    {51, 51, u"VENDA", u"S", 0},
    {52, 52, u"BAIXA MATERIA PRIMA", u"N", 0},
    {53, 53, u"VENDA ENTREGA FUTURA", u"S", 0},
    {54, 54, u"REMESSA EM CONSIGNACAO", u"N", 0},
    {55, 55, u"REMESSA CONDICIONAL", u"N", 0},
    {56, 56, u"CONSUMO DE EMBALAGEM", u"N", 0},
    {57, 57, u"TRANSFERENCIA - SAIDA", u"N", 5},
    {58, 58, u"AJUSTE DE INVENTARIO - SAIDA", u"N", 0},
    {59, 59, u"DEVOLUCAO DE COMPRA", u"S", 0},
    {73, 73, u"BAIXA PCP ORDEM DE SERVICO", u"N", 0},
};

// One Natuoper row; codigo and complemento together tell operations apart, as the two rows of 1101
// differ only by complemento.
struct Operacao {
    int codigo;
    const char16_t* complemento;
    const char16_t* descricao;
    int historico;
    const char16_t* icms;
    const char16_t* duplicata;
};

const Operacao kOperacoes[] = {
    {1101, u"", u"COMPRA PARA INDUSTRIALIZACAO", Hist::Compra, u"S", u"S"},
    {1101, u"C", u"COMPLEMENTO DE PRECO DE COMPRA", Hist::Complemento, u"S", u"S"},
    {1201, u"", u"DEVOLUCAO DE VENDA DE PRODUCAO PROPRIA", Hist::DevolucaoVenda, u"S", u"N"},
    {1911, u"", u"ENTRADA DE AMOSTRA GRATIS", Hist::AmostraGratis, u"N", u"N"},
    {5101, u"", u"VENDA DE PRODUCAO DO ESTABELECIMENTO", Hist::Venda, u"S", u"S"},
    {5201, u"", u"DEVOLUCAO DE COMPRA P/ INDUSTRIALIZACAO", Hist::DevolucaoCompra, u"S", u"N"},
    {5902, u"D", u"RETORNO DE INDUSTRIALIZACAO", 73, u"N", u"N"},
    {5917, u"", u"REMESSA DE MERCADORIA EM CONSIGNACAO", Hist::Consignacao, u"S", u"N"},
    {5922, u"", u"SIMPLES FATURAMENTO ENTREGA FUTURA", Hist::EntregaFutura, u"N", u"S"},
};

}  // namespace

void preencheCadastrosEstoqueDemo(Store& store, int filial, QDate cadastroPropria)
{
    Database& db = store.db();
    // CONVERSAO is written as 1 for every history.
    for (const Historico& h : kHistoricos)
        run(db,
            u"INSERT INTO HistEst (Est_Hist, DESCR_HIST, ATUCADPROD, CONVERSAO, Param_Hist, Hist_Trans) "
            "VALUES (?, ?, ?, 1, ?, ?)"_s,
            {h.codigo, QString::fromUtf16(h.descricao), QString::fromUtf16(h.atualizaCadastro), h.classe,
             h.transferencia ? QVariant(h.transferencia) : QVariant()});
    // The icms flag fills both the ICMS and the IPI column; historico must be a code the loop
    // above wrote, and 73 is the one Hist names BaixaOrdemServico.
    for (const Operacao& o : kOperacoes)
        run(db,
            u"INSERT INTO Natuoper (Cod_NatOpe, COMPLNATOP, DESC_NATOP, ICMS, IPI, GERA_DUPL, Est_Hist) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
            {o.codigo, QString::fromUtf16(o.complemento), QString::fromUtf16(o.descricao),
             QString::fromUtf16(o.icms), QString::fromUtf16(o.icms), QString::fromUtf16(o.duplicata),
             o.historico});
    // Branch 1 gets warehouses 1 and 2, branch 2 only warehouse 1.
    run(db, u"INSERT INTO Deposito (Filial, Cod_Deposi, Desc_Depos) VALUES "
             "(1, 1, 'ALMOXARIFADO'), (1, 2, 'EXPEDICAO'), (2, 1, 'ALMOXARIFADO')"_s);
    // the company itself, with the head office's document and city
    Statement linha = db.prepare(u"SELECT CGC, FIL_CIDADE, FIL_ESTADO FROM Filial WHERE Filial = ?"_s);
    linha.bindInt(1, filial);
    // Without the branch row the company's own partner has nothing to copy, so the fill stops with
    // a DbError naming the branch.
    if (!linha.next())
        throw DbError(u"Estoque da demonstracao: filial %1 nao cadastrada"_s.arg(filial));
    // Registered as a supplier; its other fields are fixed demo values, and the registration date
    // is the caller's cadastroPropria.
    NovoParceiro(kPropria, u"PRODUCAO PROPRIA"_s, filial)
        .fornecedor()
        .fantasia(u"PRODUCAO"_s)
        .campo(u"CGC"_s, linha.textValue(0))
        .cidade(linha.textValue(1), linha.textValue(2))
        .campo(u"ENDERECO"_s, u"RUA DAS INDUSTRIAS"_s)
        .campo(u"NUMERO"_s, 100)
        .campo(u"COD_CEPEND"_s, u"01310100"_s)
        .campo(u"Cod_Pais"_s, u"1058"_s)
        .campo(u"DATA_CAD"_s, cadastroPropria)
        .grava(store);
    // The reset comes after grava because the copied fields are read from the statement's current
    // row above.
    linha.reset();
}

}  // namespace pcp
