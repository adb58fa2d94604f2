#pragma once
// Falha ao conectar com o servidor: "Abortar" encerra o programa, "Conectar" só fecha; nos dois casos
// o arquivo local é tentado em seguida.
#include <QDialog>

class QPushButton;

class TFormErro : public QDialog
{
    Q_OBJECT
public:
    explicit TFormErro(const QString& ipServidor, QWidget* parent = nullptr);
    bool abortou() const { return m_abortou; }

    QPushButton* BitBtn1; // Abortar
    QPushButton* BitBtn2; // Conectar

private:
    bool m_abortou = false;
};
