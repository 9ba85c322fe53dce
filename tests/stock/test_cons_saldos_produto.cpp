// The balances query screen driven as a user would: the grid of one store,
// then every store of the installation, one of them with its folder gone,
// and the reading of the others interrupted; the product searches; "Todas as
// Lojas" after an external login.
#include "AccessTables.h"
#include "CompanyScreens.h"
#include "ConstrutorProduto.h"
#include "L_AutSen.h"
#include "Linhas.h"
#include "PesquisaProdutos.h"
#include "ProductTables.h"
#include "StockScreens.h"
#include "StockTables.h"
#include "TableRoutines.h"
#include "TfoConsSaldosPorProduto.h"

#include <QDir>
#include <QPushButton>
#include <QTableView>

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
        NovoProduto(100).nome(u"Esmalte"_s).tamanhos({u"P"_s, u"M"_s, u"G"_s}).grava(*store);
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

// Each box positions the grid in its own order: the code exactly, the name
// and the reference on the first that begins with the text (case and accents
// ignored), or else the nearest one after it.
TEST_F(ConsSaldosTest, SearchBoxesPositionTheGridInTheirOrder)
{
    for (const auto& [filial, codigo, nome, referencia] :
         {std::tuple{1, 101, u"ÁGUA RAZ"_s, u"R-20"_s}, {1, 102, u"AGUADA"_s, u"R-100"_s}, {1, 103, u"CAL"_s, u"X-1"_s},
          {1, 1010, u"BASE"_s, u"R-2"_s}, {2, 104, u"AGUA DA FILIAL 2"_s, u"A-1"_s}})
        NovoProduto(codigo, filial).nome(nome).campo(u"REFERENCIA"_s, referencia).grava(*store);
    struct Caso {
        const char* caixa;
        QString texto;
        qint64 produto;  // 0: none
        QString primeiraLinha;  // column 1 of the grid's first row in that order
    };
    const Caso casos[] = {
        {"edCodigo", u"101"_s, 101, u"100"_s},
        {"edCodigo", u"10"_s, 0, u"100"_s},     // the exact code only
        {"edCodigo", u"104"_s, 0, u"100"_s},    // another branch's product
        {"edNome", u"água r"_s, 101, u"101"_s},  // accent and case ignored
        {"edNome", u"agua"_s, 101, u"101"_s},    // the first in name order: "ÁGUA RAZ" before "AGUADA"
        {"edNome", u"B"_s, 1010, u"101"_s},
        {"edNome", u"BB"_s, 103, u"101"_s},      // none begins so: the nearest after it
        {"edNome", u"zz"_s, 100, u"101"_s},      // none after it: the last row
        {"edReferencia", u"r-2"_s, 1010, u"100"_s},
        {"edReferencia", u"R-20"_s, 101, u"100"_s},
        {"edReferencia", u"r-1"_s, 102, u"100"_s},
    };
    run(u"abre TfoConsSaldosPorProduto\n"_s);
    auto* tela = qobject_cast<TfoConsSaldosPorProduto*>(screens.find(u"TfoConsSaldosPorProduto"_s));
    ASSERT_TRUE(tela);
    for (const Caso& c : casos) {
        const QString caixa = QString::fromLatin1(c.caixa);
        run(u"preenche edNome \"x\"\n"  // another box first: entering this one clears them all
            "preenche "_s + caixa + u" \""_s + c.texto + u"\"\n"_s);
        EXPECT_EQ(tela->pesquisa->produto(), c.produto) << c.caixa << " " << c.texto.toStdString();
        EXPECT_TRUE(tela->pesquisa->edNome->text().isEmpty() || caixa == u"edNome"_s);
        const QModelIndex primeira = tela->pesquisa->grProdutos->model()->index(0, 0);
        if (caixa == u"edNome"_s) {
            EXPECT_EQ(primeira.data().toString(), c.primeiraLinha) << c.texto.toStdString();
        }
    }
    // With no product chosen the query asks for one.
    run(uR"S(
        preenche edCodigo "999"
        mensagem "Informe o código do produto" icone aviso
        clica btOK
    )S"_s);
    // The product register positions the grid on its product.
    tela->setProduto(103);
    EXPECT_EQ(tela->pesquisa->produto(), 103);
}

// "Todas as Lojas" is offered by installation code and level; after an
// external login only to a user whose group has the grant, asked with the
// level "USU" whatever the user's level is.
TEST_F(ConsSaldosTest, AllStoresAfterAnExternalLoginNeedsTheGrant)
{
    const QString base = tmp.path() + u"/login/"_s;
    QDir().mkpath(base);
    auto login = Store::open(loginStorePath(base), loginTables());
    login->db().exec(u"INSERT INTO GruposUsuarios VALUES (10, 'Estoque', 'S');"
                     "INSERT INTO GruposPorUsuario VALUES (1, 10, 'ANA');"
                     "INSERT INTO PermissoesPorGrupo VALUES (10, 1, 'AcessoCnsSldProdTodasLjs', 'Lojas')"_s);
    struct Caso {
        int fatModNf;
        QString usuario, nivel;
        bool externo;
        bool visivel;
    };
    const Caso casos[] = {
        {207, u"BIA"_s, u"USU"_s, false, true},
        {207, u"BIA"_s, u"USU"_s, true, false},   // no grant
        {207, u"ANA"_s, u"USU"_s, true, true},
        {51, u"BIA"_s, u"SUP"_s, false, true},
        {51, u"BIA"_s, u"SUP"_s, true, false},    // a SUP gets no grant by level here
        {51, u"ANA"_s, u"ADM"_s, true, true},
        {51, u"ANA"_s, u"USU"_s, true, false},    // the grant does not lift the level rule
        {10, u"ANA"_s, u"ADM"_s, true, false},
    };
    for (const Caso& c : casos) {
        LimpaCachePermissoes();
        sessao().FatModNf = c.fatModNf;
        sessao().UsuarioAtual = c.usuario;
        sessao().NivelUsuario = c.nivel;
        sessao().LoginExterno = c.externo;
        sessao().BaseLogin = base;
        run(u"abre TfoConsSaldosPorProduto\nconfere-estado ckTodasLojas "_s +
            (c.visivel ? u"visivel"_s : u"oculto"_s) + u"\nfecha\n"_s);
    }
    LimpaCachePermissoes();
    sessao().LoginExterno = false;
}

}  // namespace
