// pcp-lote: the long operations and the reports without a window (see Lote.h).
#include "Lote.h"
#include "LoteRelatorio.h"
#include "Messages.h"
#include "RegistroErros.h"
#include "TableRoutines.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <memory>

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // A PDF is drawn with the system's fonts, which a QGuiApplication brings;
    // the offscreen platform needs no display.
    std::unique_ptr<QCoreApplication> app;
    if (pcp::loteDesenhaPaginas(args)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    // the engine's own words go to the program folder's log and to stderr
    pcp::defineRegistroErros(QDir(pcp::programFolder()).filePath(QString::fromUtf16(pcp::kArquivoRegistroErros)),
                             true);
    pcp::StderrMessages mensagens;
    pcp::MessageServiceScope escopo(mensagens);
    return pcp::executaLote(QCoreApplication::arguments().mid(1));
}
