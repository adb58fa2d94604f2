#pragma once
// A janela principal: cria a sessão do usuário (atualização do banco, logotipo, data, impressora, entrada),
// leva o menu e os botões de figura até ser fechada.
#include "Comandos.h"

#include <QHash>
#include <QMainWindow>

class QAction;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QToolButton;

class TForm1 : public QMainWindow
{
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Os passos de criação, na ordem: atualização do banco, título, logotipo, formato da data,
    // impressora, entrada do usuário, linha do operador, teclas F2 e F3.
    void Inicia();

    QLabel* Image1;   // logotipo
    QLabel* Label2;   // linha do operador
    QFrame* Panel1;   // aviso do formato da data
    QPlainTextEdit* Memo1;
    QList<QToolButton*> botoes; // Image3 ... Image9

    QAction* acao(const QString& texto) const; // item do menu pelo texto, como guardado
    void executa(const QString& alvo, Portao portao, int bit);

    // A data de hoje no formato curto com o separador da estação tem 8 caracteres e '/' nas posições 3 e 6.
    static bool FormatoDataCorreto(const QString& hojeCurto);
    static QString TextoOperador(const QString& operador);

    void LogoClick();

    // Fim pedido pelo sistema (SIGTERM, SIGINT): a linha de saída de quem entrou e o fim do laço de eventos,
    // sem o lembrete do fechamento. Uma segunda chamada não grava de novo.
    void EncerraPorSinal();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void criaMenu();
    void criaBotoes();
    void habilitaComandos();
    void instalaTeclas();
    void carregaLogo(const QString& arquivo);
    bool alvoConstruido(const QString& alvo) const;

    QHash<QString, std::function<void()>> m_abridores;
    QList<QPair<QAction*, QString>> m_acoes;  // ação e seu alvo
    bool m_logado = false;
    QObject* m_teclas = nullptr;
};
