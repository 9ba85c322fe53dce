// Helper process for the numbering test: one workstation drawing formula
// numbers. `estacao_numeradora PASTA N` opens the company of PASTA, says
// PRONTA, waits for "vai" on stdin, draws N numbers (trying again while the
// other workstation holds the parameters row) and prints each code, then FIM.
#include "DbError.h"
#include "FormulaDados.h"

#include <QThread>
#include <cstdio>
#include <iostream>
#include <string>

using namespace pcp;
using namespace Qt::Literals::StringLiterals;

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    auto store = Store::open(checkCompanyStore(QString::fromLocal8Bit(argv[1]), CompanyStore::MustExist));
    const int n = std::atoi(argv[2]);
    std::printf("PRONTA\n");
    std::fflush(stdout);
    std::string linha;
    if (!std::getline(std::cin, linha) || linha != "vai")
        return 3;
    for (int i = 0; i < n;) {
        try {
            const auto codigo = novaFormula(*store, 1, u"Matriz"_s, QDate(2026, 5, 4));
            if (!codigo)
                return 4;
            std::printf("%s\n", qPrintable(*codigo));
            ++i;
        } catch (const DbError& e) {
            // the other workstation holds the row, or the server gave this one up for it
            if (e.kind() != DbErrorKind::RecordLocked && e.kind() != DbErrorKind::Conflict) {
                std::fprintf(stderr, "%s\n", qPrintable(e.message()));
                return 5;
            }
            QThread::usleep(200);
        }
    }
    std::printf("FIM\n");
    std::fflush(stdout);
    return 0;
}
