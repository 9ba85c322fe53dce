// The program: `pcp [--instalacao DIR] [--programa DIR] [--dados DIR]
//                   [--roteiro FILE] [--capturar-telas DIR] [Os_Exec ...]`
//      `pcp [--instalacao DIR] --criar-demo [--servidor CONNINFO [--esquema-prefixo P]]`
#include "Aplicacao.h"
#include "AplicacaoPcp.h"
#include "CapturaInicial.h"
#include "DemoInstalacao.h"
#include "DialogMessages.h"
#include "LayoutGrade.h"
#include "Roteiro.h"
#include "ScreenCapture.h"
#include "SingleInstance.h"
#include "TFormSplash.h"
#include "TDMFilial.h"
#include "Tabelas.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

using namespace pcp;
using namespace Qt::Literals::StringLiterals;


// Builds the demo without windows, under a QCoreApplication, so no display is needed. The exit
// code is 2 for a schema prefix or a --servidor without a connection string, 1 when criaDemo fails
// and 0 on success.
int criaDemoSemJanela(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const Paths paths = Paths::fromArguments(args);
    std::optional<DemoServidor> servidor;
    const QString conninfo = takeOption(args, u"--servidor"_s);
    const QString prefixo = takeOption(args, u"--esquema-prefixo"_s);
    if (!conninfo.isEmpty())
        servidor = DemoServidor{conninfo, prefixo.isEmpty() ? u"pcp"_s : prefixo};
    else if (!prefixo.isEmpty() || args.contains(u"--servidor"_s)) {
        std::fprintf(stderr, "--esquema-prefixo vale apenas com --servidor CONEXAO\n");
        return 2;
    }
    QString erro;
    if (!criaDemo(paths, &erro, servidor)) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(erro));
        return 1;
    }
    std::fprintf(stderr, "Demonstracao pronta em %s\n", qUtf8Printable(paths.instalacao));
    return 0;
}

int main(int argc, char** argv)
{
    // Read before any application object exists, because these arguments decide which kind of
    // application and which platform to create.
    const QStringList raw = [&] {
        QStringList l;
        for (int i = 1; i < argc; ++i)
            l << QString::fromLocal8Bit(argv[i]);
        return l;
    }();
    if (raw.contains(u"--criar-demo"_s))
        return criaDemoSemJanela(argc, argv);
    // pictures and scripts need no display
    if ((raw.contains(u"--capturar-telas"_s) || raw.contains(u"--roteiro"_s)) && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // Made after QT_QPA_PLATFORM is set, since Qt picks the platform when the application is
    // constructed.
    AplicacaoPcp app(argc, argv);
    instalaLayoutsDeGrade(app);
    QApplication::setApplicationName(u"Velumar32"_s);
    QStringList args = app.arguments().mid(1);
    const Paths paths = Paths::fromArguments(args);
    const QString roteiro = takeOption(args, u"--roteiro"_s);
    const QString capturas = takeOption(args, u"--capturar-telas"_s);

    // Capture mode: messages go to stderr instead of dialogs, the files written are listed on
    // stdout and problems on stderr, and the exit code follows captureScreens.
    if (!capturas.isEmpty()) {
        StderrMessages quiet;
        MessageServiceScope scope(quiet);
        Aplicacao aplicacao(paths, {});
        if (!aplicacao.entraDireto(0, 1)) {
            std::fprintf(stderr, "Nao foi possivel abrir a empresa de demonstracao\n");
            return 1;
        }
        const QStringList iniciais = capturaTelasIniciais(aplicacao, capturas);
        CaptureReport report;
        const bool ok = captureScreens(capturas, &report);
        for (const QString& f : iniciais + report.files)
            std::printf("%s\n", qUtf8Printable(f));
        for (const QString& p : report.problems)
            std::fprintf(stderr, "%s\n", qUtf8Printable(p));
        return ok ? 0 : 1;
    }

    if (!roteiro.isEmpty()) {
        // a script names files of the installation as ${PCP_INSTALL}/...
        qputenv("PCP_INSTALL", paths.instalacao.toLocal8Bit());
        int status = 1;
        // The script starts from the running event loop through a zero-delay timer, and its status
        // becomes the process exit code.
        QTimer::singleShot(0, [&] {
            status = executaRoteiro(paths, args, roteiro);
            // exit, not quit: quit asks the windows first, and the company and
            // branch screens answer a close by asking the user
            QCoreApplication::exit(status);
        });
        app.exec();
        return status;
    }

    // Captures and scripts return before this check, so only interactive starts are limited to one
    // copy.
    SingleInstance single(u"Velumar32"_s, SingleInstance::displayName(), paths.instalacao);
    if (single.anotherIsRunning()) {
        // the running copy came forward; said for a start from a terminal, where nothing else shows
        std::fprintf(stderr, "O PCP desta instalacao ja esta aberto nesta tela: a janela dele foi trazida "
                             "para a frente.\n");
        return 0;
    }
    // Listens only after no running copy answered.
    single.listen();

    DialogMessages dialogs;
    MessageServiceScope scope(dialogs);
    TFormSplash* splash = new TFormSplash;
    splash->show();
    // processEvents paints the splash before Aplicacao is built and started.
    app.processEvents();

    Aplicacao aplicacao(paths, args);
    QObject::connect(&single, &SingleInstance::activated, &aplicacao, &Aplicacao::bringToFront);
    // Queued, so the exit happens from the event loop rather than inside the emitter.
    QObject::connect(&aplicacao, &Aplicacao::programEnded, &app, [] { QCoreApplication::exit(0); },
                     Qt::QueuedConnection);
    aplicacao.start();
    splash->hide();
    // The splash is deleted before the event loop starts.
    delete splash;
    return app.exec();
}
