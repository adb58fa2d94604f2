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
// Mais dez EAN-13, um por linha da tabela de paridade (primeiro dígito de 0 a 9): d78912345678 e o verificador.
void ProdutosParidades(BancoTeste& banco);
// Os códigos dos dezesseis produtos das duas listas, em ordem de código.
QStringList TodosOsCodigos();
// O que se lê do símbolo de etiqueta de um desses códigos: EAN-13 para os EAN-13 com o verificador certo,
// senão o alternativo ("CODE-39" ou "CODE-93").
QString LidoDaEtiqueta(const QString& codigo, const QString& alternativo);

// Os símbolos lidos ("EAN-13:7891234567895", "CODE-39:000012", "CODE-93:..."), em ordem.
QStringList LeCodigos(const QImage& imagem);
// A página desenhada a 'dpi' pontos por polegada e lida inteira pelo zbarimg, vizinhos incluídos. Para cada
// símbolo posto (na ordem dos itens), os códigos lidos dentro da caixa dele: "" quando nada se leu ali,
// "A|B" quando se leu mais de um. As leituras fora de toda caixa vão para 'fora'.
QStringList LeSimbolosNaPagina(const relatorio::Documento& doc, int pagina, double dpi, QStringList& fora);

// Os símbolos da página sobre os quais cai tinta de algum texto (a página só com os textos, desenhada a
// 300 pontos por polegada): "Barras1 a 20,5 mm" por símbolo atingido, na ordem dos itens.
QStringList TextosSobreBarras(const relatorio::Documento& doc, int pagina);

// As zonas de silêncio medidas na página (a linha do meio das barras desenhada a 2400 pontos por polegada):
// dos dois lados de cada símbolo, até a tinta mais próxima (barras ou texto) ou a borda do papel, ao menos
// dez vezes a barra mais fina dele. Uma falta por lado, "Barras2 a 20,5 mm: 6,1 módulos à direita".
QStringList FaltasDeSilencio(const relatorio::Documento& doc, int pagina);

// Roda a ação que abre a prévia e devolve o documento que ela mostrou (a prévia fecha em seguida).
// Quando a pasta QUORVEL_ETIQUETAS está definida, grava lá o PDF com o nome dado.
relatorio::Documento Previa(InteracaoTeste& i, const std::function<void()>& acao, const QString& nome = {});
