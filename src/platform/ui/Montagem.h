#pragma once
// Montagem das telas em posição fixa: cada controle com o nome do componente e o nome acessível.
#include <QString>
#include <QStyle>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

namespace ui {

QLabel* Rotulo(QWidget* pai, const char* nome, const QString& texto, int x, int y, int largura = 120);
// Quadro rebaixado que mostra um valor: o nome acessível é o valor mostrado, a legenda vai na descrição.
QLabel* Valor(QWidget* pai, const char* nome, const QString& legenda, int x, int y, int largura, int altura = 24,
              const QString& texto = {});
// Caixa de texto com o rótulo dado (o rótulo aponta para ela e dá o nome acessível).
QLineEdit* Caixa(QWidget* pai, const char* nome, QLabel* rotulo, int x, int y, int largura, int altura = 24);
QPushButton* Botao(QWidget* pai, const char* nome, const QString& texto, int x, int y, int largura, int altura = 28);
// Botão de figura: clicar não tira o foco do campo em que se está.
QToolButton* BotaoFigura(QWidget* pai, const char* nome, QStyle::StandardPixmap icone, const QString& dica, int x,
                         int y, int largura = 28, int altura = 28);

} // namespace ui
