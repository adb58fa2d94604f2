#pragma once
// A janela "Visualizar Impressao": mostra o Documento página a página, com zoom, navegação,
// configuração da página, impressão e gravação nos formatos que o relatório declara.
// Roda por interacao().executa; os testes a acham pelo objectName "VisualizarImpressao".
#include "report/layout/Composicao.h"

#include <QDialog>

class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace relatorio {

class VisualizarImpressao : public QDialog
{
    Q_OBJECT
public:
    explicit VisualizarImpressao(Definicao definicao, Parametros parametros = {}, QWidget* parent = nullptr);

    const Documento& documento() const { return m_doc; }
    int paginaAtual() const { return m_pagina; }   // 0 = primeira
    double escala() const { return m_dpi / 25.4; } // pixels de tela por mm na visualização

    QPushButton* BotaoPrimeira;
    QPushButton* BotaoAnterior;
    QPushButton* BotaoProxima;
    QPushButton* BotaoUltima;
    QPushButton* BotaoLargura;
    QPushButton* BotaoInteira;
    QPushButton* BotaoZoom100;
    QPushButton* BotaoConfigura;
    QPushButton* BotaoImprime;
    QPushButton* BotaoSalva;
    QPushButton* BotaoFecha;
    QLabel* RotuloPagina;

    void vaiPara(int pagina);
    void larguraDaPagina();
    void paginaInteira();
    void zoomPercentual(int pct);
    void configuraPagina();  // diálogo da página; papel novo, composição nova
    void imprime();          // diálogo da impressora e impressão
    void salva();            // escolha do arquivo e do formato

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    enum class Modo { Largura, Inteira, Percentual };
    void recompoe();
    void ajustaZoom();
    void mostra();
    bool adotaPapel(const QPrinter& impressora); // true quando o papel mudou

    Definicao m_def;
    Parametros m_par;
    Documento m_doc;
    int m_pagina = 0;
    Modo m_modo = Modo::Largura;
    int m_percentual = 100;
    double m_dpi = 96;
    QScrollArea* m_area;
    QLabel* m_folha;
};

// A impressora da sessão (a "impressora atual"): a configuração feita numa prévia vale para as próximas.
QPrinter& ImpressoraAtual();

// Abre a prévia modal e volta quando ela fecha.
void Visualiza(const Definicao& definicao, const Parametros& parametros = {});
// Imprime na impressora atual, sem prévia.
void ImprimeDireto(const Definicao& definicao, const Parametros& parametros = {});

} // namespace relatorio
