#pragma once
// Apoio dos testes das etiquetas: os produtos de exemplo, a prévia roteirizada e a leitura dos códigos
// de barras de uma página pelo zbarimg.
#include "report/layout/Documento.h"

#include <QImage>
#include <QStringList>
#include <functional>

class BancoTeste;
class InteracaoTeste;

// Produtos: 000012 (nome longo, 12,5), 7891234567895 (EAN-13, 0,5), 9780201379624 (EAN-13, sem preço),
// 4006381333932 (13 dígitos com o verificador errado, 3), ABC-12 (3,99) e 000100 (100).
void ProdutosEtiqueta(BancoTeste& banco);

// Os símbolos lidos ("EAN-13:7891234567895", "CODE-39:000012", "CODE-93:..."), em ordem.
QStringList LeCodigos(const QImage& imagem);
// Os símbolos de uma página, desenhada a 600 pontos por polegada.
QStringList LeCodigos(const relatorio::Documento& doc, int pagina);

// Cada símbolo da página lido sozinho (a caixa dele recortada da página de 600 pontos por polegada, com
// margens brancas), na ordem dos itens; "" para um símbolo que não se lê.
QStringList LeCadaSimbolo(const relatorio::Documento& doc, int pagina);

// Roda a ação que abre a prévia e devolve o documento que ela mostrou (a prévia fecha em seguida).
// Quando a pasta QUORVEL_ETIQUETAS está definida, grava lá o PDF com o nome dado.
relatorio::Documento Previa(InteracaoTeste& i, const std::function<void()>& acao, const QString& nome = {});
