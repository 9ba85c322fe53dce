/*
 * Runs only for company 2. It gives nine branch-1 products their NOME3 names, then copies every
 * branch-1 packaging product (Nivel1 "03") to branch 2 under the same code, named "EMBALAGEM
 * CAMPINAS".
 */
#include "DemoPesquisaProduto.h"

#include "ConstrutorProduto.h"
#include "Registro.h"
#include "Store.h"

#include <QStringList>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The head office's packaging, as the Campinas branch registers it under the same codes.
std::vector<NovoProduto> embalagensDaFilial2(Store& store)
{
    std::vector<NovoProduto> copias;
    // The range on the leading key field limits the cursor to branch 1's rows.
    TableCursor produtos(semPosse(store), u"Estproma"_s);
    produtos.setRange({1}, {1});
    produtos.open();
    QStringList campos;
    // Filial and Cod_Reduz are left out because each copy gets its code and branch 2 from
    // NovoProduto's constructor.
    for (const FieldDef& f : produtos.def().fields())
        if (f.name.compare(u"Filial"_s, Qt::CaseInsensitive) != 0 && f.name.compare(u"Cod_Reduz"_s, Qt::CaseInsensitive) != 0)
            campos << f.name;
    for (; !produtos.eof(); produtos.next()) {
        if (produtos.asString(u"Nivel1"_s) != u"03"_s)
            continue;
        NovoProduto copia(produtos.asInteger(u"Cod_Reduz"_s), 2);
        const QVariantList valores = produtos.values(campos);
        for (int i = 0; i < campos.size(); ++i)
            copia.campo(campos[i], valores[i]);
        // NOME3 is set after the field copy, so it replaces the value taken from branch 1.
        copias.push_back(copia.campo(u"NOME3"_s, u"EMBALAGEM CAMPINAS"_s));
    }
    return copias;
}

}  // namespace

void preenchePesquisaProdutoDemo(Store& store, int empresa)
{
    // Every other company's store is left unchanged.
    if (empresa != 2)
        return;
    const std::pair<int, const char16_t*> nomes[] = {
        {2001, u"ARDENO OBRA LATEX"},        {2002, u"ARDENO PREMIUM FOSCO"},
        {2003, u"ARDENO PREMIUM SEMIBRILHO"}, {2004, u"ARDENO METAL AZUL"},
        {2005, u"ARDENO METAL VERMELHO"},    {2006, u"ARDENO METAL PRETO"},
        {2007, u"ARDENO NAUTICO"},           {2008, u"ARDENO PAREDE MASSA"},
        {2009, u"ARDENO PAREDE FUNDO"}};
    for (const auto& [codigo, nome] : nomes)
        alteraProduto(store, 1, codigo, {{u"NOME3"_s, QString::fromUtf16(nome)}});
    // The whole list of copies is built before the first of them is written.
    GravadorProdutos gravador(store);
    for (const NovoProduto& p : embalagensDaFilial2(store))
        gravador.grava(p);
}

}  // namespace pcp
