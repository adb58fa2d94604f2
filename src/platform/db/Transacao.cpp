#include "Transacao.h"

#include <QSqlError>

namespace db {

Transacao::Transacao(QSqlDatabase banco) : m_banco(std::move(banco))
{
    GaranteConexao(m_banco);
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
        m_banco.rollback();
    MarcaTransacao(m_banco, false);
}

void Transacao::confirma()
{
    if (!m_ativa)
        return;
    if (!m_banco.commit()) {
        const QSqlError e = m_banco.lastError();
        m_banco.rollback();
        m_ativa = false;
        MarcaTransacao(m_banco, false);
        LancaErro(e, m_banco);
    }
    m_ativa = false;
    MarcaTransacao(m_banco, false);
}

void Transacao::desfaz()
{
    if (m_ativa)
        m_banco.rollback();
    m_ativa = false;
    MarcaTransacao(m_banco, false);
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
