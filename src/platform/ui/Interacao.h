#pragma once
// A única passagem para toda interação modal: mensagens, perguntas, formulários modais aninhados,
// escolha de arquivos, entrada de texto e configuração da impressora.
// O padrão mostra os diálogos do Qt; nos testes, uma interação roteirizada registra e responde.
#include <QList>
#include <functional>
#include <QString>
#include <memory>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;
namespace db {
class Erro;
}

enum class Icone { Nenhum, Informacao, Aviso, Erro, Pergunta };
enum class Botao { Ok, Sim, Nao, Cancelar, Abortar, Repetir, Ignorar };

class Interacao
{
public:
    virtual ~Interacao() = default;

    // Mensagem simples (botão OK), com o título do programa.
    virtual void mensagem(const QString& texto) = 0;
    // Caixa com título e ícone (botão OK).
    virtual void aviso(const QString& texto, const QString& titulo, Icone icone) = 0;
    // Pergunta com botões e botão padrão; devolve o botão escolhido.
    virtual Botao pergunta(const QString& texto, const QString& titulo, Icone icone, const QList<Botao>& botoes,
                           Botao padrao) = 0;
    // Caixa padrão de erro (um erro que encerrou o tratamento de um comando).
    virtual void erro(const QString& texto) = 0;
    // Formulário modal aninhado: mostra e espera fechar; devolve o resultado do diálogo.
    virtual int executa(QDialog& formulario) = 0;
    // Escolha de arquivo para abrir ou gravar; vazio quando o usuário desiste.
    virtual QString abreArquivo(QWidget* pai, const QString& titulo, const QString& filtros) = 0;
    virtual QString gravaArquivo(QWidget* pai, const QString& titulo, const QString& filtros,
                                 const QString& sugerido, QString* filtroEscolhido) = 0;
    // Caixa de entrada de texto; nada quando o usuário cancela.
    virtual std::optional<QString> entrada(const QString& titulo, const QString& prompt, const QString& padrao) = 0;
    // Diálogo da impressora para um documento de tantas páginas (intervalo e cópias ficam na impressora);
    // false quando o usuário desiste.
    virtual bool configuraImpressora(QPrinter& impressora, QWidget* pai, int paginas) = 0;
    virtual bool configuraPagina(QPrinter& impressora, QWidget* pai) = 0;
    virtual void bipe() = 0;
};

Interacao& interacao();
void defineInteracao(std::unique_ptr<Interacao> nova);

// A interação com os diálogos do Qt (botões "Sim"/"Não", o botão padrão da pergunta).
class InteracaoQt : public Interacao
{
public:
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
    void bipe() override;
};

// Mostra o erro que encerrou um comando: na caixa padrão de erro; uma recusa (db::Recusa) numa mensagem simples; a
// gravação que outra estação desfaria (db::RegistroMudou) num aviso.
void MostraErro(const db::Erro& e);

// Roda um tratamento de comando: um erro que escapa é mostrado por MostraErro e o tratamento termina ali (o que já
// foi gravado fica).
void Protegido(const std::function<void()>& tratamento);
