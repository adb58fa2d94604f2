#pragma once
// Relatório do log do sistema: todas as linhas de LOGS, como o lançador as ordenou.
#include "report/model/Definicao.h"

class TFormLogQui
{
public:
    explicit TFormLogQui(const db::Registros& QLOGS);

    relatorio::Definicao QuickRep1;
    static inline const QString QRLabel2 = QStringLiteral("QRLabel2"); // "Empresa.:" e o nome da empresa
};
