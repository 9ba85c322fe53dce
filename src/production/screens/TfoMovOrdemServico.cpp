/*
 * Registers service orders on three tabs. Either the list is visible, or the order and components
 * pages are visible. "Alterar" locks the Os record into travaOs_ and keeps it until Gravar
 * succeeds, Cancelar is pressed or the tables close. On the components page the grid and its
 * buttons are switched off while the edit panel is on, and the other way round. An altered
 * component's Osi lock lives in travaComp_ until that edit is saved or cancelled. Every write goes
 * through the OrdemServico functions, and the grids are read again afterwards.
 */
#include "TfoMovOrdemServico.h"

#include "CursorTableModel.h"
#include "PecasTela.h"
#include "DbError.h"
#include "FieldEdit.h"
#include "Messages.h"
#include "OrdemServico.h"
#include "OrdemServicoTables.h"
#include "RegrasProducao.h"
#include "Sessao.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

QLineEdit* somenteLeitura(const QString& nome)
{
    auto* e = new QLineEdit;
    e->setObjectName(nome);
    e->setReadOnly(true);
    return e;
}

// Turns a lock that could not be taken into a DbError of kind RecordLocked, so the surrounding
// guarded call reports it and stops the rest of the lambda. The held lock is returned to the
// caller.
RecordLock trava(Store& store, const QString& tabela, const QVariantList& chave)
{
    RecordLock l = store.locks().tryLock(tabela, chave);
    if (!l.held())
        throw DbError(u"Registro bloqueado por outro usuário"_s, DbErrorKind::RecordLocked);
    return l;
}

// The first query column becomes the item's data and the second its text. The combo is cleared
// first, so filling it again on each "Alterar" does not repeat entries.
void preencheCombo(QComboBox* combo, Database& db, const QString& sql, const QVariantList& params)
{
    combo->clear();
    Statement st = db.prepare(sql);
    st.bindList(params);
    while (st.next())
        combo->addItem(st.textValue(1), st.value(0));
}

}  // namespace

// voltaParaLista runs before any data is read, so the window always opens with only the list tab
// visible and the component panel off.
TfoMovOrdemServico::TfoMovOrdemServico(std::shared_ptr<Store> store, QWidget* parent)
    : ScreenWindow(u"foMovOrdemServico"_s, u"Cadastro de Ordens de Serviço"_s, parent), store_(std::move(store)),
      lista_(new CursorTableModel(this)), componentes_(new CursorTableModel(this))
{
    pcPaginas = new QTabWidget;
    pcPaginas->setObjectName(u"pcPaginas"_s);
    tsLista_ = montaLista();
    tsOrdem_ = montaOrdem();
    tsComponentes_ = montaComponentes();
    pcPaginas->addTab(tsLista_, u"Lista"_s);
    pcPaginas->addTab(tsOrdem_, u"Ordem de Serviço"_s);
    pcPaginas->addTab(tsComponentes_, u"Componentes"_s);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcPaginas);
    voltaParaLista();
    resize(820, 480);
}

TfoMovOrdemServico::~TfoMovOrdemServico() = default;

QWidget* TfoMovOrdemServico::montaLista()
{
    auto* p = new QWidget;
    p->setObjectName(u"tsLista"_s);
    dbgLista = novaGrade(u"dbgLista"_s, lista_,
                     {{u"NumOrdServ"_s, u"Ord.Serviço"_s, 80, {}},
                      {u"Pedido"_s, u"Pedido"_s, 70, {}},
                      {u"Item"_s, u"Item"_s, 40, {}},
                      {u"Cod_Clifor"_s, u"Cliente"_s, 60, {}},
                      {u"Cod_Reduz"_s, u"Produto"_s, 60, {}},
                      {u"NOME1"_s, u"Descrição"_s, 250, {}},
                      {u"Num_Progr"_s, u"Programa"_s, 70, {}},
                      {u"DT_PRODUCA"_s, u"Data Prod."_s, 80, {}}});
    edPesquisa = new QLineEdit;
    edPesquisa->setObjectName(u"edPesquisa"_s);
    btAlterar = novoBotao(u"btAlterar"_s, u"Alterar"_s);
    btExcluir = novoBotao(u"btExcluir"_s, u"Excluir"_s);
    btFechar = novoBotao(u"btFechar"_s, u"Fechar"_s);
    auto* pesquisa = new QHBoxLayout;
    // The label and the field pesquisa searches both come from ordensServicoPorNumero(FatModNf),
    // so the box searches by service order number or by order number, matching the label.
    auto* rotulo = new QLabel(ordensServicoPorNumero(sessao().FatModNf) ? u"O.Serv."_s : u"Pedido"_s);
    rotulo->setBuddy(edPesquisa);
    pesquisa->addWidget(rotulo);
    pesquisa->addWidget(edPesquisa);
    pesquisa->addStretch();
    auto* l = new QVBoxLayout(p);
    l->addLayout(pesquisa);
    l->addWidget(dbgLista);
    l->addLayout(linhaDeBotoes({btAlterar, btExcluir, btFechar}));
    connect(btAlterar, &QPushButton::clicked, this, &TfoMovOrdemServico::btAlterarClick);
    connect(btExcluir, &QPushButton::clicked, this, &TfoMovOrdemServico::btExcluirClick);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(edPesquisa, &QLineEdit::textEdited, this, &TfoMovOrdemServico::pesquisa);
    // Reacts to focus changes for the whole application, so the search box is emptied every time
    // it gains focus.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
        if (agora == edPesquisa)
            edPesquisa->clear();  // entering the box clears it
    });
    return p;
}

// Number, client and order are read-only, so "Programa" is the only field this page writes.
QWidget* TfoMovOrdemServico::montaOrdem()
{
    auto* p = new QWidget;
    p->setObjectName(u"tsOrdem"_s);
    edNumero = somenteLeitura(u"edNumero"_s);
    edCliente = somenteLeitura(u"edCliente"_s);
    edPedido = somenteLeitura(u"edPedido"_s);
    edPrograma = typedEdit(u"Programa"_s, u"edPrograma"_s, FieldType::Integer);
    btGravar = novoBotao(u"btGravar"_s, u"Gravar"_s);
    btCancelar = novoBotao(u"btCancelar"_s, u"Cancelar"_s);
    auto* campos = new QFormLayout;
    campos->addRow(u"Numero"_s, edNumero);
    campos->addRow(u"Cliente"_s, edCliente);
    campos->addRow(u"Pedido"_s, edPedido);
    campos->addRow(u"Programa"_s, edPrograma);
    auto* l = new QVBoxLayout(p);
    l->addLayout(campos);
    l->addStretch();
    l->addLayout(linhaDeBotoes({btGravar, btCancelar}));
    connect(btGravar, &QPushButton::clicked, this, &TfoMovOrdemServico::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &TfoMovOrdemServico::btCancelarClick);
    return p;
}

QWidget* TfoMovOrdemServico::montaComponentes()
{
    auto* p = new QWidget;
    p->setObjectName(u"tsComponentes"_s);
    dbgComponentes = novaGrade(u"dbgComponentes"_s, componentes_,
                           {{u"OrdComp"_s, u"OrdComp"_s, 60, {}},
                            {u"Componente"_s, u"Componente"_s, 80, {}},
                            {u"QUANTIDADE"_s, u"Quantidade"_s, 110, {}},
                            {u"APLICACAO"_s, u"Aplicação"_s, 70, {}},
                            {u"UTILIZACAO"_s, u"Utilização"_s, 110, {}},
                            {u"OBSERV"_s, u"Observação"_s, 200, {}}});
    pnComponente = new QWidget;
    pnComponente->setObjectName(u"pnComponente"_s);
    edOrdem = somenteLeitura(u"edOrdem"_s);
    cbComponente = new QComboBox;
    cbComponente->setObjectName(u"cbComponente"_s);
    edQuantidade = typedEdit(u"Quantidade"_s, u"edQuantidade"_s, FieldType::Float);
    cbAplicacao = new QComboBox;
    cbAplicacao->setObjectName(u"cbAplicacao"_s);
    edObservacao = new QLineEdit;
    edObservacao->setObjectName(u"edObservacao"_s);
    // The observation is limited to 30 characters on entry.
    edObservacao->setMaxLength(30);
    btGravarComp = novoBotao(u"btGravarComp"_s, u"Gravar"_s);
    btCancelarComp = novoBotao(u"btCancelarComp"_s, u"Cancelar"_s);
    auto* campos = new QFormLayout(pnComponente);
    campos->addRow(u"Ordem"_s, edOrdem);
    campos->addRow(u"Componente"_s, cbComponente);
    campos->addRow(u"Quantidade"_s, edQuantidade);
    campos->addRow(u"Aplicação"_s, cbAplicacao);
    campos->addRow(u"Observação"_s, edObservacao);
    campos->addRow(linhaDeBotoes({btGravarComp, btCancelarComp}));
    btIncluirComp = novoBotao(u"btIncluirComp"_s, u"Incluir"_s);
    btAlterarComp = novoBotao(u"btAlterarComp"_s, u"Alterar"_s);
    btExcluirComp = novoBotao(u"btExcluirComp"_s, u"Excluir"_s);
    auto* lado = new QVBoxLayout;
    for (QPushButton* b : {btIncluirComp, btAlterarComp, btExcluirComp})
        lado->addWidget(b);
    lado->addStretch();
    auto* cima = new QHBoxLayout;
    cima->addWidget(dbgComponentes, 1);
    cima->addLayout(lado);
    auto* l = new QVBoxLayout(p);
    l->addLayout(cima, 1);
    l->addWidget(pnComponente);
    connect(btIncluirComp, &QPushButton::clicked, this, &TfoMovOrdemServico::btIncluirCompClick);
    connect(btAlterarComp, &QPushButton::clicked, this, &TfoMovOrdemServico::btAlterarCompClick);
    connect(btExcluirComp, &QPushButton::clicked, this, &TfoMovOrdemServico::btExcluirCompClick);
    connect(btGravarComp, &QPushButton::clicked, this, &TfoMovOrdemServico::btGravarCompClick);
    connect(btCancelarComp, &QPushButton::clicked, this, &TfoMovOrdemServico::btCancelarCompClick);
    return p;
}

void TfoMovOrdemServico::openTables()
{
    leLista();
    voltaParaLista();
}

// Both locks are released before the models are cleared, so closing the window mid-edit leaves no
// record locked.
void TfoMovOrdemServico::closeTables()
{
    travaComp_.release();
    travaOs_.release();
    componentes_->clear();
    lista_->clear();
}

// The first row is made current whenever the list is not empty.
void TfoMovOrdemServico::leLista()
{
    TableDef layout = osTable();
    lista_->setQuery(store_, consultaOrdensServico(ordensServicoPorNumero(sessao().FatModNf)), {sessao().FilialAtual},
                     layout);
    if (lista_->rowCount() > 0)
        dbgLista->setCurrentIndex(lista_->index(0, 0));
}

// numOrdServ_ is the order that btAlterarClick picked. The components come ordered by OrdComp.
void TfoMovOrdemServico::leComponentes()
{
    componentes_->setQuery(store_, u"SELECT * FROM Osi WHERE Filial = ? AND NumOrdServ = ? ORDER BY OrdComp"_s,
                           {sessao().FilialAtual, numOrdServ_}, osiTable());
}

// Unlike the query screens, this is a prefix match on the text form of the field. Typing "12"
// stops on the first row, in list order, whose value starts with "12", such as 120 or 1234.
void TfoMovOrdemServico::pesquisa(const QString& texto)
{
    if (texto.isEmpty())
        return;
    const QString campo = ordensServicoPorNumero(sessao().FatModNf) ? u"NumOrdServ"_s : u"Pedido"_s;
    for (int l = 0; l < lista_->rowCount(); ++l)
        if (lista_->value(l, campo).toString().startsWith(texto)) {
            dbgLista->setCurrentIndex(lista_->index(l, 0));
            return;
        }
}

// Only the list tab stays visible. Resetting the component panel restores the grid and its buttons
// for the next order.
void TfoMovOrdemServico::voltaParaLista()
{
    for (QWidget* p : {tsLista_, tsOrdem_, tsComponentes_})
        pcPaginas->setTabVisible(pcPaginas->indexOf(p), p == tsLista_);
    pcPaginas->setCurrentWidget(tsLista_);
    editaComponente(false);
}

void TfoMovOrdemServico::preencheListas()
{
    const int filial = sessao().FilialAtual;
    preencheCombo(cbComponente, store_->db(),
                  u"SELECT Cod_Reduz, Nome1 FROM Estproma WHERE Filial = ? ORDER BY Nome1"_s, {filial});
    preencheCombo(cbAplicacao, store_->db(), u"SELECT Cod_Aplica, DESC_APLIC FROM Aplica ORDER BY DESC_APLIC"_s, {});
}

// The lock comes first. If another user holds it, the DbError leaves every field and tab as they
// were. The lock then stays in travaOs_ while the order is edited. The client's name is read
// separately by branch and Cod_Clifor.
void TfoMovOrdemServico::btAlterarClick()
{
    const int l = linhaAtual(dbgLista);
    if (l < 0)
        return;
    guarded([&] {
        numOrdServ_ = lista_->value(l, u"NumOrdServ"_s).toLongLong();
        item_ = int(lista_->value(l, u"Item"_s).toLongLong());
        travaOs_ = trava(*store_, u"Os"_s, {sessao().FilialAtual, numOrdServ_, item_});
        edNumero->setText(QString::number(numOrdServ_));
        edPedido->setText(lista_->value(l, u"Pedido"_s).toString());
        edCliente->setText(store_->db()
                               .prepare(u"SELECT NOME FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"_s)
                               .bindList({sessao().FilialAtual, lista_->value(l, u"Cod_Clifor"_s)})
                               .scalar()
                               .toString());
        edPrograma->showValue(lista_->value(l, u"Num_Progr"_s));
        preencheListas();
        leComponentes();
        pcPaginas->setTabVisible(pcPaginas->indexOf(tsLista_), false);
        pcPaginas->setTabVisible(pcPaginas->indexOf(tsOrdem_), true);
        pcPaginas->setTabVisible(pcPaginas->indexOf(tsComponentes_), true);
        pcPaginas->setCurrentWidget(tsOrdem_);
        edPrograma->setFocus();
    });
}

// The lock is local, so it only covers the deletion. The list is read again in both cases.
void TfoMovOrdemServico::btExcluirClick()
{
    const int l = linhaAtual(dbgLista);
    if (l < 0 || !confirma(u"Confirma exclusao da OS"_s))
        return;
    guarded([&] {
        const qint64 numero = lista_->value(l, u"NumOrdServ"_s).toLongLong();
        const int item = int(lista_->value(l, u"Item"_s).toLongLong());
        RecordLock t = trava(*store_, u"Os"_s, {sessao().FilialAtual, numero, item});
        excluiOrdemServico(store_->db(), sessao().FilialAtual, numero, item);
    });
    leLista();
}

// If the write fails, guarded returns false, and the page stays open with the lock still held so
// the user can retry or cancel.
void TfoMovOrdemServico::btGravarClick()
{
    if (!guarded([&] {
            gravaProgramaOs(store_->db(), sessao().FilialAtual, numOrdServ_, item_,
                            edPrograma->value().toLongLong());
        }))
        return;
    travaOs_.release();
    leLista();
    voltaParaLista();
}

// Releasing both locks also covers leaving while a component was being altered.
void TfoMovOrdemServico::btCancelarClick()
{
    travaComp_.release();
    travaOs_.release();
    voltaParaLista();
}

// The panel and the grid with its buttons are never enabled together. While the panel is on, no
// other row can be picked or deleted.
void TfoMovOrdemServico::editaComponente(bool editando)
{
    pnComponente->setEnabled(editando);
    for (QWidget* w : std::initializer_list<QWidget*>{dbgComponentes, btIncluirComp, btAlterarComp, btExcluirComp})
        w->setEnabled(!editando);
}

// confereNovaPosicao checks the typed position. Its refusal is shown as an error or as
// information, depending on p.erro. A new component takes no lock. componenteNovo_ tells the later
// save that this is a new position.
void TfoMovOrdemServico::btIncluirCompClick()
{
    const std::optional<QString> texto = pedeTexto(u"Incluir Novo"_s, u"Ordem do Componente"_s);
    if (!texto)
        return;
    guarded([&] {
        const PosicaoComponente p = confereNovaPosicao(store_->db(), sessao().FilialAtual, numOrdServ_, *texto);
        if (!p.recusa.isEmpty()) {
            p.erro ? mostraErro(p.recusa) : mostraInformacao(p.recusa);
            return;
        }
        componenteNovo_ = true;
        edOrdem->setText(QString::number(p.ordComp));
        cbComponente->setCurrentIndex(-1);
        edQuantidade->showValue({});
        cbAplicacao->setCurrentIndex(-1);
        edObservacao->clear();
        editaComponente(true);
        cbComponente->setFocus();
    });
}

// The Osi record is locked before the panel opens. A code missing from the combo gives findData
// -1, which leaves that combo blank.
void TfoMovOrdemServico::btAlterarCompClick()
{
    const int l = linhaAtual(dbgComponentes);
    if (l < 0)
        return;
    guarded([&] {
        const int ord = int(componentes_->value(l, u"OrdComp"_s).toLongLong());
        travaComp_ = trava(*store_, u"Osi"_s, {sessao().FilialAtual, numOrdServ_, ord});
        componenteNovo_ = false;
        edOrdem->setText(QString::number(ord));
        cbComponente->setCurrentIndex(cbComponente->findData(componentes_->value(l, u"Componente"_s)));
        edQuantidade->showValue(componentes_->value(l, u"QUANTIDADE"_s));
        cbAplicacao->setCurrentIndex(cbAplicacao->findData(componentes_->value(l, u"APLICACAO"_s)));
        edObservacao->setText(componentes_->value(l, u"OBSERV"_s).toString());
        editaComponente(true);
        cbComponente->setFocus();
    });
}

// The position comes back from edOrdem's text. The lock is released and the grid read again only
// when the write succeeded. On failure the panel stays open.
void TfoMovOrdemServico::btGravarCompClick()
{
    const bool gravou = guarded([&] {
        ComponenteEditado c;
        c.ordComp = edOrdem->text().toInt();
        c.componente = cbComponente->currentData().toLongLong();
        c.quantidade = edQuantidade->value().toDouble();
        c.aplicacao = cbAplicacao->currentData();
        c.observacao = edObservacao->text();
        gravaComponenteOs(store_->db(), sessao().FilialAtual, numOrdServ_, c, componenteNovo_);
    });
    if (!gravou)
        return;
    travaComp_.release();
    leComponentes();
    editaComponente(false);
}

void TfoMovOrdemServico::btCancelarCompClick()
{
    travaComp_.release();
    editaComponente(false);
}

// The lock is held only for the deletion. The grid is read again whether or not it succeeded.
void TfoMovOrdemServico::btExcluirCompClick()
{
    const int l = linhaAtual(dbgComponentes);
    if (l < 0 || !confirma(u"Confirma eliminação deste componente ?"_s))
        return;
    guarded([&] {
        const int ord = int(componentes_->value(l, u"OrdComp"_s).toLongLong());
        RecordLock t = trava(*store_, u"Osi"_s, {sessao().FilialAtual, numOrdServ_, ord});
        excluiComponenteOs(store_->db(), sessao().FilialAtual, numOrdServ_, ord);
    });
    leComponentes();
}

}  // namespace pcp
