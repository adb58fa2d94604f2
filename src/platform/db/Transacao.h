#pragma once
// Escritas que andam juntas: tudo ou nada. Sem confirma(), o destrutor desfaz.
#include "Banco.h"

#include <QThread>
#include <functional>

namespace db {

class Transacao
{
public:
    explicit Transacao(QSqlDatabase banco = Conexao());
    ~Transacao();
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;

    void confirma();
    void desfaz();
    QSqlDatabase banco() const { return m_banco; }

    // Roda o trabalho numa transação; quando outra estação alterou ou travou a mesma linha,
    // desfaz e tenta de novo (a nova transação já vê o que a outra gravou).
    static void Executa(const std::function<void(Transacao&)>& trabalho, QSqlDatabase banco = Conexao(),
                        int tentativas = 40);

private:
    // Termina a transação no banco; um desfazer recusado fica pendente na conexão.
    QSqlError encerra(bool confirmar);

    QSqlDatabase m_banco;
    bool m_ativa = false;
};

} // namespace db
