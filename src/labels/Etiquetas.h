#pragma once
// Montagem das linhas das etiquetas, sem interface: as telas e os testes chamam estas funções.
// Também a leitura dos arquivos de posição das etiquetas (etiqueta1.INI e etiqueta2.INI).
#include "barcode/Barras.h"
#include "db/Dataset.h"
#include "memtable/TabelaMemoria.h"
#include "report/model/Definicao.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

struct ProdutoEtiqueta
{
    QString codigo;
    QString nome;
    QVariant valor; // VALOR como está no produto (nulo vale 0)
};

// Os produtos de 'de' a 'ate' (códigos comparados como texto), em ordem de código. Deixa o filtro e a ordem
// na tabela de produtos, que a tela desliga ao fechar.
QList<ProdutoEtiqueta> ProdutosDaFaixa(db::Registros& tabProd, const QString& de, const QString& ate);
// Abre a tabela de produtos (sem filtro, em ordem de código) e dá o primeiro e o último código.
std::pair<QString, QString> AbrePorCodigo(db::Dataset& tabProd);
// O produto da linha atual.
ProdutoEtiqueta ProdutoAtual(const db::Registros& tabProd);

// Os dezesseis campos de texto das etiquetas de folha (INDEX, Cod1, nom1, Cus1, ... Cod5, Nom5, Cus5).
void DeclaraEtiquetas(db::TabelaMemoria& table1);

// Etiquetas grandes: opcao = posição da escolha de cópias ("01 de cada" = 0, "04 de cada" = 1 ...),
// porLinha = etiquetas por linha (1 a 4). Sem preço, cus fica vazio.
void MontaEtiquetas(db::TabelaMemoria& table1, const QList<ProdutoEtiqueta>& produtos, int opcao, int porLinha,
                    bool semPreco);
// Página de códigos digitados: uma linha por código (quinze), as quatro posições do produto achado,
// só INDEX quando não foi achado.
void MontaPagina(db::TabelaMemoria& table1, const QList<std::optional<ProdutoEtiqueta>>& linhas);
// Etiquetas pequenas: cinco produtos seguidos por linha.
void MontaSimples(db::TabelaMemoria& table1, const QList<ProdutoEtiqueta>& produtos);

// Etiquetas da Argox: uma linha de 'etiqueta' por cópia e uma de 'etiqueta2' por tira de três.
void DeclaraArgox(db::TabelaMemoria& etiqueta, db::TabelaMemoria& etiqueta2);
void MontaArgox(db::TabelaMemoria& etiqueta, db::TabelaMemoria& etiqueta2, const QList<ProdutoEtiqueta>& produtos,
                int copias);

// Valores inteiros de um arquivo de posições: sem o arquivo, os padrões; uma linha que falta ou não é
// número inteiro, a reserva dela. 'padroes' e 'reservas' têm um valor por linha lida.
QList<int> LeValoresEtiqueta(const QString& caminho, const QList<int>& padroes, const QList<int>& reservas);

// Posições da folha, já dentro da página.
struct PosicoesEtiqueta
{
    double alturaBanda = 0;  // mm
    QList<double> esquerdas; // mm, a partir da margem esquerda
    double fonte = 7;        // pontos
};
// Banda de ao menos 1 pixel e no máximo a área útil, margem de cima dentro do papel, esquerdas dentro
// da largura útil, fonte de 1 a 72 pontos. Valores em pixels de relatório; o topo em mm.
PosicoesEtiqueta AjustaNaPagina(relatorio::Pagina& pagina, int alturaPx, int topoMm, const QList<int>& esquerdasPx,
                                int fonte = 7);

// As alturas de uma banda de etiquetas: as barras ficam entre os textos de cima e os de baixo e nenhum texto
// toca nelas, descendentes incluídos (cada texto ocupa a altura da linha da sua fonte). Onde um texto de cima
// chegaria às barras, elas começam logo abaixo dele e ficam mais baixas; as barras não passam do pé da banda
// nem do primeiro texto de baixo. Quando sobraria menos que a altura mínima que ainda se lê, as barras ficam
// com ela (junto ao pé), os textos de cima sobem o que for preciso (o de cima até o topo da banda) e o que
// ainda passar do topo das barras é cortado ali. Numa banda mais baixa que essa altura mínima não há barras.
class AlturasDaEtiqueta
{
public:
    struct Texto
    {
        double topoPx = 0;
        relatorio::Fonte fonte;
    };
    // Tudo em pixels de relatório a partir do topo da banda, menos a altura da banda (mm); abaixoPx: o topo do
    // primeiro texto debaixo das barras (0: nenhum).
    AlturasDaEtiqueta(double alturaBanda, double topoBarrasPx, double alturaBarrasPx, const QList<Texto>& acima,
                      double abaixoPx = 0);

    double topoBarras() const { return m_topo; }     // mm
    double alturaBarras() const { return m_altura; } // mm
    // Um texto de cima no seu lugar: subido, e cortado no topo das barras quando passaria dele (sem altura, oculto).
    relatorio::Elemento texto(relatorio::Elemento e) const;

private:
    double m_topo = 0, m_altura = 0, m_subida = 0;
};

// Os símbolos de uma linha de etiquetas, na resolução da impressora. Cada símbolo fica no espaço da sua etiqueta:
// começa onde o desenho o põe (no primeiro ponto da impressora a partir dali), não passa da caixa do desenho e
// termina antes da borda esquerda da etiqueta seguinte (ou do fim da área útil) com a zona de silêncio da norma
// dele; entre dois vizinhos fica a maior das duas zonas. O módulo é um número inteiro de pontos da impressora,
// o maior que cabe até o pixel de relatório do desenho (3 pontos a 300 por polegada, 2 a 203), e os elementos
// largos, múltiplos exatos dele; um símbolo que não cabe nem com um ponto por módulo não se imprime.
class SimbolosDaLinha
{
public:
    // xs: onde começa o símbolo de cada posição (os elementos Barras1, Barras2 ...); larguraPx: a caixa do
    // desenho; bordas: a borda esquerda da etiqueta de cada posição (a mais à esquerda entre os textos e as
    // barras dela); fim: a largura útil. Tudo em mm a partir da margem esquerda, menos larguraPx. margem: a
    // margem esquerda da página (mm), porque os pontos da impressora contam da borda do papel; dpi: os pontos
    // por polegada da impressora (300 nas folhas: pontos inteiros também a 600; 203 na de etiquetas).
    SimbolosDaLinha(const QList<double>& xs, double larguraPx, const QList<double>& bordas, double fim, double margem,
                    int dpi);

    // A caixa de barras da posição k (0 = a primeira), nas alturas da banda.
    relatorio::Elemento elemento(int k, const AlturasDaEtiqueta& alturas) const;
    // Entrega à banda as barras de cada posição (um símbolo por posição; sem módulos, nenhum).
    void define(relatorio::Contexto& c, const QList<barras::Simbolo>& simbolos) const;

    // Os pontos de cada posição ('1' preto, '0' branco; vazio, nada se imprime).
    QStringList pontos(const QList<barras::Simbolo>& simbolos) const;

private:
    struct Lugar
    {
        QString nome;       // o elemento de barras
        double x = 0;       // mm, a partir da margem esquerda, num ponto inteiro da impressora
        double largura = 0; // a caixa: a do desenho, cortada na borda seguinte
        double limite = 0;  // a borda esquerda da etiqueta seguinte, ou o fim da área útil
    };

    QList<Lugar> m_lugares;
    double m_margem = 0;
    double m_ponto = 0;   // mm
    int m_maiorModulo = 1; // pontos
};
