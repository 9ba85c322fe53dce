// A second start brings the running copy forward only when it would show on
// the same display and runs the same installation; otherwise it runs itself.
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace pcp;
using namespace Qt::Literals::StringLiterals;

TEST(InstanciaUnica, OnlyTheSameDisplayAndInstallationComesForward)
{
    // Two separate temporary folders stand for two installations, so the last case has a path that
    // differs from the first instance's.
    QTemporaryDir instalacao, outra;
    // The process id goes into the key so that test runs at the same time do not find each other's
    // instance.
    const QString chave = u"TesteInstancia%1"_s.arg(QCoreApplication::applicationPid());
    SingleInstance primeira(chave, u"xcb::0"_s, instalacao.path());
    primeira.listen();
    int chamadas = 0;
    // Each activation of the first copy is counted, so the loop can tell which second starts
    // brought it forward.
    QObject::connect(&primeira, &SingleInstance::activated, [&] { ++chamadas; });

    struct Caso {
        const char* nome;
        QString tela, pasta;
        // The value anotherIsRunning must return for this display and folder.
        bool achaAberta;
    };
    const Caso casos[] = {
        {"same display and installation", u"xcb::0"_s, instalacao.path(), true},
        {"the same installation named another way", u"xcb::0"_s, instalacao.path() + u"/."_s, true},
        {"another display", u"xcb::1"_s, instalacao.path(), false},
        {"another installation", u"xcb::0"_s, outra.path(), false},
    };
    // The running total of activations expected so far; it grows only in cases that find the first
    // copy.
    int esperadas = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        SingleInstance segunda(chave, c.tela, c.pasta);
        EXPECT_EQ(segunda.anotherIsRunning(), c.achaAberta);
        esperadas += c.achaAberta ? 1 : 0;
        // Waits up to 2000 ms for the count to reach the total; in cases that should not find the
        // first copy, the count must stay where it was.
        EXPECT_TRUE(QTest::qWaitFor([&] { return chamadas == esperadas; }, 2000)) << "the running copy came forward";
    }
}
