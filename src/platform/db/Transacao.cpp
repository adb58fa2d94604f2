#include "Transacao.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <atomic>
#include <optional>

namespace db {

namespace {
std::function<void()> g_antesDeConfirmar;
std::atomic<int> g_esperaConflitosMs{6000};


// Uma transação ainda aberta no banco numa outra conexão deste mesmo programa (a que caiu): com o servidor no ar e
// só a rede interrompida, a confirmação dela pode estar em andamento, e a gravação aparecer depois da procura.
bool transacaoAntigaAberta(const QSqlDatabase& banco)
{
    return ValorUnico(banco, QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS A "
                                            "JOIN MON$ATTACHMENTS E ON E.MON$ATTACHMENT_ID = CURRENT_CONNECTION "
                                            "WHERE A.MON$ATTACHMENT_ID <> E.MON$ATTACHMENT_ID "
                                            "AND A.MON$REMOTE_PID IS NOT DISTINCT FROM E.MON$REMOTE_PID "
                                            "AND A.MON$REMOTE_HOST IS NOT DISTINCT FROM E.MON$REMOTE_HOST "
                                            "AND A.MON$REMOTE_PROCESS IS NOT DISTINCT FROM E.MON$REMOTE_PROCESS "
                                            "AND EXISTS (SELECT 1 FROM MON$TRANSACTIONS T "
                                            "WHERE T.MON$ATTACHMENT_ID = A.MON$ATTACHMENT_ID)"))
               .toInt() > 0;
}

// A confirmação foi a caminho e a conexão caiu: reabre, espera o banco terminar a transação antiga e procura a
// gravação. Sem servidor (ou com a transação antiga ainda aberta), tenta de novo até o limite de espera.
bool confere(const QSqlDatabase& banco, const Conferencia& conferencia)
{
    QElapsedTimer relogio;
    relogio.start();
    for (;;) {
        std::optional<bool> achou;
        try {
            GaranteConexao(banco);
            if (!transacaoAntigaAberta(banco))
                achou = conferencia.gravou(banco);
        } catch (const ErroBanco&) {
        }
        if (achou && *achou)
            return true;
        if (achou)
            throw ConfirmacaoPerdida(QString::fromUtf8(kNaoGravadaNaQueda), ConfirmacaoPerdida::Desfecho::NaoGravada);
        if (relogio.elapsed() >= Transacao::kEsperaConferenciaMs)
            throw ConfirmacaoPerdida(TextoDesfechoDesconhecido(conferencia.onde),
                                     ConfirmacaoPerdida::Desfecho::Desconhecido);
        QThread::msleep(100);
    }
}
} // namespace

QString TextoDesfechoDesconhecido(const QString& onde)
{
    return QStringLiteral("A conexão com o banco de dados foi interrompida ao gravar e o servidor não respondeu: "
                          "não se sabe se a operação foi gravada. Quando o servidor voltar, confira ") +
           onde + QStringLiteral(" antes de repetir.");
}

void Transacao::DefineEsperaConflitos(int ms)
{
    g_esperaConflitosMs = ms;
}

void Transacao::DefineAntesDeConfirmar(std::function<void()> gancho)
{
    g_antesDeConfirmar = std::move(gancho);
}

Transacao::Transacao(QSqlDatabase banco) : m_banco(std::move(banco))
{
    // Aqui também é desfeita, antes de tudo, uma transação que o banco não deixou desfazer antes.
    GaranteConexao(m_banco);
    // Num arquivo local removido ou trocado, nada começa: o que se gravasse sumiria com ele.
    ConfereArquivo(m_banco);
    if (!m_banco.transaction()) {
        const QSqlError e = m_banco.lastError();
        // A conexão caiu antes (o servidor parou e voltou): nada começou; reabre e começa de novo uma vez.
        if (!ConexaoPerdida(e))
            LancaErro(e, m_banco);
        FechaCaida(m_banco);
        GaranteConexao(m_banco);
        if (!m_banco.transaction())
            LancaErro(m_banco.lastError(), m_banco);
    }
    m_ativa = true;
    MarcaTransacao(m_banco, true);
}

Transacao::~Transacao()
{
    if (m_ativa)
        encerra(false);
}

void Transacao::confirma()
{
    confirma(Conferencia{});
}

bool Transacao::confirma(const Conferencia& conferencia)
{
    if (!m_ativa)
        return false;
    if (g_antesDeConfirmar)
        g_antesDeConfirmar();
    const QSqlError e = encerra(true);
    if (!e.isValid())
        return false;
    // Nada fica pela metade: o que não foi confirmado é desfeito antes de o erro seguir.
    encerra(false);
    // A conexão caiu com a confirmação a caminho: o banco pode tê-la feito, e o usuário que tenta de novo
    // lançaria duas vezes. Só a conferência diz.
    if (conferencia.gravou && ConexaoPerdida(e))
        return confere(m_banco, conferencia);
    LancaErro(e, m_banco);
}

void Transacao::desfaz()
{
    if (m_ativa)
        encerra(false);
}

QSqlError Transacao::encerra(bool confirmar)
{
    const QSqlError e = TerminaTransacao(m_banco, confirmar);
    // Um desfazer recusado fica pendente na conexão; esta Transacao já não tem o que fazer.
    if (!e.isValid() || !confirmar) {
        m_ativa = false;
        MarcaTransacao(m_banco, false);
    }
    return e;
}

void Transacao::Executa(const std::function<void(Transacao&)>& trabalho, QSqlDatabase banco, int tentativas)
{
    Executa(trabalho, Conferencia{}, std::move(banco), tentativas);
}

bool Transacao::Executa(const std::function<void(Transacao&)>& trabalho, const Conferencia& conferencia,
                        QSqlDatabase banco, int tentativas)
{
    QElapsedTimer relogio;
    relogio.start();
    for (int i = 1;; ++i) {
        try {
            Transacao t(banco);
            trabalho(t);
            return t.confirma(conferencia);
        } catch (const ErroBanco& e) {
            if (!e.conflito() || i >= tentativas || relogio.elapsed() >= g_esperaConflitosMs.load())
                throw;
            // Espera ao acaso, cada vez mais longa: estações que se chocaram na mesma linha não voltam juntas.
            const int teto = 20 << std::min(i - 1, 4);
            QThread::msleep(10 + QRandomGenerator::global()->bounded(teto));
        }
    }
}

} // namespace db
