// Two workstations (two processes, each with its own record locks) drawing
// formula numbers at the same time never get the same number, and the
// counter ends at the number of formulas drawn.
#include "FormulaFixture.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <memory>

using namespace pcp;
using namespace pcp::test;

namespace {

class Numeracao : public FormulaFixture {};

TEST_F(Numeracao, TwoWorkstationsDrawingAtOnceNeverShareANumber)
{
    constexpr int kPorEstacao = 100;
    std::vector<std::unique_ptr<QProcess>> estacoes;
    for (int i = 0; i < 2; ++i) {
        auto& p = estacoes.emplace_back(std::make_unique<QProcess>());
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QString::fromUtf8(ESTACAO_NUMERADORA), {tmp.path(), QString::number(kPorEstacao)});
        ASSERT_TRUE(p->waitForReadyRead(30000));
        ASSERT_EQ(p->readLine().trimmed(), "PRONTA");
    }
    for (auto& p : estacoes) {
        p->write("vai\n");
        p->waitForBytesWritten();
    }
    QStringList codigos;
    for (auto& p : estacoes) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0);
        QStringList linhas = QString::fromUtf8(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(linhas.takeLast(), u"FIM"_s);
        EXPECT_EQ(linhas.size(), kPorEstacao);
        codigos += linhas;
    }
    codigos.removeDuplicates();
    EXPECT_EQ(codigos.size(), 2 * kPorEstacao);
    EXPECT_EQ(campo(u"SELECT UltimaFormula FROM Pcpcfg"_s).toInt(), 120 + 2 * kPorEstacao);
    EXPECT_EQ(campo(u"SELECT COUNT(*) FROM Formula"_s).toInt(), 2 * kPorEstacao);
}

}  // namespace
