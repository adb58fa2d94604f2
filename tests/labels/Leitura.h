#pragma once
// Apoio dos testes das etiquetas: os produtos de exemplo, a prévia roteirizada e a leitura dos códigos
// de barras das páginas impressas pelo zbarimg e pelo ZXingReader.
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
// Quarenta produtos de códigos de 1 a 14 caracteres que o Code 39 codifica (nenhum é EAN-13), com os
// nomes cheios de descendentes (gjpqy, Ç, Q); com as duas listas de cima, cada tamanho ao menos duas vezes.
void ProdutosDeTodosOsTamanhos(BancoTeste& banco);
// Um código de cada tamanho, de 1 a 14 caracteres, todos desses produtos.
QStringList UmCodigoDeCadaTamanho();
// Os códigos dos dezesseis produtos das duas primeiras listas (com 'todosOsTamanhos', também os quarenta),
// na ordem de código das etiquetas.
QStringList TodosOsCodigos(bool todosOsTamanhos = false);
// O que se lê do símbolo de etiqueta de um desses códigos: EAN-13 para os EAN-13 com o verificador certo,
// senão o alternativo ("CODE-39" ou "CODE-93").
QString LidoDaEtiqueta(const QString& codigo, const QString& alternativo);

// Os símbolos lidos ("EAN-13:7891234567895", "CODE-39:000012", "CODE-93:..."), em ordem.
QStringList LeCodigos(const QImage& imagem);
// O documento gravado em PDF como a prévia o grava e passado a pontos pretos e brancos, como uma impressora o
// imprime ("pdftoppm -gray -aa no -aaVector no" a 'dpi' pontos por polegada); cada página lida inteira, vizinhos
// incluídos, pelo zbarimg e pelo ZXingReader. Para cada símbolo posto (na ordem dos itens), os códigos que cada
// leitor leu dentro da caixa dele: "" quando nada se leu ali, "A|B" quando se leu mais de um. As leituras fora de
// toda caixa vão para 'fora' ("zbar: CODE-39:X em 10,20"), e também cada símbolo impresso cujos elementos não têm
// todos o mesmo número inteiro de pontos por módulo ("símbolo 3: pede 1, 2, 1... módulos; impressos 2, 3, 1... pontos").
struct PaginaLida
{
    QStringList zbar, zxing, fora;
};
QList<PaginaLida> LeImpresso(const relatorio::Documento& doc, int dpi);
// Confere as leituras com o esperado de cada página (um código por símbolo, "CODE-39:000012"): devolve as
// diferenças, uma por símbolo e leitor, e as leituras fora das caixas; 'contagem' recebe "zbar 55 de 56,
// ZXing 56 de 56".
QStringList FaltasDeLeitura(const QList<PaginaLida>& lidas, const QList<QStringList>& esperado, QString& contagem);

// Os símbolos da página sobre os quais cai tinta de algum texto (a página só com os textos, desenhada a
// 300 pontos por polegada; qualquer ponto que não seja branco, nos pontos inteiros dentro da caixa das barras,
// descendentes incluídos): "Barras1 a 20,5 mm" por símbolo atingido, na ordem dos itens.
QStringList TextosSobreBarras(const relatorio::Documento& doc, int pagina);

// As zonas de silêncio medidas na página (a linha do meio das barras desenhada a 2400 pontos por polegada):
// dos dois lados de cada símbolo, até a tinta mais próxima (barras ou texto) ou a borda do papel, ao menos
// dez vezes a barra mais fina dele; num EAN-13 (lidos: o esperado de cada símbolo, "EAN-13:..."), onze à
// esquerda e sete à direita. Uma falta por lado, "Barras2 a 20,5 mm: 6,1 módulos à direita".
QStringList FaltasDeSilencio(const relatorio::Documento& doc, int pagina, const QStringList& lidos);

// O primeiro ponto inteiro de uma impressora de 'dpi' pontos por polegada, contados da borda do papel, a partir de
// 'mm' (mm também).
double NoPontoSeguinte(double mm, int dpi);

// Roda a ação que abre a prévia e devolve o documento que ela mostrou (a prévia fecha em seguida).
// Quando a pasta QUORVEL_ETIQUETAS está definida, grava lá o PDF com o nome dado.
relatorio::Documento Previa(InteracaoTeste& i, const std::function<void()>& acao, const QString& nome = {});
