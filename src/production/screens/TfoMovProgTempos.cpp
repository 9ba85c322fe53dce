/*
 * Drives the screen for programming production times, moving across three tabs of which only one
 * is visible at a time: the branch's items from PrgTempC, the steps in PrgTempI of the item
 * chosen, and the editing of one step. The state shared across tabs is item_, which is fixed by
 * "Itens" and keys every step query, and edicao_, which is present only while a step is being
 * included or altered. Starting, saving, cancelling and deleting a step go through the domain
 * functions (iniciaInclusaoProgramacao, gravaPassoProgramacao, cancelaPassoProgramacao,
 * excluiPassoProgramacao), which also handle the stored balance. After each of these, lePassos
 * rereads the grid and the balance label.
 */
#include "TfoMovProgTempos.h"

#include "CursorTableModel.h"
#include "PecasTela.h"
#include "DbError.h"
#include "FieldEdit.h"
#include "Messages.h"
#include "ProducaoTables.h"
#include "Sessao.h"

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

// Input mask for the date fields, in the day/month/year layout that textoData produces.
const QString kMascaraData = u"!99/99/0000;1;_"_s;
const QString kQuant = u"#,###,##0.000"_s;

// An invalid or null date gives an empty text, so the masked field shows blank instead of a
// partial date.
QString textoData(const QDate& d) { return d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : QString(); }

}  // namespace

TfoMovProgTempos::TfoMovProgTempos(std::shared_ptr<Store> store, QWidget* parent)
    : ScreenWindow(u"foMovProgTempos"_s, u"Programação de Tempos de Produção"_s, parent),
      store_(std::move(store)), itens_(new CursorTableModel(this)), passos_(new CursorTableModel(this)),
      trilho_(new CursorTableModel(this))
{
    pcPaginas = new QTabWidget;
    pcPaginas->setObjectName(u"pcPaginas"_s);
    // All three pages are built before any tab is added, so tsLista_, tsLancamentos_ and tsManut_
    // are set before mostraPagina loops over them.
    tsLista_ = montaLista();
    tsLancamentos_ = montaLancamentos();
    tsManut_ = montaManutencao();
    itens_->setLinkFields({u"Filial"_s});
    pcPaginas->addTab(tsLista_, u"Lista"_s);
    pcPaginas->addTab(tsLancamentos_, u"Lançamentos"_s);
    pcPaginas->addTab(tsManut_, u"Manut.Lançamento"_s);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pcPaginas);
    // From here on the tabs are hidden except the current one, so the user moves between pages
    // only through the buttons.
    mostraPagina(tsLista_);
    resize(760, 480);
}

TfoMovProgTempos::~TfoMovProgTempos() = default;

QWidget* TfoMovProgTempos::montaLista()
{
    auto* p = new QWidget;
    p->setObjectName(u"tsLista"_s);
    dbgItens = novaGrade(u"dbgItens"_s, itens_,
                     {{u"Cod_CliFor"_s, u"Cliente"_s, 70, {}},
                      {u"Num_PdCp"_s, u"Pedido"_s, 70, {}},
                      {u"Sequencia"_s, u"Seq"_s, 40, {}},
                      {u"Quantidade"_s, u"Quantidade"_s, 100, kQuant},
                      {u"Qtd_Saldo"_s, u"Qtd. Saldo"_s, 100, kQuant}});
    btItens = novoBotao(u"btItens"_s, u"Itens"_s);
    btFechar = novoBotao(u"btFechar"_s, u"Fechar"_s);
    auto* l = new QVBoxLayout(p);
    l->addWidget(dbgItens);
    l->addLayout(linhaDeBotoes({btItens, btFechar}));
    connect(btItens, &QPushButton::clicked, this, &TfoMovProgTempos::btItensClick);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
    return p;
}

QWidget* TfoMovProgTempos::montaLancamentos()
{
    auto* p = new QWidget;
    p->setObjectName(u"tsLancamentos"_s);
    dbgPassos = novaGrade(u"dbgPassos"_s, passos_,
                      {{u"Seq_Prog"_s, u"Seq"_s, 40, {}},
                       {u"Cod_Trilho"_s, u"Trilho"_s, 50, {}},
                       {u"Quantidade"_s, u"Quant"_s, 90, kQuant},
                       {u"Dt_IniProd"_s, u"Dt.Início"_s, 80, {}},
                       {u"Hr_IniProd"_s, u"Hr.Início"_s, 70, {}},
                       {u"Dt_FimProd"_s, u"Dt.Fim"_s, 80, {}},
                       {u"Hr_FimProd"_s, u"Hr.Fim"_s, 70, {}},
                       {u"QtdHora"_s, u"Qtd.Hora"_s, 70, {}},
                       {u"Qtd_Produz"_s, u"Qtd.Produz"_s, 80, {}}});
    lbSaldo = new QLabel;
    lbSaldo->setObjectName(u"lbSaldo"_s);
    btIncluir = novoBotao(u"btIncluir"_s, u"Incluir"_s);
    btAlterar = novoBotao(u"btAlterar"_s, u"Alterar"_s);
    btExcluir = novoBotao(u"btExcluir"_s, u"Excluir"_s);
    btVoltar = novoBotao(u"btVoltar"_s, u"Voltar"_s);
    auto* saldo = new QHBoxLayout;
    saldo->addWidget(new QLabel(u"Saldo"_s));
    saldo->addWidget(lbSaldo);
    saldo->addStretch();
    auto* l = new QVBoxLayout(p);
    l->addWidget(dbgPassos);
    l->addLayout(saldo);
    l->addLayout(linhaDeBotoes({btIncluir, btAlterar, btExcluir, btVoltar}));
    connect(btIncluir, &QPushButton::clicked, this, &TfoMovProgTempos::btIncluirClick);
    connect(btAlterar, &QPushButton::clicked, this, &TfoMovProgTempos::btAlterarClick);
    connect(btExcluir, &QPushButton::clicked, this, &TfoMovProgTempos::btExcluirClick);
    // The item list is refreshed on the way back, so its Quantidade and Qtd. Saldo columns show
    // what was changed in the steps.
    connect(btVoltar, &QPushButton::clicked, this, [this] {
        itens_->refresh();
        mostraPagina(tsLista_);
    });
    return p;
}

QWidget* TfoMovProgTempos::montaManutencao()
{
    auto* p = new QWidget;
    p->setObjectName(u"tsManut"_s);
    cbTrilho = new QComboBox;
    cbTrilho->setObjectName(u"cbTrilho"_s);
    btOK = novoBotao(u"btOK"_s, u"OK"_s);
    dbgTrilho = novaGrade(u"dbgTrilho"_s, trilho_,
                      {{u"Num_PdCp"_s, u"Pedido"_s, 60, {}},
                       {u"Sequencia"_s, u"Sq"_s, 30, {}},
                       {u"Seq_Prog"_s, u"Sq2"_s, 30, {}},
                       {u"Cod_Trilho"_s, u"Trilho"_s, 45, {}},
                       {u"Quantidade"_s, u"Quant."_s, 80, kQuant},
                       {u"Dt_IniProd"_s, u"Dt.Início"_s, 80, {}},
                       {u"Hr_IniProd"_s, u"Hr.Início"_s, 70, {}},
                       {u"Dt_FimProd"_s, u"Dt.Fim"_s, 80, {}},
                       {u"Hr_FimProd"_s, u"Hr.Fim"_s, 70, {}},
                       {u"QtdHora"_s, u"Qtd.Hora"_s, 65, {}},
                       {u"Qtd_Produz"_s, u"Qtd.Produz"_s, 75, {}}});
    edSeq = new QLineEdit;
    edSeq->setObjectName(u"edSeq"_s);
    edSeq->setReadOnly(true);
    // Only the dates are typed fields; the hours are plain masked texts that btGravarClick parses
    // itself.
    edDataIni = typedEdit(u"Data Início"_s, u"edDataIni"_s, FieldType::Date, kMascaraData);
    edDataFim = typedEdit(u"Data Fim"_s, u"edDataFim"_s, FieldType::Date, kMascaraData);
    edHoraIni = new QLineEdit;
    edHoraIni->setObjectName(u"edHoraIni"_s);
    edHoraIni->setInputMask(u"90:00;_"_s);
    edHoraFim = new QLineEdit;
    edHoraFim->setObjectName(u"edHoraFim"_s);
    edHoraFim->setInputMask(u"90:00;_"_s);
    lbSaldoManut = new QLabel;
    lbSaldoManut->setObjectName(u"lbSaldoManut"_s);
    edQuantidade = typedEdit(u"Quantidade"_s, u"edQuantidade"_s, FieldType::Float);
    btGravar = novoBotao(u"btGravar"_s, u"Gravar"_s);
    btCancelar = novoBotao(u"btCancelar"_s, u"Cancelar"_s);

    auto* trilho = new QHBoxLayout;
    trilho->addWidget(new QLabel(u"Trilho"_s));
    trilho->addWidget(cbTrilho, 1);
    trilho->addWidget(btOK);
    auto* campos = new QFormLayout;
    campos->addRow(u"Seq"_s, edSeq);
    campos->addRow(u"Data Início"_s, edDataIni);
    campos->addRow(u"Hora Início"_s, edHoraIni);
    campos->addRow(u"Data Fim"_s, edDataFim);
    campos->addRow(u"Hora Fim"_s, edHoraFim);
    campos->addRow(u"Saldo"_s, lbSaldoManut);
    campos->addRow(u"Quantidade"_s, edQuantidade);
    auto* l = new QVBoxLayout(p);
    l->addLayout(trilho);
    l->addWidget(dbgTrilho);
    l->addLayout(campos);
    l->addLayout(linhaDeBotoes({btGravar, btCancelar}));
    connect(btOK, &QPushButton::clicked, this, &TfoMovProgTempos::btOKClick);
    connect(btGravar, &QPushButton::clicked, this, &TfoMovProgTempos::btGravarClick);
    connect(btCancelar, &QPushButton::clicked, this, &TfoMovProgTempos::btCancelarClick);
    return p;
}

void TfoMovProgTempos::openTables()
{
    // Only the session's branch is listed; the first row is made current so that "Itens" works
    // without a click.
    itens_->setQuery(store_, u"SELECT * FROM PrgTempC WHERE Filial = ? ORDER BY Filial, Cod_CliFor, Num_PdCp, Sequencia"_s,
                     {sessao().FilialAtual}, prgTempCTable());
    if (itens_->rowCount() > 0)
        dbgItens->setCurrentIndex(itens_->index(0, 0));
    cbTrilho->clear();
    // The combo shows each rail's description and keeps Cod_Trilho as item data; mostraEdicao and
    // btOKClick look rails up by that code.
    Statement st = store_->db().prepare(u"SELECT Cod_Trilho, Descricao FROM Trilho WHERE Filial = ? ORDER BY Descricao"_s);
    st.bindList({sessao().FilialAtual});
    while (st.next())
        cbTrilho->addItem(st.textValue(1), st.intValue(0));
    mostraPagina(tsLista_);
}

void TfoMovProgTempos::closeTables()
{
    // a step left in edit is cancelled: the stored balance recomputed, its lock released
    if (edicao_)
        guarded([&] { cancelaPassoProgramacao(*store_, *edicao_); });
    edicao_.reset();
    trilho_->clear();
    passos_->clear();
    itens_->clear();
}

void TfoMovProgTempos::mostraPagina(QWidget* pagina)
{
    // Shows the page asked for and hides the other two; a pointer outside the three leaves every
    // tab hidden.
    for (QWidget* p : {tsLista_, tsLancamentos_, tsManut_})
        pcPaginas->setTabVisible(pcPaginas->indexOf(p), p == pagina);
    pcPaginas->setCurrentWidget(pagina);
}

std::optional<ItemProgramacao> TfoMovProgTempos::itemAtual() const
{
    // No current row gives nullopt, which makes btItensClick do nothing.
    const int l = linhaAtual(dbgItens);
    if (l < 0)
        return std::nullopt;
    return ItemProgramacao{int(itens_->value(l, u"Filial"_s).toLongLong()), itens_->value(l, u"Cod_CliFor"_s).toLongLong(),
                           itens_->value(l, u"Num_PdCp"_s).toLongLong(), int(itens_->value(l, u"Sequencia"_s).toLongLong())};
}

void TfoMovProgTempos::lePassos()
{
    // Steps of the item in item_, ordered by Seq_Prog, together with its header balance, which is
    // read separately from PrgTempC because the grid holds only steps.
    passos_->setQuery(store_, u"SELECT * FROM PrgTempI WHERE Filial = ? AND Cod_CliFor = ? AND Num_PdCp = ? "
                              "AND Sequencia = ? ORDER BY Seq_Prog"_s,
                      {item_.filial, item_.cliente, item_.pedido, item_.sequencia}, prgTempITable());
    guarded([&] {
        const QVariant saldo = store_->db()
                                   .prepare(u"SELECT Qtd_Saldo FROM PrgTempC WHERE Filial = ? AND Cod_CliFor = ? "
                                            "AND Num_PdCp = ? AND Sequencia = ?"_s)
                                   .bindList({item_.filial, item_.cliente, item_.pedido, item_.sequencia})
                                   .scalar();
        lbSaldo->setText(displayText(saldo, FieldType::Float, kQuant));
    });
}

void TfoMovProgTempos::btItensClick()
{
    const std::optional<ItemProgramacao> i = itemAtual();
    if (!i)
        return;
    item_ = *i;
    lePassos();
    mostraPagina(tsLancamentos_);
    dbgPassos->setFocus();
}

void TfoMovProgTempos::mostraEdicao()
{
    const PassoProgramacao& p = edicao_->passo;
    edSeq->setText(QString::number(p.seqProg));
    edDataIni->setText(textoData(p.dataIni));
    edDataFim->setText(textoData(p.dataFim));
    edHoraIni->setText(p.horaIni.isValid() ? p.horaIni.toString(u"HH:mm"_s) : QString());
    edHoraFim->setText(p.horaFim.isValid() ? p.horaFim.toString(u"HH:mm"_s) : QString());
    // A new step opens with an empty quantity, and an altered one shows its stored quantity.
    edQuantidade->showValue(edicao_->alteracao ? QVariant(p.quantidade.toDouble()) : QVariant());
    lbSaldoManut->setText(displayText(edicao_->saldo.toDouble(), FieldType::Float, kQuant));
    // When the step's rail is not in the combo, the previous selection stays, and that is the rail
    // btGravarClick will save.
    const int t = cbTrilho->findData(p.trilho);
    if (t >= 0)
        cbTrilho->setCurrentIndex(t);
    mostraPagina(tsManut_);
}

void TfoMovProgTempos::btIncluirClick()
{
    guarded([&] {
        edicao_ = iniciaInclusaoProgramacao(*store_, item_);
        // A new step has no rail yet, so the occupation grid of any earlier edit is cleared until
        // OK is pressed.
        trilho_->clear();
        mostraEdicao();
        cbTrilho->setFocus();
    });
}

void TfoMovProgTempos::btAlterarClick()
{
    const int l = linhaAtual(dbgPassos);
    if (l < 0)
        return;
    guarded([&] {
        edicao_ = iniciaAlteracaoProgramacao(*store_, item_, int(passos_->value(l, u"Seq_Prog"_s).toLongLong()));
        mostraEdicao();
        // Loads the occupation of the rail that mostraEdicao just selected, so an altered step
        // opens with its rail's schedule already shown.
        btOKClick();
    });
}

void TfoMovProgTempos::btOKClick()
{
    // Every step of the branch on the chosen rail, of any order or item, in start date and time
    // order, so the user can see when the rail is busy.
    trilho_->setQuery(store_, u"SELECT * FROM PrgTempI WHERE Filial = ? AND Cod_Trilho = ? "
                              "ORDER BY Dt_IniProd, Hr_IniProd, Num_PdCp, Sequencia, Seq_Prog"_s,
                      {item_.filial, cbTrilho->currentData()}, prgTempITable());
    edDataIni->setFocus();
}

void TfoMovProgTempos::btGravarClick()
{
    if (!edicao_)
        return;
    guarded([&] {
        // The step is copied, so the fields are written into edicao_ only through
        // gravaPassoProgramacao.
        PassoProgramacao v = edicao_->passo;
        v.trilho = cbTrilho->currentData().toLongLong();
        v.dataIni = edDataIni->value().toDate();
        v.dataFim = edDataFim->value().toDate();
        // An empty hour (nullopt) is stored as a null QTime, while a present but invalid one, such
        // as 25:70, is refused; that return leaves only the guarded block, and the edit stays
        // open.
        for (auto [caixa, hora] : {std::pair{edHoraIni, &v.horaIni}, std::pair{edHoraFim, &v.horaFim}}) {
            const std::optional<QTime> h = leHoraProgramacao(caixa->text());
            if (h && !h->isValid()) {
                mostraErro(u"Hora inválida: %1"_s.arg(caixa->text()));
                refuseAt(caixa);
                return;
            }
            *hora = h.value_or(QTime());
        }
        const QVariant qtd = edQuantidade->value();
        v.quantidade = Decimal4::fromDouble(qtd.toDouble());
        // A returned text is a refusal: the message is shown, the balance label is redrawn from
        // edicao_->saldo, and the focus goes back to the quantity while the edit stays open.
        if (const std::optional<QString> recusa = gravaPassoProgramacao(*store_, *edicao_, v)) {
            mostraMensagem(*recusa);
            lbSaldoManut->setText(displayText(edicao_->saldo.toDouble(), FieldType::Float, kQuant));
            refuseAt(edQuantidade);
            return;
        }
        // edicao_ is dropped only after a successful save, so closeTables and Cancelar no longer
        // cancel a step that was already written.
        edicao_.reset();
        lePassos();
        mostraPagina(tsLancamentos_);
    });
}

void TfoMovProgTempos::btCancelarClick()
{
    if (!edicao_)
        return;
    // The edit is dropped and the steps reread even when the domain cancel fails inside guarded.
    guarded([&] { cancelaPassoProgramacao(*store_, *edicao_); });
    edicao_.reset();
    lePassos();
    mostraPagina(tsLancamentos_);
}

void TfoMovProgTempos::btExcluirClick()
{
    const int l = linhaAtual(dbgPassos);
    if (l < 0)
        return;
    // The sequence is read before the confirmation, while the selected row is still the one the
    // user clicked.
    const int seq = int(passos_->value(l, u"Seq_Prog"_s).toLongLong());
    guarded([&] {
        // When the deletion is declined, the item's balance is still recalculated, and the steps
        // are reread in both cases.
        if (confirma(u"Confirma eliminação deste registro ?"_s))
            excluiPassoProgramacao(*store_, item_, seq);
        else
            recalculaSaldoProgramacao(store_->db(), item_);
    });
    lePassos();
    dbgPassos->setFocus();
}

}  // namespace pcp
