#pragma once
// Listagem de entrada no estoque
#include "ListagemMovimento.h"

class TFormEntrada : public LancadorMovimento
{
    Q_OBJECT
public:
    explicit TFormEntrada(QWidget* parent = nullptr);

protected:
    void Mostra(const QString& periodo) override;
};
