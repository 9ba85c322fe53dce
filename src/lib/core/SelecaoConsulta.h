#pragma once
// The list of the multiple-selection dialog (TFoSelecaoMultipla): the query a
// caller gives, adjusted by the tables it names, the search typed by the user
// and the rows picked. The caller's query and condition are program text;
// every value the user types reaches the statement as a bound parameter.
#include "Store.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <optional>

namespace pcp {

struct ColunaSelecao {
    QString campo;   // column of the query
    QString titulo;  // the grid's title, also the choice in "Pesquisar Em"
    int largura = 0;
};

struct ConsultaSelecao {
    QString base;                    // a select whose first columns are Codigo and Descricao
    QString condicao;                // "Where ..." after the base, or empty
    QVariantList parametrosCondicao; // values of the condition's "?"
    QString ordem;                   // "Order by ...", or empty
    QString colunaCodigo;            // the table columns behind Codigo and Descricao
    QString colunaDescricao;
    QList<ColunaSelecao> colunas;    // Codigo, Descricao, then the table's extra columns
    QString pesquisaPadrao;          // the "Pesquisar Em" chosen at first
};

// The query and columns for a caller's arguments: the tables named in the base
// query ("ESTPROMA", "ESTPROMANCM", "CARIMBO", "CONTASREFERENCIAL", "CLIFOR",
// in upper case anywhere in it) bring their extra columns, and for products
// and clients a query of their own.
ConsultaSelecao montaConsultaSelecao(const QString& base, const QString& condicao, const QString& ordem,
                                     const QString& colunaCodigo, const QString& colunaDescricao,
                                     const QVariantList& parametrosCondicao = {});

enum class LogicoSelecao { Iniciando, Contendo };

struct ComandoSelecao {
    QString sql;
    QVariantList parametros;
};

struct PesquisaSelecao {
    QString pesquisarEm;  // a column title ("Codigo", "Descricao", "Marca", ...)
    QString valor;        // as typed
    LogicoSelecao logico = LogicoSelecao::Contendo;
};

struct ResultadoPesquisa {
    ComandoSelecao comando;
    std::optional<QString> recusa;  // why nothing can run (a word typed for a number)
};

// The statement of a search. An integer column is compared for equality with
// the typed number; any other column ignoring case and accents, starting with
// or containing the typed text (taken literally: "%" and "_" are no wildcards).
ResultadoPesquisa comandoPesquisa(Store& store, const ConsultaSelecao& consulta, const PesquisaSelecao& pesquisa);

// The statement that finds the candidate whose code column equals `codigo`;
// nothing when the code cannot be one (a word for a numeric code).
std::optional<ComandoSelecao> comandoDoCodigo(Store& store, const ConsultaSelecao& consulta,
                                              const QString& codigo);

// The table column behind a title of the grid.
QString colunaDoTitulo(const ConsultaSelecao& consulta, const QString& titulo);

// The rows picked, in the order they were picked, up to a maximum.
class ItensSelecionados {
public:
    struct Item {
        QString codigo;
        QString descricao;
    };
    enum class Inclusao { Incluido, JaEscolhido, NoMaximo };

    explicit ItensSelecionados(int maximo) : maximo_(maximo) {}

    Inclusao inclui(const QString& codigo, const QString& descricao);
    void remove(int posicao);
    void limpa();
    bool contem(const QString& codigo) const { return codigos_.contains(codigo); }
    bool noMaximo() const { return int(itens_.size()) >= maximo_; }
    int maximo() const { return maximo_; }
    const QList<Item>& itens() const { return itens_; }
    // The codes joined by ",", each between `aspas`.
    QString texto(const QString& aspas) const;

private:
    int maximo_;
    QList<Item> itens_;
    QSet<QString> codigos_;
};

// The codes of a target's text: the pieces between ",", with every "'"
// removed when a quote is in use; blank pieces dropped.
QStringList codigosDoTexto(const QString& texto, const QString& aspas);

}  // namespace pcp
