/*
 * Describes the columns, types, display masks, keys and indexes of the service-order header Os,
 * its component table Osi and the application table Aplica. Each function builds a fresh TableDef.
 */
#include "OrdemServicoTables.h"

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Short aliases keep the long field chains readable.
constexpr auto I16 = FieldType::SmallInt;
constexpr auto I32 = FieldType::Integer;
constexpr auto F = FieldType::Float;
constexpr auto D = FieldType::Date;
constexpr auto T = FieldType::Time;

// Edit masks shared by every date and time field of these tables.
const QString kData = u"!99/99/0000;1;_"_s;
const QString kHora = u"!90:00;1;_"_s;

}  // namespace

TableDef osTable()
{
    TableDef t(u"Os"_s);
    // The key includes Item, so one NumOrdServ may have a header per item. The NumOrdServ index
    // serves lookups by number alone, such as finding a number's lowest-item header.
    t.field(u"Filial"_s, I16)
        .field(u"NumOrdServ"_s, I32)
        .field(u"Pedido"_s, I32)
        .field(u"Item"_s, I16)
        .field(u"Cod_Clifor"_s, I32)
        .field(u"Cod_Reduz"_s, I32)
        .field(u"Num_Progr"_s, I32)
        .field(u"DT_PRODUCA"_s, D, 0, kData)
        .key({u"Filial"_s, u"NumOrdServ"_s, u"Item"_s})
        .index(u"NumOrdServ"_s, {u"Filial"_s, u"NumOrdServ"_s});
    return t;
}

TableDef osiTable()
{
    TableDef t(u"Osi"_s);
    // OrdComp is a 16-bit field, which is why a typed position is limited to 0..32767. Client,
    // order, item and product repeat the header's values.
    t.field(u"Filial"_s, I16)
        .field(u"NumOrdServ"_s, I32)
        .field(u"OrdComp"_s, I16)
        .field(u"Cod_Clifor"_s, I32)
        .field(u"Pedido"_s, I32)
        .field(u"Item"_s, I16)
        .field(u"Cod_Reduz"_s, I32)
        .field(u"Componente"_s, I32)
        .field(u"QUANTIDADE"_s, F, 0, u"###,###,##0.0000"_s)
        .string(u"UTILIZACAO"_s, 15)
        .string(u"OBSERV"_s, 30)
        .field(u"PERCNOGRPO"_s, F)
        .field(u"PERCNOPROD"_s, F)
        .string(u"GRUPO"_s, 3)
        .field(u"APLICACAO"_s, I16)
        .string(u"IMT"_s, 6)
        .field(u"QTD_OPERAR"_s, I16)
        .field(u"VISCOSIDAD"_s, F)
        .field(u"PERCBORRAC"_s, F)
        .field(u"Comprimento"_s, F)
        .string(u"EmitirOrdServ"_s, 1)
        .field(u"Custo"_s, F)
        .field(u"Tipo"_s, I16)
        .field(u"Operacoes"_s, FieldType::Memo)
        .string(u"ImprimirOS"_s, 1)
        .field(u"DataExec"_s, D, 0, kData)
        .field(u"HoraIni"_s, T, 0, kHora)
        .field(u"HoraFim"_s, T, 0, kHora)
        .field(u"QtdCurso"_s, F)
        .field(u"DataPrev"_s, D, 0, kData)
        .field(u"DataReal"_s, D, 0, kData)
        .field(u"Misturado"_s, FieldType::Boolean)
        .field(u"Baixado"_s, F, 0, u"###,###,##0.0000"_s)
        .key({u"Filial"_s, u"NumOrdServ"_s, u"OrdComp"_s});
    return t;
}

TableDef aplicaTable()
{
    TableDef t(u"Aplica"_s);
    // Cod_Aplica is the value Osi's APLICACAO holds for a component's application.
    t.field(u"Cod_Aplica"_s, I16)
        .string(u"DESC_APLIC"_s, 30)
        .key({u"Cod_Aplica"_s})
        .index(u"DESCRICAO DA APLICACAO"_s, {u"DESC_APLIC"_s}, false, true);
    return t;
}

}  // namespace pcp
