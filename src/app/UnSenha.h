#pragma once
// A entrada no sistema: nome e senha conferidos contra os usuários; a janela só fecha pelos botões.
#include "db/Dataset.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TFormProtecao : public QDialog
{
    Q_OBJECT
public:
    explicit TFormProtecao(QWidget* parent = nullptr);

    QLineEdit* EditNome;
    QLineEdit* EditSenha;
    QPushButton* BitBtn1;      // Confirmar
    QPushButton* BitBtn2;      // Sair
    QToolButton* SpeedButton1; // ajuda ao primeiro acesso

    void BitBtn1Click();
    void BitBtn2Click();
    void SpeedButton1Click();

protected:
    void done(int r) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    void paintEvent(QPaintEvent* e) override;

private:
    db::Dataset* TabSenha;
    bool m_fechando = false;
};

class TFormAjuAcesso : public QDialog
{
    Q_OBJECT
public:
    explicit TFormAjuAcesso(QWidget* parent = nullptr);
    QPushButton* BitBtn1; // Fechar
};
