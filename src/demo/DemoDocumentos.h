#pragma once
// The demo's stock documents as the stock demo plans them, and their writing
// through the document builder: the invoices carry their totals, series and
// the partner's state, the internal documents none of them; a production
// entry marks its formula's last production.
#include <QDate>
#include <QHash>
#include <QString>
#include <deque>
#include <vector>

namespace pcp {
class Store;

namespace demo {

// Document types: invoices issued, invoices received, internal documents.
inline constexpr int kEmitida = 1, kRecebida = 2, kInterna = 3;

struct Produto {
    QString nome, unidade, nivel1, nivel2, clasFisc;
    double ultimoCusto = 0, densidade = 0;
};

struct Item {
    int produto = 0;
    QString tamanho;
    int deposito = 1;
    double quantidade = 0, quantidade2 = 0, preco = 0, custo = 0, custoInf = 0;
    QString formula, lote;
    QDate validade;
    int parametro = 0;
    bool naoAtualiza = false;  // NOTAI3.NaoAtualizaSaldos
};

struct Documento {
    int numero = 0;  // 0 until the issued and internal documents are numbered
    int tipo = 0;
    int clifor = 0;
    QDate data;
    int historico = 0;
    int natOper = 0;
    QString complemento;
    QString sistema;
    QString observacao;
    QDate lancamento;
    std::vector<Item> itens;
};

// Writes the documents of branch `filial` in their order; `produtos` gives
// each item's name, unit and classification.
void gravaDocumentos(Store& store, int filial, const std::deque<Documento>& documentos,
                     const QHash<int, Produto>& produtos);

}  // namespace demo
}  // namespace pcp
