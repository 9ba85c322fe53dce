#pragma once
// Clients and suppliers (`Clifor`) as the partner's register posts them, for
// the tests, the benchmarks and the demo: the key, the name and whatever
// fields are given, the CNPJ or CPF completed with its check digits.
#include "Store.h"

#include <QVariantMap>

namespace pcp {

class NovoParceiro {
public:
    NovoParceiro(qint64 codigo, const QString& nome, int filial = 1);

    NovoParceiro& fantasia(const QString& fantasia) { return campo(QStringLiteral("FANTASIA"), fantasia); }
    // Sistema "0" and Tipo 1 (the clients' codes) or Sistema "1" and Tipo 3.
    NovoParceiro& cliente();
    NovoParceiro& fornecedor();
    // CGC from the twelve digits of a CNPJ or the nine of a CPF.
    NovoParceiro& documento(const QString& base);
    NovoParceiro& cidade(const QString& cidade, const QString& estado);
    NovoParceiro& campo(const QString& nome, const QVariant& valor);

    void grava(Store& store) const;

private:
    QVariantMap campos_;
};

}  // namespace pcp
