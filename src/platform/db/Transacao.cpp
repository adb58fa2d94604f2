#include "Transacao.h"

#include <QSqlError>

namespace db {

Transacao::Transacao(QSqlDatabase banco) : m_banco(std::move(banco))
{
    if (!m_banco.isOpen())
        throw ErroBanco(QStringLiteral("Banco de dados não conectado"));
    if (!m_banco.transaction())
        LancaErro(m_banco.lastError());
    m_ativa = true;
}

Transacao::~Transacao()
{
    if (m_ativa)
        m_banco.rollback();
}

void Transacao::confirma()
{
    if (!m_ativa)
        return;
    if (!m_banco.commit()) {
        const QSqlError e = m_banco.lastError();
        m_banco.rollback();
        m_ativa = false;
        LancaErro(e);
    }
    m_ativa = false;
}

void Transacao::desfaz()
{
    if (m_ativa)
        m_banco.rollback();
    m_ativa = false;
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
