#include "DemoFormulas.h"

#include "ConstrutorFormula.h"
#include "ConstrutorProduto.h"
#include "Store.h"
#include "TransacaoSeNecessaria.h"

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

constexpr int kFilial = 1;
// Bases of the colours: the acrylic white and the varnish the enamels are made of.
constexpr int kBaseAcrilica = 2002, kBaseEsmalte = 2007;

void run(Database& db, const QString& sql, const QVariantList& params = {})
{
    db.prepare(sql).bindList(params).run();
}

// Kilograms of a component in one batch.
struct Componente {
    int produto;
    double quantidade;
};

// A component the first trial had in another quantity: corrected in a second save.
struct Prova {
    int ordComp;
    double quantidade;
};

struct FormulaTinta {
    const char16_t* codigo;
    int produto;
    int cliente;
    const char16_t* cor;
    const char16_t* origem;
    int responsavel;
    int matizador;  // 0: none
    bool padrao;    // the product's own formula (Estproma.Formula), used by production
    std::vector<Componente> componentes;  // as approved
    std::vector<Prova> prova;             // empty: approved at the first save
};

// The catalogue has no water, so the water-borne paints are written as their
// solids and additives.
const std::vector<FormulaTinta>& formulasTintas()
{
    static const std::vector<FormulaTinta> f = {
        {u"ST 101", 2001, 1, u"BRANCO NEVE", u"CLIENTE", 1, 0, true,
         {{1003, 320}, {1102, 380}, {1105, 150}, {1101, 110}, {1301, 12}, {1304, 14}, {1302, 6}, {1305, 8}},
         {{4, 95}}},
        {u"ST 102", 2002, 2, u"BRANCO", u"CLIENTE", 1, 0, true,
         {{1003, 420}, {1101, 200}, {1102, 220}, {1105, 120}, {1301, 12}, {1304, 10}, {1302, 8}, {1305, 10}}, {}},
        {u"ST 103", 2003, 2, u"PALHA", u"CLIENTE", 1, 0, true,
         {{1003, 480}, {1101, 180}, {1102, 150}, {1103, 4}, {1105, 150}, {1301, 10}, {1304, 8}, {1302, 8},
          {1305, 10}},
         {}},
        {u"ST 104", 2004, 3, u"AZUL FRANCA", u"CLIENTE", 1, 0, true,
         {{1001, 560}, {1104, 45}, {1101, 60}, {1105, 40}, {1201, 250}, {1202, 30}, {1303, 12}, {1302, 3}},
         {{2, 40}, {3, 70}}},
        {u"ST 105", 2005, 3, u"VERMELHO", u"CLIENTE", 1, 0, true,
         {{1001, 560}, {1103, 120}, {1105, 30}, {1201, 240}, {1202, 35}, {1303, 12}, {1302, 3}}, {}},
        {u"ST 106", 2006, 3, u"PRETO ACETINADO", u"CLIENTE", 2, 0, true,
         {{1001, 520}, {1104, 30}, {1103, 40}, {1105, 80}, {1102, 40}, {1201, 250}, {1202, 25}, {1303, 12},
          {1302, 3}},
         {}},
        {u"ST 107", 2007, 3, u"INCOLOR", u"CLIENTE", 2, 0, true,
         {{1001, 700}, {1201, 230}, {1202, 50}, {1303, 15}, {1302, 5}}, {{4, 12}}},
        {u"ST 108", 2008, 1, u"BRANCO", u"CLIENTE", 1, 0, true,
         {{1003, 120}, {1102, 600}, {1105, 240}, {1304, 15}, {1301, 10}, {1302, 5}, {1305, 10}}, {}},
        {u"ST 109", 2009, 1, u"INCOLOR", u"CLIENTE", 2, 0, true,
         {{1002, 450}, {1201, 350}, {1202, 150}, {1203, 50}}, {}},
        // a cheaper white for the home centre
        {u"ST 110", 2001, 2, u"BRANCO NEVE ECONOMICO", u"REPRESENTA", 1, 0, false,
         {{1003, 260}, {1102, 460}, {1105, 170}, {1101, 80}, {1301, 10}, {1304, 12}, {1302, 4}, {1305, 4}}, {}},
        // tinted on the automatic machine for the building contractor
        {u"ST 111", 2003, 1, u"PALHA HORIZONTE", u"CLIENTE", 1, 1, false,
         {{1003, 470}, {1101, 175}, {1102, 160}, {1103, 6}, {1105, 150}, {1301, 10}, {1304, 9}, {1302, 10},
          {1305, 10}},
         {}},
        // a small batch whose shares do not come out even
        {u"ST 112", 2007, 4, u"INCOLOR BRILHO EXTRA", u"CLIENTE", 2, 0, false,
         {{1001, 127.5}, {1201, 40}, {1202, 8.5}, {1303, 2.9}, {1302, 1.1}}, {}},
    };
    return f;
}

// One change the technician makes before a save: quantidade 0 deletes the
// component at `ordComp`; ordComp 0 appends a new one.
struct Colorida {
    int produto;
    int cliente;
    const char16_t* cor;
    int responsavel;
    int matizador;  // 0: none
    bool senha;     // protected: changed only with permission 107
    double densidade;  // measured by the laboratory; 0: computed from the components at the first save
    std::vector<MudancaComponente> componentes;
    // Each group of changes ends in a save, a version more.
    std::vector<std::vector<MudancaComponente>> ajustes;
};

// Kilograms of base and tinting pigments for one batch.
const std::vector<Colorida>& coloridas()
{
    static const std::vector<Colorida> c = {
        {2003, 2, u"PALHA - BASE ACRILICA", 1, 1, false, 0,
         {{0, kBaseAcrilica, 970}, {0, 1103, 6}, {0, 1101, 24}},
         {{{2, 1103, 4.5}}, {{0, 1302, 1.5}}}},
        {2004, 3, u"AZUL FRANCA - BASE VERNIZ", 1, 0, true, 1.06,
         {{0, kBaseEsmalte, 900}, {0, 1104, 45}, {0, 1101, 55}},
         {{{2, 1104, 48}, {3, 1101, 52}}}},
        {2005, 3, u"VERMELHO - BASE VERNIZ", 2, 0, false, 0,
         {{0, kBaseEsmalte, 860}, {0, 1103, 120}, {0, 1202, 15}},
         {{{0, 1303, 2}}, {{4, 1303, 0}}}},
        {2006, 3, u"PRETO ACETINADO - BASE VERNIZ", 2, 0, false, 1.04,
         {{0, kBaseEsmalte, 880}, {0, 1104, 32}, {0, 1103, 40}, {0, 1105, 48}},
         {{{4, 1105, 60}}}},
    };
    return c;
}

void moedas(Database& db, QDate hoje)
{
    run(db, u"INSERT INTO MOEDA (Cod_Moeda, NOME_MOEDA, SIMBOLO) VALUES (1, 'DOLAR AMERICANO', 'US$'), "
            u"(2, 'EURO', 'EUR')"_s);
    // the register costs formulas at the dollar of its fixed day; the recent
    // values are what the cost query shows beside it
    const std::pair<QDate, double> valores[] = {{QDate(2003, 12, 12), 2.93},
                                                {hoje.addMonths(-2), 5.41},
                                                {hoje.addMonths(-1), 5.47},
                                                {hoje.addDays(-1), 5.52}};
    for (const auto& [data, valor] : valores)
        run(db, u"INSERT INTO VALORES (Cod_Moeda, DATA, VALOR) VALUES (1, ?, ?)"_s, {data, valor});
}

// The density the laboratory measured on the paint (the catalogue's): the
// components' own would leave out the water.
double densidadeDoProduto(Database& db, int produto)
{
    return db.prepare(u"SELECT Densidade FROM Estproma WHERE Filial = ? AND Cod_Reduz = ?"_s)
        .bindList({kFilial, produto})
        .scalar()
        .toDouble();
}

// The paints' formulas, three days apart, entered seven months before the
// demo's last month, so that the stock's first month finds them.
void tintas(Store& store, QDate hoje)
{
    const QDate inicio = QDate(hoje.year(), hoje.month(), 1).addMonths(-7);
    int n = 0;
    for (const FormulaTinta& f : formulasTintas()) {
        const QString codigo = QString::fromUtf16(f.codigo);
        NovaFormula formula(codigo, kFilial);
        formula.produto(f.produto)
            .cliente(f.cliente)
            .cor(QString::fromUtf16(f.cor))
            .campo(u"Origem"_s, QString::fromUtf16(f.origem))
            .campo(u"CodResp"_s, f.responsavel)
            .campo(u"CodMatizador"_s, f.matizador ? QVariant(f.matizador) : QVariant())
            .campo(u"Amostra"_s, false)
            .campo(u"Senha"_s, false)
            .densidade(densidadeDoProduto(store.db(), f.produto))
            .observacaoDoProduto()
            .em(inicio.addDays(3 * n++));
        std::vector<double> quantidades;
        for (const Componente& c : f.componentes)
            quantidades.push_back(c.quantidade);
        std::vector<MudancaComponente> correcao;
        for (const Prova& p : f.prova) {
            quantidades[size_t(p.ordComp - 1)] = p.quantidade;
            const Componente& c = f.componentes[size_t(p.ordComp - 1)];
            correcao.push_back({p.ordComp, c.produto, c.quantidade});
        }
        for (size_t i = 0; i < f.componentes.size(); ++i)
            formula.componente(f.componentes[i].produto, quantidades[i]);
        if (!correcao.empty())
            formula.ajuste(correcao);
        formula.grava(store);
        if (f.padrao)
            alteraProduto(store, kFilial, f.produto, {{u"Formula"_s, codigo}});
    }
}

// The colours, entered a few weeks ago and adjusted a week apart until approved.
void coloridasNoRegistro(Store& store, QDate hoje)
{
    int n = 0;
    for (const Colorida& f : coloridas()) {
        NovaFormula formula({}, kFilial);
        formula.produto(f.produto)
            .cliente(f.cliente)
            .cor(QString::fromUtf16(f.cor))
            .campo(u"Origem"_s, u"CLIENTE"_s)
            .campo(u"CodResp"_s, f.responsavel)
            .campo(u"CodMatizador"_s, f.matizador ? QVariant(f.matizador) : QVariant())
            .campo(u"Senha"_s, f.senha)
            .campo(u"Amostra"_s, false)
            .densidade(f.densidade)
            .observacaoDoProduto()
            .em(hoje.addDays(-40 + 2 * n++));
        for (const MudancaComponente& m : f.componentes)
            formula.componente(m.produto, m.quantidade);
        for (const std::vector<MudancaComponente>& ajuste : f.ajustes)
            formula.ajuste(ajuste);
        formula.grava(store);
    }
}

// Samples of about 2 kg (quantities in grams) the laboratory made these last weeks: two for a company of the group
// (client 5, "*GRUPO NORDESTE"), which the samples report lists, and one for
// an outside client, which it leaves out. Codes the counter gave out long ago.
void amostras(Store& store, QDate hoje)
{
    struct Amostra {
        const char16_t* codigo;
        int produto;
        int cliente;
        const char16_t* cor;
        int dias;  // before today
        std::vector<Componente> componentes;
    };
    const Amostra lista[] = {
        {u"ST 113", 2001, 5, u"BRANCO NEVE - AMOSTRA", 12, {{1003, 640}, {1102, 760}, {1105, 300}, {1101, 220}}},
        {u"ST 114", 2004, 5, u"AZUL FRANCA - AMOSTRA", 9, {{1001, 1120}, {1104, 90}, {1201, 500}, {1202, 60}}},
        {u"ST 115", 2003, 2, u"PALHA - AMOSTRA", 6, {{1003, 960}, {1101, 360}, {1105, 300}, {1103, 10}}},
    };
    for (const Amostra& a : lista) {
        NovaFormula formula(QString::fromUtf16(a.codigo), kFilial);
        formula.produto(a.produto)
            .cliente(a.cliente)
            .cor(QString::fromUtf16(a.cor))
            .campo(u"Origem"_s, u"CLIENTE"_s)
            .campo(u"CodResp"_s, 1)
            .campo(u"Amostra"_s, true)
            .campo(u"DataAmostra"_s, hoje.addDays(-a.dias))
            .densidade(densidadeDoProduto(store.db(), a.produto))
            .em(hoje.addDays(-a.dias));
        for (const Componente& c : a.componentes)
            formula.componente(c.produto, c.quantidade);
        formula.grava(store);
    }
}

// A pilot batch of the premium white, with every step of the mixing written
// down for the floor: its sheet runs over a second page.
void formulaPiloto(Store& store, QDate hoje)
{
    const Componente componentes[] = {{1003, 300}, {1002, 60},  {1101, 180}, {1102, 160}, {1105, 90},
                                      {1103, 0.4}, {1301, 9},   {1302, 3},   {1304, 7},   {1305, 2.5},
                                      {1201, 20},  {1202, 10},  {1203, 8},   {1303, 0.6}};
    NovaFormula formula(u"ST 116"_s, kFilial);
    formula.produto(2002)
        .cliente(2)
        .cor(u"BRANCO GELO - LOTE PILOTO"_s)
        .campo(u"Origem"_s, u"CLIENTE"_s)
        .campo(u"CodResp"_s, 1)
        .campo(u"Amostra"_s, false)
        .campo(u"Senha"_s, false)
        .campo(u"Observacao"_s,
               u"1. Carregar a emulsao e a resina no tanque com agitacao lenta.\n"
               "2. Adicionar o dispersante e o antiespumante; agitar 5 minutos.\n"
               "3. Adicionar o dioxido de titanio, o carbonato e o caulim aos poucos, em alta rotacao, "
               "ate a finura 6 Hegman.\n"
               "4. Baixar a rotacao, adicionar o oxido e os solventes.\n"
               "5. Espessante e biocida por ultimo; conferir viscosidade 95 KU.\n"
               "6. Reter amostra de 250 gr para o cliente."_s)
        .densidade(densidadeDoProduto(store.db(), 2002))
        .em(hoje.addDays(-20));
    for (const Componente& c : componentes)
        formula.componente(c.produto, c.quantidade);
    formula.grava(store);
}

}  // namespace

void preencheFormulasDemo(Store& store, QDate hoje)
{
    TransacaoSeNecessaria tx(store.db());
    moedas(store.db(), hoje);
    tintas(store, hoje);
    coloridasNoRegistro(store, hoje);
    amostras(store, hoje);
    formulaPiloto(store, hoje);
    tx.commit();
}

}  // namespace pcp
