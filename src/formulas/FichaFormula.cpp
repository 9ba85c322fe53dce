/*
 * Prints formula sheets on a text report page. formulasDaFaixa first lists the branch and code of
 * each formula in the range; for each one, leFicha reads the header fields, the component lines
 * and the observation, corpoFichaFormula joins components and observation into body lines, and
 * imprimeFichasFormula lays those lines out page by page below a header that escreveCabecalho
 * repeats on every page.
 */
#include "FichaFormula.h"

#include "Database.h"
#include "Formats.h"
#include "Messages.h"

#include <QDate>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

constexpr int kLinhaPesoTotal = 31;
constexpr int kPrimeiraLinhaCorpo = 12;
constexpr int kLinhasCorpoPorPagina = kLinhaPesoTotal - kPrimeiraLinhaCorpo;  // lines 12..30

// 78 signs, so a rule between the sign at column 1 and the one at column 80 fills the 80-column
// width exactly.
const QString kRegua = QString(kColunasFichaFormula - 2, u'=');

struct CabecalhoFicha {
    QString formula;
    QString dataCad;
    QString responsavel;
    QString cor;
    QString cliente;
    QString produto;
    QString grupoClasse;
    QString matizador;
};

QString dataDe(const QVariant& v)
{
    // Only the first 10 characters are parsed as an ISO date, so a stored value that carries a
    // time after the date still gives its day.
    return formatDate(QDate::fromString(v.toString().left(10), Qt::ISODate));
}

// The first column of the first matching row, or an empty string when no row matches.
QString nomeDe(Database& db, const QString& sql, const QVariantList& chave)
{
    Statement st = db.prepare(sql);
    st.bindList(chave);
    return st.next() ? st.textValue(0) : QString();
}

void escreveCabecalho(RelatorioTexto& r, const CabecalhoFicha& c)
{
    // Puts the frame's bars at columns 1 and 80 of a line, after that line's text has been
    // written.
    const auto moldura = [&](int linha) {
        r.EscreveTexto(linha, 1, u"|"_s);
        r.EscreveTexto(linha, kColunasFichaFormula, u"|"_s);
    };
    r.EscreveTexto(1, 1, u"+"_s + kRegua + u"+"_s);
    r.EscreveTexto(2, 1, u"| FORMULA"_s);
    r.EscreveTexto(2, 40, u"Data:"_s);
    r.EscreveTexto(2, 69, c.dataCad);
    moldura(2);
    r.EscreveTexto(3, 2, kRegua);
    moldura(3);
    r.EscreveTexto(4, 1, u"| Formula...: "_s + c.formula);
    r.EscreveTexto(4, 60, u"Resp.: "_s + c.responsavel);
    moldura(4);
    r.EscreveTexto(5, 1, u"| Dt.Formula: "_s + c.dataCad);
    r.EscreveTexto(5, 60, u"Cor..: "_s + c.cor);
    moldura(5);
    r.EscreveTexto(6, 1, u"| Cliente...: "_s + c.cliente);
    moldura(6);
    r.EscreveTexto(7, 1, u"| Produto...: "_s + c.produto);
    moldura(7);
    r.EscreveTexto(8, 1, u"| Gr/Classe.: "_s + c.grupoClasse);
    r.EscreveTexto(8, 60, u"Matiz: "_s + c.matizador);
    moldura(8);
    r.EscreveTexto(9, 1, u"|"_s + kRegua + u"|"_s);
    r.EscreveTexto(10, 2, u"GR."_s);
    r.EscreveTexto(10, 5, u"ITEM"_s);
    r.EscreveTexto(10, 17, u"QUANT"_s);
    r.EscreveTexto(10, 23, u"UN."_s);
    r.EscreveTexto(10, 28, u"DESCRICAO DOS PRODUTOS"_s);
    r.EscreveTexto(10, 76, u"PERC"_s);
    moldura(10);
    r.EscreveTexto(11, 1, u"+"_s + kRegua + u"+"_s);
}

// A component's line as the columns place it: group, code, quantity, unit,
// name, percentage.
QString linhaComponente(int grupo, qint64 codigo, double quantidade, const QString& unidade, const QString& nome,
                        double percentual)
{
    PaginaTexto l;
    l.escreve(1, 2, formatText(u"%2.2d"_s, {grupo}));
    l.escreve(1, 5, formatText(u"%5.5d"_s, {codigo}));
    l.escreve(1, 12, formatText(u"%9.6n"_s, {quantidade}));
    l.escreve(1, 23, unidade);
    // The name is cut to 45 characters so that, starting at column 28, it ends at column 72,
    // before the percentage at column 74.
    l.escreve(1, 28, nome.left(45));
    l.escreve(1, 74, formatText(u"%6.2n"_s, {percentual}));
    return l.linha(1, kColunasFichaFormula);
}

struct FichaLida {
    CabecalhoFicha cabecalho;
    QStringList componentes;
    QString observacao;
    double pesoTotal = 0;
};

// The sheet's data; empty when the product is missing (already said).
std::optional<FichaLida> leFicha(Database& db, int filialAtual, int filial, const QString& formula)
{
    Statement f = db.prepare(u"SELECT Cod_Clifor, Cod_Reduz, COR, DATACAD, CodResp, CodMatizador, Observacao"
                             " FROM Formula WHERE Filial = ? AND Formula = ?"_s);
    f.bindList({filial, formula});
    if (!f.next())
        return std::nullopt;
    // The formula is read in its own branch, while its product and components are looked up in
    // filialAtual.
    const qint64 cliente = f.intValue(0), produto = f.intValue(1);
    FichaLida ficha;
    CabecalhoFicha& c = ficha.cabecalho;
    c.formula = formula;
    c.cor = f.textValue(2);
    c.dataCad = dataDe(f.value(3));
    const QVariant resp = f.value(4), matiz = f.value(5);
    ficha.observacao = f.textValue(6);
    f.reset();

    Statement p = db.prepare(u"SELECT NOME1, Nivel2, Classe FROM Estproma WHERE Filial = ? AND Cod_Reduz = ?"_s);
    p.bindList({filialAtual, produto});
    if (!p.next()) {
        mostraMensagem(u"Produto nao cadastrado"_s);
        return std::nullopt;
    }
    c.produto = formatText(u"%6.6d"_s, {produto}) + u" - "_s + p.textValue(0);
    // Nivel2 is text; trimmed and turned into an integer, it prints as two digits before the
    // class.
    c.grupoClasse = formatText(u"%2.2d"_s, {p.textValue(1).trimmed().toLongLong()}) + u" / "_s + p.textValue(2);
    p.reset();
    c.cliente = formatText(u"%6.6d"_s, {cliente}) + u" - "_s
                + nomeDe(db, u"SELECT NOME FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"_s, {filial, cliente});
    // A null responsible or Matizador code leaves its field empty without running a query.
    c.responsavel = resp.isNull() ? QString() : nomeDe(db, u"SELECT Nome FROM Resptec WHERE Codigo = ?"_s, {resp});
    c.matizador = matiz.isNull() ? QString() : nomeDe(db, u"SELECT Nome FROM Matizador WHERE Codigo = ?"_s, {matiz});

    struct Item {
        qint64 codigo;
        double quantidade, percentual;
    };
    QList<Item> itens;
    Statement i = db.prepare(u"SELECT Componente, QUANTIDADE, Percentual FROM Formulai"
                             " WHERE Filial = ? AND Formula = ? ORDER BY OrdComp"_s);
    i.bindList({filial, formula});
    while (i.next())
        itens.append({i.intValue(0), i.doubleValue(1), i.doubleValue(2)});
    Statement comp = db.prepare(u"SELECT Nivel2, NOME1, UNID_PAD FROM Estproma WHERE Filial = ? AND Cod_Reduz = ?"_s);
    for (const Item& it : itens) {
        // The quantity is added before the product lookup, so a component left out for a missing
        // product still counts in the total weight.
        ficha.pesoTotal += it.quantidade;
        comp.bindList({filialAtual, it.codigo});
        if (!comp.next()) {
            mostraMensagem(u"Componente nao cadastrado"_s);
            continue;
        }
        ficha.componentes << linhaComponente(int(comp.textValue(0).trimmed().toLongLong()), it.codigo, it.quantidade,
                                             comp.textValue(2), comp.textValue(1), it.percentual);
        comp.reset();
    }
    return ficha;
}

// The formulas of the range, read before any sheet is written.
QList<std::pair<int, QString>> formulasDaFaixa(Database& db, const FaixaFichas& faixa)
{
    QList<std::pair<int, QString>> lista;
    Statement st = db.prepare(u"SELECT Filial, Formula FROM Formula"
                              " WHERE Formula > ? OR (Formula = ? AND Filial >= ?) ORDER BY Formula, Filial"_s);
    st.bindList({faixa.inicio, faixa.inicio, faixa.filialInicio});
    while (st.next()) {
        const QString codigo = st.textValue(1);
        // The first code outside inicial..final ends the list, and the statement is reset before
        // leaving the loop.
        if (codigo < faixa.inicial || codigo > faixa.final) {
            st.reset();
            break;
        }
        lista.append({int(st.intValue(0)), codigo});
    }
    return lista;
}

}  // namespace

QStringList corpoFichaFormula(const QStringList& componentes, const QString& observacao)
{
    QStringList corpo = componentes;
    corpo << QString() << u"Observ. Da Formula:"_s;
    // Carriage returns are dropped so lines ending in CR LF split cleanly on LF.
    QStringList memo = QString(observacao).remove(u'\r').split(u'\n');
    // Trailing lines that are empty or hold only spaces are dropped, so no blank pieces hang at
    // the end of the body.
    while (!memo.isEmpty() && memo.last().trimmed().isEmpty())
        memo.removeLast();
    for (const QString& linha : memo) {
        // An empty line gives one blank line, since the cutting loop adds nothing for it; a line
        // of 170 characters gives pieces of 80, 80 and 10.
        if (linha.isEmpty())
            corpo << QString();
        for (qsizetype i = 0; i < linha.size(); i += kColunasFichaFormula)
            corpo << linha.mid(i, kColunasFichaFormula);
    }
    return corpo;
}

int imprimeFichasFormula(RelatorioTexto& r, Database& db, const FaixaFichas& faixa)
{
    r.config().linhasPagina = kLinhasFichaFormula;
    r.config().larguraPagina = kColunasFichaFormula;
    int fichas = 0;
    for (const auto& [filial, formula] : formulasDaFaixa(db, faixa)) {
        const std::optional<FichaLida> ficha = leFicha(db, faixa.filialAtual, filial, formula);
        if (!ficha)
            continue;
        const QStringList corpo = corpoFichaFormula(ficha->componentes, ficha->observacao);
        // Each page takes up to 19 body lines: 25 lines give one page of 19 ending with the
        // continuation note, then one of 6 ending with the total weight. The body always holds at
        // least the blank line and the observation title, so every formula that is read prints at
        // least one page.
        for (qsizetype inicio = 0; inicio < corpo.size(); inicio += kLinhasCorpoPorPagina) {
            r.ImprimePagina();
            r.LimpaPagina();
            escreveCabecalho(r, ficha->cabecalho);
            const qsizetype fim = std::min(corpo.size(), inicio + kLinhasCorpoPorPagina);
            for (qsizetype i = inicio; i < fim; ++i)
                r.EscreveTexto(kPrimeiraLinhaCorpo + int(i - inicio), 1, corpo[i]);
            if (fim < corpo.size())
                r.EscreveTexto(kLinhaPesoTotal, 2, u"CONTINUA NA PROXIMA FOLHA"_s);
            else
                r.EscreveTexto(kLinhaPesoTotal, 2, u"PESO TOTAL: "_s + formatText(u"%9.3n"_s, {ficha->pesoTotal}));
        }
        ++fichas;
    }
    return fichas;
}

}  // namespace pcp
