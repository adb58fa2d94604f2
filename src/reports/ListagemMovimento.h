#pragma once
// O que as listagens de entrada e de saída têm em comum: o período, a nota fiscal e a consulta das linhas
// de ESTFIC com o produto de cada uma.
#include "db/Dataset.h"

#include <QDate>
#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

enum class TipoMovimento { Entrada, Saida };

// Abre q com as linhas de entrada (ENTRADA diferente de 0) ou de saída do período, ambas as datas incluídas,
// e, quando dada, só as da nota fiscal; cada linha com NOME, LOCACAO e VENDA (o preço de venda) do produto de
// mesmo código (vazios quando não há), em ordem de DATA e NFISCAL.
void AbreMovimentos(db::Dataset& q, TipoMovimento tipo, const QDate& de, const QDate& ate,
                    const std::optional<int>& notaFiscal);

// O texto da consulta de AbreMovimentos (início, fim e, com nota, a nota), para quem lê o seu plano.
QString SqlMovimentos(TipoMovimento tipo, bool comNota);

class LancadorMovimento : public QDialog
{
    Q_OBJECT
public:
    QLineEdit* MaskEdit1; // primeira data
    QLineEdit* MaskEdit2; // última data
    QLineEdit* Edit1;     // N.Fiscal N. ("0": todas)
    QPushButton* BitBtn2; // &Imprimir
    QPushButton* BitBtn3; // &Retorna

    db::Dataset* TabEmpresa;
    db::Dataset* QFic;

    void BitBtn2Click();
    void done(int r) override;

protected:
    LancadorMovimento(TipoMovimento tipo, const QString& nome, const QString& titulo, const QString& rotuloPeriodo,
                      const QString& cabecalho, QWidget* parent);
    // Cria o relatório da listagem e abre a prévia.
    virtual void Mostra(const QString& periodo) = 0;

private:
    TipoMovimento m_tipo;
};
