#pragma once
// Comportamentos de teclado e de edição que as telas repetem.
#include "db/Conversao.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QWidget;

namespace ui {

// Enter leva ao próximo campo da lista (a tecla é consumida). O último da lista não tem seguinte.
void OrdemEnter(const QList<QWidget*>& ordem);
// Enter num campo leva ao destino dado (a tecla é consumida).
void EnterVaiPara(QWidget* de, QWidget* para);
// Enter num campo roda a ação (a tecla é consumida).
void AoEnter(QWidget* campo, std::function<void()> acao);

// Toda letra digitada vira maiúscula (e o texto fica composto, como no limite).
void CaixaAlta(QLineEdit* edit);
// Toda letra digitada vira minúscula.
void CaixaBaixa(QLineEdit* edit);
// Um '.' digitado vira ','.
void VirgulaDecimal(QLineEdit* edit);
// Número de uma caixa que vai para uma linha, pela conversão verificada (db::LeValor, db::LeQuantidade).
// Recusado: a mensagem de valor numérico e o foco de volta na caixa (ui::Foco: o texto selecionado); nada.
std::optional<double> NumeroDaCaixa(QLineEdit* caixa, db::NumeroLido (*le)(const QString&));
// A recusa de um número: "    valor tem quer ser numerico      " e o foco de volta na caixa, pelo ui::Foco.
void RecusaNumero(QWidget* caixa);
// Limite de caracteres da caixa, contados como a coluna os conta (pontos de código do texto composto, db::Corta):
// o texto da caixa fica composto (NFC), e um caractere como quem lê o vê (uma bandeira, um emoji com tom de pele,
// uma letra com acento combinado) entra inteiro ou não entra; um texto colado maior é cortado em caracteres
// inteiros. Toda caixa limitada usa este no lugar de setMaxLength, que conta metades e parte caracteres.
void LimitaCaracteres(QLineEdit* edit, int caracteres);
// O limite posto por LimitaCaracteres (0: sem limite).
int LimiteCaracteres(const QLineEdit* edit);
// Mostra "*" no lugar de cada caractere.
void Senha(QLineEdit* edit);

// Chamado quando o foco sai do campo para outro campo da mesma janela. Não roda de novo enquanto
// roda (uma mensagem tira o foco), nem quando o foco vai para um dos controles de saída dados
// (Retornar, fechar), que assim sempre funcionam.
void AoSair(QWidget* campo, std::function<void()> acao, const QList<QWidget*>& saidas = {});
// Chamado quando o foco entra no campo.
void AoEntrar(QWidget* campo, std::function<void()> acao);

// Nome acessível: o texto do rótulo, senão o nome do componente. Num QLabel, que mostra um valor,
// é o de RotuloDeValor.
void NomeAcessivel(QWidget* w, const QString& rotulo = {});
// Um rótulo que mostra um valor (nome do produto, saldo, custo): o nome acessível é o texto mostrado,
// acompanhando cada troca; a legenda vai na descrição acessível.
void RotuloDeValor(QLabel* valor, const QString& legenda);

} // namespace ui
