#pragma once
// "Importar dados antigos": brings a company over from the old program's
// folder of Paradox tables into a new (or empty) company folder, with a
// progress bar over the tables, and shows the summary and where the report is.
#include "ProcessScreen.h"
#include "Store.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace pcp {

struct OpcoesImportacao;

class TfoImportaParadox : public ProcessScreen {
    Q_OBJECT
public:
    explicit TfoImportaParadox(std::shared_ptr<Store> store, QWidget* parent = nullptr);
    ~TfoImportaParadox() override;

    FieldEdit* edOrigem;
    FieldEdit* edDestino;
    QComboBox* cbCodificacao;
    QCheckBox* ckEstrito;
    QPushButton* btOK;
    QPushButton* btFechar;
    QProgressBar* pbAndamento;
    QPlainTextEdit* mmResumo;

public slots:
    void btOKClick() { okClick(); }

protected:
    bool check() override;
    std::optional<QString> run() override;

private:
    std::shared_ptr<Store> store_;
    std::unique_ptr<OpcoesImportacao> opcoes_;  // as the check read them
};

}  // namespace pcp
