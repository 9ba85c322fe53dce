/*
 * Drives the program from the company screen to the branch screen and the production menu, and
 * back again. start creates the company screen. companyScreenShown opens the company list and arms
 * a single-shot timer whose handler shows the list, asks for a group code or chooses at once.
 * choose checks the company password, fills the session, opens the company store and its modules,
 * and shows the branch screen; branchOk passes access code 157 and opens the menu. Opening a
 * company first closes the screens and drops the previous store, modules and global pointers.
 * endProgram does its work once and emits programEnded.
 */
#include "Aplicacao.h"

#include "CheckpointEmOcio.h"
#include "ImpressaoTexto.h"
#include "Messages.h"
#include "Parametros.h"
#include "RegistroErros.h"
#include "Sessao.h"
#include "TDMClifor.h"
#include "TDMFilial.h"
#include "TableRoutines.h"
#include "ScreenRegistry.h"
#include "Tabelas.h"
#include "Telas.h"
#include "uMenuEmpresa.h"
#include "uMenuFilial.h"
#include "uMenuPcp.h"
#include "uSenhaEmpresa.h"
#include "L_AutSen.h"
#include "TFormSenha.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {
// Shared by every instance and read each time the timer is started, so setTimerInterval affects
// only later starts.
int timerInterval = 2000;
}

void Aplicacao::setTimerInterval(int ms) { timerInterval = ms; }

Aplicacao::Aplicacao(Paths paths, QStringList args, QObject* parent)
    : QObject(parent), paths_(std::move(paths)), args_(std::move(args))
{
    for (QString& a : args_)
        a = a.trimmed();
    // Only an exact first argument of Os_Exec, after trimming, counts; externalLogin then reads
    // arguments 1, 3 and 4.
    externalLogin_ = !args_.isEmpty() && args_.first() == u"Os_Exec"_s;
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &Aplicacao::timerFired);
    setProgramFolder(paths_.programa);
    defineRegistroErros(QDir(paths_.programa).filePath(QString::fromUtf16(kArquivoRegistroErros)));
    declaraTabelas();
    registraTelas();
}

// The global module pointers are cleared here, before member destruction frees dm_ and clifor_, so
// neither global outlives its module.
Aplicacao::~Aplicacao()
{
    delete menu_;
    delete branch_;
    delete company_;
    setDMFilial(nullptr);
    setDMClifor(nullptr);
}

void Aplicacao::start()
{
    // the program ends through endProgram only: a branch screen released while
    // it is the only window on screen must not end it
    QGuiApplication::setQuitOnLastWindowClosed(false);
    company_ = new TfoMenuEmpresa;
    connect(company_, &TfoMenuEmpresa::escolhida, this, &Aplicacao::choose);
    connect(company_, &TfoMenuEmpresa::sair, this, &Aplicacao::endProgram);
    connect(company_, &TfoMenuEmpresa::localiza, this, &Aplicacao::localizaEmpresa);
    companyScreenShown();
}

void Aplicacao::bringToFront()
{
    // The topmost stage wins: menu, then branch screen, then company screen. The QPointers read
    // null once those screens are deleted.
    QWidget* w = menu_ ? static_cast<QWidget*>(menu_) : branch_ ? static_cast<QWidget*>(branch_) : company_;
    if (w && w->isVisible()) {
        w->raise();
        w->activateWindow();
    }
}

void Aplicacao::cleanScratchFiles()
{
    QDir dir(paths_.programa);
    // A failed removal is ignored.
    for (const QString& f : dir.entryList({u"*.lck"_s, u"_qsq*.*"_s}, QDir::Files))
        dir.remove(f);
}

void Aplicacao::companyScreenShown()
{
    // the company list upgrades its own layout when it is opened
    cleanScratchFiles();
    // Only a connection error ends the program; any other open failure goes on with whatever
    // rows() returns.
    if (!empresas_.open(paths_.empresaDb()) && empresas_.error() &&
        empresas_.error()->kind() == DbErrorKind::Connection) {
        // the company list is on a server that does not answer: nothing to choose from
        mostraErro(empresas_.error()->message());
        endProgram();
        return;
    }
    company_->setRows(empresas_.rows());
    // externalLogin stops this timer at once, so the timer's choice never runs for an external
    // login.
    timer_.start(timerInterval);
    if (externalLogin_)
        externalLogin();
}

void Aplicacao::showList()
{
    company_->show();
    company_->raise();
    company_->activateWindow();
}

// singleCompany_ is set by choose when there were fewer than two companies, so it only matters on
// later returns to the company screen. Example: three companies in two groups; a group code
// keeping one company chooses it directly, while one keeping two shows the list.
void Aplicacao::timerFired()
{
    if (singleCompany_) {
        if (empresas_.count() > 1)
            showList();
        else
            endProgram();
        return;
    }
    if (empresas_.count() > 1) {
        if (empresas_.allSameGroup()) {
            showList();
        } else {
            const QString answer = pedeTexto(u"Grupo"_s, u"Codigo"_s).value_or(QString());
            const Empresas::GroupResult r = empresas_.restrictToGroup(answer);
            if (r != Empresas::GroupResult::Ok) {
                // An unknown group shows both messages; any other non-Ok result shows only "Acesso
                // negado".
                if (r == Empresas::GroupResult::NotFound)
                    mostraMensagem(u"Grupo não cadastrado"_s);
                mostraMensagem(u"Acesso negado"_s);
                endProgram();
                return;
            }
            company_->setRows(empresas_.rows());
            if (empresas_.count() > 1)
                showList();
            else {
                choose();
                return;
            }
        }
    } else {
        // With one company, or none, there is nothing to pick.
        choose();
        return;
    }
    // Reached only after the list was shown.
    preselectLastCompany();
}

void Aplicacao::preselectLastCompany()
{
    // An empty or unknown name leaves the current row as it was.
    const QString last = readIniValue(paths_.loginIni(), u"BaseDadosUltLogin"_s, u"Base"_s);
    const int i = last.isEmpty() ? -1 : empresas_.indexOfNome(last);
    if (i >= 0)
        company_->setCurrentRow(i);
}

void Aplicacao::localizaEmpresa()
{
    const auto nome = pedeTexto(u"Nome Empresa"_s, u"Nome"_s);
    const int i = nome ? empresas_.indexOfNome(*nome) : -1;
    if (i >= 0)
        company_->setCurrentRow(i);
}

void Aplicacao::externalLogin()
{
    if (!empresas_.isOpen())
        empresas_.open(paths_.empresaDb());
    // A missing argument reads as empty, so the company code is then 0.
    const int i = empresas_.indexOfCodigo(args_.value(1).toInt());
    if (i >= 0)
        company_->setCurrentRow(i);
    Sessao& s = sessao();
    s.LoginExterno = true;
    s.BaseLogin = paths_.baseLogin();
    s.UsuarioAtual = args_.value(3);
    s.NivelUsuario = args_.value(4);
    // The user and level just changed, so cached answers and parameters of the previous session
    // must go.
    LimpaCachePermissoes();
    LimpaCacheParametros();
    timer_.stop();
    choose();
}

void Aplicacao::choose()
{
    // With no row selected, the first row is used; -1 means the list is not open.
    const int current = empresas_.isOpen() ? std::max(company_->currentRow(), 0) : -1;
    if (empresas_.isOpen() && current < empresas_.count() && !empresas_.rows()[current].PWD.isEmpty()) {
        TfoSenhaEmpresa prompt(company_);
        if (prompt.pergunta() != empresas_.rows()[current].PWD) {
            mostraMensagem(u"Senha invalida"_s);
            endProgram();
            return;
        }
    }
    // Once set, this is never cleared.
    if (empresas_.count() < 2)
        singleCompany_ = true;
    const QString foraDaRaiz = preencheSessaoEmpresa(sessao(), empresas_, current, paths_);
    if (!foraDaRaiz.isEmpty())
        mostraErro(foraDaRaiz);
    // An out-of-root company starts as "choose another" and skips openCompany. Otherwise
    // openCompany sets the flag only for a connection error. Example: a server that does not
    // answer, with three companies and no external login, brings the list back; with an external
    // login, the program ends.
    bool outraEmpresa = !foraDaRaiz.isEmpty();
    if (!foraDaRaiz.isEmpty() || !openCompany(&outraEmpresa)) {
        // a company outside the data root or whose server does not answer: the user may choose another
        if (outraEmpresa && !externalLogin_ && empresas_.count() > 1) {
            showList();
            return;
        }
        endProgram();
        return;
    }
    // With any command-line argument the company screen is left as it is.
    if (args_.isEmpty())
        company_->hide();
    showBranchScreen();
}

// Tear-down runs screens first, then the global pointers, then the modules, then the store. Set-up
// goes store, checkpoint, DMFilial, DMClifor, with each global set right after its module. A
// DbError undoes the partial set-up in reverse order.
bool Aplicacao::openCompany(bool* servidorFora)
{
    closeOpenScreens();
    // screens kept between uses hold the previous company's tables
    ScreenRegistry::instance().destroyAll();
    setDMFilial(nullptr);
    setDMClifor(nullptr);
    clifor_.reset();
    dm_.reset();
    checkpoint_.reset();
    store_.reset();
    // without a company table the configured data folder is the company
    const QString folder = sessao().DiretorioEmpresa.isEmpty() ? paths_.dados : sessao().DiretorioEmpresa;
    try {
        QDir().mkpath(folder);
        store_ = Store::openCompany(folder);
        checkpoint_ = std::make_unique<CheckpointEmOcio>(store_->db());
        dm_ = std::make_unique<TDMFilial>(store_);
        setDMFilial(dm_.get());
        clifor_ = std::make_unique<TDMClifor>(store_);
        setDMClifor(clifor_.get());
        return true;
    } catch (const DbError& e) {
        setDMClifor(nullptr);
        clifor_.reset();
        setDMFilial(nullptr);
        dm_.reset();
        checkpoint_.reset();
        store_.reset();
        if (servidorFora)
            *servidorFora = e.kind() == DbErrorKind::Connection;
        mostraErro(e.message());
        return false;
    }
}

void Aplicacao::showBranchScreen()
{
    // Created once and reused; branchSair deletes it, so the next call builds a new one.
    if (!branch_) {
        branch_ = new TMenuFilial;
        connect(branch_, &TMenuFilial::ok, this, &Aplicacao::branchOk);
        connect(branch_, &TMenuFilial::sair, this, &Aplicacao::branchSair);
    }
    dm_->openBranchTables();
    // Filled only while nothing is selected, so a reused screen keeps its list.
    if (branch_->ComboBox1->currentIndex() < 0) {
        TableCursor& f = dm_->TFilial;
        for (f.first(); !f.eof(); f.next())
            branch_->ComboBox1->addItem(f.asString(u"NOME"_s));
        branch_->ComboBox1->setCurrentIndex(branch_->ComboBox1->count() > 0 ? 0 : -1);
    }
    branch_->adjustSize();
    branch_->show();
    branch_->raise();
    branch_->activateWindow();
}

void Aplicacao::branchOk()
{
    const QString nome = branch_->ComboBox1->currentText();
    TableCursor& f = dm_->TFilial;
    // The session fields below are read from the row that locate positions TFilial on.
    if (nome.isEmpty() || !f.locate({u"NOME"_s}, {nome}, true)) {
        mostraMensagem(u"Nenhuma filial cadastrada para esta empresa"_s);
        return;
    }
    // A refusal leaves the session and the combo box untouched.
    if (!VerificaAcesso(157))
        return;
    branch_->ComboBox1->setEnabled(false);
    Sessao& s = sessao();
    s.FilialAtual = int(f.asInteger(u"Filial"_s));
    s.NomeFilial = f.asString(u"NOME"_s);
    s.TermServ = f.asBoolean(u"TermServ"_s);
    s.FatModNf = int(f.asInteger(u"FATMODNF"_s));
    s.ModuloAtual = u"PCP"_s;
    configImpressaoNaFilial(configImpressao(), LeParametroTexto(QString::number(s.FilialAtual), u"DirImpTmp"_s));
    // closeMenu drops the pointer after libera, so the next granted branch builds a fresh menu.
    if (!menu_) {
        menu_ = new TMenuPcp;
        connect(menu_, &TMenuPcp::sair, this, &Aplicacao::closeMenu);
    }
    menu_->preparaParametros();
    menu_->atualizaStatus();
    menu_->posiciona();
    menu_->show();
    branch_->hide();
}

// Returning to the branch screen keeps the company open.
void Aplicacao::closeMenu()
{
    if (menu_)
        menu_->libera();
    menu_ = nullptr;
    if (branch_)
        branch_->show();
}

void Aplicacao::closeOpenScreens()
{
    ScreenRegistry::instance().closeAll();
    if (menu_) {
        menu_->libera();
        menu_ = nullptr;
    }
}

// Outside an external login, the screens and tables are closed, the branch screen is deleted
// later, and the company flow restarts with a freshly armed timer.
void Aplicacao::branchSair()
{
    if (!confirma(u"Deseja encerrar do programa?"_s))
        return;
    // the launcher chose the company: going back would only repeat its login
    if (externalLogin_) {
        endProgram();
        return;
    }
    closeOpenScreens();
    if (dm_)
        dm_->closeAll();
    branch_->hide();
    branch_->deleteLater();
    branch_ = nullptr;
    companyScreenShown();
}

bool Aplicacao::entraDireto(int indiceEmpresa, int filial)
{
    // endProgram and the destructor dereference company_, so one exists even though no screen is
    // shown.
    company_ = company_ ? company_ : new TfoMenuEmpresa;
    empresas_.open(paths_.empresaDb());
    const QString foraDaRaiz =
        preencheSessaoEmpresa(sessao(), empresas_, empresas_.isOpen() ? indiceEmpresa : -1, paths_);
    if (!foraDaRaiz.isEmpty()) {
        mostraErro(foraDaRaiz);
        return false;
    }
    if (!openCompany())
        return false;
    dm_->openBranchTables();
    // An unknown branch returns false after the company was already opened.
    if (!dm_->positionOn(filial))
        return false;
    Sessao& s = sessao();
    s.FilialAtual = filial;
    s.NomeFilial = dm_->TFilial.asString(u"NOME"_s);
    s.FatModNf = int(dm_->TFilial.asInteger(u"FATMODNF"_s));
    s.ModuloAtual = u"PCP"_s;
    return true;
}

void Aplicacao::endProgram()
{
    // A repeated call does nothing, for example when the company screen's close reports back.
    if (finished_)
        return;
    finished_ = true;
    timer_.stop();
    closeOpenScreens();
    if (dm_)
        dm_->closeAll();
    if (branch_)
        branch_->hide();
    company_->closingByProgram_ = true;
    company_->close();
    empresas_.close();
    emit programEnded();
}

}  // namespace pcp
