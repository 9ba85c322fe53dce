// The check of a company's data: each fault found, counted and named by its
// first keys, on a company that is otherwise sound; the demo is sound.
#include "CapturaLote.h"
#include "DemoInstalacao.h"
#include "EmpresaFixture.h"
#include "Transaction.h"
#include "VerificaDados.h"

namespace pcp::test {
namespace {

// Each case here changes the data inside a transaction, and the check reads those changes on the
// same connection.
class Verifica : public EmpresaFixture {
protected:
    // The findings of the check with the statements applied, then taken back.
    ResultadoVerificacao comAlteracao(const QStringList& comandos)
    {
        // No commit follows, so the statements stay pending on db(). verificaDados reads the same
        // connection and sees them, and the findings are returned before tx leaves scope.
        Transaction tx(db());
        for (const QString& c : comandos)
            sql(c);
        return verificaDados(db());
    }
};

TEST_F(Verifica, FindsEachFaultOfAnOtherwiseSoundCompany)
{
    mesFechado();
    // Note 3 comes after the closed May and gives the first two cases their keys: branch 1, note
    // 3, 3, 9, 2024-06-10, plus item 1 for the item case.
    documento(3, u"2024-06-10"_s, kHistEntrada, 1, 10);
    // Formula BOA adds 40 + 60 = 100, so it passes; the ST 9 case below adds 60 + 30 = 90 and is
    // found.
    sql(u"INSERT INTO Formulai (Filial, Formula, OrdComp, Componente, Percentual) VALUES "
        u"(1, 'BOA', 1, 100, 40), (1, 'BOA', 2, 101, 60)"_s);
    // The base must be clean so that each case below yields exactly its own finding; on failure
    // the first finding is printed.
    ASSERT_TRUE(verificaDados(db()).limpo()) << verificaDados(db()).achados.value(0).texto().toStdString();

    // In the Benef case, row 5 names note 1, which exists; row 6 names note 77, and row 7 names a
    // destination note 88. So two rows are counted, keyed 1/6 and 1/7.
    const struct {
        const char* caso;
        QStringList comandos;
        QString achado;  // the finding's text, count and first keys
    } casos[] = {
        {"item sem cabeçalho", {u"DELETE FROM Notas WHERE Num_Nota = 3"_s},
         u"Itens de nota (Notai) sem o cabeçalho (Notas): 1 (1/3/3/9/2024-06-10/1)"_s},
        {"nota sem itens", {u"DELETE FROM Notai WHERE Num_Nota = 3"_s},
         u"Notas (Notas) sem itens (Notai): 1 (1/3/3/9/2024-06-10)"_s},
        {"beneficiamento sem nota",
         {u"INSERT INTO Benef (Filial, Chave, OCodClifor, ONum_Nota, OTipo_Nota, OData_Ent) "
          u"VALUES (1, 5, 9, 1, 3, '2024-05-03'), (1, 6, 9, 77, 3, '2024-05-03')"_s,
          u"INSERT INTO Benef (Filial, Chave, OCodClifor, ONum_Nota, OTipo_Nota, OData_Ent, DCodClifor, "
          u"DNum_Nota, DTipo_Nota, DData_Ent) VALUES (1, 7, 9, 1, 3, '2024-05-03', 9, 88, 3, '2024-05-03')"_s},
         u"Consumos de beneficiamento (Benef) sem a sua nota: 2 (1/6, 1/7)"_s},
        {"fórmula que não soma 100",
         {u"INSERT INTO Formulai (Filial, Formula, OrdComp, Componente, Percentual) VALUES "
          u"(1, 'ST 9', 1, 100, 60), (1, 'ST 9', 2, 101, 30)"_s},
         u"Fórmulas cujos percentuais não somam 100: 1 (1/ST 9 (90,0000%))"_s},
        {"saldo que o custo médio alteraria", {u"UPDATE Sldpr SET Fisico = Fisico + 1"_s},
         u"Saldos (Sldpr) da filial 1 em 05/2024 que o cálculo do custo médio alteraria: 1 (100//1)"_s},
        {"tabela que falta", {u"DROP TABLE Deposito"_s},
         u"Tabelas declaradas que faltam no banco de dados: 1 (Deposito)"_s},
        {"índice que falta", {u"DROP INDEX \"Notai__AnoMes\""_s},
         u"Índices declarados que faltam no banco de dados: 1 (Notai__AnoMes)"_s},
    };
    // Each case expects a single finding, so the statements of earlier cases must not still be in
    // force when the next one runs.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QStringList achados;
        for (const Achado& a : comAlteracao(c.comandos).achados)
            achados << a.texto();
        EXPECT_EQ(achados, QStringList{c.achado});
    }
}

// The batch command says each finding on stdout and ends with 1.
TEST_F(Verifica, TheBatchCommandEndsWithOneWhenSomethingIsFound)
{
    mesFechado();
    // Doubling the average cost makes the May balance differ from what the stock engine computed
    // in mesFechado.
    sql(u"UPDATE Sldpr SET Medio = Medio * 2"_s);
    fecha();
    const SaidaCapturada s = executaCapturando({u"--empresa"_s, pasta, u"verifica"_s});
    EXPECT_EQ(s.status, 1);
    EXPECT_TRUE(s.resultado.startsWith(u"Saldos (Sldpr) da filial 1 em 05/2024"_s)) << s.resultado.toStdString();
}

TEST_F(Verifica, TheDemoIsSound)
{
    fecha();
    Paths paths;
    // All three paths point to the temporary folder, so the demo is written inside it.
    paths.instalacao = paths.programa = paths.dados = raiz.path();
    QString erro;
    ASSERT_TRUE(criaDemo(paths, &erro)) << erro.toStdString();
    for (const QString& diretorio : {u"\\Dados\\Matriz"_s, u"\\Dados\\Sul"_s, u"\\Dados\\BoaVista"_s}) {
        SCOPED_TRACE(diretorio.toStdString());
        const SaidaCapturada s = executaCapturando({u"--empresa"_s, paths.companyFolder(diretorio), u"verifica"_s});
        EXPECT_EQ(s.status, 0) << s.resultado.toStdString();
    }
}

}  // namespace
}  // namespace pcp::test
