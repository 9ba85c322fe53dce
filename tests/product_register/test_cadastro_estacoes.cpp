// The product register beside another workstation: a product it is changing
// is not deleted under it, and a new product is held from the moment it is
// created until it is saved or dropped.
#include "CadastroFixture.h"
#include "RecordLocks.h"

using namespace pcp;
using namespace pcp::test;
using namespace Qt::Literals::StringLiterals;

namespace {

class CadastroEstacoes : public CadastroFixture {
protected:
    // What another workstation finds when it tries to take the product.
    bool outraEstacaoPega(qint64 codigo)
    {
        return store->locks().separate()->tryLock(u"Estproma"_s, {1, codigo}).held();
    }
};

TEST_F(CadastroEstacoes, AProductAnotherWorkstationChangesIsNotDeletedUnderIt)
{
    produtoCompleto(10, u"BASE"_s);
    parametro(u"PermiteExcluirProdutos"_s, true);
    {
        RecordLock outra = store->locks().separate()->tryLock(u"Estproma"_s, {1, 10});
        ASSERT_TRUE(outra.held());
        // asked before the reason is typed in, and nothing more once refused
        run(uR"S(
            abre TFoCadProduto
            mensagem "Existe outro usuário alterando este registro" titulo "Registro bloqueado" botoes OKCancelar responde Cancelar
            clica btExcluir
            confere-linhas grid 1
        )S"_s);
    }
    EXPECT_EQ(texto(u"SELECT COUNT(*) FROM Estproma"_s), u"1"_s);
    // once let go, the question comes; a No lets the product go too
    run(uR"S(
        mensagem "Confirma exclusao do registro?\r\rNa tela a seguir, informe o motivo da exclusão com no mínimo 10 caracteres..." botoes SimNao responde Nao
        clica btExcluir
        confere-linhas grid 1
    )S"_s);
    EXPECT_TRUE(outraEstacaoPega(10));
}

// Trying again while the other workstation holds the product is not a
// deletion: nothing is audited until the user confirms with a reason, and
// then one row, however often the lock was tried.
TEST_F(CadastroEstacoes, TriesForTheLockWriteNoAuditRowAndTheDeletionOne)
{
    produtoCompleto(10, u"BASE"_s);
    parametro(u"PermiteExcluirProdutos"_s, true);
    {
        RecordLock outra = store->locks().separate()->tryLock(u"Estproma"_s, {1, 10});
        ASSERT_TRUE(outra.held());
        run(uR"S(
            abre TFoCadProduto
            mensagem "Existe outro usuário alterando este registro" botoes OKCancelar responde OK
            mensagem "Existe outro usuário alterando este registro" botoes OKCancelar responde OK
            mensagem "Existe outro usuário alterando este registro" botoes OKCancelar responde Cancelar
            clica btExcluir
            confere-linhas grid 1
        )S"_s);
    }
    EXPECT_EQ(auditoria().count(u"Exclusão de Produto"_s), 0) << auditoria().toStdString();
    run(uR"S(
        mensagem "Confirma exclusao do registro?\r\rNa tela a seguir, informe o motivo da exclusão com no mínimo 10 caracteres..." botoes SimNao responde Sim
        entrada "Informe o motivo da exclusão :" responde "produto duplicado"
        mensagem "Produto excluido com sucesso!!!" icone informacao
        clica btExcluir
        confere-linhas grid 0
    )S"_s);
    EXPECT_EQ(auditoria().count(u"Exclusão de Produto"_s), 1) << auditoria().toStdString();
}

TEST_F(CadastroEstacoes, ANewProductIsHeldUntilItIsSavedOrDropped)
{
    produtoCompleto(10, u"BASE"_s);
    run(uR"S(
        abre TFoCadProduto
        entrada "Incluir Novo" responde "58"
        clica Incluir
        confere Cod_Reduz "58"
    )S"_s);
    EXPECT_FALSE(outraEstacaoPega(58));
    run(u"clica BotaoCancelar"_s);
    EXPECT_TRUE(outraEstacaoPega(58));
    EXPECT_EQ(texto(u"SELECT COUNT(*) FROM Estproma WHERE Cod_Reduz = 58"_s), u"0"_s);
}

}  // namespace
