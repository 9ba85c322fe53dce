// Lot traceability both ways: a lot shared by two service orders (one of
// them named by an order item), and an order item whose service order drew
// from two lots and took one component with no lot in stock.
#include "LoteFixture.h"
#include "RastreabilidadeLote.h"

namespace pcp::test {
namespace {

class Rastreabilidade : public LoteFixture {
protected:
    void SetUp() override
    {
        LoteFixture::SetUp();
        insereLinha(db(), u"Clifor"_s, {{u"Filial"_s, 1}, {u"Cod_Clifor"_s, 7}, {u"NOME"_s, u"TINTAS SOL"_s}});
        insereLinha(db(), u"Clifor"_s,
                    {{u"Filial"_s, 1}, {u"Cod_Clifor"_s, kFornecedorLote}, {u"NOME"_s, u"QUIMICA NORTE"_s}});
        insereLinha(db(), u"Pdcpi"_s, {{u"Filial"_s, 1}, {u"SISTEMA"_s, u"0"_s}, {u"Num_Pdcp"_s, 501},
                                       {u"Cod_Clifor"_s, 7}, {u"Num_Item"_s, 2}, {u"Cod_Reduz"_s, 2003},
                                       {u"DESCR_PROD"_s, u"TINTA PALHA"_s}, {u"NumOrdServ"_s, 900}});
        a = entrada(10, 101, 5, 1);
        b = entrada(11, 101, 5, 5);
        consumo(a, 900, 1, 101, 2.5);                 // service order 900 of order 501/2
        consumo(b, 900, 2, 101, 1.5);                 // the rest from the next lot
        insereLinha(db(), u"Notai"_s, {{u"Filial"_s, 1}, {u"Num_Nota"_s, 900}, {u"Tipo_Nota"_s, 3},
                                       {u"Cod_Clifor"_s, 7}, {u"DT_ENTRADA"_s, u"2026-12-01"_s},
                                       {u"Num_Item"_s, 3}, {u"Cod_Reduz"_s, 102}, {u"QUANTIDADE"_s, 0.2}});
        consumo(a, 901, 1, 101, 1.5, 8);              // service order 901: no order item names it
    }
    QString junta(const QList<QVariantList>& linhas)
    {
        QStringList t;
        for (const QVariantList& l : linhas) {
            QStringList c;
            for (const QVariant& v : l)
                c << v.toString();
            t << c.join(u'|');
        }
        return t.join(u'\n');
    }
    ItemLote a, b;
};

TEST_F(Rastreabilidade, DoLoteAosPedidosEClientes)
{
    const QDate data = QDate::fromString(a.data, Qt::ISODate);
    const ConsultaRastreio c = consultaDoLote(1, {kFornecedorLote, 10, 1, data, 1});
    EXPECT_EQ(c.colunas.size(), c.titulos.size());
    EXPECT_EQ(junta(leRastreio(db(), c)),
              u"2026-12-01|900|7|TINTAS SOL|501|2|2003|TINTA PALHA|101|2.5\n"
              "2026-12-01|901|8||||||101|1.5"_s);
    // another lot, another branch: nothing of this lot
    EXPECT_EQ(leRastreio(db(), consultaDoLote(2, {kFornecedorLote, 10, 1, data, 1})).size(), 0);
}

TEST_F(Rastreabilidade, DoItemDoPedidoAosLotes)
{
    const ConsultaRastreio c = consultaDoItemPedido(1, {501, 7, 2});
    EXPECT_EQ(c.colunas.size(), c.titulos.size());
    const QString entradaA = a.data, entradaB = b.data;
    EXPECT_EQ(junta(leRastreio(db(), c)),
              u"2026-12-01|900|101||2.5|500|QUIMICA NORTE|10|1|%1|1|\n"
              "2026-12-01|900|101||1.5|500|QUIMICA NORTE|11|1|%2|1|\n"
              "2026-12-01|900|102||0.2|||||||"_s.arg(entradaA, entradaB));
    EXPECT_EQ(leRastreio(db(), consultaDoItemPedido(1, {501, 7, 1})).size(), 0);
}

}  // namespace
}  // namespace pcp::test
