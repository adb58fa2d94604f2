#pragma once
// Linhas guardadas em memória com linha atual, filtro, ordem e localização.
// Base do Dataset (linhas de uma consulta) e da TabelaMemoria (tabela só em memória).
#include "Recusas.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <vector>

namespace db {

enum class Tipo { Texto, Inteiro, Real, Data, DataHora, Blob };

class Registros;

// Se a memória de muitas linhas soltas volta ao sistema (o padrão) ou fica no processo para as próximas. Com o
// motor embutido do banco no processo ela volta: a ordenação e o cache do motor não a usariam e somariam o seu
// pico ao dela. Pelo servidor ela fica: as linhas do próximo relatório a reusam, sem pedir cada página de novo ao
// sistema.
void DevolveMemoriaSolta(bool devolve);
bool DevolvendoMemoriaSolta();
// Com a política acima, pede ao alocador que devolva ao sistema a memória solta (o custo cresce com os pedaços
// soltos: só depois de soltar muita memória miúda).
void DevolveMemoriaSoltaAoSistema();

// Uma linha vista por um filtro ou por um campo calculado.
class Linha
{
public:
    Linha(const Registros& r, const QVector<QVariant>& valores) : m_r(r), m_valores(valores) {}
    QVariant operator[](const QString& campo) const;
    QString texto(const QString& campo) const;
    double real(const QString& campo) const;
    // O valor guardado na linha no campo de índice dado, sem cálculo nem leitura sob demanda (inválido além dela).
    const QVariant& guardado(int indice) const;

private:
    const Registros& m_r;
    const QVector<QVariant>& m_valores;
};

struct Campo
{
    QString nome;
    Tipo tipo = Tipo::Texto;
    int largura = 0;                                  // caracteres, nos campos de texto (0: sem limite)
    std::function<QVariant(const Linha&)> calculo;    // campo calculado (não guardado)
    // Campo guardado lido só quando pedido: enquanto o valor da linha é inválido (não lido), vem daqui.
    std::function<QVariant(const Linha&)> sobDemanda;
};

struct OpcoesLocaliza
{
    bool parcial = false;   // o valor do campo começa pelo texto procurado
    bool semCaixa = false;  // maiúsculas e minúsculas iguais
};

class Registros : public QObject
{
    Q_OBJECT
public:
    enum Estado { Inativo, Navegando, Editando, Inserindo };
    using OpcoesLocaliza = db::OpcoesLocaliza;
    using Filtro = std::function<bool(const Linha&)>;

    explicit Registros(QObject* parent = nullptr);

    // Campos
    const QList<Campo>& campos() const { return m_campos; }
    int indiceCampo(const QString& nome) const; // -1 quando não existe; sem distinção de caixa
    bool temCampo(const QString& nome) const { return indiceCampo(nome) >= 0; }
    const Campo& campo(const QString& nome) const;
    void adicionaCalculado(const QString& nome, Tipo tipo, std::function<QVariant(const Linha&)> calculo);
    // A legenda de um campo como a tela a mostra (o rótulo da caixa dele), para as frases das recusas do banco.
    // esqueceLegenda tira a legenda só quando ainda é a dada (a tela que a pôs fechou).
    void defineLegenda(const QString& campo, const QString& legenda) { m_legendas.insert(campo.toUpper(), legenda); }
    void esqueceLegenda(const QString& campo, const QString& legenda);
    const Legendas& legendas() const { return m_legendas; }
    // Como as frases mostram o valor de um campo que a tela não mostra numa caixa (sem: o texto padrão); o campo
    // sigiloso (a senha guardada) nenhuma frase mostra.
    void defineMostra(const QString& campo, std::function<QString(const QVariant&)> mostra)
    {
        m_mostras.insert(campo.toUpper(), std::move(mostra));
    }
    std::function<QString(const QVariant&)> mostra(const QString& campo) const
    {
        return m_mostras.value(campo.toUpper());
    }
    void defineSigiloso(const QString& campo) { m_sigilosos.insert(campo.toUpper()); }
    bool sigiloso(const QString& campo) const { return m_sigilosos.contains(campo.toUpper()); }

    // Estado e navegação sobre a vista (linhas que passam no filtro, na ordem definida)
    Estado estado() const { return m_estado; }
    bool ativo() const { return m_estado != Inativo; }
    bool emEdicao() const { return m_estado == Editando || m_estado == Inserindo; }
    int contagem() const;          // RecordCount
    int recNo() const;             // 1..contagem; 0 sem linha
    bool vazio() const { return contagem() == 0; }
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    void primeiro();
    void ultimo();
    void proximo();
    void anterior();
    // Como os botões de navegação das telas: 0 primeiro, 1 anterior, 2 próximo, outro último.
    void navega(int botao);
    void vaiPara(int recNo);

    // Valores da linha atual (ou da linha em edição)
    QVariant valor(const QString& campo) const;
    QString texto(const QString& campo) const;   // texto padrão (números com vírgula, datas dd/mm/aa)
    double real(const QString& campo) const;     // nulo e texto que não é número dão 0
    int inteiro(const QString& campo) const;
    bool nulo(const QString& campo) const { return valor(campo).isNull(); }
    // Só em edição ou inserção. Textos são cortados na largura do campo; textos em campos numéricos
    // ou de data são convertidos (ErroConversao quando não se convertem).
    void defineValor(const QString& campo, const QVariant& valor);

    // Edição
    void insere();     // nova linha (vai para o fim; com ordem, ocupa seu lugar ao gravar)
    void edita();      // nada acontece quando já está editando ou inserindo
    void grava();      // grava a edição ou inserção; nada acontece quando não há nenhuma
    // Uma gravação que outra estação desfaria (db::RegistroMudou) termina a edição sem gravar e deixa a linha como o
    // banco a tem agora (tirada, quando foi excluída); o erro sobe depois disso.
    void cancela();
    void exclui();     // exclui a linha atual

    // Localização, filtro, ordem
    bool localiza(const QStringList& campos, const QVariantList& valores, OpcoesLocaliza opcoes = {});
    bool localiza(const QString& campo, const QVariant& valor, OpcoesLocaliza opcoes = {});
    void defineFiltro(Filtro filtro);
    void limpaFiltro() { defineFiltro({}); }
    bool filtrado() const { return bool(m_filtro); }
    // Ordem crescente por estes campos (textos na ordem alfabética de ComparaNomes); vazio: ordem de chegada.
    void defineOrdem(const QStringList& campos);
    QStringList ordem() const { return m_ordem; }

    // Ganchos, como os eventos de um dataset
    std::function<void()> aposInserir;   // a linha nova já existe: sorteia o ID, preenche padrões
    std::function<void()> antesGravar;
    std::function<void()> aposGravar;
    std::function<void()> aposExcluir;
    std::function<void()> aposRolar;     // a linha atual mudou

    // Linhas cruas (todas, sem filtro), para quem precisa varrer depressa
    int totalLinhas() const { return m_linhas.size(); }
    QVariant valorCru(int linha, const QString& campo) const;
    QVariant valorCru(int linha, int indiceCampo) const; // o campo pelo índice (indiceCampo), para laços longos
    // Uma cópia da linha guardada que compartilha os valores dela, e se a linha ainda é a mesma da cópia, sem ler
    // valor nenhum: a linha que muda (editada, ou relida com outros valores) se separa das cópias, e a memória dela
    // fica com a cópia enquanto esta existir (outra linha não a reusa). Uma linha sem dono (a vista de um bloco de
    // memória, que some quando a tabela se esvazia) é copiada para uma memória da cópia e nunca é dada como a mesma.
    QVector<QVariant> copiaDaLinha(int linha) const
    {
        const QVector<QVariant>& l = m_linhas.at(linha);
        return l.capacity() > 0 ? l : QVector<QVariant>(l.cbegin(), l.cend());
    }
    bool mesmaLinha(int linha, const QVector<QVariant>& copia) const
    {
        const QVector<QVariant>& l = m_linhas.at(linha);
        return l.capacity() > 0 && l.isSharedWith(copia); // sem dono, a capacidade é zero
    }
    // Valor de campoResultado na primeira linha (sem filtro) cujo campoChave é igual a chave, sem mover a linha
    // atual (campos de consulta); nulo quando não há.
    QVariant procura(const QString& campoChave, const QVariant& chave, const QString& campoResultado) const;
    // Valor de uma linha da vista (0 = primeira) sem mover a linha atual; a linha em edição mostra a edição.
    QVariant valorNaVista(int posicao, const QString& campo) const;
    QVariant valorNaVista(int posicao, int indiceCampo) const; // o campo pelo índice (indiceCampo)

Q_SIGNALS:
    void dadosMudaram();   // o conjunto de linhas mudou (abrir, fechar, filtro, ordem, gravar, excluir)
    void linhaMudou();     // a linha atual mudou, ou seus valores
    void rolou();          // outra linha passou a ser a atual (ou a mesma, relida)
    void estadoMudou();
    void vaiGravar();      // antes de gravar: editores ligados escrevem o que têm

protected:
    // Estrutura e carga, para as classes derivadas
    void defineCampos(const QList<Campo>& campos);
    void carrega(QList<QVector<QVariant>> linhas);   // passa a Navegando, na primeira linha
    void acrescentaCru(QVector<QVariant> linha);      // sem mexer na linha atual (carga em massa)
    void reservaLinhas(qsizetype linhas) { m_linhas.reserve(linhas); } // antes de uma carga em massa
    void esvazia();                                   // volta a Inativo
    void ativaVazio();                                // Navegando sem linhas
    void excluiCruSe(const std::function<bool(const Linha&)>& condicao);

    // Persistência: as derivadas gravam no banco. Uma exceção deixa a edição como estava.
    virtual void persisteInsercao(QVector<QVariant>& linha);
    virtual void persisteAlteracao(const QVector<QVariant>& original, QVector<QVariant>& linha);
    virtual void persisteExclusao(const QVector<QVariant>& linha);

    QVariant converte(const Campo& campo, const QVariant& valor) const;
    const QVector<QVariant>* linhaAtualCrua() const;
    QList<QVector<QVariant>>& linhasCruas() { return m_linhas; }

private:
    void garanteVista() const;
    void sujaVista();
    void recomecaNaPrimeira(); // as linhas mudaram de lugar: a vista refeita, na primeira linha, e os avisos
    void posiciona(int pos);
    void tiraAtual(); // tira a linha atual das guardadas; fica a que vinha depois dela
    void mostraComoEsta(const QHash<QString, QVariant>* agora); // depois do conflito; nulo: excluída
    void avisaRolagem();
    QVariant valorDe(const QVector<QVariant>& linha, int indice) const;
    bool passa(const QVector<QVariant>& linha) const;
    void ativa(); // Navegando, na primeira das linhas que já estão em m_linhas
    void ordenaVista() const; // a vista na ordem definida (textos em ordem alfabética)

    QList<Campo> m_campos;
    Legendas m_legendas;
    QSet<QString> m_sigilosos;
    QHash<QString, std::function<QString(const QVariant&)>> m_mostras;
    mutable QHash<QString, int> m_indices; // índice de cada nome já pedido a indiceCampo (-1: não existe)
    QList<QVector<QVariant>> m_linhas;
    mutable QList<int> m_vista;          // índices em m_linhas
    mutable bool m_vistaSuja = true;
    mutable int m_pos = -1;              // posição na vista
    int m_atual = -1;                    // índice em m_linhas da linha atual
    bool m_eof = true;
    bool m_bof = true;
    Estado m_estado = Inativo;
    QVector<QVariant> m_buffer;          // linha em edição ou inserção
    int m_atualAntesInsercao = -1;
    Filtro m_filtro;
    QStringList m_ordem;
    QList<int> m_indicesOrdem;
};

} // namespace db
