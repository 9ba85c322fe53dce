#include "DistribuicaoProduto.h"

#include "CopiaRegistro.h"
#include "DbError.h"
#include "Messages.h"
#include "RegrasCadastroProduto.h"
#include "Sessao.h"
#include "TableRoutines.h"
#include "Transaction.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace pcp {

namespace {

constexpr int kMaxLojasFixas = 50;

const QString kAtualizando = u"Cadastro de produtos atualizando lojas: "_s;
const QString kGravando = u"Cadastro de produtos gravando lojas: "_s;

// One company to write: its number in the captions, its folder.
struct Alvo {
    int numero = 0;
    QString pasta;
};

// Why a target was not written: the statement shown to the user and the error.
struct FalhaAlvo {
    QString sql;
    QString erro;
};

class Distribuicao {
public:
    Distribuicao(Store& origem, int filial, qint64 codigo, bool alterando, const QStringList& tabelas,
                 const AndamentoDistribuicao& andamento)
        : origem_(origem), filial_(filial), codigo_(codigo), alterando_(alterando), andamento_(andamento)
    {
        // read once, before any company is written
        for (const QString& t : tabelas)
            linhas_ << leLinhasDaChave(origem.db(), origem.table(t), {u"Filial"_s, u"Cod_Reduz"_s},
                                       {filial, codigo});
    }

    bool temProduto() const { return !linhas_.isEmpty() && !linhas_.first().valores.isEmpty(); }
    bool mostrouLegenda() const { return mostrouLegenda_; }

    // Writes the product into one company. A change replaces what the company
    // held of it; a new product is only inserted, so a different product kept
    // there under the same code meets its key and stays as it is.
    std::optional<FalhaAlvo> grava(const Alvo& alvo)
    {
        const QString primeira = linhas_.first().tabela.name();
        QString sql = alterando_ ? apaga(alvo.pasta, primeira) : insere(alvo.pasta, primeira);
        legenda((alterando_ ? kAtualizando : kGravando) + QString::number(alvo.numero));
        try {
            QList<TableDef> defs;
            for (const LinhasDaChave& l : linhas_)
                defs << l.tabela;
            const std::shared_ptr<Store> destino = abreEmpresaDestino(alvo.pasta, defs);
            Database& db = destino->db();
            // a workstation changing the product there would post its own copy over this one
            const RecordLock trava =
                destino->locks().tryLock(linhas_.first().tabela.name(), {filial_, codigo_});
            if (!trava.held())
                throw DbError(u"Registro bloqueado por outro usuário"_s, DbErrorKind::RecordLocked);
            Transaction tx(db);
            if (alterando_) {
                for (const LinhasDaChave& l : linhas_) {
                    sql = apaga(alvo.pasta, l.tabela.name());
                    apagaLinhasDaChave(db, l);
                }
                legenda(kGravando + QString::number(alvo.numero));
            }
            for (const LinhasDaChave& l : linhas_) {
                sql = insere(alvo.pasta, l.tabela.name());
                insereLinhasDaChave(db, l);
            }
            tx.commit();
        } catch (const DbError& e) {
            return FalhaAlvo{sql, e.message()};
        }
        return std::nullopt;
    }

private:
    // The statements as the user reads them in an error: the company's table
    // named by its folder, the key written out.
    QString onde() const
    {
        return u" WHERE FILIAL = %1 AND COD_REDUZ = %2"_s.arg(filial_).arg(codigo_);
    }
    QString apaga(const QString& pasta, const QString& tabela) const
    {
        return u"DELETE FROM \""_s + QDir(pasta).filePath(tabela) + u'"' + onde();
    }
    QString insere(const QString& pasta, const QString& tabela) const
    {
        return u"INSERT INTO \""_s + QDir(pasta).filePath(tabela) + u"\" SELECT * FROM \""_s
               + QDir(origem_.folder()).filePath(tabela) + u'"' + onde();
    }
    void legenda(const QString& texto)
    {
        mostrouLegenda_ = true;
        if (andamento_)
            andamento_(texto);
    }

    Store& origem_;
    int filial_;
    qint64 codigo_;
    bool alterando_;
    const AndamentoDistribuicao& andamento_;
    QList<LinhasDaChave> linhas_;
    bool mostrouLegenda_ = false;
};

void mostra(ResultadoDistribuicao& r, const QString& texto)
{
    r.erros << texto;
    mostraErro(texto);
}

// Every company of the group but this one, numbered by its place in the list.
void distribuiAoGrupo(Distribuicao& d, const Store& origem, const ContextoDistribuicao& c,
                      ResultadoDistribuicao& r)
{
    for (int i = 0; i < c.empresas.size(); ++i) {
        const ContextoDistribuicao::Empresa& e = c.empresas[i];
        if (e.loja == c.lojaEmpresa || mesmoArmazem(origem, e.pasta))
            continue;
        if (const std::optional<FalhaAlvo> f = d.grava({i + 1, e.pasta})) {
            mostra(r, u"Erro ao regravar produto nas demais bases!\r\rSql : "_s + f->sql + u"\r\r"_s + u"Erro : "_s
                          + f->erro);
            continue;  // the product stays saved here; the next company is still written
        }
        ++r.empresas;
    }
}

// The installation's fixed store folders, numbered as configured.
void distribuiAsPastasFixas(Distribuicao& d, const Store& origem, const ContextoDistribuicao& c,
                            ResultadoDistribuicao& r)
{
    const bool pulaEstaLoja = pastasFixasPulamEstaLoja(c.fatModNf);
    for (auto it = c.pastasFixas.constBegin(); it != c.pastasFixas.constEnd(); ++it) {
        if ((pulaEstaLoja && it.key() == c.lojaEmpresa) || mesmoArmazem(origem, it.value()))
            continue;
        const std::optional<FalhaAlvo> f = d.grava({it.key(), it.value()});
        if (!f) {
            ++r.empresas;
            continue;
        }
        if (distribuicaoParaNoPrimeiroErro(c.fatModNf)) {
            mostra(r, u"Erro ao distribuir produtos nas demais bases!\r\rSql "_s + f->sql + u"\r\r"_s
                          + u"Mensagem : "_s + f->erro);
            return;
        }
        mostra(r, u"Erro ao regravar produto nas demais bases!\r\rSql : "_s + f->sql + u"\r\r"_s + u"Erro : "_s
                      + f->erro);
    }
}

}  // namespace

bool mesmoArmazem(const Store& origem, const QString& pasta)
{
    if (companyOnServer(pasta) != origem.onServer())
        return false;
    if (origem.onServer()) {
        try {
            const std::optional<ServidorConf> aqui = leServidorConf(origem.folder());
            const std::optional<ServidorConf> la = leServidorConf(pasta);
            return aqui && la && aqui->conninfo == la->conninfo && aqui->esquema == la->esquema;
        } catch (const DbError&) {
            return false;  // a servidor.conf that cannot be read fails that company when it is opened
        }
    }
    const QString real = QFileInfo(companyStorePath(pasta)).canonicalFilePath();
    return !real.isEmpty() && real == QFileInfo(origem.path()).canonicalFilePath();
}

std::shared_ptr<Store> abreEmpresaDestino(const QString& pasta, const QList<TableDef>& tabelas)
{
    // a missing folder or store is refused here, before anything is created
    const QString arquivo = companyOnServer(pasta) ? companyStorePath(pasta)
                                                   : checkCompanyStore(pasta, CompanyStore::MustExist);
    return Store::open(arquivo, tabelas);
}

ContextoDistribuicao ContextoDistribuicao::daSessao()
{
    const Sessao& s = sessao();
    ContextoDistribuicao c;
    c.fatModNf = s.FatModNf;
    c.produtoUnico = s.ProdutoUnico;
    c.lojaEmpresa = s.LojaEmpresa;
    c.diretorioCentral = s.DiretorioCentral;
    c.diretorioEmpresa = s.DiretorioEmpresa;
    for (const EmpresaLista& e : s.ListaEmpresas)
        c.empresas.append({e.loja.toInt(), e.pasta, e.nome});
    if (usaPastasFixas(c.fatModNf))
        c.pastasFixas = pastasFixasConfiguradas(programFolder());
    return c;
}

QMap<int, QString> pastasFixasConfiguradas(const QString& pastaPrograma)
{
    const QDir programa(pastaPrograma);
    const QString ini = programa.filePath(u"distribuicao.ini"_s);
    QMap<int, QString> pastas;
    for (int n = 0; n <= kMaxLojasFixas; ++n) {
        const QString pasta = readIniValue(ini, u"Distribuicao"_s, u"Loja%1"_s.arg(n)).trimmed();
        if (!pasta.isEmpty())
            pastas.insert(n, QDir::cleanPath(programa.absoluteFilePath(pasta)));
    }
    return pastas;
}

ResultadoDistribuicao distribuiProduto(Store& origem, const ContextoDistribuicao& contexto, int filial,
                                       qint64 codigo, bool alterando, const AndamentoDistribuicao& andamento)
{
    ResultadoDistribuicao r;
    // when both hold, the group is written once, not twice
    const bool grupo = (contexto.produtoUnico || distribuiAoGrupoSempre(contexto.fatModNf)) &&
                       !contexto.diretorioCentral.isEmpty();
    const bool fixas = usaPastasFixas(contexto.fatModNf) && !contexto.pastasFixas.isEmpty();
    bool legendas = false;
    if (grupo) {
        Distribuicao d(origem, filial, codigo, alterando, {u"Estproma"_s, u"Tamanho"_s, u"AliqBase"_s}, andamento);
        // a product that is not here (any more) removes nothing elsewhere
        if (d.temProduto())
            distribuiAoGrupo(d, origem, contexto, r);
        legendas = d.mostrouLegenda();
    }
    if (fixas) {
        // these installations keep one branch: branch 1, product and sizes only
        Distribuicao d(origem, 1, codigo, alterando, {u"Estproma"_s, u"Tamanho"_s}, andamento);
        if (d.temProduto())
            distribuiAsPastasFixas(d, origem, contexto, r);
        legendas = legendas || d.mostrouLegenda();
    }
    if (legendas && andamento)
        andamento(QString());
    return r;
}

}  // namespace pcp
