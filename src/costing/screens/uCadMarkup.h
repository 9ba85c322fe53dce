#pragma once
// The markup register ("Cadastro e Consulta de Markup :"): the branch's markup
// models, searched by code or description, numbered per branch, each save and
// deletion written to the audit log. Opened by the product register.
#include "RegisterScreen.h"

class QLineEdit;

namespace pcp {

class TfoCadMarkup : public RegisterScreen {
    Q_OBJECT
public:
    explicit TfoCadMarkup(std::shared_ptr<Store> store, QWidget* parent = nullptr);

public slots:
    void btLocalizaClick();

protected:
    bool initNewRecord(TableCursor& t) override;
    bool prepareEdit(TableCursor& t) override;
    bool validate(TableCursor& t) override;
    bool saveRecord(TableCursor& t) override;
    bool deleteRecord(TableCursor& t) override;

private:
    FieldEdit* campo(const QString& rotulo, const QString& nome, FieldAccess acesso = FieldAccess::Editable);
    void registraLog(const QString& acao, const TableCursor& t);

    std::shared_ptr<Store> store_;
    TableCursor TMarkup;

public:
    QLineEdit* edCodigo;
    QLineEdit* edDescricao;
};

}  // namespace pcp
