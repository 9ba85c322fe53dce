/*
 * Wraps the timeline board in a zero-margin layout and feeds it data. mostra records the branch,
 * the optional rail and the period, then reads with the position reset. atualiza rereads the same
 * selection and keeps the scroll position. Each read goes through leLinhaTempo on the store's
 * database and is handed to the board, then `mostrado` is emitted.
 */
#include "LinhaTempoTrilhos.h"

#include "LinhaTempo.h"
#include "QuadroLinhaTempo.h"

#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

LinhaTempoTrilhos::LinhaTempoTrilhos(std::shared_ptr<pcp::Store> store, QWidget* parent)
    : QWidget(parent), store_(std::move(store)), quadro_(new QuadroLinhaTempo(this))
{
    setObjectName(u"LinhaTempoTrilhos"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(quadro_);
}

LinhaTempoTrilhos::~LinhaTempoTrilhos() = default;

void LinhaTempoTrilhos::mostra(int filial, std::optional<qint64> trilho, const QDate& desde, const QDate& ate)
{
    filial_ = filial;
    trilho_ = trilho;
    desde_ = desde;
    ate_ = ate;
    le(false);
}

void LinhaTempoTrilhos::atualiza()
{
    // Before the first mostra there is no period, so nothing is read.
    if (desde_.isValid())
        le(true);
}

void LinhaTempoTrilhos::le(bool manterPosicao)
{
    // a read that fails leaves the board empty and says why
    DadosLinhaTempo dados;
    // The period is filled in first so the board still spans [desde, ate] when the read does not
    // replace `dados`.
    dados.desde = desde_;
    dados.ate = ate_;
    actions_.guarded([&] { dados = leLinhaTempo(store_->db(), filial_, desde_, ate_, trilho_); });
    quadro_->setDados(std::move(dados), manterPosicao);
    // It is emitted after every attempt, including one whose read did not replace the data.
    emit mostrado();
}

void LinhaTempoTrilhos::setDiasVisiveis(int dias) { quadro_->setDiasVisiveis(dias); }

// The counts come from the board's current data and geometry, not from a fresh read.
int LinhaTempoTrilhos::quantidadeTrilhos() const { return int(quadro_->dados().trilhos.size()); }
int LinhaTempoTrilhos::quantidadeBarras() const { return int(quadro_->geometria().barras().size()); }
const DadosLinhaTempo& LinhaTempoTrilhos::dados() const { return quadro_->dados(); }

}  // namespace pcp
