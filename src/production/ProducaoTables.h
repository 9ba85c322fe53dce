#pragma once
// The production planning tables: the customers' orders (`Pdcps`, `Pdcpi`,
// written by the sales side and stored here field for field), the forecast
// lines (`PrevProd`) and their postings (`BxPrvPrd`), the rails (`Trilho`),
// the branch's shift calendar (`CALENDAR`) and the time programming
// (`PrgTempC`, `PrgTempI`); with them the service orders (OrdemServicoTables.h).
// Every key starts with the branch.
#include "TableDef.h"

namespace pcp {

TableDef pdcpsTable();     // key Filial, SISTEMA, Num_PdCp, Cod_Clifor
TableDef pdcpiTable();     // key Filial, SISTEMA, Num_Pdcp, Cod_Clifor, Num_Item
TableDef prevProdTable();  // key Filial, Sistema, Cod_CliFor, Num_PdCp, Sequencia, Seq_Prev;
                           // "Trilho" (Filial, Cod_Trilho, Ini_Prev)
TableDef bxPrvPrdTable();  // key = the line's key + Seq_Baixa
TableDef trilhoTable();    // key Filial, Cod_Trilho; "Descricao"
TableDef calendarTable();  // key Filial, Data, Hora_Ini
TableDef prgTempCTable();  // key Filial, Cod_CliFor, Num_PdCp, Sequencia
TableDef prgTempITable();  // key Filial, Cod_CliFor, Num_PdCp, Sequencia, Seq_Prog

void declareProductionTables(Catalog& catalog);

// The order kind production works on.
inline const QString kSistemaProducao = QStringLiteral("0");

}  // namespace pcp
