/*
 * Connects the price rules to the register's boxes: values are read through valorNaTela, passed to
 * aplicaEventoPreco, and only the money fields that changed are written back through poeNaTela.
 * The file also reads a branch's list percentages, runs the save-time rule on the stored row, and
 * offers the grid and focus helpers that the price pages use.
 */
#include "RegrasPrecoTela.h"

#include "PaginaProduto.h"
#include "PrecosClientes.h"
#include "TableCursor.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

double numeroNaTela(const RegistroDoProduto& registro, const QString& campo)
{
    const QVariant v = registro.valorNaTela(campo);
    // A null value, from an empty box or a closed table, counts as 0.0.
    return v.isNull() ? 0.0 : v.toDouble();
}

// Only insertion "I" and change "A" run rules; consult "C" and the list "" do not.
bool modoDeEdicao(const QString& modo) { return modo == u"I"_s || modo == u"A"_s; }

// Calls `acao` on the focus events of one kind that a user's move causes.
class FocoDaCaixa : public QObject {
public:
    // The filter is parented to the box, so it lives as long as the box and needs no other owner.
    FocoDaCaixa(QWidget* caixa, QEvent::Type tipo, std::function<void()> acao)
        : QObject(caixa), tipo_(tipo), acao_(std::move(acao))
    {
        caixa->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == tipo_) {
            const Qt::FocusReason razao = static_cast<QFocusEvent*>(event)->reason();
            // Focus moves caused by window activation or by a popup are skipped, so coming back
            // from a message box or a combo's list does not run acao again.
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
                acao_();
        }
        // The event is never consumed, so the box still gets its own focus handling.
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type tipo_;
    std::function<void()> acao_;
};

}  // namespace

PercentuaisListas percentuaisDaFilial(Database& db, int filial)
{
    // Value-initialised, so a missing Filial row gives five zeros; index 0 holds PERCENT_L2 and
    // index 4 holds PERCENT_L6.
    PercentuaisListas p{};
    Statement st = db.prepare(
        u"SELECT PERCENT_L2, PERCENT_L3, PERCENT_L4, PERCENT_L5, PERCENT_L6 FROM Filial WHERE Filial = ?"_s);
    st.bindInt(1, filial);
    if (st.next())
        for (int i = 0; i < 5; ++i)
            p[i] = st.isNull(i) ? 0.0 : st.doubleValue(i);
    st.reset();
    return p;
}

CamposPreco camposPrecoNaTela(const RegistroDoProduto& registro)
{
    return camposPrecoPor([&](const QString& campo) { return numeroNaTela(registro, campo); });
}

bool aplicaRegraPreco(RegistroDoProduto& registro, int fatModNf, EventoPreco evento,
                      const PercentuaisListas& percentuais)
{
    if (!modoDeEdicao(registro.modo()))
        return false;
    CamposPreco antes, depois;
    try {
        antes = camposPrecoNaTela(registro);
        depois = aplicaEventoPreco(fatModNf, evento, antes, percentuais);
    } catch (const DbError&) {
        return false;  // a box that is not a number: the save refuses it by name
    } catch (const std::overflow_error&) {
        return false;  // a figure beyond any price: left as typed, for the user to see
    }
    bool mudou = false;
    // Only the fields in kCamposDinheiroPreco are compared, through their pointers to member. A
    // field the rule left alone is not rewritten, so its box keeps the user's exact text.
    for (const CampoPreco& f : kCamposDinheiroPreco)
        if (antes.*f.membro != depois.*f.membro) {
            registro.poeNaTela(QString::fromUtf16(f.nome), (depois.*f.membro).toDouble());
            mudou = true;
        }
    return mudou;
}

void gravaRegrasPreco(TableCursor& produto, Database& db, int fatModNf, int filial, const CamposPreco& antes)
{
    // The fields are read again from the row the boxes were stored in, so the rule works on the
    // values being saved and not on the screen.
    const CamposPreco gravado = camposPrecoDe(produto);
    const CamposPreco depois = aplicaEventoPreco(fatModNf, EventoPreco::Gravacao, gravado);
    // Only LISTA6 goes back into the row; the rest of depois only reaches
    // atualizaPrecosClientesDoProduto.
    if (depois.LISTA6 != gravado.LISTA6)
        produto.setValue(u"LISTA6"_s, depois.LISTA6.toDouble());
    atualizaPrecosClientesDoProduto(db, fatModNf, filial, produto.asInteger(u"Cod_Reduz"_s), antes, depois);
}

QLabel* colocaComRotulo(QGridLayout* grade, int linha, int coluna, const QString& rotulo, QWidget* caixa,
                        int colunas)
{
    auto* r = new QLabel(rotulo);
    r->setBuddy(caixa);
    r->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grade->addWidget(r, linha, coluna);
    grade->addWidget(caixa, linha, coluna + 1, 1, colunas);
    return r;
}

// Each call adds one more filter owned by the box, so calling it twice on one box runs both
// actions.
void aoSairDe(QWidget* caixa, std::function<void()> acao) { new FocoDaCaixa(caixa, QEvent::FocusOut, std::move(acao)); }

void aoEntrarEm(QWidget* caixa, std::function<void()> acao)
{
    new FocoDaCaixa(caixa, QEvent::FocusIn, std::move(acao));
}

}  // namespace pcp
