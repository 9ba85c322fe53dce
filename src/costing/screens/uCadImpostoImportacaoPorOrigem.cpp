/*
 * Maintains the import tax rates per country and operation for one product of the current branch.
 * The grid query is filtered by branch and by produto_. Choosing a product, typed or fixed by
 * setProduto, looks it up, fills the name and reference and requeries the grid. New records take
 * the branch, the product and operation "I". The country code box and the country combo are kept
 * in step. Each save and delete is written to the system log with this window's name.
 */
#include "uCadImpostoImportacaoPorOrigem.h"

#include "CadastroCusto.h"
#include "CriticaCadastroCusto.h"
#include "L_AutSen.h"
#include "Messages.h"
#include "Sessao.h"
#include "TableRoutines.h"

#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {
const QString kJanela = u"FoCadImpostoImportacaoPorOrigem"_s;
// The grid shows only the rows of the branch and of the product in produto_; the country name
// comes from a subquery on PAISES.
const QString kGrade =
    u"SELECT a.*, (SELECT p.NOME FROM PAISES p WHERE p.CODIGO = a.CodPais) AS LkpNomePaises "
    u"FROM ALIQBASE_Importacao a WHERE a.Filial = ? AND a.Cod_Reduz = ? ORDER BY a.CodPais, a.Operacao"_s;

QList<GridColumn> colunasGrade()
{
    return {{u"Filial"_s, u"Filial"_s, 45, {}},
            {u"Cod_Reduz"_s, u"Codigo"_s, 70, {}},
            {u"CodPais"_s, u"Pais"_s, 50, {}},
            {u"Operacao"_s, u"Operacao"_s, 65, {}},
            {u"PercImpImportacao"_s, u"% Imp Importação"_s, 125, {}},
            {u"LkpNomePaises"_s, u"Nome Pais"_s, 220, {}}};
}

QLineEdit* caixa(const QString& nome, bool somenteLeitura)
{
    auto* e = new QLineEdit;
    e->setObjectName(nome);
    e->setReadOnly(somenteLeitura);
    return e;
}
}  // namespace

TFoCadImpostoImportacaoPorOrigem::TFoCadImpostoImportacaoPorOrigem(std::shared_ptr<Store> store, QWidget* parent)
    : RegisterScreen(u"FoCadImpostoImportacaoPorOrigem"_s, u"Ardeno - Imposto de Importação Por Origem (País) :"_s,
                     Layout::OnePage, parent),
      store_(store), TAliqbase(std::move(store), u"ALIQBASE_Importacao"_s), edProduto(caixa(u"edProduto"_s, false)),
      edNome1(caixa(u"NOME1"_s, true)), edReferencia(caixa(u"REFERENCIA"_s, true)), cbNomePais(new QComboBox)
{
    setTable(&TAliqbase);
    // The grid starts with product 0 until a product is chosen.
    setGridQuery(kGrade, {sessao().FilialAtual, 0}, colunasGrade());

    auto* gbProduto = new QGroupBox(u"Produto :"_s);
    gbProduto->setObjectName(u"gbProduto"_s);
    auto* cabecalho = new QHBoxLayout(gbProduto);
    edProduto->setMaximumWidth(90);
    edReferencia->setMaximumWidth(150);
    edProduto->setPlaceholderText(u"Código"_s);
    edNome1->setPlaceholderText(u"Nome"_s);
    edReferencia->setPlaceholderText(u"Referência"_s);
    for (QLineEdit* e : {edProduto, edNome1, edReferencia})
        cabecalho->addWidget(e, e == edNome1 ? 1 : 0);
    listTools()->addWidget(gbProduto, 1);
    connect(edProduto, &QLineEdit::editingFinished, this, &TFoCadImpostoImportacaoPorOrigem::produtoDigitado);

    auto* gbDados = new QGroupBox(u"Dados do Imposto de Acordo com o País e Tipo de Operação:"_s);
    gbDados->setObjectName(u"gbDados"_s);
    auto* dados = new QFormLayout(gbDados);
    dados->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    edPais = new FieldEdit(*TAliqbase.def().findField(u"CodPais"_s), gbDados);
    edPais->setObjectName(u"CodPais"_s);
    edPercImp = new FieldEdit(*TAliqbase.def().findField(u"PercImpImportacao"_s), gbDados);
    edPercImp->setObjectName(u"PercImpImportacao"_s);
    cbNomePais->setParent(gbDados);
    cbNomePais->setObjectName(u"LkpNomePaises"_s);
    cbNomePais->setMinimumWidth(260);
    dados->addRow(u"Pais"_s, edPais);
    dados->addRow(u"Nome País"_s, cbNomePais);
    dados->addRow(u"% Imp Importação"_s, edPercImp);
    entryForm()->addRow(gbDados);
    bindField(u"Pais"_s, edPais);
    bindField(u"% Imp Importação"_s, edPercImp);
    setFirstField(edPais);
    // Enter: code, country list, rate, "Gravar"
    QWidget::setTabOrder(edPais, cbNomePais);
    QWidget::setTabOrder(cbNomePais, edPercImp);

    // the code and the list show the same country
    connect(edPais, &QLineEdit::textChanged, this, &TFoCadImpostoImportacaoPorOrigem::mostraPais);
    // Picking a name writes its code into the box, which fires textChanged and selects the same
    // item through mostraPais.
    connect(cbNomePais, &QComboBox::activated, this, [this](int i) { edPais->setText(cbNomePais->itemData(i).toString()); });

    closeButton()->setText(u"Sair"_s);
    setDeleteQuestion(u"Confirma exclusao do registro"_s);
    resize(720, 520);
}

void TFoCadImpostoImportacaoPorOrigem::openTables()
{
    cbNomePais->clear();
    for (const auto& [codigo, nome] : listaPaises(store_->db()))
        cbNomePais->addItem(nome, codigo);
    // Nothing is selected until a code is typed.
    cbNomePais->setCurrentIndex(-1);
    RegisterScreen::openTables();
}

void TFoCadImpostoImportacaoPorOrigem::setProduto(qint64 codReduz)
{
    // A product fixed by the caller cannot be retyped: produtoDigitado ignores the box from then
    // on.
    produtoFixo_ = true;
    edProduto->setReadOnly(true);
    edProduto->setText(QString::number(codReduz));
    produtoLido_ = edProduto->text();
    guarded([&] { mostraProduto(codReduz); });
    updateStates();
}

void TFoCadImpostoImportacaoPorOrigem::produtoDigitado()
{
    const QString texto = edProduto->text().trimmed();
    // editingFinished fires again on every focus loss, and an unchanged text would rerun the query
    // and repeat the error.
    if (produtoFixo_ || texto == produtoLido_)
        return;
    produtoLido_ = texto;
    guarded([&] {
        // Empty text counts as valid and clears the product without an error. Example: "12a" fails
        // toLongLong, and "-5" is negative: both reset the grid and report the text.
        bool ok = texto.isEmpty();
        const qint64 codigo = texto.isEmpty() ? 0 : texto.toLongLong(&ok);
        if (!ok || codigo < 0) {
            mostraProduto(0);
            mostraErro(u"Codigo de produto invalido: %1"_s.arg(texto));
            return;
        }
        mostraProduto(codigo);
        if (codigo > 0 && produto_ == 0)
            mostraErro(u"Produto %1 não cadastrado nesta filial."_s.arg(codigo));
    });
}

void TFoCadImpostoImportacaoPorOrigem::mostraProduto(qint64 codReduz)
{
    const std::optional<ProdutoImposto> p =
        codReduz > 0 ? produtoImposto(store_->db(), sessao().FilialAtual, codReduz) : std::nullopt;
    // An unknown code leaves produto_ at 0, which empties the grid and disables insert.
    produto_ = p ? codReduz : 0;
    edNome1->setText(p ? p->nome : QString());
    edReferencia->setText(p ? p->referencia : QString());
    setGridQuery(kGrade, {sessao().FilialAtual, produto_}, colunasGrade());
    updateStates();
}

void TFoCadImpostoImportacaoPorOrigem::mostraPais(const QString& codigo)
{
    // findData gives -1 for a code not in the list, so the combo is left blank.
    cbNomePais->setCurrentIndex(codigo.trimmed().isEmpty() ? -1 : cbNomePais->findData(codigo.trimmed()));
}

bool TFoCadImpostoImportacaoPorOrigem::initNewRecord(TableCursor& t)
{
    // Without a product there is nothing to attach the rate to, so the new record is refused.
    if (produto_ <= 0)
        return false;
    t.setValue(u"Filial"_s, sessao().FilialAtual);
    t.setValue(u"Cod_Reduz"_s, produto_);
    t.setValue(u"Operacao"_s, u"I"_s);
    return true;
}

bool TFoCadImpostoImportacaoPorOrigem::validate(TableCursor& t)
{
    const QStringList erros = errosAliquotaImportacao(
        t.asString(u"CodPais"_s), cbNomePais->currentIndex() >= 0 ? cbNomePais->currentText() : QString(),
        t.value(u"PercImpImportacao"_s));
    if (erros.isEmpty())
        return true;
    mostraErro(mensagemErrosGravacao(erros));
    edPais->setFocus();
    return false;
}

bool TFoCadImpostoImportacaoPorOrigem::saveRecord(TableCursor& t)
{
    // The mode is read before posting: "I" for an insert, "E" for anything else.
    const QString acao = mode() == u"I"_s ? u"I"_s : u"E"_s;
    if (!GravaRegistro(t))
        return false;
    registraLog(acao, t);
    return true;
}

bool TFoCadImpostoImportacaoPorOrigem::deleteRecord(TableCursor& t)
{
    // The log is written before remove, while the cursor still holds the row's CodPais.
    registraLog(u"X"_s, t);
    t.remove();
    return true;
}

void TFoCadImpostoImportacaoPorOrigem::updateStates()
{
    RegisterScreen::updateStates();
    insertButton()->setEnabled(insertButton()->isEnabled() && produto_ > 0);
    // The product box is locked while editing so that the record's product cannot change midway.
    edProduto->setEnabled(!editing());
}

void TFoCadImpostoImportacaoPorOrigem::registraLog(const QString& acao, const TableCursor& t)
{
    GravaLogSistema(*store_, QDateTime::currentDateTime(), sessao().FilialAtual, kJanela, acao,
                    textoLogAliquota(acao, t.asString(u"CodPais"_s)), u"ALIQBASE_Importacao"_s,
                    sessao().UsuarioAtual);
}

}  // namespace pcp
