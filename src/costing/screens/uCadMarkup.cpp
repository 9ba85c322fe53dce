/*
 * Builds the markup register on the Markup table: a grid of the current branch's rows, a search
 * row above it and an entry panel bound to the table's fields. The RegisterScreen base runs
 * insert, edit, validation, save and delete through the overridden hooks. initNewRecord stamps the
 * branch, the next code and both dates, and prepareEdit refreshes only the maintenance date. A
 * save writes an audit line only when GravaRegistro succeeds, while a delete writes its line
 * before the row is removed. The search turns a typed code or a description into a code, then
 * positions TMarkup on it and shows that record.
 */
#include "uCadMarkup.h"

#include "ButtonRow.h"
#include "CadastroCusto.h"
#include "CriticaCadastroCusto.h"
#include "FieldRadioGroup.h"
#include "GridEnterNextColumn.h"
#include "L_AutSen.h"
#include "Messages.h"
#include "Sessao.h"
#include "TableRoutines.h"

#include <QDate>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {
// Window name written to the system log by registraLog; it is the same name given to the base
// constructor.
const QString kJanela = u"foCadMarkup"_s;
}

TfoCadMarkup::TfoCadMarkup(std::shared_ptr<Store> store, QWidget* parent)
    : RegisterScreen(u"foCadMarkup"_s, u"Cadastro e Consulta de Markup :"_s, Layout::OnePage, parent),
      store_(store), TMarkup(std::move(store), u"Markup"_s), edCodigo(new QLineEdit), edDescricao(new QLineEdit)
{
    setTable(&TMarkup);
    // The branch filter takes sessao().FilialAtual as it stands when the screen is built.
    setGridQuery(u"SELECT * FROM Markup WHERE Filial = ? ORDER BY Filial, Codigo_Markup"_s,
                 {sessao().FilialAtual},
                 {{u"Filial"_s, u"Filial"_s, 45, {}},
                  {u"Codigo_Markup"_s, u"Codigo"_s, 60, {}},
                  {u"Descricao"_s, u"Descricao"_s, 280, {}},
                  {u"MargemLucro"_s, u"Margem Lucro"_s, 90, {}},
                  {u"DtCadastro"_s, u"Dt Cadastro"_s, 90, {}},
                  {u"DtManutencao"_s, u"Dt Manutencao"_s, 100, {}}});
    GridEnterNextColumn::install(grid());

    // the search row: typing in one box clears the other
    edCodigo->setObjectName(u"edCodigo"_s);
    edDescricao->setObjectName(u"edDescricao"_s);
    edCodigo->setMaximumWidth(80);
    auto* btLocaliza = makeButton(u"btLocaliza"_s, u"Localiza"_s);
    // The description box gets stretch 1 so it takes the spare width, while the code box stays
    // within its 80-pixel cap.
    for (auto [rotulo, edit] : {std::pair{u"Codigo"_s, edCodigo}, std::pair{u"Descrição"_s, edDescricao}}) {
        auto* label = new QLabel(rotulo);
        label->setBuddy(edit);
        listTools()->addWidget(label);
        listTools()->addWidget(edit, edit == edDescricao ? 1 : 0);
    }
    listTools()->addWidget(btLocaliza);
    // Each box clears the other, so only one search criterion is ever filled. textEdited fires
    // only on user typing, so the clear() in the other box does not start a loop.
    connect(edCodigo, &QLineEdit::textEdited, edDescricao, &QLineEdit::clear);
    connect(edDescricao, &QLineEdit::textEdited, edCodigo, &QLineEdit::clear);
    connect(btLocaliza, &QPushButton::clicked, this, &TfoCadMarkup::btLocalizaClick);

    // the entry panel: every field, three to a row
    auto* painel = new QWidget(this);
    auto* grade = new QGridLayout(painel);
    grade->setContentsMargins(0, 0, 0, 0);
    int n = 0;
    // Slot n goes to grid row n/3, with its label in column (n%3)*2 and its widget in the column
    // after it. A widget of width 2 spans three grid columns and uses up two slots. For example,
    // the description at n=1 has its label in column 2 and its widget in columns 3 to 5, and n
    // becomes 3, so the next field starts row 1.
    auto poe = [&](const QString& rotulo, QWidget* w, int largura = 1) {
        auto* label = new QLabel(rotulo, painel);
        label->setBuddy(w);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grade->addWidget(label, n / 3, (n % 3) * 2);
        grade->addWidget(w, n / 3, (n % 3) * 2 + 1, 1, largura * 2 - 1);
        n += largura;
    };
    // Percentages named here are shown read-only; every other field from camposPercentuaisMarkup
    // can be edited.
    const QStringList somenteLeitura = {u"IcmsEntrada"_s, u"Subst_Trib"_s, u"Pis"_s,
                                        u"Cofins"_s,      u"IcmsDebito"_s, u"Comissoes"_s};
    poe(u"Codigo"_s, campo(u"Codigo"_s, u"Codigo_Markup"_s, FieldAccess::ReadOnly));
    FieldEdit* descricao = campo(u"Descricao"_s, u"Descricao"_s);
    descricao->setUpperCase(true);
    poe(u"Descricao"_s, descricao, 2);
    // The code is read-only, so the description is the first field instead.
    setFirstField(descricao);
    for (const auto& [nome, rotulo] : camposPercentuaisMarkup())
        poe(rotulo, campo(rotulo, nome, somenteLeitura.contains(nome) ? FieldAccess::ReadOnly : FieldAccess::Editable));
    poe(u"Dt Cadastro"_s, campo(u"Dt Cadastro"_s, u"DtCadastro"_s, FieldAccess::ReadOnly));
    poe(u"Dt Manutencao"_s, campo(u"Dt Manutencao"_s, u"DtManutencao"_s, FieldAccess::ReadOnly));
    // Rounds n up to a multiple of three so the radio group starts on a fresh row: 13 becomes 15,
    // and 12 stays 12.
    n = (n + 2) / 3 * 3;
    auto* modelo = new FieldRadioGroup(
        u"ModeloCalculo"_s, u"Modelo de Calculo"_s,
        {{1, u"Preco de Entrada - (Descontos) + Ipi + Icms Entr. + Frete + Margem"_s}}, FieldAccess::Editable, painel);
    // Spans all six grid columns, which are the three label/field pairs.
    grade->addWidget(modelo, n / 3, 0, 1, 6);
    bindField(u"Modelo de Calculo"_s, modelo);
    entryForm()->addRow(painel);

    alterButton()->setText(u"Editar"_s);
    setDeleteQuestion(u"Tem certeza que deseja remover o registro de markup deste produto?"_s);
    resize(900, 640);
}

// Builds an editor from the Markup definition of the named field and binds it under the label.
// findField's result is dereferenced without a check, so the name must exist in the table
// definition.
FieldEdit* TfoCadMarkup::campo(const QString& rotulo, const QString& nome, FieldAccess acesso)
{
    auto* edit = new FieldEdit(*TMarkup.def().findField(nome), this);
    edit->setObjectName(nome);
    edit->setAccess(acesso);
    bindField(rotulo, edit);
    return edit;
}

// The code box takes precedence over the description box. A non-numeric code shows an error and
// returns focus to the box. A numeric code that is not registered for the branch is dropped, so it
// ends in the same "not found" message as a description with no match.
void TfoCadMarkup::btLocalizaClick()
{
    guarded([&] {
        const int filial = sessao().FilialAtual;
        std::optional<int> codigo;
        if (!edCodigo->text().trimmed().isEmpty()) {
            bool ok = false;
            codigo = edCodigo->text().trimmed().toInt(&ok);
            if (!ok) {
                mostraErro(u"Codigo invalido"_s);
                edCodigo->setFocus();
                return;
            }
            if (!markupCadastrado(store_->db(), filial, *codigo))
                codigo.reset();
        } else if (!edDescricao->text().isEmpty()) {
            codigo = markupPorDescricao(store_->db(), filial, edDescricao->text());
        } else {
            // With both boxes empty the search does nothing and shows no message.
            return;
        }
        // Short-circuit evaluation means locate runs only when a code was found. A failed locate
        // gives the same message as no code at all.
        if (!codigo || !TMarkup.locate({u"Filial"_s, u"Codigo_Markup"_s}, {filial, *codigo})) {
            mostraInformacao(u"Markup não encontrado."_s);
            return;
        }
        showTableRecord();
    });
}

bool TfoCadMarkup::initNewRecord(TableCursor& t)
{
    const int filial = sessao().FilialAtual;
    t.setValue(u"Filial"_s, filial);
    // The code is the branch's next code, read from the database when the new record is
    // initialised.
    t.setValue(u"Codigo_Markup"_s, proximoCodigoMarkup(store_->db(), filial));
    t.setValue(u"DtCadastro"_s, QDate::currentDate());
    t.setValue(u"DtManutencao"_s, QDate::currentDate());
    // Model 1 is the only option the radio group offers.
    t.setValue(u"ModeloCalculo"_s, 1);
    return true;
}

bool TfoCadMarkup::prepareEdit(TableCursor& t)
{
    // Only the maintenance date is refreshed; DtCadastro keeps the date stamped on insert.
    t.setValue(u"DtManutencao"_s, QDate::currentDate());
    return true;
}

bool TfoCadMarkup::validate(TableCursor& t) { return aceita(problemaMarkup(t)); }

bool TfoCadMarkup::saveRecord(TableCursor& t)
{
    // The action letter is read from the cursor's state before the write: "I" for an insert, "E"
    // for anything else.
    const QString acao = t.state() == TableCursor::State::Insert ? u"I"_s : u"E"_s;
    if (!GravaRegistro(t))
        return false;
    // The audit line is written only after GravaRegistro succeeds; a failed write leaves no log.
    registraLog(acao, t);
    return true;
}

bool TfoCadMarkup::deleteRecord(TableCursor& t)
{
    // The log is written first, while the cursor still holds the code and description of the row
    // being removed.
    registraLog(u"X"_s, t);
    t.remove();
    return true;
}

void TfoCadMarkup::registraLog(const QString& acao, const TableCursor& t)
{
    // Each entry records the time, branch, window name, action letter, a text built from the code
    // and description, the table name and the current user.
    GravaLogSistema(*store_, QDateTime::currentDateTime(), sessao().FilialAtual, kJanela, acao,
                    textoLogMarkup(acao, t.asInteger(u"Codigo_Markup"_s), t.asString(u"Descricao"_s)),
                    u"Markup"_s, sessao().UsuarioAtual);
}

}  // namespace pcp
