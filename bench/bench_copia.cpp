// Backup, restore and check of a company holding the stock benchmark's
// month (1,000,000 document items, bench/GeraEstoque.h) and every other
// table of the program. Measures
//   - copia-seguranca while another connection saves one row every 50 ms,
//     reporting the longest of those saves (what a workstation waits);
//   - restaura of that file into a new folder (extract, check, swap);
//   - verifica of the company (integrity, structure, documents, formulas and
//     the dry run of the month's average cost).
// Usage: bench_copia [FOLDER [ROUNDS]]   (FOLDER/Empresa is generated once and reused)
#include "BaseDeBench.h"
#include "CopiaSeguranca.h"
#include "GeraEstoque.h"
#include "Tabelas.h"
#include "VerificaDados.h"

#include <QDir>
#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

using namespace pcp;
using pcp::bench::segundos;
using namespace Qt::Literals::StringLiterals;

namespace {

double cpu()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// A workstation saving one row every 50 ms on its own connection; keeps the
// longest save.
class Escritor {
public:
    explicit Escritor(const QString& arquivo) : thread_([this, arquivo] { roda(arquivo); }) {}
    ~Escritor()
    {
        parar_ = true;
        thread_.join();
    }
    double maiorMs() const { return maior_; }
    int gravadas() const { return gravadas_; }

private:
    void roda(const QString& arquivo)
    {
        Database db(arquivo);
        db.exec(u"DELETE FROM Deposito WHERE Filial = 99"_s);
        Statement st = db.prepare(u"INSERT INTO Deposito (Filial, Cod_Deposi, Desc_Depos) VALUES (99, ?, 'B')"_s);
        for (int i = 1; !parar_; ++i) {
            QElapsedTimer t;
            t.start();
            st.reset();
            st.bindInt(1, i).run();
            maior_ = std::max(maior_.load(), double(t.nsecsElapsed()) / 1e6);
            gravadas_ = i;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    std::atomic<bool> parar_{false};
    std::atomic<double> maior_{0};
    std::atomic<int> gravadas_{0};
    std::thread thread_;
};

// The generated month in a company folder with every table of the program,
// branch 1 registered and its stock closed up to the generated month.
void preparaEmpresa(const QString& pasta)
{
    QDir().mkpath(pasta);
    {
        bench::BaseDeBench base(companyStorePath(pasta), bench::gera);
    }
    auto store = Store::openCompany(pasta);
    Database& db = store->db();
    if (db.prepare(u"SELECT count(*) FROM Filial"_s).scalar().toLongLong() == 0) {
        db.exec(u"INSERT INTO Filial (Filial, NOME, FATMODNF) VALUES (1, 'BENCH', 0)"_s);
        db.exec(u"INSERT INTO Estoqcfg (Filial, Data) VALUES (1, '2005-02-01')"_s);
    }
}

// Wall and processor time of each phase of a run, told apart by the first
// word of its progress lines ("Copiando", "Somando", "Comprimindo", ...).
class Fases {
public:
    Fases() { relogio_.start(); }
    AndamentoCopia andamento()
    {
        return [this](const QString& texto, bool) {
            const QString fase = texto.section(u' ', 0, 0).remove(u':');
            if (fase == atual_)
                return;
            fecha();
            atual_ = fase;
            inicio_ = segundos(relogio_);
            cpu0_ = cpu();
        };
    }
    QString texto()
    {
        fecha();
        atual_.clear();
        return partes_.join(u", "_s);
    }

private:
    void fecha()
    {
        if (!atual_.isEmpty())
            partes_ << u"%1 %2 s (cpu %3 s)"_s.arg(atual_).arg(segundos(relogio_) - inicio_, 0, 'f', 2)
                           .arg(cpu() - cpu0_, 0, 'f', 2);
    }
    QElapsedTimer relogio_;
    QString atual_;
    double inicio_ = 0, cpu0_ = 0;
    QStringList partes_;
};

}  // namespace

int main(int argc, char** argv)
{
    const QString raiz = argc > 1 ? QString::fromLocal8Bit(argv[1]) : u"/tmp/pcp_bench_copia"_s;
    declaraTabelas();
    const QString pasta = QDir(raiz).filePath(u"Empresa"_s);
    preparaEmpresa(pasta);
    const QString destino = QDir(raiz).filePath(u"copias"_s);
    const QString restaurada = QDir(raiz).filePath(u"Restaurada"_s);
    QDir(destino).removeRecursively();
    QDir(restaurada).removeRecursively();
    std::printf("store: %.0f MB\n", double(QFileInfo(companyStorePath(pasta)).size()) / 1e6);
    const int rodadas = argc > 2 ? std::atoi(argv[2]) : 2;

    for (int rodada = 1; rodada <= rodadas; ++rodada) {
        QElapsedTimer t;
        ResultadoCopiaSeguranca copia;
        double cCopia = 0, tCopia = 0, maiorEspera = 0;
        int gravadas = 0;
        Fases fasesCopia, fasesRestauracao, fasesVerificacao;
        {
            Escritor escritor(companyStorePath(pasta));
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            t.start();
            const double c0 = cpu();
            copia = fazCopiaSeguranca(pasta, destino, 1, fasesCopia.andamento());
            tCopia = segundos(t);
            cCopia = cpu() - c0;
            maiorEspera = escritor.maiorMs();
            gravadas = escritor.gravadas();
        }
        std::printf("round %d: backup %.2f s (cpu %.2f s), file %.0f MB, %lld rows in %lld tables; "
                    "writer: %d saves, the longest %.1f ms\n",
                    rodada, tCopia, cCopia, double(copia.bytesArquivo) / 1e6, copia.manifesto.linhas(),
                    qint64(copia.manifesto.tabelas.size()), gravadas, maiorEspera);
        std::printf("         %s\n", qUtf8Printable(fasesCopia.texto()));

        QDir(restaurada).removeRecursively();
        t.start();
        double c0 = cpu();
        restauraCopia(copia.arquivo, restaurada, false, fasesRestauracao.andamento());
        std::printf("         restore %.2f s (cpu %.2f s)\n", segundos(t), cpu() - c0);
        std::printf("         %s\n", qUtf8Printable(fasesRestauracao.texto()));

        t.start();
        c0 = cpu();
        const auto db = openConnection(companyStorePath(pasta));
        const ResultadoVerificacao v = verificaDados(*db, fasesVerificacao.andamento());
        std::printf("         check %.2f s (cpu %.2f s): %lld findings\n", segundos(t), cpu() - c0,
                    qint64(v.achados.size()));
        for (const Achado& a : v.achados)
            std::printf("           %s\n", qUtf8Printable(a.texto()));
        std::printf("         %s\n", qUtf8Printable(fasesVerificacao.texto()));
    }
    return 0;
}
