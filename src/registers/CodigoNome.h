#pragma once
// Cadastro de código e nome (grupos, centros de custo): "Confirme" localiza ou insere pelo código da caixa,
// "Novo" propõe o maior código mais um, "Excluir" exclui a linha do código mostrado.
#include "Cadastros.h"
#include "db/Dataset.h"

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

class TelaCodigoNome : public QDialog
{
    Q_OBJECT
public:
    struct Config
    {
        QString objeto, titulo, sql, tituloQuadro, tituloColunaNome;
        const cadastro::TabelaCodigo* registro = nullptr;
        bool seisDigitos = false; // código mostrado com "000000" na abertura, nos botões e no "Novo"
    };
    TelaCodigoNome(const Config& config, QWidget* parent);

    QToolButton* SpeedButton9; // primeiro
    QToolButton* SpeedButton8; // anterior
    QToolButton* SpeedButton2; // próximo
    QToolButton* SpeedButton4; // último
    QToolButton* SpeedButton1; // Novo
    QToolButton* SpeedButton3; // Excluir
    QToolButton* SpeedButton7; // Retornar
    QGroupBox* GroupBox1;
    QLineEdit* Edit1;     // Codigo
    QLineEdit* Edit2;     // SubIten (o nome)
    QPushButton* BitBtn1; // Confirme
    QTableView* DBGrid1;

    void FormCreate();
    void SpeedButton1Click(); // Novo
    void BitBtn1Click();      // Confirme
    void SpeedButton3Click(); // Excluir
    void Navega(int botao);   // 0 primeiro, 1 anterior, 2 próximo, 3 último
    void DBGrid1Mostra();     // clique ou tecla na grade: o código sem zeros à esquerda

    void done(int r) override;

protected:
    db::Dataset* m_tabela;

private:
    void abre();
    void mostra(bool formatado);
    QString codigo(qint64 n) const;
    Config m_config;
};
