/*
 * Parses pcp-lote's command line against a table of commands and their options, and turns option
 * values into checked numbers, texts and months. analisaLinha walks the arguments once: the first
 * bare word is the command, and each later option is looked up among that command's options or the
 * global ones. Options that do not apply, and required ones that are missing, are then refused.
 * Every refusal is a Recusa. The value helpers convert text through coerceForField for a catalog
 * field, so a number is judged by the type of the column it goes to.
 */
#include "Opcoes.h"

#include "DbError.h"
#include "Formats.h"
#include "RelatorioDeLote.h"
#include "Store.h"
#include "TableDef.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

// The options a command takes; those without a value are flags.
struct Comando {
    // Options that are followed by a value.
    QStringList comValor;
    // Required options of the command itself; analisaLinha adds --empresa and --filial in front of
    // these.
    QStringList obrigatorias;
    // Flags: present or absent, with no value.
    QStringList marcas;
    bool porFilial = true;  // runs on a branch: takes --filial (required) and --criar
    bool semEmpresa = false;  // works on files, not on a company: takes no --empresa
};

// Accepted with any command while parsing. Whether they apply to the command is judged afterwards,
// from porFilial and semEmpresa.
const QStringList kGlobais = {u"--empresa"_s, u"--filial"_s};
const QStringList kMarcasGlobais = {u"--criar"_s};
// Refused for a command that does not run on a branch, even though --criar is accepted as a global
// flag while parsing.
const QStringList kDaFilial = {u"--filial"_s, u"--criar"_s};

const QHash<QString, Comando>& comandos()
{
    // Each entry fills the fields in declaration order: comValor, obrigatorias, marcas, then
    // porFilial and semEmpresa where given. relatorio's trailing "false, true" therefore means no
    // branch and no company, while rastreia-lote keeps both defaults. The table is built once, on
    // the first call.
    static const QHash<QString, Comando> c = {
        {u"saldo-fisico"_s,
         {{u"--mes"_s, u"--produto"_s, u"--tamanho"_s, u"--deposito"_s},
          {u"--mes"_s, u"--produto"_s},
          {u"--atualiza-qtdfis"_s}}},
        {u"custo-medio"_s,
         {{u"--mes"_s, u"--de"_s, u"--ate"_s, u"--class-ini"_s, u"--class-fim"_s}, {u"--mes"_s}, {}}},
        {u"baixa-mp"_s,
         {{u"--de"_s, u"--ate"_s, u"--historico-venda"_s, u"--historico-baixa"_s, u"--fornecedor"_s},
          {u"--de"_s, u"--ate"_s, u"--historico-venda"_s, u"--historico-baixa"_s, u"--fornecedor"_s},
          {}}},
        {u"saldo-previsao"_s, {{}, {}, {u"--situacao-pedidos"_s}}},
        {u"saldo-lotes"_s, {{}, {}, {}}},
        {u"rastreia-lote"_s,
         {{u"--fornecedor"_s, u"--nota"_s, u"--tipo"_s, u"--data"_s, u"--item"_s, u"--pedido"_s, u"--cliente"_s},
          {},
          {u"--csv"_s}}},
        {u"custo-formulas"_s, {{u"--valor-dolar"_s}, {}, {u"--grava"_s}}},
        {u"necessidades"_s,
         {{u"--horizonte"_s, u"--trilho-de"_s, u"--trilho-ate"_s, u"--deposito"_s, u"--csv"_s}, {u"--horizonte"_s}, {}}},
        {u"corrige-formulas"_s, {{}, {}, {u"--lista6"_s, u"--densidade"_s, u"--mostra-zerados"_s}}},
        {u"substitui-componente"_s, {{u"--de"_s, u"--para"_s}, {u"--de"_s, u"--para"_s}, {}}},
        {u"copia-para-servidor"_s,
         {{u"--servidor"_s, u"--destino"_s, u"--esquema"_s}, {u"--servidor"_s, u"--destino"_s}, {}, false}},
        {u"copia-do-servidor"_s, {{u"--destino"_s}, {u"--destino"_s}, {}, false}},
        {u"importa-paradox"_s,
         {{u"--origem"_s, u"--servidor"_s, u"--tabelas"_s, u"--codificacao"_s},
          {u"--origem"_s},
          {u"--estrito"_s, u"--substituir"_s},
          false}},
        {u"importa-instalacao"_s,
         {{u"--origem"_s, u"--instalacao"_s, u"--codificacao"_s},
          {u"--origem"_s, u"--instalacao"_s},
          {u"--estrito"_s},
          false,
          true}},
        {u"copia-seguranca"_s, {{u"--destino"_s, u"--manter"_s}, {u"--destino"_s}, {}, false}},
        {u"restaura"_s, {{u"--origem"_s}, {u"--origem"_s}, {u"--forcar"_s}, false}},
        {u"verifica"_s, {{}, {}, {}, false}},
        {u"relatorio"_s,
         {{u"--arquivo"_s, u"--pdf"_s, u"--texto"_s, u"--linhas"_s}, {u"--arquivo"_s}, {u"--paisagem"_s}, false, true}},
    };
    return c;
}

// A command of the table, or a report with a batch form.
std::optional<Comando> comando(const QString& nome)
{
    // The fixed table is searched first, so it wins over a batch report registered under the same
    // name.
    if (const auto achado = comandos().constFind(nome); achado != comandos().cend())
        return *achado;
    if (const RelatorioDeLote* r = relatorioDeLote(nome))
        return Comando{r->opcoes + opcoesDeSaidaRelatorio(), r->obrigatorias, marcasDeSaidaRelatorio() + r->marcas};
    return std::nullopt;
}

const FieldDef& campoDoCatalogo(const QString& tabelaCampo)
{
    // "Benef.ONum_Nota" splits at the first dot into "Benef" and "ONum_Nota". section(1) keeps
    // everything after that dot.
    const QString tabela = tabelaCampo.section(u'.', 0, 0);
    const QString campo = tabelaCampo.section(u'.', 1);
    const FieldDef* f = Catalog::global().get(tabela).findField(campo);
    // An unknown field name is a DbError, not a Recusa, so it is not reported as refused user
    // input.
    if (!f)
        throw DbError(u"Campo desconhecido: "_s + tabelaCampo);
    return *f;
}

[[noreturn]] void valorInvalido(const QString& opcao, const QString& motivo)
{
    throw Recusa{u"Valor inválido para %1: %2"_s.arg(opcao, motivo)};
}

}  // namespace

const QString& usoLote()
{
    static const QString uso = uR"(Uso: pcp-lote --empresa PASTA --filial N [--criar] COMANDO [opções]
  saldo-fisico --mes AAAAMM --produto N [--tamanho T] [--deposito N] [--atualiza-qtdfis]
  custo-medio --mes MMAAAA [--class-ini C --class-fim C | --de N --ate N]
  baixa-mp --de dd/mm/aaaa --ate dd/mm/aaaa --historico-venda N --historico-baixa N --fornecedor N
  saldo-previsao [--situacao-pedidos]
  saldo-lotes
  relatorio-previsao --de dd/mm/aaaa --ate dd/mm/aaaa [--trilho-ini T] [--trilho-fim T]
      [--imprimir em-aberto|produzidas|todas] [--baixas] [--valor] [--pdf F] [--texto F] [--linhas N]
  rastreia-lote (--fornecedor F --nota N --tipo T --data dd/mm/aaaa | --pedido P --cliente C) --item I [--csv]
  custo-formulas [--valor-dolar V] [--grava]
  necessidades --horizonte N [--trilho-de N] [--trilho-ate N] [--deposito N] [--csv ARQ]
  corrige-formulas [--lista6] [--densidade] [--mostra-zerados]
  substitui-componente --de N --para N
  relatorio-amostras --de dd/mm/aaaa --ate dd/mm/aaaa --data-dolar dd/mm/aaaa [--pdf F] [--texto F]
ou: pcp-lote --empresa PASTA COMANDO [opções]
  copia-para-servidor --servidor CONEXAO --destino PASTA2 [--esquema NOME]
  copia-do-servidor --destino PASTA2
ou: pcp-lote --empresa PASTA importa-paradox --origem PASTA_ANTIGA [--servidor CONEXAO] [--tabelas T1,T2]
      [--codificacao cp850|cp1252] [--estrito] [--substituir]
ou: pcp-lote importa-instalacao --origem PASTA_ANTIGA --instalacao PASTA [--codificacao cp850|cp1252] [--estrito]
  copia-seguranca --destino PASTA [--manter N]
  restaura --origem ARQUIVO [--forcar]
  verifica
ou: pcp-lote relatorio --arquivo RELATORIO.IMP [--pdf SAIDA.pdf] [--texto SAIDA.txt] [--linhas N] [--paisagem]
Opções gerais:
  --empresa PASTA  pasta da empresa, que contém dados.sqlite (ou servidor.conf)
  --filial N       filial cadastrada na empresa
  --criar          cria a pasta e o banco de dados quando faltam e aceita uma filial não cadastrada
  -h, --help       mostra este texto
custo-medio percorre os produtos pela classificação, como a tela "Atualização do Custo Medio"
(--class-ini: os 24 dígitos; padrão 000…0 a 999…9), ou valoriza a faixa de códigos --de a --ate.
saldo-previsao recalcula o saldo das previsões de produção da filial pelas baixas, como a tela
"Atualiza saldo previsão de produção"; com --situacao-pedidos recalcula também a situação dos pedidos.
saldo-lotes refaz o saldo de cada lote de matéria prima da filial (entrada menos consumos), como a tela
"Atualizar Saldo Lotes MP".
rastreia-lote lista para onde foi um lote (o item da nota de entrada: fornecedor, nota, tipo, data e item):
ordens de serviço, pedidos, clientes, quantidades e datas; ou, para um item de pedido, os lotes de cada
componente consumido. Texto alinhado ou, com --csv, CSV (";", vírgula decimal), como a tela
"Rastreabilidade de Lote".
custo-formulas calcula o custo de cada fórmula da filial com o custo rolado das fórmulas dos seus
componentes (dólar de 12/12/2003 ou --valor-dolar) e lista fórmula, produto, custo em dólar, custo em
reais, nível e componentes sem custo; com --grava grava o custo em reais no CustoIntermediario de
cada produto feito por fórmula.
necessidades lista as matérias-primas que as previsões abertas dos próximos N dias (1 a 366) consomem,
pela fórmula de cada item e das bases que ela usa, com o estoque de hoje (depósito 1 ou --deposito), o
necessário, o primeiro dia em falta e a falta, em CSV (separado por ponto e vírgula) na saída ou em ARQ.
corrige-formulas faz o que a tela "Corrige densidade das formulas" faz: com --lista6 grava o preço
em dólar dos produtos pelo custo local e o custo de cada fórmula no produto que ela faz; com
--densidade recalcula os percentuais e a densidade; com --mostra-zerados lista os componentes com
lista 6 zerada. Registros em uso em outra estação são pulados e listados (saída 1).
substitui-componente troca o componente --de pelo --para em todas as fórmulas de todas as filiais,
como a tela "Substitui Componentes nas Fórmulas", numa só transação.
relatorio-amostras é a "Relação de amostras para cias" do período, com o dólar de --data-dolar.
copia-para-servidor copia as tabelas da empresa para o esquema NOME (padrão public) do servidor
PostgreSQL da CONEXAO e grava PASTA2/servidor.conf; copia-do-servidor traz a empresa do servidor
para PASTA2/dados.sqlite. PASTA2 não pode conter outra empresa; as tabelas são conferidas
(linhas e soma) e, em caso de falha, o destino fica vazio.
importa-paradox traz as tabelas Paradox (.DB) da pasta antiga para a empresa, que deve ser nova ou
vazia (--substituir troca uma empresa com dados e guarda a anterior ao lado); os registros recusados,
os campos e as tabelas não declarados vão para o relatório importacao-paradox.txt da empresa.
importa-instalacao traz a lista de empresas (Empresa.db), cada empresa e o banco de login.
copia-seguranca grava em PASTA uma cópia comprimida e conferível da empresa (EMPRESA-AAAAMMDD-HHMMSS.pcpcopia)
enquanto as outras estações trabalham; --manter N deixa só as N cópias mais novas da empresa.
restaura confere o ARQUIVO e só então troca o banco da empresa pelo da cópia, guardando o anterior
como dados.sqlite.antes-AAAAMMDD-HHMMSS; recusa um banco aberto em outra estação e, sem --forcar,
um banco alterado depois da cópia ou de outra empresa.
verifica confere o banco de dados (integridade, tabelas e índices, notas sem itens ou sem cabeçalho,
beneficiamentos sem nota, fórmulas que não somam 100%, saldos do último mês fechado); saída 0 só
quando nada foi encontrado.
relatorio grava um arquivo de relatório (.IMP) em PDF (letra de espaçamento fixo, como "Salvar PDF"
da visualização) e/ou em texto simples (UTF-8, uma quebra de página entre as páginas); as páginas
seguem as marcas de início de página do arquivo, ou têm --linhas linhas. Um arquivo de saída só
aparece completo.
Saída: 0 concluído; 1 a execução falhou (veja as mensagens); 2 entrada recusada, nada foi gravado)"_s;
    return uso;
}

bool pedeAjuda(const QStringList& args)
{
    return args.contains(u"-h"_s) || args.contains(u"--help"_s);
}

LinhaLote analisaLinha(const QStringList& args)
{
    LinhaLote l;
    // Arguments are read in one pass, so an option is judged by the command seen so far. An option
    // placed before the command is looked up while l.comando is still empty.
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (!a.startsWith(u"--"_s)) {
            // Only one bare word is allowed. A word after a flag, as in "--csv x", is not taken as
            // a value, so it lands here as an unexpected argument.
            if (!l.comando.isEmpty())
                throw Recusa{u"Argumento inesperado: "_s + a, true};
            if (!comando(a))
                throw Recusa{u"Comando desconhecido: "_s + a, true};
            l.comando = a;
            continue;
        }
        const std::optional<Comando> achado = comando(l.comando);
        const Comando* c = achado ? &*achado : nullptr;
        // Flags are checked before options with values. The same flag given twice is refused
        // rather than ignored.
        if (kMarcasGlobais.contains(a) || (c && c->marcas.contains(a))) {
            if (l.marcas.contains(a))
                throw Recusa{u"Opção repetida: "_s + a, true};
            l.marcas << a;
            continue;
        }
        if (!kGlobais.contains(a) && !(c && c->comValor.contains(a)))
            throw Recusa{u"Opção desconhecida: "_s + a, true};
        // The next argument is taken as the value whatever it looks like, so "--nota --item" gives
        // --nota the value "--item".
        if (i + 1 >= args.size())
            throw Recusa{u"Falta o valor da opção "_s + a, true};
        if (l.opcoes.contains(a))
            throw Recusa{u"Opção repetida: "_s + a, true};
        // The pre-increment consumes the value, so it is never read as a command or an option.
        l.opcoes.insert(a, args[++i]);
    }
    // Reached only after all arguments are read, so "--help" alone would land here; pedeAjuda is
    // the separate check for that case.
    if (l.comando.isEmpty())
        throw Recusa{u"Falta o comando"_s, true};
    // The command was accepted by comando() when it was set, so the optional holds a value here.
    const Comando c = *comando(l.comando);
    // A company-wide command refuses --filial and --criar. A command that works on files also
    // refuses --empresa; relatorio, for example, refuses all three.
    QStringList alheias = c.porFilial ? QStringList() : kDaFilial;
    if (c.semEmpresa)
        alheias.prepend(u"--empresa"_s);
    for (const QString& o : alheias)
        if (l.tem(o))
            throw Recusa{u"A opção %1 não se aplica ao comando %2"_s.arg(o, l.comando), true};
    // Required options are checked in the order --empresa, then --filial at index 1, then the
    // command's own. The first one missing in that order is the one reported.
    QStringList obrigatorias = c.semEmpresa ? c.obrigatorias : QStringList{u"--empresa"_s} + c.obrigatorias;
    if (c.porFilial)
        obrigatorias.insert(1, u"--filial"_s);
    for (const QString& o : obrigatorias)
        if (!l.opcoes.contains(o))
            throw Recusa{u"Falta a opção "_s + o, true};
    return l;
}

// The text is run through each named field in turn, and each field must accept it. The value kept
// is the last field's; with an empty list it stays 0 and only the minimum applies. For example,
// "12" for Benef.ONum_Nota gives 12, and text the field turns into -1 is refused against minimum 0
// as "-1 (o menor aceito é 0)".
qint64 inteiroDosCampos(const LinhaLote& l, const QString& opcao, const QStringList& campos,
                        qint64 minimo)
{
    const QString texto = l.valor(opcao);
    qint64 valor = 0;
    for (const QString& c : campos) {
        const FieldDef& campo = campoDoCatalogo(c);
        QVariant v;
        try {
            v = coerceForField(campo, texto);
        } catch (const DbError& e) {
            valorInvalido(opcao, e.message());
        }
        // A null result, meaning coerceForField took the text as no value, is refused as not a
        // number.
        if (v.isNull())
            valorInvalido(opcao, u"informe um número"_s);
        valor = v.toLongLong();
    }
    // The minimum is checked once, after every field has accepted the text.
    if (valor < minimo)
        valorInvalido(opcao, u"%1 (o menor aceito é %2)"_s.arg(texto.trimmed()).arg(minimo));
    return valor;
}

QString textoDoCampo(const LinhaLote& l, const QString& opcao, const QString& campo)
{
    const FieldDef& f = campoDoCatalogo(campo);
    try {
        // Returns the value as the field would hold it, as text. A conversion error becomes a
        // Recusa naming the option.
        return coerceForField(f, l.valor(opcao)).toString();
    } catch (const DbError& e) {
        valorInvalido(opcao, e.message());
    }
}

Mes mesDaOpcao(const LinhaLote& l, const QString& opcao, bool mesPrimeiro)
{
    const QString texto = l.valor(opcao);
    // The usage text gives custo-medio a month in MMAAAA and saldo-fisico one in AAAAMM; the flag
    // chooses which parser applies.
    const std::optional<Mes> mes = mesPrimeiro ? Mes::deMesAno(texto) : Mes::deAnoMes(texto);
    if (!mes)
        throw Recusa{u"Mês inválido: %1 (use %2)"_s.arg(texto, mesPrimeiro ? u"MMAAAA"_s : u"AAAAMM"_s)};
    return *mes;
}

QString pastaExistente(const QString& caminho)
{
    // Walks up from the absolute path to the nearest ancestor that exists. For "/a/b/c" where only
    // "/a" exists, the result is "/a". The loop stops at the root, whose path() is itself.
    QString p = QDir::cleanPath(QFileInfo(caminho).absoluteFilePath());
    while (!QFileInfo::exists(p) && QFileInfo(p).path() != p)
        p = QFileInfo(p).path();
    return p;
}

void exigeDiscoLocal(const QString& pasta)
{
    try {
        // The DbError from the check becomes a Recusa with the same message, so the line is
        // refused before anything is written.
        requireLocalFileSystem(pasta);
    } catch (const DbError& e) {
        throw Recusa{e.message()};
    }
}

}  // namespace pcp
