#pragma once
// Configuração da porta serial do leitor de código de barras, em PORTA.INI (seis linhas).
#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPushButton;

// Os seis valores como digitados na última confirmação (nada no sistema os usa).
inline QStringList ValoresPortaLeitor;

class TFormPorta : public QDialog
{
    Q_OBJECT
public:
    explicit TFormPorta(QWidget* parent = nullptr);

    // Porta, velocidade, paridade, bits de dados, bits de parada, usa leitor serial ("S"/"N").
    static const QStringList& Padroes();

    QLineEdit* Edit1;     // Porta
    QLineEdit* Edit2;     // Baud Rate
    QLineEdit* Edit3;     // Peridade
    QLineEdit* Edit4;     // Tamanho do Byte
    QLineEdit* Edit5;     // Stop Bits
    QLineEdit* Edit6;     // Usar Leitor de codigo de barra na Serial (S ou N)
    QPushButton* BitBtn1; // Confirmar
    QPushButton* BitBtn2; // Retornar
    QPushButton* BitBtn3; // Restaurar Padrão

    void BitBtn1Click();
    void BitBtn3Click();

private:
    QList<QLineEdit*> caixas() const { return {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}; }
};
