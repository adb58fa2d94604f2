#pragma once
// Escritas que andam juntas: tudo ou nada. Sem confirma(), o destrutor desfaz.
#include "Banco.h"

#include <QThread>
#include <functional>

namespace db {

// Quando a conexão cai com a confirmação a caminho, o banco pode ter confirmado ou não. A conferência procura,
// pela conexão reaberta, o que a transação gravou (as linhas pelos IDs tirados nela antes da confirmação).
struct Conferencia
{
    std::function<bool(const QSqlDatabase&)> gravou; // verdadeiro quando a gravação está no banco
    QString onde; // onde o usuário confere, com o servidor de volta ("a Ficha de Movimento do produto")
};

// A conexão caiu durante a confirmação e, ao reconectar, a gravação não foi achada (NaoGravada) ou não pôde ser
// procurada (Desconhecido: o servidor não voltou). O texto diz qual, e o que fazer.
class ConfirmacaoPerdida : public ErroBanco
{
public:
    enum class Desfecho { NaoGravada, Desconhecido };
    ConfirmacaoPerdida(const QString& texto, Desfecho desfecho) : ErroBanco(texto), m_desfecho(desfecho) {}
    Desfecho desfecho() const { return m_desfecho; }

private:
    Desfecho m_desfecho;
};

inline const char* const kGravadaNaQueda = "A conexão com o banco de dados foi interrompida ao gravar, mas a operação "
                                           "foi gravada (conferido ao reconectar). Não é preciso repetir.";
inline const char* const kNaoGravadaNaQueda = "A conexão com o banco de dados foi interrompida ao gravar, e a operação "
                                              "não foi gravada (conferido ao reconectar); tente de novo.";
// Sem servidor para conferir: onde é o lugar da Conferencia.
QString TextoDesfechoDesconhecido(const QString& onde);

class Transacao
{
public:
    explicit Transacao(QSqlDatabase banco = Conexao());
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    void confirma();
    // Confirma; quando a conexão cai na confirmação, reconecta e confere. Verdadeiro: caiu, mas a gravação está no
    // banco (quem chama avisa o usuário com kGravadaNaQueda). Não achada, ou sem servidor: ConfirmacaoPerdida.
    bool confirma(const Conferencia& conferencia);
    void desfaz();
    QSqlDatabase banco() const { return m_banco; }

    // Roda o trabalho numa transação; quando outra estação alterou ou travou a mesma linha,
    // desfaz e tenta de novo (a nova transação já vê o que a outra gravou), até as tentativas ou o tempo das
    // tentativas (DefineEsperaConflitos) se esgotarem: então o conflito segue para quem chamou.
    static void Executa(const std::function<void(Transacao&)>& trabalho, QSqlDatabase banco = Conexao(),
                        int tentativas = 40);
    // O mesmo, com a confirmação conferida quando a conexão cai nela (ver confirma).
    static bool Executa(const std::function<void(Transacao&)>& trabalho, const Conferencia& conferencia,
                        QSqlDatabase banco = Conexao(), int tentativas = 40);

    // Quanto a conferência de uma confirmação interrompida espera o servidor voltar (um servidor reiniciado volta em
    // segundos); passado isso, o desfecho é desconhecido.
    static constexpr int kEsperaConferenciaMs = 5000;

    // O tempo das novas tentativas de um trabalho em conflito: a espera por uma linha travada já é limitada pelo
    // motor, e cada nova tentativa espera de novo.
    static void DefineEsperaConflitos(int ms);

    // Para os testes: chamado logo antes de cada confirmação ir ao banco (o teste derruba a conexão ali).
    static void DefineAntesDeConfirmar(std::function<void()> gancho);

private:
    // Termina a transação no banco; um desfazer recusado fica pendente na conexão.
    QSqlError encerra(bool confirmar);

    QSqlDatabase m_banco;
    bool m_ativa = false;
};

} // namespace db
