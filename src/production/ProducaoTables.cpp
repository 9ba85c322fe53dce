/*
 * Declares the production tables as TableDef values. Each builder chains its fields in storage
 * order, then its key and named indexes. declareProductionTables adds them all, with the
 * service-order tables, to the catalog. The order header and item carry, after the fields
 * production reads, the sales side's fields from two static arrays. PrevProd and BxPrvPrd share
 * their leading key fields through chaveLinha and camposChaveLinha, which must name the same six
 * fields in the same order.
 */
#include "ProducaoTables.h"

#include "OrdemServicoTables.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// kData goes to every date field and kDataHora to the date-time fields; kHora goes to the time
// fields of CALENDAR, PrgTempC and PrgTempI.
const QString kData = u"!99/99/0000;1;_"_s;
const QString kDataHora = u"!99/99/0000 90:00;1;_"_s;
const QString kHora = u"!90:00;1;_"_s;
// Display format of PrevProd's Quantidade and Qtd_Saldo: three decimals, though the balance is
// computed with four.
const QString kTresCasas = u"#,###,##0.000"_s;

// A row of the field arrays: the name as a UTF-16 literal, the type, and a size that is nonzero
// only for strings in the arrays below.
struct Campo {
    const char16_t* nome;
    FieldType tipo;
    int tamanho;
};

// Short aliases keep the arrays at three fields per line.
constexpr auto I16 = FieldType::SmallInt;
constexpr auto I32 = FieldType::Integer;
constexpr auto F = FieldType::Float;
constexpr auto S = FieldType::String;
constexpr auto D = FieldType::Date;

// The order header's fields beyond those production uses, as the sales side stores them.
const Campo outrosPdcps[] = {
    {u"Num_Progr", I32, 0},     {u"Cod_Moeda", I16, 0},      {u"Cod_Banco", I32, 0},
    {u"Nat_Oper", I16, 0},      {u"Est_Hist", I16, 0},       {u"Cod_Vend1", I32, 0},
    {u"Cod_Vend2", I32, 0},     {u"Vct_Codigo", I16, 0},     {u"Tr_Codigo", I32, 0},
    {u"CONSIGNAC", S, 1},       {u"DT_LANCAM", D, 0},        {u"DT_INIENT", D, 0},
    {u"VLR_PDCP", F, 0},        {u"VLRENTPDCP", F, 0},       {u"CRIA_DUPL", S, 1},
    {u"DESC_DUPL", F, 0},       {u"ICMS_TRANS", F, 0},       {u"VLR_SEGURO", F, 0},
    {u"COMPLNATOP", S, 1},      {u"SOLICI_VIA", S, 1},       {u"COMIS1", F, 0},
    {u"COMIS2", F, 0},          {u"PRZ_VENC1", I16, 0},      {u"PRZ_VENC2", I16, 0},
    {u"PRZ_VENC3", I16, 0},     {u"PRZ_VENC4", I16, 0},      {u"PRZ_VENC5", I16, 0},
    {u"PRZ_VENC6", I16, 0},     {u"PRZ_VENC7", I16, 0},      {u"PRZ_VENC8", I16, 0},
    {u"PRZ_VENC9", I16, 0},     {u"PRZ_VEN10", I16, 0},      {u"BONIPERVLR", S, 1},
    {u"VLR_BONIFI", F, 0},      {u"REDESPACHO", S, 20},      {u"COD_MOTORI", S, 3},
    {u"FRT_CIFFOB", I16, 0},    {u"QT_VOLUME", F, 0},        {u"ESPEC_VOLU", S, 15},
    {u"MARCA", S, 10},          {u"NUMER_VOLU", S, 15},      {u"PESO_BRUT", F, 0},
    {u"PESO_LIQUI", F, 0},      {u"COMPRADOR", S, 10},       {u"OBSER1", S, 50},
    {u"OBSER2", S, 50},         {u"ORDCOMPCLI", S, 20},      {u"DESEN_ORIG", S, 20},
    {u"Tipo", S, 3},            {u"Vendedor", S, 15},        {u"Desp_Financ", F, 0},
    {u"ObservMemo", FieldType::Memo, 0},                     {u"Vlr_Frete", F, 0},
    {u"HoraEmissao", S, 5},     {u"EndEntrega", I32, 0},     {u"FoneEntrega", I32, 0},
    {u"Dt_OCCli", D, 0},        {u"LojaOC", I32, 0},         {u"Producao", S, 1},
    {u"ImprimiuTalao", FieldType::Boolean, 0},               {u"Cod_Atelier", I32, 0},
};

// The order item's fields beyond those production uses.
const Campo outrosPdcpi[] = {
    {u"NotaFiscal", I32, 0},    {u"Car_Codigo", I16, 0},     {u"Num_Petic", I32, 0},
    {u"DESCR_PRO2", S, 35},     {u"DESCR_PRO3", S, 35},      {u"SIT_TRIBUT", S, 2},
    {u"PRECO_UNIT", F, 0},      {u"PER_IPI", F, 0},          {u"DT_ENTITEM", D, 0},
    {u"DES_PR_VLR", S, 1},      {u"VLR_DESCIT", F, 0},       {u"PERCACREC", F, 0},
    {u"COD_CCUSTO", S, 10},     {u"DT_LANCAM", D, 0},        {u"DT_FATURA", D, 0},
    {u"OBS_CANCEL", S, 30},     {u"DESENHO", S, 20},         {u"DT_ENTINI", D, 0},
    {u"DT_ENTPREV", D, 0},      {u"SITUACAO", S, 3},         {u"QTD_FORMAS", I16, 0},
    {u"GEROU_LOTE", S, 1},      {u"LARGURA", S, 1},          {u"PERC_COMIS", F, 0},
    {u"COMPLFICHA", S, 2},      {u"Observacao", S, 60},      {u"Cod_Venda", S, 1},
    {u"Per_Comis1", F, 0},      {u"Per_Comis2", F, 0},       {u"TipoPreco", S, 1},
    {u"Saldo", F, 0},           {u"ARequisitar", FieldType::Boolean, 0},
    {u"Largura2", F, 0},        {u"Altura", F, 0},           {u"Compriment", F, 0},
    {u"Qtd_Pecas", F, 0},       {u"ListaPreco", F, 0},       {u"Unid_Pad", S, 3},
    {u"UnidPreco", S, 3},       {u"Num_Progr", I32, 0},      {u"Cod_Embal", I16, 0},
    {u"Fabrica", S, 10},        {u"Plano", S, 10},           {u"Ficha", S, 10},
    {u"PercDescPreco", F, 0},   {u"Lista2", F, 0},           {u"DifIcms", F, 0},
    {u"Cobertura", I16, 0},     {u"Preco_Orig", F, 0},       {u"Lista", S, 1},
    {u"QtdItens", I16, 0},      {u"Nat_Oper", I16, 0},       {u"ComplNatOp", S, 1},
    {u"Cod_Contab", I32, 0},    {u"Quantid2", F, 0},         {u"Unid2", S, 3},
    {u"NumOrca", I32, 0},       {u"ItemOrca", I16, 0},       {u"CalcIcmIpi", S, 1},
    {u"Cod_Ferramenta", I16, 0}, {u"HoraEntrega", S, 5},     {u"Lote", S, 20},
};

// The array is taken by reference so N is its length; every Date field gets the date mask, every
// other type none.
template <std::size_t N>
void addCampos(TableDef& t, const Campo (&campos)[N])
{
    for (const Campo& c : campos)
        t.field(QString::fromUtf16(c.nome), c.tipo, c.tamanho, c.tipo == D ? kData : QString());
}

// Branch, order kind, client, order, item and forecast line: the key of a
// forecast line, which a posting extends.
TableDef& chaveLinha(TableDef& t)
{
    // Returns the same TableDef so the caller's builder chain continues after the six key fields.
    return t.field(u"Filial"_s, I16)
        .string(u"Sistema"_s, 1)
        .field(u"Cod_CliFor"_s, I32)
        .field(u"Num_PdCp"_s, I32)
        .field(u"Sequencia"_s, I16)
        .field(u"Seq_Prev"_s, I16);
}

// Must list chaveLinha's fields in its order. BxPrvPrd appends Seq_Baixa for its key and
// Qtd_Produz for its index, so both tables start with the same six fields.
QStringList camposChaveLinha()
{
    return {u"Filial"_s, u"Sistema"_s, u"Cod_CliFor"_s, u"Num_PdCp"_s, u"Sequencia"_s, u"Seq_Prev"_s};
}

}  // namespace

TableDef pdcpsTable()
{
    // The named fields come before those of the array, so they keep their place in the storage
    // order.
    TableDef t(u"Pdcps"_s);
    t.field(u"Filial"_s, I16)
        .string(u"SISTEMA"_s, 1)
        .field(u"Cod_Clifor"_s, I32)
        .field(u"Num_PdCp"_s, I32)
        .field(u"DT_EMISSAO"_s, D, 0, kData)
        .field(u"DT_FIMENT"_s, D, 0, kData)
        .string(u"HoraEntrega"_s, 5)
        .string(u"SITUACAO"_s, 1);
    addCampos(t, outrosPdcps);
    // The key orders a client's orders by number first; the Cod_Clifor index gives the other
    // order, client first, then number.
    t.key({u"Filial"_s, u"SISTEMA"_s, u"Num_PdCp"_s, u"Cod_Clifor"_s})
        .index(u"Cod_Clifor"_s, {u"Filial"_s, u"SISTEMA"_s, u"Cod_Clifor"_s, u"Num_PdCp"_s});
    return t;
}

TableDef pdcpiTable()
{
    // QUANTIDADE is shown with four decimals, the precision saldoDoItem uses for the item's
    // balance.
    TableDef t(u"Pdcpi"_s);
    t.field(u"Filial"_s, I16)
        .string(u"SISTEMA"_s, 1)
        .field(u"Num_Pdcp"_s, I32)
        .field(u"Cod_Clifor"_s, I32)
        .field(u"Num_Item"_s, I16)
        .field(u"Cod_Reduz"_s, I32)
        .field(u"Sequencia"_s, I16)
        .field(u"Cod_Deposi"_s, I32)
        .field(u"NumOrdServ"_s, I32)
        .string(u"DESCR_PROD"_s, 60)
        .string(u"TAMANHO"_s, 4)
        .field(u"QUANTIDADE"_s, F, 0, u"###,###,##0.0000"_s)
        .field(u"QT_CANCELA"_s, F, 0, u"###,###,##0.0000"_s)
        .field(u"QT_ENTREGE"_s, F, 0, u"###,###,##0.0000"_s)
        .string(u"Formula"_s, 10)
        .field(u"QT_PRODUCAO"_s, F, 0, u"###,##0.0000"_s)
        .field(u"DataFimProd"_s, D, 0, kData)
        .field(u"Cod_Trilho"_s, I16);
    // The sales side's item fields go after the production fields, as in Pdcps.
    addCampos(t, outrosPdcpi);
    // the lot traceability finds the item of a service order by this index
    t.key({u"Filial"_s, u"SISTEMA"_s, u"Num_Pdcp"_s, u"Cod_Clifor"_s, u"Num_Item"_s})
        .index(u"OrdServ"_s, {u"Filial"_s, u"NumOrdServ"_s, u"Cod_Clifor"_s});
    return t;
}

TableDef prevProdTable()
{
    // A forecast line: its key is the item's plus Seq_Prev, so an item may have many lines.
    // Ini_Prev and Fim_Prev are date-times, and Data_Inicio and Data_Fim are plain dates.
    TableDef t(u"PrevProd"_s);
    chaveLinha(t)
        .field(u"Cod_Trilho"_s, I32)
        .field(u"Cod_Deposi"_s, I32)
        .field(u"Quantidade"_s, F, 0, kTresCasas)
        .field(u"Qtd_Hora"_s, F, 0, u"##,##0.000"_s)
        .field(u"Qtd_Saldo"_s, F, 0, kTresCasas)
        .field(u"Ini_Prev"_s, FieldType::DateTime, 0, kDataHora)
        .field(u"Fim_Prev"_s, FieldType::DateTime, 0, kDataHora)
        .string(u"Tamanho"_s, 4)
        .field(u"Num_Talao"_s, I32)
        .string(u"Cod_CCusto"_s, 10)
        .field(u"Num_Lote"_s, I32)
        .field(u"Tempo_Prod"_s, FieldType::Time)
        .field(u"Tempo_Fixo"_s, FieldType::Boolean)
        .field(u"QuantPlacas"_s, F)
        .field(u"Qtd_SaldoPl"_s, F)
        .field(u"Data_Inicio"_s, D, 0, kData)
        .field(u"Data_Fim"_s, D, 0, kData)
        .field(u"NumItemPed"_s, I16)
        .key(camposChaveLinha())
        // A rail's chain in time: the forecast and the re-chaining read it.
        .index(u"Trilho"_s, {u"Filial"_s, u"Cod_Trilho"_s, u"Ini_Prev"_s});
    return t;
}

TableDef bxPrvPrdTable()
{
    // Postings of a forecast line: Seq_Baixa numbers them under the line's key, so one line may
    // have many postings. Qtd_Produz is what each posting produced.
    TableDef t(u"BxPrvPrd"_s);
    chaveLinha(t)
        .field(u"Seq_Baixa"_s, I16)
        .string(u"Tamanho"_s, 4)
        .field(u"Num_Talao"_s, I32)
        .string(u"Cod_CCusto"_s, 10)
        .field(u"Num_Lote"_s, I32)
        .field(u"Qtd_Produz"_s, F, 0, u"##,##0.000"_s)
        .field(u"Ini_Prod"_s, FieldType::DateTime, 0, kDataHora)
        .field(u"Fim_Prod"_s, FieldType::DateTime, 0, kDataHora)
        .field(u"Cod_Deposi"_s, I32)
        .field(u"Data_Prod"_s, D, 0, kData)
        .field(u"Cod_Trilho"_s, I32)
        .key(camposChaveLinha() << u"Seq_Baixa"_s)
        // the forecast balance sums each line's postings from the index alone
        .index(u"Produzido"_s, camposChaveLinha() << u"Qtd_Produz"_s);
    return t;
}

TableDef trilhoTable()
{
    // A rail of a branch, with QtdHora in a three-decimal format; the Descricao index orders a
    // branch's rails by description.
    TableDef t(u"Trilho"_s);
    t.field(u"Filial"_s, I16)
        .field(u"Cod_Trilho"_s, I32)
        .string(u"Descricao"_s, 30)
        .field(u"QtdHora"_s, F, 0, u"#,###,##0.000"_s)
        .key({u"Filial"_s, u"Cod_Trilho"_s})
        .index(u"Descricao"_s, {u"Filial"_s, u"Descricao"_s}, false, true);
    return t;
}

TableDef calendarTable()
{
    // One row per shift; a date may have several, told apart by their start.
    TableDef t(u"CALENDAR"_s);
    t.field(u"Filial"_s, I16)
        .field(u"Data"_s, D, 0, kData)
        .field(u"Hora_Ini"_s, FieldType::Time, 0, kHora)
        .field(u"Hora_Fim"_s, FieldType::Time, 0, kHora)
        .key({u"Filial"_s, u"Data"_s, u"Hora_Ini"_s});
    return t;
}

TableDef prgTempCTable()
{
    // The item of the time programming: Quantidade and the Qtd_Saldo that ProgramacaoTempos
    // recomputes after each step change. It has no Sistema field, so its key is branch, client,
    // order and sequence.
    TableDef t(u"PrgTempC"_s);
    t.field(u"Filial"_s, I16)
        .field(u"Cod_CliFor"_s, I32)
        .field(u"Num_PdCp"_s, I32)
        .field(u"Sequencia"_s, I16)
        .field(u"Quantidade"_s, F)
        .string(u"Tamanho"_s, 4)
        .field(u"Num_Talao"_s, I32)
        .field(u"Cod_Setor"_s, I32)
        .field(u"Num_Lote"_s, I32)
        .field(u"Cod_Trilho"_s, I32)
        .field(u"Cod_Deposi"_s, I32)
        .field(u"Qtd_Saldo"_s, F)
        .field(u"Qtd_Horas"_s, F)
        .field(u"Dt_IniPrev"_s, D, 0, kData)
        .field(u"Dt_FimPrev"_s, D, 0, kData)
        .field(u"Hr_IniPrev"_s, FieldType::Time, 0, kHora)
        .field(u"Hr_FimPrev"_s, FieldType::Time, 0, kHora)
        .key({u"Filial"_s, u"Cod_CliFor"_s, u"Num_PdCp"_s, u"Sequencia"_s});
    return t;
}

TableDef prgTempITable()
{
    // The steps of a PrgTempC item, numbered by Seq_Prog under that item's key. Start and end are
    // kept as separate date and time fields.
    TableDef t(u"PrgTempI"_s);
    t.field(u"Filial"_s, I16)
        .field(u"Cod_CliFor"_s, I32)
        .field(u"Num_PdCp"_s, I32)
        .field(u"Sequencia"_s, I16)
        .field(u"Cod_Trilho"_s, I32)
        .field(u"Quantidade"_s, F)
        .field(u"QtdHora"_s, F)
        .field(u"Dt_IniProd"_s, D, 0, kData)
        .field(u"Dt_FimProd"_s, D, 0, kData)
        .field(u"Hr_IniProd"_s, FieldType::Time, 0, kHora)
        .field(u"Hr_FimProd"_s, FieldType::Time, 0, kHora)
        .string(u"Tamanho"_s, 4)
        .field(u"Num_Talao"_s, I32)
        .field(u"Cod_Setor"_s, I32)
        .field(u"Seq_Prog"_s, I16)
        .field(u"Num_Lote"_s, I32)
        .field(u"Qtd_Produz"_s, F)
        .key({u"Filial"_s, u"Cod_CliFor"_s, u"Num_PdCp"_s, u"Sequencia"_s, u"Seq_Prog"_s});
    return t;
}

void declareProductionTables(Catalog& catalog)
{
    // Each builder runs once per call and its result is added; osTable, osiTable and aplicaTable
    // come from OrdemServicoTables.h.
    for (const TableDef& t : {pdcpsTable(), pdcpiTable(), prevProdTable(), bxPrvPrdTable(), trilhoTable(),
                              calendarTable(), prgTempCTable(), prgTempITable(), osTable(), osiTable(), aplicaTable()})
        catalog.add(t);
}

}  // namespace pcp
