// The product grid of the stock ledgers and the balances query over 100,000
// products of the branch: opening it, entering each box (the grid switches
// its order) and typing in it (the grid positioned on the match), as a user
// does. The search finds the match and counts the rows before it in SQL, so
// the time should not grow with the row the match lands on.
// Usage: bench_pesquisa_produtos [FILE]   (generated once and reused)
#include "BaseDeBench.h"
#include "ConstrutorProduto.h"
#include "PesquisaProdutos.h"
#include "Transaction.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <algorithm>
#include <vector>

using namespace pcp;
using pcp::bench::segundos;

namespace {

constexpr int kProdutos = 100000;

const char16_t* const kPalavras[] = {u"TINTA", u"ESMALTE", u"VERNIZ", u"MASSA", u"FUNDO", u"ÓLEO", u"SELADOR",
                                     u"TEXTURA", u"AGUARRÁS", u"PRIMER", u"THINNER", u"LÁTEX"};
const char16_t* const kCores[] = {u"BRANCO", u"PRETO", u"AZUL", u"VERMELHO", u"AMARELO", u"CINZA", u"VERDE",
                                  u"MARFIM", u"GELO", u"PÉROLA"};

void gera(Store& store)
{
    Database& db = store.db();
    LongRunCache cache(db);
    GravadorProdutos produtos(store);
    // in stretches: one transaction of 100,000 rows spills its pages to the log again and again
    for (int inicio = 1; inicio <= kProdutos; inicio += 5000) {
        Transaction tx(db);
        for (int i = inicio; i < inicio + 5000 && i <= kProdutos; ++i) {
            const QString nome = QString::fromUtf16(kPalavras[(i * 7) % 12]) + u' ' +
                                 QString::fromUtf16(kCores[(i * 13) % 10]) +
                                 u" %1"_s.arg((i * 7919) % kProdutos, 6, 10, QChar(u'0'));
            produtos.grava(NovoProduto(i)
                               .nome(nome)
                               .campo(u"REFERENCIA"_s, u"R%1"_s.arg((qint64(i) * 104729) % 1000003, 7, 10, QChar(u'0')))
                               .campo(u"LISTA1"_s, 1 + i % 97));
        }
        tx.commit();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"/tmp/pcp_bench_pesquisa.sqlite"_s;
    bench::BaseDeBench base(file, gera);

    PesquisaProdutos pesquisa(base.store,
                              {{u"Cod_Reduz"_s, u"Codigo"_s, 70, {}},
                               {u"REFERENCIA"_s, u"Referencia"_s, 120, {}},
                               {u"NOME1"_s, u"Nome"_s, 300, {}}},
                              {{PesquisaProdutos::Caixa::Codigo, u"Codigo"_s},
                               {PesquisaProdutos::Caixa::Referencia, u"Referencia"_s},
                               {PesquisaProdutos::Caixa::Nome, u"Nome do produto"_s}},
                              true);
    pesquisa.resize(600, 300);
    pesquisa.show();

    auto mede = [](const std::function<void()>& f) {
        std::vector<double> v;
        for (int r = 0; r < 5; ++r) {
            QElapsedTimer t;
            t.start();
            f();
            v.push_back(segundos(t) * 1000);
        }
        return bench::mediana(v);
    };
    auto entra = [&](QLineEdit* caixa) {
        QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(caixa, &e);
    };
    auto digita = [&](QLineEdit* caixa, const QString& texto) {
        caixa->setText(texto);
        emit caixa->textEdited(texto);
    };

    std::printf("%d products, median of 5 (ms):\n", kProdutos);
    std::fflush(stdout);
    std::printf("  open the grid:                       %7.1f\n", mede([&] {
                    pesquisa.fecha();
                    pesquisa.abre(1);
                }));
    std::printf("  enter the name box (order by name):  %7.1f\n", mede([&] {
                    entra(pesquisa.edCodigo);
                    entra(pesquisa.edNome);
                }) / 2);
    struct Caso {
        const char* nome;
        QLineEdit* caixa;
        QString texto;
    };
    const Caso casos[] = {
        {"code, exact, middle", pesquisa.edCodigo, u"54321"_s},
        {"code, missing", pesquisa.edCodigo, u"999999"_s},
        {"name, early match", pesquisa.edNome, u"aguarras"_s},
        {"name, late match (accent)", pesquisa.edNome, u"verniz pérola 05"_s},
        {"name, no match (whole index)", pesquisa.edNome, u"zzz"_s},
        {"reference, middle", pesquisa.edReferencia, u"r05"_s},
        {"reference, no match", pesquisa.edReferencia, u"x"_s},
    };
    for (const Caso& c : casos) {
        entra(c.caixa);
        qint64 achado = 0;
        const double ms = mede([&] {
            digita(c.caixa, c.texto);
            achado = pesquisa.produto();
        });
        std::printf("  type %-30s %7.1f   (product %lld)\n", c.nome, ms, achado);
    }
    return 0;
}
