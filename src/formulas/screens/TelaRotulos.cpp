/*
 * Provides the shared base of the label screens. It builds the weight, batch, sample, date and
 * quantity boxes and the button row, keeps the Tmp239 file open while the screen is open, and
 * counts the labels written. openTables creates the file in the user's scratch folder and resets
 * the boxes. OK checks the quantity, asks for confirmation above kRotulosSemConfirmacao, takes the
 * label from rotulo() and appends its rows. Imprimir hands the file over and then closes the
 * screen, and Visualizar previews what the file holds. addCampo inserts extra rows above the
 * shared ones.
 */
#include "TelaRotulos.h"

#include "ButtonRow.h"
#include "Formats.h"
#include "ImpressaoRelatorio.h"
#include "Messages.h"
#include "Sessao.h"
#include "Store.h"
#include "TableRoutines.h"
#include "VisualizaRotulos.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The same date mask as the date columns of the formula tables.
const QString kMascaraData = u"!99/99/0000;1;_"_s;
// The validity date defaults to the manufacturing date plus this many days.
constexpr int kDiasValidade = 180;

// Each box's maximum length matches the width of its column in the label file: 8 for the weights
// and 20 for the batch.
QLineEdit* caixa(const QString& nome, int tamanho)
{
    auto* e = new QLineEdit;
    e->setObjectName(nome);
    e->setMaxLength(tamanho);
    return e;
}

}  // namespace

TelaRotulos::TelaRotulos(const QString& name, const QString& caption, const QString& pesoCaption, QWidget* parent)
    : ScreenWindow(name, caption, parent), tmp239_(nullptr, rotuloTable())
{
    auto* layout = new QVBoxLayout(this);
    corpo_ = new QHBoxLayout;
    layout->addLayout(corpo_);
    auto* direita = new QVBoxLayout;
    corpo_->addLayout(direita);
    campos_ = new QFormLayout;
    direita->addLayout(campos_);
    direita->addStretch();

    gbPeso = new QGroupBox(pesoCaption);
    gbPeso->setObjectName(u"gbPeso"_s);
    auto* peso = new QGridLayout(gbPeso);
    rb150 = new QRadioButton(u"150 gr"_s);
    rb150->setObjectName(u"rb150"_s);
    rb250 = new QRadioButton(u"250 gr"_s);
    rb250->setObjectName(u"rb250"_s);
    rbOutro = new QRadioButton(u"Outro "_s);
    rbOutro->setObjectName(u"rbOutro"_s);
    auto* grupo = new QButtonGroup(gbPeso);
    // i counts the grid column, so the three weight options sit side by side in row 0.
    for (int i = 0; QRadioButton* r : {rb150, rb250, rbOutro}) {
        grupo->addButton(r);
        peso->addWidget(r, 0, i++);
    }
    edPesoLiq = caixa(u"edPesoLiq"_s, 8);
    edPesoBruto = caixa(u"edPesoBruto"_s, 8);
    peso->addWidget(new QLabel(u"Líq."_s), 1, 0);
    peso->addWidget(edPesoLiq, 1, 1, 1, 2);
    peso->addWidget(new QLabel(u"Bruto"_s), 2, 0);
    peso->addWidget(edPesoBruto, 2, 1, 1, 2);
    campos_->addRow(gbPeso);

    edLote = caixa(u"edLote"_s, 20);
    campos_->addRow(u"Lote"_s, edLote);
    ckAmostra = new QCheckBox(u"Amostra"_s);
    ckAmostra->setObjectName(u"ckAmostra"_s);
    campos_->addRow(QString(), ckAmostra);
    edFabricacao = typedEdit(u"Fabricação"_s, u"edFabricacao"_s, FieldType::Date, kMascaraData);
    edValidade = typedEdit(u"Validade"_s, u"edValidade"_s, FieldType::Date, kMascaraData);
    edQuantidade = typedEdit(u"Quantidade"_s, u"edQuantidade"_s, FieldType::Integer);
    campos_->addRow(u"Fabricação"_s, edFabricacao);
    campos_->addRow(u"Validade"_s, edValidade);
    campos_->addRow(u"Quantidade"_s, edQuantidade);
    lbRotulos = new QLabel;
    lbRotulos->setObjectName(u"lbRotulos"_s);
    campos_->addRow(lbRotulos);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    btOK = makeButton(u"btOK"_s, u"OK"_s);
    btImprimir = makeButton(u"btImprimir"_s, u"Imprimir"_s);
    btVisualizar = makeButton(u"btVisualizar"_s, u"Visualizar"_s);
    btFechar = makeButton(u"btFechar"_s, u"Fechar"_s);
    for (QPushButton* b : {btOK, btImprimir, btVisualizar, btFechar})
        botoes->addWidget(b);
    layout->addLayout(botoes);

    connect(grupo, &QButtonGroup::buttonClicked, this, &TelaRotulos::pesoEscolhido);
    connect(btOK, &QPushButton::clicked, this, &TelaRotulos::btOKClick);
    connect(btImprimir, &QPushButton::clicked, this, &TelaRotulos::btImprimirClick);
    connect(btVisualizar, &QPushButton::clicked, this, &TelaRotulos::btVisualizarClick);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
}

TelaRotulos::~TelaRotulos() = default;

// proprios_ counts the rows added so far, so each new row goes after the earlier ones but above
// the weight group and the other shared rows.
void TelaRotulos::addCampo(const QString& label, QWidget* campo) { campos_->insertRow(proprios_++, label, campo); }

QString TelaRotulos::arquivoRotulos() const { return QDir(userScratchFolder(sessao().UsuarioAtual)).filePath(kArquivoRotulos); }

void TelaRotulos::openTables()
{
    // The file is set up afresh each time the screen opens, and the on-screen count starts again
    // from zero.
    CriaTabelaTemp(kArquivoRotulos, tmp239_, userScratchFolder(sessao().UsuarioAtual));
    gravados_ = 0;
    mostraContagem();
    edFabricacao->showValue(QDate::currentDate());
    edValidade->showValue(QDate::currentDate().addDays(kDiasValidade));
    rb150->setChecked(true);
    // Called by hand because setChecked does not emit buttonClicked, and the net weight box has to
    // show the default 150.
    pesoEscolhido();
    edLote->clear();
    edQuantidade->setText(u"1"_s);
}

void TelaRotulos::closeTables()
{
    tmp239_.close();
    tmp239_.setStore(nullptr);  // the file is no longer held open
}

void TelaRotulos::pesoEscolhido()
{
    // The 150 and 250 options put the button text, unit included, into the net weight box and lock
    // it; Outro empties the box and leaves it open for typing.
    const bool outro = rbOutro->isChecked();
    edPesoLiq->setReadOnly(!outro);
    if (outro)
        edPesoLiq->clear();
    else
        edPesoLiq->setText(rb250->isChecked() ? rb250->text() : rb150->text());
}

void TelaRotulos::mostraContagem()
{
    lbRotulos->setText(gravados_ == 1 ? u"1 rótulo no arquivo"_s : u"%1 rótulos no arquivo"_s.arg(gravados_));
}

OpcoesRotuloFormula TelaRotulos::opcoes() const
{
    OpcoesRotuloFormula o;
    o.amostra = ckAmostra->isChecked();
    o.dataFab = edFabricacao->value().toDate();
    o.dataVal = edValidade->value().toDate();
    // A missing date stops OK before anything is written, by raising a refusal.
    if (!o.dataFab.isValid() || !o.dataVal.isValid())
        throw DbError(u"Informe as datas de fabricação e de validade."_s, DbErrorKind::Refused);
    o.lote = edLote->text();
    o.pesoL = edPesoLiq->text();
    o.pesoB = edPesoBruto->text();
    return o;
}

void TelaRotulos::btOKClick()
{
    guarded([this] {
        // Checked against the maximum first, so a refused quantity never reaches the confirmation
        // or the file.
        const qint64 quantidade = edQuantidade->value().toLongLong();
        if (const QString problema = problemaQuantidadeRotulos(quantidade); !problema.isEmpty()) {
            mostraErro(problema);
            refuseAt(edQuantidade);
            return;
        }
        // For example, 600 labels ask for confirmation, while exactly 500 do not.
        if (quantidade > kRotulosSemConfirmacao
            && !confirma(u"Confirma a emissão de %1 rótulos?"_s.arg(quantidade)))
            return;
        const std::optional<Rotulo> r = rotulo();
        // No label means nothing is written and the count stays the same.
        if (!r)
            return;
        // Only the rows actually written are added; gravaRotulos returns 0 for a zero or negative
        // quantity.
        gravados_ += gravaRotulos(tmp239_.store().db(), *r, quantidade);
        mostraContagem();
        // Focus goes back to the first box so the next label can be typed straight away.
        if (QWidget* c = campoInicial(); c && c->isEnabled())
            c->setFocus(Qt::OtherFocusReason);
    });
}

void TelaRotulos::btImprimirClick()
{
    guarded([this] {
        // If the copy fails the user sees the message, but the screen closes either way, because
        // close runs after the guarded block.
        if (!entregaRotulos(tmp239_.store().db(), arquivoRotulos(), pastasImpressao().clienteTs))
            mostraErro(u"Não conseguiu gerar arquivo local!"_s);
    });
    close();
}

void TelaRotulos::btVisualizarClick()
{
    // The preview reads back the rows from the file, so it shows exactly what Imprimir would hand
    // over.
    guarded([this] { abreVisualizacaoRotulos(leRotulos(tmp239_.store().db()), windowTitle()); });
}

}  // namespace pcp
