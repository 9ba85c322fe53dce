/*
 * The product register screen: a RegisterScreen over the Estproma table, whose list page is filled
 * by ListaProdutos and whose entry side is spread across the PaginasProduto pages. It answers the
 * base's hooks for opening, insertion, change, consult, saving, cancelling and deletion, and
 * passes each step on to the pages. Pages read and write boxes by field name through valorNaTela
 * and poeNaTela. The flags set in openTables and acessoAberto (incluirBloqueado_,
 * alterarBloqueado_, detalhesGravaveis_) feed updateStates, and clonado_ keeps Cancelar disabled
 * while a clone is being changed.
 */
#include "uCadProduto.h"

#include "ButtonRow.h"
#include "CadastroProduto.h"
#include "CadastroProdutoAcoes.h"
#include "CheckOnShow.h"
#include "DistribuicaoProduto.h"
#include "L_AutSen.h"
#include "ListaProdutos.h"
#include "Messages.h"
#include "PaginaPrincipal.h"
#include "PaginaSecundario.h"
#include "PaginasProduto.h"
#include "Parametros.h"
#include "PrecosProduto.h"
#include "RegrasCadastroProduto.h"
#include "Sessao.h"
#include "TFormSenha.h"
#include "TableRoutines.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QFormLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

TFoCadProduto::TFoCadProduto(std::shared_ptr<Store> store, QWidget* parent)
    : RegisterScreen(u"FoCadProduto"_s, u"Cadastro de Produtos"_s, Layout::TwoPages, parent), store_(store),
      Estproma_(store, u"Estproma"_s)
{
    // Estproma_ is the table that the base, the list and every page work on.
    setTable(&Estproma_);
    setInsertStyle(InsertStyle::DomainCreates);  // the code is the user's, the defaults the domain's

    // ---- page "Lista": the list's own pieces around the grid
    lista_ = new ListaProdutos(store_, Estproma_, grid(), this);
    setGridColumns(lista_->colunas());
    listTools()->addWidget(lista_->painelFiltros(), 1);
    listBelowGrid()->addWidget(lista_->faixaInformacoes());
    listBelowGrid()->addWidget(lista_->painelPesquisa());
    connect(lista_, &ListaProdutos::tabelaReaberta, this, [this] { refreshGrid(); });
    connect(lista_, &ListaProdutos::registroMudou, this, [this] { showTableRecord(); });
    lista_->setClonar([this] { ClonarProdutoClick(); });

    // the buttons in their order: Incluir, Alterar, Excluir, Consultar, Imprimir, (Gravar, Cancelar), Ajuda?, Fechar
    btConsultar_ = addButton(u"btConsultar"_s, u"Consultar"_s);
    btImprimir_ = addButton(u"btImprimir"_s, u"Imprimir"_s);
    btAjuda_ = addButton(u"btAjuda"_s, u"Ajuda?"_s);
    connect(btConsultar_, &QPushButton::clicked, this, &TFoCadProduto::btConsultarClick);
    connect(btImprimir_, &QPushButton::clicked, this, &TFoCadProduto::btImprimirClick);
    // one row along the bottom for every page, as the users know it
    auto* barra = new ButtonRow;
    qobject_cast<QBoxLayout*>(layout())->addLayout(barra);
    // The buttons go into the bottom row in this list's order; Gravar and Cancelar stay in it, and
    // updateStates enables them only while editing.
    for (QPushButton* b : {insertButton(), alterButton(), deleteButton(), btConsultar_, btImprimir_, saveButton(),
                           cancelButton(), btAjuda_, closeButton()})
        barra->place(b);

    // paginas_ is created here; until then, updateStates stops right after the base's part.
    criaPaginas();
    // acessoAberto runs when the screen is shown, not while it is being built.
    checkOnShow(this, [this] { return acessoAberto(); });
    resize(1060, 640);
}

TFoCadProduto::~TFoCadProduto() = default;

// "Principal" is the base's entry page, "Secundário" and the details follow it.
void TFoCadProduto::criaPaginas()
{
    setEntryTitle(u"Principal"_s);
    entryForm()->parentWidget()->hide();  // the fields are laid out in columns on the pages
    paginas_ = new PaginasProduto(*this, this);
    // Principal fills the entry page itself at position 0, and every other page gets a tab titled
    // by titulo(); acompanha then watches those tabs.
    addEntryWidget(paginas_->principal(), 0);
    for (PaginaProduto* p : paginas_->comAba())
        addEntryPage(p, p->titulo());
    paginas_->acompanha(pages(), entryPage());
    setFirstField(paginas_->principal()->primeiroCampo());
    connect(paginas_->principal()->botaoPrecos(), &QPushButton::clicked, this, &TFoCadProduto::btPrecosClick);
}

int TFoCadProduto::filial() const { return sessao().FilialAtual; }
int TFoCadProduto::variante() const { return sessao().FatModNf; }
// The value is 0 while the table is closed.
qint64 TFoCadProduto::codigo() const { return Estproma_.active() ? Estproma_.asInteger(u"Cod_Reduz"_s) : 0; }

// ---- opening and closing -------------------------------------------------------------------------

bool TFoCadProduto::acessoAberto()
{
    // Access code 23 means full access. Without it, abreSoParaLeitura decides whether the screen
    // opens read-only, and in that case detalhesGravaveis_ false keeps Incluir disabled.
    if (VerificaAcesso(*store_, 23)) {
        detalhesGravaveis_ = true;
        return true;
    }
    if (!abreSoParaLeitura(variante()))
        return false;
    detalhesGravaveis_ = false;
    updateStates();
    return true;
}

void TFoCadProduto::openTables()
{
    const Sessao& s = sessao();
    // An access audit row is written on every opening, before the tables open.
    GravaLogSistema(*store_, QDateTime::currentDateTime(), filial(), QString::fromUtf16(kJanelaCadProduto), u"A"_s,
                    QString::fromUtf16(kAuditoriaAcesso), u"Estproma"_s, s.UsuarioAtual);
    // Deletion shows when the branch parameter PermiteExcluirProdutos is set or the company rule
    // allows it; beforeDelete refuses while the button is hidden.
    deleteButton()->setVisible(
        LeParametroLogico(store_->db(), QString::number(filial()), u"PermiteExcluirProdutos"_s) ||
        exclusaoLiberadaNaEmpresa(variante(), s.NomeEmpresa));
    if (janelaNoCanto(variante()))
        move(0, 0);

    RegisterScreen::openTables();
    lista_->abre();

    // head-office rules
    const bool nivelPleno = s.NivelUsuario == u"ADM"_s || s.NivelUsuario == u"SUP"_s;
    const bool soMatriz = cadastroSoNaMatriz(variante(), s.EmpresaMatriz, nivelPleno);
    // Insertion is blocked for head-office-only registers and for single-product sessions on any
    // store other than 0; change is blocked only in the first case.
    incluirBloqueado_ = soMatriz || (s.ProdutoUnico && s.LojaEmpresa != 0);
    alterarBloqueado_ = soMatriz;
    // the blocking permission locks when it is granted, and is only asked after an external login
    listasBloqueadas_ =
        listaPrecoBloqueada(variante()) ||
        (s.LoginExterno && PermitidoNaSessao(u"Bloqueia(o)AltListaPrCadProd"_s, false));
    // Pages learn that the register is open before ajusta sets the tabs for the mode and
    // updateStates sets the buttons.
    paginas_->avisa(&PaginaProduto::aoAbrirRegistro);
    paginas_->ajusta(mode());
    updateStates();
}

void TFoCadProduto::closeTables()
{
    // Pages are told while the table is still open.
    paginas_->avisa(&PaginaProduto::aoFecharRegistro);
    RegisterScreen::closeTables();
}

// ---- what the pages see --------------------------------------------------------------------------

FieldEdit* TFoCadProduto::campoDoProduto(const QString& campo, const QString& rotulo)
{
    auto* e = new FieldEdit(*Estproma_.def().findField(campo), this);
    e->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The box is bound under rotulo, so it joins fields(), where valorNaTela, poeNaTela and
    // confereGravacao find it by field name.
    bindField(rotulo, e);
    return e;
}

QVariant TFoCadProduto::valorNaTela(const QString& campo) const
{
    // Several boxes may show one field, matched by name without regard to case. A changed box
    // wins; otherwise the first match is used; with no box, the row's value, or a null QVariant on
    // a closed table. For example, with two LISTA6 boxes where the second was typed into, the
    // second's value comes back.
    FieldEdit* primeiro = nullptr;
    for (BoundField* f : fields())
        if (auto* e = dynamic_cast<FieldEdit*>(f); e && e->fieldName().compare(campo, Qt::CaseInsensitive) == 0) {
            if (e->changed())
                return e->value();
            if (!primeiro)
                primeiro = e;
        }
    if (primeiro)
        return primeiro->value();
    return Estproma_.active() ? Estproma_.value(campo) : QVariant();
}

// Every matching box gets the value, formatted by its own field type and display format. Only when
// no box shows the field, and the register is editing, does the value go into the row.
void TFoCadProduto::poeNaTela(const QString& campo, const QVariant& valor)
{
    bool naTela = false;
    for (BoundField* f : fields())
        if (auto* e = dynamic_cast<FieldEdit*>(f); e && e->fieldName().compare(campo, Qt::CaseInsensitive) == 0) {
            e->setText(displayText(valor, e->field().type, e->field().displayFormat));
            naTela = true;
        }
    if (!naTela && editing())
        Estproma_.setValue(campo, valor);
}

void TFoCadProduto::mostraPrincipal() { pages()->setCurrentWidget(entryPage()); }

void TFoCadProduto::posicionaLista(qint64 codigo) { lista_->mostraCodigo(codigo); }

QString TFoCadProduto::fisicoNaTela() const { return paginas_->secundario()->fisico(); }

QWidget* TFoCadProduto::botaoGravar() const { return saveButton(); }

QWidget* TFoCadProduto::botaoCancelar() const { return cancelButton(); }

// ---- states --------------------------------------------------------------------------------------

void TFoCadProduto::updateStates()
{
    RegisterScreen::updateStates();
    if (!btConsultar_ || !paginas_)
        return;  // still being built
    const bool navegando = !editing();
    const bool consultando = mode() == u"C"_s;
    const bool temProduto = navegando && deleteButton()->isEnabled();  // the base: browsing on a product
    // Insertion keeps the base's decision and also needs both flags; a read-only opening disables
    // it.
    insertButton()->setEnabled(insertButton()->isEnabled() && !incluirBloqueado_ && detalhesGravaveis_);
    alterButton()->setEnabled(temProduto && !alterarBloqueado_);
    btConsultar_->setEnabled(temProduto);
    btImprimir_->setEnabled(navegando);
    saveButton()->setEnabled(editing() && !consultando);
    // A clone under change cannot be cancelled: clonaProduto already created the copy, and it must
    // be saved.
    cancelButton()->setEnabled(editing() && !clonado_);
    // In consult mode every bound widget is disabled after the base set its states, so the entry
    // is read-only.
    if (consultando)
        for (BoundField* f : fields())
            f->widget()->setEnabled(false);
    // Pages follow every state change, including those made before openTables.
    paginas_->avisa(&PaginaProduto::aoMudarModo);
}

// "Lista de Preço" during a change, where the button "Preços" opens it, behind
// access code 196; it hides again when another page is chosen.
void TFoCadProduto::btPrecosClick()
{
    // The tab opens only when both the variant-and-mode rule and access code 196 allow it, even if
    // ajusta had hidden it.
    if (botaoPrecosVisivel(variante(), mode()) && VerificaAcesso(*store_, 196))
        paginas_->abreListaDePreco();
}

// ---- insert, change, consult ---------------------------------------------------------------------

// The product selected in the grid, with the list's filter off.
void TFoCadProduto::posicionaNoAtual()
{
    const qint64 atual = codigo();
    // The code is taken before the filter is dropped, then located again by Filial and Cod_Reduz.
    lista_->semFiltro();
    Estproma_.locate({u"Filial"_s, u"Cod_Reduz"_s}, {filial(), atual});
}

bool TFoCadProduto::beforeInsert()
{
    posicionaNoAtual();
    return PermitidoNaSessao(u"IncProdutos"_s);
}

// The code the user types, offered from the branch's (or the head office's) last one.
std::optional<QVariantList> TFoCadProduto::createRecord()
{
    // central is the folder of a company whose store is 0, and only when the session has a central
    // directory; if several companies match, the last one wins.
    QString central;
    for (const EmpresaLista& e : sessao().ListaEmpresas)
        if (e.loja.toInt() == 0 && !sessao().DiretorioCentral.isEmpty())
            central = e.pasta;
    const qint64 proposta = propoeCodigoProduto(store_->db(), filial(), variante(), central);
    const std::optional<QString> texto = pedeTexto(u"Incluir Novo"_s, u"Codigo"_s, QString::number(proposta));
    // A dropped prompt and text that codigoDigitado rejects both give no code.
    const std::optional<qint64> novo = texto ? codigoDigitado(*texto) : std::nullopt;
    if (!novo)
        return std::nullopt;  // dropped, or not a whole number: nothing changes
    if (const QString problema = problemaCodigoNovo(*novo); !problema.isEmpty()) {
        mostraErro(problema);
        return std::nullopt;
    }
    // The row is inserted before the entry opens; the returned key, Filial and code, tells the
    // base which row it is.
    if (!insereProdutoNovo(Estproma_, filial(), *novo, variante()))
        return std::nullopt;
    return QVariantList{filial(), *novo};
}

bool TFoCadProduto::initNewRecord(TableCursor& t)
{
    // A new product has no former description or levels; producaoAntiga_ takes the new row's
    // Producao.
    logDescricao_.esquece();
    nivel1Antigo_.clear();
    nivel2Antigo_.clear();
    producaoAntiga_ = t.asString(u"Producao"_s);
    return true;
}

bool TFoCadProduto::beforeEdit()
{
    // A blocked change returns before positioning, so the cursor stays where it was.
    if (alterarBloqueado_)
        return false;
    posicionaNoAtual();
    showTableRecord();
    // EditarProduto is always asked; code 142 only where alteracaoPedeAcesso says so for the
    // variant.
    return PermitidoNaSessao(u"EditarProduto"_s) &&
           (!alteracaoPedeAcesso(variante()) || VerificaAcesso(*store_, 142));
}

bool TFoCadProduto::prepareEdit(TableCursor& t)
{
    // The values are kept before the user types: the description for logDescricao_, Nivel1 and
    // Nivel2 for avisaReferenciaAlterada in saveRecord, and Producao for the audit row in
    // confereGravacao.
    logDescricao_.lembra(t);
    nivel1Antigo_ = t.asString(u"Nivel1"_s);
    nivel2Antigo_ = t.asString(u"Nivel2"_s);
    producaoAntiga_ = t.asString(u"Producao"_s);
    // QTD_EMP1 is refreshed with the quantity reserved by budgets, so the boxes load the current
    // figure.
    t.setValue(u"QTD_EMP1"_s, quantidadeReservadaOrcamentos(store_->db(), filial(), codigo()));
    // A null ProdutoControlado becomes false, so its box shows a definite value.
    if (t.isNull(u"ProdutoControlado"_s))
        t.setValue(u"ProdutoControlado"_s, false);
    return true;
}

void TFoCadProduto::btConsultarClick()
{
    if (editing() || !btConsultar_->isEnabled())
        return;
    guarded([&] {
        posicionaNoAtual();
        showTableRecord();
        // The levels are kept as in prepareEdit before the entry opens in mode "C".
        nivel1Antigo_ = Estproma_.asString(u"Nivel1"_s);
        nivel2Antigo_ = Estproma_.asString(u"Nivel2"_s);
        enterEntry(u"C"_s);
    });
}

// The entry shows, in "I", "A" or "C": the pages of the mode, the physical stock.
void TFoCadProduto::entryStarted()
{
    const QString m = mode();
    paginas_->ajusta(m);
    // Insertion shows an empty physical stock. Change asks for every deposit where
    // fisicoDeTodosDepositos says so; consult never does.
    if (m == u"I"_s)
        mostraFisico(QString());
    else
        mostraFisico(m == u"A"_s && fisicoDeTodosDepositos(variante()));
    paginas_->avisa(&PaginaProduto::aoEntrar);
}

void TFoCadProduto::mostraFisico(bool todosDepositos)
{
    guarded([&] {
        // The current month's stock for codigo(); textoFisico formats it, and both pages show the
        // same text.
        const double fisico = fisicoDoMes(*store_, contextoDaSessao(), *Mes::daData(QDate::currentDate()), codigo(),
                                          todosDepositos);
        mostraFisico(textoFisico(fisico));
    });
}

void TFoCadProduto::mostraFisico(const QString& texto)
{
    paginas_->principal()->mostraFisico(texto);
    paginas_->secundario()->mostraFisico(texto);
}

// ---- save ---------------------------------------------------------------------------------------------

bool TFoCadProduto::validate(TableCursor& t)
{
    if (confereGravacao(t))
        return true;
    // the row now holds what the boxes showed: shown again, a box typed back to
    // its first text is still seen as changed and stored by the next "Gravar"
    loadFields();
    return false;
}

bool TFoCadProduto::confereGravacao(TableCursor& t)
{
    // Checks run in this order: required fields, negative values, repeated reference, audit rows,
    // access code 58, deactivation. Each refusal returns false before the steps that follow it.
    if (!confereCamposObrigatorios(t, fieldsShownBlank()))
        return false;
    if (const std::optional<ValorInvalido> v = valorNegativo(t)) {
        mostraErro(v->mensagem);
        for (BoundField* f : fields())
            if (f->fieldName().compare(v->campo, Qt::CaseInsensitive) == 0 && f->widget()->isVisible())
                f->widget()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (paginas_->principal()->referenciaRepetida()) {
        paginas_->principal()->recusaReferencia();
        return false;
    }

    // the audit rows are written before the checks that may still refuse the save
    const Sessao& s = sessao();
    const QString janela = QString::fromUtf16(kJanelaCadProduto);
    const QDateTime agora = QDateTime::currentDateTime();
    const bool inclusao = mode() == u"I"_s;
    GravaLogSistema(*store_, agora, filial(), janela, inclusao ? u"I"_s : u"E"_s, textoAuditoriaGravacao(mode(), t),
                    u"Estproma"_s, s.UsuarioAtual);
    // During a change, a second audit row records a Producao that differs from the value kept in
    // prepareEdit.
    if (!inclusao && t.asString(u"Producao"_s) != producaoAntiga_)
        GravaLogSistema(*store_, agora, filial(), janela, u"E"_s,
                        textoAuditoriaProducao(producaoAntiga_, t.asString(u"Producao"_s)), u"Estproma"_s,
                        s.UsuarioAtual);

    // the save gate: access code 58
    const int v = variante();
    switch (acessoGravacao(v)) {
    case AcessoGravacao::SoNaAlteracao:
        if (!inclusao && !VerificaAcesso(*store_, 58))
            return false;
        break;
    case AcessoGravacao::SoUsuarioComum:
        if (s.NivelUsuario == u"USU"_s && !VerificaAcesso(*store_, 58))
            return false;
        break;
    case AcessoGravacao::Sempre:
        // Only this case fills contextoAcesso, with the table, the product and the mode, before
        // asking.
        contextoAcesso() = {u"ESTPROMA"_s, u"Produto: "_s + QString::number(codigo()), mode()};
        if (!VerificaAcesso(*store_, 58))
            return false;
        break;
    }

    // A SITUACAO of "0" after trimming runs the deactivation check: every blocking message is
    // shown, then the save is refused.
    if (t.asString(u"SITUACAO"_s).trimmed() == u"0"_s) {
        const QStringList bloqueio =
            bloqueioDesativacao(store_->db(), filial(), codigo(), *Mes::daData(QDate::currentDate()), v);
        for (const QString& m : bloqueio)
            mostraMensagem(m);
        if (!bloqueio.isEmpty())
            return false;
    }
    return true;
}

bool TFoCadProduto::saveRecord(TableCursor& t)
{
    // The row is completed first: invariants, then REFERENCIA from Principal's value. The warnings
    // only inform and never stop the save.
    aplicaInvariantes(t);
    t.setValue(u"REFERENCIA"_s, referenciaAGravar(variante(), paginas_->principal()->referencia(), t));
    if (avisaReferenciaAlterada(variante(), mode(), nivel1Antigo_, nivel2Antigo_, t))
        mostraMensagem(QString::fromUtf16(kReferenciaAlterada));
    if (const QString aviso = avisoMarkupZerado(variante(), Decimal4::fromDouble(t.asFloat(u"LISTA6"_s)));
        !aviso.isEmpty())
        mostraMensagem(aviso);
    // Kept for afterSave, which runs the distribution with them after voltaALista.
    modoGravado_ = mode();
    codigoGravado_ = codigo();
    paginas_->avisaGravacao(t, store_->db());
    // logDescricao_ records the change only when GravaRegistro succeeds.
    if (!GravaRegistro(t))
        return false;
    logDescricao_.aposGravar(t);
    return true;
}

void TFoCadProduto::afterSave()
{
    // The list comes back first, then each page's aposGravar runs in its own guard, then
    // distribuiProduto runs, told whether the save was a change.
    voltaALista();
    paginas_->avisa(&PaginaProduto::aposGravar, true);
    guarded([&] {
        distribuiProduto(*store_, ContextoDistribuicao::daSessao(), filial(), codigoGravado_, modoGravado_ == u"A"_s,
                         [this](const QString& legenda) {
                             // Progress appears in the window title, and an empty caption restores
                             // it; processEvents excludes user input, so the title repaints while
                             // the user cannot act.
                             setWindowTitle(legenda.isEmpty() ? u"Cadastro de produtos"_s : legenda);
                             QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                         });
    });
}

// Back on the list after a save or a cancel.
void TFoCadProduto::voltaALista()
{
    // Clearing the clone flag lets updateStates enable Cancelar again.
    clonado_ = false;
    lista_->aplicaOrdem();
    paginas_->ajusta(mode());
    updateStates();
}

// ---- cancel, delete, clone ---------------------------------------------------------------------------------

void TFoCadProduto::cancelRecord(TableCursor& t)
{
    logDescricao_.esquece();
    // Pages are told before the row goes. An insertion's row is removed by descartaProdutoNovo
    // because createRecord already inserted it; a change only cancels the edit.
    paginas_->avisaCancelamento(mode());
    if (mode() == u"I"_s)
        descartaProdutoNovo(t);
    else if (mode() == u"A"_s)
        t.cancel();
}

void TFoCadProduto::BotaoCancelarClick()
{
    // Outside editing this does nothing; after the base's cancel, the list state is restored.
    if (!editing())
        return;
    RegisterScreen::BotaoCancelarClick();
    voltaALista();
}

// A hidden delete button refuses deletion however it is reached.
bool TFoCadProduto::beforeDelete() { return !deleteButton()->isHidden() && PermitidoNaSessao(u"ExcluirProduto"_s); }

// A reason of at least 10 characters, and no movement of the product anywhere.
void TFoCadProduto::deleteLocked(TableCursor&)
{
    if (!confirma(u"Confirma exclusao do registro?\r\rNa tela a seguir, informe o motivo da exclusão com no "
                  u"mínimo 10 caracteres..."_s))
        return;
    // A dropped prompt gives an empty reason, which is passed on like any other.
    const QString motivo = pedeTexto(u"Informe o motivo da exclusão :"_s, u"Motivo :"_s).value_or(QString());
    const qint64 produto = codigo();
    // one call, one audit row: the register already holds the product's lock
    const ResultadoExclusao r = excluiProduto(*store_, filial(), produto, motivo, {sessao().UsuarioAtual});
    // Any other result shows nothing here.
    if (r == ResultadoExclusao::MotivoCurto)
        mostraErro(QString::fromUtf16(kMotivoExclusaoCurto));
    else if (r == ResultadoExclusao::ComMovimento)
        mostraErro(QString::fromUtf16(kProdutoComMovimento));
    else if (r == ResultadoExclusao::Excluido)
        mostraInformacao(QString::fromUtf16(kProdutoExcluido));
}

void TFoCadProduto::ClonarProdutoClick()
{
    // Cloning needs browsing, an open table and a row selected in the grid.
    if (editing() || !Estproma_.active() || !grid()->currentIndex().isValid())
        return;
    if (!confirma(u"Tem certeza que deseja clonar o registro selecionado?"_s))
        return;
    if (!PermitidoNaSessao(u"IncProdutos"_s) || !PermitidoNaSessao(u"EditarProduto"_s))
        return;
    std::optional<qint64> novo;
    try {
        // A DbError shows its message; no code back means the copy could not be located.
        novo = clonaProduto(store_, filial(), codigo());
    } catch (const DbError& e) {
        mostraErro(u"Erro ao clonar produto!\r\r"_s + e.message());
        return;
    }
    if (!novo) {
        mostraErro(u"Erro ao clonar produto!\r\rErro ao posicionar no produto para copia!"_s);
        return;
    }
    guarded([&] {
        // The table is refreshed so the new row is there; the list and the cursor then move to it,
        // and the grid is redrawn.
        Estproma_.refresh();
        lista_->mostraCodigo(*novo);
        Estproma_.locate({u"Filial"_s, u"Cod_Reduz"_s}, {filial(), *novo});
        refreshGrid();
        mostraInformacao(u"Registro clonado com sucesso! Clique em GRAVAR na próxima tela para concluir!"_s);
        guarded([&] { editCurrentRecord(); });  // the copy must be saved: its change starts at once
        // clonado_ is true only when editCurrentRecord actually put the register in change mode.
        clonado_ = mode() == u"A"_s;
        updateStates();
    });
}

void TFoCadProduto::btImprimirClick()
{
    // Printing works only while browsing.
    if (!editing())
        guarded([&] { lista_->imprime(); });
}

}  // namespace pcp
