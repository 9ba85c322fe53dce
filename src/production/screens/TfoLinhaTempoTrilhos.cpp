/*
 * Builds a filter bar with the period, the rail and "Atualizar", a planning board widget and a
 * summary line. Each query first refills the rail choice, then checks the period, then asks the
 * board to show the branch's bars for one rail or for all. The board's mostrado signal then
 * rewrites the summary from its own counts. "Escala" changes only how many days the board shows,
 * with no new read.
 */
#include "TfoLinhaTempoTrilhos.h"

#include "FieldEdit.h"
#include "LinhaTempo.h"
#include "Messages.h"
#include "ProcessScreen.h"
#include "Sessao.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

const QString kMascaraData = u"!99/99/0000;1;_"_s;

QLabel* rotulo(const QString& texto, QWidget* campo)
{
    auto* l = new QLabel(texto);
    l->setBuddy(campo);
    return l;
}

// An empty field gives a null value, which becomes nullopt, so problemaDoPeriodo can tell "not
// typed" apart from a date.
std::optional<QDate> dataDoCampo(const FieldEdit* campo)
{
    const QVariant v = campo->value();
    return v.isNull() ? std::nullopt : std::optional<QDate>(v.toDate());
}

}  // namespace

TfoLinhaTempoTrilhos::TfoLinhaTempoTrilhos(std::shared_ptr<Store> store, QWidget* parent)
    : QueryScreen(u"foLinhaTempoTrilhos"_s, u"Linha do Tempo dos Trilhos"_s, Buttons::Below, parent),
      edDe(typedEdit(u"De"_s, u"edDe"_s, FieldType::Date, kMascaraData)),
      edAte(typedEdit(u"Até"_s, u"edAte"_s, FieldType::Date, kMascaraData)),
      cbTrilho(new QComboBox),
      btAtualizar(nullptr),
      cbEscala(new QComboBox),
      linhaTempo(new LinhaTempoTrilhos(store)),
      lbResumo(nullptr),
      btFechar(nullptr),
      store_(std::move(store))
{
    cbTrilho->setObjectName(u"cbTrilho"_s);
    cbTrilho->setMinimumContentsLength(24);
    cbEscala->setObjectName(u"cbEscala"_s);
    // Each scale item keeps its day count as data, so index 2 is "1 semana", 7 days. The index is
    // set before the connection further down, so only later changes reach setDiasVisiveis.
    for (const auto& [texto, dias] : {std::pair{u"1 dia"_s, 1}, {u"3 dias"_s, 3}, {u"1 semana"_s, 7},
                                      {u"2 semanas"_s, 14}})
        cbEscala->addItem(texto, dias);
    cbEscala->setCurrentIndex(2);

    auto* filtros = new QHBoxLayout;
    filtros->addWidget(rotulo(u"De"_s, edDe));
    filtros->addWidget(edDe);
    filtros->addSpacing(8);
    filtros->addWidget(rotulo(u"Até"_s, edAte));
    filtros->addWidget(edAte);
    filtros->addSpacing(8);
    filtros->addWidget(rotulo(u"Trilho"_s, cbTrilho));
    filtros->addWidget(cbTrilho);
    filtros->addSpacing(8);
    btAtualizar = addQueryButton(u"btAtualizar"_s, u"Atualizar"_s, filtros);
    filtros->addStretch(1);
    filtros->addWidget(rotulo(u"Escala"_s, cbEscala));
    filtros->addWidget(cbEscala);
    filters()->addLayout(filtros, 0, 0);
    setResult(linhaTempo);
    lbResumo = addTotal(u"lbResumo"_s);
    btFechar = addCloseButton();

    const auto [desde, ate] = periodoPadrao(QDate::currentDate());
    edDe->showValue(desde);
    edAte->showValue(ate);
    connect(linhaTempo, &LinhaTempoTrilhos::mostrado, this, &TfoLinhaTempoTrilhos::mostraResumo);
    connect(cbEscala, &QComboBox::currentIndexChanged, this,
            [this] { linhaTempo->setDiasVisiveis(cbEscala->currentData().toInt()); });
    resize(1240, 460);
}

void TfoLinhaTempoTrilhos::preencheTrilhos()
{
    // read again at every "Atualizar" (a rail registered meanwhile), the
    // chosen rail kept while it exists
    const QVariant escolhido = cbTrilho->currentData();
    const QList<TrilhoLinhaTempo> trilhos = trilhosPorDescricao(store_->db(), sessao().FilialAtual);
    const QSignalBlocker bloqueio(cbTrilho);
    cbTrilho->clear();
    cbTrilho->addItem(u"Todos"_s);
    for (const TrilhoLinhaTempo& t : trilhos)
        cbTrilho->addItem(t.descricao, t.codigo);
    cbTrilho->setCurrentIndex(std::max(0, cbTrilho->findData(escolhido)));
}

// On a bad period the focus goes to "Até" when "De" holds a date, and to "De" otherwise, and the
// query reports failure. Both dates are only dereferenced after problemaDoPeriodo has accepted
// them.
bool TfoLinhaTempoTrilhos::runQuery()
{
    preencheTrilhos();
    const std::optional<QDate> desde = dataDoCampo(edDe), ate = dataDoCampo(edAte);
    if (const QString problema = problemaDoPeriodo(desde, ate); !problema.isEmpty()) {
        mostraErro(problema);
        (desde ? edAte : edDe)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const QVariant codigo = cbTrilho->currentData();
    linhaTempo->mostra(sessao().FilialAtual, codigo.isValid() ? std::optional<qint64>(codigo.toLongLong()) : std::nullopt,
                       *desde, *ate);
    return true;
}

// When textoContagem gives empty text for the rails, "Nenhum trilho" replaces it. A bar count of 0
// always gives "nenhuma previsão", so the text reads like "Nenhum trilho, nenhuma previsão no
// período".
void TfoLinhaTempoTrilhos::mostraResumo()
{
    const int trilhos = linhaTempo->quantidadeTrilhos(), barras = linhaTempo->quantidadeBarras();
    QString texto = textoContagem(trilhos, u"trilho"_s, u"trilhos"_s);
    if (texto.isEmpty())
        texto = u"Nenhum trilho"_s;
    texto += u", "_s + (barras ? textoContagem(barras, u"previsão"_s, u"previsões"_s) : u"nenhuma previsão"_s) +
             u" no período"_s;
    lbResumo->setText(texto);
}

}  // namespace pcp
