#pragma once
// Definição de um relatório de bandas: página, bandas e elementos, em milímetros.
// Um relatório é uma Definicao montada pelo seu formulário; a composição (layout/) a transforma
// num Documento, que a pintura, a prévia e as exportações usam.
//
//   Definicao d;
//   d.dados = &rela;                                    // linhas do detalhe, já ordenadas
//   d.cabecalhoPagina = Banda(24, {Rotulo("Titulo", 0, 0, "Quorvel - X", Fonte().tamanho(13).emNegrito())});
//   Grupo g; g.campo = "CLASSE"; g.cabecalho = Banda(5, {CampoDado("Grupo", 0, 0, "CLASSE")});
//   g.rodape = Banda(5, {Rotulo("Soma", 150, 0, "", {}, Alinhamento::Direita, 40)});
//   g.rodape->antesImprimir = [](Contexto& c) { c.define("Soma", Texto(c.var("soma"))); c.var("soma") = 0; };
//   d.grupos.append(g);
//   d.detalhe = Banda(4, {CampoDado("Nome", 0, 0, "NOME")});
//   d.detalhe->antesImprimir = [](Contexto& c) { c.var("soma") += c.real("VALOR"); };
//   relatorio::Visualiza(d);                            // ou ImprimeDireto(d)
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QVarLengthArray>
#include <functional>
#include <optional>

namespace db {
class Registros;
}

namespace relatorio {

// Pixels de relatório (96 por polegada) em milímetros.
constexpr double Px(double pixels) { return pixels * 25.4 / 96.0; }

enum class Alinhamento { Esquerda, Direita, Centro };

struct Fonte
{
    QString nome = QStringLiteral("Arial"); // "Arial" e "Lucida Console" viram as Liberation na pintura
    double pontos = 8;
    bool negrito = false;
    bool italico = false;
    bool sublinhado = false;

    Fonte& tamanho(double p) { pontos = p; return *this; }
    Fonte& emNegrito(bool n = true) { negrito = n; return *this; }
};

// Altura de uma linha de texto da fonte, em mm (o espaço que um rótulo ocupa).
double AlturaLinha(const Fonte& fonte);

enum class Formato { Pdf, Texto, Rtf, Planilha, Html };

struct Pagina
{
    QPageSize papel = QPageSize(QPageSize::Letter);
    bool paisagem = false;
    double margemSuperior = 10, margemInferior = 10, margemEsquerda = 10, margemDireita = 10; // mm
    bool imprimeVazio = true;  // sem linhas, imprime uma página com cabeçalhos e sumário
    enum class Zoom { LarguraPagina, PaginaInteira, Percentual } zoom = Zoom::LarguraPagina;
    int zoomPercentual = 100;

    QSizeF tamanho() const;              // mm, já na orientação
    double larguraUtil() const { return tamanho().width() - margemEsquerda - margemDireita; }
};

class Contexto;

// Um elemento dentro de uma banda; posição e tamanho em mm a partir do canto da banda
// (x a partir da margem esquerda).
struct Elemento
{
    enum class Tipo { Texto, Linha, Retangulo, Imagem, Barras };
    Tipo tipo = Tipo::Texto;
    QString nome;                 // nome do componente ("QRLabel2"); os ganchos o usam
    double x = 0, y = 0;
    double largura = 0;           // 0 num texto: tamanho do conteúdo, a partir de x
    double altura = 0;            // 0 num texto: a altura da linha da fonte
    Fonte fonte;
    Alinhamento alinhamento = Alinhamento::Esquerda;
    bool corta = false;           // texto cortado na largura
    bool visivel = true;

    QString texto;                                      // texto fixo (rótulo)
    std::function<QString(const Contexto&)> conteudo;   // texto de dado, de sistema ou calculado

    double espessura = 0.26;      // linhas e contornos, mm
    bool preenchido = false;      // retângulo cheio
    QImage imagem;
    std::function<QImage(const Contexto&)> imagemCalculada;
    QString modulos;              // barras: '1' barra, '0' espaço
    std::function<QString(const Contexto&)> modulosCalculados;
    double larguraModulo = 0;     // mm; 0: os módulos se esticam na largura; >0: estreitados para caber
};

// Construtores dos elementos de uso comum.
Elemento Rotulo(const QString& nome, double x, double y, const QString& texto, const Fonte& fonte = {},
                Alinhamento a = Alinhamento::Esquerda, double largura = 0);
// Texto de um campo da linha atual; sem formato, o texto padrão do valor.
Elemento CampoDado(const QString& nome, double x, double y, const QString& campo, const Fonte& fonte = {},
                   Alinhamento a = Alinhamento::Esquerda, double largura = 0,
                   std::function<QString(const QVariant&)> formato = {});
// Texto calculado na hora de imprimir.
Elemento Calculado(const QString& nome, double x, double y, std::function<QString(const Contexto&)> conteudo,
                   const Fonte& fonte = {}, Alinhamento a = Alinhamento::Esquerda, double largura = 0);
// Data e hora da composição; formato do QDateTime (padrão "dd/MM/yy HH:mm:ss").
Elemento DataHora(const QString& nome, double x, double y, const Fonte& fonte = {},
                  const QString& formato = QStringLiteral("dd/MM/yy HH:mm:ss"), Alinhamento a = Alinhamento::Esquerda,
                  double largura = 0);
// Número da página: a primeira página recebe 'primeiro'; 'formato' escreve o número.
Elemento NumeroPagina(const QString& nome, double x, double y, const Fonte& fonte = {}, int primeiro = 1,
                      std::function<QString(int)> formato = {}, Alinhamento a = Alinhamento::Esquerda,
                      double largura = 0);
Elemento LinhaH(const QString& nome, double x, double y, double largura, double espessura = 0.26);
Elemento Retangulo(const QString& nome, double x, double y, double largura, double altura, bool preenchido = false,
                   double espessura = 0.26);
Elemento Figura(const QString& nome, double x, double y, double largura, double altura, const QImage& imagem);
// Padrão de barras: módulos '1'/'0' calculados por linha; com larguraModulo > 0 cada módulo tem essa
// largura (mais estreita quando o símbolo não cabe: sai inteiro na largura); com 0, os módulos se esticam
// na largura.
Elemento Barras(const QString& nome, double x, double y, double largura, double altura,
                std::function<QString(const Contexto&)> modulos, double larguraModulo = 0);

enum class TipoBanda
{
    CabecalhoPagina, Titulo, CabecalhoColunas, CabecalhoGrupo, Detalhe, RodapeGrupo, CabecalhoSubDetalhe, SubDetalhe,
    RodapeSubDetalhe, Sumario, RodapePagina
};

struct Banda
{
    double altura = 0;                           // mm (Px() para pixels de relatório)
    QList<Elemento> elementos;
    std::function<void(Contexto&)> antesImprimir; // lê a linha, calcula textos, soma totais; pode cancelar
    bool novaPagina = false;                     // começa sempre numa página nova

    Banda() = default;
    explicit Banda(double alt, QList<Elemento> els = {}) : altura(alt), elementos(std::move(els)) {}
    Banda& com(const Elemento& e) { elementos.append(e); return *this; }
    Elemento* elemento(const QString& nome);
};

// Um grupo: começa de novo sempre que a chave muda (as linhas vêm ordenadas por ela).
struct Grupo
{
    QString campo;                                           // chave: o valor deste campo
    std::function<QVariant(const Contexto&)> chave;          // ou uma chave calculada
    std::optional<Banda> cabecalho;
    std::optional<Banda> rodape;                             // imprime no fim de cada grupo
    bool repeteCabecalho = false;                            // cabeçalho de novo no alto de cada página
};

// Linhas de outros registros, por linha do detalhe (mestre-detalhe).
struct SubDetalhe
{
    const db::Registros* dados = nullptr;
    // Quais linhas de 'dados' pertencem à linha mestre (vazio: todas).
    std::function<bool(const Contexto& mestre, const Contexto& detalhe)> pertence;
    QString campoMestre, campoDetalhe;                       // ou a igualdade destes dois campos
    std::optional<Banda> cabecalho, detalhe, rodape;
    bool imprimeVazio = false;                               // cabeçalho e rodapé mesmo sem linhas
};

struct Definicao
{
    QString nome;                        // nome do documento (sugestão de arquivo)
    Pagina pagina;
    const db::Registros* dados = nullptr;  // linhas do detalhe, na ordem da sua vista
    std::optional<Banda> cabecalhoPagina, titulo, cabecalhoColunas, detalhe, sumario, rodapePagina;
    QList<Grupo> grupos;                 // do mais externo ao mais interno
    QList<SubDetalhe> subDetalhes;
    QList<Formato> exportacoes{Formato::Pdf, Formato::Texto, Formato::Rtf, Formato::Planilha};

    // Elemento de qualquer banda pelo nome (nulo quando não há).
    Elemento* elemento(const QString& nome);
    // Texto fixo de um elemento (como o lançador muda o Caption de um rótulo); erro quando não existe.
    void defineTexto(const QString& nome, const QString& texto);
};

// Valores que a composição recebe de fora: a hora do relatório e textos livres do lançador.
struct Parametros
{
    QDateTime agora;                     // inválido: db::Agora() no momento da composição
    QHash<QString, QVariant> valores;
};

// Uma linha de registros vista pela composição (sem mover a linha atual de ninguém).
class LinhaRel
{
public:
    LinhaRel() = default;
    LinhaRel(const db::Registros* r, int posicao) : m_r(r), m_pos(posicao) {}
    bool valida() const;
    int posicao() const { return m_pos; }
    const db::Registros* registros() const { return m_r; }
    QVariant valor(const QString& campo) const;
    QString texto(const QString& campo) const;   // texto padrão
    double real(const QString& campo) const;     // nulo ou não número: 0
    int inteiro(const QString& campo) const;

private:
    const db::Registros* m_r = nullptr;
    int m_pos = -1;
};

// O que um gancho de banda vê e pode mudar enquanto a banda é preparada.
class Contexto
{
public:
    Contexto(TipoBanda banda, LinhaRel linha, LinhaRel mestre, int pagina, QHash<QString, double>* variaveis,
             const Parametros* parametros);

    TipoBanda banda() const { return m_banda; }
    const LinhaRel& linha() const { return m_linha; }      // a linha atual (no subdetalhe, a do detalhe)
    const LinhaRel& mestre() const { return m_mestre; }    // no subdetalhe, a linha mestre
    QVariant valor(const QString& campo) const { return m_linha.valor(campo); }
    QString texto(const QString& campo) const { return m_linha.texto(campo); }
    double real(const QString& campo) const { return m_linha.real(campo); }
    int inteiro(const QString& campo) const { return m_linha.inteiro(campo); }
    int pagina() const { return m_pagina; }                // página em que a banda cai (1 = primeira)
    const Parametros& parametros() const { return *m_parametros; }
    QDateTime agora() const { return m_parametros->agora; }

    // Totais correntes: pertencem à composição e começam em 0 a cada composição.
    double& var(const QString& nome) { return (*m_variaveis)[nome]; }
    double var(const QString& nome) const { return m_variaveis->value(nome); }

    // Mudanças só para esta impressão da banda.
    void define(const QString& elemento, const QString& texto) { poe(m_textos, elemento, texto); }
    void defineImagem(const QString& elemento, const QImage& imagem) { poe(m_imagens, elemento, imagem); }
    void defineBarras(const QString& elemento, const QString& modulos) { poe(m_barras, elemento, modulos); }
    void oculta(const QString& elemento) { poe(m_ocultos, elemento, true); }
    void mostra(const QString& elemento) { poe(m_ocultos, elemento, false); }
    bool imprime = true;                                   // false: a banda não sai desta vez

    // Para a composição: o que a banda mudou no elemento (nulo quando não mudou).
    void definePagina(int pagina) { m_pagina = pagina; }
    const QString* textoDefinido(const QString& elemento) const { return acha(m_textos, elemento); }
    const QImage* imagemDefinida(const QString& elemento) const { return acha(m_imagens, elemento); }
    const QString* barrasDefinidas(const QString& elemento) const { return acha(m_barras, elemento); }
    const bool* ocultoDefinido(const QString& elemento) const { return acha(m_ocultos, elemento); }

private:
    // Poucas mudanças por banda: uma lista curta, sem espalhamento, e a última mudança de um elemento vale.
    template <typename T>
    using Mudancas = QVarLengthArray<std::pair<QString, T>, 3>;
    template <typename T>
    static void poe(Mudancas<T>& lista, const QString& elemento, const T& valor)
    {
        for (auto& [nome, v] : lista)
            if (nome == elemento) {
                v = valor;
                return;
            }
        lista.append({elemento, valor});
    }
    template <typename T>
    static const T* acha(const Mudancas<T>& lista, const QString& elemento)
    {
        for (const auto& [nome, v] : lista)
            if (nome == elemento)
                return &v;
        return nullptr;
    }

    TipoBanda m_banda;
    LinhaRel m_linha, m_mestre;
    int m_pagina;
    QHash<QString, double>* m_variaveis;
    const Parametros* m_parametros;
    Mudancas<QString> m_textos;
    Mudancas<QImage> m_imagens;
    Mudancas<QString> m_barras;
    Mudancas<bool> m_ocultos;
};

} // namespace relatorio
