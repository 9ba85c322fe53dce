// The markup register: numbering per branch, the dates it keeps, the audit
// log of each save and deletion, the searches and what it refuses.
#include "CustoFixture.h"
#include "RegisterScreen.h"

#include <QTableView>

using namespace pcp;
using namespace pcp::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Fixture for the markup register; its helper seeds rows with both dates set.
class Markup : public CustoFixture {
protected:
    // Both dates default to 2024-01-10, so an edit that stamps DtManutencao with today is visible.
    // Model 1 is the one whose ModeloCalculo_1 option the screen shows marked.
    void markup(int filial, int codigo, const QString& descricao, QDate data = QDate(2024, 1, 10))
    {
        linha(u"Markup"_s, {{u"Filial"_s, filial}, {u"Codigo_Markup"_s, codigo}, {u"Descricao"_s, descricao},
                            {u"DtCadastro"_s, data}, {u"DtManutencao"_s, data}, {u"ModeloCalculo"_s, 1}});
    }
    // Today in ISO form, as the date columns come back from the table.
    static QString hoje() { return QDate::currentDate().toString(Qt::ISODate); }
};

// Branch 2 already has code 5, yet branch 1 starts at 1 and then 2. Descriptions are saved in
// upper case, and fields left empty on the second save stay empty.
TEST_F(Markup, CodesAreNumberedPerBranchFromOneAndEverySaveIsLogged)
{
    // Without this row the numbering could not be shown to be per branch.
    markup(2, 5, u"OUTRA FILIAL"_s);
    run(uR"S(
        abre TfoCadMarkup
        confere-titulo "Cadastro e Consulta de Markup :"
        confere-linhas grid 0
        clica btIncluir
        confere Codigo_Markup "1"
        preenche Descricao "revenda padrao"
        preenche Per_Desconto1 "5"
        preenche MargemLucro "35,5"
        clica BotaoGravar
        clica btIncluir
        confere Codigo_Markup "2"
        preenche Descricao "construtoras"
        clica BotaoGravar
        confere-linhas grid 2
        confere-celula grid 1 "Margem Lucro" "35,50"
    )S"_s);
    // In the expected text, rows are separated by a space and columns by '|'. Both dates of each
    // new row are today.
    EXPECT_EQ(linhas(u"SELECT Filial, Codigo_Markup, Descricao, Per_Desconto1, MargemLucro, DtCadastro, DtManutencao, "
                     u"ModeloCalculo FROM Markup WHERE Filial = 1 ORDER BY Codigo_Markup"_s),
              u"1|1|REVENDA PADRAO|5|35.5|%1|%1|1 1|2|CONSTRUTORAS|||%1|%1|1"_s.arg(hoje()));
    // One entry per save, with its code and the upper-case description; the double space after
    // "Markup" belongs to the logged text.
    EXPECT_EQ(auditoria(), (u"foCadMarkup|I|U01|Markup|Inclusão de Markup  |Codigo 1 |Descrição REVENDA PADRAO\n"
                            u"foCadMarkup|I|U01|Markup|Inclusão de Markup  |Codigo 2 |Descrição CONSTRUTORAS"_s)
                               .toStdString());
}

// Model 7 is not offered: no option is marked, and saving an edit keeps 7. With model 1 back,
// editing stamps DtManutencao with today, keeps DtCadastro, and marks ModeloCalculo_1. Answering
// Nao to the removal keeps the row; Sim deletes it.
TEST_F(Markup, EditarStampsTheMaintenanceDateAndExcluirLogsBeforeDeleting)
{
    markup(1, 1, u"REVENDA"_s);
    // The only row gets the model, so the screen must show a value it has no option for.
    exec(u"UPDATE Markup SET ModeloCalculo = 7"_s);  // a model the screen does not offer
    run(uR"S(
        abre TfoCadMarkup
        confere-estado ModeloCalculo_1 desmarcado
        clica Editar
        preenche Frete "2"
        clica BotaoGravar
        confere-sql "select ModeloCalculo from Markup" "7"
        fecha
    )S"_s);
    // The close makes the next "abre" reload the row with the model changed back to 1.
    ASSERT_FALSE(ui.isOpen(u"TfoCadMarkup"_s));
    exec(u"UPDATE Markup SET ModeloCalculo = 1"_s);
    run(uR"S(
        abre TfoCadMarkup
        clica Editar
        confere DtManutencao "%1"
        confere DtCadastro "10/01/2024"
        confere-estado ModeloCalculo_1 marcado
        preenche Frete "3"
        clica BotaoGravar
        mensagem "Tem certeza que deseja remover o registro de markup deste produto?" botoes SimNao responde Nao
        clica btExcluir
        confere-linhas grid 1
        mensagem "Tem certeza que deseja remover o registro de markup deste produto?" botoes SimNao responde Sim
        clica btExcluir
        confere-linhas grid 0
    )S"_s.arg(QDate::currentDate().toString(u"dd/MM/yyyy"_s)));
    // Two edit entries (E) and one exclusion (X), all with code 1; the exclusion still carries the
    // description of the row it removed.
    EXPECT_EQ(auditoria(), (u"foCadMarkup|E|U01|Markup|Edição de Markup  |Codigo 1 |Descrição REVENDA\n"
                            u"foCadMarkup|E|U01|Markup|Edição de Markup  |Codigo 1 |Descrição REVENDA\n"
                            u"foCadMarkup|X|U01|Markup|Exclusão de Markup  |Codigo 1 |Descrição REVENDA"_s)
                               .toStdString());
    EXPECT_EQ(texto(u"SELECT count(*) FROM Markup"_s), u"0"_s);
}

// Codes 1 to 4 are in branch 1 and code 9 only in branch 2. "revenda" finds REVENDA SUL, code 3,
// not REVENDA NORTE, code 4, so among prefix matches the lower code wins, whatever the case typed.
// Typing into one search field clears the other.
TEST_F(Markup, LocalizaFindsByCodeOrByTheStartOfTheDescription)
{
    for (int c = 1; c <= 4; ++c)
        markup(1, c, QStringList{u"VAREJO"_s, u"CONSTRUTORAS"_s, u"REVENDA SUL"_s, u"REVENDA NORTE"_s}[c - 1]);
    markup(2, 9, u"ZZZ OUTRA FILIAL"_s);
    // Code 9 and "zzz" are found only in branch 2, so both searches report not found: the search
    // stays in the current branch.
    run(uR"S(
        abre TfoCadMarkup
        preenche edCodigo "2"
        clica btLocaliza
        confere-celula grid 2 "Codigo" "2"
        confere Descricao "CONSTRUTORAS"
        preenche edDescricao "revenda"
        confere edCodigo ""
        clica btLocaliza
        confere Descricao "REVENDA SUL"
        preenche edCodigo "x"
        confere edDescricao ""
        mensagem "Codigo invalido" icone erro
        clica btLocaliza
        preenche edCodigo "9"
        mensagem "Markup não encontrado." icone informacao
        clica btLocaliza
        preenche edDescricao "zzz"
        mensagem "Markup não encontrado." icone informacao
        clica btLocaliza
    )S"_s);
}

// The first two steps select row 1, column 5, then press Enter.
TEST_F(Markup, EnterInTheGridMovesToTheNextColumnAndWraps)
{
    markup(1, 1, u"REVENDA"_s);
    run(uR"S(
        abre TfoCadMarkup
        seleciona grid 1 5
        tecla Enter
    )S"_s);
    auto* tela = qobject_cast<RegisterScreen*>(screens.find(u"TfoCadMarkup"_s));
    ASSERT_NE(tela, nullptr);
    // After one Enter the current column index is 5, the next one along.
    EXPECT_EQ(tela->grid()->currentIndex().column(), 5);
    run(u"tecla Enter"_s);
    // The next Enter wraps to column 0, so column index 5 is the last one Enter visits; with a
    // single row, the wrap stays on row 0.
    EXPECT_EQ(tela->grid()->currentIndex().column(), 0);
    EXPECT_EQ(tela->grid()->currentIndex().row(), 0);
}

// Each case starts an inclusion with a valid description, types one bad percentage, expects its
// error, then cancels and closes.
TEST_F(Markup, BadPercentagesAreRefusedAndWriteNothing)
{
    struct Caso {
        QString campo, digitado, mensagem;
    };
    const QList<Caso> casos = {
        {u"Per_Desconto3"_s, u"dez"_s, u"'dez' não é um número válido (campo % Desconto 3)"_s},
        {u"Ipi"_s, u"-5"_s, u"O campo Ipi não pode ser negativo."_s},
        {u"MargemLucro"_s, u"-0,01"_s, u"O campo Margem Lucro não pode ser negativo."_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campo.toStdString());
        run(uR"S(
            abre TfoCadMarkup
            clica btIncluir
            preenche Descricao "teste"
            preenche %1 "%2"
            mensagem "%3" icone erro
            clica BotaoGravar
            clica BotaoCancelar
            fecha
        )S"_s.arg(c.campo, c.digitado, c.mensagem));
    }
    // After all cases there is neither a row nor an audit entry, so no refused save wrote
    // anything.
    EXPECT_EQ(texto(u"SELECT count(*) FROM Markup"_s), u"0"_s);
    EXPECT_EQ(auditoria(), "");
}

}  // namespace
