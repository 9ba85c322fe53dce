// The copy of a record to another company: two company folders and the
// company list in a temporary installation (on the test server in a server run).
#include "CompanyScreens.h"
#include "CopiaRegistro.h"
#include "CopiaRegistroEmpresa.h"

#include <QDir>
#include <QPushButton>
#include <QVBoxLayout>

using namespace pcp;
using namespace Qt::Literals::StringLiterals;

namespace {

// The table being copied: a three-part key with a text code and a date, plus an AutoInc Seq that
// the destination numbers itself.
TableDef cadastro()
{
    TableDef t(u"Cadastro"_s);
    t.field(u"Filial"_s, FieldType::Integer)
        .string(u"Codigo"_s, 10)
        .field(u"Data"_s, FieldType::Date)
        .string(u"Nome"_s, 30)
        .field(u"Valor"_s, FieldType::Float)
        .field(u"Seq"_s, FieldType::AutoInc)
        .key({u"Filial"_s, u"Codigo"_s, u"Data"_s});
    return t;
}

// The installation's company list: code, name and folder relative to the data root.
TableDef empresa()
{
    TableDef t(u"Empresa"_s);
    t.field(u"Codigo"_s, FieldType::SmallInt).string(u"Nome"_s, 30).string(u"Diretorio"_s, 30).key({u"Codigo"_s});
    return t;
}

class CopiaRegistro : public test::ScriptedTest {
protected:
    void SetUp() override
    {
        // Only inst, emp1 and emp2 are created; emp3 is listed below but has no folder, for the
        // unreachable-destination test.
        for (const QString& pasta : {u"inst"_s, u"emp1"_s, u"emp2"_s}) {
            QDir(tmp.path()).mkpath(pasta);
            test::preparaPastaDeTeste(dir(pasta));
        }
        auto lista = Store::open(QDir(dir(u"inst"_s)).filePath(u"Empresa.db"_s), {empresa()});
        lista->db().exec(u"INSERT INTO Empresa (Codigo, Nome, Diretorio) VALUES (1, 'Matriz', 'emp1'), "
                         u"(2, 'Filial Sul', 'emp2'), (3, 'Sem pasta', 'emp3')"_s);
        origem = Store::openCompany(dir(u"emp1"_s), catalogo());
        destino = Store::openCompany(dir(u"emp2"_s), catalogo());
        // The source holds A1 and a row with a NULL code. The destination's first row takes Seq 1,
        // so a copied row shows a Seq of its own.
        exec(*origem, u"INSERT INTO Cadastro (Filial, Codigo, Data, Nome, Valor) VALUES "
                      u"(1, 'A1', '2024-03-05', 'Tinta nova', 12.5), (1, NULL, '2024-03-06', 'Sem codigo', 1)"_s);
        exec(*destino, u"INSERT INTO Cadastro (Filial, Codigo, Data, Nome, Valor) VALUES "
                       u"(9, 'X', '2020-01-01', 'ocupa o Seq 1', 0)"_s);
        // sessao() is shared, so it is cleared here and again in TearDown to keep one test's
        // companies from reaching the next.
        sessao() = {};
        sessao().ArquivoEmpresas = QDir(dir(u"inst"_s)).filePath(u"Empresa.db"_s);
        sessao().RaizDados = tmp.path();
        sessao().ListaEmpresas = {EmpresaLista{u"01"_s, u"emp1"_s, u"Matriz"_s, 1, dir(u"emp1"_s)},
                                  EmpresaLista{u"02"_s, u"emp2"_s, u"Filial Sul"_s, 2, dir(u"emp2"_s)},
                                  EmpresaLista{u"03"_s, u"emp3"_s, u"Sem pasta"_s, 3, dir(u"emp3"_s)}};
    }
    void TearDown() override
    {
        sessao() = {};
        ScriptedTest::TearDown();
    }
    Catalog& catalogo()
    {
        // Both stores are opened with the same catalog, and the find keeps Cadastro from being
        // added twice.
        if (!catalogo_.find(u"Cadastro"_s))
            catalogo_.add(cadastro());
        return catalogo_;
    }
    QString dir(const QString& pasta) const { return QDir(tmp.path()).filePath(pasta); }
    static void exec(Store& s, const QString& sql) { s.db().exec(sql); }
    static QString linha(Store& s, const QString& codigo = u"A1"_s)
    {
        // IS NOT DISTINCT FROM lets a null code match the row whose Codigo is NULL, which a plain
        // = would never match.
        Statement st = s.db().prepare(u"SELECT Nome || '/' || CAST(Seq AS TEXT) FROM Cadastro WHERE Filial = 1 AND "
                                      u"Codigo IS NOT DISTINCT FROM ?"_s);
        st.bind(1, codigo);
        return st.scalar().toString();
    }
    ResultadoCopia copia(const QString& valores, bool atualiza = false)
    {
        // Key fields and values are separated by '|' with the date as dd/MM/yyyy; the callback is
        // the answer to the "update?" question.
        return copiaRegistro(origem, destino, u"Cadastro"_s, u"Filial|Codigo|Data"_s, valores,
                             [atualiza] { return atualiza; });
    }

    Catalog catalogo_;
    std::shared_ptr<Store> origem, destino;
};

TEST_F(CopiaRegistro, InsertsEveryFieldButTheNumberedOne)
{
    EXPECT_EQ(copia(u"1|A1|05/03/2024"_s), ResultadoCopia::Incluido);
    // Seq is 2 because the seeded destination row already took 1.
    EXPECT_EQ(linha(*destino), u"Tinta nova/2"_s);  // Seq numbered by the destination
    EXPECT_EQ(destino->db().prepare(u"SELECT Valor FROM Cadastro WHERE Codigo = 'A1'"_s).scalar().toDouble(), 12.5);
    // a blank text key finds the row without a code
    EXPECT_EQ(copia(u"1||06/03/2024"_s), ResultadoCopia::Incluido);
    // The blank code matches the source row with a NULL code, and its copy gets the next Seq, 3.
    EXPECT_EQ(linha(*destino, {}), u"Sem codigo/3"_s);
}

TEST_F(CopiaRegistro, AnExistingRecordIsUpdatedOnlyWhenTheAnswerIsYes)
{
    copia(u"1|A1|05/03/2024"_s);
    exec(*origem, u"UPDATE Cadastro SET Nome = 'Tinta alterada' WHERE Codigo = 'A1'"_s);
    EXPECT_EQ(copia(u"1|A1|05/03/2024"_s, false), ResultadoCopia::Mantido);
    EXPECT_EQ(linha(*destino), u"Tinta nova/2"_s);
    EXPECT_EQ(copia(u"1|A1|05/03/2024"_s, true), ResultadoCopia::Atualizado);
    EXPECT_EQ(linha(*destino), u"Tinta alterada/2"_s);
    // Updating rewrote the same row, keeping Seq 2, so the count stays at the seeded row plus A1.
    EXPECT_EQ(destino->db().prepare(u"SELECT count(*) FROM Cadastro"_s).scalar().toInt(), 2);
}

TEST_F(CopiaRegistro, BadKeysAreRefusedAndWriteNothing)
{
    // A non-numeric branch, 31 February, a missing key part, a quote inside the code, and a key
    // with no source row: each must be refused.
    for (const QString& valores : {u"x|A1|05/03/2024"_s, u"1|A1|31/02/2024"_s, u"1|A1"_s,
                                   u"1|A1' OR '1'='1|05/03/2024"_s, u"1|A2|05/03/2024"_s}) {
        try {
            copia(valores, true);
            ADD_FAILURE() << "accepted " << valores.toStdString();
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbErrorKind::Refused) << valores.toStdString() << " " << e.what();
        }
    }
    // Update was allowed in every call, yet only the seeded row remains, so a refusal writes
    // nothing.
    EXPECT_EQ(destino->db().prepare(u"SELECT count(*) FROM Cadastro"_s).scalar().toInt(), 1);
}

// A screen with one button that copies the record A1.
class TelaCopia : public QWidget {
public:
    explicit TelaCopia(std::shared_ptr<Store> origem)
    {
        setObjectName(u"TelaCopia"_s);
        auto* b = new QPushButton(u"Copiar"_s, this);
        b->setObjectName(u"btCopia"_s);
        auto* l = new QVBoxLayout(this);
        l->addWidget(b);
        // Each click starts the copy of A1 from the source store, passing esquece so a test can
        // set it before clicking.
        connect(b, &QPushButton::clicked, this, [this, origem] {
            CopiaRegistroEmpresa(this, u"Filial|Codigo|Data"_s, u"1|A1|05/03/2024"_s, false, esquece, u"Cadastro"_s,
                                 origem);
        });
    }
    bool esquece = false;
};

class CopiaRegistroTela : public CopiaRegistro {
protected:
    void SetUp() override
    {
        CopiaRegistro::SetUp();
        // The factory hands the screen the source store, while the harness uses the destination
        // database, so confere-sql checks the copied row.
        ui.screens.add(u"TelaCopia"_s, [this] { return new TelaCopia(origem); });
        ui.useDatabase(destino->db());
    }
    test::ScreenHarness ui;
};

TEST_F(CopiaRegistroTela, TheCompanyIsPickedOnceAndTheQuestionDecides)
{
    ui.run(uR"(
abre TelaCopia
clica btCopia
mensagem "Você deve selecionar ao menos um registro !" icone informacao botoes OKCancelar
tecla Esc
clica btCopia
confere-linhas DbgLista 3
seleciona DbgLista 2 1
tecla F3
confere-sql "select Nome from Cadastro where Codigo = 'A1'" "Tinta nova"
mensagem "O registro ja existe na base de destino. Deseja atualizar?" responde Nao
clica btCopia
)"_s);
    // The company picked once is kept as the copy's destination.
    EXPECT_EQ(empresaDestinoCopia(), 2);
    exec(*origem, u"UPDATE Cadastro SET Nome = 'Tinta alterada' WHERE Codigo = 'A1'"_s);
    ui.run(uR"(
mensagem "O registro ja existe na base de destino. Deseja atualizar?" responde Sim
clica btCopia
confere-sql "select Nome from Cadastro where Codigo = 'A1'" "Tinta alterada"
)"_s);
}

// The destination's folder comes from the company's own row: a company of
// another group (not in the session's list) is reached all the same.
TEST_F(CopiaRegistroTela, ACompanyOfAnotherGroupIsReachedThroughItsOwnRow)
{
    // The screen is created here so esquece can be set before the script opens it; the picker
    // still lists three companies, read from Empresa.db rather than the session.
    static_cast<TelaCopia*>(ui.screens.create(u"TelaCopia"_s))->esquece = true;
    sessao().ListaEmpresas = {EmpresaLista{u"01"_s, u"emp1"_s, u"Matriz"_s, 1, dir(u"emp1"_s)}};
    ui.run(uR"(
abre TelaCopia
clica btCopia
confere-linhas DbgLista 3
seleciona DbgLista 2 1
tecla F3
confere-sql "select Nome from Cadastro where Codigo = 'A1'" "Tinta nova"
)"_s);
    EXPECT_EQ(empresaDestinoCopia(), 2);
}

TEST_F(CopiaRegistroTela, ADestinationThatCannotBeReachedIsReportedAndNothingIsWritten)
{
    // Row 3 is the company whose folder was never made, so the copy fails with its path in the
    // message.
    auto* tela = static_cast<TelaCopia*>(ui.screens.create(u"TelaCopia"_s));
    tela->esquece = true;
    ui.run(uR"(
abre TelaCopia
clica btCopia
seleciona DbgLista 3 1
mensagem "${MENSAGEM}" icone erro
tecla F3
)"_s.replace(u"${MENSAGEM}"_s, u"Pasta nao encontrada: "_s + dir(u"emp3"_s)));
    // the company chosen before has left the list since
    tela->esquece = false;
    // Company 3 is deleted straight from the installation's file, so the remembered choice no
    // longer matches a row.
    Store::open(sessao().ArquivoEmpresas)->db().exec(u"DELETE FROM Empresa WHERE Codigo = 3"_s);
    ui.run(uR"(
mensagem "Erro ao selecionar empresa de destino!!!" icone erro
clica btCopia
)"_s);
    // Neither failed copy created the missing company's folder.
    EXPECT_FALSE(QDir(dir(u"emp3"_s)).exists());
}

}  // namespace
