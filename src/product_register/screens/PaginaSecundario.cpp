/*
 * Builds the register's "Secundário" page: a left column of measures, status and validity bound to
 * product fields, and a right column with contract, tool and cost fields plus six supplier codes,
 * each paired with a name list read from Clifor. Which optional widgets show depends on variante()
 * and, for the tool, on the branch name, decided when the register opens; the tool table is opened
 * then and closed with the register. Mode changes enable the supplier lists and the EANCOM list
 * only while inserting or changing. Double-clicking a supplier code opens, in some variants and in
 * any mode but browsing, the supplier observations dialog on a cursor created on first use.
 */
#include "PaginaSecundario.h"

#include "BoundWidgets.h"
#include "CamposProduto.h"
#include "LookupCombo.h"
#include "RegrasCadastroProduto.h"
#include "RegrasPrecoTela.h"
#include "Sessao.h"
#include "uRecebeObsFornProd.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// Each entry starts with its unit code padded by spaces, so its first three characters are what
// the list writes into UNID_DIPI.
const QStringList kUnidadesEancom{
    u"            - Sem Unidade"_s, u"CMT   - Centimetro"_s, u"CJ       - Conjunto"_s,  u"GLI      - Galao"_s,
    u"GRM  - Grama"_s,              u"GR      - Grosa"_s,    u"YRD   - Jarda"_s,        u"KWH  - Kwh"_s,
    u"LTR    - Litro"_s,            u"MTR   - Metro"_s,      u"MTQ   - Metro Cubico"_s, u"MTK    - Metro Quadrado"_s,
    u"MIL      - Milheiro"_s,       u"MMT   - Milimetro"_s,  u"INH      - Polegada"_s,  u"KGM    - Quilograma"_s,
    u"NRL     - Rolo"_s,            u"TNE     - Tonelada"_s, u"PCE     - Peca"_s,       u"PAR     - Par"_s,
    u"EA        - Unidade"_s,       u"MLT     - Mililitro"_s, u"FOT     - Pe"_s};

}  // namespace

PaginaSecundario::PaginaSecundario(RegistroDoProduto& registro, QWidget* parent)
    : PaginaProduto(registro, u"Secundário"_s, parent), ferramentas_(registro.store(), u"Ferramentas"_s)
{
    setObjectName(u"tsSecundario"_s);
    auto* colunas = new QHBoxLayout(this);
    colunas->addLayout(montaMedidas(), 2);
    colunas->addLayout(montaFornecedores(), 3);
}

QLayout* PaginaSecundario::montaMedidas()
{
    auto* a = new QGridLayout;
    colocaComRotulo(a, 0, 0, u"Peso Liquido"_s, campo(u"PESO"_s, u"Peso Liquido"_s, 130));
    colocaComRotulo(a, 1, 0, u"Peso Bruto"_s, campo(u"PESOBRUTO"_s, u"Peso Bruto"_s, 130));
    edFisico_ = caixaCalculada(u"edFisicoSecundario"_s);
    colocaComRotulo(a, 2, 0, u"Fisico"_s, edFisico_);
    edUnidDipi_ = campo(u"UNID_DIPI"_s, u"Unidade DIPI"_s, 50);
    colocaComRotulo(a, 3, 0, u"Unidade DIPI"_s, edUnidDipi_);
    cbEancom_ = new QComboBox;
    cbEancom_->setObjectName(u"cbEancom"_s);
    cbEancom_->addItems(kUnidadesEancom);
    // Starts with no entry chosen; nothing in this page later sets it from the product's unit.
    cbEancom_->setCurrentIndex(-1);
    // Only user picks write the box: "KGM    - Quilograma" gives "KGM", "CJ       - Conjunto"
    // gives "CJ " with a trailing space, and the first entry gives three spaces.
    connect(cbEancom_, &QComboBox::activated, this,
            [this](int i) { edUnidDipi_->setText(cbEancom_->itemText(i).left(3)); });
    lbEancom_ = colocaComRotulo(a, 4, 0, u"EANCOM"_s, cbEancom_);
    // Bound through ligaAoProduto, so the register loads and stores SITUACAO with the product like
    // its own boxes.
    auto* cbSituacao = new ChoiceCombo(u"SITUACAO"_s, FieldAccess::Editable, this);
    cbSituacao->setChoices({{u"1"_s, u"1 - Ativo"_s}, {u"0"_s, u"0 - Inativo"_s}});
    registro().ligaAoProduto(u"Situacao"_s, cbSituacao);
    colocaComRotulo(a, 5, 0, u"Situacao"_s, cbSituacao);
    colocaComRotulo(a, 6, 0, u"Produção"_s, campo(u"Producao"_s, u"Produção"_s, 40));
    colocaComRotulo(a, 7, 0, u"Tempo"_s, campo(u"TempoOperacao"_s, u"Tempo"_s, 110));
    colocaComRotulo(a, 8, 0, u"Transf.Icms"_s, campo(u"TRANSF_ICM"_s, u"Transf.Icms"_s, 110));
    colocaComRotulo(a, 9, 0, u"Densidade"_s, campo(u"Densidade"_s, u"Densidade"_s, 110));
    colocaComRotulo(a, 10, 0, u"Validade"_s, campo(u"Validade"_s, u"Validade"_s, 70));
    auto* cbTipoValidade = new ChoiceCombo(u"TipoValidade"_s, FieldAccess::Editable, this);
    cbTipoValidade->setChoices({{u"D"_s, u"Dias"_s}, {u"M"_s, u"Meses"_s}, {u"A"_s, u"Anos"_s}});
    registro().ligaAoProduto(u"Tipo Validade"_s, cbTipoValidade);
    colocaComRotulo(a, 11, 0, u"Tipo Validade"_s, cbTipoValidade);
    colocaComRotulo(a, 12, 0, u"Formula"_s, campo(u"Formula"_s, u"Formula"_s, 110));
    colocaComRotulo(a, 13, 0, u"Origem"_s, campo(u"Origem"_s, u"Origem"_s, 40));
    // The empty row and third column take the spare space, keeping the fields packed at the top
    // left.
    a->setRowStretch(14, 1);
    a->setColumnStretch(2, 1);
    return a;
}

QLayout* PaginaSecundario::montaFornecedores()
{
    auto* b = new QGridLayout;
    colocaComRotulo(b, 0, 0, u"Contrato"_s, campo(u"CONTRCOMOD"_s, u"Contrato"_s, 130));
    colocaComRotulo(b, 1, 0, u"Contr.Qualidade"_s, campo(u"CONTRCOMOD"_s, u"Contr.Qualidade"_s, 130));
    colocaComRotulo(b, 2, 0, u"Margem"_s, campo(u"Margem"_s, u"Margem"_s, 110));
    cbFerramenta_ = new LookupCombo(u"Cod_Ferramenta"_s, u"Codigo"_s, u"Descricao"_s, FieldAccess::Editable, this);
    registro().ligaAoProduto(u"Ferramenta"_s, cbFerramenta_);
    lbFerramenta_ = colocaComRotulo(b, 3, 0, u"Ferramenta"_s, cbFerramenta_);
    colocaComRotulo(b, 4, 0, u"Custo Intermed."_s, campo(u"CustoIntermediario"_s, u"Custo Intermed."_s, 130));
    colocaComRotulo(b, 5, 0, u"Registo MS"_s, campo(u"RegistroMS"_s, u"Registo MS"_s, 130));
    colocaComRotulo(b, 6, 0, u"Codigo DCB"_s, campo(u"CodigoDCB"_s, u"Codigo DCB"_s, 70));
    auto* ckControlado = new FieldCheck(u"ProdutoControlado"_s, u"Produto controlado"_s, this);
    registro().ligaAoProduto(u"Produto controlado"_s, ckControlado);
    b->addWidget(ckControlado, 7, 1);

    auto* fornecedores = new QGroupBox(u"FORNECEDORES"_s, this);
    fornecedores->setObjectName(u"gbFornecedores"_s);
    auto* gf = new QGridLayout(fornecedores);
    // Six suppliers, bound to Cod_For1 through Cod_For6.
    for (int i = 0; i < 6; ++i) {
        FieldEdit* e = campo(u"Cod_For%1"_s.arg(i + 1), u"Fornecedor %1"_s.arg(i + 1), 90);
        auto* lista = new ListaDeCodigos(u"cbFornecedor%1"_s.arg(i + 1), e, this);
        lista->setMinimumContentsLength(30);
        // Each reload lists the branch's suppliers ordered by the database's folded form of Nome,
        // each keyed by Cod_Clifor and shown as "code - name"; aoAbrirRegistro triggers it at
        // every opening.
        lista->setRele([this] {
            QList<QPair<QString, QString>> itens;
            Database& db = registro().store()->db();
            Statement st = db.prepare(u"SELECT Cod_Clifor, Nome FROM Clifor WHERE Filial = ? ORDER BY "_s +
                                      db.textoDobrado(u"Nome"_s));
            st.bindList({filial()});
            while (st.next())
                itens.append({st.textValue(0), st.textValue(0) + u" - "_s + st.textValue(1)});
            return itens;
        });
        // Lets a double-click on the code box reach eventFilter below.
        e->installEventFilter(this);
        colocaComRotulo(gf, i, 0, u"%1"_s.arg(i + 1), e);
        gf->addWidget(lista, i, 2);
        edFornecedores_[i] = e;
        cbFornecedores_[i] = lista;
    }
    gf->setColumnStretch(2, 1);
    // The supplier group spans the three columns of row 8.
    b->addWidget(fornecedores, 8, 0, 1, 3);
    b->setRowStretch(9, 1);
    b->setColumnStretch(2, 1);
    return b;
}

void PaginaSecundario::aoAbrirRegistro()
{
    const int v = variante();
    cbEancom_->setVisible(unidadeEancomVisivel(v));
    lbEancom_->setVisible(unidadeEancomVisivel(v));
    const bool ferramenta = ferramentaVisivel(v, sessao().NomeFilial);
    cbFerramenta_->setVisible(ferramenta);
    lbFerramenta_->setVisible(ferramenta);
    if (ferramenta) {
        // Opened only when the tool shows; aoFecharRegistro closes it either way.
        ferramentas_.open();
        cbFerramenta_->fill(ferramentas_);
    }
    // Reloaded at every opening, so suppliers added since the last one appear.
    for (ListaDeCodigos* l : cbFornecedores_)
        l->rele();
}

void PaginaSecundario::aoFecharRegistro()
{
    ferramentas_.close();
    // Dropping the cursor makes the next double-click create and open a fresh one.
    obsFornProd_.reset();
}

void PaginaSecundario::aoMudarModo()
{
    // True only for "I" and "A"; in "C" and while browsing the lists stay disabled.
    const bool editavel = alterando();
    for (ListaDeCodigos* l : cbFornecedores_)
        l->setEnabled(editavel);
    cbEancom_->setEnabled(editavel);
}

void PaginaSecundario::mostraFisico(const QString& texto) { edFisico_->setText(texto); }

QString PaginaSecundario::fisico() const { return edFisico_->text(); }

bool PaginaSecundario::eventFilter(QObject* watched, QEvent* event)
{
    // All four must hold: a double-click, a variant with supplier observations, a register in some
    // mode rather than on the list, and one of the six code boxes as target.
    if (event->type() == QEvent::MouseButtonDblClick && observacaoPorFornecedor(variante()) &&
        !registro().modo().isEmpty() &&
        std::find(std::begin(edFornecedores_), std::end(edFornecedores_), watched) != std::end(edFornecedores_)) {
        // Run through guarded so a failure in opening the table or the dialog is shown as a
        // message.
        registro().guarded([&] {
            if (!obsFornProd_) {
                obsFornProd_ = std::make_unique<TableCursor>(registro().store(), u"ObsFornProd"_s);
                obsFornProd_->open();
            }
            // The dialog gets the branch and the current product's code and is parented to the
            // page's window.
            RecebeObsFornProd(*obsFornProd_, filial(), registro().codigoProduto(), window());
        });
        // The double-click is taken here even when the action failed, so the box never gets its
        // default handling of it.
        return true;
    }
    // Every other event goes on to the base class.
    return PaginaProduto::eventFilter(watched, event);
}

}  // namespace pcp
