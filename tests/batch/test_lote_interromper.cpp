// Ctrl+C during a batch run that stops between its steps: the run stops at
// the next step boundary, says how far it got and fails; run again, it
// finishes the job. The signal is raised when the first progress line is
// written, so the test needs no timing.
#include "../stock/EstoqueFixture.h"
#include "Lote.h"
#include "Tabelas.h"

#include <csignal>
#include <cstdio>

namespace pcp::test {
namespace {

// A progress file that presses Ctrl+C when the run first reports progress.
class CtrlCNoAndamento {
public:
    CtrlCNoAndamento() : arquivo_(fopencookie(this, "w", {nullptr, &escreve, nullptr, nullptr})) {}
    ~CtrlCNoAndamento() { std::fclose(arquivo_); }
    std::FILE* arquivo() const { return arquivo_; }

private:
    static ssize_t escreve(void* eu, const char*, size_t tamanho)
    {
        auto* c = static_cast<CtrlCNoAndamento*>(eu);
        if (!c->apertou_) {
            c->apertou_ = true;
            std::raise(SIGINT);
        }
        return ssize_t(tamanho);
    }
    std::FILE* arquivo_;
    bool apertou_ = false;
};

class LoteInterrompe : public EstoqueFixture {
protected:
    void SetUp() override
    {
        EstoqueFixture::SetUp();
        declaraTabelas();
        store = Store::openCompany(tmp.path());  // every table, as the command opens it
        linha(u"Filial"_s, {{u"Filial"_s, 1}, {u"NOME"_s, u"MATRIZ"_s}, {u"FATMODNF"_s, 0}});
        linha(u"Formula"_s, {{u"Filial"_s, 1}, {u"Formula"_s, u"F1"_s}});
        linha(u"Formulai"_s, {{u"Filial"_s, 1}, {u"Formula"_s, u"F1"_s}, {u"OrdComp"_s, 1},
                                 {u"Componente"_s, 7}, {u"Percentual"_s, 100}});
        for (int nota : {5, 6}) {
            const QVariantMap venda = {{u"Filial"_s, 1}, {u"Num_Nota"_s, nota}, {u"Tipo_Nota"_s, 1},
                                       {u"Cod_Clifor"_s, 3}, {u"DT_ENTRADA"_s, u"2026-11-10"_s}};
            QVariantMap cab = venda;
            cab.insert(u"Est_Hist"_s, kSaida);
            linha(u"Notas"_s, cab);
            QVariantMap item = venda;
            item.insert(u"Num_Item"_s, 1);
            item.insert(u"Formula"_s, u"F1"_s);
            item.insert(u"QUANTIDADE"_s, 10 * nota);
            linha(u"Notai"_s, item);
        }
    }
    QStringList args() const
    {
        return {u"--empresa"_s, tmp.path(), u"--filial"_s, u"1"_s, u"baixa-mp"_s, u"--de"_s, u"01/11/2026"_s,
                u"--ate"_s, u"30/11/2026"_s, u"--historico-venda"_s, QString::number(kSaida),
                u"--historico-baixa"_s, u"3"_s, u"--fornecedor"_s, u"9"_s};
    }
    QString baixas()
    {
        return linhasJuntas(db(), u"SELECT Num_Nota, Cod_Reduz, QUANTIDADE FROM Notai WHERE Tipo_Nota = 3 "
                                  "ORDER BY Num_Nota"_s);
    }
};

TEST_F(LoteInterrompe, CtrlCStopsTheWriteOffAtAStepBoundaryAndTheNextRunFinishesIt)
{
    script.expect(u"Interrompido após 0 de 2 notas de venda. Execute de novo para concluir."_s).icon =
        MsgIcon::Warning;
    {
        CtrlCNoAndamento ctrlC;
        EXPECT_EQ(executaLote(args(), ctrlC.arquivo(), nullptr), LoteFalhou);
    }
    checkScript();
    EXPECT_EQ(baixas(), QString()) << "stopped before its first step";
    EXPECT_EQ(std::signal(SIGINT, SIG_DFL), SIG_DFL) << "Ctrl+C is given back after the run";

    EXPECT_EQ(executaLote(args(), nullptr, nullptr), LoteOk);
    EXPECT_EQ(baixas(), u"5|7|50 6|7|60"_s);
}

}  // namespace
}  // namespace pcp::test
