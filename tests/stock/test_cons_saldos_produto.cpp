// The balances query screen driven as a user would: the grid of one store,
// then every store of the installation, one of them with its folder gone.
#include "CompanyScreens.h"
#include "Linhas.h"
#include "ProductTables.h"
#include "StockScreens.h"
#include "StockTables.h"
#include "TableRoutines.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;
using namespace pcp;

namespace {

class ConsSaldosTest : public test::CompanyScreens {
protected:
    void declareTables(Catalog& c) override
    {
        declareStockTables(c);
        declareProductTables(c);
    }
    void registerScreens(ScreenRegistry& registry) override { registerStockScreens(registry); }
    void SetUp() override
    {
        CompanyScreens::SetUp();
        setProgramFolder(tmp.path());
        exec(u"INSERT INTO Estproma (Filial, Cod_Reduz, NOME1) VALUES (1, 100, 'Esmalte')"_s);
        exec(u"INSERT INTO Tamanho (Filial, Cod_Reduz, TAMANHO) VALUES (1, 100, 'P'), (1, 100, 'M'), (1, 100, 'G')"_s);
        exec(u"INSERT INTO Cores (Codigo, Descricao) VALUES (1, 'Branco'), (2, 'Preto')"_s);
        for (auto [tam, dep, fis] : {std::tuple{"P", 1, 10}, {"M", 1, 20}, {"G", 1, 30}, {"P", 2, 4}, {"G", 2, 6}})
            exec(u"INSERT INTO Sldpr (Filial, Ano_Mes, Cod_Reduz, Tamanho, Cod_Deposi, Fisico) "
                 "VALUES (1, '202403', 100, ?, ?, ?)"_s,
                 {QString::fromLatin1(tam), dep, fis});
        exec(u"INSERT INTO Notas (Filial, Num_Nota, Tipo_Nota, Cod_Clifor, DT_ENTRADA, Est_Hist) "
             "VALUES (1, 7, 3, 9, '2024-02-10', 54)"_s);
        exec(u"INSERT INTO Notai (Filial, Num_Nota, Tipo_Nota, Cod_Clifor, DT_ENTRADA, Num_Item, Cod_Reduz, "
             "TAMANHO, Cod_Deposi, QUANTIDADE) VALUES (1, 7, 3, 9, '2024-02-10', 1, 100, 'M', 2, 3)"_s);
        sessao().FatModNf = 207;
        sessao().LojaEmpresa = 1;
        sessao().CodigoEmpresa = 1;
        sessao().NomeEmpresa = u"MATRIZ"_s;
    }
    // Another store of the installation, with one balance of size P.
    void loja(int n, const QString& nome, double fisico)
    {
        const QString pasta = tmp.filePath(u"Loja%1"_s.arg(n));
        if (fisico > 0) {
            QDir().mkpath(pasta);
            Catalog c;
            declareStockTables(c);
            auto s = Store::openCompany(pasta, c);
            test::insereLinha(s->db(), u"Sldpr"_s, {{u"Filial"_s, 1}, {u"Ano_Mes"_s, u"202403"_s},
                                                    {u"Cod_Reduz"_s, 100}, {u"Tamanho"_s, u"P"_s},
                                                    {u"Cod_Deposi"_s, 1}, {u"Fisico"_s, fisico}});
        }
        sessao().ListaEmpresas << EmpresaLista{u"%1"_s.arg(n, 2, 10, QChar(u'0')), u"Loja%1"_s.arg(n), nome, n, pasta};
    }
};

TEST_F(ConsSaldosTest, TwoWarehousesByThreeSizesWithWhatIsOutOnApproval)
{
    run(uR"S(
        abre TfoConsSaldosPorProduto
        confere-titulo "Consulta de Saldos por Produto"
        confere-estado ckTodasLojas visivel
        preenche edCodigo "100"
        preenche edMesAno "03/2024"
        clica btOK
        confere-linhas grSaldos 2
        confere-celula grSaldos 1 "Cor" "Branco (1)"
        confere-celula grSaldos 1 "Lj." "1"
        confere-celula grSaldos 1 "G" "30"
        confere-celula grSaldos 1 "M" "20"
        confere-celula grSaldos 1 "P" "10"
        confere-celula grSaldos 2 "Cor" "Preto (2)"
        confere-celula grSaldos 2 "G" "6"
        confere-celula grSaldos 2 "M" "0"
        confere-celula grSaldos 2 6 "3"
        confere-celula grSaldos 2 "P" "4"
        preenche ckOcultaTamanhos sim
        confere-estado grSaldos visivel
    )S"_s);
}

TEST_F(ConsSaldosTest, AllStoresAndAStoreWhoseFolderIsMissing)
{
    loja(1, u"Matriz"_s, 0);
    loja(2, u"Centro"_s, 5);
    loja(3, u"Bairro"_s, 8);
    run(uR"S(
        abre TfoConsSaldosPorProduto
        preenche edCodigo "100"
        preenche edMesAno "03/2024"
        preenche ckTodasLojas sim
        clica btOK
        confere-linhas grSaldos 4
        confere-celula grSaldos 3 "Lj." "2"
        confere-celula grSaldos 3 "Nome Loja" "Centro"
        confere-celula grSaldos 3 "P" "5"
        confere-celula grSaldos 4 "Nome Loja" "Bairro"
        confere-celula grSaldos 4 "P" "8"
        confere pbAndamento "100%"
    )S"_s);

    loja(4, u"Praia"_s, 0);
    const QString sumida = companyStorePath(tmp.filePath(u"Loja4"_s));
    run(u"janela foConsSaldosPorProduto\n"
        "mensagem \"Loja 04 (Praia): Banco de dados nao encontrado: "_s + sumida + u"\" icone erro\n"
        "clica btOK\n"
        "confere-estado btOK habilitado\n"_s);
}

}  // namespace
