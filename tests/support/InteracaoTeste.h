#pragma once
// Interação roteirizada para os testes: registra todo texto mostrado e responde pelo roteiro.
#include "ui/Interacao.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QStringList>
#include <functional>

struct Mostrado
{
    QString tipo;    // mensagem, aviso, pergunta, erro, formulario, abrir, gravar, entrada, impressora
    QString texto;   // o texto (ou o objectName do formulário)
    QString titulo;
    Icone icone = Icone::Nenhum;
    Botao padrao = Botao::Ok;
};

class InteracaoTeste : public Interacao
{
public:
    // Instala uma nova interação de teste e a devolve.
    static InteracaoTeste& Instala();

    QList<Mostrado> mostrados;
    QList<Botao> respostas;                       // respostas das perguntas, em ordem; sem resposta: o padrão
    QStringList arquivos;                         // respostas das escolhas de arquivo, em ordem; sem: ""
    QList<std::optional<QString>> entradas;       // respostas das caixas de entrada; sem: cancelar
    QHash<QString, std::function<int(QDialog&)>> roteiros; // por objectName do formulário
    std::function<void(const Mostrado&)> aoPerguntar; // roda com a pergunta na tela, antes da resposta
    bool impressoraAceita = true;
    std::function<void(QPrinter&)> escolheNaImpressora; // o que o usuário escolhe no diálogo da impressora
    int bipes = 0;

    QStringList textos() const;                   // textos de mensagens, avisos, perguntas e erros
    QStringList erros() const;
    QStringList formularios() const;              // objectName dos formulários executados
    void limpa() { mostrados.clear(); }

    void mensagem(const QString& texto) override;
    void aviso(const QString& texto, const QString& titulo, Icone icone) override;
    Botao pergunta(const QString& texto, const QString& titulo, Icone icone, const QList<Botao>& botoes,
                   Botao padrao) override;
    void erro(const QString& texto) override;
    int executa(QDialog& formulario) override;
    QString abreArquivo(QWidget* pai, const QString& titulo, const QString& filtros) override;
    QString gravaArquivo(QWidget* pai, const QString& titulo, const QString& filtros, const QString& sugerido,
                         QString* filtroEscolhido) override;
    std::optional<QString> entrada(const QString& titulo, const QString& prompt, const QString& padrao) override;
    bool configuraImpressora(QPrinter& impressora, QWidget* pai, int paginas) override;
    bool configuraPagina(QPrinter& impressora, QWidget* pai) override;
    void bipe() override { ++bipes; }
};
