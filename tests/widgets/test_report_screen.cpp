// The text-report base driven through a small report of its own whose lines
// come from a domain function, as a batch form would print them: what a
// refused check, a print type given up or a "Não" leave, the pages of the
// preview, and an error half-way.
#include "ImpressaoTexto.h"
#include "ListagemTexto.h"
#include "PaginasRelatorio.h"
#include "ReportScreen.h"
#include "RespostasDeImpressao.h"
#include "ScriptedTest.h"
#include "Sessao.h"
#include "TableRoutines.h"
#include "VisualizaRelatorio.h"

#include <QBuffer>
#include <QPushButton>
#include <QRadioButton>

using namespace pcp;
using namespace Qt::Literals::StringLiterals;

namespace {

// The report's domain function: the numbers from `de` to `ate` with their squares.
void listaDeNumeros(RelatorioTexto& r, int de, int ate)
{
    // The title and subtitle, such as "De 1 a 100", are written as the report's heading. The
    // preview test finds the subtitle on the fourth line of the page.
    ListagemTexto l(r, u"LISTA DE NUMEROS"_s, u"De %1 a %2"_s.arg(de).arg(ate));
    // The titles start at columns 1 and 12. NUMERO fills columns 1 to 6, and five spaces fill 7 to
    // 11, giving "NUMERO     QUADRADO".
    l.setTitulos({{{1, u"NUMERO"_s}, {12, u"QUADRADO"_s}}, {}});
    // The range is inclusive at both ends. When de is greater than ate, no line is written.
    for (int n = de; n <= ate; ++n)
        l.linha({{1, QString::number(n)}, {12, QString::number(n * n)}});
}

class RelNumeros : public ReportScreen {
public:
    RelNumeros() : ReportScreen(u"foRelNumeros"_s, u"Relatório de Números"_s)
    {
        edDe = addParameter(u"Número Inicial"_s, u"edDe"_s, FieldType::Integer);
        edAte = addParameter(u"Número Final"_s, u"edAte"_s, FieldType::Integer);
        // Width 80 is the same page width that the batch side of the preview test sets by hand.
        setPageWidth(80);
    }
    using ReportScreen::setCompressed;
    using ReportScreen::setConfirmation;

    bool check() override
    {
        // An equal start and end pass; only a final number below the initial one is refused.
        if (edAte->value().toInt() < edDe->value().toInt()) {
            mostraErro(u"Número Final menor que Inicial!"_s);
            return refuseAt(edAte);
        }
        return true;
    }
    void writeReport(RelatorioTexto& r) override
    {
        // The counter goes up before the throw, so a report that fails half-way still counts as
        // one write.
        ++impressos;
        if (!falha.isEmpty())
            throw ErroImpressao(falha);
        listaDeNumeros(r, edDe->value().toInt(), edAte->value().toInt());
    }

    FieldEdit* edDe;
    FieldEdit* edAte;
    int impressos = 0;
    QString falha;
};

class ReportScreenTest : public test::ScriptedTest {
protected:
    void SetUp() override
    {
        setProgramFolder(tmp.path());
        // The session and print configuration are reset before each test, so values set by one
        // test are not seen by the next.
        sessao() = {};
        configImpressao() = {};
        tela.show();
    }
    void TearDown() override
    {
        // Any preview still open is closed before the base teardown runs.
        if (tela.preview())
            tela.preview()->close();
        ScriptedTest::TearDown();
    }
    void preenche(int de, int ate)
    {
        tela.edDe->setText(QString::number(de));
        tela.edAte->setText(QString::number(ate));
    }

    RelNumeros tela;
};

TEST_F(ReportScreenTest, OnlyACheckedReportWithItsPrintTypeAndAYesIsPrinted)
{
    using Tipo = test::RespostasDeImpressao::Tipo;
    struct Caso {
        const char* nome;
        int de, ate;
        Tipo tipo;
        std::optional<MsgAnswer> confirmacao;  // none: not asked
        int tiposAbertos;
        bool impresso;
    };
    // With 5 > 1, the refusal comes before the print type is asked, so no type dialog opens.
    // Desiste opens the type dialog and stops there. "Não" stops at the confirmation. Only "Sim"
    // prints.
    const Caso casos[] = {
        {"final below the initial", 5, 1, Tipo::Visualizar, std::nullopt, 0, false},
        {"print type closed", 1, 5, Tipo::Desiste, std::nullopt, 1, false},
        {"no to the confirmation", 1, 5, Tipo::Visualizar, MsgAnswer::No, 1, false},
        {"yes", 1, 5, Tipo::Visualizar, MsgAnswer::Yes, 1, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The screen is shared by the cases, so its counter is reset for each one.
        tela.impressos = 0;
        preenche(c.de, c.ate);
        tela.edDe->setFocus();
        test::RespostasDeImpressao respostas(c.tipo);
        if (c.de > c.ate)
            script.expect(u"Número Final menor que Inicial!"_s).icon = MsgIcon::Error;
        if (c.confirmacao)
            script.expect(u"Confirma Emissao"_s, *c.confirmacao);
        tela.printButton()->click();
        checkScript();
        EXPECT_EQ(respostas.tiposAbertos, c.tiposAbertos);
        EXPECT_EQ(tela.impressos, c.impresso ? 1 : 0);
        EXPECT_EQ(tela.preview() != nullptr, c.impresso);
        if (c.de > c.ate) {
            EXPECT_EQ(tela.focusWidget(), tela.edAte) << "the box in error gets the focus";
        }
        if (c.impresso) {
            EXPECT_EQ(tela.focusWidget(), tela.closeButton()) << "after printing the focus goes to Fechar";
        }
        // The preview is closed so the next case starts with none.
        if (tela.preview())
            tela.preview()->close();
    }
}

// The preview shows the pages the domain function wrote, the same pages it
// writes without a window (the way the batch command's report forms call it).
TEST_F(ReportScreenTest, ThePreviewHoldsTheDomainFunctionsPages)
{
    // The session module and branch become the page header, which is checked below as
    // "PCP:MATRIZ".
    sessao().ModuloAtual = u"PCP"_s;
    sessao().NomeFilial = u"MATRIZ"_s;
    preenche(1, 100);
    test::RespostasDeImpressao respostas;
    script.expect(u"Confirma Emissao"_s, MsgAnswer::Yes);
    tela.printButton()->click();
    checkScript();
    ASSERT_TRUE(tela.preview());
    const PaginasRelatorio& tela_ = tela.preview()->paginas();

    // Builds the same report without a window, from a copy of the print configuration with a
    // 80-column page, writing into a memory buffer.
    ConfigImpressao c = configImpressao();
    c.pagina = 0;
    c.linhasPagina = c.linhasPorPagina;
    c.larguraPagina = 80;
    c.linhaAtual = 99;
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    RelatorioTexto r(c, {u"PCP"_s, u"MATRIZ"_s});
    r.setSaida(&bytes);
    r.LimpaPagina();
    listaDeNumeros(r, 1, 100);
    r.ImprimePagina();
    const PaginasRelatorio lote = PaginasRelatorio::deBytes(bytes.data(), PaginasRelatorio::kPelasMarcas);

    // The first page has 54 numbers, so the first number on page 2 is 55, and its square is 55 ×
    // 55 = 3025.
    ASSERT_EQ(tela_.quantidade(), 2) << "66 lines a page: 54 numbers on the first";
    ASSERT_EQ(lote.quantidade(), tela_.quantidade());
    for (int p = 0; p < tela_.quantidade(); ++p) {
        const QStringList a = tela_.pagina(p), b = lote.pagina(p);
        ASSERT_EQ(a.size(), b.size());
        for (int l = 2; l < a.size(); ++l)  // lines 1 and 2 hold the time
            EXPECT_EQ(a[l], b[l]) << "page " << p + 1 << " line " << l + 1;
    }
    const QStringList primeira = tela_.pagina(0);
    EXPECT_TRUE(primeira.at(0).startsWith(u"PCP:MATRIZ"_s));
    EXPECT_TRUE(primeira.at(2).startsWith(u"LISTA DE NUMEROS"_s));
    EXPECT_TRUE(primeira.at(2).contains(u"PAG..:0000000001"_s));
    EXPECT_EQ(primeira.at(3).trimmed(), u"De 1 a 100"_s);
    EXPECT_TRUE(primeira.at(5).startsWith(u"NUMERO     QUADRADO"_s));
    // Index 7 is the first line of data, where 1 and its square appear.
    EXPECT_EQ(primeira.at(7).simplified(), u"1 1"_s);
    EXPECT_EQ(tela_.pagina(1).at(7).simplified(), u"55 3025"_s);
}

TEST_F(ReportScreenTest, ACompressedReportAsksForCompressedTextAndItsOwnQuestion)
{
    tela.setCompressed(true);
    tela.setConfirmation(u"Confirma emissão ?"_s);
    configImpressao().larguraCaracter = 18;
    preenche(1, 2);
    test::RespostasDeImpressao respostas;
    bool compactada = false;
    // The hook records whether the compressed option was already checked when the type dialog
    // opened. The answer "Não" then stops the print.
    respostas.aoAbrirTipo = [&](TfoTipoImpr& tipo) { compactada = tipo.RbCompactada->isChecked(); };
    script.expect(u"Confirma emissão ?"_s, MsgAnswer::No);
    tela.printButton()->click();
    checkScript();
    EXPECT_TRUE(compactada);
}

TEST_F(ReportScreenTest, AnErrorHalfWayIsShownAndNothingIsPreviewed)
{
    preenche(1, 2);
    tela.falha = u"Não foi possível abrir a saída do relatório"_s;
    test::RespostasDeImpressao respostas;
    script.expect(u"Confirma Emissao"_s, MsgAnswer::Yes);
    script.expect(u"Não foi possível abrir a saída do relatório"_s).icon = MsgIcon::Error;
    tela.printButton()->click();
    checkScript();
    // The write ran once, and its error is shown after the confirmation. No preview is left open.
    EXPECT_EQ(tela.impressos, 1);
    EXPECT_FALSE(tela.preview());
    EXPECT_FALSE(test::visualizacaoAberta());
}

}  // namespace
