// The label file: rows accumulate over "OK" presses, texts are cut to their
// widths, the sample mark and the picked client, the hand-over copy to the
// workstation's drive C, and the quantities asked for or refused.
#include "CadFormulaFixture.h"

#include "RotulosAmostra.h"
#include "TableRoutines.h"
#include "VisualizaRotulos.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace pcp;
using namespace pcp::test;

namespace {

// Fixture and tests for the formula label file. SetUp points the program folder at the temporary
// directory, makes ana the current user, and saves ST 130 on product 500 and ST 131 on product
// 501, whose name has 45 characters. arquivoNovo creates an empty label table in ana's scratch
// folder and opens it. The tests drive the label screen by script, build labels with
// rotuloDaFormula, write them with gravaRotulos, copy the file with entregaRotulos, and print
// sheets and a PDF. TearDown clears the program folder again.
class Rotulos : public CadFormulaFixture {
protected:
    void SetUp() override
    {
        CadFormulaFixture::SetUp();
        // This comes before the userScratchFolder call below, from which the label file's path is
        // built.
        setProgramFolder(tmp.path());
        sessao().UsuarioAtual = u"ana"_s;
        produto(501, u"ESMALTE SINTETICO BRILHANTE AZUL FRANCA EXTRA"_s, 1.0, 1.0);  // 45 characters
        NovaFormula(u"ST 130"_s).cliente(7).produto(500).cor(u"AZUL CEU"_s).componente(10, 1).taxa(3.0).grava(*store);
        NovaFormula(u"ST 131"_s).cliente(7).produto(501).cor(u"AZUL"_s).componente(10, 1).taxa(3.0).grava(*store);
        arquivo = QDir(userScratchFolder(u"ana"_s)).filePath(kArquivoRotulos);
    }
    void TearDown() override
    {
        CadFormulaFixture::TearDown();
        setProgramFolder({});
    }
    // A fresh label file, as a label screen opens it.
    std::shared_ptr<Store> arquivoNovo()
    {
        TableCursor t(nullptr, rotuloTable());
        // CriaTabelaTemp builds kArquivoRotulos from the cursor's table in ana's scratch folder,
        // the same path that SetUp stored in arquivo. openLocal then opens that new, empty file.
        CriaTabelaTemp(kArquivoRotulos, t, userScratchFolder(u"ana"_s));
        return Store::openLocal(arquivo);
    }
    static qint64 linhas(const QString& arquivo)
    {
        // Opens a new store on each call. It counts the rows of any label file, both the user's
        // file and the copy handed over.
        return Store::openLocal(arquivo)->db().prepare(u"SELECT COUNT(*) FROM Tmp239"_s).scalar().toLongLong();
    }
    QString arquivo;
};

TEST_F(Rotulos, QuantityThreePressedTwiceGivesSixRowsAndRefusalsWriteNothing)
{
    // Each OK press with quantity 3 adds three rows, so 3 + 3 = 6. 100000 is over 9999 and shows
    // an error; 600 asks for confirmation and No writes nothing; 0 adds nothing. The count
    // therefore stays at 6.
    ASSERT_TRUE(run(uR"(
        abre TfoRelRotuloFormula
        confere lbRotulos "0 rótulos no arquivo"
        preenche edFormula "ST 13"
        preenche edQuantidade "3"
        clica btOK
        clica btOK
        confere lbRotulos "6 rótulos no arquivo"
        preenche edQuantidade "100000"
        mensagem "Quantidade de rótulos acima do máximo (9999) de uma emissão." icone erro
        clica btOK
        preenche edQuantidade "600"
        mensagem "Confirma a emissão de 600 rótulos?" botoes SimNao responde Nao
        clica btOK
        preenche edQuantidade "0"
        clica btOK
        confere lbRotulos "6 rótulos no arquivo"
    )"_s));
    // The file on disk agrees with the count shown on the screen.
    EXPECT_EQ(linhas(arquivo), 6);
    // the file is the user's own: another user's labels go to another folder
    EXPECT_TRUE(arquivo.contains(u"/TmpDb/ana/"_s));
}

TEST_F(Rotulos, TextsOfASampleLabel)
{
    struct Caso {
        const char* nome;
        QString formula;
        bool amostra;
        std::optional<qint64> cliente;
        Rotulo esperado;
    };
    // Validity is 180 days after manufacture. Both dates are passed in and must come back
    // unchanged.
    const QDate fab(2026, 5, 4), val = fab.addDays(180);
    const QString nome45 = u"ESMALTE SINTETICO BRILHANTE AZUL FRANCA EXTRA"_s;
    for (const Caso& c : {
             // For a sample, Nome1 joins the product name and the code, Nome2 is the colour, and
             // Nome3 is the product's finish (FOSCA) followed by " - AMOSTRA". Product 501 has no
             // finish, so its Nome3 starts with the separator.
             Caso{"amostra", u"ST 130"_s, true, {},
                  {u"TINTA AZUL ST 130"_s, u"AZUL CEU"_s, u"FOSCA - AMOSTRA"_s, fab, val, u"L1"_s, u"ANA"_s,
                   u"150 gr"_s, u"180 gr"_s}},
             // the name fills Nome1's 40 characters: the formula code is lost
             Caso{"nome longo", u"ST 131"_s, true, {},
                  {nome45.left(40), u"AZUL"_s, u" - AMOSTRA"_s, fab, val, u"L1"_s, u"ANA"_s, u"150 gr"_s, u"180 gr"_s}},
             Caso{"cliente escolhido", u"ST 130"_s, false, 950001,
                  {u"TINTA AZUL ST 130"_s, u"AZUL CEU"_s, u"FOSCA"_s, fab, val, u"L1"_s, u"BALCAO"_s, u"150 gr"_s,
                   u"180 gr"_s}},
         }) {
        SCOPED_TRACE(c.nome);
        // Each case gets a new file, so each write must leave exactly one row.
        const std::shared_ptr<Store> tmp239 = arquivoNovo();
        OpcoesRotuloFormula o{c.amostra, c.cliente, fab, val, u"L1"_s, u"150 gr"_s, u"180 gr"_s};
        const std::optional<Rotulo> r = rotuloDaFormula(store->db(), 1, c.formula, o);
        ASSERT_TRUE(r);
        // gravaRotulos returns the number of rows written: one for a quantity of 1.
        EXPECT_EQ(gravaRotulos(tmp239->db(), *r, 1), 1);
        const QList<Rotulo> lidos = leRotulos(tmp239->db());
        ASSERT_EQ(lidos.size(), 1);
        const Rotulo& l = lidos.first();
        const Rotulo& e = c.esperado;
        EXPECT_EQ(l.nome1, e.nome1);
        EXPECT_EQ(l.nome2, e.nome2);
        EXPECT_EQ(l.nome3, e.nome3);
        EXPECT_EQ(l.dataFab, e.dataFab);
        EXPECT_EQ(l.dataVal, e.dataVal);
        EXPECT_EQ(l.cliente, e.cliente);
        EXPECT_EQ(l.pesoL, e.pesoL);
        EXPECT_EQ(l.pesoB, e.pesoB);
    }
    // nome3Avulso gives AMOSTRA alone for a sample and an empty text otherwise, with no " - "
    // separator.
    EXPECT_EQ(nome3Avulso(true), u"AMOSTRA"_s);
    EXPECT_EQ(nome3Avulso(false), QString());
}

TEST_F(Rotulos, HandOverCopiesEveryRowToDriveCOrSaysItFailed)
{
    const std::shared_ptr<Store> tmp239 = arquivoNovo();
    Rotulo r;
    r.nome1 = u"PRODUTO"_s;
    r.pesoL = u"150 gramas"_s;  // cut to 8
    gravaRotulos(tmp239->db(), r, 4);
    // The folder stands for the client's drives; the hand-over writes C/TMP239.DB under it.
    const QString cliente = QDir(tmp.path()).filePath(u"tsclient"_s);
    ASSERT_TRUE(entregaRotulos(tmp239->db(), arquivo, cliente));
    const QString entregue = QDir(cliente).filePath(u"C/TMP239.DB"_s);
    EXPECT_EQ(linhas(entregue), 4);
    // The copy holds PesoL already cut to 8 characters, as gravaRotulos stored it.
    EXPECT_EQ(Store::openLocal(entregue)->db().prepare(u"SELECT PesoL FROM Tmp239"_s).scalar().toString(),
              u"150 gram"_s);
    // a second hand-over overwrites the first
    gravaRotulos(tmp239->db(), r, 1);
    ASSERT_TRUE(entregaRotulos(tmp239->db(), arquivo, cliente));
    // The copy now holds all five rows of the user's file (4 + 1). It replaces the earlier copy;
    // if the rows were added to it, there would be 4 + 5 = 9.
    EXPECT_EQ(linhas(entregue), 5);

    // drive C cannot be made: a file stands where its folder should be
    const QString bloqueado = QDir(tmp.path()).filePath(u"bloqueado"_s);
    QDir().mkpath(bloqueado);
    // A plain file named C takes the place of the C folder, so the copy cannot be made and
    // entregaRotulos returns false.
    QFile f(QDir(bloqueado).filePath(u"C"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_FALSE(entregaRotulos(tmp239->db(), arquivo, bloqueado));
}

// Ten labels to a sheet: eleven give two pages in the PDF and in the preview.
TEST_F(Rotulos, PreviewSheetsAndPdf)
{
    QList<Rotulo> rotulos(11);
    rotulos.first().nome1 = u"PRIMEIRO"_s;
    // Eleven labels at ten a sheet need two sheets, and an empty list still gives one sheet.
    EXPECT_EQ(folhasRotulos(rotulos), 2);
    EXPECT_EQ(folhasRotulos({}), 1);
    const QString pdf = QDir(tmp.path()).filePath(u"rotulos.pdf"_s);
    ASSERT_TRUE(gravaPdfRotulos(pdf, rotulos));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // Counts the PDF's page objects, one for each sheet.
    EXPECT_EQ(bytes.count("/Type /Page\n"), 2);
    // A folder that does not exist makes the PDF write return false.
    EXPECT_FALSE(gravaPdfRotulos(QDir(tmp.path()).filePath(u"nao/existe/rotulos.pdf"_s), rotulos));
}

}  // namespace
