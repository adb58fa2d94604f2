#pragma once
// Manutenção dos usuários: nome, senha (guardada como hash), tipo master e os direitos de acesso.
#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace db {
class Dataset;
}

class TFormManSen : public QDialog
{
    Q_OBJECT
public:
    explicit TFormManSen(QWidget* parent = nullptr);
    ~TFormManSen() override;

    QLineEdit* DBEdit1;   // NOME
    QLineEdit* DBEdit2;   // senha (vazia: a guardada fica)
    QLineEdit* DBEdit3;   // MASTER
    QList<QCheckBox*> caixas; // CheckBox1 ... CheckBox7
    QTableView* DBGrid1;
    QPushButton* BitBtn1; // &Retornar
    QPushButton* BitBtn2; // &Excluir
    QPushButton* BitBtn3; // &Novo
    QPushButton* BitBtn5; // &Confirmar
    QPlainTextEdit* Memo1;

    void BitBtn3Click();
    void BitBtn5Click();
    void BitBtn2Click();
    void CarregaCaixas(); // as caixas mostram os direitos da linha atual

    static int Mascara(const QList<bool>& marcadas);

protected:
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    db::Dataset* TabSenha;
};
