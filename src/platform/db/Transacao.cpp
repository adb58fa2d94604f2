#include "Transacao.h"

namespace db {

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
    if (!m_ativa)
        return;
    const QSqlError e = encerra(true);
    if (e.isValid()) {
        // Nada fica pela metade: o que não foi confirmado é desfeito antes de o erro seguir.
        encerra(false);
        LancaErro(e, m_banco);
    }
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
    for (int i = 1;; ++i) {
        try {
            Transacao t(banco);
            trabalho(t);
            t.confirma();
            return;
        } catch (const ErroBanco& e) {
            if (!e.conflito() || i >= tentativas)
                throw;
            QThread::msleep(20 + 10 * (i % 5));
        }
    }
}

} // namespace db
