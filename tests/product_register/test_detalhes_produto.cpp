// The product's fiscal-region rates, sizes and observation lines: the codes
// refused before anything is written, the size catalogue a new size enters and
// its copy to the other companies, the numbering of observation lines, and the
// register's pages that write them (access codes 165 and 58, consult mode).
#include "CadastroFixture.h"
#include "DetalhesProduto.h"
#include "DistribuicaoFixture.h"
#include "RecordLocks.h"
#include "Transaction.h"

using namespace pcp;
using namespace pcp::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Message expected when no size code is left. The page scripts below also use it.
const QString kCatalogoCheio =
    u"Não há mais código disponível para tamanho. Contate imediatamente a Ardeno Informática!"_s;

// ---- the rules, on a group of companies ------------------------------------------------------

class DetalhesProduto : public DistribuicaoFixture {
protected:
    // lojaEmpresa 0 marks company 0, the Matriz, as the current one, and pastasDoCatalogo leaves
    // that company out of the group's targets.
    void SetUp() override
    {
        matriz = empresa(u"Matriz"_s, 0);
        contexto.lojaEmpresa = 0;
    }
    // Details are written for branch 1 of the given product in the Matriz store.
    ProdutoDoDetalhe produto(qint64 codigo = kCodigo) { return {matriz, 1, codigo}; }
    QString coluna(Store& s, const QString& consulta) { return colunaJunta(s.db(), consulta); }

    std::shared_ptr<Store> matriz;
};

// The target table's row count is compared before and after each case, so a refused code must
// write nothing. Each expected message is queued on script with its icon.
TEST_F(DetalhesProduto, RegionAndSizeCodesAreCheckedBeforeAnythingIsWritten)
{
    struct Caso {
        const char* nome;
        bool tamanho;  // a size, else a fiscal region
        QString texto;
        QString gravado;   // empty: nothing written
        QString mensagem;  // empty: none
        MsgIcon icone = MsgIcon::Error;
    };
    const QString regiaoInvalida = QString::fromUtf16(kRegiaoFiscalInvalida);
    const QString tamanhoInvalido = QString::fromUtf16(kTamanhoInvalido);
    // The cases run in order on one store, so the repeated A and P are refused because earlier
    // cases wrote them. Text is trimmed before its length is checked: "    GG44" becomes the four
    // characters GG44, while XXXXL keeps five.
    const Caso casos[] = {
        {"one letter", false, u"A"_s, u"A"_s, {}},
        {"blanks around the letter", false, u" b "_s, u"b"_s, {}},
        {"the same region again", false, u"A"_s, {}, QString::fromUtf16(kRegiaoFiscalExiste), MsgIcon::Information},
        {"two letters", false, u"AB"_s, {}, regiaoInvalida},
        {"nothing typed", false, u""_s, {}, regiaoInvalida},
        {"only a blank", false, u" "_s, {}, regiaoInvalida},
        {"a size", true, u"P"_s, u"P"_s, {}},
        {"four characters typed after the box's blanks", true, u"    GG44"_s, u"GG44"_s, {}},
        {"the same size again", true, u"P"_s, {}, QString::fromUtf16(kTamanhoExiste), MsgIcon::Information},
        {"five characters", true, u"XXXXL"_s, {}, tamanhoInvalido},
        {"the box's four blanks", true, u"    "_s, {}, tamanhoInvalido},
        {"nothing typed", true, u""_s, {}, tamanhoInvalido},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A region goes to AliqBase and a size to Tamanho.
        const QString tabela = c.tamanho ? u"Tamanho"_s : u"AliqBase"_s;
        const qint64 antes = coluna(*matriz, u"SELECT COUNT(*) FROM "_s + tabela).toLongLong();
        if (!c.mensagem.isEmpty())
            script.expect(c.mensagem).icon = c.icone;
        const std::optional<QString> r =
            c.tamanho ? incluiTamanho(produto(), c.texto) : incluiRegiaoFiscal(produto(), c.texto);
        checkScript();
        EXPECT_EQ(r.value_or(QString()), c.gravado);
        const qint64 depois = coluna(*matriz, u"SELECT COUNT(*) FROM "_s + tabela).toLongLong();
        EXPECT_EQ(depois - antes, c.gravado.isEmpty() ? 0 : 1);
    }
    // Only "A" and the trimmed "b" were stored as regions, and P and GG44 as sizes.
    EXPECT_EQ(coluna(*matriz, u"SELECT REGIAOFISC FROM AliqBase ORDER BY REGIAOFISC"_s), u"A b"_s);
    EXPECT_EQ(coluna(*matriz, u"SELECT TAMANHO FROM Tamanho ORDER BY TAMANHO"_s), u"GG44 P"_s);
    // the same code is free for another product
    EXPECT_EQ(incluiRegiaoFiscal(produto(kCodigo + 1), u"A"_s).value_or(QString()), u"A"_s);
}

// Each new line takes the product's highest Sequencia plus one. After 1, 2 and 3 are written and 2
// is deleted, the next is 4.
TEST_F(DetalhesProduto, ObservationLinesAreNumberedAfterTheProductsHighest)
{
    Database& db = matriz->db();
    EXPECT_EQ(proximaSequencia(db, 1, kCodigo), 1);
    EXPECT_EQ(incluiObservacao(produto(), u"PRIMEIRA"_s), 1);
    EXPECT_EQ(incluiObservacao(produto(), u"SEGUNDA"_s), 2);
    EXPECT_EQ(incluiObservacao(produto(), u"TERCEIRA"_s), 3);
    db.exec(u"DELETE FROM ObseProd WHERE Sequencia = 2"_s);
    EXPECT_EQ(incluiObservacao(produto(), u"QUARTA"_s), 4) << "a gap is not filled";
    // other products and branches keep their own numbering
    EXPECT_EQ(incluiObservacao(produto(kCodigo + 1), u"OUTRO"_s), 1);
    EXPECT_EQ(incluiObservacao({matriz, 2, kCodigo}, u"FILIAL 2"_s), 1);
    // 731 is the product of produto(), so these are the lines written above for branch 1.
    EXPECT_EQ(linhasJuntas(db, u"SELECT Sequencia, Observacao FROM ObseProd WHERE Filial = 1 AND Cod_Reduz = 731"
                               " ORDER BY Sequencia"_s),
              u"1|PRIMEIRA 3|TERCEIRA 4|QUARTA"_s);
    // a line longer than the field is refused by the table layer and not written
    EXPECT_THROW(incluiObservacao(produto(), QString(71, u'X')), DbError);
    // The refused 71-character line used up no number, so the next is still 5.
    EXPECT_EQ(proximaSequencia(db, 1, kCodigo), 5);
}

// catalogaTamanho adds the size to the store's Tamanhos catalogue and copies the row to the other
// companies' stores. copia.empresas counts the stores written, copia.erros keeps one text per
// failure, and a failure is shown as an error message.
TEST_F(DetalhesProduto, ANewCatalogueRowIsCopiedToTheOtherCompaniesOfTheGroup)
{
    auto sul = empresa(u"Sul"_s, 1);
    auto norte = empresa(u"Norte"_s, 2);
    // this very store listed again under another code is never a target
    contexto.empresas.append({9, matriz->folder(), u"Matriz de novo"_s});
    // A company with no folder makes its copy fail, which is the one expected error.
    empresaSemPasta(u"Fechada"_s, 3);
    // Sul already holds code 1 as OLD. Afterwards it holds only 1|P|P, so the target's row with
    // that code is replaced.
    insereLinha(sul->db(), u"Tamanhos"_s, {{u"Codigo"_s, 1}, {u"Tamanho"_s, u"OLD"_s}, {u"Descricao"_s, u"OLD"_s}});

    GuardaMensagens guarda;
    CatalogoDoTamanho r;
    {
        MessageServiceScope escopo(guarda);
        // The scope sends messages to guarda, so the one error shown can be counted.
        r = catalogaTamanho(*matriz, u"P"_s, contexto);
    }
    ASSERT_EQ(r.codigo, 1);
    EXPECT_EQ(r.copia.empresas, 2);
    ASSERT_EQ(r.copia.erros.size(), 1) << "the company without a folder";
    EXPECT_TRUE(r.copia.erros.first().startsWith(u"Erro ao gravar tamanho nas demais bases!\r\rSql : Delete from"_s));
    ASSERT_EQ(guarda.mostradas.size(), 1);
    EXPECT_EQ(guarda.mostradas.first().icon, MsgIcon::Error);
    for (const auto& s : {matriz, sul, norte})
        EXPECT_EQ(linhasJuntas(s->db(), u"SELECT Codigo, Tamanho, Descricao FROM Tamanhos"_s), u"1|P|P"_s);
    EXPECT_EQ(coluna(*matriz, u"SELECT COUNT(*) FROM Tamanhos"_s), u"1"_s) << "not copied onto itself";

    // a size already catalogued adds no row and copies nothing
    insereLinha(norte->db(), u"Tamanhos"_s, {{u"Codigo"_s, 5}, {u"Tamanho"_s, u"NORT"_s}});
    r = catalogaTamanho(*matriz, u"P"_s, contexto);
    EXPECT_FALSE(r.codigo);
    EXPECT_EQ(r.copia.empresas, 0);
    EXPECT_EQ(coluna(*norte, u"SELECT Tamanho FROM Tamanhos ORDER BY Codigo"_s), u"P NORT"_s);
}

// With codes 1 to 999 taken, no code is left: the fixed message is shown, no code is returned and
// Sul gets nothing. The transaction only batches the 999 inserts.
TEST_F(DetalhesProduto, AFullCatalogueAddsNoRowAndCopiesNothing)
{
    auto sul = empresa(u"Sul"_s, 1);
    {
        Transaction t(matriz->db());
        for (int codigo = 1; codigo <= 999; ++codigo)
            insereLinha(matriz->db(), u"Tamanhos"_s, {{u"Codigo"_s, codigo}, {u"Tamanho"_s, QString::number(codigo)}});
        t.commit();
    }
    script.expect(kCatalogoCheio);
    const CatalogoDoTamanho r = catalogaTamanho(*matriz, u"XG"_s, contexto);
    EXPECT_FALSE(r.codigo);
    EXPECT_EQ(r.copia.empresas, 0);
    EXPECT_EQ(coluna(*sul, u"SELECT COUNT(*) FROM Tamanhos"_s), u"0"_s);
}

// Under 51 and 167 with store 0, the targets are the fixed folders of stores 1 to 7, leaving 0 and
// 8 out. Otherwise they are the group's folders except the current company's, so store 1 leaves
// /g/sul out.
TEST_F(DetalhesProduto, TheCatalogueGoesToStoresOneToSevenInVariants51And167AndElseToTheGroup)
{
    contexto.empresas = {{0, u"/g/matriz"_s}, {1, u"/g/sul"_s}, {2, u"/g/norte"_s}};
    for (int loja = 0; loja <= 8; ++loja)
        contexto.pastasFixas.insert(loja, u"/lojas/LOJA0%1"_s.arg(loja));
    const QStringList sete = {u"/lojas/LOJA01"_s, u"/lojas/LOJA02"_s, u"/lojas/LOJA03"_s, u"/lojas/LOJA04"_s,
                              u"/lojas/LOJA05"_s, u"/lojas/LOJA06"_s, u"/lojas/LOJA07"_s};
    struct Caso {
        int variante;
        int loja;
        QStringList pastas;
    };
    const Caso casos[] = {
        {51, 0, sete},
        {167, 0, sete},
        {0, 0, {u"/g/sul"_s, u"/g/norte"_s}},
        {124, 1, {u"/g/matriz"_s, u"/g/norte"_s}},
    };
    for (const Caso& c : casos) {
        contexto.fatModNf = c.variante;
        contexto.lojaEmpresa = c.loja;
        EXPECT_EQ(pastasDoCatalogo(*matriz, contexto), c.pastas) << c.variante;
    }
}

// ---- the register's pages ----------------------------------------------------------------------

class PaginasDetalhe : public CadastroFixture {
protected:
    // Each page test starts with product 10 and stamp 4, whose two descriptions the fiscal-region
    // page shows.
    void SetUp() override
    {
        CadastroFixture::SetUp();
        produtoCompleto(10, u"VERNIZ"_s);
        linha(u"Carimbo"_s, {{u"Car_Codigo"_s, 4}, {u"CAR_DESC1"_s, u"ICMS DIFERIDO"_s},
                             {u"CAR_DESC2"_s, u"CONFORME RICMS"_s}});
    }
};

// The typed "    M" is trimmed to M. The new size enters the catalogue with code 1 and GRADE of
// product 10 becomes 1. A second M is refused with an information message and the panel stays
// hidden.
TEST_F(PaginasDetalhe, ASizeIsPostedThenConfirmedWithItsPricesAndEntersTheCatalogue)
{
    run(uR"S(
        abre TFoCadProduto
        clica btAlterar
        clica "Tamanho"
        confere-estado painelTamanho oculto
        entrada "Incluir Novo" responde "    M"
        clica btIncluirTamanho
        confere-estado painelTamanho visivel
        confere-estado btGravarTamanho focado
        confere-estado grTamanho desabilitado
        confere-estado btIncluirTamanho desabilitado
        preenche edLista1Tamanho "12,5"
        preenche edCodEanTamanho "7890000000017"
        clica btGravarTamanho
        confere-estado painelTamanho oculto
        confere-celula grTamanho 1 "Tamanho" "M"
        entrada "Incluir Novo" responde "M"
        mensagem "Tamanho ja existe" icone informacao
        clica btIncluirTamanho
        confere-estado painelTamanho oculto
        clica BotaoGravar
    )S"_s);
    EXPECT_EQ(linhas(u"SELECT TAMANHO, LISTA1, GTIN_CodEAN FROM Tamanho WHERE Cod_Reduz = 10"_s),
              u"M|12.5|7890000000017"_s);
    EXPECT_EQ(linhas(u"SELECT Codigo, Tamanho FROM Tamanhos"_s), u"1|M"_s);
    EXPECT_EQ(texto(u"SELECT GRADE FROM Estproma WHERE Cod_Reduz = 10"_s), u"1"_s);

    // with the catalogue full the size row stays, prices and all
    {
        Transaction t(db());
        for (int codigo = 2; codigo <= 999; ++codigo)
            linha(u"Tamanhos"_s, {{u"Codigo"_s, codigo}, {u"Tamanho"_s, QString::number(codigo)}});
        t.commit();
    }
    // With the catalogue full, the XG row is still saved with its LISTA2 of 30; only the catalogue
    // gets no row. Deleting the first grid row then removes M.
    run(u"clica btAlterar\n"
        "clica \"Tamanho\"\n"
        "entrada \"Incluir Novo\" responde \"XG\"\n"
        "clica btIncluirTamanho\n"
        "preenche edLista2Tamanho \"30\"\n"
        "mensagem \""_s + kCatalogoCheio + u"\"\n"
        "clica btGravarTamanho\n"
        "confere-estado painelTamanho oculto\n"
        "confere-linhas grTamanho 2\n"
        "seleciona grTamanho 1\n"
        "mensagem \"Confirma eliminação deste tamanho ?\" responde Sim\n"
        "clica btExcluirTamanho\n"
        "confere-linhas grTamanho 1\n"_s);
    EXPECT_EQ(linhas(u"SELECT TAMANHO, LISTA2 FROM Tamanho WHERE Cod_Reduz = 10"_s), u"XG|30"_s);
    EXPECT_EQ(texto(u"SELECT COUNT(*) FROM Tamanhos WHERE Tamanho = 'XG'"_s), u"0"_s);
}

// Access code 58 guards the region's save. A cancelled password leaves the panel open and the row
// posted with only its code. The right password writes the rates and stamp 4, plus CstICMS 00 and
// ModBcST 4, taken from the leading codes of the chosen texts.
TEST_F(PaginasDetalhe, AFiscalRegionKeepsItsRatesAndStampBehindAccessCode58)
{
    senha(58, u"grava"_s);
    run(uR"S(
        abre TFoCadProduto
        clica btAlterar
        clica "Região Fiscal"
        entrada "Incluir Nova" responde "SP"
        mensagem "Codigo de Região Fiscal Invalida" icone erro
        clica btIncluirRegiao
        confere-estado painelRegiao oculto
        entrada "Incluir Nova" responde "S"
        clica btIncluirRegiao
        confere-estado edAliquota focado
        preenche edAliquota "18"
        preenche edBaseIcms "100"
        preenche COD_CARIMB "ICMS DIFERIDO"
        confere CAR_DESC2 "CONFORME RICMS"
        preenche CstICMS "00 Trib Integral"
        preenche ModBcST "4 Margem Valor Agregado (%)"
        clica btGravarRegiao
        confere-titulo "Entre com a senha 58"
        clica btCancelar
        aguarda 10 ms
        janela FoCadProduto
        confere-estado painelRegiao visivel
        confere-estado btGravarRegiao habilitado
    )S"_s);
    EXPECT_EQ(linhas(u"SELECT REGIAOFISC, ALIQUOTA, COD_CARIMB FROM AliqBase"_s), u"S||"_s) << "refused: nothing posted";
    run(uR"S(
        clica btGravarRegiao
        preenche EdSenha "grava"
        clica btOK
        aguarda 10 ms
        janela FoCadProduto
        confere-estado painelRegiao oculto
        confere-celula grRegiao 1 "% Aliquota" "18"
        confere CAR_DESC1 "ICMS DIFERIDO"
    )S"_s);
    EXPECT_EQ(linhas(u"SELECT REGIAOFISC, ALIQUOTA, BASEICMS, COD_CARIMB, CstICMS, ModBcST FROM AliqBase"_s),
              u"S|18|100|4|00|4"_s);

    // " X " clears the stamp after its question
    run(uR"S(
        clica btAlterarRegiao
        mensagem "Tem certeza que deseja deixar o carimbo desta região fiscal em branco ?" responde Sim
        clica btLimpaCarimbo
        clica btGravarRegiao
        preenche EdSenha "grava"
        clica btOK
        aguarda 10 ms
        janela FoCadProduto
        confere CAR_DESC1 ""
        mensagem "Confirma eliminação desta regiao fiscal ?" responde Nao
        clica btExcluirRegiao
    )S"_s);
    // The cleared stamp is stored empty, and the refused deletion keeps the row.
    EXPECT_EQ(linhas(u"SELECT REGIAOFISC, ALIQUOTA, COD_CARIMB FROM AliqBase"_s), u"S|18|"_s);
}

// Consult mode never asks for the code and leaves the buttons disabled. In alter mode, entering
// the region page asks for code 165, and asks again after a refusal. Once given, the code holds
// until the register closes.
TEST_F(PaginasDetalhe, FiscalRegionButtonsWaitForAccessCode165OncePerOpening)
{
    senha(165, u"fiscal"_s);
    run(uR"S(
        abre TFoCadProduto
        clica btConsultar
        clica "Região Fiscal"
        confere-estado btIncluirRegiao desabilitado
        clica BotaoCancelar
        clica btAlterar
        clica "Região Fiscal"
        confere-titulo "Entre com a senha 165"
        clica btCancelar
        aguarda 10 ms
        janela FoCadProduto
        confere-estado btIncluirRegiao desabilitado
        clica "Principal"
        clica "Região Fiscal"
        confere-titulo "Entre com a senha 165"
        preenche EdSenha "fiscal"
        clica btOK
        aguarda 10 ms
        janela FoCadProduto
        confere-estado btIncluirRegiao habilitado
        clica BotaoGravar
        clica btAlterar
        clica "Região Fiscal"
        confere-estado btIncluirRegiao habilitado
        clica BotaoCancelar
        fecha
    )S"_s);
    EXPECT_FALSE(ui.isOpen(u"TFoCadProduto"_s));
    // a new opening of the register asks again
    run(uR"S(
        abre TFoCadProduto
        clica btAlterar
        clica "Região Fiscal"
        confere-titulo "Entre com a senha 165"
        clica btCancelar
        aguarda 10 ms
        janela FoCadProduto
        confere-estado btIncluirRegiao desabilitado
    )S"_s);
}

TEST_F(PaginasDetalhe, ObservationLinesAreAddedChangedAndDeletedFromThePage)
{
    run(uR"S(
        abre TFoCadProduto
        clica btAlterar
        clica "Observações"
        confere-estado edObservacao desabilitado
        confere-estado btGravarObservacao desabilitado
        clica btIncluirObservacao
        confere-estado edObservacao focado
        confere-estado grObservacao desabilitado
        preenche edObservacao "DILUIR COM AGUARRAS"
        clica btGravarObservacao
        clica btIncluirObservacao
        preenche edObservacao "NAO APLICAR ABAIXO DE 10 GRAUS"
        clica btGravarObservacao
        clica btIncluirObservacao
        preenche edObservacao "RASCUNHO"
        clica btCancelarObservacao
        confere-linhas grObservacao 2
        seleciona grObservacao 2
        clica btAlterarObservacao
        confere edObservacao "NAO APLICAR ABAIXO DE 10 GRAUS"
        preenche edObservacao "NAO APLICAR ABAIXO DE 10 °C"
        clica btGravarObservacao
        seleciona grObservacao 1
        mensagem "Confirma exclusão do registro?" responde Sim
        clica btExcluirObservacao
        clica btIncluirObservacao
        preenche edObservacao "TERCEIRA"
        clica btGravarObservacao
        confere-celula grObservacao 2 "Sequência" "3"
    )S"_s);
    EXPECT_EQ(linhas(u"SELECT Sequencia, Observacao FROM ObseProd WHERE Cod_Reduz = 10 ORDER BY Sequencia"_s),
              u"2|NAO APLICAR ABAIXO DE 10 °C 3|TERCEIRA"_s);
}

// One script of checks serves both consult mode and variant 8 without access code 23. Each must
// show the rows with every detail button disabled.
TEST_F(PaginasDetalhe, DetailButtonsAreDisabledInConsultModeAndWhenDetailsAreNotWritable)
{
    linha(u"AliqBase"_s, {{u"Filial"_s, 1}, {u"Cod_Reduz"_s, 10}, {u"REGIAOFISC"_s, u"S"_s}, {u"ALIQUOTA"_s, 7}});
    linha(u"Tamanho"_s, {{u"Filial"_s, 1}, {u"Cod_Reduz"_s, 10}, {u"TAMANHO"_s, u"P"_s}});
    linha(u"ObseProd"_s, {{u"Filial"_s, 1}, {u"Cod_Reduz"_s, 10}, {u"Sequencia"_s, 1}, {u"Observacao"_s, u"X"_s}});
    const QString desabilitados = uR"S(
        clica "Região Fiscal"
        confere-linhas grRegiao 1
        confere-estado btIncluirRegiao desabilitado
        confere-estado btAlterarRegiao desabilitado
        confere-estado btExcluirRegiao desabilitado
        clica "Tamanho"
        confere-linhas grTamanho 1
        confere-estado btIncluirTamanho desabilitado
        confere-estado btAlterarTamanho desabilitado
        confere-estado btExcluirTamanho desabilitado
        clica "Observações"
        confere-linhas grObservacao 1
        confere-estado btIncluirObservacao desabilitado
        confere-estado btAlterarObservacao desabilitado
        confere-estado btExcluirObservacao desabilitado
        clica BotaoCancelar
    )S"_s;
    // fecha closes the register, so the second run opens it afresh.
    run(u"abre TFoCadProduto\nclica btConsultar\n"_s + desabilitados + u"fecha\n"_s);

    // variant 8 keeps the register open for reading when access code 23 is refused
    sessao().FatModNf = 8;
    // btCancelar below refuses this password dialog.
    senha(23, u"produtos"_s);
    run(u"abre TFoCadProduto\n"
        "clica btCancelar\n"
        "aguarda 20 ms\n"
        "janela FoCadProduto\n"
        "clica btAlterar\n"_s +
        desabilitados);
}

// Cancelling the product discards the 99 typed in the region panel. Reopening shows 7, and a later
// save writes 12.
TEST_F(PaginasDetalhe, CancellingTheProductDropsAFiscalRegionEditInProgress)
{
    linha(u"AliqBase"_s, {{u"Filial"_s, 1}, {u"Cod_Reduz"_s, 10}, {u"REGIAOFISC"_s, u"S"_s}, {u"ALIQUOTA"_s, 7}});
    run(uR"S(
        abre TFoCadProduto
        clica btAlterar
        clica "Região Fiscal"
        clica btAlterarRegiao
        preenche edAliquota "99"
        clica BotaoCancelar
        clica btAlterar
        clica "Região Fiscal"
        confere-estado painelRegiao oculto
        confere-estado btAlterarRegiao habilitado
        clica btAlterarRegiao
        confere edAliquota "7"
        preenche edAliquota "12"
        clica btGravarRegiao
    )S"_s);
    EXPECT_EQ(linhas(u"SELECT ALIQUOTA FROM AliqBase"_s), u"12"_s);
}

// A row in a panel is locked like any record: another workstation holding it
// gets the lock question, the panel's edit holds it against the others, and
// "Cancelar" of the product lets it go.
TEST_F(PaginasDetalhe, ARowInThePanelIsLockedAgainstAnotherWorkstation)
{
    // An AliqBase row's lock key is branch, product and region: {1, 10, "S"}.
    linha(u"AliqBase"_s, {{u"Filial"_s, 1}, {u"Cod_Reduz"_s, 10}, {u"REGIAOFISC"_s, u"S"_s}, {u"ALIQUOTA"_s, 7}});
    const QVariantList chave{1, 10, u"S"_s};
    RecordLock trava = store->locks().separate()->tryLock(u"AliqBase"_s, chave);
    ASSERT_TRUE(trava.held());
    run(uR"S(
        abre TFoCadProduto
        clica btAlterar
        clica "Região Fiscal"
        mensagem "Existe outro usuário alterando este registro" titulo "Registro bloqueado" botoes OKCancelar responde Cancelar
        clica btAlterarRegiao
        confere-estado painelRegiao oculto
        confere-estado btAlterarRegiao habilitado
    )S"_s);
    // Once released, the page's edit takes the lock and holds it, so another holder cannot lock
    // the row.
    trava.release();
    run(uR"S(
        clica btAlterarRegiao
        preenche edAliquota "99"
    )S"_s);
    EXPECT_FALSE(store->locks().separate()->tryLock(u"AliqBase"_s, chave).held());
    // BotaoCancelar lets the lock go, and the 99 never reaches the table.
    run(u"clica BotaoCancelar"_s);
    EXPECT_TRUE(store->locks().separate()->tryLock(u"AliqBase"_s, chave).held());
    EXPECT_EQ(linhas(u"SELECT ALIQUOTA FROM AliqBase"_s), u"7"_s);
}

}  // namespace
