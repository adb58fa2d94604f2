#pragma once
// O que os cadastros de clientes e de fornecedores têm em comum: a caixa do código (não ligada) que acha ou
// cria a linha, os botões de navegação, "Novo", "Excluir", "Localizar" e "Retornar", e as caixas ligadas às
// colunas da linha atual.
#include "Cadastros.h"
#include "db/Dataset.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TelaCadastroCodigo : public QDialog
{
    Q_OBJECT
public:
    struct Caixa
    {
        const char* nome; // DBEdit1 ...
        QString coluna;
        QString rotulo;
        bool minusculas = false;
    };
    struct Config
    {
        QString objeto, titulo, sql, confirma;
        const cadastro::TabelaCodigo* registro = nullptr;
        QList<Caixa> caixas;
        QString quadro; // título do quadro em volta das caixas (vazio: sem quadro)
        std::function<std::unique_ptr<QDialog>(QWidget*)> busca;
    };
    TelaCadastroCodigo(const Config& config, QWidget* parent);

    QToolButton* SpeedButton11; // primeiro
    QToolButton* SpeedButton10; // anterior
    QToolButton* SpeedButton9;  // próximo
    QToolButton* SpeedButton8;  // último
    QToolButton* SpeedButton1;  // Novo
    QToolButton* SpeedButton2;  // Alterar (sem ação)
    QToolButton* SpeedButton3;  // Excluir
    QToolButton* SpeedButton4;  // Localizar
    QToolButton* SpeedButton7;  // Retornar
    QLineEdit* Edit1;           // Codigo
    QPushButton* BitBtn1;       // Procura
    QPushButton* BitBtn2;       // Confirma / Confirme

    // A caixa ligada de um componente (DBEdit1 ...).
    QLineEdit* caixa(const char* nome) const;

    void Navega(int botao);   // 0 primeiro, 1 anterior, 2 próximo, 3 último
    void SpeedButton3Click(); // Excluir
    void SpeedButton4Click(); // Localizar
    virtual void Edit1Exit() = 0;
    virtual void SpeedButton1Click() = 0;
    virtual void BitBtn2Click() = 0;

    void done(int r) override;

protected:
    void abreOrdenado();                // fecha, abre e ordena por CODIGO, na primeira linha
    void mostraCodigo();                // o código da linha atual com seis dígitos
    bool localizaCodigo(qint64 codigo); // na cópia lida
    // Cria a linha do código (conferido no banco); mostra a explicação quando outra estação já o criou.
    // A consulta é reaberta na linha do código.
    void criaCodigo(int codigo);
    // Esvazia a caixa do código sem contar como código digitado.
    void limpaCodigo();
    virtual void aposExcluir(bool excluiu) { Q_UNUSED(excluiu); }
    QRect areaCaixas() const { return m_areaCaixas; }

    db::Dataset* m_tabela;
    QLineEdit* m_primeira = nullptr; // a caixa do nome

private:
    // Roda o tratamento de um botão ou da saída do código, mostrando o erro que escapar.
    void trata(const std::function<void()>& tratamento);
    void confereCodigo(); // a conferência da saída da caixa
    // Os botões de ferramenta não tomam o foco: com um código digitado e ainda não conferido, a conferência
    // roda antes do botão, como ao sair da caixa. Falso: o botão não segue (a tela fechou, o código foi
    // recusado ou não cadastrado, e a tela não mostra a linha dele).
    bool confereCodigoDigitado();

    Config m_config;
    QList<QLineEdit*> m_caixas;
    QRect m_areaCaixas;
};

// Foco dado depois que o tratamento em curso termina (mudar o foco dentro de uma saída de campo embaralha a troca).
void FocoAoTerminar(QWidget* w);
