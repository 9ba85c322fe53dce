#pragma once
// The import tax of a product by country of origin ("Ardeno - Imposto de
// Importação Por Origem (País) :"): the rows of one product, each a country
// and its rate. The product register names the product (setProduto); opened
// on its own, the screen takes the product typed in its header.
#include "RegisterScreen.h"

class QComboBox;
class QLineEdit;

namespace pcp {

class TFoCadImpostoImportacaoPorOrigem : public RegisterScreen {
    Q_OBJECT
public:
    explicit TFoCadImpostoImportacaoPorOrigem(std::shared_ptr<Store> store, QWidget* parent = nullptr);

    // The product on the caller's screen; its box can no longer be changed here.
    void setProduto(qint64 codReduz);
    qint64 produto() const { return produto_; }

protected:
    void openTables() override;
    bool initNewRecord(TableCursor& t) override;
    bool validate(TableCursor& t) override;
    bool saveRecord(TableCursor& t) override;
    bool deleteRecord(TableCursor& t) override;
    void updateStates() override;

private:
    void produtoDigitado();
    void mostraProduto(qint64 codReduz);
    void mostraPais(const QString& codigo);
    void registraLog(const QString& acao, const TableCursor& t);

    std::shared_ptr<Store> store_;
    TableCursor TAliqbase;
    qint64 produto_ = 0;
    bool produtoFixo_ = false;
    QString produtoLido_;

public:
    QLineEdit* edProduto;
    QLineEdit* edNome1;
    QLineEdit* edReferencia;
    FieldEdit* edPais;
    QComboBox* cbNomePais;
    FieldEdit* edPercImp;
};

}  // namespace pcp
