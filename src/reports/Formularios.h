#pragma once
// Peças que os lançadores de listagens montam do mesmo jeito: rótulos ligados ao campo, botões,
// o grupo "Progresso", a caixa de grupos de produto, as tabelas da empresa e dos grupos, e as colunas
// das bandas dos relatórios.
#include "Lancador.h"
#include "db/Dataset.h"
#include "report/model/Definicao.h"

#include <QRect>

class QComboBox;
class QDialog;
class QLabel;
class QProgressBar;
class QPushButton;

namespace formularios {

// Rótulos, botões e a barra de progresso dos lançadores estão em Lancador.h.
// Caixa editável dos grupos de produto: "000000 - Todos" e um item por linha de tipos, na ordem dela.
QComboBox* ComboGrupo(QWidget* pai, const QRect& r, const QString& rotulo);
void PreencheGrupos(QComboBox* combo, const db::Registros& tipos);
// O botão de imprimir roda o clique com o erro mostrado; o de retornar fecha o lançador.
void LigaBotoes(QDialog* lancador, QPushButton* imprimir, QPushButton* retorna, std::function<void()> clique);
// Abre a empresa e os grupos e preenche a caixa dos grupos (um erro é mostrado).
void AbreEmpresaEGrupos(db::Dataset* empresa, db::Dataset* tipos, QComboBox* combo);
// TIPOS na ordem do servidor e a linha de EMPRESA.
db::Dataset* TabTipos(QObject* pai);
db::Dataset* TabEmpresa(QObject* pai);

// O grupo escolhido: os seis caracteres (ou o código do item); nada quando é "000000" (todos).
std::optional<QString> GrupoEscolhido(const QComboBox* combo);

// Uma coluna: o nome do elemento, x, largura (0: o tamanho do texto) e alinhamento.
struct Coluna
{
    QString nome;
    double x = 0, largura = 0;
    relatorio::Alinhamento alinhamento = relatorio::Alinhamento::Esquerda;
};
// Texto da coluna numa banda: o campo da linha (vazio: um rótulo que o gancho preenche), cortado na largura.
relatorio::Elemento Celula(const Coluna& c, const QString& campo, const relatorio::Fonte& fonte, double y = 0);
// Os títulos das colunas (elementos "Col" + o nome da coluna), na altura dada, com um traço embaixo.
relatorio::Banda Titulos(const QList<QPair<Coluna, QString>>& colunas, const relatorio::Fonte& fonte,
                         double largura = 195.9);
// Número pela figura, alinhado à direita na largura 12 e sem os brancos (como nos relatórios).
QString Figura(const QString& figura, double x);
// Definição com o papel, o nome e as exportações dadas (prévia na largura da página).
relatorio::Definicao Base(const QString& nome, const db::Registros* dados, QPageSize::PageSizeId papel,
                          QList<relatorio::Formato> exportacoes = {relatorio::Formato::Pdf,
                                                                   relatorio::Formato::Planilha,
                                                                   relatorio::Formato::Rtf, relatorio::Formato::Texto});
// Cabeçalho da empresa sem "DATA" (e, com pontos > 0, as linhas da empresa nesse tamanho).
relatorio::Banda CabecalhoSemData(const QString& titulo, const lancador::DadosEmpresa& empresa, double pontos = 0);
// Cabeçalho da empresa com "PERIODO DE" e o período no lugar de "DATA".
relatorio::Banda CabecalhoPeriodo(const QString& titulo, const lancador::DadosEmpresa& empresa, const QString& periodo);
// Grupo por CLASSE com "CENTRO DE CUSTO : " e o código (e, quando dado, o nome de cada grupo).
relatorio::Grupo GrupoClasse(const relatorio::Fonte& fonte, const db::Registros* tipos = nullptr);

} // namespace formularios
