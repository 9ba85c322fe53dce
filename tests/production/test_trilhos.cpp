// The rail register: the code it gives, what a rail must hold, the return to
// the first rail after Gravar and Cancelar, and a deletion that leaves the
// forecast lines naming the rail alone.
#include "CompanyScreens.h"
#include "ProducaoTables.h"
#include "ProductionScreens.h"

namespace pcp::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// Drives the TfoCadTrilhos screen with scripted steps over a company that holds only the
// production tables. Each test seeds Trilho rows with direct inserts, then checks both the grid
// and the stored rows. In each script, abre opens the screen, confere lines read the grid or query
// the database, and each mensagem line states the expected message box, and its answer, before the
// click that raises it.
class Trilhos : public CompanyScreens {
protected:
    // The production catalog is what makes Trilho and PrevProd exist for the direct inserts below.
    void declareTables(Catalog& c) override { declareProductionTables(c); }
    void registerScreens(ScreenRegistry& r) override { registerProductionScreens(r); }

    // Writes a rail without going through the screen, so a test can place another branch's rail or
    // pick its code; the values bind in column order.
    void trilho(int filial, int codigo, const QString& descricao, double qtdHora)
    {
        exec(u"INSERT INTO Trilho (Filial, Cod_Trilho, Descricao, QtdHora) VALUES (?, ?, ?, ?)"_s,
             {filial, codigo, descricao, qtdHora});
    }
    QString sql(const QString& text) { return CompanyScreens::sql(text).toString(); }
};

// The grid lists only branch 1's two rails, yet Incluir proposes 8, one past the highest code of
// any branch. Quantities show with three decimals in Brazilian format: the stored 80 appears as
// 80,000, and the typed 1.250,5 is stored as 1250.5. After Gravar, and after cancelling an edit of
// row 2, Alterar opens MISTURADOR 1, so the selection went back to the first row. The cancelled 90
// never reaches the table.
TEST_F(Trilhos, IncluirTakesTheNextCodeOfTheWholeTableAndReturnsToTheFirstRail)
{
    trilho(1, 1, u"MISTURADOR 1"_s, 120);
    trilho(1, 2, u"MOINHO"_s, 80);
    trilho(2, 7, u"ENVASE CAMPINAS"_s, 300);  // another branch's rail holds the highest code
    run(uR"S(
        abre TfoCadTrilhos
        confere-titulo "Cadastro de Trilhos"
        confere-linhas grid 2
        confere-celula grid 1 "Código" "1"
        confere-celula grid 2 "Descrição" "MOINHO"
        confere-celula grid 2 "Qtd. Hora" "80,000"
        seleciona grid 2
        clica Incluir
        confere Cod_Trilho "8"
        confere-estado Descricao focado
        preenche Descricao "ENVASE 1"
        preenche QtdHora "1.250,5"
        clica Gravar
        confere-sql "select Filial from Trilho where Cod_Trilho = 8" "1"
        confere-sql "select Descricao from Trilho where Cod_Trilho = 8" "ENVASE 1"
        confere-sql "select QtdHora from Trilho where Cod_Trilho = 8" "1250.5"
        confere-linhas grid 3
        confere-celula grid 3 "Qtd. Hora" "1.250,500"
        clica Alterar
        confere Descricao "MISTURADOR 1"
        clica Cancelar
        seleciona grid 2
        clica Alterar
        confere Descricao "MOINHO"
        preenche QtdHora "90"
        clica Cancelar
        confere-sql "select QtdHora from Trilho where Cod_Trilho = 2" "80"
        clica Alterar
        confere Descricao "MISTURADOR 1"
        clica Cancelar
    )S"_s);
}

// Each failing case expects the error box at Gravar, focus on the field at fault, Gravar still
// enabled, and only the two seeded rows left. The name check ignores case and a trailing space:
// "misturador 1 " clashes with MISTURADOR 1 and is quoted trimmed. MOINHO, taken in branch 2, is
// still accepted in branch 1.
TEST_F(Trilhos, GravarRefusesARailWithoutNameOrOutputAndWritesNothing)
{
    trilho(1, 1, u"MISTURADOR 1"_s, 120);
    trilho(2, 2, u"MOINHO"_s, 80);  // names repeat only within a branch
    struct Case {
        const char* name;
        QString descricao;
        QString qtdHora;
        QString message;
        QString focused;
    };
    const Case cases[] = {
        {"no name", u""_s, u"100"_s, u"Informe a descrição do trilho."_s, u"Descricao"_s},
        {"name of another rail", u"misturador 1 "_s, u"100"_s,
         u"A descrição \"misturador 1\" já é usada pelo trilho 1."_s, u"Descricao"_s},
        {"no output", u"ENVASE"_s, u""_s, u"Produção por hora deve ser maior que zero"_s, u"QtdHora"_s},
        {"zero output", u"ENVASE"_s, u"0"_s, u"Produção por hora deve ser maior que zero"_s, u"QtdHora"_s},
        {"negative output", u"ENVASE"_s, u"-5"_s, u"Produção por hora deve ser maior que zero"_s, u"QtdHora"_s},
        {"letters", u"ENVASE"_s, u"12a"_s, u"'12a' não é um número válido (campo Qtde.p/Hora)"_s, u"QtdHora"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Double quotes in the expected message are escaped so the script keeps it as one quoted
        // argument; fecha lets the next case open a fresh screen.
        run(uR"S(
            abre TfoCadTrilhos
            clica Incluir
            preenche Descricao "%1"
            preenche QtdHora "%2"
            mensagem "%3" icone erro
            clica Gravar
            confere-estado %4 focado
            confere-estado BotaoGravar habilitado
            clica Cancelar
            confere-sql "select count(*) from Trilho" "2"
            fecha
        )S"_s.arg(c.descricao, c.qtdHora, QString(c.message).replace(u'"', u"\\\""_s), c.focused));
    }
    // the other branch's name is free here
    run(uR"S(
        abre TfoCadTrilhos
        clica Incluir
        preenche Descricao "MOINHO"
        preenche QtdHora "60"
        clica Gravar
        confere-sql "select count(*) from Trilho where Filial = 1 and Descricao = 'MOINHO'" "1"
    )S"_s);
}

// Answering Nao keeps both rails, and Sim removes rail 2 alone. The PrevProd line pointing at rail
// 2 survives the deletion, so forecast lines are not removed with their rail.
TEST_F(Trilhos, ExcluirAsksAndLeavesTheForecastLinesOfTheRail)
{
    trilho(1, 1, u"MISTURADOR 1"_s, 120);
    trilho(1, 2, u"MOINHO"_s, 80);
    // A branch 1 forecast line tied to rail 2, the rail that is later deleted.
    exec(u"INSERT INTO PrevProd (Filial, Sistema, Cod_CliFor, Num_PdCp, Sequencia, Seq_Prev, Cod_Trilho, "
         u"Quantidade, Qtd_Hora, Qtd_Saldo) VALUES (1, '0', 2, 10, 1, 1, 2, 100, 50, 100)"_s);
    run(uR"S(
        abre TfoCadTrilhos
        seleciona grid 2
        mensagem "Confirma eliminação deste registro ?" botoes SimNao responde Nao
        clica Excluir
        confere-sql "select count(*) from Trilho" "2"
        seleciona grid 2
        mensagem "Confirma eliminação deste registro ?" botoes SimNao responde Sim
        clica Excluir
        confere-sql "select count(*) from Trilho where Cod_Trilho = 2" "0"
        confere-sql "select count(*) from Trilho where Cod_Trilho = 1" "1"
        confere-sql "select count(*) from PrevProd where Cod_Trilho = 2" "1"
        confere-linhas grid 1
    )S"_s);
}

}  // namespace
}  // namespace pcp::test
