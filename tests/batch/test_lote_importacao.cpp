// The import commands of pcp-lote on old tables the tests write: the target
// must be new or empty, --substituir keeps the old store, the installation
// brings the company list, each company and its report.
#include "../importacao/GeradorParadox.h"
#include "CapturaLote.h"
#include "ConteudoPasta.h"
#include "ScriptedTest.h"
#include "Store.h"
#include "Tabelas.h"

#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;

namespace pcp::test {
namespace {

using teste::geraTabela;

// Fixture with an old Paradox folder of three tables (PAISES with two rows, trilho and Rascunho
// with one each) and a company folder that does not exist yet.
class LoteImportacao : public ScriptedTest {
protected:
    void SetUp() override
    {
        declaraTabelas();
        origem = tmp.filePath(u"antigo"_s);
        empresa = tmp.filePath(u"nova"_s);
        QDir().mkpath(origem);
        ASSERT_TRUE(geraTabela(QDir(origem).filePath(u"PAISES.DB"_s), {{u"Codigo"_s, pxfAlpha, 4}, {u"Nome"_s, pxfAlpha, 60}},
                               {{u"1058"_s, u"Brasil"_s}, {u"0639"_s, u"Argentina"_s}}));
        // The lower-case file name still lands in the Trilho table, which is where the first test
        // reads it.
        ASSERT_TRUE(geraTabela(QDir(origem).filePath(u"trilho.db"_s),
                               {{u"Filial"_s, pxfShort, 0}, {u"Cod_Trilho"_s, pxfLong, 0}, {u"Descricao"_s, pxfAlpha, 30},
                                {u"QtdHora"_s, pxfNumber, 0}},
                               {{1, 1, u"Linha única"_s, 125.5}}));
        // Rascunho is not a declared table, so imports report it instead of writing it.
        ASSERT_TRUE(geraTabela(QDir(origem).filePath(u"Rascunho.DB"_s), {{u"X"_s, pxfLong, 0}}, {{1}}));
    }
    int roda(const QStringList& args)
    {
        // Nothing is prepended here, because the import commands take their own targets.
        const SaidaCapturada s = executaCapturando(args);
        andamento = s.andamento;
        resultado = s.resultado;
        return s.status;
    }
    QVariant valor(const QString& pasta, const QString& sql)
    {
        // Opens the company again on each call, so it reads what the run wrote.
        return Store::openCompany(pasta)->db().prepare(sql).scalar();
    }
    QString origem, empresa, andamento, resultado;
};

TEST_F(LoteImportacao, ImportaUmaPastaParaUmaEmpresaNova)
{
    // --empresa points at a folder not yet created, which counts as a new company.
    ASSERT_EQ(roda({u"--empresa"_s, empresa, u"importa-paradox"_s, u"--origem"_s, origem}), LoteOk) << resultado.toStdString();
    EXPECT_EQ(valor(empresa, u"SELECT count(*) FROM PAISES"_s), 2LL);
    EXPECT_EQ(valor(empresa, u"SELECT Descricao || '/' || QtdHora FROM Trilho"_s), u"Linha única/125.5"_s);
    // Two tables are written and Rascunho is skipped; the 3 records read are the two from PAISES
    // and the one from trilho.
    EXPECT_TRUE(resultado.contains(u"Tabelas: 2 (0 com falha, 1 não declaradas); registros lidos: 3; gravados: 3"_s))
        << resultado.toStdString();
    EXPECT_EQ(andamento.count(u'\n'), 2) << andamento.toStdString();  // one line per table
    // The report is left inside the new company folder and names the skipped table.
    QFile rel(QDir(empresa).filePath(u"importacao-paradox.txt"_s));
    ASSERT_TRUE(rel.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(rel.readAll()).contains(u"tabela não declarada\tRascunho.DB"_s));
}

TEST_F(LoteImportacao, EmpresaComDadosEhRecusadaOuSubstituidaGuardandoAAnterior)
{
    // A first import of only PAISES gives the company data, so the next run must be refused.
    ASSERT_EQ(roda({u"--empresa"_s, empresa, u"importa-paradox"_s, u"--origem"_s, origem, u"--tabelas"_s, u"PAISES"_s}),
              LoteOk);
    // The snapshot proves that the refused run leaves the folder untouched.
    const auto antes = conteudoPasta(empresa);
    script.expect(u"A empresa em %1 já tem dados: a importação só grava em uma empresa nova ou vazia (use "
                  u"--substituir para trocá-la)"_s.arg(empresa));
    EXPECT_EQ(roda({u"--empresa"_s, empresa, u"importa-paradox"_s, u"--origem"_s, origem}), LoteRecusado);
    checkScript();
    EXPECT_EQ(conteudoPasta(empresa), antes);
    // The encoding is checked even for a fresh target folder, and utf8 is refused.
    script.expect(u"Valor inválido para --codificacao: utf8 (use cp850 ou cp1252)"_s);
    EXPECT_EQ(roda({u"--empresa"_s, tmp.filePath(u"outra"_s), u"importa-paradox"_s, u"--origem"_s, origem,
                    u"--codificacao"_s, u"utf8"_s}),
              LoteRecusado);
    checkScript();

    // --substituir builds a fresh store holding only Trilho, so PAISES ends up empty in it.
    ASSERT_EQ(roda({u"--empresa"_s, empresa, u"importa-paradox"_s, u"--origem"_s, origem, u"--tabelas"_s,
                    u"Trilho"_s, u"--substituir"_s}),
              LoteOk);
    EXPECT_EQ(valor(empresa, u"SELECT count(*) FROM PAISES"_s), 0LL);
    EXPECT_EQ(valor(empresa, u"SELECT count(*) FROM Trilho"_s), 1LL);
    // The replaced store stays beside the new one under a dados.sqlite.anterior- name and still
    // holds both countries.
    const QStringList anteriores = QDir(empresa).entryList({u"dados.sqlite.anterior-*"_s});
    ASSERT_EQ(anteriores.size(), 1);
    Database anterior(QDir(empresa).filePath(anteriores[0]));
    EXPECT_EQ(anterior.prepare(u"SELECT count(*) FROM PAISES"_s).scalar(), 2LL);
}

TEST_F(LoteImportacao, InstalacaoTrazAListaECadaEmpresa)
{
    // An old installation whose company list names two companies by Windows paths, but only the
    // first, Matriz, has a folder.
    const QString antiga = tmp.filePath(u"ardeno"_s);
    QDir().mkpath(antiga + u"/DADOS/Matriz"_s);
    ASSERT_TRUE(QFile::copy(QDir(origem).filePath(u"PAISES.DB"_s), antiga + u"/DADOS/Matriz/PAISES.DB"_s));
    ASSERT_TRUE(geraTabela(QDir(antiga).filePath(u"EMPRESA.DB"_s),
                           {{u"Codigo"_s, pxfShort, 0}, {u"Nome"_s, pxfAlpha, 30}, {u"Diretorio"_s, pxfAlpha, 30}},
                           {{1, u"Tintas Matriz"_s, u"C:\\Dados\\Matriz\\"_s}, {2, u"Filial Sumida"_s, u"\\Dados\\Sul"_s}}));
    // the login database the old newlogin.ini names
    QDir().mkpath(antiga + u"/Login"_s);
    ASSERT_TRUE(geraTabela(antiga + u"/Login/GRUPOSPORUSUARIO.DB"_s,
                           {{u"CodFilGrupo"_s, pxfLong, 0}, {u"CodGrupo"_s, pxfLong, 0}, {u"CodUsuario"_s, pxfAlpha, 6}},
                           {{1, 7, u"U02"_s}}));
    // newlogin.ini points at C:\Login\, and the import resolves this to the Login folder beside
    // it, as the login check at the end shows.
    QFile ini(antiga + u"/newlogin.ini"_s);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[BaseLogin]\r\nBase=C:\\Login\\\r\n");
    ini.close();
    const QString nova = tmp.filePath(u"instalacao"_s);
    script.expect(u"1 tabela(s) ou empresa(s) não importada(s); veja os relatórios"_s);
    // The missing Sul folder counts as one item not imported, so the run fails after importing the
    // rest.
    EXPECT_EQ(roda({u"importa-instalacao"_s, u"--origem"_s, antiga, u"--instalacao"_s, nova}), LoteFalhou);
    checkScript();
    Database lista(QDir(nova).filePath(u"Empresa.db"_s));
    EXPECT_EQ(lista.prepare(u"SELECT Nome FROM Empresa WHERE Codigo = 1"_s).scalar(), u"Tintas Matriz"_s);
    // Matriz's data lands under Dados/Matriz in the new installation, together with its import
    // report.
    EXPECT_EQ(valor(nova + u"/Dados/Matriz"_s, u"SELECT Nome FROM PAISES WHERE CODIGO = '1058'"_s), u"Brasil"_s);
    EXPECT_TRUE(QFile::exists(nova + u"/Dados/Matriz/importacao-paradox.txt"_s));
    EXPECT_TRUE(resultado.contains(u"Empresa \\Dados\\Sul: pasta antiga não encontrada"_s)) << resultado.toStdString();
    Database login(nova + u"/Login/login.sqlite"_s);
    // The user-group table from the old login database arrives in login.sqlite.
    EXPECT_EQ(login.prepare(u"SELECT CodUsuario FROM GruposPorUsuario WHERE CodGrupo = 7"_s).scalar(), u"U02"_s);
}

}  // namespace
}  // namespace pcp::test
