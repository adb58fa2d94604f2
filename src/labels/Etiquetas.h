#pragma once
// Montagem das linhas das etiquetas, sem interface: as telas e os testes chamam estas funções.
// Também a leitura dos arquivos de posição das etiquetas (etiqueta1.INI e etiqueta2.INI).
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

// Os símbolos de uma linha de etiquetas. Cada símbolo fica no espaço da sua etiqueta: começa onde o desenho
// o põe, não passa da caixa do desenho e termina ao menos dez módulos antes da borda esquerda da etiqueta
// seguinte (ou do fim da área útil), a zona de silêncio sem a qual o leitor não acha o começo nem o fim
// dele. O módulo é de um pixel de relatório, mais estreito onde o símbolo não caberia. Em altura, as barras
// não passam do pé da banda, onde começa a linha de baixo.
class SimbolosDaLinha
{
public:
    // xs: onde começa o símbolo de cada posição (os elementos Barras1, Barras2 ...); larguraPx: a caixa do
    // desenho; bordas: a borda esquerda da etiqueta de cada posição (a mais à esquerda entre os textos e as
    // barras dela); fim: a largura útil. Tudo em mm a partir da margem esquerda, menos larguraPx.
    SimbolosDaLinha(const QList<double>& xs, double larguraPx, const QList<double>& bordas, double fim);

    // A caixa de barras da posição k (0 = a primeira), de y para baixo: alturaPx no máximo, sem passar do pé
    // da banda (mm); numa banda baixa demais, a altura mínima que ainda se lê.
    relatorio::Elemento elemento(int k, double y, double alturaPx, double alturaBanda) const;
    // Entrega à banda as barras de cada posição (modulos: um por posição; vazio, sem símbolo).
    void define(relatorio::Contexto& c, const QStringList& modulos) const;

private:
    struct Lugar
    {
        QString nome;       // o elemento de barras
        double x = 0;       // mm, a partir da margem esquerda
        double largura = 0; // a caixa: a do desenho, cortada na borda seguinte
        double limite = 0;  // a borda esquerda da etiqueta seguinte, ou o fim da área útil
    };

    // Os módulos de cada posição, cada um seguido dos módulos claros que, pintados na caixa, dão ao símbolo
    // o módulo que cabe no seu lugar, com a zona de silêncio dele e a do vizinho à direita (dez módulos do
    // mais largo dos dois).
    QStringList ajusta(const QStringList& modulos) const;

    QList<Lugar> m_lugares;
};
