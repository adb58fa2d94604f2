#pragma once
// O que as quatro telas de busca têm em comum: não há cancelar, e todo jeito de fechar (Enter, duplo
// clique, Retornar, o botão de fechar da janela, Alt+F4) entrega o código da linha atual.
#include "db/Registros.h"

#include <QDialog>
#include <functional>

class QAbstractItemView;
class QEvent;

class TelaBusca : public QDialog
{
    Q_OBJECT
public:
    explicit TelaBusca(QWidget* parent = nullptr);

    void done(int r) override;

protected:
    // Entrega o código em CodigoSelecionado e fecha os dados da tela.
    virtual void FormClose() = 0;
    void showEvent(QShowEvent* e) override;

private:
    bool m_entregue = false;
};

// Código inteiro da linha atual como texto decimal; vazio quando não há linha.
QString CodigoInteiroAtual(const db::Registros& r);

// Roda a ação (e consome o evento) quando o evento do alvo satisfaz a condição.
void AoEvento(QObject* alvo, std::function<bool(QEvent*)> quando, std::function<void()> acao);

// Esc não fecha a tela: ela não tem cancelar, e todo fechamento entrega ou grava.
void IgnoraEsc(QDialog* tela);

// Qualquer tecla de caractere (Enter e Esc incluídos), sem Ctrl nem Alt; setas e Tab não.
bool TeclaDeCaractere(QEvent* e);

// Duplo clique em qualquer ponto da grade, também fora das linhas (lista vazia).
void AoDuploClique(QAbstractItemView* grade, std::function<void()> acao);
