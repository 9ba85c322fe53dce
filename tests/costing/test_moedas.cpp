// The currency register: the code asked for by "Incluir", the access code, and
// the copy of a currency to another company of the installation.
#include "CustoFixture.h"
#include "CopiaRegistroEmpresa.h"
#include "Sessao.h"

#include <QDir>

using namespace pcp;
using namespace pcp::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// The fixture's currency table already holds two currencies: the count after each refusal stays 2.
class Moedas : public CustoFixture {};

// Incluir asks for the code in an input box. Text, a decimal comma, empty, zero, negative and
// 40000 are refused as invalid; code 2, which exists, gets an informational message instead. In
// every case btIncluir stays enabled and NOME_MOEDA disabled: no record was started.
TEST_F(Moedas, ACodeThatIsNotANewIntegerAddsNothing)
{
    struct Caso {
        QString digitado, mensagem, icone;
    };
    const QList<Caso> casos = {
        {u"abc"_s, u"Codigo invalido"_s, u"erro"_s},   {u"1,5"_s, u"Codigo invalido"_s, u"erro"_s},
        {u""_s, u"Codigo invalido"_s, u"erro"_s},      {u"0"_s, u"Codigo invalido"_s, u"erro"_s},
        {u"-3"_s, u"Codigo invalido"_s, u"erro"_s},    {u"40000"_s, u"Codigo invalido"_s, u"erro"_s},
        {u"2"_s, u"Codigo ja existe"_s, u"informacao"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado.toStdString());
        // The answer to the input box is scripted before the click that raises it.
        run(uR"S(
            abre TFoCadastroMoedas
            entrada "Incluir Novo" responde "%1"
            mensagem "%2" icone %3
            clica btIncluir
            confere-estado btIncluir habilitado
            confere-estado NOME_MOEDA desabilitado
            fecha
        )S"_s.arg(c.digitado, c.mensagem, c.icone));
        EXPECT_EQ(texto(u"select count(*) from MOEDA"_s), u"2"_s);
    }
}

// " 7 " is taken with its spaces trimmed, and the row is in MOEDA right after Incluir, before
// Gravar. The grid is ordered by name, so "AAA PESO" becomes row 1. Cancelling the inclusion of 9
// removes the row Incluir wrote. Row 3 is then EURO, code 2, and it is deleted.
TEST_F(Moedas, ANewCodeIsPostedAtOnceEditedAndListedByName)
{
    run(uR"S(
        abre TFoCadastroMoedas
        confere-titulo "Cadastro de Moedas"
        confere-celula grid 1 "Nome" "DOLAR AMERICANO"
        entrada "Incluir Novo" responde " 7 "
        clica btIncluir
        confere-sql "select count(*) from MOEDA where Cod_Moeda = 7" "1"
        confere-estado NOME_MOEDA focado
        preenche NOME_MOEDA "AAA PESO"
        preenche SIMBOLO "ARS"
        clica BotaoGravar
        confere-sql "select NOME_MOEDA from MOEDA where Cod_Moeda = 7" "AAA PESO"
        confere-celula grid 1 "Codigo" "7"
        entrada "Incluir Novo" responde "9"
        clica btIncluir
        clica BotaoCancelar
        confere-sql "select count(*) from MOEDA where Cod_Moeda = 9" "0"
        seleciona grid 3 1
        mensagem "Confirma eliminação desta moeda ?" botoes SimNao responde Sim
        clica btExcluir
        confere-sql "select count(*) from MOEDA where Cod_Moeda = 2" "0"
    )S"_s);
}

// Code 83 guards the currency screen and 80 the value screen. A wrong password closes the screen;
// the right one opens it with btIncluir enabled.
TEST_F(Moedas, AccessCodesCloseTheirScreenWhenRefused)
{
    struct Caso {
        QString tela;
        int codigo;
    };
    for (const Caso& c : {Caso{u"TFoCadastroMoedas"_s, 83}, Caso{u"TFoCadastroValores"_s, 80}}) {
        SCOPED_TRACE(c.tela.toStdString());
        senha(c.codigo, u"chave"_s);
        run(uR"S(
            abre %1
            confere-titulo "Entre com a senha %2"
            preenche EdSenha "errada"
            mensagem "Senha invalida" icone erro
            clica OK
        )S"_s.arg(c.tela).arg(c.codigo));
        // A refused password leaves the screen closed, not open with its buttons disabled.
        EXPECT_FALSE(ui.isOpen(c.tela));
        run(uR"S(
            abre %1
            preenche EdSenha "chave"
            clica OK
            confere-estado btIncluir habilitado
            fecha
        )S"_s.arg(c.tela));
    }
}

// ---- the copy to another company ---------------------------------------------------------

TableDef empresas()
{
    // The installation's company list: code, name and data folder of each company.
    TableDef t(u"Empresa"_s);
    t.field(u"Codigo"_s, FieldType::SmallInt).string(u"Nome"_s, 30).string(u"Diretorio"_s, 30).key({u"Codigo"_s});
    return t;
}

// Two folders are prepared, one for the installation's company list and one for company SUL, whose
// store is opened on its own. Session fields point to the list and name both companies. Row 2 of
// the name-ordered grid is EURO; its context menu offers the clone, the list shows both companies,
// and F3 confirms SUL.
TEST_F(Moedas, TheCurrencyIsClonedToTheCompanyChosen)
{
    const QString inst = QDir(tmp.path()).filePath(u"inst"_s);
    const QString sul = QDir(tmp.path()).filePath(u"sul"_s);
    for (const QString& pasta : {inst, sul}) {
        QDir().mkpath(pasta);
        preparaPastaDeTeste(pasta);
    }
    // The installation's company list, with MATRIZ in folder 'matriz' and SUL in folder 'sul'.
    Store::open(QDir(inst).filePath(u"Empresa.db"_s), {empresas()})
        ->db()
        .exec(u"INSERT INTO Empresa (Codigo, Nome, Diretorio) VALUES (1, 'MATRIZ', 'matriz'), (2, 'SUL', 'sul')"_s);
    // The destination company's store, opened before the copy and read after it.
    const auto destino = Store::openCompany(sul, catalog);
    sessao().ArquivoEmpresas = QDir(inst).filePath(u"Empresa.db"_s);
    sessao().RaizDados = tmp.path();
    sessao().ListaEmpresas = {EmpresaLista{u"01"_s, u"matriz"_s, u"MATRIZ"_s, 1, tmp.path()},
                              EmpresaLista{u"02"_s, u"sul"_s, u"SUL"_s, 2, sul}};
    run(uR"S(
        abre TFoCadastroMoedas
        seleciona grid 2 1
        menu-contexto grid "Clonar Registro P/ Outra Empresa"
        confere-linhas DbgLista 2
        seleciona DbgLista 2 1
        tecla F3
    )S"_s);
    // SUL receives EURO with its code 2 and symbol EUR, and no other currency.
    EXPECT_EQ(linhasJuntas(destino->db(), u"SELECT Cod_Moeda, NOME_MOEDA, SIMBOLO FROM MOEDA"_s), u"2|EURO|EUR"_s);
    // The copy records SUL, company 2, as its destination.
    EXPECT_EQ(empresaDestinoCopia(), 2);
}

}  // namespace
