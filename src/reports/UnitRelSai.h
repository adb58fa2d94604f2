/*
 * Declares the launcher for the exit movement report, which changes only Mostra from its base
 * dialog.
 */
#pragma once
// Relatório de saída
#include "ListagemMovimento.h"

class TFormRelSai : public LancadorMovimento
{
    Q_OBJECT
public:
    explicit TFormRelSai(QWidget* parent = nullptr);

protected:
    void Mostra(const QString& periodo) override;
};
