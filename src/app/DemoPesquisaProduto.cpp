/*
 * Adds demo data for company 2 only: a third name (NOME3) on nine branch 1 products and, for
 * branch 2, copies of branch 1's Estproma rows whose Nivel1 is '03', with Filial and NOME3
 * replaced.
 */
#include "DemoPesquisaProduto.h"

#include "EstpromaTable.h"
#include "Store.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

void preenchePesquisaProdutoDemo(Store& store, int empresa)
{
    if (empresa != 2)
        return;
    Database& db = store.db();
    const std::pair<int, const char16_t*> nomes[] = {
        {2001, u"ARDENO OBRA LATEX"},        {2002, u"ARDENO PREMIUM FOSCO"},
        {2003, u"ARDENO PREMIUM SEMIBRILHO"}, {2004, u"ARDENO METAL AZUL"},
        {2005, u"ARDENO METAL VERMELHO"},    {2006, u"ARDENO METAL PRETO"},
        {2007, u"ARDENO NAUTICO"},           {2008, u"ARDENO PAREDE MASSA"},
        {2009, u"ARDENO PAREDE FUNDO"}};
    Statement nome3 = db.prepare(u"UPDATE Estproma SET NOME3 = ? WHERE Filial = 1 AND Cod_Reduz = ?"_s);
    // One prepared UPDATE is rebound for each product; a code absent from branch 1 updates
    // nothing.
    for (const auto& [codigo, nome] : nomes)
        nome3.bindList({QString::fromUtf16(nome), codigo}).run();

    // the branch's own packaging rows, copied from the head office's
    const TableDef estproma = estpromaTable();
    QStringList campos;
    // Columns come from estpromaTable(), skipping Filial and NOME3 in any letter case; the one
    // list fills both the insert's and the select's %1, so the columns line up.
    for (const FieldDef& f : estproma.fields())
        if (f.name.compare(u"Filial"_s, Qt::CaseInsensitive) != 0 && f.name.compare(u"NOME3"_s, Qt::CaseInsensitive) != 0)
            campos << quoted(f.name);
    const QString lista = campos.join(u", "_s);
    db.prepare(u"INSERT INTO Estproma (\"Filial\", \"NOME3\", %1) SELECT 2, 'EMBALAGEM CAMPINAS', %1 "
               u"FROM Estproma WHERE Filial = 1 AND Nivel1 = '03'"_s.arg(lista))
        .run();
}

}  // namespace pcp
