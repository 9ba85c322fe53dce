// The batch command on a small company folder: options checked before the
// store is touched, the branch's rules applied, the same results as the
// screens' domain code, exit codes, messages and progress.
#include "CapturaLote.h"
#include "ConteudoPasta.h"
#include "../stock/EstoqueFixture.h"
#include "Lote.h"
#include "Tabelas.h"
#include "TextoErro.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <cstdio>
#include <unistd.h>

namespace pcp::test {
namespace {

// Tests the batch command in two ways. In-process runs go through executaCapturando, which gives
// executaLote one temporary file for progress and another for results. The built program,
// PCP_LOTE, runs under QProcess to check exit statuses and streams. The fixture extends the stock
// fixture's temporary company folder, opens it with every table and registers branch 1, MATRIZ.
// lote prefixes --empresa and --filial 1, while roda passes the arguments unchanged. Expected
// messages are queued with script.expect and verified with checkScript; unscripted ones are read
// from script.shown() and then cleared. conteudoPasta snapshots taken before and after a refusal
// show the folder was left untouched.
class Lote : public EstoqueFixture {
protected:
    void SetUp() override
    {
        // The base setup runs first, so tmp, script and the helpers used below exist.
        EstoqueFixture::SetUp();
        declaraTabelas();
        store = Store::openCompany(tmp.path());  // every table, as the command opens it
        // FATMODNF 0 starts branch 1 without an installation rule; tests that need one, 121 or 74,
        // rewrite this row.
        linha(u"Filial"_s, {{u"Filial"_s, 1}, {u"NOME"_s, u"MATRIZ"_s}, {u"FATMODNF"_s, 0}});
    }
    // Runs the command with exactly these arguments; the progress lines are
    // kept in `andamento`, what it prints for the caller in `resultado`.
    int roda(const QStringList& args)
    {
        // Each run replaces the previous andamento and resultado, so expectations read only the
        // last run's output.
        const SaidaCapturada s = executaCapturando(args);
        andamento = s.andamento;
        resultado = s.resultado;
        return s.status;
    }
    // Runs the command on the fixture's folder and branch 1.
    int lote(const QStringList& args)
    {
        // The company and branch options come before the command word, as in the program's usage
        // line.
        return roda(QStringList{u"--empresa"_s, tmp.path(), u"--filial"_s, u"1"_s} + args);
    }
    double custoMedio(qint64 cod)
    {
        // Reads the stored average cost of one product, by its Cod_Reduz.
        return sql(u"SELECT CustoMedio FROM Estproma WHERE Cod_Reduz = ?"_s, {cod}).toDouble();
    }
    QString andamento, resultado;
};

// saldo-fisico takes its month as AAAAMM, unlike custo-medio's MMAAAA.
const QStringList kSaldo = {u"saldo-fisico"_s, u"--mes"_s, u"200501"_s, u"--produto"_s, u"100"_s};

// Argument positions: 0 command, 1–2 --de, 3–4 --ate, 5–6 --historico-venda, 7 --historico-baixa,
// 8 its value "3", 9–10 --fornecedor.
QStringList baixaMp(const QString& venda, const QString& fornecedor, const QString& de = u"01/11/2026"_s)
{
    return {u"baixa-mp"_s, u"--de"_s, de, u"--ate"_s, u"30/11/2026"_s, u"--historico-venda"_s, venda,
            u"--historico-baixa"_s, u"3"_s, u"--fornecedor"_s, fornecedor};
}

// Month in MMAAAA form; de and ate bound the product range by Cod_Reduz.
QStringList custo(const QString& mes, const QString& de, const QString& ate)
{
    return {u"custo-medio"_s, u"--mes"_s, mes, u"--de"_s, de, u"--ate"_s, ate};
}

// Each value is checked against the field it is written into, before the
// store is opened: the refusal names the option, and the company folder is
// left exactly as it was (no table upgraded, no file made).
TEST_F(Lote, RefusesBadValuesAndLeavesTheFolderAsItWas)
{
    // In these cases, month 13 and year 0000 are refused. "1O" has a letter O. 99999999999 and
    // 2147483648 exceed 32 bits, and 9 to 1 is a reversed range. The classification must be
    // exactly 24 digits. Branch 65537 fits the register but not the balances' 16 bits, and the
    // dates need a year above zero.
    const struct {
        QString filial;
        QStringList args;
        QString mensagem;
    } casos[] = {
        {u"1"_s, custo(u"132026"_s, u"0"_s, u"9"_s), u"Mês inválido: 132026 (use MMAAAA)"_s},
        {u"1"_s, custo(u"010000"_s, u"0"_s, u"9"_s), u"Mês inválido: 010000 (use MMAAAA)"_s},
        {u"1"_s, custo(u"112026"_s, u"1O"_s, u"9"_s),
         u"Valor inválido para --de: '1O' não é um número inteiro válido (campo Cod_Reduz)"_s},
        {u"1"_s, custo(u"112026"_s, u"0"_s, u"99999999999"_s),
         u"Valor inválido para --ate: '99999999999' não é um número inteiro de 32 bits (campo Cod_Reduz)"_s},
        {u"1"_s, custo(u"112026"_s, u"9"_s, u"1"_s), u"O produto final é menor que o inicial"_s},
        {u"1"_s, {u"custo-medio"_s, u"--mes"_s, u"112026"_s, u"--class-ini"_s, u"01001"_s},
         u"Informe os 24 dígitos da Class.Inicial"_s},
        {u"1"_s, {u"custo-medio"_s, u"--mes"_s, u"112026"_s, u"--class-fim"_s, u"0100000000000000000000000"_s},
         u"Valor inválido para --class-fim: mais de 24 caracteres"_s},
        {u"1"_s, {u"saldo-fisico"_s, u"--mes"_s, u"11/2026"_s, u"--produto"_s, u"1"_s},
         u"Mês inválido: 11/2026 (use AAAAMM)"_s},
        {u"1"_s, {u"saldo-fisico"_s, u"--mes"_s, u"000001"_s, u"--produto"_s, u"1"_s},
         u"Mês inválido: 000001 (use AAAAMM)"_s},
        {u"1"_s, {u"saldo-fisico"_s, u"--mes"_s, u"202611"_s, u"--produto"_s, u"99999999999"_s},
         u"Valor inválido para --produto: '99999999999' não é um número inteiro de 32 bits (campo Cod_Reduz)"_s},
        {u"1"_s, {u"saldo-fisico"_s, u"--mes"_s, u"202611"_s, u"--produto"_s, u"-1"_s},
         u"Valor inválido para --produto: -1 (o menor aceito é 0)"_s},
        {u"1"_s, kSaldo + QStringList{u"--deposito"_s, u"x"_s},
         u"Valor inválido para --deposito: 'x' não é um número inteiro válido (campo Cod_Deposi)"_s},
        {u"1"_s, kSaldo + QStringList{u"--deposito"_s, u"2147483648"_s},
         u"Valor inválido para --deposito: '2147483648' não é um número inteiro de 32 bits (campo Cod_Deposi)"_s},
        {u"1"_s, kSaldo + QStringList{u"--tamanho"_s, u"GGGGG"_s},
         u"Valor inválido para --tamanho: O texto \"GGGGG\" excede o tamanho do campo Tamanho (4 caracteres)"_s},
        // The branch register takes a 32-bit code, the balances a 16-bit one.
        {u"4294967297"_s, kSaldo,
         u"Valor inválido para --filial: '4294967297' não é um número inteiro de 32 bits (campo Filial)"_s},
        {u"65537"_s, kSaldo,
         u"Valor inválido para --filial: '65537' não é um número entre -32768 e 32767 (campo Filial)"_s},
        {u"0"_s, kSaldo, u"Valor inválido para --filial: 0 (o menor aceito é 1)"_s},
        {u"1"_s, baixaMp(u"0"_s, u"9"_s), u"Historico de venda invalido"_s},
        {u"1"_s, baixaMp(u"51"_s, u"4294967297"_s), u"'4294967297' não é um número inteiro de 32 bits (campo Fornecedor)"_s},
        {u"1"_s, baixaMp(u"51"_s, u"9"_s, u"01/11/0000"_s),
         u"'01/11/0000' não é uma data válida (campo Data inicial)"_s},
    };
    // One snapshot serves every case, because each refusal must leave the folder exactly as before
    // the first run.
    const auto antes = conteudoPasta(tmp.path());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        // The expected message is queued before the run; checkScript then fails the case if it was
        // not shown.
        script.expect(c.mensagem);
        EXPECT_EQ(roda(QStringList{u"--empresa"_s, tmp.path(), u"--filial"_s, c.filial} + c.args), LoteRecusado);
        checkScript();
        EXPECT_EQ(conteudoPasta(tmp.path()), antes);
    }
}

// A mistyped company folder, a branch that is not registered and a closed
// period are refused without creating or changing anything; --criar lets the
// first two through.
TEST_F(Lote, RefusesAFolderWithoutAStoreAndABranchNotRegistered)
{
    // vazia exists but holds no store, and errada is a misspelled folder that is never created.
    QDir(tmp.path()).mkdir(u"vazia"_s);
    const QString vazia = tmp.filePath(u"vazia"_s), errada = tmp.filePath(u"Matirz"_s);
    // Branch 2 carries installation rule 121, which closes the months up to 12/2004, so its
    // December 2004 run is refused.
    sql(u"INSERT INTO Filial (Filial, NOME, FATMODNF) VALUES (2, 'FILIAL', 121)"_s);
    const struct {
        QString pasta, filial;
        QStringList args;
        QString mensagem;
    } casos[] = {
        {errada, u"1"_s, kSaldo,
         u"Banco de dados da empresa não encontrado: %1/dados.sqlite (use --criar para criar um novo)"_s.arg(errada)},
        {vazia, u"1"_s, kSaldo,
         u"Banco de dados da empresa não encontrado: %1/dados.sqlite (use --criar para criar um novo)"_s.arg(vazia)},
        {tmp.path(), u"7"_s, kSaldo,
         u"Filial 7 não cadastrada na empresa %1 (use --criar para processar sem as regras da instalação)"_s.arg(
             tmp.path())},
        {tmp.path(), u"2"_s, custo(u"122004"_s, u"0"_s, u"9"_s), u"Periodo Sem Acesso"_s},
    };
    const auto antes = conteudoPasta(tmp.path());
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        script.expect(c.mensagem);
        EXPECT_EQ(roda(QStringList{u"--empresa"_s, c.pasta, u"--filial"_s, c.filial} + c.args), LoteRecusado);
        checkScript();
        // Neither a missing store nor an unknown branch may be created by a refused run.
        EXPECT_EQ(conteudoPasta(tmp.path()), antes);
    }
}

TEST_F(Lote, CriarMakesTheStoreAndAcceptsABranchNotRegistered)
{
    // A nested folder that does not exist yet; --criar makes the path and the store inside it.
    const QString nova = tmp.filePath(u"Nova/Empresa"_s);
    script.expect(u"Filial 1 não cadastrada nesta empresa: nenhuma regra de instalação aplicada"_s);
    EXPECT_EQ(roda(QStringList{u"--empresa"_s, nova, u"--filial"_s, u"1"_s, u"--criar"_s} + kSaldo), LoteOk);
    EXPECT_TRUE(QFileInfo::exists(nova + u"/dados.sqlite"_s));

    script.expect(u"Filial 7 não cadastrada nesta empresa: nenhuma regra de instalação aplicada"_s);
    // An unknown branch is accepted with a warning and processed without installation rules,
    // leaving one balance for branch 7.
    EXPECT_EQ(roda(QStringList{u"--empresa"_s, tmp.path(), u"--filial"_s, u"7"_s, u"--criar"_s} + kSaldo), LoteOk);
    EXPECT_EQ(sql(u"SELECT count(*) FROM Sldpr WHERE Filial = 7"_s).toInt(), 1);
}

TEST_F(Lote, ACommandLineThatDoesNotParseGetsTheUsage)
{
    const struct {
        QStringList args;
        QString primeiraLinha;
    } casos[] = {
        {{}, u"Falta o comando"_s},
        {{u"custo"_s}, u"Comando desconhecido: custo"_s},
        {{u"custo-medio"_s, u"--mes"_s, u"112026"_s, u"--de"_s, u"0"_s}, u"Falta a opção --ate"_s},
        {{u"custo-medio"_s, u"--produto"_s, u"1"_s}, u"Opção desconhecida: --produto"_s},
        {custo(u"112026"_s, u"0"_s, u"9"_s) + QStringList{u"--class-fim"_s, u"01"_s},
         u"Use --de/--ate ou --class-ini/--class-fim, não os dois"_s},
        {{u"saldo-fisico"_s, u"--mes"_s}, u"Falta o valor da opção --mes"_s},
        {kSaldo + QStringList{u"--criar"_s, u"--criar"_s}, u"Opção repetida: --criar"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.primeiraLinha.toStdString());
        EXPECT_EQ(lote(c.args), LoteRecusado);
        // A parse error yields a single message: the error's first line, then the usage text.
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_TRUE(script.shown().last().contains(c.primeiraLinha + u"\nUso: pcp-lote"_s));
        script.clear();  // the message was not scripted: it was checked here
    }
}

// An argument echoed in a message never reaches the terminal or a log raw:
// its control characters are shown escaped.
TEST_F(Lote, ControlCharactersOfAnEchoedArgumentAreShownEscaped)
{
    const struct {
        QStringList args;
        QString mostrado;
    } casos[] = {
        {{u"custo\x1b[2J\x1b[H"_s}, u"Comando desconhecido: custo\\x1B[2J\\x1B[H"_s},
        {{u"custo-medio"_s, u"--x\u009b31m\r"_s, u"1"_s}, u"Opção desconhecida: --x\\x9B31m\\x0D"_s},
        {{u"saldo-fisico"_s, u"--mes\x07\x7f"_s}, u"Opção desconhecida: --mes\\x07\\x7F"_s},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mostrado.toStdString());
        EXPECT_EQ(lote(c.args), LoteRecusado);
        ASSERT_EQ(script.shown().size(), 1);
        const QString texto = script.shown().last();
        EXPECT_TRUE(texto.contains(c.mostrado + u"\nUso: pcp-lote"_s)) << texto.toStdString();
        // Apart from newlines, only printable characters may remain: nothing below 0x20 and
        // nothing from 0x7F to 0x9F.
        for (const QChar ch : texto)
            EXPECT_TRUE(ch == u'\n' || (ch.unicode() >= 0x20 && (ch.unicode() < 0x7f || ch.unicode() >= 0xa0)))
                << "raw control character " << int(ch.unicode());
        script.clear();
    }
}

TEST_F(Lote, HelpPrintsTheUsageAndSucceeds)
{
    for (const QString& ajuda : {u"--help"_s, u"-h"_s}) {
        // Help wins even after an unknown command and an option missing its value, and is printed
        // on the result stream with no message.
        for (const QStringList& args : {QStringList{ajuda}, QStringList{u"custo"_s, ajuda, u"--de"_s}}) {
            SCOPED_TRACE(args.join(u' ').toStdString());
            EXPECT_EQ(roda(args), LoteOk);
            EXPECT_TRUE(resultado.startsWith(u"Uso: pcp-lote --empresa PASTA --filial N [--criar] COMANDO"_s))
                << resultado.toStdString();
            EXPECT_TRUE(script.shown().isEmpty());
        }
    }
}

TEST_F(Lote, CustoMedioValuesTheRangeOfTheMonthAsTyped)
{
    for (qint64 cod : {100, 200, 300}) {
        produto(cod);
        saldo(u"200501"_s, 0, 0, 0, cod);
    }
    // The custo field is the movement's total cost: 20 over 2 units gives 10, 100 over 4 gives 25.
    grava({{.nota = 1, .data = u"2005-01-02"_s, .qtd = 2, .custo = 20, .cod = 100},
           {.nota = 2, .data = u"2005-01-02"_s, .qtd = 4, .custo = 100, .cod = 200},
           {.nota = 3, .data = u"2005-01-02"_s, .qtd = 1, .custo = 90, .cod = 300}});
    EXPECT_EQ(lote(custo(u"012005"_s, u"100"_s, u"200"_s)), LoteOk);
    EXPECT_EQ(custoMedio(100), 10);
    EXPECT_EQ(custoMedio(200), 25);
    // Product 300 lies outside 100–200, so it is neither valued nor counted: 2 balances and 2
    // items.
    EXPECT_EQ(custoMedio(300), 0);  // out of the range
    EXPECT_TRUE(andamento.endsWith(u"Custo médio atualizado: 2 saldos, 2 itens\n"_s)) << andamento.toStdString();
}

// Without a product range the command walks the classifications as the
// average-cost screen does, with the same stop rule: an end of "01000…"
// still takes every product of level "01".
TEST_F(Lote, CustoMedioWithoutARangeWalksTheClassificationsAsTheScreen)
{
    const struct {
        qint64 cod;
        QString classe;
        double custo;
    } produtos[] = {{100, u"010010001001000001000001"_s, 20},
                    {200, u"019990001001000001000002"_s, 100},
                    {300, u"020010001001000001000003"_s, 90}};
    for (const auto& p : produtos) {
        // Products 100 and 200 share level "01"; product 300 is in level "02".
        NovoProduto(p.cod).classificacao(p.classe).grava(*store);
        saldo(u"200501"_s, 0, 0, 0, p.cod);
        grava(Mov{.nota = int(p.cod), .data = u"2005-01-02"_s, .qtd = 2, .custo = p.custo, .cod = p.cod});
    }
    // The month may also be written as MM/AAAA; "010000…" as the end still covers every "01"
    // product.
    EXPECT_EQ(lote({u"custo-medio"_s, u"--mes"_s, u"01/2005"_s, u"--class-fim"_s, u"010000000000000000000000"_s}),
              LoteOk);
    EXPECT_EQ(custoMedio(100), 10);
    // Product 200's classification begins with 019…, past "010000…" as a string, yet it is valued,
    // at 100 over 2 units, giving 50.
    EXPECT_EQ(custoMedio(200), 50);
    EXPECT_EQ(custoMedio(300), 0);  // level "02" lies past the end
    EXPECT_TRUE(andamento.endsWith(u"Custo médio atualizado: 2 produtos, 2 saldos, 2 itens\n"_s))
        << andamento.toStdString();
    // the walk's lines are labelled as the screen labels them
    EXPECT_TRUE(andamento.startsWith(u"Andamento: 01/001/0001/001/000001/100\n"_s)) << andamento.toStdString();

    // With no range and no classification end, every product is valued, so 300 now gets 90 over 2,
    // giving 45.
    EXPECT_EQ(lote({u"custo-medio"_s, u"--mes"_s, u"012005"_s}), LoteOk);  // every product
    EXPECT_EQ(custoMedio(300), 45);
}

TEST_F(Lote, TheBranchRulesAndTheProcessingDateApply)
{
    produto(100);
    saldo(u"200501"_s, 0);
    grava(Mov{.nota = 1, .data = u"2005-01-02"_s, .qtd = 2, .custo = 20});
    const QStringList args = custo(u"012005"_s, u"100"_s, u"100"_s);

    // Rule 121 refuses 12/2004 while January 2005 runs, writing the item's average of 20 over 2
    // units, 10.
    sql(u"UPDATE Filial SET FATMODNF = 121"_s);  // this installation's months up to 12/2004 are closed
    script.expect(u"Periodo Sem Acesso"_s);
    EXPECT_EQ(lote(custo(u"122004"_s, u"100"_s, u"100"_s)), LoteRecusado);
    EXPECT_EQ(lote(args), LoteOk);
    EXPECT_EQ(sql(u"SELECT VLR_MEDIO FROM Notai"_s).toDouble(), 10);
    // Clearing the value lets the next check show that the failing run wrote nothing.
    sql(u"UPDATE Notai SET VLR_MEDIO = NULL"_s);

    // The processing date is read through the open store: the run fails
    // (status 1) without writing.
    linha(u"Estoqcfg"_s, {{u"Filial"_s, 1}, {u"Data"_s, u"2005-02-01"_s}});
    script.expect(u"Lançamento no estoque menor que a data de processamento"_s);
    EXPECT_EQ(lote(args), LoteFalhou);
    EXPECT_TRUE(sql(u"SELECT VLR_MEDIO FROM Notai"_s).isNull());
}

// Installation 74 does not revalue its months up to 12/2003, although only
// those up to 11/2002 are closed to the screen: the engine skips the month
// without a word, and the command says so.
TEST_F(Lote, AMonthSkippedByAnInstallationRuleIsSaid)
{
    produto(100);
    saldo(u"200212"_s, 0);
    grava(Mov{.nota = 1, .data = u"2002-12-02"_s, .qtd = 2, .custo = 20});
    sql(u"UPDATE Filial SET FATMODNF = 74"_s);
    script.expect(u"Custo médio não atualizado: a instalação 74 não processa o mês 12/2002"_s);
    // The month is open to the screen yet skipped by rule 74, so the command reports a failure and
    // leaves the item unvalued.
    EXPECT_EQ(lote(custo(u"122002"_s, u"100"_s, u"100"_s)), LoteFalhou);
    EXPECT_TRUE(sql(u"SELECT VLR_MEDIO FROM Notai"_s).isNull());
}

TEST_F(Lote, SaldoFisicoPrintsTheBalanceAndCopiesItIntoTheProductWhenAsked)
{
    produto(100);
    // 1234.5 in and 3 out, both with size G in deposit 2, give 1231.5.
    grava({{.nota = 1, .data = u"2005-01-02"_s, .qtd = 1234.5, .tam = u"G"_s, .dep = 2},
           {.nota = 2, .data = u"2005-01-03"_s, .hist = kSaida, .qtd = 3, .tam = u"G"_s, .dep = 2}});
    const QStringList base = kSaldo + QStringList{u"--tamanho"_s, u"G"_s, u"--deposito"_s, u"2"_s};
    EXPECT_EQ(lote(base), LoteOk);
    // Quantities are printed with "." for thousands, "," for decimals and four places.
    EXPECT_EQ(resultado, u"Mês: 200501\nProduto: 100\nTamanho: G\nDepósito: 2\nFisico: 1.231,5000\n"
                         "Fisico2: 0,0000\n"_s);
    EXPECT_EQ(saldoDe(u"200501"_s, 100, u"G"_s, 2)->fisico, 1231.5);
    EXPECT_TRUE(andamento.startsWith(u"Andamento: 02/01/2005 "_s)) << andamento.toStdString();
    // The product's QTD_FIS changes only with --atualiza-qtdfis.
    EXPECT_EQ(sql(u"SELECT QTD_FIS FROM Estproma"_s).toDouble(), 0);
    EXPECT_EQ(lote(base + QStringList{u"--atualiza-qtdfis"_s}), LoteOk);
    EXPECT_EQ(sql(u"SELECT QTD_FIS FROM Estproma"_s).toDouble(), 1231.5);

    // A movement with no size or deposit is found by the defaults: "(sem tamanho)" and deposit 1.
    grava(Mov{.nota = 3, .data = u"2005-01-04"_s, .qtd = 5});
    EXPECT_EQ(lote(kSaldo), LoteOk);
    EXPECT_TRUE(resultado.contains(u"Tamanho: (sem tamanho)\nDepósito: 1\nFisico: 5,0000\n"_s))
        << resultado.toStdString();
}

// An error of the engine reaches the user in the program's words, the
// engine's own only in the error log (the program folder's file and, for the
// command, stderr), and the run fails.
TEST_F(Lote, EngineErrorsAreSaidInTheProgramsWords)
{
    const QString pasta = tmp.filePath(u"estragada"_s);
    QDir().mkpath(pasta);
    QFile f(pasta + u"/dados.sqlite"_s);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' make a file SQLite rejects as "file is not a database".
    f.write(QByteArray(4096, 'x'));
    f.close();
    const QStringList args = QStringList{u"--empresa"_s, pasta, u"--filial"_s, u"1"_s} + kSaldo;
    const QString texto = u"Erro ao abrir o banco de dados: "_s + textoDoErro(DbErrorKind::Corrupt);
    const auto antes = conteudoPasta(pasta);
    EXPECT_EQ(roda(args), LoteFalhou);
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_TRUE(script.shown().first().contains(texto)) << script.shown().first().toStdString();
    // In process, the message carries only the program's words, never the engine's text.
    EXPECT_FALSE(script.shown().first().contains(u"not a database"_s)) << script.shown().first().toStdString();
    script.clear();
    EXPECT_EQ(conteudoPasta(pasta), antes);

    const QString programa = tmp.filePath(u"programa"_s);
    QDir().mkpath(programa);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // PCP_PROGRAMA points the program at a folder of its own, where erros.log is written.
    env.insert(u"PCP_PROGRAMA"_s, programa);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PCP_LOTE), args);
    ASSERT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), LoteFalhou);
    const QString erros = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(erros.contains(texto)) << erros.toStdString();
    // In the program, stderr carries both the program's words and the engine's text.
    EXPECT_TRUE(erros.contains(u"file is not a database"_s)) << erros.toStdString();
    QFile registro(QDir(programa).filePath(u"erros.log"_s));
    ASSERT_TRUE(registro.open(QIODevice::ReadOnly));
    EXPECT_TRUE(registro.readAll().contains("file is not a database"));
}

// A folder the user may not write into stops the run when the store is
// opened; a store file he may not write into, at the first write.
TEST_F(Lote, AReadOnlyStoreIsAnErrorOfTheStore)
{
    // Permission checks mean nothing for root, so the test is skipped.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only files and folders: the permissions cannot be tested";
    const QString pasta = tmp.filePath(u"somenteLeitura"_s), arquivo = pasta + u"/dados.sqlite"_s;
    QDir().mkpath(pasta);
    // Creates every table and closes the store, so the runs below find an existing file.
    Store::openCompany(pasta).reset();  // every table, then closed
    const auto escrita = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const struct {
        QFileDevice::Permissions permissoesPasta;
        QString mensagem;
    } casos[] = {
        {QFile::ReadOwner | QFile::ExeOwner,
         u"Erro ao abrir o banco de dados: "_s + textoDoErro(DbErrorKind::ReadOnly)},
        {escrita, u"Erro ao gravar no banco de dados: "_s + textoDoErro(DbErrorKind::ReadOnly)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        QFile(arquivo).setPermissions(QFile::ReadOwner);
        // The file is made read-only on every pass, and the folder's permissions change per case.
        QFile(pasta).setPermissions(c.permissoesPasta);
        const auto antes = conteudoPasta(pasta);
        const int status = roda(QStringList{u"--empresa"_s, pasta, u"--filial"_s, u"1"_s, u"--criar"_s} + kSaldo);
        const auto depois = conteudoPasta(pasta);
        // Permissions are restored before any assertion, so a failed ASSERT cannot leave files the
        // temporary folder is unable to remove.
        QFile(pasta).setPermissions(escrita);
        QFile(arquivo).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(status, LoteFalhou);
        ASSERT_FALSE(script.shown().isEmpty());
        EXPECT_TRUE(script.shown().last().contains(c.mensagem)) << script.shown().last().toStdString();
        // The store file's entry is the same before and after, even though the run used --criar.
        EXPECT_EQ(depois.at("dados.sqlite"), antes.at("dados.sqlite"));
        script.clear();
    }
}

TEST_F(Lote, BaixaMpWritesOffTheSalesOfThePeriod)
{
    linha(u"Formula"_s, {{u"Filial"_s, 1}, {u"Formula"_s, u"F1"_s}});
    // Formula F1 splits into component 7 at 60% and component 8 at 40%.
    linha(u"Formulai"_s, {{u"Filial"_s, 1}, {u"Formula"_s, u"F1"_s}, {u"OrdComp"_s, 1},
                             {u"Componente"_s, 7}, {u"Percentual"_s, 60}});
    linha(u"Formulai"_s, {{u"Filial"_s, 1}, {u"Formula"_s, u"F1"_s}, {u"OrdComp"_s, 2},
                             {u"Componente"_s, 8}, {u"Percentual"_s, 40}});
    const QVariantMap venda = {{u"Filial"_s, 1}, {u"Num_Nota"_s, 5}, {u"Tipo_Nota"_s, 1},
                               {u"Cod_Clifor"_s, 3}, {u"DT_ENTRADA"_s, u"2026-11-10"_s}};
    QVariantMap cab = venda;
    cab.insert(u"Est_Hist"_s, kSaida);
    linha(u"Notas"_s, cab);
    QVariantMap item = venda;
    item.insert(u"Num_Item"_s, 1);
    item.insert(u"Formula"_s, u"F1"_s);
    item.insert(u"QUANTIDADE"_s, 200);
    linha(u"Notai"_s, item);
    QStringList args = baixaMp(QString::number(kSaida), u"9"_s);
    // Index 8 is the value after --historico-baixa: the write-off uses the sale's own history
    // here.
    args[8] = QString::number(kSaida);  // the write-off's history
    EXPECT_EQ(lote(args), LoteOk);
    // The 200 units sold write off 7:120 and 8:80 as note items of Tipo_Nota 3.
    EXPECT_EQ(linhasJuntas(store->db(), u"SELECT Cod_Reduz, QUANTIDADE FROM Notai WHERE Tipo_Nota = 3 ORDER BY Num_Item"_s,
                           u":"_s),
              u"7:120 8:80"_s);
    EXPECT_TRUE(andamento.contains(u"Andamento: 1 de 1 notas"_s)) << andamento.toStdString();
}

// The program itself: texts on stderr, results on stdout, the exit status for
// the shell.
TEST_F(Lote, TheProgramExitsWithTheStatusItDocuments)
{
    const QString errada = tmp.filePath(u"Matirz"_s);
    const struct {
        QStringList args;
        int status;
        QString saida, erros;
    } casos[] = {
        {{u"--help"_s}, 0, u"Uso: pcp-lote"_s, {}},
        {{u"--empresa"_s, tmp.path(), u"--filial"_s, u"1"_s, u"custo-medio"_s, u"--mes"_s, u"002005"_s, u"--de"_s,
          u"0"_s, u"--ate"_s, u"9"_s},
         2, {}, u"Mês inválido: 002005 (use MMAAAA)"_s},
        {QStringList{u"--empresa"_s, errada, u"--filial"_s, u"1"_s} + kSaldo, 2, {}, errada + u"/dados.sqlite"_s},
        {{u"--empresa"_s, tmp.path(), u"--filial"_s, u"1"_s, u"custo-medio"_s, u"--mes"_s, u"012005"_s, u"--de"_s,
          u"0"_s, u"--ate"_s, u"9"_s},
         0, {}, u"Custo médio atualizado: 0 saldos, 0 itens"_s},
        {QStringList{u"--empresa"_s, tmp.path(), u"--filial"_s, u"1"_s} + kSaldo, 0, u"Fisico: 0,0000"_s, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        QProcess p;
        p.start(QStringLiteral(PCP_LOTE), c.args);
        ASSERT_TRUE(p.waitForFinished(30000));
        EXPECT_EQ(p.exitCode(), c.status);
        const QString saida = QString::fromUtf8(p.readAllStandardOutput());
        const QString erros = QString::fromUtf8(p.readAllStandardError());
        EXPECT_TRUE(saida.contains(c.saida)) << saida.toStdString();
        EXPECT_TRUE(erros.contains(c.erros)) << erros.toStdString();
        // A successful run with no expected stderr text must print no error word there at all.
        if (c.status == 0 && c.erros.isEmpty()) {
            EXPECT_FALSE(erros.contains(u"Erro"_s)) << erros.toStdString();
        }
    }
    // A refused run without --criar does not create the misspelled folder.
    EXPECT_FALSE(QFileInfo::exists(errada));
}

}  // namespace
}  // namespace pcp::test

namespace pcp::test {
namespace {

// The forecast balances recomputed from the postings, and the orders'
// statuses only when asked, through the same domain code as the screen.
TEST_F(Lote, SaldoPrevisaoRecalculaAsLinhasEASituacaoQuandoPedida)
{
    const QVariantMap pedido = {{u"Filial"_s, 1}, {u"SISTEMA"_s, u"0"_s}, {u"Num_PdCp"_s, 10}, {u"Cod_Clifor"_s, 3}};
    QVariantMap cab = pedido;
    cab.insert(u"SITUACAO"_s, u"2"_s);
    linha(u"Pdcps"_s, cab);
    QVariantMap item = pedido;
    // The item table spells the order key Num_Pdcp, unlike Num_PdCp in the header.
    item.remove(u"Num_PdCp"_s);
    item.insert(u"Num_Pdcp"_s, 10);
    item.insert(u"Num_Item"_s, 1);
    item.insert(u"QUANTIDADE"_s, 50);
    item.insert(u"QT_PRODUCAO"_s, 20);
    linha(u"Pdcpi"_s, item);
    const QVariantMap prev = {{u"Filial"_s, 1}, {u"Sistema"_s, u"0"_s}, {u"Cod_CliFor"_s, 3},
                              {u"Num_PdCp"_s, 10}, {u"Sequencia"_s, 1}, {u"Seq_Prev"_s, 1}};
    QVariantMap l = prev;
    l.insert(u"Quantidade"_s, 50);
    l.insert(u"Qtd_Saldo"_s, 50);
    linha(u"PrevProd"_s, l);
    QVariantMap b = prev;
    b.insert(u"Seq_Baixa"_s, 1);
    // 50 planned minus 20 produced leaves a balance of 30.
    b.insert(u"Qtd_Produz"_s, 20);
    linha(u"BxPrvPrd"_s, b);

    EXPECT_EQ(lote({u"saldo-previsao"_s}), LoteOk);
    EXPECT_EQ(sql(u"SELECT Qtd_Saldo FROM PrevProd"_s).toDouble(), 30);
    // Without --situacao-pedidos the order keeps situation "2"; with it the order becomes "4".
    EXPECT_EQ(sql(u"SELECT SITUACAO FROM Pdcps"_s).toString(), u"2"_s);
    EXPECT_TRUE(andamento.contains(u"1 linhas alteradas"_s)) << andamento.toStdString();

    EXPECT_EQ(lote({u"saldo-previsao"_s, u"--situacao-pedidos"_s}), LoteOk);
    EXPECT_EQ(sql(u"SELECT SITUACAO FROM Pdcps"_s).toString(), u"4"_s);
    EXPECT_TRUE(andamento.contains(u"situação alterada em 1 pedidos"_s)) << andamento.toStdString();
}

// The lot balances rebuilt and a lot traced, through the same domain code
// as the screens: a lot of 10 taken by one item of 2.5 of service order 900.
TEST_F(Lote, SaldoLotesERastreiaLote)
{
    const QVariantMap entrada = {{u"Filial"_s, 1}, {u"Num_Nota"_s, 40}, {u"Tipo_Nota"_s, 2},
                                 {u"Cod_Clifor"_s, 500}, {u"DT_ENTRADA"_s, u"2026-11-03"_s}, {u"Num_Item"_s, 1}};
    QVariantMap e = entrada;
    e.insert({{u"Cod_Reduz"_s, 101}, {u"QUANTIDADE"_s, 10}});
    linha(u"Notai"_s, e);
    linha(u"Notai"_s, {{u"Filial"_s, 1}, {u"Num_Nota"_s, 900}, {u"Tipo_Nota"_s, 3}, {u"Cod_Clifor"_s, 7},
                       {u"DT_ENTRADA"_s, u"2026-11-20"_s}, {u"Num_Item"_s, 1}, {u"Cod_Reduz"_s, 101},
                       {u"QUANTIDADE"_s, 2.5}});
    const QVariantMap origem = {{u"Filial"_s, 1}, {u"OCodClifor"_s, 500}, {u"ONum_Nota"_s, 40}, {u"OTipo_Nota"_s, 2},
                                {u"OData_Ent"_s, u"2026-11-03"_s}, {u"ONum_Item"_s, 1}, {u"Cod_Reduz"_s, 101}};
    QVariantMap loteRow = origem, consumo = origem;
    // Chave 1 is the lot itself, with a balance of 10; Chave 2 records its use by note 900.
    loteRow.insert({{u"Chave"_s, 1}, {u"Saldo"_s, 10}});
    consumo.insert({{u"Chave"_s, 2}, {u"DCodClifor"_s, 7}, {u"DNum_Nota"_s, 900}, {u"DTipo_Nota"_s, 3},
                    {u"DData_Ent"_s, u"2026-11-20"_s}, {u"DNum_Item"_s, 1}});
    linha(u"Benef"_s, loteRow);
    linha(u"Benef"_s, consumo);

    EXPECT_EQ(lote({u"saldo-lotes"_s}), LoteOk);
    // The rebuilt balance is 10 minus 2.5, giving 7.5.
    EXPECT_EQ(sql(u"SELECT Saldo FROM Benef WHERE Chave = 1"_s).toDouble(), 7.5);
    EXPECT_TRUE(andamento.contains(u"1 lotes, 1 alterados"_s)) << andamento.toStdString();

    // The lot's date is given as dd/mm/aaaa, at index 8 of this list.
    const QStringList doLote = {u"rastreia-lote"_s, u"--fornecedor"_s, u"500"_s, u"--nota"_s, u"40"_s,
                                u"--tipo"_s, u"2"_s, u"--data"_s, u"03/11/2026"_s, u"--item"_s, u"1"_s};
    EXPECT_EQ(lote(doLote + QStringList{u"--csv"_s}), LoteOk);
    // In CSV the customer and product columns of this consumption are empty, since the fixture
    // gives note 900 no order or customer name.
    EXPECT_EQ(resultado, u"Data;O.S.;Cliente;Nome Cliente;Pedido;It.;Produto;Descrição Produto;Componente;Quantidade\n"
                         "20/11/2026;900;7;;;;;;101;2,5000\n"_s);
    // Tracing by order item prints the text table, not CSV.
    EXPECT_EQ(lote({u"rastreia-lote"_s, u"--pedido"_s, u"1"_s, u"--cliente"_s, u"7"_s, u"--item"_s, u"1"_s}),
              LoteOk);
    EXPECT_TRUE(resultado.startsWith(u"Data  O.S.  Componente"_s)) << resultado.toStdString();

    // both ways, or a bad date: refused before the folder is opened
    script.expect(u"Informe o lote (--fornecedor, --nota, --tipo, --data, --item) ou o item do pedido "
                  "(--pedido, --cliente, --item), não os dois"_s);
    EXPECT_EQ(lote(doLote + QStringList{u"--pedido"_s, u"1"_s}), LoteRecusado);
    QStringList dataRuim = doLote;
    // February 31 is refused before the folder is opened.
    dataRuim[8] = u"31/02/2026"_s;
    script.expect(u"Valor inválido para --data: 31/02/2026 (use dd/mm/aaaa)"_s);
    EXPECT_EQ(lote(dataRuim), LoteRecusado);
    checkScript();
}

// The forecast report's batch form writes the same lines as the screen; rails
// out of order are refused before the folder is opened.
TEST_F(Lote, RelatorioPrevisaoEmTexto)
{
    linha(u"Trilho"_s, {{u"Filial"_s, 1}, {u"Cod_Trilho"_s, 3}, {u"Descricao"_s, u"ENVASE"_s}});
    linha(u"PrevProd"_s, {{u"Filial"_s, 1}, {u"Sistema"_s, u"0"_s}, {u"Cod_CliFor"_s, 3}, {u"Num_PdCp"_s, 10},
                          {u"Sequencia"_s, 1}, {u"Seq_Prev"_s, 1}, {u"Cod_Trilho"_s, 3}, {u"Quantidade"_s, 12.9},
                          {u"Qtd_Saldo"_s, 12.9}, {u"Data_Inicio"_s, u"2026-11-05"_s}});
    const QString texto = tmp.filePath(u"previsao.txt"_s);
    const QStringList base = {u"relatorio-previsao"_s, u"--de"_s, u"01/11/2026"_s, u"--ate"_s, u"30/11/2026"_s};
    // On failure, the progress text explains why the report was not written.
    EXPECT_EQ(lote(base + QStringList{u"--texto"_s, texto}), LoteOk) << andamento.toStdString();
    QFile f(texto);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString paginas = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(paginas.contains(u"RELATORIO DE PREVISOES DE PRODUCAO:  01/11/2026 A 30/11/2026 - Todas"_s));
    EXPECT_TRUE(paginas.contains(u"\nTRILHO: ENVASE\n"_s)) << paginas.toStdString();
    // 12.9 planned and open, both cut to 12, at columns 74 and 84
    EXPECT_TRUE(paginas.contains(u"   10     1  1"_s + QString(66, u' ') + u"12        12"_s)) << paginas.toStdString();

    // Rail 5 to rail 2 is refused before the folder is opened.
    script.expect(u"Trilho Final maior que Inicial!"_s);
    EXPECT_EQ(lote(base + QStringList{u"--trilho-ini"_s, u"5"_s, u"--trilho-fim"_s, u"2"_s, u"--texto"_s, texto}),
              LoteRecusado);
    checkScript();
}

}  // namespace
}  // namespace pcp::test
