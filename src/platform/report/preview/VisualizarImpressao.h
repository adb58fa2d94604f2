#pragma once
// A janela "Visualizar Impressao": mostra o Documento página a página, com zoom, navegação,
// configuração da página, impressão e gravação nos formatos que o relatório declara.
// Roda por interacao().executa; os testes a acham pelo objectName "VisualizarImpressao".
// A primeira página aparece logo: as outras são compostas depois, aos poucos, com a janela já aberta; quem
// precisa delas todas (a última página, imprimir, salvar, documento()) espera o fim da composição.
#include "report/layout/Composicao.h"

#include <QDialog>
#include <QTimer>

#include <memory>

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

    const Documento& documento() const; // todas as páginas (termina a composição)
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
    void mostraContagem();
    void compoeMais(); // mais páginas, sem prender a janela; volta pela fila de eventos até o fim
    // Um comando da janela: o erro é mostrado; se foi a composição que falhou, a prévia fecha (não há o resto).
    void comando(const std::function<void()>& acao);
    const Documento& doc() const { return m_composicao->documento(); }
    int paginas() const; // o total, quando a composição terminou; as prontas, enquanto não
    bool adotaPapel(const QPrinter& impressora); // true quando o papel mudou

    Definicao m_def;
    Parametros m_par;
    std::unique_ptr<Composicao> m_composicao;
    QTimer m_compoe;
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
