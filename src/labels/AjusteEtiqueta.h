#pragma once
// O que os dois diálogos de ajuste das etiquetas repetem: uma caixa por linha do arquivo de posições,
// "Confirmar" grava o arquivo inteiro (os textos aparados), "Retornar" fecha sem gravar e
// "Restaurar Padrão" põe os padrões de volta nas caixas.
#include <QDialog>
#include <QList>
#include <QStringList>

class QLineEdit;
class QPushButton;

class AjusteEtiqueta : public QDialog
{
    Q_OBJECT
public:
    QPushButton* BitBtn1; // Confirmar
    QPushButton* BitBtn2; // Retornar
    QPushButton* BitBtn3; // Restaurar Padrão

    QLineEdit* caixa(int linha) const { return m_caixas.at(linha); }
    int linhas() const { return int(m_caixas.size()); }

    void BitBtn1Click();
    void BitBtn3Click();

protected:
    // legendas e padroes: um por linha do arquivo; ordem: as linhas na ordem das caixas na tela.
    // topo: onde começa a lista (abaixo de um cabeçalho).
    AjusteEtiqueta(const QString& nome, const QString& titulo, const QString& arquivo, const QStringList& legendas,
                   const QStringList& padroes, const QList<int>& ordem, int topo, QWidget* parent);
    // Põe na tela o que o arquivo tem (sem ele, os padrões).
    void carrega();

private:
    QString m_arquivo;
    QStringList m_padroes;
    QList<QLineEdit*> m_caixas; // pela linha do arquivo
};
