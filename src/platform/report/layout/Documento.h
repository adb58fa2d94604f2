#pragma once
// O relatório composto: páginas de itens já posicionados, em mm a partir do canto do papel.
// A prévia, a impressora, o PDF e as exportações leem só isto.
#include "report/model/Definicao.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace relatorio {

struct Item
{
    enum class Tipo { Texto, Linha, Retangulo, Imagem, Barras };
    // Os campos pequenos juntos: um relatório grande tem centenas de milhares de itens.
    Tipo tipo = Tipo::Texto;
    TipoBanda banda = TipoBanda::Detalhe;
    Alinhamento alinhamento = Alinhamento::Esquerda;
    bool corta = false;
    bool preenchido = false;
    QRectF ret;                   // mm no papel; num texto sem largura, largura 0
    QString nome;                 // nome do elemento que o gerou
    QString texto;
    Fonte fonte;
    double espessura = 0.26;
    double larguraModulo = 0;
    QImage imagem;
    QString modulos;
};

struct PaginaDoc
{
    QList<Item> itens;
};

struct Documento
{
    QString nome;
    QPageSize papel = QPageSize(QPageSize::Letter);
    bool paisagem = false;
    QSizeF tamanho;               // mm
    Pagina::Zoom zoom = Pagina::Zoom::LarguraPagina;
    int zoomPercentual = 100;
    QList<Formato> exportacoes;
    QList<PaginaDoc> paginas;

    int contagem() const { return paginas.size(); }
    // Textos de uma página, em ordem de leitura (de cima para baixo, da esquerda para a direita).
    QStringList textos(int pagina) const;
    // Textos dos itens com este nome, em todas as páginas, em ordem.
    QStringList textosDe(const QString& nome) const;
};

// Os textos de uma página agrupados em linhas impressas (mesma altura no papel), cada linha da
// esquerda para a direita; base das exportações em texto, planilha e RTF. Com traços, as linhas
// horizontais entram também (cada uma na sua linha impressa).
QList<QList<const Item*>> LinhasImpressas(const PaginaDoc& pagina, bool comTracos = false);

} // namespace relatorio
