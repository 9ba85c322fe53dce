// The average-cost update screen driven through the scenario runner: the
// classification walk and its stop rule, the installations' period locks,
// the processing-date guard, the confirmation, the audit row, a product
// another workstation holds, and "Interromper".
#include "AccessTables.h"
#include "ClassificacaoFixture.h"
#include "CliqueNaFila.h"
#include "CompanyScreens.h"
#include "RecordLocks.h"
#include "ResultadoExecucao.h"
#include "StockScreens.h"
#include "TDMFilial.h"
#include "TfoAtuCustoMedio.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <set>

namespace pcp::test {
namespace {

const QString kConfirma = u"Confirma atualizacao do custo medio"_s;
const QString kBloqueado = u"Existe outro usuário alterando este registro"_s;
const QString kEstoque = u"Lançamento no estoque menor que a data de processamento"_s;
const QString kFilial = u"Lancamento menor que a data de processamento"_s;

// Another workstation's program editing a record: a lock table of its own
// on the store, so its lock conflicts with every lock this process takes,
// exactly as another workstation's would.
class TravaDeOutraEstacao {
public:
    // Takes a lock table separate from the process's own and locks the record at once. The
    // conflict tests depend on this lock being held, so the check fails the test if the lock was
    // not obtained.
    TravaDeOutraEstacao(Store& store, const QString& tabela, const QVariantList& chave)
        : outra_(store.locks().separate()), trava_(outra_->tryLock(tabela, chave))
    {
        EXPECT_TRUE(trava_.held());
    }
    void libera() { trava_.release(); }  // as a program that posts or ends

private:
    // Declared before trava_ so it is constructed first, because trava_'s initializer calls
    // tryLock on it.
    std::shared_ptr<RecordLockTable> outra_;
    RecordLock trava_;
};

// Adds to the classification fixture the branch tables, two branches, their stock settings, branch
// 1's data module, a current user and the stock screens.
class AtuCustoMedio : public ClassificacaoFixture {
protected:
    void SetUp() override
    {
        ClassificacaoFixture::SetUp();
        // The branch tables are declared in a catalog of their own and then ensured on the store
        // the base fixture already opened.
        Catalog filiais;
        declareBranchTables(filiais);
        for (const TableDef& t : filiais.tables())
            store->ensure(t);
        linha(u"Filial"_s, {{u"Filial"_s, 1}, {u"NOME"_s, u"MATRIZ"_s}});
        linha(u"Filial"_s, {{u"Filial"_s, 2}, {u"NOME"_s, u"FILIAL"_s}});
        // Branch 1's stock settings start with no closing Data; only processamento changes it.
        // Branch 2's date lies far ahead.
        linha(u"Estoqcfg"_s, {{u"Filial"_s, 1}});
        linha(u"Estoqcfg"_s, {{u"Filial"_s, 2}, {u"Data"_s, u"2099-01-01"_s}});
        // The module is opened and positioned on branch 1 before it is installed globally. The
        // ASSERT stops SetUp if branch 1 cannot be found.
        dm = std::make_unique<TDMFilial>(store);
        dm->openBranchTables();
        ASSERT_TRUE(dm->positionOn(1));
        setDMFilial(dm.get());
        sessao().UsuarioAtual = u"U01"_s;
        registerStockScreens(screens);
    }
    void TearDown() override
    {
        // TearDown runs in the reverse order of SetUp: the screens are destroyed, then the global
        // module is unset, and only then does the base fixture tear down.
        screens.destroyAll();
        setDMFilial(nullptr);
        ClassificacaoFixture::TearDown();
    }

    // Every audit row of this month and the one before (a run may cross the
    // turn of a month): "Filial|Janela|Acao|Usuario|Tabela|Log".
    QStringList auditoria()
    {
        // Each month has its own audit table, named by nomeLogSistema. A month whose table does
        // not exist is skipped, so an empty list means no audit row was written.
        QStringList linhas;
        const QDate hoje = QDate::currentDate();
        for (const QDate& mes : {hoje.addMonths(-1), hoje}) {
            const QString nome = nomeLogSistema(mes);
            if (!db().tableExists(nome))
                continue;
            // coalesce turns a null Tabela into an empty field, which is why an expected row has
            // "||" with nothing between. AutoInc keeps the rows in the order they were written.
            Statement st = db().prepare(
                u"SELECT Filial || '|' || Janela || '|' || Acao || '|' || Usuario || '|' || "
                "coalesce(Tabela, '') || '|' || Log FROM %1 ORDER BY AutoInc"_s.arg(quoted(nome)));
            while (st.next())
                linhas << st.textValue(0);
        }
        return linhas;
    }
    void run(const QString& roteiro)
    {
        ui.useDatabase(db());
        ui.run(roteiro);
    }
    bool telaAberta() { return ui.isOpen(u"TfoAtuCustoMedio"_s); }
    // A null QVariant clears the column. With filial {}, only the stock closing date can refuse a
    // month.
    void processamento(const QVariant& filial, const QVariant& estoque)
    {
        db().prepare(u"UPDATE Filial SET DATAPROCES = ? WHERE Filial = 1"_s).bindList({filial}).run();
        db().prepare(u"UPDATE Estoqcfg SET Data = ? WHERE Filial = 1"_s).bindList({estoque}).run();
    }

    std::unique_ptr<TDMFilial> dm;
    ScreenHarness ui;
    ScreenRegistry& screens = ui.screens;
};

// ---- the walk ------------------------------------------------------------------------

TEST_F(AtuCustoMedio, ValuesTheProductsOfTheClassificationRangeAndClosesTheScreen)
{
    struct Caso {
        const char* nome;
        QString ini, fim;
        std::set<qint64> valorizados;
    };
    // The start and end values are 24-digit classifications. An empty one adds a blank script
    // line, which leaves the screen's default of all zeros to all nines.
    const Caso casos[] = {
        {"the default range: every product of the branch", {}, {}, {100, 200, 300}},
        // The slashes of the progress text sort below the digits: every
        // product of level "01" passes, whatever its lower levels; the first
        // one of level "02" stops the run.
        {"an end at level 01 takes all of level 01", {}, u"010000000000000000000000"_s, {100, 200}},
        {"the start positions the walk", u"010020000000000000000000"_s, {}, {200, 300}},
        {"an end below the first product values nothing", {}, u"000000000000000000000000"_s, {}},
    };
    // Each case ends with desvaloriza, so the next case starts again from unvalued products.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        run(uR"S(
            abre TfoAtuCustoMedio
            confere-titulo "Atualização do Custo Medio"
            confere meClassIni "000000000000000000000000"
            confere meClassFim "999999999999999999999999"
            confere Label4 "Andamento"
            confere Label5 "Produto: "
            preenche meMesAno "012005"
            confere meMesAno "01/2005"
            %1
            %2
            mensagem "Confirma atualizacao do custo medio" icone pergunta botoes SimNao responde Sim
            clica btnOK
        )S"_s.arg(c.ini.isEmpty() ? QString() : u"preenche meClassIni \"%1\""_s.arg(c.ini),
                  c.fim.isEmpty() ? QString() : u"preenche meClassFim \"%1\""_s.arg(c.fim)));
        // The set is compared whole, so the assertion also fails if a product outside the case's
        // range was valued.
        EXPECT_EQ(valorizados(), c.valorizados);
        EXPECT_FALSE(telaAberta()) << "the screen closes at the end of the run";
        // Branch 2's product and its balance are left alone.
        EXPECT_EQ(custoMedio(150, 2), 1);
        EXPECT_EQ(sql(u"SELECT Medio FROM Sldpr WHERE Filial = 2 AND Ano_Mes = '200501'"_s).toDouble(), 0);
        desvaloriza();
    }
}

// "Interromper" pressed as the run starts: nothing valued, the screen open
// saying so; OK again values the range and closes it.
TEST_F(AtuCustoMedio, InterromperStopsBeforeTheNextProductAndOkFinishes)
{
    QString barra;
    // For the scope's lifetime, the text sent to the menu's status bar is captured in barra.
    ResultadoExecucaoScope menu([&](const QString& texto) { barra = texto; });
    run(uR"S(
        abre TfoAtuCustoMedio
        preenche meMesAno "012005"
    )S"_s);
    auto* tela = qobject_cast<ProcessScreen*>(screens.find(u"TfoAtuCustoMedio"_s));
    ASSERT_TRUE(tela);
    // The click lands as soon as the run enables the button, so the walk stops before its first
    // product.
    CliqueAoHabilitar clique(tela->interruptButton());  // the user presses it as the run starts
    run(uR"S(
        mensagem "Confirma atualizacao do custo medio" responde Sim
        clica btnOK
        confere lbResultado "Interrompido após 0 produtos. Execute de novo para concluir."
    )S"_s);
    // The status bar shows the same text as lbResultado, prefixed with the screen's title.
    EXPECT_EQ(barra, u"Atualização do Custo Medio: Interrompido após 0 produtos. Execute de novo para concluir."_s);
    EXPECT_TRUE(telaAberta());
    EXPECT_EQ(valorizados(), std::set<qint64>{});
    // The screen is still open, so the second script does not open it again. Confirming again runs
    // the full default range.
    run(uR"S(
        mensagem "Confirma atualizacao do custo medio" responde Sim
        clica btnOK
    )S"_s);
    EXPECT_EQ(valorizados(), (std::set<qint64>{100, 200, 300}));
    EXPECT_FALSE(telaAberta());
}

TEST_F(AtuCustoMedio, TheRunsCountGoesToTheMenusStatusBar)
{
    QString barra;
    ResultadoExecucaoScope menu([&](const QString& texto) { barra = texto; });
    struct Caso {
        QString fim;
        QString contagem;
    };
    // With all nines, products 100, 200 and 300 are counted. With level 01 as the end, only 100
    // and 200 are counted. With all zeros, nothing is counted and the bar says "nada a processar".
    for (const Caso& c : {Caso{u"999999999999999999999999"_s, u"3 produtos"_s},
                          Caso{u"010000000000000000000000"_s, u"2 produtos"_s},
                          Caso{u"000000000000000000000000"_s, u"nada a processar"_s}}) {
        SCOPED_TRACE(c.contagem.toStdString());
        // barra is cleared before each case, so a run that sends nothing cannot pass on the
        // previous case's text.
        barra.clear();
        run(uR"S(
            abre TfoAtuCustoMedio
            preenche meMesAno "012005"
            preenche meClassFim "%1"
            mensagem "Confirma atualizacao do custo medio" responde Sim
            clica btnOK
        )S"_s.arg(c.fim));
        EXPECT_EQ(barra, u"Atualização do Custo Medio: "_s + c.contagem);
        EXPECT_FALSE(telaAberta());
        desvaloriza();
    }
}

TEST_F(AtuCustoMedio, WritesTheAuditRowBeforeTheWalk)
{
    run(uR"S(
        abre TfoAtuCustoMedio
        preenche meMesAno "012005"
        preenche meClassFim "010000000000000000000000"
        mensagem "Confirma atualizacao do custo medio" responde Sim
        clica btnOK
    )S"_s);
    // The row holds branch 1, the window name, action E, user U01, an empty table, and a log with
    // the typed period and the range. It is the only row, though two products were valued.
    EXPECT_EQ(auditoria(), QStringList{u"1|foAtuCustoMedio|E|U01||Atualização de custo medio Periodo: 012005 "
                                       "Class Inicial 000000000000000000000000 a 010000000000000000000000"_s});
    // Besides the row itself, the log types table must hold entries for the window (type J) and
    // for the Editar action (type A), two in all.
    EXPECT_EQ(sql(u"SELECT count(*) FROM LogSys_Tipos WHERE (Tipo = 'J' AND Campo = 'foAtuCustoMedio') "
                  "OR (Tipo = 'A' AND Campo = 'Editar')"_s)
                  .toInt(),
              2);
}

// ---- refusals before anything is written -----------------------------------------------

TEST_F(AtuCustoMedio, InstallationPeriodLocksRefuseEarlyMonths)
{
    struct Caso {
        int fat;
        QString mes;       // typed "MMYYYY"
        QString mensagem;  // empty: the month passes to the confirmation
    };
    // The two spellings differ only in case. Each installation code's message must match its own
    // spelling exactly.
    const QString comS = u"Periodo Sem Acesso"_s, semS = u"Periodo sem acesso"_s;
    // Each pair is the last refused month and the first month that passes. For example, with code
    // 131, 12/2007 is refused and 01/2008 goes on to the question. Codes 0 and 999 have no lock
    // even for 01/1990.
    const Caso casos[] = {
        {131, u"122007"_s, comS},  {131, u"012008"_s, {}},
        {160, u"012008"_s, comS},  {160, u"022008"_s, {}},  // on 01/01/2008 itself
        {176, u"032007"_s, comS},  {176, u"042007"_s, {}},
        {121, u"122004"_s, comS},  {121, u"012005"_s, {}},
        {126, u"062004"_s, comS},  {126, u"072004"_s, {}},  // before 01/07/2004 only
        {112, u"122003"_s, comS},  {112, u"012004"_s, {}},
        {177, u"122003"_s, comS},  {177, u"012004"_s, {}},
        {51, u"022004"_s, comS},   {51, u"032004"_s, {}},
        {73, u"112000"_s, semS},   {73, u"122000"_s, {}},
        {83, u"112000"_s, semS},   {221, u"112000"_s, semS},  {304, u"112000"_s, semS},
        {304, u"122000"_s, {}},
        {62, u"042001"_s, semS},   {62, u"052001"_s, {}},
        {74, u"112002"_s, semS},   {74, u"122002"_s, {}},
        {0, u"011990"_s, {}},      {999, u"011990"_s, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE("FatModNf " + std::to_string(c.fat) + " month " + c.mes.toStdString());
        sessao().FatModNf = c.fat;
        // A refused month answers OK and leaves the screen open with its title. A month that
        // passes answers Nao at the question. Either way nothing is written, which the checks
        // after the loop rely on.
        run(uR"S(
            abre TfoAtuCustoMedio
            preenche meMesAno "%1"
            mensagem "%2" %3
            clica btnOK
            confere-titulo "Atualização do Custo Medio"
            fecha
        )S"_s.arg(c.mes, c.mensagem.isEmpty() ? kConfirma : c.mensagem,
                  c.mensagem.isEmpty() ? u"icone pergunta responde Nao"_s : u"icone nenhum botoes OK"_s));
    }
    EXPECT_TRUE(auditoria().isEmpty());
    EXPECT_TRUE(valorizados().empty());
}

TEST_F(AtuCustoMedio, AMonthBeforeTheProcessingDateIsRefusedBeforeTheQuestion)
{
    struct Caso {
        const char* nome;
        QVariant filial, estoque;  // DATAPROCES of the branch, Data of Estoqcfg
        QString mes;
        QStringList mensagens;  // empty: passes to the confirmation
    };
    // The month is compared from its first day. 01/2005 begins on 2005-01-01, which is before a
    // stock date of 2005-01-15, so it is refused. 02/2005 begins on 2005-02-01, equal to the date,
    // so it passes.
    const Caso casos[] = {
        {"stock closed at the month", {}, u"2005-02-01"_s, u"022005"_s, {}},
        {"stock closed the month before", {}, u"2005-02-01"_s, u"012005"_s, {kEstoque}},
        // The first day of the month is what counts.
        {"stock closed in the middle of the month", {}, u"2005-01-15"_s, u"012005"_s, {kEstoque}},
        {"branch and stock closed", u"2005-02-01"_s, u"2005-02-01"_s, u"012005"_s, {kFilial, kEstoque}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        processamento(c.filial, c.estoque);
        QString mensagens;
        // Each refusal becomes one expected message, in the order the screen shows them: the
        // branch's before the stock's. With no refusal, the confirmation is expected and answered
        // Nao.
        for (const QString& m : c.mensagens)
            mensagens += u"mensagem \"%1\"\n"_s.arg(m);
        if (c.mensagens.isEmpty())
            mensagens = u"mensagem \"%1\" responde Nao"_s.arg(kConfirma);
        run(uR"S(
            abre TfoAtuCustoMedio
            preenche meMesAno "%1"
            %2
            clica btnOK
            fecha
        )S"_s.arg(c.mes, mensagens));
    }
    EXPECT_TRUE(auditoria().isEmpty());
    EXPECT_TRUE(valorizados().empty());
}

TEST_F(AtuCustoMedio, NoAtTheConfirmationWritesNothing)
{
    // After Nao, the labels keep their idle text and OK is enabled again for another try.
    run(uR"S(
        abre TfoAtuCustoMedio
        preenche meMesAno "012005"
        mensagem "Confirma atualizacao do custo medio" responde Nao
        clica btnOK
        confere Label4 "Andamento"
        confere-estado btnOK habilitado
    )S"_s);
    EXPECT_TRUE(telaAberta());
    EXPECT_TRUE(auditoria().isEmpty());
    EXPECT_TRUE(valorizados().empty());
    // Nothing was written: no item has gained a VLR_MEDIO, and every product keeps the CustoMedio
    // of 1 it started with.
    EXPECT_EQ(sql(u"SELECT count(*) FROM Notai WHERE VLR_MEDIO <> 0"_s).toInt(), 0);
    EXPECT_EQ(sql(u"SELECT count(*) FROM Estproma WHERE CustoMedio <> 1"_s).toInt(), 0);
}

TEST_F(AtuCustoMedio, ARefusedParameterGetsItsMessageAndTheFocusAndNothingRuns)
{
    // A bad month is echoed as MM/YYYY, with underscores for digits not typed; "05" shows as
    // 05/____. An empty month and a short classification have messages of their own. The focus
    // goes to the field at fault.
    const struct {
        QString mes, classIni, mensagem, campo;
    } casos[] = {
        {u"132024"_s, {}, u"Mês / Ano inválido: 13/2024"_s, u"meMesAno"_s},
        {u"002024"_s, {}, u"Mês / Ano inválido: 00/2024"_s, u"meMesAno"_s},
        {u"010000"_s, {}, u"Mês / Ano inválido: 01/0000"_s, u"meMesAno"_s},
        {u"05"_s, {}, u"Mês / Ano inválido: 05/____"_s, u"meMesAno"_s},
        {u""_s, {}, u"Informe o Mês / Ano"_s, u"meMesAno"_s},
        {u"012005"_s, u"0100"_s, u"Informe os 24 dígitos da Class.Inicial"_s, u"meClassIni"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        run(uR"S(
            abre TfoAtuCustoMedio
            preenche meMesAno "%1"
            %2
            mensagem "%3" icone erro
            clica btnOK
            confere-estado %4 focado
            fecha
        )S"_s.arg(c.mes,
                  c.classIni.isEmpty() ? QString() : u"preenche meClassIni \"%1\""_s.arg(c.classIni),
                  c.mensagem, c.campo));
    }
    EXPECT_TRUE(auditoria().isEmpty());
    EXPECT_TRUE(valorizados().empty());
}

// ---- a product another workstation holds -----------------------------------------------

TEST_F(AtuCustoMedio, AProductHeldElsewhereAndGivenUpIsSkipped)
{
    // The lock is on product 200 of branch 1 in Estproma. The ASSERT checks that the process's own
    // lock table sees the conflict; without it, the rest of the test would prove nothing.
    TravaDeOutraEstacao outra(*store, u"Estproma"_s, {1, 200});
    ASSERT_FALSE(store->locks().tryLock(u"Estproma"_s, {1, 200}).held()) << "the other lock must conflict";
    // Cancelar at the locked-record message skips product 200 and the walk goes on to 300. Product
    // 200 keeps CustoMedio 1, and the screen still closes.
    run(uR"S(
        abre TfoAtuCustoMedio
        preenche meMesAno "012005"
        mensagem "Confirma atualizacao do custo medio" responde Sim
        mensagem "Existe outro usuário alterando este registro" titulo "Registro bloqueado" botoes OKCancelar responde Cancelar
        clica btnOK
    )S"_s);
    EXPECT_EQ(valorizados(), (std::set<qint64>{100, 300}));
    EXPECT_EQ(custoMedio(200), 1);
    EXPECT_FALSE(telaAberta());
}

TEST_F(AtuCustoMedio, OkTriesTheHeldProductAgainUntilItIsFree)
{
    // The lock is held through a unique_ptr, so it can be dropped in the middle of the run by
    // reset.
    auto outra = std::make_unique<TravaDeOutraEstacao>(*store, u"Estproma"_s, QVariantList{1, 200});
    // The screen is driven directly rather than through a script, so code can run before each
    // expected message.
    QWidget* tela = screens.open(u"TfoAtuCustoMedio"_s);
    ASSERT_NE(tela, nullptr);
    auto* meMesAno = tela->findChild<QLineEdit*>(u"meMesAno"_s);
    auto* Label4 = tela->findChild<QLabel*>(u"Label4"_s);
    auto* Label5 = tela->findChild<QLabel*>(u"Label5"_s);
    meMesAno->setFocus();
    QTest::keyClicks(meMesAno, u"012005"_s);

    // The expectations are consumed in order: the question is answered Yes, then the first locked
    // message is answered OK, which tries product 200 again.
    script.expect(kConfirma, MsgAnswer::Yes);
    auto& primeira = script.expect(kBloqueado, MsgAnswer::Ok);
    primeira.caption = u"Registro bloqueado"_s;
    // By the first locked message, only product 100 has been valued. Label4 shows the walk's
    // classification path ending in 200, while the engine's Label5 still names 100.
    primeira.before = [&] {
        // The walk shows the held product; the engine's label still names the one before.
        EXPECT_EQ(Label4->text(), u"Andamento: 01/999/0001/001/000001/200"_s);
        EXPECT_EQ(Label5->text(), u"Produto: 100"_s);
        EXPECT_EQ(valorizados(), std::set<qint64>{100});
    };
    // Before the second locked message, the other workstation's lock is released, so the retry
    // after OK finds 200 free and the walk goes on to 300.
    script.expect(kBloqueado, MsgAnswer::Ok).before = [&] { outra.reset(); };
    tela->findChild<QPushButton*>(u"btnOK"_s)->click();
    // checkScript fails if any expected message was not shown.
    checkScript();
    EXPECT_EQ(valorizados(), (std::set<qint64>{100, 200, 300}));
}

}  // namespace
}  // namespace pcp::test
