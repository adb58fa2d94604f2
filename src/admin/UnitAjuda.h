#pragma once
// Ajuda do sistema: os tópicos de ajuda deste produto, com o texto do tópico escolhido.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace db {
class Dataset;
}

class TFormAjuda : public QDialog
{
    Q_OBJECT
public:
    explicit TFormAjuda(QWidget* parent = nullptr);

    static const char* const kProduto; // chave dos tópicos deste produto em AJUDA.PRODUTO

    QLabel* Label1; // Tarquen Informática
    QLabel* Label2; // Sistema Tarquen
    QLabel* Image1;
    QTableView* DBGrid1;     // TOPICO
    QPlainTextEdit* DBMemo1; // HISTORICO
    QPushButton* BitBtn1;    // Fechar
    db::Dataset* TabAjuda;

protected:
    void done(int r) override;

private:
    void mostraTopico();
};
