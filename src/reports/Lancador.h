#pragma once
// O que todo lançador de relatório repete: o cabeçalho da empresa, os campos de data, as caixas de
// registro que guardam o código de cada item, o grupo "Opção", a barra de progresso e o botão que fica
// desabilitado enquanto o relatório roda.
#include "report/model/Definicao.h"

#include <QDate>
#include <QGroupBox>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <optional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QLineEdit;
class QProgressBar;
class QRadioButton;

namespace db {
class Registros;
class TabelaMemoria;
}

namespace lancador {

// Grupo de botões de rádio com um item escolhido (o índice 0 é o primeiro).
class RadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    RadioGroup(const QString& nome, const QString& titulo, const QStringList& itens, QWidget* pai, int colunas = 1);
    int itemIndex() const;
    void setItemIndex(int indice);
    QRadioButton* botao(int indice) const;
    int contagem() const;

private:
    QButtonGroup* m_grupo;
};

// O grupo "Opção": 0 "Impressora" imprime direto, 1 "Video/Impressora" (o padrão) abre a prévia.
RadioGroup* GrupoOpcao(QWidget* pai, const QString& titulo = QStringLiteral("Opção"),
                       const QString& nome = QStringLiteral("RadioGroup1"));
constexpr int OpcaoImpressora = 0;

// Caixa de registro: o item "todos" (quando dado) e um item por linha dos registros, na ordem deles:
// o código pela figura, o separador e o nome (cortado em larguraNome quando > 0). Cada item guarda
// o seu código já na figura; o primeiro fica escolhido.
void PreencheCombo(QComboBox* combo, const QString& itemTodos, const db::Registros& registros,
                   const QString& campoCodigo, const QString& campoNome, const QString& figura,
                   const QString& separador, int larguraNome = 0);
// A escolha: o código guardado no item cujo texto a caixa mostra; um texto digitado que não é de
// nenhum item vale pelos seus primeiros 'caracteres' caracteres.
QString CodigoEscolhido(const QComboBox* combo, int caracteres);

// Campo de data dd/mm/aa (ano de dois dígitos na janela de 100 anos).
QLineEdit* CampoData(QWidget* pai, const QString& nome);
// A data do campo; nada quando está vazio, incompleto (o ano com um algarismo só) ou não é data.
std::optional<QDate> LeCampoData(const QLineEdit* campo);

// Passo da barra (0 a 100) enquanto se percorrem 'contagem' linhas: recNo × 100 / (contagem − 1),
// sem dividir por zero (uma linha só não move a barra) e sem passar de 100.
void AvancaProgresso(QProgressBar* barra, qint64 recNo, qint64 contagem);

// Desabilita o botão enquanto vive; ao sair (também por erro) o habilita de novo.
class BotaoOcupado
{
public:
    explicit BotaoOcupado(QWidget* botao);
    ~BotaoOcupado();
    BotaoOcupado(const BotaoOcupado&) = delete;
    BotaoOcupado& operator=(const BotaoOcupado&) = delete;

private:
    QPointer<QWidget> m_botao;
};

// As linhas montadas para um relatório saem da tabela quando ele fecha (prévia fechada ou impressão feita, também
// por erro), e não no clique seguinte: enquanto o formulário espera elas não ocupam memória, e o próximo
// relatório não paga, antes de montar as suas, a saída das de antes. Declarada antes do relatório que as usa.
class SoltaLinhasAoFim
{
public:
    explicit SoltaLinhasAoFim(db::TabelaMemoria& linhas) : m_linhas(linhas) {}
    ~SoltaLinhasAoFim();
    SoltaLinhasAoFim(const SoltaLinhasAoFim&) = delete;
    SoltaLinhasAoFim& operator=(const SoltaLinhasAoFim&) = delete;

private:
    db::TabelaMemoria& m_linhas;
};

// A linha da empresa (tabela EMPRESA) para o cabeçalho.
struct DadosEmpresa
{
    QString empresa, endereco, cidade, estado, cnpj;
    static DadosEmpresa De(const db::Registros& tabEmpresa); // a linha atual
};

struct OpcoesCabecalho
{
    bool dataHora = false; // "DATA" com a data e a hora do relatório (senão, o texto de "Data")
    QString data;          // o texto do lançador para "DATA" (o período, uma data digitada)
    bool pagina = false;   // "Pagina" com o número da página
    QString rotuloQuarta;  // a quarta linha (vazio: sem ela): o rótulo e o texto
    QString quarta;
    double altura = 0; // 0: 24 mm, ou 28 mm com a quarta linha
};

// O cabeçalho de página da empresa: o título em negrito 13, o bloco EMPRESA, ENDEREÇO, CIDADE/ESTADO,
// CNPJ em 8 pontos e, à direita, "DATA" e, quando pedido, "Pagina". Elementos: Titulo, RotEmpresa,
// Empresa, RotEndereco, Endereco, RotCidade, Cidade, RotEstado, Estado, RotCNPJ, CNPJ, RotData, Data,
// RotPagina, Pagina, RotQuarta, Quarta.
relatorio::Banda CabecalhoEmpresa(const QString& titulo, const DadosEmpresa& empresa, const OpcoesCabecalho& opcoes);

// Dicas comuns dos lançadores: a do botão de imprimir (quatro linhas) e a dos campos de período.
QString DicaImprimir();
QString DicaPeriodo();

// Número de relatório: AlinhaDir com a figura na largura 12, aparado ou não.
QString Numero(const QString& figura, double x, bool apara = true);

// Peças que os lançadores repetem, em posição fixa: um rótulo (ligado ao campo que nomeia, que recebe
// o texto como nome acessível), um botão e o grupo "Progresso" com a sua barra.
QLabel* RotuloDe(QWidget* pai, const QString& nome, const QString& texto, const QRect& onde, QWidget* campo = nullptr);
QPushButton* BotaoDe(QWidget* pai, const QString& nome, const QString& texto, const QRect& onde,
                     const QString& dica = {});
// Sem título, só a barra, no retângulo dado.
QProgressBar* GrupoProgresso(QWidget* pai, const QRect& onde, const QString& titulo = QStringLiteral("Progresso"));

// Os dois campos "Periodo" ... "a " dos balancetes (MaskEdit1 e MaskEdit2, com Label1 e Label2), com o
// rótulo no canto (x, y) e os campos logo abaixo.
void CamposPeriodo(QWidget* pai, QLineEdit*& de, QLineEdit*& ate, int x, int y);

// Prévia ou impressão direta, pela escolha do grupo "Opção".
void MostraOuImprime(const relatorio::Definicao& definicao, bool impressora);

} // namespace lancador
