// The product register's rules without the screen: the proposed code, the new
// row, the reserved and physical quantities, the reference, the deactivation
// check, delete and clone.
#include "CadastroFixture.h"
#include "CadastroProduto.h"
#include "CadastroProdutoAcoes.h"
#include "RecordLocks.h"

#include <QDir>

using namespace pcp;
using namespace pcp::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Adds a helper to open a cursor on Estproma to the register fixture, for the rules that work on a
// cursor.
class CadastroProduto : public CadastroFixture {
protected:
    // The caller owns the opened cursor, and the tests bind a reference to it for the length of
    // the test.
    std::unique_ptr<TableCursor> produtos()
    {
        auto t = std::make_unique<TableCursor>(store, u"Estproma"_s);
        t->open();
        return t;
    }
};

// Branch 1 holds 1..120, 20001..20050, 4014509 and 4014600. Variant 0 takes the highest plus one,
// 4014601. Variant 114 gives 121, just past the 1..120 run. Variant 51 gives 4014510, just past
// 4014509 instead of 4014600.
TEST_F(CadastroProduto, TheProposedCodeIsTheHighestOfTheBranchPlusOnePerVariant)
{
    for (qint64 c = 1; c <= 120; ++c)
        produto(c);
    for (qint64 c = 20001; c <= 20050; ++c)
        produto(c);
    produto(4014509);
    produto(4014600);
    // If branch 2 counted, variant 0 would propose 9000001 instead of 4014601.
    produto(9000000, {}, 2);  // another branch never counts
    struct Caso {
        int variante;
        qint64 proposta;
    } casos[] = {{0, 4014601}, {114, 121}, {51, 4014510}};
    for (const Caso& c : casos)
        EXPECT_EQ(propoeCodigoProduto(db(), 1, c.variante), c.proposta) << "variante " << c.variante;
    EXPECT_EQ(propoeCodigoProduto(db(), 3, 0), 1) << "a branch without products starts at 1";
}

// The local branch holds 57; the central store holds 900 in branch 1 and 5000 in branch 2. The
// result 901 comes from the central store's branch 1 alone. An empty path or a folder that does
// not exist throws DbError.
TEST_F(CadastroProduto, Variant123ProposesFromTheCentralCompanysStore)
{
    produto(57);
    const QString central = QDir(tmp.path()).filePath(u"central"_s);
    QDir().mkpath(central);
    {
        auto loja0 = Store::openCompany(central, catalog);
        NovoProduto(900).grava(*loja0);
        NovoProduto(5000, 2).grava(*loja0);
    }
    EXPECT_EQ(propoeCodigoProduto(db(), 1, 123, central), 901);
    EXPECT_THROW(propoeCodigoProduto(db(), 1, 123, QString()), DbError);
    EXPECT_THROW(propoeCodigoProduto(db(), 1, 123, QDir(tmp.path()).filePath(u"nenhuma"_s)), DbError);
}

// codigoDigitado trims blanks and gives nothing for letters, an empty text or a decimal comma.
// "0", "-3" and 2147483648 parse as numbers, but problemaCodigoNovo returns a non-empty problem
// for them. 2147483647 is the largest accepted.
TEST_F(CadastroProduto, OnlyAWholeNumberInAFieldsRangeIsANewCode)
{
    struct Caso {
        QString texto;
        std::optional<qint64> codigo;
        bool aceito;
    } casos[] = {{u"58"_s, 58, true},     {u" 58 "_s, 58, true},        {u"12a"_s, {}, false},
                 {u""_s, {}, false},      {u"1,5"_s, {}, false},        {u"0"_s, 0, false},
                 {u"-3"_s, -3, false},    {u"2147483647"_s, 2147483647, true}, {u"2147483648"_s, 2147483648, false}};
    for (const Caso& c : casos) {
        EXPECT_EQ(codigoDigitado(c.texto), c.codigo) << c.texto.toStdString();
        if (c.codigo) {
            EXPECT_EQ(problemaCodigoNovo(*c.codigo).isEmpty(), c.aceito) << c.texto.toStdString();
        }
    }
}

// The new row for code 58 gets GRADE 0, CONVERSAO 1, SITUACAO 1, SIT_TRIBUT 0, Nivel5 000001,
// Nivel6 000058 (the code padded to six digits), TRANSF_ICM 100 and the given date. Under variant
// 0, UNID_PAD is left empty.
TEST_F(CadastroProduto, TheNewRowIsPostedWithItsDefaultsAndAnExistingCodeIsRefused)
{
    produto(7, {{u"NOME1"_s, u"EXISTENTE"_s}});
    const auto cursor = produtos();
    TableCursor& t = *cursor;
    ASSERT_TRUE(insereProdutoNovo(t, 1, 58, 0, QDate(2026, 3, 4)));
    EXPECT_EQ(linhas(u"SELECT Filial, Cod_Reduz, GRADE, CONVERSAO, SITUACAO, SIT_TRIBUT, Nivel5, Nivel6, TRANSF_ICM,"
                     " TipoComplementoNfe, DataCadastro, UNID_PAD FROM Estproma WHERE Cod_Reduz = 58"_s),
              u"1|58|0|1|1|0|000001|000058|100|0|2026-03-04|"_s);
    // Variant 51 fills the unit with PC.
    ASSERT_TRUE(insereProdutoNovo(t, 1, 59, 51));
    EXPECT_EQ(texto(u"SELECT UNID_PAD FROM Estproma WHERE Cod_Reduz = 59"_s), u"PC"_s);

    // The message is scripted before the call. A code already in use shows it, returns false and
    // leaves the cursor in Browse, with no row written.
    script.expect(u"Produto ja existe"_s).icon = MsgIcon::Information;
    EXPECT_FALSE(insereProdutoNovo(t, 1, 7, 0));
    EXPECT_EQ(t.state(), TableCursor::State::Browse);
    // Rows are joined by a space and fields by "|", so "58|" and "59|" are the two new rows with
    // no name.
    EXPECT_EQ(linhas(u"SELECT Cod_Reduz, NOME1 FROM Estproma ORDER BY Cod_Reduz"_s), u"7|EXISTENTE 58| 59|"_s);
}

// Only items of type Osv, of kind Peca, of product 10 in branch 1 count. Of those, the ones whose
// header is "B" or "F" are left out. The sum is 2.5 (header "A") + 1 (header without a situation)
// + 4 (no header) = 7.5.
TEST_F(CadastroProduto, OnlyOpenServiceBudgetPartsReserveTheProduct)
{
    const auto item = [&](int filial, const QString& tipo, int orca, int n, qint64 cod, const QString& tipoItem,
                          double qtd) {
        linha(u"OrcaOfii"_s, {{u"Filial"_s, filial}, {u"Tipo"_s, tipo}, {u"NumOrca"_s, orca}, {u"Item"_s, n},
                              {u"Cod_Reduz"_s, cod}, {u"TipoItem"_s, tipoItem}, {u"Quantidade"_s, qtd}});
    };
    const auto cabecalho = [&](int orca, const QVariant& situacao) {
        linha(u"OrcaOfic"_s, {{u"Filial"_s, 1}, {u"Tipo"_s, u"Osv"_s}, {u"Codigo"_s, orca}, {u"Situacao"_s, situacao}});
    };
    EXPECT_EQ(quantidadeReservadaOrcamentos(db(), 1, 10), 0.0);
    cabecalho(1, u"A"_s);
    cabecalho(2, u"B"_s);
    cabecalho(3, u"F"_s);
    cabecalho(4, QVariant());
    item(1, u"Osv"_s, 1, 1, 10, u"Peca"_s, 2.5);    // open budget
    item(1, u"Osv"_s, 2, 1, 10, u"Peca"_s, 100);    // closed "B"
    item(1, u"Osv"_s, 3, 1, 10, u"Peca"_s, 100);    // closed "F"
    item(1, u"Osv"_s, 4, 1, 10, u"Peca"_s, 1);      // header without a situation
    item(1, u"Osv"_s, 5, 1, 10, u"Peca"_s, 4);      // no header at all
    item(1, u"Osv"_s, 999999, 1, 10, u"Peca"_s, 100);
    item(1, u"Orc"_s, 1, 2, 10, u"Peca"_s, 100);
    item(1, u"Osv"_s, 1, 3, 10, u"Serv"_s, 100);
    item(1, u"Osv"_s, 1, 4, 11, u"Peca"_s, 100);
    item(2, u"Osv"_s, 1, 1, 10, u"Peca"_s, 100);
    EXPECT_DOUBLE_EQ(quantidadeReservadaOrcamentos(db(), 1, 10), 7.5);
}

// Without all warehouses, the result is warehouse 1's 12.5 from the previous month. With all
// warehouses, it is 12.5 + 3 = 15.5. QTD_FIS (99) is neither read nor changed.
TEST_F(CadastroProduto, ThePhysicalStockIsTheMonthsWarehouseOneOrEveryWarehouse)
{
    const Mes mes = *Mes::daData(QDate::currentDate());
    const QString anterior = mes.anterior()->anoMes();
    produto(10, {{u"QTD_FIS"_s, 99}});
    linha(u"Sldpr"_s, {{u"Filial"_s, 1}, {u"Ano_Mes"_s, anterior}, {u"Cod_Reduz"_s, 10}, {u"Cod_Deposi"_s, 1},
                       {u"Fisico"_s, 12.5}});
    linha(u"Sldpr"_s, {{u"Filial"_s, 1}, {u"Ano_Mes"_s, mes.anoMes()}, {u"Cod_Reduz"_s, 10}, {u"Cod_Deposi"_s, 2},
                       {u"Fisico"_s, 3}});
    const ContextoEstoque contexto{1, 0};
    EXPECT_DOUBLE_EQ(fisicoDoMes(*store, contexto, mes, 10, false), 12.5)
        << "the month's warehouse-1 balance is recomputed from the previous month";
    EXPECT_DOUBLE_EQ(fisicoDoMes(*store, contexto, mes, 10, true), 15.5);
    EXPECT_EQ(texto(u"SELECT QTD_FIS FROM Estproma WHERE Cod_Reduz = 10"_s), u"99"_s) << "Estproma is left alone";
    // Formatted with a dot for thousands, a comma for decimals and six decimals.
    EXPECT_EQ(textoFisico(1234.5), u"1.234,500000"_s);
}

// Only another branch-1 product with the same text is a duplicate. The product's own code, branch
// 2's AZ-2, an empty reference, variant 90 and a different case ("az-1") are not.
// confereReferenciaDuplicada is true only for variant 0 when PermiteCadProdMesmaRef is off; the
// listed variants skip the check.
TEST_F(CadastroProduto, AReferenceIsADuplicateOnlyOnAnotherProductOfTheBranch)
{
    produto(10, {{u"REFERENCIA"_s, u"AZ-1"_s}});
    produto(20, {{u"REFERENCIA"_s, u"AZ-2"_s}}, 2);
    struct Caso {
        qint64 codigo;
        QString referencia;
        int variante;
        bool duplicada;
    } casos[] = {
        {11, u"AZ-1"_s, 0, true},   {10, u"AZ-1"_s, 0, false},  // the product keeps its own
        {11, u"AZ-2"_s, 0, false},  {11, u""_s, 0, false},      {11, u"AZ-1"_s, 90, false},
        {11, u"az-1"_s, 0, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(referenciaJaCadastrada(db(), 1, c.codigo, c.referencia, c.variante), c.duplicada)
            << c.codigo << " " << c.referencia.toStdString() << " variante " << c.variante;
    EXPECT_TRUE(confereReferenciaDuplicada(0, false));
    EXPECT_FALSE(confereReferenciaDuplicada(0, true)) << "PermiteCadProdMesmaRef";
    for (int v : {168, 184, 185, 192, 196, 209, 255})
        EXPECT_FALSE(confereReferenciaDuplicada(v, false)) << v;
}

// Variant 0 keeps the typed reference. Variant 112 builds "1205000731", which holds Nivel1 "2",
// Nivel2 "05" and the code padded to 000731 after a leading "1". Variants 51, 167 and 182 take
// RefFornec.
TEST_F(CadastroProduto, TheStoredReferenceFollowsTheVariant)
{
    produto(731, {{u"Nivel1"_s, u"2"_s}, {u"Nivel2"_s, u"05"_s}, {u"RefFornec"_s, u"FORN-9"_s}});
    const auto cursor = produtos();
    TableCursor& t = *cursor;
    ASSERT_TRUE(t.findKey({1, 731}));
    EXPECT_EQ(referenciaAGravar(0, u"CAIXA"_s, t), u"CAIXA"_s);
    EXPECT_EQ(referenciaAGravar(112, u"CAIXA"_s, t), u"1205000731"_s);
    for (int v : {51, 167, 182})
        EXPECT_EQ(referenciaAGravar(v, u"CAIXA"_s, t), u"FORN-9"_s) << v;
    // The warning fires only for variant 112 on an alteration whose levels differ from the row's
    // "2"/"05".
    EXPECT_FALSE(avisaReferenciaAlterada(112, u"A"_s, u"2"_s, u"05"_s, t));
    EXPECT_TRUE(avisaReferenciaAlterada(112, u"A"_s, u"3"_s, u"05"_s, t));
    EXPECT_TRUE(avisaReferenciaAlterada(112, u"A"_s, u"2"_s, u"06"_s, t));
    EXPECT_FALSE(avisaReferenciaAlterada(112, u"I"_s, u""_s, u""_s, t)) << "an insert has no old levels";
    EXPECT_FALSE(avisaReferenciaAlterada(0, u"A"_s, u"3"_s, u"05"_s, t));
}

// For January 2026: product 1 had stock in December and is refused, with one line per January
// balance row, so warehouse 4 is listed even at 0. Product 2 has no earlier stock but has an item
// this month. Product 3 has both. Product 4's December warehouses add up to 0. Product 5's stock
// is only in November. Branch 2 and variants 86 and 239 are never refused.
TEST_F(CadastroProduto, DeactivationIsRefusedWithStockLastMonthOrAnyItemThisMonth)
{
    const Mes mes = *Mes::de(2026, 1);
    const auto saldo = [&](qint64 cod, const QString& anoMes, int deposito, double fisico) {
        linha(u"Sldpr"_s, {{u"Filial"_s, 1}, {u"Ano_Mes"_s, anoMes}, {u"Cod_Reduz"_s, cod},
                           {u"Cod_Deposi"_s, deposito}, {u"Fisico"_s, fisico}});
    };
    const auto item = [&](qint64 cod, int nota, int parametro, double qtd) {
        linha(u"Notai"_s, {{u"Filial"_s, 1}, {u"Num_Nota"_s, nota}, {u"Tipo_Nota"_s, 1}, {u"Cod_Clifor"_s, 1},
                           {u"DT_ENTRADA"_s, QDate(2026, 1, 5)}, {u"Num_Item"_s, 1}, {u"ANO_MES"_s, u"202601"_s},
                           {u"Cod_Reduz"_s, cod}, {u"Parametro"_s, parametro}, {u"QUANTIDADE"_s, qtd}});
    };
    saldo(1, u"202512"_s, 1, 3);  // stock in December, the month before January
    saldo(1, u"202601"_s, 1, 3);
    saldo(1, u"202601"_s, 4, 0);
    item(2, 1, 10, 5);            // no stock before, one entry this month
    saldo(3, u"202512"_s, 1, 5);  // an exit this month leaves nothing, but there was an item
    item(3, 2, 60, 5);
    saldo(4, u"202512"_s, 1, 2);  // two warehouses cancel out, no item
    saldo(4, u"202512"_s, 2, -2);
    saldo(5, u"202511"_s, 1, 9);  // stock only two months ago
    const QString recusa = u"Produto com saldo não pode ser desativato"_s;
    EXPECT_EQ(bloqueioDesativacao(db(), 1, 1, mes, 0),
              QStringList({recusa, u"Saldo no deposito: 1"_s, u"Saldo no deposito: 4"_s}));
    EXPECT_EQ(bloqueioDesativacao(db(), 1, 2, mes, 0), QStringList{recusa});
    EXPECT_EQ(bloqueioDesativacao(db(), 1, 3, mes, 0), QStringList{recusa});
    EXPECT_TRUE(bloqueioDesativacao(db(), 1, 4, mes, 0).isEmpty());
    EXPECT_TRUE(bloqueioDesativacao(db(), 1, 5, mes, 0).isEmpty());
    EXPECT_TRUE(bloqueioDesativacao(db(), 2, 1, mes, 0).isEmpty()) << "another branch";
    for (int v : {86, 239})
        EXPECT_TRUE(bloqueioDesativacao(db(), 1, 1, mes, v).isEmpty()) << v;
}

// The first negative field is returned with its name and message. Product 1's PESO 1.5 passes and
// PESOBRUTO -0.1 is reported. Zero is not negative, so product 3 returns an empty optional.
TEST_F(CadastroProduto, NegativeWeightsAndPricesAreNamed)
{
    produto(1, {{u"PESO"_s, 1.5}, {u"PESOBRUTO"_s, -0.1}});
    produto(2, {{u"LISTA3"_s, -1}});
    produto(3, {{u"PESO"_s, 0}, {u"LISTA1"_s, 10}});
    const auto cursor = produtos();
    TableCursor& t = *cursor;
    ASSERT_TRUE(t.findKey({1, 1}));
    EXPECT_EQ(valorNegativo(t)->mensagem, u"Peso Bruto não pode ser negativo"_s);
    ASSERT_TRUE(t.findKey({1, 2}));
    EXPECT_EQ(valorNegativo(t)->campo, u"LISTA3"_s);
    ASSERT_TRUE(t.findKey({1, 3}));
    EXPECT_FALSE(valorNegativo(t));
}

// The texts are compared exactly, including the double blanks after "Produto" and the different
// spacing around "|" in the deletion text.
TEST_F(CadastroProduto, AuditTextsAreWordForWord)
{
    produto(15, {{u"NOME1"_s, u"TINTA"_s}, {u"CLAS_FISC"_s, u"32091010"_s}, {u"Producao"_s, u"S"_s}});
    const auto cursor = produtos();
    TableCursor& t = *cursor;
    ASSERT_TRUE(t.findKey({1, 15}));
    EXPECT_EQ(textoAuditoriaGravacao(u"I"_s, t), u"Inclusão Produto  |15|TINTA |Class Fisc 32091010 |Producao: S"_s);
    EXPECT_EQ(textoAuditoriaGravacao(u"A"_s, t), u"Edição de Produto  |15|TINTA |Class Fisc 32091010 |Producao: S"_s);
    EXPECT_EQ(textoAuditoriaProducao(u"N"_s, u"S"_s),
              u"Edição de Produto Campo Produto Produção alterado de  N para S"_s);
    EXPECT_EQ(textoAuditoriaExclusao(15, u"TINTA"_s, u"32091010"_s, u"duplicado!"_s),
              u"Exclusão de Produto  |15 |TINTA |Class Fisc 32091010|Motivo:duplicado!"_s);
}

// ---- delete -----------------------------------------------------------------------------------

class ExclusaoProduto : public CadastroProduto {
protected:
    // Branches 1 and 2 each get product 10 with a size row and a rate row, so each deletion shows
    // what stays in branch 2.
    void SetUp() override
    {
        CadastroProduto::SetUp();
        for (int filial : {1, 2}) {
            produto(10, {{u"NOME1"_s, u"TINTA"_s}}, filial);
            linha(u"Tamanho"_s, {{u"Filial"_s, filial}, {u"Cod_Reduz"_s, 10}, {u"TAMANHO"_s, u"P"_s}});
            linha(u"AliqBase"_s, {{u"Filial"_s, filial}, {u"Cod_Reduz"_s, 10}, {u"REGIAOFISC"_s, u"A"_s}});
        }
    }
    ResultadoExclusao exclui(const QString& motivo) { return excluiProduto(*store, 1, 10, motivo, {u"U01"_s}); }
    // The branches left in Estproma, Tamanho and AliqBase, joined by "/". "1 2/1 2/1 2" means
    // nothing was deleted.
    QString restantes()
    {
        return linhas(u"SELECT Filial FROM Estproma WHERE Cod_Reduz = 10 ORDER BY Filial"_s) + u"/"_s +
               linhas(u"SELECT Filial FROM Tamanho ORDER BY Filial"_s) + u"/"_s +
               linhas(u"SELECT Filial FROM AliqBase ORDER BY Filial"_s);
    }
};

TEST_F(ExclusaoProduto, AReasonOfNineCharactersDeletesNothingAndWritesNoAuditRow)
{
    EXPECT_EQ(exclui(u"123456789"_s), ResultadoExclusao::MotivoCurto);
    // Trimmed, this leaves "12345678", 8 characters.
    EXPECT_EQ(exclui(u"   12345678   "_s), ResultadoExclusao::MotivoCurto) << "blanks around it do not count";
    EXPECT_EQ(restantes(), u"1 2/1 2/1 2"_s);
    EXPECT_EQ(auditoria(), u""_s);
}

// A branch-2 invoice item blocks the branch-1 deletion, yet the audit row is written, with an
// empty class because the product has no CLAS_FISC.
TEST_F(ExclusaoProduto, AnItemOfAnyBranchKeepsTheProductButTheAuditRowStays)
{
    linha(u"Notai"_s, {{u"Filial"_s, 2}, {u"Num_Nota"_s, 1}, {u"Tipo_Nota"_s, 1}, {u"Cod_Clifor"_s, 1},
                       {u"DT_ENTRADA"_s, QDate(2020, 1, 1)}, {u"Num_Item"_s, 1}, {u"Cod_Reduz"_s, 10}});
    EXPECT_EQ(exclui(u"produto duplicado"_s), ResultadoExclusao::ComMovimento);
    EXPECT_EQ(restantes(), u"1 2/1 2/1 2"_s);
    EXPECT_EQ(auditoria(), u"X|Exclusão de Produto  |10 |TINTA |Class Fisc |Motivo:produto duplicado"_s);
}

// Ten characters is the minimum. All three tables lose only their branch-1 rows.
TEST_F(ExclusaoProduto, ExactlyTenCharactersDeleteTheBranchsProductSizesAndRates)
{
    EXPECT_EQ(exclui(u"1234567890"_s), ResultadoExclusao::Excluido);
    EXPECT_EQ(restantes(), u"2/2/2"_s);
}

TEST_F(ExclusaoProduto, AProductAnotherWorkstationEditsIsNotDeleted)
{
    // Another holder keeps the product's key. excluiProduto must throw DbError of kind
    // RecordLocked, and all rows stay.
    RecordLock trava = store->locks().separate()->tryLock(u"Estproma"_s, {1, 10});
    ASSERT_TRUE(trava.held());
    try {
        exclui(u"1234567890"_s);
        ADD_FAILURE() << "deleted under the other workstation";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbErrorKind::RecordLocked);
    }
    EXPECT_EQ(restantes(), u"1 2/1 2/1 2"_s);
}

// ---- clone and the abandoned insert -----------------------------------------------------------------

TEST_F(CadastroProduto, ACloneTakesEveryFieldAndTheNextCodeButNoDetails)
{
    // The clone gets 41: branch 1's highest code 40 plus one, with branch 2's 99 not counted.
    produto(10, {{u"NOME1"_s, u"TINTA AZUL"_s}, {u"UNID_PAD"_s, u"GL"_s}, {u"LISTA1"_s, 12.5},
                 {u"Nivel1"_s, u"01"_s}, {u"Nivel6"_s, u"000010"_s}, {u"GRADE"_s, u"1"_s},
                 {u"REFERENCIA"_s, u"AZ"_s}, {u"DataCadastro"_s, QDate(2020, 5, 6)}, {u"ProdutoControlado"_s, true}});
    produto(40);
    produto(99, {}, 2);
    linha(u"Tamanho"_s, {{u"Filial"_s, 1}, {u"Cod_Reduz"_s, 10}, {u"TAMANHO"_s, u"P"_s}});
    linha(u"AliqBase"_s, {{u"Filial"_s, 1}, {u"Cod_Reduz"_s, 10}, {u"REGIAOFISC"_s, u"A"_s}});
    linha(u"ObseProd"_s, {{u"Filial"_s, 1}, {u"Cod_Reduz"_s, 10}, {u"Sequencia"_s, 1}, {u"Observacao"_s, u"x"_s}});

    EXPECT_EQ(clonaProduto(store, 1, 10), 41);
    const QString campos =
        u"NOME1, UNID_PAD, LISTA1, Nivel1, REFERENCIA, DataCadastro, ProdutoControlado FROM Estproma WHERE Filial = 1"_s;
    EXPECT_EQ(linhas(u"SELECT "_s + campos + u" AND Cod_Reduz = 41"_s),
              linhas(u"SELECT "_s + campos + u" AND Cod_Reduz = 10"_s));
    // Nivel6 is rebuilt from the new code and GRADE is reset to 0. The other listed fields,
    // including DataCadastro and ProdutoControlado, are copied.
    EXPECT_EQ(linhas(u"SELECT Nivel6, GRADE FROM Estproma WHERE Cod_Reduz = 41"_s), u"000041|0"_s);
    for (const QString& t : {u"Tamanho"_s, u"AliqBase"_s, u"ObseProd"_s})
        EXPECT_EQ(texto(u"SELECT COUNT(*) FROM %1 WHERE Cod_Reduz = 41"_s.arg(t)), u"0"_s) << t.toStdString();
    // An unknown source returns nullopt and adds no row, so the rows are 10, 40, 99 and 41.
    EXPECT_EQ(clonaProduto(store, 1, 77), std::nullopt);
    EXPECT_EQ(texto(u"SELECT COUNT(*) FROM Estproma"_s), u"4"_s);
}

TEST_F(CadastroProduto, AnAbandonedNewProductGoesWithWhatWasEnteredUnderItsCode)
{
    produto(5);
    const auto cursor = produtos();
    TableCursor& t = *cursor;
    // The row is put back in edit with a changed name, to show that the discard works on a record
    // being edited.
    ASSERT_TRUE(insereProdutoNovo(t, 1, 6, 0));
    t.edit();
    t.setValue(u"NOME1"_s, u"RASCUNHO"_s);
    linha(u"Tamanho"_s, {{u"Filial"_s, 1}, {u"Cod_Reduz"_s, 6}, {u"TAMANHO"_s, u"P"_s}});
    linha(u"AliqBase"_s, {{u"Filial"_s, 1}, {u"Cod_Reduz"_s, 6}, {u"REGIAOFISC"_s, u"A"_s}});
    linha(u"ObseProd"_s, {{u"Filial"_s, 1}, {u"Cod_Reduz"_s, 6}, {u"Sequencia"_s, 1}, {u"Observacao"_s, u"x"_s}});
    linha(u"Tamanho"_s, {{u"Filial"_s, 2}, {u"Cod_Reduz"_s, 6}, {u"TAMANHO"_s, u"P"_s}});
    // Discarding removes code 6 and its branch-1 sizes, rates and notes. Branch 2's size row
    // stays, and the key's lock is let go so another holder can take it.
    descartaProdutoNovo(t);
    EXPECT_EQ(linhas(u"SELECT Cod_Reduz FROM Estproma"_s), u"5"_s);
    EXPECT_EQ(linhas(u"SELECT Filial FROM Tamanho"_s), u"2"_s);
    EXPECT_EQ(texto(u"SELECT COUNT(*) FROM AliqBase"_s) + texto(u"SELECT COUNT(*) FROM ObseProd"_s), u"00"_s);
    EXPECT_TRUE(store->locks().separate()->tryLock(u"Estproma"_s, {1, 6}).held());
}

}  // namespace
